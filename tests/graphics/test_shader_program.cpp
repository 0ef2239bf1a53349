// Shader programs against the real GLES 2 compiler (Mesa, through the headless
// harness) for logs, active variables, uniform values read back and drawing; against
// a scripted GL for the exact calls (what is asked of GL and what only the caches
// answer).

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/RecordingGL.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/VertexAttributes.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/math/Matrix3.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace test_shader_program {

using namespace ruv;
using namespace ruv::graphics;
using backend::Buffer;
using backend::GL20;
using backend::Ruv;
using ruv::test::RecordingScope;
using ruv::test::TextureGL;

namespace {

// Shared by most of the real-compiler tests. Both attributes and u_projTrans feed the output; a
// variable that does not may be dropped by the compiler and would then be absent from the active
// lists the tests compare. v_color has to match the fragment shader's declaration for the pair to
// link.
const char* const kVertex =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "uniform mat4 u_projTrans;\n"
    "varying vec4 v_color;\n"
    "void main() {\n"
    "  v_color = a_color;\n"
    "  gl_Position = u_projTrans * a_position;\n"
    "}\n";
// GLES 2 gives fragment shaders no default precision for floats, so without the precision line the
// declarations after it would not compile.
const char* const kFragment =
    "precision mediump float;\n"
    "varying vec4 v_color;\n"
    "uniform vec4 u_tint;\n"
    "void main() { gl_FragColor = v_color * u_tint; }\n";

// Restores the class-wide settings a test changes.
struct Settings {
    // The member initialisers take the snapshot, so a Settings has to be declared before the test
    // changes anything. The destructor puts the values back even when an ASSERT leaves the test
    // early; without that, later tests in the process would inherit a prefix or the pedantic flag.
    bool pedantic = ShaderProgram::pedantic;
    String vertex = ShaderProgram::prependVertexCode;
    String fragment = ShaderProgram::prependFragmentCode;
    ~Settings() {
        ShaderProgram::pedantic = pedantic;
        ShaderProgram::prependVertexCode = vertex;
        ShaderProgram::prependFragmentCode = fragment;
    }
};

// E cannot be deduced and has to be named by the caller. An exception of another type is not
// caught here and fails the test by itself, while a call that throws nothing yields a text that
// matches none of the expected messages.
template <class E, class F>
std::string messageOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.getMessage().toUtf8();
    }
    return "(nothing thrown)";
}

// What GL's own compiler says of a shader, for comparing logs.
std::string glShaderLog(int32_t type, const char* source) {
    // Compiling the same source outside ShaderProgram gives the expected text in the driver's own
    // words, so the tests hold no driver-specific message. The log has to be read before
    // glDeleteShader, after which the name is no longer valid.
    GL20& gl = *Ruv::gl20;
    const int32_t shader = gl.glCreateShader(type);
    gl.glShaderSource(shader, String(source));
    gl.glCompileShader(shader);
    std::string log = gl.glGetShaderInfoLog(shader).toUtf8();
    gl.glDeleteShader(shader);
    return log;
}

// Reads a uniform back from the program object itself, so the program need not be bound. GL writes
// the whole uniform whatever n says, which is why the buffer holds 16 floats, enough for a mat4. n
// only picks how many of them are returned and must not exceed 16.
std::vector<float> uniformFloats(ShaderProgram& p, const char16_t* name, int n) {
    auto out = Buffer::allocate(Buffer::Kind::Float, 16);
    Ruv::gl20->glGetUniformfv(p.getHandle(), Ruv::gl20->glGetUniformLocation(p.getHandle(), name), out.get());
    const float* f = static_cast<const float*>(out->address());
    return std::vector<float>(f, f + n);
}

// Works as uniformFloats does, but through the integer query and an Int buffer, so integer
// uniforms are compared without a conversion.
std::vector<int32_t> uniformInts(ShaderProgram& p, const char16_t* name, int n) {
    auto out = Buffer::allocate(Buffer::Kind::Int, 16);
    Ruv::gl20->glGetUniformiv(p.getHandle(), Ruv::gl20->glGetUniformLocation(p.getHandle(), name), out.get());
    const int32_t* v = static_cast<const int32_t*>(out->address());
    return std::vector<int32_t>(v, v + n);
}

// --- real compiler ---

TEST(ShaderProgramGL, CompilesAndReadsActiveVariables) {
    TextureGL f;
    // The registry is class-wide and may already hold programs, so the tests compare against this
    // starting count instead of a fixed number.
    const int32_t before = ShaderProgram::getNumManagedShaderPrograms();
    auto p = make<ShaderProgram>(String(kVertex), String(kFragment));
    ASSERT_TRUE(p->isCompiled()) << p->getLog().toUtf8();
    EXPECT_EQ(ShaderProgram::getNumManagedShaderPrograms(), before + 1);
    EXPECT_GT(p->getHandle(), 0);

    std::vector<std::string> attributes, uniforms;
    for (auto& n : p->getAttributes()) attributes.push_back(n.toUtf8());
    for (auto& n : p->getUniforms()) uniforms.push_back(n.toUtf8());
    // GL promises no order for active variables, so both lists are sorted before they are
    // compared.
    std::sort(attributes.begin(), attributes.end());
    std::sort(uniforms.begin(), uniforms.end());
    EXPECT_EQ(attributes, (std::vector<std::string>{"a_color", "a_position"}));
    EXPECT_EQ(uniforms, (std::vector<std::string>{"u_projTrans", "u_tint"}));

    GL20& gl = f.gl();
    EXPECT_EQ(p->getAttributeLocation(u"a_position"), gl.glGetAttribLocation(p->getHandle(), u"a_position"));
    EXPECT_EQ(p->getUniformLocation(u"u_tint"), gl.glGetUniformLocation(p->getHandle(), u"u_tint"));
    EXPECT_EQ(p->getAttributeType(u"a_color"), GL20::GL_FLOAT_VEC4);
    EXPECT_EQ(p->getUniformType(u"u_projTrans"), GL20::GL_FLOAT_MAT4);
    // The size is the array length and not the number of components, so a single vec4 gives 1.
    EXPECT_EQ(p->getUniformSize(u"u_tint"), 1);
    EXPECT_TRUE(p->hasAttribute(u"a_color"));
    EXPECT_TRUE(p->hasUniform(u"u_tint"));
    EXPECT_FALSE(p->hasUniform(u"u_nothing"));
    // A name the program does not know answers with -1 as its location but with 0 as its type or
    // size.
    EXPECT_EQ(p->getAttributeLocation(u"a_normal"), -1);
    EXPECT_EQ(p->getAttributeType(u"a_normal"), 0);
    EXPECT_EQ(p->getUniformSize(u"u_nothing"), 0);
    // A compiled program's log is GL's program log.
    EXPECT_EQ(p->getLog().toUtf8(), gl.glGetProgramInfoLog(p->getHandle()).toUtf8());

    p->dispose();
    EXPECT_EQ(ShaderProgram::getNumManagedShaderPrograms(), before);
}

