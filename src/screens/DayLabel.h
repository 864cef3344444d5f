#pragma once

#include <cstdint>
#include <string>

namespace Checkpoint::Windows {

/// "DAY {0}" for a day number, as the game and result screens show it.
std::string DayText(int32_t day);

}  // namespace Checkpoint::Windows
