#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// One named text value in the browser's lasting storage, where the preference store keeps all of
/// its values at once, so a save replaces the old state with the new one in a single write.
class StorageSlot {
public:
    virtual ~StorageSlot() = default;
    /// The stored text; none when nothing is stored. Sets `error` when the storage cannot be read.
    virtual std::optional<std::string> Read(std::string& error) = 0;
    /// Replaces the stored text; returns false with `error` set (storage full, or switched off).
    virtual bool Write(std::string_view text, std::string& error) = 0;
    /// Keeps `text` under a second name derived from `suffix`, so a state that cannot be read is set
    /// aside instead of overwritten; returns the name used, empty when it could not be kept.
    virtual std::string SetAside(std::string_view text, std::string_view suffix) = 0;
    /// The slot's name, for log lines.
    virtual std::string Name() const = 0;
};

}  // namespace Engine
