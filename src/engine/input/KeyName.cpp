/*
 * Maps keys to script names and back through one table, whose order makes the lookup by key a
 * plain index.
 */
#include "engine/input/KeyName.h"

#include <array>

namespace Engine {

namespace {
// Must follow KeyCode's order, since positions are cast to and from the enum.
constexpr std::array<std::string_view, kKeyCodeCount> kNames{"back",  "left",  "right", "a",
                                                             "d",     "enter", "space", "f11"};
}  // namespace

std::string_view KeyName(KeyCode key) {
    return kNames[static_cast<size_t>(key)];
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view KeyNames() {
    return "back|left|right|a|d|enter|space|f11";
}

}  // namespace Engine
