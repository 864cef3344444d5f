#include "app/GameComponents.h"

#include "app/ApplicationController.h"
#include "app/Window.h"
#include "app/WindowsManager.h"
#include "base/tools/CameraFollower.h"
#include "base/tools/ResourceManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/EngineComponents.h"
#include "lobby/ObjectsFactory.h"

namespace Checkpoint {

void RegisterComponents(Engine::ComponentRegistry& registry) {
    Engine::RegisterEngineComponents(registry);
    registry.Register<BaseModule::Windows::Window>();
    registry.Register<BaseModule::Windows::WindowsManager>();
    registry.Register<ApplicationController>();
    registry.Register<BaseModule::Camera::CameraFollower>();
    registry.Register<BaseModule::Tools::ResourceManager>();
    registry.Register<Lobby::ObjectsFactory>();
}

}  // namespace Checkpoint
