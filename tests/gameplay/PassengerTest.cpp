/*
 * Checks how a passenger takes an item into its container, shows it and describes itself, and that
 * a start waypoint names its object from its queue number. The passenger is given a hand object as
 * container before each test, because an item is attached beneath it.
 */
#include "gameplay/Passenger.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "gameplay/StartWaypoint.h"

namespace Checkpoint {
namespace {

using Units::Passenger;

class PassengerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::GameObject* body = scene.CreateObject("Passenger");
        body->GetTransform().SetPosition({5, 5});
        Engine::GameObject* hand = body->CreateChild("Hand");
        hand->GetTransform().SetLocalPosition({0.5f, 0});
        passenger = body->AddComponent<Passenger>();
        passenger->itemContainer = hand;
    }

    Engine::Scene scene;
    Passenger* passenger = nullptr;
};

TEST_F(PassengerTest, PutItemAttachesItUnderTheContainerWithItsLocalPlacementAndHidesIt) {
    Engine::GameObject* item = scene.CreateObject("Bag");
    item->GetTransform().SetPosition({0, 0.25f});
    passenger->PutItem(ItemType::Food, *item);
    EXPECT_EQ(passenger->ItemType(), ItemType::Food);
    EXPECT_EQ(item->Parent(), passenger->itemContainer.Get());
    // The local placement survives the move, so the bag lands at (5.5, 5.25) in the world. Keeping
    // its world position instead would have made this (-5.5, -4.75).
    EXPECT_EQ(item->GetTransform().LocalPosition(), (Engine::Vector3{0, 0.25f}));
    EXPECT_FALSE(item->ActiveSelf());
    passenger->SetItemActive(true);
    EXPECT_TRUE(item->ActiveInHierarchy());
    EXPECT_EQ(passenger->ToString(), "Passenger with item Food");
}

TEST_F(PassengerTest, WithoutAnItemShowingItDoesNothing) {
    passenger->SetItemActive(true);
    EXPECT_EQ(passenger->Item(), nullptr);
    EXPECT_EQ(passenger->ToString(), "Passenger with item None");
}

TEST(StartWaypoint, NamesItsObjectAfterItsQueuePlace) {
    Engine::Scene scene;
    // The object is built outside the scene so that the queue number is set before it is added;
    // the name is read after that.
    auto object = std::make_unique<Engine::GameObject>("Place");
    object->AddComponent<Waypoints::StartWaypoint>()->queueNumber = 3;
    Engine::GameObject* placed = scene.AddRoot(std::move(object));
    EXPECT_EQ(placed->Name(), "Start waypoint 3");
}

}  // namespace
}  // namespace Checkpoint
