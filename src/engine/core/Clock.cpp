#include "engine/core/Clock.h"

#include "engine/core/SystemClock.h"

namespace Engine {

namespace {
Clock* g_current = nullptr;

SystemClock& DefaultClock() {
    static SystemClock clock;
    return clock;
}
}  // namespace

Clock& Clock::Current() {
    return g_current ? *g_current : DefaultClock();
}

void Clock::SetCurrent(Clock* clock) {
    g_current = clock;
}

}  // namespace Engine
