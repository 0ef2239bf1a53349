// Vertex, index and instance stores: counts, range errors, when changes reach GL
// (recorded calls), attribute set-up by location, the vertex-array-object cache and
// per-instance attributes; real draws on a GL ES 3.0 context for the last two.

#include "engine/data/BufferUtils.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/glutils/IndexArray.h"
#include "engine/graphics/glutils/IndexBufferObject.h"
#include "engine/graphics/glutils/IndexBufferObjectSubData.h"
#include "engine/graphics/glutils/InstanceBufferObject.h"
#include "engine/graphics/glutils/VertexArray.h"
#include "engine/graphics/glutils/VertexBufferObject.h"
#include "engine/graphics/glutils/VertexBufferObjectSubData.h"
#include "engine/graphics/glutils/VertexBufferObjectWithVAO.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/graphics/test_mesh_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace test_vertex_buffers {

using namespace ruv;
using namespace ruv::graphics;
using backend::Buffer;
using backend::GL20;
using test::Recording;

namespace {

// A vertex is 24 bytes, or six floats: three for the position, one holding the packed colour, two
// for the texture coordinates. A store for 4 vertices therefore holds 24 floats or 96 bytes, the
// limits used in the tests below.
Ref<VertexAttributes> layout24() {
    return make<VertexAttributes>(VertexAttribute::Position(), VertexAttribute::ColorPacked(),
                                  VertexAttribute::TexCoords(0));
}

using test::messageOf;
// The GL context and the two shaders are created once for the whole suite and shared by its tests.
class VertexStores : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The context has to come first, since the shaders are created in it. detach hands each
        // shader's reference to a plain pointer, which TearDownTestSuite then has to release.
        gl = new test::MeshGL(true);
        shader = test::colorShader().detach();
        instanced = test::colorShader(true).detach();
        // Looked up by name in the real GL now: a recording GL would answer 0.
        shader->disableVertexAttribute(u"a_texCoord0");
    }
    static void TearDownTestSuite() {
        // Both shaders are disposed while their context still exists; dispose and release are
        // separate steps, one for the GL side and one for the reference.
        shader->dispose();
        shader->release();
        instanced->dispose();
        instanced->release();
        delete gl;
    }
    static test::MeshGL* gl;
    static ShaderProgram* shader;
    static ShaderProgram* instanced;
};
// These stay null until SetUpTestSuite runs, so no GL work happens during static initialisation.
test::MeshGL* VertexStores::gl = nullptr;
ShaderProgram* VertexStores::shader = nullptr;
ShaderProgram* VertexStores::instanced = nullptr;

// A named factory, so that one test body can run over each kind of store through the common
// VertexData interface.
struct VertexKind {
    const char* name;
    std::function<Ref<VertexData>(Ref<VertexAttributes>)> make;
};
const VertexKind kVertexKinds[] = {
    {"VertexArray", [](Ref<VertexAttributes> a) { return Ref<VertexData>(make<VertexArray>(4, a)); }},
    {"VertexBufferObject", [](Ref<VertexAttributes> a) { return Ref<VertexData>(make<VertexBufferObject>(false, 4, a)); }},
    {"VertexBufferObjectSubData",
     [](Ref<VertexAttributes> a) { return Ref<VertexData>(make<VertexBufferObjectSubData>(false, 4, a)); }},
    {"VertexBufferObjectWithVAO",
     [](Ref<VertexAttributes> a) { return Ref<VertexData>(make<VertexBufferObjectWithVAO>(false, 4, a)); }},
};

// Reads the CPU block directly. In the buffer-object stores getBuffer counts as a change, so using
// this helper between upload counts would alter them.
const float* floatsOf(VertexData& store) { return static_cast<const float*>(store.getBuffer()->address()); }

