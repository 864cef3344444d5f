/*
 * Numbers nine alignments row by row, three to a row, so that column and row come from a remainder
 * and a quotient. The names table and its specialisation give field visitors the text for each
 * value.
 */
#pragma once

#include <cstdint>
#include <span>

#include "engine/scene/FieldVisitor.h"

namespace Engine {

/// Where a text sits in its rectangle.
enum class TextAlignment : int32_t {
    // The order matters to the arithmetic below: Bottom is 7, and 7 % 3 is column 1, 7 / 3 is row
    // 2.
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

inline constexpr EnumName kTextAlignmentNames[] = {
    {"TopLeft", 0}, {"Top", 1},        {"TopRight", 2}, {"Left", 3},        {"Center", 4},
    {"Right", 5},   {"BottomLeft", 6}, {"Bottom", 7},   {"BottomRight", 8},
};
static_assert(NamesEveryEnumerator<TextAlignment>(kTextAlignmentNames),
              "kTextAlignmentNames must name each TextAlignment in value order");

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::span<const EnumName> names = kTextAlignmentNames;
};

/// 0 left, 1 centre, 2 right.
constexpr int HorizontalPart(TextAlignment alignment) {
    return static_cast<int>(alignment) % 3;
}
/// 0 top, 1 middle, 2 bottom.
constexpr int VerticalPart(TextAlignment alignment) {
    return static_cast<int>(alignment) / 3;
}

}  // namespace Engine
