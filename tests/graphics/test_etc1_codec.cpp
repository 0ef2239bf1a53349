// The ETC1 block codec: sizes and PKM headers, the encoder's choices, and decoding
// checked against the GL's own ETC1 decoder (Mesa) on real uploads.
#include "engine/graphics/ruv2d/etc1_codec.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/graphics/test_etc1_gl_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <vector>

namespace test_etc1_codec {

using namespace ruv;
namespace etc1 = ruv::graphics::etc1;

namespace {

constexpr int32_t kEtc1RGB8 = 0x8D64;

// Reads four bytes as a big-endian word, the byte order of an ETC1 block. b[0] is widened before
// the shift because 0x80 or more shifted left by 24 would not fit a signed int. The high word
// holds base colours, codewords, the differential bit (2) and the flip bit (1); the low word holds
// the texel indices.
uint32_t high(const uint8_t* b) { return (uint32_t(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3]; }
uint32_t low(const uint8_t* b) { return high(b + 4); }

// Squared error weighted 6 for green, 3 for red and 1 for blue. The codeword test compares exact
// sums of this value, so the weights have to agree with what the encoder minimises. Sixteen texels
// at the largest difference give about 10.4 million, well inside 32 bits.
uint32_t texelError(const uint8_t* a, const uint8_t* b) {
    int dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return uint32_t(6 * dg * dg + 3 * dr * dr + db * db);
}

// A flipped block is split into top and bottom halves of 4 x 2 texels, an unflipped one into left
// and right halves of 2 x 4.
bool inSecondHalf(int x, int y, bool flipped) { return flipped ? y >= 2 : x >= 2; }

// A smooth image with some edges: what textures look like.
std::vector<uint8_t> sampleImage(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> img(size_t(w) * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = &img[(size_t(y) * w + x) * 3];
            // The max keeps the divisor at 1 or more for an image one texel wide.
            p[0] = uint8_t(x * 255 / std::max(1, w - 1));
            // Cells 5 wide and 3 high do not line up with the 4 x 4 blocks, so edges also fall
            // inside blocks.
            p[1] = uint8_t(((x / 5 + y / 3) % 2) ? 200 : 40);
            // Only blue depends on the seed; red and green follow from the position.
            p[2] = uint8_t(rng() & 0xFF);
        }
    return img;
}

}  // namespace

TEST(Etc1Codec, CompressedSizesPadToWholeBlocks) {
    struct Case {
        int32_t w, h, bytes;
    } cases[] = {{1, 1, 8}, {5, 5, 32}, {64, 32, 1024}, {4, 4, 8}, {8, 4, 16}, {0, 0, 0}, {3, 9, 24}};
    // Each side rounds up to whole 4-texel blocks of 8 bytes: 5 x 5 takes 2 x 2 blocks, 32 bytes,
    // and 3 x 9 takes 1 x 3, 24 bytes.
    for (auto c : cases) EXPECT_EQ(etc1::getCompressedDataSize(c.w, c.h), c.bytes) << c.w << "x" << c.h;
}

TEST(Etc1Codec, PkmHeaderLayoutAndValidity) {
    uint8_t header[16];
    etc1::formatHeader(header, 5, 7);
    // After the magic and version come big-endian 16-bit fields: format 0, the padded size 8 x 8,
    // then the real size 5 x 7.
    const uint8_t expected[16] = {'P', 'K', 'M', ' ', '1', '0', 0, 0, 0, 8, 0, 8, 0, 5, 0, 7};
    EXPECT_EQ(0, std::memcmp(header, expected, 16));
    EXPECT_TRUE(etc1::isValidPKM(header));
    EXPECT_EQ(etc1::getWidthPKM(header), 5);
    EXPECT_EQ(etc1::getHeightPKM(header), 7);

    struct Change {
        int at;
        uint8_t value;
        bool valid;
    } changes[] = {
        {7, 1, false},   // format 1
        {0, 'p', false},  // magic
        {9, 9, false},   // encoded width 9 for width 5: 4 above
        {9, 4, false},   // encoded width below the width
        {11, 7, true},   // encoded height equal to the height
        {11, 10, true},  // 3 above
        {11, 11, false},
    };
    // Each change is applied to a fresh copy, so a case breaks one byte only. A padded side is
    // valid from the real side up to 3 above it: 5 to 8 for the width, 7 to 10 for the height.
    for (auto c : changes) {
        uint8_t copy[16];
        std::memcpy(copy, header, 16);
        copy[c.at] = c.value;
        EXPECT_EQ(etc1::isValidPKM(copy), c.valid) << "byte " << c.at << " = " << int(c.value);
    }

    // Sizes beyond 16 bits keep their low bits.
    etc1::formatHeader(header, 0x10004, 3);
    EXPECT_EQ(etc1::getWidthPKM(header), 4);
}

TEST(Etc1Codec, UniformBlocksAreDifferentialWithoutDifference) {
    const uint8_t colours[][3] = {{0, 0, 0}, {255, 255, 255}, {12, 200, 99}, {128, 127, 1}, {250, 3, 77}};
    for (auto& c : colours) {
        uint8_t rgb[48], block[8];
        for (int i = 0; i < 16; i++) std::memcpy(rgb + 3 * i, c, 3);
        etc1::encodeBlock(rgb, 0xFFFF, block);
        uint32_t hi = high(block);
        EXPECT_TRUE(hi & 2u) << "differential bit";
        // In differential mode the low three bits of each colour byte hold the second half's
        // offset from the first. Two halves of one colour have equal averages, so all three
        // offsets are zero.
        EXPECT_EQ(hi & 0x07070700u, 0u) << "zero differences";
        EXPECT_EQ(hi & 1u, 0u) << "the flipped orientation is no better, so it is not taken";
    }
}

TEST(Etc1Codec, PartialBlockMasksMissingTexelsAndDarkensAverages) {
    // A white 2 x 2 image: one block, mask 0x33.
    std::vector<uint8_t> white(2 * 2 * 3, 255);
    uint8_t block[8];
    etc1::encodeImage(white.data(), 2, 2, 3, block);
    uint32_t hi = high(block), lo = low(block);
    // The left half averages 4 white texels over 8: 128. The right half is black, too far
    // for a difference, so the block is individual: 128 -> 8 in 4 bits, 0 -> 0.
    EXPECT_EQ(hi & 2u, 0u);
    EXPECT_EQ(hi & 1u, 0u);
    EXPECT_EQ(hi >> 8, 0x808080u) << "R1 R2 G1 G2 B1 B2 = 8 0 8 0 8 0";
    EXPECT_EQ((hi >> 5) & 7, 7u) << "only the largest codeword reaches 255 from 136";
    for (int x = 0; x < 4; x++)
        for (int y = 0; y < 4; y++) {
            // Indices run down the columns, unlike the row-major mask and RGB input. A texel's low
            // index bit is at p and its high bit at p + 16, which is why 0x10001 tests both.
            int p = x * 4 + y;
            if (x >= 2 || y >= 2) {
                EXPECT_EQ((lo >> p) & 0x10001u, 0u) << "texel outside keeps index 0";
            }
        }
    uint8_t out[12];
    etc1::decodeImage(block, out, 2, 2, 3);
    for (uint8_t v : out) EXPECT_EQ(v, 255);
}

TEST(Etc1Codec, EncoderPicksTheBestCodewordForEachHalf) {
    std::mt19937 rng(7);
    // Bit 4 * y + x marks a texel as present: the full block, then 2 x 2, 3 x 4, 4 x 3 and a
    // single texel.
    const uint32_t masks[] = {0xFFFF, 0x33, 0x7777, 0xFFF, 0x1};
    for (int n = 0; n < 300; n++) {
        uint8_t rgb[48];
        // Spreads run from 8 to 256. The cycle of 6 spreads against 5 masks reaches all 30 pairs
        // within the 300 blocks.
        int spread = 8 << (n % 6);
        int base[3] = {int(rng() % 256), int(rng() % 256), int(rng() % 256)};
        for (int i = 0; i < 48; i++) rgb[i] = uint8_t(std::clamp(base[i % 3] + int(rng() % spread) - spread / 2, 0, 255));
        uint32_t mask = masks[n % 5];
        uint8_t block[8], decoded[48];
        etc1::encodeBlock(rgb, mask, block);
        etc1::decodeBlock(block, decoded);
        // The search below keeps the encoder's orientation, mode and base colours, so it judges
        // codewords and indices, not those earlier choices.
        bool flipped = high(block) & 1u;

        uint32_t chosen[2] = {0, 0};
        for (int t = 0; t < 16; t++)
            if (mask & (1u << t)) chosen[inSecondHalf(t % 4, t / 4, flipped)] += texelError(decoded + 3 * t, rgb + 3 * t);

        // Every codeword with every texel's best modifier, decoded by the reference-checked decoder.
        uint32_t best[2] = {UINT32_MAX, UINT32_MAX};
        for (uint32_t cw = 0; cw < 8; cw++) {
            uint32_t sum[2] = {0, 0};
            uint8_t candidates[4][48];
            for (uint32_t idx = 0; idx < 4; idx++) {
                uint8_t b[8];
                // Clears both 3-bit codewords and keeps the two mode bits below them. Both halves
                // get the same codeword, so one decode serves both: cw 5 sets 0xA0 and 0x14.
                uint32_t hi = (high(block) & ~0xFCu) | (cw << 5) | (cw << 2);
                // Gives all 16 texels the same index: idx 2 fills the upper 16 bits and leaves the
                // lower ones zero.
                uint32_t lo = (idx & 2 ? 0xFFFF0000u : 0u) | (idx & 1 ? 0xFFFFu : 0u);
                for (int k = 0; k < 4; k++) {
                    b[k] = uint8_t(hi >> (24 - 8 * k));
                    b[4 + k] = uint8_t(lo >> (24 - 8 * k));
                }
                etc1::decodeBlock(b, candidates[idx]);
            }
            for (int t = 0; t < 16; t++) {
                // Texels outside the mask must not count, as they were also left out of the chosen
                // sums.
                if (!(mask & (1u << t))) continue;
                uint32_t e = UINT32_MAX;
                for (int idx = 0; idx < 4; idx++) e = std::min(e, texelError(candidates[idx] + 3 * t, rgb + 3 * t));
                sum[inSecondHalf(t % 4, t / 4, flipped)] += e;
            }
            for (int hh = 0; hh < 2; hh++) best[hh] = std::min(best[hh], sum[hh]);
        }
        // The encoder's own codeword is among the eight tried, so its sum cannot be below the
        // best; equality means no other codeword does better. A half without present texels
        // compares 0 with 0.
        ASSERT_EQ(chosen[0], best[0]) << "block " << n;
        ASSERT_EQ(chosen[1], best[1]) << "block " << n;
    }
}

TEST(Etc1Codec, Rgb565InputIsWidenedByBitReplication) {
    // Neither side is a multiple of 4, so partial blocks go through both input formats too.
    const int w = 9, h = 6;
    std::mt19937 rng(3);
    std::vector<uint8_t> in565(size_t(w) * h * 2), in888(size_t(w) * h * 3);
    for (int i = 0; i < w * h; i++) {
        uint16_t v = uint16_t(rng());
        // 565 texels are stored low byte first.
        in565[2 * i] = uint8_t(v);
        in565[2 * i + 1] = uint8_t(v >> 8);
        int r = v >> 11, g = (v >> 5) & 63, b = v & 31;
        // Copying the top bits into the low ones maps the full range: 31 becomes 248 | 7 = 255,
        // and 16 becomes 132.
        in888[3 * i] = uint8_t((r << 3) | (r >> 2));
        in888[3 * i + 1] = uint8_t((g << 2) | (g >> 4));
        in888[3 * i + 2] = uint8_t((b << 3) | (b >> 2));
    }
    int32_t size = etc1::getCompressedDataSize(w, h);
    std::vector<uint8_t> a(size), b(size);
    etc1::encodeImage(in565.data(), w, h, 2, a.data());
    etc1::encodeImage(in888.data(), w, h, 3, b.data());
    EXPECT_EQ(a, b);
}

TEST(Etc1Codec, DecodesInsideTheImageOnlyAndPacks565) {
    const int w = 5, h = 7;
    auto img = sampleImage(w, h, 1);
    std::vector<uint8_t> blocks(etc1::getCompressedDataSize(w, h));
    etc1::encodeImage(img.data(), w, h, 3, blocks.data());

    // Four guard bytes follow each image. The blocks cover 8 x 8 texels, so a decoder writing
    // whole blocks would overwrite them.
    std::vector<uint8_t> rgb(w * h * 3 + 4, 0xAB), packed(w * h * 2 + 4, 0xAB);
    etc1::decodeImage(blocks.data(), rgb.data(), w, h, 3);
    etc1::decodeImage(blocks.data(), packed.data(), w, h, 2);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(rgb[w * h * 3 + i], 0xAB);
        EXPECT_EQ(packed[w * h * 2 + i], 0xAB);
    }
    for (int i = 0; i < w * h; i++) {
        int r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
        int v = packed[2 * i] | (packed[2 * i + 1] << 8);
        // Packing drops the low bits without rounding: red 200 becomes 25.
        EXPECT_EQ(v, ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)) << i;
    }
    // Only 2 and 3 bytes per texel are accepted, in both directions.
    EXPECT_THROW(etc1::decodeImage(blocks.data(), rgb.data(), w, h, 4), ArgumentError);
    EXPECT_THROW(etc1::encodeImage(img.data(), w, h, 1, blocks.data()), ArgumentError);
}

