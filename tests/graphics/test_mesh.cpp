// Mesh: real draws of every GL ES 2.0 store kind with and without indices, read back
// as pixels; the draw and bind rules on a recording GL; reading vertices and indices
// back; the per-application managed list.

#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/glutils/VertexBufferObject.h"
#include "engine/graphics/glutils/VertexBufferObjectWithVAO.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/graphics/test_mesh_support.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

namespace test_mesh {

using namespace ruv;
using namespace ruv::graphics;
using backend::GL20;
using test::Recording;
using Type = Mesh::VertexDataType;

namespace {

using test::messageOf;
// Two position floats and one packed colour float make a stride of 3 floats. The float offsets and
// vertex counts in the tests below depend on it: 9 floats are 3 vertices.
Ref<VertexAttributes> xyColor() {
    return make<VertexAttributes>(make<VertexAttribute>(VertexUsage::Position, 2, String(u"a_position")),
                                  VertexAttribute::ColorPacked());
}

// Opens the store to the tests so that they can check its concrete type. The pointer is borrowed;
// the mesh keeps ownership.
struct OpenMesh : Mesh {
    using Mesh::Mesh;
    VertexData* store() { return vertices.get(); }
};

// One GL and one shader serve the whole suite, so a test must not dispose either of them. Tests
// that need a call log put their own Recording in scope.
class MeshTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        gl = new test::MeshGL(false);
        // The detached pointer carries a reference that the suite holds until the release in the
        // teardown.
        shader = test::colorShader().detach();
        shader->disableVertexAttribute(u"a_texCoord0");  // cached by the real GL
    }
    static void TearDownTestSuite() {
        // Reverse order of the setup: the shader goes while its GL still exists. Disposing comes
        // before the release, which gives up the suite's reference.
        shader->dispose();
        shader->release();
        delete gl;
    }
    static test::MeshGL* gl;
    static ShaderProgram* shader;
};
test::MeshGL* MeshTest::gl = nullptr;
ShaderProgram* MeshTest::shader = nullptr;

// Red in the bottom-left cell, green in the top-right one, drawn as two ranges of one
// mesh; packed colours lose the lowest alpha bit.
TEST_F(MeshTest, EveryKindDrawsItsRangesAsPixels) {
    ASSERT_EQ(nullptr, backend::Ruv::gl30);
    for (Type type : {Type::VertexArray, Type::VertexBufferObject, Type::VertexBufferObjectSubData}) {
        for (bool indexed : {false, true}) {
            SCOPED_TRACE(Mesh::vertexDataTypeName(type).toUtf8() + (indexed ? " indexed" : ""));
            // A rectangle is 4 vertices when indexed and 6 (two triangles) when not. Both together
            // use 8 or all 12 of the mesh's vertices.
            auto red = test::rectVertices(-1, -1, 0, 0, 0xFF0000FF, indexed);
            auto green = test::rectVertices(0, 0, 1, 1, 0x00FF00FF, indexed);
            red.insert(red.end(), green.begin(), green.end());
            auto mesh = make<Mesh>(type, true, 12, indexed ? 12 : 0, xyColor());
            mesh->setVertices(red);
            if (indexed) {
                // The second six entries are the first six plus 4, because the green corners
                // follow the four red ones.
                const int16_t idx[] = {0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4};
                mesh->setIndices(idx);
            }
            shader->bind();
            gl->clear();
            // Offset and count mean index entries with indices and vertices without. Either way 6
            // of them make one rectangle, so the same arguments serve both passes.
            mesh->render(*shader, GL20::GL_TRIANGLES, 0, 6);
            EXPECT_EQ("FF0000FE", test::hexOf(gl->cell(0, 0)));
            EXPECT_EQ("000000FF", test::hexOf(gl->cell(1, 1)));
            // There is no clear before this draw. The bottom-right cell must stay black, as
            // neither rectangle covers it.
            mesh->render(*shader, GL20::GL_TRIANGLES, 6, 6);
            EXPECT_EQ("00FF00FE", test::hexOf(gl->cell(1, 1)));
            EXPECT_EQ("000000FF", test::hexOf(gl->cell(1, 0)));
            // All of it at once, after a change made while unbound.
            gl->clear();
            // The offset counts floats and points at the first green vertex: 4 * 3 = 12 indexed, 6
            // * 3 = 18 otherwise. The new rectangle fills the whole right column, so cell (1, 0)
            // turns green as well.
            mesh->updateVertices(indexed ? 12 : 18, test::rectVertices(0, -1, 1, 1, 0x00FF00FF, indexed));
            mesh->render(*shader, GL20::GL_TRIANGLES);
            EXPECT_EQ("FF0000FE", test::hexOf(gl->cell(0, 0)));
            EXPECT_EQ("00FF00FE", test::hexOf(gl->cell(1, 1)));
            EXPECT_EQ("00FF00FE", test::hexOf(gl->cell(1, 0)));
            mesh->dispose();
        }
    }
}

