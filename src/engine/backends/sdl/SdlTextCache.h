#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Engine {

/// Texts rendered by SDL_ttf into textures, kept while they are drawn: a label that does not change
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
    /// Drops the texts not drawn since `oldestFrame`.
    void Trim(uint64_t oldestFrame);
    size_t Count() const { return _entries.size(); }

private:
    struct Font {
        std::filesystem::path path;
        TTF_Font* font = nullptr;
        bool failed = false;
    };

    TTF_Font* Opened(Font& font);

    SDL_Renderer* _renderer;
    Font _regular;
    Font _bold;
    std::unordered_map<std::string, Entry> _entries;
    std::string _key;  // reused to look texts up without allocating each frame
};

}  // namespace Engine
