// The GL interfaces and bindings: every constant against the system headers, and
// the bindings' own rules (buffers, arrays, texts, single names, the viewport
// cache, refusals) against a real OpenGL ES context.
#include <GLES3/gl3.h>

#include "tests/backend_ios/gl_constants.inc"

// The ## keeps the constant's name unexpanded while the cast sees the header's value, giving one
// H_ constant for each name. This has to run while the header's macros still exist, before
// gl_undef.inc. The cast keeps the low 32 bits, so a header value with all bits set becomes -1.
#define CAPTURE(n) constexpr int32_t H_##n = static_cast<int32_t>(n);
RUV_GL20_CONSTANTS(CAPTURE)
RUV_GL30_CONSTANTS(CAPTURE)

#include "tests/backend_ios/gl_undef.inc"

#include "engine/backend_ios/core/RecordingGL.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/backend_ios/ios/GLBindingSupport.h"
#include "engine/backend_ios/ios/IOSGLES.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ruv;
using namespace ruv::backend;

// Needs the header macros gone: a macro still defined would replace the name after GL20:: with a
// number, and the line would not compile. #n puts the constant's name into the compile error when
// a value differs.
#define CHECK20(n) static_assert(GL20::n == H_##n, #n);
#define CHECK30(n) static_assert(GL30::n == H_##n, #n);
RUV_GL20_CONSTANTS(CHECK20)
RUV_GL30_CONSTANTS(CHECK30)
static_assert(GL30::GL_INVALID_INDEX == -1 && GL30::GL_TIMEOUT_IGNORED == -1);
// gl3.h does not define these names, so there is no captured value to compare with and the numbers
// are written out.
static_assert(GL20::GL_GENERATE_MIPMAP == 0x8191 && GL20::GL_MAX_TEXTURE_UNITS == 0x84E2 &&
              GL20::GL_VERTEX_PROGRAM_POINT_SIZE == 0x8642 && GL20::GL_COVERAGE_BUFFER_BIT_NV == 0x8000 &&
              GL20::GL_TEXTURE_MAX_ANISOTROPY_EXT == 0x84FE && GL20::GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT == 0x84FF);
// Checks that the numbered families run without gaps, so that base plus index names the right
// unit, draw buffer or attachment: GL_TEXTURE0 + 31 is GL_TEXTURE31.
static_assert(GL20::GL_TEXTURE31 == GL20::GL_TEXTURE0 + 31 && GL30::GL_DRAW_BUFFER15 == GL30::GL_DRAW_BUFFER0 + 15 &&
              GL30::GL_COLOR_ATTACHMENT15 == GL20::GL_COLOR_ATTACHMENT0 + 15);

namespace {

// Clears the frame to a colour that the test can change between steps, so a pixel read back tells
// which frame it came from. The counter tells frames that ran from frames that were drawn.
class DrawListener : public ApplicationListener {
public:
    float r = 0, g = 0, b = 0;
    int renders = 0;
    void create() override {}
    void resize(int32_t, int32_t) override {}
    void render() override {
        ++renders;
        Ruv::gl->glClearColor(r, g, b, 1);
        Ruv::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
    }
    void pause() override {}
    void resume() override {}
    void dispose() override {}
};

// Launches and runs one frame, so Ruv::gl is set and the first black frame is over before a test
// body starts.
struct GLFixture {
    // Must stay above h: members are initialised in declaration order, and the harness is
    // constructed with this listener.
    Ref<DrawListener> listener = make<DrawListener>();
    HeadlessHarness h;
    explicit GLFixture(bool es3 = false) : h(listener, config(es3)) {
        h.launch();
        h.step();
    }
    static IOSApplicationConfiguration config(bool es3) {
        IOSApplicationConfiguration c;
        c.useGL30 = es3;
        return c;
    }
    // Looks up Ruv::gl at each call, so it follows a binding that was replaced in the meantime.
    GL20& gl() { return *Ruv::gl; }
};

// Both array elements go into the position. A uniform that the shader does not use may be dropped
// at link time, and its location would then be -1.
const char* kVertex =
    "attribute vec4 a_position;\n"
    "uniform vec4 u_values[2];\n"
    "void main() { gl_Position = a_position + u_values[0] + u_values[1]; }\n";
const char* kFragment = "precision mediump float;\nvoid main() { gl_FragColor = vec4(1.0); }\n";

// Returns the shader name without looking at the compile status, because one test compiles a
// broken source on purpose and reads its log.
int32_t compile(GL20& gl, int32_t type, const char* source) {
    int32_t s = gl.glCreateShader(type);
    gl.glShaderSource(s, String(source));
    gl.glCompileShader(s);
    return s;
}

}  // namespace

