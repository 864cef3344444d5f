/*
 * Forwards static calls to the generator in the current engine context, so one caller's draw
 * shifts what the next caller gets.
 */
#include "engine/core/Random.h"

#include "engine/core/RandomGenerator.h"
#include "engine/loop/EngineContext.h"

namespace Engine {

namespace {
RandomGenerator& Shared() {
    return EngineContext::Current().random;
}
}  // namespace

void Random::InitState(uint32_t seed) {
    // Overwrites the context's generator in place, so its old position is lost.
    Shared() = RandomGenerator(seed);
}

uint32_t Random::NextUInt() {
    return Shared().NextUInt();
}

int32_t Random::Range(int32_t a, int32_t b) {
    return Shared().Range(a, b);
}

float Random::Range(float a, float b) {
    return Shared().Range(a, b);
}

float Random::Value() {
    return Shared().Value();
}

}  // namespace Engine
