#include "engine/graphics/ruv2d/Ruv2D.h"

#include "engine/utils/lang/Numbers.h"

#include "engine/graphics/ruv2d/ImageDecoder.h"
#include "engine/graphics/ruv2d/OutsideImageDecoder.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace ruv::graphics {

namespace {

// Expansion tables for 4-, 5- and 6-bit channels, ready before any thread converts.
template <int Bits>
constexpr std::array<uint32_t, (1 << Bits)> expansionTable() {
    std::array<uint32_t, (1 << Bits)> t{};
    constexpr uint32_t max = (1u << Bits) - 1;
    for (uint32_t i = 0; i <= max; i++) t[i] = i * 255 / max;
    return t;
}
constexpr auto t4 = expansionTable<4>();
constexpr auto t5 = expansionTable<5>();
constexpr auto t6 = expansionTable<6>();

// The decoder's texts are literals; the latest failure of any thread is kept here.
std::atomic<const char*> failureReason{""};

uint32_t luminance(uint32_t r, uint32_t g, uint32_t b) {
    // The red term in single precision, the rest in double: this order is the format.
    const double p = static_cast<double>(static_cast<float>(r) * 0.2126f);
    const double l = (static_cast<double>(g) * 0.7152 + p) + static_cast<double>(b) * 0.0722;
    return static_cast<uint32_t>(l);
}

using ReadFn = uint32_t (*)(const uint8_t*);
using WriteFn = void (*)(uint8_t*, uint32_t);
using ConvFn = uint32_t (*)(uint32_t);

uint32_t read1(const uint8_t* p) { return p[0]; }
uint32_t read2(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }
uint32_t read3(const uint8_t* p) { return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]; }
uint32_t read4(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}
uint32_t read16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);  // machine byte order, as GL's packed types read it
    return v;
}
void write1(uint8_t* p, uint32_t v) { p[0] = static_cast<uint8_t>(v); }
void write2(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}
void write3(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 16);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v);
}
void write4(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}
void write16(uint8_t* p, uint32_t v) {
    const uint16_t u = static_cast<uint16_t>(v);
    std::memcpy(p, &u, 2);
}

uint32_t toAlpha(uint32_t v) { return 0xFFFFFF00u | (v & 0xFF); }
uint32_t toLumAlpha(uint32_t v) {
    const uint32_t l = (v >> 8) & 0xFF;
    return l << 24 | l << 16 | l << 8 | (v & 0xFF);
}
uint32_t toRgb888(uint32_t v) { return v << 8 | 0xFF; }
uint32_t toRgba8888(uint32_t v) { return v; }
uint32_t toRgb565(uint32_t v) {
    return t5[(v >> 11) & 0x1F] << 24 | t6[(v >> 5) & 0x3F] << 16 | t5[v & 0x1F] << 8 | 0xFF;
}
uint32_t toRgba4444(uint32_t v) {
    return t4[(v >> 12) & 0xF] << 24 | t4[(v >> 8) & 0xF] << 16 | t4[(v >> 4) & 0xF] << 8 | t4[v & 0xF];
}
uint32_t toNothing(uint32_t) { return 0; }

uint32_t fromAlpha(uint32_t c) { return c & 0xFF; }
uint32_t fromLumAlpha(uint32_t c) { return luminance(c >> 24, (c >> 16) & 0xFF, (c >> 8) & 0xFF) << 8 | (c & 0xFF); }
uint32_t fromRgb888(uint32_t c) { return c >> 8; }
uint32_t fromRgba8888(uint32_t c) { return c; }
uint32_t fromRgb565(uint32_t c) { return (c >> 27) << 11 | ((c >> 18) & 0x3F) << 5 | ((c >> 11) & 0x1F); }
uint32_t fromRgba4444(uint32_t c) {
    return (c >> 28) << 12 | ((c >> 20) & 0xF) << 8 | ((c >> 12) & 0xF) << 4 | ((c >> 4) & 0xF);
}
uint32_t fromNothing(uint32_t) { return 0; }

struct FormatOps {
    uint32_t bpp;
    ReadFn read;
    WriteFn write;
    ConvFn toRgba;
    ConvFn fromRgba;
};

