#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

/// "info", "warning" or "error": the level as it appears on standard error and in dumps.
std::string_view LogLevelName(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

/// The engine log. Lines go to every sink in the order the sinks were added; with no sink they are dropped.
class Log {
public:
    using SinkId = uint64_t;
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static SinkId AddSink(Sink sink);
    static void RemoveSink(SinkId id);

    /// A sink that prints "[level] text" lines on standard error.
    static SinkId AddStandardErrorSink();
};

/// Collects every log line written while it lives; tests and the script's dump read it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    /// Returns the lines collected so far and starts collecting afresh.
    std::vector<LogLine> Take();
    bool Contains(LogLevel level, std::string_view text) const;
    size_t Count(LogLevel level, std::string_view text) const;

private:
    std::vector<LogLine> _lines;
    Log::SinkId _sink;
};

}  // namespace Engine
