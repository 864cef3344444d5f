/*
 * Plays days at the desk by swiping and checks what follows from each decision: the onMakeChoose
 * event, the X-ray and photo, the stamp and effects, the policeman's escort and the count of
 * passengers left. A test builds the world first, then starts a day, waits for AtXRay and only
 * then swipes, since a swipe before that decides nothing. Frames are advanced by hand, so a result
 * that takes time is awaited with RunUntil. The fixture adds a log of decisions, a panel that
 * blocks swipes and a search for a day with a given front passenger.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/tools/VibroController.h"
#include "data/Storage.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "gameplay/CheckpointWorld.h"

namespace Checkpoint::Testing {
namespace {

// The arguments of one onMakeChoose call. They are stored in the order of the calls, so the length
// of the list is the number of decisions taken.
struct Choice {
    bool approved;
    std::string passengerName;
    ItemType item;
};

class GameControllerDecisionTest : public CheckpointWorld {
protected:
    void RecordDecisions() {
        // Needs the world to be built, as game is null before Build. The listener appends to the
        // fixture's own list, which therefore lasts as long as the test.
        game->onMakeChoose.Add([this](bool approved, std::string name, ItemType item) {
            choices.push_back({approved, std::move(name), item});
        });
    }

    /// A canvas whose image covers the lower half of the screen and takes pointer hits.
    void AddLowerHalfPanel() {
        Engine::GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* panel = canvas->CreateChild("Panel");
        auto* layout = panel->AddComponent<Engine::RectLayout>();
        // The anchors reach from the lower left corner to the full width and half the height. The
        // zero size delta adds nothing to that, so the panel keeps to the lower half at any canvas
        // size.
        layout->anchorMin = {0, 0};
        layout->anchorMax = {1, 0.5f};
        layout->sizeDelta = {0, 0};
        panel->AddComponent<Engine::Image>();
    }

    /// Loads days until the passenger at the front of the queue fits, then starts that day.
    void StartDayWhere(int passengers, int prohibited, bool wanted,
                       const std::function<bool(const Passenger&)>& fits) {
        game->Owner().SetActive(true);
        // A search is needed because the seed alone does not fix the day: the shuffles also take
        // their seed from clock ticks, so a seed that fitted once may not fit again.
        for (uint32_t seed = 0;; ++seed) {
            // A fatal assertion leaves only this helper. The calling test runs on with the failure
            // recorded, and no day has been started.
            ASSERT_LT(seed, 2000u) << "no day with such a front passenger";
            Engine::Random::InitState(seed);
            game->LoadLevel(passengers, prohibited, wanted);
            // Ending the frame removes the passengers of the previous load, so the front of the
            // list belongs to the day just loaded.
            Frame();
            if (fits(*Passengers().front()))
                break;
        }
        // When days follow each other, the airport must be back in Idle with the last start_game
        // trigger used up, or the new start would overlap the previous one.
        ASSERT_TRUE(
            RunUntil([this] { return airport->IsInState("Idle") && !airport->IsTriggerSet("start_game"); }));
        game->StartGame();
    }

    bool IsProhibited(ItemType item) const {
        const std::vector<ItemType>& prohibited = game->ProhibitedItems();
        return std::find(prohibited.begin(), prohibited.end(), item) != prohibited.end();
    }

    std::vector<Choice> choices;
};

TEST_F(GameControllerDecisionTest, OnlyTheFirstSideSwipeAfterTheXRayDecides) {
    Build();
    RecordDecisions();
    StartDay(3, 1, false);
    Swipe(SwipeDirection::Right);
    EXPECT_TRUE(choices.empty()) << "a swipe while the passenger walks to the desk";
    ASSERT_TRUE(AtXRay());
    // Kept from before the swipe, so that the name and item in the event can be compared with the
    // passenger who was judged.
    Passenger* atDesk = game->CurrentPassenger();
    ASSERT_NE(atDesk, nullptr);
    EXPECT_EQ(atDesk->CurrentWaypoint(), xRayWaypoint);

    Swipe(SwipeDirection::Right);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_TRUE(choices[0].approved);
    EXPECT_EQ(choices[0].passengerName, atDesk->passengerName);
    EXPECT_EQ(choices[0].item, atDesk->ItemType());
    EXPECT_FALSE(game->CanAction());

    // The second swipe goes the other way on purpose. Had it counted, it would show twice: as
    // another choice and as a policeman leaving his post.
    Swipe(SwipeDirection::Left);
    EXPECT_EQ(choices.size(), 1u) << "a second swipe for the same passenger";
    EXPECT_EQ(policeman->CurrentWaypoint(), post);
    EXPECT_FALSE(policeman->IsMoving()) << "the ignored rejection sends nobody";
}

TEST_F(GameControllerDecisionTest, SwipesUpOrDownNeverDecide) {
    Build();
    RecordDecisions();
    StartDay(2, 1, false);
    ASSERT_TRUE(AtXRay());
    Swipe(SwipeDirection::Up);
    Swipe(SwipeDirection::Down);
    EXPECT_TRUE(choices.empty());
    // Vertical swipes must not use up the passenger's one decision either, which the swipe to the
    // left then confirms.
    EXPECT_TRUE(game->CanAction());
    Swipe(SwipeDirection::Left);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_FALSE(choices[0].approved);
}

TEST_F(GameControllerDecisionTest, ASwipeEndingOverTheInterfaceDecidesNothing) {
    Build();
    AddLowerHalfPanel();
    RecordDecisions();
    StartDay(2, 1, false);
    ASSERT_TRUE(AtXRay());

    Drag({900, 1100}, {200, 700});  // a swipe to the left, released over the panel
    EXPECT_TRUE(choices.empty());

    using Type = Engine::InputEvent::Type;
    // This finger goes down on the panel and stays there through the next drag, until the TouchUp
    // with the same number 3 lifts it.
    input.Push(Engine::InputEvent::Touch(Type::TouchDown, 3, {540, 300}));
    Frame();
    Drag({300, 1500}, {700, 1500});  // above the panel, while a finger rests on it
    EXPECT_TRUE(choices.empty());
    input.Push(Engine::InputEvent::Touch(Type::TouchUp, 3, {540, 300}));
    Frame();
    // Further frames after the release show that the blocked swipe was dropped, not held back and
    // delivered later.
    Frame();
    EXPECT_TRUE(choices.empty());

    // The same drag as before, now with no finger on the panel, does decide. So it was the resting
    // finger that blocked it, not the path of the swipe.
    Drag({300, 1500}, {700, 1500});
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_TRUE(choices[0].approved);
}

TEST_F(GameControllerDecisionTest, AtTheOpenPassportWaypointThePassengerShowsItsItemAndPhoto) {
    WorldOptions options;
    options.passengerNames = {"Anna", "Boris"};
    options.namesWithoutPhoto = {"Boris"};
    Build(options);
    // A recognisable texture is set beforehand, so that a photo left alone can be told from one
    // that was cleared or replaced.
    auto before = Engine::Texture::Create(1, 1, "Earlier");
    photoMaterial->SetTexture("_MainTex", before);
    // What holds at the moment the event is raised. It has to be captured inside the listener,
    // because by the time AtXRay returns the passenger has walked on and decisions are allowed.
    struct Arrival {
        ItemType item;
        Engine::Vector3 position;
        bool itemShown;
        bool canAction;
        bool passportOpened;
        std::shared_ptr<Engine::Texture> photoBefore;
    };
    std::vector<Arrival> arrivals;
    game->onPassengerAtXRay.Add([&](ItemType item) {
        Passenger* passenger = game->CurrentPassenger();
        arrivals.push_back({item, passenger->GetTransform().Position(), passenger->Item()->ActiveSelf(),
                            game->CanAction(), officerFigure->IsTriggerSet("open_passport"),
                            photoMaterial->GetTexture("_MainTex")});
    });
    // Capturing begins before the day starts, so the warning about the missing photo is caught
    // whichever passenger comes first.
    Engine::LogCapture log;
    StartDay(2, 1, false);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(AtXRay());
        Passenger* passenger = game->CurrentPassenger();
        // One event per passenger: a repeated one would make the list longer than i + 1.
        ASSERT_EQ(arrivals.size(), static_cast<size_t>(i + 1));
        const Arrival& arrival = arrivals.back();
        EXPECT_EQ(arrival.item, passenger->ItemType());
        EXPECT_TRUE(
            Engine::Vector3::Approximately(arrival.position, openPassport->GetTransform().Position()));
        EXPECT_TRUE(arrival.itemShown);
        EXPECT_FALSE(arrival.canAction) << "decisions wait for the X-ray";
        EXPECT_TRUE(xRay->ActiveSelf());
        EXPECT_TRUE(arrival.passportOpened);

        std::shared_ptr<Engine::Texture> photo = photoMaterial->GetTexture("_MainTex");
        // The queue order is shuffled. If Boris comes first, the earlier texture must stay; if he
        // comes second, Anna's photo must.
        if (passenger->passengerName == "Boris") {
            EXPECT_EQ(photo, arrival.photoBefore) << "a missing photo leaves the previous one";
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Can`t find sprite with key: boris"))
                << "the sprite provider warns";
        } else {
            ASSERT_NE(photo, arrival.photoBefore);
            ASSERT_EQ(photo->Width(), 4);
            ASSERT_EQ(photo->Height(), 2);
            // Anna's sheet has shade 20 + x in red and y in green; the photo is its block at (2, 1).
            EXPECT_EQ(photo->GetPixel(0, 0).r, 22);
            EXPECT_EQ(photo->GetPixel(0, 0).g, 1);
            // The far corner checks the size and direction of the block: pixel (3, 1) of the photo
            // is (2 + 3, 1 + 1) = (5, 2) on the sheet, so red is 20 + 5 = 25 and green is 2.
            EXPECT_EQ(photo->GetPixel(3, 1).r, 25);
            EXPECT_EQ(photo->GetPixel(3, 1).g, 2);
        }
        Swipe(SwipeDirection::Right);
        EXPECT_FALSE(xRay->ActiveSelf());
        EXPECT_FALSE(passenger->Item()->ActiveSelf()) << "the item hides again with the decision";
    }
}

TEST_F(GameControllerDecisionTest, TheStampLandsInTheDecisionsColourAndVibrates) {
    struct Case {
        bool vibration;
        std::vector<int> vibrations;
    };
    // Each case makes two decisions, one approval and one rejection. With vibration on that gives
    // one entry of 100 for each, with vibration off none.
    for (Case c : {Case{true, {100, 100}}, Case{false, {}}}) {
        SCOPED_TRACE(c.vibration ? "vibration on" : "vibration off");
        // The lambda copies c, because the flag function is still in use after this statement and
        // must not refer to a loop variable that is gone.
        BaseModule::Tools::VibroController::SetFlag(
            [c] { return c.vibration; });  // as start-up hands it over
        // Only the first case builds. The second plays another day in the same world, which also
        // shows that the flag can change between days.
        if (!game)
            Build();
        StartDay(2, 1, false);
        // The backend keeps its list over both cases, so each case compares only the entries added
        // after this point.
        size_t vibrationsBefore = backend.Vibrations().size();
        for (bool approve : {true, false}) {
            ASSERT_TRUE(AtXRay());
            Swipe(approve ? SwipeDirection::Right : SwipeDirection::Left);
            ASSERT_TRUE(RunUntil([this] { return stamp->Owner().ActiveSelf(); }, 2))
                << "the stamp never landed";
            EXPECT_EQ(stamp->material, approve ? approveMaterial : rejectMaterial);
            EXPECT_TRUE(cameraShake->IsPlaying());
            // The stamp has to be hidden again before the next decision, otherwise the next wait
            // would take this landing for the new one.
            ASSERT_TRUE(RunUntil([this] { return !stamp->Owner().ActiveSelf(); }, 2))
                << "the stamp never hid";
        }
        std::vector<int> vibrations(backend.Vibrations().begin() + static_cast<long>(vibrationsBefore),
                                    backend.Vibrations().end());
        EXPECT_EQ(vibrations, c.vibrations);
        // The second passenger was rejected, so the policeman is under way. The next day may start
        // only when he is back and nobody is left.
        ASSERT_TRUE(RunUntil([this] { return game->PassengersLefts() == 0 && PolicemanAtPost(); }));
    }
    // The flag is static and would outlast this fixture, so it is cleared for the tests that
    // follow.
    BaseModule::Tools::VibroController::SetFlag(nullptr);
}

TEST_F(GameControllerDecisionTest, TheDecisionRuleDecidesTheSuccessEffect) {
    struct Case {
        const char* name;
        bool wanted;
        std::function<bool(const Passenger&)> fits;
        bool approve;
        bool right;
    };
    // These predicates read game through this when they are called, not when they are created, so
    // they may be defined before Build.
    auto wantedWithAllowedItem = [this](const Passenger& p) {
        return p.passengerName == game->MostWantedPassengerName() && !IsProhibited(p.ItemType());
    };
    // The wanted name stays set on later days without a wanted person. A passenger of that name is
    // left out here, so that carrying nothing is what decides.
    auto carriesNothing = [this](const Passenger& p) {
        return p.ItemType() == ItemType::None && p.passengerName != game->MostWantedPassengerName();
    };
    // The name needs no check: prohibited money is turned back whoever carries it.
    auto carriesProhibitedMoney = [this](const Passenger& p) {
        return p.ItemType() == ItemType::Money && IsProhibited(ItemType::Money);
    };
    // Three kinds of passenger, each judged both ways, so the expected result flips within each
    // pair.
    const Case cases[] = {
        {"the wanted person with an allowed item, let through", true, wantedWithAllowedItem, true, false},
        {"the wanted person with an allowed item, turned back", true, wantedWithAllowedItem, false, true},
        {"nothing carried, let through", false, carriesNothing, true, true},
        {"nothing carried, turned back", false, carriesNothing, false, false},
        {"prohibited money, turned back", false, carriesProhibitedMoney, false, true},
        {"prohibited money, let through", false, carriesProhibitedMoney, true, false},
    };
    Build();
    JudgeDecisions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartDayWhere(3, 2, c.wanted, c.fits);
        ASSERT_TRUE(AtXRay());
        Swipe(c.approve ? SwipeDirection::Right : SwipeDirection::Left);
        EXPECT_EQ(game->IsCorrect(), c.right);
        ASSERT_TRUE(RunUntil([this] { return stamp->Owner().ActiveSelf(); }, 2));
        EXPECT_TRUE(cameraShake->IsPlaying());
        EXPECT_EQ(success->IsPlaying(), c.right) << "the success effect follows IsCorrect";
        // The scanner follows the direction of the swipe, not its correctness. Someone who carries
        // nothing and is turned back sets it off without the success effect; the wanted person
        // turned back sets off both.
        EXPECT_EQ(rejectScanner->IsPlaying(), !c.approve);
        // The next day starts once this one has come to rest: effects over, any arrest done.
        ASSERT_TRUE(RunUntil([&] {
            // The last condition depends on the swipe: after a rejection CurrentPassenger has to
            // become null, which marks the end of the arrest, while after an approval it must not
            // be null.
            return !success->IsPlaying() && !rejectScanner->IsPlaying() && !cameraShake->IsPlaying() &&
                   !stamp->Owner().ActiveSelf() && PolicemanAtPost() &&
                   (game->CurrentPassenger() == nullptr) != c.approve;
        }));
    }
}

TEST_F(GameControllerDecisionTest, ARejectedPassengerIsEscortedAndThePolicemanReturnsToHisPost) {
    Build();
    std::vector<std::string> policeSteps;
    policeman->WayPointReached.Add([&](Waypoint* w) { policeSteps.push_back(w->Owner().Name()); });
    StartDay(3, 1, false);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("passenger " + std::to_string(i));
        ASSERT_TRUE(AtXRay());
        ASSERT_TRUE(PolicemanAtPost());
        Passenger* passenger = game->CurrentPassenger();
        std::vector<std::string> steps;
        // The listener refers to a list that lives only for this pass of the loop, so the
        // passenger must have stopped walking before the pass ends. The wait for PolicemanAtPost
        // and IsMoving below sees to that.
        passenger->WayPointReached.Add([&steps](Waypoint* w) { steps.push_back(w->Owner().Name()); });
        // The policeman's listener is added once for the whole day, so his steps are cleared for
        // each passenger.
        policeSteps.clear();
        Swipe(SwipeDirection::Left);
        EXPECT_TRUE(policeman->IsMoving()) << "the policeman sets off with the rejection";
        // The passenger must already stand at the held waypoint when the policeman arrives, since
        // both walk at the same time.
        ASSERT_TRUE(RunUntil([&] { return policeman->CurrentWaypoint() == arrest; }));
        EXPECT_FALSE(passenger->IsMoving()) << "the passenger waits to be arrested";
        EXPECT_EQ(passenger->CurrentWaypoint(), held);
        ASSERT_TRUE(RunUntil([&] { return game->CurrentPassenger() == nullptr; }, 2))
            << "the arrest never ended";
        ASSERT_TRUE(RunUntil([&] { return PolicemanAtPost() && !passenger->IsMoving(); }));
        EXPECT_EQ(passenger->CurrentWaypoint(), rejectEnd);
        // The full lists catch a waypoint that is skipped, repeated or out of order, which a look
        // at the final position would miss.
        EXPECT_EQ(steps, (std::vector<std::string>{"Held", "RejectControl", "RejectEnd"}));
        EXPECT_EQ(policeSteps, (std::vector<std::string>{"Arrest", "Back", "Finish"}));
        EXPECT_EQ(policeman->RouteLength(), 3) << "his route is whole again";
        EXPECT_EQ(game->PassengersLefts(), 2 - i);
    }
}

TEST_F(GameControllerDecisionTest, ADayOfApprovalsCountsDownAndFinishesOnce) {
    Build();
    std::vector<int> lefts;
    int finished = 0;
    game->onGameFinished.Add([&] {
        ++finished;
        EXPECT_TRUE(confetti->IsPlaying()) << "the confetti comes before the end of the day is announced";
    });
    StartDay(3, 1, false);
    lefts.push_back(game->PassengersLefts());
    // Kept from the start of the day, because these passengers are still examined after they have
    // left the desk.
    std::vector<Passenger*> day = Passengers();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(AtXRay());
        Swipe(SwipeDirection::Right);
        // Waits for the count to differ from the last one recorded, not for a given number, so a
        // drop by two would appear in the list and fail the comparison.
        ASSERT_TRUE(RunUntil([&] { return game->PassengersLefts() != lefts.back(); }));
        lefts.push_back(game->PassengersLefts());
    }
    // The count can reach zero while the last passenger is still walking, so positions are
    // compared only once everybody stands still.
    ASSERT_TRUE(RunUntil([&] {
        return std::none_of(day.begin(), day.end(), [](const Passenger* p) { return p->IsMoving(); });
    }));
    // Gives a second announcement of the end of the day time to show up before the calls are
    // counted.
    Frames(60);
    EXPECT_EQ(lefts, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(finished, 1);
    for (const Passenger* passenger : day) {
        EXPECT_EQ(passenger->CurrentWaypoint(), approveEnd);
        EXPECT_TRUE(Engine::Vector3::Approximately(passenger->GetTransform().Position(),
                                                   approveEnd->GetTransform().Position()));
    }
    EXPECT_TRUE(PolicemanAtPost()) << "nobody was rejected";
}

}  // namespace
}  // namespace Checkpoint::Testing