// Index 0 serves every unknown code: four bytes a pixel, reading and storing nothing useful.
constexpr FormatOps formatTable[7] = {
    {4, read4, write4, toNothing, fromNothing},
    {1, read1, write1, toAlpha, fromAlpha},
    {2, read2, write2, toLumAlpha, fromLumAlpha},
    {3, read3, write3, toRgb888, fromRgb888},
    {4, read4, write4, toRgba8888, fromRgba8888},
    {2, read16, write16, toRgb565, fromRgb565},
    {2, read16, write16, toRgba4444, fromRgba4444},
};

const FormatOps& opsOf(uint32_t format) { return formatTable[format <= 6 ? format : 0]; }

uint8_t* pixelAt(const pixmap_record* p, const FormatOps& ops, int32_t x, int32_t y) {
    return p->pixels + (static_cast<size_t>(x) + static_cast<size_t>(y) * p->width) * ops.bpp;
}

bool inside(const pixmap_record* p, int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && static_cast<uint32_t>(x) < p->width && static_cast<uint32_t>(y) < p->height;
}

// Writes pixels of one drawing call: packs once without blending, blends each pixel
// with it.
struct PixelWriter {
    pixmap_record* p;
    const FormatOps& ops;
    uint32_t color;
    uint32_t packed;
    bool blend;

    PixelWriter(pixmap_record* pixmap, uint32_t c, bool blending)
        : p(pixmap), ops(opsOf(pixmap->format)), color(c), packed(ops.fromRgba(c)), blend(blending) {}
    explicit PixelWriter(pixmap_record* pixmap, uint32_t c) : PixelWriter(pixmap, c, pixmap->blend != 0) {}

    // (x, y) already inside.
    void put(int32_t x, int32_t y) const {
        uint8_t* at = pixelAt(p, ops, x, y);
        if (!blend) {
            ops.write(at, packed);
        } else {
            ops.write(at, ops.fromRgba(pixmap_blend(color, ops.toRgba(ops.read(at)))));
        }
    }
    void putClipped(int32_t x, int32_t y) const {
        if (inside(p, x, y)) put(x, y);
    }
    void hline(int32_t xa, int32_t xb, int32_t y) const {
        if (y < 0 || static_cast<uint32_t>(y) >= p->height) return;
        int64_t lo = std::min(xa, xb), hi = std::max(xa, xb);
        if (hi < 0 || lo >= static_cast<int64_t>(p->width)) return;
        lo = std::max<int64_t>(lo, 0);
        hi = std::min<int64_t>(hi, static_cast<int64_t>(p->width) - 1);
        if (!blend) {
            uint8_t* at = pixelAt(p, ops, static_cast<int32_t>(lo), y);
            for (int64_t x = lo; x <= hi; x++, at += ops.bpp) ops.write(at, packed);
        } else {
            for (int64_t x = lo; x <= hi; x++) put(static_cast<int32_t>(x), y);
        }
    }
    void vline(int32_t ya, int32_t yb, int32_t x) const {
        if (x < 0 || static_cast<uint32_t>(x) >= p->width) return;
        int64_t lo = std::min(ya, yb), hi = std::max(ya, yb);
        if (hi < 0 || lo >= static_cast<int64_t>(p->height)) return;
        lo = std::max<int64_t>(lo, 0);
        hi = std::min<int64_t>(hi, static_cast<int64_t>(p->height) - 1);
        for (int64_t y = lo; y <= hi; y++) put(x, static_cast<int32_t>(y));
    }
};

// Wrapping int arithmetic: coordinates near the int limits must not overflow.
inline int32_t add(int32_t a, int32_t b) { return static_cast<int32_t>(num::wadd(a, b)); }
inline int32_t sub(int32_t a, int32_t b) { return static_cast<int32_t>(num::wsub(a, b)); }

}  // namespace

uint32_t pixmap_bytes_per_pixel(uint32_t format) { return opsOf(format).bpp; }
uint32_t pixmap_to_rgba8888(uint32_t format, uint32_t value) { return opsOf(format).toRgba(value); }
uint32_t pixmap_from_rgba8888(uint32_t format, uint32_t color) { return opsOf(format).fromRgba(color); }

