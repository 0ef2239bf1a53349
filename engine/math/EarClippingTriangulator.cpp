/*
 * Clips one corner at a time from a working ring of vertex indices until three remain.
 * computeTriangles fills the ring in clockwise order, classifies each corner, then lets
 * triangulate alternate between finding an ear and cutting it. The ring, the corner types and
 * vertexCount_ describe the same polygon and must shrink together. The x and y helpers read
 * coordinates through the ring, so positions passed between methods are ring positions, while the
 * triangles hold vertex indices.
 */
#include "engine/math/EarClippingTriangulator.h"

#include "engine/math/GeometryUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>

namespace ruv::math {

namespace {
// Positive when p1, p2, p3 turn clockwise; 0 for collinear points and NaN.
int32_t computeSpannedAreaSign(float p1x, float p1y, float p2x, float p2y, float p3x, float p3y) noexcept {
    // For (0,0), (0,1), (1,0) the sum is 1, a clockwise turn with y up.
    float area = p1x * (p3y - p2y);
    area += p2x * (p1y - p3y);
    area += p3x * (p2y - p1y);
    return area > 0 ? 1 : (area < 0 ? -1 : 0);
}
}  // namespace

utils::ShortArray& EarClippingTriangulator::computeTriangles(std::span<const float> vertices, int32_t offset,
                                                            int32_t count) {
    GeometryUtils::checkRange(vertices.size(), offset, count);
    const int32_t n = count / 2;
    const int32_t base = offset / 2;
    // The highest index is base + n - 1, so 32768 vertices still end at 32767, the largest 16-bit
    // value.
    if (base + n > 32768) {
        throw ArgumentError(String(u"too many vertices for 16-bit indices: ") + num::toString(base + n));
    }
    // Both checks come before this first write, so a rejected call leaves the previous triangles
    // intact.
    vertices_ = vertices;
    vertexCount_ = n;

    indicesArray_.clear();
    indicesArray_.ensureCapacity(n);
    // The size is set by hand because the loops below write items by position instead of adding
    // them.
    indicesArray_.size = n;
    // The working order is always clockwise.
    if (GeometryUtils::isClockwise(vertices, offset, count)) {
        for (int32_t i = 0; i < n; i++) indicesArray_.items[i] = num::i2s(base + i);
    } else {
        for (int32_t i = 0, k = n - 1; i < n; i++, k--) indicesArray_.items[i] = num::i2s(base + k);
    }

    vertexTypes_.clear();
    vertexTypes_.ensureCapacity(n);
    // Classification reads both neighbours through the ring, so the ring must be completely filled
    // first.
    for (int32_t i = 0; i < n; i++) vertexTypes_.add(classifyVertex(i));

    triangles_.clear();
    triangles_.ensureCapacity(std::max(0, n - 2) * 3);
    triangulate();
    return triangles_;
}

void EarClippingTriangulator::triangulate() {
    while (vertexCount_ > 3) {
        const int32_t earTipIndex = findEarTip();
        cutEarTip(earTipIndex);
        // The neighbours of the cut vertex may have become convex.
        const int32_t previous = previousIndex(earTipIndex);
        // The cut has already lowered vertexCount_, and the following vertex has moved into the
        // ear's position. Cutting 4 of 5 vertices leaves a count of 4, so next wraps to 0 and
        // previous is 3.
        const int32_t next = earTipIndex == vertexCount_ ? 0 : earTipIndex;
        vertexTypes_.items[previous] = classifyVertex(previous);
        vertexTypes_.items[next] = classifyVertex(next);
    }
    if (vertexCount_ == 3) {
        const auto& idx = indicesArray_.items;
        triangles_.add(idx[0], idx[1], idx[2]);
    }
}

int32_t EarClippingTriangulator::classifyVertex(int32_t index) const {
    const int32_t previous = previousIndex(index);
    const int32_t next = nextIndex(index);
    return computeSpannedAreaSign(x(previous), y(previous), x(index), y(index), x(next), y(next));
}

int32_t EarClippingTriangulator::findEarTip() const {
    for (int32_t i = 0; i < vertexCount_; i++) {
        if (isEarTip(i)) return i;
    }
    // Degenerate or nearly collinear remainder: any vertex that is not reflex.
    for (int32_t i = 0; i < vertexCount_; i++) {
        if (vertexTypes_.items[i] != CONCAVE) return i;
    }
    // Some position is returned even when every corner is reflex, so each pass of triangulate
    // removes a vertex and the loop ends.
    return 0;
}

bool EarClippingTriangulator::isEarTip(int32_t earTipIndex) const {
    if (vertexTypes_.items[earTipIndex] == CONCAVE) return false;
    const int32_t previous = previousIndex(earTipIndex);
    const int32_t next = nextIndex(earTipIndex);
    const float p1x = x(previous), p1y = y(previous);
    const float p2x = x(earTipIndex), p2y = y(earTipIndex);
    const float p3x = x(next), p3y = y(next);
    // Only reflex or tangential vertices can lie inside a convex corner's triangle;
    // points on its boundary count as inside.
    for (int32_t i = nextIndex(next); i != previous; i = nextIndex(i)) {
        if (vertexTypes_.items[i] != CONVEX) {
            const float vx = x(i), vy = y(i);
            // The ear is clockwise, so a point that is on the non-negative side of all three edges
            // is inside it.
            if (computeSpannedAreaSign(p3x, p3y, p1x, p1y, vx, vy) >= 0 &&
                computeSpannedAreaSign(p1x, p1y, p2x, p2y, vx, vy) >= 0 &&
                computeSpannedAreaSign(p2x, p2y, p3x, p3y, vx, vy) >= 0) {
                return false;
            }
        }
    }
    return true;
}

void EarClippingTriangulator::cutEarTip(int32_t earTipIndex) {
    const auto& idx = indicesArray_.items;
    // The triangle is recorded before the removals, which would shift the neighbours' positions.
    triangles_.add(idx[previousIndex(earTipIndex)], idx[earTipIndex], idx[nextIndex(earTipIndex)]);
    indicesArray_.removeIndex(earTipIndex);
    vertexTypes_.removeIndex(earTipIndex);
    vertexCount_--;
}

}  // namespace ruv::math
