// The real binary, as a player's machine or a script runs it: options, the input script, loading
// errors and exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/ProcessRun.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace Testing {
namespace {

using Strings = std::vector<std::string>;

const char* const kSourceResources = CHECKPOINT_SOURCE_DIR "/resources";

class CommandLineProcessTest : public testing::Test {
protected:
    /// Runs a headless game on the store `prefs` with `script` as its input script.
    ProcessResult RunScript(const std::string& script, const std::string& prefs,
                            const std::string& resources = kSourceResources) {
        // Each call overwrites the same script file. The folder belongs to one test, because the
        // test framework builds a new fixture for every test.
        const std::string scriptPath = _folder.File("input.script");
        WriteTextFile(_folder.Path(), "input.script", script);
        return RunProcess(CHECKPOINT_BINARY,
                          {"--headless", "--prefs", prefs, "--resources", resources, "--script", scriptPath});
    }
    // Error messages quote the path as it was given on the command line, so tests compare against
    // this exact string.
    std::string ScriptPath() const { return _folder.File("input.script"); }

    // Splits at newlines without adding an empty line for the final one: "a\n\nb\n" gives "a", ""
    // and "b", and empty text gives no lines. Text after the last newline still counts as a line.
    static Strings Lines(const std::string& text) {
        Strings lines;
        std::string::size_type start = 0;
        while (start < text.size()) {
            auto end = text.find('\n', start);
            // With no newline left, the rest of the text is the last line, and end + 1 then lies
            // past the size and ends the loop.
            if (end == std::string::npos)
                end = text.size();
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }

    TempFolder _folder;
};

TEST_F(CommandLineProcessTest, TheDumpShowsLicenseOnANewStoreAndLobbyOnceTheTermsWereAccepted) {
    const std::string prefs = _folder.File("prefs.sqlite");

    ProcessResult fresh = RunScript("frames 2\ndump\n", prefs);
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    Strings lines = Lines(fresh.out);
    ASSERT_EQ(lines.size(), 1u) << fresh.out;
    // The ordered type keeps the keys as they were printed. Plain json sorts them by name, which
    // would hide a change in their order.
    auto dump = nlohmann::ordered_json::parse(lines[0]);
    Strings keys;
    for (const auto& [key, value] : dump.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (Strings{"windows", "profile", "game", "storeWritable", "sounds", "timeScale", "log"}));
    EXPECT_EQ(dump["storeWritable"], true);
    EXPECT_EQ(dump["windows"], nlohmann::ordered_json::parse(R"(["License"])"));
    EXPECT_EQ(dump["game"]["active"], false) << "the checkpoint waits for the game screen";
    EXPECT_EQ(dump["timeScale"], 1);
    EXPECT_TRUE(dump["log"].is_array());

    {
        // The scope lets go of the test's handle on the store before the game opens the same file.
        auto store = Engine::SqlitePreferenceStore::Open(prefs);
        store->SetInt("license_agreement_shown", 1);
        ASSERT_TRUE(store->Save());
    }
    ProcessResult agreed = RunScript("frames 2\ndump\n", prefs);
    ASSERT_EQ(agreed.exitCode, 0) << agreed.err;
    // The whole output parses as one value only because the script dumps once; a second dump would
    // make the parser throw.
    EXPECT_EQ(nlohmann::json::parse(agreed.out)["windows"], nlohmann::json::parse(R"(["Lobby"])"));
}

TEST_F(CommandLineProcessTest, AScriptEndsWithStatusZeroAndLeavesAStoreThatOpensWithItsValues) {
    // A subfolder of its own keeps the input script out of the listing below, which should see
    // nothing but the store's files.
    const std::string prefs = _folder.File("nested/prefs.sqlite");
    {
        auto store = Engine::SqlitePreferenceStore::Open(prefs);
        store->SetInt("coins", 7);
        ASSERT_TRUE(store->Save());
    }

    ProcessResult run =
        RunScript("# a whole script\nframes 3\nwait 0.1\nfocus lost\nfocus gained\nclock +60\n", prefs);

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    // A store that failed to open would be renamed with "unreadable" in its name, and the game
    // would still end with status 0. The exit status alone would miss that.
    for (const auto& entry : std::filesystem::directory_iterator(_folder.Path() / "nested"))
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos)
            << "moved aside: " << entry;
    auto store = Engine::SqlitePreferenceStore::Open(prefs);
    // The default of 0 differs from the stored 7, so a lost value cannot look like a kept one.
    EXPECT_EQ(store->GetInt("coins", 0), 7);
}

TEST_F(CommandLineProcessTest, AStoreThatCannotBeReadIsMovedAsideAndTheFirstDumpSaysSo) {
    const std::string prefs = _folder.File("prefs.sqlite");
    // An SQLite database starts with a fixed header text, so a file full of 'x' cannot be opened
    // as one.
    WriteTextFile(_folder.Path(), "prefs.sqlite", std::string(4096, 'x'));

    ProcessResult run = RunScript("dump\n", prefs);

    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto dump = nlohmann::json::parse(run.out);
    // The dump is the script's first command, so the single entry must have been logged while the
    // game was starting.
    ASSERT_EQ(dump["log"].size(), 1u) << run.out;
    EXPECT_EQ(dump["log"][0]["level"], "error");
    EXPECT_NE(dump["log"][0]["text"].get<std::string>().find("prefs.sqlite could not be read"),
              std::string::npos);
    EXPECT_NE(run.err.find("[error] Preference file"), std::string::npos)
        << "log lines also go to standard error";
    // After the unreadable file is moved aside the game starts as on a new store, with the terms
    // not yet accepted.
    EXPECT_EQ(dump["windows"], nlohmann::json::parse(R"(["License"])"));
}

TEST_F(CommandLineProcessTest, TheBackKeyOnTheOnlyWindowAsksAndQuittingLeavesTheGameWithStatusZero) {
    ProcessResult run = RunScript(
        "frames 1\nkey back\nframes 5\ndump\nclick WindowsManager/QuitQuestion/Card/QuitButton\nframes 5\ndump\n",
        _folder.File("prefs.sqlite"));

    EXPECT_EQ(run.exitCode, 0) << run.err;
    // This searches the raw text, so it depends on the dump being printed without spaces.
    EXPECT_NE(run.out.find(R"("windows":["License","QuitQuestion"])"), std::string::npos) << run.out;
    // The first newline is also the last character, so there is exactly one line. On empty output
    // both sides would be npos, which is why the check above is needed as well.
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "the game quit before the second dump";
    EXPECT_NE(run.err.find("[info] The game quit at line 5 of " + ScriptPath() + ", before the script ended"),
              std::string::npos)
        << run.err;
}

TEST_F(CommandLineProcessTest, AFolderGivenAsTheScriptCannotBeReadAndExitsWithOne) {
    // A folder does exist, so a test for existence alone would let it through; the reading has to
    // fail. RunScript is not used because it would write a proper script file.
    ProcessResult run =
        RunProcess(CHECKPOINT_BINARY, {"--headless", "--prefs", _folder.File("prefs.sqlite"), "--resources",
                                       kSourceResources, "--script", _folder.Path().string()});

    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(_folder.Path().string() + ": cannot read the script"), std::string::npos)
        << run.err;
}

