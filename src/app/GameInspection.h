#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class DumpWriter;
}

namespace Checkpoint {

/// What a host outside the game (the browser page, its tests and QA) may ask the running game, so
/// that the host reaches no deeper than the game's top layer.
namespace GameInspection {

/// The game's dump keys, as a script's dump has them, and the "desk" key.
void RegisterOn(Engine::DumpWriter& dump);

/// The dump's "desk" key: whether the passenger at the desk waits for a swipe, and which swipe is
/// right, so a test can play a day as a careful player would.
std::string DeskJson();

/// A stored integer whose value outside [min, max] is damaged storage, not progress.
struct StoredRange {
    std::string key;
    int32_t min;
    int32_t max;
};

/// The day and the coin balance: below their ranges the profile's defaults are used.
std::vector<StoredRange> ProgressRanges();

/// "progress_not_kept" in the game's language: progress cannot be kept.
std::string ProgressNotKeptText();

}  // namespace GameInspection

}  // namespace Checkpoint
