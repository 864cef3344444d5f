/*
 * Builds templates and scenes from JSON text written into a temporary folder and checks that the
 * paged view, the objects pool and the windows manager come out of the loader wired up and
 * working. A test writes its files first, then has the library read them through the resources and
 * the registry, and works with the component found in the result. The paged view also needs the
 * canvas, frames and taps of the UI fixture. Faults in the files must surface as load errors that
 * name the file concerned.
 */
#include <gtest/gtest.h>

#include "app/GameComponents.h"
#include "base/pool/ObjectsPool.h"
#include "base/ui/PageScrollRect.h"
#include "base/ui/WindowsManager.h"
#include "engine/EngineComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/loop/EngineContext.h"
#include "engine/scene/Instantiate.h"
#include "engine/support/UiScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/ErrorOf.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace BaseModule {
namespace {

/// Designers set both components up in template files; the game registers them under their names.
class BaseComponentsLoadTest : public Engine::Testing::UiScene {
protected:
    // Both sets of types go into one registry, since the files mix engine types with the game's
    // own. The context gets the address of the fixture's library, which is good only while the
    // fixture lives.
    BaseComponentsLoadTest() {
        Engine::RegisterEngineComponents(registry);
        Checkpoint::RegisterComponents(registry);
        // The windows manager reads its list's ids through the current library, as in a run.
        Engine::EngineContext::Current().templates = &library;
    }
    // Writes into the folder the resources read from, so the relative path given here is the one a
    // load error quotes later.
    void Write(const char* relative, const std::string& text) {
        ::Testing::WriteTextFile(folder.Path(), relative, text);
    }

