#include "app/GameHost.h"

#include "app/GameComponents.h"
#include "app/ResourceReload.h"
#include "statistics/AnalyticsJournal.h"

namespace Checkpoint {

namespace {
Engine::RuntimeOptions RuntimeOptionsOf(const GameOptions& options) {
    Engine::RuntimeOptions runtime;
    runtime.resources = options.resources;
    runtime.preferences = options.preferences;
    runtime.images = options.images;
    runtime.language = options.language;
    runtime.platform = options.platform;
    runtime.deviceIdentifierFolder = options.deviceIdentifierFolder;
    runtime.rootsAfterFirstFrame = options.rootsAfterFirstFrame;
    return runtime;
}
}  // namespace

GameHost::GameHost(const GameOptions& options) : _runtime(RuntimeOptionsOf(options)) {
    // A service of the run, so it goes after the scene: the scene's last hooks can still write to it.
    _runtime.Context().Services().Attach(std::make_unique<Statistics::AnalyticsJournal>(options.analytics));
    RegisterComponents(_runtime.Components());
    _runtime.LoadScene(options.sceneName);
    _runtime.Loop().reloader = [this, scene = options.sceneName] { ReloadResources(_runtime, scene); };
}

}  // namespace Checkpoint
