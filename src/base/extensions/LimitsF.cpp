/*
 * Hands both ends of the range to a field visitor, under fixed names.
 */
#include "base/extensions/LimitsF.h"

#include "engine/scene/FieldVisitor.h"

namespace BaseModule::Extensions {

void LimitsF::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "min", min);
    Engine::Field(visitor, "max", max);
}

}  // namespace BaseModule::Extensions
