#pragma once

#include <cstdint>
#include <span>

#include "engine/scene/EnumName.h"

namespace Engine {

/// How a body moves: pushed by forces and gravity, moved only by its velocity, or not at all.
enum class RigidbodyType2D : int32_t { Dynamic = 0, Kinematic = 1, Static = 2 };

inline constexpr EnumName kRigidbodyType2DNames[] = {{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}};
static_assert(NamesEveryEnumerator<RigidbodyType2D>(kRigidbodyType2DNames),
              "kRigidbodyType2DNames must name each RigidbodyType2D in value order");

template <>
struct EnumNames<RigidbodyType2D> {
    static constexpr std::span<const EnumName> names = kRigidbodyType2DNames;
};

}  // namespace Engine
