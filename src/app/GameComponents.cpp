#include "app/GameComponents.h"

#include "app/ApplicationController.h"
#include "app/GameSounds.h"
#include "base/BaseComponents.h"
#include "catalogue/CatalogueComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "gameplay/GameplayComponents.h"
#include "lobby/LobbyComponents.h"
#include "screens/ScreenComponents.h"
#include "statistics/StatisticsComponents.h"

namespace Checkpoint {

// Each folder registers its own types, so this file compiles without the game's headers.
void RegisterComponents(Engine::ComponentRegistry& registry) {
    BaseModule::RegisterBaseComponents(registry);
    RegisterCatalogueComponents(registry);
    RegisterGameplayComponents(registry);
    Statistics::RegisterStatisticsComponents(registry);
    RegisterScreenComponents(registry);
    RegisterLobbyComponents(registry);
    registry.Register<ApplicationController>();
    registry.Register<GameSounds>();
}

}  // namespace Checkpoint
