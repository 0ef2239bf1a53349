#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/Coverage.h"

#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/PixelWrites.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/DrawHook.h"
#include "engine/graphics/VertexAttribute.h"
#include "engine/graphics/VertexAttributes.h"
#include "engine/graphics/glutils/TexelAlpha.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/math/Affine2.h"
#include "engine/math/MathUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace ruv::g2d {

using backend::GL20;
using backend::Ruv;
using graphics::ShaderProgram;
using graphics::VertexAttribute;
using graphics::VertexAttributes;

#define RUV_BATCH_INLINE [[gnu::always_inline]] inline
// gcc's straight-line vectoriser packs a turned quad's twenty floats into five vectors
// with fifteen shuffles, which cost more than twenty plain stores (an upright quad's
// few distinct values pack cheaply and keep it).
#if defined(__GNUC__) && !defined(__clang__)
#define RUV_BATCH_PLAIN_STORES __attribute__((optimize("no-tree-slp-vectorize")))
#else
#define RUV_BATCH_PLAIN_STORES
#endif

struct SpriteBatch::Corners {
    float x1, y1, x2, y2, x3, y3, x4, y4;
};
struct SpriteBatch::Coords {
    float u1, v1, u2, v2, u3, v3, u4, v4;
};

namespace {

constexpr int32_t kMaxSize = 8191;
constexpr int32_t kQuadFloats = 20;
// Vertex arrays of at most this many quads (a nine-patch's nine) are told opaque quad by quad.
constexpr int32_t kMixedQuads = 9;

const String& projTransName() {
    static const String name(u"u_projTrans");
    return name;
}

const String& textureName() {
    static const String name(u"u_texture");
    return name;
}

// A quad's corners and texture coordinates travel as plain scalars (structs the
// compiler keeps in registers) and are stored in vertex order in one place: staging
// them in arrays made the compiler store single floats and reload them as vectors,
// which stalls.
using Corners = SpriteBatch::Corners;
using Coords = SpriteBatch::Coords;

// The corners of a quad placed at (x, y), scaled and turned (degrees) about its origin.
RUV_BATCH_INLINE Corners transformedCorners(float x, float y, float originX, float originY, float width, float height,
                                            float scaleX, float scaleY, float rotation) {
    const float worldOriginX = x + originX;
    const float worldOriginY = y + originY;
    // A scale of 1 multiplies exactly: no branch for it.
    const float fx = -originX * scaleX;
    const float fy = -originY * scaleY;
    const float fx2 = (width - originX) * scaleX;
    const float fy2 = (height - originY) * scaleY;
    float x1, y1, x2, y2, x3, y3, x4, y4;
    if (rotation != 0) {
        const float cos = math::MathUtils::cosDeg(rotation);
        const float sin = math::MathUtils::sinDeg(rotation);
        x1 = cos * fx - sin * fy;
        y1 = sin * fx + cos * fy;
        x2 = cos * fx - sin * fy2;
        y2 = sin * fx + cos * fy2;
        x3 = cos * fx2 - sin * fy2;
        y3 = sin * fx2 + cos * fy2;
        x4 = x1 + (x3 - x2);
        y4 = y3 - (y2 - y1);
    } else {
        x1 = fx;
        y1 = fy;
        x2 = fx;
        y2 = fy2;
        x3 = fx2;
        y3 = fy2;
        x4 = fx2;
        y4 = fy;
    }
    return {x1 + worldOriginX, y1 + worldOriginY, x2 + worldOriginX, y2 + worldOriginY,
            x3 + worldOriginX, y3 + worldOriginY, x4 + worldOriginX, y4 + worldOriginY};
}

RUV_BATCH_INLINE Corners rectangleCorners(float x, float y, float width, float height) {
    const float fx2 = x + width;
    const float fy2 = y + height;
    return {x, y, x, fy2, fx2, fy2, fx2, y};
}

// Vertex 1 (u, v), 2 (u, v2), 3 (u2, v2), 4 (u2, v).
RUV_BATCH_INLINE Coords uprightCoords(float u, float v, float u2, float v2) { return {u, v, u, v2, u2, v2, u2, v}; }

}  // namespace

SpriteBatch::SpriteBatch() : SpriteBatch(1000, nullptr) {}

SpriteBatch::SpriteBatch(int32_t size) : SpriteBatch(size, nullptr) {}

SpriteBatch::SpriteBatch(int32_t size, const Ref<ShaderProgram>& defaultShader) {
    // 8191 quads use vertex numbers up to 32763, the most a 16-bit index holds.
    if (size > kMaxSize) throw ArgumentError(u"Can't have more than 8191 sprites per batch: " + num::toString(size));
    // No room at all would write past the array (and loop forever on raw vertices).
    if (size < 1) throw ArgumentError(u"size must be at least 1: " + num::toString(size));

    const Mesh::VertexDataType type =
        Ruv::gl30 != nullptr ? Mesh::VertexDataType::VertexBufferObjectWithVAO : defaultVertexDataType;
    mesh = make<Mesh>(type, false, size * 4, size * 6,
                      make<VertexAttribute>(VertexAttributes::Usage::Position, 2, ShaderProgram::POSITION_ATTRIBUTE),
                      make<VertexAttribute>(VertexAttributes::Usage::ColorPacked, 4, ShaderProgram::COLOR_ATTRIBUTE),
                      make<VertexAttribute>(VertexAttributes::Usage::TexCoords, 2,
                                            String(ShaderProgram::TEXCOORD_ATTRIBUTE) + u"0"));
    try {
        if (Ruv::graphics == nullptr) throw NullPointerError(u"Ruv.graphics is not set.");
        projectionMatrix.setToOrtho2D(0, 0, static_cast<float>(Ruv::graphics->getBackBufferWidth()),
                                      static_cast<float>(Ruv::graphics->getBackBufferHeight()));

        vertices.assign(static_cast<size_t>(size) * kQuadFloats, 0.0f);

        std::vector<int16_t> indices(static_cast<size_t>(size) * 6);
        for (int32_t i = 0, j = 0; i < size * 6; i += 6, j += 4) {
            indices[i] = static_cast<int16_t>(j);
            indices[i + 1] = static_cast<int16_t>(j + 1);
            indices[i + 2] = static_cast<int16_t>(j + 2);
            indices[i + 3] = static_cast<int16_t>(j + 2);
            indices[i + 4] = static_cast<int16_t>(j + 3);
            indices[i + 5] = static_cast<int16_t>(j);
        }
        mesh->setIndices(indices);

        if (defaultShader) {
            shader = defaultShader;
        } else {
            shader = createDefaultShader();
            ownsShader = true;
        }
        updateBlendRule();
    } catch (...) {
        // A failed construction leaves no mesh behind in the managed list.
        mesh->dispose();
        throw;
    }
}

// A copy held back from the frame may be drawn by this batch: it goes down first.
SpriteBatch::~SpriteBatch() {
    if (backend::beforePixelAccess) backend::beforePixelAccess();
}

const char16_t* SpriteBatch::defaultVertexShader() noexcept {
    return
        u"attribute vec4 a_position;\n"
        u"attribute vec4 a_color;\n"
        u"attribute vec2 a_texCoord0;\n"
        u"uniform mat4 u_projTrans;\n"
        u"varying vec4 v_color;\n"
        u"varying vec2 v_texCoords;\n"
        u"\n"
        u"void main()\n"
        u"{\n"
        u"   v_color = a_color;\n"
        u"   v_color.a = v_color.a * (255.0/254.0);\n"
        u"   v_texCoords = a_texCoord0;\n"
        u"   gl_Position =  u_projTrans * a_position;\n"
        u"}\n";
}

namespace {
// The first lines of the colour-taking fragment programs: low precision on GL ES.
constexpr const char16_t* kFragmentHead =
    u"#ifdef GL_ES\n"
    u"#define LOWP lowp\n"
    u"precision mediump float;\n"
    u"#else\n"
    u"#define LOWP \n"
    u"#endif\n";
}  // namespace

Ref<ShaderProgram> SpriteBatch::createDefaultShader() {
    const String vertexShader = defaultVertexShader();
    const String fragmentShader = String(kFragmentHead) +
        u"varying LOWP vec4 v_color;\n"
        u"varying vec2 v_texCoords;\n"
        u"uniform sampler2D u_texture;\n"
        u"void main()\n"
        u"{\n"
        u"  gl_FragColor = v_color * texture2D(u_texture, v_texCoords);\n"
        u"}";
    auto program = make<ShaderProgram>(vertexShader, fragmentShader);
    if (!program->isCompiled()) {
        const String log = program->getLog();
        // Nobody else gets the program: its GL objects go now.
        program->dispose();
        throw ArgumentError(u"Error compiling shader: " + log);
    }
    return program;
}

namespace {
// A twin program, or none when it does not compile. Disposing the failed one unbinds
// every program; the one bound before (the batch's own, mid-draw) is bound again.
Ref<ShaderProgram> twinOrNone(const String& vertexShader, const String& fragmentShader) {
    auto program = make<ShaderProgram>(vertexShader, fragmentShader);
    if (program->isCompiled()) return program;
    GL20& gl = *Ruv::gl;
    const Ref<backend::Buffer> bound = backend::Buffer::allocate(backend::Buffer::Kind::Int, 16);
    gl.glGetIntegerv(GL20::GL_CURRENT_PROGRAM, bound.get());
    program->dispose();
    gl.glUseProgram(static_cast<const int32_t*>(bound->address())[0]);
    return nullptr;
}
}  // namespace

// The default vertex program with a fragment program that only samples; none when it
// does not compile (a shortcut only: without it every quad takes the default).
Ref<ShaderProgram> SpriteBatch::createPlainShader() {
    const String fragmentShader =
        u"#ifdef GL_ES\n"
        u"precision mediump float;\n"
        u"#endif\n"
        u"varying vec2 v_texCoords;\n"
        u"uniform sampler2D u_texture;\n"
        u"void main()\n"
        u"{\n"
        u"  gl_FragColor = texture2D(u_texture, v_texCoords);\n"
        u"}";
    return twinOrNone(String(defaultVertexShader()), fragmentShader);
}

