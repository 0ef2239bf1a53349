/*
 * Draws text from distance-field pages by writing the edge softness to the shader just before the
 * cached quads are drawn and clearing it just after. The factor is read from the font at draw
 * time, so a new smoothing or scale needs no new cache. The constructors let the base class build
 * the font, then replace its cache and set the texture filters. The shader made here handles both
 * states of the uniform, so one program can serve this text and ordinary pictures.
 */
#include "engine/g2d/DistanceFieldFont.h"

#include "engine/g2d/Batch.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::g2d {

using graphics::ShaderProgram;
using graphics::Texture;

namespace {

constexpr const char16_t* kVertexShader =
    u"attribute vec4 a_position;\n"
    u"attribute vec4 a_color;\n"
    u"attribute vec2 a_texCoord0;\n"
    u"uniform mat4 u_projTrans;\n"
    u"varying vec4 v_color;\n"
    u"varying vec2 v_texCoords;\n"
    u"\n"
    u"void main() {\n"
    u"  v_color = a_color;\n"
    // Packed colours store alpha 255 as 254.
    u"  v_color.a = v_color.a * (255.0/254.0);\n"
    u"  v_texCoords = a_texCoord0;\n"
    u"  gl_Position = u_projTrans * a_position;\n"
    u"}\n";

constexpr const char16_t* kFragmentShader =
    u"#ifdef GL_ES\n"
    u"precision mediump float;\n"
    u"precision mediump int;\n"
    u"#endif\n"
    u"\n"
    u"uniform sampler2D u_texture;\n"
    u"uniform float u_smoothing;\n"
    u"varying vec4 v_color;\n"
    u"varying vec2 v_texCoords;\n"
    u"\n"
    u"void main() {\n"
    u"  if (u_smoothing > 0.0) {\n"
    u"    float smoothing = 0.25 / u_smoothing;\n"
    u"    float distance = texture2D(u_texture, v_texCoords).a;\n"
    u"    float alpha = smoothstep(0.5 - smoothing, 0.5 + smoothing, distance);\n"
    u"    gl_FragColor = vec4(v_color.rgb, alpha * v_color.a);\n"
    u"  } else {\n"
    u"    gl_FragColor = v_color * texture2D(u_texture, v_texCoords);\n"
    u"  }\n"
    u"}\n";

}  // namespace

DistanceFieldFont::DistanceFieldFontCache::DistanceFieldFontCache(DistanceFieldFont& font)
    : BitmapFontCache(font, font.usesIntegerPositions()) {}

DistanceFieldFont::DistanceFieldFontCache::DistanceFieldFontCache(DistanceFieldFont& font, bool integer)
    : BitmapFontCache(font, integer) {}

void DistanceFieldFont::DistanceFieldFontCache::draw(Batch& batch) {
    setSmoothingUniform(batch, getSmoothingFactor());
    BitmapFontCache::draw(batch);
    // This second call flushes the text's own quads while the factor is still set, and only then
    // writes 0. Without that flush they could be drawn under a later value.
    setSmoothingUniform(batch, 0);
}

void DistanceFieldFont::DistanceFieldFontCache::draw(Batch& batch, int32_t start, int32_t end) {
    setSmoothingUniform(batch, getSmoothingFactor());
    BitmapFontCache::draw(batch, start, end);
    setSmoothingUniform(batch, 0);
}

float DistanceFieldFont::DistanceFieldFontCache::getSmoothingFactor() const {
    // The constructors take only a DistanceFieldFont.
    const auto& font = static_cast<const DistanceFieldFont&>(getFont());
    // Smoothing 4 at x scale 0.5 gives 2. The font's smoothing starts at 0, which keeps the shader
    // in its plain branch until a value is set.
    return font.getDistanceFieldSmoothing() * font.getScaleX();
}

