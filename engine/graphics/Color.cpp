/*
 * Converts colours to and from text and HSV, and hashes them. Text goes through the RGBA8888
 * packing, so toString() keeps eight bits a channel, while the HSV conversions work on the floats
 * themselves. Span arguments are checked for three elements before the first read or write.
 */
#include "engine/graphics/Color.h"

#include "engine/utils/lang/Throwable.h"

#include <cmath>

namespace ruv::graphics {

namespace {

// Zero (either sign) hashes as 0, so 0.0 and -0.0 agree.
int32_t componentBits(float x) noexcept { return x == 0.0f ? 0 : num::floatToIntBits(x); }

void requireThree(size_t length) {
    // The first missing index equals the length, so a span of two reports index 2 for length 2.
    if (length < 3) {
        throw IndexError(String(u"Index ") + num::toString(static_cast<int32_t>(length)) +
                         u" out of bounds for length " + num::toString(static_cast<int32_t>(length)));
    }
}

float hexPair(const String& hex, int32_t begin) {
    return static_cast<float>(num::parseInt(hex.substring(begin, begin + 2), 16)) / 255.0f;
}

}  // namespace

int32_t Color::hashCode() const noexcept {
    int32_t h = componentBits(r);
    h = num::wadd(num::wmul(31, h), componentBits(g));
    h = num::wadd(num::wmul(31, h), componentBits(b));
    h = num::wadd(num::wmul(31, h), componentBits(a));
    return h;
}

String Color::toString() const {
    const String digits = num::toHexString(rgba8888(*this));
    // Leading zeros are absent from the hex text: opaque green packs to 0x00ff00ff, arrives as
    // "ff00ff" and needs two zeros in front.
    if (digits.length() >= 8) return digits;
    return String(std::u16string(static_cast<size_t>(8 - digits.length()), u'0')) + digits;
}

Color& Color::fromHsv(float h, float s, float v) noexcept {
    // Adding 6 before the wrap makes small negative hues positive: -60 becomes sector 5. For h =
    // 90, s = v = 1, x is 1.5, so i = 1, f = 0.5, q = 0.5, p = 0 and the colour is (0.5, 1, 0).
    const float x = std::fmod(h / 60.0f + 6.0f, 6.0f);
    // A NaN position falls through to the last sector.
    const int32_t i = x != x ? -1 : num::f2i(x);
    const float f = x - static_cast<float>(i);
    const float p = (1.0f - s) * v;
    const float q = (1.0f - f * s) * v;
    const float t = (1.0f - (1.0f - f) * s) * v;
    switch (i) {
        case 0:
            r = v, g = t, b = p;
            break;
        case 1:
            r = q, g = v, b = p;
            break;
        case 2:
            r = p, g = v, b = t;
            break;
        case 3:
            r = p, g = q, b = v;
            break;
        case 4:
            r = t, g = p, b = v;
            break;
        default:
            r = v, g = p, b = q;
    }
    return clamp();
}

Color& Color::fromHsv(std::span<const float> hsv) {
    requireThree(hsv.size());
    return fromHsv(hsv[0], hsv[1], hsv[2]);
}

std::span<float> Color::toHsv(std::span<float> hsv) const {
    requireThree(hsv.size());
    const float max = num::fmax(num::fmax(r, g), b);
    const float min = num::fmin(num::fmin(r, g), b);
    const float range = max - min;
    float hue;
    // A grey has no hue, and dividing by its zero range must be avoided.
    if (range == 0.0f) {
        hue = 0.0f;
    } else if (max == r) {
        // Adding 360 before the wrap keeps the hue positive: (1, 0, 0.5) gives -30, then 330.
        hue = std::fmod((g - b) * 60.0f / range + 360.0f, 360.0f);
    } else if (max == g) {
        hue = (b - r) * 60.0f / range + 120.0f;
    } else {
        hue = (r - g) * 60.0f / range + 240.0f;
    }
    hsv[0] = hue;
    hsv[1] = max > 0.0f ? 1.0f - min / max : 0.0f;
    hsv[2] = max;
    return hsv;
}

Color Color::valueOf(const String& hex) {
    Color color;
    valueOf(hex, color);
    return color;
}

Color& Color::valueOf(const String& hex, Color& color) {
    const String digits = hex.charAt(0) == u'#' ? hex.substring(1) : hex;
    color.r = hexPair(digits, 0);
    color.g = hexPair(digits, 2);
    color.b = hexPair(digits, 4);
    // Any length other than eight means opaque, and digits past the sixth are then not read.
    color.a = digits.length() != 8 ? 1.0f : hexPair(digits, 6);
    return color;
}

}  // namespace ruv::graphics
