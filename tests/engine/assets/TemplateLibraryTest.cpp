/*
 * Loads templates and scenes from JSON files in a temporary folder and checks the trees,
 * references, hook order and error texts that result. The fixture ties a Resources object on that
 * folder and a registry of three component types to one library, and writes Crate and Ball as
 * shared samples. Probe records its creation and destruction in a static journal, so a test can
 * tell which hooks ran, in what order and with how many roots present. The journal outlives a
 * test, so the fixture clears it at the start, and tests empty it between steps to look at the
 * next load alone.
 */
#include "engine/assets/TemplateLibrary.h"

#include <gtest/gtest.h>

#include "support/ErrorOf.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeCopier.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace Engine {
namespace {

// One list for the whole process, since the probes are made while loading and copying and cannot
// be handed one; entries stay until they are cleared or taken.
std::vector<std::string>& Journal() {
    static std::vector<std::string> entries;
    return entries;
}

/// Writes its hooks to the journal under its mark, with the number of scene roots it sees at creation.
class Probe : public Component {
    ENGINE_COMPONENT(Probe)
public:
    void VisitFields(FieldVisitor& v) { Field(v, "mark", mark); }
    std::string mark;

protected:
    void OnCreate() override {
        // Reads the owner's scene, so this hook relies on the object already being in one; a
        // template has no scene and runs no hooks.
        Journal().push_back("create " + mark + " roots=" + std::to_string(Owner().GetScene()->RootCount()));
    }
    void OnDestroy() override { Journal().push_back("destroy " + mark); }
};

/// Refuses its object's set-up in its creation hook, as a catalogue listing an item twice does.
class Refuser : public Component {
    ENGINE_COMPONENT(Refuser)
protected:
    // This is not a LoadError: it comes from a hook, after the file has been read, so it is logged
    // and does not reach the caller of LoadScene.
    void OnCreate() override { throw std::invalid_argument("Item Hat has more than one look"); }
};

class Holder : public Component {
    ENGINE_COMPONENT(Holder)
public:
    // Covers three ways a file can name something: an object by its path, a component by the path
    // of its object, and a component on the root of another template by the template's name. The
    // first two are resolved with the tree, the third when it is first read.
    void VisitFields(FieldVisitor& v) {
        Field(v, "target", target);
        Field(v, "probe", probe);
        Field(v, "prefab", prefab);
    }
    Ref<GameObject> target;
    Ref<Probe> probe;
    TemplateRef<Probe> prefab;
};

class TemplateLibraryTest : public testing::Test {
protected:
    // Registers the types before a template is loaded, as the "type" text in a file is looked up
    // in the registry. The Holder in Crate.json names Lid and Handle, which stand later in the
    // file, so its references can be resolved only once the children exist.
    TemplateLibraryTest() {
        _registry.Register<Probe>();
        _registry.Register<Holder>();
        _registry.Register<Refuser>();
        Journal().clear();
        Testing::WriteTextFile(_folder.Path(), "templates/Crate.json", R"({
            "name": "Crate",
            "components": [{"type": "Holder", "target": "Lid/Handle", "probe": "Lid"}],
            "children": [{"name": "Lid", "components": [{"type": "Probe", "mark": "lid"}],
                          "children": [{"name": "Handle"}]}]})");
        Testing::WriteTextFile(_folder.Path(), "templates/Ball.json",
                               R"({"name": "Ball", "components": [{"type": "Probe", "mark": "ball"}]})");
    }

    void Write(const std::string& relative, const std::string& text) {
        Testing::WriteTextFile(_folder.Path(), relative, text);
    }
    static std::string ErrorOf(const std::function<void()>& load) {
        return Testing::ErrorOf<LoadError>(load);
    }
    std::vector<std::string> RootNames() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < _scene.RootCount(); ++i)
            names.push_back(_scene.Root(i)->Name());
        return names;
    }
    // Empties the journal as it returns it, so the next call sees only what happened in between.
    static std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

    // The order of these members matters: the library is built from the resources and the
    // registry, and the scene, being last, is destroyed first, before the library whose templates
    // its copies may still name.
    Testing::TempFolder _folder;
    Resources _resources{_folder.Path()};
    ComponentRegistry _registry;
    TemplateLibrary _library{_resources, _registry};
    Scene _scene;
};

