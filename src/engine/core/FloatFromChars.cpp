/*
 * Reads a number from a character range and reports where it stopped, through std::from_chars or,
 * on older libc++, through Parse, which wraps strtod.
 */
#include "engine/core/FloatFromChars.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace Engine {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
namespace {
template <class Number>
std::from_chars_result Parse(const char* first, const char* last, Number& value) {
    // Only one minus is skipped, so "--5", "-+5" and "- 5" are rejected here before strtod sees
    // them.
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || std::isspace(static_cast<unsigned char>(*digits)) || *digits == '+' ||
        (digits != first && *digits == '-'))
        return {first, std::errc::invalid_argument};
    // strtod would read "0x1p3" as hexadecimal; from_chars reads its "0" and stops.
    std::string text(first, last);
    // Counts the sign: "-0x1" has its zero at 1 and is cut to "-0", so parsing stops before the x.
    size_t at = static_cast<size_t>(digits - first);
    if (text.size() > at + 1 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X'))
        text.resize(at + 1);
    // strtod does not reset errno on success, so an old ERANGE would look like a fault of this
    // number.
    errno = 0;
    char* end = nullptr;
    double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    auto result = static_cast<Number>(parsed);
    // The second test catches narrowing: "1e39" is finite as a double but not as a float. The
    // caller's value stays untouched on failure.
    if (errno == ERANGE || (std::isfinite(parsed) && !std::isfinite(result)))
        return {stop, std::errc::result_out_of_range};
    value = result;
    return {stop, std::errc{}};
}
}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}
#else
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
#endif

}  // namespace Engine
