/*
 * Holds a colour as four floats and converts it to and from packed integers and vertex floats. On
 * the way out a component is scaled, truncated and shifted into its field; on the way back the
 * field is masked out and divided by its largest value, so decoded components lie in 0..1.
 * Arithmetic and blending end in clamp(), while plain copies and premultiplyAlpha() do not. Nearly
 * everything is constexpr, which lets the named constants after the class be built at compile time
 * from the same decoder that runs later.
 */
#pragma once
// Color: four single-precision components (red, green, blue, alpha), nominally 0..1.
// Mutators work in place and return *this. Packing truncates toward zero and masks
// nothing, so an out-of-range component spills into the neighbouring channel; the
// decoders (the *ToColor functions) divide in single precision and never clamp.
// A plain value: the named constants are never modified.

#include "engine/utils/NumberUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/String.h"

#include <bit>
#include <cstdint>
#include <span>

namespace ruv::graphics {

// A mutable value with public components. Arithmetic treats alpha like the other three channels,
// so an operation meant for the visible colour alone has to pass a neutral alpha: 1 for mul, 0 for
// add and sub.
class Color {
public:
    // A direct write skips the clamp; the value stays out of range until a mutator that ends in
    // clamp() runs.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Only declared here, because Color is still incomplete inside its own body and cannot be
    // initialised yet. The definitions follow the class.
    static const Color WHITE;
    static const Color LIGHT_GRAY;
    static const Color GRAY;
    static const Color DARK_GRAY;
    static const Color BLACK;
    static const Color CLEAR;
    static const Color BLUE;
    static const Color NAVY;
    static const Color ROYAL;
    static const Color SLATE;
    static const Color SKY;
    static const Color CYAN;
    static const Color TEAL;
    static const Color GREEN;
    static const Color CHARTREUSE;
    static const Color LIME;
    static const Color FOREST;
    static const Color OLIVE;
    static const Color YELLOW;
    static const Color GOLD;
    static const Color GOLDENROD;
    static const Color ORANGE;
    static const Color BROWN;
    static const Color TAN;
    static const Color FIREBRICK;
    static const Color RED;
    static const Color SCARLET;
    static const Color CORAL;
    static const Color SALMON;
    static const Color PINK;
    static const Color MAGENTA;
    static const Color PURPLE;
    static const Color VIOLET;
    static const Color MAROON;
    // WHITE packed for vertices: the bits 0xFEFFFFFF.
    static const float WHITE_FLOAT_BITS;

    // (0, 0, 0, 0).
    constexpr Color() noexcept = default;
    // An RGBA8888 value, as rgba8888ToColor.
    constexpr explicit Color(int32_t rgba8888) noexcept { rgba8888ToColor(*this, rgba8888); }
    // Clamped to 0..1.
    constexpr Color(float r, float g, float b, float a) noexcept : r(r), g(g), b(b), a(a) { clamp(); }
    // Copies keep out-of-range components.
    constexpr Color(const Color&) noexcept = default;
    constexpr Color& operator=(const Color&) noexcept = default;

    // No clamp.
    constexpr Color& set(const Color& color) noexcept {
        r = color.r;
        g = color.g;
        b = color.b;
        a = color.a;
        return *this;
    }
    // Clamps, unlike the overload that copies a Color.
    constexpr Color& set(float nr, float ng, float nb, float na) noexcept {
        r = nr;
        g = ng;
        b = nb;
        a = na;
        return clamp();
    }
    // A single integer is a packed colour, not a grey level: set(255) is 0x000000ff, which gives
    // opaque black.
    constexpr Color& set(int32_t rgba) noexcept {
        rgba8888ToColor(*this, rgba);
        return *this;
    }

    // The components travel by value, so c.mul(c) is well defined: each channel is squared, and no
    // factor is reread after it has changed.
    constexpr Color& mul(const Color& color) noexcept { return mul(color.r, color.g, color.b, color.a); }
    // Scales alpha too: mul(0.5f) on an opaque colour also halves its opacity.
    constexpr Color& mul(float value) noexcept { return mul(value, value, value, value); }
    constexpr Color& mul(float mr, float mg, float mb, float ma) noexcept {
        r *= mr;
        g *= mg;
        b *= mb;
        a *= ma;
        return clamp();
    }
    constexpr Color& add(const Color& color) noexcept { return add(color.r, color.g, color.b, color.a); }
    // The clamp runs after each call, so a chain depends on its order: 0.8 plus 0.5 stops at 1,
    // and taking 0.5 away again leaves 0.5, not 0.8.
    constexpr Color& add(float ar, float ag, float ab, float aa) noexcept {
        r += ar;
        g += ag;
        b += ab;
        a += aa;
        return clamp();
    }
    constexpr Color& sub(const Color& color) noexcept { return sub(color.r, color.g, color.b, color.a); }
    // Alpha is subtracted as well: taking an opaque colour away from another leaves alpha 0.
    constexpr Color& sub(float sr, float sg, float sb, float sa) noexcept {
        r -= sr;
        g -= sg;
        b -= sb;
        a -= sa;
        return clamp();
    }

