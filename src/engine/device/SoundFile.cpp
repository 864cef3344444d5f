/*
 * Turns a sound's name into a path under the resource root and reads that file whole, up to a size
 * limit.
 */
#include "engine/device/SoundFile.h"

#include <algorithm>

#include "engine/assets/LoadError.h"
#include "engine/assets/ReadWholeFile.h"
#include "engine/assets/Resources.h"

namespace Engine {

bool SoundFile::IsName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxNameLength &&
           std::all_of(name.begin(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

std::string SoundFile::Read(std::string_view name) {
    std::string relative = "sounds/" + std::string(name) + ".ogg";
    // Checked before any file is opened: dots and slashes are refused, so a name such as "../x"
    // cannot climb out of the folder.
    if (!IsName(name))
        throw LoadError(relative + ": not a sound's name (lower-case letters, digits and hyphens)");
    return ReadWholeFile(Resources::Current().Root() / relative, kMaxBytes);
}

}  // namespace Engine