TEST_F(TemplateLibraryTest, ReferencesInsideATemplatePointAtItsOwnObjectsAndComponents) {
    GameObject& crate = _library.Get("Crate");
    auto* holder = crate.GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);

    EXPECT_EQ(holder->target.Get(), crate.Find("Lid/Handle"));
    EXPECT_EQ(holder->probe.Get(), crate.Find("Lid")->GetComponent<Probe>());
    EXPECT_EQ(&_library.Get("Crate"), &crate) << "loaded once";
    EXPECT_EQ(crate.GetScene(), nullptr);
    EXPECT_TRUE(TakeJournal().empty()) << "a template never runs hooks";
}

TEST_F(TemplateLibraryTest, ACopyOfATemplateRefersToItsOwnParts) {
    GameObject* copy = Instantiate(_library.Get("Crate"));
    auto* holder = copy->GetComponent<Holder>();

    EXPECT_EQ(holder->target.Get(), copy->Find("Lid/Handle"));
    EXPECT_EQ(holder->probe.Get(), copy->Find("Lid")->GetComponent<Probe>());
    // The only entry is for Lid, the one part with a Probe, and roots=1 shows that the copy is
    // already counted in the scene when its hook runs.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"create lid roots=1"}));
}

TEST_F(TemplateLibraryTest, ATemplateFieldNamesATemplateAndDotIsTheTemplatesRoot) {
    Write("templates/Launcher.json", R"({"name": "Launcher", "components": [
        {"type": "Holder", "target": ".", "prefab": "Ball"}]})");

    GameObject& launcher = _library.Get("Launcher");
    auto* holder = launcher.GetComponent<Holder>();

    EXPECT_EQ(holder->target.Get(), &launcher);
    EXPECT_EQ(holder->prefab.Get(), _library.Get("Ball").GetComponent<Probe>());
}

TEST_F(TemplateLibraryTest, ATemplateFieldLoadsItsTemplateOnlyWhenFirstRead) {
    Write("templates/Launcher.json",
          R"({"name": "Launcher", "components": [{"type": "Holder", "prefab": "Later"}]})");
    Write("templates/Later.json", R"({"name": "Later", "components": [{"type": "Probe", "mork": "x"}]})");
    const std::string later = (_folder.Path() / "templates/Later.json").string();

    // Launcher loads although Later.json is broken, because the contents wait for the first read.
    // A template with no file at all is refused at once, as the Gone case in the table of errors
    // shows.
    auto* holder = _library.Get("Launcher").GetComponent<Holder>();
    EXPECT_EQ(ErrorOf([&] { holder->prefab.Get(); }),
              later + ": object 'Later': component 'Probe': field 'mork': unknown field")
        << "a broken template fails where it is first used";

    // Reading the field again after the file is mended loads it anew, so neither the field nor the
    // library remembers the failure.
    Write("templates/Later.json", R"({"name": "Later", "components": [{"type": "Probe", "mark": "later"}]})");
    ASSERT_NE(holder->prefab.Get(), nullptr) << "a failed read leaves the field naming the template";
    EXPECT_EQ(holder->prefab->mark, "later");
    EXPECT_EQ(holder->prefab.Get(), _library.Get("Later").GetComponent<Probe>());
}

TEST_F(TemplateLibraryTest, ATemplateWithoutThePartAFieldDeclaresFailsAtFirstReadNamingTheTemplate) {
    Write("templates/Launcher.json",
          R"({"name": "Launcher", "components": [{"type": "Holder", "prefab": "Crate"}]})");

    auto* holder = _library.Get("Launcher").GetComponent<Holder>();

    // Crate does hold a Probe, but on Lid; only the root counts for a template field.
    EXPECT_EQ(ErrorOf([&] { holder->prefab.Get(); }),
              (_folder.Path() / "templates/Crate.json").string() +
                  ": the template's root has no Probe, which a field naming it needs");
}