// The constructors here name no store kind. The flag given to Recording decides: a plain buffer
// object for false, one with a vertex array object for true. Each mesh is disposed while its own
// recording is active.
TEST_F(MeshTest, PlainConstructorsFollowTheGLInterface) {
    {
        Recording rec(false);
        auto mesh = make<OpenMesh>(true, 4, 6, VertexAttribute::Position());
        EXPECT_NE(nullptr, dynamic_cast<VertexBufferObject*>(mesh->store()));
        mesh->dispose();
    }
    Recording rec(true);
    auto mesh = make<OpenMesh>(true, false, 4, 6, make<VertexAttributes>(VertexAttribute::Position()));
    EXPECT_NE(nullptr, dynamic_cast<VertexBufferObjectWithVAO*>(mesh->store()));
    mesh->dispose();
}

TEST_F(MeshTest, DrawCallsFollowTheIndicesInUse) {
    Recording rec;
    const float v[] = {0, 0, 0, 1, 0, 0, 1, 1, 0};
    const int16_t idx[] = {0, 1, 2, 2, 1, 0};

    // No room for indices, so the draw goes over the vertices in use: 9 floats / 3 = 3.
    auto noRoom = make<Mesh>(Type::VertexBufferObject, false, 3, 0, xyColor());
    noRoom->setVertices(v);
    rec.reset();
    noRoom->render(*shader, GL20::GL_TRIANGLES);
    EXPECT_EQ(1u, rec.count("glDrawArrays(4, 0, 3)"));

    // Room for indices but none set: the mesh counts as indexed with nothing to draw. It must not
    // fall back to its vertices, and it makes no GL call at all, not even a bind.
    auto roomButNone = make<Mesh>(Type::VertexBufferObject, false, 3, 6, xyColor());
    roomButNone->setVertices(v);
    rec.reset();
    roomButNone->render(*shader, GL20::GL_TRIANGLES);
    roomButNone->render(*shader, GL20::GL_TRIANGLES, 0, 0);
    EXPECT_TRUE(rec.gl.calls.empty());

    roomButNone->setIndices(idx);
    rec.reset();
    // Entries 3 to 8 are asked for and only 6 exist: 3 + 6 = 9.
    EXPECT_EQ("Mesh attempting to access memory outside of the index buffer (count: 6, offset: 3, max: 6)",
              messageOf([&] { roomButNone->render(*shader, GL20::GL_TRIANGLES, 3, 6); }));
    EXPECT_TRUE(rec.gl.calls.empty());  // refused before binding: nothing stays bound
    rec.reset();
    roomButNone->render(*shader, GL20::GL_TRIANGLES, 2, 3);
    // The last argument is a byte offset into the bound index buffer: entry 2 * 2 bytes = 4.
    EXPECT_EQ(1u, rec.count("glDrawElements(4, 3, 5123, 4)"));
    EXPECT_EQ("glBindBuffer(34963, 0)", rec.gl.calls.back());

    // Without autoBind only the draw call is made.
    roomButNone->setAutoBind(false);
    rec.reset();
    roomButNone->render(*shader, GL20::GL_LINES, 0, 6);
    EXPECT_EQ(std::vector<std::string>({"glDrawElements(1, 6, 5123, 0)"}), rec.gl.calls);

    // Client arrays: the draw reads CPU memory, so a range past the block is refused.
    auto client = make<Mesh>(Type::VertexArray, false, 3, 6, xyColor());
    client->setVertices(v);
    // Index room is set aside but no index is set, so the range is held against the 3 vertices: 1
    // + 3 = 4. The message speaks of the index buffer all the same.
    EXPECT_EQ("Mesh attempting to access memory outside of the index buffer (count: 3, offset: 1, max: 3)",
              messageOf([&] { client->render(*shader, GL20::GL_TRIANGLES, 1, 3); }));  // vertices past the block
    client->setIndices(idx);
    rec.reset();
    client->render(*shader, GL20::GL_TRIANGLES, 3, 3);
    EXPECT_EQ(1u, rec.count("glDrawElements(4, 3, 5123, buffer)"));
    // The draw began at entry 3, yet the buffer's position must be 0 afterwards, or the next
    // reader of the buffer would start in the wrong place.
    EXPECT_EQ(0, client->getIndicesBuffer()->position());
    EXPECT_EQ("Mesh attempting to access memory outside of the index buffer (count: 6, offset: 3, max: 6)",
              messageOf([&] { client->render(*shader, GL20::GL_TRIANGLES, 3, 6); }));
    for (auto* m : {noRoom.get(), roomButNone.get(), client.get()}) m->dispose();
}