    ::Testing::TempFolder folder;
    // Members are built in the order they are declared: the resources need the folder's path, and
    // the library needs the resources and the registry, so this order must stay.
    Engine::Resources resources{folder.Path()};
    Engine::ComponentRegistry registry;
    Engine::TemplateLibrary library{resources, registry};
};

// The view refers by name to Next and Dots, which stand after it in the file, so a name has to
// resolve to an object declared further down. The content holds two pages of 400 side by side, 800
// in all, hence two dots.
TEST_F(BaseComponentsLoadTest, APagedViewFromAFileTurnsPagesAndMakesItsToggles) {
    // The pager names this template as its paginationPrefab, so the file has to exist before the
    // pager is built.
    Write("templates/Dot.json", R"({"name": "Dot", "components": [{"type": "RectLayout"}, {"type": "Image"},
                                                                 {"type": "Toggle"}]})");
    Write("templates/Pager.json", R"({
        "name": "Pager",
        "children": [
          {"name": "View",
           "components": [
             {"type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
              "anchoredPosition": [340, 760], "sizeDelta": [400, 400]},
             {"type": "Image"},
             {"type": "ScrollRect", "content": "View/Content", "vertical": false},
             {"type": "PageScrollRect", "nextPageButton": "Next", "scrollRect": "View",
              "paginationContainer": "Dots", "paginationPrefab": "Dot", "swipeDurationTrashHold": 0.5}],
           "children": [
             {"name": "Content",
              "components": [{"type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                              "sizeDelta": [800, 400]}],
              "children": [
                {"name": "Page0", "components": [{"type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                                  "pivot": [0, 0], "sizeDelta": [400, 400]}]},
                {"name": "Page1", "components": [{"type": "RectLayout", "anchorMin": [0, 0], "anchorMax": [0, 0],
                                                  "pivot": [0, 0], "anchoredPosition": [400, 0],
                                                  "sizeDelta": [400, 400]}]}]}]},
          {"name": "Next", "components": [{"type": "RectLayout", "anchoredPosition": [0, -500]}, {"type": "Image"},
                                          {"type": "Button"}]},
          {"name": "Dots", "components": [{"type": "RectLayout"}, {"type": "ToggleGroup"}]}]})");

    // The pager hangs under the canvas so that its layouts have a parent to resolve against and
    // the tap below can reach its button.
    Engine::GameObject* pager = Engine::Instantiate(library.Get("Pager"), canvas);
    auto* paged = pager->Find("View")->GetComponent<Tools::UI::PageScrollRect>();
    ASSERT_NE(paged, nullptr);
    EXPECT_FLOAT_EQ(paged->swipeDurationTrashHold, 0.5f);
    // The file gives an object's name, and the loader has to turn it into the ScrollRect component
    // on that object.
    EXPECT_EQ(paged->scrollRect.Get(), pager->Find("View")->GetComponent<Engine::ScrollRect>());
    // The paged view gets one frame to set itself up before its pages and dots are counted.
    Frame();
    EXPECT_EQ(paged->PagesCount(), 2);
    EXPECT_EQ(pager->Find("Dots")->ChildCount(), 2u);
    EXPECT_TRUE(pager->Find("Dots")->Child(0)->GetComponent<Engine::Toggle>()->IsOn());

    // The view spans x 340 to 740 and y 760 to 1160 around that same centre, (540, 960), so this
    // point lies clear below it.
    Tap({540, 460});  // the next button's centre: the canvas's centre, 500 lower
    EXPECT_EQ(paged->CurrentPage(), 1);
    // Page 1 is the last of the two, so there is no next page to offer.
    EXPECT_FALSE(pager->Find("Next")->ActiveSelf());
    EXPECT_TRUE(pager->Find("Dots")->Child(1)->GetComponent<Engine::Toggle>()->IsOn());
}

TEST_F(BaseComponentsLoadTest, AnObjectsPoolFromAFileMakesItsCopies) {
    Write("templates/Bullet.json", R"({"name": "Bullet"})");
    Write("templates/Pools.json", R"({"name": "Pools", "components": [{"type": "ObjectsPool",
        "Pools": [{"id": 3, "prefab": "Bullet", "size": 2}, {"id": 4, "prefab": "Bullet", "size": 0}]}]})");
    // No frame is run here, so the instance and its copies must be ready as soon as Instantiate
    // returns.
    Engine::GameObject* pools = Engine::Instantiate(library.Get("Pools"));
    ASSERT_EQ(Pool::ObjectsPool::Instance(), pools->GetComponent<Pool::ObjectsPool>());
    // A pool's object is named after its id, so id 3 gives "3 pool", holding as many copies as its
    // size says.
    ASSERT_NE(pools->Find("3 pool"), nullptr);
    EXPECT_EQ(pools->Find("3 pool")->ChildCount(), 2u);
    EXPECT_EQ(pools->Find("3 pool")->Child(0)->Name(), "Bullet");
    // Pool 4 starts with a size of 0, so a non-null answer means that spawning makes a copy when
    // none is waiting.
    EXPECT_NE(Pool::ObjectsPool::Instance()->SpawnObject(4, {}, {}), nullptr);
}

TEST_F(BaseComponentsLoadTest, AWindowsManagerLoadsItsWindowTemplatesInListOrderOnlyAsFarAsAnOpeningNeeds) {
    Write("templates/One.json", R"({"name": "One", "components": [{"type": "Window", "id": 1}]})");
    Write("templates/Two.json", R"({"name": "Two", "components": [{"type": "Window", "id": 2}]})");
    // Its id reads, but a child does not build: only opening it would find that.
    Write("templates/Late.json", R"({"name": "Late", "components": [{"type": "Window", "id": 3}],
        "children": [{"name": "Bad", "components": [{"type": "NoSuchType"}]}]})");
    Write("scenes/Screens.json", R"({"objects": [{"name": "Manager", "components": [
        {"type": "WindowsManager", "windows": ["One", "Two", "Late"]}]}]})");
    // This passes although Late has a child of an unregistered type, because creating the manager
    // reads the ids without building the windows.
    library.LoadScene(scene, "Screens");
    auto* manager = scene.Find("Manager")->GetComponent<Windows::WindowsManager>();

    // Late comes after Two in the list, so the search for id 2 ends before it.
    ASSERT_NE(manager->OpenWindow(2), nullptr) << "the template further on is not built";
    ASSERT_NE(manager->OpenWindow(1), nullptr);
    // Opening 3 has to build Late, and the failure must leave OpenWindow as a LoadError instead of
    // a null result.
    std::string late = ::Testing::ErrorOf<Engine::LoadError>([&] { manager->OpenWindow(3); });
    EXPECT_NE(late.find("templates/Late.json"), std::string::npos) << late;
    EXPECT_EQ(manager->OpenWindows().size(), 2u) << "failed openings leave the stack as it was";
}

