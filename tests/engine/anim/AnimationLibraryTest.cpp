/*
 * Checks how AnimationLibrary turns JSON files into controller definitions and clips, when it
 * shares or rereads them, and what its load errors say. The fixture writes the files into a
 * temporary folder, points the engine context's resources at that folder and clears the library's
 * cache before and after each test. Tests that expect a failure run the load through LoadErrorOf
 * and search the message for the file, the field path and the problem. FieldProbeBehaviour is
 * named inside the JSON and records its entries in a static list, which shows the field values and
 * instances that a scene loaded from a file ends up with.
 */
#include "engine/anim/AnimationLibrary.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/EngineComponents.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationTestWorld.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/loop/EngineContext.h"
#include "engine/scene/FieldVisitor.h"
#include "support/TempFolder.h"

namespace Engine {
namespace {

using AnimationTesting::AnimationTestWorld;

// Read as a nested object, so a bad key inside it is reported with the full path, as in
// 'states[0].behaviours[0].range.mid'.
struct Range {
    float min = 0;
    float max = 0;
    void VisitFields(FieldVisitor& v) {
        Field(v, "min", min);
        Field(v, "max", max);
    }
};

/// Reports every entry with its own instance and fields, as a designer's callback would see them.
class FieldProbeBehaviour : public StateBehaviour {
    ENGINE_STATE_BEHAVIOUR(FieldProbeBehaviour)
public:
    struct Seen {
        // Compared by address only, to tell a reused instance from a new one.
        const FieldProbeBehaviour* instance;
        const AnimationController* controller;
        std::string trigger;
        Range range;
        // The count including this entry, so an instance's first record holds 1.
        int entries;
    };
    // Static because the instances are created from the file and the test holds no pointer to
    // them. It outlives a test, so SetUp has to empty it.
    static inline std::vector<Seen> seen;

    // The names given here are the JSON keys. A key that is not visited, such as "mid" in the
    // range, makes the load fail as an unknown field.
    void VisitFields(FieldVisitor& v) override {
        Field(v, "trigger", trigger);
        Field(v, "range", range);
    }
    void OnStateEnter(AnimationController& controller) override {
        // Copies trigger and range at the moment of entry, so a record shows what the instance
        // held then, whatever happens to it later.
        seen.push_back({this, &controller, trigger, range, ++_entries});
    }

    std::string trigger;
    Range range;

private:
    // Belongs to the instance, not to the class: a second entry into the same state gives 2, while
    // a freshly created instance would report 1 again.
    int _entries = 0;
};

class AnimationLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        // The type has to be registered before a file that names it is loaded; an unregistered
        // name is a load error, as the 'Sparkle' case below shows.
        StateBehaviourRegistry::Current().Register<FieldProbeBehaviour>();
        FieldProbeBehaviour::seen.clear();
        AnimationLibrary::ClearCache();
        // LoadController and LoadClip take only a name, so the folder they read from has to be set
        // here before the first load.
        Engine::EngineContext::Current().resources = &resources;
    }
    void TearDown() override { AnimationLibrary::ClearCache(); }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path path = folder.Path() / relative;
        // An ofstream does not create missing folders. Without this the write would fail silently
        // and the test would see a missing file instead of its text.
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the whole text is
        // on disk before the next load.
        std::ofstream(path) << text;
    }
    // Gives the message of a LoadError as text. Another kind of exception passes through and fails
    // the test, and a load that succeeds gives "no error", which contains none of the searched
    // texts and so fails the expectations too.
    std::string LoadErrorOf(const std::function<void()>& load) {
        try {
            load();
        } catch (const LoadError& error) {
            return error.what();
        }
        return "no error";
    }

    // Must stay declared before resources, which is initialised from its path; members are built
    // in declaration order.
    Testing::TempFolder folder;
    Resources resources{folder.Path()};
};

// States no length, so the clip's length has to come from its last key, at 0.75 s.
const char* kStampClip = R"({"tracks": [{"path": "Mark", "property": "alpha",
                              "keys": [{"time": 0, "value": 0}, {"time": 0.75, "value": 1}]}]})";

