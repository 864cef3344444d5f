/*
 * Turns the arguments into a CommandLine in one pass, then checks which options may go together.
 * The combination checks wait until the loop is over, so the order of options does not matter, and
 * a repeated option keeps its last value. Numbers go through NumberIn, which rejects bad text and
 * bad ranges alike. Problems are thrown as UsageError, and --help does not stop the pass, so an
 * unknown option beside it still throws.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "engine/core/FloatFromChars.h"

namespace Checkpoint {

const char* CommandLine::Usage() {
    // This text is kept by hand: a new option in Parse needs its line here too.
    return "Usage: checkpoint [options]\n"
           "  (no options)           open the game window; progress in the user's data folder\n"
           "  --headless             no window, fixed step, as fast as the machine allows\n"
           "  --prefs PATH           where progress lives\n"
           "  --resources DIR        where the game's resources are\n"
           "  --lang CODE            the system language to report (en, ru)\n"
           "  --script FILE          drive the game with an input script\n"
           "  --analytics PATH|off   where analytics events are written as JSON lines\n"
           "                         (default: analytics.jsonl beside the progress file)\n"
           "  --autoplay ACCURACY --days N [--seed S]\n"
           "                         a bot plays N days, deciding right with probability ACCURACY\n"
           "                         (0 to 1), and prints one JSON line per day\n"
           "  --check                load every resource file, report every problem with its file\n"
           "                         and field, exit 1 if there is any (goes with --resources only)\n"
           "  --help                 show this text\n";
}

namespace {
/// The whole of `text` as a number of type T within [min, max] (`range` says so in words); a usage
/// error naming `option` otherwise.
template <class T>
T NumberIn(const std::string& option, const std::string& text, T min, T max, const char* range) {
    T value{};
    std::from_chars_result read;
    if constexpr (std::is_floating_point_v<T>)
        read = Engine::FloatFromChars(text.data(), text.data() + text.size(), value);
    else
        read = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so "12x" reads as 12 with the
    // pointer short of the end; comparing the pointer rejects it.
    bool whole = read.ec == std::errc{} && read.ptr == text.data() + text.size();
    // A NaN would pass the range test below, since both of its comparisons are false for NaN.
    if constexpr (std::is_floating_point_v<T>)
        whole = whole && std::isfinite(value);
    if (!whole || value < min || value > max)
        throw UsageError(option + " expects " + range + ", not '" + text + "'");
    return value;
}
}  // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine line;
    // The seed has a valid default, so its value cannot show whether --seed was given.
    bool botOptions = false;  // --days or --seed seen
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An empty value would silently mean the default (or, for --script, no script at all).
        auto value = [&]() -> const std::string& {
            // The next argument is taken as it is, even if it looks like an option: "--prefs
            // --headless" sets the path to "--headless". Moving i on keeps the loop from reading
            // the value again.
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
            // The word "off" is never a path here; a file of that name needs something like
            // "./off". A later --analytics with a path turns the events on again.
            line.analyticsOff = line.analyticsPath == "off";
            if (line.analyticsOff)
                line.analyticsPath.clear();
        } else if (arg == "--autoplay") {
            line.autoplay = true;
            line.autoplayAccuracy = NumberIn(arg, value(), 0.0f, 1.0f, "a probability from 0 to 1");
        } else if (arg == "--days") {
            line.autoplayDays =
                NumberIn(arg, value(), 1, kMaxAutoplayDays, "a number of days from 1 to 100000");
            botOptions = true;
        } else if (arg == "--seed") {
            line.autoplaySeed =
                NumberIn(arg, value(), uint32_t{0}, UINT32_MAX, "a seed from 0 to 4294967295");
            botOptions = true;
        } else if (arg == "--check") {
            line.check = true;
        } else {
            throw UsageError("unknown option '" + arg + "'");
        }
    }
    if (botOptions && !line.autoplay)
        throw UsageError("--days and --seed go with --autoplay");
    // NumberIn accepts no less than 1 day, so 0 can only mean that --days was not given.
    if (line.autoplay && line.autoplayDays == 0)
        throw UsageError("--autoplay needs --days N");
    if (line.autoplay && !line.scriptPath.empty())
        throw UsageError("--autoplay and --script cannot drive the same run");
    // Analytics needs two tests, because "off" leaves the path empty. Days and seed need none:
    // without --autoplay they have already been refused above.
    bool playing = line.headless || !line.prefsPath.empty() || !line.scriptPath.empty() ||
                   !line.language.empty() || !line.analyticsPath.empty() || line.analyticsOff ||
                   line.autoplay;
    if (line.check && playing)
        throw UsageError("--check goes only with --resources");
    return line;
}

}  // namespace Checkpoint
