#pragma once

#include <span>
#include <string_view>

#include "gameplay/ItemType.h"
#include "gameplay/SwipeDirection.h"

namespace Checkpoint {

/// What the desk knows of the passenger standing at it.
struct DeskPassenger {
    std::string_view name;
    ItemType item = ItemType::None;
};

/// What the day asks of the desk: the prohibited kinds and the wanted person's name (empty on a day
/// without one).
struct DeskDay {
    std::span<const ItemType> prohibited;
    std::string_view wantedName;
};

/// The swipe that is right for the passenger at the desk: `Left` (turn back) for anyone whose name is
/// the wanted name, whatever they carry, and for anyone carrying a prohibited kind; `Right` (let
/// through) for everyone else. Every passenger sharing the wanted name is the wanted person. The game
/// screen judges by it, and the bot and the page's hooks ask it.
SwipeDirection RightSwipe(const DeskPassenger& passenger, const DeskDay& day);

/// Whether the passenger is the wanted person: their name is the wanted name, as plain strings.
bool IsWantedPerson(const DeskPassenger& passenger, const DeskDay& day);

/// Whether a decision (true: let through) is the right one, by the same rule.
bool IsRightDecision(bool approved, const DeskPassenger& passenger, const DeskDay& day);

/// Whether `item` is one of the day's prohibited kinds.
bool IsProhibited(ItemType item, std::span<const ItemType> prohibited);

}  // namespace Checkpoint
