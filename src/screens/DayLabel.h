#pragma once

#include <cstdint>
#include <string>

namespace Checkpoint::Windows {

/// "DAY {0}" for a day number in the device's language, as the game, result and lobby screens show it.
std::string DayText(int32_t day);

}  // namespace Checkpoint::Windows
