// Mesh geometry: bounding boxes, radii, scaling, position and texture-coordinate
// transforms (checked against GLM) and re-packed copies, on hand-computed tables.

#include "engine/graphics/Mesh.h"
#include "engine/math/Matrix3.h"
#include "engine/math/Matrix4.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/graphics/test_mesh_support.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace test_mesh_geometry {

using namespace ruv;
using namespace ruv::graphics;
using math::Matrix3;
using math::Matrix4;
using math::Vector3;
using math::collision::BoundingBox;
using Type = Mesh::VertexDataType;

namespace {

using test::messageOf;
// Takes 1 to 3 components, since the meshes here must also work with positions that lack y or z.
Ref<VertexAttribute> position(int32_t components) {
    return make<VertexAttribute>(VertexUsage::Position, components, String(u"a_position"));
}
Ref<VertexAttribute> color() { return VertexAttribute::ColorUnpacked(); }

// A client-array mesh (no GL needed) holding the vertices and, when given, indices.
Ref<Mesh> meshOf(std::vector<float> v, std::vector<int16_t> idx, Ref<VertexAttributes> layout) {
    // The vertex size is in bytes, so dividing by 4 gives floats per vertex. The mesh gets exactly
    // as much room as the data needs, so maximum and in-use counts agree.
    int32_t stride = layout->vertexSize / 4;
    auto mesh = make<Mesh>(Type::VertexArray, true, int32_t(v.size()) / stride, int32_t(idx.size()), layout);
    mesh->setVertices(v);
    if (!idx.empty()) mesh->setIndices(idx);
    return mesh;
}

// Reads back the vertices in use as one flat array. The array is sized first, because the mesh
// fills what it is given and does not grow it.
std::vector<float> verticesOf(Mesh& mesh) {
    std::vector<float> out(size_t(mesh.getNumVertices()) * size_t(mesh.getVertexSize() / 4));
    if (!out.empty()) mesh.getVertices(out);
    return out;
}
std::vector<int16_t> indicesOf(Mesh& mesh) {
    std::vector<int16_t> out(size_t(mesh.getNumIndices()));
    // The mesh refuses to read indices when it has none, so an unindexed mesh must skip the call
    // and yield an empty list.
    if (!out.empty()) mesh.getIndices(out);
    return out;
}

// Compares exactly, which suits the small whole numbers in these tables.
void expectBox(const BoundingBox& box, Vector3 min, Vector3 max) {
    EXPECT_EQ(min.x, box.min.x);
    EXPECT_EQ(min.y, box.min.y);
    EXPECT_EQ(min.z, box.min.z);
    EXPECT_EQ(max.x, box.max.x);
    EXPECT_EQ(max.y, box.max.y);
    EXPECT_EQ(max.z, box.max.z);
}

class MeshGeometry : public ::testing::Test {
protected:
    test::Recording gl;  // copies make buffer-object meshes
};

// The colour floats are 9 or -9, outside every expected box, so a wrong stride or component count
// widens the result. Missing components count as 0: with two, (0, 5) and (-1, 2) give z = 0 at
// both corners.
TEST_F(MeshGeometry, BoundingBoxOfAllVerticesByPositionComponents) {
    // Position then an unpacked colour (4 floats): the stride skips the colour.
    struct Case {
        int32_t components;
        std::vector<float> v;
        Vector3 min, max;
    } cases[] = {
        {3, {0, 0, 0, 9, 9, 9, 9, 1, 2, 3, -9, -9, -9, -9}, {0, 0, 0}, {1, 2, 3}},
        {2, {0, 5, 9, 9, 9, 9, -1, 2, -9, -9, -9, -9}, {-1, 2, 0}, {0, 5, 0}},
        {1, {4, 9, 9, 9, 9, -3, 9, 9, 9, 9}, {-3, 0, 0}, {4, 0, 0}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.components);
        auto mesh = meshOf(c.v, {}, make<VertexAttributes>(position(c.components), color()));
        expectBox(mesh->calculateBoundingBox(), c.min, c.max);
    }
    // There is room for two vertices but none are set. That is an error and not an empty box.
    auto empty = make<Mesh>(Type::VertexArray, true, 2, 0, position(3));
    EXPECT_EQ("No vertices defined", messageOf([&] { empty->calculateBoundingBox(); }));
    // Without a position attribute there is nothing to measure, even though a vertex is present.
    auto noPosition = meshOf({1, 2, 3, 4}, {}, make<VertexAttributes>(color()));
    EXPECT_THROW(noPosition->calculateBoundingBox(), StateError);
}

// Offset and count select index entries when the mesh has indices and vertices when it has none.
// Both meshes hold the same four points on a diagonal, so the same arguments give different boxes.
TEST_F(MeshGeometry, PartBoxesFollowIndexEntriesAndExtendOrEmpty) {
    std::vector<float> v = {0, 0, 0, 1, 1, 1, 2, 2, 2, 5, 5, 5};
    auto indexed = meshOf(v, {3, 1, 2, 0}, make<VertexAttributes>(position(3)));
    auto plain = meshOf(v, {}, make<VertexAttributes>(position(3)));
    BoundingBox box;
    // Entries 0 to 2 name vertices 3, 1 and 2, which span 1 to 5; vertex 0 stays out.
    expectBox(indexed->calculateBoundingBox(box, 0, 3), {1, 1, 1}, {5, 5, 5});
    expectBox(plain->calculateBoundingBox(box, 0, 3), {0, 0, 0}, {2, 2, 2});
    // extend keeps what the box held; calculate empties it first.
    expectBox(indexed->extendBoundingBox(box, 3, 1), {0, 0, 0}, {2, 2, 2});
    // Vertex 3 lies at 5 and widens the box. In the call before, entry 3 named vertex 0 at the
    // origin, which the box already held.
    expectBox(plain->extendBoundingBox(box, 3, 1), {0, 0, 0}, {5, 5, 5});
    Matrix4 up;
    up.setToTranslation(0, 10, 0);
    // Vertices 1 and 2 are moved before they are measured, so only y rises by 10. The earlier
    // contents of the box are gone.
    expectBox(plain->calculateBoundingBox(box, 1, 2, up), {1, 11, 1}, {2, 12, 2});
    // 2 + 3 = 5 passes the 4 entries; the maximum counts indices here and vertices in the plain
    // mesh.
    EXPECT_EQ("Invalid part specified ( offset=2, count=3, max=4 )",
              messageOf([&] { indexed->extendBoundingBox(box, 2, 3); }));
    EXPECT_EQ("Invalid part specified ( offset=-1, count=1, max=4 )",
              messageOf([&] { plain->calculateBoundingBox(box, -1, 1); }));
    // An empty part is refused and does not count as a harmless no-op.
    EXPECT_EQ("Invalid part specified ( offset=0, count=0, max=4 )",
              messageOf([&] { plain->extendBoundingBox(box, 0, 0); }));
    // An entry naming a vertex that is not in use is refused, not read.
    auto stray = meshOf(v, {0, 9}, make<VertexAttributes>(position(3)));
    // The part itself is valid, one entry of two. What fails is its value, since vertex 9 does not
    // exist among four.
    EXPECT_THROW(stray->extendBoundingBox(box, 1, 1), IndexError);
}

// One component per position makes each float a vertex, enough to reach the top of the 16-bit
// range. Stored as shorts, -1 must mean vertex 65535 (x = 7) and -32768 vertex 32768 (x = -2).
// Widening them with their sign would give negative vertex numbers.
TEST_F(MeshGeometry, IndicesAreUnsigned) {
    std::vector<float> v(65536, 0.0f);
    v[65535] = 7;
    v[32768] = -2;
    auto mesh = meshOf(v, {-1, -32768}, make<VertexAttributes>(position(1)));
    BoundingBox box;
    expectBox(mesh->calculateBoundingBox(box, 0, 2), {-2, 0, 0}, {7, 0, 0});
}

TEST_F(MeshGeometry, RadiusOverIndexEntries) {
    auto square = meshOf({-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0}, {0, 1, 2, 2, 3, 0},
                         make<VertexAttributes>(position(3)));
    // Each corner is 0.5 away on both axes: 0.25 + 0.25 = 0.5 under the root.
    EXPECT_FLOAT_EQ(std::sqrt(0.5f), square->calculateRadius(0, 0, 0));
    Matrix4 right;
    right.setToTranslation(1, 0, 0);
    // The transform moves the points and not the centre. The farthest corner becomes (1.5, 0.5),
    // so 2.25 + 0.25 = 2.5.
    EXPECT_FLOAT_EQ(std::sqrt(2.5f), square->calculateRadius(Vector3(0, 0, 0), 0, 6, right));
    EXPECT_FLOAT_EQ(std::sqrt(2.0f), square->calculateRadius(Vector3(0.5f, 0.5f, 0), 0, 1));  // vertex 0 only
    // Entry 2 names vertex 2 at (0.5, 0.5), and the result is left squared. Null stands for no
    // transform.
    EXPECT_FLOAT_EQ(0.5f, square->calculateRadiusSquared(0, 0, 0, 2, 1, nullptr));
    EXPECT_EQ("Not enough indices", messageOf([&] { square->calculateRadius(0, 0, 0, 4, 3); }));
    auto plain = meshOf({1, 2, 3}, {}, make<VertexAttributes>(position(3)));
    // The radius works on index entries only. A mesh without indices is refused, where the
    // bounding box would fall back to its vertices.
    EXPECT_EQ("Not enough indices", messageOf([&] { plain->calculateRadius(0, 0, 0); }));
}

TEST_F(MeshGeometry, ScaleAndTransformTouchOnlyPositions) {
    // Two position components and a colour: only x and y move.
    auto layout = make<VertexAttributes>(position(2), color());
    std::vector<float> v;
    for (int i = 0; i < 4; i++) v.insert(v.end(), {float(i), float(10 + i), 0.1f, 0.2f, 0.3f, 0.4f});
    auto mesh = meshOf(v, {}, layout);
    // The z factor has no component to act on. It is large so that applying it to the next float,
    // the colour's 0.1, would be noticed.
    mesh->scale(2, -1, 100);
    auto scaled = verticesOf(*mesh);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(2.0f * float(i), scaled[size_t(i) * 6]);
        EXPECT_EQ(-float(10 + i), scaled[size_t(i) * 6 + 1]);
        EXPECT_EQ(0.1f, scaled[size_t(i) * 6 + 2]);
    }
    // Puts the original values back, so the expectations for the transform can be computed from v.
    mesh->setVertices(v);
    Matrix4 m;
    m.setToTranslation(5, 6, 7);
    // Start and count are in vertices, so only vertices 1 and 2 move.
    mesh->transform(m, 1, 2);
    auto moved = verticesOf(*mesh);
    for (size_t k = 0; k < v.size(); k++) {
        size_t vertex = k / 6, comp = k % 6;
        // Adds 5 to x and 6 to y of the two chosen vertices and nothing elsewhere. This checks the
        // neighbours and colours too, and the 7 for z must appear nowhere.
        float expected = v[k] + ((vertex == 1 || vertex == 2) && comp < 2 ? (comp == 0 ? 5.0f : 6.0f) : 0.0f);
        EXPECT_EQ(expected, moved[k]) << "float " << k;
    }
    EXPECT_THROW(make<Mesh>(Type::VertexArray, true, 2, 0, layout)->scale(1, 1, 1), IndexError);
}

