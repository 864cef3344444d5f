#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

/// The device's unique identifier: 128 random bits written as 32 lower-case hexadecimal digits, made
/// on the first run and kept in a file in the user's data folder, so later runs read the same one.
class DeviceIdentifier {
public:
    static constexpr const char* kFileName = "device-id";

    /// The identifier kept in `folder`, made and written there when there is none. A file that holds
    /// anything else (another length, a non-hex digit) is replaced, with a warning naming it. When the
    /// file cannot be written, or what is at its place is no regular file (a folder, a named pipe: neither
    /// read nor replaced), the new identifier serves this run only, with a warning.
    static std::string LoadOrCreate(const std::filesystem::path& folder);

    /// Whether `text` is an identifier as this class writes it.
    static bool IsValid(std::string_view text);
};

}  // namespace Engine
