/*
 * Checks how clip tracks are evaluated and how their values reach objects, through a ClipPlayer or
 * through a state of an AnimationController. The first tests call Evaluate on tracks built in
 * code. The fixture then writes three clips to a temporary folder and builds an object whose
 * children match the clips' paths, with a player that lists the clips. Play applies the start
 * values at once, and each later frame moves the clip on by its delta, so the expected values
 * follow from the number of frames run.
 */
#include "engine/anim/ClipPlayer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationTestWorld.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/loop/EngineContext.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

using AnimationTesting::AnimationTestWorld;
using AnimationTesting::DefinitionBuilder;
using AnimationTesting::FrameHook;
using AnimationTesting::TintProbe;

// A key's value has four channels; single numbers use the first and leave the others at 0.
AnimationClip::Track TrackOf(ClipProperty property, std::vector<std::pair<float, float>> keys) {
    AnimationClip::Track track;
    track.property = property;
    for (auto [time, value] : keys)
        track.keys.push_back({time, {value, 0, 0, 0}});
    return track;
}

TEST(ClipTrackTest, NumbersInterpolateLinearlyAndHoldOutsideTheKeys) {
    AnimationClip::Track track = TrackOf(ClipProperty::Alpha, {{0, 0}, {1, 10}, {2, 10}, {3, -5}});
    struct Case {
        float time;
        float value;
    };
    // Before the first key and after the last one the nearest key's value holds. In between it is
    // a straight line: at 2.5, halfway from 10 to -5, the value is 10 - 7.5 = 2.5.
    const Case cases[] = {{-1, 0},    {0, 0},       {0.25f, 2.5f}, {0.5f, 5}, {1, 10},
                          {1.5f, 10}, {2.5f, 2.5f}, {3, -5},       {4, -5}};
    for (const Case& c : cases) {
        auto value = track.Evaluate(c.time);
        ASSERT_TRUE(value) << "time " << c.time;
        EXPECT_FLOAT_EQ((*value)[0], c.value) << "time " << c.time;
    }
}

TEST(ClipTrackTest, TwoKeysAtOneTimeJumpThere) {
    AnimationClip::Track track = TrackOf(ClipProperty::Alpha, {{0, 0}, {1, 1}, {1, 5}, {2, 5}});
    EXPECT_FLOAT_EQ((*track.Evaluate(0.5f))[0], 0.5f);
    // Exactly at the shared time the earlier key still counts; the later one takes over right
    // after it.
    EXPECT_FLOAT_EQ((*track.Evaluate(1.0f))[0], 1.0f);
    EXPECT_FLOAT_EQ((*track.Evaluate(1.01f))[0], 5.0f);
}

// An on/off value cannot be blended, so it keeps the last key reached: 1.4999 still gives 1 and
// 1.5 gives 0. Before the first key Evaluate returns nothing, unlike number tracks, which hold
// their first value there.
TEST(ClipTrackTest, ActiveFlagStepsAndHasNoValueBeforeItsFirstKey) {
    AnimationClip::Track track = TrackOf(ClipProperty::Active, {{0.5f, 1}, {1.5f, 0}});
    struct Case {
        float time;
        int expected;  // -1: no value
    };
    const Case cases[] = {{0, -1}, {0.49f, -1}, {0.5f, 1}, {1.0f, 1}, {1.4999f, 1}, {1.5f, 0}, {9, 0}};
    for (const Case& c : cases) {
        auto value = track.Evaluate(c.time);
        EXPECT_EQ(value ? static_cast<int>((*value)[0]) : -1, c.expected) << "time " << c.time;
    }
}

/// Destroys an object at once when it becomes active.
class DestroyOnEnable : public Component {
    ENGINE_COMPONENT(DestroyOnEnable)
public:
    Ref<GameObject> doomed;

protected:
    // Runs inside the SetActive call that enables the object, so the caller is still on the stack
    // when the object is destroyed.
    void OnEnable() override { DestroyImmediate(doomed.Get()); }
};

class ClipPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        AnimationLibrary::ClearCache();
        Engine::EngineContext::Current().resources = &resources;
        // A position with two numbers has z = 0, so z runs from 0 to 1 here. The arm's last key is
        // at 0.5 s, so its rotation holds for the second half of the clip.
        Write("Slide", R"({"length": 1, "tracks": [
            {"property": "localPosition", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [4, -2, 1]}]},
            {"path": "Arm", "property": "localRotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 90]}]},
            {"path": "Arm/Hand", "property": "localScale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 2, 1]}]}]})");
        // States no length; it ends with its last key, at 0.5 s.
        Write("FadeOut", R"({"tracks": [
            {"path": "Label", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]}]})");
        // Mixes both colour notations, and ends at alpha 0.5 so that the colour track covers all
        // four channels.
        Write("Flash", R"({"length": 0.4, "loop": true, "tracks": [
            {"path": "Label", "property": "color", "keys": [{"time": 0, "value": "#FF0000"}, {"time": 0.4, "value": [0, 0, 1, 0.5]}]},
            {"path": "Bulb", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.2, "value": true}]}]})");
        object = world.scene.CreateObject("Stamp");
        object->CreateChild("Arm")->CreateChild("Hand");
        label = object->CreateChild("Label")->AddComponent<TintProbe>();
        // Three different values for red, green and blue, so that a fade which touched them would
        // show.
        label->color = {0.2f, 0.4f, 0.6f, 1};
        bulb = object->CreateChild("Bulb");
        // The player is added while the object is inactive, so its clip list is filled in before
        // it is enabled.
        object->SetActive(false);
        player = object->AddComponent<ClipPlayer>();
        player->clips = {"Slide", "FadeOut", "Flash"};
        object->SetActive(true);
    }
    void TearDown() override { AnimationLibrary::ClearCache(); }
    void Write(const std::string& clip, const std::string& text) {
        std::filesystem::path path = folder.Path() / "animations/clips" / (clip + ".json");
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    Testing::TempFolder folder;
    Resources resources{folder.Path()};
    AnimationTestWorld world;
    GameObject* object = nullptr;
    GameObject* bulb = nullptr;
    TintProbe* label = nullptr;
    ClipPlayer* player = nullptr;
};

TEST_F(ClipPlayerTest, MovesTurnsAndScalesAtTheKeyTimes) {
    struct Case {
        int frames;  // of 0.25 s after the one Play is called in
        Vector3 position;
        float armTurn;
        Vector3 handScale;
    };
    // After one frame the time is 0.25 of 1 s: x is 4 * 0.25 = 1, the arm has done half of its 0.5
    // s turn, 45 degrees, and the hand's x scale is 1 + 2 * 0.25 = 1.5. Six frames run past the
    // end and must leave the final values in place.
    const Case cases[] = {
        {0, {0, 0, 0}, 0, {1, 1, 1}},         {1, {1, -0.5f, 0.25f}, 45, {1.5f, 1.25f, 1}},
        {2, {2, -1, 0.5f}, 90, {2, 1.5f, 1}}, {4, {4, -2, 1}, 90, {3, 2, 1}},
        {6, {4, -2, 1}, 90, {3, 2, 1}},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so each one counts its frames from its own Play call.
        AnimationTestWorld local;
        GameObject* root = local.scene.CreateObject("Root");
        GameObject* arm = root->CreateChild("Arm");
        GameObject* hand = arm->CreateChild("Hand");
        auto* clips = root->AddComponent<ClipPlayer>();
        clips->clips = {"Slide"};
        local.Frames(1, 0.25f);
        ASSERT_TRUE(clips->Play());
        local.Frames(c.frames, 0.25f);
        Vector3 position = root->GetTransform().LocalPosition();
        EXPECT_NEAR(position.x, c.position.x, 1e-5) << c.frames << " frames";
        EXPECT_NEAR(position.y, c.position.y, 1e-5) << c.frames << " frames";
        EXPECT_NEAR(position.z, c.position.z, 1e-5) << c.frames << " frames";
        // Compares rotations instead of Euler angles, since different angles can describe the same
        // rotation.
        EXPECT_TRUE(Quaternion::Approximately(arm->GetTransform().LocalRotation(),
                                              Quaternion::Euler({0, 0, c.armTurn})))
            << c.frames << " frames";
        Vector3 scale = hand->GetTransform().LocalScale();
        EXPECT_NEAR(scale.x, c.handScale.x, 1e-5) << c.frames << " frames";
        EXPECT_NEAR(scale.y, c.handScale.y, 1e-5) << c.frames << " frames";
        // Four frames of 0.25 s reach the length of 1 s exactly, and the player stops in that
        // frame, not in the one after.
        EXPECT_EQ(clips->IsPlaying(), c.frames < 4) << c.frames << " frames";
    }
}

