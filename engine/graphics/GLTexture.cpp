/*
 * Holds the sampling settings and the pixel upload shared by the GL textures. The set calls bind
 * the texture first, while the unsafe ones compare against the cached fields and send only what
 * differs or is forced. Min filters pass through sentMinFilter() on their way to GL, and both
 * anisotropy setters end in sendAnisotropicFilter(). An upload goes to whatever is bound to its
 * target: it prepares the data, takes the pixmap, converts it when the asked format differs, sends
 * it, and disposes of it when the data gave it away.
 */
#include "engine/graphics/GLTexture.h"

#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/BufferUtils.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/TextureData.h"
#include "engine/graphics/glutils/MipMapGenerator.h"
#include "engine/graphics/glutils/TexelAlpha.h"
#include "engine/math/MathUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::graphics {

using backend::GL20;
using backend::Ruv;

// All constants of one enumeration here, in ordinal order.
const TextureFilter TextureFilter::Nearest{u"Nearest", GL20::GL_NEAREST};
const TextureFilter TextureFilter::Linear{u"Linear", GL20::GL_LINEAR};
// Sends the same GL value as MipMapLinearLinear but is a constant of its own. The setters compare
// addresses, so going from one to the other sends the parameter again.
const TextureFilter TextureFilter::MipMap{u"MipMap", GL20::GL_LINEAR_MIPMAP_LINEAR};
const TextureFilter TextureFilter::MipMapNearestNearest{u"MipMapNearestNearest", GL20::GL_NEAREST_MIPMAP_NEAREST};
const TextureFilter TextureFilter::MipMapLinearNearest{u"MipMapLinearNearest", GL20::GL_LINEAR_MIPMAP_NEAREST};
const TextureFilter TextureFilter::MipMapNearestLinear{u"MipMapNearestLinear", GL20::GL_NEAREST_MIPMAP_LINEAR};
const TextureFilter TextureFilter::MipMapLinearLinear{u"MipMapLinearLinear", GL20::GL_LINEAR_MIPMAP_LINEAR};

const TextureWrap TextureWrap::MirroredRepeat{u"MirroredRepeat", GL20::GL_MIRRORED_REPEAT};
const TextureWrap TextureWrap::ClampToEdge{u"ClampToEdge", GL20::GL_CLAMP_TO_EDGE};
const TextureWrap TextureWrap::Repeat{u"Repeat", GL20::GL_REPEAT};

namespace {
// 0 until queried.
float maxAnisotropicFilterLevel = 0.0f;
}  // namespace

GLTexture::GLTexture(int32_t glTarget) : GLTexture(glTarget, Ruv::gl->glGenTexture()) {}

GLTexture::GLTexture(int32_t glTarget, int32_t glHandle) : glTarget(glTarget), glHandle(glHandle) {}

void GLTexture::bind() { Ruv::gl->glBindTexture(glTarget, glHandle); }

// The unit is an index, not a GL enum: 3 selects GL_TEXTURE0 + 3.
void GLTexture::bind(int32_t unit) {
    Ruv::gl->glActiveTexture(GL20::GL_TEXTURE0 + unit);
    Ruv::gl->glBindTexture(glTarget, glHandle);
}

// The cached wraps start at ClampToEdge, while GL starts a new 2D texture at GL_REPEAT. The first
// send to a new name therefore needs force, or setWrap().
void GLTexture::unsafeSetWrap(const TextureWrap* u, const TextureWrap* v, bool force) {
    if (u != nullptr && (force || uWrap != u)) {
        Ruv::gl->glTexParameteri(glTarget, GL20::GL_TEXTURE_WRAP_S, u->getGLEnum());
        uWrap = u;
    }
    if (v != nullptr && (force || vWrap != v)) {
        Ruv::gl->glTexParameteri(glTarget, GL20::GL_TEXTURE_WRAP_T, v->getGLEnum());
        vWrap = v;
    }
}

