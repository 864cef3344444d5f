// Every screen and pop-up a player meets, opened through the real input path in each language: no
// visible label spills out of its frame or breaks inside a word, and in Russian none shows English.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/localization/UpperCase.h"
#include "base/ui/WindowsManager.h"
#include "data/UserData.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game-support/HeadlessGame.h"
#include "gameplay/GameController.h"
#include "screens/MostWantedCapturedWindow.h"
#include "screens/ProhibitedItemsWindow.h"
#include "screens/ResultWindow.h"
#include "screens/WindowType.h"

namespace Checkpoint {
namespace {

// Looks the window up among the manager's open ones by its numeric id. The waits and asserts below
// use it, so a screen counts as open as soon as the manager lists it, even while it is still
// scaling in.
bool IsOpen(WindowType id) {
    return BaseModule::Windows::WindowsManager::Instance()->GetOpennedWindow(static_cast<int32_t>(id)) != nullptr;
}

/// Digits stand for any number, so "DAY 3" is the English "DAY {0}".
std::string Shape(const std::string& text) {
    // Each run of digits and each placeholder with a one-character index becomes a single '#', and
    // the check on the last character written merges neighbours. "DAY 12" and "DAY {0}" both give
    // "DAY #", and "1,000" gives "#,#". A placeholder with a longer index keeps its braces, so
    // "{10}" gives "{#}".
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        bool brace = text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}';
        // Steps over the index and onto the closing brace; the loop's own increment then leaves
        // the placeholder, so neither character is copied.
        if (brace)
            i += 2;
        // A second digit of the same run fails this test and the next one, and so is dropped.
        if ((digit || brace) && (out.empty() || out.back() != '#'))
            out.push_back('#');
        else if (!digit && !brace)
            out.push_back(text[i]);
    }
    return out;
}

// Bytes from 0x80 up belong to multi-byte UTF-8 characters, which covers Cyrillic, so they count
// as letters. A label such as "130" has none. Its shape is just "#", which would match an English
// value made only of a placeholder, so such labels are kept out of the language check.
bool HasLetters(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
    });
}

/// The English texts as labels show them: every value of the English string file, as written and in
/// capitals, with its numbers as shapes.
std::set<std::string> EnglishTexts() {
    // The path is fixed at build time from the source folder, so the test does not depend on the
    // directory it is run from. If the file cannot be read, the parser gets no input and throws,
    // rather than leaving an empty set that would let every label pass.
    std::ifstream file(CHECKPOINT_SOURCE_DIR "/resources/Localization/localizedText_en.json");
    nlohmann::json document = nlohmann::json::parse(file);
    std::set<std::string> texts;
    for (const nlohmann::json& item : document["items"]) {
        std::string value = item["value"];
        texts.insert(Shape(value));
        // Labels may show a text in capitals, so both spellings go in; the comparison itself is
        // case-sensitive.
        texts.insert(Shape(BaseModule::Localization::UpperCase(value)));
    }
    return texts;
}

// The fixture runs once per language, which GetParam() gives. A test starts the game, brings up a
// screen and calls CheckLabels with a name for that moment, and the name appears in each failure
// message. Lower-level steps go through the headless game, so control returns to the test between
// frames.
class TextsOnEveryScreenTest : public testing::TestWithParam<const char*> {
protected:
    /// A run on a new store (the terms first) or on one whose terms were accepted (the lobby first).
    void Start(bool termsAccepted) {
        game = std::make_unique<::Testing::HeadlessGame>(CHECKPOINT_SOURCE_DIR "/resources", &store,
                                                         std::filesystem::path{}, termsAccepted, GetParam());
        game->Frames(2);
    }

    // The parameter is a C string, so it is turned into a std::string first; comparing it directly
    // would compare pointers.
    bool Russian() const { return std::string(GetParam()) == "ru"; }