TEST(GLBindings, DrawnPixelsReadBack) {
    GLFixture f;
    f.listener->r = 1;
    f.listener->b = 1;
    std::vector<uint8_t> pixels;
    // The pixels are read in the callback, while the frame just drawn is at hand. A 2 by 2 block
    // at four bytes a pixel gives the 16 bytes checked below.
    f.h.onFrameDrawn([&] { pixels = f.h.readPixels(0, 0, 2, 2); });
    f.h.step();
    ASSERT_EQ(pixels.size(), 16u);
    for (size_t i = 0; i < 16; i += 4) {
        EXPECT_EQ(pixels[i], 255);
        EXPECT_EQ(pixels[i + 1], 0);
        EXPECT_EQ(pixels[i + 2], 255);
    }
}

// An undrawn frame runs the listener, but its clear reaches no pixel and leaves no GL
// error; the next frame draws again. Both context versions the harness asks for.
TEST(GLBindings, UndrawnFramesRenderButRasterizeNothing) {
    for (bool es3 : {false, true}) {
        SCOPED_TRACE(es3 ? "ES 3" : "ES 2");
        // Built inside the loop, so the first context is gone before the one for the other version
        // is made.
        GLFixture f(es3);
        f.listener->r = 1;
        std::vector<uint8_t> pixels;
        f.h.onFrameDrawn([&] { pixels = f.h.readPixels(0, 0, 1, 1); });
        f.h.step();
        ASSERT_EQ(pixels, (std::vector<uint8_t>{255, 0, 0, 255}));
        f.listener->r = 0;
        f.listener->g = 1;
        // Launch and the earlier steps have already rendered, so the count is compared with this
        // value and not with zero.
        const int before = f.listener->renders;
        f.h.stepUndrawn(2);
        EXPECT_EQ(f.listener->renders, before + 2);
        EXPECT_EQ(pixels, (std::vector<uint8_t>{255, 0, 0, 255})) << "the red frame is still there";
        EXPECT_EQ(f.gl().glGetError(), 0);
        f.h.step();
        EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 255, 0, 255}));
    }
}

// A step returns with its frame drawn: the offscreen swap does not wait, and frames
// left queued behind it pile up in memory. A frame heavy enough for the rasterizer to
// be still at work when its swap returns, and a fence put in after its draws.
class HeavyListener : public ApplicationListener {
public:
    // Made in create(), once a context exists, and used again by render(); both are 0 until then.
    int32_t program = 0, buffer = 0;
    void create() override {
        GL20& gl = *Ruv::gl;
        program = gl.glCreateProgram();
        const char* vertex = "attribute vec2 a_position;\nvoid main() { gl_Position = vec4(a_position, 0.0, 1.0); }\n";
        const char* fragment =
            "precision mediump float;\nvoid main() { gl_FragColor = vec4(sin(gl_FragCoord.x), 0.5, 0.5, 0.1); }\n";
        // Both shaders must be compiled and attached before the link that follows the loop.
        for (auto [type, source] : {std::pair{GL20::GL_VERTEX_SHADER, vertex}, std::pair{GL20::GL_FRAGMENT_SHADER, fragment}}) {
            int32_t shader = gl.glCreateShader(type);
            gl.glShaderSource(shader, String(source));
            gl.glCompileShader(shader);
            gl.glAttachShader(program, shader);
        }
        // An attribute binding takes effect only at the next link, so this comes before
        // glLinkProgram. render() relies on it when it uses index 0 without asking for the
        // location.
        gl.glBindAttribLocation(program, 0, String("a_position"));
        gl.glLinkProgram(program);
        // One triangle large enough for the whole view: its long edge from (3,-1) to (-1,3) passes
        // through the corner (1,1), so the square from -1 to 1 lies inside and each draw fills the
        // screen.
        const float big[] = {-1, -1, 3, -1, -1, 3};
        buffer = gl.glGenBuffer();
        gl.glBindBuffer(GL20::GL_ARRAY_BUFFER, buffer);
        ::glBufferData(GL20::GL_ARRAY_BUFFER, sizeof big, big, GL20::GL_STATIC_DRAW);
    }
    void resize(int32_t, int32_t) override {}
    void render() override {
        GL20& gl = *Ruv::gl;
        gl.glUseProgram(program);
        gl.glBindBuffer(GL20::GL_ARRAY_BUFFER, buffer);
        gl.glEnableVertexAttribArray(0);
        // With a buffer bound, the last argument is a byte offset into it and not an address.
        // Stride 0 means tightly packed pairs of floats.
        gl.glVertexAttribPointer(0, 2, GL20::GL_FLOAT, false, 0, 0);
        // Blending makes each layer depend on the one below it, so the 40 full-screen passes
        // cannot be reduced to the last one.
        gl.glEnable(GL20::GL_BLEND);
        gl.glBlendFunc(GL20::GL_SRC_ALPHA, GL20::GL_ONE_MINUS_SRC_ALPHA);
        for (int i = 0; i < 40; ++i) gl.glDrawArrays(GL20::GL_TRIANGLES, 0, 3);
    }
    void pause() override {}
    void resume() override {}
    void dispose() override {}
};

