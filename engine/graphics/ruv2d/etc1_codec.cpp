/*
 * Compresses and decompresses RGB images as ETC1 blocks, and writes, reads and checks the 16-byte
 * PKM header. encodeImage gathers a 4 x 4 block into a scratch buffer and passes it, with a mask
 * of the texels inside the image, to encodeBlock, which tries side-by-side and stacked halves and
 * keeps the smaller error. decodeImage goes the other way, expanding a block first and then
 * copying out the texels inside the image. Both walk the image through forEachBlock, so the order
 * of blocks in the stream agrees. No state outlives a call.
 */
#include "engine/graphics/ruv2d/etc1_codec.h"

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace ruv::graphics::etc1 {

namespace {

// Rows are codewords, columns the 2-bit texel index: its high bit selects the sign and its low bit
// the larger step. Encoder and decoder share the table, so the column order is part of the data
// format.
constexpr int kModifiers[8][4] = {
    {2, 8, -2, -8},     {5, 17, -5, -17},   {9, 29, -9, -29},     {13, 42, -13, -42},
    {18, 60, -18, -60}, {24, 80, -24, -80}, {33, 106, -33, -106}, {47, 183, -47, -183},
};

// Indexed by the count of rows or columns inside the image, 0 to 4; ANDing one of each gives the
// texel mask. Two rows and three columns give 0xFF & 0x7777 = 0x77.
constexpr uint32_t kRowMask[5] = {0x0, 0xF, 0xFF, 0xFFF, 0xFFFF};
constexpr uint32_t kColumnMask[5] = {0x0, 0x1111, 0x3333, 0x7777, 0xFFFF};

inline int clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
// Repeats the top bits in the low ones so the full range is reached: 31 becomes 248 | 7 = 255, and
// 16 becomes 132.
inline int widen5(int v) { return (v << 3) | (v >> 2); }
inline int widen4(int v) { return v * 17; }
// Rounds c * 31 / 255 to nearest without a division: 128 gives 3968 + 128 + 15 = 4111, and 4111 >>
// 8 is 16.
inline int quantise5(int c) { return (c * 31 + 128 + ((c * 31) >> 8)) >> 8; }
inline int quantise4(int c) { return (c * 15 + 128 + ((c * 15) >> 8)) >> 8; }

inline uint32_t readBE32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
inline void writeBE32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}
inline int readBE16(const uint8_t* p) { return (p[0] << 8) | p[1]; }
// Stores the low 16 bits only, so a value reads back unchanged only within 0..65535.
inline void writeBE16(uint8_t* p, int32_t v) {
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
}

// Whether texel (x, y) lies in the second half of the block.
inline bool inSecondHalf(int x, int y, bool flipped) { return flipped ? y >= 2 : x >= 2; }

struct BlockCode {
    uint32_t high = 0;
    uint32_t low = 0;
    uint32_t error = 0;
};

// Best codeword for one half given its base colour: error, codeword and the low-word
// index bits of its texels.
struct HalfCode {
    uint32_t error = std::numeric_limits<uint32_t>::max();
    int codeword = 0;
    uint32_t indexBits = 0;
};

// Exhaustive search: for all eight codewords, each texel takes its cheapest modifier and the
// errors are summed. Masked-out texels cost nothing and keep index 0, so a half wholly outside the
// image ends with codeword 0 and error 0.
HalfCode encodeHalf(const uint8_t* rgb, uint32_t mask, bool flipped, int half, const int base[3]) {
    HalfCode best;
    for (int cw = 0; cw < 8; cw++) {
        uint32_t sum = 0;
        uint32_t bits = 0;
        for (int y = 0; y < 4; y++) {
            for (int x = 0; x < 4; x++) {
                if (int(inSecondHalf(x, y, flipped)) != half || !(mask & (1u << (x + 4 * y)))) continue;
                const uint8_t* t = rgb + 3 * (x + 4 * y);
                uint32_t bestErr = std::numeric_limits<uint32_t>::max();
                int bestIdx = 0;
                for (int i = 0; i < 4; i++) {
                    int m = kModifiers[cw][i];
                    // Green weighs most, so it goes first and lets the rest be skipped early.
                    int dg = clamp255(base[1] + m) - t[1];
                    uint32_t err = uint32_t(6 * dg * dg);
                    // The terms are never negative, so a partial error that already reaches the
                    // best cannot win. On a tie the lower index stays.
                    if (err >= bestErr) continue;
                    int dr = clamp255(base[0] + m) - t[0];
                    err += uint32_t(3 * dr * dr);
                    if (err >= bestErr) continue;
                    int db = clamp255(base[2] + m) - t[2];
                    err += uint32_t(db * db);
                    if (err >= bestErr) continue;
                    bestErr = err;
                    bestIdx = i;
                }
                sum += bestErr;
                // Index bits run down the columns, unlike the row-major rgb buffer and mask. Texel
                // (2, 1) is rgb entry 6 but p = 9, so its bits go to 25 and 9.
                int p = x * 4 + y;
                bits |= (uint32_t(bestIdx >> 1) << (16 + p)) | (uint32_t(bestIdx & 1) << p);
            }
        }
        // The strict comparison keeps the lowest codeword on a tie. The sum is at most 8 * 10 *
        // 255 * 255, far below the initial maximum, so codeword 0 is always accepted first.
        if (sum < best.error) {
            best.error = sum;
            best.codeword = cw;
            best.indexBits = bits;
        }
    }
    return best;
}

// Encodes the block for one split direction: averages each half, quantises the averages to base
// colours, then lets encodeHalf choose modifiers. The bases passed on are the widened values the
// decoder will rebuild, so the error measures the real decoded result.
BlockCode encodeOrientation(const uint8_t* rgb, uint32_t mask, bool flipped) {
    int sums[2][3] = {{0, 0, 0}, {0, 0, 0}};
    for (int y = 0; y < 4; y++) {
        for (int x = 0; x < 4; x++) {
            if (!(mask & (1u << (x + 4 * y)))) continue;
            int h = inSecondHalf(x, y, flipped) ? 1 : 0;
            const uint8_t* t = rgb + 3 * (x + 4 * y);
            for (int c = 0; c < 3; c++) sums[h][c] += t[c];
        }
    }
    int avg[2][3];
    // Always over eight texels: texels outside the image count as black.
    for (int h = 0; h < 2; h++)
        for (int c = 0; c < 3; c++) avg[h][c] = (sums[h][c] + 4) >> 3;

    int q1[3], q2[3], d[3];
    bool differential = true;
    for (int c = 0; c < 3; c++) {
        q1[c] = quantise5(avg[0][c]);
        q2[c] = quantise5(avg[1][c]);
        d[c] = q2[c] - q1[c];
        // The second base is stored as a signed 3-bit step from the first, so one channel outside
        // -4..3 forces the whole block to 4-bit bases. Values 10 and 14 differ by 4 and already
        // fail.
        if (d[c] < -4 || d[c] > 3) differential = false;
    }
    int base1[3], base2[3];
    BlockCode code;
    if (differential) {
        // Per channel, five base bits are followed by three delta bits in two's complement, so -1
        // is stored as 7. Bit 1 marks the differential mode.
        code.high = (uint32_t(q1[0]) << 27) | (uint32_t(d[0] & 7) << 24) | (uint32_t(q1[1]) << 19) |
                    (uint32_t(d[1] & 7) << 16) | (uint32_t(q1[2]) << 11) | (uint32_t(d[2] & 7) << 8) | 2u;
        for (int c = 0; c < 3; c++) {
            base1[c] = widen5(q1[c]);
            base2[c] = widen5(q2[c]);
        }
    } else {
        int a[3], b[3];
        for (int c = 0; c < 3; c++) {
            a[c] = quantise4(avg[0][c]);
            b[c] = quantise4(avg[1][c]);
            base1[c] = widen4(a[c]);
            base2[c] = widen4(b[c]);
        }
        code.high = (uint32_t(a[0]) << 28) | (uint32_t(b[0]) << 24) | (uint32_t(a[1]) << 20) | (uint32_t(b[1]) << 16) |
                    (uint32_t(a[2]) << 12) | (uint32_t(b[2]) << 8);
    }
    if (flipped) code.high |= 1u;

    HalfCode first = encodeHalf(rgb, mask, flipped, 0, base1);
    HalfCode second = encodeHalf(rgb, mask, flipped, 1, base2);
    code.high |= (uint32_t(first.codeword) << 5) | (uint32_t(second.codeword) << 2);
    // The halves share no texel, so their index bits never overlap and OR merges them.
    code.low = first.indexBits | second.indexBits;
    code.error = first.error + second.error;
    return code;
}

}  // namespace

