#pragma once

#include <memory>

namespace Engine {
class Backend;
class FrameDriver;
}  // namespace Engine

namespace Checkpoint {

class GameHost;
struct RunOptions;

/// The run's driver the options ask for: the input script (with the game's, the reload and the
/// backend's commands, checked before the first frame, its first dump given the lines logged since
/// launch) or else the bot; none when they ask for neither. Throws Engine::ScriptError for a script
/// that cannot run.
std::unique_ptr<Engine::FrameDriver> ScriptOrBot(RunOptions& options, GameHost& host,
                                                 Engine::Backend& backend);

}  // namespace Checkpoint
