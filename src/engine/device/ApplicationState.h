#pragma once

#include <filesystem>
#include <string>

namespace Engine {

class Platform;

/// What the application services keep for one run (see Application).
struct ApplicationState {
    bool quitRequested = false;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool hasFocus = true;
    std::string language = "en";
    Platform* platform = nullptr;
    std::filesystem::path deviceIdentifierFolder;
    std::string deviceUniqueIdentifier;  // read from the folder on first use
};

}  // namespace Engine