// Against GLM: positions times a 4x4 matrix (w = 1), texture coordinates times a 3x3.
TEST_F(MeshGeometry, TransformsAgreeWithGlm) {
    // A fixed seed, so a failure comes back with the same numbers.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-3, 3);
    Matrix4 m4;
    Matrix3 m3;
    for (float& f : m4.val) f = value(random);
    for (float& f : m3.val) f = value(random);
    glm::mat4 g4;
    glm::mat3 g3;
    // Both sides store column by column, so element (column c, row r) is val[c * 4 + r], or c * 3
    // + r in the smaller matrix.
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 4; r++) g4[c][r] = m4.val[c * 4 + r];
    for (int c = 0; c < 3; c++)
        for (int r = 0; r < 3; r++) g3[c][r] = m3.val[c * 3 + r];

    auto layout = make<VertexAttributes>(position(3), VertexAttribute::TexCoords(0));
    std::vector<float> v(5 * 5);
    for (float& f : v) f = value(random);
    auto mesh = meshOf(v, {}, layout);
    // The two transforms write different floats of each vertex, so one read afterwards can check
    // both.
    mesh->transform(m4);
    mesh->transformUV(m3);
    auto out = verticesOf(*mesh);
    for (int i = 0; i < 5; i++) {
        const float* in = v.data() + i * 5;
        // Reads from v, which still holds the untransformed input because meshOf took its own
        // copy. The last component of each product is ignored and never divided by, although the
        // random matrices have a full last row.
        glm::vec4 p = g4 * glm::vec4(in[0], in[1], in[2], 1.0f);
        glm::vec3 uv = g3 * glm::vec3(in[3], in[4], 1.0f);
        const float expected[] = {p.x, p.y, p.z, uv.x, uv.y};
        // The tolerance leaves room for the two sides rounding their sums differently.
        for (int k = 0; k < 5; k++) EXPECT_NEAR(expected[k], out[size_t(i) * 5 + size_t(k)], 1e-4f) << i << "," << k;
    }
    auto noUV = meshOf({1, 2, 3}, {}, make<VertexAttributes>(position(3)));
    EXPECT_THROW(noUV->transformUV(m3), StateError);
}

