/*
 * Checks a resource folder by loading its files through the engine's and the game's own loaders,
 * then comparing what they refer to. LoadEachFile comes first and fills the scenes, templates and
 * configurations that the later checks read. Load turns exceptions and logged errors into
 * problems, so one broken file does not end the check. The checks that span files look up their
 * holders, such as WindowsManager, in the loaded scenes, and run only if no scene failed. All
 * findings gather in one report, which Run moves out at the end.
 */
#include "app/ResourceCheck.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>

#include "app/GameComponents.h"
#include "base/localization/LocalizationManager.h"
#include "base/localization/LocalizedText.h"
#include "base/net/ServerConfig.h"
#include "base/tools/ResourceManager.h"
#include "base/ui/WindowsManager.h"
#include "catalogue/GameConfig.h"
#include "catalogue/ObjectsFactory.h"
#include "catalogue/StoreConfig.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/core/Log.h"
#include "engine/loop/EngineContext.h"
#include "engine/loop/Runtime.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "gameplay/Passenger.h"
#include "screens/WindowsByType.h"

namespace Checkpoint {

namespace {

using BaseModule::Localization::LocalizationManager;
using BaseModule::Localization::LocalizedText;
using BaseModule::Tools::ResourceManager;
using BaseModule::Windows::Window;
using BaseModule::Windows::WindowsManager;

/// The names (without ending) of the files with `ending` in a folder of the resources, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& folder, std::set<std::string> endings) {
    std::vector<std::string> names;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && endings.contains(entry.path().extension().string()))
            names.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps the report's order the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

/// Every component of type T in the tree under `object`, the object's own first.
template <class T>
void CollectComponents(const Engine::GameObject& object, std::vector<const T*>& found) {
    // The cast also accepts types derived from T. Parents come before their children, so front()
    // of the result is the topmost match along the first branch that has one.
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (const auto* component = dynamic_cast<const T*>(object.ComponentAt(i)))
            found.push_back(component);
    for (size_t i = 0; i < object.ChildCount(); ++i)
        CollectComponents(*object.Child(i), found);
}

/// One run of the check: the engine set up as for a game, without a scene coming to life.
class Checker {
public:
    // No image loader is set, so sprites are read only for their sizes. The component types must
    // be registered before Run, since scene and template files name them.
    explicit Checker(const std::filesystem::path& resources)
        : _folder(resources), _runtime(RuntimeOptionsFor(resources, _store)) {
        RegisterComponents(_runtime.Components());
    }

    // Meant to be called once per Checker, because the report is moved out. The string keys are
    // checked even if a scene failed, using the scenes and templates that did load.
    ResourceCheckReport Run() {
        LoadEachFile();
        CheckStringKeys();
        // What spans files starts from the scene; a scene that does not load is its own problem.
        if (_scenesLoad) {
            CheckWindows();
            CheckStore();
            CheckPhotos();
        }
        return std::move(_report);
    }

private:
    // Static because it runs in the initializer list, before the checker is complete. The memory
    // store keeps the check away from a player's saved preferences.
    static Engine::RuntimeOptions RuntimeOptionsFor(const std::filesystem::path& resources,
                                                    Engine::MemoryPreferenceStore& store) {
        Engine::RuntimeOptions options;
        options.resources = resources;
        options.preferences = &store;
        return options;
    }

    std::string FileOf(const std::string& relative) const { return (_folder / relative).string(); }

    void Problem(std::string text) {
        // A broken file that other files copy is met again through each of them; say it once.
        if (_reported.insert(text).second)
            _report.errors.push_back(std::move(text));
    }

    /// Runs one loader for one file: what it throws, and every error line it logs, is a problem.
    bool Load(const std::function<void()>& step) {
        // Counts attempts, so a file that fails is included, as are the configurations and the
        // string tables.
        ++_report.files;
        Engine::LogCapture log;
        bool loaded = true;
        try {
            step();
        } catch (const std::exception& error) {
            Problem(error.what());
            loaded = false;
        }
        // Read after the catch, so lines logged before an exception are reported too. An error
        // line alone makes the load fail, even if the loader returned normally. Warnings go to the
        // report without changing the result.
        for (const Engine::LogLine& line : log.Lines()) {
            if (line.level == Engine::LogLevel::Error) {
                Problem(line.text);
                loaded = false;
            } else if (line.level == Engine::LogLevel::Warning) {
                _report.warnings.push_back(line.text);
            }
        }
        return loaded;
    }

