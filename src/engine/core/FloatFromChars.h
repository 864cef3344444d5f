#pragma once

#include <charconv>

namespace Engine {

/// std::from_chars for float and double: the standard one where the library has it; the browser
/// build's libc++ 14 lacks it, so there strtod reads the number under the same rules (no leading
/// space or '+', no hexadecimal, "inf" and "nan" accepted, out of range reported as such).
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

}  // namespace Engine
