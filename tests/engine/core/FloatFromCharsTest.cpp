/*
 * Checks that FloatFromChars reads a number from the start of a character range with the value,
 * end and error of std::from_chars, for double and for float.
 */
#include "engine/core/FloatFromChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Engine {
namespace {

// The browser build reads numbers with its own stand-in for std::from_chars; both builds must read
// the script's and the image headers' numbers alike.
TEST(FloatFromChars, ReadsAsStdFromCharsDoes) {
    struct Case {
        std::string text;
        bool ok;
        double value;
        size_t consumed;
    };
    // "-2e3px" stops before the "p" after 4 characters, and "0x10" reads only the "0". Where ok is
    // false, value and consumed are not compared.
    const Case cases[] = {
        {"1.5", true, 1.5, 3}, {"-2e3px", true, -2000, 4}, {"0x10", true, 0, 1},       {"12.", true, 12, 3},
        {".5", true, 0.5, 2},  {"+1", false, 0, 0},        {" 1", false, 0, 0},        {"px", false, 0, 0},
        {"", false, 0, 0},     {"--1", false, 0, 0},       {"inf", true, INFINITY, 3}, {"1e999", false, 0, 5},
    };
    for (const Case& c : cases) {
        double value = 0;
        auto [end, error] = FloatFromChars(c.text.data(), c.text.data() + c.text.size(), value);
        if (c.text == "1e999") {
            EXPECT_EQ(error, std::errc::result_out_of_range);
            continue;
        }
        EXPECT_EQ(error == std::errc{}, c.ok) << c.text;
        if (!c.ok)
            continue;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(static_cast<size_t>(end - c.text.data()), c.consumed) << c.text;
    }
    // 1e40 fits a double but is beyond the largest float, about 3.4e38, so overflow must be judged
    // by the type asked for.
    float single = 0;
    std::string tooBig = "1e40";
    EXPECT_EQ(FloatFromChars(tooBig.data(), tooBig.data() + tooBig.size(), single).ec,
              std::errc::result_out_of_range);
}

}  // namespace
}  // namespace Engine
