#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Checkpoint {

/// What the command line asks for.
struct CommandLine {
    bool help = false;
    bool headless = false;
    std::string prefsPath;  // empty: the user's data folder
    std::string resourcesDir;
    std::string scriptPath;
    std::string language;       // empty: the system's
    std::string analyticsPath;  // empty: beside the preference store
    bool analyticsOff = false;
    /// A bot plays `autoplayDays` days when `autoplay` is set, deciding right with probability
    /// `autoplayAccuracy`, from its own generator seeded with `autoplaySeed`.
    bool autoplay = false;
    float autoplayAccuracy = 1;
    int autoplayDays = 0;
    uint32_t autoplaySeed = kDefaultAutoplaySeed;
    /// Load every resource file and report every problem instead of playing.
    bool check = false;

    static constexpr uint32_t kDefaultAutoplaySeed = 20261223;
    static constexpr int kMaxAutoplayDays = 100000;

    /// Parses the arguments after the program name; throws UsageError for anything it does not know.
    static CommandLine Parse(const std::vector<std::string>& args);
    static const char* Usage();
};

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Checkpoint
