/*
 * Simulates particles held in one vector, in world space, so moving the emitter does not move
 * those already out. Play appends a burst, Animate ages, moves and erases, and Draw turns what is
 * left into two triangles each. Play and Animate share _emitFrame and _firstNew, which mark the
 * tail emitted in the current frame; the vector must keep its order for that mark to hold.
 */
#include "engine/anim/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/ViewProjection.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {
Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// FNV-1a: the same seed from the same path on every platform.
uint32_t HashOf(const std::string& text) {
    uint32_t hash = 2166136261u;
    // Unsigned bytes matter: a signed char above 127 would be sign-extended before the xor and
    // change the hash on some platforms.
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return hash;
}
}  // namespace

void ParticleEmitter::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "count", count);
    Field(visitor, "lifetime", lifetime);
    Field(visitor, "speed", speed);
    Field(visitor, "angularSpeed", angularSpeed);
    Field(visitor, "direction", direction);
    Field(visitor, "spread", spread);
    Field(visitor, "area", area);
    Field(visitor, "gravity", gravity);
    Field(visitor, "startSize", startSize);
    Field(visitor, "endSize", endSize);
    Field(visitor, "startColor", startColor);
    Field(visitor, "endColor", endColor);
    Field(visitor, "palette", palette);
    Field(visitor, "seed", seed);
    Field(visitor, "playOnEnable", playOnEnable);
}

void ParticleEmitter::OnEnable() {
    if (playOnEnable)
        Play();
}


// Made at first use and then kept, so a second burst continues the sequence instead of repeating
// the first. Changing the seed or the path after that has no effect.
RandomGenerator& ParticleEmitter::Generator() {
    if (!_random)
        _random.emplace(seed != 0 ? static_cast<uint32_t>(seed) : HashOf(Owner().Path()));
    return *_random;
}

void ParticleEmitter::Play() {
    RandomGenerator& random = Generator();
    // Only the first burst of a frame sets the mark, so a second Play widens the new tail. The
    // second test covers a Stop in between: a mark of 30 would lie past the end of the emptied
    // vector, so it goes back to 0.
    if (_emitFrame != Time::FrameCount() || _firstNew > _particles.size()) {
        _emitFrame = Time::FrameCount();
        _firstNew = _particles.size();
    }
    Vector3 origin = GetTransform().Position();
    for (int32_t i = 0; i < count; ++i) {
        // One fixed order of draws per particle keeps bursts repeatable.
        Particle particle;
        float x = random.Range(-0.5f, 0.5f) * area.x;
        float y = random.Range(-0.5f, 0.5f) * area.y;
        // With direction 90 and spread 60 the angle lies between 60 and 120 degrees, then becomes
        // radians.
        float angle = (direction + random.Range(-0.5f, 0.5f) * spread) * std::numbers::pi_v<float> / 180.0f;
        float speedDrawn = random.Range(speed.x, speed.y);
        particle.lifetime = random.Range(lifetime.x, lifetime.y);
        // An empty palette takes no draw, so filling it shifts all draws that follow.
        particle.tint =
            palette.empty() ? Color{} : palette[random.Range(0, static_cast<int32_t>(palette.size()))];
        particle.angularSpeed = random.Range(angularSpeed.x, angularSpeed.y);
        particle.rotation = random.Range(0.0f, 360.0f);
        particle.position = origin + Vector3{x, y, 0};
        particle.velocity = Vector3{std::cos(angle), std::sin(angle), 0} * speedDrawn;
        particle.size = startSize;
        particle.color = Multiply(startColor, particle.tint);
        _particles.push_back(particle);
    }
}

void ParticleEmitter::Animate(float deltaTime) {
    // Particles emitted in this frame start moving in the next phase.
    size_t moving =
        _emitFrame == Time::FrameCount() ? std::min(_firstNew, _particles.size()) : _particles.size();
    for (size_t i = 0; i < moving; ++i) {
        Particle& particle = _particles[i];
        particle.age += deltaTime;
        // Expired particles are erased below. Leaving here also keeps a lifetime of 0 away from
        // the division.
        if (particle.age >= particle.lifetime)
            continue;
        // The move uses the velocity just updated: from rest, with gravity -10 and a step of 0.1,
        // velocity becomes -1 and the particle moves -0.1. Swapping the two lines would change the
        // paths.
        particle.velocity += gravity * deltaTime;
        particle.position += particle.velocity * deltaTime;
        particle.rotation += particle.angularSpeed * deltaTime;
        float life = particle.age / particle.lifetime;
        particle.size = startSize + (endSize - startSize) * life;
        particle.color = Multiply(Lerp(startColor, endColor, life), particle.tint);
    }
    auto dead = [](const Particle& particle) { return particle.age >= particle.lifetime; };
    // Counted before erasing, while indices still match the mark. A new particle with lifetime 0
    // is erased too, but lies behind the mark and must not shift it.
    size_t removedBeforeNew =
        static_cast<size_t>(std::count_if(_particles.begin(), _particles.begin() + moving, dead));
    std::erase_if(_particles, dead);
    // With 10 older particles of which 3 expired, the mark moves from 10 to 7. For a burst of an
    // earlier frame the count covers the whole vector and may exceed the mark; min stops the
    // unsigned subtraction from wrapping.
    _firstNew -= std::min(_firstNew, removedBeforeNew);
}

void ParticleEmitter::Draw(DrawList& list, const ViewProjection& view, const DrawLook& /*look*/) const {
    if (_particles.empty())
        return;
    list.BeginTriangles(nullptr, BlendMode::Alpha, Id());
    for (const Particle& particle : _particles) {
        Vector2 centre = view.WorldToScreen(particle.position);
        float half = particle.size * 0.5f * view.PixelsPerUnit();
        float radians = particle.rotation * std::numbers::pi_v<float> / 180.0f;
        // Two perpendicular half edges in pixels: at rotation 0 and half 5 they are (5, 0) and (0,
        // 5), and the corners are the centre plus or minus both.
        Vector2 along{std::cos(radians) * half, std::sin(radians) * half};
        Vector2 across{-along.y, along.x};
        int32_t first = list.AddVertex({centre - along - across, {0, 0}, particle.color});
        list.AddVertex({centre + along - across, {1, 0}, particle.color});
        list.AddVertex({centre + along + across, {1, 1}, particle.color});
        list.AddVertex({centre - along + across, {0, 1}, particle.color});
        list.AddTriangle(first, first + 1, first + 2);
        list.AddTriangle(first, first + 2, first + 3);
    }
}

}  // namespace Engine
