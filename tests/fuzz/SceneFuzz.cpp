// A scene or a template file with any bytes, loaded with the game's real components beside the real
// resources and run for a few headless frames: loading succeeds or throws LoadError, and the frames
// run. A document with "objects" is the scene; anything else is a template that the scene copies.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameHost.h"
#include "engine/assets/LoadError.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/loop/EngineContext.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace {

constexpr int kFrames = 5;

/// A resource folder that links to every real resource and keeps its own scene and template files.
class FuzzResources {
public:
    FuzzResources() {
        const std::filesystem::path real = CHECKPOINT_SOURCE_DIR "/resources";
        for (const auto& entry : std::filesystem::directory_iterator(real)) {
            std::string name = entry.path().filename().string();
            if (name != "scenes" && name != "templates")
                std::filesystem::create_symlink(entry.path(), _folder.Path() / name);
        }
        std::filesystem::create_directories(_folder.Path() / "templates");
        for (const auto& entry : std::filesystem::directory_iterator(real / "templates"))
            std::filesystem::create_symlink(entry.path(),
                                            _folder.Path() / "templates" / entry.path().filename());
    }

    const std::filesystem::path& Path() const { return _folder.Path(); }
    void Write(const std::string& relative, const std::string& text) const {
        Testing::WriteTextFile(_folder.Path(), relative, text);
    }

private:
    Testing::TempFolder _folder;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::EngineContext context;  // each input is a run of its own
    static FuzzResources resources;
    std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    bool isScene = document.is_object() && document.contains("objects");
    resources.Write("scenes/Fuzz.json",
                    isScene ? text : R"({"objects": [{"name": "Fuzzed", "template": "Fuzz"}]})");
    resources.Write("templates/Fuzz.json", text);

    Engine::HeadlessBackend backend;
    Engine::MemoryPreferenceStore store;
    Checkpoint::GameOptions options;
    options.resources = resources.Path();
    options.preferences = &store;
    options.sceneName = "Fuzz";
    options.platform = &backend;
    std::unique_ptr<Checkpoint::GameHost> host;
    try {
        host = std::make_unique<Checkpoint::GameHost>(options);
    } catch (const Engine::LoadError&) {
        return 0;
    }
    // A hook that throws during a frame ends the run with its message (exit status 1): a failure the
    // game reports, not a crash.
    try {
        for (int i = 0; i < kFrames; ++i)
            backend.Step(host->Loop());
    } catch (const std::exception&) {
    }
    return 0;
}
