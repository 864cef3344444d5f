#include <gtest/gtest.h>

#include <string>

#include "engine/net/Md5.h"

namespace Engine {
namespace {

// The browser build computes MD5 itself and the desktop asks OpenSSL: inputs around the 64-byte
// block and its 56-byte padding limit are where a hand-written one goes wrong.
TEST(Md5BlockEdges, InputsAroundTheBlockAndPaddingLimitsDigestAsTheDefinitionSays) {
    struct Case {
        size_t length;
        const char* digest;
    };
    const Case cases[] = {
        {55, "0d7ae056b2f015cd7dc67494efd658f1"},  {56, "31fcfb5165169eb55898e7e4cf34d19a"},
        {63, "1b30c0670c15e7da3c2ba7bce77ebe99"},  {64, "a2eaf6295c32adc403865fd96a2f182b"},
        {65, "eba2cce0ca8df47e62414a736b3105a2"},  {119, "b05187e08da41fa3ef16bd56afaafd99"},
        {120, "62af9b597a9f55e16ab2b897387fc052"}, {128, "3e8c1ccbd71838ef3df4b72e57fb9bf6"},
    };
    for (const Case& c : cases) {
        std::string input;
        for (size_t i = 0; i < c.length; ++i)
            input += static_cast<char>('a' + i % 26);
        std::array<uint8_t, 16> digest = Md5(input);
        std::string hex;
        for (uint8_t byte : digest) {
            static constexpr char kHex[] = "0123456789abcdef";
            hex += kHex[byte >> 4];
            hex += kHex[byte & 0xF];
        }
        EXPECT_EQ(hex, c.digest) << c.length << " bytes";
    }
}

}  // namespace
}  // namespace Engine