TEST_F(VertexStores, CountsFollowTheFloatsInUseAndUpdatesStayInsideTheBlock) {
    // Each value in v is its own index and w runs from 100 to 105, so a float read back tells
    // which source and position it came from.
    std::vector<float> v(30), w(6);
    for (size_t i = 0; i < v.size(); i++) v[i] = float(i);
    for (size_t i = 0; i < w.size(); i++) w[i] = 100.0f + float(i);
    for (const auto& kind : kVertexKinds) {
        SCOPED_TRACE(kind.name);
        auto store = kind.make(layout24());
        EXPECT_EQ(4, store->getNumMaxVertices());
        EXPECT_EQ(0, store->getNumVertices());
        // Twelve floats at six per vertex make two vertices.
        store->setVertices(v, 0, 12);
        EXPECT_EQ(2, store->getNumVertices());
        // Writing past the vertices in use does not make them count.
        store->updateVertices(18, w, 0, 6);
        EXPECT_EQ(2, store->getNumVertices());
        // The update wrote floats 18 to 23, so the last one, w[5] = 105, sits in the last place of
        // the block.
        EXPECT_EQ(105.0f, floatsOf(*store)[23]);
        // Past the block's end: refused before anything is written.
        EXPECT_THROW(store->updateVertices(20, w, 0, 6), IndexError);
        EXPECT_THROW(store->updateVertices(0, w, 2, 6), IndexError);
        // 102 is w[2], put at 18 + 2 by the accepted update. Had the refused one written anything,
        // w[0] = 100 would be here.
        EXPECT_EQ(102.0f, floatsOf(*store)[20]);
        // Thirty floats do not fit into 24. The check leaves the exception type open, but the
        // vertex count has to survive the failure.
        EXPECT_ANY_THROW(store->setVertices(v, 0, 30));
        EXPECT_EQ(2, store->getNumVertices());
        // The offset applies to the source only: v[6] lands at the start of the block, and the
        // count drops to the one vertex just written.
        store->setVertices(v, 6, 6);
        EXPECT_EQ(1, store->getNumVertices());
        EXPECT_EQ(6.0f, floatsOf(*store)[0]);
        store->dispose();
    }
}

TEST_F(VertexStores, BufferObjectsUploadAtOnceWhileBoundElseAtNextBind) {
    // upload is the exact call expected for 12 floats, which are 48 bytes. One kind hands over the
    // whole data store each time, the other writes into an existing one.
    struct Case {
        const char* name;
        std::function<Ref<VertexData>()> make;
        std::string upload;
    } cases[] = {
        {"VertexBufferObject", [] { return Ref<VertexData>(make<VertexBufferObject>(false, 4, layout24())); },
         "glBufferData(34962, 48, buffer, 35048)"},
        {"VertexBufferObjectSubData",
         [] { return Ref<VertexData>(make<VertexBufferObjectSubData>(false, 4, layout24())); },
         "glBufferSubData(34962, 0, 48, buffer)"},
    };
    std::vector<float> v(12, 0.5f);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recording rec;
        auto store = c.make();
        // Cuts the expected call at its parenthesis and counts by function name, so uploads of
        // other sizes are counted as well.
        auto uploads = [&] { return rec.count(c.upload.substr(0, c.upload.find('('))); };
        // Drops the calls made while the store was constructed, which are not part of the counts
        // below.
        rec.reset();
        store->setVertices(v, 0, 12);
        // An unbound store only notes that its data changed; nothing reaches GL yet.
        EXPECT_EQ(0u, uploads());
        store->bind(*shader);
        // The order matters: an upload acts on whichever buffer is bound, so the bind has to come
        // before it.
        EXPECT_EQ(std::vector<std::string>({"glBindBuffer(34962, 1)", c.upload}),
                  rec.only({"glBindBuffer", "glBufferData", "glBufferSubData"}));
        // Now the store is bound, so this change and the three-float update after it each upload
        // at once. The counts add up because the recording is not reset in between.
        store->setVertices(v, 0, 12);
        EXPECT_EQ(2u, uploads());
        store->updateVertices(0, v, 0, 3);
        EXPECT_EQ(3u, uploads());
        store->unbind(*shader);
        EXPECT_EQ("glBindBuffer(34962, 0)", rec.gl.calls.back());
        rec.reset();
        // Nothing changed since the last upload, so a bind and unbind pair sends no data.
        store->bind(*shader);
        store->unbind(*shader);
        EXPECT_EQ(0u, uploads());
        store->getBuffer();  // taken as a change
        store->bind(*shader);
        EXPECT_EQ(1u, uploads());
        store->unbind(*shader);
        store->dispose();
    }
}

