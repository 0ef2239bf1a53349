/*
 * Draws images under a temporary change to the batch: one variant sets a grey-scale shader,
 * another turns blending off, and both undo that change even when the engine's draw throws. The
 * grey program sits in one static reference that the first grey image's constructor fills and
 * later grey images reuse, so it exists before a grey draw needs it.
 */
#include "app/ui/widgets/VelmoriaImages.h"

#include "engine/g2d/Batch.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/utils/lang/Throwable.h"

namespace velmoria::ui {

using ruv::Ref;
using ruv::graphics::ShaderProgram;

namespace {

// The reference starts empty and is created on the first call. Returning it by reference lets the
// constructor store the program here.
Ref<ShaderProgram>& greyScaleProgram() {
    static Ref<ShaderProgram> program;
    return program;
}

}  // namespace

VelmoriaImage::VelmoriaImage(const Ref<ruv::g2d::TextureRegion>& region, const ruv::String& id)
    : Image(region), id(id) {}

// The sprite batch's own vertex stage: colour and coordinates pass through.
const char16_t* const VelmoriaGreyScaleImage::vertexShader = ruv::g2d::SpriteBatch::defaultVertexShader();

// BT.601 luma; alpha passes through, tinted by the batch colour like any sprite.
const char16_t* const VelmoriaGreyScaleImage::fragmentShader =
    u"#ifdef GL_ES\n"
    u"#define LOWP lowp\n"
    u"precision mediump float;\n"
    u"#else\n"
    u"#define LOWP \n"
    u"#endif\n"
    u"varying LOWP vec4 v_color;\n"
    u"varying vec2 v_texCoords;\n"
    u"uniform sampler2D u_texture;\n"
    u"void main()\n"
    u"{\n"
    u"  vec4 color = v_color * texture2D(u_texture, v_texCoords);\n"
    u"  float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));\n"
    u"  gl_FragColor = vec4(grey, grey, grey, color.w);\n"
    u"}";

const Ref<ShaderProgram>& VelmoriaGreyScaleImage::getGreyScaleShader() { return greyScaleProgram(); }

VelmoriaGreyScaleImage::VelmoriaGreyScaleImage(const Ref<ruv::g2d::TextureRegion>& region) : Image(region) {
    if (greyScaleProgram()) return;
    auto program = ruv::make<ShaderProgram>(ruv::String(vertexShader), ruv::String(fragmentShader));
    if (!program->isCompiled()) {
        // The log is taken before dispose, because the error message still needs it once the
        // program is released.
        const ruv::String log = program->getLog();
        program->dispose();
        throw ruv::RuntimeError(u"Couldn't compile GreyScale shader! Compile log: " + log);
    }
    greyScaleProgram() = program;
}

void VelmoriaGreyScaleImage::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    batch.setShader(greyScaleProgram());
    try {
        Image::draw(batch, parentAlpha);
    } catch (...) {
        // Without this reset, an exception would leave the grey shader set for whatever the batch
        // draws next.
        batch.setShader(nullptr);
        throw;
    }
    batch.setShader(nullptr);
}

void VelmoriaNoBlendingImage::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    batch.disableBlending();
    try {
        Image::draw(batch, parentAlpha);
    } catch (...) {
        // Blending is on after this draw whether or not it was on before, since the earlier state
        // is not read.
        batch.enableBlending();
        throw;
    }
    batch.enableBlending();
}

}  // namespace velmoria::ui
