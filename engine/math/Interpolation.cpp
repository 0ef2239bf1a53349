/*
 * Evaluates the easing curves and defines the shared instances that callers reach by name. Curves
 * without parameters are small classes local to this unit; the parameterised ones are nested
 * classes of Interpolation, whose apply bodies follow the instance table. Instances hold constants
 * and are bound to the public static references, so evaluating a curve reads fixed state and
 * changes nothing. Several two-sided curves split at a = 0.5, squeeze the easing-in shape into the
 * lower half and mirror it in the upper one. The bounce curves share one search over widths and
 * heights, which Bounce and BounceIn reuse by flipping input and output.
 */
#include "engine/math/Interpolation.h"

#include "engine/math/MathUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <cmath>

namespace ruv::math {

namespace {

constexpr float PI = MathUtils::PI;

// Single-precision operands widened, the library function applied, narrowed back.
inline float powf(float a, float b) noexcept {
    // std::pow accepts a negative base when the exponent is a whole number. The upper half of Pow
    // and PowOut depend on that, because their base a - 1 is negative until a reaches 1.
    return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(b)));
}
// cbrt is defined for negative numbers, so the cubic inverses still give a real result for a
// outside 0..1, where a square root would turn into NaN.
inline float cbrtf(float a) noexcept { return static_cast<float>(std::cbrt(static_cast<double>(a))); }

class Linear final : public Interpolation {
public:
    using Interpolation::apply;
    float apply(float a) const override { return a; }
};
class Smooth final : public Interpolation {
public:
    using Interpolation::apply;
    float apply(float a) const override { return a * a * (3 - 2 * a); }
};
class Smooth2 final : public Interpolation {
public:
    using Interpolation::apply;
    float apply(float a) const override {
        // Feeds the result of the cubic through the same cubic again, which flattens both ends
        // further: 0.25 becomes 0.15625 and then about 0.0656.
        a = a * a * (3 - 2 * a);
        return a * a * (3 - 2 * a);
    }
};
class Smoother final : public Interpolation {
public:
    using Interpolation::apply;
    // Expands to 6a^5 - 15a^4 + 10a^3, whose first and second derivatives are zero at 0 and 1, so
    // motion starts and stops without a jump in acceleration.
    float apply(float a) const override { return a * a * a * (a * (a * 6 - 15) + 10); }
};
class Pow2InInverse final : public Interpolation {
public:
    using Interpolation::apply;
    float apply(float a) const override {
        // Input below the tolerance returns 0 before the square root, so a clearly negative a does
        // not become NaN. There is no upper limit: 4 gives 2.
        if (a < MathUtils::FLOAT_ROUNDING_ERROR) return 0;
        return std::sqrt(a);
    }
};
class Pow2OutInverse final : public Interpolation {
public:
    using Interpolation::apply;
    float apply(float a) const override {
        if (a < MathUtils::FLOAT_ROUNDING_ERROR) return 0;
        if (a > 1) return 1;
        // Solves y = 1 - (a - 1)^2 for its rising half: 0.75 gives 1 - sqrt(0.25) = 0.5, and
        // pow2Out(0.5) is 0.75 again. The check for a > 1 keeps the radicand from going negative.
        return 1 - std::sqrt(-(a - 1));
    }
};
class Pow3InInverse final : public Interpolation {
public:
    using Interpolation::apply;
    float apply(float a) const override { return cbrtf(a); }
};
class Pow3OutInverse final : public Interpolation {
public:
    using Interpolation::apply;
    // Inverts (a - 1)^3 + 1: 0.875 gives 1 - cbrt(0.125) = 0.5.
    float apply(float a) const override { return 1 - cbrtf(-(a - 1)); }
};
class Sine final : public Interpolation {
public:
    using Interpolation::apply;
    float apply(float a) const override { return (1 - MathUtils::cos(a * PI)) * 0.5f; }
};
class SineIn final : public Interpolation {
public:
    using Interpolation::apply;
    float apply(float a) const override { return 1 - MathUtils::cos(a * MathUtils::HALF_PI); }
};
class SineOut final : public Interpolation {
public:
    using Interpolation::apply;
    float apply(float a) const override { return MathUtils::sin(a * MathUtils::HALF_PI); }
};
class Circle final : public Interpolation {
public:
    using Interpolation::apply;
    float apply(float a) const override {
        // Two quarter-circle arcs, each scaled to half size, that meet at (0.5, 0.5). The radicand
        // stays non-negative for a in -0.5..1.5; beyond that the result is NaN.
        if (a <= 0.5f) {
            a *= 2;
            return (1 - std::sqrt(1 - a * a)) * 0.5f;
        }
        a = (a - 1) * 2;
        return (std::sqrt(1 - a * a) + 1) * 0.5f;
    }
};
class CircleIn final : public Interpolation {
public:
    using Interpolation::apply;
    // NaN once a leaves -1..1, since the radicand turns negative.
    float apply(float a) const override { return 1 - std::sqrt(1 - a * a); }
};
class CircleOut final : public Interpolation {
public:
    using Interpolation::apply;
    float apply(float a) const override {
        a--;
        return std::sqrt(1 - a * a);
    }
};

