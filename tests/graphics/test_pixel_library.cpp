// The native pixel library: format conversions, luminance, blending, the drawing
// routines against expected pixel sets, copies (same size, nearest, bilinear) and
// decoding against reference decodes written by the Python imaging library.
#include "engine/graphics/ruv2d/Ruv2D.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace test_pixel_library {

using namespace ruv::graphics;

namespace {

// Lets a unique_ptr own a C-style record. unique_ptr calls the deleter only for a non-null
// pointer, so a Record may also hold the null that pixmap_new or pixmap_load returns on refusal;
// the tests check it as a boolean.
struct RecordDeleter {
    void operator()(pixmap_record* p) const { pixmap_free(p); }
};
using Record = std::unique_ptr<pixmap_record, RecordDeleter>;
using Points = std::set<std::pair<int, int>>;

// Cleared to transparent black, blending off unless asked.
Record blank(int w, int h, uint32_t format = RUV2D_FORMAT_CODE_RGBA8888, uint32_t blend = 0) {
    // The result of pixmap_new is not checked here, so callers must pass a size and format it
    // accepts. The scale setting stays at its creation value of 1 (bilinear), which the copy tests
    // rely on or override on the destination.
    Record r(pixmap_new(w, h, format));
    pixmap_clear(r.get(), 0);
    pixmap_set_blend(r.get(), blend);
    return r;
}

// Collects the coordinates whose expanded colour is not 0, so it works only where an untouched
// pixel reads as 0, as in cleared RGBA8888. A cleared RGB888 pixel reads as 0x000000FF because its
// alpha is filled in, and would count as drawn. Comparing sets shows where something was written,
// not how often.
Points drawn(const pixmap_record* r) {
    Points out;
    for (int y = 0; y < static_cast<int>(r->height); y++)
        for (int x = 0; x < static_cast<int>(r->width); x++)
            if (pixmap_get_pixel(r, x, y) != 0) out.insert({x, y});
    return out;
}

constexpr uint32_t white = 0xFFFFFFFF;

// Copies the raw storage, taking rows to be packed without padding: 3 x 5 pixels of RGB888 give 45
// bytes. Comparing these bytes catches any stray write, even one that would expand to the same
// colour.
std::vector<uint8_t> bytesOf(const pixmap_record* r) {
    const size_t n = static_cast<size_t>(r->width) * r->height * pixmap_bytes_per_pixel(r->format);
    return std::vector<uint8_t>(r->pixels, r->pixels + n);
}

// The channels are shifted without masking, so each must be at most 255; 256 in green would spill
// into red.
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r << 24 | g << 16 | b << 8 | a; }

}  // namespace

// ---------------------------------------------------------------------------------
// Formats

TEST(PixelFormats, BytesPerPixel) {
    // The index is the format code. Codes 1 to 6 are the real formats the loops below run through;
    // 0 and 7 lie just outside them and must still answer 4 instead of 0 or an error.
    const uint32_t expected[] = {4, 1, 2, 3, 4, 2, 2, 4};
    for (uint32_t code = 0; code < 8; code++) EXPECT_EQ(pixmap_bytes_per_pixel(code), expected[code]) << code;
}

TEST(PixelFormats, ExpansionTablesAsDocumented) {
    // 5-bit red and blue, 6-bit green, 4-bit channels, read through the conversions.
    auto red5 = [](uint32_t i) { return pixmap_to_rgba8888(RUV2D_FORMAT_CODE_RGB565, i << 11) >> 24; };
    auto green6 = [](uint32_t i) { return (pixmap_to_rgba8888(RUV2D_FORMAT_CODE_RGB565, i << 5) >> 16) & 0xFF; };
    auto blue5 = [](uint32_t i) { return (pixmap_to_rgba8888(RUV2D_FORMAT_CODE_RGB565, i) >> 8) & 0xFF; };
    // A 5-bit level i expands to i * 255 / 31, truncated: 5 gives 1275 / 31 = 41. Level 4 is the
    // telling one: 1020 / 31 gives 32, while repeating the high bits, (4 << 3) | (4 >> 2), would
    // give 33.
    const uint32_t first5[] = {0, 8, 16, 24, 32, 41};
    for (uint32_t i = 0; i < 6; i++) {
        EXPECT_EQ(red5(i), first5[i]);
        EXPECT_EQ(blue5(i), first5[i]);
    }
    EXPECT_EQ(red5(29), 238u);
    EXPECT_EQ(red5(30), 246u);
    EXPECT_EQ(red5(31), 255u);
    const std::pair<uint32_t, uint32_t> six[] = {{0, 0}, {1, 4}, {2, 8}, {20, 80}, {21, 85}, {22, 89}, {62, 250}, {63, 255}};
    for (auto [i, v] : six) EXPECT_EQ(green6(i), v) << i;
    // Only the lowest nibble is set, which is alpha, so the other channels expand to 0 and the
    // whole result equals the expanded alpha. Multiplying by 17 repeats the nibble: 15 becomes 255
    // and 5 becomes 0x55.
    for (uint32_t i = 0; i < 16; i++)
        EXPECT_EQ(pixmap_to_rgba8888(RUV2D_FORMAT_CODE_RGBA4444, i), i * 17) << i;
    for (uint32_t i = 0; i < 32; i++) EXPECT_EQ(red5(i), i * 255 / 31);
    for (uint32_t i = 0; i < 64; i++) EXPECT_EQ(green6(i), i * 255 / 63);
}

// Blended writes and copies pass through RGBA8888, so a 16-bit value that changed on the way would
// drift with each pass. Packing drops low bits, which undoes the expansion: 5-bit level 5 becomes
// 41, and 41 >> 3 is 5 again. ASSERT stops at the first bad value instead of printing thousands.
TEST(PixelFormats, PackingAfterExpandingGivesTheValueBack) {
    for (uint32_t v = 0; v < 65536; v++) {
        ASSERT_EQ(pixmap_from_rgba8888(RUV2D_FORMAT_CODE_RGB565, pixmap_to_rgba8888(RUV2D_FORMAT_CODE_RGB565, v)), v);
        ASSERT_EQ(pixmap_from_rgba8888(RUV2D_FORMAT_CODE_RGBA4444, pixmap_to_rgba8888(RUV2D_FORMAT_CODE_RGBA4444, v)), v);
    }
}