TEST_F(TemplateLibraryTest, CopiesOfATemplateFieldNameTheSameTemplateUntilTheLibraryIsGone) {
    Write("templates/Launcher.json",
          R"({"name": "Launcher", "components": [{"type": "Holder", "prefab": "Ball"}]})");
    std::unique_ptr<GameObject> neverRead;
    std::unique_ptr<GameObject> read;
    {
        // A library of its own, so that it can end before the copies do; the fixture's library
        // lives as long as the test.
        TemplateLibrary library(_resources, _registry);
        GameObject& launcher = library.Get("Launcher");
        std::unique_ptr<GameObject> before = CopyTree(launcher);
        neverRead = CopyTree(launcher);
        Probe* ball = launcher.GetComponent<Holder>()->prefab.Get();
        ASSERT_NE(ball, nullptr);
        read = CopyTree(launcher);

        EXPECT_EQ(before->GetComponent<Holder>()->prefab.Get(), ball) << "copied before the field was read";
        EXPECT_EQ(read->GetComponent<Holder>()->prefab.Get(), ball);
    }
    // Reading the field after the library is gone gives null, not an error and not a pointer into
    // a destroyed template.
    EXPECT_EQ(neverRead->GetComponent<Holder>()->prefab.Get(), nullptr)
        << "its templates went with the library";
    EXPECT_EQ(read->GetComponent<Holder>()->prefab.Get(), nullptr);
}

TEST_F(TemplateLibraryTest, ATemplateMayNameItselfInATemplateField) {
    Write("templates/Spawner.json", R"({"name": "Spawner", "components": [
        {"type": "Probe", "mark": "spawner"}, {"type": "Holder", "prefab": "Spawner"}]})");

    // This is allowed because a template field is not part of the tree and is followed only on
    // reading. A child node naming its own template would never end, and is refused.
    GameObject& spawner = _library.Get("Spawner");

    EXPECT_EQ(spawner.GetComponent<Holder>()->prefab.Get(), spawner.GetComponent<Probe>());
    GameObject* copy = Instantiate(spawner);
    // Unlike a Ref, which is pointed at the copy's own parts, a template field keeps naming the
    // template.
    EXPECT_EQ(copy->GetComponent<Holder>()->prefab.Get(), spawner.GetComponent<Probe>())
        << "a copy spawns more of the template, not of itself";
}

TEST_F(TemplateLibraryTest, AnErrorInATemplateNamesTheFileTheObjectAndTheField) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const std::string file = (_folder.Path() / "templates/Bad.json").string();
    // Messages go from the outside in: file, object path from the root, component, field, problem.
    // A nested object is written as Bad/In, and a child that gives only a template goes by the
    // template's name, as in Bad/Gone. The numbers 1e39 and 1e300 are past the largest float,
    // about 3.4e38, yet fit a double, so they get through parsing and fail on the way to float.
    const Case cases[] = {
        {"component missing on the referenced object",
         R"({"name": "Bad", "components": [{"type": "Holder", "probe": "Lid"}], "children": [{"name": "Lid"}]})",
         file + ": object 'Bad': component 'Holder': field 'probe': object 'Lid' has no Probe"},
        {"missing path", R"({"name": "Bad", "components": [{"type": "Holder", "target": "Lid/Nope"}]})",
         file + ": object 'Bad': component 'Holder': field 'target': no object at path 'Lid/Nope'"},
        {"unknown field",
         R"({"name": "Bad", "children": [{"name": "In", "components": [{"type": "Probe", "mork": "x"}]}]})",
         file + ": object 'Bad/In': component 'Probe': field 'mork': unknown field"},
        {"unknown component type", R"({"name": "Bad", "components": [{"type": "Prob"}]})",
         file + ": object 'Bad': unknown component type 'Prob'"},
        {"component without a type", R"({"name": "Bad", "components": [{"mark": "x"}]})",
         file + ": object 'Bad': a component needs a \"type\""},
        {"unknown object key", R"({"name": "Bad", "colour": "red"})",
         file + ": object 'Bad': unknown key 'colour'"},
        {"children not an array", R"({"name": "Bad", "children": {}})",
         file + ": object 'Bad': 'children' must be an array"},
        {"bad placement", R"({"name": "Bad", "position": [1]})",
         file + ": object 'Bad': 'position' must be [x, y] or [x, y, z]"},
        {"active not a bool", R"({"name": "Bad", "active": 1})",
         file + ": object 'Bad': 'active' must be true or false"},
        {"position beyond a float", R"({"name": "Bad", "position": [1e39, -1e39]})",
         file + ": object 'Bad': 'position': the number is outside the float range"},
        {"scale beyond a float", R"({"name": "Bad", "children": [{"name": "In", "scale": [1, 1, 1e300]}]})",
         file + ": object 'Bad/In': 'scale': the number is outside the float range"},
        {"objects nested 20,000 deep", Testing::NestedObjectsJson(20000),
         file + ": nested deeper than 256 levels"},
        {"missing inner template", R"({"name": "Bad", "children": [{"template": "Gone"}]})",
         file + ": object 'Bad/Gone': template 'Gone' cannot be loaded: " +
             (_folder.Path() / "templates/Gone.json").string() + ": no such file"},
        {"template field naming a missing template",
         R"({"name": "Bad", "components": [{"type": "Holder", "prefab": "Gone"}]})",
         file + ": object 'Bad': component 'Holder': field 'prefab': template 'Gone' cannot be loaded: " +
             (_folder.Path() / "templates/Gone.json").string() + ": no such file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("templates/Bad.json", c.text);
        // A new library for each case, so nothing kept from the previous Bad.json can answer.
        TemplateLibrary library(_resources, _registry);
        EXPECT_EQ(ErrorOf([&] { library.Get("Bad"); }), c.message);
    }
}