TEST_F(VertexStores, LocationsChooseWhichAttributesArePointed) {
    Recording rec;
    auto store = make<VertexBufferObject>(true, 4, layout24());
    rec.reset();
    // Entries follow the order of the attributes in the list, and a negative one skips its
    // attribute. The position goes to location 0 at byte 0, the colour is left out, and the
    // texture coordinates go to location 2 at byte 16.
    const int32_t locations[] = {0, -1, 2};
    store->bind(*shader, locations);
    EXPECT_EQ(std::vector<std::string>({"glEnableVertexAttribArray(0)", "glVertexAttribPointer(0, 3, 5126, false, 24, 0)",
                                        "glEnableVertexAttribArray(2)",
                                        "glVertexAttribPointer(2, 2, 5126, false, 24, 16)"}),
              rec.only({"glEnableVertexAttribArray", "glVertexAttribPointer"}));
    rec.reset();
    // The same array has to be passed as for bind, since it decides which locations are disabled
    // again.
    store->unbind(*shader, locations);
    EXPECT_EQ(std::vector<std::string>({"glDisableVertexAttribArray(0)", "glDisableVertexAttribArray(2)"}),
              rec.only({"glDisableVertexAttribArray"}));
    // The array needs an entry for each of the three attributes; one that ends early is refused
    // with an index error.
    const int32_t tooShort[] = {0};
    EXPECT_THROW(store->bind(*shader, tooShort), IndexError);
    store->dispose();

    // Client arrays point at CPU memory: the float attributes through the float view,
    // the packed colour through the byte view; an empty array binds too.
    auto client = make<VertexArray>(4, layout24());
    // The first round binds the empty array, the second one holding two vertices. Both must set
    // the same two pointers.
    for (int filled = 0; filled < 2; filled++) {
        rec.reset();
        if (filled) client->setVertices(std::vector<float>(12, 1.0f), 0, 12);
        client->bind(*shader, locations);
        EXPECT_EQ(std::vector<std::string>({"glVertexAttribPointer(0, 3, 5126, false, 24, buffer)",
                                            "glVertexAttribPointer(2, 2, 5126, false, 24, buffer)"}),
                  rec.only({"glVertexAttribPointer"}));
        client->unbind(*shader, locations);
    }
    // Only the colour, the second attribute, is pointed: four unsigned bytes, normalised, with the
    // same stride of 24.
    const int32_t colorOnly[] = {-1, 1, -1};
    rec.reset();
    client->bind(*shader, colorOnly);
    EXPECT_EQ(1u, rec.count("glVertexAttribPointer(1, 4, 5121, true, 24, buffer)"));
    client->unbind(*shader, colorOnly);
    client->dispose();
}

