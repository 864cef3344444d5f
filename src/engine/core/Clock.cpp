/*
 * Routes the current-clock lookup and a dying clock's unhooking through EngineContext.
 */
#include "engine/core/Clock.h"

#include "engine/loop/EngineContext.h"

namespace Engine {

Clock::~Clock() {
    EngineContext::Unhook(this);
}

Clock& Clock::Current() {
    return EngineContext::Current().GetClock();
}

}  // namespace Engine