TEST_F(MeshTest, VerticesAndIndicesReadBackWithinRange) {
    Recording rec;
    auto mesh = make<Mesh>(Type::VertexBufferObject, true, 4, 6, VertexAttribute::Position());
    const float v[] = {1, 2, 3, 4, 5, 6};
    mesh->setVertices(v);
    std::vector<float> five(5, -1.0f);
    // A whole read is capped by the array: 5 of the 6 floats fit and the sixth is left out without
    // an error.
    mesh->getVertices(five);
    EXPECT_EQ(std::vector<float>({1, 2, 3, 4, 5}), five);
    std::vector<float> four(4, 0.0f);
    // Three floats from source offset 2 go to slot 1 onwards: 3, 4, 5 land in slots 1 to 3 and
    // slot 0 keeps its 0.
    mesh->getVertices(2, 3, four, 1);
    EXPECT_EQ(std::vector<float>({0, 3, 4, 5}), four);
    EXPECT_EQ(0, mesh->getVerticesBuffer()->position());
    // 4 + 3 = 7 exceeds the 6 floats in use. The room for 4 vertices, 12 floats, does not count.
    EXPECT_THROW(mesh->getVertices(4, 3, four), IndexError);  // past the vertices in use
    EXPECT_THROW(mesh->getVertices(-1, 2, four), IndexError);
    EXPECT_THROW(mesh->getVertices(0, 2, four, 4), IndexError);
    // An explicit count is not shortened to fit, unlike the whole read above; too small an array
    // is an error.
    EXPECT_EQ("not enough room in vertices array, has 4 floats, needs 6", messageOf([&] { mesh->getVertices(0, 6, four); }));

    std::vector<int16_t> out(4, 0);
    // Reading indices when none are set throws instead of giving back nothing, so callers must
    // check the count first. The maximum is the number in use, not the room for 6.
    EXPECT_EQ("Invalid range specified, offset: 0, count: 0, max: 0", messageOf([&] { mesh->getIndices(out); }));
    const int16_t idx[] = {5, 4, 3, -2, 1};
    mesh->setIndices(idx);
    // Unlike the whole read of vertices, this one does not cut the result to the array's size.
    EXPECT_EQ("not enough room in indices array, has 4 shorts, needs 5", messageOf([&] { mesh->getIndices(out); }));
    // No count is given, so the rest is read: 5 - 2 = 3 entries, placed from slot 1. The value -2
    // comes back signed, as it was stored.
    mesh->getIndices(2, out, 1);
    EXPECT_EQ(std::vector<int16_t>({0, 3, -2, 1}), out);
    // Offset 5 is just past the last entry, which leaves a count of 0, and an empty range is
    // refused.
    EXPECT_EQ("Invalid range specified, offset: 5, count: 0, max: 5", messageOf([&] { mesh->getIndices(5, out, 0); }));
    mesh->dispose();
}

