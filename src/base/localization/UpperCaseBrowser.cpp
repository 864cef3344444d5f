// The browser build has no utf8proc: letters are raised by the JavaScript engine's own Unicode case
// mapping, one code point at a time, keeping a letter whose capital is more than one letter ("ß"),
// as the simple case mapping of the desktop build does.

#include <emscripten/emscripten.h>
#include <cstdlib>

#include "base/localization/UpperCase.h"

// clang-format off
EM_JS(char*, checkpoint_upper_case, (const char* utf8, int length), {
    var out = "";
    for (var letter of UTF8ToString(utf8, length)) {
        var upper = letter.toUpperCase();
        out += Array.from(upper).length === 1 ? upper : letter;
    }
    var size = lengthBytesUTF8(out) + 1;
    var result = _malloc(size);
    stringToUTF8(out, result, size);
    return result;
});
// clang-format on

namespace BaseModule::Localization {

namespace {
/// The length of the valid UTF-8 sequence at the start of `text`, or 0.
size_t SequenceLength(std::string_view text) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(0);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xe  ? 3
                    : (lead >> 3) == 0x1e ? 4
                                          : 0;
    if (length == 0 || length > text.size() || (length == 2 && lead < 0xc2))
        return 0;
    for (size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
    if (length == 3 && ((lead == 0xe0 && byte(1) < 0xa0) || (lead == 0xed && byte(1) >= 0xa0)))
        return 0;  // overlong, or a surrogate
    if (length == 4 && ((lead == 0xf0 && byte(1) < 0x90) || lead > 0xf4 || (lead == 0xf4 && byte(1) >= 0x90)))
        return 0;
    return length;
}

void AppendUpper(std::string& out, std::string_view run) {
    if (run.empty())
        return;
    char* upper = checkpoint_upper_case(run.data(), static_cast<int>(run.size()));
    out += upper;
    std::free(upper);
}
}  // namespace

std::string UpperCase(std::string_view text) {
    // Valid runs go to the browser; a byte that is not valid UTF-8 is kept as it is.
    std::string out;
    out.reserve(text.size());
    size_t runStart = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t length = SequenceLength(text.substr(at));
        if (length > 0) {
            at += length;
            continue;
        }
        AppendUpper(out, text.substr(runStart, at - runStart));
        out += text[at];
        runStart = ++at;
    }
    AppendUpper(out, text.substr(runStart));
    return out;
}

}  // namespace BaseModule::Localization
