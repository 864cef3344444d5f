// Broken copies of the shipped resources, as a designer's slip leaves them: `--check` finds every
// fault with its file and field in one run, and a window list the game cannot serve ends the run
// with status 1 naming the file instead of leaving an empty or stuck screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePreferenceStore.h"
#include "support/ProcessRun.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace Testing {
namespace {

using Strings = std::vector<std::string>;

const std::filesystem::path kSourceResources = CHECKPOINT_SOURCE_DIR "/resources";

/// One change to a file of the copy: the first `from` (which must be there) becomes `to`; an empty
/// `from` removes the file.
struct Edit {
    std::string file;
    std::string from;  // empty: the file is removed
    std::string to;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ResourceFaultsProcessTest : public testing::Test {
protected:
    ResourceFaultsProcessTest() {
        std::filesystem::copy(kSourceResources, Resources(), std::filesystem::copy_options::recursive);
    }

    std::filesystem::path Resources() const { return _folder.Path() / "resources"; }

    /// Applies the edits to the copy; a `from` that is not in its file fails the test.
    void Apply(const std::vector<Edit>& edits) {
        for (const Edit& edit : edits) {
            std::filesystem::path path = Resources() / edit.file;
            if (edit.from.empty()) {
                ASSERT_TRUE(std::filesystem::remove(path)) << edit.file;
                continue;
            }
            std::string text = ReadFile(path);
            size_t at = text.find(edit.from);
            ASSERT_NE(at, std::string::npos) << "'" << edit.from << "' in " << edit.file;
            text.replace(at, edit.from.size(), edit.to);
            WriteTextFile(Resources(), edit.file, text);
        }
    }

    ProcessResult Check() {
        return RunProcess(CHECKPOINT_BINARY, {"--check", "--resources", Resources().string()});
    }

    /// A headless run of `script` on a store in which the terms were accepted, so it starts in the lobby.
    ProcessResult PlayFromTheLobby(const std::string& script) {
        const std::string prefs = _folder.File("prefs.sqlite");
        {
            auto store = Engine::SqlitePreferenceStore::Open(prefs);
            store->SetInt("license_agreement_shown", 1);
            EXPECT_TRUE(store->Save());
        }
        WriteTextFile(_folder.Path(), "input.script", script);
        return RunProcess(CHECKPOINT_BINARY,
                          {"--headless", "--prefs", prefs, "--analytics", "off", "--resources",
                           Resources().string(), "--script", _folder.File("input.script")});
    }

    static void ExpectMentions(const std::string& text, const Strings& mentions) {
        for (const std::string& mention : mentions)
            EXPECT_NE(text.find(mention), std::string::npos) << "missing \"" << mention << "\" in:\n" << text;
    }

    static size_t ErrorLines(const std::string& text) {
        size_t count = 0;
        for (size_t at = text.find("[error] "); at != std::string::npos; at = text.find("[error] ", at + 1))
            ++count;
        return count;
    }

    TempFolder _folder;
};

TEST_F(ResourceFaultsProcessTest, TheShippedResourcesPassTheCheck) {
    ProcessResult run = Check();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ErrorLines(run.err), 0u) << run.err;
    ExpectMentions(run.out, {"files loaded, 0 problems"});
}

TEST_F(ResourceFaultsProcessTest, EachBrokenCopyFailsTheCheckNamingTheFileAndTheField) {
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        Strings mentions;
    };
    const Case cases[] = {
        {"a missing template",
         {{"templates/Result.json", "", ""}},
         {"scenes/Main.json", "field 'windows[3]'", "templates/Result.json", "no such file"}},
        {"a duplicate window id",
         {{"templates/Result.json", R"("id": 3)", R"("id": 1)"}},
         {"scenes/Main.json: field 'windows': window id 1 is given by", "templates/Game.json",
          "templates/Result.json (field 'id')", "no template has the id of window Result (3)"}},
        {"an id no window has",
         {{"templates/Lobby.json", R"("id": 2)", R"("id": 999)"}},
         {"templates/Lobby.json: field 'id': 999 is no window's id", "the id of window Lobby (2)"}},
        {"a key missing from one string file",
         {{"Localization/localizedText_ru.json", R"("key": "next")", R"("key": "nxet")"}},
         {"Localization/localizedText_ru.json: no key 'next'", "templates/Result.json", "field 'key'"}},
        {"a store look without an icon",
         {{"scenes/Main.json", "\n            \"OfficeHat3\",", ""}},
         {"scenes/Main.json: ResourceManager: field 'spites': no icon for the store's OfficeHat3"}},
        {"a bad number in a config",
         {{"GameConfig.json", R"("mostWantedReward": 50)", R"("mostWantedReward": "50")"}},
         {"GameConfig.json", "field 'mostWantedReward'"}},
        {"numbers that do not go together",
         {{"GameConfig.json", R"("min": 5, "max": 8)", R"("min": 9, "max": 8)"}},
         {"GameConfig.json: field 'planes[1].passenersRange'"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::filesystem::remove_all(Resources());
        std::filesystem::copy(kSourceResources, Resources(), std::filesystem::copy_options::recursive);
        Apply(test.edits);

        ProcessResult run = Check();

        EXPECT_EQ(run.exitCode, 1) << run.err;
        ExpectMentions(run.err, test.mentions);
        EXPECT_EQ(run.out.find(" 0 problems"), std::string::npos) << run.out;
    }
}

TEST_F(ResourceFaultsProcessTest, ThreeFaultsInThreeFilesAreAllReportedInOneRun) {
    Apply({{"Localization/localizedText_en.json", R"("key": "terms_title")", R"("key": "terms_tilte")"},
           {"StoreConfig.json", R"("price": 100)", R"("price": 1e12)"},
           {"sprites/Coin.svg", "<svg", "<sgv"}});

    ProcessResult run = Check();

    EXPECT_EQ(run.exitCode, 1) << run.err;
    ExpectMentions(run.err, {"localizedText_en.json: no key 'terms_title'", "StoreConfig.json",
                             "desktopItems[1].price", "sprites/Coin.svg"});
    // Files that use the broken picture are reported too, each naming it.
    EXPECT_GE(ErrorLines(run.err), 3u) << run.err;
}

TEST_F(ResourceFaultsProcessTest, AWindowListTheGameCannotServeEndsTheRunWithOneNamingTheFiles) {
    struct Case {
        const char* what;
        Edit edit;
        Strings mentions;
    };
    const Case cases[] = {
        // Today's screens only open later; the fault is found at start-up, before any of them.
        {"an id given twice",
         {"templates/Result.json", R"("id": 3)", R"("id": 2)"},
         {"Window with id 2 is assigned twice in windows manager", "field 'id'", "templates/Lobby.json",
          "templates/Result.json"}},
        // The lobby is the first screen on this store: opening it ends the run, not the empty screen.
        {"an id no window has",
         {"templates/Lobby.json", R"("id": 2)", R"("id": 999)"},
         {"Window with id 2 not assign in windows manager", "templates/Lobby.json id 999"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::filesystem::remove_all(Resources());
        std::filesystem::copy(kSourceResources, Resources(), std::filesystem::copy_options::recursive);
        Apply({test.edit});

        ProcessResult run = PlayFromTheLobby("frames 5\ndump\n");

        EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
        ExpectMentions(run.err, test.mentions);
        EXPECT_EQ(run.out.find("\"windows\""), std::string::npos) << "the script never got to its dump";
    }
}

}  // namespace
}  // namespace Testing
