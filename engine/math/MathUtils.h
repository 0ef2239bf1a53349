#pragma once
// Number helpers: constants, table sine/cosine, polynomial arc functions, fast
// floor/ceil/round, clamps, interpolation of values and angles, power-of-two and
// tolerance tests, and random helpers drawing from one shared generator.
// Angles: unsuffixed trigonometry here is in radians; "Deg" forms take degrees.

#include "engine/math/RandomXS128.h"
#include "engine/utils/lang/Numbers.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace ruv::math {

class MathUtils {
public:
    MathUtils() = delete;

    static constexpr float nanoToSec = 1 / 1000000000.0f;
    static constexpr float FLOAT_ROUNDING_ERROR = 0.000001f;
    static constexpr float PI = 3.1415927f;
    static constexpr float PI2 = PI * 2;
    static constexpr float HALF_PI = PI / 2;
    static constexpr float E = 2.7182818f;
    static constexpr float radiansToDegrees = 180.0f / PI;
    static constexpr float radDeg = radiansToDegrees;
    static constexpr float degreesToRadians = PI / 180.0f;
    static constexpr float degRad = degreesToRadians;

    // The shared generator behind every random helper and every container shuffle.
    // Seed it (setSeed / setState) or assign a new one to make later draws reproducible.
    static RandomXS128 randomGenerator;

private:
    static constexpr int32_t SIN_BITS = 14;
    static constexpr int32_t SIN_MASK = ~(-1 << SIN_BITS);
    static constexpr int32_t SIN_COUNT = SIN_MASK + 1;
    static constexpr float radFull = PI2;
    static constexpr float degFull = 360;
    static constexpr float radToIndex = SIN_COUNT / radFull;
    static constexpr float degToIndex = SIN_COUNT / degFull;
    static constexpr int32_t BIG_ENOUGH_INT = 16 * 1024;
    static constexpr double BIG_ENOUGH_FLOOR = BIG_ENOUGH_INT;
    static constexpr double CEIL = 0.9999999;
    static constexpr double BIG_ENOUGH_ROUND = BIG_ENOUGH_INT + 0.5;

public:
    // The sine table: 16384 entries, each the sine at the centre of its slice of a
    // full turn, with exact 0, 1, 0, -1 at the quarter turns. Filled before main.
    struct Sin {
        static float table[SIN_COUNT];
    };

    // --- table trigonometry (the result is always a table entry) ---
    static float sin(float radians) noexcept { return Sin::table[num::f2i(radians * radToIndex) & SIN_MASK]; }
    static float cos(float radians) noexcept {
        return Sin::table[num::f2i((radians + HALF_PI) * radToIndex) & SIN_MASK];
    }
    static float sinDeg(float degrees) noexcept { return Sin::table[num::f2i(degrees * degToIndex) & SIN_MASK]; }
    static float cosDeg(float degrees) noexcept {
        return Sin::table[num::f2i((degrees + 90) * degToIndex) & SIN_MASK];
    }

    // --- polynomial arc functions ---
    static float atanUnchecked(double i) noexcept;
    static float atan(float i) noexcept;
    // In (-PI, PI]; exact 0, +-HALF_PI on the axes through the origin.
    static float atan2(float y, float x) noexcept;
    static float asin(float a) noexcept;
    static float acos(float a) noexcept;

    // --- fast rounding, each valid on its stated range only ---
    // value >= -16384
    static int32_t floor(float value) noexcept {
        return num::wsub(num::d2i(static_cast<double>(value) + BIG_ENOUGH_FLOOR), BIG_ENOUGH_INT);
    }
    // value >= 0
    static int32_t floorPositive(float value) noexcept { return num::f2i(value); }
    // value <= 16384
    static int32_t ceil(float value) noexcept {
        return num::wsub(BIG_ENOUGH_INT, num::d2i(BIG_ENOUGH_FLOOR - static_cast<double>(value)));
    }
    // value >= 0; a value less than 1e-7 above an integer rounds down to it
    static int32_t ceilPositive(float value) noexcept { return num::d2i(static_cast<double>(value) + CEIL); }
    // value >= -16384.5; halves round toward +infinity
    static int32_t round(float value) noexcept {
        return num::wsub(num::d2i(static_cast<double>(value) + BIG_ENOUGH_ROUND), BIG_ENOUGH_INT);
    }
    // value >= 0
    static int32_t roundPositive(float value) noexcept { return num::f2i(value + 0.5f); }