TEST_F(VertexStores, VertexArrayObjectSetsPointersOncePerLayout) {
    // A recording with GL ES 3.0 features, which the vertex array object needs.
    Recording rec(true);
    auto store = make<VertexBufferObjectWithVAO>(false, 4, layout24());
    const int32_t p = shader->getAttributeLocation(u"a_position"), c = shader->getAttributeLocation(u"a_color");
    ASSERT_GE(p, 0);
    ASSERT_GE(c, 0);
    rec.reset();
    for (int i = 0; i < 3; i++) {
        store->bind(*shader);
        store->unbind(*shader);
    }
    // Three binds set pointers only once, for the two attributes that the shader has, position and
    // colour. The texture coordinates in the layout get no location and no pointer.
    EXPECT_EQ(2u, rec.count("glVertexAttribPointer"));
    EXPECT_EQ(0u, rec.count("glDisableVertexAttribArray"));  // they stay enabled in the object

    // Another layout: the old locations are disabled before the new pointers are set.
    rec.reset();
    // The store compares the locations with those of the last bind. These differ for the first two
    // attributes, so the stored set-up has to be replaced and not just extended.
    const int32_t other[] = {5, 6, -1};
    store->bind(*shader, other);
    auto calls = rec.only({"glDisableVertexAttribArray", "glVertexAttribPointer"});
    auto d = [](int32_t l) { return "glDisableVertexAttribArray(" + std::to_string(l) + ")"; };
    EXPECT_EQ(std::vector<std::string>({d(p), d(c), "glVertexAttribPointer(5, 3, 5126, false, 24, 0)",
                                        "glVertexAttribPointer(6, 4, 5121, true, 24, 12)"}),
              calls);
    store->unbind(*shader, other);
    store->dispose();
    EXPECT_EQ("glDeleteVertexArrays(1, array, 0)", rec.gl.calls.back());
}

TEST_F(VertexStores, InstanceAttributesUseLocationPlusUnitWithDivisorOne) {
    {
        // Without GL ES 3.0 the constructor itself refuses. The inner scope ends this recording
        // before the next one starts.
        Recording rec(false);
        EXPECT_EQ("InstanceBufferObject requires a device running with GLES 3.0 compatibilty",
                  messageOf([] { make<InstanceBufferObject>(true, 2, layout24()); }));
    }
    Recording rec(true);
    // One attribute of two floats, so an instance takes 8 bytes and room for two instances is four
    // floats. The unit 2 is added to the location given at bind: 5 + 2 = 7.
    auto store = make<InstanceBufferObject>(
        false, 2, make<VertexAttributes>(make<VertexAttribute>(VertexUsage::Position, 2, String(u"a_offset"), 2)));
    EXPECT_EQ(2, store->getNumMaxInstances());
    const float offsets[] = {1, 2, 3, 4};
    store->setInstanceData(offsets, 0, 4);
    EXPECT_EQ(2, store->getNumInstances());
    rec.reset();
    const int32_t locations[] = {5};
    store->bind(*shader, locations);
    // The pending 16 bytes are uploaded before the pointer is set. A divisor of 1 makes the
    // attribute advance once per instance instead of once per vertex.
    EXPECT_EQ(std::vector<std::string>({"glBufferData(34962, 16, buffer, 35048)", "glEnableVertexAttribArray(7)",
                                        "glVertexAttribPointer(7, 2, 5126, false, 8, 0)", "glVertexAttribDivisor(7, 1)"}),
              rec.only({"glBufferData", "glEnableVertexAttribArray", "glVertexAttribPointer", "glVertexAttribDivisor"}));
    rec.reset();
    // The call with null gives the buffer fresh storage of 8 bytes, so that the driver need not
    // wait for draws still reading the old contents.
    store->setInstanceData(offsets, 0, 2);  // while bound: orphaned, then filled
    EXPECT_EQ(std::vector<std::string>({"glBufferData(34962, 8, null, 35048)", "glBufferData(34962, 8, buffer, 35048)"}),
              rec.only({"glBufferData"}));
    store->unbind(*shader, locations);
    // The unit has to be added on unbind too, otherwise location 7 would stay enabled.
    EXPECT_EQ(1u, rec.count("glDisableVertexAttribArray(7)"));
    // From a float buffer: count floats from its position; updates from sourceOffset.
    auto source = data::BufferUtils::newFloatBuffer(4);
    for (int i = 0; i < 4; i++) static_cast<float*>(source->address())[i] = 10.0f + float(i);
    source->position(1);
    // Two floats from position 1 are 11 and 12, which make one instance.
    store->setInstanceData(*source, 2);
    EXPECT_EQ(1, store->getNumInstances());
    EXPECT_EQ(11.0f, static_cast<const float*>(store->getBuffer()->address())[0]);
    // The arguments are target offset, source, source offset and count. The source offset is
    // counted from the start of the buffer, not from its position, so source[3] = 13 goes to float
    // 2. That float belongs to the second instance, yet the count stays at 1.
    store->updateInstanceData(2, *source, 3, 1);
    EXPECT_EQ(13.0f, static_cast<const float*>(store->getBuffer()->address())[2]);
    EXPECT_EQ(1, store->getNumInstances());
    store->dispose();
}