    /// Checks every visible label of the open windows as it is drawn now; `where` names the moment.
    void CheckLabels(const std::string& where) {
        game->Frames(20);  // pop-ups finish scaling in
        Engine::GameObject* windows = game->Host().GetScene().Find("WindowsManager");
        ASSERT_NE(windows, nullptr);
        int checked = 0;
        for (const Engine::Text* label : windows->GetComponentsInChildren<Engine::Text>(false)) {
            // An empty, fully transparent or disabled label shows nothing to the player, so its
            // size and language do not matter.
            if (label->text.empty() || label->color.a <= 0 || !label->IsActiveAndEnabled())
                continue;
            ++checked;
            std::string path = label->Owner().Path();
            Engine::Rect frame = Engine::RectLayout::ScreenRectOf(label->Owner());
            const Engine::FittedText& fitted = label->Fitted(frame.width, frame.height);
            EXPECT_TRUE(fitted.fits) << where << ": " << path << " \"" << label->text << "\" takes " << fitted.width
                                     << " x " << fitted.height << " in a frame of " << frame.width << " x "
                                     << frame.height << " at size " << fitted.fontSize;
            EXPECT_FALSE(fitted.breaksInsideWord) << where << ": " << path << " \"" << fitted.text << "\"";
            // In the English run every text would match the English set, so only the Russian run
            // makes this comparison. Labels with no counterpart in the string file pass it,
            // whatever they say.
            if (Russian() && HasLetters(label->text)) {
                EXPECT_EQ(_english.count(Shape(label->text)), 0u)
                    << where << ": " << path << " shows English: \"" << label->text << "\"";
            }
        }
        // Without this a screen that failed to show any label would pass, since the loop would
        // have nothing to complain about.
        EXPECT_GT(checked, 0) << where;
        _moments.push_back(where);
    }

    void Click(const std::string& path) { game->Click(path); }

    // Goes straight to the manager, for pop-ups whose contents the test wants to choose itself.
    // The std::any has to hold the parameter type of the window being opened. One frame is run so
    // that the window is in place for the next step.
    void OpenPopup(WindowType id, std::any parameters) {
        BaseModule::Windows::WindowsManager::Instance()->OpenWindow(static_cast<int32_t>(id), std::move(parameters));
        game->Frame();
    }

    /// Decides each passenger until the result: the first one wrongly, so the reason shows.
    void PlayDay() {
        GameController* checkpoint = GameController::Instance();
        bool first = true;
        while (!IsOpen(WindowType::Result)) {
            // The result can open while the test waits for the next passenger, so either event
            // ends the wait. An ASSERT here leaves only PlayDay; the calling test carries on.
            ASSERT_TRUE(game->RunUntil([&] { return checkpoint->CanAction() || IsOpen(WindowType::Result); }, 120));
            if (IsOpen(WindowType::Result))
                break;
            game->Frames(10);
            const Units::Passenger* passenger = checkpoint->CurrentPassenger();
            const std::vector<ItemType>& prohibited = checkpoint->ProhibitedItems();
            // The passenger is read before the swipe, and only the two flags are used after it,
            // because the decision moves the checkpoint on.
            bool wanted = passenger->passengerName == checkpoint->MostWantedPassengerName();
            bool reject = wanted || std::find(prohibited.begin(), prohibited.end(), passenger->ItemType()) !=
                                        prohibited.end();
            // The correct swipe is !reject, so passing reject itself makes the first decision
            // wrong: a passenger with a prohibited item is let through, a clean one is turned
            // away. A wanted person who comes first is still decided correctly, since the caught
            // pop-up is expected below.
            game->Swipe(first && !wanted ? reject : !reject);
            if (first) {
                game->Frames(6);
                CheckLabels("a wrong decision with its reason");
            }
            first = false;
            if (wanted) {
                ASSERT_TRUE(game->RunUntil([] { return IsOpen(WindowType::MostWantedCaptured); }, 60));
                CheckLabels("the caught pop-up");
                Click("WindowsManager/MostWantedCaptured/Card/OkButton");
                CheckLabels("the game after a catch");
            }
        }
        CheckLabels("the result");
    }

    // The game is given a pointer to this store. Members are destroyed in reverse order, so the
    // store has to stay declared before the game to outlive it.
    Engine::MemoryPreferenceStore store;
    std::unique_ptr<::Testing::HeadlessGame> game;
    std::set<std::string> _english = EnglishTexts();
    // One entry per finished CheckLabels call, repeated names included; the long test uses the
    // count to see that the tour really took place.
    std::vector<std::string> _moments;
};