// Covers three ways to get a state's length: Idle gives its own, Stamp takes that of its clip, and
// Done has neither and ends up with 0. The transitions cover a trigger alone, an exit time alone,
// and both together from any state.
const char* kOfficer = R"({
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "length": 2, "loop": true,
         "behaviours": [{"type": "FieldProbeBehaviour", "trigger": "blink", "range": {"min": 1, "max": 3}}]},
        {"name": "Stamp", "clip": "Stamp"},
        {"name": "Done"}
    ],
    "transitions": [
        {"from": "Idle", "to": "Stamp", "trigger": "stamp"},
        {"from": "Stamp", "to": "Idle", "exitTime": true},
        {"anyState": true, "to": "Done", "trigger": "finish", "exitTime": true}
    ]})";

TEST_F(AnimationLibraryTest, ReadsStatesTransitionsAndClipsFromTheFile) {
    Write("animations/clips/Stamp.json", kStampClip);
    Write("animations/Officer.json", kOfficer);
    auto definition = AnimationLibrary::LoadController("Officer");
    EXPECT_EQ(definition->name, "Officer");
    ASSERT_EQ(definition->states.size(), 3u);
    // The file names its default state; the definition stores its index, here 0 for "Idle".
    EXPECT_EQ(definition->defaultState, 0);

    const auto& idle = definition->states[0];
    EXPECT_EQ(idle.length, 2.0);
    EXPECT_TRUE(idle.loop);
    EXPECT_EQ(idle.clip, nullptr);
    ASSERT_EQ(idle.behaviours.size(), 1u);
    EXPECT_EQ(idle.behaviours[0].typeName, "FieldProbeBehaviour");

    const auto& stamp = definition->states[1];
    ASSERT_NE(stamp.clip, nullptr);
    EXPECT_EQ(stamp.clip, AnimationLibrary::LoadClip("Stamp")) << "clips are shared";
    EXPECT_FLOAT_EQ(stamp.length, 0.75) << "a state without a length takes its clip's";
    EXPECT_EQ(definition->states[2].length, 0.0);

    ASSERT_EQ(definition->transitions.size(), 3u);
    const auto& any = definition->transitions[2];
    // Transition ends are indices into states, in file order: Idle is 0, Stamp is 1 and Done is 2.
    EXPECT_EQ(definition->transitions[0].from, 0);
    EXPECT_EQ(definition->transitions[0].to, 1);
    EXPECT_EQ(definition->transitions[0].trigger, "stamp");
    EXPECT_FALSE(definition->transitions[0].exitTime);
    EXPECT_TRUE(definition->transitions[1].exitTime);
    EXPECT_TRUE(definition->transitions[1].trigger.empty());
    // There is no source state to point at, so from holds a marker instead of an index.
    EXPECT_EQ(any.from, AnimationControllerDefinition::kAnyState);
    EXPECT_EQ(any.to, 2);
    EXPECT_EQ(any.trigger, "finish");
    EXPECT_TRUE(any.exitTime);
}

TEST_F(AnimationLibraryTest, EachFileIsReadOnceUntilItChanges) {
    Write("animations/Solo.json", R"({"states": [{"name": "Only"}]})");
    auto first = AnimationLibrary::LoadController("Solo");
    // Compares the pointers, so equality means the same definition object came back, not merely an
    // equal one.
    EXPECT_EQ(AnimationLibrary::LoadController("Solo"), first);
    // The file changes without a ClearCache, so the library has to notice it by itself. Since
    // first still holds the old definition, the new one cannot land at the same address and make
    // the comparison below meaningless.
    Write("animations/Solo.json", R"({"states": [{"name": "Only"}, {"name": "Second"}]})");
    auto changed = AnimationLibrary::LoadController("Solo");
    EXPECT_NE(changed, first);
    EXPECT_EQ(changed->states.size(), 2u);
}