TEST(Etc1Codec, EncodingKeepsSmoothImagesClose) {
    const int w = 32, h = 32;
    std::vector<uint8_t> img(w * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint8_t* p = &img[(y * w + x) * 3];
            p[0] = uint8_t(x * 8);
            p[1] = uint8_t(y * 8);
            // Stays between 66 and 190, so the cast never wraps and the gradient has no jumps.
            p[2] = uint8_t(128 + (x - y) * 2);
        }
    std::vector<uint8_t> blocks(etc1::getCompressedDataSize(w, h)), out(img.size());
    etc1::encodeImage(img.data(), w, h, 3, blocks.data());
    etc1::decodeImage(blocks.data(), out.data(), w, h, 3);
    int worst = 0;
    int64_t total = 0;
    for (size_t i = 0; i < img.size(); i++) {
        int d = std::abs(int(img[i]) - int(out[i]));
        worst = std::max(worst, d);
        total += d;
    }
    EXPECT_LE(worst, 24);
    EXPECT_LE(double(total) / double(img.size()), 6.0);
}

// The GL's ETC1 decoder is the reference for the block layout and decoding rule.
TEST(Etc1Codec, DecodingMatchesTheGL) {
    test::TextureProbe probe;
    if (!probe.hasEtc1()) GTEST_SKIP() << "no ETC1 in this GL";
    auto& gl = probe.gl();

    // A failed ASSERT inside the lambda leaves only the lambda, so the remaining images are still
    // checked.
    auto check = [&](const std::vector<uint8_t>& blocks, int w, int h, const char* what) {
        int32_t tex = gl.glGenTexture();
        gl.glBindTexture(backend::GL20::GL_TEXTURE_2D, tex);
        backend::Buffer data(backend::Buffer::Kind::Byte, const_cast<uint8_t*>(blocks.data()),
                             int32_t(blocks.size()));
        gl.glCompressedTexImage2D(backend::GL20::GL_TEXTURE_2D, 0, kEtc1RGB8, w, h, 0, int32_t(blocks.size()), &data);
        // Checked before drawing, so a rejected upload is reported as such and not as wrong
        // texels.
        ASSERT_EQ(gl.glGetError(), 0) << what;
        auto fromGL = test::rgbOf(probe.read2D(tex, w, h));
        gl.glDeleteTexture(tex);
        std::vector<uint8_t> ours(size_t(w) * h * 3);
        etc1::decodeImage(blocks.data(), ours.data(), w, h, 3);
        ASSERT_EQ(fromGL.size(), ours.size());
        for (size_t i = 0; i < ours.size(); i++)
            ASSERT_EQ(int(fromGL[i]), int(ours[i])) << what << ": texel " << i / 3 << " channel " << i % 3;
    };

    // Encoded images, including sizes that are not whole blocks.
    for (auto [w, h] : {std::pair{32, 16}, std::pair{13, 7}, std::pair{64, 64}}) {
        auto img = sampleImage(w, h, uint32_t(w * h));
        std::vector<uint8_t> blocks(etc1::getCompressedDataSize(w, h));
        etc1::encodeImage(img.data(), w, h, 3, blocks.data());
        check(blocks, w, h, "encoded image");
    }

    // Arbitrary blocks of both modes and orientations; differential sums kept in range.
    std::mt19937 rng(11);
    std::vector<uint8_t> blocks(64 * 8);
    for (size_t b = 0; b < blocks.size(); b += 8) {
        // Redraws a block until it is valid. A differential sum outside 0 to 31 has no defined
        // ETC1 colour, so two decoders need not agree on it.
        for (;;) {
            for (int k = 0; k < 8; k++) blocks[b + k] = uint8_t(rng());
            uint32_t hi = high(&blocks[b]);
            // Individual mode stores two separate 4-bit colours per channel, so any bit pattern is
            // valid.
            if (!(hi & 2u)) break;
            bool ok = true;
            for (int c = 0; c < 3; c++) {
                int v = int(hi >> (27 - 8 * c)) & 31, d = int(hi >> (24 - 8 * c)) & 7;
                // The 3-bit difference is two's complement: 7 means -1. A colour byte of 0xF9
                // gives 31 + 1 = 32 and is rejected.
                if (d >= 4) d -= 8;
                ok = ok && v + d >= 0 && v + d <= 31;
            }
            if (ok) break;
        }
    }
    // The 64 blocks form an 8 x 8 grid, hence 32 x 32 texels.
    check(blocks, 32, 32, "random blocks");
}

}  // namespace test_etc1_codec
