#pragma once

#include <cstdint>

#include "engine/render/ScreenRenderable.h"
#include "engine/scene/Component.h"

namespace Engine {

class DrawList;

/// The root of a user-interface tree, covering the whole logical screen. The user-interface pass
/// draws canvases by `sortingOrder` (lower first, equal orders in scene order) over every camera,
/// and each canvas's elements in tree order: a parent before its children, children in order.
/// A canvas inside another canvas's tree is an ordinary element of it.
class Canvas : public Component, public ScreenRenderable {
    ENGINE_COMPONENT(Canvas)
public:
    void VisitFields(FieldVisitor& visitor);

    int64_t RenderOrder() const override { return sortingOrder; }
    /// Adds the drawing of every active element of this tree to the list's current pass.
    void Draw(DrawList& list) const override;

    int32_t sortingOrder = 0;
};

}  // namespace Engine
