#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/TextLayout.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace Engine {

/// One font file opened at one pixel size, unhinted, with the glyphs it rendered kept by glyph index
/// so a glyph is rendered once however many texts hold it.
class FreeTypeFont : public TextLayout::Font {
public:
    struct Glyph {
        TextLayout::Box box;
        int top = 0;  // rows of ink above the baseline
        int rows = 0;
        std::vector<uint8_t> coverage;  // box.width by rows, grey anti-aliased
    };

    /// The font, or nullptr with FreeType's reason in `error`.
    static std::unique_ptr<FreeTypeFont> Open(FT_Library library, const std::filesystem::path& path,
                                              int pixelSize, std::string& error);
    ~FreeTypeFont() override;
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;

    TextLayout::Box BoxOf(char32_t codepoint) override;
    long Kerning(uint32_t left, uint32_t right) override;
    /// The glyph at `index`, rendered on first use (one FreeType cannot load is empty).
    const Glyph& Rendered(uint32_t index);

    /// Whole pixels from a line's top to its baseline, and from one line's top to the next.
    int Ascent() const { return _ascent; }
    int LineHeight() const { return _lineHeight; }

private:
    explicit FreeTypeFont(FT_Face face);

    FT_Face _face;
    bool _kerning;
    int _ascent;
    int _lineHeight;
    std::unordered_map<uint32_t, Glyph> _glyphs;
};

}  // namespace Engine
