#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

namespace detail {
std::string FormatWith(std::string_view pattern, const std::vector<std::string>& args);

template <class T>
std::string ToText(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
inline std::string ToText(bool value) {
    return value ? "True" : "False";
}
}  // namespace detail

/// Replaces "{0}", "{1}", ... in `pattern` with the arguments' text; "{{" and "}}" are literal braces.
/// An index without an argument is left as written, so a faulty message still reads.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return detail::FormatWith(pattern, {detail::ToText(args)...});
}

}  // namespace Engine
