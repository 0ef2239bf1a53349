/*
 * Checks float constants, trigonometry, rounding and small numeric helpers in two ways. Results
 * that are fixed by definition, such as constants, table entries and boundary values, are compared
 * exactly or by bits. Approximate functions are swept over a range and compared with the standard
 * library in double precision, with a tolerance taken from their error. Much of the rest pins edge
 * behaviour that callers could come to depend on: saturation, NaN, inclusive limits and wrapping.
 * The tests share only two constants and can run in any order.
 */
#include "engine/math/MathUtils.h"

#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace test_math_utils {

using ruv::math::MathUtils;
using ruv::num::floatToRawIntBits;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// NaN is unequal to itself, so results that should be NaN are checked with std::isnan instead of
// EXPECT_EQ.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathUtilsConstants, BitPatterns) {
    struct Case {
        const char* name;
        float value;
        uint32_t bits;
    };
    const Case cases[] = {
        {"nanoToSec", MathUtils::nanoToSec, 0x3089705fu},
        {"FLOAT_ROUNDING_ERROR", MathUtils::FLOAT_ROUNDING_ERROR, 0x358637bdu},
        {"PI", MathUtils::PI, 0x40490fdbu},
        {"PI2", MathUtils::PI2, 0x40c90fdbu},
        {"HALF_PI", MathUtils::HALF_PI, 0x3fc90fdbu},
        {"E", MathUtils::E, 0x402df854u},
        {"radiansToDegrees", MathUtils::radiansToDegrees, 0x42652ee0u},
        {"radDeg", MathUtils::radDeg, 0x42652ee0u},
        {"degreesToRadians", MathUtils::degreesToRadians, 0x3c8efa35u},
        {"degRad", MathUtils::degRad, 0x3c8efa35u},
    };
    for (const Case& c : cases) {
        // Comparing bits catches a change in the last place that a tolerance would let through.
        // The cast makes both sides unsigned, to match the hexadecimal constants.
        EXPECT_EQ(static_cast<uint32_t>(floatToRawIntBits(c.value)), c.bits) << c.name;
    }
}

// Index arithmetic: the table constants' bits are fixed, so an index is reproducible.
TEST(MathUtilsTrig, TableIndexConstants) {
    // About 2607.6 table slots per radian and, below, 45.51 per degree. The sine of 30 degrees
    // thus looks at 30 * 45.51 = 1365.3, which truncates to slot 1365.
    EXPECT_EQ(static_cast<uint32_t>(floatToRawIntBits(16384 / MathUtils::PI2)), 0x4522f983u);
    EXPECT_EQ(static_cast<uint32_t>(floatToRawIntBits(16384 / 360.0f)), 0x42360b61u);
}