TEST_F(MeshTest, ManagedListIsPerApplicationAndRebuildsStores) {
    Recording rec;
    // Empties the application's list first, so that meshes from earlier tests cannot change the
    // counts below.
    Mesh::clearAllMeshes(backend::Ruv::app);
    auto a = make<Mesh>(Type::VertexBufferObject, true, 3, 3, VertexAttribute::Position());
    auto b = make<Mesh>(Type::VertexBufferObjectSubData, true, 3, 3, VertexAttribute::Position());
    EXPECT_EQ("Managed meshes/app: { 2 }", Mesh::getManagedStatus().toUtf8());
    const float v[] = {0, 0, 0};
    const int16_t idx[] = {0, 0, 0};
    // One vertex and three indices are in use, fewer vertices than there is room for. That lets
    // the byte sizes below tell a full buffer from the part in use.
    a->setVertices(v).setIndices(idx);
    a->render(*shader, GL20::GL_POINTS);
    rec.reset();
    // After a context loss: new GL names, and everything uploads again at the next bind.
    Mesh::invalidateAllMeshes(backend::Ruv::app);
    // Two meshes with a vertex and an index store each: 2 * 2 = 4.
    EXPECT_EQ(4u, rec.count("glGenBuffer"));  // one per store
    // The sub-data kind reserves its full size at once, without contents: 3 vertices * 12 bytes =
    // 36 and 3 indices * 2 bytes = 6. Mesh a sends nothing until it is drawn.
    EXPECT_EQ(std::vector<std::string>({"glBufferData(34962, 36, null, 35044)", "glBufferData(34963, 6, null, 35044)"}),
              rec.only({"glBufferData"}));  // b's full-size buffers
    rec.reset();
    a->render(*shader, GL20::GL_POINTS);
    // Only the vertex in use is sent, 3 floats * 4 bytes = 12, although nothing was set again
    // since the last draw.
    EXPECT_EQ(1u, rec.count("glBufferData(34962, 12"));
    EXPECT_EQ(1u, rec.count("glBufferData(34963, 6"));
    a->dispose();
    EXPECT_EQ("Managed meshes/app: { 1 }", Mesh::getManagedStatus().toUtf8());
    // This forgets the meshes without disposing them, so b still has to be disposed and must
    // accept that it is no longer listed.
    Mesh::clearAllMeshes(backend::Ruv::app);
    EXPECT_EQ("Managed meshes/app: { }", Mesh::getManagedStatus().toUtf8());
    b->dispose();
    Mesh::invalidateAllMeshes(nullptr);  // no entry: nothing
}

// The sprite batch fills and draws its mesh every flush: after the first draw that
// must not touch the heap, for any kind of store.
TEST_F(MeshTest, RefillAndDrawAllocateNothing) {
    const int16_t idx[] = {0, 1, 2, 2, 3, 0};
    auto quad = test::rectVertices(-1, -1, 1, 1, 0xFFFFFFFF, true);
    for (Type type : {Type::VertexArray, Type::VertexBufferObject, Type::VertexBufferObjectSubData}) {
        SCOPED_TRACE(Mesh::vertexDataTypeName(type).toUtf8());
        auto mesh = make<Mesh>(type, false, 4, 6, xyColor());
        mesh->setIndices(idx);
        // A full fill and draw before counting starts, so that anything allocated once on first
        // use is not charged to the loop.
        shader->bind();
        mesh->setVertices(quad);
        mesh->render(*shader, GL20::GL_TRIANGLES);
        test::AllocScope scope;
        for (int i = 0; i < 3; i++) {
            mesh->setVertices(quad, 0, 12);
            // Reaches the indices through the buffer itself, so that this path too is held to no
            // allocations.
            mesh->getIndicesBuffer()->limit(6);
            mesh->render(*shader, GL20::GL_TRIANGLES, 0, 6);
        }
        // Read before dispose, so whatever disposing does stays out of the count.
        EXPECT_EQ(0, scope.count());
        mesh->dispose();
    }
}

// Pins order, spelling and the way back from name to value. Moving or renaming an enumerator fails
// here.
TEST(MeshTypes, NamesAndOrdinals) {
    auto values = Mesh::vertexDataTypeValues();
    ASSERT_EQ(4u, values.size());
    const char* names[] = {"VertexArray", "VertexBufferObject", "VertexBufferObjectSubData",
                           "VertexBufferObjectWithVAO"};
    for (size_t i = 0; i < values.size(); i++) {
        EXPECT_EQ(int(i), static_cast<int>(values[i]));
        EXPECT_EQ(names[i], Mesh::vertexDataTypeName(values[i]).toUtf8());
        EXPECT_EQ(values[i], Mesh::vertexDataTypeValueOf(String(names[i])));
    }
    // An unknown name throws, and the message gives the full type name followed by the name asked
    // for.
    EXPECT_EQ("No enum constant ruv.graphics.Mesh.VertexDataType.Vbo",
              messageOf([] { Mesh::vertexDataTypeValueOf(u"Vbo"); }));
}

}  // namespace

}  // namespace test_mesh
