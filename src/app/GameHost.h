#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ImageHeaderLoader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/backends/EngineLoop.h"
#include "engine/input/InputQueue.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Scene.h"
#include "statistics/AnalyticsJournal.h"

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
};

/// The game put together: services, the component types, the main scene and the frame loop.
/// A backend drives `Loop()`; tests make one in-process and step it headless.
class GameHost {
public:
    explicit GameHost(const GameOptions& options);
    /// Saves pending preferences, as the platform's quit would, once the scene's last hooks have run.
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    Engine::Scene& GetScene() { return _scene; }
    Engine::EngineLoop& Loop() { return _loop; }
    Engine::InputQueue& Input() { return _input; }
    Engine::TemplateLibrary& Templates() { return _templates; }
    const Engine::Resources& GetResources() const { return _resources; }
    Engine::AssetLibrary& Assets() { return _assets; }

private:
    /// Declared first, so it goes last: after the scene, it saves what the scene's destruction hooks
    /// wrote and unhooks the services that point into this host.
    class ServiceScope {
    public:
        ServiceScope(Engine::PreferenceStore* preferences, const Engine::Resources* resources)
            : _preferences(preferences), _resources(resources) {}
        ~ServiceScope();
        ServiceScope(const ServiceScope&) = delete;
        ServiceScope& operator=(const ServiceScope&) = delete;

    private:
        Engine::PreferenceStore* _preferences;
        const Engine::Resources* _resources;
    };

    ServiceScope _services;
    Statistics::AnalyticsJournal _analytics;
    Engine::Resources _resources;
    Engine::ImageHeaderLoader _imageSizes;
    Engine::AssetLibrary _assets;
    Engine::ComponentRegistry _registry;
    Engine::TemplateLibrary _templates;
    Engine::PreferenceStore& _preferences;
    Engine::InputQueue _input;
    Engine::Scene _scene;
    Engine::EngineLoop _loop;
};

}  // namespace Checkpoint
