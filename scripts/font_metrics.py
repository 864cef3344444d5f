#!/usr/bin/python3
"""Writes src/engine/render/FontMetricsData.cpp: the advances, ink extents and kerning of the
DejaVu Sans faces the game draws with, for the characters its texts use, so text is fitted to its
frame by the same numbers on every platform and in headless runs.

Run it again when the fonts or the character set change (needs Debian's python3-fonttools):
    /usr/bin/python3 scripts/font_metrics.py [FONT_FOLDER]
"""
import os
import sys

from fontTools.ttLib import TTFont

FOLDER = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/truetype/dejavu"
OUTPUT = os.path.join(os.path.dirname(__file__), "..", "src", "engine", "render", "FontMetricsData.cpp")
# Latin, Cyrillic and the punctuation the string files use.
CODEPOINTS = (list(range(0x20, 0x7F)) + list(range(0x400, 0x460)) +
              [0xA0, 0xA9, 0xAB, 0xBB, 0xD7, 0x2013, 0x2014, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
               0x2116, 0x2212, 0x2714, 0x2716, 0xFFFD])


def face(name, variable):
    font = TTFont(os.path.join(FOLDER, name))
    cmap = font.getBestCmap()
    metrics = font["hmtx"].metrics
    glyf = font["glyf"]
    glyphs = []
    for codepoint in CODEPOINTS:
        glyph = cmap.get(codepoint)
        if glyph is None:
            continue
        outline = glyf[glyph]
        has_ink = hasattr(outline, "xMin") and outline.numberOfContours != 0
        x_min, x_max = (outline.xMin, outline.xMax) if has_ink else (0, 0)
        glyphs.append((codepoint, glyph, metrics[glyph][0], x_min, x_max))
    by_glyph = {glyph: codepoint for codepoint, glyph, *_ in glyphs}
    pairs = []
    for table in font["kern"].kernTables:
        for (left, right), value in table.kernTable.items():
            if left in by_glyph and right in by_glyph and value:
                pairs.append((by_glyph[left], by_glyph[right], value))
    pairs.sort()
    hhea = font["hhea"]
    lines = [f"constexpr FontMetrics::Glyph k{variable}Glyphs[] = {{"]
    lines += [f"    {{0x{c:04X}, {a}, {lo}, {hi}}}," for c, _, a, lo, hi in glyphs]
    lines += ["};", f"constexpr FontMetrics::Pair k{variable}Pairs[] = {{"]
    lines += [f"    {{0x{l:04X}, 0x{r:04X}, {v}}}," for l, r, v in pairs]
    lines += ["};"]
    header = (font["head"].unitsPerEm, hhea.ascent, hhea.descent, hhea.lineGap)
    return "\n".join(lines), header


def main():
    regular, regular_header = face("DejaVuSans.ttf", "Regular")
    bold, bold_header = face("DejaVuSans-Bold.ttf", "Bold")
    with open(OUTPUT, "w", encoding="utf-8") as out:
        out.write("// Written by scripts/font_metrics.py from DejaVu Sans and DejaVu Sans Bold: do not edit.\n")
        out.write('#include "engine/render/FontMetrics.h"\n\nnamespace Engine {\n\nnamespace {\n')
        out.write("// clang-format off\n" + regular + "\n" + bold + "\n// clang-format on\n}  // namespace\n\n")
        for variable, header in (("Regular", regular_header), ("Bold", bold_header)):
            em, ascent, descent, gap = header
            out.write(f"const FontMetrics& FontMetrics::{variable}() {{\n"
                      f"    static const FontMetrics metrics{{{em}, {ascent}, {ascent - descent + gap}, k{variable}Glyphs, "
                      f"k{variable}Pairs}};\n    return metrics;\n}}\n\n")
        out.write("}  // namespace Engine\n")


main()
