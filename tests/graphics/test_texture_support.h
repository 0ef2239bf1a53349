#pragma once
// Texture tests against a real GL: a headless application, a tiny program that draws
// one texture over a viewport (texture row 0 at the top), and pixel read-back.

#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/RecordingGL.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/graphics/GLTexture.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/GLErrorCheck.h"
#include "tests/support/NullListener.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ruv::test {

// A file of tests/data/graphics/texture.
inline Ref<backend::FileHandle> textureFile(const char* name) {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    return make<backend::FileHandle>(
        String::fromUtf8(std::string(root ? root : ".") + "/tests/data/graphics/texture/" + name));
}

// The message of the RuvRuntimeException f throws.
template <class F>
std::string runtimeMessageOf(F&& f) {
    try {
        f();
    } catch (const RuvRuntimeException& e) {
        return e.getMessage().toUtf8();
    }
    return "(nothing thrown)";
}

struct TextureGL {
    backend::HeadlessHarness harness{make<NullListener>()};
    int32_t program = 0;

    TextureGL() {
        harness.launch();
        harness.step();
        GLErrorCheck::install();
    }

    backend::GL20& gl() { return *backend::Ruv::gl; }
    int32_t width() { return harness.graphics().getBackBufferWidth(); }
    int32_t height() { return harness.graphics().getBackBufferHeight(); }

    // Draws the texture over the viewport, nearest sampling unless the texture says
    // otherwise; (u, v) maps to the viewport's top-left, (u2, v2) to its bottom-right.
    void draw(graphics::GLTexture& texture, int32_t vx, int32_t vy, int32_t vw, int32_t vh, float u = 0, float v = 0,
              float u2 = 1, float v2 = 1) {
        using backend::GL20;
        if (program == 0) program = makeProgram();
        gl().glViewport(vx, vy, vw, vh);
        gl().glUseProgram(program);
        texture.bind(0);
        gl().glUniform1i(gl().glGetUniformLocation(program, u"u_texture"), 0);
        gl().glUniform4f(gl().glGetUniformLocation(program, u"u_region"), u, v, u2, v2);
        auto quad = backend::Buffer::allocate(backend::Buffer::Kind::Float, 8);
        const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
        auto* p = static_cast<float*>(quad->address());
        for (int i = 0; i < 8; i++) p[i] = corners[i];
        gl().glEnableVertexAttribArray(0);
        gl().glVertexAttribPointer(0, 2, GL20::GL_FLOAT, false, 0, quad.get());
        gl().glDrawArrays(GL20::GL_TRIANGLE_STRIP, 0, 4);
        gl().glDisableVertexAttribArray(0);
        gl().glViewport(0, 0, width(), height());
    }
    void draw(graphics::GLTexture& texture) { draw(texture, 0, 0, width(), height()); }

    // RGBA8888 of the frame buffer pixel (GL window coordinates, y up).
    uint32_t pixel(int32_t x, int32_t y) {
        auto bytes = harness.readPixels(x, y, 1, 1);
        return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
               static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
    }

    int32_t integer(int32_t pname) {
        auto out = backend::Buffer::allocate(backend::Buffer::Kind::Int, 4);
        gl().glGetIntegerv(pname, out.get());
        return static_cast<int32_t*>(out->address())[0];
    }
    // Four ints of GL state (GL_VIEWPORT, GL_SCISSOR_BOX).
    std::array<int32_t, 4> box(int32_t pname) {
        auto out = backend::Buffer::allocate(backend::Buffer::Kind::Int, 4);
        gl().glGetIntegerv(pname, out.get());
        const auto* v = static_cast<int32_t*>(out->address());
        return {v[0], v[1], v[2], v[3]};
    }
    bool enabled(int32_t capability) { return gl().glIsEnabled(capability); }
    int32_t texParameter(graphics::GLTexture& texture, int32_t pname) {
        texture.bind();
        auto out = backend::Buffer::allocate(backend::Buffer::Kind::Int, 4);
        gl().glGetTexParameteriv(texture.glTarget, pname, out.get());
        return static_cast<int32_t*>(out->address())[0];
    }

private:
    int32_t makeProgram() {
        using backend::GL20;
        const char* vertex =
            "attribute vec2 a_position;\n"
            "uniform vec4 u_region;\n"
            "varying vec2 v_uv;\n"
            "void main() {\n"
            "  vec2 st = vec2((a_position.x + 1.0) * 0.5, (1.0 - a_position.y) * 0.5);\n"
            "  v_uv = mix(u_region.xy, u_region.zw, st);\n"
            "  gl_Position = vec4(a_position, 0.0, 1.0);\n"
            "}\n";
        const char* fragment =
            "precision mediump float;\n"
            "uniform sampler2D u_texture;\n"
            "varying vec2 v_uv;\n"
            "void main() { gl_FragColor = texture2D(u_texture, v_uv); }\n";
        int32_t p = gl().glCreateProgram();
        gl().glAttachShader(p, shader(GL20::GL_VERTEX_SHADER, vertex));
        gl().glAttachShader(p, shader(GL20::GL_FRAGMENT_SHADER, fragment));
        gl().glBindAttribLocation(p, 0, u"a_position");
        gl().glLinkProgram(p);
        return p;
    }
    int32_t shader(int32_t type, const char* source) {
        int32_t s = gl().glCreateShader(type);
        gl().glShaderSource(s, String(source));
        gl().glCompileShader(s);
        return s;
    }
};

// A recording GL that answers the texture size limits as a small ES 2 device would,
// so code that checks them runs without a context.
struct LimitedRecordingGL : backend::RecordingGL {
    void glGetIntegerv(int32_t pname, backend::Buffer* data) override {
        RecordingGL::glGetIntegerv(pname, data);
        if (pname == backend::GL20::GL_MAX_TEXTURE_SIZE || pname == backend::GL20::GL_MAX_CUBE_MAP_TEXTURE_SIZE)
            static_cast<int32_t*>(data->address())[data->position()] = 4096;
    }
};

// Swaps a recording GL in for Ruv::gl / gl20 for the scope (the real context stays
// current underneath).
struct RecordingScope {
    LimitedRecordingGL recording;
    backend::GL20* gl = backend::Ruv::gl;
    backend::GL20* gl20 = backend::Ruv::gl20;
    backend::GL30* gl30 = backend::Ruv::gl30;
    RecordingScope() {
        backend::Ruv::gl = backend::Ruv::gl20 = &recording;
        backend::Ruv::gl30 = nullptr;
    }
    ~RecordingScope() {
        backend::Ruv::gl = gl;
        backend::Ruv::gl20 = gl20;
        backend::Ruv::gl30 = gl30;
    }
    std::vector<std::string>& calls() { return recording.calls; }
    size_t count(const std::string& prefix) const {
        size_t n = 0;
        for (auto& c : recording.calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
};

inline std::string hex(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%08X", v);
    return b;
}

// A suite sharing one headless GL, with blank RGBA8888 textures disposed at its end.
class TextureSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gl = new TextureGL(); }
    static void TearDownTestSuite() {
        for (auto& t : textures) t->dispose();
        textures.clear();
        delete gl;
        gl = nullptr;
    }
    static Ref<graphics::Texture> texture(int32_t w, int32_t h) {
        auto t = make<graphics::Texture>(w, h, graphics::Pixmap::Format::RGBA8888);
        textures.push_back(t);
        return t;
    }
    static inline TextureGL* gl = nullptr;
    static inline std::vector<Ref<graphics::Texture>> textures;
};

}  // namespace ruv::test
