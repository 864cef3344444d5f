/*
 * Turns the component's paths into Box2D polygon fixtures and keeps them matched to its enabled
 * state. Enabling checks the fields and attaches, disabling or destruction detaches, and the
 * setters store a checked value and rebuild only while attached. Fixtures go on the body of the
 * object's Rigidbody2D if it has one, otherwise on a static body that the collider makes and
 * destroys itself. _ownBody and _rigidbody record which case applied, so that Detach undoes the
 * right one.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/ConvexPieces.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {
/// Box2D welds corners nearer than half its slop and cannot hold a thinner piece: such a piece is
/// left out rather than handed over to be replaced by a unit box.
bool Holdable(const std::vector<b2Vec2>& corners) {
    double twiceArea = 0;
    for (size_t i = 0, previous = corners.size() - 1; i < corners.size(); previous = i++) {
        // The distance is squared, so half the slop becomes a quarter of its square: with a slop
        // of 0.005, corners nearer than 0.0025 fail.
        if (b2DistanceSquared(corners[i], corners[previous]) < 0.25f * b2_linearSlop * b2_linearSlop)
            return false;
        twiceArea += double(corners[previous].x) * corners[i].y - double(corners[i].x) * corners[previous].y;
    }
    // Both sides are doubled, so the area itself must exceed the slop squared. With a slop of
    // 0.005 that is 0.000025, which a sliver 1 long and 0.00001 thick does not reach.
    return twiceArea > 2.0 * b2_linearSlop * b2_linearSlop;
}

bool Finite(Vector2 point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}
}  // namespace

PolygonCollider2D::~PolygonCollider2D() {
    Detach();
}

void PolygonCollider2D::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "paths", _paths);
    Field(visitor, "offset", _offset);
}

std::vector<Vector2> PolygonCollider2D::Points() const {
    return _paths.empty() ? std::vector<Vector2>{} : _paths.front();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    SetPath(0, std::move(points));
}

void PolygonCollider2D::SetPath(size_t index, std::vector<Vector2> points) {
    if (index >= kMaxPaths)
        throw std::invalid_argument("A collider holds at most " + std::to_string(kMaxPaths) +
                                    " paths, asked for path " + std::to_string(index) + " on " + Describe());
    // Checked before anything is resized, so a rejected path leaves the collider as it was.
    CheckPath(points);
    // Skipped indices become empty paths: setting path 2 on an empty collider leaves paths 0 and 1
    // without points, and these yield no fixtures.
    if (_paths.size() <= index)
        _paths.resize(index + 1);
    _paths[index] = std::move(points);
    Reshape();
}

void PolygonCollider2D::CheckPath(const std::vector<Vector2>& points) const {
    if (points.size() > kMaxPathPoints)
        throw std::invalid_argument("A collider path holds at most " + std::to_string(kMaxPathPoints) +
                                    " points, got " + std::to_string(points.size()) + " on " + Describe());
    for (Vector2 point : points)
        if (!Finite(point))
            throw std::invalid_argument("A collider point must be finite on " + Describe());
}

size_t PolygonCollider2D::GetTotalPointCount() const {
    size_t count = 0;
    for (const auto& path : _paths)
        count += path.size();
    return count;
}

void PolygonCollider2D::SetOffset(Vector2 offset) {
    if (!Finite(offset))
        throw std::invalid_argument("A collider offset must be finite on " + Describe());
    _offset = offset;
    Reshape();
}

void PolygonCollider2D::OnEnable() {
    // Checked before attaching, so unusable fields throw before any body or fixture is made.
    CheckPaths();
    Attach();
}

void PolygonCollider2D::OnDisable() {
    Detach();
}

void PolygonCollider2D::CheckPaths() const {
    // Paths loaded from a file bypass SetPath: the same limits hold for them.
    if (_paths.size() > kMaxPaths)
        throw std::invalid_argument("A collider holds at most " + std::to_string(kMaxPaths) + " paths, got " +
                                    std::to_string(_paths.size()) + " on " + Describe());
    for (const auto& path : _paths)
        CheckPath(path);
    if (!Finite(_offset))
        throw std::invalid_argument("A collider offset must be finite on " + Describe());
}

// While detached there is nothing to rebuild; the stored values are used at the next OnEnable.
void PolygonCollider2D::Reshape() {
    if (_attached)
        Attach();
}

void PolygonCollider2D::Attach() {
    // Makes this a full rebuild when already attached; otherwise it does nothing.
    Detach();
    auto* rigidbody = Owner().GetComponent<Rigidbody2D>();
    // A Rigidbody2D without a body at this moment is passed over, and the collider gets its own
    // static body.
    if (rigidbody && rigidbody->HasBody()) {
        _rigidbody = rigidbody;
        CreateFixtures(*rigidbody->Body());
        // Box2D recomputes a body's mass from fixture densities when one is added or destroyed, so
        // the rigidbody must apply its mass again after either.
        rigidbody->ApplyMass();
    } else {
        b2BodyDef definition;
        definition.type = b2_staticBody;
        _ownBody = PhysicsWorld::CreateBody(Owner(), definition);
        CreateFixtures(*_ownBody);
    }
    _attached = true;
}

void PolygonCollider2D::Detach() {
    if (!_attached)
        return;
    // Makes a repeated call return at once, as when the destructor runs after OnDisable.
    _attached = false;
    if (_ownBody) {
        // Box2D destroys a body's fixtures with it, so they are not destroyed one by one here.
        PhysicsWorld::DestroyBody(_ownBody);
        _ownBody = nullptr;
    } else if (Rigidbody2D* rigidbody = _rigidbody.Get(); rigidbody && rigidbody->HasBody()) {
        for (b2Fixture* fixture : _fixtures)
            rigidbody->Body()->DestroyFixture(fixture);
        rigidbody->ApplyMass();
    }
    // A body already gone took its fixtures with it.
    _fixtures.clear();
    _rigidbody.Reset();
}

void PolygonCollider2D::CreateFixtures(b2Body& body) {
    // The scale is built into the corners because a Box2D body has only a position and an angle;
    // the object's turn is left to the body's angle.
    Vector3 scale = GetTransform().LossyScale();
    for (const auto& path : _paths) {
        std::vector<Vector2> placed;
        placed.reserve(path.size());
        // The offset is added before scaling, so it scales too: x 1 with offset 0.5 and scale 2
        // lands at 3. A mirroring scale reverses the winding, which ConvexPieces puts right.
        for (Vector2 point : path)
            placed.push_back({(point.x + _offset.x) * scale.x, (point.y + _offset.y) * scale.y});
        for (const auto& piece : ConvexPieces::Of(placed, b2_maxPolygonVertices)) {
            std::vector<b2Vec2> corners;
            for (Vector2 corner : piece)
                corners.emplace_back(corner.x, corner.y);
            if (!Holdable(corners))
                continue;
            // A local shape is enough, since CreateFixture makes its own copy of it.
            b2PolygonShape shape;
            shape.Set(corners.data(), static_cast<int32>(corners.size()));
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = 1;
            fixture.friction = 0.4f;
            // The pointers are kept so that Detach can remove just this collider's fixtures from a
            // shared body.
            _fixtures.push_back(body.CreateFixture(&fixture));
        }
    }
}

}  // namespace Engine
