#include "engine/core/SystemClock.h"

namespace Engine {

int64_t SystemClock::TicksMs() const {
    auto elapsed = std::chrono::steady_clock::now() - _start;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
}

double SystemClock::UtcNowSeconds() {
    // The system clock counts from the Unix epoch by definition since C++20.
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace Engine