// The default programs with the alpha as the only colour value: the same pixels for
// vertices whose red, green and blue are 1 (each product by 1 is exact); none when it
// does not compile.
Ref<ShaderProgram> SpriteBatch::createFadeShader() {
    const String vertexShader =
        u"attribute vec4 a_position;\n"
        u"attribute vec4 a_color;\n"
        u"attribute vec2 a_texCoord0;\n"
        u"uniform mat4 u_projTrans;\n"
        u"varying float v_alpha;\n"
        u"varying vec2 v_texCoords;\n"
        u"\n"
        u"void main()\n"
        u"{\n"
        u"   v_alpha = a_color.a * (255.0/254.0);\n"
        u"   v_texCoords = a_texCoord0;\n"
        u"   gl_Position =  u_projTrans * a_position;\n"
        u"}\n";
    const String fragmentShader = String(kFragmentHead) +
        u"varying LOWP float v_alpha;\n"
        u"varying vec2 v_texCoords;\n"
        u"uniform sampler2D u_texture;\n"
        u"void main()\n"
        u"{\n"
        u"  vec4 texel = texture2D(u_texture, v_texCoords);\n"
        u"  gl_FragColor = vec4(texel.rgb, v_alpha * texel.a);\n"
        u"}";
    return twinOrNone(vertexShader, fragmentShader);
}

// The default programs with the colour taken from a triangle's last vertex instead of
// interpolated: the same pixels for quads whose four vertices share one colour, and the
// rasteriser interpolates two values a pixel instead of six. Flat values need GLSL ES
// 3.00; none on a context without it.
Ref<ShaderProgram> SpriteBatch::createFlatShader() {
    // The default vertex program in GLSL ES 3.00's words, its colour flat.
    const String vertexShader = String(u"#version 300 es\n") +
        String(defaultVertexShader())
            .replace(u"attribute ", u"in ")
            .replace(u"varying vec4 v_color", u"flat out vec4 v_color")
            .replace(u"varying ", u"out ");
    const String fragmentShader =
        u"#version 300 es\n"
        u"precision mediump float;\n"
        u"flat in lowp vec4 v_color;\n"
        u"in vec2 v_texCoords;\n"
        u"uniform sampler2D u_texture;\n"
        u"out vec4 fragColor;\n"
        u"void main()\n"
        u"{\n"
        u"  fragColor = v_color * texture(u_texture, v_texCoords);\n"
        u"}";
    return twinOrNone(vertexShader, fragmentShader);
}

void SpriteBatch::begin() {
    if (drawing) throw StateError(u"SpriteBatch.end must be called before begin.");
    renderCalls = 0;
    opaqueRun = false;
    updateBlendRule();
    Ruv::gl->glDepthMask(false);
    bindProgram();
    applyMatrices();
    drawing = true;
}

void SpriteBatch::end() {
    if (!drawing) throw StateError(u"SpriteBatch.begin must be called before end.");
    if (idx > 0) flush();
    lastTexture = nullptr;
    drawing = false;
    GL20& gl = *Ruv::gl;
    gl.glDepthMask(true);
    if (isBlendingEnabled()) gl.glDisable(GL20::GL_BLEND);
}

namespace {
// A packed colour's alpha byte is 0xfe at most (the shader reads 0xfe as 1).
bool opaquePacked(float packed) { return (static_cast<uint32_t>(num::floatToRawIntBits(packed)) >> 24) == 0xfe; }
bool clearPacked(float packed) { return (static_cast<uint32_t>(num::floatToRawIntBits(packed)) >> 24) == 0; }
}  // namespace

bool SpriteBatch::verticesClear(const float* quads, int32_t count) const {
    if (count <= 0) return false;
    for (int32_t i = 2; i < count; i += 5)
        if (!clearPacked(quads[i])) return false;
    return true;
}

[[gnu::noinline]] bool SpriteBatch::skipsSlow(const Ref<Texture>& texture) const {
    if (!drawing) throw StateError(u"SpriteBatch.begin must be called before draw.");
    if (!texture) throw NullPointerError(u"texture cannot be null.");
    return true;
}

void SpriteBatch::setColor(const Color& tint) {
    color.set(tint);
    colorPacked = tint.toFloatBits();
    opaqueColor = opaquePacked(colorPacked);
    clearColor = mayTrim && clearPacked(colorPacked);
}

void SpriteBatch::setColor(float r, float g, float b, float a) {
    color.set(r, g, b, a);
    colorPacked = color.toFloatBits();
    opaqueColor = opaquePacked(colorPacked);
    clearColor = mayTrim && clearPacked(colorPacked);
}

void SpriteBatch::setPackedColor(float packedColor) {
    Color::abgr8888ToColor(color, packedColor);
    colorPacked = packedColor;
    opaqueColor = opaquePacked(colorPacked);
    clearColor = mayTrim && clearPacked(colorPacked);
}

void SpriteBatch::updateBlendRule() {
    // Blending an opaque source over anything gives the source (colour and alpha) only
    // for these functions, and only our own shader is known to pass alpha through.
    const bool sourceAlpha = blendSrcFunc == GL20::GL_SRC_ALPHA || blendSrcFunc == GL20::GL_ONE;
    const bool sourceAlphaA = blendSrcFuncAlpha == GL20::GL_SRC_ALPHA || blendSrcFuncAlpha == GL20::GL_ONE;
    mayDropBlending = !blendingDisabled && ownsShader && !customShader && sourceAlpha && sourceAlphaA &&
                      blendDstFunc == GL20::GL_ONE_MINUS_SRC_ALPHA && blendDstFuncAlpha == GL20::GL_ONE_MINUS_SRC_ALPHA;
    if (!mayDropBlending) opaqueRun = false;
    // A clear source (alpha 0, whatever its colour) leaves the destination as it is only
    // when the colour is weighed by the source's alpha and the destination kept.
    const bool keepsDst = blendDstFunc == GL20::GL_ONE_MINUS_SRC_ALPHA || blendDstFunc == GL20::GL_ONE;
    const bool keepsDstA = blendDstFuncAlpha == GL20::GL_ONE_MINUS_SRC_ALPHA || blendDstFuncAlpha == GL20::GL_ONE;
    const bool clearSourceA = blendSrcFuncAlpha == GL20::GL_SRC_ALPHA || blendSrcFuncAlpha == GL20::GL_ONE ||
                              blendSrcFuncAlpha == GL20::GL_ZERO;
    // Our own shader passes a clear texel or colour on as clear; so does a custom one
    // that says so.
    const bool clearStaysClear = customShader ? customShader->clearSourceStaysClear : ownsShader;
    mayTrim = leaveOutClearFill && !blendingDisabled && clearStaysClear && blendSrcFunc == GL20::GL_SRC_ALPHA &&
              keepsDst && keepsDstA && clearSourceA;
    clearColor = mayTrim && clearPacked(colorPacked);
}

RUV_BATCH_INLINE void SpriteBatch::blendAs(bool opaque) {
    if (opaque == opaqueRun) [[likely]] return;
    flush();
    opaqueRun = opaque;
}

bool SpriteBatch::textureOpaque(const Texture& texture) const {
    const auto& alpha = texture.getTexelAlpha();
    return alpha && alpha->wholeOpaque();
}

namespace {
// The texels [first, last) of one axis that sampling [a, b] (in texels) may read: one
// more on each side for linear filtering. False when they leave the texture and the
// wrap does not clamp.
bool sampledSpan(float a, float b, int32_t size, const graphics::TextureWrap* wrap, int32_t& first, int32_t& last) {
    float lo = std::min(a, b), hi = std::max(a, b);
    if (!(lo >= -2.0f && hi <= static_cast<float>(size) + 2.0f)) {
        if (wrap != &graphics::TextureWrap::ClampToEdge || std::isnan(lo) || std::isnan(hi)) return false;
        lo = std::clamp(lo, -2.0f, static_cast<float>(size) + 2.0f);
        hi = std::clamp(hi, -2.0f, static_cast<float>(size) + 2.0f);
    }
    first = static_cast<int32_t>(std::floor(lo)) - 1;
    last = static_cast<int32_t>(std::ceil(hi)) + 1;
    if ((first < 0 || last > size) && wrap != &graphics::TextureWrap::ClampToEdge) return false;
    return true;
}
}  // namespace

bool SpriteBatch::regionOpaque(const TextureRegion& region) const {
    Texture& texture = *region.texture;
    const auto& alpha = texture.getTexelAlpha();
    if (!alpha) return false;
    if (alpha->wholeOpaque()) return true;
    TextureRegion::OpaqueNote& note = region.opaqueNote;
    const graphics::TextureFilter* minFilter = texture.getMinFilter();
    const graphics::TextureWrap* uWrap = texture.getUWrap();
    const graphics::TextureWrap* vWrap = texture.getVWrap();
    if (note.serial == alpha->serial() && note.u == region.u && note.v == region.v && note.u2 == region.u2 &&
        note.v2 == region.v2 && note.minFilter == minFilter && note.uWrap == uWrap && note.vWrap == vWrap)
        return note.opaque;
    bool opaque = false;
    int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    // Smaller mip levels mix texels from further away: only a wholly opaque picture.
    const float w = static_cast<float>(alpha->width()), h = static_cast<float>(alpha->height());
    if (!minFilter->isMipMap() && sampledSpan(region.u * w, region.u2 * w, alpha->width(), uWrap, x0, x1) &&
        sampledSpan(region.v * h, region.v2 * h, alpha->height(), vWrap, y0, y1))
        opaque = alpha->opaque(x0, y0, x1, y1);
    note = {alpha->serial(), region.u, region.v, region.u2, region.v2, minFilter, uWrap, vWrap, opaque};
    return opaque;
}

