#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/anim/Animated.h"
#include "engine/anim/Particle.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/WorldRenderable.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Emits bursts of particles (confetti, sparks) from its object's position and moves them on game time.
///
/// Play() emits `count` particles at once, each with a lifetime, a speed, a direction within `spread`
/// degrees around `direction`, a place within `area` and a colour from `palette`, all drawn from the
/// emitter's own generator (seeded by `seed`, or by its object's path when `seed` is 0), so effects
/// never take draws from the shared generator the gameplay depends on and a run repeats exactly.
/// From the frame after the burst, each animation phase accelerates particles by `gravity`, moves them,
/// turns them, takes size and colour from start to end over their lifetime, and removes those whose
/// lifetime is over. The emitter is playing while any particle lives; Stop() removes them all.
class ParticleEmitter : public Component, public Animated, public WorldRenderable {
    ENGINE_COMPONENT(ParticleEmitter)
public:
    void VisitFields(FieldVisitor& visitor);

    void Play();
    void Stop() { _particles.clear(); }
    bool IsPlaying() const { return !_particles.empty(); }
    /// The live particles, oldest first.
    const std::vector<Particle>& Particles() const { return _particles; }

    void Animate(float deltaTime) override;

    /// Particles come after every other drawing of a camera, on layer 0, without a material: so cameras
    /// with a replacement look leave them out.
    int64_t RenderOrder() const override { return kAfterEverything; }
    int32_t RenderLayer() const override { return 0; }
    const Material* RenderMaterial() const override { return nullptr; }
    /// Squares of each live particle's colour and size, turned by its rotation.
    void Draw(DrawList& list, const ViewProjection& view, const DrawLook& look) const override;

    int32_t count = 30;
    /// [min, max] ranges, drawn uniformly.
    Vector2 lifetime{1, 1};
    Vector2 speed{1, 2};
    Vector2 angularSpeed{0, 0};
    /// Degrees from +x in the xy plane, and the full width of the cone around it.
    float direction = 90;
    float spread = 360;
    /// Size of the rectangle around the object's position that particles start in.
    Vector2 area{0, 0};
    Vector3 gravity{0, 0, 0};
    float startSize = 0.1f;
    float endSize = 0.1f;
    Color startColor;
    Color endColor;
    /// Colours a particle's colour is multiplied by, one drawn per particle; none: white.
    std::vector<Color> palette;
    int32_t seed = 0;
    /// Plays each time the object becomes active.
    bool playOnEnable = false;

protected:
    void OnEnable() override;

private:
    static constexpr int64_t kAfterEverything = INT64_MAX;

    RandomGenerator& Generator();

    std::optional<RandomGenerator> _random;
    std::vector<Particle> _particles;
    size_t _firstNew = 0;  // particles from here on were emitted in frame _emitFrame
    uint64_t _emitFrame = 0;
};

}  // namespace Engine