TEST_F(TemplateLibraryTest, MalformedOrMissingFilesAreErrorsNamingTheFile) {
    Write("templates/Broken.json", R"({"name": )");

    std::string broken = ErrorOf([&] { _library.Get("Broken"); });
    EXPECT_EQ(broken.rfind((_folder.Path() / "templates/Broken.json").string() + ": ", 0), 0u) << broken;
    EXPECT_EQ(ErrorOf([&] { _library.Get("Absent"); }),
              (_folder.Path() / "templates/Absent.json").string() + ": no such file");
}

TEST_F(TemplateLibraryTest, ATemplateThatContainsItselfIsAnError) {
    Write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
    Write("templates/Ping.json", R"({"name": "Ping", "children": [{"template": "Pong"}]})");
    Write("templates/Pong.json", R"({"name": "Pong", "children": [{"template": "Ping"}]})");

    EXPECT_NE(ErrorOf([&] { _library.Get("Loop"); }).find("Loop.json: the template contains itself"),
              std::string::npos);
    // Neither file names itself; the loop closes when Ping comes up again while it is still being
    // built, so the error is looked for under Ping.json.
    EXPECT_NE(ErrorOf([&] { _library.Get("Ping"); }).find("Ping.json: the template contains itself"),
              std::string::npos);
    EXPECT_NO_THROW(_library.Get("Crate")) << "a failed load leaves the library usable";
}

TEST_F(TemplateLibraryTest, ASceneFileCopiesTemplateNodesWithTheirOwnNamePlacementAndChildren) {
    Write("scenes/Level.json", R"({"objects": [
        {"template": "Crate", "name": "Left", "position": [1, 2, 3], "children": [{"name": "Sticker"}]},
        {"template": "Crate"},
        {"name": "Pointer", "components": [{"type": "Holder", "target": "Left/Sticker", "probe": "Crate/Lid"}]}]})");

    // Paths in a scene file start at the scene's roots, so Pointer writes Left/Sticker, while the
    // Holder inside each Crate still resolves Lid/Handle from its own Crate.
    _library.LoadScene(_scene, "Level");

    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Left", "Crate", "Pointer"}));
    GameObject* left = _scene.Find("Left");
    EXPECT_FLOAT_EQ(left->GetTransform().LocalPosition().y, 2.0f);
    ASSERT_EQ(left->ChildCount(), 2u);
    // Children given in the scene file come after the template's own: Lid is 0, Sticker is 1.
    EXPECT_EQ(left->Child(1)->Name(), "Sticker");
    EXPECT_EQ(left->GetComponent<Holder>()->target.Get(), _scene.Find("Left/Lid/Handle"))
        << "into its own copy";
    auto* pointer = _scene.Find("Pointer")->GetComponent<Holder>();
    EXPECT_EQ(pointer->target.Get(), _scene.Find("Left/Sticker"));
    EXPECT_EQ(pointer->probe.Get(), _scene.Find("Crate/Lid")->GetComponent<Probe>());
}