namespace {
// Whether one quad's colour alpha is 1 at every corner and every texel it samples is
// opaque (`alpha` is the texture's record, known).
bool quadOpaque(const graphics::Texture& texture, const graphics::TexelAlpha& alpha, const float* quad) {
    float u0 = quad[3], u1 = u0, v0 = quad[4], v1 = v0;
    for (int32_t i = 0; i < 4; ++i) {
        if (!opaquePacked(quad[i * 5 + 2])) return false;
        u0 = std::min(u0, quad[i * 5 + 3]), u1 = std::max(u1, quad[i * 5 + 3]);
        v0 = std::min(v0, quad[i * 5 + 4]), v1 = std::max(v1, quad[i * 5 + 4]);
    }
    if (alpha.wholeOpaque()) return true;
    if (texture.getMinFilter()->isMipMap()) return false;
    const float w = static_cast<float>(alpha.width()), h = static_cast<float>(alpha.height());
    int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    return sampledSpan(u0 * w, u1 * w, alpha.width(), texture.getUWrap(), x0, x1) &&
           sampledSpan(v0 * h, v1 * h, alpha.height(), texture.getVWrap(), y0, y1) && alpha.opaque(x0, y0, x1, y1);
}

// Whether every quad of a run drawn with blending switched off is opaque: colour alpha 1
// and every texel it samples opaque (a background drawn unblended on purpose).
bool unblendedQuadsOpaque(const graphics::Texture& texture, const float* quads, int32_t count) {
    const auto& alpha = texture.getTexelAlpha();
    if (!alpha || count <= 0) return false;
    for (int32_t q = 0; q + kQuadFloats <= count; q += kQuadFloats)
        if (!quadOpaque(texture, *alpha, quads + q)) return false;
    return true;
}

// The texture coordinates of the texels [first, last) of an axis of `size`, one more on
// each side; false when they hold all of [lo, hi].
bool trimmedSpan(int32_t first, int32_t last, int32_t size, float lo, float hi, float& a, float& b) {
    const float s = static_cast<float>(size);
    a = static_cast<float>(first - 1) / s;
    b = static_cast<float>(last + 1) / s;
    return a > lo || b < hi;
}

// Trimming to the shown texels needs every texel a draw may read to lie in the picture:
// clamped at its edges, no smaller mip levels.
bool trimmable(const graphics::Texture& texture) {
    return texture.getUWrap() == &graphics::TextureWrap::ClampToEdge &&
           texture.getVWrap() == &graphics::TextureWrap::ClampToEdge && !texture.getMinFilter()->isMipMap();
}

// What a region's shown texels are, kept by the region's coordinates and the record
// they came from (so a note found for another region with the same ones is as good):
// regions are drawn every frame and the record's search runs per row. GL thread only.
struct TrimNote {
    uint64_t serial = 0;
    float u = 0, v = 0, u2 = 0, v2 = 0;
    bool trim = false;
    float tu0 = 0, tv0 = 0, tu1 = 0, tv1 = 0;
};
std::array<TrimNote, 512> trimNotes;
}  // namespace

bool SpriteBatch::regionTrim(const TextureRegion& region, float& tu0, float& tv0, float& tu1, float& tv1) const {
    const Texture& texture = *region.texture;
    const auto& alpha = texture.getTexelAlpha();
    if (!alpha || alpha->wholeOpaque() || !trimmable(texture)) return false;
    TrimNote& note = trimNotes[(reinterpret_cast<uintptr_t>(&region) >> 4) % trimNotes.size()];
    if (note.serial != alpha->serial() || note.u != region.u || note.v != region.v || note.u2 != region.u2 ||
        note.v2 != region.v2) {
        note = {alpha->serial(), region.u, region.v, region.u2, region.v2};
        const float ulo = std::min(region.u, region.u2), uhi = std::max(region.u, region.u2);
        const float vlo = std::min(region.v, region.v2), vhi = std::max(region.v, region.v2);
        if (ulo >= 0 && vlo >= 0 && uhi <= 1 && vhi <= 1) {
            const float w = static_cast<float>(alpha->width()), h = static_cast<float>(alpha->height());
            const int32_t sx0 = static_cast<int32_t>(std::floor(ulo * w)), sx1 = static_cast<int32_t>(std::ceil(uhi * w));
            const int32_t sy0 = static_cast<int32_t>(std::floor(vlo * h)), sy1 = static_cast<int32_t>(std::ceil(vhi * h));
            const graphics::TexelAlpha::Box shown = alpha->visible(sx0, sy0, sx1, sy1);
            if (shown.empty()) {
                note.trim = true;
            } else {
                const bool u = trimmedSpan(shown.x0, shown.x1, alpha->width(), ulo, uhi, note.tu0, note.tu1);
                const bool v = trimmedSpan(shown.y0, shown.y1, alpha->height(), vlo, vhi, note.tv0, note.tv1);
                note.trim = u || v;
            }
        }
    }
    if (!note.trim) return false;
    tu0 = note.tu0, tv0 = note.tv0, tu1 = note.tu1, tv1 = note.tv1;
    return true;
}

bool SpriteBatch::textureTrim(const Texture& texture, float& tu0, float& tv0, float& tu1, float& tv1) const {
    const auto& alpha = texture.getTexelAlpha();
    if (!alpha || alpha->wholeOpaque() || !trimmable(texture)) return false;
    const graphics::TexelAlpha::Box& shown = alpha->shownBounds();
    if (shown.empty()) {
        tu0 = tu1 = tv0 = tv1 = 0;
        return true;
    }
    const bool u = trimmedSpan(shown.x0, shown.x1, alpha->width(), 0, 1, tu0, tu1);
    const bool v = trimmedSpan(shown.y0, shown.y1, alpha->height(), 0, 1, tv0, tv1);
    return u || v;
}

namespace {
// Exact at both ends: a trimmed quad keeps its untrimmed sides to the bit.
RUV_BATCH_INLINE float lerp(float a, float b, float s) { return (1 - s) * a + s * b; }

// The share [a, b] of the way from `from` to `to` that lies in [lo, hi].
RUV_BATCH_INLINE void share(float lo, float hi, float from, float to, float& a, float& b) {
    const float d = to - from;
    if (!(d != 0)) {
        // A quad with no extent along this axis: kept or dropped whole.
        a = 0, b = (from >= lo && from <= hi) ? 1.0f : 0.0f;
        return;
    }
    float p = (lo - from) / d, q = (hi - from) / d;
    if (p > q) std::swap(p, q);
    a = std::max(p, 0.0f);
    b = std::min(q, 1.0f);
}
}  // namespace

// The quad's coordinates go u1 -> u3 from vertex 1 to 4 and v1 -> v2 from vertex 1 to 2
// (a parallelogram, as the draws make them): only the part whose coordinates lie in
// [tu0, tu1] x [tv0, tv1] is put, nothing when none does.
void SpriteBatch::putTrimmed(const Corners& p, const Coords& t, float tu0, float tv0, float tu1, float tv1) {
    if (!(tu0 < tu1) || !(tv0 < tv1)) return;
    float s0, s1, r0, r1;
    share(tu0, tu1, t.u1, t.u3, s0, s1);
    share(tv0, tv1, t.v1, t.v2, r0, r1);
    if (!(s0 < s1) || !(r0 < r1)) return;
    if (s0 == 0 && s1 == 1 && r0 == 0 && r1 == 1) return put(p, t);
    // The sides at r0 and r1 (from vertex 1's side to vertex 4's), then their ends.
    const float ax0 = lerp(p.x1, p.x2, r0), ay0 = lerp(p.y1, p.y2, r0), bx0 = lerp(p.x4, p.x3, r0), by0 = lerp(p.y4, p.y3, r0);
    const float ax1 = lerp(p.x1, p.x2, r1), ay1 = lerp(p.y1, p.y2, r1), bx1 = lerp(p.x4, p.x3, r1), by1 = lerp(p.y4, p.y3, r1);
    const Corners q{lerp(ax0, bx0, s0), lerp(ay0, by0, s0), lerp(ax1, bx1, s0), lerp(ay1, by1, s0),
                    lerp(ax1, bx1, s1), lerp(ay1, by1, s1), lerp(ax0, bx0, s1), lerp(ay0, by0, s1)};
    const float u0 = lerp(t.u1, t.u3, s0), u1 = lerp(t.u1, t.u3, s1);
    const float v0 = lerp(t.v1, t.v2, r0), v1 = lerp(t.v1, t.v2, r1);
    put(q, Coords{u0, v0, u0, v1, u1, v1, u1, v0});
}

RUV_BATCH_INLINE void SpriteBatch::putTexture(const Texture& texture, bool opaque, const Corners& p, const Coords& t) {
    float tu0, tv0, tu1, tv1;
    if (mayTrim && !opaque && textureTrim(texture, tu0, tv0, tu1, tv1)) return putTrimmed(p, t, tu0, tv0, tu1, tv1);
    put(p, t);
}

RUV_BATCH_INLINE void SpriteBatch::putRegionQuad(const TextureRegion& region, bool opaque, const Corners& p,
                                                 const Coords& t) {
    float tu0, tv0, tu1, tv1;
    if (mayTrim && !opaque && regionTrim(region, tu0, tv0, tu1, tv1)) return putTrimmed(p, t, tu0, tv0, tu1, tv1);
    put(p, t);
}

bool SpriteBatch::verticesOpaque(const Texture& texture, const float* quads, int32_t count) const {
    if (!textureOpaque(texture)) return false;
    for (int32_t i = 2; i < count; i += 5)
        if (!opaquePacked(quads[i])) return false;
    return true;
}

void SpriteBatch::prepareSlow(const Ref<Texture>& texture) {
    if (!drawing) throw StateError(u"SpriteBatch.begin must be called before draw.");
    if (!texture) throw NullPointerError(u"texture cannot be null.");
    if (texture.get() != lastTexture.get()) switchTexture(texture);
    else if (idx == static_cast<int32_t>(vertices.size())) flush();
}

// Every draw runs these two inline: an out-of-line call per quad cost as much as
// writing its vertices.
RUV_BATCH_INLINE bool SpriteBatch::ready(const Ref<Texture>& texture) const {
    return drawing && texture && texture.get() == lastTexture.get() && idx != static_cast<int32_t>(vertices.size());
}

RUV_BATCH_INLINE void SpriteBatch::prepare(const Ref<Texture>& texture) {
    if (ready(texture)) [[likely]] return;
    prepareSlow(texture);
}


RUV_BATCH_INLINE void SpriteBatch::put(const Corners& p, const Coords& t) {
    float* q = vertices.data() + idx;
    const float c = colorPacked;
    q[0] = p.x1, q[1] = p.y1, q[2] = c, q[3] = t.u1, q[4] = t.v1;
    q[5] = p.x2, q[6] = p.y2, q[7] = c, q[8] = t.u2, q[9] = t.v2;
    q[10] = p.x3, q[11] = p.y3, q[12] = c, q[13] = t.u3, q[14] = t.v3;
    q[15] = p.x4, q[16] = p.y4, q[17] = c, q[18] = t.u4, q[19] = t.v4;
    idx += kQuadFloats;
}

