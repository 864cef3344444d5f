// The browser page's entry: makes the WebGL canvas and the localStorage store and starts the game at
// once; its first frame is drawn as soon as the first screen's pictures are decoded. main returns at
// once; the page calls back.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

#include "app/GameHost.h"
#include "app/ScriptCommands.h"
#include "base/localization/LocalizationManager.h"
#include "data/PreferenceKeys.h"
#include "engine/backends/web/BrowserConsoleSink.h"
#include "engine/backends/web/BrowserPreferenceStore.h"
#include "engine/backends/web/LocalStorageSlot.h"
#include "engine/backends/web/UnsavedProgressWatch.h"
#include "engine/backends/web/WebBackend.h"
#include "engine/backends/web/WebImageLoader.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/device/DeviceIdentifier.h"
#include "engine/scene/Scene.h"
#include "engine/script/ScriptRunner.h"
#include "engine/ui/RectLayout.h"
#include "gameplay/GameController.h"
#include "gameplay/Passenger.h"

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

/// Everything a running page holds; it outlives main.
struct WebGame {
    std::unique_ptr<Engine::WebBackend> backend;
    std::unique_ptr<Engine::BrowserPreferenceStore> store;
    std::unique_ptr<Engine::UnsavedProgressWatch> progressWatch;
    std::unique_ptr<Checkpoint::GameHost> host;
    /// Answers the page's questions (the script's dump, where a widget is) for tests and QA; it runs
    /// no script of its own, so it never drives the game.
    std::unique_ptr<Engine::ScriptRunner> inspector;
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
        std::ofstream(kDeviceFolder / Engine::DeviceIdentifier::kFileName) << *kept;
}

void KeepDeviceIdentifier() {
    Engine::LocalStorageSlot slot(kDeviceSlot);
    std::string error;
    std::optional<std::string> kept = slot.Read(error);
    const std::string& identifier = Engine::Application::DeviceUniqueIdentifier();
    if ((!kept || *kept != identifier) && !slot.Write(identifier, error))
        Engine::Log::Warning("The device identifier cannot be kept: " + error);
}

/// The dump's "desk" section: whether the passenger at the desk waits for a swipe, and which swipe is
/// right, so a test can play a day as a careful player would.
std::string DeskJson() {
    const Checkpoint::GameController* controller = Checkpoint::GameController::Instance();
    const Checkpoint::Units::Passenger* passenger = controller ? controller->CurrentPassenger() : nullptr;
    if (!passenger || !controller->CanAction())
        return R"({"canAction":false,"rightSwipe":null})";
    const auto& prohibited = controller->ProhibitedItems();
    bool reject = passenger->passengerName == controller->MostWantedPassengerName() ||
                  std::find(prohibited.begin(), prohibited.end(), passenger->ItemType()) != prohibited.end();
    return std::string(R"({"canAction":true,"rightSwipe":")") + (reject ? "left" : "right") + "\"}";
}

void Fail(const std::exception& error) {
    Engine::Log::Error(error.what());
    checkpoint_page_fail(error.what());
}

/// A day or a coin balance below these is damaged storage, not progress: the profile's default is used.
std::vector<Engine::BrowserPreferenceStore::IntegerRange> ProgressRanges() {
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    return {{std::string(Checkpoint::PreferenceKeys::CurrentLevel), 1, kMost},
            {std::string(Checkpoint::PreferenceKeys::Coins), 0, kMost}};
}

/// Each frame's saves become one write at its end (a purchase lands whole or not at all); then the
/// player is told, in the game's language, when progress cannot be kept, and when it can again.
void KeepProgress(WebGame& game) {
    game.progressWatch = std::make_unique<Engine::UnsavedProgressWatch>(
        *game.store,
        [] {
            std::string text =
                BaseModule::Localization::LocalizationManager::GetLocalizedValue("progress_not_kept");
            checkpoint_page_progress_lost(text.c_str());
        },
        [] { checkpoint_page_progress_kept(); });
    game.backend->AroundFrames([] { Game().store->BeginBatch(); },
                               [](double seconds) {
                                   Game().store->EndBatch();
                                   Game().progressWatch->Check(seconds);
                               });
}

void Start() {
    WebGame& game = Game();
    try {
        Checkpoint::GameOptions options;
        options.resources = "/resources";
        options.preferences = game.store.get();
        options.images = &game.backend->Images();
        options.language = Engine::WebBackend::PreferredLanguage();
        options.platform = game.backend.get();
        options.deviceIdentifierFolder = kDeviceFolder;
        game.host = std::make_unique<Checkpoint::GameHost>(options);
        KeepDeviceIdentifier();
        game.inspector = std::make_unique<Engine::ScriptRunner>("page", "", game.host->Input(), nullptr);
        Checkpoint::RegisterScriptCommands(*game.inspector);
        game.inspector->RegisterDumpSection("desk", DeskJson);
        KeepProgress(game);
        game.backend->DecodeImagesAfterFirstFrame(options.resources);
        game.backend->Run(game.host->Loop(), [] {
            Game().inspector.reset();
            Game().host.reset();
        });
    } catch (const std::exception& error) {
        Fail(error);
    }
}

}  // namespace

int main() {
    Engine::AddBrowserConsoleSink();
    try {
        WebGame& game = Game();
        game.backend = std::make_unique<Engine::WebBackend>();
        game.store = std::make_unique<Engine::BrowserPreferenceStore>(
            std::make_unique<Engine::LocalStorageSlot>("checkpoint.preferences"), ProgressRanges());
        PlaceDeviceIdentifier();
    } catch (const std::exception& error) {
        Fail(error);
        return 0;
    }
    Start();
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
    return Copy(game.inspector ? game.inspector->DumpLine() : std::string());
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