    // In each assignment below the right side is evaluated first, so a loader that throws leaves
    // no entry in _scenes or _templates. The later loops rely on this when they dereference the
    // stored pointers.
    void LoadEachFile() {
        Engine::TemplateLibrary& templates = _runtime.Templates();
        // `&=` does not short-circuit: after one scene fails the others are still loaded and
        // reported, while _scenesLoad stays false.
        for (const std::string& name : NamesIn(_folder / "scenes", {".json"}))
            _scenesLoad &= Load([&] { _scenes[name] = templates.BuildScene(name); });
        for (const std::string& name : NamesIn(_folder / "templates", {".json"}))
            Load([&] { _templates[name] = &templates.Get(name); });
        for (const std::string& name : NamesIn(_folder / "animations", {".json"}))
            Load([&] { Engine::AnimationLibrary::LoadController(name); });
        for (const std::string& name : NamesIn(_folder / "animations/clips", {".json"}))
            Load([&] { Engine::AnimationLibrary::LoadClip(name); });
        for (const std::string& name : NamesIn(_folder / "materials", {".json"}))
            Load([&] { _runtime.Assets().GetMaterial(name); });
        for (const std::string& name : NamesIn(_folder / "sprites", {".svg", ".png"}))
            Load([&] { _runtime.Assets().GetSprite(name); });
        Load([&] { _gameConfig = GameConfig::Load(_runtime.GetResources()); });
        Load([&] { _storeConfig = StoreConfig::Load(_runtime.GetResources()); });
        Load([&] { BaseModule::Tools::ServerConfig::Load(_runtime.GetResources()); });
        // Has to follow the load of GameConfig.json above, whose result it reads.
        CheckGameConfigNumbers();
    }

    /// What the configuration reader cannot tell from one number: how numbers go together.
    void CheckGameConfigNumbers() {
        // Empty only when loading threw, which Load has already reported.
        if (!_gameConfig)
            return;
        const std::string file = FileOf("GameConfig.json");
        if (_gameConfig->planes.size() < 2)
            Problem(file +
                    ": field 'planes': days are played with the second plane, so it needs at least two");
        // Indexes in the messages start at 0, as in the file's array. A range of equal ends such
        // as 3 to 3 passes; passengers from 0 to 5 fail, because a plane needs at least one, while
        // a reward may start at 0.
        for (size_t i = 0; i < _gameConfig->planes.size(); ++i) {
            const PlaneConfig& plane = _gameConfig->planes[i];
            const std::string field = file + ": field 'planes[" + std::to_string(i) + "].";
            if (plane.passenersRange.min < 1 || plane.passenersRange.min > plane.passenersRange.max)
                Problem(field + "passenersRange': needs 1 <= min <= max");
            if (plane.rewardsRange.min < 0 || plane.rewardsRange.min > plane.rewardsRange.max)
                Problem(field + "rewardsRange': needs 0 <= min <= max");
        }
        if (_gameConfig->mostWantedReward < 0)
            Problem(file + ": field 'mostWantedReward': a reward cannot be negative");
    }

    /// The first component of type T on a root of a scene, with that scene's file.
    template <class T>
    std::pair<const T*, std::string> SceneComponent() const {
        // Scenes are visited in name order, and the whole tree under each root is searched, not
        // just the root itself. If nothing matches, the pointer is null and the file name empty,
        // so callers test the pointer.
        for (const auto& [scene, roots] : _scenes)
            for (const auto& root : roots) {
                std::vector<const T*> found;
                CollectComponents(*root, found);
                if (!found.empty())
                    return {found.front(), FileOf("scenes/" + scene + ".json")};
            }
        return {nullptr, {}};
    }

