// The settings pop-up in the window (offscreen), opened from the lobby's gear through the input path,
// in both languages: a screenshot of each, checked for the texts and for what a finger must reach.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "data/PreferenceKeys.h"
#include "engine/backends/sdl/SdlRenderer.h"
#include "engine/core/math/Color32.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "game-support/WindowedGame.h"

namespace Checkpoint::Windows {
namespace {

/// A finger's target on a 390-point-wide phone: at least 44 points, in logical pixels.
constexpr float kFingerTarget = 44.0f * 1080.0f / 390.0f;

class SettingsScreenshotsTest : public testing::TestWithParam<const char*>, protected Testing::WindowedGame {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    std::string TextAt(const std::string& path) {
        Engine::GameObject* object = Engine::Scene::Current()->Find("WindowsManager/Settings/Card/" + path);
        return object ? object->GetComponent<Engine::Text>()->text : "(none at " + path + ")";
    }
    Engine::Rect RectOf(const std::string& path) {
        return Engine::RectLayout::ScreenRectOf(*Engine::Scene::Current()->Find(path));
    }
};

TEST_P(SettingsScreenshotsTest, TheGearOpensThePopUpWithBothTogglesNamedAndWithinAFingersReach) {
    const std::string language = GetParam();
    Store().SetInt(PreferenceKeys::LicenseAgreementShown, 1);
    Store().SetInt(PreferenceKeys::VibroEnabled, 0);
    Start(language);
    Frames(3);
    Click("WindowsManager/Lobby/TopBar/SettingsButton", 10);

    const bool ru = language == "ru";
    EXPECT_EQ(TextAt("Title"), ru ? "НАСТРОЙКИ" : "SETTINGS");
    EXPECT_EQ(TextAt("SoundToggle/Label"), ru ? "Звук" : "Sound");
    EXPECT_EQ(TextAt("VibrationToggle/Label"), ru ? "Вибрация" : "Vibration");
    EXPECT_EQ(TextAt("DoneButton/Label"), ru ? "ЗАКРЫТЬ" : "CLOSE");
    for (const char* path :
         {"WindowsManager/Lobby/TopBar/SettingsButton", "WindowsManager/Settings/Card/SoundToggle",
          "WindowsManager/Settings/Card/VibrationToggle", "WindowsManager/Settings/Card/DoneButton"}) {
        Engine::Rect rect = RectOf(path);
        EXPECT_GE(rect.width, kFingerTarget) << path;
        EXPECT_GE(rect.height, kFingerTarget) << path;
    }

    std::filesystem::path shot =
        Testing::ScreenshotFolder("settings-screenshots") / ("settings-" + language + ".png");
    Engine::Rect soundBox = RectOf("WindowsManager/Settings/Card/SoundToggle/Box");
    Engine::Rect vibrationBox = RectOf("WindowsManager/Settings/Card/VibrationToggle/Box");
    // The check mark's corner (27, 47 of the 64-unit picture, y down), which its stroke covers.
    auto corner = [](Engine::Rect box) {
        return Engine::Vector2{box.x + box.width * 27 / 64, box.y + box.height * (64 - 47) / 64};
    };
    Capture(shot, [on = corner(soundBox), off = corner(vibrationBox)](const Engine::SdlRenderer& renderer) {
        // The stored flags: sound on (the check mark's green), vibration off (a white box).
        Engine::Color32 checked = renderer.ReadPixel(on);
        Engine::Color32 empty = renderer.ReadPixel(off);
        EXPECT_GT(checked.g, checked.r + 40) << "the sound box is checked";
        EXPECT_GT(empty.r, 200) << "the vibration box is empty";
        EXPECT_GT(empty.g, 200);
    });
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SettingsScreenshotsTest, testing::Values("en", "ru"));

}  // namespace
}  // namespace Checkpoint::Windows
