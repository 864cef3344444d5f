/*
 * Chooses what drives the run; a script wins when both a script and autoplay are set. The options
 * are partly used up: the startup log's lines are taken and printDay is moved out.
 */
#include "app/ScriptOrBot.h"

#include <utility>

#include "app/Autoplay.h"
#include "app/GameRun.h"
#include "app/ResourceReload.h"
#include "app/ScriptCommands.h"
#include "engine/core/Log.h"
#include "engine/loop/Backend.h"
#include "engine/script/ScriptRunner.h"

namespace Checkpoint {

std::unique_ptr<Engine::FrameDriver> ScriptOrBot(RunOptions& options, GameHost& host,
                                                 Engine::Backend& backend) {
    if (!options.script.empty()) {
        auto script =
            Engine::ScriptRunner::FromFile(options.script.string(), host.Input(), backend.ScriptClock());
        if (options.startupLog)
            script->AddEarlierLogLines(options.startupLog->Take());
        RegisterScriptCommands(*script);
        RegisterReloadCommand(*script, host.Loop());
        backend.RegisterScriptCommands(*script);
        // Comes after all three registrations, so that the commands they add are known when the
        // script is checked.
        script->Validate();
        return script;
    }
    if (options.autoplay)
        return std::make_unique<Autoplay>(*options.autoplay, host.Input(), std::move(options.printDay));
    return nullptr;
}

}  // namespace Checkpoint
