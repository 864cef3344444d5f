/*
 * Keeps the frame times in the current engine context: BeginFrame updates them once per frame and
 * the getters read them back. A new scale leaves the current delta alone until the next
 * BeginFrame.
 */
#include "engine/core/Time.h"

#include <stdexcept>

#include "engine/loop/EngineContext.h"

namespace Engine {

namespace {
FrameTime& T() {
    return EngineContext::Current().time;
}
}  // namespace

float Time::DeltaTime() {
    return T().delta;
}

float Time::UnscaledDeltaTime() {
    return T().unscaledDelta;
}

double Time::TimeSinceStart() {
    return T().sinceStart;
}

double Time::UnscaledTimeSinceStart() {
    return T().unscaledSinceStart;
}

float Time::TimeScale() {
    return T().scale;
}

void Time::SetTimeScale(float scale) {
    // Negated so that NaN, which fails every ordered comparison, is rejected too.
    if (!(scale >= 0))
        throw std::invalid_argument("Time::SetTimeScale: the scale must not be negative");
    T().scale = scale;
}

uint64_t Time::FrameCount() {
    return T().frames;
}

void Time::BeginFrame(float unscaledDelta) {
    if (!(unscaledDelta >= 0))
        throw std::invalid_argument("Time::BeginFrame: a frame cannot last less than 0");
    FrameTime& time = T();
    time.unscaledDelta = unscaledDelta;
    // At scale 0.5 a 0.02 s frame adds 0.01 to sinceStart and 0.02 to unscaledSinceStart.
    time.delta = unscaledDelta * time.scale;
    time.unscaledSinceStart += unscaledDelta;
    time.sinceStart += time.delta;
    ++time.frames;
}

}  // namespace Engine
