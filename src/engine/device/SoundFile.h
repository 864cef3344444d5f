#pragma once

#include <string>
#include <string_view>

namespace Engine {

/// The files behind the sounds' names: `sounds/<name>.ogg` in the resource folder (Ogg Vorbis, which
/// SDL2_mixer and the browsers' Web Audio both decode).
class SoundFile {
public:
    static constexpr size_t kMaxBytes = 4 * 1024 * 1024;
    static constexpr size_t kMaxNameLength = 64;

    /// 1 to kMaxNameLength lower-case letters, digits and hyphens: a name never leaves the folder.
    static bool IsName(std::string_view name);
    /// The file's bytes; throws LoadError naming the file when the name is not one, or the file is
    /// missing, unreadable or larger than kMaxBytes.
    static std::string Read(std::string_view name);
};

}  // namespace Engine
