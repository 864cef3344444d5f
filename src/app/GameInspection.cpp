/*
 * Turns the running game's state into plain text and number ranges for a host. DeskJson reads the
 * current GameController at each call and keeps nothing between calls, so RegisterOn can hand it
 * over as the section's writer.
 */
#include "app/GameInspection.h"

#include <limits>

#include "app/ScriptCommands.h"
#include "base/localization/LocalizationManager.h"
#include "data/PreferenceKeys.h"
#include "engine/script/DumpWriter.h"
#include "gameplay/DeskRule.h"
#include "gameplay/GameController.h"
#include "gameplay/Passenger.h"

namespace Checkpoint::GameInspection {

void RegisterOn(Engine::DumpWriter& dump) {
    RegisterDumpSections(dump);
    dump.RegisterSection("desk", DeskJson);
}

std::string DeskJson() {
    const GameController* controller = GameController::Instance();
    const Units::Passenger* passenger = controller ? controller->CurrentPassenger() : nullptr;
    // With no controller, no passenger or no action allowed there is no right swipe, so the answer
    // is null.
    if (!passenger || !controller->CanAction())
        return R"({"canAction":false,"rightSwipe":null})";
    bool reject = RightSwipe({passenger->passengerName, passenger->ItemType()},
                             {controller->ProhibitedItems(), controller->MostWantedPassengerName()}) ==
                  SwipeDirection::Left;
    return std::string(R"({"canAction":true,"rightSwipe":")") + (reject ? "left" : "right") + "\"}";
}

// The lower bounds differ: a stored 0 is a valid coin balance but a damaged day, since days start
// at 1.
std::vector<StoredRange> ProgressRanges() {
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    return {{std::string(PreferenceKeys::CurrentLevel), 1, kMost}, {std::string(PreferenceKeys::Coins), 0, kMost}};
}

std::string ProgressNotKeptText() {
    return BaseModule::Localization::LocalizationManager::GetLocalizedValue("progress_not_kept");
}

}  // namespace Checkpoint::GameInspection
