/*
 * Pins the rule that tells which way a passenger should be swiped: left if the name equals the
 * day's wanted name or the item is among the prohibited kinds, otherwise right. A table of
 * passengers and days goes through RightSwipe and IsRightDecision together, so the two cannot
 * drift apart. A second test holds the name check on its own, whatever the item.
 */
#include "gameplay/DeskRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Checkpoint {
namespace {

TEST(DeskRuleTest, TheWantedPersonAndProhibitedKindsAreTurnedBackAndEveryoneElsePasses) {
    using enum ItemType;
    using enum SwipeDirection;
    struct Case {
        const char* what;
        std::string name;
        ItemType item;
        std::vector<ItemType> prohibited;
        std::string wanted;
        SwipeDirection right;
    };
    const Case cases[] = {
        {"an allowed item", "Anna", Food, {Weapon, Tools}, "", Right},
        {"a prohibited item", "Anna", Tools, {Weapon, Tools}, "", Left},
        {"money, when it is prohibited", "Boris", Money, {Money}, "Chen", Left},
        {"nothing carried, with every other kind prohibited",
         "Boris",
         None,
         {Weapon, Food, Animals, Tools, Poisons, Money},
         "",
         Right},
        {"a day that prohibits nothing", "Boris", Weapon, {}, "", Right},
        {"the wanted person with an allowed item", "Chen", Food, {Tools}, "Chen", Left},
        {"the wanted person with a prohibited item", "Chen", Tools, {Tools}, "Chen", Left},
        {"someone else on a day with a wanted person", "Dmitri", Food, {Tools}, "Chen", Right},
        {"a name that differs from the wanted one only in case", "chen", Food, {Tools}, "Chen", Right},
        // Plain string equality, as the game screen has always judged: an empty name on a day without
        // a wanted person is that name. No shipped passenger is nameless (--check wants a photo for
        // each name), so this only pins that the three callers agree.
        {"a nameless passenger on a day without a wanted person", "", Food, {Tools}, "", Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DeskPassenger passenger{c.name, c.item};
        const DeskDay day{c.prohibited, c.wanted};
        EXPECT_EQ(RightSwipe(passenger, day), c.right);
        // Exactly one of the two answers is right for each row. For Anna with prohibited tools the
        // direction is left, so approving must give false and rejecting true.
        EXPECT_EQ(IsRightDecision(true, passenger, day), c.right == Right);
        EXPECT_EQ(IsRightDecision(false, passenger, day), c.right == Left);
    }
}

TEST(DeskRuleTest, EveryPassengerSharingTheWantedNameIsTheWantedPerson) {
    const std::vector<ItemType> prohibited{ItemType::Poisons};
    const DeskDay day{prohibited, "Elena"};
    // An allowed item, empty hands and a prohibited item: the result stays left, so the name alone
    // is enough.
    for (ItemType item : {ItemType::Food, ItemType::None, ItemType::Poisons}) {
        const DeskPassenger twin{"Elena", item};
        EXPECT_TRUE(IsWantedPerson(twin, day));
        EXPECT_EQ(RightSwipe(twin, day), SwipeDirection::Left);
    }
    // A shorter name and one with a trailing space must not match, so the comparison may neither
    // accept a prefix nor trim.
    EXPECT_FALSE(IsWantedPerson({"Elen", ItemType::Food}, day));
    EXPECT_FALSE(IsWantedPerson({"Elena ", ItemType::Food}, day));
}

}  // namespace
}  // namespace Checkpoint