// 2^-power for the shared exponential instances, exact in double.
constexpr float twoToMinus(int power) {
    // Halving a double loses nothing here, and the loop can run at compile time, which powf above
    // cannot. twoToMinus(10) is 1/1024 = 0.0009765625.
    double v = 1;
    for (int i = 0; i < power; i++) v *= 0.5;
    return static_cast<float>(v);
}
constexpr float exp10Min = twoToMinus(10);
// Stretches the exponential so that it covers 0..1 exactly after min is subtracted: 1 / (1 -
// 1/1024) = 1024/1023, about 1.000978.
constexpr float exp10Scale = 1 / (1 - exp10Min);
constexpr float exp5Min = twoToMinus(5);
constexpr float exp5Scale = 1 / (1 - exp5Min);
// Tag that selects the constexpr constructor. The two-argument one calls powf at run time, so
// constinit would reject it.
constexpr Interpolation::Exp::Precomputed pre{};

// Created in the order of the shared-instance table; constant-initialised.
constinit const Linear linearI;
constinit const Smooth smoothI;
constinit const Smooth2 smooth2I;
constinit const Smoother smootherI;
constinit const Interpolation::Pow pow2I(2);
constinit const Interpolation::PowIn pow2InI(2);
constinit const Interpolation::PowOut pow2OutI(2);
constinit const Pow2InInverse pow2InInverseI;
constinit const Pow2OutInverse pow2OutInverseI;
constinit const Interpolation::Pow pow3I(3);
constinit const Interpolation::PowIn pow3InI(3);
constinit const Interpolation::PowOut pow3OutI(3);
constinit const Pow3InInverse pow3InInverseI;
constinit const Pow3OutInverse pow3OutInverseI;
constinit const Interpolation::Pow pow4I(4);
constinit const Interpolation::PowIn pow4InI(4);
constinit const Interpolation::PowOut pow4OutI(4);
constinit const Interpolation::Pow pow5I(5);
constinit const Interpolation::PowIn pow5InI(5);
constinit const Interpolation::PowOut pow5OutI(5);
constinit const Sine sineI;
constinit const SineIn sineInI;
constinit const SineOut sineOutI;
constinit const Interpolation::Exp exp10I(pre, 2, 10, exp10Min, exp10Scale);
constinit const Interpolation::ExpIn exp10InI(pre, 2, 10, exp10Min, exp10Scale);
constinit const Interpolation::ExpOut exp10OutI(pre, 2, 10, exp10Min, exp10Scale);
constinit const Interpolation::Exp exp5I(pre, 2, 5, exp5Min, exp5Scale);
constinit const Interpolation::ExpIn exp5InI(pre, 2, 5, exp5Min, exp5Scale);
constinit const Interpolation::ExpOut exp5OutI(pre, 2, 5, exp5Min, exp5Scale);
constinit const Circle circleI;
constinit const CircleIn circleInI;
constinit const CircleOut circleOutI;
constinit const Interpolation::Elastic elasticI(2, 10, 7, 1);
constinit const Interpolation::ElasticIn elasticInI(2, 10, 6, 1);
constinit const Interpolation::ElasticOut elasticOutI(2, 10, 7, 1);
// Swing doubles its argument, so this instance stores 3, while the one-sided pair below keep 2 as
// given.
constinit const Interpolation::Swing swingI(1.5f);
constinit const Interpolation::SwingIn swingInI(2.0f);
constinit const Interpolation::SwingOut swingOutI(2.0f);
constinit const Interpolation::Bounce bounceI(4);
constinit const Interpolation::BounceIn bounceInI(4);
constinit const Interpolation::BounceOut bounceOutI(4);

}  // namespace

