/*
 * Fills a default-constructed GameConfig from its named asset through the given resources.
 */
#include "catalogue/GameConfig.h"

namespace Checkpoint {

GameConfig GameConfig::Load(const Engine::Resources& resources) {
    GameConfig config;
    resources.LoadConfig(AssetName, config);
    return config;
}

}  // namespace Checkpoint
