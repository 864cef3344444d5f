#include "engine/core/Time.h"

#include <stdexcept>

namespace Engine {

namespace {
struct FrameTime {
    float delta = 0;
    float unscaledDelta = 0;
    double sinceStart = 0;
    double unscaledSinceStart = 0;
    float scale = 1;
    uint64_t frames = 0;
};

FrameTime g_time;
}  // namespace

float Time::DeltaTime() {
    return g_time.delta;
}

float Time::UnscaledDeltaTime() {
    return g_time.unscaledDelta;
}

double Time::TimeSinceStart() {
    return g_time.sinceStart;
}

double Time::UnscaledTimeSinceStart() {
    return g_time.unscaledSinceStart;
}

float Time::TimeScale() {
    return g_time.scale;
}

void Time::SetTimeScale(float scale) {
    if (!(scale >= 0))
        throw std::invalid_argument("Time::SetTimeScale: the scale must not be negative");
    g_time.scale = scale;
}

uint64_t Time::FrameCount() {
    return g_time.frames;
}

void Time::BeginFrame(float unscaledDelta) {
    if (!(unscaledDelta >= 0))
        throw std::invalid_argument("Time::BeginFrame: a frame cannot last less than 0");
    g_time.unscaledDelta = unscaledDelta;
    g_time.delta = unscaledDelta * g_time.scale;
    g_time.unscaledSinceStart += unscaledDelta;
    g_time.sinceStart += g_time.delta;
    ++g_time.frames;
}

void Time::Reset() {
    g_time = FrameTime{};
}

}  // namespace Engine
