#pragma once

namespace Engine {
class FieldVisitor;
}

namespace BaseModule::Extensions {

/// A closed range of floats, set by designers on components and configuration assets.
struct LimitsF {
    float min = 0;
    float max = 0;

    float Avarage() const { return (min + max) * 0.5f; }
    bool InLimmits(float value) const { return min <= value && value <= max; }

    void VisitFields(Engine::FieldVisitor& visitor);
};

}  // namespace BaseModule::Extensions
