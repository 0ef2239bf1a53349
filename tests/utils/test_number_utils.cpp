/*
 * Checks bit for bit the conversions between floating values and integers, then the packing of a
 * 32-bit color into a float. Packing gives up bit 24, the lowest alpha bit, so the color tests
 * expect that loss on the way back, first for single values and then for the 256 alphas.
 */
#include "engine/utils/NumberUtils.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

using ruv::utils::NumberUtils;

TEST(NumberUtils, BitViews) {
    // A NaN with its own payload: floatToIntBits folds it into the one pattern 0x7fc00000, while
    // the raw form keeps the payload.
    const float otherNan = std::bit_cast<float>(0x7f800123);
    EXPECT_EQ(NumberUtils::floatToIntBits(otherNan), 0x7fc00000);
    EXPECT_EQ(NumberUtils::floatToIntBits(-std::numeric_limits<float>::quiet_NaN()), 0x7fc00000);
    EXPECT_EQ(NumberUtils::floatToRawIntBits(otherNan), 0x7f800123);
    EXPECT_EQ(NumberUtils::floatToIntBits(0.0f), 0);
    EXPECT_EQ(static_cast<uint32_t>(NumberUtils::floatToIntBits(-0.0f)), 0x80000000u);
    EXPECT_EQ(NumberUtils::floatToIntBits(1.0f), 0x3f800000);
    EXPECT_EQ(NumberUtils::intBitsToFloat(0x3f800000), 1.0f);
    EXPECT_EQ(NumberUtils::doubleToLongBits(std::bit_cast<double>(0x7ff0000000000001LL)), 0x7ff8000000000000LL);
    EXPECT_EQ(NumberUtils::doubleToLongBits(1.0), 0x3ff0000000000000LL);
    EXPECT_EQ(NumberUtils::longBitsToDouble(0x3ff0000000000000LL), 1.0);
}

TEST(NumberUtils, PackedColors) {
    const float white = NumberUtils::intToFloatColor(static_cast<int32_t>(0xffffffffu));
    // With its 32 bits all set, white would be a NaN. Clearing bit 24, which is an exponent bit,
    // keeps the float finite.
    EXPECT_EQ(static_cast<uint32_t>(NumberUtils::floatToRawIntBits(white)), 0xfeffffffu);
    EXPECT_TRUE(std::isfinite(white));
    EXPECT_LT(white, 0.0f);
    EXPECT_EQ(static_cast<uint32_t>(NumberUtils::floatToIntColor(white)), 0xffffffffu);
    EXPECT_EQ(static_cast<uint32_t>(NumberUtils::floatToIntColor(NumberUtils::intToFloatColor(static_cast<int32_t>(0x81000000u)))),
              0x80000000u);
    EXPECT_EQ(static_cast<uint32_t>(NumberUtils::floatToIntColor(NumberUtils::intBitsToFloat(0x7e123456))), 0x7e123456u);
    EXPECT_EQ(static_cast<uint32_t>(NumberUtils::floatToIntColor(std::bit_cast<float>(0xfe123456u))), 0xff123456u);

    // Every alpha: finite float form; 255 and even alphas survive, odd ones lose bit 0.
    std::mt19937 rng(2);
    for (uint32_t alpha = 0; alpha < 256; alpha++) {
        const uint32_t rgb = rng() & 0xffffffu;
        const int32_t color = static_cast<int32_t>(alpha << 24 | rgb);
        const float f = NumberUtils::intToFloatColor(color);
        ASSERT_TRUE(std::isfinite(f)) << alpha;
        const uint32_t back = static_cast<uint32_t>(NumberUtils::floatToIntColor(f));
        // Alpha 254 and 255 both pack as 254 and come back as 255; 253 comes back as 252.
        const uint32_t expectedAlpha = alpha == 255 || alpha == 254 ? 255 : (alpha & ~1u);
        EXPECT_EQ(back, expectedAlpha << 24 | rgb) << alpha;
    }
}