TEST_F(AnimationLibraryTest, ControllerFromASceneFileRunsItsOwnBehaviourInstances) {
    Write("animations/clips/Stamp.json", kStampClip);
    Write("animations/Officer.json", kOfficer);
    Write("scenes/Desk.json", R"({"objects": [
        {"name": "Officer", "components": [{"type": "AnimationController", "stateMachine": "Officer"}]},
        {"name": "Passport", "components": [{"type": "AnimationController", "stateMachine": "Officer"}]}]})");
    AnimationTestWorld world;
    ComponentRegistry registry;
    // The scene file names "AnimationController" as a component type, so the registry must know
    // the engine's components before LoadScene runs.
    RegisterEngineComponents(registry);
    TemplateLibrary templates(resources, registry);
    templates.LoadScene(world.scene, "Desk");
    auto* officer = world.scene.Find("Officer")->GetComponent<AnimationController>();
    ASSERT_NE(officer, nullptr);

    // Both controllers enter Idle in this frame, in scene order: Officer gives record 0 and
    // Passport record 1.
    world.Frames(1);
    // Only the officer gets the trigger. Passport stays in Idle, which shows that the two share a
    // definition but not their running state.
    officer->SetTrigger("stamp");
    world.Frames(10);  // Stamp lasts 0.75 s, then Idle is entered again
    // Officer's first Idle, Passport's Idle, then Officer's return to Idle. The eleven frames make
    // 1.1 s, less than Idle's length of 2 s, so looping plays no part in the count. ASSERT stops
    // here if records are missing, because the lines below index them.
    ASSERT_EQ(FieldProbeBehaviour::seen.size(), 3u);
    const auto& seen = FieldProbeBehaviour::seen;
    EXPECT_EQ(seen[0].controller, officer);
    EXPECT_NE(seen[1].instance, seen[0].instance) << "each controller has its own instances";
    EXPECT_EQ(seen[2].instance, seen[0].instance);
    EXPECT_EQ(seen[2].entries, 2) << "an instance keeps its state between entries";
    EXPECT_EQ(seen[1].entries, 1);
    for (const auto& entry : seen) {
        EXPECT_EQ(entry.trigger, "blink");
        EXPECT_EQ(entry.range.min, 1.0f);
        EXPECT_EQ(entry.range.max, 3.0f);
    }
}

TEST_F(AnimationLibraryTest, MissingStateMachineIsALoadErrorAtCreation) {
    AnimationTestWorld world;
    GameObject* object = world.scene.CreateObject("Unit");
    // Inactive while it is set up, so the controller does not look for its state machine before
    // the name has been assigned.
    object->SetActive(false);
    object->AddComponent<AnimationController>()->stateMachine = "Nowhere";
    // Activation is what loads the file, and the LoadError comes out of SetActive to the caller.
    std::string message = LoadErrorOf([object] { object->SetActive(true); });
    EXPECT_NE(message.find("animations/Nowhere.json"), std::string::npos) << message;
}

TEST_F(AnimationLibraryTest, BadStateMachineFilesNameTheFileAndTheField) {
    // One broken file with the two texts its message must contain besides the file name: the path
    // of the field and what is wrong with it.
    struct Case {
        const char* text;
        const char* field;
        const char* problem;
    };
    // Paths count from 0, so the second of two states named "A" is reported as 'states[1].name',
    // the later one being the duplicate. The last entry is cut off before its closing brackets.
    // Parsing fails before there is a field to name, so its field column repeats the file name.
    const Case cases[] = {
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Nowhere", "trigger": "t"}]})",
         "field 'transitions[0].to'", "no state is named 'Nowhere'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "B", "to": "A", "trigger": "t"}]})",
         "field 'transitions[0].from'", "no state is named 'B'"},
        {R"({"states": [{"name": "A", "length": "long"}]})", "field 'states[0].length'", "expected a number"},
        {R"({"states": [{"name": "A", "lenght": 1}]})", "field 'states[0].lenght'", "unknown field"},
        {R"({"states": [{"name": "A"}], "speed": 2})", "field 'speed'", "unknown field"},
        {R"({"states": [{"name": "A", "behaviours": [{"type": "Sparkle"}]}]})",
         "field 'states[0].behaviours[0].type'", "unknown state behaviour type 'Sparkle'"},
        {R"({"states": [{"name": "A", "behaviours": [{"type": "FieldProbeBehaviour", "trigger": 3}]}]})",
         "field 'states[0].behaviours[0].trigger'", "expected a string"},
        {R"({"states": [{"name": "A", "behaviours": [{"type": "FieldProbeBehaviour", "range": {"mid": 1}}]}]})",
         "field 'states[0].behaviours[0].range.mid'", "unknown field"},
        {R"({"defaultState": "B", "states": [{"name": "A"}]})", "field 'defaultState'",
         "no state is named 'B'"},
        {R"({"states": []})", "field 'states'", "at least one state"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "field 'states[1].name'", "already named 'A'"},
        {R"({"states": [{"length": 1}]})", "field 'states[0].name'", "needs a name"},
        {R"({"states": [{"name": "A", "loop": true}]})", "field 'states[0].length'", "above 0"},
        {R"({"states": [{"name": "A", "length": -1}]})", "field 'states[0].length'", "cannot be negative"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "field 'transitions[0]'", "needs a \"trigger\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "anyState": true, "to": "A", "trigger": "t"}]})",
         "field 'transitions[0]'", "either \"from\" or \"anyState\""},
        {R"({"states": [{"name": "A", "clip": "Missing"}]})", "field 'states[0].clip'",
         "animations/clips/Missing.json"},
        {R"({"states": [{"name": "A"})", "Broken.json", "parse error"},
    };
    for (const Case& c : cases) {
        // All cases reuse one file name, so the cache is dropped to make each load depend on its
        // own text alone.
        AnimationLibrary::ClearCache();
        Write("animations/Broken.json", c.text);
        std::string message = LoadErrorOf([] { AnimationLibrary::LoadController("Broken"); });
        EXPECT_NE(message.find("animations/Broken.json"), std::string::npos) << c.text << "\n" << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << c.text << "\n" << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << c.text << "\n" << message;
    }
}