    // Each component into 0..1; a NaN stays.
    constexpr Color& clamp() noexcept {
        r = clamp01(r);
        g = clamp01(g);
        b = clamp01(b);
        a = clamp01(a);
        return *this;
    }

    // The weight itself is not limited, only the result. From 0.2 toward 0.6, t = 0.5 gives 0.4,
    // while t = 3 overshoots to 1.4 and is clamped to 1.
    constexpr Color& lerp(const Color& target, float t) noexcept {
        r += t * (target.r - r);
        g += t * (target.g - g);
        b += t * (target.b - b);
        a += t * (target.a - a);
        return clamp();
    }
    // The weight is the last argument, after the target's alpha.
    constexpr Color& lerp(float tr, float tg, float tb, float ta, float t) noexcept {
        r += (tr - r) * t;
        g += (tg - g) * t;
        b += (tb - b) * t;
        a += (ta - a) * t;
        return clamp();
    }

    // No clamp.
    constexpr Color& premultiplyAlpha() noexcept {
        // Alpha is read but not changed, and nothing records that the product was taken, so a
        // second call multiplies again: red 1 with alpha 0.5 becomes 0.5, then 0.25.
        r *= a;
        g *= a;
        b *= a;
        return *this;
    }

    // ABGR: alpha in the top byte.
    constexpr int32_t toIntBits() const noexcept {
        // Opaque red packs to 0xFF0000FF. On a little-endian processor the bytes then lie in
        // memory in the order r, g, b, a. The shift of alpha reaches the sign bit, so a colour
        // with alpha 128 or more is a negative int.
        return num::shl(to255(a), 24) | num::shl(to255(b), 16) | num::shl(to255(g), 8) | to255(r);
    }
    // The packed vertex colour: toIntBits with bit 24 cleared, never a NaN.
    float toFloatBits() const noexcept { return utils::NumberUtils::intToFloatColor(toIntBits()); }

    // Equal when both pack to the same toIntBits. Colours that are equal can still
    // hash differently: the hash reads the exact floats.
    constexpr bool equals(const Color& other) const noexcept { return toIntBits() == other.toIntBits(); }
    // Comparison is by packed bytes: 0.5 and 0.501 both truncate to 127 and count as equal.
    friend constexpr bool operator==(const Color& x, const Color& y) noexcept { return x.equals(y); }
    int32_t hashCode() const noexcept;
    // The RGBA8888 packing as eight lower-case hex digits ("ff0000ff").
    String toString() const;

    // h in degrees, s and v in 0..1; alpha is kept. Then clamps.
    Color& fromHsv(float h, float s, float v) noexcept;
    // h, s, v from the first three elements (IndexError when shorter).
    Color& fromHsv(std::span<const float> hsv);
    // Writes h, s, v into the first three elements (IndexError when shorter).
    std::span<float> toHsv(std::span<float> hsv) const;

    // Gives a separate value to modify, which is how to start from a named constant.
    constexpr Color cpy() const noexcept { return *this; }

    // --- static conversions ---

    // "rrggbb" or "rrggbbaa", an optional leading "#". Fewer than six digits raise
    // IndexError, a pair that is not hexadecimal NumberFormatError.
    static Color valueOf(const String& hex);
    // Writes into the caller's colour and returns that same object. Alpha is replaced even when
    // the text has none.
    static Color& valueOf(const String& hex, Color& color);

    // The integer overload expects 0..255. The argument types choose the scale: toFloatBits(1, 1,
    // 1, 1) is nearly black, while the same call with 1.0f is white.
    static float toFloatBits(int32_t r, int32_t g, int32_t b, int32_t a) noexcept {
        return utils::NumberUtils::intToFloatColor(toIntBits(r, g, b, a));
    }
    static float toFloatBits(float r, float g, float b, float a) noexcept {
        return utils::NumberUtils::intToFloatColor(num::shl(to255(a), 24) | num::shl(to255(b), 16) |
                                                   num::shl(to255(g), 8) | to255(r));
    }
    // Callers must keep each value in 0..255: a green of 256 would land in bit 16, the lowest bit
    // of blue.
    static constexpr int32_t toIntBits(int32_t r, int32_t g, int32_t b, int32_t a) noexcept {
        return num::shl(a, 24) | num::shl(b, 16) | num::shl(g, 8) | r;
    }