uint32_t pixmap_blend(uint32_t src, uint32_t dst) {
    const uint32_t sA = src & 0xFF;
    if (sA == 0) return dst;
    const uint32_t sR = src >> 24, sG = (src >> 16) & 0xFF, sB = (src >> 8) & 0xFF;
    const uint32_t dA = dst & 0xFF, dR = dst >> 24, dG = (dst >> 16) & 0xFF, dB = (dst >> 8) & 0xFF;
    const uint32_t t = dA - dA * sA / 255;
    const uint32_t oA = t + sA;
    const uint32_t oR = (sR * sA + dR * t) / oA;
    const uint32_t oG = (sG * sA + dG * t) / oA;
    const uint32_t oB = (sB * sA + dB * t) / oA;
    return oR << 24 | oG << 16 | oB << 8 | oA;
}

const char* pixmap_failure_reason() { return failureReason.load(std::memory_order_acquire); }

namespace {
pixmap_record* adoptDecoded(const DecodedImage& image);
}  // namespace

pixmap_record* pixmap_load(const uint8_t* bytes, int32_t length) { return adoptDecoded(decodeImage(bytes, length)); }

pixmap_record* pixmap_load_outside(const uint8_t* bytes, int32_t length) {
    return adoptDecoded(decodeOutsideImage(bytes, length));
}

namespace {
pixmap_record* adoptDecoded(const DecodedImage& image) {
    if (image.pixels == nullptr) {
        failureReason.store(image.failure, std::memory_order_release);
        return nullptr;
    }
    const int32_t w = image.width, h = image.height, channels = image.channels;
    uint8_t* pixels = image.pixels;
    auto* p = static_cast<pixmap_record*>(std::malloc(sizeof(pixmap_record)));
    if (p == nullptr) {
        releaseImage(pixels);
        failureReason.store("Out of memory", std::memory_order_release);
        return nullptr;
    }
    p->width = static_cast<uint32_t>(w);
    p->height = static_cast<uint32_t>(h);
    p->format = static_cast<uint32_t>(channels);
    p->blend = 1;
    p->scale = 1;
    p->pixels = pixels;
    p->decoded = true;
    return p;
}
}  // namespace

pixmap_record* pixmap_new(int32_t width, int32_t height, uint32_t format) {
    if (width < 0 || height < 0) return nullptr;
    const uint64_t size = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * pixmap_bytes_per_pixel(format);
    // The pixel view's capacity is a 32-bit int.
    if (size > static_cast<uint64_t>(INT32_MAX)) return nullptr;
    auto* p = static_cast<pixmap_record*>(std::malloc(sizeof(pixmap_record)));
    if (p == nullptr) return nullptr;
    p->pixels = static_cast<uint8_t*>(std::malloc(size == 0 ? 1 : static_cast<size_t>(size)));
    if (p->pixels == nullptr) {
        std::free(p);
        return nullptr;
    }
    p->width = static_cast<uint32_t>(width);
    p->height = static_cast<uint32_t>(height);
    p->format = format;
    p->blend = 1;
    p->scale = 1;
    p->decoded = false;
    return p;
}

void pixmap_free(pixmap_record* pixmap) {
    if (pixmap == nullptr) return;
    if (pixmap->decoded)
        releaseImage(pixmap->pixels);
    else
        std::free(pixmap->pixels);
    std::free(pixmap);
}

void pixmap_set_blend(pixmap_record* pixmap, uint32_t blend) { pixmap->blend = blend; }
void pixmap_set_scale(pixmap_record* pixmap, uint32_t scale) { pixmap->scale = scale; }

void pixmap_clear(pixmap_record* pixmap, uint32_t color) {
    const FormatOps& ops = opsOf(pixmap->format);
    const size_t count = static_cast<size_t>(pixmap->width) * pixmap->height;
    const uint32_t packed = ops.fromRgba(color);
    uint8_t* at = pixmap->pixels;
    if (ops.bpp == 1) {
        std::memset(at, static_cast<int>(packed & 0xFF), count);
        return;
    }
    if (count == 0) return;
    // One pixel written, then doubled: a single pass over the memory.
    ops.write(at, packed);
    size_t done = ops.bpp, total = count * ops.bpp;
    while (done < total) {
        const size_t n = std::min(done, total - done);
        std::memcpy(at + done, at, n);
        done += n;
    }
}

