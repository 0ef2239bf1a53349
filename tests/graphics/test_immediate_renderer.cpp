// Immediate-mode renderer: generated shader texts, vertex layouts drawn for real (colour
// with and without normals, two texture sets from two units), the alpha correction of
// packed colours, flushing, capacity and shader ownership.

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/ImmediateModeRenderer20.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/math/Matrix4.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/graphics/test_texture_support.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <string>

namespace test_immediate_renderer {

using namespace ruv;
using namespace ruv::graphics;
using backend::GL20;
using ruv::math::Matrix4;

namespace {

// One application for the file; the back buffer is 128 x 96 pixels.
class ImmediateRendererTest : public ::testing::Test {
protected:
    static inline test::TextureGL* gl = nullptr;
    static void SetUpTestSuite() { gl = new test::TextureGL(); }
    static void TearDownTestSuite() {
        delete gl;
        gl = nullptr;
    }
    void SetUp() override {
        gl->gl().glDisable(GL20::GL_BLEND);
        clear(0, 0, 0);
    }
    static void clear(float r, float g, float b) {
        gl->gl().glClearColor(r, g, b, 1);
        gl->gl().glClear(GL20::GL_COLOR_BUFFER_BIT);
    }
    // Pixel units: clip space over the back buffer.
    static Matrix4 pixels() { return Matrix4().setToOrtho2D(0, 0, 128, 96); }
    static uint32_t rgb(int32_t x, int32_t y) { return gl->pixel(x, y) >> 8; }
};

}  // namespace

TEST_F(ImmediateRendererTest, GeneratedShaderTexts) {
    EXPECT_EQ(ImmediateModeRenderer20::createFragmentShader(false, true, 0).toUtf8(),
              "#ifdef GL_ES\nprecision mediump float;\n#endif\n"
              "varying vec4 v_col;\n"
              "void main() {\n   gl_FragColor = v_col;\n}");
    EXPECT_EQ(ImmediateModeRenderer20::createFragmentShader(false, false, 2).toUtf8(),
              "#ifdef GL_ES\nprecision mediump float;\n#endif\n"
              "varying vec2 v_tex0;\nuniform sampler2D u_sampler0;\n"
              "varying vec2 v_tex1;\nuniform sampler2D u_sampler1;\n"
              "void main() {\n   gl_FragColor = vec4(1, 1, 1, 1) *  texture2D(u_sampler0,  v_tex0) *"
              " texture2D(u_sampler1,  v_tex1);\n}");
    EXPECT_EQ(ImmediateModeRenderer20::createVertexShader(true, true, 1).toUtf8(),
              "attribute vec4 a_position;\n"
              "attribute vec3 a_normal;\n"
              "attribute vec4 a_color;\n"
              "attribute vec2 a_texCoord0;\n"
              "uniform mat4 u_projModelView;\n"
              "varying vec4 v_col;\n"
              "varying vec2 v_tex0;\n"
              "void main() {\n   gl_Position = u_projModelView * a_position;\n"
              "   v_col = a_color;\n   v_col.a *= 255.0 / 254.0;\n"
              "   v_tex0 = a_texCoord0;\n"
              "   gl_PointSize = 1.0;\n}\n");

    // Every layout compiles on a real GL.
    const struct {
        bool normals, colors;
        int32_t texCoords;
    } layouts[] = {{false, false, 0}, {false, true, 0}, {true, true, 2}, {true, false, 3}, {false, true, 12}};
    for (auto& l : layouts) {
        auto shader = ImmediateModeRenderer20::createDefaultShader(l.normals, l.colors, l.texCoords);
        EXPECT_TRUE(shader->isCompiled()) << shader->getLog().toUtf8();
        shader->dispose();
    }
}

TEST_F(ImmediateRendererTest, ShaderThatDoesNotCompile) {
    ShaderProgram::prependVertexCode = String(u"this is not GLSL\n");
    const std::string message = test::runtimeMessageOf([] { ImmediateModeRenderer20(false, true, 0); });
    ShaderProgram::prependVertexCode = String(u"");
    EXPECT_EQ(message.rfind("Error compiling shader: ", 0), 0u) << message;
    EXPECT_GT(message.size(), std::string("Error compiling shader: ").size());
}

// Position plus colour, with and without normals before the colour.
TEST_F(ImmediateRendererTest, ColouredTrianglesInEveryColourLayout) {
    for (bool normals : {false, true}) {
        SCOPED_TRACE(normals ? "with normals" : "colour only");
        clear(0, 0, 0);
        ImmediateModeRenderer20 r(100, normals, true, 0);
        r.begin(pixels(), GL20::GL_TRIANGLES);
        // Left half red, right half green (two triangles each).
        const float quads[2][4] = {{0, 0, 64, 96}, {64, 0, 128, 96}};
        const Color colors[2] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1)};
        for (int q = 0; q < 2; q++) {
            const float x0 = quads[q][0], y0 = quads[q][1], x1 = quads[q][2], y1 = quads[q][3];
            const float corners[6][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x1, y1}, {x0, y1}, {x0, y0}};
            for (auto& c : corners) {
                if (normals) r.normal(0, 0, 1);
                r.color(colors[q]);
                r.vertex(c[0], c[1], 0);
            }
        }
        EXPECT_EQ(r.getNumVertices(), 12);
        r.end();
        EXPECT_EQ(r.getNumVertices(), 0);
        EXPECT_EQ(test::hex(rgb(10, 10)), "00FF0000");
        EXPECT_EQ(test::hex(rgb(120, 90)), "0000FF00");
        r.dispose();
    }
}

