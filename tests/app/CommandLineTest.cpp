/*
 * Checks how the game's command-line arguments are parsed, using tables of argument lists. One
 * table pairs accepted lists with the fields they must set, another pairs rejected lists with the
 * exact text of the UsageError. Two smaller tests cover the resource check and the usage text. The
 * tests share no state and pass arguments straight to CommandLine::Parse, so no process is started
 * and the paths are only compared as values.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Checkpoint {
namespace {

using Args = std::vector<std::string>;

// Each row states only what differs from a default CommandLine, and every field listed at the end
// is compared. An option that also disturbed one of those other fields would therefore fail its
// row.
TEST(CommandLineTest, ParsesEveryOption) {
    struct Case {
        Args args;
        CommandLine expected;
    };
    // Builds an expected result by applying one change to a default CommandLine, so a row need not
    // repeat the defaults and stays right if a default changes.
    auto with = [](auto change) {
        CommandLine line;
        change(line);
        return line;
    };
    const Case cases[] = {
        {{}, CommandLine{}},
        {{"--help"}, with([](CommandLine& l) { l.help = true; })},
        {{"-h"}, with([](CommandLine& l) { l.help = true; })},
        {{"--headless"}, with([](CommandLine& l) { l.headless = true; })},
        {{"--prefs", "/tmp/p.sqlite"}, with([](CommandLine& l) { l.prefsPath = "/tmp/p.sqlite"; })},
        {{"--resources", "res"}, with([](CommandLine& l) { l.resourcesDir = "res"; })},
        {{"--script", "s.txt"}, with([](CommandLine& l) { l.scriptPath = "s.txt"; })},
        {{"--lang", "ru"}, with([](CommandLine& l) { l.language = "ru"; })},
        {{"--script", "s", "--headless", "--prefs", "p", "--resources", "r", "--lang", "en"},
         with([](CommandLine& l) {
             l.headless = true;
             l.prefsPath = "p";
             l.resourcesDir = "r";
             l.scriptPath = "s";
             l.language = "en";
         })},
        // A value is taken as it is, even one that looks like an option.
        {{"--prefs", "--headless"}, with([](CommandLine& l) { l.prefsPath = "--headless"; })},
        {{"--lang", "en", "--lang", "ru"}, with([](CommandLine& l) { l.language = "ru"; })},
        {{"--analytics", "/tmp/a.jsonl"}, with([](CommandLine& l) { l.analyticsPath = "/tmp/a.jsonl"; })},
        {{"--analytics", "off"}, with([](CommandLine& l) { l.analyticsOff = true; })},
        // The last one counts, either way; only the exact word switches analytics off.
        {{"--analytics", "off", "--analytics", "a"}, with([](CommandLine& l) { l.analyticsPath = "a"; })},
        {{"--analytics", "a", "--analytics", "off"}, with([](CommandLine& l) { l.analyticsOff = true; })},
        {{"--analytics", "OFF"}, with([](CommandLine& l) { l.analyticsPath = "OFF"; })},
        {{"--autoplay", "0.75", "--days", "30"}, with([](CommandLine& l) {
             // No seed is given here, so the expected seed is whatever a default CommandLine
             // holds.
             l.autoplay = true;
             l.autoplayAccuracy = 0.75f;
             l.autoplayDays = 30;
         })},
        {{"--days", "2", "--seed", "0", "--autoplay", "1"}, with([](CommandLine& l) {
             // The days and the seed come before --autoplay here and are still accepted, so the
             // rule that they go together has to be judged over the whole list, not at each
             // argument. Seed 0 is the lowest value allowed and must be kept as given.
             l.autoplay = true;
             l.autoplayAccuracy = 1;
             l.autoplayDays = 2;
             l.autoplaySeed = 0;
         })},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args)
            joined += arg + " ";
        // Adds the arguments to any failure message below, since the line number alone would not
        // tell which row failed. For the empty list the trace is blank.
        SCOPED_TRACE(joined);
        CommandLine line = CommandLine::Parse(c.args);

        EXPECT_EQ(line.help, c.expected.help);
        EXPECT_EQ(line.headless, c.expected.headless);
        EXPECT_EQ(line.prefsPath, c.expected.prefsPath);
        EXPECT_EQ(line.resourcesDir, c.expected.resourcesDir);
        EXPECT_EQ(line.scriptPath, c.expected.scriptPath);
        EXPECT_EQ(line.language, c.expected.language);
        EXPECT_EQ(line.analyticsPath, c.expected.analyticsPath);
        EXPECT_EQ(line.analyticsOff, c.expected.analyticsOff);
        EXPECT_EQ(line.autoplay, c.expected.autoplay);
        // Exact comparison works because 0.75 and 1 have exact binary forms; a row using 0.1 would
        // depend on how the parser rounds.
        EXPECT_EQ(line.autoplayAccuracy, c.expected.autoplayAccuracy);
        EXPECT_EQ(line.autoplayDays, c.expected.autoplayDays);
        EXPECT_EQ(line.autoplaySeed, c.expected.autoplaySeed);
    }
}

// The messages are compared in full, so rewording one in the parser means changing its row here.
// The rows also fix some finer rules: option names are case-sensitive, an empty value counts as a
// missing one, and --help does not excuse an unknown option after it.
TEST(CommandLineTest, UnknownOptionsAndMissingValuesAreUsageErrors) {
    struct Case {
        Args args;
        std::string message;
    };
    // Numeric rows probe the edges of each range. A seed of 4294967296 is one past the largest
    // 32-bit unsigned value, 0 days is one below the minimum, and "0.5x" shows that a valid number
    // with trailing characters is refused as a whole.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--headless", "extra"}, "unknown option 'extra'"},
        {{"-x"}, "unknown option '-x'"},
        {{"--HEADLESS"}, "unknown option '--HEADLESS'"},
        {{"--prefs"}, "--prefs needs a value"},
        {{"--headless", "--resources"}, "--resources needs a value"},
        {{"--script"}, "--script needs a value"},
        {{"--lang"}, "--lang needs a value"},
        {{"--script", ""}, "--script needs a value"},
        {{"--prefs", "", "--headless"}, "--prefs needs a value"},
        {{"--resources", ""}, "--resources needs a value"},
        {{"--lang", ""}, "--lang needs a value"},
        {{"--analytics"}, "--analytics needs a value"},
        {{"--analytics", ""}, "--analytics needs a value"},
        {{"--help", "--frobnicate"}, "unknown option '--frobnicate'"},
        {{"--autoplay", "1.5", "--days", "1"}, "--autoplay expects a probability from 0 to 1, not '1.5'"},
        {{"--autoplay", "nan", "--days", "1"}, "--autoplay expects a probability from 0 to 1, not 'nan'"},
        {{"--autoplay", "0.5x", "--days", "1"}, "--autoplay expects a probability from 0 to 1, not '0.5x'"},
        {{"--autoplay", "1", "--days", "0"}, "--days expects a number of days from 1 to 100000, not '0'"},
        {{"--autoplay", "1", "--days", "-3"}, "--days expects a number of days from 1 to 100000, not '-3'"},
        {{"--autoplay", "1", "--days", "1", "--seed", "4294967296"},
         "--seed expects a seed from 0 to 4294967295, not '4294967296'"},
        {{"--autoplay", "1"}, "--autoplay needs --days N"},
        {{"--days", "3"}, "--days and --seed go with --autoplay"},
        {{"--seed", "3"}, "--days and --seed go with --autoplay"},
        {{"--autoplay", "1", "--days", "1", "--script", "s"},
         "--autoplay and --script cannot drive the same run"},
        {{"--check", "--headless"}, "--check goes only with --resources"},
        {{"--check", "--script", "s"}, "--check goes only with --resources"},
        {{"--check", "--autoplay", "1", "--days", "1"}, "--check goes only with --resources"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            CommandLine::Parse(c.args);
            // Reached only when Parse accepts the list. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << "expected a usage error";
        } catch (const UsageError& error) {
            // The expected side is a std::string, so the characters are compared and not the
            // pointers.
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

// The combinations that --check refuses are in the error table above; this covers the one partner
// it accepts.
TEST(CommandLineTest, CheckTakesTheResourcesFolderAndNothingThatPlays) {
    CommandLine line = CommandLine::Parse({"--check", "--resources", "/tmp/r"});
    EXPECT_TRUE(line.check);
    EXPECT_EQ(line.resourcesDir, "/tmp/r");
    // An ordinary run must leave the check off. The table of accepted options does not compare
    // this field, so it is tested here.
    EXPECT_FALSE(CommandLine::Parse({"--headless"}).check);
}

TEST(CommandLineTest, UsageNamesEveryOption) {
    std::string usage = CommandLine::Usage();
    // Each entry is searched for as a plain substring including its value placeholder, so renaming
    // a placeholder in the usage text fails too. The option is streamed into the message to show
    // which one is missing.
    for (const char* option :
         {"--headless", "--prefs PATH", "--resources DIR", "--lang CODE", "--script FILE",
          "--analytics PATH|off", "--autoplay ACCURACY --days N [--seed S]", "--check", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace Checkpoint
