#pragma once

#include <filesystem>
#include <string>

namespace Engine {

/// Facts about the device the game runs on, read from the platform.
class SdlDeviceInfo {
public:
    /// The per-user folder for the game's data (created if missing), never the working directory.
    static std::filesystem::path DataFolder();
    /// The first preferred language of the user as a two-letter code, "en" when none is known.
    static std::string PreferredLanguage();
};

}  // namespace Engine
