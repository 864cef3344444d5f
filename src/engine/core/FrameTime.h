#pragma once

#include <cstdint>

namespace Engine {

/// Game time as the frame loop has advanced it (see Time).
struct FrameTime {
    float delta = 0;
    float unscaledDelta = 0;
    double sinceStart = 0;
    double unscaledSinceStart = 0;
    float scale = 1;
    uint64_t frames = 0;
};

}  // namespace Engine
