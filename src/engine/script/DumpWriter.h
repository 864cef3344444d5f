#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

/// The input script's dump line: one line of JSON with the sections registered, in their order, then
/// "timeScale" and "log" (the log lines since the last dump). The script's `dump` prints it; a host
/// that only observes the game (the browser page) asks for it without a script.
class DumpWriter {
public:
    /// Adds a key to every dump: `json` returns that key's value as JSON text.
    void RegisterSection(const std::string& key, std::function<std::string()> json);
    /// Lines logged before the writer existed (while the game started), for the first dump.
    void AddEarlierLogLines(std::vector<LogLine> lines);
    /// The dump line as it is now; the log lines in it are not given again.
    std::string Line();

private:
    std::vector<std::pair<std::string, std::function<std::string()>>> _sections;
    std::vector<LogLine> _earlierLog;
    LogCapture _log;
};

}  // namespace Engine