// A packed colour carries alpha 254/255; the shader scales it back to 1, so an opaque
// colour blended over blue leaves no blue at all.
TEST_F(ImmediateRendererTest, OpaquePackedColourCoversCompletely) {
    clear(0, 0, 1);
    gl->gl().glEnable(GL20::GL_BLEND);
    gl->gl().glBlendFunc(GL20::GL_SRC_ALPHA, GL20::GL_ONE_MINUS_SRC_ALPHA);
    ImmediateModeRenderer20 r(false, true, 0);
    EXPECT_EQ(r.getMaxVertices(), 5000);
    r.begin(pixels(), GL20::GL_TRIANGLES);
    r.color(Color::toFloatBits(1.0f, 0.0f, 0.0f, 1.0f));
    r.vertex(0, 0, 0);
    r.color(1, 0, 0, 1);
    r.vertex(128, 0, 0);
    r.color(Color::RED);
    r.vertex(0, 96, 0);
    r.flush();
    EXPECT_EQ(test::hex(rgb(5, 5)), "00FF0000");
    EXPECT_EQ(test::hex(rgb(120, 90)), "000000FF");  // outside the triangle
    r.dispose();
}

// Two texCoord calls fill sets 0 and 1 of one vertex; sampler i reads unit i.
TEST_F(ImmediateRendererTest, TwoTextureSetsFromTwoUnits) {
    // Texture 0: yellow | white; texture 1: white | cyan. Set 0 reads the left texel,
    // set 1 the right one: yellow x cyan = green. Swapped sets would give white.
    auto left = make<Pixmap>(2, 1, Pixmap::Format::RGBA8888);
    left->drawPixel(0, 0, static_cast<int32_t>(0xFFFF00FFu));
    left->drawPixel(1, 0, static_cast<int32_t>(0xFFFFFFFFu));
    auto right = make<Pixmap>(2, 1, Pixmap::Format::RGBA8888);
    right->drawPixel(0, 0, static_cast<int32_t>(0xFFFFFFFFu));
    right->drawPixel(1, 0, static_cast<int32_t>(0x00FFFFFFu));
    auto tex0 = make<Texture>(left);
    auto tex1 = make<Texture>(right);
    tex1->bind(1);
    tex0->bind(0);

    ImmediateModeRenderer20 r(10, false, false, 2);
    r.begin(pixels(), GL20::GL_TRIANGLES);
    const float corners[3][2] = {{0, 0}, {128, 0}, {0, 96}};
    for (auto& c : corners) {
        r.texCoord(0.25f, 0.5f);
        r.texCoord(0.75f, 0.5f);
        r.vertex(c[0], c[1], 0);
    }
    r.end();
    EXPECT_EQ(test::hex(rgb(5, 5)), "0000FF00");
    r.dispose();
    tex0->dispose();
    tex1->dispose();
    left->dispose();
    right->dispose();
}

