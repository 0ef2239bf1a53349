#pragma once
// Mesh and vertex store tests: a headless application (GL ES 2.0 or 3.0), a program
// that draws positions in clip space with a packed or float colour, pixel read-back,
// and a recording GL swapped in for call-order checks.

#include "engine/backend_ios/core/RecordingGL.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/GLErrorCheck.h"
#include "tests/support/NullListener.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <string>
#include <vector>

namespace ruv::test {

inline backend::IOSApplicationConfiguration meshConfig(bool gl30) {
    backend::IOSApplicationConfiguration config;
    config.useGL30 = gl30;
    return config;
}

struct MeshGL {
    backend::HeadlessHarness harness;

    explicit MeshGL(bool gl30 = false) : harness(make<NullListener>(), meshConfig(gl30)) {
        harness.launch();
        harness.step();
        GLErrorCheck::install();
    }

    int32_t width() { return harness.graphics().getBackBufferWidth(); }
    int32_t height() { return harness.graphics().getBackBufferHeight(); }

    void clear() {
        backend::Ruv::gl->glClearColor(0, 0, 0, 1);
        backend::Ruv::gl->glClear(backend::GL20::GL_COLOR_BUFFER_BIT);
    }

    // RGBA8888 at the centre of the cell (cx, cy) of a cols x rows grid (y up).
    uint32_t cell(int32_t cx, int32_t cy, int32_t cols = 2, int32_t rows = 2) {
        int32_t x = (2 * cx + 1) * width() / (2 * cols), y = (2 * cy + 1) * height() / (2 * rows);
        auto b = harness.readPixels(x, y, 1, 1);
        return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
    }
};

// Positions (2 or 3 floats) and a colour; a_offset moves instanced copies.
inline Ref<graphics::ShaderProgram> colorShader(bool instanced = false) {
    String vertex = String(instanced ? "attribute vec2 a_offset;\n" : "") +
                    "attribute vec4 a_position;\n"
                    "attribute vec4 a_color;\n"
                    "varying vec4 v_color;\n"
                    "void main() {\n"
                    "  v_color = a_color;\n" +
                    (instanced ? "  gl_Position = a_position + vec4(a_offset, 0.0, 0.0);\n"
                               : "  gl_Position = a_position;\n") +
                    "}\n";
    String fragment =
        "precision mediump float;\n"
        "varying vec4 v_color;\n"
        "void main() { gl_FragColor = v_color; }\n";
    auto shader = make<graphics::ShaderProgram>(vertex, fragment);
    if (!shader->isCompiled()) throw RuvRuntimeException(shader->getLog());
    return shader;
}

// Vertices (x, y, packed colour) of the axis-aligned rectangle, as two triangles
// (6 vertices) or as 4 corners for indices {0, 1, 2, 2, 3, 0}.
inline std::vector<float> rectVertices(float x0, float y0, float x1, float y1, uint32_t rgba, bool corners) {
    float c = graphics::Color::toFloatBits(int32_t(rgba >> 24), int32_t(rgba >> 16 & 255), int32_t(rgba >> 8 & 255),
                                           int32_t(rgba & 255));
    std::vector<float> quad = {x0, y0, c, x1, y0, c, x1, y1, c, x0, y1, c};
    if (corners) return quad;
    std::vector<float> tris;
    for (int i : {0, 1, 2, 2, 3, 0}) tris.insert(tris.end(), quad.begin() + i * 3, quad.begin() + i * 3 + 3);
    return tris;
}

// Swaps a recording GL in for Ruv::gl / gl20 (and gl30 when asked) for the scope.
struct Recording {
    backend::RecordingGL gl;
    backend::GL20* oldGl = backend::Ruv::gl;
    backend::GL20* oldGl20 = backend::Ruv::gl20;
    backend::GL30* oldGl30 = backend::Ruv::gl30;
    explicit Recording(bool gl30 = false) {
        backend::Ruv::gl = backend::Ruv::gl20 = &gl;
        // Not a conditional expression: GCC 12 misreads the virtual-base conversion in one.
        backend::Ruv::gl30 = nullptr;
        if (gl30) backend::Ruv::gl30 = &gl;
    }
    ~Recording() {
        backend::Ruv::gl = oldGl;
        backend::Ruv::gl20 = oldGl20;
        backend::Ruv::gl30 = oldGl30;
    }
    size_t count(const std::string& prefix) const {
        return static_cast<size_t>(std::count_if(gl.calls.begin(), gl.calls.end(),
                                                 [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
    // The calls that start with one of the prefixes, in order.
    std::vector<std::string> only(std::initializer_list<const char*> prefixes) const {
        std::vector<std::string> out;
        for (auto& c : gl.calls)
            for (auto* p : prefixes)
                if (c.rfind(p, 0) == 0) {
                    out.push_back(c);
                    break;
                }
        return out;
    }
    void reset() { gl.calls.clear(); }
};

}  // namespace ruv::test

namespace ruv::test {
// The message of the engine error f throws.
template <class F>
std::string messageOf(F&& f) {
    try {
        f();
    } catch (const Throwable& e) {
        return e.getMessage().toUtf8();
    }
    return "(nothing thrown)";
}

inline std::string hexOf(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%08X", v);
    return b;
}
}  // namespace ruv::test
