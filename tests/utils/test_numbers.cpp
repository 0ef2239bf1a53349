/*
 * Pins the Java-style number rules: narrowing, rounding, wrapping integer arithmetic, and the text
 * forms of numbers with their parsing. Most tests walk a table of inputs and expected results
 * chosen at the edges, where plain C++ would give another result or none that is defined. Printing
 * and parsing are also run against each other on seeded random values, and hexadecimal texts
 * against a table of stored bit patterns.
 */
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/utils/hex_float_vectors.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <limits>
#include <random>

namespace test_numbers {

using namespace ruv;
using namespace ruv::num;

namespace {
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

TEST(Numbers, SaturatingConversions) {
    // Out-of-range values clamp to the nearest limit and NaN becomes 0, where a plain C++ cast
    // would be undefined. The int minimum is spelled as a subtraction because 2147483648 does not
    // fit an int literal.
    struct Case {
        float in;
        int32_t asInt;
        int64_t asLong;
    } cases[] = {
        {0.f, 0, 0},
        {-0.f, 0, 0},
        {1.9f, 1, 1},
        {-1.9f, -1, -1},
        {2147483520.f, 2147483520, 2147483520LL},  // largest float below 2^31
        {2147483648.f, 2147483647, 2147483648LL},
        {-2147483648.f, -2147483647 - 1, -2147483648LL},
        {-3e9f, -2147483647 - 1, -3000000000LL},
        {1e20f, 2147483647, 9223372036854775807LL},
        {-1e20f, -2147483647 - 1, -9223372036854775807LL - 1},
        {kInf, 2147483647, 9223372036854775807LL},
        {-kInf, -2147483647 - 1, -9223372036854775807LL - 1},
        {kNaN, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(f2i(c.in), c.asInt) << c.in;
        EXPECT_EQ(f2l(c.in), c.asLong) << c.in;
        // Widening a float to double is exact, so d2i must agree with the column for f2i.
        EXPECT_EQ(d2i(static_cast<double>(c.in)), c.asInt) << c.in;
    }
    // Narrowing integers keeps the low bits instead of clamping: 70000 - 65536 = 4464, and 300 -
    // 256 = 44.
    EXPECT_EQ(i2s(70000), 4464);
    EXPECT_EQ(i2b(300), 44);
    EXPECT_EQ(l2i(0x1'0000'0005LL), 5);
}

TEST(Numbers, JavaRound) {
    // Ties go up, towards positive infinity: -2.5 gives -2 and 2.5 gives 3. Adding 0.5 in float
    // and taking the floor fails on some of these rows: 0.49999997 + 0.5 rounds to 1.0, and
    // 8388609 + 0.5 rounds to 8388610.
    struct Case {
        float in;
        int32_t out;
    } cases[] = {
        {-2.5f, -2}, {2.5f, 3}, {-0.5f, 0}, {0.49999997f, 0}, {-1.5f, -1}, {1.4999999f, 1},
        {8388609.f, 8388609}, {-8388609.f, -8388609}, {3e9f, 2147483647}, {kNaN, 0}, {-kInf, -2147483647 - 1},
    };
    for (const auto& c : cases) EXPECT_EQ(num::round(c.in), c.out) << c.in;
    // The largest double below 0.5; adding 0.5 to it in double arithmetic would already give 1.0.
    EXPECT_EQ(num::round(0.49999999999999994), 0);
    EXPECT_EQ(num::round(-2.5), -2);
    // 2^52 + 1, where doubles are 1 apart, so a sum with 0.5 cannot be held and would round to the
    // even neighbour.
    EXPECT_EQ(num::round(4503599627370497.0), 4503599627370497LL);
}

TEST(Numbers, MinMaxWithNaNAndSignedZero) {
    // NaN wins from either side, unlike in std::fmin and std::fmax, which return the other
    // operand.
    EXPECT_TRUE(std::isnan(fmin(kNaN, 1.f)));
    EXPECT_TRUE(std::isnan(fmax(1.f, kNaN)));
    // The sign bit is read because -0.0 == 0.0 holds, so a comparison could not tell which zero
    // came back.
    EXPECT_TRUE(std::signbit(fmin(0.f, -0.f)));
    EXPECT_TRUE(std::signbit(fmin(-0.f, 0.f)));
    EXPECT_FALSE(std::signbit(fmax(-0.f, 0.f)));
    EXPECT_EQ(fmin(-1.f, 2.f), -1.f);
}

TEST(Numbers, WrappingShiftsAndDivision) {
    constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
    EXPECT_EQ(wadd(2147483647, 1), MIN);
    EXPECT_EQ(wmul(65536, 65536), 0);
    EXPECT_EQ(wneg(MIN), MIN);
    // Zeros are shifted in from the left, so 32 - 28 = 4 one bits remain, which is 15.
    EXPECT_EQ(ushr(-1, 28), 15);
    EXPECT_EQ(shl(1, 33), 2);  // counts masked to 5 bits
    // For 64-bit values the count is masked to 6 bits: 64 becomes 0 and the value is unchanged.
    EXPECT_EQ(ushr(int64_t{-1}, 64), -1);
    // The true quotient 2^31 does not fit, and the plain C++ division is undefined, so idiv has to
    // wrap to MIN.
    EXPECT_EQ(idiv(MIN, -1), MIN);
    EXPECT_EQ(imod(MIN, -1), 0);
    // Division truncates towards zero and the remainder takes the sign of the dividend: -3 x 2 +
    // -1 = -7.
    EXPECT_EQ(idiv(-7, 2), -3);
    EXPECT_EQ(imod(-7, 2), -1);
    EXPECT_THROW(idiv(1, 0), ArithmeticError);
    EXPECT_THROW(lmod(1, 0), ArithmeticError);
    try {
        idiv(1, 0);
    } catch (const ArithmeticError& e) {
        EXPECT_EQ(e.getMessage(), String(u"/ by zero"));
    }
}

TEST(Numbers, FloatTextForms) {
    // Plain decimals are used from 0.001 up to, but not including, 10^7; outside that range the E
    // form takes over, as 1.0E-4 and 1.0E7 show. At least one digit follows the point.
    struct Case {
        float in;
        const char* text;
    } cases[] = {
        {1.f, "1.0"}, {-1.f, "-1.0"}, {0.f, "0.0"}, {-0.f, "-0.0"}, {0.001f, "0.001"}, {1.0E-4f, "1.0E-4"},
        {1.0E7f, "1.0E7"}, {9999999.f, "9999999.0"}, {123456.78f, "123456.78"}, {0.1f, "0.1"},
        {3.4028235E38f, "3.4028235E38"}, {1.4E-45f, "1.4E-45"}, {kNaN, "NaN"}, {kInf, "Infinity"},
        {-kInf, "-Infinity"}, {0.61f, "0.61"}, {1.25E-3f, "0.00125"}, {1.2345E10f, "1.2345E10"},
    };
    for (const auto& c : cases) EXPECT_EQ(toStdString(c.in), c.text);
    EXPECT_EQ(toStdString(0.1), "0.1");
    EXPECT_EQ(toStdString(1e21), "1.0E21");
    EXPECT_EQ(toStdString(100.0), "100.0");
    EXPECT_EQ(toString(int64_t{-9223372036854775807LL - 1}), String(u"-9223372036854775808"));
    EXPECT_EQ(toHexString(-1), String(u"ffffffff"));
}

// Any float prints as text that reads back to the same float, whatever the C locale.
TEST(Numbers, FloatTextRoundTripsInAnyLocale) {
    // Czech writes a decimal comma, so printing or parsing that followed the C locale would show
    // up here.
    const char* locales[] = {"C", "cs_CZ.UTF-8"};
    std::mt19937 gen(1234);
    for (const char* loc : locales) {
        // When the locale is missing, setlocale returns null and changes nothing, so the loop
        // still runs under the current one.
        bool switched = std::setlocale(LC_ALL, loc) != nullptr;
        if (!switched && std::string(loc) != "C") {
            std::printf("locale %s not available; run scripts/setup.sh\n", loc);
        }
        for (int i = 0; i < 20000; ++i) {
            // Random bits reach subnormals, infinities and both signs. NaNs are skipped because
            // their payload is not part of the text.
            float f = intBitsToFloat(static_cast<int32_t>(gen()));
            if (std::isnan(f)) continue;
            String text = toString(f);
            EXPECT_EQ(text.indexOf(u','), -1) << text;
            float back = parseFloat(text);
            ASSERT_EQ(floatToRawIntBits(back), floatToRawIntBits(f)) << text;
            double d = std::ldexp(static_cast<double>(gen()), -static_cast<int>(gen() % 80));
            ASSERT_EQ(parseDouble(toString(d)), d);
        }
        // The locale belongs to the whole process, so it is put back before other code runs.
        std::setlocale(LC_ALL, "C");
    }
}

TEST(Numbers, ParsingFollowsJavaGrammar) {
    // Outer spaces and an f or D suffix are accepted, a decimal comma and the C spellings inf and
    // nan are not. Too large a value is no error but gives infinity, and too small a one gives 0.
    struct Case {
        const char16_t* in;
        bool ok;
        double value;
    } cases[] = {
        {u"1", true, 1},       {u"+1.5", true, 1.5},   {u" -2e3 ", true, -2000}, {u"1.", true, 1},
        {u".5", true, 0.5},    {u"2f", true, 2},       {u"2D", true, 2},         {u"1e", false, 0},
        {u"", false, 0},       {u"-", false, 0},       {u"inf", false, 0},       {u"nan", false, 0},
        {u"1,5", false, 0},    {u"0x10", false, 0},    {u"1e400", true, HUGE_VAL}, {u"-1e400", true, -HUGE_VAL},
        {u"1e-400", true, 0},  {u"Infinity", true, HUGE_VAL},
    };
    for (const auto& c : cases) {
        auto v = tryParseDouble(c.in);
        EXPECT_EQ(v.has_value(), c.ok) << String(c.in);
        if (v && c.ok) {
            EXPECT_EQ(*v, c.value) << String(c.in);
        }
    }
    EXPECT_TRUE(std::isnan(parseFloat(u"NaN")));
    // 1e39 would fit a double but is above the float maximum of about 3.4e38.
    EXPECT_EQ(parseFloat(u"1e39"), kInf);
    EXPECT_THROW(parseFloat(u"abc"), NumberFormatError);
    EXPECT_EQ(parseInt(u"-2147483648"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(parseInt(u"+7"), 7);
    EXPECT_EQ(parseInt(u"ff", 16), 255);
    EXPECT_EQ(parseLong(u"9223372036854775807"), std::numeric_limits<int64_t>::max());
    // Unlike the floating parsers, parseInt does not trim: "1 " fails. The first entry is one
    // above the int maximum.
    const char16_t* bad[] = {u"2147483648", u"", u"-", u"1 ", u"12a", u"--1"};
    for (auto b : bad) EXPECT_THROW(parseInt(b), NumberFormatError) << String(b);
    EXPECT_THROW(parseLong(u"9223372036854775808"), NumberFormatError);
    try {
        parseInt(u"x1");
    } catch (const NumberFormatError& e) {
        EXPECT_EQ(e.getMessage(), String(u"For input string: \"x1\""));
    }
}

// Hexadecimal floating texts against the JDK: fixed edge cases (rounding at the last
// bit, subnormals, overflow, a huge exponent, suffixes, malformed forms) and 400 seeded
// random texts, each with the bits Double.parseDouble and Float.parseFloat gave.
TEST(Numbers, HexadecimalTextsParseAsTheJdkDoes) {
    for (const auto& v : hex_float_vectors::VECTORS) {
        SCOPED_TRACE(v.text);
        const String text = String::fromUtf8(v.text);
        std::optional<double> d = tryParseDouble(text.view());
        // The float is parsed from the text, not narrowed from d, since rounding twice can differ
        // in the last bit.
        std::optional<float> f = tryParseFloat(text.view());
        ASSERT_EQ(d.has_value(), v.isNumber);
        ASSERT_EQ(f.has_value(), v.isNumber);
        // Both optionals are empty here, so the loop must move on before they are dereferenced.
        if (!v.isNumber) {
            EXPECT_THROW(parseDouble(text), NumberFormatError);
            continue;
        }
        EXPECT_EQ(std::bit_cast<uint64_t>(*d), v.doubleBits);
        EXPECT_EQ(std::bit_cast<uint32_t>(*f), v.floatBits);
        EXPECT_EQ(std::bit_cast<uint64_t>(parseDouble(text)), v.doubleBits);
    }
    EXPECT_EQ(parseFloat(u"0x1p3"), 8.0f);
}

}  // namespace test_numbers
