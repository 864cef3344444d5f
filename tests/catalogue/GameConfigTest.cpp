/*
 * Checks how the game configuration is loaded, in two ways. One test reads the real resources from
 * the source tree and looks only at ranges and counts, so the shipped numbers can be retuned
 * freely. The fixture tests write their own GameConfig.json into a temporary folder, load it
 * through a Resources rooted there, and look either at the parsed fields or at the text of the
 * LoadError.
 */
#include "catalogue/GameConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/LoadError.h"
#include "engine/assets/Resources.h"
#include "support/TempFolder.h"

namespace Checkpoint {
namespace {

Engine::Resources GameResources() {
    return Engine::Resources(std::filesystem::path(CHECKPOINT_SOURCE_DIR) / "resources");
}

TEST(GameConfigTest, TheShippedConfigurationHasTwoOrMorePlanesWithSaneRanges) {
    GameConfig config = GameConfig::Load(GameResources());

    // An assertion, not an expectation: with fewer planes the rest of the test would say little.
    ASSERT_GE(config.planes.size(), 2u) << "days are played with the second plane";
    for (const PlaneConfig& plane : config.planes) {
        EXPECT_FALSE(plane.name.empty());
        // Together with the next check this gives 1 <= min <= max, so a plane can't have an empty
        // or inverted passenger range. Rewards may start at 0.
        EXPECT_GE(plane.passenersRange.min, 1) << plane.name;
        EXPECT_LE(plane.passenersRange.min, plane.passenersRange.max) << plane.name;
        EXPECT_GE(plane.rewardsRange.min, 0) << plane.name;
        EXPECT_LE(plane.rewardsRange.min, plane.rewardsRange.max) << plane.name;
    }
    EXPECT_GT(config.mostWantedReward, 0);
}

TEST(GameConfigTest, AWantedPersonTakesPartFromDayThreeOn) {
    struct Case {
        int32_t level;
        bool expected;
    };
    // Days 2 and 3 straddle the threshold; 0 and 100 show that the answer doesn't change back
    // further out.
    const Case cases[] = {{0, false}, {1, false}, {2, false}, {3, true}, {4, true}, {100, true}};
    for (const Case& c : cases)
        EXPECT_EQ(GameConfig::HasWantedPassenger(c.level), c.expected) << "day " << c.level;
}

class GameConfigFileTest : public testing::Test {
protected:
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
    // load can read the file. Opening it truncates, which lets a loop of cases reuse the same
    // name.
    void Write(const std::string& text) { std::ofstream(_folder.File("GameConfig.json")) << text; }

    /// The message of the LoadError that loading throws, or "" if it loads.
    std::string LoadFailure() {
        try {
            // Exceptions of other types aren't caught here and fail the test.
            GameConfig::Load(_resources);
        } catch (const Engine::LoadError& error) {
            return error.what();
        }
        return "";
    }

    // Must stay declared before _resources, whose initializer reads its path.
    Testing::TempFolder _folder;
    Engine::Resources _resources{_folder.Path()};
};

TEST_F(GameConfigFileTest, ReadsEveryField) {
    Write(
        R"({"planes": [{"name": "A", "passenersRange": {"min": 2, "max": 4}, "rewardsRange": {"min": 5, "max": 9}},
                         {"name": "B", "passenersRange": {"min": 6, "max": 7}, "rewardsRange": {"min": 1, "max": 3}}],
              "mostWantedReward": 25})");
    GameConfig config = GameConfig::Load(_resources);
    ASSERT_EQ(config.planes.size(), 2u);
    EXPECT_EQ(config.planes[1].name, "B");
    EXPECT_EQ(config.planes[1].passenersRange.min, 6);
    EXPECT_EQ(config.planes[1].passenersRange.max, 7);
    EXPECT_EQ(config.planes[0].rewardsRange.min, 5);
    EXPECT_EQ(config.planes[0].rewardsRange.max, 9);
    EXPECT_EQ(config.mostWantedReward, 25);
}

TEST_F(GameConfigFileTest, AMalformedFileNamesTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Each text has one fault: a string for a number, an unknown key inside a plane, a fraction
    // for a whole number, an object for an array, an unknown key at the top. The expected path
    // counts array elements from 0, so the second plane is planes[1].
    const Case cases[] = {
        {R"({"planes": [{"name": "A", "passenersRange": {"min": "three", "max": 5}}]})",
         "field 'planes[0].passenersRange.min'"},
        {R"({"planes": [{"name": "A"}, {"name": "B", "rewardRange": {"min": 1, "max": 2}}]})",
         "field 'planes[1].rewardRange'"},
        {R"({"planes": [], "mostWantedReward": 2.5})", "field 'mostWantedReward'"},
        {R"({"planes": {"name": "A"}})", "field 'planes'"},
        {R"({"planes": [], "passengersRange": 1})", "field 'passengersRange'"},
    };
    for (const Case& c : cases) {
        Write(c.text);
        std::string message = LoadFailure();
        // If the load succeeds, the message is "" and both searches fail, so an accepted file is
        // reported too.
        EXPECT_NE(message.find("GameConfig.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.field), std::string::npos) << c.text << "\n" << message;
    }
}

TEST_F(GameConfigFileTest, AMissingFileIsALoadError) {
    EXPECT_NE(LoadFailure().find("GameConfig.json"), std::string::npos);
}

}  // namespace
}  // namespace Checkpoint
