#pragma once
// Splits a simple polygon (flat x, y pairs) into triangles by ear clipping. The
// result is the triangulator's own array of vertex-index triples, each clockwise
// (y up), overwritten by the next call. Degenerate or self-intersecting input still
// gets some triangulation. One instance is reused for many polygons.

#include "engine/utils/FloatArray.h"
#include "engine/utils/IntArray.h"
#include "engine/utils/ShortArray.h"

#include <cstdint>
#include <span>

namespace ruv::math {

class EarClippingTriangulator {
public:
    static constexpr int32_t CONCAVE = -1;
    static constexpr int32_t CONVEX = 1;

    EarClippingTriangulator() = default;

    // Triangulates the count floats from offset; every index has offset / 2 added.
    // Indices are 16-bit: ArgumentError when offset / 2 + count / 2 exceeds 32768.
    utils::ShortArray& computeTriangles(std::span<const float> vertices, int32_t offset, int32_t count);
    utils::ShortArray& computeTriangles(std::span<const float> vertices) {
        return computeTriangles(vertices, 0, static_cast<int32_t>(vertices.size()));
    }
    utils::ShortArray& computeTriangles(const utils::FloatArray& vertices) {
        return computeTriangles(std::span<const float>(vertices.items.data(), static_cast<size_t>(vertices.size)), 0,
                                vertices.size);
    }

private:
    utils::ShortArray indicesArray_;
    std::span<const float> vertices_;
    int32_t vertexCount_ = 0;
    utils::IntArray vertexTypes_;
    utils::ShortArray triangles_;

    void triangulate();
    int32_t classifyVertex(int32_t index) const;
    int32_t findEarTip() const;
    bool isEarTip(int32_t earTipIndex) const;
    void cutEarTip(int32_t earTipIndex);
    int32_t previousIndex(int32_t index) const noexcept { return (index == 0 ? vertexCount_ : index) - 1; }
    int32_t nextIndex(int32_t index) const noexcept { return (index + 1) % vertexCount_; }
    float x(int32_t position) const noexcept { return vertices_[static_cast<size_t>(indicesArray_.items[position]) * 2]; }
    float y(int32_t position) const noexcept {
        return vertices_[static_cast<size_t>(indicesArray_.items[position]) * 2 + 1];
    }
};

}  // namespace ruv::math