TEST(PixelFormats, SetAndGetStoreTheDocumentedBytes) {
    // These are the packed units for the last two cases. 0xFC08 is 31 << 11 | 32 << 5 | 8, and
    // 0x1357 keeps the high nibble of each byte of 0x12345678.
    const uint16_t p565 = 0xFC08, p4444 = 0x1357;
    // The 16-bit formats are stored as units in the machine's own byte order, so the expected
    // bytes are taken from memory with memcpy and not written out in a fixed order.
    auto unit = [](uint16_t v) {
        uint8_t b[2];
        std::memcpy(b, &v, 2);
        return std::vector<uint8_t>{b[0], b[1]};
    };
    struct Case {
        uint32_t format;
        uint32_t color;
        std::vector<uint8_t> stored;
        uint32_t readBack;
    } cases[] = {
        {RUV2D_FORMAT_CODE_ALPHA, 0x12345678, {0x78}, 0xFFFFFF78},
        {RUV2D_FORMAT_CODE_LUMINANCE_ALPHA, rgba(255, 255, 255, 64), {254, 64}, 0xFEFEFE40},
        {RUV2D_FORMAT_CODE_LUMINANCE_ALPHA, rgba(128, 128, 128, 255), {127, 255}, 0x7F7F7FFF},
        {RUV2D_FORMAT_CODE_LUMINANCE_ALPHA, rgba(0, 0, 0, 7), {0, 7}, 0x00000007},
        {RUV2D_FORMAT_CODE_LUMINANCE_ALPHA, rgba(255, 0, 0, 255), {54, 255}, 0x363636FF},
        {RUV2D_FORMAT_CODE_LUMINANCE_ALPHA, rgba(0, 255, 0, 255), {182, 255}, 0xB6B6B6FF},
        {RUV2D_FORMAT_CODE_LUMINANCE_ALPHA, rgba(0, 0, 255, 255), {18, 255}, 0x121212FF},
        {RUV2D_FORMAT_CODE_RGB888, 0x12345678, {0x12, 0x34, 0x56}, 0x123456FF},
        {RUV2D_FORMAT_CODE_RGBA8888, 0x12345678, {0x12, 0x34, 0x56, 0x78}, 0x12345678},
        // R 31, G 32, B 8; the low bits and alpha are dropped.
        {RUV2D_FORMAT_CODE_RGB565, 0xFF8040FF, unit(p565), 0xFF8141FF},
        {RUV2D_FORMAT_CODE_RGBA4444, 0x12345678, unit(p4444), 0x11335577},
    };
    for (const Case& c : cases) {
        // Two pixels wide, with the write going to the second one, so a wrong bytes-per-pixel step
        // shows up as well as a wrong value. Blending is off in a blank record, so the colour goes
        // through the conversion alone.
        Record r = blank(2, 1, c.format);
        pixmap_set_pixel(r.get(), 1, 0, c.color);
        const size_t bpp = pixmap_bytes_per_pixel(c.format);
        std::vector<uint8_t> second(r->pixels + bpp, r->pixels + 2 * bpp);
        EXPECT_EQ(second, c.stored) << "format " << c.format << " colour " << std::hex << c.color;
        EXPECT_EQ(pixmap_get_pixel(r.get(), 1, 0), c.readBack) << "format " << c.format;
    }
}

TEST(PixelFormats, ClearFillsEveryPixelInTheFormat) {
    for (uint32_t format = 1; format <= 6; format++) {
        Record r(pixmap_new(3, 5, format));
        pixmap_set_blend(r.get(), 1);  // clearing ignores blending
        pixmap_clear(r.get(), 0x80402010);
        // The expectation goes through the same packing as the write, because lossy formats cannot
        // return the colour given. In RGB565, 0x80402010 packs to levels 16, 16 and 4 and reads
        // back as 0x834020FF.
        const uint32_t expected = pixmap_to_rgba8888(format, pixmap_from_rgba8888(format, 0x80402010));
        for (int y = 0; y < 5; y++)
            for (int x = 0; x < 3; x++) ASSERT_EQ(pixmap_get_pixel(r.get(), x, y), expected) << format;
    }
}

TEST(PixelFormats, GreyLevelsLoseOneStepOfLuminanceExceptDocumentedOnes) {
    // Luminance is a truncated weighted sum, so most greys land one below themselves: 200 is
    // stored as 199. The levels in this set come back unchanged. Zero has to be among them, since
    // v - 1 would wrap for it.
    const std::set<uint32_t> kept = {0,   19,  23,  27,  31,  38,  46,  54,  62,  76,  81,  89,  92,  97,  108,
                                     124, 151, 152, 157, 162, 173, 178, 184, 189, 194, 205, 216, 221, 248};
    for (uint32_t v = 0; v < 256; v++) {
        // The packed value holds luminance in the high byte and alpha in the low one, so the shift
        // leaves luminance alone.
        const uint32_t l = pixmap_from_rgba8888(RUV2D_FORMAT_CODE_LUMINANCE_ALPHA, rgba(v, v, v, 0)) >> 8;
        EXPECT_EQ(l, kept.count(v) ? v : v - 1) << "grey " << v;
    }
}

// ---------------------------------------------------------------------------------
// Blending

TEST(PixelBlending, SourceOverTable) {
    // Half-transparent over half-transparent, the fourth row, works out as follows: the
    // destination keeps t = 128 - 128 * 128 / 255 = 64, the result alpha is 64 + 128 = 192, and
    // blue is (50 * 128 + 255 * 64) / 192 = 118. All divisions truncate, so rounding to nearest
    // would break these values.
    struct Case {
        uint32_t src, dst, out;
    } cases[] = {
        {rgba(255, 0, 0, 128), rgba(255, 255, 255, 255), rgba(255, 127, 127, 255)},
        {rgba(10, 20, 30, 0), rgba(1, 2, 3, 4), rgba(1, 2, 3, 4)},  // transparent source: unchanged
        {rgba(10, 20, 30, 40), rgba(0, 0, 0, 0), rgba(10, 20, 30, 40)},
        {rgba(200, 100, 50, 128), rgba(0, 0, 255, 128), rgba(133, 66, 118, 192)},
        {rgba(1, 2, 3, 255), rgba(200, 200, 200, 255), rgba(1, 2, 3, 255)},
        {rgba(0, 0, 0, 1), rgba(255, 255, 255, 255), rgba(254, 254, 254, 255)},
    };
    for (const Case& c : cases) EXPECT_EQ(pixmap_blend(c.src, c.dst), c.out) << std::hex << c.src << " over " << c.dst;
}

TEST(PixelBlending, MatchesTheFormulaOverAllAlphaPairs) {
    // Exhaustive over alphas with fixed colours: integer formula, alpha never above 255.
    for (uint32_t sA = 1; sA < 256; sA++)
        for (uint32_t dA = 0; dA < 256; dA++) {
            // Source alpha starts at 1 because the formula divides by oA, which is 0 when both
            // alphas are 0; the table above covers a transparent source. The channel values mix
            // high, low and middle levels, so that swapped source and destination weights would
            // show.
            const uint32_t out = pixmap_blend(rgba(250, 3, 128, sA), rgba(7, 251, 64, dA));
            const uint32_t t = dA - dA * sA / 255, oA = t + sA;
            ASSERT_LE(oA, 255u);
            ASSERT_EQ(out, rgba((250 * sA + 7 * t) / oA, (3 * sA + 251 * t) / oA, (128 * sA + 64 * t) / oA, oA));
        }
}

// With blending on, even a fully transparent write reads the pixel, expands it, blends and packs
// it again. The pixel therefore stays put only in formats whose round trip is exact.
// Luminance-alpha is not one: grey 199 packs to 198, while its alpha of 200 is untouched.
TEST(PixelBlending, TransparentWriteKeepsPixelsButLuminanceAlphaLosesAStep) {
    for (uint32_t format = 1; format <= 6; format++) {
        Record r = blank(1, 1, format, 0);
        pixmap_set_pixel(r.get(), 0, 0, rgba(200, 200, 200, 200));
        const std::vector<uint8_t> before = bytesOf(r.get());
        pixmap_set_blend(r.get(), 1);
        pixmap_set_pixel(r.get(), 0, 0, rgba(9, 9, 9, 0));
        if (format == RUV2D_FORMAT_CODE_LUMINANCE_ALPHA) {
            // Stored 199 (200 loses one); expanded and re-packed it loses another.
            EXPECT_EQ(before[0], 199);
            EXPECT_EQ(r->pixels[0], 198);
            EXPECT_EQ(r->pixels[1], 200);
        } else {
            EXPECT_EQ(bytesOf(r.get()), before) << format;
        }
    }
}

