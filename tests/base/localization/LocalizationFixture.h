#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/localization/LocalizationManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/loop/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

namespace BaseModule::Localization {

/// A resource folder of string files written by the test, a scene and the log of the test.
class LocalizationFixture : public testing::Test {
protected:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    LocalizationFixture() : _resources(_folder.Path()) {
        Engine::EngineContext::Current().resources = &_resources;
    }

    /// A string file in the format designers write, with the entries in this order.
    static std::string StringFile(const Entries& entries) {
        std::string text = "{\"items\": [";
        for (size_t i = 0; i < entries.size(); ++i)
            text += (i ? ", " : "") + std::string("{\"key\": \"") + entries[i].first + "\", \"value\": \"" +
                    entries[i].second + "\"}";
        return text + "]}";
    }
    void WriteFile(const std::string& fileName, const std::string& text) {
        Testing::WriteTextFile(_folder.Path(), "Localization/" + fileName + ".json", text);
    }
    void WriteFile(const std::string& fileName, const Entries& entries) {
        WriteFile(fileName, StringFile(entries));
    }

    /// A manager started the way the scene starts it, on a device set to `language`.
    LocalizationManager* StartManager(const std::string& language = "en") {
        Engine::Application::SetSystemLanguage(language);
        GameObject()->AddComponent<LocalizationManager>();
        _scene.RunPendingStarts();
        return LocalizationManager::Instance();
    }
    /// The same in a scene of its own, for one case of a table; the test's log starts afresh just
    /// before the start, so it holds what the start wrote.
    std::unique_ptr<Engine::Scene> StartInNewScene(const std::string& language = "en") {
        auto scene = std::make_unique<Engine::Scene>();
        Engine::Application::SetSystemLanguage(language);
        scene->CreateObject("LocalizationManager")->AddComponent<LocalizationManager>();
        _log.Take();
        scene->RunPendingStarts();
        return scene;
    }
    Engine::GameObject* GameObject(const std::string& name = "LocalizationManager") {
        return _scene.AddRoot(std::make_unique<Engine::GameObject>(name));
    }

    Testing::TempFolder _folder;
    Engine::Resources _resources;
    Engine::Scene _scene;
    Engine::LogCapture _log;
};

}  // namespace BaseModule::Localization
