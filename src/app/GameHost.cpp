#include "app/GameHost.h"

#include "app/GameComponents.h"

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

GameHost::GameHost(const GameOptions& options) : _runtime(RuntimeOptionsOf(options)) {
    RegisterComponents(_runtime.Components());
    _runtime.LoadScene(options.sceneName);
}

}  // namespace Checkpoint