TEST(GLBindings, StepReturnsWithItsFrameFinished) {
    HeadlessHarness::Options options;
    // 1024 by 768 at scale 1 is 786,432 pixels; times 40 layers, about 31 million shaded fragments
    // a frame, which gives the rasterizer real work to be late with.
    options.device.widthPoints = 1024;
    options.device.heightPoints = 768;
    options.device.scale = 1;
    IOSApplicationConfiguration config;
    config.useGL30 = true;
    auto listener = make<HeavyListener>();
    HeadlessHarness h(listener, config, options);
    h.launch();
    h.step();
    ASSERT_NE(Ruv::gl30, nullptr) << "fences need OpenGL ES 3";
    GLsync fence = nullptr;
    // The fence goes in behind the frame's draw commands, so it can be signalled only once they
    // have finished.
    h.onFrameDrawn([&] { fence = ::glFenceSync(GL30::GL_SYNC_GPU_COMMANDS_COMPLETE, 0); });
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        h.step();
        // The pointer was cleared before this step, so a non-null fence shows that the callback
        // ran for this very frame.
        ASSERT_NE(fence, nullptr);
        GLint status = 0;
        ::glGetSynciv(fence, GL30::GL_SYNC_STATUS, 1, nullptr, &status);
        // The query reads the state without waiting. Finding it signalled means that the work was
        // done by the time step() returned.
        EXPECT_EQ(status, GL30::GL_SIGNALED);
        ::glDeleteSync(fence);
        fence = nullptr;
    }
}

TEST(GLBindings, SingleNamesAndTextResults) {
    GLFixture f;
    int32_t t = f.gl().glGenTexture();
    EXPECT_GT(t, 0);
    // A generated name becomes a texture only when first bound; without this bind glIsTexture
    // would answer false.
    f.gl().glBindTexture(GL20::GL_TEXTURE_2D, t);
    EXPECT_TRUE(f.gl().glIsTexture(t));
    f.gl().glDeleteTexture(t);
    EXPECT_FALSE(f.gl().glIsTexture(t));

    EXPECT_TRUE(f.gl().glGetString(GL20::GL_VERSION).startsWith(u"OpenGL ES"));
    // GL answers an unknown name with a null pointer, which must arrive as a null String and not
    // as an empty one. The error it leaves is read on the next line, which also clears it.
    EXPECT_TRUE(f.gl().glGetString(0x1234).isNull());
    EXPECT_EQ(f.gl().glGetError(), GL20::GL_INVALID_ENUM);
    EXPECT_EQ(f.h.graphics().getGLVersion()->getType(), GLVersion::Type::GLES);
    EXPECT_GE(f.h.graphics().getGLVersion()->getMajorVersion(), 2);
}