TEST_F(ClipPlayerTest, FadesTheAlphaOfATintableAndKeepsItsColour) {
    // Played by game code in frame 2's per-frame hooks.
    world.scene.CreateObject("Game")->AddComponent<FrameHook>()->onUpdate = [this] {
        if (Time::FrameCount() == 2) {
            // Differs from the clip's start value of 1, so the check after Play can tell that the
            // value was applied.
            label->color.a = 0.3f;
            ASSERT_TRUE(player->Play("FadeOut"));
            EXPECT_EQ(label->color.a, 1.0f) << "the start values apply at once";
        }
    };
    world.Frames(2, 0.25f);
    EXPECT_EQ(label->color.a, 1.0f)
        << "a clip started in this frame stays at its start in this frame's phase";
    world.Frames(1, 0.25f);
    // 0.25 s into a fade of 0.5 s, so alpha is halfway between 1 and 0.
    EXPECT_NEAR(label->color.a, 0.5f, 1e-6);
    EXPECT_TRUE(player->IsPlaying());
    world.Frames(1, 0.25f);
    EXPECT_EQ(label->color.a, 0.0f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(label->color.r, 0.2f);
    EXPECT_FLOAT_EQ(label->color.g, 0.4f);
    EXPECT_FLOAT_EQ(label->color.b, 0.6f);
}

TEST_F(ClipPlayerTest, LoopingClipStartsOverAndSwitchesObjectsOnAndOff) {
    ASSERT_TRUE(player->Play("Flash"));
    // The bulb was active until now; the key at time 0 switches it off within Play, before a frame
    // has run.
    EXPECT_FALSE(bulb->ActiveSelf());
    EXPECT_EQ(label->color, (Color{1, 0, 0, 1}));
    // Red falls from 1 to 0 in 0.4 s, so after 0.1 s it is 1 - 0.1 / 0.4 = 0.75. The bulb is on
    // from 0.2 s to the end of each cycle and goes off again when the next one starts.
    struct Step {
        float r;
        bool bulbOn;
    };
    // Frames of 0.1 s: times 0.1, 0.2, 0.3, then 0.4 is the start of the next cycle.
    const Step steps[] = {{0.75f, false}, {0.5f, true},   {0.25f, true},
                          {1.0f, false},  {0.75f, false}, {0.5f, true}};
    for (const Step& step : steps) {
        world.Frames(1);
        // The times are sums of 0.1 s steps in floating point, hence the tolerance.
        EXPECT_NEAR(label->color.r, step.r, 1e-4) << "frame " << Time::FrameCount();
        EXPECT_EQ(bulb->ActiveSelf(), step.bulbOn) << "frame " << Time::FrameCount();
    }
    EXPECT_TRUE(player->IsPlaying("Flash"));
    player->Stop();
    world.Frames(3);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_NEAR(label->color.r, 0.5f, 1e-4) << "stopping leaves the values as they are";
}

TEST_F(ClipPlayerTest, DefaultClipIsTheNamedOneOrTheFirst) {
    // This player has no defaultClip, so the first entry of clips plays.
    EXPECT_TRUE(player->Play());
    EXPECT_EQ(player->CurrentClipName(), "Slide");
    AnimationTestWorld local;
    GameObject* other = local.scene.CreateObject("Other");
    other->SetActive(false);
    auto* withDefault = other->AddComponent<ClipPlayer>();
    withDefault->clips = {"Slide"};
    // FadeOut is not in clips. The default still plays, and it wins over the first entry of the
    // list.
    withDefault->defaultClip = "FadeOut";
    other->SetActive(true);
    EXPECT_TRUE(withDefault->Play());
    EXPECT_TRUE(withDefault->IsPlaying("FadeOut"));
    EXPECT_FALSE(withDefault->IsPlaying("Slide"));
}

TEST_F(ClipPlayerTest, UnknownClipNameWarnsAndPlaysNothing) {
    // Has to exist before the call whose warning it is to catch.
    LogCapture capture;
    EXPECT_FALSE(player->Play("Dance"));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Clip player on 'Stamp' has no clip 'Dance'"));
}

TEST_F(ClipPlayerTest, MissingTargetIsAWarningAndTheOtherTracksStillPlay) {
    // Takes the child "Hand" with it, so two of the clip's three tracks lose their target and each
    // gives its own warning.
    DestroyImmediate(object->Find("Arm"));
    LogCapture capture;
    player->Play("Slide");
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Clip 'Slide' on 'Stamp': no object at 'Arm'"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Clip 'Slide' on 'Stamp': no object at 'Arm/Hand'"));
    // 1.1 s, one frame more than the clip's length of 1 s, so the position has reached its last
    // key.
    world.Frames(11);
    EXPECT_EQ(object->GetTransform().LocalPosition(), (Vector3{4, -2, 1}));
}

