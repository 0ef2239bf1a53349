// The geometry operations of Mesh: bounding boxes, radii, scaling and transforms of
// positions and texture coordinates, and re-packed copies. They read and write through
// the mesh's own vertex and index operations.

#include "engine/graphics/Mesh.h"
#include "engine/math/Matrix3.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <cmath>
#include <vector>

namespace ruv::graphics {

using backend::Buffer;
using math::collision::BoundingBox;
using math::Matrix3;
using math::Matrix4;
using math::Vector3;

namespace {

// Float idx of the view, checked against the floats in use.
float floatAt(const Buffer& verts, int64_t idx) {
    // idx stays 64-bit up to this check, so a large vertex number times the stride cannot wrap
    // round into a valid position. The address is read only after the check.
    if (idx < 0 || idx >= verts.limit())
        throw IndexError(u"vertex float " + num::toString(idx) + u" outside " + num::toString(verts.limit()));
    return static_cast<const float*>(verts.address())[idx];
}

// The sum and product are 64-bit, so large arguments cannot overflow past the test. A count of 0
// is rejected, not treated as nothing to do. With 8 floats per vertex, start 2 and count 3 need (2
// + 3) * 8 = 40 floats.
void checkVertexRange(int32_t start, int32_t count, int32_t vertexSize, size_t length) {
    if (start < 0 || count < 1 || (int64_t{start} + count) * vertexSize > static_cast<int64_t>(length))
        throw IndexError(u"start = " + num::toString(start) + u", count = " + num::toString(count) +
                         u", vertexSize = " + num::toString(vertexSize) + u", length = " +
                         num::toString(static_cast<int64_t>(length)));
}

}  // namespace

const VertexAttribute& Mesh::positionAttribute() {
    Ref<VertexAttribute> position = getVertexAttribute(VertexUsage::Position);
    if (!position) throw StateError(u"The mesh has no position attribute");
    return *position;  // held by the mesh's attribute list
}

// v counts vertices and stride counts floats, while position.offset is in bytes, hence the
// division by 4. Vertex 2 with stride 8 and byte offset 12 starts at float 2 * 8 + 3 = 19. Each
// successful call overwrites tmpV, so callers must use the result before reading the next vertex.
bool Mesh::readPosition(Buffer& verts, int64_t v, int32_t stride, const VertexAttribute& position) {
    const int32_t n = position.numComponents;
    if (n < 1 || n > 3) return false;
    const int64_t idx = v * stride + position.offset / 4;
    tmpV.set(floatAt(verts, idx), n > 1 ? floatAt(verts, idx + 1) : 0.0f, n > 2 ? floatAt(verts, idx + 2) : 0.0f);
    return true;
}

BoundingBox Mesh::calculateBoundingBox() {
    BoundingBox box;
    calculateBoundingBox(box);
    return box;
}

// Walks the vertices, not the indices, so vertices that no index refers to also widen the box. The
// box is reset before the position attribute is looked up, so it has lost its old content even
// when that lookup throws.
void Mesh::calculateBoundingBox(BoundingBox& box) {
    const int32_t numVertices = getNumVertices();
    if (numVertices == 0) throw RuvRuntimeException(u"No vertices defined");
    Ref<Buffer> verts = vertices->getBuffer();
    box.inf();
    const VertexAttribute& position = positionAttribute();
    const int32_t stride = getVertexSize() / 4;
    for (int32_t i = 0; i < numVertices; i++)
        if (readPosition(*verts, i, stride, position)) box.ext(tmpV);
}

// out is reset before extendBoundingBox checks the range, so a rejected part still leaves it
// cleared.
BoundingBox& Mesh::calculateBoundingBox(BoundingBox& out, int32_t offset, int32_t count) {
    return extendBoundingBox(out.inf(), offset, count);
}

BoundingBox& Mesh::calculateBoundingBox(BoundingBox& out, int32_t offset, int32_t count, const Matrix4& transform) {
    return extendBoundingBox(out.inf(), offset, count, transform);
}

namespace {
// The vertex of index entry i (unsigned), or i itself without indices.
int64_t vertexOf(const Buffer* index, int32_t i) {
    // Entry i is not checked here; callers must have validated their range against the index count
    // first. The unsigned cast matters above 32767: a stored -1 means vertex 65535.
    if (!index) return i;
    return static_cast<uint16_t>(static_cast<const int16_t*>(index->address())[i]);
}
}  // namespace

BoundingBox& Mesh::extendBoundingBox(BoundingBox& out, int32_t offset, int32_t count) {
    return extendBox(out, offset, count, nullptr);
}

BoundingBox& Mesh::extendBoundingBox(BoundingBox& out, int32_t offset, int32_t count, const Matrix4& transform) {
    return extendBox(out, offset, count, &transform);
}

BoundingBox& Mesh::extendBox(BoundingBox& out, int32_t offset, int32_t count, const Matrix4* transform) {
    const int32_t numIndices = getNumIndices();
    // offset and count refer to index entries if there are any, else to vertices. With 36 indices,
    // offset 30 and count 6 pass, while count 7 is refused. The 64-bit sum keeps the test right
    // for huge arguments, and once it has passed, the int sum in the loop below cannot overflow.
    const int32_t max = numIndices == 0 ? getNumVertices() : numIndices;
    if (offset < 0 || count < 1 || int64_t{offset} + count > max)
        throw RuvRuntimeException(u"Invalid part specified ( offset=" + num::toString(offset) + u", count=" +
                                  num::toString(count) + u", max=" + num::toString(max) + u" )");
    const VertexAttribute& position = positionAttribute();
    const int32_t stride = getVertexSize() / 4;
    Ref<Buffer> verts = vertices->getBuffer();
    Ref<Buffer> index = numIndices > 0 ? indices->getBuffer() : nullptr;
    for (int32_t i = offset; i < offset + count; i++) {
        if (!readPosition(*verts, vertexOf(index.get(), i), stride, position)) continue;
        // Each point is transformed before it extends the box, so the result fits the transformed
        // vertices themselves and not the corners of an untransformed box.
        if (transform) tmpV.mul(*transform);
        out.ext(tmpV);
    }
    return out;
}

float Mesh::calculateRadiusSquared(float centerX, float centerY, float centerZ, int32_t offset, int32_t count,
                                   const Matrix4* transform) {
    const int32_t numIndices = getNumIndices();
    // Unlike extendBox there is no fallback to vertices: without indices every call throws,
    // including the calculateRadius forms that take just a centre.
    if (offset < 0 || count < 1 || int64_t{offset} + count > numIndices)
        throw RuvRuntimeException(u"Not enough indices");
    const VertexAttribute& position = positionAttribute();
    const int32_t stride = getVertexSize() / 4;
    Ref<Buffer> verts = vertices->getBuffer();
    Ref<Buffer> index = indices->getBuffer();
    float result = 0;
    for (int32_t i = offset; i < offset + count; i++) {
        if (!readPosition(*verts, vertexOf(index.get(), i), stride, position)) continue;
        if (transform) tmpV.mul(*transform);
        // The centre is subtracted after the transform, so it must be given in the transformed
        // space. Comparing squared lengths leaves a single square root to calculateRadius: a
        // vertex at (3, 4, 0) around the origin gives 25 here and a radius of 5 there.
        const float len2 = tmpV.sub(centerX, centerY, centerZ).len2();
        if (len2 > result) result = len2;
    }
    return result;
}

float Mesh::calculateRadius(float cx, float cy, float cz, int32_t offset, int32_t count, const Matrix4& transform) {
    return std::sqrt(calculateRadiusSquared(cx, cy, cz, offset, count, &transform));
}
float Mesh::calculateRadius(const Vector3& c, int32_t offset, int32_t count, const Matrix4& transform) {
    return calculateRadius(c.x, c.y, c.z, offset, count, transform);
}
float Mesh::calculateRadius(float cx, float cy, float cz, int32_t offset, int32_t count) {
    return std::sqrt(calculateRadiusSquared(cx, cy, cz, offset, count, nullptr));
}
float Mesh::calculateRadius(const Vector3& c, int32_t offset, int32_t count) {
    return calculateRadius(c.x, c.y, c.z, offset, count);
}
float Mesh::calculateRadius(float cx, float cy, float cz) { return calculateRadius(cx, cy, cz, 0, getNumIndices()); }
float Mesh::calculateRadius(const Vector3& c) { return calculateRadius(c.x, c.y, c.z, 0, getNumIndices()); }

void Mesh::scale(float scaleX, float scaleY, float scaleZ) {
    const VertexAttribute& position = positionAttribute();
    const int32_t n = position.numComponents;
    const int32_t stride = getVertexSize() / 4;
    const int32_t numVertices = getNumVertices();
    // Whole vertices are copied out, changed and set again, so the other attributes keep their
    // values. Normals are not adjusted to the scale. With a component count outside 1..3 the loop
    // does not run and the data goes back unchanged.
    std::vector<float> v(static_cast<size_t>(numVertices) * static_cast<size_t>(stride));
    getVertices(v);
    for (int32_t i = 0; i < numVertices && n >= 1 && n <= 3; i++) {
        float* p = v.data() + static_cast<size_t>(i) * stride + position.offset / 4;
        p[0] *= scaleX;
        if (n > 1) p[1] *= scaleY;
        if (n > 2) p[2] *= scaleZ;
    }
    setVertices(v);
}

void Mesh::transform(const Matrix4& matrix) { transform(matrix, 0, getNumVertices()); }

void Mesh::transform(const Matrix4& matrix, int32_t start, int32_t count) {
    const VertexAttribute& position = positionAttribute();
    const int32_t stride = getVertexSize() / 4;
    // Without the clamp a negative count would become an enormous size_t and a huge allocation.
    std::vector<float> v(static_cast<size_t>(std::max(count, 0)) * static_cast<size_t>(stride));
    getVertices(start * stride, count * stride, v);
    // v holds just the requested vertices, so the static overload starts at 0 and the real start
    // is applied again when writing back. With stride 8, start 10 and count 2, floats 80 to 95 are
    // read, transformed and returned to float 80.
    transform(matrix, v, stride, position.offset / 4, position.numComponents, 0, count);
    updateVertices(start * stride, v);
}

void Mesh::transform(const Matrix4& matrix, std::span<float> v, int32_t vertexSize, int32_t offset,
                     int32_t dimensions, int32_t start, int32_t count) {
    // offset and vertexSize are in floats here. Both range checks come before the early return, so
    // bad arguments throw even for positions of more than 3 components, which are otherwise left
    // untouched.
    if (offset < 0 || dimensions < 1 || offset + dimensions > vertexSize) throw IndexError();
    checkVertexRange(start, count, vertexSize, v.size());
    if (dimensions > 3) return;
    Vector3 tmp;
    for (int32_t i = 0; i < count; i++) {
        float* p = v.data() + (static_cast<size_t>(start) + i) * vertexSize + offset;
        // Missing components enter the product as 0 and their results are dropped, so a 2D
        // position stays 2D even if the matrix moves it along z.
        tmp.set(p[0], dimensions > 1 ? p[1] : 0.0f, dimensions > 2 ? p[2] : 0.0f).mul(matrix);
        p[0] = tmp.x;
        if (dimensions > 1) p[1] = tmp.y;
        if (dimensions > 2) p[2] = tmp.z;
    }
}

void Mesh::transformUV(const Matrix3& matrix) { transformUV(matrix, 0, getNumVertices()); }

void Mesh::transformUV(const Matrix3& matrix, int32_t start, int32_t count) {
    Ref<VertexAttribute> uv = getVertexAttribute(VertexUsage::TexCoords);
    if (!uv) throw StateError(u"The mesh has no texture coordinates attribute");
    const int32_t stride = getVertexSize() / 4;
    // All vertices are read and set again, although only count of them from start are changed; the
    // static overload therefore gets the real start.
    std::vector<float> v(static_cast<size_t>(getNumVertices()) * static_cast<size_t>(stride));
    getVertices(0, static_cast<int32_t>(v.size()), v);
    transformUV(matrix, v, stride, uv->offset / 4, start, count);
    setVertices(v, 0, static_cast<int32_t>(v.size()));
}

void Mesh::transformUV(const Matrix3& matrix, std::span<float> v, int32_t vertexSize, int32_t offset, int32_t start,
                       int32_t count) {
    checkVertexRange(start, count, vertexSize, v.size());
    // u and v must lie inside the vertex.
    if (offset < 0 || offset + 2 > vertexSize) throw IndexError();
    math::Vector2 tmp;
    for (int32_t i = 0; i < count; i++) {
        float* p = v.data() + (static_cast<size_t>(start) + i) * vertexSize + offset;
        tmp.set(p[0], p[1]).mul(matrix);
        p[0] = tmp.x;
        p[1] = tmp.y;
    }
}

Ref<Mesh> Mesh::copy(bool isStatic) { return copy(isStatic, false, {}); }

// Reads all vertices, works out which floats to keep, repacks vertices and indices where needed,
// and builds a mesh with exactly that capacity. The source mesh is only read.
Ref<Mesh> Mesh::copy(bool isStatic, bool removeDuplicates, std::span<const int32_t> usage) {
    const int32_t stride = getVertexSize() / 4;
    int32_t numVertices = getNumVertices();
    std::vector<float> v(static_cast<size_t>(numVertices) * static_cast<size_t>(stride));
    getVertices(0, static_cast<int32_t>(v.size()), v);

    // The selected components, as float offsets inside the old vertex.
    std::vector<int32_t> checks;
    std::vector<Ref<VertexAttribute>> attributes;
    for (int32_t u : usage) {
        // A usage the mesh lacks is skipped, and only the first attribute of a usage can be
        // picked. With position at byte 0 (3 floats) and texture coordinates at byte 24 (2
        // floats), asking for texture coordinates then position gives checks 6, 7, 0, 1, 2 and a
        // newStride of 5.
        Ref<VertexAttribute> a = getVertexAttribute(u);
        if (!a) continue;
        for (int32_t j = 0; j < a->numComponents; j++) checks.push_back(a->offset / 4 + j);
        attributes.push_back(a->copy());
    }
    // An empty attribute list is the signal further down to reuse the mesh's own layout, so it
    // must be cleared together with selecting every float.
    if (checks.empty()) {
        attributes.clear();
        for (int32_t i = 0; i < stride; i++) checks.push_back(i);
    }
    const int32_t newStride = static_cast<int32_t>(checks.size());
    // Reads the old vertices through v by reference, so v may be replaced only after the last
    // call.
    auto tupleOf = [&](int64_t vertex, float* out) {
        for (int32_t k = 0; k < newStride; k++) out[k] = v[static_cast<size_t>(vertex * stride + checks[k])];
    };

    const int32_t numIndices = getNumIndices();
    std::vector<int16_t> idx;
    if (numIndices > 0) {
        idx.resize(static_cast<size_t>(numIndices));
        getIndices(idx);
        if (removeDuplicates || newStride != stride) {
            // Without merging every index entry gets a vertex of its own: room for all.
            std::vector<float> packed(static_cast<size_t>(numIndices) * static_cast<size_t>(newStride));
            std::vector<float> tuple(static_cast<size_t>(newStride));
            int32_t size = 0;
            for (int32_t i = 0; i < numIndices; i++) {
                const int64_t vertex = static_cast<uint16_t>(idx[static_cast<size_t>(i)]);
                // tupleOf does not check its vertex, so a bad index has to be caught before it.
                if (vertex >= numVertices) throw IndexError(u"index " + num::toString(vertex) + u" >= " +
                                                            num::toString(numVertices) + u" vertices");
                tupleOf(vertex, tuple.data());
                int32_t found = -1;
                // A linear search through the vertices kept so far, so merging costs up to the
                // square of the index count. Only selected components are compared, with float ==:
                // 0 and -0 merge, and a tuple holding NaN never does. If vertex 3 equals vertex 0,
                // indices 0 1 2 2 1 3 become 0 1 2 2 1 0 with 3 vertices.
                for (int32_t j = 0; removeDuplicates && found < 0 && j < size; j++) {
                    const float* other = packed.data() + static_cast<size_t>(j) * newStride;
                    bool same = true;
                    for (int32_t k = 0; same && k < newStride; k++) same = other[k] == tuple[static_cast<size_t>(k)];
                    if (same) found = j;
                }
                if (found < 0) {
                    std::copy(tuple.begin(), tuple.end(), packed.begin() + static_cast<ptrdiff_t>(size) * newStride);
                    found = size++;
                }
                idx[static_cast<size_t>(i)] = num::i2s(found);
            }
            // packed keeps its full length after merging; numVertices limits what is used. 36
            // indices at 5 floats reserve 180, but 24 distinct vertices fill only 120, the count
            // passed to setVertices below.
            v = std::move(packed);
            numVertices = size;
        }
    } else if (newStride != stride) {
        // Without indices the vertices are only repacked, never merged, as nothing could refer to
        // a shared one.
        std::vector<float> packed(static_cast<size_t>(numVertices) * static_cast<size_t>(newStride));
        for (int32_t i = 0; i < numVertices; i++) tupleOf(i, packed.data() + static_cast<size_t>(i) * newStride);
        v = std::move(packed);
    }

    Ref<VertexAttributes> layout =
        attributes.empty() ? getVertexAttributes() : make<VertexAttributes>(std::span<const Ref<VertexAttribute>>(attributes));
    auto result = make<Mesh>(isStatic, numVertices, numIndices, layout);
    result->setVertices(v, 0, numVertices * newStride);
    if (numIndices > 0) result->setIndices(idx);
    return result;
}

}  // namespace ruv::graphics
