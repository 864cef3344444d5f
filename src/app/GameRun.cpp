/*
 * Builds a run in a fixed order, backend, host, then driver, and hands the frames to the backend.
 */
#include "app/GameRun.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/loop/Backend.h"
#include "engine/script/FrameDriver.h"

namespace Checkpoint {

GameRun::GameRun(Engine::Backend& backend, RunOptions options) : _backend(backend) {
    if ((!options.script.empty() || options.autoplay) && !options.driver)
        throw std::logic_error("A run asked for a script or the bot has nothing to make its driver with");
    // Opened first, because the images, device and preferred language below are asked of it, and
    // the host needs them when it is built.
    backend.Open({options.dataFolder, options.game.resources / "sprites" / "Badge.svg"});
    options.game.images = backend.Images();
    options.game.platform = &backend.Device();
    options.game.language = options.language.empty() ? backend.PreferredLanguage() : options.language;
    _host = std::make_unique<GameHost>(options.game);
    if (options.driver)
        _driver = options.driver(options, *_host, backend);
    // Whatever the driver did not take of the startup log is closed here, so it captures no
    // further.
    options.startupLog.reset();
}

// Defined here because the header only forward-declares FrameDriver, and deleting the driver needs
// the whole type.
GameRun::~GameRun() = default;

void GameRun::Run(std::function<void()> finished) {
    _backend.Run(_host->Loop(), _driver.get(), std::move(finished));
}

}  // namespace Checkpoint