TEST_F(ClipPlayerTest, TimeScaleZeroHoldsTheClip) {
    player->Play("FadeOut");
    world.Frames(1, 0.25f);
    Time::SetTimeScale(0);
    // At normal speed these 2.5 s would finish the clip; at scale 0 alpha stays where the first
    // frame left it.
    world.Frames(10, 0.25f);
    EXPECT_NEAR(label->color.a, 0.5f, 1e-6);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(ClipPlayerTest, ActivationHookThatDestroysThePlayerIsSafe) {
    // The bulb's activation hook destroys the whole stamp at once, in the middle of the clip.
    bulb->SetActive(false);
    // Added while the bulb is inactive, so the hook does not fire here but only when the clip
    // switches the bulb on.
    bulb->AddComponent<DestroyOnEnable>()->doomed = object;
    // Taken now because the pointer may not be used once the object is gone; the id can still be
    // asked about.
    ObjectId id = object->Id();
    player->Play("Flash");
    // The bulb comes on at 0.2 s, in the second frame. The rest of that frame and the two after it
    // have to cope with the player, its tracks' targets and the object being gone.
    world.Frames(4);
    EXPECT_FALSE(Object::IsAlive(id));
}

TEST_F(ClipPlayerTest, StateOfAStateMachinePlaysItsClipAtTheStateTime) {
    auto* controller = object->AddComponent<AnimationController>();
    // Clip applies to the state added last, and Transition looks both states up by name, so this
    // order of calls matters. The empty trigger with exitTime set means that Fade passes to Blink
    // by itself when its 0.5 s are over.
    controller->SetDefinition(DefinitionBuilder()
                                  .State("Fade", 0.5)
                                  .Clip(AnimationLibrary::LoadClip("FadeOut"))
                                  .State("Blink", 0.4, true)
                                  .Clip(AnimationLibrary::LoadClip("Flash"))
                                  .Transition("Fade", "Blink", "", true)
                                  .Build());
    // The first frame only enters Fade at time 0 and adds no time, so alpha is at the clip's
    // start.
    world.Frames(1, 0.25f);
    EXPECT_EQ(label->color.a, 1.0f);
    world.Frames(1, 0.25f);
    EXPECT_NEAR(label->color.a, 0.5f, 1e-6);
    world.Frames(1, 0.25f);  // Fade ends at 0.5; Blink starts at 0 and its clip applies
    EXPECT_TRUE(controller->IsInState("Blink"));
    EXPECT_EQ(label->color, (Color{1, 0, 0, 1}));
    world.Frames(2, 0.25f);  // 0.5 into a looping 0.4 s state: 0.1 into its second cycle
    // Red at 0.1 s into the cycle is 1 - 0.1 / 0.4 = 0.75.
    EXPECT_NEAR(label->color.r, 0.75f, 1e-4);
}

}  // namespace
}  // namespace Engine
