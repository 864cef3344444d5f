#pragma once

#include "engine/assets/ImageLoader.h"

namespace Engine {

/// For runs without a window: textures get the image's design size but no decoded pixels, so that
/// sprites keep their sizes (and game code that measures or copies them works) while loading costs
/// only a read of the file's first bytes.
class ImageHeaderLoader final : public ImageLoader {
public:
    LoadedImage Load(const std::filesystem::path& file) override;
};

}  // namespace Engine
