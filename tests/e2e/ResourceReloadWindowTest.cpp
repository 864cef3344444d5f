// Art and numbers that reload: the game in its real window (offscreen), driven by an input script,
// with files of its resources changed on disk while it runs; F5 and the script's `reload` take the
// same path. The screenshots show the new colour; the day, the coins and the open store stay.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/ResourceReload.h"
#include "app/ScriptCommands.h"
#include "data/PreferenceKeys.h"
#include "data/UserData.h"
#include "engine/backends/sdl/PngCodec.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/scene/Scene.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/Text.h"
#include "support/ProcessRun.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace Checkpoint {
namespace {

// Runs the game in this process with `Play` for what needs a window, and as the real binary for
// what its dumps can show. `Play` builds a backend and a host over a copy of the resources and the
// fixture's in-memory store, and wraps the script runner in `DesignerAtTheDesk`, which changes the
// files once the script's first screenshot exists. The script must therefore write "before.png"
// ahead of its reload. What the run ended with is copied into the fixture's fields for the checks,
// while the process tests compare dumps printed before and after the reload.
const std::filesystem::path kSourceResources = CHECKPOINT_SOURCE_DIR "/resources";
const char* const kDesk2Price = "WindowsManager/Lobby/DeskPopup/List/Desktop2/PricePlate/Price";
// The colour the test writes into the sheet as #FF00FF, so any count of it has to come from the
// edited file.
const Engine::Color32 kMagenta{0xFF, 0x00, 0xFF, 255};

// Binary mode, since screenshots are read this way too. A file that cannot be opened gives an
// empty string, in which `Edit` then finds nothing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Replaces the first `from` in a file of `folder` by `to`; false when `from` is not there.
bool Edit(const std::filesystem::path& folder, const std::string& file, const std::string& from,
          const std::string& to) {
    std::string text = ReadFile(folder / file);
    size_t at = text.find(from);
    // Returns before anything is written, so the file is left as it was.
    if (at == std::string::npos)
        return false;
    text.replace(at, from.size(), to);
    ::Testing::WriteTextFile(folder, file, text);
    return true;
}

/// How many pixels of a screenshot are close to `colour`.
int PixelsNear(const std::filesystem::path& png, Engine::Color32 colour) {
    Engine::PngCodec::Image image = Engine::PngCodec::Decode(ReadFile(png), png.string());
    // The larger value minus the smaller keeps the difference positive, and all three channels
    // must be within 24. A pixel of 240, 15, 250 counts as magenta; the sheet's old #F4F7FA does
    // not, its green being 247 away from 0.
    auto near = [](uint8_t a, uint8_t b) { return (a > b ? a - b : b - a) <= 24; };
    int count = 0;
    for (const Engine::Color32& pixel : image.pixels)
        count += near(pixel.r, colour.r) && near(pixel.g, colour.g) && near(pixel.b, colour.b);
    return count;
}

/// The script, and once its first screenshot is written, what the designer does then: change files
/// and, when asked to, press F5 (a real key event through the window's event queue).
class DesignerAtTheDesk final : public Engine::FrameDriver {
public:
    DesignerAtTheDesk(Engine::ScriptRunner& script, std::filesystem::path firstShot,
                      std::function<void()> change, bool pressF5)
        : _script(script), _firstShot(std::move(firstShot)), _change(std::move(change)), _pressF5(pressF5) {}