TEST_F(MeshGeometry, ClassTransformsCheckTheirRanges) {
    std::vector<float> v(12, 1.0f);
    Matrix4 m;
    Matrix3 m3;
    struct Case {
        int32_t offset, dimensions;
    } components[] = {{-1, 2}, {0, 0}, {2, 2}};
    // In a 3-float vertex these are a negative offset, no components at all, and components
    // running past the end (2 + 2 = 4).
    for (auto c : components) EXPECT_THROW(Mesh::transform(m, v, 3, c.offset, c.dimensions, 0, 1), IndexError);
    // Vertices 1 to 4 would need (1 + 4) * 3 = 15 floats of the 12. The static versions measure
    // the vertex size in floats, not bytes.
    EXPECT_EQ("start = 1, count = 4, vertexSize = 3, length = 12",
              messageOf([&] { Mesh::transform(m, v, 3, 0, 3, 1, 4); }));
    EXPECT_EQ("start = 0, count = 0, vertexSize = 3, length = 12",
              messageOf([&] { Mesh::transform(m, v, 3, 0, 3, 0, 0); }));
    EXPECT_EQ("start = -1, count = 1, vertexSize = 4, length = 12",
              messageOf([&] { Mesh::transformUV(m3, v, 4, 0, -1, 1); }));
    EXPECT_THROW(Mesh::transformUV(m3, v, 4, 3, 0, 1), IndexError);  // v would lie past the vertex
    m.setToTranslation(1, 2, 3);
    // Two components take the x and y of the translation, so y becomes 1 + 1 = 2 and z becomes 1 +
    // 2 = 3. The translation's own z of 3 is not used, and floats 0 to 7 - 1 stay as they were.
    Mesh::transform(m, v, 3, 1, 2, 2, 2);  // (y, z) of vertices 2 and 3 as (x, y)
    EXPECT_EQ(std::vector<float>({1, 1, 1, 1, 1, 1, 1, 2, 3, 1, 2, 3}), v);
}

