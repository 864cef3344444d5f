/*
 * Compares Md5 with known digests by way of lower-case hex text, and checks that the input is read
 * by its length, whatever bytes it holds.
 */
#include "engine/net/Md5.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
namespace {

// Puts the high half of each byte first, so 0xd4 becomes "d4" and the text compares directly with
// the digests in the table.
std::string Hex(const std::array<uint8_t, 16>& digest) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : digest) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0xF];
    }
    return text;
}

TEST(Md5Test, MatchesTheTestSuiteOfItsDefinition) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(Md5(c.input)), c.digest) << "\"" << c.input << "\"";
}

TEST(Md5Test, ReadsEveryByteIncludingNulsAndHighBytes) {
    EXPECT_NE(Hex(Md5(std::string("a\0b", 3))), Hex(Md5("a"))) << "a NUL does not end the input";
    // Where char is signed, this byte is -1. Widening it without going through an unsigned byte
    // would set extra bits in the block.
    EXPECT_EQ(Hex(Md5("\xff")), "00594fd4f42ba43fc1ca0427a0576295");
}

}  // namespace
}  // namespace Engine