TEST_F(VertexStores, IndexStoresCountUploadAndRefuseUseAfterDispose) {
    Recording rec;
    // A size of zero is valid for each kind: the store reports 0 indices in use and 0 as its
    // maximum.
    for (auto store : {Ref<IndexData>(make<IndexArray>(0)), Ref<IndexData>(make<IndexBufferObject>(true, 0)),
                       Ref<IndexData>(make<IndexBufferObjectSubData>(0))}) {
        EXPECT_EQ(0, store->getNumIndices());
        EXPECT_EQ(0, store->getNumMaxIndices());
        store->dispose();
    }
    // The -1 has the same 16 bits as index 65535, so it checks that large indices pass through
    // unchanged.
    const int16_t six[] = {0, 1, 2, 2, 3, -1};
    auto ibo = make<IndexBufferObject>(6);
    ibo->setIndices(six, 0, 6);
    EXPECT_EQ(6, ibo->getNumIndices());
    EXPECT_EQ(-1, static_cast<const int16_t*>(ibo->getBuffer()->address())[5]);
    rec.reset();
    ibo->bind();
    // Six indices of two bytes each are 12 bytes, sent at the first bind because they were set
    // while unbound.
    EXPECT_EQ(1u, rec.count("glBufferData(34963, 12, buffer, 35044)"));
    ibo->setIndices(six, 1, 3);  // bound: at once
    EXPECT_EQ(1u, rec.count("glBufferData(34963, 6, buffer, 35044)"));
    ibo->unbind();
    rec.reset();
    // The data is already in the buffer, so this bind uploads nothing. Asking for the CPU buffer
    // afterwards marks it as changed, and the next bind sends it again.
    ibo->bind();
    ibo->unbind();
    EXPECT_EQ(0u, rec.count("glBufferData"));
    ibo->getBuffer();
    ibo->bind();
    ibo->unbind();
    EXPECT_EQ(1u, rec.count("glBufferData"));
    // 4 + 3 = 7 exceeds the six indices of the store.
    EXPECT_THROW(ibo->updateIndices(4, six, 0, 3), IndexError);
    // Fills places 3 to 5 with the last three source values. Three indices were in use before and
    // still are, as an update does not raise the count.
    ibo->updateIndices(3, six, 3, 3);
    EXPECT_EQ(3, ibo->getNumIndices());
    EXPECT_EQ(-1, static_cast<const int16_t*>(ibo->getBuffer()->address())[5]);
    // From a 16-bit buffer: the remaining values, its position kept.
    auto source = data::BufferUtils::newShortBuffer(4);
    // Two of the four values remain after position 2, and they are read without moving the
    // position, so the caller can use the buffer again.
    source->position(2);
    ibo->setIndices(*source);
    EXPECT_EQ(2, ibo->getNumIndices());
    EXPECT_EQ(2, source->position());
    ibo->dispose();
    // Binding after dispose is refused with an exception, not ignored. The sub-data kind below
    // does the same with a different message.
    EXPECT_EQ("No buffer allocated!", messageOf([&] { ibo->bind(); }));

    auto sub = make<IndexBufferObjectSubData>(false, 6);
    sub->setIndices(six, 0, 6);
    rec.reset();
    sub->bind();
    // The written range ends at index 1 + 2 = 3, so the upload covers three indices or 6 bytes
    // from byte 0, not just the two that changed.
    sub->updateIndices(1, six, 0, 2);  // the written range, from the first index
    sub->unbind();
    EXPECT_EQ(std::vector<std::string>({"glBufferSubData(34963, 0, 12, buffer)", "glBufferSubData(34963, 0, 6, buffer)"}),
              rec.only({"glBufferSubData"}));
    sub->dispose();
    EXPECT_EQ("IndexBufferObject cannot be used after it has been disposed.", messageOf([&] { sub->bind(); }));
}

