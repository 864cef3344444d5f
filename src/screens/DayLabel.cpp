#include "screens/DayLabel.h"

#include "engine/core/Format.h"

namespace Checkpoint::Windows {

std::string DayText(int32_t day) {
    return Engine::Format("DAY {0}", day);
}

}  // namespace Checkpoint::Windows
