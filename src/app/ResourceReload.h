#pragma once

#include <string>

namespace Engine {
class EngineLoop;
class Runtime;
class ScriptRunner;
}  // namespace Engine

namespace Checkpoint {

/// Reads the resources again from disk while the game runs (the desktop's F5, the script's
/// `reload`), so a designer sees a change of art, template, configuration or text at once:
///
/// 1. every text file read so far that changed on disk is loaded by its own loader; one that no
///    longer loads is one error line, and its last good text stays in use (so do the others it needs);
/// 2. every picture and material is read again, a broken one kept as it was;
/// 3. the string table is read again (kept as it was when its file no longer loads) and the scene is
///    built again from its file, keeping the preference store: the profile, day and coins are as
///    they were, and the first screen opens as at start-up, its labels in the table's texts;
/// 4. of the windows on the stack, the lobby comes back with the store pop-up it showed; the day's
///    screen, its pop-ups and the result were opened with what that moment of the day gave them, so
///    they cannot be rebuilt: the run goes back to the lobby, the day to be played again.
void ReloadResources(Engine::Runtime& runtime, const std::string& sceneName);

/// The script's `reload`: asks `loop` for a reload, which runs before the next frame, as F5 does.
void RegisterReloadCommand(Engine::ScriptRunner& runner, Engine::EngineLoop& loop);

}  // namespace Checkpoint
