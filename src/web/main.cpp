// The browser page's entry: makes the WebGL canvas and the localStorage store and starts the game in a
// few steps, each its own task; its first frame is drawn as soon as the first screen's pictures are
// decoded. main returns at once; the page calls back.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameInspection.h"
#include "app/GameRun.h"
#include "engine/backends/web/BrowserConsoleSink.h"
#include "engine/backends/web/BrowserPreferenceStore.h"
#include "engine/backends/web/LocalStorageSlot.h"
#include "engine/backends/web/UnsavedProgressWatch.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/device/Application.h"
#include "engine/device/DeviceIdentifier.h"
#include "engine/scene/Scene.h"
#include "engine/script/DumpWriter.h"
#include "engine/ui/RectLayout.h"

// clang-format off
EM_JS(void, checkpoint_page_fail, (const char* message), {
    if (Module.onFail)
        Module.onFail(UTF8ToString(message));
});

// The page shows the text over the game until progress is kept again.
EM_JS(void, checkpoint_page_progress_lost, (const char* message), {
    if (Module.onProgressNotKept)
        Module.onProgressNotKept(UTF8ToString(message));
});

EM_JS(void, checkpoint_page_progress_kept, (), {
    if (Module.onProgressKept)
        Module.onProgressKept();
});
// clang-format on

namespace {

/// Where the page's files put the resources.
constexpr const char* kResources = "/resources";

/// Everything a running page holds; it outlives main.
struct WebGame {
    std::unique_ptr<Engine::WebBackend> backend;
    std::unique_ptr<Engine::BrowserPreferenceStore> store;
    std::unique_ptr<Engine::UnsavedProgressWatch> progressWatch;
    std::unique_ptr<Checkpoint::GameRun> run;
    /// The script's dump line, which the page answers for tests and QA; no script drives the page.
    std::unique_ptr<Engine::DumpWriter> inspector;
};

WebGame& Game() {
    static WebGame game;
    return game;
}

/// The device's identifier lives in localStorage beside the progress; the engine reads it from a
/// folder, so it is put there (in memory) before the game starts and kept once the game has it.
const std::filesystem::path kDeviceFolder = "/device";
const char* const kDeviceSlot = "checkpoint.device-id";

void PlaceDeviceIdentifier() {
    std::filesystem::create_directories(kDeviceFolder);
    std::string error;
    std::optional<std::string> kept = Engine::LocalStorageSlot(kDeviceSlot).Read(error);
    if (kept && Engine::DeviceIdentifier::IsValid(*kept))
        Engine::RegularFile::Open(kDeviceFolder / Engine::DeviceIdentifier::kFileName,
                                  Engine::RegularFile::Access::CreateNew)
            .Write(*kept);
}

void KeepDeviceIdentifier() {
    Engine::LocalStorageSlot slot(kDeviceSlot);
    std::string error;
    std::optional<std::string> kept = slot.Read(error);
    const std::string& identifier = Engine::Application::DeviceUniqueIdentifier();
    if ((!kept || *kept != identifier) && !slot.Write(identifier, error))
        Engine::Log::Warning("The device identifier cannot be kept: " + error);
}

void Fail(const std::exception& error) {
    Engine::Log::Error(error.what());
    checkpoint_page_fail(error.what());
}

/// A day or a coin balance below these is damaged storage, not progress: the profile's default is used.
std::vector<Engine::BrowserPreferenceStore::IntegerRange> ProgressRanges() {
    std::vector<Engine::BrowserPreferenceStore::IntegerRange> ranges;
    for (const Checkpoint::GameInspection::StoredRange& range : Checkpoint::GameInspection::ProgressRanges())
        ranges.push_back({range.key, range.min, range.max});
    return ranges;
}

/// Each frame's saves become one write at its end (a purchase lands whole or not at all); then the
/// player is told, in the game's language, when progress cannot be kept, and when it can again.
void KeepProgress(WebGame& game) {
    game.progressWatch = std::make_unique<Engine::UnsavedProgressWatch>(
        *game.store,
        [] {
            std::string text = Checkpoint::GameInspection::ProgressNotKeptText();
            checkpoint_page_progress_lost(text.c_str());
        },
        [] { checkpoint_page_progress_kept(); });
    game.backend->AroundFrames([] { Game().store->BeginBatch(); },
                               [](double seconds) {
                                   Game().store->EndBatch();
                                   Game().progressWatch->Check(seconds);
                               });
}

/// Start-up runs in steps, each a task of its own, so the page paints and answers between them instead
/// of waiting on one long task: the backend and the store, then the game's scene, then the frames.
void Then(void (*step)()) {
    emscripten_async_call([](void* next) { reinterpret_cast<void (*)()>(next)(); },
                          reinterpret_cast<void*>(step), 0);
}

void RunGame() {
    WebGame& game = Game();
    try {
        game.inspector = std::make_unique<Engine::DumpWriter>();
        Checkpoint::GameInspection::RegisterOn(*game.inspector);
        KeepProgress(game);
        game.backend->DecodeImagesAfterFirstFrame(kResources);
        game.run->Run([] {
            Game().inspector.reset();
            Game().run.reset();
        });
    } catch (const std::exception& error) {
        Fail(error);
    }
}

void LoadGame() {
    WebGame& game = Game();
    try {
        Checkpoint::RunOptions options;
        options.game.resources = kResources;
        options.game.preferences = game.store.get();
        options.game.deviceIdentifierFolder = kDeviceFolder;
        // The first frame waits on every object built before it: the day's desk comes after it.
        options.game.rootsAfterFirstFrame = true;
        game.run = std::make_unique<Checkpoint::GameRun>(*game.backend, std::move(options));
        KeepDeviceIdentifier();
    } catch (const std::exception& error) {
        Fail(error);
        return;
    }
    Then(RunGame);
}

void MakeBackend() {
    try {
        WebGame& game = Game();
        game.backend = std::make_unique<Engine::WebBackend>();
        game.store = std::make_unique<Engine::BrowserPreferenceStore>(
            std::make_unique<Engine::LocalStorageSlot>("checkpoint.preferences"), ProgressRanges());
        PlaceDeviceIdentifier();
    } catch (const std::exception& error) {
        Fail(error);
        return;
    }
    Then(LoadGame);
}

}  // namespace

int main() {
    Engine::AddBrowserConsoleSink();
    // The page's own start-up (the runtime, the files) has just run in this task.
    Then(MakeBackend);
    return 0;
}

namespace {
char* Copy(const std::string& text) {
    auto* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}
}  // namespace

/// The input script's dump line (window stack, profile, the day), malloc'd; empty before the game starts.
extern "C" EMSCRIPTEN_KEEPALIVE char* checkpoint_web_dump() {
    WebGame& game = Game();
    return Copy(game.inspector ? game.inspector->Line() : std::string());
}

/// Where the object at `path` is on the logical screen, as {"x", "y", "active"}; "null" when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE char* checkpoint_web_locate(const char* path) {
    Engine::Scene* scene = Engine::Scene::Current();
    Engine::GameObject* object = scene && path ? scene->Find(path) : nullptr;
    if (!object)
        return Copy("null");
    Engine::Vector2 centre = Engine::RectLayout::ScreenRectOf(*object).Center();
    return Copy("{\"x\":" + std::to_string(centre.x) + ",\"y\":" + std::to_string(centre.y) +
                ",\"active\":" + (object->ActiveInHierarchy() ? "true" : "false") + "}");
}