RUV_BATCH_INLINE Coords SpriteBatch::sourceCoords(int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
                                                  bool flipX, bool flipY) const {
    float u = static_cast<float>(srcX) * invTexWidth;
    float v = static_cast<float>(num::wadd(srcY, srcHeight)) * invTexHeight;
    float u2 = static_cast<float>(num::wadd(srcX, srcWidth)) * invTexWidth;
    float v2 = static_cast<float>(srcY) * invTexHeight;
    if (flipX) std::swap(u, u2);
    if (flipY) std::swap(v, v2);
    return uprightCoords(u, v, u2, v2);
}

void SpriteBatch::draw(const Ref<Texture>& texture, float x, float y, float originX, float originY, float width,
                       float height, float scaleX, float scaleY, float rotation, int32_t srcX, int32_t srcY,
                       int32_t srcWidth, int32_t srcHeight, bool flipX, bool flipY) {
    if (skips(texture)) return;
    prepare(texture);
    const bool opaque = mayDropBlending && opaqueColor && textureOpaque(*texture);
    blendAs(opaque);
    putTexture(*texture, opaque, transformedCorners(x, y, originX, originY, width, height, scaleX, scaleY, rotation),
        sourceCoords(srcX, srcY, srcWidth, srcHeight, flipX, flipY));
}

void SpriteBatch::draw(const Ref<Texture>& texture, float x, float y, float width, float height, int32_t srcX,
                       int32_t srcY, int32_t srcWidth, int32_t srcHeight, bool flipX, bool flipY) {
    if (skips(texture)) return;
    prepare(texture);
    const bool opaque = mayDropBlending && opaqueColor && textureOpaque(*texture);
    blendAs(opaque);
    putTexture(*texture, opaque, rectangleCorners(x, y, width, height), sourceCoords(srcX, srcY, srcWidth, srcHeight, flipX, flipY));
}

void SpriteBatch::draw(const Ref<Texture>& texture, float x, float y, int32_t srcX, int32_t srcY, int32_t srcWidth,
                       int32_t srcHeight) {
    if (skips(texture)) return;
    prepare(texture);
    const bool opaque = mayDropBlending && opaqueColor && textureOpaque(*texture);
    blendAs(opaque);
    putTexture(*texture, opaque, rectangleCorners(x, y, static_cast<float>(srcWidth), static_cast<float>(srcHeight)),
        sourceCoords(srcX, srcY, srcWidth, srcHeight, false, false));
}

void SpriteBatch::draw(const Ref<Texture>& texture, float x, float y, float width, float height, float u, float v,
                       float u2, float v2) {
    if (skips(texture)) return;
    prepare(texture);
    const bool opaque = mayDropBlending && opaqueColor && textureOpaque(*texture);
    blendAs(opaque);
    putTexture(*texture, opaque, rectangleCorners(x, y, width, height), uprightCoords(u, v, u2, v2));
}

void SpriteBatch::draw(const Ref<Texture>& texture, float x, float y) {
    if (!drawing) throw StateError(u"SpriteBatch.begin must be called before draw.");
    if (!texture) throw NullPointerError(u"texture cannot be null.");
    draw(texture, x, y, static_cast<float>(texture->getWidth()), static_cast<float>(texture->getHeight()));
}

void SpriteBatch::draw(const Ref<Texture>& texture, float x, float y, float width, float height) {
    if (skips(texture)) return;
    prepare(texture);
    const bool opaque = mayDropBlending && opaqueColor && textureOpaque(*texture);
    blendAs(opaque);
    putTexture(*texture, opaque, rectangleCorners(x, y, width, height), uprightCoords(0, 1, 1, 0));
}

void SpriteBatch::draw(const Ref<Texture>& texture, std::span<const float> spriteVertices, int32_t offset,
                       int32_t count) {
    if (!drawing) throw StateError(u"SpriteBatch.begin must be called before draw.");
    if (!texture) throw NullPointerError(u"texture cannot be null.");
    if (offset < 0 || count < 0 || static_cast<size_t>(offset) + static_cast<size_t>(count) > spriteVertices.size())
        throw IndexError(u"vertex range outside the array: offset " + num::toString(offset) + u", count " +
                         num::toString(count) + u", length " + num::toString(static_cast<int64_t>(spriteVertices.size())));
    if (mayTrim && verticesClear(spriteVertices.data() + offset, count)) return;
    const float* quads = spriteVertices.data() + offset;
    const auto& alpha = texture->getTexelAlpha();
    if (mayDropBlending && alpha && !alpha->wholeOpaque() && count > kQuadFloats && count <= kMixedQuads * kQuadFloats &&
        count % kQuadFloats == 0) {
        // Quad by quad: a nine-patch's middle is opaque where its rim is not, and goes
        // unblended (the run flushed where that changes, the order kept).
        for (int32_t q = 0; q < count;) {
            const bool opaque = quadOpaque(*texture, *alpha, quads + q);
            int32_t end = q + kQuadFloats;
            while (end < count && quadOpaque(*texture, *alpha, quads + end) == opaque) end += kQuadFloats;
            blendAs(opaque);
            putQuads(texture, quads + q, end - q);
            q = end;
        }
        return;
    }
    blendAs(mayDropBlending && verticesOpaque(*texture, quads, count));
    putQuads(texture, quads, count);
}

void SpriteBatch::putQuads(const Ref<Texture>& texture, const float* quads, int32_t count) {
    const int32_t verticesLength = static_cast<int32_t>(vertices.size());
    int32_t remainingVertices = verticesLength;
    if (texture.get() != lastTexture.get()) {
        switchTexture(texture);
    } else {
        remainingVertices -= idx;
        if (remainingVertices == 0) {
            flush();
            remainingVertices = verticesLength;
        }
    }
    int32_t offset = 0;
    int32_t copyCount = std::min(remainingVertices, count);
    std::memcpy(vertices.data() + idx, quads, static_cast<size_t>(copyCount) * sizeof(float));
    idx += copyCount;
    count -= copyCount;
    while (count > 0) {
        offset += copyCount;
        flush();
        copyCount = std::min(verticesLength, count);
        std::memcpy(vertices.data(), quads + offset, static_cast<size_t>(copyCount) * sizeof(float));
        idx += copyCount;
        count -= copyCount;
    }
}

void SpriteBatch::draw(const TextureRegion& region, float x, float y) {
    draw(region, x, y, static_cast<float>(region.getRegionWidth()), static_cast<float>(region.getRegionHeight()));
}

// The two commonest draws: when the checks fail they jump to an out-of-line twin with
// the same arguments, so that their common path needs no stack frame.
RUV_BATCH_INLINE void SpriteBatch::putRegion(const TextureRegion& region, float x, float y, float width,
                                             float height) {
    const bool opaque = mayDropBlending && opaqueColor && regionOpaque(region);
    blendAs(opaque);
    putRegionQuad(region, opaque, rectangleCorners(x, y, width, height), uprightCoords(region.u, region.v2, region.u2, region.v));
}

RUV_BATCH_INLINE void SpriteBatch::putRegion(const TextureRegion& region, float x, float y, float originX,
                                             float originY, float width, float height, float scaleX, float scaleY,
                                             float rotation) {
    const bool opaque = mayDropBlending && opaqueColor && regionOpaque(region);
    blendAs(opaque);
    putRegionQuad(region, opaque, transformedCorners(x, y, originX, originY, width, height, scaleX, scaleY, rotation),
        uprightCoords(region.u, region.v2, region.u2, region.v));
}

void SpriteBatch::draw(const TextureRegion& region, float x, float y, float width, float height) {
    if (!ready(region.texture) || clearColor) [[unlikely]]
        return drawChecked(region, x, y, width, height);
    putRegion(region, x, y, width, height);
}

[[gnu::noinline]] void SpriteBatch::drawChecked(const TextureRegion& region, float x, float y, float width,
                                                float height) {
    if (skips(region.texture)) return;
    prepareSlow(region.texture);
    putRegion(region, x, y, width, height);
}

RUV_BATCH_PLAIN_STORES void SpriteBatch::draw(const TextureRegion& region, float x, float y, float originX,
                                              float originY, float width, float height, float scaleX, float scaleY,
                                              float rotation) {
    if (!ready(region.texture) || clearColor) [[unlikely]]
        return drawChecked(region, x, y, originX, originY, width, height, scaleX, scaleY, rotation);
    putRegion(region, x, y, originX, originY, width, height, scaleX, scaleY, rotation);
}

[[gnu::noinline]] void SpriteBatch::drawChecked(const TextureRegion& region, float x, float y, float originX,
                                                float originY, float width, float height, float scaleX,
                                                float scaleY, float rotation) {
    if (skips(region.texture)) return;
    prepareSlow(region.texture);
    putRegion(region, x, y, originX, originY, width, height, scaleX, scaleY, rotation);
}

void SpriteBatch::draw(const TextureRegion& region, float x, float y, float originX, float originY, float width,
                       float height, float scaleX, float scaleY, float rotation, bool clockwise) {
    if (skips(region.texture)) return;
    prepare(region.texture);
    blendAs(mayDropBlending && opaqueColor && regionOpaque(region));
    const Corners p = transformedCorners(x, y, originX, originY, width, height, scaleX, scaleY, rotation);
    const float u = region.u, v = region.v, u2 = region.u2, v2 = region.v2;
    if (clockwise)
        put(p, Coords{u2, v2, u, v2, u, v, u2, v});
    else
        put(p, Coords{u, v, u2, v, u2, v2, u, v2});
}