uint32_t pixmap_get_pixel(const pixmap_record* pixmap, int32_t x, int32_t y) {
    if (!inside(pixmap, x, y)) return 0;
    const FormatOps& ops = opsOf(pixmap->format);
    return ops.toRgba(ops.read(pixelAt(pixmap, ops, x, y)));
}

void pixmap_set_pixel(pixmap_record* pixmap, int32_t x, int32_t y, uint32_t color) {
    if (!inside(pixmap, x, y)) return;
    PixelWriter(pixmap, color).put(x, y);
}

namespace {

// Floor division by a positive divisor.
__int128 floorDiv(__int128 a, __int128 d) {
    __int128 q = a / d;
    return (a % d != 0 && a < 0) ? q - 1 : q;
}

// One Bresenham walk along its major axis a (one step of sa per iteration, n
// iterations) with the minor axis b, twice-doubled deltas da > db. Only the steps whose
// major coordinate lies in [aMin, aMax] can be seen: the walk jumps straight to the
// first of them (the error term after k steps has a closed form) and stops after the
// last, so far-off lines cost what their visible part costs.
template <class Put>
void walkLine(int64_t a0, int64_t b0, int64_t n, int32_t sa, int32_t sb, int64_t da, int64_t db, int64_t aMin,
              int64_t aMax, Put put) {
    int64_t kFirst = sa > 0 ? aMin - a0 : a0 - aMax, kLast = sa > 0 ? aMax - a0 : a0 - aMin;
    kFirst = std::max<int64_t>(kFirst, 1);
    kLast = std::min(kLast, n);
    if (kFirst > kLast) return;
    const int64_t f0 = db - (da >> 1);
    // State after k - 1 steps: m minor steps taken, error e.
    const int64_t k = kFirst - 1;
    const __int128 m = k == 0 ? 0 : floorDiv(__int128(f0) + __int128(k - 1) * db, da) + 1;
    int64_t e = static_cast<int64_t>(__int128(f0) + __int128(k) * db - m * da);
    int64_t a = a0 + sa * k, b = static_cast<int64_t>(b0 + sb * m);
    for (int64_t step = kFirst; step <= kLast; step++) {
        if (e >= 0) {
            b += sb;
            e -= da;
        }
        a += sa;
        e += db;
        put(a, b);
    }
}

}  // namespace

void pixmap_draw_line(pixmap_record* pixmap, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color) {
    const PixelWriter w(pixmap, color);
    // 64-bit error terms: coordinate differences of any two ints fit.
    const int64_t dx = static_cast<int64_t>(x1) - x0, dy = static_cast<int64_t>(y1) - y0;
    const int32_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const int64_t ax = 2 * (dx < 0 ? -dx : dx), ay = 2 * (dy < 0 ? -dy : dy);
    w.putClipped(x0, y0);
    auto put = [&](int64_t x, int64_t y) {
        if (x >= 0 && y >= 0 && x < pixmap->width && y < pixmap->height)
            w.put(static_cast<int32_t>(x), static_cast<int32_t>(y));
    };
    if (ay < ax) {
        walkLine(x0, y0, ax / 2, sx, sy, ax, ay, 0, static_cast<int64_t>(pixmap->width) - 1, put);
    } else {
        walkLine(y0, x0, ay / 2, sy, sx, ay, ax, 0, static_cast<int64_t>(pixmap->height) - 1,
                 [&](int64_t y, int64_t x) { put(x, y); });
    }
}

void pixmap_draw_rect(pixmap_record* pixmap, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) {
    const PixelWriter w(pixmap, color);
    const int32_t x2 = sub(add(x, width), 1), y2 = sub(add(y, height), 1);
    w.hline(x, x2, y);
    w.hline(x, x2, y2);
    w.vline(y, y2, x);
    w.vline(y, y2, x2);
}

