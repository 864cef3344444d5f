#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/RegularFile.h"
#include "statistics/IStatisticHandler.h"

namespace Statistics {

/// Stands in for the two outside analytics services: every call they receive becomes one JSON line,
/// appended to a file in the order sent, e.g.
/// {"service":"app-analytics","event":"progress","params":{"progress_load_level":1}}.
/// The file is opened on the first line and each line is written straight to it, so a crash keeps what
/// was sent. Only a regular file is written: a named pipe or a device at the path, which could hold a
/// frame for as long as its reader pleases, is refused like a file that cannot be written.
/// A run writes at most `maxBytes`; past that, or once the file cannot be written, every call fails
/// (the dispatcher drops the event) and one warning says why.
class AnalyticsJournal {
public:
    static constexpr std::uintmax_t kMaxBytesPerRun = 4 * 1024 * 1024;

    /// An empty path writes nothing and never fails: analytics are switched off.
    explicit AnalyticsJournal(std::filesystem::path path = {}, std::uintmax_t maxBytes = kMaxBytesPerRun);
    AnalyticsJournal(const AnalyticsJournal&) = delete;
    AnalyticsJournal& operator=(const AnalyticsJournal&) = delete;

    /// Where the services' handlers write: the one attached to the engine context's services;
    /// nullptr when none is.
    static AnalyticsJournal* Current();

    /// An event with a name only.
    void Event(std::string_view service, std::string_view name);
    void Event(std::string_view service, std::string_view name, const EventParameters& parameters);
    /// A service started with these settings (never a secret: the caller leaves keys out).
    void Start(std::string_view service, const EventParameters& settings);

    const std::filesystem::path& Path() const { return _path; }

private:
    void WriteLine(std::string line);
    [[noreturn]] void Fail(const std::string& reason);

    std::filesystem::path _path;
    std::uintmax_t _maxBytes;
    std::uintmax_t _written = 0;
    std::unique_ptr<Engine::RegularFile> _file;
    std::string _failure;  // why writing stopped; empty while it works
};

}  // namespace Statistics