    // Looks for the screenshot before passing the frame on, so the files are changed, and F5
    // queued, ahead of the script's next step. `_changed` keeps this to one time, though the
    // screenshot stays on disk for every later frame.
    bool BeforeFrame() override {
        if (!_changed && std::filesystem::exists(_firstShot)) {
            _changed = true;
            _change();
            if (_pressF5) {
                // Zeroed, then given only a type and a scancode: the key press is recognisable by
                // its scancode alone. SDL copies the event into its queue, so a local one is
                // enough.
                SDL_Event key{};
                key.type = SDL_KEYDOWN;
                key.key.keysym.scancode = SDL_SCANCODE_F5;
                SDL_PushEvent(&key);
            }
        }
        return _script.BeforeFrame();
    }

private:
    // Held by reference: the runner has to outlive this driver, as it does in `Play`, where it is
    // declared first.
    Engine::ScriptRunner& _script;
    std::filesystem::path _firstShot;
    std::function<void()> _change;
    bool _pressF5;
    bool _changed = false;
};

class ResourceReloadWindowTest : public testing::Test {
protected:
    // Set before the first test of the suite makes a backend, because SDL reads the driver's name
    // when its video starts. The last argument replaces a value already in the environment.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    ResourceReloadWindowTest() {
        std::filesystem::copy(kSourceResources, Resources(), std::filesystem::copy_options::recursive);
        // With the terms accepted the game opens in the lobby, where the scripts begin. Day 4 and
        // 321 coins are the values the tests expect to find again after the reload.
        _store.SetInt(PreferenceKeys::LicenseAgreementShown, 1);
        _store.SetInt(PreferenceKeys::CurrentLevel, 4);
        _store.SetInt(PreferenceKeys::Coins, 321);
    }

    std::filesystem::path Resources() const { return _folder.Path() / "resources"; }
    std::filesystem::path Shot(const char* name) const { return _folder.Path() / name; }

    /// Plays `script` in the window; `change` runs once the screenshot "before.png" is written.
    /// Returns the error lines logged.
    std::vector<std::string> Play(const std::string& script, const std::function<void()>& change,
                                  bool pressF5) {
        // Made before the backend and the host, so errors logged while they start are caught as
        // well.
        Engine::LogCapture log;
        Engine::SdlBackendOptions window;
        // Inside the fixture's folder, which the two passes of the F5 and `reload` test share, so
        // the second pass meets the cache the first one left.
        window.rasterCache = _folder.Path() / "raster-cache";
        // Declared before the host, which is given its images and the backend itself, so it is
        // destroyed after the host.
        Engine::SdlBackend backend(window);
        GameOptions options;
        options.resources = Resources();
        options.preferences = &_store;
        options.images = backend.Images();
        options.platform = &backend;
        GameHost host(options);
        Engine::ScriptRunner runner("reload.script", script, host.Input(), nullptr);
        RegisterScriptCommands(runner);
        RegisterReloadCommand(runner, host.Loop());
        backend.RegisterScriptCommands(runner);
        // Comes after all three registrations, so the script is checked against the full set of
        // commands, and before the first frame is run.
        runner.Validate();
        DesignerAtTheDesk designer(runner, Shot("before.png"), change, pressF5);
        backend.Run(host.Loop(), &designer);
        // Read while the host is still alive; it and its scene are gone once `Play` returns, so
        // the fixture keeps copies.
        _day = UserData::Instance().CurrentLevel();
        _coins = UserData::Instance().Coins();
        _price = TextAt(host, kDesk2Price);
        _title = TextAt(host, "WindowsManager/Lobby/DeskPopup/Title");
        std::vector<std::string> errors;
        for (const Engine::LogLine& line : log.Lines())
            if (line.level == Engine::LogLevel::Error)
                errors.push_back(line.text);
        return errors;
    }

    ::Testing::TempFolder _folder;
    // Belongs to the fixture, so it outlives each host and carries the profile from one `Play` to
    // the next within a test.
    Engine::MemoryPreferenceStore _store;
    int _day = 0;
    int _coins = 0;
    std::string _price;  // the desk store's second entry, as the run ended
    std::string _title;  // the desk store's title

private:
    // A missing object or one without a `Text` gives a message holding the path, so the comparison
    // in the test fails showing what was not found.
    static std::string TextAt(GameHost& host, const char* path) {
        const Engine::GameObject* object = host.GetScene().Find(path);
        const Engine::Text* label = object ? object->GetComponent<Engine::Text>() : nullptr;
        return label ? label->text : std::string("no label at ") + path;
    }
};

