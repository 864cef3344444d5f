#include "engine/core/VirtualClock.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/SystemClock.h"

namespace Engine {

VirtualClock::VirtualClock() : VirtualClock(SystemClock::UtcNowSeconds()) {}

int64_t VirtualClock::TicksMs() const {
    // Frame lengths such as 1/60 s are not exact in binary, so their sum can land a hair under a
    // millisecond boundary it truly reaches; a nanosecond of slack counts it as reached.
    constexpr double slackMs = 1e-6;
    return static_cast<int64_t>(std::floor(_elapsed * 1000.0 + slackMs));
}

void VirtualClock::AdvanceFrame(double seconds) {
    if (!(seconds >= 0))
        throw std::invalid_argument("VirtualClock::AdvanceFrame: ticks cannot go back");
    // Kahan summation: carry the rounding error of each addition into the next.
    double corrected = seconds - _elapsedError;
    double sum = _elapsed + corrected;
    _elapsedError = (sum - _elapsed) - corrected;
    _elapsed = sum;
}

}  // namespace Engine
