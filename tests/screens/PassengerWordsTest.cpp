// In Russian the words about a passenger take the passenger's gender, and the screens' own texts
// (the day, the counts) come from the string file, not the code.
#include <gtest/gtest.h>

#include <string>

#include "base/ui/WindowsManager.h"
#include "data/UserData.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game-support/HeadlessGame.h"
#include "screens/DayLabel.h"
#include "screens/MostWantedCapturedWindow.h"
#include "screens/ResultWindow.h"
#include "screens/WindowsByType.h"

namespace Checkpoint {
namespace {

// Opens the caught pop-up and the day's result in a Russian game and compares whole lines of text
// with the expected wording. Each test runs its windows through both genders with the other inputs
// fixed, so a difference in wording can come only from the case under test. The window parameters
// travel as std::any, so a caller has to pass the exact record type of the window it opens.
// Windows are closed between passes.
class PassengerWordsTest : public testing::Test {
protected:
    PassengerWordsTest() : game(CHECKPOINT_SOURCE_DIR "/resources", nullptr, {}, true, "ru") { game.Frames(2); }

    void Open(WindowType id, std::any parameters) {
        BaseModule::Windows::WindowsManager::Instance()->OpenWindow(static_cast<int32_t>(id), std::move(parameters));
        game.Frames(2);
    }
    std::string TextAt(const std::string& path) {
        // Nothing checks the lookups, so the path has to name an existing object that carries a
        // Text.
        return game.Host().GetScene().Find(path)->GetComponent<Engine::Text>()->text;
    }

    ::Testing::HeadlessGame game;
};

TEST_F(PassengerWordsTest, TheCaughtPopUpSpeaksOfAManOrAWoman) {
    for (bool female : {false, true}) {
        // The name stays Anna in both passes, so the flag alone decides between the masculine and
        // the feminine wording.
        Open(WindowType::MostWantedCaptured, Windows::MostWantedCapturedWindow::WindowParameters{"Anna", 50, female});
        EXPECT_EQ(TextAt("WindowsManager/MostWantedCaptured/Card/Title"), female ? "ПОПАЛАСЬ!" : "ПОПАЛСЯ!");
        EXPECT_EQ(TextAt("WindowsManager/MostWantedCaptured/Card/Text"),
                  female ? "Вы задержали разыскиваемую. Ваша награда:" : "Вы задержали разыскиваемого. Ваша награда:");
        game.Click("WindowsManager/MostWantedCaptured/Card/OkButton");
    }
}

TEST_F(PassengerWordsTest, TheResultCountsAndTellsTheWantedPersonsFateInTheirGender) {
    struct Case {
        Windows::WantedOutcome outcome;
        bool female;
        const char* line;
    };
    using Windows::WantedOutcome;
    for (const Case& c : {Case{WantedOutcome::Caught, false, "Разыскиваемый пойман"},
                          Case{WantedOutcome::Caught, true, "Разыскиваемая поймана"},
                          Case{WantedOutcome::Escaped, false, "Разыскиваемый прошёл"},
                          Case{WantedOutcome::Escaped, true, "Разыскиваемая прошла"}}) {
        SCOPED_TRACE(c.line);
        // Read before opening and again in each pass: if the first case plays day N, the second
        // plays N + 1.
        int32_t playedDay = UserData::Instance().CurrentLevel();  // the result advances it as it pays
        // The 4 and the 1 are the right and wrong counts that the two count lines must show.
        Open(WindowType::Result, Windows::ResultWindow::WindowsParameters{2, {"Test", {5, 8}, {20, 60}}, 4, 1,
                                                                          c.outcome, c.female});
        EXPECT_EQ(TextAt("WindowsManager/Result/Card/Title"), Windows::DayText(playedDay));
        // Pins DayText to a literal, because the check above compares the title with DayText
        // itself and would miss a wording wrong in both.
        EXPECT_EQ(Windows::DayText(1), "ДЕНЬ 1");
        EXPECT_EQ(TextAt("WindowsManager/Result/Card/Counts/Right"), "Верно: 4");
        EXPECT_EQ(TextAt("WindowsManager/Result/Card/Counts/Wrong"), "Ошибок: 1");
        EXPECT_EQ(TextAt("WindowsManager/Result/Card/Wanted"), c.line);
        CloseWindow(LiveWindowsManager(), WindowType::Result);
        game.Frames(2);
    }
}

}  // namespace
}  // namespace Checkpoint