// RGB888 stores no alpha, so the destination enters the blend with alpha 255. Source alpha 51 then
// leaves it a weight of 255 - 51 = 204, and the result alpha is 255 again.
TEST(PixelBlending, OpaqueDestinationsKeepAlpha255) {
    Record r = blank(1, 1, RUV2D_FORMAT_CODE_RGB888, 0);
    pixmap_set_pixel(r.get(), 0, 0, white);
    pixmap_set_blend(r.get(), 1);
    pixmap_set_pixel(r.get(), 0, 0, rgba(0, 0, 0, 51));
    // floor((0 * 51 + 255 * 204) / 255) = 204.
    EXPECT_EQ(pixmap_get_pixel(r.get(), 0, 0), rgba(204, 204, 204, 255));
}

// ---------------------------------------------------------------------------------
// Single pixels and clipping

TEST(PixelAccess, OutsideReadsZeroAndWritesNothing) {
    // The record is filled with a non-zero colour, so a read of 0 can only mean that the
    // coordinate was refused.
    Record r = blank(3, 2);
    pixmap_clear(r.get(), 0x11223344);
    const std::vector<uint8_t> before = bytesOf(r.get());
    // The first four pairs step just past each edge. The extreme values would reach memory if the
    // offset were computed before the range check, or if the check itself overflowed.
    const std::pair<int, int> outside[] = {{3, 0}, {0, -1}, {-1, 0}, {0, 2}, {INT32_MIN, 0}, {0, INT32_MAX}};
    for (auto [x, y] : outside) {
        EXPECT_EQ(pixmap_get_pixel(r.get(), x, y), 0u);
        pixmap_set_pixel(r.get(), x, y, white);
    }
    EXPECT_EQ(bytesOf(r.get()), before);
}

TEST(PixelAccess, NewRecordsAndRefusedSizes) {
    Record r(pixmap_new(7, 3, RUV2D_FORMAT_CODE_RGB888));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->width, 7u);
    EXPECT_EQ(r->height, 3u);
    EXPECT_EQ(r->format, RUV2D_FORMAT_CODE_RGB888);
    EXPECT_EQ(r->blend, 1u);
    EXPECT_EQ(r->scale, 1u);
    // From here on, sizes that must be refused with null: negative sides, then byte counts too
    // large for a signed 32-bit number.
    EXPECT_EQ(pixmap_new(-1, 3, 4), nullptr);
    EXPECT_EQ(pixmap_new(3, -1, 4), nullptr);
    // The product is 2^32, which wraps to 0 in 32-bit arithmetic; a check made after multiplying
    // in 32 bits would accept it.
    EXPECT_EQ(pixmap_new(65536, 65536, 1), nullptr);  // byte count past 31 bits
    // The smallest square that is too large at four bytes per pixel: 23171 * 23171 * 4 is
    // 2147580964, above 2147483647, while a side of 23170 gives 2147395600 and still fits.
    EXPECT_EQ(pixmap_new(23171, 23171, 4), nullptr);
    // An empty record is valid and not null. The drawing calls on it, and on the record without
    // columns below, have no expectations after them: the test is that they return without
    // touching memory that is not there.
    Record empty(pixmap_new(0, 0, 4));
    ASSERT_TRUE(empty);
    pixmap_clear(empty.get(), white);
    pixmap_fill_rect(empty.get(), -5, -5, 10, 10, white);
    pixmap_fill_circle(empty.get(), 0, 0, 3, white);
    // The vertical range test alone lets these shapes through, as rows 0 to 3 exist. A last column
    // computed as width - 1 has no valid value here, so the horizontal clip must handle an empty
    // range by itself.
    Record flat(pixmap_new(0, 4, 4));  // no columns: rows exist but hold nothing
    pixmap_fill_rect(flat.get(), -2, 0, 5, 4, white);
    pixmap_draw_rect(flat.get(), -2, 0, 5, 4, white);
    pixmap_fill_triangle(flat.get(), -3, 0, 3, 0, 0, 3, white);
}

// ---------------------------------------------------------------------------------
// Drawing