void GLTexture::setWrap(const TextureWrap* u, const TextureWrap* v) {
    // Both arguments are checked before a field changes, so a throw leaves the cache and GL as
    // they were.
    if (u == nullptr || v == nullptr) throw NullPointerError(u"wrap cannot be null.");
    uWrap = u;
    vWrap = v;
    bind();
    Ruv::gl->glTexParameteri(glTarget, GL20::GL_TEXTURE_WRAP_S, u->getGLEnum());
    Ruv::gl->glTexParameteri(glTarget, GL20::GL_TEXTURE_WRAP_T, v->getGLEnum());
}

// Compares the filter that was asked for, not the one sent. After mipLevelsMissing changes, the
// same filter reaches GL again only with force or through setFilter().
void GLTexture::unsafeSetFilter(const TextureFilter* min, const TextureFilter* mag, bool force) {
    if (min != nullptr && (force || minFilter != min)) {
        Ruv::gl->glTexParameteri(glTarget, GL20::GL_TEXTURE_MIN_FILTER, sentMinFilter(min));
        minFilter = min;
    }
    if (mag != nullptr && (force || magFilter != mag)) {
        Ruv::gl->glTexParameteri(glTarget, GL20::GL_TEXTURE_MAG_FILTER, mag->getGLEnum());
        magFilter = mag;
    }
}

void GLTexture::setFilter(const TextureFilter* min, const TextureFilter* mag) {
    if (min == nullptr || mag == nullptr) throw NullPointerError(u"filter cannot be null.");
    minFilter = min;
    magFilter = mag;
    bind();
    Ruv::gl->glTexParameteri(glTarget, GL20::GL_TEXTURE_MIN_FILTER, sentMinFilter(min));
    Ruv::gl->glTexParameteri(glTarget, GL20::GL_TEXTURE_MAG_FILTER, mag->getGLEnum());
}

// Keeps the sampling within a level and drops the blending between levels: with levels missing,
// MipMapNearestLinear goes out as GL_NEAREST and MipMap as GL_LINEAR.
int32_t GLTexture::sentMinFilter(const TextureFilter* min) const {
    if (!mipLevelsMissing || !min->isMipMap()) return min->getGLEnum();
    // Without levels a mip filter samples black: the level's own sampling stands in.
    const int32_t e = min->getGLEnum();
    return e == GL20::GL_LINEAR_MIPMAP_NEAREST || e == GL20::GL_LINEAR_MIPMAP_LINEAR ? GL20::GL_LINEAR
                                                                                   : GL20::GL_NEAREST;
}

float GLTexture::unsafeSetAnisotropicFilter(float level, bool force) {
    return sendAnisotropicFilter(level, force, false);
}

float GLTexture::setAnisotropicFilter(float level) { return sendAnisotropicFilter(level, false, true); }

// With a maximum of 16, asking for 32 sends 16. With 4 in effect, asking for 4.05 sends nothing
// and returns 4. The bind comes after that test, so a skipped change leaves the bound texture
// alone.
float GLTexture::sendAnisotropicFilter(float level, bool force, bool bindFirst) {
    float max = getMaxAnisotropicFilterLevel();
    // A maximum of 1 leaves nothing to choose, and without the extension GL would not know the
    // parameter.
    if (max == 1.0f) return 1.0f;
    level = num::fmin(level, max);
    if (!force && math::MathUtils::isEqual(level, anisotropicFilterLevel, 0.1f)) return anisotropicFilterLevel;
    if (bindFirst) bind();
    Ruv::gl20->glTexParameterf(glTarget, GL20::GL_TEXTURE_MAX_ANISOTROPY_EXT, level);
    anisotropicFilterLevel = level;
    return level;
}

