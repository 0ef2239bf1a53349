// Colour values: clamping, packing, decoding, hex text, HSV and the named table.
#include "engine/graphics/Color.h"
#include "engine/graphics/Colors.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace test_color {

using ruv::String;
using ruv::graphics::Color;
using ruv::graphics::Colors;

namespace {

// Comparing bits keeps apart what float comparison treats as equal, such as 0x80000000 (-0.0) and
// 0.
uint32_t bitsOf(float f) { return std::bit_cast<uint32_t>(f); }
// Hex literals above 0x7FFFFFFF are unsigned; the cast keeps the bits and gives the signed type
// the packed values use.
int32_t i32(uint32_t v) { return static_cast<int32_t>(v); }

// Equality is exact, so callers pass values that floats hold exactly, or write the same division
// the decoder does, as in 128.0f / 255.0f. A NaN would fail here, since it equals nothing.
void expectComponents(const Color& c, float r, float g, float b, float a) {
    EXPECT_EQ(c.r, r);
    EXPECT_EQ(c.g, g);
    EXPECT_EQ(c.b, b);
    EXPECT_EQ(c.a, a);
}

TEST(Color, ConstructorsClampButCopiesDoNot) {
    expectComponents(Color(), 0, 0, 0, 0);
    expectComponents(Color(1.5f, -1.0f, 0.5f, 1.0f), 1, 0, 0.5f, 1);
    Color raw;
    // Writing the fields directly goes round the clamp of the constructor, which is how the tests
    // get out-of-range colours.
    raw.r = 2.0f;
    raw.g = -3.0f;
    expectComponents(Color(raw), 2.0f, -3.0f, 0, 0);
    Color target;
    // Setting from another colour copies as is, while setting from four floats a few lines down
    // clamps.
    target.set(raw);
    expectComponents(target, 2.0f, -3.0f, 0, 0);
    target.set(2.0f, -3.0f, 0.25f, 7.0f);
    expectComponents(target, 1, 0, 0.25f, 1);
    // clamp keeps a NaN.
    Color nan;
    nan.r = std::numeric_limits<float>::quiet_NaN();
    nan.clamp();
    EXPECT_TRUE(std::isnan(nan.r));
}

TEST(Color, ArithmeticClampsAllFourComponents) {
    Color c(0.5f, 0.5f, 0.5f, 0.5f);
    // Red and alpha reach 0.5 + 0.75 = 1.25 and are cut to 1.
    c.add(Color(0.75f, 0.25f, 0.0f, 0.75f));
    expectComponents(c, 1, 0.75f, 0.5f, 1);
    // Green goes to 0.75 - 1 and alpha to 1 - 1.5; both stop at 0.
    c.sub(0.5f, 1.0f, 0.25f, 1.5f);
    expectComponents(c, 0.5f, 0, 0.25f, 0);
    // The setter returns the colour itself, so the product works on the values just set: red 0.5 *
    // 4 = 2 is cut to 1, green 0.25 * 4 is exactly 1.
    c.set(0.5f, 0.25f, 1.0f, 1.0f).mul(4.0f);
    expectComponents(c, 1, 1, 1, 1);
    c.set(0.5f, 0.25f, 1.0f, 1.0f).mul(Color(0.5f, 0.5f, 0.5f, 0.5f));
    expectComponents(c, 0.25f, 0.125f, 0.5f, 0.5f);
    // Alpha and the colours are clamped alike after the product: 0.25 * -1 gives 0, while 0.125 *
    // 2 stays 0.25.
    c.mul(-1.0f, 2.0f, 1.0f, 1.0f);
    expectComponents(c, 0, 0.25f, 0.5f, 0.5f);
    c.set(0, 0, 0, 0).lerp(Color::WHITE, 0.25f);
    expectComponents(c, 0.25f, 0.25f, 0.25f, 0.25f);
    // The factor itself is not limited to 1: red runs to 0.25 + 2 * 0.75 = 1.75 and green to 0.25
    // - 2 * 0.25 = -0.25, and only the results are clamped.
    c.lerp(1.0f, 0.0f, 1.0f, 1.0f, 2.0f);
    expectComponents(c, 1, 0, 1, 1);
    // premultiplyAlpha does not clamp.
    Color over;
    over.r = 2.0f;
    over.g = 0.5f;
    over.b = -1.0f;
    over.a = 0.5f;
    // Red, green and blue are halved by the alpha of 0.5, and alpha itself stays. Blue keeps its
    // -0.5.
    over.premultiplyAlpha();
    expectComponents(over, 1.0f, 0.25f, -0.5f, 0.5f);
}

// Expected values worked out by hand and checked with a Python model of the 32-bit
// arithmetic: (int)(x * k) truncates in single precision, nothing is masked.
TEST(Color, PackingTable) {
    // The packed columns are unsigned so that they can be written in plain hex. In intBits alpha
    // is the top byte and red the lowest, the reverse of rgba8888.
    struct Case {
        float r, g, b, a;
        uint32_t intBits, rgba8888, argb8888, rgb888, rgb565, rgba4444;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The fifth row shows the byte orders best: the components become 0x33, 0x66, 0x99 and 0xCC,
    // packed as 0xCC996633 in intBits and as 0x336699CC in rgba8888.
    const Case cases[] = {
        {0, 0, 0, 0, 0x00000000u, 0x00000000u, 0x00000000u, 0x000000u, 0x0000u, 0x0000u},
        {1, 1, 1, 1, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFu, 0xFFFFu, 0xFFFFu},
        {1, 0, 0, 1, 0xFF0000FFu, 0xFF0000FFu, 0xFFFF0000u, 0xFF0000u, 0xF800u, 0xF00Fu},
        {0.5f, 0.5f, 0.5f, 1, 0xFF7F7F7Fu, 0x7F7F7FFFu, 0xFF7F7F7Fu, 0x7F7F7Fu, 0x7BEFu, 0x777Fu},
        // 0.6 * 15 = 9.0000004 truncates to 9, 0.2 * 31 = 6.2 to 6.
        {0.2f, 0.4f, 0.6f, 0.8f, 0xCC996633u, 0x336699CCu, 0xCC336699u, 0x336699u, 0x3332u, 0x369Cu},
        // 1.01 * 255 = 257.55 -> 257 spills into the next byte up.
        {0, 1.01f, 0, 1, 0xFF010100u, 0x010100FFu, 0xFF010100u, 0x010100u, 0x07E0u, 0x0F0Fu},
        // -1 * 255 = -255 sets every bit above its channel.
        {0, -1, 0, 0, 0xFFFF0100u, 0xFF010000u, 0xFFFF0100u, 0xFFFF0100u, 0xFFFFF820u, 0xFFFFF100u},
        // NaN packs as 0; a huge alpha saturates to 0x7fffffff before the shift.
        {nan, 0, 0, 1e10f, 0xFF000000u, 0x7FFFFFFFu, 0xFF000000u, 0x000000u, 0x0000u, 0x7FFFFFFFu},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.r << "," << t.g << "," << t.b << "," << t.a);
        // Filled field by field, because the constructor would clamp 1.01, -1 and the huge alpha
        // before they could be packed.
        Color c;
        c.r = t.r;
        c.g = t.g;
        c.b = t.b;
        c.a = t.a;
        EXPECT_EQ(static_cast<uint32_t>(c.toIntBits()), t.intBits);
        // The float form clears bit 24, the lowest bit of alpha. That bit belongs to the exponent
        // of the float, so with it at 0 the exponent can never be all ones and the result is never
        // a NaN.
        EXPECT_EQ(bitsOf(c.toFloatBits()), t.intBits & 0xFEFFFFFFu);
        EXPECT_EQ(bitsOf(Color::toFloatBits(t.r, t.g, t.b, t.a)), t.intBits & 0xFEFFFFFFu);
        EXPECT_EQ(static_cast<uint32_t>(Color::rgba8888(c)), t.rgba8888);
        EXPECT_EQ(static_cast<uint32_t>(Color::rgba8888(t.r, t.g, t.b, t.a)), t.rgba8888);
        EXPECT_EQ(static_cast<uint32_t>(Color::argb8888(c)), t.argb8888);
        // Here alpha comes first in the argument list, unlike in rgba8888 above.
        EXPECT_EQ(static_cast<uint32_t>(Color::argb8888(t.a, t.r, t.g, t.b)), t.argb8888);
        EXPECT_EQ(static_cast<uint32_t>(Color::rgb888(c)), t.rgb888);
        EXPECT_EQ(static_cast<uint32_t>(Color::rgb565(c)), t.rgb565);
        EXPECT_EQ(static_cast<uint32_t>(Color::rgba4444(c)), t.rgba4444);
    }
    // 0.5 * 255 = 127.5 is cut to 127, not rounded to 128.
    EXPECT_EQ(Color::alpha(0.5f), 127);
    // Luminance fills the upper byte and alpha the lower one, 255 and 127.
    EXPECT_EQ(Color::luminanceAlpha(1.0f, 0.5f), 0xFF7F);
    // Integer components are given as red, green, blue, alpha, and red lands in the lowest byte.
    EXPECT_EQ(static_cast<uint32_t>(Color::toIntBits(0x12, 0x34, 0x56, 0xFF)), 0xFF563412u);
    EXPECT_EQ(static_cast<uint32_t>(Color::toIntBits(256, 0, 0, 0)), 0x100u);  // not masked
    // Same components as two lines up, with alpha 0xFF reduced to 0xFE.
    EXPECT_EQ(bitsOf(Color::toFloatBits(0x12, 0x34, 0x56, 0xFF)), 0xFE563412u);
}

TEST(Color, WhiteFloatBits) {
    EXPECT_EQ(bitsOf(Color::WHITE_FLOAT_BITS), 0xFEFFFFFFu);
    EXPECT_EQ(bitsOf(Color::WHITE.toFloatBits()), 0xFEFFFFFFu);
    Color back;
    Color::abgr8888ToColor(back, Color::WHITE_FLOAT_BITS);
    // The float holds alpha 254, yet decoding has to give exactly 1, or white would turn slightly
    // transparent on the way.
    expectComponents(back, 1, 1, 1, 1);
    // The packed form loses alpha's lowest bit; 254 reads back as 255.
    const int alphas[][2] = {{0, 0}, {1, 0}, {127, 126}, {128, 128}, {252, 252}, {253, 252}, {254, 255}, {255, 255}};
    for (const auto& [alpha, expected] : alphas) {
        Color c(0.25f, 0.5f, 0.75f, static_cast<float>(alpha) / 255.0f);
        Color::abgr8888ToColor(back, c.toFloatBits());
        EXPECT_EQ(Color::alpha(back.a), expected) << alpha;
        // Blue loses nothing to the cleared bit; 0.75 * 255 = 191.25 is simply cut to 191.
        EXPECT_EQ(back.b, 191.0f / 255.0f);
    }
}

TEST(Color, DecodersDivideAndKeepWhatTheyDoNotSet) {
    // The alpha of 0.5 is a marker: the 565 and 888 formats carry none, so it has to survive both
    // decoders.
    Color c(0, 0, 0, 0.5f);
    // Puts 31 in the five red bits, 32 in the six green bits and 3 in the five blue bits, so the
    // divisors are 31, 63 and 31.
    Color::rgb565ToColor(c, 0xF800 | (32 << 5) | 3);
    expectComponents(c, 1, 32.0f / 63.0f, 3.0f / 31.0f, 0.5f);
    Color::rgb888ToColor(c, 0x11FF8000);  // the top byte is ignored
    expectComponents(c, 1, 128.0f / 255.0f, 0, 0.5f);
    // One hex digit for each component, divided by 15; the last one now replaces the marker alpha.
    Color::rgba4444ToColor(c, 0x1234);
    expectComponents(c, 1.0f / 15.0f, 2.0f / 15.0f, 3.0f / 15.0f, 4.0f / 15.0f);
    // The same word is read in three orders. Its bytes 80, FF, 00, 40 are red to alpha here, alpha
    // first and then red in argb8888, and alpha, blue, green, red in abgr8888.
    Color::rgba8888ToColor(c, i32(0x80FF0040u));
    expectComponents(c, 128.0f / 255.0f, 1, 0, 64.0f / 255.0f);
    Color::argb8888ToColor(c, i32(0x80FF0040u));
    expectComponents(c, 1, 0, 64.0f / 255.0f, 128.0f / 255.0f);
    Color::abgr8888ToColor(c, i32(0x80FF0040u));
    expectComponents(c, 64.0f / 255.0f, 0, 1, 128.0f / 255.0f);
    // The constructor and set read a single integer as rgba8888, with alpha in the lowest byte.
    expectComponents(Color(i32(0xFF000080u)), 1, 0, 0, 128.0f / 255.0f);
    c.set(i32(0x00FF00FFu));
    expectComponents(c, 0, 1, 0, 1);
}

// Decoding then encoding gives every byte back, in every channel.
TEST(Color, EveryByteRoundTrips) {
    for (int v = 0; v < 256; v++) {
        // Neighbouring bytes get different values, so bits that stray into the next channel are
        // noticed: v = 1 gives 01, FE, 5B, 01.
        const int32_t packed = (v << 24) | ((255 - v) << 16) | ((v ^ 0x5A) << 8) | v;
        Color c(packed);
        // Packing truncates, so v / 255 * 255 must not come out just below v, or the byte would
        // drop by one.
        EXPECT_EQ(Color::rgba8888(c), packed);
        Color::argb8888ToColor(c, packed);
        EXPECT_EQ(Color::argb8888(c), packed);
        Color::abgr8888ToColor(c, packed);
        // Compared through the integer form, because the float form would lose the lowest bit of
        // alpha.
        EXPECT_EQ(c.toIntBits(), packed);
    }
    // Every seventh value is enough of a sample; as 7 is odd, the steps still reach every pattern
    // of the low bits.
    for (int v = 0; v < 0x10000; v += 7) {
        Color c;
        Color::rgb565ToColor(c, v);
        EXPECT_EQ(Color::rgb565(c), v);
        Color::rgba4444ToColor(c, v);
        EXPECT_EQ(Color::rgba4444(c), v);
    }
}

TEST(Color, EqualsHashAndText) {
    const Color half(0.5f, 0, 0, 1);
    // 0.501 * 255 = 127.755 is cut to 127 just like 0.5, while 0.51 * 255 = 130.05 gives 130.
    const Color nearly(0.501f, 0, 0, 1);
    EXPECT_EQ(half, nearly);  // both pack to red 127
    // Equality looks at the packed bytes and the hash at the float bits, so two equal colours can
    // have different hashes.
    EXPECT_NE(half.hashCode(), nearly.hashCode());
    EXPECT_NE(half, Color(0.51f, 0, 0, 1));
    // Values worked out with 31-based hashing of the float bits.
    EXPECT_EQ(Color::WHITE.hashCode(), -536870912);
    EXPECT_EQ(half.hashCode(), -1602224128);
    EXPECT_EQ(nearly.hashCode(), -1102420521);
    Color negativeZero;
    negativeZero.r = -0.0f;
    // The bits of -0.0 are 0x80000000, so the hash has to treat it as plain 0 to give the same
    // result.
    EXPECT_EQ(negativeZero.hashCode(), Color().hashCode());
    EXPECT_EQ(negativeZero.hashCode(), 0);

    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1).toString(), u"7f7f7fff");
    EXPECT_EQ(Color::CLEAR.toString(), u"00000000");
    EXPECT_EQ(Color::RED.toString(), u"ff0000ff");
    // The text is the rgba8888 value in lowercase hex, filled up with zeros to eight digits.
    EXPECT_EQ(Color(0, 0, 0, 1).toString(), u"000000ff");
    Color negative;
    negative.g = -1.0f;
    // Nothing is clamped for the text either: -1 in green sets the bits above it, as in the
    // packing table.
    EXPECT_EQ(negative.toString(), u"ff010000");
    EXPECT_EQ(ruv::valueToString(Color::BLUE), u"0000ffff");
    const Color copy = Color::SKY.cpy();
    EXPECT_EQ(copy, Color::SKY);
}

