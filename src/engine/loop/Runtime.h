#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ImageHeaderLoader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/input/InputQueue.h"
#include "engine/loop/EngineContext.h"
#include "engine/loop/EngineLoop.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"

namespace Engine {

class Platform;

struct RuntimeOptions {
    std::filesystem::path resources;
    /// The preference store to use; required, not owned.
    PreferenceStore* preferences = nullptr;
    /// How sprites are read; none reads only their sizes, for runs without a window. Not owned.
    ImageLoader* images = nullptr;
    /// The system language to report ("en", "ru").
    std::string language = "en";
    /// The backend's device (sound, clock, opening addresses, ...); none: silence and the system's
    /// clock. Not owned.
    Platform* platform = nullptr;
    /// Where the device's identifier is kept (see Application); none: no identifier.
    std::filesystem::path deviceIdentifierFolder{};
    /// Scenes' roots marked "afterFirstFrame" are built once the first frame is shown rather than with
    /// the others (see TemplateLibrary): for a page, whose first frame waits on everything built.
    bool rootsAfterFirstFrame = false;
};

/// The engine put together for one run: its engine context (application, time, input, random,
/// preferences, resource folder, assets, templates, the systems' state), made fresh on construction
/// and destroyed whole with it, the engine's component types registered, a scene and its frame loop. A
/// backend or a test gets all of it with one object; the game adds its component types through
/// `Components()`.
class Runtime {
public:
    explicit Runtime(const RuntimeOptions& options);
    /// Destroys the scene (its destruction hooks run), then saves pending preferences, as the
    /// platform's quit would, and destroys the context.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Loads `resources/scenes/<name>.json` into the scene; with `rootsAfterFirstFrame`, its roots
    /// marked "afterFirstFrame" come once the loop has shown a frame (EngineLoop::AfterFirstFrameShown).
    void LoadScene(std::string_view name);

    Scene& GetScene() { return _scene; }
    EngineLoop& Loop() { return _loop; }
    InputQueue& Input() { return _input; }
    ComponentRegistry& Components() { return _registry; }
    TemplateLibrary& Templates() { return _templates; }
    const Resources& GetResources() const { return _resources; }
    Resources& GetResources() { return _resources; }
    AssetLibrary& Assets() { return _assets; }
    PreferenceStore& Preferences() { return _preferences; }
    EngineContext& Context() { return _context; }

private:
    /// Declared first, so it goes last: after the scene, it saves what the scene's destruction hooks
    /// wrote.
    class SaveOnExit {
    public:
        explicit SaveOnExit(PreferenceStore* preferences) : _preferences(preferences) {}
        ~SaveOnExit();
        SaveOnExit(const SaveOnExit&) = delete;
        SaveOnExit& operator=(const SaveOnExit&) = delete;

    private:
        PreferenceStore* _preferences;
    };

    // First of all, so it goes last, with everything that was kept in it.
    EngineContext _context;
    SaveOnExit _saveOnExit;
    PreferenceStore& _preferences;
    Resources _resources;
    ImageHeaderLoader _imageSizes;
    AssetLibrary _assets;
    ComponentRegistry _registry;
    TemplateLibrary _templates;
    InputQueue _input;
    Scene _scene;
    EngineLoop _loop;
    bool _rootsAfterFirstFrame;
};

}  // namespace Engine
