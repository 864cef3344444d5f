#include "app/CommandLine.h"

namespace Checkpoint {

const char* CommandLine::Usage() {
    return "Usage: checkpoint [options]\n"
           "  (no options)           open the game window; progress in the user's data folder\n"
           "  --headless             no window, fixed step, as fast as the machine allows\n"
           "  --prefs PATH           where progress lives\n"
           "  --resources DIR        where the game's resources are\n"
           "  --lang CODE            the system language to report (en, ru)\n"
           "  --script FILE          drive the game with an input script\n"
           "  --analytics PATH|off   where analytics events are written as JSON lines\n"
           "                         (default: analytics.jsonl beside the progress file)\n"
           "  --help                 show this text\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine line;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty value would silently mean the default (or, for --script, no script at all).
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size() || args[i + 1].empty())
                throw UsageError(arg + " needs a value");
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--prefs") {
            line.prefsPath = value();
        } else if (arg == "--resources") {
            line.resourcesDir = value();
        } else if (arg == "--script") {
            line.scriptPath = value();
        } else if (arg == "--lang") {
            line.language = value();
        } else if (arg == "--analytics") {
            line.analyticsPath = value();
            line.analyticsOff = line.analyticsPath == "off";
            if (line.analyticsOff)
                line.analyticsPath.clear();
        } else {
            throw UsageError("unknown option '" + arg + "'");
        }
    }
    return line;
}

}  // namespace Checkpoint
