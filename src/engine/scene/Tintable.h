#pragma once

#include "engine/core/math/Color.h"

namespace Engine {

/// Something drawn with a colour that animations may change (fades, flashes): sprite and mesh
/// renderers, images and text labels.
class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace Engine