TEST_F(CommandLineProcessTest, ABadScriptLineExitsNonZeroNamingTheFileAndTheLine) {
    struct Case {
        std::string script;
        int line;
        std::string problem;
    };
    // The rows cover unknown commands, missing, malformed or negative arguments, and extra words.
    // The value 1e39 is a valid number but above the largest float, about 3.4e38. In the last row
    // the form is right and only the path is unknown, so the error comes from looking it up.
    const Case cases[] = {
        {"frames 2\nbogus 3\n", 2, "unknown command 'bogus'"},
        {"# comment\n\nkey front\n", 3, "expected: key back"},
        {"frames two\n", 1, "expected: frames N"},
        {"frames -1\n", 1, "expected: frames N"},
        {"frames\n", 1, "expected: frames N"},
        {"wait -1\n", 1, "expected: wait SECONDS"},
        {"wait soon\n", 1, "expected: wait SECONDS"},
        {"clock 5\n", 1, "expected: clock +SECONDS"},
        {"focus away\n", 1, "expected: focus gained|lost"},
        {"swipe sideways\n", 1, "expected: swipe left|right|up|down"},
        {"drag 1 2 3\n", 1, "expected: drag X1 Y1 X2 Y2"},
        {"drag 1e39 0 0 0\n", 1, "expected: drag X1 Y1 X2 Y2"},
        {"dump now\n", 1, "expected: dump"},
        {"wait-window Nowhere\n", 1, "expected: wait-window NAME"},
        {"frames 1\nactive Nowhere/Else\n", 2, "no object at path 'Nowhere/Else'"},
    };
    const std::string prefs = _folder.File("prefs.sqlite");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ProcessResult run = RunScript(c.script, prefs);

        EXPECT_NE(run.exitCode, 0);
        // RunProcess gives -1 for a crash, which the check for a non-zero status would accept.
        EXPECT_NE(run.exitCode, -1) << "the binary crashed";
        EXPECT_NE(run.err.find(ScriptPath() + ":" + std::to_string(c.line) + ":"), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
    }
}