TEST(PixelDrawing, LinesFollowTheErrorTerm) {
    // For (0, 0) to (4, 2), doubled lengths are 8 and 4 and the error starts at 4 - 4 = 0. At 0 or
    // above the line steps in y, so it moves at once to (1, 1), then (2, 1), (3, 2) and (4, 2).
    // Since such ties favour stepping, the reversed line takes (3, 1) and (1, 0) instead:
    // direction matters, and swapping the end points would change the pixels.
    struct Case {
        int x0, y0, x1, y1;
        Points expected;
    } cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {0, 0, 2, 4, {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {2, 4}}},
        {2, 3, 2, 3, {{2, 3}}},
        {4, 2, 0, 0, {{4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {5, 1, 1, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
        {-2, 0, 2, 0, {{0, 0}, {1, 0}, {2, 0}}},  // clipped, not shifted
        {-3, -3, 9, 9, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
    };
    for (const Case& c : cases) {
        Record r = blank(6, 6);
        pixmap_draw_line(r.get(), c.x0, c.y0, c.x1, c.y1, white);
        EXPECT_EQ(drawn(r.get()), c.expected) << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
    }
}

TEST(PixelDrawing, RectangleOutlineBlendsItsCornersTwice) {
    Record r = blank(6, 5);
    pixmap_draw_rect(r.get(), 1, 1, 4, 3, white);
    Points expected;
    for (int x = 1; x <= 4; x++) expected.insert({x, 1}), expected.insert({x, 3});
    expected.insert({1, 2}), expected.insert({4, 2});
    EXPECT_EQ(drawn(r.get()), expected);

    // Each of the four sides is drawn at full length, so the corners belong to two sides. Over
    // white with alpha 128, an edge pixel goes from 255 to 127 and a corner on to 63. Shortening
    // the sides to avoid the overlap would change this result.
    Record b = blank(6, 5);
    pixmap_clear(b.get(), white);
    pixmap_set_blend(b.get(), 1);
    pixmap_draw_rect(b.get(), 1, 1, 4, 3, rgba(0, 0, 0, 128));
    const uint32_t once = pixmap_blend(rgba(0, 0, 0, 128), white);
    EXPECT_EQ(pixmap_get_pixel(b.get(), 2, 1), once);
    EXPECT_EQ(pixmap_get_pixel(b.get(), 1, 1), pixmap_blend(rgba(0, 0, 0, 128), once));
    EXPECT_EQ(pixmap_get_pixel(b.get(), 4, 3), pixmap_blend(rgba(0, 0, 0, 128), once));
    EXPECT_EQ(pixmap_get_pixel(b.get(), 1, 2), once);
}

TEST(PixelDrawing, FilledRectanglesClipAndSkipEmptySizes) {
    struct Case {
        int x, y, w, h;
        // An empty expectation is written as left 1, right 0, so the loop below inserts nothing.
        // The last two cases sit at the ends of the integer range: INT32_MAX + 5 overflows in 32
        // bits, and INT32_MIN plus a width of INT32_MAX ends at -1, still left of the record.
        int left, top, right, bottom;  // expected, inclusive; left > right for nothing
    } cases[] = {
        {1, 1, 2, 3, 1, 1, 2, 3},   {-2, -2, 4, 4, 0, 0, 1, 1},  {3, 2, 10, 10, 3, 2, 4, 3},
        {0, 0, 0, 3, 1, 0, 0, 0},   {0, 0, 3, -1, 1, 0, 0, 0},   {5, 0, 1, 1, 1, 0, 0, 0},
        {-1, 0, 1, 1, 1, 0, 0, 0},  {0, -5, 2, 5, 1, 0, 0, 0},   {-10, -10, 30, 30, 0, 0, 4, 3},
        {INT32_MAX, 0, 5, 5, 1, 0, 0, 0}, {INT32_MIN, 0, INT32_MAX, 2, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Record r = blank(5, 4);
        pixmap_fill_rect(r.get(), c.x, c.y, c.w, c.h, white);
        Points expected;
        for (int y = c.top; y <= c.bottom; y++)
            for (int x = c.left; x <= c.right; x++) expected.insert({x, y});
        EXPECT_EQ(drawn(r.get()), expected) << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST(PixelDrawing, CircleOutlines) {
    Record zero = blank(5, 5, RUV2D_FORMAT_CODE_RGBA8888, 1);
    // With radius 0 the four starting points of the outline fall on one pixel. A single blended
    // write over clear would also give alpha 128, but a second would raise it to 192, so 128 shows
    // that the writes replace the pixel.
    pixmap_draw_circle(zero.get(), 2, 2, 0, rgba(255, 0, 0, 128));
    EXPECT_EQ(drawn(zero.get()), (Points{{2, 2}}));
    // Never blended, even with blending on: the colour is stored as it is.
    EXPECT_EQ(pixmap_get_pixel(zero.get(), 2, 2), rgba(255, 0, 0, 128));

    Record two = blank(11, 11);
    pixmap_draw_circle(two.get(), 5, 5, 2, white);
    EXPECT_EQ(drawn(two.get()), (Points{{5, 7}, {5, 3}, {7, 5}, {3, 5}, {6, 6}, {4, 6}, {6, 4}, {4, 4}}));

    Record three = blank(11, 11);
    pixmap_draw_circle(three.get(), 5, 5, 3, white);
    EXPECT_EQ(drawn(three.get()), (Points{{5, 8}, {5, 2}, {8, 5}, {2, 5}, {6, 8}, {4, 8}, {6, 2}, {4, 2},
                                          {8, 6}, {2, 6}, {8, 4}, {2, 4}, {7, 7}, {3, 7}, {7, 3}, {3, 3}}));

    // Larger radii: every point lies within one pixel of the true circle, and the
    // outline is symmetric; clipping at the edges only drops points.
    for (int radius = 4; radius <= 12; radius++) {
        // With the centre at 15 and a radius of at most 12, the outline spans 3 to 27 and is never
        // clipped, which makes its points a complete reference for the clipped circle below.
        Record r = blank(31, 31);
        pixmap_draw_circle(r.get(), 15, 15, radius, white);
        const Points pts = drawn(r.get());
        for (auto [x, y] : pts) {
            EXPECT_LT(std::abs(std::hypot(x - 15.0, y - 15.0) - radius), 1.0) << radius;
            // The mirror image of column x about 15 is 30 - x, and swapping x and y mirrors over
            // the diagonal. Holding for every point, the two together give all eight-way symmetry.
            EXPECT_TRUE(pts.count({30 - x, y}) && pts.count({y, x})) << radius;
        }
        Record clipped = blank(31, 31);
        // The same circle centred on the corner, so three quarters of it fall outside. Its points
        // moved by 15 must all be in the full outline: clipping may drop points but not add any.
        pixmap_draw_circle(clipped.get(), 0, 0, radius, white);
        for (auto [x, y] : drawn(clipped.get())) EXPECT_TRUE(pts.count({x + 15, y + 15}));
    }
}

TEST(PixelDrawing, FilledCirclesCoverTheDiscAndRadiusZeroBlendsThrice) {
    for (int radius = 1; radius <= 12; radius++) {
        Record r = blank(31, 31);
        pixmap_fill_circle(r.get(), 15, 15, radius, white);
        const Points pts = drawn(r.get());
        for (int y = 0; y < 31; y++)
            for (int x = 0; x < 31; x++) {
                // Pixels in the ring from radius - 1 to radius + 1 are left unjudged, since which
                // of them are filled depends on how the walk rounds.
                const double d = std::hypot(x - 15.0, y - 15.0);
                if (d <= radius - 1) { EXPECT_TRUE(pts.count({x, y})) << radius << ": " << x << "," << y; }
                if (d > radius + 1) { EXPECT_FALSE(pts.count({x, y})) << radius << ": " << x << "," << y; }
            }
    }
    Record one = blank(3, 3, RUV2D_FORMAT_CODE_RGBA8888);
    pixmap_clear(one.get(), white);
    pixmap_set_blend(one.get(), 1);
    // At radius 0 the top, bottom and middle spans are all the same single pixel, hence three
    // blends. The neighbour is checked to stay white, so no span is wider than one pixel.
    pixmap_fill_circle(one.get(), 1, 1, 0, rgba(255, 0, 0, 128));
    // 255 -> 127 -> 63 -> 31 in green and blue.
    EXPECT_EQ(pixmap_get_pixel(one.get(), 1, 1), rgba(255, 31, 31, 255));
    EXPECT_EQ(pixmap_get_pixel(one.get(), 0, 1), white);
}

TEST(PixelDrawing, TrianglesByScanLines) {
    Record r = blank(6, 6);
    // Edges are included: row y is filled from 0 to 4 - y, and the last row still holds the single
    // pixel (0, 4).
    pixmap_fill_triangle(r.get(), 0, 0, 4, 0, 0, 4, white);
    Points expected;
    for (int y = 0; y <= 4; y++)
        for (int x = 0; x <= 4 - y; x++) expected.insert({x, y});
    EXPECT_EQ(drawn(r.get()), expected);

    // Triangles that must leave no pixel: three points on a slanted line, one point repeated,
    // three points on one row, and a proper triangle whose lowest point is at y = -1, above the
    // record.
    const int nothing[][6] = {{0, 0, 2, 2, 4, 4}, {1, 1, 1, 1, 1, 1}, {0, 3, 2, 3, 5, 3}, {0, -9, 5, -3, 2, -1}};
    for (const auto& t : nothing) {
        Record n = blank(6, 6);
        pixmap_fill_triangle(n.get(), t[0], t[1], t[2], t[3], t[4], t[5], white);
        EXPECT_TRUE(drawn(n.get()).empty()) << t[0] << "," << t[1] << " " << t[2] << "," << t[3] << " " << t[4];
    }
}

TEST(PixelDrawing, TrianglesAgreeWithGeometry) {
    // Points well inside are filled, points well outside are not.
    std::mt19937 gen(1234);
    // Corners reach 8 beyond a 32 x 32 record on each side, so many triangles are clipped. The
    // generator's seed is fixed, so a failing triangle number can be reproduced with the same
    // standard library.
    std::uniform_int_distribution<int> coord(-8, 40);
    // The signed distance of (px, py) from the line through a and b, in pixels; its sign tells the
    // side. The length in the divisor must not be 0, which the area test below guarantees for all
    // three edges.
    auto side = [](double ax, double ay, double bx, double by, double px, double py) {
        return ((bx - ax) * (py - ay) - (by - ay) * (px - ax)) / std::hypot(bx - ax, by - ay);
    };
    for (int n = 0; n < 200; n++) {
        int p[6];
        for (int& v : p) v = coord(gen);
        // Twice the signed area. Zero means the corners lie on one line or coincide, so the
        // distances would have no inside, or divide by 0. The sign gives the winding order, and s
        // turns it so that positive distances always point inwards.
        const double area = (p[2] - p[0]) * double(p[5] - p[1]) - (p[4] - p[0]) * double(p[3] - p[1]);
        if (area == 0) continue;
        const double s = area > 0 ? 1 : -1;
        Record r = blank(32, 32);
        pixmap_fill_triangle(r.get(), p[0], p[1], p[2], p[3], p[4], p[5], white);
        const Points pts = drawn(r.get());
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++) {
                // The smallest of the three distances is the depth inside the triangle, negative
                // outside. For (0, 0), (4, 0), (0, 4) the point (1, 1) has distances 1, 1.41 and
                // 1, so its depth is 1.0. It lies in the band from -1.5 to 1.0 that neither check
                // judges, as edge rounding decides there.
                const double d = std::min({s * side(p[0], p[1], p[2], p[3], x, y), s * side(p[2], p[3], p[4], p[5], x, y),
                                           s * side(p[4], p[5], p[0], p[1], x, y)});
                if (d > 1.0) { ASSERT_TRUE(pts.count({x, y})) << "triangle " << n << " misses " << x << "," << y; }
                if (d < -1.5) { ASSERT_FALSE(pts.count({x, y})) << "triangle " << n << " spills " << x << "," << y; }
            }
    }
}

TEST(PixelDrawing, SpansHonourBlendingPixelByPixel) {
    Record r = blank(4, 1, RUV2D_FORMAT_CODE_RGBA8888);
    pixmap_clear(r.get(), rgba(0, 0, 255, 255));
    pixmap_set_blend(r.get(), 1);
    pixmap_draw_line(r.get(), 0, 0, 3, 0, rgba(255, 0, 0, 128));
    // One blend gives red 128 and blue 127. A pixel written twice, for instance at an end of the
    // line, would show red 191.
    for (int x = 0; x < 4; x++) EXPECT_EQ(pixmap_get_pixel(r.get(), x, 0), rgba(128, 0, 127, 255));
}

// ---------------------------------------------------------------------------------
// Copies

namespace {

// A record whose pixel (x, y) is rgba(x * 16 + 1, y * 16 + 1, 7, 255).
Record grid(int w, int h, uint32_t format = RUV2D_FORMAT_CODE_RGBA8888) {
    // Every pixel gets its own colour, and none is 0, so a copied pixel can be traced to its
    // source and told from a cleared one. Sides must stay at 16 or below: 16 * 16 + 1 no longer
    // fits a channel.
    Record r(pixmap_new(w, h, format));
    pixmap_set_blend(r.get(), 0);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) pixmap_set_pixel(r.get(), x, y, rgba(x * 16 + 1, y * 16 + 1, 7, 255));
    return r;
}

}  // namespace

TEST(PixelCopy, SameSizeSkipsNegativeRowsAndColumnsAndStopsAtEdges) {
    Record src = grid(4, 4);
    Record dst = blank(4, 4);
    // The arguments are the source's x, y, width and height, then the destination's. Starting at
    // source (-2, -2), the first two rows and columns have no source, so destination (2, 2)
    // receives source (0, 0) and the skipped pixels keep their old value. The copy is not shifted
    // to close the gap.
    pixmap_draw_pixmap(src.get(), dst.get(), -2, -2, 4, 4, 0, 0, 4, 4);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) {
            const uint32_t want = x >= 2 && y >= 2 ? pixmap_get_pixel(src.get(), x - 2, y - 2) : 0;
            EXPECT_EQ(pixmap_get_pixel(dst.get(), x, y), want) << x << "," << y;
        }
    Record off = blank(4, 4);
    // Here the destination's corner is at (2, -1). Source row 0 falls above the record, so row y
    // takes source row y + 1, and destination row 3 stays empty because source row 4 does not
    // exist.
    pixmap_draw_pixmap(src.get(), off.get(), 0, 0, 4, 4, 2, -1, 4, 4);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) {
            const uint32_t want = x >= 2 && y <= 2 ? pixmap_get_pixel(src.get(), x - 2, y + 1) : 0;
            EXPECT_EQ(pixmap_get_pixel(off.get(), x, y), want) << x << "," << y;
        }
}

TEST(PixelCopy, NearestNeighbourSteps) {
    Record src = grid(4, 2);
    Record up = blank(4, 1);
    // The scale setting is read from the destination, and 0 selects nearest neighbour. Going from
    // 2 columns to 4, the source position moves by a half: 0, 0.5, 1, 1.5, cut to 0, 0, 1, 1.
    // Going from 4 to 2 it moves by two and picks columns 0 and 2.
    pixmap_set_scale(up.get(), 0);
    pixmap_draw_pixmap(src.get(), up.get(), 0, 0, 2, 1, 0, 0, 4, 1);
    const int upCols[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; i++) EXPECT_EQ(pixmap_get_pixel(up.get(), i, 0), pixmap_get_pixel(src.get(), upCols[i], 0));
    Record down = blank(2, 1);
    pixmap_set_scale(down.get(), 0);
    pixmap_draw_pixmap(src.get(), down.get(), 0, 0, 4, 1, 0, 0, 2, 1);
    EXPECT_EQ(pixmap_get_pixel(down.get(), 0, 0), pixmap_get_pixel(src.get(), 0, 0));
    EXPECT_EQ(pixmap_get_pixel(down.get(), 1, 0), pixmap_get_pixel(src.get(), 2, 0));

    Record one(pixmap_new(1, 1, RUV2D_FORMAT_CODE_RGBA8888));
    pixmap_clear(one.get(), 0x10203040);
    // A source of one pixel has no right or lower neighbour. Bilinear scaling must then use the
    // pixel itself, or the edges would fade towards zero or read outside the source.
    for (uint32_t scale : {0u, 1u}) {
        Record nine = blank(3, 3);
        pixmap_set_scale(nine.get(), scale);
        pixmap_draw_pixmap(one.get(), nine.get(), 0, 0, 1, 1, 0, 0, 3, 3);
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 3; x++) EXPECT_EQ(pixmap_get_pixel(nine.get(), x, y), 0x10203040u) << scale;
    }
}

TEST(PixelCopy, BilinearMixesNeighbours) {
    Record src(pixmap_new(2, 1, RUV2D_FORMAT_CODE_RGBA8888));
    // Blending is still on in a new record and nothing has been cleared, but an opaque source
    // gives the old pixel a weight of 0, so these writes store exactly the colour given.
    pixmap_set_pixel(src.get(), 0, 0, rgba(0, 255, 0, 255));
    pixmap_set_pixel(src.get(), 1, 0, rgba(255, 0, 100, 255));
    Record dst = blank(4, 1);  // scale 1 from creation
    // The step is (source width - 1) / destination width, here 1 / 4, so the last destination
    // pixel samples position 0.75 and never reaches the right-hand source pixel fully. A step of 2
    // / 4 would give other values.
    pixmap_draw_pixmap(src.get(), dst.get(), 0, 0, 2, 1, 0, 0, 4, 1);
    // xr = 0.25: weights 0, .25, .5, .75 of the right neighbour, truncated.
    const uint32_t expected[] = {rgba(0, 255, 0, 255), rgba(63, 191, 25, 255), rgba(127, 127, 50, 255),
                                 rgba(191, 63, 75, 255)};
    for (int i = 0; i < 4; i++) EXPECT_EQ(pixmap_get_pixel(dst.get(), i, 0), expected[i]) << i;

    // Two dimensions: a 2 x 2 source onto 4 x 4 (xr = yr = 0.25).
    Record sq(pixmap_new(2, 2, RUV2D_FORMAT_CODE_RGBA8888));
    pixmap_set_pixel(sq.get(), 0, 0, rgba(0, 0, 0, 255));
    pixmap_set_pixel(sq.get(), 1, 0, rgba(200, 0, 0, 255));
    pixmap_set_pixel(sq.get(), 0, 1, rgba(0, 200, 0, 255));
    pixmap_set_pixel(sq.get(), 1, 1, rgba(200, 200, 200, 255));
    Record big = blank(4, 4);
    pixmap_draw_pixmap(sq.get(), big.get(), 0, 0, 2, 2, 0, 0, 4, 4);
    // (1, 1): w = .5625 .1875 .1875 .0625 -> R 50, G 50, B 12.5.
    EXPECT_EQ(pixmap_get_pixel(big.get(), 1, 1), rgba(50, 50, 12, 255));
    // (3, 2): xdiff .75, ydiff .5 -> R 150, G 100, B 75.
    EXPECT_EQ(pixmap_get_pixel(big.get(), 3, 2), rgba(150, 100, 75, 255));
}

TEST(PixelCopy, BilinearCropNeverReadsOutsideTheSource) {
    // The neighbour test compares with the copy's width; the source's own edge wins.
    Record src = grid(4, 4);
    Record dst = blank(8, 8);
    pixmap_draw_pixmap(src.get(), dst.get(), 3, 3, 10, 10, 0, 0, 8, 8);
    // xr = yr = 9/8: destination (0, 0) samples (3, 3) whose neighbours are outside.
    EXPECT_EQ(pixmap_get_pixel(dst.get(), 0, 0), pixmap_get_pixel(src.get(), 3, 3));
    // Destination (1, 0): fx 1.125 -> source column 4, past the edge: the row ends.
    EXPECT_EQ(pixmap_get_pixel(dst.get(), 1, 0), 0u);
}

TEST(PixelCopy, UnknownScaleZeroSizeAndFormatConversion) {
    Record src = grid(2, 2);
    Record dst = blank(4, 4);
    // 2 is neither nearest (0) nor bilinear (1), so a copy that changes size draws nothing. A copy
    // of equal size takes a separate path that does not look at the setting, which the second call
    // shows.
    pixmap_set_scale(dst.get(), 2);
    pixmap_draw_pixmap(src.get(), dst.get(), 0, 0, 2, 2, 0, 0, 4, 4);
    EXPECT_TRUE(drawn(dst.get()).empty());
    pixmap_draw_pixmap(src.get(), dst.get(), 0, 0, 2, 2, 0, 0, 2, 2);  // same size still copies
    EXPECT_EQ(drawn(dst.get()).size(), 4u);
    Record none = blank(4, 4);
    pixmap_draw_pixmap(src.get(), none.get(), 0, 0, 2, 2, 0, 0, 0, 3);
    pixmap_draw_pixmap(src.get(), none.get(), 0, 0, 2, 2, 0, 0, 3, 0);
    pixmap_draw_pixmap(src.get(), none.get(), 0, 0, 2, 2, 0, 0, -3, -3);
    EXPECT_TRUE(drawn(none.get()).empty());

    Record colour(pixmap_new(1, 1, RUV2D_FORMAT_CODE_RGBA8888));
    pixmap_clear(colour.get(), 0xFF8040C0);
    // The source's alpha of 0xC0 has nowhere to go in RGB565 and is dropped. Since the blank
    // destination has blending off, it does not darken the colour either, and the result reads as
    // opaque.
    Record packed = blank(1, 1, RUV2D_FORMAT_CODE_RGB565);
    pixmap_draw_pixmap(colour.get(), packed.get(), 0, 0, 1, 1, 0, 0, 1, 1);
    EXPECT_EQ(pixmap_get_pixel(packed.get(), 0, 0), 0xFF8141FFu);
}

TEST(PixelCopy, BlendingFollowsTheDestination) {
    Record src(pixmap_new(1, 1, RUV2D_FORMAT_CODE_RGBA8888));
    pixmap_clear(src.get(), rgba(255, 0, 0, 128));
    pixmap_set_blend(src.get(), 0);  // the source's own setting plays no part
    // Left at its creation setting of blending on, in contrast to the source, so that the first
    // copy shows whose setting counts. With blending off, the second copy stores the source's
    // alpha of 128 unchanged instead of mixing it into white.
    Record dst(pixmap_new(1, 1, RUV2D_FORMAT_CODE_RGBA8888));
    pixmap_clear(dst.get(), white);
    pixmap_draw_pixmap(src.get(), dst.get(), 0, 0, 1, 1, 0, 0, 1, 1);
    EXPECT_EQ(pixmap_get_pixel(dst.get(), 0, 0), rgba(255, 127, 127, 255));
    pixmap_set_blend(dst.get(), 0);
    pixmap_draw_pixmap(src.get(), dst.get(), 0, 0, 1, 1, 0, 0, 1, 1);
    EXPECT_EQ(pixmap_get_pixel(dst.get(), 0, 0), rgba(255, 0, 0, 128));
}

// ---------------------------------------------------------------------------------
// Decoding

namespace {

// Without the variable the path is relative, so the tests must then be run from the root of the
// source tree.
std::string dataDir() {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/data/graphics/pixmap/";
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct Reference {
    std::string file;
    uint32_t width, height, channels;
};

// Each entry is a file name, width, height and channel count separated by white space, so names
// cannot contain spaces. Reading stops at the first entry that does not parse, and a missing
// manifest gives an empty list; the check on the number of entries catches both.
std::vector<Reference> manifest() {
    std::vector<Reference> out;
    std::ifstream in(dataDir() + "manifest.txt");
    Reference r;
    while (in >> r.file >> r.width >> r.height >> r.channels) out.push_back(r);
    return out;
}

}  // namespace

TEST(PixelDecoding, MatchesTheReferenceDecoder) {
    const std::vector<Reference> refs = manifest();
    ASSERT_EQ(refs.size(), 7u) << "run tools/make_pixmap_test_images.py";
    for (const Reference& ref : refs) {
        const std::vector<uint8_t> bytes = readFile(dataDir() + ref.file);
        Record r(pixmap_load(bytes.data(), static_cast<int32_t>(bytes.size())));
        ASSERT_TRUE(r) << ref.file << ": " << pixmap_failure_reason();
        EXPECT_EQ(r->width, ref.width) << ref.file;
        EXPECT_EQ(r->height, ref.height) << ref.file;
        EXPECT_EQ(r->format, ref.channels) << ref.file;  // channel count is the format code
        EXPECT_EQ(r->blend, 1u);
        EXPECT_EQ(r->scale, 1u);
        // The reference pixels sit next to each image under the same name up to the first dot,
        // with .raw as the ending. They hold the channels in the record's own layout, so the two
        // byte arrays can be compared index by index.
        const std::string stem = ref.file.substr(0, ref.file.find('.'));
        const std::vector<uint8_t> expected = readFile(dataDir() + stem + ".raw");
        const std::vector<uint8_t> actual = bytesOf(r.get());
        ASSERT_EQ(actual.size(), expected.size()) << ref.file;
        // Lossless files match exactly; two JPEG decoders may differ by rounding.
        const int tolerance = ref.file.ends_with(".jpg") ? 3 : 0;
        for (size_t i = 0; i < actual.size(); i++)
            ASSERT_LE(std::abs(int(actual[i]) - int(expected[i])), tolerance) << ref.file << " byte " << i;
    }
}

TEST(PixelDecoding, GreyImagesReadAsWhiteWithAlpha) {
    const std::vector<uint8_t> bytes = readFile(dataDir() + "l.png");
    const std::vector<uint8_t> grey = readFile(dataDir() + "l.raw");
    Record r(pixmap_load(bytes.data(), static_cast<int32_t>(bytes.size())));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->format, RUV2D_FORMAT_CODE_ALPHA);
    // A single grey channel is stored as the ALPHA format, so the grey level comes back in the
    // lowest byte and the colour channels read as white. A level of 7 reads as 0xFFFFFF07.
    EXPECT_EQ(pixmap_get_pixel(r.get(), 1, 0), 0xFFFFFF00u | grey[1]);
}

TEST(PixelDecoding, FailuresGiveNoRecordAndAReason) {
    const std::vector<std::vector<uint8_t>> bad = {
        readFile(dataDir() + "truncated.png"),
        {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'},
        {},
    };
    // Each failure must return null and leave a reason that is not empty. The last input has a
    // length of 0, for which the vector may also pass a null pointer.
    for (const auto& bytes : bad) {
        EXPECT_EQ(pixmap_load(bytes.data(), static_cast<int32_t>(bytes.size())), nullptr);
        EXPECT_STRNE(pixmap_failure_reason(), "");
    }
}

namespace {

// PNG stores its numbers with the highest byte first, whatever the machine: 8193 becomes 00 00 20
// 01.
void putBE32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// A grey PNG of width x 1 pixels of level 7.
std::vector<uint8_t> greyPng(uint32_t width) {
    std::vector<uint8_t> png = {137, 80, 78, 71, 13, 10, 26, 10};
    // Writes one PNG chunk: length, type, data, checksum. The length counts the data alone, while
    // the checksum covers type and data together, which is why these two are joined in body first.
    auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
        putBE32(png, uint32_t(data.size()));
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        png.insert(png.end(), body.begin(), body.end());
        putBE32(png, uint32_t(crc32(0, body.data(), uInt(body.size()))));
    };
    std::vector<uint8_t> ihdr;
    putBE32(ihdr, width);
    putBE32(ihdr, 1);
    // Completes the 13 header bytes after width and height: 8 bits per sample, colour type 0 for
    // grey, then the standard compression and filter methods and no interlacing.
    ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});
    chunk("IHDR", ihdr);
    // Each PNG row begins with a byte naming its filter, so the row is one longer than the picture
    // is wide. The next line sets that byte to 0, no filter, and the pixels stay at 7.
    std::vector<uint8_t> row(width + 1, 7);
    row[0] = 0;
    std::vector<uint8_t> packed(compressBound(uLong(row.size())));
    // Goes in as the capacity of the buffer and comes out as the size actually used. The buffer
    // has to be cut to that size before the chunk is written, or its length and checksum would
    // take in unused bytes.
    uLongf packedSize = packed.size();
    compress(packed.data(), &packedSize, row.data(), uLong(row.size()));
    packed.resize(packedSize);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return png;
}

}  // namespace

