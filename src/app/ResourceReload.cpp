#include "app/ResourceReload.h"

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "base/localization/LocalizationManager.h"
#include "base/net/ServerConfig.h"
#include "base/ui/WindowsManager.h"
#include "catalogue/GameConfig.h"
#include "catalogue/StoreConfig.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ReadWholeFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/loop/Runtime.h"
#include "engine/script/ScriptRunner.h"
#include "lobby/LobbyWindow.h"
#include "screens/WindowsByType.h"
#include "statistics/Statistic.h"

namespace Checkpoint {

namespace {

using BaseModule::Localization::LocalizationManager;
using BaseModule::Windows::WindowsManager;

std::optional<std::string> Strip(std::string_view text, std::string_view prefix, std::string_view suffix) {
    if (text.size() < prefix.size() + suffix.size() || !text.starts_with(prefix) || !text.ends_with(suffix))
        return std::nullopt;
    return std::string(text.substr(prefix.size(), text.size() - prefix.size() - suffix.size()));
}

/// Loads one text file of the folder with the loader the game uses for it, from what the folder reads
/// now; throws what that loader throws. Files no loader of its own reads are taken as they are.
void LoadWithItsLoader(Engine::Runtime& runtime, const std::string& file) {
    const Engine::Resources& resources = runtime.GetResources();
    if (std::optional<std::string> name = Strip(file, "templates/", ".json")) {
        // A library of its own, so the game's keeps what it has built until the reload is done.
        Engine::TemplateLibrary probe(resources, runtime.Components());
        probe.Get(*name);
    } else if (std::optional<std::string> scene = Strip(file, "scenes/", ".json")) {
        Engine::TemplateLibrary probe(resources, runtime.Components());
        probe.BuildScene(*scene);
    } else if (std::optional<std::string> clip = Strip(file, "animations/clips/", ".json")) {
        Engine::AnimationLibrary::LoadClip(*clip);
    } else if (std::optional<std::string> machine = Strip(file, "animations/", ".json")) {
        Engine::AnimationLibrary::LoadController(*machine);
    } else if (file == std::string(GameConfig::AssetName) + ".json") {
        GameConfig::Load(resources);
    } else if (file == std::string(StoreConfig::AssetName) + ".json") {
        StoreConfig::Load(resources);
    } else if (file == std::string(BaseModule::Tools::ServerConfig::AssetName) + ".json") {
        BaseModule::Tools::ServerConfig::Load(resources);
    }
}

/// Step 1: the changed files that no longer load are kept at their last good text. A file can fail
/// only because another one it needs is broken, so each is tried again once the broken ones are kept.
void KeepWhatNoLongerLoads(Engine::Runtime& runtime) {
    Engine::Resources& resources = runtime.GetResources();
    std::map<std::string, std::string> goodTexts;  // the changed files, with the text the game ran on
    for (const auto& [file, text] : resources.TextsRead()) {
        if (const std::string* kept = resources.KeptText(file)) {
            // Kept at an earlier reload: tried again, in case it has been mended since.
            goodTexts.emplace(file, *kept);
            continue;
        }
        std::string now;
        try {
            now = Engine::ReadWholeFile(resources.Root() / file);
        } catch (const Engine::LoadError&) {
            // Gone or unreadable: its loader says so below.
        }
        if (now != text)
            goodTexts.emplace(file, text);
    }
    for (const auto& [file, text] : goodTexts)
        resources.StopKeeping(file);
    Engine::AnimationLibrary::ClearCache();

    std::map<std::string, std::string> problems;
    auto tryFile = [&](const std::string& file) {
        try {
            LoadWithItsLoader(runtime, file);
            problems.erase(file);
            resources.StopKeeping(file);
            return true;
        } catch (const std::exception& error) {
            problems[file] = error.what();
            resources.Keep(file, goodTexts[file]);
            return false;
        }
    };
    for (const auto& [file, text] : goodTexts)
        tryFile(file);
    for (bool mended = true; mended;) {
        mended = false;
        std::map<std::string, std::string> broken = problems;
        for (const auto& [file, problem] : broken) {
            resources.StopKeeping(file);
            mended = tryFile(file) || mended;
        }
    }
    for (const auto& [file, problem] : problems)
        Engine::Log::Error(problem + " (" + file + " is kept as it was)");
    // What the game reads from now on comes through the library again, kept files included.
    Engine::AnimationLibrary::ClearCache();
}

/// The live string table, read again from its file when that still loads; the table's own error
/// line says why not, and the texts as they were stay in use. It is kept through the rebuild either
/// way, so the first screen's labels find their texts at once.
void ReloadStringTable() {
    LocalizationManager* table = LocalizationManager::Instance();
    if (!table)
        return;
    std::string_view file = LocalizationManager::FileNameFor(Engine::Application::SystemLanguage());
    Engine::GameObject holder("StringFileCheck");
    Engine::LogCapture log;
    holder.AddComponent<LocalizationManager>()->LoadLocalizedText(file);
    for (const Engine::LogLine& line : log.Lines())
        if (line.level == Engine::LogLevel::Error) {
            Engine::Log::Info("The texts as they were stay in use");
            return;
        }
    table->LoadLocalizedText(file);
}

Lobby::LobbyWindow* OpenLobby() {
    WindowsManager* manager = WindowsManager::Instance();
    if (!manager)
        return nullptr;
    return dynamic_cast<Lobby::LobbyWindow*>(GetOpennedWindow(*manager, WindowType::Lobby));
}

/// Which store pop-up the lobby shows: 0 the desk's, 1 the detector's, 2 the officer's, -1 none.
int ShownStorePopup(const Lobby::LobbyWindow& lobby) {
    const Engine::Ref<Engine::GameObject>* popups[] = {&lobby.deskPopup, &lobby.detectorPopup,
                                                       &lobby.officerPopup};
    for (int i = 0; i < 3; ++i)
        if (const Engine::GameObject* popup = popups[i]->Get(); popup && popup->ActiveSelf())
            return i;
    return -1;
}

void ShowStorePopup(Lobby::LobbyWindow& lobby, int which) {
    Engine::Ref<Engine::Button>* buttons[] = {&lobby.desktopButton, &lobby.detectorButton,
                                              &lobby.officerButton};
    if (which < 0)
        return;
    if (Engine::Button* button = buttons[which]->Get())
        button->onClick.Raise();
}

/// Step 3: every root but the string table's goes (the scene's new one gives way to it), then every
/// template built so far, and the scene file is loaded again as at start-up.
void RebuildScene(Engine::Runtime& runtime, const std::string& sceneName) {
    Engine::Scene& scene = runtime.GetScene();
    LocalizationManager* table = LocalizationManager::Instance();
    const Engine::GameObject* kept = table ? &table->Owner() : nullptr;
    std::vector<Engine::ObjectId> roots;
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (scene.Root(i) != kept)
            roots.push_back(scene.Root(i)->Id());
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (auto* root = static_cast<Engine::GameObject*>(Engine::Object::Find(*it)))
            scene.DestroyImmediate(*root);
    // The day's pause goes with the day; the analytics back ends register again with the scene.
    Engine::Time::SetTimeScale(1);
    Statistics::Statistic::UnregisterAll();
    runtime.Templates().ForgetBuilt();
    runtime.LoadScene(sceneName);
}

}  // namespace

void RegisterReloadCommand(Engine::ScriptRunner& runner, Engine::EngineLoop& loop) {
    runner.RegisterCommand(
        "reload",
        [](const std::vector<std::string>& args) {
            return args.empty() ? std::string() : "expected: reload";
        },
        [&loop](Engine::ScriptRunner::Context& c) {
            if (c.frame > 0)
                return Engine::ScriptRunner::Step::Done;
            loop.RequestReload();
            return Engine::ScriptRunner::Step::NeedsFrame;
        });
}

void ReloadResources(Engine::Runtime& runtime, const std::string& sceneName) {
    Engine::Log::Info("Reloading the resources from " + runtime.GetResources().Root().string());
    const Lobby::LobbyWindow* lobby = OpenLobby();
    const int storePopup = lobby ? ShownStorePopup(*lobby) : -1;

    KeepWhatNoLongerLoads(runtime);
    ReloadStringTable();
    runtime.Assets().ReloadFromDisk();
    RebuildScene(runtime, sceneName);

    if (Lobby::LobbyWindow* reopened = OpenLobby())
        ShowStorePopup(*reopened, storePopup);
}

}  // namespace Checkpoint