TEST(Color, ValueOfParsesHex) {
    struct Case {
        const char16_t* text;
        float r, g, b, a;
    };
    // Alpha is read only when exactly eight digits remain after an optional #; with any other
    // length from six up it is 1.
    const Case cases[] = {
        {u"#ff000080", 1, 0, 0, 128.0f / 255.0f},
        {u"00ff00", 0, 1, 0, 1},
        {u"#00FF00", 0, 1, 0, 1},
        {u"0a141e28", 10.0f / 255.0f, 20.0f / 255.0f, 30.0f / 255.0f, 40.0f / 255.0f},
        {u"1234567", 0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1},      // 7 digits: alpha 1
        {u"#123456789", 0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1},   // 9 digits: alpha 1
        {u"12345678zz", 0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 1},   // the rest is never read
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(String(t.text).toUtf8());
        expectComponents(Color::valueOf(t.text), t.r, t.g, t.b, t.a);
    }
    Color into(0.1f, 0.1f, 0.1f, 0.1f);
    // The second form writes into the colour it is given and returns that one, replacing the old
    // alpha even when the text has none.
    EXPECT_EQ(&Color::valueOf(u"ffffff", into), &into);
    expectComponents(into, 1, 1, 1, 1);

    // With fewer than six digits there is no complete blue pair to read, so the failure is one of
    // index and not of number format.
    for (const char16_t* text : {u"", u"#", u"fffff", u"#12345"}) {
        EXPECT_THROW(Color::valueOf(text), ruv::IndexError) << String(text).toUtf8();
    }
    // Long enough, but one of the pairs is not a hex number. A blank counts as a wrong character
    // too.
    for (const char16_t* text : {u"gg0000", u"00 000", u"#0000zz"}) {
        EXPECT_THROW(Color::valueOf(text), ruv::NumberFormatError) << String(text).toUtf8();
    }
}