    // --- value helpers (min is tested first; NaN passes through) ---
    static int16_t clamp(int16_t value, int16_t min, int16_t max) noexcept { return clampT(value, min, max); }
    static int32_t clamp(int32_t value, int32_t min, int32_t max) noexcept { return clampT(value, min, max); }
    static int64_t clamp(int64_t value, int64_t min, int64_t max) noexcept { return clampT(value, min, max); }
    static float clamp(float value, float min, float max) noexcept { return clampT(value, min, max); }
    static double clamp(double value, double min, double max) noexcept { return clampT(value, min, max); }
    // Mixed argument types widen to their common type, as the platform promotes them
    // (clamp(x, 0, 1) with a float x is a float clamp).
    template <class V, class L, class H>
        requires(std::is_arithmetic_v<V> && std::is_arithmetic_v<L> && std::is_arithmetic_v<H>)
    static constexpr std::common_type_t<V, L, H> clamp(V value, L min, H max) noexcept {
        using C = std::common_type_t<V, L, H>;
        return clampT<C>(static_cast<C>(value), static_cast<C>(min), static_cast<C>(max));
    }

    static float lerp(float fromValue, float toValue, float progress) noexcept {
        return fromValue + (toValue - fromValue) * progress;
    }
    static float norm(float rangeStart, float rangeEnd, float value) noexcept {
        return (value - rangeStart) / (rangeEnd - rangeStart);
    }
    static float map(float inRangeStart, float inRangeEnd, float outRangeStart, float outRangeEnd, float value) noexcept {
        return (outRangeEnd - outRangeStart) * (value - inRangeStart) / (inRangeEnd - inRangeStart) + outRangeStart;
    }
    // The shorter way round; the result lies in [0, PI2) for ordinary inputs.
    static float lerpAngle(float fromRadians, float toRadians, float progress) noexcept;
    static float lerpAngleDeg(float fromDegrees, float toDegrees, float progress) noexcept;

    static int32_t nextPowerOfTwo(int32_t value) noexcept;
    static bool isPowerOfTwo(int32_t value) noexcept {
        return value != 0 && (value & num::wsub(value, 1)) == 0;
    }

    static bool isZero(float value) noexcept { return std::fabs(value) <= FLOAT_ROUNDING_ERROR; }
    static bool isZero(float value, float tolerance) noexcept { return std::fabs(value) <= tolerance; }
    static bool isEqual(float a, float b) noexcept { return std::fabs(a - b) <= FLOAT_ROUNDING_ERROR; }
    static bool isEqual(float a, float b, float tolerance) noexcept { return std::fabs(a - b) <= tolerance; }

    // ln(value) / ln(a) in double precision.
    static float log(float a, float value) noexcept {
        return static_cast<float>(std::log(static_cast<double>(value)) / std::log(static_cast<double>(a)));
    }
    static float log2(float value) noexcept { return log(2, value); }

    // --- random helpers, all drawing from randomGenerator ---
    // 0 to range, both included; ArgumentError "n must be positive" when range + 1 <= 0.
    static int32_t random(int32_t range);
    // start to end, both included.
    static int32_t random(int32_t start, int32_t end);
    // 0 to range, both included (a negative range gives range to 0).
    static int64_t random(int64_t range) noexcept { return random(int64_t{0}, range); }
    // start to end, both included, bounds in either order; no division.
    static int64_t random(int64_t start, int64_t end) noexcept;
    // [0, 1)
    static float random() noexcept { return randomGenerator.nextFloat(); }
    // [0, range)
    static float random(float range) noexcept { return randomGenerator.nextFloat() * range; }
    // [start, end)
    static float random(float start, float end) noexcept {
        return start + randomGenerator.nextFloat() * (end - start);
    }
    // A float bound makes the float form: random(0, PI2) draws in [0, PI2).
    template <class A, class B>
        requires(std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
                 (std::is_floating_point_v<A> || std::is_floating_point_v<B>))
    static float random(A start, B end) noexcept {
        return random(static_cast<float>(start), static_cast<float>(end));
    }
    static bool randomBoolean() noexcept { return randomGenerator.nextBoolean(); }
    static bool randomBoolean(float chance) noexcept { return random() < chance; }
    // -1 or 1
    static int32_t randomSign() noexcept { return (randomGenerator.nextInt() >> 31) | 1; }
    // (-1, 1), peak at 0: first draw minus second.
    static float randomTriangular() noexcept;
    static float randomTriangular(float max) noexcept { return randomTriangular() * max; }
    static float randomTriangular(float min, float max) noexcept { return randomTriangular(min, max, (min + max) * 0.5f); }
    // [min, max], peak at mode.
    static float randomTriangular(float min, float max, float mode) noexcept;

private:
    template <class T>
    static constexpr T clampT(T value, T min, T max) noexcept {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
};

}  // namespace ruv::math
