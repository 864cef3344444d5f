/*
 * Decides for one camera which objects it draws and with what material, which rectangle of the
 * logical screen it fills and how the world maps into it. Projection takes its rectangle from
 * ScreenRect, and both branch on fixedViewportHeight, so the scale and the viewport must change
 * together. The screen size is read from Input at each call and not stored here.
 */
#include "engine/render/Camera.h"

#include "engine/input/Input.h"
#include "engine/render/ScreenFit.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void Camera::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "orthographicSize", orthographicSize);
    Field(visitor, "depth", depth);
    visitor.BeginRecord("viewport");
    Field(visitor, "x", viewport.x);
    Field(visitor, "y", viewport.y);
    Field(visitor, "width", viewport.width);
    Field(visitor, "height", viewport.height);
    visitor.EndRecord();
    Field(visitor, "clearFlags", clearFlags);
    Field(visitor, "backgroundColor", backgroundColor);
    Field(visitor, "cullingMask", cullingMask);
    Field(visitor, "fixedViewportHeight", fixedViewportHeight);
}

void Camera::SetReplacementShader(std::shared_ptr<Material> look, std::string tag) {
    _replacement = std::move(look);
    _replacementTag = std::move(tag);
}

void Camera::ResetReplacementShader() {
    _replacement.reset();
    _replacementTag.clear();
}

std::optional<DrawLook> Camera::LookFor(const Material* objectMaterial, int32_t layer) const {
    // The range test must come first, since shifting by a negative count or by 32 and more is
    // undefined. The default mask of -1 has all 32 bits set.
    if (layer < 0 || layer > 31 || !(static_cast<uint32_t>(cullingMask) & (1u << layer)))
        return std::nullopt;
    if (!_replacement)
        return DrawLook{objectMaterial, false};
    // An object without a material gets an empty value and is left out, like one whose tag is
    // empty.
    std::string_view value = objectMaterial ? objectMaterial->ShaderTag(_replacementTag) : std::string_view();
    if (value.empty())
        return std::nullopt;
    std::string_view wanted = _replacement->ShaderTag(_replacementTag);
    if (!wanted.empty() && wanted != value)
        return std::nullopt;
    return DrawLook{_replacement.get(), true};
}

Rect Camera::ScreenRect() const {
    auto width = static_cast<float>(Input::ScreenWidth());
    auto height = static_cast<float>(Input::ScreenHeight());
    if (!fixedViewportHeight)
        return {viewport.x * width, viewport.y * height, viewport.width * width, viewport.height * height};
    constexpr auto design = static_cast<float>(ScreenFit::kDesignHeight);
    float fixedHeight = viewport.height * design;
    // The viewport's centre picks the edge. With y 0.9 and height 0.1 on a screen 2400 high,
    // fixedHeight is 192 and y becomes 2400 - 0 - 192 = 2208, flush with the top.
    bool nearerTheTop = viewport.y + viewport.height * 0.5f > 0.5f;
    float y = nearerTheTop ? height - (1 - viewport.y - viewport.height) * design - fixedHeight
                           : viewport.y * design;
    return {viewport.x * width, y, viewport.width * width, fixedHeight};
}

ViewProjection Camera::Projection() const {
    const Transform& transform = GetTransform();
    // A taller screen shows more of the world above and below at the same scale.
    float taller = fixedViewportHeight ? 1.0f
                                       : static_cast<float>(Input::ScreenHeight()) /
                                             static_cast<float>(ScreenFit::kDesignHeight);
    // At height 2400 the factor is 1.25, so a size of 5 becomes 6.25.
    return ViewProjection(transform.Position(), transform.Rotation(), orthographicSize * taller,
                          ScreenRect());
}

}  // namespace Engine