TEST_F(TemplateLibraryTest, LoadSceneAddsEveryRootBeforeRunningHooksInFileOrder) {
    Write("scenes/Order.json", R"({"objects": [
        {"name": "First", "components": [{"type": "Probe", "mark": "first"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Probe", "mark": "hidden"}]},
        {"name": "Second", "components": [{"type": "Probe", "mark": "second"}]}]})");

    _library.LoadScene(_scene, "Order");

    // Both hooks see 3 roots, the inactive Hidden included, though Hidden itself gets no creation
    // hook while it is off.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"create first roots=3", "create second roots=3"}));
    EXPECT_FALSE(_scene.Find("Hidden")->ActiveSelf());
}

TEST_F(TemplateLibraryTest, ARootMarkedAfterFirstFrameWaitsWhenAskedThenTakesItsPlaceAndNamesTheOthers) {
    Write("scenes/Later.json", R"({"objects": [
        {"name": "First", "components": [{"type": "Probe", "mark": "first"}]},
        {"name": "Desk", "afterFirstFrame": true,
         "components": [{"type": "Probe", "mark": "desk"}, {"type": "Holder", "target": "First"}]},
        {"name": "Last", "components": [{"type": "Probe", "mark": "last"}]}]})");

    _library.LoadScene(_scene, "Later", TemplateLibrary::LaterRoots::Wait);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"create first roots=2", "create last roots=2"}));
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"First", "Last"}));
    ASSERT_TRUE(_library.HasWaitingRoots());

    // Desk goes into the middle, its place in the file, and its reference to First is found
    // although First has been in the scene since the earlier step.
    _library.LoadWaitingRoots(_scene);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"create desk roots=3"}));
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"First", "Desk", "Last"}));
    EXPECT_EQ(_scene.Find("Desk")->GetComponent<Holder>()->target.Get(), _scene.Find("First"));
    EXPECT_FALSE(_library.HasWaitingRoots());

    // Waiting is not the default, so Desk now loads along with the others. The journal also shows
    // the old roots destroyed in order before the first new one is created.
    _library.LoadScene(_scene, "Later");
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"destroy first", "destroy desk", "destroy last",
                                                       "create first roots=3", "create desk roots=3",
                                                       "create last roots=3"}))
        << "loaded with the rest, in file order";
    EXPECT_FALSE(_library.HasWaitingRoots());
}

TEST_F(TemplateLibraryTest, ARootTheFirstFrameNeedsCannotNameOneThatComesAfterIt) {
    Write("scenes/Backwards.json", R"({"objects": [
        {"name": "First", "components": [{"type": "Holder", "target": "Desk"}]},
        {"name": "Desk", "afterFirstFrame": true}]})");
    // The reference is refused in all three ways of loading, even where Desk would be loaded
    // together with First, so the file does not pass or fail by how it is loaded.
    for (auto load : std::vector<std::function<void()>>{
             [&] { _library.BuildScene("Backwards"); }, [&] { _library.LoadScene(_scene, "Backwards"); },
             [&] { _library.LoadScene(_scene, "Backwards", TemplateLibrary::LaterRoots::Wait); }}) {
        std::string error = ErrorOf(load);
        EXPECT_NE(error.find("object 'First'"), std::string::npos) << error;
        EXPECT_NE(error.find("Desk"), std::string::npos) << error;
    }
    EXPECT_EQ(_scene.RootCount(), 0u);
}

TEST_F(TemplateLibraryTest, LoadingASceneKeepsTheObjectsMarkedToStayAndReplacesTheRest) {
    Write("scenes/One.json", R"({"objects": [
        {"name": "Keeper", "components": [{"type": "Probe", "mark": "keeper"}]},
        {"name": "Passing", "components": [{"type": "Probe", "mark": "passing"}]}]})");
    Write("scenes/Two.json",
          R"({"objects": [{"name": "Fresh", "components": [{"type": "Probe", "mark": "fresh"}]}]})");
    _library.LoadScene(_scene, "One");
    _scene.KeepAcrossLoads(*_scene.Find("Keeper"));
    TakeJournal();

    _library.LoadScene(_scene, "Two");

    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Keeper", "Fresh"}));
    // No entry for Keeper means that it was neither destroyed nor created again, and roots=2
    // counts it beside Fresh.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"destroy passing", "create fresh roots=2"}));
}

