#pragma once

#include <filesystem>
#include <string>

#include "engine/loop/Runtime.h"

namespace Checkpoint {

struct GameOptions {
    std::filesystem::path resources;
    /// The preference store to use; the host does not own it.
    Engine::PreferenceStore* preferences = nullptr;
    /// How sprites are read; none reads only their sizes, for runs without a window. Not owned.
    Engine::ImageLoader* images = nullptr;
    std::string language = "en";
    /// Where the analytics services' stand-ins write their JSON lines; empty: nowhere.
    std::filesystem::path analytics;
    std::string sceneName = "Main";
    /// The backend's device; none: silence and the system's clock. Not owned.
    Engine::Platform* platform = nullptr;
    /// Where the device's identifier is kept; none: no identifier.
    std::filesystem::path deviceIdentifierFolder{};
    /// The scene's roots marked "afterFirstFrame" (the checkpoint's desk, the sounds) come once the
    /// first frame is shown (see Engine::RuntimeOptions).
    bool rootsAfterFirstFrame = false;
};

/// The game put together: the engine's runtime, the game's component types and the main scene.
/// A backend drives `Loop()`; tests make one in-process and step it headless.
class GameHost {
public:
    explicit GameHost(const GameOptions& options);

    Engine::Scene& GetScene() { return _runtime.GetScene(); }
    Engine::EngineLoop& Loop() { return _runtime.Loop(); }
    Engine::InputQueue& Input() { return _runtime.Input(); }
    Engine::TemplateLibrary& Templates() { return _runtime.Templates(); }
    const Engine::Resources& GetResources() const { return _runtime.GetResources(); }
    Engine::AssetLibrary& Assets() { return _runtime.Assets(); }

private:
    Engine::Runtime _runtime;
};

}  // namespace Checkpoint