    void CheckStringKeys() {
        // Where each label key is asked for: the first file that does.
        std::map<std::string, std::string> keys;
        // emplace keeps the first entry for a key. Scenes are collected before templates, so a key
        // used in both is reported with its scene, and a missing key gives one problem per
        // language however many labels use it.
        auto collect = [&keys](const Engine::GameObject& root, const std::string& file) {
            std::vector<const LocalizedText*> labels;
            CollectComponents(root, labels);
            for (const LocalizedText* label : labels)
                keys.emplace(label->key, file + ": object '" + label->Owner().Name() + "'");
        };
        for (const auto& [scene, roots] : _scenes)
            for (const auto& root : roots)
                collect(*root, FileOf("scenes/" + scene + ".json"));
        for (const auto& [name, root] : _templates)
            collect(*root, FileOf("templates/" + name + ".json"));

        // HasLocalizedValue is static and takes no table, so each language's table is claimed as
        // the current one before the keys are looked up. The holder lives for one pass, which
        // gives each language a fresh table.
        for (std::string_view language :
             {LocalizationManager::LocalizeFileNameRu, LocalizationManager::LocalizeFileNameEn}) {
            // The game's own table, loaded from one file, on an object of its own outside any scene.
            Engine::GameObject holder("StringFileCheck");
            auto* table = holder.AddComponent<LocalizationManager>();
            Engine::EngineContext::Current().Unique().Claim(*table);
            const std::string file = FileOf("Localization/" + std::string(language) + ".json");
            // A table that fails to load is already reported; going on would add a missing-key
            // problem for label after label.
            if (!Load([&] { table->LoadLocalizedText(language); }))
                continue;
            for (const auto& [key, where] : keys)
                if (!LocalizationManager::HasLocalizedValue(key))
                    Problem(file + ": no key '" + key + "', which the label of " + where +
                            " asks for in field 'key'");
        }
    }

    // Checks the ids both ways: each listed template must have a known and unshared id, and each
    // known window type must have a template.
    void CheckWindows() {
        auto [manager, sceneFile] = SceneComponent<WindowsManager>();
        if (!manager) {
            Problem("scenes: no scene has a WindowsManager");
            return;
        }
        std::map<int32_t, std::string> files;  // id → the template file giving it
        for (const Engine::TemplateRef<Window>& entry : manager->windows) {
            const std::string file = FileOf("templates/" + std::string(entry.TemplateName()) + ".json");
            const Window* window = nullptr;
            // Resolving the reference may throw for a broken template. Catching it here lets the
            // remaining windows be checked, and Problem drops the text if loading that file
            // already gave it.
            try {
                window = entry.Get();
            } catch (const std::exception& error) {
                Problem(error.what());
            }
            // Without a window there is no id to record; the type it should have supplied then
            // shows up as missing in the last loop.
            if (!window)
                continue;
            if (!TypeOf(*window))
                Problem(file + ": field 'id': " + std::to_string(window->id) + " is no window's id");
            // If A.json and B.json both give id 3, the map keeps A.json and the problem names both
            // files.
            auto [listed, added] = files.emplace(window->id, file);
            if (!added)
                Problem(sceneFile + ": field 'windows': window id " + std::to_string(window->id) +
                        " is given by " + listed->second + " and by " + file + " (field 'id')");
        }
        for (const Engine::EnumName& type : kWindowTypeNames)
            if (!files.contains(type.value))
                Problem(sceneFile + ": field 'windows': no template has the id of window " +
                        std::string(type.name) + " (" + std::to_string(type.value) + ")");
    }

    /// The sprite names the sprite provider holds, in its letter case.
    std::set<std::string> ProvidedSprites() const {
        // Empty without a provider, which looks the same as a provider with no sprites. Callers
        // therefore test the provider before they report a missing sprite.
        std::set<std::string> names;
        if (const ResourceManager* provider = SceneComponent<ResourceManager>().first)
            for (const auto& sprite : provider->spites)
                if (sprite)
                    names.insert(ResourceManager::ToKey(sprite->Name()));
        return names;
    }

