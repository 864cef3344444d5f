/*
 * Tests a component that puts the string of its key on the Text beside it. A label created while
 * the table is loaded is localized at once; one created earlier keeps its designed text until the
 * manager's start loads the table. SetText and Append change the shown text afterwards and leave
 * the key alone. Both string files are written by the fixture's constructor, so a test only
 * decides on the language and on whether the manager starts before or after its labels.
 */
#include "base/localization/LocalizedText.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/localization/LocalizationFixture.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "support/ErrorOf.h"

namespace BaseModule::Localization {
namespace {

class LocalizedTextTest : public LocalizationFixture {
protected:
    // The files must be there before a manager starts, since that is when the table is read.
    LocalizedTextTest() {
        WriteFile("localizedText_ru", {{"play", "Играть"}, {"coins", "Монеты"}, {"other", "Другое"}});
        WriteFile("localizedText_en", {{"play", "Play"}, {"coins", "Coins"}, {"other", "Other"}});
    }

    /// A label with the designed text "Designed", localized by `key`; created (so localized) at once.
    LocalizedText& Label(const std::string& key, bool upperCase = false) {
        // Built outside the scene on purpose: joining the scene localizes the label, so key and
        // upperCase have to be set by then. Added to an object already in the scene, the component
        // would run with an empty key.
        auto object = std::make_unique<Engine::GameObject>("Label");
        object->AddComponent<Engine::Text>()->text = "Designed";
        auto* localized = object->AddComponent<LocalizedText>();
        localized->key = key;
        localized->upperCase = upperCase;
        return *_scene.AddRoot(std::move(object))->GetComponent<LocalizedText>();
    }
    static const std::string& Shown(const LocalizedText& label) {
        return label.Owner().GetComponent<Engine::Text>()->text;
    }
};

TEST_F(LocalizedTextTest, AtCreationTheLabelShowsTheTextOfItsKeyInUpperCaseWhenAsked) {
    StartManager("ru");
    struct Case {
        std::string key;
        bool upperCase;
        std::string shown;
    };
    // Upper case covers Cyrillic letters too. When the key is unknown the designed text stays
    // exactly as it is, so "missing" shows "Designed" and not "DESIGNED". Keys are case-sensitive,
    // so "PLAY" finds nothing.
    const Case cases[] = {
        {"play", true, "ИГРАТЬ"},      {"play", false, "Играть"},   {"coins", true, "МОНЕТЫ"},
        {"missing", true, "Designed"}, {"PLAY", false, "Designed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(Label(c.key, c.upperCase)), c.shown) << c.key << (c.upperCase ? " upper" : "");
}

TEST_F(LocalizedTextTest, ALabelCreatedBeforeTheTableIsLoadedShowsItsTextWhenItLoads) {
    // The manager's start is held back until the labels exist, as on the first screen of the game.
    // Loading the table must then reach labels that are already there.
    GameObject()->AddComponent<LocalizationManager>();
    LocalizedText& label = Label("play");
    LocalizedText& unknown = Label("missing");
    EXPECT_EQ(Shown(label), "Designed") << "no table yet";
    _scene.RunPendingStarts();

    EXPECT_EQ(Shown(label), "Play") << "the first screen's labels follow the device's language";
    EXPECT_EQ(Shown(unknown), "Designed") << "a key the table lacks keeps the designed text";
    EXPECT_EQ(Shown(Label("play")), "Play") << "a label created later finds the table";
}

TEST_F(LocalizedTextTest, ALabelSetBeforeTheTableLoadedIsNotSetAgainOnceItWasShown) {
    GameObject()->AddComponent<LocalizationManager>();
    _scene.RunPendingStarts();
    LocalizedText& label = Label("play");
    label.SetText("other");

    // Calls the notification by hand on a label that got its text at creation. It has to do
    // nothing; applying the key again would replace "Other" with "Play".
    label.OnTableLoaded();

    EXPECT_EQ(Shown(label), "Other") << "a label created after the load keeps what the game showed on it";
}

TEST_F(LocalizedTextTest, AppendAddsTheDelimiterAndTheValueInTheirOwnCase) {
    StartManager("en");
    struct Case {
        std::string key;
        bool upperCase;
        std::string value;
        std::string delimeter;
        std::string shown;
    };
    // Only the table's text is put in upper case, so "abc" is added unchanged. With an unknown
    // key, Append does not keep the designed text: it shows the not-found text, which ends in
    // "args=", followed by ": " and "5".
    const Case cases[] = {
        {"coins", false, "5", ": ", "Coins: 5"},
        {"coins", true, "5", ": ", "COINS: 5"},
        {"coins", true, "abc", " - ", "COINS - abc"},
        {"coins", false, "", "", "Coins"},
        {"missing", false, "5", ": ", "Text with key missing not found, args=: 5"},
    };
    for (const Case& c : cases) {
        LocalizedText& label = Label(c.key, c.upperCase);
        label.Append(c.value, c.delimeter);
        EXPECT_EQ(Shown(label), c.shown) << c.key;
    }
}

TEST_F(LocalizedTextTest, SetTextShowsAnotherKeyWhileAppendKeepsUsingTheDesignedOne) {
    StartManager("en");
    LocalizedText& label = Label("coins");

    label.SetText("other");
    EXPECT_EQ(Shown(label), "Other");
    EXPECT_EQ(label.key, "coins");
    label.SetText("missing");
    // An unknown key leaves the text shown last, here the one from the previous SetText, and not
    // the designed one.
    EXPECT_EQ(Shown(label), "Other");
    // Append starts again from the label's own key and does not add to what is shown, so "Other"
    // disappears.
    label.Append("5", ": ");
    EXPECT_EQ(Shown(label), "Coins: 5");
}

TEST_F(LocalizedTextTest, ALocalizedTextWithoutALabelIsAnErrorNamingItsObject) {
    StartManager("en");
    Engine::GameObject* object = GameObject("Bare");

    // The object is already in the scene, so the error is written inside AddComponent, before the
    // key is assigned. It is logged and not thrown, so the assignment still has a component to
    // work on.
    EXPECT_EQ(Testing::ErrorLinesOf([&] { object->AddComponent<LocalizedText>()->key = "play"; }),
              std::vector<std::string>{
                  "Error in LocalizedText at Bare: LocalizedText on 'Bare' has no Text beside it"});
}

TEST_F(LocalizedTextTest, InitialTextSetupGivesANewLabel200By40AndNoPointerHits) {
    Engine::GameObject* canvas = GameObject("Canvas");
    auto* parent = canvas->AddComponent<Engine::RectLayout>();
    parent->sizeDelta = {500, 300};

    Engine::GameObject* fixed = canvas->CreateChild("Fixed");
    auto* fixedText = fixed->AddComponent<Engine::Text>();
    // The test adds no layout to this object itself, yet one must be present after the setup to
    // carry the size.
    LocalizedText::InitialTextSetup(fixedText);
    EXPECT_FALSE(fixedText->raycastTarget);
    ASSERT_NE(fixed->GetComponent<Engine::RectLayout>(), nullptr);
    EXPECT_EQ(fixed->GetComponent<Engine::RectLayout>()->sizeDelta, (Engine::Vector2{200, 40}));

    // Stretched across the parent's width: the anchors stay and the rectangle still comes out 200 wide.
    Engine::GameObject* stretched = canvas->CreateChild("Stretched");
    auto* layout = stretched->AddComponent<Engine::RectLayout>();
    // Horizontally the anchors alone span the parent's 500, so the setup has to take 300 off to
    // arrive at 200. Vertically they meet at 0.5, so the height is just the 40 it sets.
    layout->anchorMin = {0, 0.5f};
    layout->anchorMax = {1, 0.5f};
    LocalizedText::InitialTextSetup(stretched->AddComponent<Engine::Text>());
    EXPECT_EQ(layout->anchorMin, (Engine::Vector2{0, 0.5f}));
    EXPECT_EQ(layout->anchorMax, (Engine::Vector2{1, 0.5f}));
    // Measures the resulting rectangle, because with spread anchors sizeDelta is not the width.
    Engine::Rect rect = Engine::RectLayout::ScreenRectOf(*stretched);
    EXPECT_FLOAT_EQ(rect.width, 200);
    EXPECT_FLOAT_EQ(rect.height, 40);

    // As with images, a null label must be ignored.
    LocalizedText::InitialTextSetup(nullptr);
}

}  // namespace
}  // namespace BaseModule::Localization