namespace {

// Radii up to this walk every step; larger ones walk only the steps that can be seen.
constexpr int64_t kWalkEveryStep = 64;

uint64_t isqrt(uint64_t n) {
    auto s = static_cast<uint64_t>(std::sqrt(static_cast<long double>(n)));
    while (static_cast<unsigned __int128>(s) * s > n) s--;
    while (static_cast<unsigned __int128>(s + 1) * (s + 1) <= n) s++;
    return s;
}

// The midpoint walks of the two circle routines: after x steps the row offset y is
// the largest with (2y - 1)^2 < 4r^2 - 4x^2 + c (c = -3 for the outline, 1 for the
// filled circle), so a walk can start at any step it reaches.
int64_t rowAt(int64_t r, int64_t x, int64_t c) {
    const __int128 d = __int128(4) * r * r - __int128(4) * x * x + c;
    if (d <= 1) return 0;
    return static_cast<int64_t>((isqrt(static_cast<uint64_t>(d - 1)) + 1) / 2);
}

// The last step of a walk: the first x at which x >= y.
int64_t lastStep(int64_t r, int64_t c) {
    int64_t lo = 1, hi = r;
    while (lo < hi) {
        const int64_t mid = lo + (hi - lo) / 2;
        if (mid >= rowAt(r, mid, c)) hi = mid; else lo = mid + 1;
    }
    return lo;
}

// Merged, ordered step ranges within [1, last].
std::vector<std::pair<int64_t, int64_t>> stepRanges(std::vector<std::pair<int64_t, int64_t>> ranges, int64_t last) {
    std::vector<std::pair<int64_t, int64_t>> out;
    for (auto& [a, b] : ranges) {
        a = std::max<int64_t>(a, 1);
        b = std::min(b, last);
    }
    std::sort(ranges.begin(), ranges.end());
    for (auto& range : ranges) {
        if (range.first > range.second) continue;
        if (!out.empty() && range.first <= out.back().second + 1)
            out.back().second = std::max(out.back().second, range.second);
        else
            out.push_back(range);
    }
    return out;
}

// Steps x whose offset (cx + x, cx - x as the case may be) falls inside [0, size).
void windows(std::vector<std::pair<int64_t, int64_t>>& out, int64_t c, int64_t size) {
    out.emplace_back(-c, size - 1 - c);
    out.emplace_back(c - size + 1, c);
}

}  // namespace

void pixmap_draw_circle(pixmap_record* pixmap, int32_t cx, int32_t cy, int32_t r, uint32_t color) {
    const PixelWriter w(pixmap, color, false);
    const int64_t c_x = cx, c_y = cy, W = pixmap->width, H = pixmap->height;
    auto put = [&](int64_t px, int64_t py) {
        if (px >= 0 && py >= 0 && px < W && py < H) w.put(static_cast<int32_t>(px), static_cast<int32_t>(py));
    };
    put(c_x, c_y + r);
    put(c_x, c_y - r);
    put(c_x + r, c_y);
    put(c_x - r, c_y);
    if (r < 1) return;
    auto step = [&](int64_t& x, int64_t& y, int64_t& f) {
        x += 1;
        if (f < 0) {
            f += 2 * x + 1;
        } else {
            y -= 1;
            f += 2 * x + 1 - 2 * y;
        }
        if (x == y) {
            put(c_x + x, c_y + y);
            put(c_x - x, c_y + y);
            put(c_x + x, c_y - y);
            put(c_x - x, c_y - y);
        } else if (x < y) {
            put(c_x + x, c_y + y);
            put(c_x - x, c_y + y);
            put(c_x + x, c_y - y);
            put(c_x - x, c_y - y);
            put(c_x + y, c_y + x);
            put(c_x - y, c_y + x);
            put(c_x + y, c_y - x);
            put(c_x - y, c_y - x);
        }
    };
    if (r <= kWalkEveryStep) {
        int64_t x = 0, y = r, f = (5 - 4 * static_cast<int64_t>(r)) / 4;
        do step(x, y, f);
        while (x < y);
        return;
    }
    // A point of step x is seen only when cx +- x lies in a column or cy +- x in a row.
    std::vector<std::pair<int64_t, int64_t>> ranges;
    windows(ranges, c_x, W);
    windows(ranges, c_y, H);
    for (auto [first, last] : stepRanges(ranges, lastStep(r, -3))) {
        int64_t x = first - 1, y = x == 0 ? r : rowAt(r, x, -3);
        int64_t f = static_cast<int64_t>(__int128(x) * x + 2 * x + __int128(y) * y - y - __int128(r) * r + 2);
        while (x < last) step(x, y, f);
    }
}