TEST_F(CommandLineProcessTest, ALoadingErrorExitsWithOneNamingTheFileTheObjectAndTheField) {
    // The smallest set of files the cases start from: a scene with two objects and the one
    // template it names. Each case then replaces or removes a single file, so the error can be
    // traced to that change.
    const std::map<std::string, std::string> valid = {
        {"scenes/Main.json", R"({"objects": [
            {"name": "WindowsManager", "components": [{"type": "WindowsManager", "windows": ["License"]}]},
            {"name": "ApplicationController",
             "components": [{"type": "ApplicationController", "windowsManager": "WindowsManager"}]}]})"},
        {"templates/License.json", R"({"name": "License", "components": [{"type": "Window", "id": 0}]})"},
    };
    struct Case {
        const char* name;
        std::string file;
        std::string text;
        // Every text listed must appear in the error output; their order and the words between
        // them are left open.
        Strings mentions;
    };
    // Field positions count from 0, so 'windows[1]' is the second name in the list. Inside a
    // template the object path starts at the template's root, as in 'License/Panel'.
    const Case cases[] = {
        {"unknown component type",
         "scenes/Main.json",
         R"({"objects": [{"name": "WindowsManager", "components": [{"type": "WindowManagr"}]}]})",
         {"scenes/Main.json", "object 'WindowsManager'", "unknown component type 'WindowManagr'"}},
        {"unknown field",
         "scenes/Main.json",
         R"({"objects": [{"name": "WindowsManager", "components": [{"type": "WindowsManager", "canExitt": true}]}]})",
         {"scenes/Main.json", "object 'WindowsManager'", "field 'canExitt'", "unknown field"}},
        {"mistyped field",
         "scenes/Main.json",
         R"({"objects": [{"name": "WindowsManager", "components": [{"type": "WindowsManager", "canExit": "yes"}]}]})",
         {"scenes/Main.json", "object 'WindowsManager'", "field 'canExit'"}},
        {"reference to a missing path",
         "scenes/Main.json",
         R"({"objects": [{"name": "ApplicationController",
             "components": [{"type": "ApplicationController", "windowsManager": "Nowhere/Manager"}]}]})",
         {"scenes/Main.json", "object 'ApplicationController'", "field 'windowsManager'",
          "'Nowhere/Manager'"}},
        {"reference to a missing template",
         "scenes/Main.json",
         R"({"objects": [{"name": "WindowsManager",
             "components": [{"type": "WindowsManager", "windows": ["License", "Lobbby"]}]}]})",
         {"scenes/Main.json", "object 'WindowsManager'", "field 'windows[1]'", "Lobbby"}},
        {"reference to an object without the component",
         "scenes/Main.json",
         R"({"objects": [{"name": "Empty"}, {"name": "ApplicationController",
             "components": [{"type": "ApplicationController", "windowsManager": "Empty"}]}]})",
         {"scenes/Main.json", "object 'ApplicationController'", "field 'windowsManager'", "WindowsManager"}},
        {"error inside a template",
         "templates/License.json",
         R"({"name": "License", "children": [{"name": "Panel", "components": [{"type": "Window", "id": "zero"}]}]})",
         {"templates/License.json", "object 'License/Panel'", "field 'id'"}},
        {"missing scene file", "scenes/Other.json", "{}", {"scenes/Main.json", "no such file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so a file broken by one case is not still there for the
        // next.
        TempFolder resources;
        for (const auto& [file, text] : valid)
            WriteTextFile(resources.Path(), file, text);
        // The scene file has to be removed, as writing another one beside it would leave a setup
        // that still loads. The folder then exists with a different scene in it, and the error
        // must name the file that was wanted.
        if (c.file == "scenes/Other.json")
            std::filesystem::remove(resources.Path() / "scenes/Main.json");
        WriteTextFile(resources.Path(), c.file, c.text);

        ProcessResult run = RunScript("frames 1\n", _folder.File("prefs.sqlite"), resources.Path().string());

        EXPECT_EQ(run.exitCode, 1) << run.err;
        for (const std::string& mention : c.mentions)
            EXPECT_NE(run.err.find(mention), std::string::npos)
                << "missing \"" << mention << "\" in: " << run.err;
    }
}