void DistanceFieldFont::DistanceFieldFontCache::setSmoothingUniform(Batch& batch, float smoothing) {
    const Ref<ShaderProgram>& shader = batch.getShader();
    if (!shader) throw NullPointerError(String(u"the batch has no shader"));
    // A batch without a distance-field shader (its default one, say) draws the pages as
    // plain bitmaps: there is no smoothing to set, and a missing uniform is no error.
    if (shader->getUniformLocation(String(u"u_smoothing")) < 0) return;
    // The location test above comes first, so a batch with another shader is not cut into extra
    // draw calls.
    batch.flush();
    shader->setUniformf(String(u"u_smoothing"), smoothing);
}

DistanceFieldFont::DistanceFieldFont(const Ref<BitmapFontData>& data, const Regions& pageRegions, bool integer)
    : BitmapFont(data, pageRegions, integer) {
    finishConstruction();
}

DistanceFieldFont::DistanceFieldFont(const Ref<BitmapFontData>& data, const Ref<TextureRegion>& region, bool integer)
    : BitmapFont(data, region, integer) {
    finishConstruction();
}

DistanceFieldFont::DistanceFieldFont(const Ref<FileHandle>& fontFile, bool flip) : BitmapFont(fontFile, flip) {
    finishConstruction();
}

DistanceFieldFont::DistanceFieldFont(const Ref<FileHandle>& fontFile, const Ref<FileHandle>& imageFile, bool flip,
                                     bool integer)
    : BitmapFont(fontFile, imageFile, flip, integer) {
    finishConstruction();
}

DistanceFieldFont::DistanceFieldFont(const Ref<FileHandle>& fontFile, const Ref<FileHandle>& imageFile, bool flip)
    : BitmapFont(fontFile, imageFile, flip) {
    finishConstruction();
}

DistanceFieldFont::DistanceFieldFont(const Ref<FileHandle>& fontFile, const Ref<TextureRegion>& region, bool flip)
    : BitmapFont(fontFile, region, flip) {
    finishConstruction();
}

DistanceFieldFont::DistanceFieldFont(const Ref<FileHandle>& fontFile, const Ref<TextureRegion>& region)
    : BitmapFont(fontFile, region) {
    finishConstruction();
}

DistanceFieldFont::DistanceFieldFont(const Ref<FileHandle>& fontFile) : BitmapFont(fontFile) { finishConstruction(); }

// Runs last in each constructor: while the base constructor is running, virtual calls reach
// BitmapFont's own newFontCache() and load(), not the overrides here. The cache is therefore made
// again, and the filters set, once the base part is complete.
void DistanceFieldFont::finishConstruction() {
    setOwnCache(newFontCache());
    useLinearFilters();
}

Ref<BitmapFontCache> DistanceFieldFont::newFontCache() { return make<DistanceFieldFontCache>(*this, integer); }

void DistanceFieldFont::load(const Ref<BitmapFontData>& data) {
    // The base call goes first, because the filters are set on the textures of the regions it
    // leaves behind.
    BitmapFont::load(data);
    useLinearFilters();
}

void DistanceFieldFont::useLinearFilters() {
    // Distance fields need bilinear sampling.
    for (int32_t i = 0; i < regions.size; i++) {
        // The filter belongs to the texture, so other regions cut from the same texture are
        // sampled linearly too. An empty region, or one without a texture, is passed over.
        const Ref<TextureRegion>& region = regions.items[i];
        if (region && region->getTexture()) {
            region->getTexture()->setFilter(&Texture::TextureFilter::Linear, &Texture::TextureFilter::Linear);
        }
    }
}

Ref<ShaderProgram> DistanceFieldFont::createDistanceFieldShader() {
    Ref<ShaderProgram> shader = make<ShaderProgram>(String(kVertexShader), String(kFragmentShader));
    if (!shader->isCompiled()) {
        // Copied before dispose(), so the message does not depend on a released program.
        const String log = shader->getLog();
        // Nobody else holds the failed program; leave no GL object behind.
        shader->dispose();
        throw ArgumentError(String(u"Error compiling distance field shader: ") + log);
    }
    return shader;
}

}  // namespace ruv::g2d
