/*
 * Enters the library's component types in the registry the caller passes, one call for each type.
 * Nothing is returned or kept here: the registry itself carries the result. Types are given as
 * template arguments, not by name or instance, so adding a component takes both its header among
 * the includes and a Register line of its own, and one left out of the list is not registered by
 * this function.
 */
#include "base/BaseComponents.h"

#include "base/localization/LocalizationManager.h"
#include "base/localization/LocalizedButton.h"
#include "base/localization/LocalizedImage.h"
#include "base/localization/LocalizedText.h"
#include "base/pool/ObjectsPool.h"
#include "base/pool/PoolObject.h"
#include "base/tools/CameraFollower.h"
#include "base/tools/ColliderToMesh.h"
#include "base/tools/ResourceManager.h"
#include "base/ui/PageScrollRect.h"
#include "base/ui/ProgressBar.h"
#include "base/ui/UIClickHandler.h"
#include "base/ui/Window.h"
#include "base/ui/WindowsManager.h"
#include "engine/assets/ComponentRegistry.h"

namespace BaseModule {

void RegisterBaseComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Windows::Window>();
    registry.Register<Windows::WindowsManager>();
    registry.Register<Camera::CameraFollower>();
    registry.Register<Tools::ResourceManager>();
    registry.Register<Tools::ColliderToMesh>();
    registry.Register<Pool::ObjectsPool>();
    registry.Register<Pool::PoolObject>();
    registry.Register<Tools::UI::PageScrollRect>();
    registry.Register<Tools::UI::ProgressBar>();
    registry.Register<Tools::UI::UIClickHandler>();
    registry.Register<Localization::LocalizationManager>();
    registry.Register<Localization::LocalizedText>();
    registry.Register<Localization::LocalizedImage>();
    registry.Register<Localization::LocalizedButton>();
}

}  // namespace BaseModule
