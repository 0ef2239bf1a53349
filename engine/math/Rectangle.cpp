/*
 * Tests containment, grows, fits, parses and compares axis-aligned rectangles stored as a corner
 * plus a size. The merge methods convert to minimum and maximum edges and back, which presumes
 * non-negative sizes. The fit methods keep this rectangle's aspect ratio, resizing first and then
 * centring on the target.
 */
#include "engine/math/Rectangle.h"

#include "engine/math/Circle.h"

#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <limits>
#include <typeinfo>

namespace ruv::math {

// Edges count as inside: a circle that just touches a side is contained.
bool Rectangle::contains(const Circle& circle) const noexcept {
    return x <= circle.x - circle.radius && circle.x + circle.radius <= x + width &&
           y <= circle.y - circle.radius && circle.y + circle.radius <= y + height;
}

// All comparisons are strict, unlike the circle test, so a rectangle sharing an edge is not
// contained and none contains itself.
bool Rectangle::contains(const Rectangle& r) const noexcept {
    const float xmin = r.x, xmax = xmin + r.width;
    const float ymin = r.y, ymax = ymin + r.height;
    const float right = x + width, top = y + height;
    return xmin > x && xmin < right && xmax > x && xmax < right && ymin > y && ymin < top && ymax > y && ymax < top;
}

Rectangle& Rectangle::merge(const Rectangle& rect) noexcept {
    const float minX = num::fmin(x, rect.x);
    // The far edge must be computed before x is overwritten, because width is measured from the
    // old x. Merging (0, 0, 2, 2) with (5, 1, 1, 1) gives maxX = 6 and the result (0, 0, 6, 2).
    const float maxX = num::fmax(x + width, rect.x + rect.width);
    x = minX;
    width = maxX - minX;
    const float minY = num::fmin(y, rect.y);
    const float maxY = num::fmax(y + height, rect.y + rect.height);
    y = minY;
    height = maxY - minY;
    return *this;
}

Rectangle& Rectangle::merge(float px, float py) noexcept {
    const float minX = num::fmin(x, px);
    const float maxX = num::fmax(x + width, px);
    x = minX;
    width = maxX - minX;
    const float minY = num::fmin(y, py);
    const float maxY = num::fmax(y + height, py);
    y = minY;
    height = maxY - minY;
    return *this;
}

Rectangle& Rectangle::merge(std::span<const Vector2> vecs) noexcept {
    // Starting from the current edges keeps the old area covered, and an empty span adds nothing.
    float minX = x, maxX = x + width, minY = y, maxY = y + height;
    for (const Vector2& v : vecs) {
        minX = num::fmin(minX, v.x);
        maxX = num::fmax(maxX, v.x);
        minY = num::fmin(minY, v.y);
        maxY = num::fmax(maxY, v.y);
    }
    x = minX;
    width = maxX - minX;
    y = minY;
    height = maxY - minY;
    return *this;
}

float Rectangle::getAspectRatio() const noexcept {
    // NaN compares false with everything, so a zero height sends both fit methods to their else
    // branch.
    return height == 0 ? std::numeric_limits<float>::quiet_NaN() : width / height;
}

// Covers rect completely, overhanging in one direction unless the ratios match. A 2 by 1 rectangle
// around (0, 0, 4, 4) has ratio 2 > 1, becomes 8 by 4 and is placed at x = 2 - 4 = -2.
Rectangle& Rectangle::fitOutside(const Rectangle& rect) noexcept {
    const float ratio = getAspectRatio();
    if (ratio > rect.getAspectRatio()) setSize(rect.height * ratio, rect.height);
    else setSize(rect.width, rect.width / ratio);
    return setPosition(rect.x + rect.width * 0.5f - width * 0.5f, rect.y + rect.height * 0.5f - height * 0.5f);
}

// The reversed comparison makes the result fit within rect: the same 2 by 1 rectangle becomes 4 by
// 2, placed at y = 2 - 1 = 1.
Rectangle& Rectangle::fitInside(const Rectangle& rect) noexcept {
    const float ratio = getAspectRatio();
    if (ratio < rect.getAspectRatio()) setSize(rect.height * ratio, rect.height);
    else setSize(rect.width, rect.width / ratio);
    // Centring uses the new width and height, so it has to follow setSize.
    return setPosition(rect.x + rect.width * 0.5f - width * 0.5f, rect.y + rect.height * 0.5f - height * 0.5f);
}

String Rectangle::toString() const {
    return String(u"[") + num::toString(x) + u"," + num::toString(y) + u"," + num::toString(width) + u"," +
           num::toString(height) + u"]";
}

// Reads the form toString() writes. Fields are set only once all four numbers have parsed, so a
// malformed text throws and leaves the rectangle unchanged.
Rectangle& Rectangle::fromString(const String& text) {
    const int32_t s0 = text.indexOf(u',', 1);
    const int32_t s1 = s0 < 0 ? -1 : text.indexOf(u',', s0 + 1);
    const int32_t s2 = s1 < 0 ? -1 : text.indexOf(u',', s1 + 1);
    const int32_t n = text.length();
    // Testing s2 first guarantees a non-empty text before charAt(0). The closing bracket then lies
    // after the third comma, so the last piece cannot have a negative length.
    if (s2 != -1 && text.charAt(0) == u'[' && text.charAt(n - 1) == u']') {
        const std::u16string_view v = text.view();
        auto piece = [&](int32_t from, int32_t to) {
            return num::tryParseFloat(v.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
        };
        const auto px = piece(1, s0), py = piece(s0 + 1, s1), pw = piece(s1 + 1, s2), ph = piece(s2 + 1, n - 1);
        if (px && py && pw && ph) return set(*px, *py, *pw, *ph);
    }
    throw RuvRuntimeException(String(u"Malformed Rectangle: ") + text);
}

bool Rectangle::equals(const Rectangle& other) const noexcept {
    if (this == &other) return true;
    if (typeid(*this) != typeid(other)) return false;
    // Raw bits make identical NaNs equal and 0 and -0 different.
    return num::floatToRawIntBits(height) == num::floatToRawIntBits(other.height) &&
           num::floatToRawIntBits(width) == num::floatToRawIntBits(other.width) &&
           num::floatToRawIntBits(x) == num::floatToRawIntBits(other.x) &&
           num::floatToRawIntBits(y) == num::floatToRawIntBits(other.y);
}

// Uses the same bits as equals(), so equal rectangles hash alike.
int32_t Rectangle::hashCode() const noexcept {
    int32_t h = 1;
    for (float f : {height, width, x, y}) h = num::wadd(num::wmul(31, h), num::floatToRawIntBits(f));
    return h;
}

}  // namespace ruv::math
