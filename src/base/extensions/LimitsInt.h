#pragma once

#include <cstdint>

namespace Engine {
class FieldVisitor;
}

namespace BaseModule::Extensions {

/// A closed range of whole numbers, set by designers on components and configuration assets.
struct LimitsInt {
    int32_t min = 0;
    int32_t max = 0;

    /// The midpoint in whole-number arithmetic, truncated towards zero: 1..2 gives 1, -3..0 gives -1.
    float Avarage() const;
    /// A draw of the shared generator, uniform over min..max with both ends included.
    int32_t Random() const;
    bool InLimmits(int32_t value) const { return min <= value && value <= max; }

    void VisitFields(Engine::FieldVisitor& visitor);
};

}  // namespace BaseModule::Extensions