int32_t getCompressedDataSize(int32_t width, int32_t height) {
    // Widened before adding 3 so sizes near the 32-bit limit do not overflow. Sixteen texels take
    // 8 bytes, hence half a byte per texel: 5 x 3 pads to 8 x 4 and needs 16 bytes.
    int64_t w = (int64_t(width) + 3) & ~int64_t(3);
    int64_t h = (int64_t(height) + 3) & ~int64_t(3);
    // Wraps like the 32-bit arithmetic of the format's own tools for absurd sizes.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(w * h / 2)));
}

void formatHeader(uint8_t* header, int32_t width, int32_t height) {
    std::memcpy(header, "PKM 10", 6);
    writeBE16(header + 6, 0);
    writeBE16(header + 8, (width + 3) & ~3);
    writeBE16(header + 10, (height + 3) & ~3);
    writeBE16(header + 12, width);
    writeBE16(header + 14, height);
}

int32_t getWidthPKM(const uint8_t* header) { return readBE16(header + 12); }
int32_t getHeightPKM(const uint8_t* header) { return readBE16(header + 14); }

// Reads all 16 header bytes, so they must be present. The padded size may exceed the real one by 0
// to 3: 8 for a width of 5 passes, 12 does not.
bool isValidPKM(const uint8_t* header) {
    if (std::memcmp(header, "PKM 10", 6) != 0) return false;
    if (readBE16(header + 6) != 0) return false;
    int encodedWidth = readBE16(header + 8), encodedHeight = readBE16(header + 10);
    int width = readBE16(header + 12), height = readBE16(header + 14);
    return encodedWidth >= width && encodedWidth - width < 4 && encodedHeight >= height &&
           encodedHeight - height < 4;
}

