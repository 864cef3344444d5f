#pragma once

#include <string>

#include "base/extensions/LimitsInt.h"
#include "engine/scene/FieldVisitor.h"

namespace Checkpoint {

/// One plane: what a day with it looks like.
struct PlaneConfig {
    std::string name;
    /// How many passengers a day has, both ends included.
    BaseModule::Extensions::LimitsInt passenersRange;
    /// The day's coins: min for no star up to max for three stars.
    BaseModule::Extensions::LimitsInt rewardsRange;

    void VisitFields(Engine::FieldVisitor& visitor) {
        Engine::Field(visitor, "name", name);
        Engine::Field(visitor, "passenersRange", passenersRange);
        Engine::Field(visitor, "rewardsRange", rewardsRange);
    }
};

}  // namespace Checkpoint
