#pragma once

#include "engine/assets/ImageFileInfo.h"
#include "engine/assets/ImageLoader.h"

namespace Engine {

/// For runs without a window: textures get the image's design size but no decoded pixels, so that
/// sprites keep their sizes (and game code that measures or copies them works) while loading costs
/// only a read of the file's first bytes.
class ImageHeaderLoader final : public ImageLoader {
public:
    LoadedImage Load(const std::filesystem::path& file) override;
    /// The file's format and design size from its first bytes; throws LoadError naming the file.
    static ImageFileInfo ReadInfo(const std::filesystem::path& file);
};

}  // namespace Engine
