#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"
#include "support/InspectingRenderer.h"

namespace Testing {

/// Where a test writes its screenshots: $CHECKPOINT_SCREENSHOTS, or `name` in the build tree's
/// `screenshots/` (never the source tree, whatever folder the test starts in).
inline std::filesystem::path ScreenshotFolder(const std::string& name) {
    const char* chosen = std::getenv("CHECKPOINT_SCREENSHOTS");
    std::filesystem::path folder = chosen && *chosen ? std::filesystem::path(chosen)
                                                     : std::filesystem::path(CHECKPOINT_SCREENSHOTS_DIR) / name;
    std::filesystem::create_directories(folder);
    return folder;
}

/// The whole game in the window (run with SDL_VIDEODRIVER=offscreen), stepped at 30 frames a second,
/// driven through the input queue like a finger; the screenshot tests' common ground.
class WindowedGame {
public:
    static constexpr float kFrame = 1.0f / 30.0f;

    /// The profile the game starts from; set values in it before `Start`.
    Engine::MemoryPreferenceStore& Store() { return _store; }

    /// Starts the real scene on `Store()` in `language`.
    void Start(const std::string& language = "en") {
        Checkpoint::GameOptions options;
        options.resources = CHECKPOINT_SOURCE_DIR "/resources";
        options.preferences = &_store;
        options.images = _backend.Images();
        options.platform = &_backend;
        options.language = language;
        _host = std::make_unique<Checkpoint::GameHost>(options);
        _host->Loop().SetRenderer(&_renderer);
    }

    Checkpoint::GameHost& Host() { return *_host; }

    void Frame() { _host->Loop().RunFrame(kFrame); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !condition(); ++i)
            Frame();
        return condition();
    }

    /// A press and, a frame later, a release at the centre of the object at `path`; then `after` frames.
    void Click(const std::string& path, int after = 2) {
        // After a closed pop-up's hold on presses, as a player's next tap comes.
        while (Engine::Input::ArePointerPressesHeld())
            Frame();
        Engine::GameObject* object = _host->GetScene().Find(path);
        ASSERT_NE(object, nullptr) << path;
        Engine::Vector2 centre = Engine::RectLayout::ScreenRectOf(*object).Center();
        _host->Input().Push(Engine::InputEvent::Pointer(Engine::InputEvent::Type::PointerDown, centre));
        Frame();
        _host->Input().Push(Engine::InputEvent::Pointer(Engine::InputEvent::Type::PointerUp, centre));
        Frames(after);
    }

    /// A finger drag across the middle of the screen over several frames, as a player swipes.
    void Swipe(bool right) {
        using Type = Engine::InputEvent::Type;
        float direction = right ? 1.0f : -1.0f;
        Engine::InputQueue& input = _host->Input();
        input.Push(Engine::InputEvent::Pointer(Type::PointerDown, {540, 700}));
        Frame();
        for (float step : {120.0f, 260.0f, 380.0f}) {
            input.Push(Engine::InputEvent::Pointer(Type::PointerMove, {540 + direction * step, 705}));
            Frame();
        }
        input.Push(Engine::InputEvent::Pointer(Type::PointerUp, {540 + direction * 420, 710}));
        Frame();
    }

    /// Runs the next frame, saving its picture to `path` and handing it to `check` before it is shown.
    void Capture(const std::filesystem::path& path, std::function<void(const Engine::SdlRenderer&)> check) {
        _renderer.InspectNextFrame(
            [path = path.string(), check = std::move(check)](const Engine::SdlRenderer& renderer) {
                EXPECT_EQ(renderer.SaveScreenshot(path), "") << path;
                if (check)
                    check(renderer);
            });
        Frame();
    }

private:
    Engine::SdlBackend _backend{Engine::SdlBackendOptions{540, 960}};
    Engine::MemoryPreferenceStore _store;  // before the game, which saves to it when it ends
    std::unique_ptr<Checkpoint::GameHost> _host;
    InspectingRenderer _renderer{_backend.GetRenderer()};
};

}  // namespace Testing
