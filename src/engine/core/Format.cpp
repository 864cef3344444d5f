#include "engine/core/Format.h"

#include <charconv>

namespace Engine::detail {

std::string FormatWith(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = pattern.substr(i + 1, close - i - 1);
                size_t index = 0;
                auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // A number too large for size_t is no argument's index either, so the text stays.
                if (error == std::errc{} && end == digits.data() + digits.size()) {
                    if (index < args.size()) {
                        out += args[index];
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace Engine::detail