TEST_F(BaseComponentsLoadTest, AWindowsManagerReadsEveryListedIdAtCreationAndNamesTheFilesOfAFault) {
    // A window list the manager cannot serve ends the loading of its scene at once, not the first
    // opening that happens to reach the fault, and says which file to mend.
    struct Case {
        // Shown with a failed check, to tell which case it belongs to.
        const char* what;
        // A JSON array, pasted unchanged into the scene text.
        const char* windows;
        // Pieces that must all occur in the error, in no set order.
        std::vector<std::string> expected;
    };
    Write("templates/One.json", R"({"name": "One", "components": [{"type": "Window", "id": 1}]})");
    Write("templates/Twin.json", R"({"name": "Twin", "components": [{"type": "Window", "id": 1}]})");
    Write("templates/Broken.json", R"({"name": "Broken", "components": [{"type": "Window", "id": "x"}]})");
    Write("templates/Plain.json", R"({"name": "Plain"})");
    // One and Twin both claim id 1, and the message has to name both files, as either may be the
    // one to change.
    const Case cases[] = {
        {"an id given twice",
         R"(["One", "Twin"])",
         {"Window with id 1 is assigned twice in windows manager", "field 'id'", "templates/One.json",
          "templates/Twin.json"}},
        {"an id that is not a number",
         R"(["One", "Broken"])",
         {"templates/Broken.json: object 'Broken': component 'Window': field 'id'"}},
        {"a template that is no window", R"(["Plain"])", {"templates/Plain.json", "no Window"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The same scene file is overwritten for the next case, so LoadScene has to read it anew
        // to see the new list.
        Write("scenes/Screens.json", std::string(R"({"objects": [{"name": "Manager", "components": [
            {"type": "WindowsManager", "windows": )") +
                                         test.windows + "}]}]}");
        std::string error =
            ::Testing::ErrorOf<Engine::LoadError>([&] { library.LoadScene(scene, "Screens"); });
        for (const std::string& part : test.expected)
            EXPECT_NE(error.find(part), std::string::npos) << error;
    }
}

TEST_F(BaseComponentsLoadTest, OpeningAnIdNoListedTemplateGivesEndsTheRunNamingWhatTheFilesGive) {
    Write("templates/One.json", R"({"name": "One", "components": [{"type": "Window", "id": 1}]})");
    // The id 999 is well formed and unique, so the scene loads and the mismatch shows when window
    // 2 is asked for.
    Write("templates/Typo.json", R"({"name": "Typo", "components": [{"type": "Window", "id": 999}]})");
    Write("scenes/Screens.json", R"({"objects": [{"name": "Manager", "components": [
        {"type": "WindowsManager", "windows": ["One", "Typo"]}]}]})");
    library.LoadScene(scene, "Screens");
    auto* manager = scene.Find("Manager")->GetComponent<Windows::WindowsManager>();

    // A load error, so the hook that opens the screen does not swallow it and leave an empty screen.
    std::string error = ::Testing::ErrorOf<Engine::LoadError>([&] { manager->OpenWindow(2); });
    // Searching backwards from position 0 can match at the very start alone, so this checks how
    // the message begins.
    EXPECT_EQ(error.rfind("Window with id 2 not assign in windows manager", 0), 0u) << error;
    EXPECT_NE(error.find("templates/Typo.json id 999"), std::string::npos) << error;
    EXPECT_TRUE(manager->OpenWindows().empty());
}

}  // namespace
}  // namespace BaseModule