// One continuous run: terms, first day, lobby with its stores, then a day with a wanted person.
// Each click relies on the screen left by the step before it, so moving or removing a step breaks
// those that follow.
TEST_P(TextsOnEveryScreenTest, EveryLabelFitsItsFrameAndSpeaksTheDevicesLanguage) {
    Start(false);
    CheckLabels("the terms");
    Click("WindowsManager/License/TermsLink");
    CheckLabels("the terms in the game");
    Click("WindowsManager/License/TermsPopup/Card/CloseButton");
    Click("WindowsManager/License/LicenseToggle");
    CheckLabels("the terms accepted");
    Click("WindowsManager/License/PlayButton");

    ASSERT_TRUE(game->RunUntil([] { return IsOpen(WindowType::ProhibitedItems); }, 60));
    CheckLabels("the day's prohibited items");
    Click("WindowsManager/ProhibitedItems/Card/OkButton");
    CheckLabels("the game screen");
    game->Key(Engine::KeyCode::Back);
    ASSERT_TRUE(IsOpen(WindowType::Pause));
    CheckLabels("the pause");
    Click("WindowsManager/Pause/Card/ResumeButton");
    Click("WindowsManager/Game/TopBar/ListButton");
    CheckLabels("the list during the day");
    Click("WindowsManager/ProhibitedItems/Card/OkButton");
    // Every kind's row, three at a time as a day has at most.
    for (const std::vector<ItemType>& kinds : {std::vector{ItemType::Weapon, ItemType::Food, ItemType::Animals},
                                               std::vector{ItemType::Tools, ItemType::Poisons, ItemType::Money}}) {
        OpenPopup(WindowType::ProhibitedItems, Windows::ProhibitedItemsWindow::WindowParameters{kinds, nullptr});
        CheckLabels("three kinds named");
        Click("WindowsManager/ProhibitedItems/Card/OkButton");
    }
    PlayDay();
    Click("WindowsManager/Result/Card/NextButton");

    ASSERT_TRUE(game->RunUntil([] { return IsOpen(WindowType::Lobby); }, 10));
    // A fixed purse keeps the lobby's number and the "too dear" step below independent of what the
    // played day earned.
    UserData::Instance().SetCoins(130);
    CheckLabels("the lobby");
    Click("WindowsManager/Lobby/TopBar/SettingsButton");
    CheckLabels("the settings");
    Click("WindowsManager/Settings/Card/DoneButton");
    game->Key(Engine::KeyCode::Back);
    ASSERT_TRUE(IsOpen(WindowType::QuitQuestion));
    CheckLabels("the quit question");
    Click("WindowsManager/QuitQuestion/Card/StayButton");
    // Both parts go into scene paths: "Desk" gives "DeskButton" and "DeskPopup", and the item is
    // looked up in that pop-up's list as "Desktop4".
    struct Store {
        std::string name;
        std::string dearest;
    };
    for (const Store& shop : {Store{"Desk", "Desktop4"}, Store{"Detector", "Detector4"}}) {
        Click("WindowsManager/Lobby/MainLobby/StoreButtons/" + shop.name + "Button");
        CheckLabels("the " + shop.name + " store");
        Click("WindowsManager/Lobby/" + shop.name + "Popup/List/" + shop.dearest);
        game->Frames(4);
        CheckLabels("an item too dear in the " + shop.name + " store");
        Click("WindowsManager/Lobby/" + shop.name + "Popup/DoneButton");
    }
    Click("WindowsManager/Lobby/MainLobby/StoreButtons/OfficerButton");
    for (const char* tab : {"UniformToggle", "HatToggle", "GlassesToggle"}) {
        Click(std::string("WindowsManager/Lobby/OfficerPopup/Tabs/") + tab);
        CheckLabels(std::string("the officer store's ") + tab);
    }
    Click("WindowsManager/Lobby/OfficerPopup/DoneButton");

    // Set before Play is clicked, so that the new day is one with a wanted person; the MostWanted
    // window has to be open once the list is closed.
    UserData::Instance().SetCurrentLevel(3);
    Click("WindowsManager/Lobby/MainLobby/PlayButton");
    ASSERT_TRUE(game->RunUntil([] { return IsOpen(WindowType::ProhibitedItems); }, 60));
    Click("WindowsManager/ProhibitedItems/Card/OkButton");
    ASSERT_TRUE(IsOpen(WindowType::MostWanted));
    CheckLabels("the wanted person");
    Click("WindowsManager/MostWanted/Card/OkButton");
    PlayDay();

    // The texts that speak of a woman.
    OpenPopup(WindowType::MostWantedCaptured, Windows::MostWantedCapturedWindow::WindowParameters{"Anna", 50, true});
    CheckLabels("a woman caught");
    Click("WindowsManager/MostWantedCaptured/Card/OkButton");
    // A full pass records 25 moments, plus two for each wanted person caught. The floor of 20
    // catches a tour cut short inside a helper, whose ASSERT does not end this test.
    EXPECT_GE(_moments.size(), 20u);
}

// The long test reaches the lobby only after a day's play. Here nothing has been opened before it,
// so a label that gets its language only from an earlier screen would show up.
TEST_P(TextsOnEveryScreenTest, TheLobbyAsTheFirstScreenOfARunSpeaksTheDevicesLanguage) {
    Start(true);
    CheckLabels("the lobby first");
}

// The generator makes the test names end in "/ru" and "/en" instead of an index, so a failure
// names its language. Such names have to be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(BothLanguages, TextsOnEveryScreenTest, testing::Values("ru", "en"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace Checkpoint
