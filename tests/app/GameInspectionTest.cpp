// What a host outside the game asks it: a whole day played headless by the desk's answer alone, taps
// and swipes through the input queue, as the browser's tests play one.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameInspection.h"
#include "base/ui/WindowsManager.h"
#include "data/PreferenceKeys.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/script/DumpWriter.h"
#include "game-support/HeadlessGame.h"
#include "gameplay/GameController.h"
#include "screens/WindowType.h"

namespace Checkpoint {
namespace {

// Compares the names WindowTypeName gives for the ids of the open windows, so callers can wait on
// a window without holding a pointer to it.
bool IsOpen(const std::string& name) {
    for (BaseModule::Windows::Window* window : BaseModule::Windows::WindowsManager::Instance()->OpenWindows())
        if (WindowTypeName(window->id) == name)
            return true;
    return false;
}

// Asks and parses anew on each call, so a result is a snapshot: the test calls it again after a
// click or swipe to see the changed answer.
nlohmann::json Desk() {
    return nlohmann::json::parse(GameInspection::DeskJson());
}

class GameInspectionTest : public testing::Test {
protected:
    // PreparedStore writes the level while the members are still being initialised, so the game
    // finds day 3 when it starts.
    GameInspectionTest() : game(CHECKPOINT_SOURCE_DIR "/resources", &PreparedStore()) {}

    // Day 3: the first day with a wanted person, who must be turned back whatever they carry.
    Engine::MemoryPreferenceStore& PreparedStore() {
        store.SetInt(PreferenceKeys::CurrentLevel, 3);
        return store;
    }

    // Must stay declared before game: members are built in this order and destroyed in reverse, so
    // the store exists when the game takes its address and outlives it.
    Engine::MemoryPreferenceStore store;
    ::Testing::HeadlessGame game;
};

TEST_F(GameInspectionTest, TheDesksAnswerAloneWinsAWholeDayWithTheWantedPerson) {
    game.Frames(2);
    const nlohmann::json idle = {{"canAction", false}, {"rightSwipe", nullptr}};
    EXPECT_EQ(Desk(), idle) << "no day in the lobby";

    game.Click("WindowsManager/Lobby/MainLobby/PlayButton");
    ASSERT_TRUE(game.RunUntil([] { return IsOpen("ProhibitedItems"); }, 30));
    EXPECT_EQ(Desk(), idle) << "nobody is decided while the rules show";
    game.Click("WindowsManager/ProhibitedItems/Card/OkButton");
    ASSERT_TRUE(IsOpen("MostWanted"));
    game.Click("WindowsManager/MostWanted/Card/OkButton");

    GameController* checkpoint = GameController::Instance();
    std::vector<std::string> answers;
    bool turnedTheWantedBack = false;
    while (!IsOpen("Result")) {
        // Waits for either outcome, because after the last passenger the result window comes
        // instead of another decision.
        ASSERT_TRUE(game.RunUntil([] { return Desk()["canAction"] == true || IsOpen("Result"); }, 60));
        if (IsOpen("Result"))
            break;
        nlohmann::json desk = Desk();
        ASSERT_TRUE(desk["rightSwipe"] == "left" || desk["rightSwipe"] == "right") << desk.dump();
        // Read before the swipe and kept for the check after it, since the swipe decides this
        // passenger and the desk moves on.
        bool wanted = checkpoint->CurrentPassenger()->passengerName == checkpoint->MostWantedPassengerName();
        if (wanted) {
            EXPECT_EQ(desk["rightSwipe"], "left") << "the wanted person is turned back whatever they carry";
            turnedTheWantedBack = true;
        }
        answers.push_back(desk["rightSwipe"]);
        // The argument is true for a right swipe, so an answer of "left" passes false.
        game.Swipe(desk["rightSwipe"] == "right");
        EXPECT_TRUE(checkpoint->IsCorrect()) << "the game judged passenger " << answers.size() << " right";
        EXPECT_EQ(Desk(), idle) << "a decided passenger waits for no swipe";
        if (wanted) {
            // The caught pop-up is awaited and closed here, before the loop waits for the next
            // passenger.
            ASSERT_TRUE(game.RunUntil([] { return IsOpen("MostWantedCaptured"); }, 30));
            EXPECT_EQ(Desk(), idle) << "nobody is decided under the caught pop-up";
            game.Click("WindowsManager/MostWantedCaptured/Card/OkButton");
        }
    }
    EXPECT_TRUE(turnedTheWantedBack);
    EXPECT_GE(answers.size(), 5u);
    EXPECT_NE(std::count(answers.begin(), answers.end(), "right"), 0) << "allowed items let through";
    EXPECT_NE(std::count(answers.begin(), answers.end(), "left"), 0);
    // The run began with 3 stored, so 4 shows that one day was added; the fallback 0 would show a
    // missing key.
    EXPECT_EQ(store.GetInt(PreferenceKeys::CurrentLevel, 0), 4) << "the day was won and the next one stored";
}

TEST_F(GameInspectionTest, AnInspectorGetsTheGamesDumpKeysAndTheDesk) {
    Engine::DumpWriter inspector;
    GameInspection::RegisterOn(inspector);
    game.Frames(2);
    nlohmann::json dump = nlohmann::json::parse(inspector.Line());
    for (const char* key : {"windows", "profile", "game", "desk"})
        EXPECT_TRUE(dump.contains(key)) << key << " in " << dump.dump();
    EXPECT_EQ(dump["desk"]["canAction"], false);
    EXPECT_EQ(dump["profile"]["CurrentLevel"], 3) << dump["profile"].dump();
}

}  // namespace
}  // namespace Checkpoint