void encodeBlock(const uint8_t* rgb, uint32_t validMask, uint8_t* out) {
    BlockCode code = encodeOrientation(rgb, validMask, false);
    BlockCode flipped = encodeOrientation(rgb, validMask, true);
    // On equal errors the side-by-side split is kept.
    if (flipped.error < code.error) code = flipped;
    writeBE32(out, code.high);
    writeBE32(out + 4, code.low);
}

void decodeBlock(const uint8_t* in, uint8_t* rgb) {
    uint32_t high = readBE32(in), low = readBE32(in + 4);
    bool flipped = high & 1u;
    int base1[3], base2[3];
    if (high & 2u) {
        for (int c = 0; c < 3; c++) {
            int shift = 27 - 8 * c;
            int v = int(high >> shift) & 0x1F;
            int dv = int(high >> (shift - 3)) & 7;
            // Sign-extends the 3-bit delta: 5 becomes -3.
            if (dv >= 4) dv -= 8;
            base1[c] = widen5(v);
            // The format leaves sums outside 0..31 undefined; keep them in range.
            base2[c] = widen5((v + dv) & 0x1F);
        }
    } else {
        for (int c = 0; c < 3; c++) {
            // The first base's nibbles start at bits 28, 20 and 12, with the second base's nibble
            // directly below each.
            int shift = 28 - 8 * c;
            base1[c] = widen4(int(high >> shift) & 0xF);
            base2[c] = widen4(int(high >> (shift - 4)) & 0xF);
        }
    }
    const int* table1 = kModifiers[(high >> 5) & 7];
    const int* table2 = kModifiers[(high >> 2) & 7];
    for (int y = 0; y < 4; y++) {
        for (int x = 0; x < 4; x++) {
            int p = x * 4 + y;
            int idx = int(((low >> (16 + p)) & 1u) << 1 | ((low >> p) & 1u));
            bool second = inSecondHalf(x, y, flipped);
            const int* base = second ? base2 : base1;
            int m = (second ? table2 : table1)[idx];
            uint8_t* t = rgb + 3 * (x + 4 * y);
            for (int c = 0; c < 3; c++) t[c] = uint8_t(clamp255(base[c] + m));
        }
    }
}

