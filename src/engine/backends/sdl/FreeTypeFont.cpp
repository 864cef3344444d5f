#include "engine/backends/sdl/FreeTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

namespace Engine {

namespace {
// Unhinted outlines: FreeType's TrueType bytecode interpreter was a third of the text cost at start-up,
// and grey anti-aliasing keeps the game's text sizes (20 pixels and up) clear without it.
constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_RENDER;

/// Whole pixels at or above a 26.6 length.
int Ceil(FT_Pos length) {
    return static_cast<int>((length + 63) >> 6);
}

std::string Reason(FT_Error error) {
    const char* text = FT_Error_String(error);
    return text ? text : "FreeType error " + std::to_string(error);
}
}  // namespace

std::unique_ptr<FreeTypeFont> FreeTypeFont::Open(FT_Library library, const std::filesystem::path& path,
                                                 int pixelSize, std::string& error) {
    FT_Face face = nullptr;
    FT_Error failure = FT_New_Face(library, path.c_str(), 0, &face);
    if (!failure && !FT_IS_SCALABLE(face))
        failure = FT_Err_Invalid_File_Format;
    if (!failure)
        failure = FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    if (failure) {
        if (face)
            FT_Done_Face(face);
        error = Reason(failure);
        return nullptr;
    }
    return std::unique_ptr<FreeTypeFont>(new FreeTypeFont(face));
}

FreeTypeFont::FreeTypeFont(FT_Face face)
    : _face(face),
      _kerning(FT_HAS_KERNING(face)),
      // From the unrounded design metrics, rounded up, so the last line's descenders stay inside.
      _ascent(Ceil(FT_MulFix(face->ascender, face->size->metrics.y_scale))),
      _lineHeight(Ceil(FT_MulFix(face->height, face->size->metrics.y_scale))) {}

FreeTypeFont::~FreeTypeFont() {
    FT_Done_Face(_face);
}

TextLayout::Box FreeTypeFont::BoxOf(char32_t codepoint) {
    return Rendered(FT_Get_Char_Index(_face, codepoint)).box;
}

long FreeTypeFont::Kerning(uint32_t left, uint32_t right) {
    FT_Vector kerning{};
    if (!_kerning || FT_Get_Kerning(_face, left, right, FT_KERNING_UNFITTED, &kerning))
        return 0;
    return kerning.x;
}

const FreeTypeFont::Glyph& FreeTypeFont::Rendered(uint32_t index) {
    auto [it, added] = _glyphs.try_emplace(index);
    Glyph& glyph = it->second;
    if (!added)
        return glyph;
    glyph.box.index = index;
    if (FT_Load_Glyph(_face, index, kLoadFlags))
        return glyph;
    FT_GlyphSlot slot = _face->glyph;
    // Unhinted advance from 16.16 to 26.6, rounded: the pen keeps its fractions between glyphs.
    glyph.box.advance = (slot->linearHoriAdvance + 512) >> 10;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0)
        return glyph;
    glyph.box.left = slot->bitmap_left;
    glyph.box.width = static_cast<int>(bitmap.width);
    glyph.top = slot->bitmap_top;
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(static_cast<size_t>(bitmap.width) * bitmap.rows);
    for (unsigned row = 0; row < bitmap.rows; ++row)
        std::memcpy(glyph.coverage.data() + static_cast<size_t>(row) * bitmap.width,
                    bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch, bitmap.width);
    return glyph;
}

}  // namespace Engine