TEST(GLBindings, BufferPositionsCountInElements) {
    GLFixture f;
    f.gl().glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    auto floats = Buffer::allocate(Buffer::Kind::Float, 8);
    // Three floats are 12 bytes, so the four colour values go to elements 3 to 6. Element 2 must
    // keep its 0, and element 6 receives the alpha of 1.
    floats->position(3);
    f.gl().glGetFloatv(GL20::GL_COLOR_CLEAR_VALUE, floats.get());
    auto* v = static_cast<float*>(floats->address());
    EXPECT_EQ(v[2], 0.0f);
    EXPECT_EQ(v[3], 0.25f);
    EXPECT_EQ(v[6], 1.0f);
    EXPECT_EQ(floats->position(), 3) << "the binding never moves the position";

    auto bytes = Buffer::allocate(Buffer::Kind::Byte, 8);
    // The same position on a byte buffer means three bytes: the four mask flags fill bytes 3 to 6.
    bytes->position(3);
    f.gl().glGetBooleanv(GL20::GL_COLOR_WRITEMASK, bytes.get());
    auto* b = static_cast<uint8_t*>(bytes->address());
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(b[3], 1);
    EXPECT_EQ(b[6], 1);
}

TEST(GLBindings, RejectedBuffers) {
    GLFixture f;
    // A buffer without an address stands for one that is not direct. The message is checked as
    // well as the type, hence a try block in place of EXPECT_THROW; FAIL() catches a call that
    // returns normally.
    Buffer notDirect(Buffer::Kind::Int, nullptr, 4);
    try {
        f.gl().glGetIntegerv(GL20::GL_VIEWPORT, &notDirect);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"Must use a native order direct Buffer");
    }
    auto other = Buffer::allocate(Buffer::Kind::Other, 16);
    other->position(2);
    try {
        f.gl().glGetIntegerv(GL20::GL_VIEWPORT, other.get());
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"buffer type unkown! (Not a ByteBuffer, ShortBuffer, etc.)");
    }
    int32_t first;
    // Copied out with memcpy because byte offset 2 is not aligned for an int32_t.
    std::memcpy(&first, static_cast<uint8_t*>(other->address()) + 2, 4);
    EXPECT_EQ(first, 0) << "an unknown kind counts its position in bytes; the viewport starts at 0";
    EXPECT_EQ(f.gl().glGetError(), GL20::GL_NO_ERROR);
}

TEST(GLBindings, UniformArraysReadFromTheOffsetAndLogsComeBack) {
    GLFixture f;
    GL20& gl = f.gl();
    int32_t vs = compile(gl, GL20::GL_VERTEX_SHADER, kVertex);
    int32_t fs = compile(gl, GL20::GL_FRAGMENT_SHADER, kFragment);
    int32_t program = gl.glCreateProgram();
    gl.glAttachShader(program, vs);
    gl.glAttachShader(program, fs);
    gl.glLinkProgram(program);
    gl.glUseProgram(program);
    int32_t loc = gl.glGetUniformLocation(program, u"u_values");
    // On failure this prints the link log. The later calls need a valid location, so the test
    // stops here without one.
    ASSERT_GE(loc, 0) << gl.glGetProgramInfoLog(program);
    EXPECT_EQ(gl.glGetUniformLocation(program, u"missing"), -1);

    // The four 9s are filler that the offset of 4 must skip. The two vectors are then {1,2,3,4}
    // and {5,6,7,8}, and the second one starts with 5. Reading from index 0 would have put 1
    // there.
    float values[12] = {9, 9, 9, 9, 1, 2, 3, 4, 5, 6, 7, 8};
    gl.glUniform4fv(loc, 2, values, 4);
    auto back = Buffer::allocate(Buffer::Kind::Float, 4);
    gl.glGetUniformfv(program, loc + 1, back.get());
    EXPECT_EQ(static_cast<float*>(back->address())[0], 5.0f);

    auto size = Buffer::allocate(Buffer::Kind::Int, 1);
    auto type = Buffer::allocate(Buffer::Kind::Int, 1);
    // GL reports an array uniform under the name of its first element, with "[0]" added. The size
    // counts elements, here 2, and the type is that of one element.
    EXPECT_EQ(gl.glGetActiveUniform(program, 0, size.get(), type.get()), u"u_values[0]");
    EXPECT_EQ(static_cast<int32_t*>(size->address())[0], 2);
    EXPECT_EQ(static_cast<int32_t*>(type->address())[0], GL20::GL_FLOAT_VEC4);
    EXPECT_EQ(gl.glGetActiveAttrib(program, 0, size.get(), type.get()), u"a_position");
    EXPECT_EQ(gl.glGetActiveUniform(program, 99, size.get(), type.get()), u"") << "nothing written reads empty";

    // An undeclared identifier makes the compile fail, so the log has text; the valid fragment
    // shader's log stays empty.
    int32_t broken = compile(gl, GL20::GL_FRAGMENT_SHADER, "void main() { nonsense; }");
    EXPECT_FALSE(gl.glGetShaderInfoLog(broken).isEmpty());
    EXPECT_TRUE(gl.glGetShaderInfoLog(fs).isEmpty());
}

