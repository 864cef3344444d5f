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
#include "engine/loop/EngineLoop.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"

namespace Engine {

struct RuntimeOptions {
    std::filesystem::path resources;
    /// The preference store to use; required, not owned.
    PreferenceStore* preferences = nullptr;
    /// How sprites are read; none reads only their sizes, for runs without a window. Not owned.
    ImageLoader* images = nullptr;
    /// The system language to report ("en", "ru").
    std::string language = "en";
};

/// The engine put together for one run: the class-wide services (application, time, input, random,
/// preferences, resource folder, assets, templates) set up fresh on construction and unhooked on
/// destruction, the engine's component types registered, a scene and its frame loop. A backend or a
/// test gets all of it with one object; the game adds its component types through `Components()`.
class Runtime {
public:
    explicit Runtime(const RuntimeOptions& options);
    /// Destroys the scene (its destruction hooks run), then saves pending preferences, as the
    /// platform's quit would, and unhooks the services.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// Loads `resources/scenes/<name>.json` into the scene.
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

private:
    /// Declared first, so it goes last: after the scene, it saves what the scene's destruction hooks
    /// wrote and unhooks the services that point into this runtime.
    class ServiceScope {
    public:
        explicit ServiceScope(PreferenceStore* preferences) : _preferences(preferences) {}
        ~ServiceScope();
        ServiceScope(const ServiceScope&) = delete;
        ServiceScope& operator=(const ServiceScope&) = delete;

    private:
        PreferenceStore* _preferences;
    };

    ServiceScope _services;
    PreferenceStore& _preferences;
    Resources _resources;
    ImageHeaderLoader _imageSizes;
    AssetLibrary _assets;
    ComponentRegistry _registry;
    TemplateLibrary _templates;
    InputQueue _input;
    Scene _scene;
    EngineLoop _loop;
};

}  // namespace Engine
