// Files that are not what the game expects: a named pipe wherever it reads or appends, a raster
// cache that is a link or holds someone else's files, configuration holding secrets with a typo.
// Each gives one clear line naming the file, or goes on soundly; nothing of anyone else's is
// deleted, and nothing hangs (each case runs in a child killed by a watchdog).
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/net/ServerConfig.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/RasterCache.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceIdentifier.h"
#include "support/BoundedRun.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Planted in a configuration file by one case, which then searches standard error for it; it must
// be distinctive enough not to turn up in a message by chance.
constexpr const char* kSalt = "Se7retSalt0123ab";
// Has to equal the key in the resources' scenes/Main.json: the case that breaks that file looks
// for this text, and fails in its set-up when it is not there.
constexpr const char* kDevKey = "checkpoint-local-attribution-key";

// Through the terms to the game screen of the first day, or, on a store that has agreed, from the
// lobby to it.
constexpr const char* kFirstDay =
    "frames 2\n"
    "click WindowsManager/License/LicenseToggle\n"
    "click WindowsManager/License/PlayButton\n"
    "wait-window Game\n"
    "frames 30\n"
    "dump\n";
// The terms are not shown again on a store that has agreed, so the clicks of the first script
// would have no window to go to.
constexpr const char* kFromTheLobby =
    "frames 2\n"
    "click WindowsManager/Lobby/MainLobby/PlayButton\n"
    "wait-window Game\n"
    "frames 30\n"
    "dump\n";

/// A run's folder: a copy of the resources, a store folder, and the script.
struct RunFolder {
    // Only a path: the temporary folder behind it belongs to the test's loop and must outlive
    // every use of this struct.
    fs::path root;
    fs::path Resources() const { return root / "resources"; }
    fs::path Store() const { return root / "store"; }
    fs::path Script() const { return root / "input.script"; }
};