void SpriteBatch::draw(const TextureRegion& region, float width, float height, const math::Affine2& transform) {
    if (skips(region.texture)) return;
    prepare(region.texture);
    const bool opaque = mayDropBlending && opaqueColor && regionOpaque(region);
    blendAs(opaque);
    const math::Affine2& t = transform;
    const float x1 = t.m02, y1 = t.m12;
    const float x2 = t.m01 * height + t.m02, y2 = t.m11 * height + t.m12;
    const float x3 = t.m00 * width + t.m01 * height + t.m02, y3 = t.m10 * width + t.m11 * height + t.m12;
    const float x4 = t.m00 * width + t.m02, y4 = t.m10 * width + t.m12;
    putRegionQuad(region, opaque, Corners{x1, y1, x2, y2, x3, y3, x4, y4},
                  uprightCoords(region.u, region.v2, region.u2, region.v));
}

namespace {
// The viewport's share the quads cover: each quad's area in clip space (the matrix's 2D
// part; the batch draws flat) scaled by the share of its bounding box inside [-1, 1].
// Exact for upright quads, close for turned ones.
double covered(const float* v, int32_t floats, const math::Matrix4& m) {
    const float* a = m.val;
    double sum = 0;
    for (int32_t q = 0; q + kQuadFloats <= floats; q += kQuadFloats) {
        double x[4], y[4];
        for (int i = 0; i < 4; ++i) {
            const float px = v[q + i * 5], py = v[q + i * 5 + 1];
            x[i] = a[math::Matrix4::M00] * px + a[math::Matrix4::M01] * py + a[math::Matrix4::M03];
            y[i] = a[math::Matrix4::M10] * px + a[math::Matrix4::M11] * py + a[math::Matrix4::M13];
        }
        const double area =
            std::fabs((x[0] - x[2]) * (y[1] - y[3]) - (x[1] - x[3]) * (y[0] - y[2])) / 2;
        const double x0 = std::min({x[0], x[1], x[2], x[3]}), x1 = std::max({x[0], x[1], x[2], x[3]});
        const double y0 = std::min({y[0], y[1], y[2], y[3]}), y1 = std::max({y[0], y[1], y[2], y[3]});
        const double box = (x1 - x0) * (y1 - y0);
        if (area <= 0 || box <= 0) continue;
        const double inside =
            std::max(0.0, std::min(x1, 1.0) - std::max(x0, -1.0)) * std::max(0.0, std::min(y1, 1.0) - std::max(y0, -1.0));
        sum += area * inside / box / 4;
    }
    return sum;
}
}  // namespace

void SpriteBatch::flush() {
    if (idx == 0) return;
    const bool blend = !blendingDisabled && !opaqueRun;
    if (recording) {
        Recording::Run run;
        run.texture = lastTexture;
        run.program = getShader();
        run.matrix.set(combinedMatrix);
        run.textureHandle = lastTexture->getTextureObjectHandle();
        if (const auto& record = lastTexture->getTexelAlpha()) run.pixels = record->serial();
        run.blend = blend;
        run.opaque = !blend && !customShader &&
                     (opaqueRun || (blendingDisabled && unblendedQuadsOpaque(*lastTexture, vertices.data(), idx)));
        GL20& gl = *Ruv::gl;
        run.scissored = gl.glIsEnabled(GL20::GL_SCISSOR_TEST);
        if (run.scissored) {
            if (!ints) ints = backend::Buffer::allocate(backend::Buffer::Kind::Int, 16);
            gl.glGetIntegerv(GL20::GL_SCISSOR_BOX, ints.get());
            std::memcpy(run.scissor, ints->address(), sizeof run.scissor);
        }
        run.blendSrc = blendSrcFunc, run.blendDst = blendDstFunc;
        run.blendSrcAlpha = blendSrcFuncAlpha, run.blendDstAlpha = blendDstFuncAlpha;
        run.first = recording->vertices.size();
        run.floats = idx;
        recording->vertices.insert(recording->vertices.end(), vertices.begin(), vertices.begin() + idx);
        // Over a clear picture then drawn premultiplied, an opaque unblended run and a
        // source-alpha over run give what they give over the frame; nothing else does
        // for sure. The default program passes the colour's alpha on (scaled so that
        // 0xfe is 1); a custom one is only known to when the run is opaque.
        const bool over = blendSrcFunc == GL20::GL_SRC_ALPHA && blendDstFunc == GL20::GL_ONE_MINUS_SRC_ALPHA &&
                          blendSrcFuncAlpha == GL20::GL_SRC_ALPHA && blendDstFuncAlpha == GL20::GL_ONE_MINUS_SRC_ALPHA;
        // Over composes whatever the program's colour: into a clear picture and that drawn
        // premultiplied, or straight over the frame, a source of (c, a) gives c a + d (1 - a).
        const bool composes = blend ? over : run.opaque;
        if (run.pixels == 0 || !composes) recording->composable_ = false;
        recording->runs.push_back(std::move(run));
        idx = 0;
        return;
    }
    drawRun(*lastTexture, *getShader(), vertices.data(), idx, blend, combinedMatrix, blendSrcFunc, blendDstFunc,
            blendSrcFuncAlpha, blendDstFuncAlpha);
    idx = 0;
}

namespace {
// The batch recording now, and whether it is drawing what it kept or setting its own
// matrices (neither calls for drawing what it kept).
SpriteBatch* recorder = nullptr;
bool recorderBusy = false;

void spillBeforeDraw() {
    if (recorder && !recorderBusy) recorder->spill();
}
void spillBeforeUniform(const ShaderProgram& program) {
    if (!recorder || recorderBusy || !recorder->isRecording()) return;
    recorder->spill(&program);
}

bool keepFloats(const ShaderProgram& program, int32_t location, const float* values, int32_t count) {
    if (!recorder || recorderBusy || !recorder->isRecording()) return false;
    return recorder->keepUniform(program, location, values, count);
}

struct Busy {
    bool was = recorderBusy;
    Busy() { recorderBusy = true; }
    ~Busy() { recorderBusy = was; }
};

// What the packed colours of the quads' vertices have in common: every one the white
// of a default colour, every one white with some alpha (faded), each quad's four of one
// colour (flat), or none of these.
enum class Colours { white, fadedWhite, flat, other };
Colours coloursOf(const float* quads, int32_t floats) {
    constexpr uint32_t white = std::bit_cast<uint32_t>(graphics::Color::WHITE_FLOAT_BITS);
    constexpr uint32_t rgb = 0x00ffffffu;  // the alpha byte is the top one
    bool allWhite = true, allFadedWhite = true, flat = true;
    for (int32_t q = 0; q < floats; q += kQuadFloats) {
        const uint32_t first = std::bit_cast<uint32_t>(quads[q + 2]);
        for (int32_t v = 2; v < kQuadFloats; v += 5) {
            const uint32_t bits = std::bit_cast<uint32_t>(quads[q + v]);
            flat = flat && bits == first;
            allFadedWhite = allFadedWhite && (bits & rgb) == rgb;
            allWhite = allWhite && bits == white;
        }
        if (!flat && !allFadedWhite) return Colours::other;
    }
    return allWhite ? Colours::white : allFadedWhite ? Colours::fadedWhite : Colours::flat;
}
}  // namespace

void SpriteBatch::drawRun(Texture& texture, ShaderProgram& program, const float* quads, int32_t floats, bool blend,
                          const math::Matrix4& matrix, int32_t src, int32_t dst, int32_t srcAlpha, int32_t dstAlpha) {
    // What was held back from the frame goes under this run, before GL is set for it.
    if (backend::beforePixelAccess) backend::beforePixelAccess();
    if (coverage::counting) {
        const double share = covered(quads, floats, matrix);
        coverage::viewports += share;
        if (blend) coverage::blendedViewports += share;
        if (coverage::observer) coverage::observer({&texture, quads, floats, &matrix, blend});
    }
    renderCalls++;
    totalRenderCalls++;
    const int32_t spritesInBatch = floats / kQuadFloats;
    if (spritesInBatch > maxSpritesInBatch) maxSpritesInBatch = spritesInBatch;
    const int32_t count = spritesInBatch * 6;

    texture.bind();
    mesh->setVertices(std::span<const float>(quads, static_cast<size_t>(floats)), 0, floats);
    const Ref<backend::Buffer> indicesBuffer = mesh->getIndicesBuffer();
    indicesBuffer->position(0);
    indicesBuffer->limit(count);

    GL20& gl = *Ruv::gl;
    if (!blend) {
        gl.glDisable(GL20::GL_BLEND);
    } else {
        gl.glEnable(GL20::GL_BLEND);
        if (src != -1) gl.glBlendFuncSeparate(src, dst, srcAlpha, dstAlpha);
    }
    // Quads under the batch's own program that need less of it: white ones through the
    // plain program (the rasteriser interpolates two values a pixel instead of six), faded
    // white ones through the program that keeps the alpha alone (three values), and
    // tinted ones of one colour each through the one that takes it flat. Each draws the
    // same pixels; their uniforms are the batch's own doing, not a change a recording
    // keeps. A quad whose vertices differ in colour keeps the default program.
    ShaderProgram* drawn = &program;
    if (ownsShader && &program == shader.get()) {
        const Colours colours = coloursOf(quads, floats);
        if (colours != Colours::other) {
            const size_t which = colours == Colours::white ? 0 : colours == Colours::fadedWhite ? 1 : 2;
            Twin& twin = twins[which];
            if (!twin.failed) {
                Busy busy;
                // Made at the first such run: a batch that draws none compiles one program.
                if (!twin.program)
                    twin.program = which == 0 ? createPlainShader() : which == 1 ? createFadeShader() : createFlatShader();
                twin.failed = !twin.program;
                if (twin.program) {
                    twin.program->bind();
                    twin.program->setUniformMatrix(projTransName(), matrix);
                    twin.program->setUniformi(textureName(), 0);
                    drawn = twin.program.get();
                }
            }
        }
    }
    mesh->render(*drawn, GL20::GL_TRIANGLES, 0, count);
    if (drawn != &program) {
        Busy busy;
        program.bind();
    }
}

bool SpriteBatch::canPutPicture() {
    Twin& twin = plain();
    if (!ownsShader || twin.failed) return false;
    if (!twin.program) {
        Busy busy;
        twin.program = createPlainShader();
        twin.failed = !twin.program;
    }
    return bool(twin.program);
}

