/*
 * Judges a passenger against the day's rules. RightSwipe combines the name and item checks, and
 * IsRightDecision compares a decision with its answer.
 */
#include "gameplay/DeskRule.h"

#include <algorithm>

namespace Checkpoint {

bool IsProhibited(ItemType item, std::span<const ItemType> prohibited) {
    return std::find(prohibited.begin(), prohibited.end(), item) != prohibited.end();
}

bool IsWantedPerson(const DeskPassenger& passenger, const DeskDay& day) {
    return passenger.name == day.wantedName;
}

SwipeDirection RightSwipe(const DeskPassenger& passenger, const DeskDay& day) {
    bool turnBack = IsWantedPerson(passenger, day) || IsProhibited(passenger.item, day.prohibited);
    return turnBack ? SwipeDirection::Left : SwipeDirection::Right;
}

bool IsRightDecision(bool approved, const DeskPassenger& passenger, const DeskDay& day) {
    // Turning back a passenger with a prohibited item: approved is false, the swipe is Left, and
    // false == false is right.
    return approved == (RightSwipe(passenger, day) == SwipeDirection::Right);
}

}  // namespace Checkpoint
