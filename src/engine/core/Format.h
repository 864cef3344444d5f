#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

/// A floating-point argument's text: six significant digits, as printf's "%g".
std::string FormatFloating(double value);

/// The text an argument takes in a pattern: strings and characters unchanged, integers in plain decimal,
/// floating point as FormatFloating, bools as "True"/"False". Made without streams: they would bring
/// the whole of the standard library's locales into the browser's build.
template <class T>
std::string FormatArgument(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char> ||
                       std::is_same_v<T, unsigned char>)
        return std::string(1, static_cast<char>(value));
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_integral_v<T>)
        return std::to_string(value);
    else if constexpr (std::is_floating_point_v<T>)
        return FormatFloating(static_cast<double>(value));
    else
        static_assert(sizeof(T) == 0, "Format takes strings, characters, numbers, enums and bools");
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