TEST(PixelDecoding, OnlyPngJpegAndBmpAreReadAndNoSideBeyond8192) {
    // 18 bytes of a TGA header announcing 40000 x 30000 true-colour pixels.
    const std::vector<uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x9C, 0x30, 0x75, 24, 0};
    const std::string pnm = "P6\n1 1\n255\n\xff\x00\x00";
    const std::vector<uint8_t> gif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00,
                                      0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00,
                                      0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02,
                                      0x44, 0x01, 0x00, 0x3B};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    } refused[] = {
        {"TGA", tga},
        {"PNM", std::vector<uint8_t>(pnm.begin(), pnm.end())},
        {"GIF", gif},
        {"PNG 8193 wide", greyPng(8193)},
    };
    // The wide PNG is well formed and differs from the accepted one below only in its width, 8193
    // against 8192, so the limit itself is what refuses it.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        Record r(pixmap_load(c.bytes.data(), static_cast<int32_t>(c.bytes.size())));
        EXPECT_FALSE(r);
        EXPECT_STRNE(pixmap_failure_reason(), "");
    }

    // The largest side still decodes.
    const std::vector<uint8_t> widest = greyPng(8192);
    Record png(pixmap_load(widest.data(), static_cast<int32_t>(widest.size())));
    ASSERT_TRUE(png) << pixmap_failure_reason();
    EXPECT_EQ(png->width, 8192u);
    EXPECT_EQ(pixmap_get_pixel(png.get(), 8191, 0), 0xFFFFFF07u);

    // A 2 x 1 BMP of 24-bit pixels, rows bottom-up and padded to 4 bytes, blue first.
    std::vector<uint8_t> bmp = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0,
                                1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The bytes 30 20 10 are blue, green, red and must read as 0x102030FF. Two pixels take 6
    // bytes, so two bytes of padding bring the row to 8, which with the 54 header bytes makes the
    // 62 stated at the start.
    bmp.insert(bmp.end(), {0x30, 0x20, 0x10, 0x60, 0x50, 0x40, 0, 0});
    Record b(pixmap_load(bmp.data(), static_cast<int32_t>(bmp.size())));
    ASSERT_TRUE(b) << pixmap_failure_reason();
    EXPECT_EQ(b->format, RUV2D_FORMAT_CODE_RGB888);
    EXPECT_EQ(pixmap_get_pixel(b.get(), 0, 0), 0x102030FFu);
    EXPECT_EQ(pixmap_get_pixel(b.get(), 1, 0), 0x405060FFu);
}