void pixmap_fill_rect(pixmap_record* pixmap, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) {
    if (width <= 0 || height <= 0) return;
    const int64_t x2 = static_cast<int64_t>(x) + width - 1, y2 = static_cast<int64_t>(y) + height - 1;
    if (x >= 0 && static_cast<uint32_t>(x) >= pixmap->width) return;
    if (y >= 0 && static_cast<uint32_t>(y) >= pixmap->height) return;
    if (x2 < 0 || y2 < 0) return;
    const PixelWriter w(pixmap, color);
    const int32_t left = std::max(x, 0);
    const int32_t right = static_cast<int32_t>(std::min<int64_t>(x2, static_cast<int64_t>(pixmap->width) - 1));
    const int32_t bottom = static_cast<int32_t>(std::min<int64_t>(y2, static_cast<int64_t>(pixmap->height) - 1));
    for (int32_t row = std::max(y, 0); row <= bottom; row++) w.hline(left, right, row);
}

void pixmap_fill_circle(pixmap_record* pixmap, int32_t cx, int32_t cy, int32_t r, uint32_t color) {
    const PixelWriter w(pixmap, color);
    // Spans beyond the int range cannot touch the record: clamp their ends.
    auto c = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    auto span = [&](int64_t xa, int64_t xb, int64_t y) {
        if (y < INT32_MIN || y > INT32_MAX) return;
        w.hline(c(xa), c(xb), static_cast<int32_t>(y));
    };
    const int64_t c_x = cx, c_y = cy, H = pixmap->height;
    span(c_x, c_x, c_y + r);
    span(c_x, c_x, c_y - r);
    span(c_x - r, c_x + r, c_y);
    if (r < 1) return;
    auto step = [&](int64_t& x, int64_t& y, int64_t& f, int64_t& ddy) {
        if (f >= 0) {
            y -= 1;
            ddy += 2;
            f += ddy;
        }
        x += 1;
        f += 2 * x + 1;
        span(c_x - x, c_x + x, c_y + y);
        span(c_x - x, c_x + x, c_y - y);
        span(c_x - y, c_x + y, c_y + x);
        span(c_x - y, c_x + y, c_y - x);
    };
    if (r <= kWalkEveryStep) {
        int64_t f = 1 - static_cast<int64_t>(r), ddy = -2 * static_cast<int64_t>(r), x = 0, y = r;
        do step(x, y, f, ddy);
        while (x < y);
        return;
    }
    // Spans are seen only on rows cy +- x or cy +- y inside the record; y falls as x
    // grows, so the steps whose y gives such a row form a range found by bisection.
    const int64_t last = lastStep(r, 1);
    std::vector<std::pair<int64_t, int64_t>> ranges;
    windows(ranges, c_y, H);
    auto stepsWithRowOffsetIn = [&](int64_t lo, int64_t hi) {
        // First step with y <= hi, last step with y >= lo (y = r before step 1).
        int64_t a = 1, b = last;
        while (a < b) {
            const int64_t mid = a + (b - a) / 2;
            if (rowAt(r, mid, 1) <= hi) b = mid; else a = mid + 1;
        }
        int64_t first = a;
        a = 0, b = last;
        while (a < b) {
            const int64_t mid = a + (b - a + 1) / 2;
            if (rowAt(r, mid, 1) >= lo) a = mid; else b = mid - 1;
        }
        ranges.emplace_back(first, a);
    };
    stepsWithRowOffsetIn(-c_y, H - 1 - c_y);
    stepsWithRowOffsetIn(c_y - H + 1, c_y);
    for (auto [first, end] : stepRanges(ranges, last)) {
        int64_t x = first - 1, y = x == 0 ? r : rowAt(r, x, 1);
        int64_t f = static_cast<int64_t>(__int128(x) * x + 2 * x + __int128(y) * y - y - __int128(r) * r + 1);
        int64_t ddy = -2 * y;
        while (x < end) step(x, y, f, ddy);
    }
}

namespace {

struct Edge {
    int32_t xb, yb, xt, yt;
    int64_t h;
    float k;

