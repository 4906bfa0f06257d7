/*
 * Checks the random point helpers and the point-in-border test of GameTools, which work in the
 * horizontal x-z plane. The helpers are sampled thousands of times from a fixed seed, so that a
 * run can be repeated, and the border test is tried on a square, a concave shape and lists too
 * short to enclose anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Random.h"
#include "tools/GameTools.h"

namespace app {
namespace {

TEST(CircleTest, InsideCircleStaysOnTheHorizontalPlaneWithinTheDiameterAsRadius) {
    Random::Seed(7);
    float farthest = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vec3 p = GameTools::RandomInsideCircle(2);
        EXPECT_EQ(p.y, 0.0f);
        // Compares squares: 2 * 2 = 4, plus a little slack for rounding.
        EXPECT_LE(p.x * p.x + p.z * p.z, 4.0f + 1e-4f);
        farthest = std::max(farthest, std::sqrt(p.x * p.x + p.z * p.z));
    }
    EXPECT_GT(farthest, 1.9f);  // the argument acts as the radius, not half of it
}

TEST(CircleTest, OnCircleLiesOnTheCircleAtUniformAngles) {
    Random::Seed(8);
    int quadrant[4] = {};
    for (int i = 0; i < 4000; ++i) {
        const Vec3 p = GameTools::RandomOnCircle(3);
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 3.0f, 1e-4f);
        // Negative x adds 1 and negative z adds 2, so (-1, 0, -1) lands in slot 3. Uniform angles
        // put about 4000 / 4 = 1000 points in each slot.
        ++quadrant[(p.x >= 0 ? 0 : 1) + (p.z >= 0 ? 0 : 2)];
    }
    for (int q : quadrant) EXPECT_NEAR(q, 1000, 150);
}

TEST(BorderTest, SquareWithHalfOpenEdges) {
    const std::vector<Vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    struct Case {
        Vec3 point;
        bool inside;
    };
    const Case cases[] = {
        {{5, 7, 5}, true},    // y is ignored
        {{15, 0, 5}, false},  // beside it
        {{5, 0, 0}, false},   // on the lower edge
        {{5, 0, 10}, true},   // on the upper edge
        {{-0.01f, 0, 5}, false}, {{0.01f, 0, 5}, true}, {{5, 0, -1}, false}, {{5, 0, 11}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameTools::IsPointInBorder(square, c.point), c.inside)
            << c.point.x << "," << c.point.y << "," << c.point.z;
}

TEST(BorderTest, ConcavePolygonAndTooFewPoints) {
    // A "U": the notch between the arms is outside.
    const std::vector<Vec3> u = {{0, 0, 0}, {6, 0, 0}, {6, 0, 6}, {4, 0, 6},
                                 {4, 0, 2}, {2, 0, 2}, {2, 0, 6}, {0, 0, 6}};
    // The notch covers x from 2 to 4 above z = 2. At z = 4 the left arm holds x = 1 but x = 3 is
    // in the notch, while at z = 1 the base holds x = 3.
    EXPECT_TRUE(GameTools::IsPointInBorder(u, {1, 0, 4}));
    EXPECT_FALSE(GameTools::IsPointInBorder(u, {3, 0, 4}));
    EXPECT_TRUE(GameTools::IsPointInBorder(u, {3, 0, 1}));
    const std::vector<Vec3> two = {{0, 0, 0}, {10, 0, 10}};
    // The point lies on the segment itself and still counts as outside.
    EXPECT_FALSE(GameTools::IsPointInBorder(two, {5, 0, 5}));
    EXPECT_FALSE(GameTools::IsPointInBorder({}, {0, 0, 0}));
}

}  // namespace
}  // namespace app
