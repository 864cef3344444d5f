#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// What a clip track drives on its target object.
enum class ClipProperty : int32_t {
    LocalPosition,  // [x, y, z]
    LocalScale,     // [x, y, z]
    LocalRotation,  // Euler degrees [x, y, z]; a turn in the plane is [0, 0, z]
    Color,          // [r, g, b, a] of every Tintable component on the target
    Alpha,          // the alpha alone of every Tintable component, keeping their colours
    Active,         // the target's own active flag: 1 active, 0 inactive
};

/// Keyframed tracks over time, each on an object at a path below the animated object ("." is the
/// object itself). Definitions are shared and never change once loaded.
struct AnimationClip {
    /// Up to four numbers; how many are used depends on the property.
    using Value = std::array<float, 4>;

    struct Key {
        float time = 0;
        Value value{};
    };

    struct Track {
        std::string path = ".";
        ClipProperty property = ClipProperty::LocalPosition;
        /// In time order; at least one.
        std::vector<Key> keys;

        /// The value at `time`. Numbers interpolate linearly between keys and hold the first or last
        /// key's value outside them; the active flag steps to the last key at or before `time`, and
        /// has no value before its first key.
        std::optional<Value> Evaluate(float time) const;
    };

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<Track> tracks;
};

}  // namespace Engine