void SpriteBatch::putPicture(Texture& picture, const int32_t (&viewport)[4], const int32_t (*boxes)[4], size_t count) {
    if (count == 0 || !canPutPicture()) return;
    Busy busy;
    GL20& gl = *Ruv::gl;
    if (!ints) ints = backend::Buffer::allocate(backend::Buffer::Kind::Int, 16);
    const auto* answer = static_cast<const int32_t*>(ints->address());
    const auto query = [&](int32_t name) {
        gl.glGetIntegerv(name, ints.get());
        return answer[0];
    };
    const int32_t program = query(GL20::GL_CURRENT_PROGRAM), unit = query(GL20::GL_ACTIVE_TEXTURE);
    gl.glActiveTexture(GL20::GL_TEXTURE0);
    const int32_t texture = query(GL20::GL_TEXTURE_BINDING_2D);
    gl.glGetIntegerv(GL20::GL_VIEWPORT, ints.get());
    int32_t callerViewport[4];
    std::memcpy(callerViewport, answer, sizeof callerViewport);
    const bool blending = gl.glIsEnabled(GL20::GL_BLEND), scissored = gl.glIsEnabled(GL20::GL_SCISSOR_TEST);

    // White quads through the plain program: the pixels the batch's own drawing of the
    // picture gives, and no uniform of the programs the batch or its caller set up.
    const float vx = float(viewport[0]), vy = float(viewport[1]);
    const float tw = float(picture.getWidth()), th = float(picture.getHeight());
    const float white = Color::WHITE_FLOAT_BITS;
    size_t n = 0;
    float quads[16 * kQuadFloats];
    for (size_t i = 0; i < count; ++i) {
        const int32_t* b = boxes[i];
        if (b[2] <= b[0] || b[3] <= b[1]) continue;
        if (n == 16) {
            // Room for sixteen boxes at a time.
            putPicture(picture, viewport, boxes + i, count - i);
            break;
        }
        const float x0 = float(b[0]) - vx, y0 = float(b[1]) - vy, x1 = float(b[2]) - vx, y1 = float(b[3]) - vy;
        const float u0 = float(b[0]) / tw, v0 = float(b[1]) / th, u1 = float(b[2]) / tw, v1 = float(b[3]) / th;
        const float quad[kQuadFloats] = {x0, y0, white, u0, v0, x0, y1, white, u0, v1,
                                         x1, y1, white, u1, v1, x1, y0, white, u1, v0};
        std::memcpy(quads + n * kQuadFloats, quad, sizeof quad);
        ++n;
    }
    if (n > 0) {
        math::Matrix4 ortho;
        ortho.setToOrtho2D(0, 0, float(viewport[2]), float(viewport[3]));
        const int32_t floats = int32_t(n) * kQuadFloats;
        if (coverage::counting) {
            const double share = covered(quads, floats, ortho);
            coverage::viewports += share;
            if (coverage::observer) coverage::observer({&picture, quads, floats, &ortho, false});
        }
        if (scissored) gl.glDisable(GL20::GL_SCISSOR_TEST);
        if (blending) gl.glDisable(GL20::GL_BLEND);
        gl.glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        picture.bind();
        ShaderProgram& plainProgram = *plain().program;
        plainProgram.bind();
        plainProgram.setUniformMatrix(projTransName(), ortho);
        plainProgram.setUniformi(textureName(), 0);
        mesh->setVertices(std::span<const float>(quads, static_cast<size_t>(floats)), 0, floats);
        const Ref<backend::Buffer> indicesBuffer = mesh->getIndicesBuffer();
        indicesBuffer->position(0);
        indicesBuffer->limit(int32_t(n) * 6);
        mesh->render(plainProgram, GL20::GL_TRIANGLES, 0, int32_t(n) * 6);
        gl.glViewport(callerViewport[0], callerViewport[1], callerViewport[2], callerViewport[3]);
        if (blending) gl.glEnable(GL20::GL_BLEND);
        if (scissored) gl.glEnable(GL20::GL_SCISSOR_TEST);
    }
    gl.glBindTexture(GL20::GL_TEXTURE_2D, texture);
    gl.glActiveTexture(unit);
    gl.glUseProgram(program);
}

void SpriteBatch::Recording::clear() {
    runs.clear();
    vertices.clear();
}

bool SpriteBatch::Recording::operator==(const Recording& other) const {
    if (runs.size() != other.runs.size() || vertices.size() != other.vertices.size()) return false;
    for (size_t i = 0; i < runs.size(); i++) {
        const Run &a = runs[i], &b = other.runs[i];
        if (a.texture.get() != b.texture.get() || a.program.get() != b.program.get() ||
            a.textureHandle != b.textureHandle || a.pixels != b.pixels || a.blend != b.blend ||
            a.blendSrc != b.blendSrc || a.blendDst != b.blendDst || a.blendSrcAlpha != b.blendSrcAlpha ||
            a.blendDstAlpha != b.blendDstAlpha || a.first != b.first || a.floats != b.floats ||
            a.opaque != b.opaque || a.scissored != b.scissored || a.uniformCount != b.uniformCount ||
            a.uniformLocation != b.uniformLocation ||
            std::memcmp(a.uniform, b.uniform, sizeof a.uniform) != 0 ||
            (a.scissored && std::memcmp(a.scissor, b.scissor, sizeof a.scissor) != 0) ||
            std::memcmp(a.matrix.val, b.matrix.val, sizeof a.matrix.val) != 0)
            return false;
    }
    // Bits, not values: -0 and 0 or two NaNs are told apart, which only costs a redraw.
    return vertices.empty() || std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(float)) == 0;
}

namespace {
// Whether the point lies strictly inside the convex quad of these clip-space corners
// (either way round); false for a quad that is not convex.
bool insideConvexQuad(const double (&x)[4], const double (&y)[4], double px, double py) {
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4, k = (i + 2) % 4;
        const double turn = (x[j] - x[i]) * (y[k] - y[j]) - (y[j] - y[i]) * (x[k] - x[j]);
        const double side = (x[j] - x[i]) * (py - y[i]) - (y[j] - y[i]) * (px - x[i]);
        const int s = turn > 0 ? 1 : (turn < 0 ? -1 : 0);
        if (s == 0 || (sign != 0 && s != sign) || side * s <= 0) return false;
        sign = s;
    }
    return true;
}
}  // namespace

size_t SpriteBatch::Recording::lastCover(int32_t width, int32_t height) const {
    if (width <= 0 || height <= 0) return NONE;
    // The outermost pixel centres: a convex quad holding them holds every centre.
    const double ex = 1 - 1.0 / width, ey = 1 - 1.0 / height;
    for (size_t r = runs.size(); r-- > 0;) {
        const Run& run = runs[r];
        if (!run.opaque || run.scissored) continue;
        const float* a = run.matrix.val;
        for (int32_t q = run.floats - kQuadFloats; q >= 0; q -= kQuadFloats) {
            const float* v = vertices.data() + run.first + size_t(q);
            double x[4], y[4];
            bool flat = true;
            for (int i = 0; i < 4; ++i) {
                const double px = v[i * 5], py = v[i * 5 + 1];
                const double w = a[math::Matrix4::M30] * px + a[math::Matrix4::M31] * py + a[math::Matrix4::M33];
                flat = flat && w == 1;
                x[i] = a[math::Matrix4::M00] * px + a[math::Matrix4::M01] * py + a[math::Matrix4::M03];
                y[i] = a[math::Matrix4::M10] * px + a[math::Matrix4::M11] * py + a[math::Matrix4::M13];
            }
            if (flat && insideConvexQuad(x, y, -ex, -ey) && insideConvexQuad(x, y, ex, -ey) &&
                insideConvexQuad(x, y, ex, ey) && insideConvexQuad(x, y, -ex, ey))
                return run.first + size_t(q);
        }
    }
    return NONE;
}

void SpriteBatch::bindProgram() {
    if (recorder != this) {
        getShader()->bind();
        return;
    }
    Busy busy;
    getShader()->bind();
}

void SpriteBatch::applyMatrices() {
    if (recorder != this) {
        setupMatrices();
        return;
    }
    Busy busy;
    setupMatrices();
}

void SpriteBatch::startRecording(Recording& into) {
    if (!drawing) throw StateError(u"SpriteBatch.begin must be called before startRecording.");
    flush();
    into.clear();
    into.composable_ = true;
    into.drawnRuns_ = 0;
    into.interrupted_ = false;
    recording = &into;
    // One recording at a time: another batch's is drawn out first.
    if (recorder && recorder != this) recorder->spill();
    recorder = this;
    graphics::drawhook::beforeDraw = &spillBeforeDraw;
    graphics::drawhook::beforeUniform = &spillBeforeUniform;
    graphics::drawhook::uniformFloats = &keepFloats;
}

bool SpriteBatch::keepUniform(const ShaderProgram& program, int32_t location, const float* values, int32_t count) {
    if (!recording || count < 1 || count > 4) return false;
    flush();
    Recording::Run run;
    run.program = Ref<ShaderProgram>(const_cast<ShaderProgram*>(&program));
    run.first = recording->vertices.size();
    run.uniformCount = count;
    run.uniformLocation = location;
    std::copy(values, values + count, run.uniform);
    recording->runs.push_back(std::move(run));
    return true;
}

void SpriteBatch::stopRecording() {
    if (!recording) return;
    flush();
    recording = nullptr;
    if (recorder == this) {
        recorder = nullptr;
        graphics::drawhook::beforeDraw = nullptr;
        graphics::drawhook::beforeUniform = nullptr;
        graphics::drawhook::uniformFloats = nullptr;
    }
}