// Binding a reference to a constant-initialised static object is itself constant initialisation,
// so these names are valid before dynamic initialisers run in other units.
const Interpolation& Interpolation::linear = linearI;
const Interpolation& Interpolation::smooth = smoothI;
const Interpolation& Interpolation::smooth2 = smooth2I;
const Interpolation& Interpolation::smoother = smootherI;
const Interpolation& Interpolation::fade = smootherI;
const Interpolation::Pow& Interpolation::pow2 = pow2I;
const Interpolation::PowIn& Interpolation::pow2In = pow2InI;
const Interpolation::PowIn& Interpolation::slowFast = pow2InI;
const Interpolation::PowOut& Interpolation::pow2Out = pow2OutI;
const Interpolation::PowOut& Interpolation::fastSlow = pow2OutI;
const Interpolation& Interpolation::pow2InInverse = pow2InInverseI;
const Interpolation& Interpolation::pow2OutInverse = pow2OutInverseI;
const Interpolation::Pow& Interpolation::pow3 = pow3I;
const Interpolation::PowIn& Interpolation::pow3In = pow3InI;
const Interpolation::PowOut& Interpolation::pow3Out = pow3OutI;
const Interpolation& Interpolation::pow3InInverse = pow3InInverseI;
const Interpolation& Interpolation::pow3OutInverse = pow3OutInverseI;
const Interpolation::Pow& Interpolation::pow4 = pow4I;
const Interpolation::PowIn& Interpolation::pow4In = pow4InI;
const Interpolation::PowOut& Interpolation::pow4Out = pow4OutI;
const Interpolation::Pow& Interpolation::pow5 = pow5I;
const Interpolation::PowIn& Interpolation::pow5In = pow5InI;
const Interpolation::PowOut& Interpolation::pow5Out = pow5OutI;
const Interpolation& Interpolation::sine = sineI;
const Interpolation& Interpolation::sineIn = sineInI;
const Interpolation& Interpolation::sineOut = sineOutI;
const Interpolation::Exp& Interpolation::exp10 = exp10I;
const Interpolation::ExpIn& Interpolation::exp10In = exp10InI;
const Interpolation::ExpOut& Interpolation::exp10Out = exp10OutI;
const Interpolation::Exp& Interpolation::exp5 = exp5I;
const Interpolation::ExpIn& Interpolation::exp5In = exp5InI;
const Interpolation::ExpOut& Interpolation::exp5Out = exp5OutI;
const Interpolation& Interpolation::circle = circleI;
const Interpolation& Interpolation::circleIn = circleInI;
const Interpolation& Interpolation::circleOut = circleOutI;
const Interpolation::Elastic& Interpolation::elastic = elasticI;
const Interpolation::ElasticIn& Interpolation::elasticIn = elasticInI;
const Interpolation::ElasticOut& Interpolation::elasticOut = elasticOutI;
const Interpolation::Swing& Interpolation::swing = swingI;
const Interpolation::SwingIn& Interpolation::swingIn = swingInI;
const Interpolation::SwingOut& Interpolation::swingOut = swingOutI;
const Interpolation::Bounce& Interpolation::bounce = bounceI;
const Interpolation::BounceIn& Interpolation::bounceIn = bounceInI;
const Interpolation::BounceOut& Interpolation::bounceOut = bounceOutI;

// --- Pow ---

float Interpolation::Pow::apply(float a) const {
    // The lower half is the power curve at double speed and half height: power 2 at 0.25 gives
    // 0.5^2 * 0.5 = 0.125.
    if (a <= 0.5f) return powf(a * 2, static_cast<float>(power)) * 0.5f;
    // The base is negative here. An even power loses that sign, so the divisor must supply it:
    // power 2 at 0.75 gives 0.25 / -2 + 1 = 0.875, power 3 gives -0.125 / 2 + 1 = 0.9375.
    return powf((a - 1) * 2, static_cast<float>(power)) / (power % 2 == 0 ? -2.0f : 2.0f) + 1;
}

float Interpolation::PowIn::apply(float a) const { return powf(a, static_cast<float>(power)); }

float Interpolation::PowOut::apply(float a) const {
    // The same sign repair as in Pow: at 0.5, power 2 gives 0.25 * -1 + 1 = 0.75 and power 3 gives
    // -0.125 + 1 = 0.875.
    return powf(a - 1, static_cast<float>(power)) * (power % 2 == 0 ? -1.0f : 1.0f) + 1;
}

// --- Exp ---

Interpolation::Exp::Exp(float value, float power) noexcept
    : value(value), power(power), min(powf(value, -power)), scale(1 / (1 - powf(value, -power))) {}

float Interpolation::Exp::apply(float a) const {
    // Subtracting min makes the curve start at 0, and scale makes this half end at 0.5; without
    // them it would start at half of min.
    if (a <= 0.5f) return (powf(value, power * (a * 2 - 1)) - min) * scale * 0.5f;
    return (2 - (powf(value, -(power * (a * 2 - 1))) - min) * scale) * 0.5f;
}

// At a = 0 the power equals min, which gives 0; at a = 1 it is 1, and (1 - min) * scale is 1.
float Interpolation::ExpIn::apply(float a) const { return (powf(value, power * (a - 1)) - min) * scale; }

float Interpolation::ExpOut::apply(float a) const { return 1 - (powf(value, -(power * a)) - min) * scale; }

// --- Elastic ---

