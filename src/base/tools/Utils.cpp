#include "base/tools/Utils.h"

#include <algorithm>
#include <limits>

#include "engine/core/Clock.h"

namespace BaseModule::Tools {

int32_t Utils::GetUnixSeconds() {
    double seconds = Engine::Clock::Current().WallTimeSeconds();
    // Converting a double outside int32's range is undefined; pin it to the ends instead (early 2038 on).
    seconds = std::clamp(seconds, double{std::numeric_limits<int32_t>::min()},
                         double{std::numeric_limits<int32_t>::max()});
    return static_cast<int32_t>(seconds);
}

}  // namespace BaseModule::Tools
