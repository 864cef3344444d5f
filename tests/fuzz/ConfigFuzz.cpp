// The game's configuration files (GameConfig, StoreConfig) with any bytes: each loads or throws
// LoadError.
#include <cstdint>
#include <string>

#include "engine/assets/LoadError.h"
#include "engine/assets/Resources.h"
#include "lobby/GameConfig.h"
#include "lobby/StoreConfig.h"
#include "support/TempFolder.h"
#include "support/TextFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Testing::TempFolder folder;
    std::string text(reinterpret_cast<const char*>(data), size);
    Testing::WriteTextFile(folder.Path(), "GameConfig.json", text);
    Testing::WriteTextFile(folder.Path(), "StoreConfig.json", text);
    Engine::Resources resources(folder.Path());
    try {
        Checkpoint::Lobby::GameConfig::Load(resources);
    } catch (const Engine::LoadError&) {
    }
    try {
        Checkpoint::Lobby::StoreConfig::Load(resources);
    } catch (const Engine::LoadError&) {
    }
    return 0;
}