TEST_F(CommandLineProcessTest, ABrokenWindowTemplateFirstOpenedInAFrameExitsWithOneNamingTheFile) {
    // The real resources, but for the game screen's template, which loads when the screen first opens.
    TempFolder resources;
    const std::filesystem::path real = kSourceResources;
    // Everything except the templates folder is linked as a whole. That folder must be a real one:
    // through a link, the broken Game.json written below would land in the source tree.
    for (const auto& entry : std::filesystem::directory_iterator(real))
        if (entry.path().filename() != "templates")
            std::filesystem::create_symlink(entry.path(), resources.Path() / entry.path().filename());
    std::filesystem::create_directories(resources.Path() / "templates");
    // Each template is linked on its own, leaving the name Game.json free for the broken one.
    for (const auto& entry : std::filesystem::directory_iterator(real / "templates"))
        if (entry.path().filename() != "Game.json")
            std::filesystem::create_symlink(entry.path(),
                                            resources.Path() / "templates" / entry.path().filename());
    WriteTextFile(resources.Path(), "templates/Game.json",
                  R"({"name": "Game", "components": [{"type": "GameWindw"}]})");

    // The store is new, so the game opens on the license. The toggle accepts the terms and the
    // play button then opens the game screen, which makes the failure happen in a running frame
    // and not at startup.
    ProcessResult run = RunScript(
        "frames 2\nclick WindowsManager/License/LicenseToggle\nclick WindowsManager/License/PlayButton\n"
        "frames 2\n",
        _folder.File("prefs.sqlite"), resources.Path().string());

    EXPECT_EQ(run.exitCode, 1) << run.err;
    for (const std::string mention :
         {"templates/Game.json", "object 'Game'", "unknown component type 'GameWindw'"})
        EXPECT_NE(run.err.find(mention), std::string::npos)
            << "missing \"" << mention << "\" in: " << run.err;
}