// Reference values from Python's colorsys.hsv_to_rgb(h / 360 % 1, s, v).
TEST(Color, FromHsvMatchesColorsys) {
    struct Case {
        float h, s, v, r, g, b;
    };
    // Hues outside 0..360 wrap round: -60 gives the rows of 300, 420 those of 60 and 720 those of
    // 0. Hue 30 with s 0.5 and v 1 is halfway to yellow: red is 1, blue 1 * (1 - 0.5) = 0.5, and
    // green lies midway at 0.75.
    const Case cases[] = {
    {0.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {0.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {0.0f, 0.5f, 0.25f, 0.2500000f, 0.1250000f, 0.1250000f},
    {0.0f, 0.5f, 1.0f, 1.0000000f, 0.5000000f, 0.5000000f},
    {0.0f, 1.0f, 0.25f, 0.2500000f, 0.0000000f, 0.0000000f},
    {0.0f, 1.0f, 1.0f, 1.0000000f, 0.0000000f, 0.0000000f},
    {30.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {30.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {30.0f, 0.5f, 0.25f, 0.2500000f, 0.1875000f, 0.1250000f},
    {30.0f, 0.5f, 1.0f, 1.0000000f, 0.7500000f, 0.5000000f},
    {30.0f, 1.0f, 0.25f, 0.2500000f, 0.1250000f, 0.0000000f},
    {30.0f, 1.0f, 1.0f, 1.0000000f, 0.5000000f, 0.0000000f},
    {59.5f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {59.5f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {59.5f, 0.5f, 0.25f, 0.2500000f, 0.2489583f, 0.1250000f},
    {59.5f, 0.5f, 1.0f, 1.0000000f, 0.9958333f, 0.5000000f},
    {59.5f, 1.0f, 0.25f, 0.2500000f, 0.2479167f, 0.0000000f},
    {59.5f, 1.0f, 1.0f, 1.0000000f, 0.9916667f, 0.0000000f},
    {60.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {60.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {60.0f, 0.5f, 0.25f, 0.2500000f, 0.2500000f, 0.1250000f},
    {60.0f, 0.5f, 1.0f, 1.0000000f, 1.0000000f, 0.5000000f},
    {60.0f, 1.0f, 0.25f, 0.2500000f, 0.2500000f, 0.0000000f},
    {60.0f, 1.0f, 1.0f, 1.0000000f, 1.0000000f, 0.0000000f},
    {90.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {90.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {90.0f, 0.5f, 0.25f, 0.1875000f, 0.2500000f, 0.1250000f},
    {90.0f, 0.5f, 1.0f, 0.7500000f, 1.0000000f, 0.5000000f},
    {90.0f, 1.0f, 0.25f, 0.1250000f, 0.2500000f, 0.0000000f},
    {90.0f, 1.0f, 1.0f, 0.5000000f, 1.0000000f, 0.0000000f},
    {120.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {120.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {120.0f, 0.5f, 0.25f, 0.1250000f, 0.2500000f, 0.1250000f},
    {120.0f, 0.5f, 1.0f, 0.5000000f, 1.0000000f, 0.5000000f},
    {120.0f, 1.0f, 0.25f, 0.0000000f, 0.2500000f, 0.0000000f},
    {120.0f, 1.0f, 1.0f, 0.0000000f, 1.0000000f, 0.0000000f},
    {150.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {150.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {150.0f, 0.5f, 0.25f, 0.1250000f, 0.2500000f, 0.1875000f},
    {150.0f, 0.5f, 1.0f, 0.5000000f, 1.0000000f, 0.7500000f},
    {150.0f, 1.0f, 0.25f, 0.0000000f, 0.2500000f, 0.1250000f},
    {150.0f, 1.0f, 1.0f, 0.0000000f, 1.0000000f, 0.5000000f},
    {180.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {180.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {180.0f, 0.5f, 0.25f, 0.1250000f, 0.2500000f, 0.2500000f},
    {180.0f, 0.5f, 1.0f, 0.5000000f, 1.0000000f, 1.0000000f},
    {180.0f, 1.0f, 0.25f, 0.0000000f, 0.2500000f, 0.2500000f},
    {180.0f, 1.0f, 1.0f, 0.0000000f, 1.0000000f, 1.0000000f},
    {200.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {200.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {200.0f, 0.5f, 0.25f, 0.1250000f, 0.2083333f, 0.2500000f},
    {200.0f, 0.5f, 1.0f, 0.5000000f, 0.8333333f, 1.0000000f},
    {200.0f, 1.0f, 0.25f, 0.0000000f, 0.1666667f, 0.2500000f},
    {200.0f, 1.0f, 1.0f, 0.0000000f, 0.6666667f, 1.0000000f},
    {240.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {240.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {240.0f, 0.5f, 0.25f, 0.1250000f, 0.1250000f, 0.2500000f},
    {240.0f, 0.5f, 1.0f, 0.5000000f, 0.5000000f, 1.0000000f},
    {240.0f, 1.0f, 0.25f, 0.0000000f, 0.0000000f, 0.2500000f},
    {240.0f, 1.0f, 1.0f, 0.0000000f, 0.0000000f, 1.0000000f},
    {270.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {270.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {270.0f, 0.5f, 0.25f, 0.1875000f, 0.1250000f, 0.2500000f},
    {270.0f, 0.5f, 1.0f, 0.7500000f, 0.5000000f, 1.0000000f},
    {270.0f, 1.0f, 0.25f, 0.1250000f, 0.0000000f, 0.2500000f},
    {270.0f, 1.0f, 1.0f, 0.5000000f, 0.0000000f, 1.0000000f},
    {300.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {300.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {300.0f, 0.5f, 0.25f, 0.2500000f, 0.1250000f, 0.2500000f},
    {300.0f, 0.5f, 1.0f, 1.0000000f, 0.5000000f, 1.0000000f},
    {300.0f, 1.0f, 0.25f, 0.2500000f, 0.0000000f, 0.2500000f},
    {300.0f, 1.0f, 1.0f, 1.0000000f, 0.0000000f, 1.0000000f},
    {330.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {330.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {330.0f, 0.5f, 0.25f, 0.2500000f, 0.1250000f, 0.1875000f},
    {330.0f, 0.5f, 1.0f, 1.0000000f, 0.5000000f, 0.7500000f},
    {330.0f, 1.0f, 0.25f, 0.2500000f, 0.0000000f, 0.1250000f},
    {330.0f, 1.0f, 1.0f, 1.0000000f, 0.0000000f, 0.5000000f},
    {359.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {359.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {359.0f, 0.5f, 0.25f, 0.2500000f, 0.1250000f, 0.1270833f},
    {359.0f, 0.5f, 1.0f, 1.0000000f, 0.5000000f, 0.5083333f},
    {359.0f, 1.0f, 0.25f, 0.2500000f, 0.0000000f, 0.0041667f},
    {359.0f, 1.0f, 1.0f, 1.0000000f, 0.0000000f, 0.0166667f},
    {-60.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {-60.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {-60.0f, 0.5f, 0.25f, 0.2500000f, 0.1250000f, 0.2500000f},
    {-60.0f, 0.5f, 1.0f, 1.0000000f, 0.5000000f, 1.0000000f},
    {-60.0f, 1.0f, 0.25f, 0.2500000f, 0.0000000f, 0.2500000f},
    {-60.0f, 1.0f, 1.0f, 1.0000000f, 0.0000000f, 1.0000000f},
    {-30.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {-30.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {-30.0f, 0.5f, 0.25f, 0.2500000f, 0.1250000f, 0.1875000f},
    {-30.0f, 0.5f, 1.0f, 1.0000000f, 0.5000000f, 0.7500000f},
    {-30.0f, 1.0f, 0.25f, 0.2500000f, 0.0000000f, 0.1250000f},
    {-30.0f, 1.0f, 1.0f, 1.0000000f, 0.0000000f, 0.5000000f},
    {420.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {420.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {420.0f, 0.5f, 0.25f, 0.2500000f, 0.2500000f, 0.1250000f},
    {420.0f, 0.5f, 1.0f, 1.0000000f, 1.0000000f, 0.5000000f},
    {420.0f, 1.0f, 0.25f, 0.2500000f, 0.2500000f, 0.0000000f},
    {420.0f, 1.0f, 1.0f, 1.0000000f, 1.0000000f, 0.0000000f},
    {720.0f, 0.0f, 0.25f, 0.2500000f, 0.2500000f, 0.2500000f},
    {720.0f, 0.0f, 1.0f, 1.0000000f, 1.0000000f, 1.0000000f},
    {720.0f, 0.5f, 0.25f, 0.2500000f, 0.1250000f, 0.1250000f},
    {720.0f, 0.5f, 1.0f, 1.0000000f, 0.5000000f, 0.5000000f},
    {720.0f, 1.0f, 0.25f, 0.2500000f, 0.0000000f, 0.0000000f},
    {720.0f, 1.0f, 1.0f, 1.0000000f, 0.0000000f, 0.0000000f},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << "h=" << t.h << " s=" << t.s << " v=" << t.v);
        // The alpha of 0.25 must still be there afterwards, since hue, saturation and value say
        // nothing about it.
        Color c(0, 0, 0, 0.25f);
        c.fromHsv(t.h, t.s, t.v);
        EXPECT_NEAR(c.r, t.r, 1e-5f);
        EXPECT_NEAR(c.g, t.g, 1e-5f);
        EXPECT_NEAR(c.b, t.b, 1e-5f);
        EXPECT_EQ(c.a, 0.25f);
        const std::array<float, 3> hsv{t.h, t.s, t.v};
        Color viaArray(0, 0, 0, 0.25f);
        viaArray.fromHsv(hsv);
        // Compared exactly and not within a tolerance: the array form has to give the very same
        // floats as the one with three arguments.
        expectComponents(viaArray, c.r, c.g, c.b, c.a);
    }
    // Exact corners and the clamp of out-of-range inputs.
    Color c(0, 0, 0, 1);
    expectComponents(c.fromHsv(0, 1, 1), 1, 0, 0, 1);
    expectComponents(c.fromHsv(120, 1, 1), 0, 1, 0, 1);
    expectComponents(c.fromHsv(-60, 1, 1), 1, 0, 1, 1);
    // A value of 2 would make red 2; the result is clamped, not refused.
    expectComponents(c.fromHsv(0, 1, 2), 1, 0, 0, 1);
    // Two entries are one short of hue, saturation and value, which raises an error and does not
    // assume a default.
    const std::array<float, 2> shortArray{0, 1};
    EXPECT_THROW(c.fromHsv(shortArray), ruv::IndexError);
}

// Reference values from Python's colorsys.rgb_to_hsv, hue times 360.
TEST(Color, ToHsvMatchesColorsys) {
    struct Case {
        float r, g, b, h, s, v;
    };
    // Grey and black have no hue and would divide by zero, so both are defined as hue 0,
    // saturation 0. For (0.2, 0.4, 0.6) the spread is 0.4: saturation is 0.4 / 0.6 and hue 240 +
    // 60 * (0.2 - 0.4) / 0.4 = 210.
    const Case cases[] = {
    {1.0f, 0.0f, 0.0f, 0.000000f, 1.0000000f, 1.0000000f},
    {0.0f, 0.0f, 1.0f, 240.000000f, 1.0000000f, 1.0000000f},
    {0.5f, 0.5f, 0.5f, 0.000000f, 0.0000000f, 0.5000000f},
    {0.0f, 0.0f, 0.0f, 0.000000f, 0.0000000f, 0.0000000f},
    {0.2f, 0.4f, 0.6f, 210.000000f, 0.6666667f, 0.6000000f},
    {0.9f, 0.1f, 0.3f, 345.000000f, 0.8888889f, 0.9000000f},
    {0.3f, 0.8f, 0.1f, 102.857143f, 0.8750000f, 0.8000000f},
    {1.0f, 1.0f, 0.0f, 60.000000f, 1.0000000f, 1.0000000f},
    {0.25f, 0.5f, 0.5f, 180.000000f, 0.5000000f, 0.5000000f},
    {0.6f, 0.2f, 0.9f, 274.285714f, 0.7777778f, 0.9000000f},
    {0.1f, 0.1f, 0.05f, 60.000000f, 0.5000000f, 0.1000000f},
    {1.0f, 0.5f, 0.75f, 330.000000f, 0.5000000f, 1.0000000f},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(testing::Message() << t.r << "," << t.g << "," << t.b);
        // The -1 entries have to be overwritten, and the 42 behind them must stay, since only
        // three slots are to be written.
        std::array<float, 4> hsv{-1, -1, -1, 42};
        const auto out = Color(t.r, t.g, t.b, 1).toHsv(hsv);
        // The result refers to the caller's own array; no new storage is handed out.
        EXPECT_EQ(out.data(), hsv.data());
        // Hue runs up to 360 and gets a wider tolerance than the two values between 0 and 1.
        EXPECT_NEAR(hsv[0], t.h, 1e-3f);
        EXPECT_NEAR(hsv[1], t.s, 1e-6f);
        EXPECT_NEAR(hsv[2], t.v, 1e-6f);
        EXPECT_EQ(hsv[3], 42);
        // And back again.
        Color back(0, 0, 0, 1);
        back.fromHsv(hsv[0], hsv[1], hsv[2]);
        EXPECT_NEAR(back.r, t.r, 1e-5f);
        EXPECT_NEAR(back.g, t.g, 1e-5f);
        EXPECT_NEAR(back.b, t.b, 1e-5f);
    }
    // Too short for three results, which raises an error as it does for fromHsv.
    std::array<float, 2> shortArray{};
    EXPECT_THROW(Color::RED.toHsv(shortArray), ruv::IndexError);
}

// A shift of 24 picks red, 16 green and 8 blue from a word in rgba8888 order.
uint32_t byteValue(uint32_t rgba, int shift) { return (rgba >> shift) & 0xFF; }

TEST(Color, NamedConstants) {
    struct Named {
        const char16_t* name;
        const Color* color;
        uint32_t hex;  // 0 for the constants given as exact floats
    };
    const Named named[] = {
        {u"CLEAR", &Color::CLEAR, 0},          {u"BLACK", &Color::BLACK, 0},
        {u"WHITE", &Color::WHITE, 0},          {u"LIGHT_GRAY", &Color::LIGHT_GRAY, 0xbfbfbfff},
        {u"GRAY", &Color::GRAY, 0x7f7f7fff},   {u"DARK_GRAY", &Color::DARK_GRAY, 0x3f3f3fff},
        {u"BLUE", &Color::BLUE, 0},            {u"NAVY", &Color::NAVY, 0},
        {u"ROYAL", &Color::ROYAL, 0x4169e1ff}, {u"SLATE", &Color::SLATE, 0x708090ff},
        {u"SKY", &Color::SKY, 0x87ceebff},     {u"CYAN", &Color::CYAN, 0},
        {u"TEAL", &Color::TEAL, 0},            {u"GREEN", &Color::GREEN, 0x00ff00ff},
        {u"CHARTREUSE", &Color::CHARTREUSE, 0x7fff00ff},
        {u"LIME", &Color::LIME, 0x32cd32ff},   {u"FOREST", &Color::FOREST, 0x228b22ff},
        {u"OLIVE", &Color::OLIVE, 0x6b8e23ff}, {u"YELLOW", &Color::YELLOW, 0xffff00ff},
        {u"GOLD", &Color::GOLD, 0xffd700ff},   {u"GOLDENROD", &Color::GOLDENROD, 0xdaa520ff},
        {u"ORANGE", &Color::ORANGE, 0xffa500ff},
        {u"BROWN", &Color::BROWN, 0x8b4513ff}, {u"TAN", &Color::TAN, 0xd2b48cff},
        {u"FIREBRICK", &Color::FIREBRICK, 0xb22222ff},
        {u"RED", &Color::RED, 0xff0000ff},     {u"SCARLET", &Color::SCARLET, 0xff341cff},
        {u"CORAL", &Color::CORAL, 0xff7f50ff}, {u"SALMON", &Color::SALMON, 0xfa8072ff},
        {u"PINK", &Color::PINK, 0xff69b4ff},   {u"MAGENTA", &Color::MAGENTA, 0},
        {u"PURPLE", &Color::PURPLE, 0xa020f0ff},
        {u"VIOLET", &Color::VIOLET, 0xee82eeff},
        {u"MAROON", &Color::MAROON, 0xb03060ff},
    };
    // Guards the table itself, so that a row dropped by mistake is noticed; the next check wants
    // the same number of entries in Colors.
    ASSERT_EQ(std::size(named), 34u);
    // The named table is shared and can be changed, so it is put back to its defaults before being
    // compared.
    Colors::reset();
    EXPECT_EQ(Colors::getColors().size, 34);
    for (const Named& n : named) {
        SCOPED_TRACE(String(n.name).toUtf8());
        if (n.hex != 0) {
            // Alpha is passed as 1 directly, as every hex value in the table ends in ff.
            expectComponents(*n.color, static_cast<float>(byteValue(n.hex, 24)) / 255.0f,
                             static_cast<float>(byteValue(n.hex, 16)) / 255.0f,
                             static_cast<float>(byteValue(n.hex, 8)) / 255.0f, 1);
        }
        const auto stored = Colors::get(n.name);
        // Stops the test when a name is absent, because the next line reads the optional.
        ASSERT_TRUE(stored.has_value());
        expectComponents(*stored, n.color->r, n.color->g, n.color->b, n.color->a);
    }
    // These three have 0 in the hex column, so the loop only compared them with the stored copy
    // and their actual values are checked here.
    expectComponents(Color::NAVY, 0, 0, 0.5f, 1);
    expectComponents(Color::TEAL, 0, 0.5f, 0.5f, 1);
    expectComponents(Color::CLEAR, 0, 0, 0, 0);
}

TEST(Colors, PutGetAndReset) {
    Colors::reset();
    // Names are case-sensitive: "RED" is in the table, "red" is not. An unknown name gives an
    // empty result and no error.
    EXPECT_FALSE(Colors::get(u"red").has_value());
    EXPECT_FALSE(Colors::get(u"NOPE").has_value());
    const Color mine(0.1f, 0.2f, 0.3f, 0.4f);
    // Replacing an entry hands back the colour that was there before; a name new to the table
    // gives an empty result, as with "mine" below.
    const auto previous = Colors::put(u"RED", mine);
    ASSERT_TRUE(previous.has_value());
    expectComponents(*previous, 1, 0, 0, 1);
    expectComponents(*Colors::get(u"RED"), 0.1f, 0.2f, 0.3f, 0.4f);
    expectComponents(Color::RED, 1, 0, 0, 1);  // the constant is untouched
    EXPECT_FALSE(Colors::put(u"mine", mine).has_value());
    // Only "mine" added an entry to the 34; the new value for "RED" took the place of the old one.
    EXPECT_EQ(Colors::getColors().size, 35);
    // Reset both removes added names and restores replaced ones, and it leaves the shared table in
    // its default state for later tests.
    Colors::reset();
    EXPECT_EQ(Colors::getColors().size, 34);
    EXPECT_FALSE(Colors::get(u"mine").has_value());
    expectComponents(*Colors::get(u"RED"), 1, 0, 0, 1);
}

}  // namespace

}  // namespace test_color
