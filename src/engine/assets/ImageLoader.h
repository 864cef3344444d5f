#pragma once

#include <filesystem>
#include <memory>

namespace Engine {

class Texture;

/// Turns image files (PNG, SVG) into textures. The window backend decodes pixels; runs without a
/// window only read the sizes (ImageHeaderLoader), since nothing is drawn there.
class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    /// The texture of an image file at its design size times Scale(), named after the file.
    /// Throws LoadError naming the file.
    virtual std::shared_ptr<Texture> Load(const std::filesystem::path& file) = 0;
    /// Texture pixels per design pixel: vector art is rasterised this much finer for dense screens.
    virtual float Scale() const = 0;
};

}  // namespace Engine