TEST_F(AnimationLibraryTest, BadClipFilesNameTheFileAndTheField) {
    // Same shape as the cases for state machines, but for files under animations/clips.
    struct Case {
        const char* text;
        const char* field;
        const char* problem;
    };
    // The type a key's value must have depends on the track's property: a number for alpha, an
    // array for localPosition, a bool for active, a colour for color. A key out of order is blamed
    // on the later one: times 1 and 0.5 give 'keys[1].time'. A looping clip without tracks has no
    // key to take a length from, hence the error on 'length'.
    const Case cases[] = {
        {R"({"tracks": [{"property": "wobble", "keys": [{"time": 0, "value": 1}]}]})",
         "field 'tracks[0].property'", "\"wobble\" is not one of its values"},
        {R"({"tracks": [{"keys": [{"time": 0, "value": [0, 0]}]}]})", "field 'tracks[0].property'",
         "needs a property"},
        {R"({"tracks": [{"property": "alpha", "keys": []}]})", "field 'tracks[0].keys'", "at least one key"},
        {R"({"tracks": [{"property": "alpha", "keys": [{"time": 1, "value": 1}, {"time": 0.5, "value": 0}]}]})",
         "field 'tracks[0].keys[1].time'", "in time order"},
        {R"({"tracks": [{"property": "localPosition", "keys": [{"time": 0, "value": 1}]}]})",
         "field 'tracks[0].keys[0].value'", "expected [x, y] or [x, y, z]"},
        {R"({"tracks": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]})",
         "field 'tracks[0].keys[0].value'", "expected true or false"},
        {R"({"tracks": [{"property": "color", "keys": [{"time": 0, "value": "red"}]}]})",
         "field 'tracks[0].keys[0].value'", "expected a colour"},
        {R"({"tracks": [{"property": "alpha", "keys": [{"time": 0}]}]})", "field 'tracks[0].keys[0].value'",
         "needs a time and a value"},
        {R"({"tracks": [{"property": "alpha", "keys": [{"time": -1, "value": 0}]}]})",
         "field 'tracks[0].keys[0].time'", "cannot be negative"},
        {R"({"loop": true, "tracks": []})", "field 'length'", "above 0"},
        {R"({"tracks": [{"property": "alpha", "curve": "ease", "keys": [{"time": 0, "value": 0}]}]})",
         "field 'tracks[0].curve'", "unknown field"},
    };
    for (const Case& c : cases) {
        AnimationLibrary::ClearCache();
        Write("animations/clips/Broken.json", c.text);
        std::string message = LoadErrorOf([] { AnimationLibrary::LoadClip("Broken"); });
        EXPECT_NE(message.find("animations/clips/Broken.json"), std::string::npos) << c.text << "\n"
                                                                                   << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << c.text << "\n" << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << c.text << "\n" << message;
    }
}

TEST_F(AnimationLibraryTest, NamesCannotLeaveTheResourceFolder) {
    // Controller files lie in animations/, so the first ".." leads back to the resource folder and
    // the second one out of it. The load has to fail with a LoadError that says so, not with one
    // about a missing file.
    std::string message = LoadErrorOf([] { AnimationLibrary::LoadController("../../etc/passwd"); });
    EXPECT_NE(message.find("leaves the resource folder"), std::string::npos) << message;
}

}  // namespace
}  // namespace Engine
