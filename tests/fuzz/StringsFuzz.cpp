// A string file with any bytes, read by the localization manager as the game starts it: the table
// is built or left empty with an error, and looking texts up (with and without values) never throws.
#include <cstdint>
#include <memory>
#include <string>

#include "base/localization/LocalizationManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/loop/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::EngineContext context;  // each input is a run of its own
    using BaseModule::Localization::LocalizationManager;
    static Testing::TempFolder folder;
    static Engine::Resources resources(folder.Path());
    context.resources = &resources;
    Engine::Application::SetSystemLanguage("en");
    Testing::WriteTextFile(folder.Path(), "Localization/localizedText_en.json",
                           std::string(reinterpret_cast<const char*>(data), size));
    Engine::LogCapture log;
    {
        Engine::Scene scene;
        scene.CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
        scene.RunPendingStarts();
        for (const char* key : {"play", "day_number", "", "{0}"}) {
            LocalizationManager::GetLocalizedValue(key);
            LocalizationManager::GetLocalizedValue(key, 3, "x");
        }
    }
    log.Take();
    return 0;
}