float Interpolation::Elastic::apply(float a) const {
    if (a <= 0.5f) {
        a *= 2;
        return MathUtils::sin(bounces * a) * powf(value, power * (a - 1)) * scale * 0.5f;
    }
    // Measures from the far end and subtracts from 1, so the upper half is the lower one turned
    // about the centre; a = 1 gives sin(0) and thus 1.
    a = (1 - a) * 2;
    return 1 - MathUtils::sin(bounces * a) * powf(value, power * (a - 1)) * scale * 0.5f;
}

float Interpolation::ElasticIn::apply(float a) const {
    // At a = 1 the sine argument is a multiple of PI, so the formula would finish near 0. The last
    // stretch is therefore pinned to the end value.
    if (static_cast<double>(a) >= 0.99) return 1;
    return MathUtils::sin(bounces * a) * powf(value, power * (a - 1)) * scale;
}

float Interpolation::ElasticOut::apply(float a) const {
    // The mirror of the pin in ElasticIn: the sine is about 0 here as well, and the formula would
    // start near 1.
    if (a == 0) return 0;
    a = 1 - a;
    return 1 - MathUtils::sin(bounces * a) * powf(value, power * (a - 1)) * scale;
}

// --- Swing ---

float Interpolation::Swing::apply(float a) const {
    if (a <= 0.5f) {
        a *= 2;
        // Goes below 0 before it rises. With the stored scale 3, a = 0.25 doubles to 0.5 and gives
        // 0.25 * (2 - 3) * 0.5 = -0.125.
        return a * a * ((scale + 1) * a - scale) * 0.5f;
    }
    a = (a - 1) * 2;
    return a * a * ((scale + 1) * a + scale) * 0.5f + 1;
}

float Interpolation::SwingIn::apply(float a) const { return a * a * ((scale + 1) * a - scale); }

float Interpolation::SwingOut::apply(float a) const {
    a--;
    // Overshoots before it settles: scale 2 at a = 0.5 gives 0.25 * (-1.5 + 2) + 1 = 1.125.
    return a * a * ((scale + 1) * a + scale) + 1;
}

// --- Bounce ---

Interpolation::BounceOut::BounceOut(std::span<const float> widths, std::span<const float> heights)
    : own_{}, widths(widths), heights(heights) {
    if (widths.size() != heights.size()) throw ArgumentError(String(u"Must be the same number of widths and heights."));
}

// Not constexpr, so a constinit instance with a bad count fails to compile instead of throwing.
void Interpolation::BounceOut::badBounces(int32_t bounces) {
    throw ArgumentError(String(u"bounces cannot be < 2 or > 5: ") + num::toString(bounces));
}

float Interpolation::BounceOut::bounceOut(float a) const {
    // The built-in widths may reach past the end of the curve. With 4 bounces, a = 1 still lies
    // inside the last bounce and the formula would give about 0.98.
    if (a == 1) return 1;
    if (widths.empty()) throw IndexError(String(u"index can't be >= size: 0 >= 0"));
    // Starts in the middle of the first bounce, at its peak, so that a first height of 1 makes the
    // curve begin at 0.
    a += widths[0] * 0.5f;
    float width = 0, height = 0;
    // Finds the bounce that contains a, which each step makes relative to the next one. Past the
    // last bounce height stays 0, and the result is 1.
    for (size_t i = 0, n = widths.size(); i < n; i++) {
        width = widths[i];
        if (a <= width) {
            height = heights[i];
            break;
        }
        a -= width;
    }
    a /= width;
    // Together with the return this is 1 - 4 * height * a * (1 - a), a parabola per bounce. With 2
    // bounces, a = 0.8 becomes 1.4, then 0.2 in the second bounce, then 0.5, giving 1 - 0.33 =
    // 0.67.
    const float z = 4 / width * height * a;
    return 1 - (z - a * z) * width;
}

float Interpolation::BounceOut::apply(float a) const { return bounceOut(a); }

float Interpolation::Bounce::out(float a) const {
    const std::span<const float> w = getWidths();
    if (w.empty()) throw IndexError(String(u"index can't be >= size: 0 >= 0"));
    const float test = a + w[0] * 0.5f;
    // Replaces the falling half of the first bounce with a straight line from 0 to 1. With 4
    // bounces, a = 0.17 gives 0.51 / 0.34 - 1 = 0.5, where bounceOut would give 0.25.
    if (test < w[0]) return test / (w[0] * 0.5f) - 1;
    return bounceOut(a);
}

float Interpolation::Bounce::apply(float a) const {
    // The lower half plays out backwards and upside down, so both halves meet at 0.5, where out(0)
    // is 0.
    if (a <= 0.5f) return (1 - out(1 - a * 2)) * 0.5f;
    return out(a * 2 - 1) * 0.5f + 0.5f;
}

float Interpolation::BounceIn::apply(float a) const { return 1 - bounceOut(1 - a); }

}  // namespace ruv::math
