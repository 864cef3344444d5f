/*
 * Fills a default-made config from the resources under its asset name.
 */
#include "lobby/GameConfig.h"

namespace Checkpoint::Lobby {

GameConfig GameConfig::Load(const Engine::Resources& resources) {
    GameConfig config;
    resources.LoadConfig(AssetName, config);
    return config;
}

}  // namespace Checkpoint::Lobby
