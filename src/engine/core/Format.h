#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// The text an argument takes in a pattern: strings unchanged, integers in plain decimal, bools as
/// "True"/"False".
template <class T>
std::string FormatArgument(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
inline std::string FormatArgument(bool value) {
    return value ? "True" : "False";
}

/// Composite formatting, strict: "{0}", "{1}", ... are replaced by the arguments, "{{" and "}}" are
/// literal braces. Any other brace ("{x}", "{}", "{0:x}", a lone "{" or "}") or an index with no
/// argument throws std::invalid_argument naming the pattern and the position. For texts whose
/// patterns come from data, where a fault must be noticed.
std::string FormatExact(std::string_view pattern, const std::vector<std::string>& args);

/// The same substitution, lenient: whatever FormatExact would reject is left as written, so a
/// faulty message still reads. For the system's own messages.
std::string FormatLenient(std::string_view pattern, const std::vector<std::string>& args);

/// FormatLenient with the arguments' text (FormatArgument).
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatLenient(pattern, {FormatArgument(args)...});
}

}  // namespace Engine