    static constexpr int32_t alpha(float alpha) noexcept { return to255(alpha); }
    // Luminance takes the high byte: full luminance with alpha 0.5 gives 0xFF7F.
    static constexpr int32_t luminanceAlpha(float luminance, float alpha) noexcept {
        return num::shl(to255(luminance), 8) | to255(alpha);
    }
    // Green has six bits and so a scale of 63. For (1, 0.5, 0) the fields are 31, 31 and 0, which
    // pack to 0xFBE0.
    static constexpr int32_t rgb565(float r, float g, float b) noexcept {
        return num::shl(num::f2i(r * 31.0f), 11) | num::shl(num::f2i(g * 63.0f), 5) | num::f2i(b * 31.0f);
    }
    // Four bits a channel with red on top: (1, 0.5, 0, 1) has the fields 15, 7, 0 and 15, which
    // pack to 0xF70F.
    static constexpr int32_t rgba4444(float r, float g, float b, float a) noexcept {
        return num::shl(num::f2i(r * 15.0f), 12) | num::shl(num::f2i(g * 15.0f), 8) |
               num::shl(num::f2i(b * 15.0f), 4) | num::f2i(a * 15.0f);
    }
    // For components in 0..1 the top byte stays zero; alpha is not stored.
    static constexpr int32_t rgb888(float r, float g, float b) noexcept {
        return num::shl(to255(r), 16) | num::shl(to255(g), 8) | to255(b);
    }
    // Red sits in the top byte, so the result is negative from a red of 128 up; opaque white is
    // -1. Code that compares or prints it must treat it as a bit pattern.
    static constexpr int32_t rgba8888(float r, float g, float b, float a) noexcept {
        return num::shl(to255(r), 24) | num::shl(to255(g), 16) | num::shl(to255(b), 8) | to255(a);
    }
    // Alpha is the first parameter here, matching the layout and unlike the other packers.
    static constexpr int32_t argb8888(float a, float r, float g, float b) noexcept {
        return num::shl(to255(a), 24) | num::shl(to255(r), 16) | num::shl(to255(g), 8) | to255(b);
    }
    static constexpr int32_t rgb565(const Color& c) noexcept { return rgb565(c.r, c.g, c.b); }
    static constexpr int32_t rgba4444(const Color& c) noexcept { return rgba4444(c.r, c.g, c.b, c.a); }
    static constexpr int32_t rgb888(const Color& c) noexcept { return rgb888(c.r, c.g, c.b); }
    static constexpr int32_t rgba8888(const Color& c) noexcept { return rgba8888(c.r, c.g, c.b, c.a); }
    // The arguments are reordered because the float overload wants alpha first.
    static constexpr int32_t argb8888(const Color& c) noexcept { return argb8888(c.a, c.r, c.g, c.b); }

