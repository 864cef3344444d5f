#pragma once

namespace Engine {
class DumpWriter;
class ScriptRunner;
}

namespace Checkpoint {

/// The game's keys in the dump line: "windows", "profile", "game", "storeWritable" and "sounds".
void RegisterDumpSections(Engine::DumpWriter& dump);

/// The game's additions to the input script: its dump keys and the "wait-window NAME" command.
void RegisterScriptCommands(Engine::ScriptRunner& runner);

}  // namespace Checkpoint