// Exact equality is intended here. An entry taken at the centre of its slice would give about
// 0.00019 for an angle of 0, so the quarter turns need entries holding the exact values.
TEST(MathUtilsTrig, ExactValuesAtQuarterTurns) {
    struct Case {
        const char* what;
        float got;
        float want;
    };
    const Case cases[] = {
        {"sinDeg(0)", MathUtils::sinDeg(0), 0.0f},      {"sinDeg(90)", MathUtils::sinDeg(90), 1.0f},
        {"sinDeg(180)", MathUtils::sinDeg(180), 0.0f},  {"sinDeg(270)", MathUtils::sinDeg(270), -1.0f},
        {"sinDeg(-90)", MathUtils::sinDeg(-90), -1.0f}, {"sinDeg(360)", MathUtils::sinDeg(360), 0.0f},
        {"cosDeg(0)", MathUtils::cosDeg(0), 1.0f},      {"cosDeg(90)", MathUtils::cosDeg(90), 0.0f},
        {"cosDeg(180)", MathUtils::cosDeg(180), -1.0f}, {"cos(PI)", MathUtils::cos(MathUtils::PI), -1.0f},
        {"sin(HALF_PI)", MathUtils::sin(MathUtils::HALF_PI), 1.0f}, {"cos(0)", MathUtils::cos(0), 1.0f},
        {"sin(0)", MathUtils::sin(0), 0.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(MathUtilsTrig, EntriesAreSliceCentres) {
    // sinDeg(30) falls in slice 1365 and returns the sine at that slice's centre.
    const float s = MathUtils::sinDeg(30);
    // The centre of slice 1365 is 1365.5 * 360 / 16384, about 30.0037 degrees, so the result is
    // slightly above 0.5.
    EXPECT_NE(s, 0.5f);
    EXPECT_FLOAT_EQ(s, static_cast<float>(std::sin((1365 + 0.5) / 16384.0 * 2 * std::numbers::pi)));
    EXPECT_EQ(MathUtils::Sin::table[1365], s);
}

TEST(MathUtilsTrig, AgreesWithLibraryWithinTableError) {
    // One slice of a full turn for angles >= 0; negative angles truncate toward zero,
    // which shifts them by one more slice.
    const double slice = 2 * std::numbers::pi / 16384;
    // Two full turns in each direction in steps of 0.1 degree, so wrapping is covered too. ASSERT
    // stops at the first bad angle instead of reporting thousands.
    for (int i = -7200; i <= 7200; i++) {
        const float deg = i * 0.1f;
        // Sine never changes faster than its angle, so an error in the angle also bounds the error
        // in the value. At -30 degrees the position -1365.3 truncates to -1365, whose slice has
        // its centre at -1364.5, already 0.8 of a slice away.
        const double tol = deg >= 0 ? slice : 1.5 * slice;
        const double rad = static_cast<double>(deg) * std::numbers::pi / 180;
        ASSERT_NEAR(MathUtils::sinDeg(deg), std::sin(rad), tol) << deg;
        const float r = static_cast<float>(rad);
        // The reference uses the angle after its rounding to float, so that rounding is not
        // counted as an error of the table.
        ASSERT_NEAR(MathUtils::sin(r), std::sin(static_cast<double>(r)), tol) << r;
        // From -90 degrees on, the angle plus a quarter turn is not negative, so cosine can be
        // held to the tighter limit of one slice.
        if (deg >= -90) {
            ASSERT_NEAR(MathUtils::cosDeg(deg), std::cos(rad), slice) << deg;
            ASSERT_NEAR(MathUtils::cos(r), std::cos(static_cast<double>(r)), slice) << r;
        }
    }
}

TEST(MathUtilsTrig, HugeAndNonFiniteAnglesSaturateIntoTheTable) {
    // 1e10 degrees saturates to INT_MAX, masked to the last entry; -1e10 to index 0.
    EXPECT_EQ(MathUtils::sinDeg(1e10f), MathUtils::Sin::table[16383]);
    // INT_MIN has its low 14 bits clear, so the mask leaves entry 0, which holds exactly 0.
    // Infinities take the same two routes as the huge angles.
    EXPECT_EQ(MathUtils::sinDeg(-1e10f), 0.0f);
    EXPECT_EQ(MathUtils::sin(kInf), MathUtils::Sin::table[16383]);
    EXPECT_EQ(MathUtils::sin(-kInf), 0.0f);
    EXPECT_EQ(MathUtils::sin(kNaN), 0.0f);  // NaN converts to index 0
    // Cosine ends at the same entry 0 and returns 0. For such angles the lookup stays within the
    // table, but the value says nothing about the true cosine.
    EXPECT_EQ(MathUtils::cosDeg(-1e10f), 0.0f);
}

TEST(MathUtilsTrig, NegativeAnglesWrapIntoOneTurn) {
    // Truncation toward zero then masking: -30 degrees is index -1365 & 0x3fff.
    EXPECT_EQ(MathUtils::sinDeg(-30), MathUtils::Sin::table[(-1365) & 0x3fff]);
    EXPECT_NEAR(MathUtils::sinDeg(-30), -0.5f, 4e-4f);
}

TEST(MathUtilsArc, Atan2AxesAndSpecialValues) {
    EXPECT_EQ(MathUtils::atan2(0, 0), 0.0f);
    // y comes first. With x = 0 there is no quotient to use, so the result is exactly plus or
    // minus a quarter turn, and 0 when both are 0.
    EXPECT_EQ(MathUtils::atan2(1, 0), MathUtils::HALF_PI);
    EXPECT_EQ(MathUtils::atan2(-1, 0), -MathUtils::HALF_PI);
    const float quarter = static_cast<float>(std::numbers::pi / 4);
    EXPECT_EQ(MathUtils::atan2(1, 1), quarter);
    // Infinity divided by infinity is NaN, so this result cannot come from the plain quotient.
    EXPECT_EQ(MathUtils::atan2(kInf, kInf), quarter);
    // Not exact away from the axes handled specially.
    EXPECT_GT(MathUtils::atan2(0, 1), 0.0f);
    EXPECT_LT(MathUtils::atan2(0, 1), 1e-4f);
    EXPECT_LT(MathUtils::atan2(0, -1), MathUtils::PI);
    EXPECT_GT(MathUtils::atan2(0, -1), MathUtils::PI - 1e-4f);
    EXPECT_LT(MathUtils::atan2(-0.0001f, -1), 0.0f);  // y < 0 goes the other way
    EXPECT_LT(MathUtils::atan(kInf), MathUtils::HALF_PI);
    EXPECT_GT(MathUtils::atan(kInf), MathUtils::HALF_PI - 1e-4f);
    EXPECT_GT(MathUtils::atan(-kInf), -MathUtils::HALF_PI);
    EXPECT_TRUE(std::isnan(MathUtils::atan(kNaN)));
    // -0.0 == 0.0 is true, so only the sign bit can show that the sign of zero is kept.
    EXPECT_TRUE(std::signbit(MathUtils::atanUnchecked(-0.0)));
}

TEST(MathUtilsArc, Atan2AgreesWithLibrary) {
    for (int iy = -20; iy <= 20; iy++) {
        // The grid covers all four quadrants and both axes. The origin is skipped because its
        // result is pinned by the test above.
        for (int ix = -20; ix <= 20; ix++) {
            const float y = iy * 0.37f, x = ix * 0.29f;
            if (x == 0 && y == 0) continue;
            const double want = std::atan2(static_cast<double>(y), static_cast<double>(x));
            const float got = MathUtils::atan2(y, x);
            // The polynomial is accurate to about 1e-5; -PI and PI are the same direction.
            if (std::fabs(want - got) > 1) EXPECT_NEAR(std::fabs(got), std::numbers::pi, 2e-5) << y << "," << x;
            else EXPECT_NEAR(got, want, 2e-5) << y << "," << x;
        }
    }
}

TEST(MathUtilsArc, AsinAcosExactOnlyAtTheEnds) {
    EXPECT_EQ(MathUtils::acos(1), 0.0f);
    EXPECT_EQ(MathUtils::acos(-1), MathUtils::PI);
    EXPECT_EQ(MathUtils::asin(1), MathUtils::HALF_PI);
    EXPECT_EQ(MathUtils::asin(-1), -MathUtils::HALF_PI);
    // About 6.8e-5 below the true half turn of 90 degrees. Arcsine of 0 is correspondingly a
    // little above 0, so callers cannot count on asin(0) == 0; the 1e-4 tolerance of the sweep
    // leaves room for this.
    EXPECT_EQ(MathUtils::acos(0), 1.5707288f);
    EXPECT_GT(MathUtils::asin(0), 0.0f);
    EXPECT_LT(MathUtils::asin(0), 1e-4f);
    // Arguments outside -1 to 1 are not clamped: they give NaN, which spreads through later
    // arithmetic.
    EXPECT_TRUE(std::isnan(MathUtils::asin(1.5f)));
    EXPECT_TRUE(std::isnan(MathUtils::acos(-1.5f)));
    for (int i = -100; i <= 100; i++) {
        const float a = i / 100.0f;
        EXPECT_NEAR(MathUtils::asin(a), std::asin(static_cast<double>(a)), 1e-4) << a;
        EXPECT_NEAR(MathUtils::acos(a), std::acos(static_cast<double>(a)), 1e-4) << a;
    }
}

TEST(MathUtilsRounding, Boundaries) {
    struct Case {
        float v;
        int floor, ceil, round;
    };
    // Halves round up, so 2.5 gives 3 but -2.5 gives -2. For 0.49999997, adding 0.5 in float would
    // round to 1.0 and give 1, while the expected result is 0.
    const Case cases[] = {
        {-0.5f, -1, 0, 0},  {1.5f, 1, 2, 2},    {1.2f, 1, 2, 1},    {2.5f, 2, 3, 3},     {-2.5f, -3, -2, -2},
        {0.0f, 0, 0, 0},    {-0.0f, 0, 0, 0},   {3.0f, 3, 3, 3},    {-3.0f, -3, -3, -3}, {-16384.0f, -16384, -16384, -16384},
        {16384.0f, 16384, 16384, 16384},        {0.49999997f, 0, 1, 0}, {-1.5f, -2, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtils::floor(c.v), c.floor) << c.v;
        EXPECT_EQ(MathUtils::ceil(c.v), c.ceil) << c.v;
        EXPECT_EQ(MathUtils::round(c.v), c.round) << c.v;
    }
    // Agree with the exact functions on the valid ranges (round: halves go up).
    for (int i = -40000; i <= 40000; i++) {
        // Covers about -14800 to 14800 with values that mostly fall between integers.
        const float v = i * 0.37f;
        if (v >= -16384) {
            ASSERT_EQ(MathUtils::floor(v), static_cast<int>(std::floor(v))) << v;
        }
        if (v <= 16384) {
            ASSERT_EQ(MathUtils::ceil(v), static_cast<int>(std::ceil(v))) << v;
        }
        if (v >= -16384.5f) {
            // The reference adds 0.5 in double, where the sum does not round up to the next
            // integer. std::round would not serve, as it takes -2.5 to -3.
            ASSERT_EQ(MathUtils::round(v), static_cast<int>(std::floor(static_cast<double>(v) + 0.5))) << v;
        }
    }
}

TEST(MathUtilsRounding, PositiveFormsAndSaturation) {
    EXPECT_EQ(MathUtils::floorPositive(2.9f), 2);
    EXPECT_EQ(MathUtils::ceilPositive(2.1f), 3);
    EXPECT_EQ(MathUtils::ceilPositive(2.0f), 2);
    EXPECT_EQ(MathUtils::ceilPositive(5e-8f), 0);  // less than 1e-7 above an integer rounds down
    EXPECT_EQ(MathUtils::roundPositive(2.5f), 3);
    EXPECT_EQ(MathUtils::roundPositive(2.49f), 2);
    // Values beyond the int range stop at its limits and NaN becomes 0. A bare C++ cast of such
    // values would be undefined.
    EXPECT_EQ(MathUtils::floorPositive(1e20f), INT32_MAX);
    EXPECT_EQ(MathUtils::ceilPositive(kInf), INT32_MAX);
    EXPECT_EQ(MathUtils::roundPositive(kNaN), 0);
    EXPECT_EQ(MathUtils::floorPositive(-1e20f), INT32_MIN);
    // Outside the valid range the result is unspecified, but defined (no UB).
    (void)MathUtils::floor(-1e20f);
    (void)MathUtils::ceil(1e20f);
    (void)MathUtils::round(kNaN);
}

TEST(MathUtilsValues, Clamp) {
    EXPECT_EQ(MathUtils::clamp(5, 0, 3), 3);
    EXPECT_EQ(MathUtils::clamp(-5, 0, 3), 0);
    EXPECT_EQ(MathUtils::clamp(int64_t{7}, int64_t{0}, int64_t{9}), 7);
    EXPECT_EQ(MathUtils::clamp(int16_t{-7}, int16_t{0}, int16_t{9}), 0);
    EXPECT_EQ(MathUtils::clamp(2.5, 0.0, 1.0), 1.0);
    // Both comparisons with NaN are false, so the value passes through unclamped.
    EXPECT_TRUE(std::isnan(MathUtils::clamp(kNaN, 0.0f, 1.0f)));
    // min is tested first when min > max
    EXPECT_EQ(MathUtils::clamp(0.5f, 1.0f, 0.0f), 1.0f);
    // 2 is not below the min of 1, so the max is tested next and gives 0. In the case above, 0.5
    // is below the min and returns 1 before the max is looked at.
    EXPECT_EQ(MathUtils::clamp(2.0f, 1.0f, 0.0f), 0.0f);
    // Mixed types widen as the platform promotes them.
    const float f = 1.5f;
    // The result type is checked at compile time: a float among ints gives float, and a short
    // among ints gives int, below.
    static_assert(std::is_same_v<decltype(MathUtils::clamp(f, 0, 1)), float>);
    EXPECT_EQ(MathUtils::clamp(f, 0, 1), 1.0f);
    EXPECT_EQ(MathUtils::clamp(-3, 0.5f, 2), 0.5f);
    EXPECT_EQ(MathUtils::clamp(int16_t{7}, 0, 5), 5);
    static_assert(std::is_same_v<decltype(MathUtils::clamp(int16_t{7}, 0, 5)), int>);
}

TEST(MathUtilsValues, LerpNormMap) {
    EXPECT_EQ(MathUtils::lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(MathUtils::norm(2, 4, 3), 0.5f);
    // 100 + 5 * (200 - 100) / 10 = 150: the position in the first range carried over to the
    // second.
    EXPECT_EQ(MathUtils::map(0, 10, 100, 200, 5), 150.0f);
    EXPECT_EQ(MathUtils::map(0, 3, 0, 1, 1), 1.0f / 3.0f);  // multiplied before dividing
}

TEST(MathUtilsValues, LerpAngleGoesTheShortWay) {
    // The short way from 350 to 10 is +20, so halfway is 360, which wraps to 0. The reverse goes
    // from 10 by -10 and also lands on 0.
    EXPECT_EQ(MathUtils::lerpAngleDeg(350, 10, 0.5f), 0.0f);
    EXPECT_EQ(MathUtils::lerpAngleDeg(10, 350, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(MathUtils::lerpAngleDeg(0, 90, 0.5f), 45.0f);
    EXPECT_FLOAT_EQ(MathUtils::lerpAngleDeg(90, 0, 0.25f), 67.5f);
    EXPECT_NEAR(MathUtils::lerpAngle(0.1f, MathUtils::PI2 - 0.1f, 0.5f), 0.0f, 1e-5f);
    EXPECT_NEAR(MathUtils::lerpAngle(0, MathUtils::HALF_PI, 1), MathUtils::HALF_PI, 1e-6f);
    const float r = MathUtils::lerpAngleDeg(-720, 0, 0);  // sum below zero keeps its sign
    EXPECT_LE(r, 0.0f);
}

TEST(MathUtilsValues, PowersOfTwo) {
    struct Case {
        int32_t in, next;
    };
    // The unusual rows follow from reading the bits as unsigned. Above 2^30 the next power is
    // 2^31, which appears as INT32_MIN. For -5 it would be 2^32, which wraps to 0, while INT32_MIN
    // is itself a power and stays.
    const Case cases[] = {{0, 1},    {1, 1},   {2, 2},           {3, 4},        {5, 8},
                          {16, 16},  {17, 32}, {(1 << 30), (1 << 30)}, {(1 << 30) + 1, INT32_MIN},
                          {-5, 0},   {-1, 0},  {INT32_MIN, INT32_MIN}};
    for (const Case& c : cases) EXPECT_EQ(MathUtils::nextPowerOfTwo(c.in), c.next) << c.in;
    EXPECT_FALSE(MathUtils::isPowerOfTwo(0));
    EXPECT_TRUE(MathUtils::isPowerOfTwo(1));
    EXPECT_TRUE(MathUtils::isPowerOfTwo(1024));
    EXPECT_FALSE(MathUtils::isPowerOfTwo(6));
    // Only one bit is set in INT32_MIN, so it counts as a power of two despite its sign; -2 has
    // many bits set and does not.
    EXPECT_TRUE(MathUtils::isPowerOfTwo(INT32_MIN));
    EXPECT_FALSE(MathUtils::isPowerOfTwo(-2));
}

TEST(MathUtilsValues, TolerancesAreInclusive) {
    EXPECT_TRUE(MathUtils::isZero(MathUtils::FLOAT_ROUNDING_ERROR));
    EXPECT_TRUE(MathUtils::isZero(-MathUtils::FLOAT_ROUNDING_ERROR));
    EXPECT_FALSE(MathUtils::isZero(2e-6f));
    EXPECT_TRUE(MathUtils::isZero(0.5f, 0.5f));
    EXPECT_TRUE(MathUtils::isEqual(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(MathUtils::isEqual(1.0f, 1.00001f));
    // The difference of 1 equals the given tolerance and is still accepted.
    EXPECT_TRUE(MathUtils::isEqual(1, 2, 1));
    EXPECT_FALSE(MathUtils::isZero(kNaN));
}

TEST(MathUtilsValues, Logarithms) {
    EXPECT_EQ(MathUtils::log2(8), 3.0f);
    // The base is the first argument, the value the second.
    EXPECT_EQ(MathUtils::log(10, 1000), static_cast<float>(std::log(1000.0) / std::log(10.0)));
    EXPECT_TRUE(std::isinf(MathUtils::log2(0)));
}

TEST(MathUtilsTrig, LookupsAllocateNothing) {
    ruv::test::AllocScope scope;
    float s = 0;
    // The angles run far past one turn, so wrapped lookups are measured too. The sum is used after
    // the loop, which keeps the calls from being dropped as unused.
    for (int i = 0; i < 1000; i++) s += MathUtils::sinDeg(static_cast<float>(i)) + MathUtils::cos(i * 0.01f);
    EXPECT_EQ(scope.count(), 0);
    EXPECT_TRUE(std::isfinite(s));
}

}  // namespace

}  // namespace test_math_utils
