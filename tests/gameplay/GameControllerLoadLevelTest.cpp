/*
 * Loads days with different settings and checks what they consist of: prohibited kinds, items and
 * names in the queue, the wanted name, the policeman's post and route, and the chosen desk and
 * detector. Most tests go through Load, which seeds the shared generator, loads the day and ends
 * the frame, and then read the result from game and Passengers(). Since the shuffles are seeded
 * from the clock as well, the random parts are checked as properties over many days and not as
 * fixed results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "engine/core/Random.h"
#include "gameplay/CheckpointWorld.h"

namespace Checkpoint::Testing {
namespace {

bool Has(const std::vector<ItemType>& kinds, ItemType kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Keeps the order of the queue, so an index in the result is a place in the queue. The checks on
// the first places rely on this.
std::vector<ItemType> KindsOf(const std::vector<Passenger*>& passengers) {
    std::vector<ItemType> kinds;
    for (const Passenger* passenger : passengers)
        kinds.push_back(passenger->ItemType());
    return kinds;
}

class GameControllerLoadLevelTest : public CheckpointWorld {
protected:
    /// Loads a day with the shared generator seeded, then ends the frame: last day's passengers go,
    /// and the millisecond ticks the shuffles seed from move on for the next load.
    void Load(uint32_t seed, int passengers, int prohibited, bool wanted) {
        Engine::Random::InitState(seed);
        game->LoadLevel(passengers, prohibited, wanted);
        Frame();
    }
};

TEST_F(GameControllerLoadLevelTest, OverManyDaysTheQueueCarriesTheKindsTheDayAllows) {
    WorldOptions options;
    // One place for each of the seven kinds, None included, so that a whole pool can appear in a
    // single queue.
    options.startWaypoints = 7;
    Build(options);
    std::set<std::vector<ItemType>> prohibitedOrders;
    int weaponDays = 0;
    for (uint32_t day = 0; day < 300; ++day) {
        // Cycles through one, two and three prohibited kinds: day 0 gives 1, day 1 gives 2, day 2
        // gives 3 and day 3 gives 1 again.
        int prohibitedCount = 1 + static_cast<int>(day % 3);
        Load(day, 7, prohibitedCount, true);
        const std::vector<ItemType>& prohibited = game->ProhibitedItems();
        std::vector<Passenger*> queue = Passengers();
        std::vector<ItemType> carried = KindsOf(queue);
        SCOPED_TRACE("day " + std::to_string(day));
        ASSERT_EQ(queue.size(), 7u);
        ASSERT_EQ(game->PassengersLefts(), 7);

        EXPECT_EQ(prohibited.size(), static_cast<size_t>(prohibitedCount));
        EXPECT_FALSE(Has(prohibited, ItemType::None));
        // A set drops duplicates, so equal sizes mean that no kind is prohibited twice.
        EXPECT_EQ(std::set<ItemType>(prohibited.begin(), prohibited.end()).size(), prohibited.size());
        prohibitedOrders.insert(prohibited);

        bool weaponDay = Has(prohibited, ItemType::Weapon);
        weaponDays += weaponDay ? 1 : 0;
        EXPECT_EQ(Has(carried, ItemType::Weapon), weaponDay)
            << "weapons come exactly on days that prohibit them";

        // Weapons join the pool only when they are prohibited, which makes seven kinds instead of
        // six. On a day with six, the seventh passenger has to repeat a kind that one of the first
        // six already carries.
        size_t poolLength = weaponDay ? 7 : 6;
        std::vector<ItemType> firstPlaces(carried.begin(), carried.begin() + static_cast<long>(poolLength));
        EXPECT_EQ(std::set<ItemType>(firstPlaces.begin(), firstPlaces.end()).size(), poolLength)
            << "the first places of the pool's length carry different kinds";
        // A prohibited kind must be carried by somebody, so a prohibition always has a passenger
        // it applies to.
        for (ItemType kind : prohibited)
            EXPECT_TRUE(Has(firstPlaces, kind)) << Engine::EnumNameOf(kind);
        EXPECT_TRUE(Has(firstPlaces, ItemType::None));

        bool wantedQueues = std::any_of(queue.begin(), queue.end(), [this](const Passenger* passenger) {
            return passenger->passengerName == game->MostWantedPassengerName();
        });
        EXPECT_TRUE(wantedQueues) << game->MostWantedPassengerName();
    }
    // Both sorts of day have to occur, otherwise the weapon check above would have been tried in
    // one direction only.
    EXPECT_GT(weaponDays, 0);
    EXPECT_LT(weaponDays, 300);
    // The lists count as different when their order differs. One, two or three out of six kinds
    // allow 6 + 30 + 120 = 156 of them, so more than 20 is a low bar for shuffles that vary.
    EXPECT_GT(prohibitedOrders.size(), 20u) << "the ticks that seed the shuffles changed between loads";
}

TEST_F(GameControllerLoadLevelTest, EachPassengerStandsAtItsQueuePlaceWithItsItemHiddenInItsHand) {
    Build();
    Load(7, 3, 2, false);
    std::vector<Passenger*> queue = Passengers();
    ASSERT_EQ(queue.size(), 3u);
    for (int place = 0; place < 3; ++place) {
        Passenger* passenger = queue[static_cast<size_t>(place)];
        // The waypoints are looked up by queueNumber, so the test does not depend on the order in
        // which they are stored.
        auto start = std::find_if(starts.begin(), starts.end(),
                                  [place](const StartWaypoint* s) { return s->queueNumber == place; });
        EXPECT_EQ(passenger->CurrentWaypoint(), *start);
        EXPECT_EQ(passenger->GetTransform().Position(), (*start)->GetTransform().Position());
        EXPECT_FALSE(passenger->IsMoving());
        ASSERT_NE(passenger->Item(), nullptr);
        EXPECT_EQ(passenger->Item()->Parent(), passenger->itemContainer.Get());
        EXPECT_FALSE(passenger->Item()->ActiveSelf());
        EXPECT_EQ(passenger->Item()->Name(), "Item" + std::string(Engine::EnumNameOf(passenger->ItemType())));
    }
}

TEST_F(GameControllerLoadLevelTest, ProhibitedCountsAtTheEndsOfTheRange) {
    struct Case {
        int prohibitedCount;
        size_t expectedProhibited;
        bool weapons;
    };
    WorldOptions options;
    options.startWaypoints = 7;
    Build(options);
    // No prohibited kinds means no weapons in the queue. Six is the highest possible number, as
    // None cannot be prohibited, and asking for nine gives the same six.
    for (Case c : {Case{0, 0, false}, Case{6, 6, true}, Case{9, 6, true}}) {
        for (uint32_t day = 0; day < 40; ++day) {
            Load(day, 7, c.prohibitedCount, false);
            SCOPED_TRACE("prohibited " + std::to_string(c.prohibitedCount) + ", day " + std::to_string(day));
            const std::vector<ItemType>& prohibited = game->ProhibitedItems();
            ASSERT_EQ(prohibited.size(), c.expectedProhibited);
            std::vector<ItemType> carried = KindsOf(Passengers());
            EXPECT_EQ(Has(carried, ItemType::Weapon), c.weapons);
            if (c.expectedProhibited == 6) {
                for (ItemType kind : kAllItemTypes)
                    EXPECT_EQ(Has(prohibited, kind), kind != ItemType::None) << Engine::EnumNameOf(kind);
            }
            // With every kind in the pool, seven places carry all seven.
            if (c.weapons) {
                EXPECT_EQ(std::set<ItemType>(carried.begin(), carried.end()).size(), 7u);
            }
        }
    }
}

TEST_F(GameControllerLoadLevelTest, OnlyPlacesWithAStartWaypointGetPassengers) {
    Build();
    // Five passengers are asked for but the default world has three start waypoints. The count of
    // those left must follow the passengers created, or the day could not count down to zero.
    Load(3, 5, 1, false);
    EXPECT_EQ(game->PassengersLefts(), 3);
    EXPECT_EQ(Passengers().size(), 3u);
}

TEST_F(GameControllerLoadLevelTest, MorePassengersThanTemplatesReuseNames) {
    WorldOptions options;
    options.startWaypoints = 10;
    Build(options);
    for (uint32_t day = 0; day < 20; ++day) {
        Load(day, 10, 2, true);
        std::vector<std::string> names;
        for (const Passenger* passenger : Passengers())
            names.push_back(passenger->passengerName);
        ASSERT_EQ(names.size(), 10u);
        // There are eight templates, so names may repeat only from the ninth place on.
        std::set<std::string> firstEight(names.begin(), names.begin() + 8);
        EXPECT_EQ(firstEight.size(), 8u) << "the first places take each template once";
        for (const std::string& name : names)
            EXPECT_NE(std::find(kPassengerNames.begin(), kPassengerNames.end(), name), kPassengerNames.end());
        // Ten passengers share eight names, so the set of names has to be smaller than the list.
        EXPECT_LT(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    }
}

TEST_F(GameControllerLoadLevelTest, TheWantedNameStaysOnADayWithoutAWantedPerson) {
    Build();
    // The first load chooses a wanted person, which gives the later days a name to keep.
    Load(1, 3, 1, true);
    std::string wanted = game->MostWantedPassengerName();
    ASSERT_FALSE(wanted.empty());
    for (uint32_t day = 2; day < 12; ++day) {
        Load(day, 3, 1, false);
        EXPECT_EQ(game->MostWantedPassengerName(), wanted);
    }
    // A wanted person is asked for here but the queue is empty, so there is nobody to choose and
    // the earlier name must survive.
    Load(20, 0, 1, true);
    EXPECT_EQ(game->MostWantedPassengerName(), wanted) << "no passenger, no wanted person chosen";
}

TEST_F(GameControllerLoadLevelTest, AKindWithoutItemTemplatesIsAConfigurationError) {
    WorldOptions options;
    options.startWaypoints = 6;
    options.kindsWithoutItems = {ItemType::Money};
    Build(options);
    // Money is in every pool, and six places cover a pool of six.
    try {
        game->LoadLevel(6, 1, false);
        FAIL() << "loading a day without money items succeeded";
    } catch (const std::runtime_error& error) {
        // The message has to name the kind that lacks templates, so that whoever set up the level
        // can find it.
        EXPECT_NE(std::string(error.what()).find("Money"), std::string::npos) << error.what();
    }
}

TEST_F(GameControllerLoadLevelTest, LoadingADayPutsThePolicemanAtHisPost) {
    Build();
    // Puts him elsewhere with a route of a single waypoint, so that both his place and his route
    // have to be restored by the load.
    policeman->Initialize(arrest, {arrest});
    ASSERT_EQ(policeman->CurrentWaypoint(), arrest);
    Load(4, 2, 1, false);
    EXPECT_TRUE(PolicemanAtPost());
    EXPECT_EQ(policeman->RouteLength(), 3) << "his route is the other policeman waypoints";
}

TEST_F(GameControllerLoadLevelTest, LoadingADayStopsAPolicemanWhoIsStillWalking) {
    Build();
    Load(4, 2, 1, false);
    policeman->MoveToNextWaypoint(false);
    // A few frames take him off his post without letting him arrive, so the next load meets him in
    // the middle of a walk.
    Frames(3);
    ASSERT_TRUE(policeman->IsMoving());
    Load(5, 2, 1, false);
    EXPECT_TRUE(PolicemanAtPost());
    // Movement left over from before the load would carry him away within these frames; a check
    // right after loading could miss it.
    Frames(60);
    EXPECT_TRUE(PolicemanAtPost()) << "he does not walk on to where he was going";
    EXPECT_EQ(policeman->RouteLength(), 3);
}

TEST_F(GameControllerLoadLevelTest, ChangingTheChosenDeskOrDetectorReplacesItAtOnce) {
    Build();
    auto names = [](Engine::GameObject* holder) {
        std::vector<std::string> live;
        // A replaced object remains a child until the frame ends, so those waiting to be destroyed
        // are left out and only the live ones are named.
        for (size_t i = 0; i < holder->ChildCount(); ++i)
            if (!holder->Child(i)->IsDestroyPending())
                live.push_back(holder->Child(i)->Name());
        return live;
    };
    EXPECT_EQ(names(desktopContainer), std::vector<std::string>{"Desktop1"});
    EXPECT_EQ(names(detectorContainer), std::vector<std::string>{"Detector1"});

    UserData::Instance().SetDesktop(ObjectsType::Desktop2);
    EXPECT_EQ(names(desktopContainer), std::vector<std::string>{"Desktop2"});
    EXPECT_EQ(names(detectorContainer), std::vector<std::string>{"Detector1"});
    UserData::Instance().SetDetector(ObjectsType::Detector2);
    EXPECT_EQ(names(detectorContainer), std::vector<std::string>{"Detector2"});

    // The old desk is still among the children at this point, and the new one was added after it,
    // so the last child is the live desk.
    Engine::GameObject* desk = desktopContainer->Child(desktopContainer->ChildCount() - 1);
    UserData::Instance().SetCoins(10);
    // Compares the object itself, because a desk rebuilt without need would have the same name.
    EXPECT_EQ(desktopContainer->Child(desktopContainer->ChildCount() - 1), desk)
        << "other changes keep the desk";
    Frame();
    // Once the frame has ended the replaced objects are gone and each container holds just its
    // current one.
    EXPECT_EQ(desktopContainer->ChildCount(), 1u);
    EXPECT_EQ(detectorContainer->ChildCount(), 1u);
}

}  // namespace
}  // namespace Checkpoint::Testing
