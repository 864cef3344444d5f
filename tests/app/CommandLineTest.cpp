#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Checkpoint {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, ParsesEveryOption) {
    struct Case {
        Args args;
        CommandLine expected;
    };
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
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& arg : c.args)
            joined += arg + " ";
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
    }
}

TEST(CommandLineTest, UnknownOptionsAndMissingValuesAreUsageErrors) {
    struct Case {
        Args args;
        std::string message;
    };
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            CommandLine::Parse(c.args);
            ADD_FAILURE() << "expected a usage error";
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(CommandLineTest, UsageNamesEveryOption) {
    std::string usage = CommandLine::Usage();
    for (const char* option : {"--headless", "--prefs PATH", "--resources DIR", "--lang CODE",
                               "--script FILE", "--analytics PATH|off", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace Checkpoint