// ---------------------------------------------------------------------------------
// Clipping: far shapes cost their visible part and draw what the full walks draw.

namespace {

// The walks as written for every step, each point through the one-pixel write (which
// skips points outside and honours blending), for comparison with the clipped ones.
void referenceLine(pixmap_record* p, int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t c) {
    // Coordinates are 64 bits wide here, as a difference of two 32-bit values, and its double
    // below, can overflow 32 bits. They are narrowed to int only after the range check has shown
    // that they fit.
    auto put = [&](int64_t x, int64_t y) {
        if (x >= 0 && y >= 0 && x < p->width && y < p->height) pixmap_set_pixel(p, int(x), int(y), c);
    };
    const int64_t dx = x1 - x0, dy = y1 - y0, sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const int64_t ax = 2 * std::abs(dx), ay = 2 * std::abs(dy);
    int64_t x = x0, y = y0;
    put(x, y);
    // When x is the longer axis, dx cannot be 0, so the loop may step before it tests. The other
    // branch also takes exact diagonals and single points; with dy = 0 its loop must not run at
    // all, so it tests first.
    if (ay < ax) {
        int64_t f = ay - (ax >> 1);
        do {
            if (f >= 0) y += sy, f -= ax;
            x += sx, f += ay;
            put(x, y);
        } while (x != x1);
    } else {
        int64_t f = ax - (ay >> 1);
        while (y != y1) {
            if (f >= 0) x += sx, f -= ay;
            y += sy, f += ax;
            put(x, y);
        }
    }
}

void referenceCircle(pixmap_record* p, int64_t cx, int64_t cy, int64_t r, uint32_t c) {
    // Outlines replace pixels and never blend. The record's setting is put aside for the walk and
    // restored at the end, so the caller's record is left as it was.
    const uint32_t blend = p->blend;
    pixmap_set_blend(p, 0);
    auto put = [&](int64_t x, int64_t y) {
        if (x >= 0 && y >= 0 && x < p->width && y < p->height) pixmap_set_pixel(p, int(x), int(y), c);
    };
    // The division truncates towards zero, and the shape depends on it. Radius 2 gives -3 / 4 = 0,
    // so the first step moves y inwards and draws the diagonal point (1, 1). Rounding down to -1
    // would keep y at 2 and draw (1, 2) and (2, 1) instead.
    int64_t f = (5 - 4 * r) / 4;
    put(cx, cy + r), put(cx, cy - r), put(cx + r, cy), put(cx - r, cy);
    if (r >= 1) {
        int64_t x = 0, y = r;
        do {
            x += 1;
            if (f < 0) f += 2 * x + 1;
            else y -= 1, f += 2 * x + 1 - 2 * y;
            // x may pass y within a step, and then nothing is drawn: with radius 1 the first step
            // gives x = 1, y = 0, leaving only the four axis points. When x equals y the mirrored
            // points on the next line would repeat these, hence the stricter test there.
            if (x <= y) put(cx + x, cy + y), put(cx - x, cy + y), put(cx + x, cy - y), put(cx - x, cy - y);
            if (x < y) put(cx + y, cy + x), put(cx - y, cy + x), put(cx + y, cy - x), put(cx - y, cy - x);
        } while (x < y);
    }
    pixmap_set_blend(p, blend);
}

void referenceFilledCircle(pixmap_record* p, int64_t cx, int64_t cy, int64_t r, uint32_t c) {
    // The ends may come in either order and are cut to the record's columns before the loop, so a
    // wide span costs only its visible pixels. The pixels are written with the record's own
    // blending.
    auto span = [&](int64_t xa, int64_t xb, int64_t y) {
        if (y < 0 || y >= p->height) return;
        for (int64_t x = std::max<int64_t>(std::min(xa, xb), 0); x <= std::min<int64_t>(std::max(xa, xb), p->width - 1);
             x++)
            pixmap_set_pixel(p, int(x), int(y), c);
    };
    span(cx, cx, cy + r), span(cx, cx, cy - r), span(cx - r, cx + r, cy);
    if (r < 1) return;
    int64_t f = 1 - r, ddy = -2 * r, x = 0, y = r;
    do {
        if (f >= 0) y -= 1, ddy += 2, f += ddy;
        x += 1, f += 2 * x + 1;
        // These spans overlap each other and the three drawn first, and under blending each repeat
        // counts. With radius 1 the middle row is written three times and the single pixels above
        // and below it twice, so a faster fill must repeat rows in the same way to match.
        span(cx - x, cx + x, cy + y), span(cx - x, cx + x, cy - y);
        span(cx - y, cx + y, cy + x), span(cx - y, cx + y, cy - x);
    } while (x < y);
}

}  // namespace

