#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/render/DrawLook.h"
#include "engine/render/Material.h"
#include "engine/render/ViewProjection.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

/// An orthographic camera looking along its object's forward axis. Cameras draw in order of `depth`
/// (lower first; equal depths in scene order), each inside its viewport, a rectangle given as
/// fractions of the logical screen. `cullingMask` has one bit per drawable layer.
///
/// On a screen taller than the design's 1920 pixels a camera shows more of the world above and below
/// at the same scale, its viewport growing with the screen; with `fixedViewportHeight` the viewport
/// keeps its design height in logical pixels instead, and its distance from the screen's edge nearer
/// to it (a panel at the top stays at the top, the same size), so what it shows never changes.
///
/// The replacement look: with SetReplacementShader(look, tag) the camera draws only the objects whose
/// material carries the shader tag `tag`, and draws them with `look` (its colour, blend and, if it
/// has one, its "_MainTex"; else the object's own texture):
///
/// | object's material        | look's value for the tag | drawn by this camera |
/// |--------------------------|--------------------------|----------------------|
/// | none, or without the tag | any                      | no                   |
/// | tag with value V         | none                     | yes, with the look   |
/// | tag with value V         | V                        | yes, with the look   |
/// | tag with value V         | another value            | no                   |
class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    enum class ClearFlags : int32_t {
        SolidColor,  // fills the viewport with backgroundColor first
        Nothing,     // draws over what earlier cameras drew
    };

    void VisitFields(FieldVisitor& visitor);

    void SetReplacementShader(std::shared_ptr<Material> look, std::string tag);
    void ResetReplacementShader();
    const std::shared_ptr<Material>& ReplacementShader() const { return _replacement; }
    const std::string& ReplacementTag() const { return _replacementTag; }

    /// How this camera draws an object with `material` on `layer`; none when it does not draw it.
    std::optional<DrawLook> LookFor(const Material* objectMaterial, int32_t layer) const;
    /// The viewport in logical screen pixels.
    Rect ScreenRect() const;
    ViewProjection Projection() const;

    /// Half the viewport's height in world units on the design's 1920-pixel-high screen.
    float orthographicSize = 5;
    float depth = 0;
    Rect viewport{0, 0, 1, 1};
    bool fixedViewportHeight = false;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    int32_t cullingMask = -1;

private:
    std::shared_ptr<Material> _replacement;
    std::string _replacementTag;
};

inline constexpr EnumName kCameraClearFlagsNames[] = {{"SolidColor", 0}, {"Nothing", 1}};
static_assert(NamesEveryEnumerator<Camera::ClearFlags>(kCameraClearFlagsNames),
              "kCameraClearFlagsNames must name each Camera::ClearFlags in value order");

template <>
struct EnumNames<Camera::ClearFlags> {
    static constexpr std::span<const EnumName> names = kCameraClearFlagsNames;
};

}  // namespace Engine
