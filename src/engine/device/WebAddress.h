#pragma once

#include <string_view>

namespace Engine {

/// Whether `url` is an http or https address (the scheme in any case) with something after it: the
/// only addresses the game opens in a browser or sends requests to.
bool IsWebAddress(std::string_view url);

}  // namespace Engine
