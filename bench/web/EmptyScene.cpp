// The web backend with an empty scene and nothing of the game: what the browser build costs before
// the game adds anything, measured beside the game's page by bench/web/measure.mjs.

#include <emscripten/emscripten.h>

#include <memory>

#include "engine/backends/web/WebBackend.h"
#include "engine/input/InputQueue.h"
#include "engine/loop/EngineContext.h"
#include "engine/loop/EngineLoop.h"
#include "engine/scene/Scene.h"

namespace {
struct Empty {
    // The page's one run: made first, so everything below lives in it.
    Engine::EngineContext context;
    std::unique_ptr<Engine::WebBackend> backend;
    Engine::Scene scene;
    Engine::InputQueue input;
    std::unique_ptr<Engine::EngineLoop> loop;
};
}  // namespace

int main() {
    static Empty empty;
    empty.backend = std::make_unique<Engine::WebBackend>();
    empty.loop = std::make_unique<Engine::EngineLoop>(empty.scene, empty.input);
    empty.backend->Run(*empty.loop, nullptr);
    return 0;
}
