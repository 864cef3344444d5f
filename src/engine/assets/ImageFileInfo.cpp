/*
 * Works out an image's format and design size from its leading bytes, without decoding. Bytes with
 * the PNG signature are read at fixed header offsets; anything else is searched for an svg tag,
 * whose width and height become pixels, with the viewBox filling in whichever is missing. Either
 * path ends in sides of 1 to kMaxSide or a LoadError. SizeAt later scales the stored size with the
 * same float rounding that the check in Read used, so for the same svgScale its results stay
 * within the limit.
 */
#include "engine/assets/ImageFileInfo.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/assets/LoadError.h"
#include "engine/core/FloatFromChars.h"

namespace Engine {

namespace {
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// The caller checks that four bytes exist from `at`. Bytes 00 00 01 00 give 256.
uint32_t BigEndian32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    // The cast to unsigned char matters: where char is signed, a byte of 0x80 or more would be
    // sign-extended and its ones would overwrite the higher bytes already gathered.
    for (size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

/// The value of `name="..."` (or single quotes) inside an element's opening tag.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    // Goes on past matches that are only part of a longer name: looking for "width" in
    // `stroke-width="2" width="10"` skips the first, which follows a hyphen, and returns "10".
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        size_t after = at + name.size();
        while (after < tag.size() && std::isspace(static_cast<unsigned char>(tag[after])))
            ++after;
        if (!startsWord || after >= tag.size() || tag[after] != '=')
            continue;
        ++after;
        while (after < tag.size() && std::isspace(static_cast<unsigned char>(tag[after])))
            ++after;
        if (after >= tag.size() || (tag[after] != '"' && tag[after] != '\''))
            continue;
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside. An empty value returns an empty view, which is not the same as no attribute.
        size_t close = tag.find(tag[after], after + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        return tag.substr(after + 1, close - after - 1);
    }
    return std::nullopt;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

/// A length in pixels; none for percentages, unknown units or no number.
std::optional<float> Length(std::string_view text) {
    text = Trim(text);
    float value = 0;
    auto [end, error] = FloatFromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || !(value > 0) || !std::isfinite(value))
        return std::nullopt;
    // Whatever follows the number is the unit: "210 mm" leaves " mm", trimmed to "mm".
    std::string_view unit = Trim(text.substr(static_cast<size_t>(end - text.data())));
    constexpr float kDpi = 96;
    if (unit.empty() || unit == "px")
        return value;
    // 72 points or 6 picas make an inch, so 12pt is 12 * 96 / 72 = 16 pixels and 2pc is 32.
    if (unit == "pt")
        return value * kDpi / 72;
    if (unit == "pc")
        return value * kDpi / 6;
    if (unit == "in")
        return value * kDpi;
    if (unit == "cm")
        return value * kDpi / 2.54f;
    if (unit == "mm")
        return value * kDpi / 25.4f;
    // "100%" ends here with the unit "%", and Read then turns to the viewBox.
    return std::nullopt;
}

/// The width and height of "min-x min-y width height" (spaces or commas between).
std::optional<std::pair<float, float>> ViewBoxSize(std::string_view text) {
    float numbers[4];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    // "0 0 24,12" fills the array with 0, 0, 24 and 12. Text after the fourth number is not looked
    // at.
    for (float& number : numbers) {
        while (at < end && (std::isspace(static_cast<unsigned char>(*at)) || *at == ','))
            ++at;
        auto [next, error] = FloatFromChars(at, end, number);
        if (error != std::errc{})
            return std::nullopt;
        at = next;
    }
    // Written as a negation so that a NaN fails too. Both sides being above zero lets Read divide
    // by either.
    if (!(numbers[2] > 0 && numbers[3] > 0))
        return std::nullopt;
    return std::pair{numbers[2], numbers[3]};
}

/// The opening tag of the root <svg> element, without the angle brackets.
std::optional<std::string_view> SvgTag(std::string_view bytes) {
    for (size_t at = bytes.find("<svg"); at != std::string_view::npos; at = bytes.find("<svg", at + 1)) {
        size_t after = at + 4;
        // Passes over longer names that merely begin with "<svg".
        if (after < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[after])) &&
            bytes[after] != '>')
            continue;
        size_t close = bytes.find('>', after);
        if (close == std::string_view::npos)
            return std::nullopt;
        // The view still starts with "svg", so an attribute name in it has a character before it
        // for Attribute to test.
        return bytes.substr(at + 1, close - at - 1);
    }
    return std::nullopt;
}