    Edge(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        // Bottom end: the larger y; on a tie, the first-named point.
        if (y1 >= y2) {
            xb = x1, yb = y1, xt = x2, yt = y2;
        } else {
            xb = x2, yb = y2, xt = x1, yt = y1;
        }
        h = static_cast<int64_t>(yb) - yt;
        // A flat edge is never scanned (collinear points draw nothing; a flat S2 is skipped).
        k = h == 0 ? 0.0f : static_cast<float>(static_cast<int64_t>(xt) - xb) / static_cast<float>(h);
    }
    int32_t xAt(int32_t y) const {
        const float v = k * static_cast<float>(static_cast<int64_t>(yb) - y) + static_cast<float>(xb);
        // Widened, then rounded half up by truncation.
        return num::d2i(static_cast<double>(v) + 0.5);
    }
};

void scanEdges(const PixelWriter& w, const Edge& longEdge, const Edge& shortEdge) {
    const int32_t from = std::max(shortEdge.yt, 0);
    const int32_t to = static_cast<int32_t>(std::min<int64_t>(shortEdge.yb, static_cast<int64_t>(w.p->height) - 1));
    for (int32_t y = from; y <= to; y++) w.hline(longEdge.xAt(y), shortEdge.xAt(y), y);
}

}  // namespace

void pixmap_fill_triangle(pixmap_record* pixmap, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                          int32_t y3, uint32_t color) {
    // Collinear points draw nothing (products in 64 bits: they never overflow).
    const int64_t lhs = (static_cast<int64_t>(x2) - x1) * (static_cast<int64_t>(y3) - y1);
    const int64_t rhs = (static_cast<int64_t>(x3) - x1) * (static_cast<int64_t>(y2) - y1);
    if (lhs == rhs) return;
    const Edge a(x1, y1, x2, y2), b(x1, y1, x3, y3), c(x2, y2, x3, y3);
    const Edge *longEdge, *e1, *e2;
    if (b.h >= a.h && b.h >= c.h) {
        longEdge = &b, e1 = &a, e2 = &c;
    } else if (c.h < a.h || c.h < b.h) {
        longEdge = &a, e1 = &b, e2 = &c;
    } else {
        longEdge = &c, e1 = &b, e2 = &a;
    }
    const Edge* s1 = e2->h > e1->h ? e2 : e1;
    const Edge* s2 = s1 == e2 ? e1 : e2;
    const PixelWriter w(pixmap, color);
    scanEdges(w, *longEdge, *s1);
    if (s2->h >= 1) scanEdges(w, *longEdge, *s2);
}

