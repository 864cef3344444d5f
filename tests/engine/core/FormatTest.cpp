#include "engine/core/Format.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Format, ReplacesIndexedPlaceholders) {
    struct Case {
        std::string pattern;
        std::string expected;
    };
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.pattern, 7, "b"), c.expected) << c.pattern;
}

TEST(Format, WritesBoolsAsWords) {
    EXPECT_EQ(Format("{0}/{1}", true, false), "True/False");
}

}  // namespace
}  // namespace Engine
