#pragma once
// Reads textures back from a real GL ES 2 context: draws a texture (or one face of a
// cube map) texel for texel into the back buffer and reads the pixels. Row 0 of the
// result is texel row 0 (the first row uploaded).

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/GLErrorCheck.h"
#include "tests/support/NullListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <cstdint>
#include <optional>
#include <vector>

namespace ruv::test {

class TextureProbe {
public:
    TextureProbe() : h_(make<NullListener>()) {
        h_.launch();
        h_.step();
        GLErrorCheck::install();
    }
    ~TextureProbe() {
        if (program2D_) gl().glDeleteProgram(program2D_);
        if (programCube_) gl().glDeleteProgram(programCube_);
    }

    backend::HeadlessHarness& harness() { return h_; }
    backend::GL20& gl() { return *backend::Ruv::gl; }
    bool hasEtc1() { return backend::Ruv::graphics->supportsExtension(u"GL_OES_compressed_ETC1_RGB8_texture"); }

    // RGBA of level `level` of the 2D texture, drawn at its size (w >> level, h >> level).
    std::vector<uint8_t> read2D(int32_t texture, int32_t width, int32_t height, int32_t level = 0) {
        if (!program2D_) program2D_ = link(kFragment2D);
        return draw(program2D_, backend::GL20::GL_TEXTURE_2D, texture, width, height, level, -1);
    }

    // RGBA of face (0 = +X ... 5 = -Z) of the cube map, texel row 0 first.
    std::vector<uint8_t> readFace(int32_t texture, int32_t face, int32_t size, int32_t level = 0) {
        if (!programCube_) programCube_ = link(kFragmentCube);
        return draw(programCube_, backend::GL20::GL_TEXTURE_CUBE_MAP, texture, size, size, level, face);
    }

private:
    static constexpr const char* kVertex =
        "attribute vec2 a_pos;\n"
        "attribute vec2 a_st;\n"
        "varying vec2 v_st;\n"
        "void main() { v_st = a_st; gl_Position = vec4(a_pos, 0.0, 1.0); }\n";
    static constexpr const char* kFragment2D =
        "precision mediump float;\n"
        "varying vec2 v_st;\n"
        "uniform sampler2D u_tex;\n"
        "uniform int u_face;\n"
        "void main() { gl_FragColor = texture2D(u_tex, v_st); }\n";
    // Face selection as the GL defines it: s and t across the face from the direction.
    static constexpr const char* kFragmentCube =
        "precision highp float;\n"
        "varying vec2 v_st;\n"
        "uniform samplerCube u_tex;\n"
        "uniform int u_face;\n"
        "void main() {\n"
        "  float sc = 2.0 * v_st.x - 1.0; float tc = 2.0 * v_st.y - 1.0;\n"
        "  vec3 d;\n"
        "  if (u_face == 0) d = vec3(1.0, -tc, -sc);\n"
        "  else if (u_face == 1) d = vec3(-1.0, -tc, sc);\n"
        "  else if (u_face == 2) d = vec3(sc, 1.0, tc);\n"
        "  else if (u_face == 3) d = vec3(sc, -1.0, -tc);\n"
        "  else if (u_face == 4) d = vec3(sc, -tc, 1.0);\n"
        "  else d = vec3(-sc, -tc, -1.0);\n"
        "  gl_FragColor = textureCube(u_tex, d);\n"
        "}\n";

    int32_t link(const char* fragment) {
        int32_t vs = compile(backend::GL20::GL_VERTEX_SHADER, kVertex);
        int32_t fs = compile(backend::GL20::GL_FRAGMENT_SHADER, fragment);
        int32_t p = gl().glCreateProgram();
        gl().glAttachShader(p, vs);
        gl().glAttachShader(p, fs);
        gl().glBindAttribLocation(p, 0, u"a_pos");
        gl().glBindAttribLocation(p, 1, u"a_st");
        gl().glLinkProgram(p);
        gl().glDeleteShader(vs);
        gl().glDeleteShader(fs);
        int32_t status = 0;
        backend::Buffer out(backend::Buffer::Kind::Int, &status, 1);
        gl().glGetProgramiv(p, backend::GL20::GL_LINK_STATUS, &out);
        if (!status) ADD_FAILURE() << gl().glGetProgramInfoLog(p).toUtf8();
        return p;
    }

    int32_t compile(int32_t type, const char* source) {
        int32_t s = gl().glCreateShader(type);
        gl().glShaderSource(s, String(source));
        gl().glCompileShader(s);
        return s;
    }

