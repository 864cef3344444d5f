/*
 * Checks two ways of putting arguments into numbered placeholders. Format takes arguments of mixed
 * types and is lenient: a brace that forms no usable placeholder stays in the text. FormatExact
 * takes strings and is strict: a stray brace or a missing argument throws std::invalid_argument
 * with the pattern, the problem and its position.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/ErrorOf.h"

namespace Engine {
namespace {

TEST(Format, ReplacesIndexedPlaceholders) {
    struct Case {
        std::string pattern;
        std::string expected;
    };
    // Each pattern gets the arguments 7 and "b", so {0} is 7, {1} is "b" and {5} lies past the end
    // and stays as written.
    const Case cases[] = {
        {"Window with id {0} not assign in windows manager",
         "Window with id 7 not assign in windows manager"},
        {"{1} before {0}", "b before 7"},
        {"{{0}} is literal", "{0} is literal"},
        {"{5} has no argument", "{5} has no argument"},
        {"{x} is not an index", "{x} is not an index"},
        {"unclosed {0", "unclosed {0"},
        {"{-1} is not an index", "{-1} is not an index"},
        {"{99999999999999999999999} is beyond any index", "{99999999999999999999999} is beyond any index"},
        {"lone } and lone {", "lone } and lone {"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.pattern, 7, "b"), c.expected) << c.pattern;
}

TEST(Format, WritesBoolsAsWords) {
    // A stream would write 1 and 0 by default, so bools need a path of their own.
    EXPECT_EQ(Format("{0}/{1}", true, false), "True/False");
}

// Each kind of argument reads as a standard stream writes it by default.
TEST(Format, WritesEachKindOfArgumentAsAStreamWould) {
    enum Plain { kThird = 3 };
    const std::string text = "text";
    EXPECT_EQ(Format("{0} {1} {2}", text, std::string_view("view"), "literal"), "text view literal");
    // The long number is the largest unsigned 64-bit value and would come out wrong through a
    // signed type; the unscoped enum prints as its number.
    EXPECT_EQ(Format("{0} {1} {2} {3}", 'x', -42, 18446744073709551615ull, kThird),
              "x -42 18446744073709551615 3");
    // Streams keep six significant digits by default, so 1234567.0 becomes 1.23457e+06.
    EXPECT_EQ(Format("{0} {1} {2} {3} {4}", 1.5, 0.1f, 1e20, 1234567.0, -0.0),
              "1.5 0.1 1e+20 1.23457e+06 -0");
}

TEST(FormatExact, SubstitutesArgumentsAndDoubledBraces) {
    struct Case {
        std::string pattern;
        std::vector<std::string> args;
        std::string expected;
    };
    // "{{{0}}}" is read from the left as a doubled brace, a placeholder and a doubled brace, which
    // gives "{7}".
    const Case cases[] = {
        {"Hello {0}", {"Ann"}, "Hello Ann"},
        {"{1}-{0}-{1}", {"a", "b"}, "b-a-b"},
        {"{{x}}", {}, "{x}"},
        {"{{{0}}}", {"7"}, "{7}"},
        {"50%", {}, "50%"},
        {"", {}, ""},
        {"{00}", {"zero"}, "zero"},
        {"ДЕНЬ {0}", {"3"}, "ДЕНЬ 3"},
        {"{0}", {"{1}"}, "{1}"},  // an argument is inserted as it is, never formatted again
        {"unused {0}", {"a", "b"}, "unused a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatExact(c.pattern, c.args), c.expected) << c.pattern;
}

TEST(FormatExact, RejectsEveryOtherBraceAndMissingArguments) {
    struct Case {
        std::string pattern;
        size_t argCount;
        std::string problem;
    };
    // Positions count from 0. In "{0}}" the placeholder takes 0 to 2, which leaves the stray brace
    // at 3; in "{{0}" the first two characters are a literal brace, so the one at 3 closes
    // nothing.
    const Case cases[] = {
        {"Hello {0}", 0, "index 0 with 0 argument(s) at position 6"},
        {"{2}", 2, "index 2 with 2 argument(s) at position 0"},
        {"{99999999999999999999999}", 1, "index 99999999999999999999999 with 1 argument(s) at position 0"},
        {"{x}", 1, "'{' that opens no placeholder at position 0"},
        {"{}", 1, "'{' that opens no placeholder at position 0"},
        {"{", 1, "'{' that opens no placeholder at position 0"},
        {"a {0", 1, "'{' that opens no placeholder at position 2"},
        {"{ 0}", 1, "'{' that opens no placeholder at position 0"},
        {"{0:d}", 1, "'{' that opens no placeholder at position 0"},
        {"{0,5}", 1, "'{' that opens no placeholder at position 0"},
        {"{-1}", 1, "'{' that opens no placeholder at position 0"},
        {"}", 1, "'}' that closes no placeholder at position 0"},
        {"{0}}", 1, "'}' that closes no placeholder at position 3"},
        {"{{0}", 1, "'}' that closes no placeholder at position 3"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args(c.argCount, "v");
        EXPECT_EQ(Testing::ErrorOf<std::invalid_argument>([&] { FormatExact(c.pattern, args); }),
                  "Format pattern \"" + c.pattern + "\": " + c.problem);
    }
}

}  // namespace
}  // namespace Engine