TEST(GLBindings, ViewportCacheIsRestoredEachFrame) {
    GLFixture f;
    f.gl().glViewport(10, 20, 30, 40);
    IOSGLES20::Viewport vp = IOSGLES20::viewport();
    EXPECT_EQ(vp.x, 10);
    EXPECT_EQ(vp.height, 40);
    // Changes the real viewport behind the cache's back. Without this, GL would still hold 10, 20,
    // 30, 40, and the check after the step would pass even if the frame restored nothing.
    dynamic_cast<IOSGLES20&>(f.gl()).glViewportDirect(0, 0, 1, 1);
    f.h.step();
    auto v = Buffer::allocate(Buffer::Kind::Int, 4);
    f.gl().glGetIntegerv(GL20::GL_VIEWPORT, v.get());
    auto* i = static_cast<int32_t*>(v->address());
    EXPECT_EQ((std::vector<int32_t>{i[0], i[1], i[2], i[3]}), (std::vector<int32_t>{10, 20, 30, 40}));
}

TEST(GLBindings, OperationsThatAlwaysFail) {
    GLFixture f(true);
    // A cast to a reference throws when the type does not match, so a different binding ends the
    // test here.
    auto& gl20 = dynamic_cast<IOSGLES20&>(*Ruv::gl);
    try {
        gl20.glGetShaderSource(0, 0, nullptr, u"");
        FAIL();
    } catch (const UnsupportedOperationError& e) {
        EXPECT_EQ(e.getMessage(), u"This method is not supported");
    }
    EXPECT_THROW(gl20.glGetVertexAttribPointerv(0, 0, nullptr), UnsupportedOperationError);
    ASSERT_NE(Ruv::gl30, nullptr);
    try {
        Ruv::gl30->glGetActiveUniformBlockName(0, 0);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"Unsupported method");
    }
    EXPECT_THROW(Ruv::gl30->glGetBufferPointerv(0, 0), ArgumentError);
    EXPECT_THROW(Ruv::gl30->glTransformFeedbackVaryings(0, {}, 0), ArgumentError);
}

TEST(GLBindings, ES3ArraysMappedRangesAndLongs) {
    GLFixture f(true);
    GL30& gl = *Ruv::gl30;
    EXPECT_TRUE(f.h.graphics().isGL30Available());
    // One object serves both interfaces. The cast turns the ES 3 pointer into its GL20 base, so
    // that the same type is compared.
    EXPECT_EQ(Ruv::gl, static_cast<GL20*>(Ruv::gl30));

    int32_t names[4] = {0, 0, 0, 0};
    // Two names from offset 1 fill elements 1 and 2; the zeros on either side show that nothing
    // was written outside that range.
    gl.glGenQueries(2, names, 1);
    EXPECT_EQ(names[0], 0);
    EXPECT_GT(names[1], 0);
    EXPECT_GT(names[2], 0);
    EXPECT_EQ(names[3], 0);
    gl.glDeleteQueries(2, names, 1);

    int32_t buffer = gl.glGenBuffer();
    gl.glBindBuffer(GL20::GL_ARRAY_BUFFER, buffer);
    gl.glBufferData(GL20::GL_ARRAY_BUFFER, 64, nullptr, GL20::GL_STATIC_DRAW);
    // Maps bytes 16 to 47 of the 64. The returned buffer covers just that range: its capacity is
    // the mapped length, and position 0 is byte 16 of the store.
    Ref<Buffer> mapped = gl.glMapBufferRange(GL20::GL_ARRAY_BUFFER, 16, 32, GL30::GL_MAP_WRITE_BIT);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->capacity(), 32);
    EXPECT_EQ(mapped->position(), 0);
    EXPECT_TRUE(gl.glUnmapBuffer(GL20::GL_ARRAY_BUFFER));
    EXPECT_FALSE(gl.glMapBufferRange(GL20::GL_ARRAY_BUFFER, 0, 1000, GL30::GL_MAP_WRITE_BIT)) << "refused: null";
    // Takes away the error left by the refused mapping, so that it does not show up in a later
    // check.
    gl.glGetError();

    auto longs = Buffer::allocate(Buffer::Kind::Long, 5);
    // Three 64-bit elements are 24 bytes, so the single value must land in element 3.
    longs->position(3);
    gl.glGetInteger64v(GL20::GL_ARRAY_BUFFER_BINDING, longs.get());
    EXPECT_EQ(static_cast<int64_t*>(longs->address())[3], buffer);
    EXPECT_EQ(gl.glGetFragDataLocation(0, u"x"), -1);
    gl.glGetError();
}