// Makes setBuffer and setUsage callable from the test and takes over the constructors; it adds no
// behaviour of its own.
struct OpenVBO : VertexBufferObject {
    using VertexBufferObject::setBuffer;
    using VertexBufferObject::setUsage;
    using VertexBufferObject::VertexBufferObject;
};

TEST_F(VertexStores, LayoutAndUsageCannotChangeWhileBound) {
    Recording rec;
    auto vbo = make<OpenVBO>(true, 4, layout24());
    // Forty-eight bytes hold two vertices of the 24-byte layout.
    auto bytes = data::BufferUtils::newUnsafeByteBuffer(48);
    EXPECT_EQ("Only ByteBuffer is currently supported",
              messageOf([&] { vbo->setBuffer(data::BufferUtils::newFloatBuffer(4), false, layout24()); }));
    // While bound, the usage and the layout are fixed and both setters throw. The later setBuffer
    // works only because unbind comes first.
    vbo->bind(*shader);
    EXPECT_EQ("Cannot change usage while VBO is bound", messageOf([&] { vbo->setUsage(GL20::GL_DYNAMIC_DRAW); }));
    EXPECT_EQ("Cannot change attributes while VBO is bound",
              messageOf([&] { vbo->setBuffer(bytes, false, layout24()); }));
    vbo->unbind(*shader);
    // The caller's block is adopted with its limit as the floats in use.
    bytes->limit(24);
    // A limit of 24 bytes is six floats, so one vertex is in use, while the capacity of 48 bytes
    // sets the maximum of two. Passing false leaves ownership with the caller, so dispose does not
    // free the block.
    vbo->setBuffer(bytes, false, layout24());
    EXPECT_EQ(1, vbo->getNumVertices());
    EXPECT_EQ(2, vbo->getNumMaxVertices());
    vbo->dispose();
    data::BufferUtils::disposeUnsafeByteBuffer(bytes);  // still the caller's
}

TEST_F(VertexStores, DisposeFreesOwnedBlocksOnce) {
    Recording rec(true);
    // The counter is global, so the checks compare with its value at the start instead of
    // expecting zero.
    const int32_t before = data::BufferUtils::getAllocatedBytesUnsafe();
    std::vector<Ref<Object>> stores;
    auto vbo = make<VertexBufferObject>(true, 4, layout24());
    auto vao = make<VertexBufferObjectWithVAO>(true, 4, layout24());
    auto va = make<VertexArray>(4, layout24());
    auto ia = make<IndexArray>(5);
    auto ibo = make<IndexBufferObject>(5);
    // Three vertex stores of 4 * 24 = 96 bytes and two index stores of 5 * 2 = 10 bytes add 308
    // bytes.
    EXPECT_EQ(before + 3 * 96 + 2 * 10, data::BufferUtils::getAllocatedBytesUnsafe());
    // The second round must change nothing: freeing a block twice would bring the byte count below
    // its start, and the vertex array object may be deleted only once.
    for (int twice = 0; twice < 2; twice++) {
        vbo->dispose();
        vao->dispose();
        va->dispose();
        ia->dispose();
        ibo->dispose();
    }
    EXPECT_EQ(before, data::BufferUtils::getAllocatedBytesUnsafe());
    EXPECT_EQ(1u, rec.count("glDeleteVertexArrays"));
}

