#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameHost.h"
#include "data/PreferenceKeys.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"

namespace Testing {

/// The whole game in-process without a window: the real scene from a resource folder, a fresh
/// in-memory profile (terms already agreed), the headless backend's fixed step and virtual clock,
/// and input pushed through the host's queue like a player's finger. Analytics are written to
/// `analytics` when one is given.
class HeadlessGame {
public:
    /// `store`, when given, is the profile to start from (not owned; the terms flag is set in it
    /// unless `agreeToTerms` is false, for a first start).
    explicit HeadlessGame(std::filesystem::path resources = CHECKPOINT_SOURCE_DIR "/resources",
                          Engine::PreferenceStore* store = nullptr, std::filesystem::path analytics = {},
                          bool agreeToTerms = true, std::string language = "en") {
        Engine::PreferenceStore& profile = store ? *store : _store;
        if (agreeToTerms)
            profile.SetInt(Checkpoint::PreferenceKeys::LicenseAgreementShown, 1);
        Checkpoint::GameOptions options;
        options.resources = std::move(resources);
        options.preferences = &profile;
        options.analytics = std::move(analytics);
        options.language = std::move(language);
        options.platform = &_backend;
        _host = std::make_unique<Checkpoint::GameHost>(options);
    }

    Checkpoint::GameHost& Host() { return *_host; }
    Engine::HeadlessBackend& Backend() { return _backend; }
    Engine::MemoryPreferenceStore& Store() { return _store; }
    long Frames() const { return _frames; }

    void Frame() {
        _backend.Step(_host->Loop());
        ++_frames;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    /// Runs frames until `condition` holds, checked before each; false if it still does not after
    /// `maxSeconds` of frames.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds) {
        int limit = static_cast<int>(maxSeconds / Engine::HeadlessBackend::kStep);
        for (int i = 0; i < limit; ++i) {
            if (condition())
                return true;
            Frame();
        }
        return condition();
    }
    /// A press, moves and a release of the pointer across the lower middle of the screen, one a frame,
    /// as a player swipes to let a passenger through (right) or turn them back (left).
    void Swipe(bool right) {
        using Type = Engine::InputEvent::Type;
        float width = static_cast<float>(Engine::Input::ScreenWidth());
        Engine::Vector2 from{width * 0.5f, 700};
        Engine::Vector2 reach{(right ? 1.0f : -1.0f) * width * 0.35f, 10};
        Engine::InputQueue& input = _host->Input();
        input.Push(Engine::InputEvent::Pointer(Type::PointerDown, from));
        Frame();
        for (int i = 1; i <= kMoveFrames; ++i) {
            input.Push(
                Engine::InputEvent::Pointer(Type::PointerMove, from + reach * (i / (kMoveFrames + 1.0f))));
            Frame();
        }
        input.Push(Engine::InputEvent::Pointer(Type::PointerUp, from + reach));
        Frame();
    }

    /// A press and a release at the centre of the element at `path` (names from the scene root), a
    /// frame each, then one more frame, as a player taps a button: after a closed pop-up's hold on
    /// presses, as a player's next tap comes.
    void Click(const std::string& path) {
        using Type = Engine::InputEvent::Type;
        while (Engine::Input::ArePointerPressesHeld())
            Frame();
        Engine::GameObject* object = _host->GetScene().Find(path);
        if (!object)
            throw std::runtime_error("no object at " + path);
        Engine::Vector2 centre = Engine::RectLayout::ScreenRectOf(*object).Center();
        _host->Input().Push(Engine::InputEvent::Pointer(Type::PointerDown, centre));
        Frame();
        _host->Input().Push(Engine::InputEvent::Pointer(Type::PointerUp, centre));
        Frames(2);
    }

    /// A key pressed for a frame and released, then one more frame, as a player taps it.
    void Key(Engine::KeyCode key) {
        using Type = Engine::InputEvent::Type;
        _host->Input().Push(Engine::InputEvent::Key(Type::KeyDown, key));
        Frame();
        _host->Input().Push(Engine::InputEvent::Key(Type::KeyUp, key));
        Frames(2);
    }

private:
    static constexpr int kMoveFrames = 4;

    // The backend first: the host's run keeps its virtual clock and plays into it.
    Engine::HeadlessBackend _backend;
    Engine::MemoryPreferenceStore _store;
    std::unique_ptr<Checkpoint::GameHost> _host;
    long _frames = 0;
};

}  // namespace Testing
