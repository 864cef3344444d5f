#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Fixture;

namespace Engine {

class FieldVisitor;
class Rigidbody2D;

/// The shape of a 2D body: one or more closed outlines (paths) in the object's local space, moved by
/// `offset` and scaled with the object. It shapes the Rigidbody2D of its own object; an object without
/// an enabled one gets a static body of its own, which code may still move by moving the object.
/// A path may be concave; paths of fewer than three points, and slivers thinner than the simulation
/// can hold, add no shape. Each path holds at most kMaxPathPoints points.
class PolygonCollider2D : public Component {
    ENGINE_COMPONENT(PolygonCollider2D)
public:
    static constexpr size_t kMaxPathPoints = 1000;
    static constexpr size_t kMaxPaths = 64;

    ~PolygonCollider2D() override;
    void VisitFields(FieldVisitor& visitor);

    /// The first path (empty when there is none).
    std::vector<Vector2> Points() const;
    /// Replaces the first path.
    void SetPoints(std::vector<Vector2> points);
    size_t PathCount() const { return _paths.size(); }
    /// Throws std::out_of_range for a path that does not exist.
    const std::vector<Vector2>& GetPath(size_t index) const { return _paths.at(index); }
    /// Sets path `index`, adding empty paths before it as needed. Throws std::invalid_argument for more
    /// than kMaxPathPoints points, a point that is not finite, or an index past kMaxPaths.
    void SetPath(size_t index, std::vector<Vector2> points);
    /// Points over every path.
    size_t GetTotalPointCount() const;
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Rigidbody2D;

    /// Puts the shape on the object's body (its own static one without an enabled Rigidbody2D),
    /// replacing what it had put anywhere before.
    void Attach();
    /// Takes the shape off wherever it is.
    void Detach();
    void Reshape();
    void CreateFixtures(b2Body& body);
    void CheckPaths() const;
    void CheckPath(const std::vector<Vector2>& points) const;

    std::vector<std::vector<Vector2>> _paths{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
    Vector2 _offset;

    bool _attached = false;
    Ref<Rigidbody2D> _rigidbody;  // the body it shapes, or none with its own static body
    b2Body* _ownBody = nullptr;
    std::vector<b2Fixture*> _fixtures;
};

}  // namespace Engine