TEST_F(CommandLineProcessTest, ResourceFilesBeyondTheLoadersLimitsExitWithOneNamingTheFile) {
    // Objects nested 20,000 deep overflowed the stack of the release build while building the tree.
    auto sceneWith = [](const std::string& object) { return R"({"objects": [)" + object + "]}"; };
    // A scene whose one object refers to the sprite "Art", which makes the game read
    // sprites/Art.svg in the last three cases.
    const std::string spriteUser =
        sceneWith(R"({"name": "Art", "components": [{"type": "SpriteRenderer", "sprite": "Art"}]})");
    struct Case {
        const char* name;
        std::map<std::string, std::string> files;
        Strings mentions;
    };
    // The two oversized numbers fail at different steps. 1e400 is above the largest double, about
    // 1.8e308, so parsing rejects it, while 1e39 parses and fails only when it is turned into a
    // float. The 16000 by 16000 image has ordinary numbers but would need 256 million pixels, and
    // its error must name the 8192 limit.
    const Case cases[] = {
        {"objects nested 20,000 deep in the scene",
         {{"scenes/Main.json", sceneWith(NestedObjectsJson(20000))}},
         {"scenes/Main.json", "nested deeper than 256 levels"}},
        {"objects nested 20,000 deep in a template",
         {{"scenes/Main.json", sceneWith(R"({"template": "Deep"})")},
          {"templates/Deep.json", NestedObjectsJson(20000)}},
         {"templates/Deep.json", "nested deeper than 256 levels"}},
        {"a number beyond a double in a template",
         {{"scenes/Main.json", sceneWith(R"({"template": "Far"})")},
          {"templates/Far.json", R"({"name": "Far", "position": [1e400, 0]})"}},
         {"templates/Far.json", "field 'position[0]'", "number overflow"}},
        {"a number beyond a double in the scene, which quotes nothing of itself",
         {{"scenes/Main.json", sceneWith(R"({"name": "Far", "position": [1e400, 0]})")}},
         {"scenes/Main.json", "a number outside the double range at line 1, column"}},
        {"a position beyond a float",
         {{"scenes/Main.json", sceneWith(R"({"name": "Far", "position": [1e39, -1e39]})")}},
         {"scenes/Main.json", "object 'Far'", "'position'", "outside the float range"}},
        {"an svg 1e30 pixels wide",
         {{"scenes/Main.json", spriteUser}, {"sprites/Art.svg", R"(<svg width="1e30" height="4">)"}},
         {"sprites/Art.svg", "width"}},
        {"an svg of infinite width",
         {{"scenes/Main.json", spriteUser}, {"sprites/Art.svg", R"(<svg width="inf" height="4">)"}},
         {"sprites/Art.svg", "width"}},
        {"a 16000 by 16000 svg",
         {{"scenes/Main.json", spriteUser},
          {"sprites/Art.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="16000" height="16000"/>)"}},
         {"sprites/Art.svg", "8192"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These folders hold just the files of the case, with no windows or controllers, because
        // loading has to stop before any of them would matter.
        TempFolder resources;
        for (const auto& [file, text] : c.files)
            WriteTextFile(resources.Path(), file, text);

        ProcessResult run = RunScript("frames 1\n", _folder.File("prefs.sqlite"), resources.Path().string());

        EXPECT_EQ(run.exitCode, 1) << run.err;
        // The search covers all of the error output, and only the text printed on a failure is cut
        // to 2000 characters.
        for (const std::string& mention : c.mentions)
            EXPECT_NE(run.err.find(mention), std::string::npos)
                << "missing \"" << mention << "\" in: " << run.err.substr(0, 2000);
    }
}

TEST_F(CommandLineProcessTest, HelpExitsZeroWithTheUsageOnStandardOutput) {
    // Help that was asked for is a normal result, so it goes to standard output with status 0. The
    // usage errors in the next test go to standard error.
    ProcessResult run = RunProcess(CHECKPOINT_BINARY, {"--help"});

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("Usage: checkpoint"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--script FILE"), std::string::npos) << run.out;
}

TEST_F(CommandLineProcessTest, AUsageErrorExitsWithTwoAndTheUsage) {
    // An unknown option, an option whose value is missing at the end, and an option with an empty
    // value.
    const std::vector<Strings> cases = {
        {"--frobnicate"}, {"--headless", "--prefs"}, {"--script", "", "--headless"}};
    for (const Strings& args : cases) {
        SCOPED_TRACE(args.front());
        ProcessResult run = RunProcess(CHECKPOINT_BINARY, args);

        // Status 2 sets a wrong command line apart from the loading and script reading errors,
        // which exit with 1.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("Usage: checkpoint"), std::string::npos) << run.err;
        // Standard output carries the dumps, so a program reading them must not find the usage
        // text there.
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST_F(CommandLineProcessTest, WithoutADisplayTheWindowSaysSoInOneLineAndExitsOne) {
    // Both runs open a window instead of passing --headless. When a window can be opened, this
    // one-frame script is what makes the game end by itself.
    WriteTextFile(_folder.Path(), "input.script", "frames 1\n");
    const Strings args = {"--prefs", _folder.File("prefs.sqlite"), "--script", ScriptPath()};
    // The home and data folders point into the temporary folder, which keeps the runs away from
    // the user's own files. SDL's dummy audio driver works without a sound device.
    const Strings home = {"HOME=" + _folder.Path().string(), "XDG_DATA_HOME=" + _folder.File("data"),
                          "SDL_AUDIODRIVER=dummy"};

    // The second list names variables to leave out. SDL_VIDEODRIVER has to go as well, since a
    // value inherited from the machine running the tests would count as a chosen driver.
    const Strings noDisplay = EnvironmentWith(home, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    ProcessResult run = RunProcess(CHECKPOINT_BINARY, args, &noDisplay);
    EXPECT_EQ(run.exitCode, 1);
    // The whole of standard error is compared, so even one extra log line next to the message
    // fails the test.
    EXPECT_EQ(Lines(run.err),
              (Strings{"checkpoint: error: no display: set DISPLAY, or run with --headless"}));

    Strings offscreen = home;
    // SDL's offscreen driver draws without a display. DISPLAY and WAYLAND_DISPLAY are still left
    // out below, so naming a driver is the only difference from the first run, and it must be
    // enough to get past the display check.
    offscreen.push_back("SDL_VIDEODRIVER=offscreen");
    const Strings asked = EnvironmentWith(offscreen, {"DISPLAY", "WAYLAND_DISPLAY"});
    run = RunProcess(CHECKPOINT_BINARY, args, &asked);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("[info] Video driver offscreen, renderer software"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace Testing
