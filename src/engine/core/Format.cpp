/*
 * Replaces numbered placeholders in one left-to-right pass over the pattern. FormatExact and
 * FormatLenient share Substitute and differ only in the OnFault value, which decides whether a
 * faulty brace throws or is copied.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace Engine {

namespace {

// More digits than this cannot name an argument anyone passes, and would overflow the index.
constexpr size_t kMaxIndexDigits = 9;

enum class OnFault { Throw, Keep };

[[noreturn]] void Fail(std::string_view pattern, size_t at, const std::string& problem) {
    throw std::invalid_argument("Format pattern \"" + std::string(pattern) + "\": " + problem +
                                " at position " + std::to_string(at));
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Substitute(std::string_view pattern, const std::vector<std::string>& args, OnFault onFault) {
    std::string out;
    out.reserve(pattern.size() + 16);
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c != '{' && c != '}') {
            out += c;
            ++i;
            continue;
        }
        // Doubled braces are tested before placeholders, so "{{0}}" becomes the literal text "{0}"
        // and no argument is used.
        if (i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            size_t end = i + 1;
            while (end < pattern.size() && IsDigit(pattern[end]))
                ++end;
            size_t digits = end - i - 1;
            if (digits > 0 && end < pattern.size() && pattern[end] == '}') {
                // Starts out of range, so an index too long to parse fails the check below:
                // "{0000000001}" has ten digits and is a fault even with two arguments.
                size_t index = args.size();
                if (digits <= kMaxIndexDigits)
                    std::from_chars(pattern.data() + i + 1, pattern.data() + end, index);
                if (index < args.size()) {
                    // The argument is appended without being scanned, so braces inside it stay
                    // literal.
                    out += args[index];
                    i = end + 1;
                    continue;
                }
                if (onFault == OnFault::Throw)
                    Fail(pattern, i,
                         "index " + std::string(pattern.substr(i + 1, digits)) + " with " +
                             std::to_string(args.size()) + " argument(s)");
            } else if (onFault == OnFault::Throw) {
                Fail(pattern, i, "'{' that opens no placeholder");
            }
        } else if (onFault == OnFault::Throw) {
            Fail(pattern, i, "'}' that closes no placeholder");
        }
        // Reached for a kept fault: only the brace is copied and scanning resumes right after it,
        // so "{x{0}" with argument "A" gives "{xA".
        out += c;
        ++i;
    }
    return out;
}

}  // namespace

std::string FormatFloating(double value) {
    char text[32];
    // snprintf returns a negative length on error, which the next line turns into an empty string.
    int length = std::snprintf(text, sizeof text, "%g", value);
    return std::string(text, static_cast<size_t>(std::max(length, 0)));
}

std::string FormatExact(std::string_view pattern, const std::vector<std::string>& args) {
    return Substitute(pattern, args, OnFault::Throw);
}

std::string FormatLenient(std::string_view pattern, const std::vector<std::string>& args) {
    return Substitute(pattern, args, OnFault::Keep);
}

}  // namespace Engine
