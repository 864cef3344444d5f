/*
 * Turns local placement into world placement and back by climbing the parent chain through
 * recursive calls. Nothing is cached, so each read costs time in proportion to the object's depth.
 * World setters store only a local value, worked out against the parent's placement at that
 * moment.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"

namespace Engine {

const Transform* Transform::ParentTransform() const {
    GameObject* parent = _owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = ParentTransform();
    _localPosition = parent ? parent->InverseTransformPoint(position) : position;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

// Since world = parent * local, the parent's inverse must stand on the left; quaternion products
// depend on order.
void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = ParentTransform();
    _localRotation = parent ? parent->Rotation().Inverse() * rotation : rotation;
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

// Undoes TransformPoint in reverse: position, rotation, then scale. With position (10,0,0), no
// rotation and scale 2, world (14,0,0) gives local (2,0,0).
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 unrotated = Rotation().Inverse() * (world - Position());
    Vector3 scale = LossyScale();
    // An axis scaled to zero yields 0 instead of a division by zero.
    auto divide = [](float value, float by) { return by == 0 ? 0 : value / by; };
    return {divide(unrotated.x, scale.x), divide(unrotated.y, scale.y), divide(unrotated.z, scale.z)};
}

void Transform::CopyLocal(const Transform& other) {
    _localPosition = other._localPosition;
    _localRotation = other._localRotation;
    _localScale = other._localScale;
}

}  // namespace Engine