TEST(PixelClipping, ClippedWalksDrawWhatTheFullWalksDraw) {
    std::mt19937 random(11);
    auto coord = [&](int range) { return std::uniform_int_distribution<int>(-range, range)(random); };
    const uint32_t colour = 0x80C04070;  // half alpha: every repeated write shows
    for (int i = 0; i < 3000; i++) {
        // The shape is chosen by the same remainder as the range: lines stay within 20 of the
        // origin, outlines within 600, discs within 6000. Blending follows i % 2, so every shape
        // is tried both ways, 500 times each.
        const int range = i % 3 == 0 ? 20 : i % 3 == 1 ? 600 : 6000;
        const uint32_t blend = i % 2;
        Record actual = blank(9, 7, RUV2D_FORMAT_CODE_RGBA8888, blend), expected = blank(9, 7, RUV2D_FORMAT_CODE_RGBA8888, blend);
        pixmap_clear(actual.get(), 0x102030FF);
        pixmap_clear(expected.get(), 0x102030FF);
        const int kind = i % 3, a = coord(range), b = coord(range), c = coord(range), d = coord(range);
        // Capped at 500, because the full walks in the reference functions take a number of steps
        // that grows with the radius.
        const int radius = std::abs(coord(std::min(range, 500)));
        if (kind == 0) {
            pixmap_draw_line(actual.get(), a, b, c, d, colour);
            referenceLine(expected.get(), a, b, c, d, colour);
        } else if (kind == 1) {
            pixmap_draw_circle(actual.get(), a, b, radius, colour);
            referenceCircle(expected.get(), a, b, radius, colour);
        } else {
            pixmap_fill_circle(actual.get(), a, b, radius, colour);
            referenceFilledCircle(expected.get(), a, b, radius, colour);
        }
        ASSERT_EQ(bytesOf(actual.get()), bytesOf(expected.get()))
            << "kind " << kind << " (" << a << ", " << b << ") (" << c << ", " << d << ") r " << radius;
    }
}

