/*
 * Makes the screen classes known to the engine's component registry, one Register call per type.
 * Windows stand beside plain components such as SettingsButton and TextUnderline, which sit on
 * objects inside a screen.
 */
#include "screens/ScreenComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "screens/CentredRow.h"
#include "screens/GameWindow.h"
#include "screens/LicenseAgreementWindow.h"
#include "screens/MostWantedCapturedWindow.h"
#include "screens/MostWantedWindow.h"
#include "screens/PauseWindow.h"
#include "screens/ProhibitedItemsWindow.h"
#include "screens/QuitQuestionWindow.h"
#include "screens/ResultWindow.h"
#include "screens/SettingsButton.h"
#include "screens/SettingsWindow.h"
#include "screens/TextUnderline.h"

namespace Checkpoint {

// Types are given as template arguments, so nothing is discovered automatically: a new class gets
// registered here only through a line of its own, with its header included above.
void RegisterScreenComponents(Engine::ComponentRegistry& registry) {
    registry.Register<Windows::SettingsWindow>();
    registry.Register<Windows::SettingsButton>();
    registry.Register<Windows::ProhibitedItemsWindow>();
    registry.Register<Windows::MostWantedWindow>();
    registry.Register<Windows::MostWantedCapturedWindow>();
    registry.Register<Windows::ResultWindow>();
    registry.Register<Windows::GameWindow>();
    registry.Register<Windows::LicenseAgreementWindow>();
    registry.Register<Windows::CentredRow>();
    registry.Register<Windows::TextUnderline>();
    registry.Register<Windows::PauseWindow>();
    registry.Register<Windows::QuitQuestionWindow>();
}

}  // namespace Checkpoint
