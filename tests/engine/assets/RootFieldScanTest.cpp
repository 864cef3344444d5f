// The quick read of a root component's field: what it settles, and everything it leaves to the
// full read of the file (which reports the errors).
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "engine/assets/RootFieldScan.h"

namespace Engine {
namespace {

TEST(RootFieldScanTest, FindsTheFieldOfTheFirstAcceptedRootComponentOrLeavesItToTheFullRead) {
    struct Case {
        const char* what;
        const char* text;
        // There are two layers: an empty inner value means that the component was found without
        // the field, which is a settled answer, so std::optional<int32_t>() and std::nullopt are
        // different expectations.
        std::optional<std::optional<int32_t>> expected;  // none: left to the full read
    };
    // In the nested-values case the id -7 comes before the type, so it has to be held until the
    // type is accepted, and the ids 9 and 8 inside "colors" must not be taken for it. The int32
    // limits sit one apart: 2147483647 is settled, 2147483648 is left to the full read. Children
    // placed before the components also end the quick read, even though that file is well formed.
    const Case cases[] = {
        {"the field", R"({"name": "W", "components": [{"type": "Win", "id": 4}]})",
         std::optional<int32_t>(4)},
        {"left at its default", R"({"components": [{"type": "Win"}], "children": []})",
         std::optional<int32_t>()},
        {"after nested values and the type", R"({"position": [1, 2], "components": [{"sizeDelta": [1, [2]],
            "colors": {"id": 9, "a": {"id": 8}}, "id": -7, "type": "Win"}]})",
         std::optional<int32_t>(-7)},
        {"the accepted one of several",
         R"({"components": [{"type": "Canvas", "id": 1}, {"type": "Win", "id": 2}]})",
         std::optional<int32_t>(2)},
        {"the largest int32", R"({"components": [{"type": "Win", "id": 2147483647}]})",
         std::optional<int32_t>(2147483647)},
        {"a string id", R"({"components": [{"type": "Win", "id": "2"}]})", std::nullopt},
        {"an id beyond int32", R"({"components": [{"type": "Win", "id": 2147483648}]})", std::nullopt},
        {"a fractional id", R"({"components": [{"type": "Win", "id": 2.5}]})", std::nullopt},
        {"an array id", R"({"components": [{"type": "Win", "id": [2]}]})", std::nullopt},
        {"a type that is no string", R"({"components": [{"type": ["Win"], "id": 2}]})", std::nullopt},
        {"no accepted component", R"({"components": [{"type": "Canvas", "id": 2}]})", std::nullopt},
        {"children before the components",
         R"({"children": [{"name": "C"}], "components": [{"type": "Win"}]})", std::nullopt},
        {"broken before the field", R"({"components": [{"type": "Win", "id" 2}]})", std::nullopt},
        {"a root that is no object", R"([{"components": [{"type": "Win", "id": 2}]}])", std::nullopt},
        {"components that are no array", R"({"components": {"type": "Win", "id": 2}})", std::nullopt},
        {"an empty file", "", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::optional<RootFieldFound> found =
            ScanRootField(test.text, "id", [](std::string_view type) { return type == "Win"; });
        // Compared first and fatally, because dereferencing the expectation below needs both sides
        // to be present.
        ASSERT_EQ(found.has_value(), test.expected.has_value());
        if (found) {
            EXPECT_EQ(found->value, *test.expected);
        }
    }
}

TEST(RootFieldScanTest, EveryShippedWindowTemplatesIdIsSettledByTheQuickRead) {
    // Start-up reads these ids; a template whose components came after its children would fall back
    // on the full read of the whole file.
    const std::pair<const char*, int32_t> windows[] = {{"License", 0},        {"Game", 1},
                                                       {"Lobby", 2},          {"Result", 3},
                                                       {"MostWanted", 4},     {"MostWantedCaptured", 5},
                                                       {"ProhibitedItems", 6}};
    for (const auto& [name, id] : windows) {
        SCOPED_TRACE(name);
        // A file that cannot be opened gives empty text, for which the scan finds nothing, so a
        // missing template fails the assertion below.
        std::ifstream in(std::string(CHECKPOINT_SOURCE_DIR "/resources/templates/") + name + ".json");
        std::stringstream text;
        text << in.rdbuf();
        // Accepts a type by its ending, so the different window types need no list here; the first
        // match on the root supplies the id.
        std::optional<RootFieldFound> found =
            ScanRootField(text.str(), "id", [](std::string_view type) { return type.ends_with("Window"); });
        ASSERT_TRUE(found.has_value());
        // An empty value does not equal a number, so a template must write its id out, even
        // License with 0.
        EXPECT_EQ(found->value, id);
    }
}

}  // namespace
}  // namespace Engine
