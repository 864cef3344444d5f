/*
 * Converts positions by way of the camera's own axes: world points are rotated by the inverse,
 * scaled and offset from the viewport's centre, and screen points take the same steps backwards.
 */
#include "engine/render/ViewProjection.h"

namespace Engine {

ViewProjection::ViewProjection(Vector3 cameraPosition, Quaternion cameraRotation, float orthographicSize,
                               Rect viewport)
    : _position(cameraPosition),
      _rotation(cameraRotation),
      _inverse(cameraRotation.Inverse()),
      _viewport(viewport),
      _pixelsPerUnit(orthographicSize > 0 ? viewport.height / (2 * orthographicSize) : 0) {}

Vector2 ViewProjection::WorldToScreen(Vector3 world) const {
    Vector3 local = _inverse * (world - _position);
    Vector2 center = _viewport.Center();
    return {center.x + local.x * _pixelsPerUnit, center.y + local.y * _pixelsPerUnit};
}

Vector3 ViewProjection::ScreenToWorld(Vector2 screen) const {
    // An orthographic size of zero or less leaves a scale of 0, which cannot be divided by, so the
    // camera's position is returned.
    if (_pixelsPerUnit <= 0)
        return _position;
    Vector2 center = _viewport.Center();
    Vector3 local{(screen.x - center.x) / _pixelsPerUnit, (screen.y - center.y) / _pixelsPerUnit, 0};
    return _position + _rotation * local;
}

}  // namespace Engine
