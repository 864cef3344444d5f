#include "base/tools/Triangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace BaseModule::Tools {
namespace {

using Engine::Vector2;

struct TriangulationCase {
    const char* name;
    std::vector<Vector2> points;
    std::vector<int32_t> indices;
};

class TriangulatorTest : public testing::TestWithParam<TriangulationCase> {};

TEST_P(TriangulatorTest, GivesTheIndicesOfItsEars) {
    EXPECT_EQ(Triangulator(GetParam().points).Triangulate(), GetParam().indices);
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, TriangulatorTest,
    testing::Values(
        // Ears (3, 0, 1) then (1, 2, 3), the whole list reversed.
        TriangulationCase{"CounterClockwiseSquare", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {3, 2, 1, 1, 0, 3}},
        TriangulationCase{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 1, 2, 2, 3, 0}},
        TriangulationCase{"Triangle", {{0, 0}, {1, 0}, {0, 1}}, {1, 0, 2}},
        TriangulationCase{"TwoPoints", {{0, 0}, {1, 0}}, {}}, TriangulationCase{"NoPoints", {}, {}},
        // The tries run out at once: nothing found, nothing reversed.
        TriangulationCase{"AllInLine", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {}},
        // Corner 0 is no ear at first: the reflex corner 3 lies on the cut (5, 1); a point on an edge
        // counts as inside. Ears (0, 1, 2), (3, 4, 5), (0, 2, 3), (3, 5, 0), reversed.
        TriangulationCase{"ConcaveL",
                          {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
                          {0, 5, 3, 3, 2, 0, 5, 4, 3, 2, 1, 0}},
        // Crossing edges (area 0, so walked backwards): one ear, then the tries run out; returned as
        // found, not reversed, so counter-clockwise.
        TriangulationCase{"BowTie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, {3, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

float TwiceSignedArea(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(TriangulatorCoverTest, ASimplePolygonBecomesNMinusTwoClockwiseTrianglesCoveringIt) {
    // A star of ten corners, every other one pulled in: concave all round.
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        float radius = i % 2 == 0 ? 2.0f : 0.8f;
        float angle = static_cast<float>(i) * 0.6283185f;
        star.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    std::vector<int32_t> indices = Triangulator(star).Triangulate();
    ASSERT_EQ(indices.size(), 3u * 8);
    float covered = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        float twice = TwiceSignedArea(star[indices[i]], star[indices[i + 1]], star[indices[i + 2]]);
        EXPECT_LT(twice, 0) << "triangle " << i / 3 << " runs clockwise";
        covered -= twice / 2;
    }
    float area = 0;
    for (size_t q = 0, p = star.size() - 1; q < star.size(); p = q++)
        area += (star[p].x * star[q].y - star[q].x * star[p].y) / 2;
    EXPECT_NEAR(covered, area, 1e-4f);
}

}  // namespace
}  // namespace BaseModule::Tools