TEST_F(ImmediateRendererTest, EmptyFlushTouchesNoGl) {
    ImmediateModeRenderer20 r(10, false, true, 0);
    r.begin(pixels(), GL20::GL_LINES);
    {
        test::RecordingScope recording;
        r.flush();
        r.end();
        EXPECT_TRUE(recording.calls().empty());
    }
    // begin neither clears nor draws: the vertices wait for the next flush.
    r.vertex(0, 0, 0);
    r.begin(pixels(), GL20::GL_POINTS);
    EXPECT_EQ(r.getNumVertices(), 1);
    r.dispose();
}

// Going past the capacity without flushing is refused; nothing is written past the array.
TEST_F(ImmediateRendererTest, CapacityIsEnforced) {
    ImmediateModeRenderer20 r(3, true, true, 1);
    r.begin(pixels(), GL20::GL_TRIANGLES);
    for (int i = 0; i < 3; i++) {
        r.normal(0, 0, 1);
        r.color(1, 1, 1, 1);
        r.texCoord(0, 0);
        r.vertex(0, 0, 0);
    }
    EXPECT_THROW(r.normal(0, 0, 1), IndexError);
    EXPECT_THROW(r.color(1, 1, 1, 1), IndexError);
    EXPECT_THROW(r.texCoord(0, 0), IndexError);
    EXPECT_THROW(r.vertex(0, 0, 0), IndexError);
    EXPECT_EQ(r.getNumVertices(), 3);
    r.flush();
    r.vertex(1, 1, 0);
    EXPECT_EQ(r.getNumVertices(), 1);
    r.dispose();
}

TEST_F(ImmediateRendererTest, ShaderOwnership) {
    auto& api = gl->gl();
    // The generated shader is disposed by setShader; the caller's never.
    ImmediateModeRenderer20 r(10, false, true, 0);
    const int32_t generated = r.getShader()->getHandle();
    auto mine = ImmediateModeRenderer20::createDefaultShader(false, true, 0);
    r.setShader(mine);
    EXPECT_FALSE(api.glIsProgram(generated));
    EXPECT_EQ(r.getShader().get(), mine.get());
    r.dispose();
    EXPECT_TRUE(api.glIsProgram(mine->getHandle()));

    ImmediateModeRenderer20 borrowing(10, false, true, 0, mine);
    borrowing.begin(pixels(), GL20::GL_POINTS);
    borrowing.color(Color::WHITE);
    borrowing.vertex(0.5f, 0.5f, 0);
    borrowing.end();
    EXPECT_EQ(test::hex(rgb(0, 0)), "00FFFFFF");
    borrowing.dispose();
    EXPECT_TRUE(api.glIsProgram(mine->getHandle()));
    mine->dispose();

    // Disposing twice is harmless.
    ImmediateModeRenderer20 twice(10, false, true, 0);
    twice.dispose();
    twice.dispose();
}

TEST_F(ImmediateRendererTest, AddingVerticesAllocatesNothing) {
    ImmediateModeRenderer20 r(100, true, true, 2);
    r.begin(pixels(), GL20::GL_TRIANGLES);
    test::AllocScope scope;
    for (int i = 0; i < 99; i++) {
        r.normal(0, 0, 1);
        r.color(Color::RED);
        r.texCoord(0, 1);
        r.texCoord(1, 0);
        r.vertex(static_cast<float>(i), 0, 0);
    }
    EXPECT_EQ(scope.count(), 0);
    r.dispose();
}

}  // namespace test_immediate_renderer