// Real draws on GL ES 3.0: the vertex array object keeps its pointers between binds,
// and instanced meshes repeat their vertices per instance. Packed colours lose the
// lowest alpha bit.
TEST_F(VertexStores, VertexArrayObjectAndInstancesDrawOnGLES3) {
    // Stops the test here if the context has no GL ES 3.0, as both meshes below depend on it.
    ASSERT_NE(nullptr, backend::Ruv::gl30);
    gl->clear();
    auto mesh = make<Mesh>(Mesh::VertexDataType::VertexBufferObjectWithVAO, false, 4, 6,
                           make<VertexAttributes>(make<VertexAttribute>(VertexUsage::Position, 2, String(u"a_position")),
                                                  VertexAttribute::ColorPacked()));
    // Two triangles that share the diagonal from corner 0 to corner 2, so four vertices are enough
    // for the rectangle.
    const int16_t quad[] = {0, 1, 2, 2, 3, 0};
    mesh->setIndices(quad);
    shader->bind();
    // The rectangle spans -1 to 0 on both axes, which is the bottom-left cell of the target.
    mesh->setVertices(test::rectVertices(-1, -1, 0, 0, 0xFF0000FF, true));
    mesh->render(*shader, GL20::GL_TRIANGLES);
    // Overwrites the same four vertices after the first draw. The red cell is already in the
    // target, so it stays, and the second draw works only if the vertex array object kept its
    // pointers.
    mesh->updateVertices(0, test::rectVertices(0, 0, 1, 1, 0x00FF00FF, true));
    mesh->render(*shader, GL20::GL_TRIANGLES);
    EXPECT_EQ("FF0000FE", test::hexOf(gl->cell(0, 0)));
    EXPECT_EQ("00FF00FE", test::hexOf(gl->cell(1, 1)));
    // No rectangle covers this cell, so it still has the clear colour, whose alpha did not pass
    // through a packed vertex colour.
    EXPECT_EQ(test::hexOf(0x000000FF), test::hexOf(gl->cell(1, 0)));
    mesh->dispose();

    // One quad in the bottom-left cell, drawn again one cell up and one cell right.
    gl->clear();
    auto copies = make<Mesh>(Mesh::VertexDataType::VertexBufferObject, false, 4, 6,
                             make<VertexAttributes>(make<VertexAttribute>(VertexUsage::Position, 2, String(u"a_position")),
                                                    VertexAttribute::ColorPacked()));
    copies->setIndices(quad).setVertices(test::rectVertices(-1, -1, 0, 0, 0x0000FFFF, true));
    // Reserves room for two instances, each with a two-float offset that the instanced shader
    // reads as a_offset.
    copies->enableInstancedRendering(true, 2, {make<VertexAttribute>(VertexUsage::Position, 2, String(u"a_offset"))});
    EXPECT_EQ("Trying to enable InstancedRendering on same Mesh instance twice. Use disableInstancedRendering to clean "
              "up old InstanceData first",
              messageOf([&] { copies->enableInstancedRendering(true, 1, {VertexAttribute::Position()}); }));
    // One pair per instance: (0, 1) moves the rectangle up by one cell and (1, 0) moves it right
    // by one.
    const float offsets[] = {0, 1, 1, 0};
    copies->setInstanceData(offsets);
    instanced->bind();
    copies->render(*instanced, GL20::GL_TRIANGLES);
    EXPECT_EQ("0000FFFE", test::hexOf(gl->cell(0, 1)));
    EXPECT_EQ("0000FFFE", test::hexOf(gl->cell(1, 0)));
    // Neither instance has a zero offset, so the rectangle's own place stays clear. If the offsets
    // were not applied, it would be drawn here.
    EXPECT_EQ(test::hexOf(0x000000FF), test::hexOf(gl->cell(0, 0)));
    // Drops the instance store. After this, setting and updating instance data are both refused
    // until instancing is enabled again.
    copies->disableInstancedRendering();
    EXPECT_FALSE(copies->isInstanced());
    EXPECT_EQ("An InstanceBufferObject must be set before setting instance data!",
              messageOf([&] { copies->setInstanceData(offsets); }));
    EXPECT_EQ("An InstanceBufferObject must be set before setting instance data!",
              messageOf([&] { copies->updateInstanceData(0, offsets); }));
    copies->dispose();
}

}  // namespace

}  // namespace test_vertex_buffers
