#pragma once

#include <optional>
#include <string_view>

#include "engine/input/InputEvent.h"

namespace Engine {

/// The key's name in input scripts: "back", "left", "right", "a", "d", "enter", "space", "f11".
std::string_view KeyName(KeyCode key);
/// The key with that name (lower case, as KeyName gives it), or none.
std::optional<KeyCode> KeyFromName(std::string_view name);
/// Every name, separated by '|', for usage messages.
std::string_view KeyNames();

}  // namespace Engine
