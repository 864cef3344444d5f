#pragma once

namespace Engine {
class ScriptRunner;
}

namespace Checkpoint {

/// The game's additions to the input script: the dump's "windows", "profile" and "game" keys and the
/// "wait-window NAME" command.
void RegisterScriptCommands(Engine::ScriptRunner& runner);

}  // namespace Checkpoint