// The ordinary file has to go first, because mkfifo fails on a path that exists. Removing a path
// that is absent does nothing, so this also serves for files the run would create itself.
void MakePipe(const fs::path& path) {
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

// With the error code, a path that has vanished gives false, and so a failed expectation, rather
// than an exception.
bool IsPipe(const fs::path& path) {
    std::error_code error;
    return fs::status(path, error).type() == fs::file_type::fifo;
}

// Plays whatever script the folder holds at the time, which is the first day unless a case's
// set-up has replaced it. The extra arguments go after the common ones.
BoundedResult PlayFirstDay(const RunFolder& run, Strings extraArgs = {}) {
    Strings args{"--headless",
                 "--prefs",
                 (run.Store() / "prefs.sqlite").string(),
                 "--resources",
                 run.Resources().string(),
                 "--script",
                 run.Script().string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return RunProgramWithin(CHECKPOINT_BINARY, args);
}

/// Runs `body` in a child with the log on standard error; a LoadError it throws is printed there too.
BoundedResult InChild(const std::function<int()>& body) {
    // The log sink is added inside the child, so the test process keeps its own logging as it was.
    // Capturing by reference works because the result is only there once the child has ended or
    // been killed.
    return RunWithin([&body] {
        Engine::Log::AddStandardErrorSink();
        try {
            // The body's return value becomes the exit code. Since 1 stands for a LoadError, the
            // bodies use 2 and 3 for their own unwanted or special outcomes.
            return body();
        } catch (const Engine::LoadError& error) {
            // Exactly one "error" is allowed in the output of a case that exits with 1, and this
            // prefix supplies it.
            std::cerr << "[error] " << error.what() << "\n";
            return 1;
        }
    });
}

std::vector<Engine::Color32> Picture(int width, int height) {
    return std::vector<Engine::Color32>(static_cast<size_t>(width * height), Engine::Color32{1, 2, 3, 255});
}

/// Writes pictures until the 700-byte budget has dropped some, so every file the cache might count
/// or delete has had its chance.
int FillCache(const fs::path& folder) {
    // Each picture has 64 pixels. At four bytes a pixel, uncompressed, that is 256 bytes, so two
    // would fit into 700 and a third would not: four writes are enough to make the cache delete.
    Engine::RasterCache cache(folder, "Drawer 1", 700);
    for (const char* source : {"first", "second", "third", "fourth"})
        cache.Write(source, 8, 8, Picture(8, 8));
    // Sized for the 8 by 8 picture that is read back. The last one written is chosen, as the older
    // ones may have been dropped for the budget.
    std::vector<Engine::Color32> read(64);
    // Read back: used when sound; the art is rasterised again otherwise, as with no cache.
    return cache.Read("fourth", 8, 8, read) ? 0 : 3;
}

// A file that cannot be opened gives an empty string, so the caller has to check that it found
// what it was looking for.
std::string ReadTextFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts files in subfolders too, but does not descend into linked folders, which the iterator
// leaves alone by default.
uintmax_t BytesIn(const fs::path& folder) {
    uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            total += entry.file_size();
    return total;
}

TEST(BadFilesTest, EachGivesOneClearLineOrGoesOnAndLosesNothing) {
    // One row of the table: `setUp` spoils the folder, `run` starts the program or a child, and
    // the rest says what must be seen. An exit code of 1 also brings the check for a single error,
    // and `check`, when given, looks at the files and output left behind.
    struct Case {
        const char* name;
        std::function<void(const RunFolder&)> setUp;
        std::function<BoundedResult(const RunFolder&)> run;
        int exitCode;
        Strings mentions;  // on standard error
        Strings absent = {};
        std::function<void(const RunFolder&, const BoundedResult&)> check = nullptr;
    };
    // These helpers return functions that run later, in the loop, so they capture the path by
    // value: the argument is gone by then.
    auto inResources = [](const std::string& relative) {
        return [relative](const RunFolder& run) { MakePipe(run.Resources() / relative); };
    };
    auto playFirstDay = [](const RunFolder& run) { return PlayFirstDay(run); };
    auto refused = [](const std::string& relative) {
        return Strings{relative + ": cannot be read: not a regular file"};
    };
    // Shows that the run neither deleted the pipe nor put an ordinary file in its place.
    auto stillPipe = [](const std::string& relative) {
        return [relative](const RunFolder& run, const BoundedResult&) {
            EXPECT_TRUE(IsPipe(run.root / relative)) << relative;
        };
    };
    // Two pieces, because the full path between them starts with a temporary folder that differs
    // from run to run.
    auto analyticsRefused = [](const std::string& relative) {
        return Strings{"Analytics events are not written to ", relative + ": not a regular file"};
    };
    // For runs that must go on without the file: the script's final dump has to list the game
    // screen first among the windows, which also proves that the script got to its end.
    auto reachedTheDay = [](const std::string& pipe) {
        return [pipe](const RunFolder& run, const BoundedResult& result) {
            EXPECT_TRUE(IsPipe(run.root / pipe)) << pipe;
            EXPECT_NE(result.out.find(R"("windows":["Game")"), std::string::npos)
                << "the day is played: " << result.out.substr(0, 500);
        };
    };

    const Case cases[] = {
        {"a pipe at --analytics",
         [](const RunFolder& run) { MakePipe(run.root / "events"); },
         [](const RunFolder& run) {
             return PlayFirstDay(run, {"--analytics", (run.root / "events").string()});
         },
         0,
         analyticsRefused("events"),
         {},
         reachedTheDay("events")},
        {"a pipe at the default analytics.jsonl",
         [](const RunFolder& run) { MakePipe(run.Store() / "analytics.jsonl"); },
         playFirstDay,
         0,
         analyticsRefused("store/analytics.jsonl"),
         {},
         reachedTheDay("store/analytics.jsonl")},
        {"a pipe at --analytics whose reader never reads",
         [](const RunFolder& run) {
             // O_NONBLOCK lets this open return although nothing writes yet. The descriptor is
             // left open, so the pipe still has a reader during the run, and only a check of the
             // file's type, not a failed open, can refuse it.
             MakePipe(run.root / "events");
             // Opened here and never read: the pipe has a reader, so opening it for writing works.
             ASSERT_GE(open((run.root / "events").c_str(), O_RDONLY | O_NONBLOCK), 0);
         },
         [](const RunFolder& run) {
             return PlayFirstDay(run, {"--analytics", (run.root / "events").string()});
         },
         0,
         analyticsRefused("events"),
         {},
         reachedTheDay("events")},
        {"a pipe in place of GameConfig.json",
         inResources("GameConfig.json"),
         playFirstDay,
         1,
         refused("GameConfig.json"),
         {},
         stillPipe("resources/GameConfig.json")},
        {"a pipe in place of StoreConfig.json, read by the lobby",
         [](const RunFolder& run) {
             // A first run agrees to the terms, so the next starts in the lobby.
             ASSERT_EQ(PlayFirstDay(run).exitCode, 0);
             // The agreement is in the store by now, so the script has to start from the lobby.
             // The pipe is made last, to keep it out of the way of the run that agrees to the
             // terms.
             WriteTextFile(run.root, "input.script", kFromTheLobby);
             MakePipe(run.Resources() / "StoreConfig.json");
         },
         playFirstDay, 1, refused("StoreConfig.json")},
        {"a pipe in place of a state machine", inResources("animations/Officer.json"), playFirstDay, 1,
         refused("animations/Officer.json")},
        {"a pipe in place of an animation clip", inResources("animations/clips/OfficerIdle.json"), playFirstDay,
         1, refused("animations/clips/OfficerIdle.json")},
        {"a pipe in place of a template", inResources("templates/Lobby.json"), playFirstDay, 1,
         refused("templates/Lobby.json")},
        {"a pipe in place of the scene", inResources("scenes/Main.json"), playFirstDay, 1,
         refused("scenes/Main.json")},
        // Without its texts the game goes on, as with any string file it cannot read.
        {"a pipe in place of a string file",
         inResources("Localization/localizedText_en.json"),
         [](const RunFolder& run) {
             // Naming the language makes the run need exactly the file that was replaced, whatever
             // the machine's own settings are.
             return PlayFirstDay(run, {"--lang", "en"});
         },
         0,
         refused("Localization/localizedText_en.json"),
         {},
         stillPipe("resources/Localization/localizedText_en.json")},
        {"a pipe in place of an image", inResources("sprites/CheckBox.svg"), playFirstDay, 1,
         refused("sprites/CheckBox.svg")},
        {"a pipe in place of the script",
         [](const RunFolder& run) { MakePipe(run.Script()); },
         playFirstDay,
         1,
         {"input.script: cannot read the script"}},
        {"a pipe in place of ServerConfig.json", inResources("ServerConfig.json"),
         [](const RunFolder& run) {
             // Loads the configuration directly instead of playing. Returning 0 means that the
             // pipe was accepted, which the expected exit code of 1 turns into a failure.
             return InChild([&run] {
                 BaseModule::Tools::ServerConfig::Load(Engine::Resources(run.Resources()));
                 return 0;
             });
         },
         1, refused("ServerConfig.json")},
        {"a pipe at device-id",
         [](const RunFolder& run) { MakePipe(run.Store() / "device-id"); },
         [](const RunFolder& run) {
             // An identifier must come back in spite of the pipe: 0 for a valid one, 2 for an
             // invalid one, apart from the 1 of a LoadError.
             return InChild([&run] {
                 return Engine::DeviceIdentifier::IsValid(Engine::DeviceIdentifier::LoadOrCreate(run.Store()))
                            ? 0
                            : 2;
             });
         },
         0,
         {"store/device-id is not a regular file; this run uses a new device identifier"},
         {},
         stillPipe("store/device-id")},
        {"ServerConfig.json with a typo on the line after the salt",
         [](const RunFolder& run) {
             WriteTextFile(run.Resources(), "ServerConfig.json",
                           std::string("{\n  \"requestSalt\": \"") + kSalt +
                               "\",\n  connectTimeoutSeconds: 10,\n  \"timeoutSeconds\": 30\n}\n");
         },
         [](const RunFolder& run) {
             return InChild([&run] {
                 BaseModule::Tools::ServerConfig::Load(Engine::Resources(run.Resources()));
                 return 0;
             });
         },
         1,
         {"ServerConfig.json: not valid JSON at line 3, column"},
         {kSalt, "last read"}},
        {"Main.json broken inside the attribution key",
         [](const RunFolder& run) {
             // Edits the real scene rather than a small sample, so the key is broken where the
             // game really reads it.
             std::string scene = ReadTextFile(run.Resources() / "scenes/Main.json");
             std::string quoted = std::string("\"") + kDevKey + "\"";
             size_t at = scene.find(quoted);
             ASSERT_NE(at, std::string::npos);
             // Without its closing quote the string runs on past the key, so the token the parser
             // stops in contains the secret. The line number depends on the scene and is left out
             // of the expected text.
             scene.replace(at, quoted.size(), std::string("\"") + kDevKey);  // the closing quote lost
             WriteTextFile(run.Resources(), "scenes/Main.json", scene);
         },
         playFirstDay,
         1,
         {"scenes/Main.json: not valid JSON at line "},
         {kDevKey, "last read"}},
        {"a raster cache that is a link to someone's photos",
         [](const RunFolder& run) {
             // Seven files of 1000 bytes are ten times the cache's budget, so a cache that
             // followed the link and counted them would have reason to delete some.
             fs::create_directories(run.root / "photos");
             for (int i = 0; i < 7; ++i)
                 WriteTextFile(run.root / "photos", "photo" + std::to_string(i) + ".jpg",
                               std::string(1000, 'p'));
             fs::create_directory_symlink(run.root / "photos", run.Store() / "raster-cache");
         },
         [](const RunFolder& run) {
             // Code 3 is expected here: the cache refuses the link, so the picture just written
             // cannot be read back.
             return InChild([&run] { return FillCache(run.Store() / "raster-cache"); });
         },
         3,
         {"raster-cache is a symbolic link, which is never followed"},
         {},
         [](const RunFolder& run, const BoundedResult&) {
             // The total shows that nothing was lost or cut short; the number of entries also
             // catches an empty file added beside the photos, which the total would miss.
             EXPECT_EQ(BytesIn(run.root / "photos"), 7000u) << "every photo is kept";
             EXPECT_EQ(std::distance(fs::directory_iterator(run.root / "photos"), fs::directory_iterator()),
                       7);
         }},
        {"a raster cache holding someone else's files",
         [](const RunFolder& run) {
             // The holiday picture and the album's file are each over 700 bytes, so a cache that
             // counted either would be over its budget before writing anything of its own.
             fs::create_directories(run.Store() / "raster-cache");
             WriteTextFile(run.Store() / "raster-cache", "holiday.jpg", std::string(5000, 'h'));
             // Named as a picture, but without the cache's header.
             WriteTextFile(run.Store() / "raster-cache", "0123456789abcdef-8x8.raster",
                           std::string(300, 'x'));
             fs::create_directories(run.Store() / "raster-cache" / "album");
             WriteTextFile(run.Store() / "raster-cache" / "album", "a.jpg", std::string(900, 'a'));
         },
         [](const RunFolder& run) {
             return InChild([&run] { return FillCache(run.Store() / "raster-cache"); });
         },
         0,
         {},
         {},
         [](const RunFolder& run, const BoundedResult&) {
             // file_size throws when a file is missing, so a deleted file fails the case before
             // the subtraction below can wrap round. That takes off the 6200 foreign bytes: a
             // folder of 6712 bytes leaves 512 for the cache.
             const fs::path folder = run.Store() / "raster-cache";
             EXPECT_EQ(fs::file_size(folder / "holiday.jpg"), 5000u);
             EXPECT_EQ(fs::file_size(folder / "0123456789abcdef-8x8.raster"), 300u);
             EXPECT_EQ(fs::file_size(folder / "album" / "a.jpg"), 900u);
             EXPECT_LE(BytesIn(folder) - 5000 - 300 - 900, 700u) << "its own pictures kept within the budget";
         }},
    };

    // Every case gets a new folder, so a pipe or store left by one cannot reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        RunFolder run{folder.Path()};
        // A full copy, because the set-ups delete and overwrite resources, which must not happen
        // in the source tree.
        fs::copy(CHECKPOINT_SOURCE_DIR "/resources", run.Resources(), fs::copy_options::recursive);
        // The store folder and the usual script come before `setUp`, which may put a pipe into the
        // one or replace the other.
        fs::create_directories(run.Store());
        WriteTextFile(run.root, "input.script", kFirstDay);
        c.setUp(run);

        BoundedResult result = c.run(run);

        // Comes before the exit code, which says nothing about a run that was killed. A failure
        // here ends the whole test, and the remaining cases are not run.
        ASSERT_TRUE(result.finished) << "still running after 20 s:\n" << result.err.substr(0, 2000);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err.substr(0, 2000);
        for (const std::string& mention : c.mentions)
            EXPECT_NE(result.err.find(mention), std::string::npos)
                << "missing \"" << mention << "\" in: " << result.err.substr(0, 2000);
        // The message has to help without quoting the file: neither the secret nor the parser's
        // own wording may appear anywhere on standard error.
        for (const std::string& secret : c.absent)
            EXPECT_EQ(result.err.find(secret), std::string::npos)
                << "\"" << secret << "\" shown in: " << result.err;
        // Only for runs that stop. Those that go on may report the same trouble in other words,
        // and are held to their `mentions` alone.
        if (c.exitCode == 1) {
            size_t errors = 0;
            // Counts the word wherever it occurs, prefix or text, so a second report of the same
            // failure by another layer is caught. Starting again at `at + 1` keeps the search from
            // finding the same place twice.
            for (size_t at = result.err.find("error"); at != std::string::npos;
                 at = result.err.find("error", at + 1))
                ++errors;
            EXPECT_EQ(errors, 1u) << "one line: " << result.err.substr(0, 2000);
        }
        // Last, while the temporary folder still exists, since these checks look at the files in
        // it.
        if (c.check)
            c.check(run, result);
    }
}

}  // namespace
}  // namespace Testing
