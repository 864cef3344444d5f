#include "app/GameRun.h"

#include <utility>

#include "app/ResourceReload.h"
#include "app/ScriptCommands.h"
#include "engine/core/Log.h"
#include "engine/loop/Backend.h"
#include "engine/script/ScriptRunner.h"

namespace Checkpoint {

GameRun::GameRun(Engine::Backend& backend, RunOptions options) : _backend(backend) {
    backend.Open({options.dataFolder, options.game.resources / "sprites" / "Badge.svg"});
    options.game.images = backend.Images();
    options.game.platform = &backend.Device();
    options.game.language = options.language.empty() ? backend.PreferredLanguage() : options.language;
    _host = std::make_unique<GameHost>(options.game);
    if (!options.script.empty()) {
        _script = Engine::ScriptRunner::FromFile(options.script.string(), _host->Input(), backend.ScriptClock());
        if (options.startupLog)
            _script->AddEarlierLogLines(options.startupLog->Take());
        RegisterScriptCommands(*_script);
        RegisterReloadCommand(*_script, _host->Loop());
        backend.RegisterScriptCommands(*_script);
        _script->Validate();
    }
    options.startupLog.reset();
    if (!_script && options.autoplay)
        _bot = std::make_unique<Autoplay>(*options.autoplay, _host->Input(), std::move(options.printDay));
}

GameRun::~GameRun() = default;

void GameRun::Run(std::function<void()> finished) {
    Engine::FrameDriver* driver = _script ? static_cast<Engine::FrameDriver*>(_script.get()) : _bot.get();
    _backend.Run(_host->Loop(), driver, std::move(finished));
}

}  // namespace Checkpoint
