/*
 * Checks distances, directions, segment crossings, tile rotation and a 3D vector type, with angles
 * in degrees. Most tests compare with values worked out by hand. CloserThan is instead compared
 * with GetDistance over a grid of inputs, because the two must agree even where float rounding
 * decides the answer.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "config/geometry.h"

namespace {

TEST(Geometry, DistanceAndDirection) {
    EXPECT_FLOAT_EQ(GetDistance(0, 0, 3, 4), 5);
    EXPECT_FLOAT_EQ(GetDistance(2, 2, 2, 2), 0);
    // Direction 0 points along positive x and 90 along positive y. Results are not negative, so
    // straight down the y axis is 270 and not -90. Two equal points give 0.
    struct Case {
        float x, y, direction;
    } cases[] = {{0, 10, 90}, {0, -10, 270}, {-10, 0, 180}, {10, 0, 0}, {0, 0, 0}, {10, 10, 45}};
    for (const Case &c : cases) {
        EXPECT_NEAR(GetDirection(0, 0, c.x, c.y), c.direction, 1e-4) << c.x << "," << c.y;
    }
}

TEST(Geometry, CloserThanAnswersAsTheDistanceDoes) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // Points at, just inside and just outside each limit, on the axes and on a diagonal whose
    // root rounds; and the limits and coordinates that are no ordinary numbers.
    std::vector<float> limits = {0.0f, 1.0f, 30.0f, 150.0f, 1000.0f, -5.0f, kInf, kNaN, 3.0e38f};
    std::vector<std::array<float, 2>> offsets;
    for (const float limit : {1.0f, 30.0f, 150.0f, 1000.0f}) {
        // nextafter gives the neighbouring float, so these three distances are the limit itself
        // and the closest values on either side of it.
        for (const float d : {limit, std::nextafter(limit, 0.0f), std::nextafter(limit, kInf)}) {
            offsets.push_back({d, 0.0f});
            offsets.push_back({0.0f, -d});
            // Both legs are d divided by the root of 2, so the exact length is d, but rounding can
            // put the computed one on either side of the limit.
            offsets.push_back({d / std::sqrt(2.0f), d / std::sqrt(2.0f)});
            offsets.push_back({std::nextafter(d / std::sqrt(2.0f), kInf), d / std::sqrt(2.0f)});
        }
    }
    offsets.push_back({0.0f, 0.0f});
    offsets.push_back({kInf, 0.0f});
    offsets.push_back({kNaN, 3.0f});
    // The square of 3e38 is far beyond the float range, so this offset tests overflow, next to the
    // infinite and NaN ones above.
    offsets.push_back({3.0e38f, 3.0e38f});
    int closer = 0;
    // Starting away from zero makes the sums below round, so the difference of the coordinates is
    // no longer exactly the offset.
    for (const float from : {0.0f, 1234.567f, -4096.25f})
        for (const auto &o : offsets)
            for (const float limit : limits) {
                const float x2 = from + o[0], y2 = from * 0.5f + o[1];
                // This comparison also settles the odd cases: it is false when either side is NaN,
                // and no distance is below a limit of -5.
                const bool expected = GetDistance(from, from * 0.5f, x2, y2) < limit;
                EXPECT_EQ(CloserThan(from, from * 0.5f, x2, y2, limit), expected)
                    << "from " << from << " by " << o[0] << "," << o[1] << ", limit " << limit;
                closer += expected ? 1 : 0;
            }
    // Both answers come up, so the table reaches the boundary from each side.
    EXPECT_GT(closer, 50);
    // 3 starts, 52 offsets and 9 limits make 1404 comparisons; those not counted in closer are the
    // false answers.
    EXPECT_GT(static_cast<int>(3 * offsets.size() * limits.size()) - closer, 50);
}

TEST(Geometry, SignedDifferenceBetweenAngles) {
    // The shorter way round counts: 350 to 10 is +20 across zero, and 10 to 350 is -20 unless the
    // absolute flag drops the sign. Whole turns vanish, so 0 to 720 is 0.
    struct Case {
        float a1, a2;
        int absolute;
        float expected;
    } cases[] = {{350, 10, 0, 20}, {10, 350, 0, -20}, {10, 350, 1, 20},
                 {0, 720, 0, 0},   {-90, 90, 1, 180}, {45, 100, 0, 55}};
    for (const Case &c : cases) {
        EXPECT_NEAR(GetDiffBetweenTwoAngles(c.a1, c.a2, c.absolute), c.expected, 1e-3) << c.a1 << " to " << c.a2;
    }
    EXPECT_EQ(GetDiffBetweenTwoAngles(30, 30, 0), 0.0f);
}

TEST(Geometry, SegmentCrossingRecord) {
    auto cross = Lines_Intersect(0, 0, 10, 0, 5, -5, 5, 5);
    EXPECT_EQ(cross.intercept, 1);
    EXPECT_FLOAT_EQ(cross.x, 5);
    EXPECT_FLOAT_EQ(cross.y, 0);
    EXPECT_FLOAT_EQ(cross.intercept_AB, 0.5f);
    EXPECT_FLOAT_EQ(cross.intercept_CD, 0.5f);

    // Touching at an end point counts.
    auto touch = Lines_Intersect(1, 1, 5, 1, 1, 1, 1, 9);
    EXPECT_EQ(touch.intercept, 1);
    EXPECT_FLOAT_EQ(touch.x, 1);
    EXPECT_FLOAT_EQ(touch.y, 1);

    // Parallel and overlapping collinear segments: nothing filled in.
    for (const TInterceptPoint &p :
         {Lines_Intersect(0, 0, 10, 0, 0, 5, 10, 5), Lines_Intersect(0, 0, 10, 0, 5, 0, 15, 0)}) {
        EXPECT_EQ(p.intercept, 0);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(p.intercept_AB, 0);
        EXPECT_EQ(p.intercept_CD, 0);
    }

    // Lines that cross beyond the segments keep the crossing point.
    auto miss = Lines_Intersect(0, 0, 10, 0, 20, -5, 20, 5);
    EXPECT_EQ(miss.intercept, 0);
    EXPECT_FLOAT_EQ(miss.x, 20);
    // The crossing lies 20 along a segment of length 10, which gives 2. A fraction above 1 means
    // the point is past the end of the segment.
    EXPECT_FLOAT_EQ(miss.intercept_AB, 2);
}

TEST(Geometry, QuarterTurnsInsideATile) {
    // A quarter turn in a tile of 256 takes (10, 20) to (256 - 20, 10), which is (236, 10). An
    // angle of 45 already counts as 90, -90 leaves the point alone, and 360 gives the same result
    // as 270.
    struct Case {
        float angle, x, y;
    } cases[] = {{0, 10, 20},     {-90, 10, 20},  {45, 236, 10}, {90, 236, 10},
                 {180, 246, 236}, {270, 20, 246}, {360, 20, 246}};
    for (const Case &c : cases) {
        // The rotation writes its result into x and y, so each case needs fresh start values.
        float x = 10;
        float y = 20;
        EXPECT_EQ(DoXYRotation(x, y, c.angle, 256), 0);
        EXPECT_FLOAT_EQ(x, c.x) << c.angle;
        EXPECT_FLOAT_EQ(y, c.y) << c.angle;
    }
}

TEST(Geometry, VectorOperations) {
    auto v = TMyVector::Create(1, 2, 3);
    auto w = TMyVector::Create(4, 5, 6);
    EXPECT_DOUBLE_EQ(v.GetDotPV(&w), 32);
    EXPECT_DOUBLE_EQ(v.GetDotPV(nullptr), 0);
    // CrossPV overwrites the vector it is called on, so it works on a copy. The first component is
    // 2*6 - 3*5 = -3.
    TMyVector c = v.Copy2Vec();
    c.CrossPV(&w);
    EXPECT_DOUBLE_EQ(c.X, -3);
    EXPECT_DOUBLE_EQ(c.Y, 6);
    EXPECT_DOUBLE_EQ(c.Z, -3);
    EXPECT_DOUBLE_EQ(v.X, 1) << "the copy is a vector of its own";

    TMyVector r;
    r.SetXYZ(1, 0, 0).RotateAroundZ(90);
    EXPECT_NEAR(r.X, 0, 1e-12);
    EXPECT_NEAR(r.Y, 1, 1e-12);
    TMyVector axis;
    axis.SetXYZ(0, 0, 1);
    r.SetXYZ(1, 0, 0).RotateAroundV(axis, 90);
    EXPECT_NEAR(r.X, 0, 1e-12);
    EXPECT_NEAR(r.Y, 1, 1e-12);

    // Dividing by a length of zero would give NaN, which would fail the comparison with 0.
    TMyVector zero;
    zero.Normalize();
    EXPECT_EQ(zero.GetLengthSqr(), 0);
    r.SetXYZ(3, 0, 4).Normalize();
    EXPECT_DOUBLE_EQ(r.GetLength(), 1);
}

} // namespace