    // Compares three sources: each look the store sells needs a template in the factory and an
    // icon in the provider. If either holder is absent its comparisons are skipped, and
    // CheckStoreHolders reports the absence once instead of once per item.
    void CheckStore() {
        auto [factory, sceneFile] = SceneComponent<ObjectsFactory>();
        auto [provider, providerFile] = SceneComponent<ResourceManager>();
        const std::set<std::string> sprites = ProvidedSprites();
        // The factory's list for each slot, in the order of kLookSlots.
        const std::pair<const char*, const std::vector<ObjectSet>*> lists[] = {
            {"desktops", factory ? &factory->desktops : nullptr},
            {"detectors", factory ? &factory->detectors : nullptr},
            {"uniforms", factory ? &factory->uniforms : nullptr},
            {"hats", factory ? &factory->hats : nullptr},
            {"accessories", factory ? &factory->accessories : nullptr}};
        // Without the store's list there is nothing to compare, but the holders are still checked.
        if (!_storeConfig)
            return CheckStoreHolders(factory, provider);
        for (const Engine::EnumName& kind : kObjectsTypeNames) {
            // GetStoreItem throws for a kind it does not have. Catching inside the loop lets each
            // missing kind be reported, not just the first.
            try {
                _storeConfig->GetStoreItem(static_cast<ObjectsType>(kind.value));
            } catch (const std::out_of_range& error) {
                Problem(FileOf("StoreConfig.json") + ": " + error.what());
            }
        }
        // `s` indexes kLookSlots and `lists` together, so both must keep the same order and
        // length; a slot added to one needs its entry in the other. The list pointers are null
        // without a factory, hence the test before the dereference.
        for (size_t s = 0; s < std::size(kLookSlots); ++s)
            for (const StoreItem& item : _storeConfig->Items(kLookSlots[s])) {
                const std::string name = ObjectsTypeName(item.type);
                if (factory)
                    CheckLookTemplate(*lists[s].second, item.type,
                                      sceneFile + ": ObjectsFactory: field '" + lists[s].first + "'");
                if (provider && !sprites.contains(ResourceManager::ToKey(name)))
                    Problem(providerFile + ": ResourceManager: field 'spites': no icon for the store's " +
                            name);
            }
        CheckStoreHolders(factory, provider);
    }

    void CheckStoreHolders(const ObjectsFactory* factory, const ResourceManager* provider) {
        if (!factory)
            Problem("scenes: no scene has an ObjectsFactory, which holds the looks' templates");
        if (!provider)
            Problem("scenes: no scene has a ResourceManager, which holds the store's icons");
    }

    // The first entry of the type that resolves settles the matter. With two entries, one empty
    // and one good, the empty one is passed over and nothing is reported. One that throws ends the
    // search with its own error, so the same fault is not also called a missing template.
    void CheckLookTemplate(const std::vector<ObjectSet>& list, ObjectsType type,
                           const std::string& where) {
        for (const ObjectSet& entry : list) {
            if (entry.type != type)
                continue;
            try {
                if (entry.go.Get())
                    return;
            } catch (const std::exception& error) {
                Problem(error.what());
                return;
            }
        }
        Problem(where + ": no template for the store's " + ObjectsTypeName(type));
    }

    // Passengers are taken from templates only, not from scenes. The name goes through ToKey, as
    // the sprite names did, so both sides are compared in the same letter case.
    void CheckPhotos() {
        auto [provider, providerFile] = SceneComponent<ResourceManager>();
        if (!provider)
            return;
        const std::set<std::string> sprites = ProvidedSprites();
        for (const auto& [name, root] : _templates) {
            std::vector<const Units::Passenger*> passengers;
            CollectComponents(*root, passengers);
            for (const Units::Passenger* passenger : passengers)
                if (!sprites.contains(ResourceManager::ToKey(passenger->passengerName)))
                    Problem(providerFile + ": ResourceManager: field 'spites': no photo for passenger '" +
                            passenger->passengerName + "' of " + FileOf("templates/" + name + ".json"));
        }
    }

    std::filesystem::path _folder;
    // Declared before _runtime, which receives its address when built; members are destroyed in
    // reverse order, so the store also outlives the runtime.
    Engine::MemoryPreferenceStore _store;
    Engine::Runtime _runtime;
    // Owned here and declared after _runtime, so the scene objects are destroyed while the engine
    // still exists.
    std::map<std::string, std::vector<std::unique_ptr<Engine::GameObject>>> _scenes;
    // Not owned: these point at the templates held by the runtime's library.
    std::map<std::string, const Engine::GameObject*> _templates;
    std::optional<GameConfig> _gameConfig;
    std::optional<StoreConfig> _storeConfig;
    // Starts true, so a folder without scenes still reaches the later checks, which then report
    // the missing holders.
    bool _scenesLoad = true;
    ResourceCheckReport _report;
    // The error texts already given, kept for Problem's test; warnings do not pass through it.
    std::set<std::string> _reported;
};

}  // namespace

ResourceCheckReport CheckResources(const std::filesystem::path& resources) {
    return Checker(resources).Run();
}

}  // namespace Checkpoint
