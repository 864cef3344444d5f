#include "engine/backends/sdl/PngCodec.h"

#include <png.h>

#include "engine/assets/ImageFileInfo.h"
#include "engine/assets/LoadError.h"

namespace Engine {

namespace {
/// libpng's state for one image, freed however the reading or writing ends.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};
}  // namespace

PngCodec::Image PngCodec::Decode(std::string_view bytes, const std::string& fileName) {
    PngImage png;
    const std::string failed = fileName + ": cannot be decoded: ";
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size()))
        throw LoadError(failed + png.image.message);
    // The file may have changed since it was measured: its size is checked again before the pixels
    // are allocated.
    const auto width = png.image.width;
    const auto height = png.image.height;
    if (width > ImageFileInfo::kMaxSide || height > ImageFileInfo::kMaxSide)
        throw LoadError(failed + "a PNG of " + std::to_string(width) + "x" + std::to_string(height) +
                        " pixels (at most " + std::to_string(ImageFileInfo::kMaxSide) + " a side)");
    png.image.format = PNG_FORMAT_RGBA;
    // 16-bit files without colour-space chunks keep their values (libpng would take them as linear).
    png.image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    Image decoded{static_cast<int>(width), static_cast<int>(height),
                  std::vector<Color32>(static_cast<size_t>(width) * height)};
    if (!png_image_finish_read(&png.image, nullptr, decoded.pixels.data(), 0, nullptr))
        throw LoadError(failed + png.image.message);
    return decoded;
}

std::string PngCodec::Write(const std::string& path, int width, int height, std::span<const Color32> pixels) {
    if (width < 1 || height < 1 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return "cannot write " + path + ": " + std::to_string(pixels.size()) + " pixels are not " +
               std::to_string(width) + "x" + std::to_string(height);
    PngImage png;
    png.image.width = static_cast<png_uint_32>(width);
    png.image.height = static_cast<png_uint_32>(height);
    png.image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png.image, path.c_str(), 0, pixels.data(), 0, nullptr))
        return "cannot write " + path + ": " + png.image.message;
    return "";
}

}  // namespace Engine
