/*
 * Checks the life of a particle burst: what Play() creates, how simulated frames age, move and
 * recolour the particles, and when they are removed. Emitters live in the fixture's
 * AnimationTestWorld, and their particles stay put until Frames() steps it, by 0.1 s unless a test
 * passes its own step. A test sets the emitter's fields, calls Play(), and then reads Particles(),
 * the state that the frames change.
 */
#include "engine/anim/ParticleEmitter.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationTestWorld.h"
#include "engine/core/Random.h"

namespace Engine {
namespace {

using AnimationTesting::AnimationTestWorld;
using AnimationTesting::FrameHook;

class ParticleEmitterTest : public testing::Test {
protected:
    // The emitter sits away from the origin, so a burst that ignored its object's position would
    // be noticed. The name matters too: an emitter left at seed 0 seeds itself from its object's
    // path.
    ParticleEmitter& Emitter(const std::string& name = "Confetti") {
        GameObject* object = world.scene.CreateObject(name);
        object->GetTransform().SetLocalPosition({1, 2, 0});
        return *object->AddComponent<ParticleEmitter>();
    }

    AnimationTestWorld world;
};

TEST_F(ParticleEmitterTest, BurstEmitsTheCountAndParticlesDieAfterTheirLifetime) {
    ParticleEmitter& emitter = Emitter();
    emitter.count = 12;
    emitter.lifetime = {0.5f, 1.0f};
    EXPECT_FALSE(emitter.IsPlaying());
    emitter.Play();
    ASSERT_EQ(emitter.Particles().size(), 12u);
    EXPECT_TRUE(emitter.IsPlaying());
    for (const Particle& particle : emitter.Particles()) {
        EXPECT_GE(particle.lifetime, 0.5f);
        EXPECT_LE(particle.lifetime, 1.0f);
        EXPECT_EQ(particle.position, (Vector3{1, 2, 0}));
    }
    // Each phase, exactly the particles whose age has reached their lifetime are gone.
    std::vector<float> lifetimes;
    // Copied up front, because a dead particle leaves the list and takes its lifetime with it.
    for (const Particle& particle : emitter.Particles())
        lifetimes.push_back(particle.lifetime);
    for (int frame = 1; frame <= 10; ++frame) {
        world.Frames(1);
        float age = 0.1f * static_cast<float>(frame);
        // A particle with lifetime 0.55 is still counted at frame 5 (age 0.5) and gone at frame 6
        // (age 0.6). The margin absorbs rounding when a lifetime falls right on a step. At frame
        // 10 the age is 1.0, the top of the range, so none is left.
        size_t alive = std::count_if(lifetimes.begin(), lifetimes.end(),
                                     [age](float life) { return life > age + 1e-6f; });
        EXPECT_EQ(emitter.Particles().size(), alive) << "frame " << frame;
    }
    EXPECT_FALSE(emitter.IsPlaying());
}

TEST_F(ParticleEmitterTest, ParticlesFallUnderGravityAndChangeSizeAndColourOverTheirLife) {
    ParticleEmitter& emitter = Emitter();
    emitter.count = 1;
    // Equal ends take the chance out of a range. Together with a spread of 0 this lets the
    // expected values below be worked out by hand.
    emitter.lifetime = {1, 1};
    emitter.speed = {2, 2};
    emitter.direction = 90;
    emitter.spread = 0;
    emitter.gravity = {0, -10, 0};
    emitter.startSize = 0.2f;
    emitter.endSize = 0.6f;
    emitter.startColor = {1, 1, 1, 1};
    emitter.endColor = {1, 0, 0, 0};
    emitter.palette = {{0.5f, 1, 1, 1}};
    emitter.angularSpeed = {90, 90};
    emitter.Play();
    float startRotation = emitter.Particles()[0].rotation;
    EXPECT_EQ(emitter.Particles()[0].color, (Color{0.5f, 1, 1, 1}));
    world.Frames(1, 0.25f);
    world.Frames(1, 0.25f);
    const Particle& particle = emitter.Particles().at(0);
    // Velocity first, then position, each step: 2 - 2.5 = -0.5 after one, -3 after two.
    EXPECT_NEAR(particle.velocity.y, -3.0f, 1e-5);
    EXPECT_NEAR(particle.position.y, 2 + (-0.5f - 3.0f) * 0.25f, 1e-5);
    EXPECT_NEAR(particle.position.x, 1, 1e-5);
    // Half of the 1 s life has passed, so the size is 0.2 + (0.6 - 0.2) * 0.5.
    EXPECT_NEAR(particle.size, 0.4f, 1e-6);
    // Halfway from start to end colour is (1, 0.5, 0.5, 0.5), and that is multiplied by the
    // palette colour (0.5, 1, 1, 1).
    EXPECT_NEAR(particle.color.r, 0.5f, 1e-6);
    EXPECT_NEAR(particle.color.g, 0.5f, 1e-6);
    EXPECT_NEAR(particle.color.a, 0.5f, 1e-6);
    // 90 degrees a second for 0.5 s. The difference is compared because the test does not set the
    // starting angle.
    EXPECT_NEAR(particle.rotation - startRotation, 45, 1e-3);
}

TEST_F(ParticleEmitterTest, DirectionsStayWithinTheSpreadAndColoursComeFromThePalette) {
    ParticleEmitter& emitter = Emitter();
    emitter.count = 200;
    emitter.direction = 90;
    emitter.spread = 60;
    emitter.speed = {1, 3};
    emitter.palette = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    emitter.Play();
    size_t used[3] = {0, 0, 0};
    for (const Particle& particle : emitter.Particles()) {
        float speed = particle.velocity.Magnitude();
        EXPECT_GE(speed, 1 - 1e-5f);
        EXPECT_LE(speed, 3 + 1e-5f);
        // The spread is the full width of the fan, half to either side of the direction: 90 - 30
        // to 90 + 30.
        float degrees = std::atan2(particle.velocity.y, particle.velocity.x) * 180 / 3.14159265f;
        EXPECT_GE(degrees, 60 - 1e-3f);
        EXPECT_LE(degrees, 120 + 1e-3f);
        for (size_t i = 0; i < 3; ++i)
            if (particle.tint == emitter.palette[i])
                ++used[i];
    }
    // The palette entries differ, so a particle matches at most one of them. A total of 200 means
    // that no tint is a mix of entries.
    EXPECT_EQ(used[0] + used[1] + used[2], 200u);
    EXPECT_GT(used[0], 0u);
    EXPECT_GT(used[1], 0u);
    EXPECT_GT(used[2], 0u);
}

TEST_F(ParticleEmitterTest, BurstsRepeatExactlyAndNeverDrawFromTheSharedGenerator) {
    // Notes what the shared generator gives next from this state, then rewinds it. If emitting
    // drew even one number from it, the last check of the test would meet a later value.
    Random::InitState(31231242);
    uint32_t expectedNext = Random::NextUInt();
    Random::InitState(31231242);

    ParticleEmitter& first = Emitter("Confetti");
    ParticleEmitter& sameSeed = Emitter("Other");
    ParticleEmitter& samePath = Emitter("Confetti");
    // Equal seeds must give equal bursts although the paths differ. samePath keeps its default
    // seed, so sharing a name with the first emitter must not make their bursts alike.
    first.seed = sameSeed.seed = 7;
    for (ParticleEmitter* emitter : {&first, &sameSeed, &samePath}) {
        emitter->spread = 180;
        emitter->speed = {0.5f, 4};
        emitter->Play();
    }
    world.Frames(5);
    ASSERT_EQ(first.Particles().size(), sameSeed.Particles().size());
    for (size_t i = 0; i < first.Particles().size(); ++i)
        EXPECT_EQ(first.Particles()[i].position, sameSeed.Particles()[i].position) << i;
    EXPECT_NE(first.Particles()[0].position, samePath.Particles()[0].position)
        << "seed 0 seeds from the path";
    EXPECT_EQ(Random::NextUInt(), expectedNext);
}

TEST_F(ParticleEmitterTest, ParticlesOfABurstInThisFrameStartMovingInTheNextPhase) {
    ParticleEmitter& emitter = Emitter();
    emitter.count = 3;
    emitter.spread = 0;
    // Play() runs inside the update of the second frame, and the particles must still have age 0
    // when that frame is over. The third frame gives them their first 0.1 s.
    world.scene.CreateObject("Game")->AddComponent<FrameHook>()->onUpdate = [&emitter] {
        if (Time::FrameCount() == 2)
            emitter.Play();
    };
    world.Frames(1);
    world.Frames(1);
    ASSERT_EQ(emitter.Particles().size(), 3u);
    EXPECT_EQ(emitter.Particles()[0].age, 0.0f);
    EXPECT_EQ(emitter.Particles()[0].position, (Vector3{1, 2, 0}));
    world.Frames(1);
    EXPECT_NEAR(emitter.Particles()[0].age, 0.1f, 1e-6);
    EXPECT_GT(emitter.Particles()[0].position.y, 2.0f);
}

TEST_F(ParticleEmitterTest, StopRemovesEveryParticleAndTimeScaleZeroHoldsThem) {
    ParticleEmitter& emitter = Emitter();
    emitter.Play();
    world.Frames(2);
    Vector3 held = emitter.Particles()[0].position;
    // Frames still run at scale 0, but no time passes for the particles; at scale 1 these 30
    // frames would be 3 s. The size checked below is the default count, with no particle expired.
    Time::SetTimeScale(0);
    world.Frames(30);
    EXPECT_EQ(emitter.Particles()[0].position, held);
    EXPECT_EQ(emitter.Particles().size(), 30u);
    emitter.Stop();
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_TRUE(emitter.Particles().empty());
}

}  // namespace
}  // namespace Engine