void SpriteBatch::spill(const ShaderProgram* changing) {
    Recording* kept = recording;
    if (!kept) return;
    if (changing && changing == shader.get()) {
        bool used = false;
        for (size_t i = kept->drawnRuns_; i < kept->runs.size() && !used; i++)
            used = kept->runs[i].program.get() == changing;
        // Collected quads are drawn with the program in force.
        used = used || (idx > 0 && getShader().get() == changing);
        if (!used) return;
    }
    Busy busy;
    recording = nullptr;
    // Whoever is about to draw has set up GL for it: given back as found.
    GL20& gl = *Ruv::gl;
    if (!ints) ints = backend::Buffer::allocate(backend::Buffer::Kind::Int, 16);
    const auto query = [&](int32_t name) {
        gl.glGetIntegerv(name, ints.get());
        return static_cast<const int32_t*>(ints->address())[0];
    };
    const int32_t program = query(GL20::GL_CURRENT_PROGRAM), unit = query(GL20::GL_ACTIVE_TEXTURE);
    gl.glActiveTexture(GL20::GL_TEXTURE0);
    const int32_t texture = query(GL20::GL_TEXTURE_BINDING_2D);
    const bool blending = gl.glIsEnabled(GL20::GL_BLEND);
    const int32_t src = query(GL20::GL_BLEND_SRC_RGB), dst = query(GL20::GL_BLEND_DST_RGB),
                  srcAlpha = query(GL20::GL_BLEND_SRC_ALPHA), dstAlpha = query(GL20::GL_BLEND_DST_ALPHA);
    if (kept->drawnRuns_ < kept->runs.size()) drawRecorded(*kept, false, kept->runs[kept->drawnRuns_].first);
    kept->drawnRuns_ = kept->runs.size();
    kept->composable_ = false;
    kept->interrupted_ = true;
    if (drawing && idx > 0) {
        bindProgram();
        setupMatrices();
        flush();
    }
    gl.glUseProgram(program);
    gl.glBindTexture(GL20::GL_TEXTURE_2D, texture);
    gl.glActiveTexture(unit);
    if (blending)
        gl.glEnable(GL20::GL_BLEND);
    else
        gl.glDisable(GL20::GL_BLEND);
    gl.glBlendFuncSeparate(src, dst, srcAlpha, dstAlpha);
    recording = kept;
}

void SpriteBatch::replay(const Recording& recorded, bool intoPicture, size_t from) {
    if (!drawing) throw StateError(u"SpriteBatch.begin must be called before replay.");
    flush();
    drawRecorded(recorded, intoPicture, from);
    bindProgram();
    applyMatrices();
}

namespace {
// A flat matrix that keeps rectangles upright: x and y scaled and moved apart.
bool uprightMatrix(const math::Matrix4& matrix) {
    const float* m = matrix.val;
    return m[math::Matrix4::M01] == 0 && m[math::Matrix4::M10] == 0 && m[math::Matrix4::M00] != 0 &&
           m[math::Matrix4::M11] != 0 && m[math::Matrix4::M30] == 0 && m[math::Matrix4::M31] == 0 &&
           m[math::Matrix4::M33] == 1;
}

// A quad's corners as a rectangle (x0 < x1, y0 < y1) when it is one, upright.
bool quadRectangle(const float* quad, float& x0, float& y0, float& x1, float& y1) {
    x0 = std::min({quad[0], quad[5], quad[10], quad[15]}), x1 = std::max({quad[0], quad[5], quad[10], quad[15]});
    y0 = std::min({quad[1], quad[6], quad[11], quad[16]}), y1 = std::max({quad[1], quad[6], quad[11], quad[16]});
    if (!(x0 < x1) || !(y0 < y1)) return false;
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        const float x = quad[i * 5], y = quad[i * 5 + 1];
        if ((x != x0 && x != x1) || (y != y0 && y != y1)) return false;
        corners |= 1 << ((x == x1 ? 1 : 0) + (y == y1 ? 2 : 0));
    }
    return corners == 15;
}

// Window pixels of a point of the run's space, and back, for an upright matrix.
double windowX(const math::Matrix4& m, const int32_t (&viewport)[4], double x) {
    return viewport[0] + (double(m.val[math::Matrix4::M00]) * x + m.val[math::Matrix4::M03] + 1) * viewport[2] / 2;
}
double windowY(const math::Matrix4& m, const int32_t (&viewport)[4], double y) {
    return viewport[1] + (double(m.val[math::Matrix4::M11]) * y + m.val[math::Matrix4::M13] + 1) * viewport[3] / 2;
}
double spaceX(const math::Matrix4& m, const int32_t (&viewport)[4], double x) {
    return ((x - viewport[0]) * 2 / viewport[2] - 1 - m.val[math::Matrix4::M03]) / m.val[math::Matrix4::M00];
}
double spaceY(const math::Matrix4& m, const int32_t (&viewport)[4], double y) {
    return ((y - viewport[1]) * 2 / viewport[3] - 1 - m.val[math::Matrix4::M13]) / m.val[math::Matrix4::M11];
}

// A quad of a one-colour picture worth cutting covers this share of the viewport; a cover
// this one.
constexpr double kCutShare = 0.02, kCoverShare = 0.01;
// The most pieces a cut quad is drawn in.
constexpr size_t kMostPieces = 16;
}  // namespace

const std::vector<SpriteBatch::Cover>& SpriteBatch::findCovers(const Recording& recorded, size_t from,
                                                               const int32_t (&viewport)[4]) {
    covers.clear();
    const double least = kCoverShare * viewport[2] * viewport[3];
    for (size_t r = 0; r < recorded.runs.size(); ++r) {
        const Recording::Run& run = recorded.runs[r];
        // An unblended quad replaces colour and alpha whatever its texels; one clipped by
        // a scissor is not told apart here.
        if (run.blend || run.scissored || run.uniformCount > 0 || run.first + size_t(run.floats) <= from ||
            !uprightMatrix(run.matrix))
            continue;
        for (int32_t q = 0; q + kQuadFloats <= run.floats; q += kQuadFloats) {
            if (run.first + size_t(q) < from) continue;
            float x0, y0, x1, y1;
            if (!quadRectangle(recorded.vertices.data() + run.first + size_t(q), x0, y0, x1, y1)) continue;
            double wx0 = windowX(run.matrix, viewport, x0), wx1 = windowX(run.matrix, viewport, x1);
            double wy0 = windowY(run.matrix, viewport, y0), wy1 = windowY(run.matrix, viewport, y1);
            if (wx0 > wx1) std::swap(wx0, wx1);
            if (wy0 > wy1) std::swap(wy0, wy1);
            if ((wx1 - wx0) * (wy1 - wy0) >= least) covers.push_back({wx0, wy0, wx1, wy1, r});
        }
    }
    return covers;
}

bool SpriteBatch::cutHidden(const Recording& recorded, size_t r, const float* quads, int32_t floats,
                            const int32_t (&viewport)[4]) {
    const Recording::Run& run = recorded.runs[r];
    if (covers.empty() || covers.back().run <= r || !uprightMatrix(run.matrix)) return false;
    struct Piece {
        double x0, y0, x1, y1;  // the run's space
    };
    Piece pieces[kMostPieces], next[kMostPieces];
    const double vx0 = viewport[0], vy0 = viewport[1], vx1 = vx0 + viewport[2], vy1 = vy0 + viewport[3];
    const double big = kCutShare * viewport[2] * viewport[3];
    const double inf = std::numeric_limits<double>::infinity();
    cutQuads.clear();
    bool cut = false;
    for (int32_t q = 0; q + kQuadFloats <= floats; q += kQuadFloats) {
        const float* quad = quads + q;
        float x0, y0, x1, y1;
        // One colour at every corner: any part of the quad shows the same pixels.
        const bool candidate = quad[2] == quad[7] && quad[2] == quad[12] && quad[2] == quad[17] &&
                               quadRectangle(quad, x0, y0, x1, y1) &&
                               std::fabs((windowX(run.matrix, viewport, x1) - windowX(run.matrix, viewport, x0)) *
                                         (windowY(run.matrix, viewport, y1) - windowY(run.matrix, viewport, y0))) >= big;
        size_t n = 0;
        bool quadCut = false;
        if (candidate) pieces[n++] = {x0, y0, x1, y1};
        for (const Cover& c : covers) {
            if (n == 0) break;
            if (c.run <= r) continue;
            size_t m = 0;
            bool full = false, holed = false;
            for (size_t i = 0; i < n && !full; ++i) {
                const Piece& p = pieces[i];
                double px0 = windowX(run.matrix, viewport, p.x0), px1 = windowX(run.matrix, viewport, p.x1);
                double py0 = windowY(run.matrix, viewport, p.y0), py1 = windowY(run.matrix, viewport, p.y1);
                if (px0 > px1) std::swap(px0, px1);
                if (py0 > py1) std::swap(py0, py1);
                // What the cover replaces for sure: a pixel inside it on every side, or
                // the piece's own side where the cover reaches past it or past the view.
                const double hx0 = c.x0 <= px0 - 0.01 || c.x0 <= vx0 + 0.25 ? -inf : c.x0 + 1;
                const double hx1 = c.x1 >= px1 + 0.01 || c.x1 >= vx1 - 0.25 ? inf : c.x1 - 1;
                const double hy0 = c.y0 <= py0 - 0.01 || c.y0 <= vy0 + 0.25 ? -inf : c.y0 + 1;
                const double hy1 = c.y1 >= py1 + 0.01 || c.y1 >= vy1 - 0.25 ? inf : c.y1 - 1;
                if (!(hx0 < hx1) || !(hy0 < hy1) || hx0 >= px1 || hx1 <= px0 || hy0 >= py1 || hy1 <= py0) {
                    if (m == kMostPieces) full = true;
                    else next[m++] = p;
                    continue;
                }
                // The hole in the run's space, within the piece; where it reaches past
                // the piece its sides are the piece's own, to the bit.
                double ax = spaceX(run.matrix, viewport, hx0), bx = spaceX(run.matrix, viewport, hx1);
                double ay = spaceY(run.matrix, viewport, hy0), by = spaceY(run.matrix, viewport, hy1);
                if (ax > bx) std::swap(ax, bx);
                if (ay > by) std::swap(ay, by);
                // Written as floats, so that the pieces meeting there share them exactly.
                ax = float(std::clamp(ax, p.x0, p.x1)), bx = float(std::clamp(bx, p.x0, p.x1));
                ay = float(std::clamp(ay, p.y0, p.y1)), by = float(std::clamp(by, p.y0, p.y1));
                const Piece around[4] = {{p.x0, p.y0, p.x1, ay}, {p.x0, by, p.x1, p.y1}, {p.x0, ay, ax, by}, {bx, ay, p.x1, by}};
                size_t parts = 0;
                for (const Piece& a : around) parts += a.x0 < a.x1 && a.y0 < a.y1;
                if (m + parts > kMostPieces) {
                    full = true;
                    break;
                }
                for (const Piece& a : around)
                    if (a.x0 < a.x1 && a.y0 < a.y1) next[m++] = a;
                holed = true;
            }
            // A cover that would make too many pieces is passed over.
            if (full || !holed) continue;
            std::copy(next, next + m, pieces);
            n = m;
            quadCut = true;
        }
        if (!quadCut) {
            cutQuads.insert(cutQuads.end(), quad, quad + kQuadFloats);
            continue;
        }
        cut = true;
        // Each piece with the quad's corners moved to its sides (the same order, colour
        // and texture coordinates); nothing where the covers hide it all.
        for (size_t i = 0; i < n; ++i) {
            const size_t at = cutQuads.size();
            cutQuads.insert(cutQuads.end(), quad, quad + kQuadFloats);
            for (size_t k = 0; k < 4; ++k) {
                cutQuads[at + k * 5] = float(quad[k * 5] == x1 ? pieces[i].x1 : pieces[i].x0);
                cutQuads[at + k * 5 + 1] = float(quad[k * 5 + 1] == y1 ? pieces[i].y1 : pieces[i].y0);
            }
        }
    }
    return cut;
}

