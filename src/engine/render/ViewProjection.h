#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

namespace Engine {

/// An orthographic camera's mapping between world positions and logical screen pixels: the camera's
/// position lands on the viewport's centre, and the viewport's height spans twice the orthographic
/// size in world units. Depth (the camera's forward axis) is dropped.
class ViewProjection {
public:
    ViewProjection(Vector3 cameraPosition, Quaternion cameraRotation, float orthographicSize, Rect viewport);

    Vector2 WorldToScreen(Vector3 world) const;
    /// The world point on the camera's plane (at the camera's depth) under a screen position.
    Vector3 ScreenToWorld(Vector2 screen) const;
    /// Screen pixels per world unit.
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    Rect Viewport() const { return _viewport; }

private:
    Vector3 _position;
    Quaternion _rotation;
    Quaternion _inverse;
    Rect _viewport;
    float _pixelsPerUnit;
};

}  // namespace Engine
