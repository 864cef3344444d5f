// The localization manager of the real main scene, in the whole game run headless.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameHost.h"
#include "base/localization/LocalizationManager.h"
#include "base/localization/LocalizedText.h"
#include "data/PreferenceKeys.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace BaseModule::Localization {
namespace {

// Builds the game host on a headless backend and an in-memory preference store. The host's options
// point at both members, so a host must be gone before the fixture is; the test keeps it in a
// local pointer.
class LocalizationGameTest : public testing::Test {
protected:
    std::unique_ptr<Checkpoint::GameHost> Start(const std::string& language) {
        // Stored before the host is built, so the game already finds the agreement marked as shown
        // when it starts.
        _store.SetInt(Checkpoint::PreferenceKeys::LicenseAgreementShown, 1);
        Checkpoint::GameOptions options;
        options.resources = CHECKPOINT_SOURCE_DIR "/resources";
        options.preferences = &_store;
        options.language = language;
        options.platform = &_backend;
        return std::make_unique<Checkpoint::GameHost>(options);
    }

    /// A label made the way a screen's label is, once the game runs.
    static std::string LabelShows(Checkpoint::GameHost& host, const std::string& key, bool upperCase) {
        Engine::GameObject* object = host.GetScene().CreateObject("Label " + key);
        // Kept inactive while the components are filled in, so the label is not localized before
        // key and upperCase are set. Activating it then does the work at once, which is why the
        // text can be read without another frame.
        object->SetActive(false);
        object->AddComponent<Engine::Text>()->text = "Designed";
        auto* localized = object->AddComponent<LocalizedText>();
        localized->key = key;
        localized->upperCase = upperCase;
        object->SetActive(true);
        return object->GetComponent<Engine::Text>()->text;
    }

    Engine::HeadlessBackend _backend;
    Engine::MemoryPreferenceStore _store;
    Engine::LogCapture _log;
};

TEST_F(LocalizationGameTest, TheSceneLoadsTheTableBeforeTheFirstFrameInTheDevicesLanguage) {
    struct Case {
        std::string language;
        std::string play;
        std::string next;
    };
    // Russian, Ukrainian and Belarusian share the Russian strings and the other languages get the
    // English ones. "next" is asked for in upper case, which also covers Cyrillic letters.
    const Case cases[] = {
        {"ru", "Играть", "ДАЛЕЕ"}, {"uk", "Играть", "ДАЛЕЕ"}, {"be", "Играть", "ДАЛЕЕ"},
        {"en", "Play", "NEXT"},    {"de", "Play", "NEXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        std::unique_ptr<Checkpoint::GameHost> host = Start(c.language);
        // Created with the scene, but not loaded yet: the first screen's labels keep their texts.
        ASSERT_NE(host->GetScene().Find("LocalizationManager"), nullptr);
        // From the second pass on this also needs the previous host, destroyed at the end of its
        // pass, to have taken its manager and table with it.
        EXPECT_FALSE(LocalizationManager::HasLocalizedValue("play"));

        // A single step has to be enough to run the manager's start and load the table.
        _backend.Step(host->Loop());
        ASSERT_NE(LocalizationManager::Instance(), nullptr);
        EXPECT_TRUE(host->GetScene().IsKeptAcrossLoads(LocalizationManager::Instance()->Owner()));
        EXPECT_EQ(LabelShows(*host, "play", false), c.play);
        EXPECT_EQ(LabelShows(*host, "next", true), c.next);
    }
    // The capture spans the runs of all five languages; warnings are allowed, errors are not.
    for (const Engine::LogLine& line : _log.Lines())
        EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace BaseModule::Localization