TEST_F(MeshGeometry, CopiesRepackAndMergeVertices) {
    // A quad as two triangles over six vertices A, B, C, C, D, A (position, colour).
    const float A[] = {0, 0, 0, 1, 0, 0, 1}, B[] = {1, 0, 0, 0, 1, 0, 1}, C[] = {1, 1, 0, 0, 0, 1, 1},
                D[] = {0, 1, 0, 1, 1, 1, 1};
    std::vector<float> v;
    for (const float* p : {A, B, C, C, D, A}) v.insert(v.end(), p, p + 7);
    auto layout = make<VertexAttributes>(position(3), color());
    auto quad = meshOf(v, {0, 1, 2, 3, 4, 5}, layout);

    // Vertices equal in every float become one, numbered by first appearance: the second C maps to
    // 2 and the second A to 0. An empty selection keeps the whole layout, so the copy shares the
    // same attribute list.
    auto merged = quad->copy(true, true, {});
    std::vector<float> abcd;
    for (const float* p : {A, B, C, D}) abcd.insert(abcd.end(), p, p + 7);
    EXPECT_EQ(abcd, verticesOf(*merged));
    EXPECT_EQ(std::vector<int16_t>({0, 1, 2, 2, 3, 0}), indicesOf(*merged));
    EXPECT_EQ(layout.get(), merged->getVertexAttributes().get());

    // Positions only: with indices every entry gets a vertex of its own.
    const int32_t positions[] = {VertexUsage::Position, VertexUsage::Normal};
    // The entries name A, A, the second A and B, so a copy that kept the sharing would end up with
    // fewer than four vertices.
    auto shared = meshOf(v, {0, 0, 5, 1}, layout);
    auto thin = shared->copy(true, false, positions);
    EXPECT_EQ(std::vector<float>({0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}), verticesOf(*thin));
    EXPECT_EQ(std::vector<int16_t>({0, 1, 2, 3}), indicesOf(*thin));
    // Normal is asked for but the layout has none, so it is left out: 3 position floats * 4 bytes
    // = 12.
    EXPECT_EQ(12, thin->getVertexSize());
    // Without indices the vertices are copied in order, each cut to its first 3 floats, and no
    // indices are made up.
    auto thinPlain = meshOf(v, {}, layout)->copy(true, false, positions);
    std::vector<float> expected;
    for (const float* p : {A, B, C, C, D, A}) expected.insert(expected.end(), p, p + 3);
    EXPECT_EQ(expected, verticesOf(*thinPlain));
    EXPECT_EQ(0, thinPlain->getNumIndices());

    // No selection: an equal mesh over the same attribute list.
    auto same = quad->copy(false);
    EXPECT_EQ(v, verticesOf(*same));
    EXPECT_EQ(indicesOf(*quad), indicesOf(*same));
    EXPECT_EQ(layout.get(), same->getVertexAttributes().get());

    auto empty = make<Mesh>(Type::VertexArray, true, 2, 0, layout);
    // Copying needs vertices in use; the room for two is not enough.
    EXPECT_THROW(empty->copy(true), IndexError);
    // The pointers are borrowed for the loop. The references above still own the meshes, and the
    // fixture's recording is active until the test ends.
    for (auto* m : {quad.get(), merged.get(), shared.get(), thin.get(), thinPlain.get(), same.get(), empty.get()})
        m->dispose();
}

}  // namespace

}  // namespace test_mesh_geometry