namespace {

// Both image functions call this before touching a buffer, and their texel callbacks rely on it by
// treating anything but 3 as RGB565.
void checkPixelSize(int32_t pixelSize) {
    if (pixelSize != 2 && pixelSize != 3) throw ArgumentError(u"pixelSize must be 2 or 3: " + num::toString(pixelSize));
}

// Calls block(bx, by, rows, cols) for every block, rows of blocks from the top, and
// texel(imageByte, x, y) for each texel of it inside the image, after the block call
// when texelsFirst is false and before it otherwise.
template <class Block, class Texel>
void forEachBlock(uint8_t* image, int32_t width, int32_t height, int32_t pixelSize, bool texelsFirst, Block block,
                  Texel texel) {
    // 64-bit, so row offsets in large images do not overflow. With a zero or negative width or
    // height the loops never run and no callback is made.
    const int64_t stride = int64_t(width) * pixelSize;
    for (int32_t by = 0; by < height; by += 4) {
        int rows = std::min<int32_t>(4, height - by);
        for (int32_t bx = 0; bx < width; bx += 4) {
            int cols = std::min<int32_t>(4, width - bx);
            // The callbacks get only the extent of the block, cut at the right and bottom edges;
            // the callers track the position in the compressed stream themselves.
            if (!texelsFirst) block(rows, cols);
            for (int y = 0; y < rows; y++) {
                uint8_t* row = image + (by + y) * stride + int64_t(bx) * pixelSize;
                for (int x = 0; x < cols; x++) texel(row + x * pixelSize, x, y);
            }
            if (texelsFirst) block(rows, cols);
        }
    }
}

}  // namespace

void encodeImage(const uint8_t* in, int32_t width, int32_t height, int32_t pixelSize, uint8_t* out) {
    checkPixelSize(pixelSize);
    uint8_t block[48] = {};
    forEachBlock(
        const_cast<uint8_t*>(in), width, height, pixelSize, true,
        [&](int rows, int cols) {
            encodeBlock(block, kRowMask[rows] & kColumnMask[cols], out);
            out += kBlockSize;
            // Cleared for the next block, so that texels beyond the image edge enter the averages
            // as black and not as leftovers of this block.
            std::memset(block, 0, sizeof block);
        },
        [&](const uint8_t* p, int x, int y) {
            uint8_t* t = block + 3 * (x + 4 * y);
            if (pixelSize == 3) {
                t[0] = p[0];
                t[1] = p[1];
                t[2] = p[2];
            } else {
                // Unpacks 5, 6 and 5 bits and repeats the top bits below: 0xF800 becomes (255, 0,
                // 0).
                int v = p[0] | (p[1] << 8);
                int r = (v >> 11) & 0x1F, g = (v >> 5) & 0x3F, b = v & 0x1F;
                t[0] = uint8_t((r << 3) | (r >> 2));
                t[1] = uint8_t((g << 2) | (g >> 4));
                t[2] = uint8_t((b << 3) | (b >> 2));
            }
        });
}

void decodeImage(const uint8_t* in, uint8_t* out, int32_t width, int32_t height, int32_t pixelSize) {
    checkPixelSize(pixelSize);
    uint8_t block[48];
    forEachBlock(
        out, width, height, pixelSize, false,
        [&](int, int) {
            // Expands all 16 texels even at an edge; the walker then copies only those inside the
            // image, so out needs no padding.
            decodeBlock(in, block);
            in += kBlockSize;
        },
        [&](uint8_t* p, int x, int y) {
            const uint8_t* t = block + 3 * (x + 4 * y);
            if (pixelSize == 3) {
                p[0] = t[0];
                p[1] = t[1];
                p[2] = t[2];
            } else {
                // Drops the low bits without rounding. The cast cuts the shifted green to its
                // lowest three bits, and its upper three go into the second byte.
                p[0] = uint8_t(((t[1] >> 2) << 5) | (t[2] >> 3));
                p[1] = uint8_t((t[0] & 0xF8) | (t[1] >> 5));
            }
        });
}

}  // namespace ruv::graphics::etc1