TEST_F(TemplateLibraryTest, ASceneThatFailsToLoadLeavesTheSceneAsItWas) {
    Write("scenes/One.json",
          R"({"objects": [{"name": "Stays", "components": [{"type": "Probe", "mark": "stays"}]}]})");
    Write("scenes/Broken.json",
          R"({"objects": [{"name": "Ok"}, {"name": "Bad", "components": [{"type": "Nope"}]}]})");
    _library.LoadScene(_scene, "One");
    TakeJournal();

    // Ok is valid and comes before Bad, yet it does not reach the scene either: the whole file has
    // to be built before the old roots are touched.
    std::string error = ErrorOf([&] { _library.LoadScene(_scene, "Broken"); });

    EXPECT_EQ(error, (_folder.Path() / "scenes/Broken.json").string() +
                         ": object 'Bad': unknown component type 'Nope'");
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Stays"}));
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(TemplateLibraryTest, ObjectsNestedAsDeepAsTheLimitAllowsAreBuilt) {
    // Each object is two levels of the file: itself and its "children" array.
    Write("templates/Deep.json", Testing::NestedObjectsJson(128));
    // 129 objects make 258 levels, past the limit of 256, while 128 make exactly 256.
    Write("templates/TooDeep.json", Testing::NestedObjectsJson(129));

    const GameObject* object = &_library.Get("Deep");
    // Counts the root as 1 and follows the single child downwards; the walk ends at the innermost
    // object, which has none.
    int depth = 1;
    for (; object->ChildCount() == 1; object = object->Child(0))
        ++depth;
    EXPECT_EQ(depth, 128);
    EXPECT_EQ(ErrorOf([&] { _library.Get("TooDeep"); }),
              (_folder.Path() / "templates/TooDeep.json").string() + ": nested deeper than 256 levels");
}

TEST_F(TemplateLibraryTest, AHookThatRefusesTheFilesSetUpIsReportedNamingTheComponentAndTheLoadGoesOn) {
    Write("scenes/Refused.json", R"({"objects": [{"name": "Shop", "children": [{"name": "Catalogue",
        "components": [{"type": "Refuser"}]}]}, {"name": "After"}]})");
    Engine::LogCapture log;

    // Must return normally: the exception from Refuser's hook becomes one log entry, unlike an
    // error in the file itself, which stops the load with a LoadError.
    _library.LoadScene(_scene, "Refused");

    EXPECT_EQ(
        log.Count(LogLevel::Error, "Error in Refuser at Shop/Catalogue: Item Hat has more than one look"),
        1u);
    EXPECT_NE(_scene.Find("After"), nullptr) << "the rest of the scene still loads";
}

TEST_F(TemplateLibraryTest, SceneFileShapeErrors) {
    struct Case {
        std::string text;
        std::string problem;
    };
    // An object without a usable name is shown as '.', since there is nothing else to call it by.
    // The key afterFirstFrame belongs only to objects at the top of the file, which is why A/B
    // reports it as unknown although its value is a proper bool.
    const Case cases[] = {
        {R"([])", "a scene file is {\"objects\": [...]}"},
        {R"({"objects": [], "extra": 1})", "unknown key 'extra'"},
        {R"({"objects": [{"components": []}]})", "object '.': every scene object needs a name"},
        {R"({"objects": [{"template": 3}]})", "object '.': 'template' must name a template"},
        {R"({"objects": [{"template": "Gone", "name": "G"}]})",
         "object 'G': template 'Gone' cannot be loaded"},
        {R"({"objects": [{"name": "A", "afterFirstFrame": 1}]})",
         "object 'A': 'afterFirstFrame' must be true or false"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "afterFirstFrame": true}]}]})",
         "object 'A/B': unknown key 'afterFirstFrame'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Write("scenes/Shape.json", c.text);
        // BuildScene is given no scene, so these errors come from reading and building the file
        // alone, before a scene is involved.
        std::string error = ErrorOf([&] { _library.BuildScene("Shape"); });
        EXPECT_EQ(error.rfind((_folder.Path() / "scenes/Shape.json").string() + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace Engine