void SpriteBatch::drawRecorded(const Recording& recorded, bool intoPicture, size_t from) {
    GL20& gl = *Ruv::gl;
    // The scissor as the caller has it, given back at the end.
    const bool callerScissored = gl.glIsEnabled(GL20::GL_SCISSOR_TEST);
    int32_t callerBox[4] = {0, 0, 0, 0};
    if (!ints) ints = backend::Buffer::allocate(backend::Buffer::Kind::Int, 16);
    const bool anyScissored =
        std::any_of(recorded.runs.begin(), recorded.runs.end(), [](const Recording::Run& r) { return r.scissored; });
    if (anyScissored) {
        gl.glGetIntegerv(GL20::GL_SCISSOR_BOX, ints.get());
        std::memcpy(callerBox, ints->address(), sizeof callerBox);
    }
    bool scissorOn = callerScissored;
    const int32_t* box = callerBox;
    ShaderProgram* bound = nullptr;
    // One-colour pictures (a dimmer) are drawn without what later unblended quads hide.
    int32_t viewport[4] = {0, 0, 0, 0};
    const bool cutting = leaveOutCovered && std::any_of(recorded.runs.begin(), recorded.runs.end(), [&](const Recording::Run& r) {
        return r.uniformCount == 0 && r.first + size_t(r.floats) > from && r.texture->getWidth() == 1 &&
               r.texture->getHeight() == 1;
    });
    covers.clear();
    if (cutting) {
        gl.glGetIntegerv(GL20::GL_VIEWPORT, ints.get());
        std::memcpy(viewport, ints->address(), sizeof viewport);
        if (viewport[2] > 0 && viewport[3] > 0) findCovers(recorded, from, viewport);
    }
    for (size_t r = 0; r < recorded.runs.size(); ++r) {
        const Recording::Run& run = recorded.runs[r];
        // A uniform kept before `from` still holds for the draws after it.
        if (run.uniformCount == 0 && run.first + size_t(run.floats) <= from) continue;
        const size_t skip = from > run.first ? from - run.first : 0;
        ShaderProgram& program = *run.program;
        if (&program != bound) {
            program.bind();
            program.setUniformi(textureName(), 0);
            bound = &program;
        }
        if (run.uniformCount > 0) {
            const float* u = run.uniform;
            switch (run.uniformCount) {
                case 1: program.setUniformf(run.uniformLocation, u[0]); break;
                case 2: program.setUniformf(run.uniformLocation, u[0], u[1]); break;
                case 3: program.setUniformf(run.uniformLocation, u[0], u[1], u[2]); break;
                default: program.setUniformf(run.uniformLocation, u[0], u[1], u[2], u[3]); break;
            }
            continue;
        }
        if (anyScissored) {
            if (run.scissored != scissorOn) {
                if (run.scissored)
                    gl.glEnable(GL20::GL_SCISSOR_TEST);
                else
                    gl.glDisable(GL20::GL_SCISSOR_TEST);
                scissorOn = run.scissored;
            }
            const int32_t* want = run.scissored ? run.scissor : callerBox;
            if (std::memcmp(want, box, sizeof callerBox) != 0) {
                gl.glScissor(want[0], want[1], want[2], want[3]);
                box = want;
            }
        }
        program.setUniformMatrix(projTransName(), run.matrix);
        // Into a clear picture the alpha is the coverage: the source's share added, the
        // rest of what was there kept.
        const bool over = intoPicture && run.blend && run.blendSrcAlpha == GL20::GL_SRC_ALPHA;
        const float* quads = recorded.vertices.data() + run.first + skip;
        int32_t floats = run.floats - int32_t(skip);
        if (!covers.empty() && run.texture->getWidth() == 1 && run.texture->getHeight() == 1 &&
            cutHidden(recorded, r, quads, floats, viewport)) {
            if (cutQuads.empty()) continue;
            quads = cutQuads.data();
            floats = int32_t(cutQuads.size());
        }
        drawRun(*run.texture, program, quads, floats, run.blend, run.matrix, run.blendSrc, run.blendDst,
                over ? GL20::GL_ONE : run.blendSrcAlpha, run.blendDstAlpha);
    }
    if (anyScissored) {
        if (scissorOn != callerScissored) {
            if (callerScissored)
                gl.glEnable(GL20::GL_SCISSOR_TEST);
            else
                gl.glDisable(GL20::GL_SCISSOR_TEST);
        }
        if (box != callerBox) gl.glScissor(callerBox[0], callerBox[1], callerBox[2], callerBox[3]);
    }
}

void SpriteBatch::drawPicture(const Ref<Texture>& picture, int32_t x, int32_t y, int32_t width, int32_t height,
                              bool opaque) {
    if (!drawing) throw StateError(u"SpriteBatch.begin must be called before draw.");
    if (!picture) throw NullPointerError(u"texture cannot be null.");
    flush();
    const math::Matrix4 projection = projectionMatrix, transform = transformMatrix;
    const Ref<ShaderProgram> custom = customShader;
    const Color tint = color;
    const bool wasDisabled = blendingDisabled;
    const int32_t src = blendSrcFunc, dst = blendDstFunc, srcAlpha = blendSrcFuncAlpha, dstAlpha = blendDstFuncAlpha;
    customShader = nullptr;
    blendingDisabled = opaque;
    blendSrcFunc = blendSrcFuncAlpha = GL20::GL_ONE;
    blendDstFunc = blendDstFuncAlpha = GL20::GL_ONE_MINUS_SRC_ALPHA;
    updateBlendRule();
    projectionMatrix.setToOrtho2D(0, 0, static_cast<float>(width), static_cast<float>(height));
    transformMatrix.idt();
    bindProgram();
    applyMatrices();
    setColor(Color::WHITE);
    const float tw = static_cast<float>(picture->getWidth()), th = static_cast<float>(picture->getHeight());
    draw(picture, 0, 0, static_cast<float>(width), static_cast<float>(height), static_cast<float>(x) / tw,
         static_cast<float>(y) / th, static_cast<float>(x + width) / tw, static_cast<float>(y + height) / th);
    flush();
    customShader = custom;
    blendingDisabled = wasDisabled;
    blendSrcFunc = src, blendDstFunc = dst, blendSrcFuncAlpha = srcAlpha, blendDstFuncAlpha = dstAlpha;
    updateBlendRule();
    projectionMatrix.set(projection);
    transformMatrix.set(transform);
    setColor(tint);
    bindProgram();
    applyMatrices();
}

void SpriteBatch::disableBlending() {
    if (blendingDisabled) return;
    flush();
    blendingDisabled = true;
    updateBlendRule();
}

void SpriteBatch::enableBlending() {
    if (!blendingDisabled) return;
    flush();
    blendingDisabled = false;
    updateBlendRule();
}

void SpriteBatch::setBlendFunction(int32_t srcFunc, int32_t dstFunc) {
    setBlendFunctionSeparate(srcFunc, dstFunc, srcFunc, dstFunc);
}

void SpriteBatch::setBlendFunctionSeparate(int32_t srcFuncColor, int32_t dstFuncColor, int32_t srcFuncAlpha,
                                           int32_t dstFuncAlpha) {
    if (blendSrcFunc == srcFuncColor && blendDstFunc == dstFuncColor && blendSrcFuncAlpha == srcFuncAlpha &&
        blendDstFuncAlpha == dstFuncAlpha)
        return;
    flush();
    blendSrcFunc = srcFuncColor;
    blendDstFunc = dstFuncColor;
    blendSrcFuncAlpha = srcFuncAlpha;
    blendDstFuncAlpha = dstFuncAlpha;
    updateBlendRule();
}

void SpriteBatch::setProjectionMatrix(const math::Matrix4& projection) {
    if (drawing) flush();
    projectionMatrix.set(projection);
    if (drawing) applyMatrices();
}

void SpriteBatch::setTransformMatrix(const math::Matrix4& transform) {
    if (drawing) flush();
    transformMatrix.set(transform);
    if (drawing) applyMatrices();
}

void SpriteBatch::setupMatrices() {
    combinedMatrix.set(projectionMatrix).mul(transformMatrix);
    ShaderProgram& program = *getShader();
    program.setUniformMatrix(projTransName(), combinedMatrix);
    program.setUniformi(textureName(), 0);
}

void SpriteBatch::setShader(const Ref<ShaderProgram>& shader) {
    if (drawing) flush();
    // The batch's own program handed back (as a tint that restores what it found does)
    // is its own again, with its rules.
    customShader = shader == this->shader ? nullptr : shader;
    updateBlendRule();
    if (drawing) {
        bindProgram();
        applyMatrices();
    }
}

void SpriteBatch::switchTexture(const Ref<Texture>& texture) {
    flush();
    lastTexture = texture;
    invTexWidth = 1.0f / static_cast<float>(texture->getWidth());
    invTexHeight = 1.0f / static_cast<float>(texture->getHeight());
}

void SpriteBatch::dispose() {
    if (backend::beforePixelAccess) backend::beforePixelAccess();
    mesh->dispose();
    if (ownsShader && shader) shader->dispose();
    for (Twin& twin : twins)
        if (twin.program) twin.program->dispose();
}

}  // namespace ruv::g2d
