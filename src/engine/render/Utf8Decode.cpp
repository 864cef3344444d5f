/*
 * Decodes UTF-8 in one pass: LeadOf tells from the first byte how many bytes follow and what range
 * the second may take, and DecodeUtf8 checks them while gathering six bits from each.
 */
#include "engine/render/Utf8Decode.h"

namespace Engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

/// The well-formed range of the byte after each lead (Unicode's table 3-7); the rest continue in
/// 0x80..0xBF.
struct Lead {
    int extra = -1;  // continuation bytes; -1: the byte starts nothing
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
};

Lead LeadOf(unsigned char byte) {
    if (byte < 0x80)
        return {0};
    if (byte >= 0xC2 && byte <= 0xDF)
        return {1};
    // A second byte below 0xA0 would give a value under U+0800, which belongs in two bytes.
    if (byte == 0xE0)
        return {2, 0xA0, 0xBF};
    // From 0xA0 on, the second byte would reach the surrogates at U+D800.
    if (byte == 0xED)
        return {2, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF)
        return {2};
    if (byte == 0xF0)
        return {3, 0x90, 0xBF};
    if (byte == 0xF4)
        return {3, 0x80, 0x8F};
    if (byte >= 0xF1 && byte <= 0xF3)
        return {3};
    return {};
}
}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
        Lead lead = LeadOf(byte(0));
        // Tested before the loop, so a sequence cut off by the end of the text is not read past
        // it.
        bool valid = lead.extra >= 0 && at + static_cast<size_t>(lead.extra) < text.size();
        // Keeps the lead's value bits: with two bytes to follow the mask is 0x7F >> 3 = 0x0F, so
        // E2 82 AC builds 0x2, 0x82, then U+20AC.
        char32_t codepoint = byte(0) & (0x7F >> (lead.extra > 0 ? lead.extra + 1 : 0));
        for (int i = 1; valid && i <= lead.extra; ++i) {
            unsigned char next = byte(static_cast<size_t>(i));
            valid = i == 1 ? next >= lead.secondLow && next <= lead.secondHigh : (next & 0xC0) == 0x80;
            codepoint = codepoint << 6 | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(kReplacement);
            ++at;
            continue;
        }
        out.push_back(codepoint);
        at += static_cast<size_t>(lead.extra) + 1;
    }
    return out;
}

}  // namespace Engine