TEST_F(ResourceReloadWindowTest,
       AChangedColourAndPriceShowAfterF5AndAfterTheScriptsReloadWithTheDayAndCoinsKept) {
    for (bool pressF5 : {true, false}) {
        SCOPED_TRACE(pressF5 ? "F5" : "reload");
        // The first pass has edited the copy: without fresh files the old price would not be found
        // and `edited` would be false.
        std::filesystem::remove_all(Resources());
        std::filesystem::copy(kSourceResources, Resources(), std::filesystem::copy_options::recursive);
        // A screenshot left by the first pass would make the designer change the files on the very
        // first frame, before the new "before" picture is taken.
        std::filesystem::remove(Shot("before.png"));
        // With F5 the script only waits, leaving the key event to start the reload.
        const std::string reload = pressF5 ? "frames 2\n" : "reload\n";
        bool edited = false;
        // The `frames 1` after the first screenshot gives the designer a frame in which to see it
        // and change the files before the script reloads.
        std::vector<std::string> errors = Play(
            "wait-window Lobby\nclick WindowsManager/Lobby/MainLobby/StoreButtons/DeskButton\nframes 3\n"
            "screenshot " +
                Shot("before.png").string() + "\nframes 1\n" + reload + "frames 3\nscreenshot " +
                Shot("after.png").string() + "\n",
            [&] {
                // The store pop-up's sheet, and a price in it.
                edited = Edit(Resources(), "sprites/UiSheet.svg", "#F4F7FA", "#FF00FF") &&
                         Edit(Resources(), "StoreConfig.json", R"("Desktop2", "price": 100)",
                              R"("Desktop2", "price": 777)");
            },
            pressF5);

        // Also fails when the change never ran, since `edited` starts false.
        ASSERT_TRUE(edited);
        // The message is evaluated only when the check fails, so `front()` is not called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_EQ(PixelsNear(Shot("before.png"), kMagenta), 0);
        EXPECT_GT(PixelsNear(Shot("after.png"), kMagenta), 10000) << "the store's sheet in its new colour";
        EXPECT_EQ(_price, "777") << "the store pop-up open again, with the new price";
        EXPECT_EQ(_day, 4);
        EXPECT_EQ(_coins, 321);
    }
}

TEST_F(ResourceReloadWindowTest, FilesThatNoLongerLoadAreOneErrorLineEachAndTheirOldOnesStayInUse) {
    struct Broken {
        const char* file;
        const char* from;
        const char* to;
    };
    // Different kinds of fault: broken JSON syntax, a misspelt root tag, and well-formed JSON with
    // text where a number belongs.
    const Broken broken[] = {
        {"templates/Lobby.json", "{", "{,"},
        {"sprites/UiSheet.svg", "<svg", "<sgv"},
        {"Localization/localizedText_en.json", "{", "{,"},
        {"StoreConfig.json", R"("price": 100)", R"("price": "a hundred")"},
    };
    bool edited = true;
    std::vector<std::string> errors = Play(
        "wait-window Lobby\nclick WindowsManager/Lobby/MainLobby/StoreButtons/DeskButton\nframes "
        "3\nscreenshot " +
            Shot("before.png").string() + "\nframes 1\nreload\nframes 3\nreload\nframes 3\n",
        [&] {
            // `Edit` stands left of `&&`, so the remaining files are still broken after one edit
            // has failed.
            for (const Broken& file : broken)
                edited = Edit(Resources(), file.file, file.from, file.to) && edited;
        },
        false);

    ASSERT_TRUE(edited);
    // Twice: a second reload finds the files still broken and keeps the same good texts.
    ASSERT_EQ(errors.size(), 2 * std::size(broken)) << ::testing::PrintToString(errors);
    // The count alone, 4 files times 2 reloads making 8, could be reached with one file reported
    // too often and another not at all, so each name is looked for.
    for (size_t i = 0; i < std::size(broken); ++i) {
        SCOPED_TRACE(broken[i].file);
        bool named = false;
        for (const std::string& error : errors)
            named = named || error.find(broken[i].file) != std::string::npos;
        EXPECT_TRUE(named) << ::testing::PrintToString(errors);
    }
    EXPECT_EQ(_price, "100") << "the lobby, its open store and its prices as they were";
    EXPECT_EQ(_title, "DESK") << "the texts as they were";
    EXPECT_EQ(_day, 4);
    EXPECT_EQ(_coins, 321);
}

