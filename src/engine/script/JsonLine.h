#pragma once

#include <string>

namespace Engine {

/// One line of JSON; text that is not valid UTF-8 (a log line, a label) gets U+FFFD in its place.
template <class Json>
std::string JsonLine(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace Engine
