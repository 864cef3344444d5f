#pragma once

#include <memory>

#include "engine/scene/GameObject.h"

namespace Engine {

/// Deep-copies an object tree with its components and their designer-set fields. References that
/// point inside the original tree point at the matching part of the copy; others are kept as they are.
/// The copy is detached: no hook runs until it is placed in a scene.
std::unique_ptr<GameObject> CopyTree(const GameObject& original);

}  // namespace Engine
