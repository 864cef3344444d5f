/*
 * Registers the lobby's component types with the engine's registry in one call. Each type needs
 * its full header here, as Register is a template instantiated with it, so a new component takes
 * both an include and a line below.
 */
#include "lobby/LobbyComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "lobby/CoinsPlate.h"
#include "lobby/CustomizableUnit.h"
#include "lobby/CustomizationBody.h"
#include "lobby/CustomizeWarning.h"
#include "lobby/LobbyController.h"
#include "lobby/LobbyWindow.h"
#include "lobby/PlaneItem.h"
#include "lobby/RowLayout.h"
#include "lobby/StoreListItem.h"

namespace Checkpoint {

void RegisterLobbyComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Lobby::LobbyController>();
    registry.Register<Lobby::LobbyWindow>();
    registry.Register<Lobby::StoreListItem>();
    registry.Register<Lobby::CustomizeWarning>();
    registry.Register<Lobby::CoinsPlate>();
    registry.Register<Lobby::PlaneItem>();
    registry.Register<Lobby::RowLayout>();
    registry.Register<Lobby::CustomizationBody>();
    // Registered under its own type; its base, MovableUnit, is not registered by this function.
    registry.Register<Lobby::CustomizableUnit>();
}

}  // namespace Checkpoint
