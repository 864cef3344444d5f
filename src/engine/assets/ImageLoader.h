#pragma once

#include <filesystem>
#include <memory>

namespace Engine {

class Texture;

/// An image file turned into a texture, with how many texture pixels it has per design pixel:
/// vector art may be rasterised finer for dense screens, pictures keep their pixels.
struct LoadedImage {
    std::shared_ptr<Texture> texture;
    float pixelsPerDesignPixel = 1;
};

/// Turns image files (PNG, SVG) into textures. The window backend decodes pixels; runs without a
/// window only read the sizes (ImageHeaderLoader), since nothing is drawn there.
class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    /// The texture is named after the file. Throws LoadError naming the file.
    virtual LoadedImage Load(const std::filesystem::path& file) = 0;
};

}  // namespace Engine
