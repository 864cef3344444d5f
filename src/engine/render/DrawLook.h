#pragma once

namespace Engine {

class Material;

/// What one camera draws an object with: the object's own material (which may be none) or the
/// camera's replacement look.
struct DrawLook {
    const Material* material = nullptr;
    bool replaced = false;
};

}  // namespace Engine