void pixmap_draw_pixmap(const pixmap_record* src, pixmap_record* dst, int32_t srcX, int32_t srcY, int32_t srcWidth,
                        int32_t srcHeight, int32_t dstX, int32_t dstY, int32_t dstWidth, int32_t dstHeight) {
    if (dstWidth == 0 || dstHeight == 0) return;
    const FormatOps& sops = opsOf(src->format);
    const FormatOps& dops = opsOf(dst->format);
    const bool blend = dst->blend != 0;
    const int64_t sW = src->width, sH = src->height, dW = dst->width, dH = dst->height;
    auto source = [&](int64_t x, int64_t y) {
        return sops.toRgba(sops.read(src->pixels + (static_cast<size_t>(x) + static_cast<size_t>(y) * src->width) * sops.bpp));
    };
    auto store = [&](int64_t x, int64_t y, uint32_t color) {
        uint8_t* at = dst->pixels + (static_cast<size_t>(x) + static_cast<size_t>(y) * dst->width) * dops.bpp;
        if (blend) color = pixmap_blend(color, dops.toRgba(dops.read(at)));
        dops.write(at, dops.fromRgba(color));
    };
    // Destination rows and columns in order; a negative position is skipped, the first
    // position past the far edge ends the row or the copy. 64-bit positions never wrap.
    // Rows and columns above or left of the destination are skipped without a walk, so
    // a copy costs at most the destination's own size.
    const int32_t firstRow = static_cast<int32_t>(std::clamp<int64_t>(-static_cast<int64_t>(dstY), 0, INT32_MAX));
    const int32_t firstCol = static_cast<int32_t>(std::clamp<int64_t>(-static_cast<int64_t>(dstX), 0, INT32_MAX));
    auto walk = [&](auto srcRow, auto srcCol, auto copy) {
        for (int32_t j = firstRow; j < dstHeight; j++) {
            const int64_t sy = srcRow(j), dy = static_cast<int64_t>(dstY) + j;
            if (sy < 0 || dy < 0) continue;
            if (sy >= sH || dy >= dH) break;
            for (int32_t i = firstCol; i < dstWidth; i++) {
                const int64_t sx = srcCol(i), dx = static_cast<int64_t>(dstX) + i;
                if (sx < 0 || dx < 0) continue;
                if (sx >= sW || dx >= dW) break;
                copy(sx, sy, dx, dy, i, j);
            }
        }
    };
    auto plain = [&](int64_t sx, int64_t sy, int64_t dx, int64_t dy, int32_t, int32_t) {
        store(dx, dy, source(sx, sy));
    };
    if (srcWidth == dstWidth && srcHeight == dstHeight) {
        walk([&](int32_t j) { return static_cast<int64_t>(srcY) + j; },
             [&](int32_t i) { return static_cast<int64_t>(srcX) + i; }, plain);
        return;
    }
    if (dst->scale == 0) {
        // 16.16 fixed point, products modulo 2^32.
        const uint32_t xr = (static_cast<uint32_t>(srcWidth) << 16) / static_cast<uint32_t>(dstWidth) + 1;
        const uint32_t yr = (static_cast<uint32_t>(srcHeight) << 16) / static_cast<uint32_t>(dstHeight) + 1;
        walk([&](int32_t j) { return static_cast<int64_t>(srcY) + ((yr * static_cast<uint32_t>(j)) >> 16); },
             [&](int32_t i) { return static_cast<int64_t>(srcX) + ((xr * static_cast<uint32_t>(i)) >> 16); }, plain);
        return;
    }
    if (dst->scale != 1) return;
    const float xr = static_cast<float>(static_cast<int64_t>(srcWidth) - 1) / static_cast<float>(dstWidth);
    const float yr = static_cast<float>(static_cast<int64_t>(srcHeight) - 1) / static_cast<float>(dstHeight);
    walk([&](int32_t j) { return static_cast<int64_t>(srcY) + num::f2i(yr * static_cast<float>(j)); },
         [&](int32_t i) { return static_cast<int64_t>(srcX) + num::f2i(xr * static_cast<float>(i)); },
         [&](int64_t sx, int64_t sy, int64_t dx, int64_t dy, int32_t i, int32_t j) {
             const float fx = xr * static_cast<float>(i), fy = yr * static_cast<float>(j);
             const float xdiff = (fx + static_cast<float>(srcX)) - static_cast<float>(sx);
             const float ydiff = (fy + static_cast<float>(srcY)) - static_cast<float>(sy);
             // Neighbours past the copy's width and height or the source's own edge fall back to c1.
             const bool right = sx + 1 < srcWidth && sx + 1 < sW;
             const bool below = sy + 1 < srcHeight && sy + 1 < sH;
             const uint32_t c1 = source(sx, sy);
             const uint32_t c2 = right ? source(sx + 1, sy) : c1;
             const uint32_t c3 = below ? source(sx, sy + 1) : c1;
             const uint32_t c4 = right && below ? source(sx + 1, sy + 1) : c1;
             const float w1 = (1 - ydiff) * (1 - xdiff), w2 = (1 - ydiff) * xdiff;
             const float w3 = ydiff * (1 - xdiff), w4 = ydiff * xdiff;
             uint32_t out = 0;
             for (int shift = 24; shift >= 0; shift -= 8) {
                 const float v = ((w1 * static_cast<float>((c1 >> shift) & 0xFF) +
                                   w2 * static_cast<float>((c2 >> shift) & 0xFF)) +
                                  w3 * static_cast<float>((c3 >> shift) & 0xFF)) +
                                 w4 * static_cast<float>((c4 >> shift) & 0xFF);
                 // Truncated; a value below 0 (rounding at huge offsets) counts as 0.
                 const int64_t t = num::f2l(v);
                 out |= (static_cast<uint32_t>(t < 0 ? 0 : t) & 0xFF) << shift;
             }
             store(dx, dy, out);
         });
}

}  // namespace ruv::graphics
