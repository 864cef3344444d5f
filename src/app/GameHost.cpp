#include "app/GameHost.h"

#include "app/GameComponents.h"
#include "app/ResourceReload.h"
#include "statistics/Statistic.h"

namespace Checkpoint {

namespace {
Engine::RuntimeOptions RuntimeOptionsOf(const GameOptions& options) {
    Engine::RuntimeOptions runtime;
    runtime.resources = options.resources;
    runtime.preferences = options.preferences;
    runtime.images = options.images;
    runtime.language = options.language;
    return runtime;
}
}  // namespace

GameHost::GameHost(const GameOptions& options)
    : _analytics(options.analytics), _runtime(RuntimeOptionsOf(options)) {
    // Each run starts with no analytics back ends: the scene registers its own.
    Statistics::Statistic::Reset();
    Statistics::AnalyticsJournal::SetCurrent(&_analytics);
    RegisterComponents(_runtime.Components());
    _runtime.LoadScene(options.sceneName);
    _runtime.Loop().reloader = [this, scene = options.sceneName] { ReloadResources(_runtime, scene); };
}

}  // namespace Checkpoint
