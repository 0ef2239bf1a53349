/*
 * Fills the sine lookup table at start-up and computes arc functions, shortest-way angle
 * interpolation, power-of-two rounding and random draws. The arc tangents share one polynomial
 * core, and their wrappers deal with the infinities and quadrants it can't handle. Random helpers
 * advance one shared generator, so the number and order of their draws decide what later callers
 * get. The table holds zeros until the start-up object is constructed, so static initialisers in
 * other files can't count on it.
 */
#include "engine/math/MathUtils.h"

#include "engine/utils/Collections.h"

#include <limits>

namespace ruv::math {

// Constant-initialised to a valid state, so a draw made before start-up finishes
// still works; reseeded from entropy below.
constinit RandomXS128 MathUtils::randomGenerator{RandomXS128::Unseeded{}};

float MathUtils::Sin::table[MathUtils::SIN_COUNT];

namespace {
struct StartUp {
    StartUp() {
        float* table = MathUtils::Sin::table;
        for (int32_t i = 0; i < 16384; i++) {
            const float angle = (static_cast<float>(i) + 0.5f) * (1.0f / 16384) * MathUtils::PI2;
            table[i] = static_cast<float>(std::sin(static_cast<double>(angle)));
        }
        // Exact values at the slices that begin at 0, 90, 180 and 270 degrees.
        table[0] = 0;
        table[4096] = 1;
        table[8192] = 0;
        table[12288] = -1;
        // Replaces the whole generator state, so a seed set earlier during static initialisation
        // is lost.
        MathUtils::randomGenerator = RandomXS128();
        // Container shuffles and random picks draw from the shared generator, so
        // seeding it makes them reproducible too.
        utils::Collections::setRandomSource([](int32_t start, int32_t end) { return MathUtils::random(start, end); });
    }
};
const StartUp startUp;
}  // namespace

// Uses atan(n) = PI/4 + atan((n - 1) / (n + 1)), which squeezes n >= 0 into c between -1 and 1 for
// the polynomial. For i = 1, c and p are 0 and the result is PI/4. An infinite i would make c inf
// / inf, which is NaN, so callers must rule it out first.
float MathUtils::atanUnchecked(double i) noexcept {
    const double n = std::fabs(i);
    const double c = (n - 1.0) / (n + 1.0);
    const double c2 = c * c;
    const double c3 = c * c2;
    const double c5 = c3 * c2;
    const double c7 = c5 * c2;
    const double c9 = c7 * c2;
    const double c11 = c9 * c2;
    const double p = 0.99997726 * c - 0.33262347 * c3 + 0.19354346 * c5 - 0.11643287 * c7 + 0.05265332 * c9 -
                     0.0117212 * c11;
    return static_cast<float>(std::copysign(p + 0.7853981633974483, i));
}

float MathUtils::atan(float i) noexcept {
    if (i != i) return i;
    // Limiting |i| makes +-infinity come out near +-HALF_PI instead of NaN.
    double n = std::fabs(static_cast<double>(i));
    if (n > std::numeric_limits<double>::max()) n = std::numeric_limits<double>::max();
    return atanUnchecked(std::copysign(n, static_cast<double>(i)));
}

float MathUtils::atan2(float y, float x) noexcept {
    float n = y / x;
    if (n != n) {
        n = y == x ? 1.0f : -1.0f;  // both zero or both infinite
    } else if (std::isinf(n)) {
        // With x at 0, both x tests below fail and the sign of y alone picks +-HALF_PI.
        x = 0.0f;  // x is zero or tiny
    }
    if (x > 0) return atanUnchecked(n);
    if (x < 0) {
        // The quotient can't tell opposite quadrants apart, so a half turn is added or taken away:
        // y = 1, x = -1 gives n = -1, then -PI/4 + PI = 3PI/4.
        if (y >= 0) return atanUnchecked(n) + PI;
        return atanUnchecked(n) - PI;
    }
    if (y > 0) return x + HALF_PI;
    if (y < 0) return x - HALF_PI;
    return x + y;
}

namespace {
inline float arcPolyPositive(float a) noexcept {
    const float a2 = a * a;
    const float a3 = a2 * a;
    return 1.5707288f - 0.2121144f * a + 0.0742610f * a2 - 0.0187293f * a3;
}
// Equals arcPolyPositive(-a): only the odd terms change sign.
inline float arcPolyNegative(float a) noexcept {
    const float a2 = a * a;
    const float a3 = a2 * a;
    return 1.5707288f + 0.2121144f * a + 0.0742610f * a2 + 0.0187293f * a3;
}
}  // namespace

// The square root brings the result to exactly 0 at a = 1; beyond [-1, 1] it yields NaN.
float MathUtils::acos(float a) noexcept {
    if (a >= 0) return std::sqrt(1 - a) * arcPolyPositive(a);
    return PI - std::sqrt(1 + a) * arcPolyNegative(a);
}

float MathUtils::asin(float a) noexcept {
    if (a >= 0) return HALF_PI - std::sqrt(1 - a) * arcPolyPositive(a);
    return std::sqrt(1 + a) * arcPolyNegative(a) - HALF_PI;
}

float MathUtils::lerpAngle(float fromRadians, float toRadians, float progress) noexcept {
    const float delta = std::fmod(toRadians - fromRadians + PI2 + PI, PI2) - PI;
    return std::fmod(fromRadians + delta * progress + PI2, PI2);
}

float MathUtils::lerpAngleDeg(float fromDegrees, float toDegrees, float progress) noexcept {
    // From 350 to 10, fmod(200, 360) - 180 gives +20, not -340. An exact half turn comes out as
    // -180.
    const float delta = std::fmod(toDegrees - fromDegrees + 360.0f + 180.0f, 360.0f) - 180.0f;
    return std::fmod(fromDegrees + delta * progress + 360.0f, 360.0f);
}

int32_t MathUtils::nextPowerOfTwo(int32_t value) noexcept {
    if (value == 0) return 1;
    int32_t v = num::wsub(value, 1);
    // The shifts copy the highest set bit into every lower one: 17 becomes 16, then 31, and
    // returns 32. Subtracting 1 first lets 16 return 16.
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return num::wadd(v, 1);
}

int32_t MathUtils::random(int32_t range) { return randomGenerator.nextInt(num::wadd(range, 1)); }

int32_t MathUtils::random(int32_t start, int32_t end) {
    return num::wadd(start, randomGenerator.nextInt(num::wadd(num::wsub(end, start), 1)));
}

int64_t MathUtils::random(int64_t start, int64_t end) noexcept {
    const uint64_t rand = static_cast<uint64_t>(randomGenerator.nextLong());  // drawn before anything else
    if (end < start) {
        const int64_t t = end;
        end = start;
        start = t;
    }
    // Unsigned arithmetic keeps the difference defined even when it exceeds the int64_t maximum.
    const uint64_t bound = static_cast<uint64_t>(end) - static_cast<uint64_t>(start) + 1;
    const uint64_t randLow = rand & 0xffffffffULL;
    const uint64_t randHigh = rand >> 32;
    const uint64_t boundLow = bound & 0xffffffffULL;
    const uint64_t boundHigh = bound >> 32;
    // Scales the draw by bound / 2^64 using 32-bit halves. For 1 to 6, bound is 6, and a randHigh
    // of 0x80000000 adds 3, giving 4.
    return static_cast<int64_t>(static_cast<uint64_t>(start) + ((randHigh * boundLow) >> 32) +
                                ((randLow * boundHigh) >> 32) + randHigh * boundHigh);
}

float MathUtils::randomTriangular() noexcept {
    // Separate statements fix the draw order; inside one expression it would be unspecified, and a
    // seeded sequence could differ.
    const float first = randomGenerator.nextFloat();
    const float second = randomGenerator.nextFloat();
    return first - second;
}

float MathUtils::randomTriangular(float min, float max, float mode) noexcept {
    const float u = randomGenerator.nextFloat();
    const float d = max - min;
    // Inverts the cumulative distribution; (mode - min) / d is the share of draws below the mode.
    // With 0, 10 and mode 5, u = 0.125 gives sqrt(6.25) = 2.5.
    if (u <= (mode - min) / d) return min + std::sqrt(d * u * (mode - min));
    return max - std::sqrt(d * (1 - u) * (max - mode));
}

}  // namespace ruv::math