TEST(GLContext, ES3FallsBackToES2WhenUnavailable) {
    // The limit is static and holds for contexts made afterwards. The inner block ends the fixture
    // before the limit is raised again, and later tests that ask for ES 3 depend on that reset.
    platform::gl::Context::setMaxApi(platform::gl::Api::ES2);
    {
        GLFixture f(true);
        EXPECT_FALSE(f.h.graphics().isGL30Available());
        EXPECT_EQ(Ruv::gl30, nullptr);
        EXPECT_NE(Ruv::gl, nullptr);
    }
    platform::gl::Context::setMaxApi(platform::gl::Api::ES3);
}

TEST(GraphicsGL, ExtensionsAreFetchedOnceAndGLSettersFollowTheirRules) {
    GLFixture f;
    auto rec = make<RecordingGL>();
    // The recorder answers glGetString from this map and logs the call, so the extension list is
    // under the test's control.
    rec->strings[GL20::GL_EXTENSIONS] = u"GL_OES_rgb8_rgba8 GL_EXT_texture_format_BGRA8888";
    IOSGraphics& g = f.h.graphics();
    Ref<GL20> real(g.getGL20());  // setGL20 lets go of the binding it replaces
    g.setGL20(rec.get());
    EXPECT_EQ(Ruv::gl, rec.get());
    // The list holds the longer GL_EXT_texture_format_BGRA8888, so this is true by matching part
    // of a name, not a whole word.
    EXPECT_TRUE(g.supportsExtension(u"GL_EXT_texture_format_BGRA"));
    EXPECT_FALSE(g.supportsExtension(u"GL_OES_depth24"));
    // Two queries but one call: the list is kept after the first. 7939 is GL_EXTENSIONS, 0x1F03,
    // in decimal.
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"glGetString(7939)"}));
    g.setGL30(nullptr);
    EXPECT_EQ(Ruv::gl, rec.get()) << "clearing gl30 leaves the others";
    EXPECT_EQ(Ruv::gl20, rec.get());
    // Gives the graphics object its own binding back before the harness is torn down.
    g.setGL20(real.get());
}

TEST(GLBufferAddress, OffsetsBeyondTwoGigabytesDoNotWrap) {
    // Never dereferenced: only the pointer arithmetic is checked.
    auto* base = reinterpret_cast<void*>(uintptr_t{0x10000000});
    Buffer doubles(Buffer::Kind::Double, base, 400000000);
    doubles.position(300000000);  // 2.4e9 bytes: beyond a 32-bit product
    BufferArgs c;
    Ptr p = c.ptr(&doubles);
    EXPECT_TRUE(c.callable());
    // The offset is 300,000,000 times 8, or 2,400,000,000 bytes. A signed 32-bit product ends at
    // 2,147,483,647 and would turn negative, pointing below the base.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(static_cast<void*>(p)), uintptr_t{0x10000000} + uintptr_t{2400000000});
    EXPECT_NO_THROW(c.raiseIfFailed());
    Ptr none = c.ptr(nullptr);
    EXPECT_EQ(static_cast<void*>(none), nullptr);
}
