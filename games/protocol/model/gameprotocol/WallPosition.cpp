/*
 * Works out how far a picture on a wall must move to come back inside the wall's four edges. The
 * side of an edge on which a corner lies decides whether it is inside, and the number of corners
 * outside picks the rule. With two outside, an edge of the object is met with a line of the wall;
 * with three, one corner is aligned with the wall's matching corner. Nothing is stored between
 * calls.
 */
#include "games/protocol/model/gameprotocol/WallPosition.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"

#include <array>
#include <cmath>
#include <limits>

namespace velmoria::games::protocol {

using ruv::math::Vector2;

namespace {

// Zero on the line through u and v, with opposite signs on its two sides. For u (0, 0) and v (10,
// 0), the point (3, 2) gives 20 and (3, -2) gives -20.
float lineValue(Vector2 u, Vector2 v, Vector2 p) {
    const float c = -(u.y - v.y) * u.x - (v.x - u.x) * u.y;
    return (u.y - v.y) * p.x + (v.x - u.x) * p.y + c;
}

bool sameSide(Vector2 p, Vector2 q, Vector2 u, Vector2 v) { return lineValue(u, v, p) * lineValue(u, v, q) > 0; }

// -(dy) / dx, with a vertical line answering an infinity of the sign the division would
// give (no division by zero), and no number for a line of one point.
float slope(Vector2 p, Vector2 q) {
    const float dx = p.x - q.x, dy = q.y - p.y;
    if (dx != 0) return -dy / dx;
    if (dy == 0) return std::numeric_limits<float>::quiet_NaN();
    return dy > 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
}

Vector2 add(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
Vector2 sub(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

bool WallPosition::isInAngle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return sameSide(p, c, a, b) && sameSide(p, a, b, c);
}

std::optional<Vector2> WallPosition::intersection(Vector2 p, Vector2 q, Vector2 r, Vector2 s) {
    const float k1 = slope(p, q), k2 = slope(r, s);
    // Vertical lines drawn in opposite directions have infinities of opposite sign and pass this
    // test; the finite check in the vertical branch stops them.
    if (k1 == k2 || std::isnan(k1) || std::isnan(k2)) return std::nullopt;
    Vector2 at;
    if (p.x == q.x) {
        // A vertical wall line: the object line's value there.
        if (!std::isfinite(k2)) return std::nullopt;
        at = {p.x, p.x * k2 + (r.y - r.x * k2)};
    } else if (r.x == s.x) {
        at = {r.x, r.x * k1 + (p.y - p.x * k1)};
    } else {
        const float q1 = p.y - p.x * k1, q2 = r.y - r.x * k2;
        const float x = (q2 - q1) / (k1 - k2);
        at = {x, x * k1 + q1};
    }
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return std::nullopt;
    return at;
}

namespace {
// The order lB, lT, rB, rT must match the structured binding in controlWallPosition. Each corner
// is tested only against the two wall edges that meet at the corner of the same name.
std::array<bool, 4> insideCorners(const Corners& o, const Corners& w) {
    return {WallPosition::isInAngle(o.lB, w.rB, w.lB, w.lT), WallPosition::isInAngle(o.lT, w.rT, w.lT, w.lB),
            WallPosition::isInAngle(o.rB, w.rT, w.rB, w.lB), WallPosition::isInAngle(o.rT, w.lT, w.rT, w.rB)};
}
}  // namespace

int WallPosition::countOutside(const Corners& object, const Corners& wall) {
    int k = 0;
    for (bool in : insideCorners(object, wall)) k += in ? 0 : 1;
    return k;
}

std::optional<Vector2> WallPosition::controlWallPosition(const Corners& o, const Corners& w, const WallType& wall) {
    const auto [lB, lT, rB, rT] = insideCorners(o, w);
    const int k = 4 - (lB + lT + rB + rT);
    // The wall is recognised by its address, so a copy of a row would count as neither left nor
    // right.
    const bool left = &wall == &WallType::LEFT_WALL, right = &wall == &WallType::RIGHT_WALL;
    if (k == 2) {
        Vector2 p, q, r, s, anchor, shift;
        if (lB && rB) {
            // The top corner slides along the object's own side edge to the wall's top line, then
            // drops by the padding. With that line at y = 300 and an upright side from (50, 220)
            // to (50, 320), the shift is (0, -20) plus (0, -10).
            p = w.lT, q = w.rT;
            r = left ? o.rT : o.lT, s = left ? o.rB : o.lB;
            anchor = left ? o.rT : o.lT, shift = {0, -WALL_PADDING};
        } else if (lT && rT) {
            p = w.lB, q = w.rB;
            r = left ? o.rT : o.lT, s = left ? o.rB : o.lB;
            anchor = left ? o.rB : o.lB, shift = {0, WALL_PADDING};
        } else if (lB && lT) {
            p = w.rB, q = w.rT;
            r = right ? o.lT : o.lB, s = right ? o.rT : o.rB;
            anchor = right ? o.rT : o.rB, shift = {-5, 0};
        } else if (rB && rT) {
            p = w.lB, q = w.lT;
            r = left ? o.lT : o.lB, s = left ? o.rT : o.rB;
            anchor = left ? o.lT : o.lB, shift = {5, 0};
        } else {
            p = w.lB, q = w.rT;
            r = left ? o.lT : o.lB, s = left ? o.rT : o.rB;
            anchor = left ? o.lT : o.lB, shift = {5, 0};
        }
        const auto at = intersection(p, q, r, s);
        if (!at) return std::nullopt;
        return add(sub(*at, anchor), shift);
    }
    if (k == 3) {
        // The corner opposite the one inside lands WALL_PADDING inside the wall's corner.
        Vector2 objectCorner, wallCorner;
        bool rightCorner, topCorner;
        if (lB)
            objectCorner = o.rT, wallCorner = w.rT, rightCorner = true, topCorner = true;
        else if (lT)
            objectCorner = o.rB, wallCorner = w.rB, rightCorner = true, topCorner = false;
        else if (rB)
            objectCorner = o.lT, wallCorner = w.lT, rightCorner = false, topCorner = true;
        else
            objectCorner = o.lB, wallCorner = w.lB, rightCorner = false, topCorner = false;
        // Both signs point into the wall. With the wall's top right corner at (200, 300) and the
        // object's at (215, 320), the shift is (-25, -30).
        const Vector2 shift{rightCorner ? -WALL_PADDING : WALL_PADDING, topCorner ? -WALL_PADDING : WALL_PADDING};
        return add(sub(wallCorner, objectCorner), shift);
    }
    return std::nullopt;
}

}  // namespace velmoria::games::protocol
