// The browser page's entry: makes the WebGL canvas and the localStorage store, decodes the images
// while the page shows its loading bar, and starts the game when the page says so (after the tap
// that lets it go full screen and play sound). main returns at once; the page calls back.

#include <emscripten/emscripten.h>

#include <exception>
#include <memory>

#include "app/GameHost.h"
#include "engine/backends/web/BrowserPreferenceStore.h"
#include "engine/backends/web/LocalStorageSlot.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/backends/web/WebImageLoader.h"
#include "engine/core/Log.h"

EM_JS(void, checkpoint_page_ready, (int failedImages), {
    if (Module.onReady)
        Module.onReady(failedImages);
});

EM_JS(void, checkpoint_page_fail, (const char* message), {
    if (Module.onFail)
        Module.onFail(UTF8ToString(message));
});

namespace {

/// Everything a running page holds; it outlives main.
struct WebGame {
    std::unique_ptr<Engine::WebBackend> backend;
    std::unique_ptr<Engine::BrowserPreferenceStore> store;
    std::unique_ptr<Checkpoint::GameHost> host;
};

WebGame& Game() {
    static WebGame game;
    return game;
}

void Fail(const std::exception& error) {
    Engine::Log::Error(error.what());
    checkpoint_page_fail(error.what());
}

}  // namespace

int main() {
    Engine::Log::AddStandardErrorSink();
    try {
        WebGame& game = Game();
        game.backend = std::make_unique<Engine::WebBackend>();
        game.store = std::make_unique<Engine::BrowserPreferenceStore>(
            std::make_unique<Engine::LocalStorageSlot>("checkpoint.preferences"));
        game.backend->Images().Prepare("/resources", [](int failed) { checkpoint_page_ready(failed); });
    } catch (const std::exception& error) {
        Fail(error);
    }
    return 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void checkpoint_web_start() {
    WebGame& game = Game();
    if (!game.backend || game.host)
        return;
    try {
        Checkpoint::GameOptions options;
        options.resources = "/resources";
        options.preferences = game.store.get();
        options.images = &game.backend->Images();
        options.language = Engine::WebBackend::PreferredLanguage();
        game.host = std::make_unique<Checkpoint::GameHost>(options);
        game.backend->Run(game.host->Loop(), [] { Game().host.reset(); });
    } catch (const std::exception& error) {
        Fail(error);
    }
}