    // Alpha unchanged.
    static constexpr void rgb565ToColor(Color& color, int32_t value) noexcept {
        // The mask comes before the shift, so bits above the low 16 are ignored. 0xFBE0 gives red
        // 1, green 31 / 63 = 0.492 and blue 0; a green packed from 0.5 therefore does not come
        // back exactly.
        color.r = static_cast<float>(num::ushr(value & 0xF800, 11)) / 31.0f;
        color.g = static_cast<float>(num::ushr(value & 0x07E0, 5)) / 63.0f;
        color.b = static_cast<float>(value & 0x001F) / 31.0f;
    }
    // Replaces alpha too. Each field is a number of fifteenths: 7 reads back as 0.467.
    static constexpr void rgba4444ToColor(Color& color, int32_t value) noexcept {
        color.r = static_cast<float>(num::ushr(value & 0xf000, 12)) / 15.0f;
        color.g = static_cast<float>(num::ushr(value & 0x0f00, 8)) / 15.0f;
        color.b = static_cast<float>(num::ushr(value & 0x00f0, 4)) / 15.0f;
        color.a = static_cast<float>(value & 0x000f) / 15.0f;
    }
    // Alpha unchanged.
    static constexpr void rgb888ToColor(Color& color, int32_t value) noexcept {
        // The top byte of the value is ignored.
        color.r = byteAt(value, 16);
        color.g = byteAt(value, 8);
        color.b = byteAt(value, 0);
    }
    // Also the path behind the packed constructor and set(int32_t), so its byte order decides how
    // the hex constants below are read.
    static constexpr void rgba8888ToColor(Color& color, int32_t value) noexcept {
        color.r = byteAt(value, 24);
        color.g = byteAt(value, 16);
        color.b = byteAt(value, 8);
        color.a = byteAt(value, 0);
    }
    static constexpr void argb8888ToColor(Color& color, int32_t value) noexcept {
        color.a = byteAt(value, 24);
        color.r = byteAt(value, 16);
        color.g = byteAt(value, 8);
        color.b = byteAt(value, 0);
    }
    // Reads the layout written by toIntBits(), with red in the lowest byte.
    static constexpr void abgr8888ToColor(Color& color, int32_t value) noexcept {
        color.a = byteAt(value, 24);
        color.b = byteAt(value, 16);
        color.g = byteAt(value, 8);
        color.r = byteAt(value, 0);
    }
    // A packed vertex colour (alpha 254 reads back as 255).
    static void abgr8888ToColor(Color& color, float packed) noexcept {
        abgr8888ToColor(color, utils::NumberUtils::floatToIntColor(packed));
    }

private:
    // Both comparisons are false for a NaN, so x itself is returned.
    static constexpr float clamp01(float x) noexcept { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }
    // Single-precision product, truncated toward zero; NaN gives 0, out of range saturates.
    static constexpr int32_t to255(float x) noexcept { return num::f2i(x * 255.0f); }
    // The shift brings in zeros and the mask drops the channels above: shift 16 on 0xff7f50ff
    // leaves 0x7f, which is 127 / 255 = 0.498.
    static constexpr float byteAt(int32_t value, int32_t shift) noexcept {
        return static_cast<float>(num::ushr(value, shift) & 0xff) / 255.0f;
    }
    // Takes an unsigned value because literals such as 0xff0000ff do not fit in int32_t; the cast
    // keeps the bits.
    static constexpr Color hex(uint32_t rgba8888) noexcept { return Color(static_cast<int32_t>(rgba8888)); }
};

// Constant-initialised, so other static initialisers may use them.
inline constexpr Color Color::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
// The hex digits read rrggbbaa. 0xbf is 191, so each channel is 0.749, just under three quarters.
inline constexpr Color Color::LIGHT_GRAY = Color::hex(0xbfbfbfffu);
inline constexpr Color Color::GRAY = Color::hex(0x7f7f7fffu);
inline constexpr Color Color::DARK_GRAY = Color::hex(0x3f3f3fffu);
inline constexpr Color Color::BLACK{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::CLEAR{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::BLUE{0.0f, 0.0f, 1.0f, 1.0f};
// The blue is exactly 0.5 as a float, but packs to 127 because 127.5 is truncated.
inline constexpr Color Color::NAVY{0.0f, 0.0f, 0.5f, 1.0f};
inline constexpr Color Color::ROYAL = Color::hex(0x4169e1ffu);
inline constexpr Color Color::SLATE = Color::hex(0x708090ffu);
inline constexpr Color Color::SKY = Color::hex(0x87ceebffu);
inline constexpr Color Color::CYAN{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::TEAL{0.0f, 0.5f, 0.5f, 1.0f};
// 255 / 255 is exactly 1, so this holds the same floats as {0, 1, 0, 1}.
inline constexpr Color Color::GREEN = Color::hex(0x00ff00ffu);
inline constexpr Color Color::CHARTREUSE = Color::hex(0x7fff00ffu);
inline constexpr Color Color::LIME = Color::hex(0x32cd32ffu);
inline constexpr Color Color::FOREST = Color::hex(0x228b22ffu);
inline constexpr Color Color::OLIVE = Color::hex(0x6b8e23ffu);
inline constexpr Color Color::YELLOW = Color::hex(0xffff00ffu);
inline constexpr Color Color::GOLD = Color::hex(0xffd700ffu);
inline constexpr Color Color::GOLDENROD = Color::hex(0xdaa520ffu);
inline constexpr Color Color::ORANGE = Color::hex(0xffa500ffu);
inline constexpr Color Color::BROWN = Color::hex(0x8b4513ffu);
inline constexpr Color Color::TAN = Color::hex(0xd2b48cffu);
inline constexpr Color Color::FIREBRICK = Color::hex(0xb22222ffu);
inline constexpr Color Color::RED = Color::hex(0xff0000ffu);
inline constexpr Color Color::SCARLET = Color::hex(0xff341cffu);
inline constexpr Color Color::CORAL = Color::hex(0xff7f50ffu);
inline constexpr Color Color::SALMON = Color::hex(0xfa8072ffu);
inline constexpr Color Color::PINK = Color::hex(0xff69b4ffu);
inline constexpr Color Color::MAGENTA{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::PURPLE = Color::hex(0xa020f0ffu);
inline constexpr Color Color::VIOLET = Color::hex(0xee82eeffu);
inline constexpr Color Color::MAROON = Color::hex(0xb03060ffu);
// The bits of WHITE.toFloatBits() (a test checks that they agree).
inline constexpr float Color::WHITE_FLOAT_BITS = std::bit_cast<float>(0xfeffffffu);

}  // namespace ruv::graphics
