/*
 * Tells the engine which component and animation behaviour types the game uses. Components go into
 * the registry the caller passes; behaviours go into the one StateBehaviourRegistry::Current()
 * returns at the time of the call. The types are given as template arguments, which is why their
 * headers are included above. A new type needs its include and a line in the matching group.
 */
#include "app/GameComponents.h"

#include "app/ApplicationController.h"
#include "app/GameSounds.h"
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
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "gameplay/CustomOfficer.h"
#include "gameplay/GameController.h"
#include "gameplay/MovableUnit.h"
#include "gameplay/Passenger.h"
#include "gameplay/ProhibitedItem.h"
#include "gameplay/StartWaypoint.h"
#include "gameplay/SwipeController.h"
#include "gameplay/Waypoint.h"
#include "gameplay/XRayReplacement.h"
#include "gameplay/XRayViewTransition.h"
#include "gameplay/behaviours/ArestedAnimationBehaviour.h"
#include "gameplay/behaviours/FinishAnimationBehaviour.h"
#include "gameplay/behaviours/HideStampBehaviour.h"
#include "gameplay/behaviours/IdleSwitcher.h"
#include "gameplay/behaviours/InitialAnimationFinished.h"
#include "gameplay/behaviours/PutStampBehaviour.h"
#include "gameplay/behaviours/RandomAnimationSwitcher.h"
#include "lobby/CoinsPlate.h"
#include "lobby/CustomizableUnit.h"
#include "lobby/CustomizationBody.h"
#include "lobby/CustomizeWarning.h"
#include "lobby/LobbyController.h"
#include "lobby/LobbyWindow.h"
#include "lobby/ObjectsFactory.h"
#include "lobby/PlaneItem.h"
#include "lobby/RowLayout.h"
#include "screens/CentredRow.h"
#include "lobby/StoreListItem.h"
#include "screens/GameWindow.h"
#include "screens/LicenseAgreementWindow.h"
#include "screens/MostWantedCapturedWindow.h"
#include "screens/MostWantedWindow.h"
#include "screens/ProhibitedItemsWindow.h"
#include "screens/ResultWindow.h"
#include "screens/SettingsButton.h"
#include "screens/SettingsWindow.h"
#include "screens/TextUnderline.h"
#include "statistics/Statistic.h"
#include "screens/PauseWindow.h"
#include "screens/QuitQuestionWindow.h"
#include "gameplay/SwipeFollower.h"

namespace Checkpoint {

// The two groups have different targets: the argument decides only where components go. A caller
// that wants the behaviours in a particular registry must have made it current before this call.
void RegisterComponents(Engine::ComponentRegistry& registry) {
    // The base window type has its own entry beside the windows built on it, such as LobbyWindow
    // and ResultWindow, which are listed separately further down.
    registry.Register<BaseModule::Windows::Window>();
    registry.Register<BaseModule::Windows::WindowsManager>();
    // The start-up component. Its OnCreate throws if its reference to a WindowsManager is empty,
    // so a scene that uses it needs the manager registered above as well.
    registry.Register<ApplicationController>();
    registry.Register<GameSounds>();
    registry.Register<Windows::SettingsWindow>();
    registry.Register<Windows::SettingsButton>();
    registry.Register<BaseModule::Camera::CameraFollower>();
    registry.Register<BaseModule::Tools::ResourceManager>();
    registry.Register<BaseModule::Tools::ColliderToMesh>();
    registry.Register<BaseModule::Pool::ObjectsPool>();
    registry.Register<BaseModule::Pool::PoolObject>();
    registry.Register<BaseModule::Tools::UI::PageScrollRect>();
    registry.Register<BaseModule::Tools::UI::ProgressBar>();
    registry.Register<BaseModule::Tools::UI::UIClickHandler>();
    registry.Register<BaseModule::Localization::LocalizationManager>();
    registry.Register<BaseModule::Localization::LocalizedText>();
    registry.Register<BaseModule::Localization::LocalizedImage>();
    registry.Register<BaseModule::Localization::LocalizedButton>();
    registry.Register<Lobby::ObjectsFactory>();
    // ApplicationController looks this one up through Instance() and hides its object while the
    // licence terms are the first screen.
    registry.Register<Lobby::LobbyController>();
    // The first window opened once the licence agreement has been shown. The bot in Autoplay
    // starts its days from this window's play button and ends its run here.
    registry.Register<Lobby::LobbyWindow>();
    registry.Register<Lobby::StoreListItem>();
    registry.Register<Lobby::CustomizeWarning>();
    registry.Register<Lobby::CoinsPlate>();
    registry.Register<Lobby::PlaneItem>();
    registry.Register<Lobby::RowLayout>();
    registry.Register<Lobby::CustomizationBody>();
    registry.Register<Lobby::CustomizableUnit>();
    registry.Register<Waypoints::Waypoint>();
    registry.Register<Waypoints::StartWaypoint>();
    registry.Register<Units::MovableUnit>();
    // The bot passes a passenger's name and item type to RightSwipe to find the correct direction.
    registry.Register<Units::Passenger>();
    registry.Register<SwipeController>();
    // Autoplay reaches this through Instance() for the day's rules, the current passenger and the
    // verdict on a swipe.
    registry.Register<GameController>();
    registry.Register<CustomOfficer>();
    registry.Register<XRayReplacement>();
    registry.Register<XRayViewTransition>();
    registry.Register<ProhibitedItem>();
    registry.Register<Windows::ProhibitedItemsWindow>();
    registry.Register<Windows::MostWantedWindow>();
    registry.Register<Windows::MostWantedCapturedWindow>();
    // Autoplay counts the lit stars of this window for the day's line and leaves through its next
    // button.
    registry.Register<Windows::ResultWindow>();
    registry.Register<Windows::GameWindow>();
    // The first window opened while the licence agreement has not been shown yet; its play button
    // comes after its toggle in the bot's order of taps.
    registry.Register<Windows::LicenseAgreementWindow>();
    registry.Register<Windows::CentredRow>();
    registry.Register<Windows::TextUnderline>();
    registry.Register<Statistics::Statistic>();
    registry.Register<Windows::PauseWindow>();
    registry.Register<Windows::QuitQuestionWindow>();
    registry.Register<SwipeFollower>();

    // Held by reference, so the calls below fill the current registry itself and not a copy. These
    // types are kept apart from the components above and do not go into the registry passed in.
    Engine::StateBehaviourRegistry& behaviours = Engine::StateBehaviourRegistry::Current();
    behaviours.Register<AnimationBehaviours::ArestedAnimationBehaviour>();
    behaviours.Register<AnimationBehaviours::FinishAnimationBehaviour>();
    behaviours.Register<AnimationBehaviours::HideStampBehaviour>();
    behaviours.Register<AnimationBehaviours::InitialAnimationFinished>();
    behaviours.Register<AnimationBehaviours::PutStampBehaviour>();
    behaviours.Register<AnimationBehaviours::IdleSwitcher>();
    behaviours.Register<AnimationBehaviours::RandomAnimationSwitcher>();
}

}  // namespace Checkpoint
