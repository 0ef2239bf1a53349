/*
 * Checks the easing curves by comparing samples with reference formulas computed in double
 * precision, then probing what sampling alone can miss. The table from references() pairs shared
 * curves with a formula and a tolerance, and one loop walks it. Later tests pin exact end values,
 * aliases and derived constants, inputs outside 0 to 1, continuity between pieces, constructor
 * failures, and that caller arrays are referenced rather than copied. The tests share no mutable
 * state, so they can run in any order.
 */
#include "engine/math/Interpolation.h"

#include "engine/math/MathUtils.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace test_interpolation {

using ruv::String;
using ruv::math::Interpolation;
using ruv::math::MathUtils;

namespace {

// Double precision keeps the reference formulas well below the 1e-6 tolerances, so a mismatch
// points at the float curve.
constexpr double PI = std::numbers::pi;

// Penner's easing equations, written from their published definitions, and the
// smoothstep polynomials.
struct Reference {
    const char* name;
    // Refers to the shared curve object itself, so a row must not outlive the curve it names.
    const Interpolation& curve;
    std::function<double(double)> f;
    // Largest allowed absolute error. Zero has a special meaning: the curve must then return its
    // input bit for bit, and f takes no part in the check.
    double tol;
};

// Both halves meet at 0.5. For p = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 -
// 0.25 / 2 = 0.875. Within 0 to 1 the base -2t + 2 is never negative in the second half, so an odd
// p needs no sign handling.
double inOutPow(double t, int p) {
    return t < 0.5 ? std::pow(2.0, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}
// Dips below 0 before it rises: with s = 2, t = 0.5 gives 0.375 - 0.5 = -0.125.
double backIn(double t, double s) { return (s + 1) * t * t * t - s * t * t; }
// Mirror image of backIn, equal to 1 - backIn(1 - t): with s = 2, t = 0.5 gives 1.125, an
// overshoot past 1.
double backOut(double t, double s) { return 1 + (s + 1) * std::pow(t - 1, 3) + s * std::pow(t - 1, 2); }
// Takes s as the final overshoot factor, with no further scaling. That is why the swing row passes
// 3, the value its scale field holds, and not 1.5.
double backInOut(double t, double s) {
    return t < 0.5 ? (std::pow(2 * t, 2) * ((s + 1) * 2 * t - s)) / 2
                   : (std::pow(2 * t - 2, 2) * ((s + 1) * (t * 2 - 2) + s) + 2) / 2;
}
// Subtracting m and dividing by 1 - m stretches the raw power so that t = 0 gives exactly 0 and t
// = 1 gives 1. For v = 2 and p = 10, m is 1/1024, and t = 0.5 gives (1/32 - 1/1024) / (1023/1024),
// about 0.0303.
double expIn(double t, double v, double p) {
    const double m = std::pow(v, -p);
    return (std::pow(v, p * (t - 1)) - m) / (1 - m);
}

// The table trigonometry is off by up to about one slice of a full turn.
constexpr double kTable = 3.9e-4;

// Rows cover curves with a simple closed formula. The elastic and bounce curves have none here;
// their ends and joins are tested separately below. A new row needs a tolerance that fits how the
// curve is computed: kTable where table trigonometry is involved, 1e-6 for plain float arithmetic.
std::vector<Reference> references() {
    return {
        {"linear", Interpolation::linear, [](double t) { return t; }, 0},
        {"smooth", Interpolation::smooth, [](double t) { return t * t * (3 - 2 * t); }, 1e-6},
        {"smoother", Interpolation::smoother, [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); }, 1e-6},
        {"smooth2", Interpolation::smooth2,
         [](double t) {
             // Smoothstep fed into itself: the first result b becomes the input of the second
             // pass.
             const double b = t * t * (3 - 2 * t);
             return b * b * (3 - 2 * b);
         },
         1e-6},
        {"sine", Interpolation::sine, [](double t) { return -(std::cos(PI * t) - 1) / 2; }, kTable},
        {"sineIn", Interpolation::sineIn, [](double t) { return 1 - std::cos(t * PI / 2); }, kTable},
        {"sineOut", Interpolation::sineOut, [](double t) { return std::sin(t * PI / 2); }, kTable},
        {"circle", Interpolation::circle,
         [](double t) {
             // Two quarter circles joined at 0.5, where the first root reaches 0 and the second
             // starts from 0.
             return t < 0.5 ? (1 - std::sqrt(1 - std::pow(2 * t, 2))) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
         },
         1e-6},
        {"circleIn", Interpolation::circleIn, [](double t) { return 1 - std::sqrt(1 - t * t); }, 1e-6},
        {"circleOut", Interpolation::circleOut, [](double t) { return std::sqrt(1 - std::pow(t - 1, 2)); }, 1e-6},
        {"pow2", Interpolation::pow2, [](double t) { return inOutPow(t, 2); }, 1e-6},
        {"pow3", Interpolation::pow3, [](double t) { return inOutPow(t, 3); }, 1e-6},
        {"pow4", Interpolation::pow4, [](double t) { return inOutPow(t, 4); }, 1e-6},
        {"pow5", Interpolation::pow5, [](double t) { return inOutPow(t, 5); }, 1e-6},
        {"pow2In", Interpolation::pow2In, [](double t) { return t * t; }, 1e-6},
        {"pow3In", Interpolation::pow3In, [](double t) { return t * t * t; }, 1e-6},
        {"pow4In", Interpolation::pow4In, [](double t) { return std::pow(t, 4); }, 1e-6},
        {"pow5In", Interpolation::pow5In, [](double t) { return std::pow(t, 5); }, 1e-6},
        {"pow2Out", Interpolation::pow2Out, [](double t) { return 1 - (1 - t) * (1 - t); }, 1e-6},
        {"pow3Out", Interpolation::pow3Out, [](double t) { return 1 - std::pow(1 - t, 3); }, 1e-6},
        {"pow4Out", Interpolation::pow4Out, [](double t) { return 1 - std::pow(1 - t, 4); }, 1e-6},
        {"pow5Out", Interpolation::pow5Out, [](double t) { return 1 - std::pow(1 - t, 5); }, 1e-6},
        {"pow2InInverse", Interpolation::pow2InInverse, [](double t) { return t < 1e-6 ? 0 : std::sqrt(t); }, 1e-6},
        {"pow2OutInverse", Interpolation::pow2OutInverse, [](double t) { return t < 1e-6 ? 0 : 1 - std::sqrt(1 - t); }, 1e-6},
        {"pow3InInverse", Interpolation::pow3InInverse, [](double t) { return std::cbrt(t); }, 1e-6},
        {"pow3OutInverse", Interpolation::pow3OutInverse, [](double t) { return 1 - std::cbrt(1 - t); }, 1e-6},
        {"swingIn", Interpolation::swingIn, [](double t) { return backIn(t, 2); }, 1e-6},
        {"swingOut", Interpolation::swingOut, [](double t) { return backOut(t, 2); }, 1e-6},
        {"swing", Interpolation::swing, [](double t) { return backInOut(t, 3); }, 1e-6},
        {"exp10In", Interpolation::exp10In, [](double t) { return expIn(t, 2, 10); }, 1e-6},
        {"exp10Out", Interpolation::exp10Out, [](double t) { return 1 - expIn(1 - t, 2, 10); }, 1e-6},
        {"exp5In", Interpolation::exp5In, [](double t) { return expIn(t, 2, 5); }, 1e-6},
        {"exp10", Interpolation::exp10,
         [](double t) { return t <= 0.5 ? expIn(2 * t, 2, 10) / 2 : 1 - expIn(2 - 2 * t, 2, 10) / 2; }, 1e-6},
    };
}

TEST(Interpolation, MatchesReferenceCurves) {
    for (const Reference& r : references()) {
        // 201 samples take in both ends and, at i = 100, the exact midpoint where the in-out
        // curves change formula.
        for (int i = 0; i <= 200; i++) {
            const float a = i / 200.0f;
            // The reference is evaluated at the rounded float a, not at i / 200.0, so the rounding
            // of the input is not counted as an error of the curve.
            const double want = r.f(static_cast<double>(a));
            const float got = r.curve.apply(a);
            if (r.tol == 0) {
                // An ASSERT leaves the whole test at the first mismatch, so curves later in the
                // table are not reported in that run.
                ASSERT_EQ(got, a) << r.name;
            } else {
                ASSERT_NEAR(got, want, r.tol) << r.name << " at " << a;
            }
        }
    }
}

TEST(Interpolation, EndPoints) {
    struct Case {
        const char* name;
        const Interpolation& curve;
        // True demands exactly 0 and 1 at the ends. False allows 2e-3, for curves whose arithmetic
        // or early cutoff may miss an end slightly.
        bool exactEnds;
    };
    const Case cases[] = {
        {"linear", Interpolation::linear, true},        {"smooth", Interpolation::smooth, true},
        {"smooth2", Interpolation::smooth2, true},      {"smoother", Interpolation::smoother, true},
        {"pow2", Interpolation::pow2, true},            {"pow3In", Interpolation::pow3In, true},
        {"pow4Out", Interpolation::pow4Out, true},      {"pow5", Interpolation::pow5, true},
        {"sine", Interpolation::sine, true},            {"sineIn", Interpolation::sineIn, false},
        {"sineOut", Interpolation::sineOut, true},      {"exp10", Interpolation::exp10, false},
        {"exp5In", Interpolation::exp5In, true},        {"exp10Out", Interpolation::exp10Out, true},
        {"circle", Interpolation::circle, true},        {"circleIn", Interpolation::circleIn, true},
        {"circleOut", Interpolation::circleOut, true},  {"elastic", Interpolation::elastic, false},
        {"elasticIn", Interpolation::elasticIn, false}, {"elasticOut", Interpolation::elasticOut, false},
        {"swing", Interpolation::swing, true},          {"swingIn", Interpolation::swingIn, true},
        {"swingOut", Interpolation::swingOut, true},    {"bounce", Interpolation::bounce, false},
        {"bounceIn", Interpolation::bounceIn, false},   {"bounceOut", Interpolation::bounceOut, false},
        {"pow2InInverse", Interpolation::pow2InInverse, true}, {"pow3OutInverse", Interpolation::pow3OutInverse, true},
    };
    for (const Case& c : cases) {
        if (c.exactEnds) {
            EXPECT_EQ(c.curve.apply(0.0f), 0.0f) << c.name;
            EXPECT_EQ(c.curve.apply(1.0f), 1.0f) << c.name;
        } else {
            EXPECT_NEAR(c.curve.apply(0.0f), 0.0f, 2e-3f) << c.name;
            EXPECT_NEAR(c.curve.apply(1.0f), 1.0f, 2e-3f) << c.name;
        }
    }
    // These curves are listed above as inexact, yet some of their ends are still exact and are
    // pinned one by one.
    EXPECT_EQ(Interpolation::elasticOut.apply(0), 0.0f);
    // From 0.99 upwards elasticIn returns 1 outright, even for 2, while 0.98 still goes through
    // the formula.
    EXPECT_EQ(Interpolation::elasticIn.apply(0.99f), 1.0f);
    EXPECT_EQ(Interpolation::elasticIn.apply(2), 1.0f);
    EXPECT_NE(Interpolation::elasticIn.apply(0.98f), 1.0f);
    EXPECT_EQ(Interpolation::bounceOut.apply(1), 1.0f);
    EXPECT_EQ(Interpolation::bounceIn.apply(0), 0.0f);
    EXPECT_EQ(Interpolation::smooth.apply(0.5f), 0.5f);
}

TEST(Interpolation, SharedInstancesAndAliases) {
    // Aliases must be the same object, not an equal copy, so addresses are compared.
    EXPECT_EQ(&Interpolation::fade, &Interpolation::smoother);
    EXPECT_EQ(&Interpolation::slowFast, &Interpolation::pow2In);
    EXPECT_EQ(&Interpolation::fastSlow, &Interpolation::pow2Out);
    // The casts reduce both sides to plain addresses, so the comparison does not depend on the
    // static types of the two curves.
    EXPECT_NE(static_cast<const void*>(&Interpolation::pow2), static_cast<const void*>(&Interpolation::pow2In));
    EXPECT_EQ(Interpolation::pow3Out.power, 3);
    EXPECT_EQ(Interpolation::swing.scale, 3.0f);  // given 1.5, doubled
    EXPECT_EQ(Interpolation::swingIn.scale, 2.0f);
    // The field already includes the factor PI and a sign, so it cannot be read as a plain count
    // of bounces.
    EXPECT_EQ(Interpolation::elastic.bounces, -7 * MathUtils::PI);
    EXPECT_EQ(Interpolation::elasticIn.bounces, 6 * MathUtils::PI);
    // min is value to the power -power: 2^-10 = 1/1024. scale is 1 / (1 - min), so for exp5Out
    // with 2^-5 = 1/32 it is 32/31.
    EXPECT_EQ(Interpolation::exp10.min, 1.0f / 1024);
    EXPECT_EQ(Interpolation::exp5Out.scale, 1 / (1 - 1.0f / 32));
    const auto w = Interpolation::bounce.getWidths();
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(w[0], 0.68f);
    EXPECT_EQ(w[3], 0.15f);
    EXPECT_EQ(Interpolation::bounceOut.getHeights()[1], 0.26f);
}

// Equality is exact here, with no tolerance: a curve built with the same arguments must run the
// same arithmetic as the shared one.
TEST(Interpolation, ConstructedMatchesShared) {
    const Interpolation::Exp e(2, 10);
    EXPECT_EQ(e.min, Interpolation::exp10.min);
    EXPECT_EQ(e.scale, Interpolation::exp10.scale);
    const Interpolation::ExpOut eo(2, 10);
    const Interpolation::SwingOut so(2);
    const Interpolation::BounceIn bi(4);
    for (int i = 0; i <= 50; i++) {
        const float a = i / 50.0f;
        EXPECT_EQ(eo.apply(a), Interpolation::exp10Out.apply(a));
        EXPECT_EQ(so.apply(a), Interpolation::swingOut.apply(a));
        EXPECT_EQ(bi.apply(a), Interpolation::bounceIn.apply(a));
    }
}

TEST(Interpolation, SpecialRanges) {
    // linear does not clamp its input, so extrapolated values pass through unchanged.
    EXPECT_EQ(Interpolation::linear.apply(-3.5f), -3.5f);
    EXPECT_EQ(Interpolation::linear.apply(7.0f), 7.0f);
    // The square root of 0.5e-6 would be about 7e-4, so an exact 0 shows that tiny inputs are cut
    // off.
    EXPECT_EQ(Interpolation::pow2InInverse.apply(0.5e-6f), 0.0f);
    // Without a clamp, 1.5 would take the root of a negative number and give NaN, and -1 would
    // give 1 - sqrt(2), about -0.41.
    EXPECT_EQ(Interpolation::pow2OutInverse.apply(1.5f), 1.0f);
    EXPECT_EQ(Interpolation::pow2OutInverse.apply(-1.0f), 0.0f);
    // Parity of the power decides the sign.
    for (float a : {0.1f, 0.7f, 1.3f, -0.4f}) {
        // a - 1 is negative below 1. An even power loses that sign and must be subtracted, an odd
        // power keeps it and is added: a = 0.1 gives 1 - 0.81 = 0.19 and 1 - 0.729 = 0.271. The
        // samples 1.3 and -0.4 show that neither curve clamps.
        EXPECT_FLOAT_EQ(Interpolation::pow2Out.apply(a), 1 - (a - 1) * (a - 1)) << a;
        EXPECT_FLOAT_EQ(Interpolation::pow3Out.apply(a), 1 + (a - 1) * (a - 1) * (a - 1)) << a;
    }
}

TEST(Interpolation, ApplyBetweenValues) {
    const Interpolation* curves[] = {&Interpolation::linear, &Interpolation::bounce, &Interpolation::elasticOut,
                                     &Interpolation::swingOut};
    for (const Interpolation* c : curves) {
        // With equal start and end the span is 0, so even a curve that overshoots must return
        // exactly 3.
        for (int i = 0; i <= 10; i++) EXPECT_EQ(c->apply(3.0f, 3.0f, i / 10.0f), 3.0f);
    }
    EXPECT_EQ(Interpolation::linear.apply(10, 20, 0.25f), 12.5f);
    const float a = 0.3f;
    // The span is 6 - (-4) = 10, and the start is added after scaling. Exact equality ties the
    // three-argument form to this order of operations.
    EXPECT_EQ(Interpolation::pow2.apply(-4, 6, a), Interpolation::pow2.apply(a) * 10 + -4);
}

// The piecewise curves must not jump where their pieces meet. (The bounce curves
// jump at their exact ends: the a == 1 shortcut lands mid-hop otherwise. The
// in-out elastic jumps from about 0 to about 1 at a = 0.5 by its formula.)
TEST(Interpolation, BounceAndElasticAreContinuous) {
    const Interpolation* curves[] = {&Interpolation::bounce, &Interpolation::bounceIn, &Interpolation::bounceOut,
                                     &Interpolation::elasticOut, &Interpolation::swing, &Interpolation::exp5};
    for (const Interpolation* c : curves) {
        // Samples run from 1/10000 to 9999/10000, which leaves out the exact ends. A limit of 0.01
        // per step permits slopes up to 100, so steep stretches pass but a real jump fails.
        float prev = c->apply(1 / 10000.0f);
        for (int i = 2; i < 10000; i++) {
            const float v = c->apply(i / 10000.0f);
            ASSERT_LT(std::fabs(v - prev), 0.01f) << i;
            prev = v;
        }
    }
    // Bounces touch the ground (1) between hops and never pass it.
    for (int i = 0; i <= 1000; i++) ASSERT_LE(Interpolation::bounceOut.apply(i / 1000.0f), 1.0f + 1e-6f);
}

TEST(Interpolation, BounceFailures) {
    // Values just outside the accepted range of 2 to 5, plus zero and a negative.
    for (int n : {1, 6, 0, -3}) {
        try {
            Interpolation::BounceOut b(n);
            ADD_FAILURE() << n;
        } catch (const ruv::ArgumentError& e) {
            EXPECT_EQ(e.getMessage(), String(u"bounces cannot be < 2 or > 5: ") + ruv::num::toString(n));
        }
        // Braces matter: Bounce(n) as a statement would declare a variable called n instead of
        // constructing a temporary.
        EXPECT_THROW(Interpolation::Bounce{n}, ruv::ArgumentError);
    }
    const float w3[] = {0.5f, 0.3f, 0.2f};
    const float h2[] = {1, 0.5f};
    try {
        Interpolation::BounceIn b(w3, h2);
        ADD_FAILURE();
    } catch (const ruv::ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"Must be the same number of widths and heights.");
    }
    // Empty arrays construct, and every apply on them is an index error.
    const Interpolation::Bounce empty{std::span<const float>(), std::span<const float>()};
    // Two empty arrays have matching lengths, so the constructor accepts them. 0.3 and 0.7
    // exercise both halves of the in-out curve.
    EXPECT_THROW(empty.apply(0.3f), ruv::IndexError);
    EXPECT_THROW(empty.apply(0.7f), ruv::IndexError);
}

TEST(Interpolation, CallerArraysAreKeptByReference) {
    float widths[] = {1.0f, 0.5f};
    float heights[] = {1.0f, 0.25f};
    // The curve keeps a view of these arrays, so they must outlive it, and later writes change its
    // results.
    const Interpolation::BounceOut b(widths, heights);
    EXPECT_EQ(b.getWidths().data(), widths);
    const float before = b.apply(0.2f);
    heights[0] = 0.5f;
    EXPECT_NE(b.apply(0.2f), before);
}

TEST(Interpolation, ApplyAllocatesNothing) {
    // Opened before the first apply, so allocations made on first use would be counted too.
    ruv::test::AllocScope scope;
    float s = 0;
    for (int i = 0; i <= 100; i++) {
        const float a = i / 100.0f;
        s += Interpolation::elastic.apply(a) + Interpolation::bounce.apply(a) + Interpolation::exp10.apply(0, 5, a) +
             Interpolation::sine.apply(a);
    }
    EXPECT_EQ(scope.count(), 0);
    // Using the sum keeps the curve calls from being discarded as unused work.
    EXPECT_TRUE(std::isfinite(s));
}

}  // namespace

}  // namespace test_interpolation
