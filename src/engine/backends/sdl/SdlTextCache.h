#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/backends/sdl/FreeTypeFont.h"
#include "engine/render/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

/// Texts rendered with FreeType into textures, kept while they are drawn: a label that does not change
/// is rendered once. Texts are white on transparent; the renderer tints them with the label's colour,
/// so fades do not render again.
class SdlTextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint64_t lastUsedFrame = 0;
    };

    /// A font file larger than this is not opened (the DejaVu faces are under 1 MiB).
    static constexpr uintmax_t kMaxFontBytes = 32u << 20;

    /// Each font is opened when a text first needs it (a font that cannot be opened is one error line,
    /// and its texts are not drawn), so start-up does not pay for fonts before the first text.
    SdlTextCache(SDL_Renderer* renderer, const std::filesystem::path& regularFont,
                 const std::filesystem::path& boldFont);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    /// The text at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks), its lines
    /// aligned by `horizontal` (0 left, 1 centre, 2 right); nullptr when there is nothing to draw.
    const Entry* Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, int horizontal,
                     uint64_t frame);
    /// Drops the texts not drawn since `oldestFrame`, and closes the fonts no new text needed since
    /// then (each window size has its own pixel sizes: resizing must not open fonts without end).
    void Trim(uint64_t oldestFrame);
    size_t Count() const { return _entries.size(); }
    /// How many fonts are open: one per face and pixel size drawn.
    size_t FontCount() const { return _fonts.size(); }

private:
    struct Face {
        std::filesystem::path path;
        bool checked = false;
        bool failed = false;
    };
    struct SizedFont {
        bool bold = false;
        int pixelSize = 0;
        std::unique_ptr<FreeTypeFont> font;
        uint64_t lastUsedFrame = 0;
    };

    bool Usable(Face& face);
    FreeTypeFont* Opened(bool bold, int pixelSize, uint64_t frame);
    SDL_Texture* Drawn(FreeTypeFont& font, int width, int height);

    SDL_Renderer* _renderer;
    FT_Library _library = nullptr;
    Face _regular;
    Face _bold;
    // One font per face and size drawn, each keeping the glyphs it rendered.
    std::vector<SizedFont> _fonts;
    std::unordered_map<std::string, Entry> _entries;
    std::string _key;  // reused to look texts up without allocating each frame
    TextLayout _layout;
    std::vector<uint32_t> _pixels;  // the text being drawn, kept for the next one
};

}  // namespace Engine
