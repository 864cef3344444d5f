#include "base/extensions/LimitsInt.h"

#include <limits>

#include "engine/core/Random.h"
#include "engine/scene/FieldVisitor.h"

namespace BaseModule::Extensions {

float LimitsInt::Avarage() const {
    // Summed in 64 bits so that ranges near the int32 ends do not overflow.
    return static_cast<float>((int64_t{min} + max) / 2);
}

int32_t LimitsInt::Random() const {
    // The shared draw excludes its upper end, so the range asks for max + 1. When that does not fit,
    // the reversed form (uniform over b+1 .. a) covers the same numbers.
    if (max < std::numeric_limits<int32_t>::max())
        return Engine::Random::Range(min, max + 1);
    if (min > std::numeric_limits<int32_t>::min())
        return Engine::Random::Range(max, min - 1);
    return static_cast<int32_t>(Engine::Random::NextUInt());
}

void LimitsInt::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "min", min);
    Engine::Field(visitor, "max", max);
}

}  // namespace BaseModule::Extensions