float GLTexture::getMaxAnisotropicFilterLevel() {
    if (maxAnisotropicFilterLevel > 0) return maxAnisotropicFilterLevel;
    if (Ruv::graphics->supportsExtension(u"GL_EXT_texture_filter_anisotropic")) {
        Ref<backend::Buffer> buffer = data::BufferUtils::newFloatBuffer(16);
        buffer->position(0);
        buffer->limit(buffer->capacity());
        Ruv::gl20->glGetFloatv(GL20::GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, buffer.get());
        maxAnisotropicFilterLevel = static_cast<const float*>(buffer->address())[0];
        return maxAnisotropicFilterLevel;
    }
    // Stores 1 rather than leaving 0, so the test at the top succeeds next time and the extension
    // is not looked up again.
    maxAnisotropicFilterLevel = 1.0f;
    return maxAnisotropicFilterLevel;
}

void GLTexture::delete_() {
    if (glHandle != 0) {
        Ruv::gl->glDeleteTexture(glHandle);
        // The zero makes a second call do nothing; a later bind() then binds name 0, which is no
        // texture of ours.
        glHandle = 0;
    }
}

void GLTexture::dispose() { delete_(); }

void GLTexture::uploadImageData(int32_t target, TextureData* data, int32_t mipLevel) {
    uploadImageData(target, data, mipLevel, nullptr);
}

void GLTexture::uploadImageData(int32_t target, TextureData* data, int32_t mipLevel,
                                std::shared_ptr<const TexelAlpha>* alpha) {
    // Cleared first, so null data, custom data or a failure before the alpha is read cannot leave
    // the result of an earlier upload behind.
    if (alpha) alpha->reset();
    if (data == nullptr) return;
    if (!data->isPrepared()) data->prepare();
    if (data->getType() == TextureData::TextureDataType::Custom) {
        // Custom data uploads itself: it is given neither mipLevel nor alpha, and the unpack
        // alignment is not touched here.
        data->consumeCustomData(target);
        return;
    }
    Ref<Pixmap> pixmap = data->consumePixmap();
    if (!pixmap) throw NullPointerError(u"texture data gave no pixmap");
    bool disposePixmap = data->disposePixmap();
    // A pixmap we own goes also when the upload fails.
    auto release = [&] {
        // Captures by reference, so it acts on the pixmap and the flag as they stand when it is
        // called, which after a conversion means the copy.
        if (disposePixmap && !pixmap->isDisposed()) pixmap->dispose();
    };
    try {
        if (data->getFormat() != pixmap->getFormat()) {
            auto converted = make<Pixmap>(pixmap->getWidth(), pixmap->getHeight(), data->getFormat());
            // Copies the pixels as they are; blending would mix translucent ones with the blank
            // destination.
            converted->setBlending(Pixmap::Blending::None);
            converted->drawPixmap(*pixmap, 0, 0, 0, 0, pixmap->getWidth(), pixmap->getHeight());
            // The source goes as soon as the copy is complete. The copy was made here, so it is
            // ours to dispose of whatever the data says.
            if (data->disposePixmap()) pixmap->dispose();
            pixmap = converted;
            disposePixmap = true;
        }
        // Has to read the pixels before release() may dispose of them.
        if (alpha) *alpha = TexelAlpha::of(*pixmap);
        // Rows are tightly packed: a 3 pixel wide RGB888 row has 9 bytes, and GL's default
        // alignment of 4 would step 12.
        Ruv::gl->glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, 1);
        if (data->useMipMaps()) {
            MipMapGenerator::generateMipMap(target, *pixmap, pixmap->getWidth(), pixmap->getHeight());
        } else {
            Ruv::gl->glTexImage2D(target, mipLevel, pixmap->getGLInternalFormat(), pixmap->getWidth(),
                                  pixmap->getHeight(), 0, pixmap->getGLFormat(), pixmap->getGLType(),
                                  pixmap->getPixels().get());
        }
    } catch (...) {
        release();
        throw;
    }
    release();
}

}  // namespace ruv::graphics