/// The design size in whole pixels, rounded up; refused when it, or the image decoded at `scale` (as
/// the window backend rounds it), is not 1 to kMaxSide pixels. Checked before any conversion to int,
/// so no size (an infinite one included) is cast out of range.
int WholePixels(float value, float scale, const std::string& fileName, const char* side) {
    double design = std::ceil(static_cast<double>(value));
    // A side of 3000 passes at scale 2 (6000) and is refused at scale 3 (9000). A NaN fails the
    // comparisons and is refused as well.
    bool fits = design >= 1 && design <= ImageFileInfo::kMaxSide &&
                std::ceil(static_cast<float>(design) * scale) <= ImageFileInfo::kMaxSide;
    if (!fits)
        throw LoadError(fileName + ": the image's " + side + " is not within 1 to " +
                        std::to_string(ImageFileInfo::kMaxSide) + " pixels once decoded");
    return static_cast<int>(design);
}
}  // namespace

ImageFileInfo ImageFileInfo::Read(std::string_view bytes, const std::string& fileName, float svgScale) {
    // On input shorter than the signature, substr returns what there is, which compares unequal
    // instead of throwing.
    if (bytes.substr(0, kPngSignature.size()) == kPngSignature) {
        // The first chunk is IHDR: length, type, then width and height as big-endian 32-bit numbers.
        if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR")
            throw LoadError(fileName + ": a broken PNG header");
        // The signature takes 8 bytes, the chunk length 4 and the type 4, so width starts at 16
        // and height at 20, ending at the 24 bytes required above.
        auto width = BigEndian32(bytes, 16);
        auto height = BigEndian32(bytes, 20);
        // Compared while still unsigned, so a value above the int range is refused before the
        // casts below.
        if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
            throw LoadError(fileName + ": a PNG of " + std::to_string(width) + "x" + std::to_string(height) +
                            " pixels (at most " + std::to_string(kMaxSide) + " a side)");
        return {Format::Png, static_cast<int>(width), static_cast<int>(height)};
    }
    std::optional<std::string_view> tag = SvgTag(bytes);
    if (!tag)
        throw LoadError(fileName + ": neither a PNG nor an SVG image");
    std::optional<float> width;
    std::optional<float> height;
    if (auto text = Attribute(*tag, "width"))
        width = Length(*text);
    if (auto text = Attribute(*tag, "height"))
        height = Length(*text);
    // With both lengths usable the viewBox is not consulted, even if its proportions differ.
    if (!width || !height) {
        auto text = Attribute(*tag, "viewBox");
        auto box = text ? ViewBoxSize(*text) : std::nullopt;
        if (!box)
            throw LoadError(
                fileName +
                ": the svg element needs a width and height (in px) or a viewBox to give its size");
        // One of the two given: keep the viewBox's proportions.
        if (width && !height)
            height = *width * box->second / box->first;
        // A height of 30 with a viewBox of 40 by 20 gives a width of 60. If the step above has
        // just filled in the height, both are set and the remaining steps do nothing.
        if (height && !width)
            width = *height * box->first / box->second;
        if (!width)
            width = box->first;
        if (!height)
            height = box->second;
    }
    return {Format::Svg, WholePixels(*width, svgScale, fileName, "width"),
            WholePixels(*height, svgScale, fileName, "height")};
}

ImageFileInfo::RasterSize ImageFileInfo::SizeAt(float svgScale) const {
    if (format != Format::Svg)
        return {width, height, 1};
    // The cast to int relies on Read having checked this product, so pass the svgScale given to
    // Read or a smaller positive one.
    int scaledWidth = static_cast<int>(std::ceil(static_cast<float>(width) * svgScale));
    int scaledHeight = static_cast<int>(std::ceil(static_cast<float>(height) * svgScale));
    // Rounding up changes the factor: a width of 33 at 1.5 is 49.5, so 50 pixels and a factor of
    // about 1.515. It is taken from the width alone; the height's own ratio can differ slightly.
    return {scaledWidth, scaledHeight, static_cast<float>(scaledWidth) / static_cast<float>(width)};
}

}  // namespace Engine