TEST(ResourceReloadProcessTest, TheBinarysScriptReloadsWithTheStackTheProfileAndTheOpenStoreKept) {
    ::Testing::TempFolder folder;
    const std::string prefs = folder.File("prefs.sqlite");
    {
        // The block drops the store before the game, another process, opens the same file.
        auto store = Engine::SqlitePreferenceStore::Open(prefs);
        store->SetInt(std::string(PreferenceKeys::LicenseAgreementShown), 1);
        store->SetInt(std::string(PreferenceKeys::Coins), 55);
        ASSERT_TRUE(store->Save());
    }
    ::Testing::WriteTextFile(
        folder.Path(), "s.script",
        "wait-window Lobby\nclick WindowsManager/Lobby/MainLobby/StoreButtons/OfficerButton\n"
        "dump\nreload\nframes 2\ndump\nactive WindowsManager/Lobby/OfficerPopup\n");

    ::Testing::ProcessResult run = ::Testing::RunProcess(
        CHECKPOINT_BINARY, {"--headless", "--prefs", prefs, "--analytics", "off", "--resources",
                            kSourceResources.string(), "--script", folder.File("s.script")});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    // One line of output for each of the script's two `dump` commands and its `active`, in that
    // order. A line that is not there leaves its string empty, and parsing that throws, which
    // fails the test.
    std::string before, after, active;
    std::getline(lines, before);
    std::getline(lines, after);
    std::getline(lines, active);
    auto dumped = [](const std::string& line, const char* key) { return nlohmann::json::parse(line)[key]; };
    EXPECT_EQ(dumped(after, "windows"), nlohmann::json::parse(R"(["Lobby"])"));
    EXPECT_EQ(dumped(after, "profile"), dumped(before, "profile"));
    // Guards the comparison above, which would also hold if both dumps had no profile.
    EXPECT_EQ(dumped(after, "profile")["Coins"], 55);
    EXPECT_EQ(dumped(active, "active"), true) << "the officer's store open again";
    // Shows that a reload took place; the equal dumps would look the same without one.
    EXPECT_NE(run.err.find("Reloading the resources"), std::string::npos) << run.err;
}

TEST(ResourceReloadProcessTest, AReloadDuringADayGoesBackToTheLobbyWithTheDayToPlayAgainAndTheCoinsKept) {
    ::Testing::TempFolder folder;
    ::Testing::WriteTextFile(folder.Path(), "s.script",
                             "frames 2\nclick WindowsManager/License/LicenseToggle\n"
                             "click WindowsManager/License/PlayButton\nwait-window Game\nframes 200\ndump\n"
                             "reload\nframes 2\ndump\nclick WindowsManager/Lobby/MainLobby/PlayButton\n"
                             "wait-window Game\ndump\n");

    ::Testing::ProcessResult run = ::Testing::RunProcess(
        CHECKPOINT_BINARY, {"--headless", "--prefs", folder.File("p.sqlite"), "--analytics", "off",
                            "--resources", kSourceResources.string(), "--script", folder.File("s.script")});

    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<nlohmann::json> dumps;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        dumps.push_back(nlohmann::json::parse(line));
    // Must stop the test here, as the checks below index three dumps: during the day, after the
    // reload, and in the day started again.
    ASSERT_EQ(dumps.size(), 3u) << run.out;
    EXPECT_EQ(dumps[0]["game"]["active"], true) << "the day was under way";
    EXPECT_EQ(dumps[1]["windows"], nlohmann::json::parse(R"(["Lobby"])"));
    // The reload neither pays for the interrupted day nor moves on to the next one.
    EXPECT_EQ(dumps[1]["profile"], dumps[0]["profile"]);
    EXPECT_EQ(dumps[2]["profile"]["CurrentLevel"], dumps[0]["profile"]["CurrentLevel"])
        << "the same day, again";
    EXPECT_EQ(dumps[2]["game"]["active"], true);
}

}  // namespace
}  // namespace Checkpoint
