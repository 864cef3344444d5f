#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "catalogue/PlaneConfig.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"

namespace Checkpoint {

/// The designers' day settings, read from the resource folder's "GameConfig" asset.
struct GameConfig {
    static constexpr std::string_view AssetName = "GameConfig";

    /// Days are played with planes[1]; the file must hold at least two.
    std::vector<PlaneConfig> planes;
    /// The coins for catching the wanted person.
    int32_t mostWantedReward = 0;

    /// Reads the asset; throws Engine::LoadError naming the file and the field.
    static GameConfig Load(const Engine::Resources& resources = Engine::Resources::Current());

    /// A wanted person takes part from day 3 on.
    static bool HasWantedPassenger(int32_t level) { return level > 2; }

    void VisitFields(Engine::FieldVisitor& visitor) {
        Engine::Field(visitor, "planes", planes);
        Engine::Field(visitor, "mostWantedReward", mostWantedReward);
    }
};

}  // namespace Checkpoint
