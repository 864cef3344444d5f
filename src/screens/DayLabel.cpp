/*
 * Formats a day number through the localized text lookup, passing English wording too.
 */
#include "screens/DayLabel.h"

#include "screens/LocalizedTexts.h"

namespace Checkpoint::Windows {

std::string DayText(int32_t day) {
    return LocalizedOr("day_number", "DAY {0}", {std::to_string(day)});
}

}  // namespace Checkpoint::Windows