    std::vector<uint8_t> draw(int32_t program, int32_t target, int32_t texture, int32_t width, int32_t height,
                              int32_t level, int32_t face) {
        int32_t w = std::max(1, width >> level), hgt = std::max(1, height >> level);
        auto& g = gl();
        g.glBindFramebuffer(backend::GL20::GL_FRAMEBUFFER, 0);
        g.glViewport(0, 0, w, hgt);
        g.glDisable(backend::GL20::GL_BLEND);
        g.glClearColor(0, 0, 0, 0);
        g.glClear(backend::GL20::GL_COLOR_BUFFER_BIT);
        g.glUseProgram(program);
        g.glActiveTexture(backend::GL20::GL_TEXTURE0);
        g.glBindTexture(target, texture);
        // A drawn level of size w x h selects exactly mip level `level`.
        g.glTexParameteri(target, backend::GL20::GL_TEXTURE_MIN_FILTER,
                          level > 0 ? backend::GL20::GL_NEAREST_MIPMAP_NEAREST : backend::GL20::GL_NEAREST);
        g.glTexParameteri(target, backend::GL20::GL_TEXTURE_MAG_FILTER, backend::GL20::GL_NEAREST);
        g.glTexParameteri(target, backend::GL20::GL_TEXTURE_WRAP_S, backend::GL20::GL_CLAMP_TO_EDGE);
        g.glTexParameteri(target, backend::GL20::GL_TEXTURE_WRAP_T, backend::GL20::GL_CLAMP_TO_EDGE);
        g.glUniform1i(g.glGetUniformLocation(program, u"u_tex"), 0);
        int32_t faceLocation = g.glGetUniformLocation(program, u"u_face");
        if (faceLocation >= 0) g.glUniform1i(faceLocation, face);
        static const float quad[] = {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, 1, 1, 1};
        backend::Buffer vertices(backend::Buffer::Kind::Float, const_cast<float*>(quad), 16);
        g.glBindBuffer(backend::GL20::GL_ARRAY_BUFFER, 0);
        g.glEnableVertexAttribArray(0);
        g.glEnableVertexAttribArray(1);
        vertices.position(0);
        g.glVertexAttribPointer(0, 2, backend::GL20::GL_FLOAT, false, 16, &vertices);
        vertices.position(2);
        g.glVertexAttribPointer(1, 2, backend::GL20::GL_FLOAT, false, 16, &vertices);
        g.glDrawArrays(backend::GL20::GL_TRIANGLE_STRIP, 0, 4);
        g.glDisableVertexAttribArray(0);
        g.glDisableVertexAttribArray(1);
        g.glBindTexture(target, 0);
        EXPECT_EQ(g.glGetError(), 0);
        return h_.readPixels(0, 0, w, hgt);
    }

    backend::HeadlessHarness h_;
    int32_t program2D_ = 0;
    int32_t programCube_ = 0;
};

// A file of tests/data/graphics/compressed (written by tools/make_compressed_textures.py).
inline Ref<backend::FileHandle> compressedFile(const std::string& name) {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    return make<backend::FileHandle>(
        String::fromUtf8(std::string(root ? root : ".") + "/tests/data/graphics/compressed/" + name));
}

// The pixel formula of the generated KTX files.
inline std::array<uint8_t, 4> ktxPixel(int x, int y, int level, int face) {
    return {uint8_t((x * 50 + level * 20) & 255), uint8_t((y * 50 + face * 30) & 255),
            uint8_t((face * 40 + level * 60 + 10) & 255), 255};
}

// The message of the RuvRuntimeException f throws, or "" when it throws none.
template <class F>
std::string runtimeMessage(F&& f) {
    try {
        f();
    } catch (const RuvRuntimeException& e) {
        return e.getMessage().toUtf8();
    }
    return "";
}

// Makes the running graphics deny ETC1 for the scope.
class WithoutEtc1 {
public:
    explicit WithoutEtc1(backend::HeadlessHarness& h) : graphics_(h.graphics()) {
        graphics_.supportsExtension(u"none");  // fetches the real list first
        saved_ = graphics_.extensions;
        graphics_.extensions = saved_.replace(String(u"GL_OES_compressed_ETC1_RGB8_texture"), String(u"-"));
    }
    ~WithoutEtc1() { graphics_.extensions = saved_; }

private:
    backend::IOSGraphics& graphics_;
    String saved_;
};

// Runs body(withEtc1) with the GL's ETC1 support (when it has it), then with the
// extension hidden so that ETC1 data is decoded on the CPU.
template <class Body>
void withAndWithoutEtc1(TextureProbe& probe, Body body) {
    for (bool withEtc1 : {true, false}) {
        if (withEtc1 && !probe.hasEtc1()) continue;
        SCOPED_TRACE(withEtc1 ? "GL ETC1" : "CPU decoding");
        std::optional<WithoutEtc1> hide;
        if (!withEtc1) hide.emplace(probe.harness());
        body(withEtc1);
    }
}

// RGB of an RGBA read-back.
inline std::vector<uint8_t> rgbOf(const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out;
    out.reserve(rgba.size() / 4 * 3);
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) out.insert(out.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return out;
}

}  // namespace ruv::test