TEST(PixelClipping, FarShapesAndCopiesTouchOnlyTheRecord) {
    // Each of these walked up to 2^31 steps one at a time.
    const int32_t MAX = 2147483647, MIN = -2147483647 - 1;
    {
        Record r = blank(4, 4);
        pixmap_draw_line(r.get(), 0, 1, MAX, 1, white);
        // Both differences are 2^32 - 1, more than 32 bits hold. The line must still pass exactly
        // through (0, 0) to (3, 3), so the error term has to be right after some 2^31 skipped
        // steps.
        pixmap_draw_line(r.get(), MIN, MIN, MAX, MAX, white);
        Points expected = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 0}, {2, 2}, {3, 3}};
        EXPECT_EQ(drawn(r.get()), expected);
    }
    {
        // A huge outline around the record misses it; a huge disc covers it.
        Record r = blank(4, 4);
        pixmap_draw_circle(r.get(), 2, 2, MAX, white);
        EXPECT_TRUE(drawn(r.get()).empty());
        pixmap_fill_circle(r.get(), 2, 2, MAX, white);
        EXPECT_EQ(drawn(r.get()).size(), 16u);
    }
    {
        // An arc of a huge circle through the record: its rightmost point is (1, 2).
        Record r = blank(4, 4);
        // The centre is at -2^30 and the radius 2^30 + 1, which puts the rightmost point at x = 1
        // on the centre's row. The curve only bends left from there, so no pixel may lie beyond
        // column 1.
        pixmap_draw_circle(r.get(), -(1 << 30), 2, (1 << 30) + 1, white);
        const Points points = drawn(r.get());
        EXPECT_TRUE(points.count({1, 2}));
        for (auto [x, y] : points) EXPECT_LE(x, 1);
    }
    {
        // Copies skip the rows and columns above and left of the destination at once.
        Record src = blank(4, 4), dst = blank(4, 4);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++) pixmap_set_pixel(src.get(), x, y, rgba(x * 60, y * 60, 9, 255));
        const int32_t far = -2000000000;
        // Source and destination start at the same far corner, so the offset between them is 0 and
        // pixel (0, 0) goes to (0, 0). The size ends the copy just after column 3, and equal sizes
        // keep the scale setting out of it.
        pixmap_draw_pixmap(src.get(), dst.get(), far, far, 2000000004, 2000000004, far, far, 2000000004, 2000000004);
        EXPECT_EQ(bytesOf(dst.get()), bytesOf(src.get()));
        // Nearest neighbour: step 2^-16 per row and column, so row 2e9 reads source row 30517.
        Record scaled = blank(4, 4);
        pixmap_set_scale(scaled.get(), 0);
        pixmap_draw_pixmap(src.get(), scaled.get(), 0, 0, 4, 4, far, far, MAX, MAX);
        EXPECT_TRUE(drawn(scaled.get()).empty());
        // Bilinear: row and column 2e9 sample source position 2.79.
        pixmap_set_scale(scaled.get(), 1);
        // The step is 3 / 2147483647, so 2000000000 steps reach 2.794. Between column 2 with red
        // 120 and column 3 with red 180 that gives 120 + 0.794 * 60 = 167.6, cut to 167. A
        // position summed up in low precision over so many steps would miss this value.
        pixmap_draw_pixmap(src.get(), scaled.get(), 0, 0, 4, 4, far, far, MAX, MAX);
        EXPECT_EQ(pixmap_get_pixel(scaled.get(), 0, 0) >> 24, 167u) << "red 60 per column, mixed at 2.79";
    }
}

}  // namespace test_pixel_library
