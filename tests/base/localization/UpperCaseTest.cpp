/*
 * Compares UpperCase with a table of expected results: Cyrillic and accented Latin letters, digits
 * and placeholders, the empty text and malformed bytes.
 */
#include "base/localization/UpperCase.h"

#include <gtest/gtest.h>

#include <string>

namespace BaseModule::Localization {
namespace {

TEST(UpperCase, RaisesEveryLetterCyrillicIncluded) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Bytes that form no valid UTF-8, such as a lone 0xff, must come through unchanged while the
    // letters around them are still raised.
    const Case cases[] = {
        {"Играть", "ИГРАТЬ"},
        {"ёлка и йод", "ЁЛКА И ЙОД"},
        {"запрещённые предметы", "ЗАПРЕЩЁННЫЕ ПРЕДМЕТЫ"},
        {"ґанок, їжа, єнот, і", "ҐАНОК, ЇЖА, ЄНОТ, І"},
        {"ўсё", "ЎСЁ"},
        {"Coins: 5", "COINS: 5"},
        {"déjà vu", "DÉJÀ VU"},
        {"ДЕНЬ {0}", "ДЕНЬ {0}"},
        {"", ""},
        {"broken \xff byte", "BROKEN \xff BYTE"},
        {"\xd0", "\xd0"},  // a sequence cut short at the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpperCase(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace BaseModule::Localization
