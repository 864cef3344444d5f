/*
 * Passes each written line synchronously to the sinks in one process-wide list. LogCapture is such
 * a sink for as long as it lives, storing lines until Take empties it.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <utility>

namespace Engine {

namespace {
struct SinkEntry {
    Log::SinkId id;
    Log::Sink sink;
};

// Process-wide on purpose: standard error and the start-up capture are attached before any runtime
// exists and must hear its whole life, loading errors included.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

Log::SinkId g_nextSinkId = 1;
}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    // A sink may add or remove sinks; walk a copy.
    std::vector<SinkEntry> snapshot = Sinks();
    // A sink removed by an earlier one still gets this line, and one added during the walk hears
    // only later lines.
    for (const SinkEntry& entry : snapshot)
        entry.sink(line);
}

Log::SinkId Log::AddSink(Sink sink) {
    // Ids count up and are not handed out again on removal, so a stale id cannot remove a newer
    // sink.
    SinkId id = g_nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(SinkId id) {
    auto& sinks = Sinks();
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->id == id) {
            sinks.erase(it);
            return;
        }
    }
}

Log::SinkId Log::AddStandardErrorSink() {
    return AddSink([](const LogLine& line) {
        std::string_view level = LogLevelName(line.level);
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(level.size()), level.data(), line.text.c_str());
        std::fflush(stderr);
    });
}

// The sink holds this capture's address, so the destructor must remove it before the lines go
// away.
LogCapture::LogCapture() : _sink(Log::AddSink([this](const LogLine& line) { _lines.push_back(line); })) {}

LogCapture::~LogCapture() {
    Log::RemoveSink(_sink);
}

std::vector<LogLine> LogCapture::Take() {
    return std::exchange(_lines, {});
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return Count(level, text) > 0;
}

// Compares the whole text: "disk" does not match a line reading "disk full".
size_t LogCapture::Count(LogLevel level, std::string_view text) const {
    size_t count = 0;
    for (const LogLine& line : _lines)
        if (line.level == level && line.text == text)
            ++count;
    return count;
}

}  // namespace Engine