TEST(ShaderProgramGL, UniformArraysReportTheirSize) {
    TextureGL f;
    // The fragment shader reads all three elements, because a compiler may report a shorter length
    // for an array whose last elements are unused.
    auto p = make<ShaderProgram>(String("attribute vec4 a_position;\nvoid main() { gl_Position = a_position; }\n"),
                                 String("precision mediump float;\nuniform vec3 u_v[3];\n"
                                        "void main() { gl_FragColor = vec4(u_v[0] + u_v[1] + u_v[2], 1.0); }\n"));
    ASSERT_TRUE(p->isCompiled()) << p->getLog().toUtf8();
    ASSERT_EQ(p->getUniforms().size(), 1u);
    const String name = p->getUniforms()[0];  // as GL reports it ("u_v[0]" on Mesa)
    EXPECT_EQ(p->getUniformSize(name), 3);
    EXPECT_EQ(p->getUniformType(name), GL20::GL_FLOAT_VEC3);

    // 7 floats make a count of 2 vectors: the third keeps its zeros.
    const float values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The glUniform calls act on the program in use, so the program is bound before any setter.
    p->bind();
    p->setUniform3fv(u"u_v[0]", values, 0, 7);
    EXPECT_EQ(uniformFloats(*p, u"u_v[0]", 3), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(uniformFloats(*p, u"u_v[1]", 3), (std::vector<float>{4, 5, 6}));
    // Linking sets uniforms to zero, so zeros here mean that the third vector was never written.
    EXPECT_EQ(uniformFloats(*p, u"u_v[2]", 3), (std::vector<float>{0, 0, 0}));
    // Offset 3 skips the first vector, and 6 floats make 2 vectors: u_v[0] becomes 4, 5, 6 and
    // u_v[1] becomes 7, 8, 9.
    p->setUniform3fv(u"u_v[0]", values, 3, 6);
    EXPECT_EQ(uniformFloats(*p, u"u_v[0]", 3), (std::vector<float>{4, 5, 6}));
    // Past the array: refused before GL reads it.
    EXPECT_THROW(p->setUniform3fv(u"u_v[0]", values, 4, 6), IndexError);
    EXPECT_THROW(p->setUniform3fv(u"u_v[0]", values, -1, 3), IndexError);
    p->dispose();
}

TEST(ShaderProgramGL, CompileAndLinkFailuresKeepTheLogs) {
    TextureGL f;
    const int32_t before = ShaderProgram::getNumManagedShaderPrograms();
    // One source uses an undeclared name and the other assigns an int to a vec4, which GLSL ES
    // does not convert. Each fails in the compiler, before any linking.
    const char* badVertex = "void main() { gl_Position = undefined_thing; }\n";
    const char* badFragment = "void main() { gl_FragColor = 1; }\n";
    const std::string vertexLog = glShaderLog(GL20::GL_VERTEX_SHADER, badVertex);
    const std::string fragmentLog = glShaderLog(GL20::GL_FRAGMENT_SHADER, badFragment);
    // With an empty log the comparisons below would check little more than the heading.
    ASSERT_FALSE(vertexLog.empty());

    {
        SCOPED_TRACE("vertex fails");
        auto p = make<ShaderProgram>(String(badVertex), String(kFragment));
        EXPECT_FALSE(p->isCompiled());
        EXPECT_EQ(p->getLog().toUtf8(), "Vertex shader\n" + vertexLog);
        // The handle tells where construction stopped: 0 when a shader failed and no program was
        // attempted, -1 when creating or linking the program failed, as in the link case below.
        EXPECT_EQ(p->getHandle(), 0);
        EXPECT_TRUE(p->getUniforms().empty());
        // Any GL error of the disposal (deleting -1) fails the test.
        p->dispose();
    }
    {
        SCOPED_TRACE("both fail");
        auto p = make<ShaderProgram>(String(badVertex), String(badFragment));
        EXPECT_FALSE(p->isCompiled());
        // The two logs are joined with the vertex log first, each under its own heading. Only the
        // fragment heading has a colon, and the comparison is exact.
        EXPECT_EQ(p->getLog().toUtf8(), "Vertex shader\n" + vertexLog + "Fragment shader:\n" + fragmentLog);
        p->dispose();
    }
    {
        SCOPED_TRACE("link fails");
        // The fragment shader reads a varying the vertex shader never declares.
        auto p = make<ShaderProgram>(
            String("attribute vec4 a_position;\nvoid main() { gl_Position = a_position; }\n"),
            String("precision mediump float;\nvarying vec4 v_missing;\nvoid main() { gl_FragColor = v_missing; }\n"));
        EXPECT_FALSE(p->isCompiled());
        EXPECT_EQ(p->getHandle(), -1);
        EXPECT_FALSE(p->getLog().isEmpty());
        // rfind with position 0 tests for a prefix. Both shaders compiled here, so the log is the
        // linker's and has no shader heading.
        EXPECT_EQ(p->getLog().toUtf8().rfind("Vertex shader", 0), std::string::npos);
        // Uniform lookups of an uncompiled program, pedantic: the log in the message.
        Settings keep;
        ShaderProgram::pedantic = true;
        EXPECT_EQ(messageOf<StateError>([&] { p->setUniformf(u"u_tint", 1.0f); }),
                  "An attempted fetch uniform from uncompiled shader \n" + p->getLog().toUtf8());
        // The refused lookup left no cache entry behind.
        EXPECT_FALSE(p->hasUniform(u"u_tint"));
        p->dispose();
    }
    // Programs that never compiled leave nothing in the registry either, once they are disposed
    // of.
    EXPECT_EQ(ShaderProgram::getNumManagedShaderPrograms(), before);
}

TEST(ShaderProgramGL, PedanticUniformLookups) {
    TextureGL f;
    Settings keep;
    auto p = make<ShaderProgram>(String(kVertex), String(kFragment));
    ASSERT_TRUE(p->isCompiled());
    p->bind();
    // The flag is class-wide and is read at the time of the lookup, so it can be changed under a
    // program that already exists. The first half of the test looks up with it on, the second with
    // it off.
    ShaderProgram::pedantic = true;
    EXPECT_EQ(messageOf<ArgumentError>([&] { p->setUniformf(u"u_missing", 1.0f); }),
              "No uniform with name 'u_missing' in shader");
    EXPECT_FALSE(p->hasUniform(u"u_missing"));  // nothing cached: fails again
    EXPECT_THROW(p->setUniformi(u"u_missing", 1), ArgumentError);
    EXPECT_EQ(p->fetchUniformLocation(u"u_missing", false), -1);  // explicit flag wins

    ShaderProgram::pedantic = false;
    // Without pedantic the missing name is looked up, its -1 is cached, and GL ignores a glUniform
    // call on location -1, so the setter does nothing and raises no error.
    EXPECT_NO_THROW(p->setUniformf(u"u_other", 1.0f));
    // hasUniform answers from the cache, so after a lenient lookup it is true even for a name the
    // shader lacks. The location, -1, is what tells the two apart.
    EXPECT_TRUE(p->hasUniform(u"u_other"));
    EXPECT_EQ(p->getUniformLocation(u"u_other"), -1);
    // Cached -1 stays, even once pedantic again.
    ShaderProgram::pedantic = true;
    EXPECT_NO_THROW(p->setUniformf(u"u_other", 1.0f));
    p->dispose();
}

TEST(ShaderProgramGL, UniformSettersReachGL) {
    TextureGL f;
    Settings keep;
    ShaderProgram::pedantic = true;
    // The vertex shader adds every uniform into its output so that the linker keeps them all. With
    // pedantic on, one that was optimised away would make its setter throw. The array's four
    // elements are all read for the same reason.
    auto p = make<ShaderProgram>(
        String("attribute vec4 a_position;\n"
               "uniform float u_f1; uniform vec2 u_f2; uniform vec3 u_f3; uniform vec4 u_f4;\n"
               "uniform int u_i1; uniform ivec2 u_i2; uniform ivec3 u_i3; uniform ivec4 u_i4;\n"
               "uniform mat3 u_m3; uniform mat4 u_m4; uniform float u_a[4];\n"
               "varying vec4 v;\n"
               "void main() {\n"
               "  v = vec4(u_f1) + vec4(u_f2, 0.0, 0.0) + vec4(u_f3, 0.0) + u_f4\n"
               "    + vec4(float(u_i1)) + vec4(vec2(u_i2), 0.0, 0.0) + vec4(vec3(u_i3), 0.0) + vec4(u_i4)\n"
               "    + vec4(u_m3 * vec3(1.0), 0.0) + u_a[0] + u_a[1] + u_a[2] + u_a[3];\n"
               "  gl_Position = u_m4 * a_position;\n"
               "}\n"),
        String("precision mediump float;\nvarying vec4 v;\nvoid main() { gl_FragColor = v; }\n"));
    ASSERT_TRUE(p->isCompiled()) << p->getLog().toUtf8();
    p->begin();
    // Looked up once so that the setters taking a location are exercised next to those taking a
    // name.
    const int32_t at = p->getUniformLocation(u"u_f4");

    p->setUniformf(u"u_f1", 1.5f);
    p->setUniformf(u"u_f2", 1, 2);
    p->setUniformf(u"u_f3", math::Vector3(3, 4, 5));
    p->setUniformf(at, Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(uniformFloats(*p, u"u_f1", 1), (std::vector<float>{1.5f}));
    EXPECT_EQ(uniformFloats(*p, u"u_f2", 2), (std::vector<float>{1, 2}));
    EXPECT_EQ(uniformFloats(*p, u"u_f3", 3), (std::vector<float>{3, 4, 5}));
    EXPECT_EQ(uniformFloats(*p, u"u_f4", 4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    // The second round swaps vector objects for plain numbers and the other way round. The values
    // differ from the first round, so a setter that did nothing would leave the old ones to be
    // read back.
    p->setUniformf(u"u_f2", math::Vector2(7, 8));
    p->setUniformf(u"u_f3", 9, 10, 11);
    p->setUniformf(u"u_f4", 1, 2, 3, 4);
    EXPECT_EQ(uniformFloats(*p, u"u_f2", 2), (std::vector<float>{7, 8}));
    EXPECT_EQ(uniformFloats(*p, u"u_f3", 3), (std::vector<float>{9, 10, 11}));
    EXPECT_EQ(uniformFloats(*p, u"u_f4", 4), (std::vector<float>{1, 2, 3, 4}));

    p->setUniformi(u"u_i1", -3);
    p->setUniformi(u"u_i2", 1, 2);
    p->setUniformi(u"u_i3", 1, 2, 3);
    p->setUniformi(p->getUniformLocation(u"u_i4"), 1, 2, 3, 4);
    EXPECT_EQ(uniformInts(*p, u"u_i1", 1), (std::vector<int32_t>{-3}));
    EXPECT_EQ(uniformInts(*p, u"u_i2", 2), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(uniformInts(*p, u"u_i3", 3), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(uniformInts(*p, u"u_i4", 4), (std::vector<int32_t>{1, 2, 3, 4}));

    math::Matrix4 m4;
    // Sixteen different values, so a transposed or shifted upload cannot pass. GL returns matrices
    // column by column, and the result has to equal val as it stands, which fixes val as
    // column-major and sent without transposing.
    for (int i = 0; i < 16; i++) m4.val[i] = static_cast<float>(i + 1);
    math::Matrix3 m3;
    for (int i = 0; i < 9; i++) m3.val[i] = static_cast<float>(10 + i);
    p->setUniformMatrix(u"u_m4", m4);
    p->setUniformMatrix(u"u_m3", m3);
    EXPECT_EQ(uniformFloats(*p, u"u_m4", 16), std::vector<float>(m4.val, m4.val + 16));
    EXPECT_EQ(uniformFloats(*p, u"u_m3", 9), std::vector<float>(m3.val, m3.val + 9));

    // Array forms: a float buffer rewound first, and a plain array from an offset.
    auto buffer = Buffer::allocate(Buffer::Kind::Float, 9);
    for (int i = 0; i < 9; i++) static_cast<float*>(buffer->address())[i] = static_cast<float>(-i);
    // Position 5 leaves only four of the nine floats, too few for a mat3. The upload is right only
    // if the setter goes back to the start, and the position stays at 0 afterwards.
    buffer->position(5);
    p->setUniformMatrix3fv(u"u_m3", *buffer, 1, false);
    EXPECT_EQ(buffer->position(), 0);
    EXPECT_EQ(uniformFloats(*p, u"u_m3", 9), (std::vector<float>{0, -1, -2, -3, -4, -5, -6, -7, -8}));
    // Two mat3 need 18 floats and the buffer holds 9.
    EXPECT_THROW(p->setUniformMatrix3fv(u"u_m3", *buffer, 2, false), IndexError);
    std::vector<float> many(20);
    for (int i = 0; i < 20; i++) many[static_cast<size_t>(i)] = static_cast<float>(100 + i);
    // 2 + 18 = 20 just fits the vector. 18 floats hold one whole mat4, with two left over that are
    // not sent, so u_m4 receives the values 102 to 117.
    p->setUniformMatrix4fv(u"u_m4", many, 2, 18);  // one matrix from index 2
    EXPECT_EQ(uniformFloats(*p, u"u_m4", 16), std::vector<float>(many.begin() + 2, many.begin() + 18));
    // 5 + 16 = 21 passes the end of the 20 values, although the length alone is right for one
    // matrix.
    EXPECT_THROW(p->setUniformMatrix4fv(u"u_m4", many, 5, 16), IndexError);
    const float a[] = {1, 2, 3, 4, 5};
    // Four floats from index 1 are 2, 3, 4, 5, so the last element, u_a[3], becomes 5.
    p->setUniform1fv(u"u_a[0]", a, 1, 4);
    EXPECT_EQ(uniformFloats(*p, u"u_a[3]", 1), (std::vector<float>{5}));
    p->end();
    p->dispose();
}

TEST(ShaderProgramGL, PrependedCodeIsCompiledOnceAlsoAfterInvalidation) {
    TextureGL f;
    Settings keep;
    // Neither source below compiles on its own: SCALE is undefined in one, and the other has no
    // float precision. That the program compiles already shows that both prefixes were put in
    // front.
    ShaderProgram::prependVertexCode = String(u"#define SCALE 0.5\n");
    ShaderProgram::prependFragmentCode = String(u"precision mediump float;\n");
    const char* vertex = "attribute vec4 a_position;\nvoid main() { gl_Position = a_position * SCALE; }\n";
    const char* fragment = "uniform vec4 u_tint;\nvoid main() { gl_FragColor = u_tint; }\n";
    auto p = make<ShaderProgram>(String(vertex), String(fragment));
    ASSERT_TRUE(p->isCompiled()) << p->getLog().toUtf8();
    // The getters return the text with its prefix, as it was handed to the compiler.
    EXPECT_EQ(p->getVertexShaderSource().toUtf8(), std::string("#define SCALE 0.5\n") + vertex);
    EXPECT_EQ(p->getFragmentShaderSource().toUtf8(), std::string("precision mediump float;\n") + fragment);

    // An empty or null prefix adds nothing.
    ShaderProgram::prependVertexCode = String();
    ShaderProgram::prependFragmentCode = String(u"");
    auto plain = make<ShaderProgram>(String(kVertex), String(kFragment));
    EXPECT_EQ(plain->getVertexShaderSource().toUtf8(), kVertex);
    EXPECT_EQ(plain->getFragmentShaderSource().toUtf8(), kFragment);

    // Every program of the application is compiled again from the kept text: a second
    // #define would not compile, and the caches stay.
    const int32_t old = p->getHandle();
    const int32_t tint = p->getUniformLocation(u"u_tint");
    ShaderProgram::invalidateAllShaderPrograms(Ruv::app);
    EXPECT_TRUE(p->isCompiled()) << p->getLog().toUtf8();
    // A different handle shows that the program was really built again and not left as it was.
    EXPECT_NE(p->getHandle(), old);
    EXPECT_EQ(p->getUniformLocation(u"u_tint"), tint);
    EXPECT_EQ(p->getVertexShaderSource().toUtf8(), std::string("#define SCALE 0.5\n") + vertex);
    p->dispose();
    plain->dispose();
}

TEST(ShaderProgramGL, RegistryCountsDisposalAndClearing) {
    TextureGL f;
    const int32_t before = ShaderProgram::getNumManagedShaderPrograms();
    auto a = make<ShaderProgram>(String(kVertex), String(kFragment));
    auto b = make<ShaderProgram>(String(kVertex), String(kFragment));
    EXPECT_EQ(ShaderProgram::getNumManagedShaderPrograms(), before + 2);
    const std::string status = ShaderProgram::getManagedStatus().toUtf8();
    // rfind with position 0 ties the text to the start of the status. The check after it looks for
    // the count directly before a closing brace, so both programs have to be counted.
    EXPECT_EQ(status.rfind("Managed shaders/app: { ", 0), 0u) << status;
    EXPECT_NE(status.find(std::to_string(before + 2) + " }"), std::string::npos) << status;

    a->dispose();
    EXPECT_EQ(ShaderProgram::getNumManagedShaderPrograms(), before + 1);
    // The list held the last reference to a program nobody else keeps.
    Ref<ShaderProgram> held = b;
    b = nullptr;
    // The two references are held and the registry's own. Setting b to null took away the third,
    // so the count isolates what the registry holds, and dispose has to bring it down to 1.
    EXPECT_EQ(held->refCount(), 2);
    held->dispose();
    EXPECT_EQ(held->refCount(), 1);
    EXPECT_EQ(ShaderProgram::getNumManagedShaderPrograms(), before);

    auto c = make<ShaderProgram>(String(kVertex), String(kFragment));
    ShaderProgram::clearAllShaderPrograms(Ruv::app);
    // Clearing drops the application's whole list, so the count is 0 here and not the starting
    // value. The reference in c keeps its program alive for the dispose below.
    EXPECT_EQ(ShaderProgram::getNumManagedShaderPrograms(), 0);
    c->dispose();  // leaving a list that is gone is fine
}

TEST(ShaderProgramGL, ReadsSourcesFromFiles) {
    TextureGL f;
    const std::filesystem::path dir = std::filesystem::path(f.harness.home()) / "shaders";
    std::filesystem::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the program reads it.
    std::ofstream(dir / "a.vert") << kVertex;
    std::ofstream(dir / "a.frag") << kFragment;
    auto p = make<ShaderProgram>(make<backend::FileHandle>(String::fromUtf8((dir / "a.vert").string())),
                                 make<backend::FileHandle>(String::fromUtf8((dir / "a.frag").string())));
    EXPECT_TRUE(p->isCompiled()) << p->getLog().toUtf8();
    EXPECT_EQ(p->getVertexShaderSource().toUtf8(), kVertex);
    p->dispose();
    EXPECT_THROW(ShaderProgram(Ref<backend::FileHandle>(), make<backend::FileHandle>(String(u"x"))),
                 NullPointerError);
}

TEST(ShaderProgramGL, NullSourcesAreRefusedVertexFirst) {
    TextureGL f;
    // With both sources null only the vertex message appears. The second case needs a real vertex
    // source to get as far as the fragment check.
    EXPECT_EQ(messageOf<ArgumentError>([] { ShaderProgram(String(), String()); }), "vertex shader must not be null");
    EXPECT_EQ(messageOf<ArgumentError>([] { ShaderProgram(String(kVertex), String()); }),
              "fragment shader must not be null");
}

// A triangle over the lower-left half of the frame, laid out by VertexAttributes
// (position floats then packed colour bytes, interleaved) and tinted by a uniform.
TEST(ShaderProgramGL, DrawsATriangleThroughAttributesAndUniforms) {
    TextureGL f;
    auto p = make<ShaderProgram>(String(kVertex), String(kFragment));
    ASSERT_TRUE(p->isCompiled()) << p->getLog().toUtf8();
    VertexAttributes layout{VertexAttribute::Position(), VertexAttribute::ColorPacked()};
    // The fill loop below has the stride 16 and the colour offset 12 written in: three position
    // floats take 12 bytes and the packed colour 4. A change of layout has to stop the test here,
    // before the bytes land in the wrong places.
    ASSERT_EQ(layout.vertexSize, 16);

    // The matrix set below is meant to be the identity, so these corners are already clip
    // coordinates, where -1 to 1 spans the frame.
    const float corners[3][3] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}};
    auto vertices = Buffer::allocate(Buffer::Kind::Byte, 3 * layout.vertexSize);
    auto* bytes = static_cast<uint8_t*>(vertices->address());
    for (int v = 0; v < 3; v++) {
        std::memcpy(bytes + v * 16, corners[v], 12);
        const uint8_t rgba[4] = {255, 128, 0, 255};
        std::memcpy(bytes + v * 16 + 12, rgba, 4);
    }

    GL20& gl = f.gl();
    // The buffer's position tells GL where an attribute begins: byte 0 for the position and byte
    // 12 for the colour. It therefore has to be set before each setVertexAttribute call. GL keeps
    // the pointer and reads the memory only when drawing, so vertices must stay alive and
    // unchanged until then.
    auto bindLayout = [&] {
        for (auto a : layout) {
            vertices->position(a->offset);
            p->enableVertexAttribute(a->alias);
            p->setVertexAttribute(a->alias, a->numComponents, a->type, a->normalized, layout.vertexSize,
                                  vertices.get());
        }
    };
    // Disabling the arrays after the draw keeps later drawing from reading this buffer, and is why
    // bindLayout runs again before the second draw.
    auto drawAndUnbind = [&] {
        gl.glDrawArrays(GL20::GL_TRIANGLES, 0, 3);
        for (auto a : layout) p->disableVertexAttribute(a->alias);
    };
    gl.glClearColor(0, 0, 1, 1);
    gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
    p->bind();
    p->setUniformMatrix(u"u_projTrans", math::Matrix4());
    p->setUniformf(u"u_tint", Color(1, 1, 1, 1));
    bindLayout();
    // An attribute the program lacks is skipped without reaching GL.
    p->enableVertexAttribute(u"a_normal");
    p->setVertexAttribute(u"a_normal", 3, GL20::GL_FLOAT, false, 0, vertices.get());
    drawAndUnbind();
    // Enabling attribute -1 would raise GL_INVALID_VALUE, so the absence of an error also shows
    // that the a_normal calls were held back.
    EXPECT_EQ(gl.glGetError(), 0);

    const int w = f.width(), h = f.height();
    // The first pixel lies inside the triangle and has the vertex colour, 255, 128, 0 being FF 80
    // 00. The second lies in the opposite corner, outside it, and keeps the blue of the clear.
    EXPECT_EQ(test::hex(f.pixel(2, 2)), "FF8000FF");
    EXPECT_EQ(test::hex(f.pixel(w - 3, h - 3)), "0000FFFF");

    // Tinted by the uniform: the green channel halves.
    p->setUniformf(u"u_tint", 1.0f, 0.5f, 1.0f, 1.0f);
    bindLayout();
    drawAndUnbind();
    // 128 * 0.5 = 64, which is 40 in hex; red and alpha are multiplied by 1 and stay.
    EXPECT_EQ(test::hex(f.pixel(2, 2)), "FF4000FF");
    p->dispose();
}

// --- scripted GL: the exact calls ---

// A recording GL that compiles every source without "BAD", links unless told not to,
// and knows a fixed set of active variables.
class ScriptedGL : public backend::RecordingGL {
public:
    // linkOk and programName are read at the moment of the call, so a test can change them between
    // two programs or before a recompile.
    bool linkOk = true;
    int32_t programName = 50;
    // Names with their locations. 3 and 7 differ from the list indices 0 and 1, so code that took
    // an index for a location would give a wrong number in the recorded calls.
    std::vector<std::pair<std::string, int32_t>> activeUniforms{{"u_a", 3}, {"u_b", 7}};
    std::vector<std::pair<std::string, int32_t>> activeAttributes{{"a_position", 0}};
    // sources keeps the latest text of each shader for the compile status, while compiledSources
    // keeps all texts in the order they were handed over. Both are filled by glShaderSource, not
    // by glCompileShader.
    std::map<int32_t, std::string> sources;
    std::vector<std::string> compiledSources;

    int32_t glCreateShader(int32_t type) override {
        // As in the other overrides, the base class is called first so that the call is recorded,
        // and its answer is then replaced. An override without that call would be missing from the
        // exact call lists.
        RecordingGL::glCreateShader(type);
        return nextName++;
    }
    void glShaderSource(int32_t shader, const String& source) override {
        RecordingGL::glShaderSource(shader, source);
        sources[shader] = source.toUtf8();
        compiledSources.push_back(source.toUtf8());
    }
    void glGetShaderiv(int32_t shader, int32_t pname, Buffer* params) override {
        RecordingGL::glGetShaderiv(shader, pname, params);
        // The same answer is given whatever pname asks for: 0 if the shader's source contains BAD,
        // otherwise 1.
        put(params, sources[shader].find("BAD") == std::string::npos ? 1 : 0);
    }
    String glGetShaderInfoLog(int32_t shader) override {
        RecordingGL::glGetShaderInfoLog(shader);
        // The shader's name is part of its log, so a test can see which shader's log was taken.
        return String::fromUtf8("log of " + std::to_string(shader) + "\n");
    }
    int32_t glCreateProgram() override {
        RecordingGL::glCreateProgram();
        // The name stays the same until a test changes it, so programs made in a row share it.
        // Setting it to 0 plays a failed creation.
        return programName;
    }
    void glGetProgramiv(int32_t program, int32_t pname, Buffer* params) override {
        RecordingGL::glGetProgramiv(program, pname, params);
        // Three queries get a scripted answer; for any other the buffer keeps what the base class
        // left in it.
        if (pname == GL_LINK_STATUS) put(params, linkOk ? 1 : 0);
        if (pname == GL_ACTIVE_UNIFORMS) put(params, static_cast<int32_t>(activeUniforms.size()));
        if (pname == GL_ACTIVE_ATTRIBUTES) put(params, static_cast<int32_t>(activeAttributes.size()));
    }
    String glGetProgramInfoLog(int32_t program) override {
        RecordingGL::glGetProgramInfoLog(program);
        return String::fromUtf8("program log " + std::to_string(program));
    }
    String glGetActiveUniform(int32_t program, int32_t index, Buffer* size, Buffer* type) override {
        RecordingGL::glGetActiveUniform(program, index, size, type);
        // Each active variable is reported as a single vec4, whatever its name.
        put(size, 1);
        put(type, GL_FLOAT_VEC4);
        return String::fromUtf8(activeUniforms[static_cast<size_t>(index)].first);
    }
    String glGetActiveAttrib(int32_t program, int32_t index, Buffer* size, Buffer* type) override {
        RecordingGL::glGetActiveAttrib(program, index, size, type);
        put(size, 1);
        put(type, GL_FLOAT_VEC4);
        return String::fromUtf8(activeAttributes[static_cast<size_t>(index)].first);
    }
    int32_t glGetUniformLocation(int32_t program, const String& name) override {
        RecordingGL::glGetUniformLocation(program, name);
        // An unknown name gives -1, as in real GL. The query has been recorded by then, so a
        // lookup that should have been answered by a cache shows up in the calls.
        for (auto& [n, l] : activeUniforms)
            if (n == name.toUtf8()) return l;
        return -1;
    }
    int32_t glGetAttribLocation(int32_t program, const String& name) override {
        RecordingGL::glGetAttribLocation(program, name);
        for (auto& [n, l] : activeAttributes)
            if (n == name.toUtf8()) return l;
        return -1;
    }

private:
    // Writes at the buffer's current position, since address() is the start of the memory. The
    // buffer must not be null and must hold 32-bit integers.
    static void put(Buffer* b, int32_t v) { static_cast<int32_t*>(b->address())[b->position()] = v; }
};

// Swaps the scripted GL in for Ruv::gl / gl20 while a real application runs.
struct Scripted {
    // The order of these members matters. real comes first, so the application is running before
    // saved and saved30 copy its GL pointers. It is also destroyed last, after the destructor body
    // has put those pointers back, so its shutdown does not reach the scripted GL.
    TextureGL real;
    ScriptedGL gl;
    backend::GL20* saved = Ruv::gl;
    backend::GL30* saved30 = Ruv::gl30;
    Scripted() {
        Ruv::gl = Ruv::gl20 = &gl;
        // Cleared as well, so that nothing can get past the recording through the GL 3 interface.
        Ruv::gl30 = nullptr;
    }
    ~Scripted() {
        Ruv::gl = Ruv::gl20 = saved;
        Ruv::gl30 = saved30;
    }
    size_t count(const std::string& prefix) const {
        size_t n = 0;
        // Counts the calls that begin with the prefix, adding each comparison as 0 or 1. Ending
        // the prefix with the opening bracket keeps out functions with a longer name; adding the
        // argument narrows it to one object.
        for (auto& c : gl.calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
    // Only the recorded calls are dropped. The shader sources, the names already handed out and
    // the list of compiled sources stay.
    void forget() { gl.calls.clear(); }
};

TEST(ShaderProgramCalls, AFailedVertexShaderStopsBeforeTheProgram) {
    Scripted s;
    // The vertex shader gets the name 1 and the fragment shader the name 2, which the expectations
    // below rely on.
    auto p = make<ShaderProgram>(String(u"BAD vertex"), String(u"fragment"));
    EXPECT_FALSE(p->isCompiled());
    // Both shaders are tried; no program is made; the failed shader is deleted at once.
    EXPECT_EQ(s.count("glCreateShader("), 2u);
    EXPECT_EQ(s.count("glCreateProgram("), 0u);
    EXPECT_EQ(s.count("glDeleteShader("), 1u);
    EXPECT_EQ(s.count("glDeleteShader(1)"), 1u);
    EXPECT_EQ(p->getLog().toUtf8(), "Vertex shader\nlog of 1\n");
    EXPECT_EQ(p->getHandle(), 0);
    // Dispose deletes what stands and never names an object that was not made.
    s.forget();
    p->dispose();
    // Shader 1 is already gone and no program was made, so only shader 2 is left to delete.
    EXPECT_EQ(s.gl.calls, (std::vector<std::string>{"glUseProgram(0)", "glDeleteShader(2)"}));
}

TEST(ShaderProgramCalls, CreationFailuresAndLinkLog) {
    Scripted s;
    {
        SCOPED_TRACE("glCreateShader gives 0");
        backend::RecordingGL silent;  // every query answers 0
        Ruv::gl = Ruv::gl20 = &silent;
        auto p = make<ShaderProgram>(String(u"v"), String(u"f"));
        // The scripted GL goes back in before the checks, because silent ends with this block and
        // the global pointers must not outlive it.
        Ruv::gl = Ruv::gl20 = &s.gl;
        EXPECT_FALSE(p->isCompiled());
        // No shader came into being, so there is none to ask for a log.
        EXPECT_TRUE(p->getLog().isEmpty());
    }
    {
        SCOPED_TRACE("glCreateProgram gives 0");
        // Both shaders compile here and only the program is missing, which gives the handle -1
        // where a failed shader leaves 0.
        s.gl.programName = 0;
        auto p = make<ShaderProgram>(String(u"v"), String(u"f"));
        EXPECT_FALSE(p->isCompiled());
        EXPECT_EQ(p->getHandle(), -1);
        s.gl.programName = 50;
    }
    {
        SCOPED_TRACE("link fails: the log is replaced by the program log");
        s.gl.linkOk = false;
        auto p = make<ShaderProgram>(String(u"v"), String(u"f"));
        EXPECT_FALSE(p->isCompiled());
        EXPECT_EQ(p->getLog().toUtf8(), "program log 50");
        EXPECT_EQ(s.count("glDeleteProgram(50)"), 1u) << "the unlinked program goes at once";
        // Without clearing the list, the count after dispose would still include the deletion made
        // when the link failed.
        s.forget();
        p->dispose();
        EXPECT_EQ(s.count("glDeleteProgram("), 0u);
        s.gl.linkOk = true;
    }
}

TEST(ShaderProgramCalls, CachedLookupsDoNotAskGL) {
    Scripted s;
    Settings keep;
    auto p = make<ShaderProgram>(String(u"v"), String(u"f"));
    ASSERT_TRUE(p->isCompiled());
    EXPECT_EQ(p->getUniformType(u"u_a"), GL20::GL_FLOAT_VEC4);
    // Construction makes many calls of its own; from here on the list holds only what the lookups
    // ask for.
    s.forget();
    EXPECT_EQ(p->fetchUniformLocation(u"u_b", false), 7);
    EXPECT_EQ(p->getAttributeLocation(u"a_unused"), -1);
    // getAttributeLocation only reads the cache and adds nothing to it, so the name is still
    // unknown. The enable call further down does store its -1.
    EXPECT_FALSE(p->hasAttribute(u"a_unused"));
    p->setUniformf(u"u_a", 1.0f);
    // One entry for four uses: the location 3 was cached at construction, and only the upload
    // itself reaches GL.
    EXPECT_EQ(s.gl.calls, (std::vector<std::string>{"glUniform1f(3, 1.0)"}));

    // An unknown attribute is asked once, then its -1 is cached; name forms skip GL,
    // setAttributef passes the -1 on.
    s.forget();
    p->enableVertexAttribute(u"a_normal");
    p->setVertexAttribute(u"a_normal", 3, GL20::GL_FLOAT, false, 0, 0);
    p->disableVertexAttribute(u"a_normal");
    p->setAttributef(u"a_normal", 1, 2, 3, 4);
    EXPECT_EQ(s.gl.calls, (std::vector<std::string>{"glGetAttribLocation(50, \"a_normal\")",
                                                     "glVertexAttrib4f(-1, 1.0, 2.0, 3.0, 4.0)"}));
    // The cached -1 counts as an entry, so hasAttribute is true now although the program has no
    // such attribute.
    EXPECT_TRUE(p->hasAttribute(u"a_normal"));

    s.forget();
    p->setVertexAttribute(u"a_position", 2, GL20::GL_FLOAT, true, 8, 4);
    p->setUniformMatrix(7, math::Matrix4(), true);
    p->setUniformMatrix(u"u_a", math::Matrix3());
    const float v[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // 7 floats hold one whole vec4, so the recorded count is 1.
    p->setUniform4fv(u"u_b", v, 0, 7);
    // 7 floats from index 1 just fit the eight values and hold three vec2. The count sent is 3,
    // and the offset is passed on unchanged.
    p->setUniform2fv(3, v, 1, 7);
    EXPECT_EQ(s.gl.calls,
              (std::vector<std::string>{"glVertexAttribPointer(0, 2, 5126, true, 8, 4)",
                                        "glUniformMatrix4fv(7, 1, true, array, 0)",
                                        "glUniformMatrix3fv(3, 1, false, array, 0)", "glUniform4fv(7, 1, array, 0)",
                                        "glUniform2fv(3, 3, array, 1)"}));
    // The compiled program's log comes from GL.
    EXPECT_EQ(p->getLog().toUtf8(), "program log 50");
}

TEST(ShaderProgramCalls, InvalidatedProgramsCompileAgainOnNextUse) {
    Scripted s;
    Settings keep;
    ShaderProgram::prependVertexCode = String(u"#version 100\n");
    auto p = make<ShaderProgram>(String(u"vertex"), String(u"fragment"));
    ASSERT_TRUE(p->isCompiled());
    ShaderProgram::prependVertexCode = String(u"#other\n");  // later settings do not matter
    s.forget();
    s.gl.compiledSources.clear();
    // A new name for the next program makes the recompile visible in the handle and in the calls
    // after it.
    s.gl.programName = 60;
    ShaderProgram::invalidateAllShaderPrograms(Ruv::app);
    // The prefix from construction time appears once, in front of the vertex source only. Had the
    // current setting been applied again, #other would show here.
    EXPECT_EQ(s.gl.compiledSources, (std::vector<std::string>{"#version 100\nvertex", "fragment"}));
    EXPECT_EQ(p->getHandle(), 60);
    // Caches stay; nothing is read again.
    EXPECT_EQ(s.count("glGetActiveUniform("), 0u);
    // The location was cached when the first program was built and is still answered after the
    // rebuild.
    EXPECT_EQ(p->getUniformLocation(u"u_b"), 7);

    // Once compiled again, the next uses do not compile.
    s.forget();
    p->bind();
    p->setUniformi(3, 1);
    // The new handle 60 is the one bound, and no shader is created or compiled on the way.
    EXPECT_EQ(s.gl.calls, (std::vector<std::string>{"glUseProgram(60)", "glUniform1i(3, 1)"}));

    // A failed relink replaces the log with the program log.
    s.gl.sources.clear();
    // The shaders still compile; only the link step is told to fail, and that takes effect at the
    // next invalidation.
    s.gl.linkOk = false;
    ShaderProgram::invalidateAllShaderPrograms(Ruv::app);
    EXPECT_FALSE(p->isCompiled());
    EXPECT_EQ(p->getLog().toUtf8(), "program log 60");

    // Without a GL nothing happens.
    s.forget();
    // Only gl20 is taken away. Ruv::gl still points to the scripted GL, so the empty list also
    // shows that nothing was sent through that pointer. gl20 has to be back before the dispose
    // below.
    Ruv::gl20 = nullptr;
    ShaderProgram::invalidateAllShaderPrograms(Ruv::app);
    Ruv::gl20 = &s.gl;
    EXPECT_TRUE(s.gl.calls.empty());
    p->dispose();
}

TEST(ShaderProgramCalls, DisposeDeletesEverything) {
    Scripted s;
    auto p = make<ShaderProgram>(String(u"v"), String(u"f"));
    s.forget();
    p->dispose();
    // Twice: the names may belong to new objects by then.
    p->dispose();
    // The program is taken out of use first, since GL puts off deleting one that is current. The
    // list holds one round of deletions for two dispose calls, so the second call sent nothing.
    EXPECT_EQ(s.gl.calls, (std::vector<std::string>{"glUseProgram(0)", "glDeleteShader(1)", "glDeleteShader(2)",
                                                     "glDeleteProgram(50)"}));
}

}  // namespace

}  // namespace test_shader_program
