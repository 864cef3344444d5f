/*
 * Raises UTF-8 text one code point at a time: decode, map, encode again.
 */
#include "base/localization/UpperCase.h"

#include <utf8proc.h>

namespace BaseModule::Localization {

std::string UpperCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t codePoint = 0;
        utf8proc_ssize_t length = utf8proc_iterate(bytes, left, &codePoint);
        // An invalid sequence gives a negative length; copying one byte and moving past it keeps
        // the loop advancing.
        if (length <= 0) {
            out += static_cast<char>(*bytes);
            ++bytes;
            --left;
            continue;
        }
        // Four bytes hold the longest UTF-8 form. A capital may differ in length from its letter,
        // hence separate counts.
        utf8proc_uint8_t encoded[4];
        utf8proc_ssize_t written = utf8proc_encode_char(utf8proc_toupper(codePoint), encoded);
        out.append(reinterpret_cast<const char*>(encoded), static_cast<size_t>(written));
        bytes += length;
        left -= length;
    }
    return out;
}

}  // namespace BaseModule::Localization
