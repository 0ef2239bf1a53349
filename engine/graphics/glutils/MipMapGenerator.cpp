/*
 * Uploads level 0 and then fills the smaller levels, either by glGenerateMipmap or by halving
 * pixmaps on the CPU. generateMipMap picks the way from the switch, the platform and the GL's
 * extensions. The CPU upload and makeChain share halved() and the same stopping rule, so a full
 * chain from either has the same sizes.
 */
#include "engine/graphics/glutils/MipMapGenerator.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/Pixmap.h"
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::graphics {

using backend::Application;
using backend::GL20;
using backend::Ruv;

namespace {

bool useHWMipMap = true;

void uploadLevel(int32_t target, int32_t level, const Pixmap& pixmap) {
    Ruv::gl->glTexImage2D(target, level, pixmap.getGLInternalFormat(), pixmap.getWidth(), pixmap.getHeight(), 0,
                          pixmap.getGLFormat(), pixmap.getGLType(), pixmap.getPixels().get());
}

// Level 0 must be in place first: glGenerateMipmap derives the other levels from it.
void generateMipMapGLES20(int32_t target, const Pixmap& pixmap) {
    uploadLevel(target, 0, pixmap);
    Ruv::gl20->glGenerateMipmap(target);
}

}  // namespace

void MipMapGenerator::setUseHardwareMipMap(bool value) { useHWMipMap = value; }
bool MipMapGenerator::isUseHardwareMipMap() { return useHWMipMap; }

void MipMapGenerator::generateMipMap(const Pixmap& pixmap, int32_t textureWidth, int32_t textureHeight) {
    generateMipMap(GL20::GL_TEXTURE_2D, pixmap, textureWidth, textureHeight);
}

void MipMapGenerator::generateMipMap(int32_t target, const Pixmap& pixmap, int32_t textureWidth,
                                     int32_t textureHeight) {
    // The switch is tested before the platform, so turning it off forces the CPU chain even on
    // iOS.
    if (!useHWMipMap) {
        generateMipMapCPU(target, pixmap, textureWidth, textureHeight);
        return;
    }
    auto type = Ruv::app->getType();
    if (type == Application::ApplicationType::Android || type == Application::ApplicationType::WebGL ||
        type == Application::ApplicationType::iOS) {
        generateMipMapGLES20(target, pixmap);
        return;
    }
    // Desktop: the GL generates its own levels when it has framebuffer objects. This
    // build has no desktop backend class to recognise.
    if (Ruv::graphics->supportsExtension(u"GL_ARB_framebuffer_object") ||
        Ruv::graphics->supportsExtension(u"GL_EXT_framebuffer_object") ||
        (Ruv::gl20 && Ruv::gl20->getClass().getName() == u"ruv.backend.DesktopGLES20") || Ruv::gl30 != nullptr) {
        generateMipMapGLES20(target, pixmap);
    } else {
        generateMipMapCPU(target, pixmap, textureWidth, textureHeight);
    }
}

Ref<Pixmap> MipMapGenerator::halved(const Pixmap& source) {
    auto next = make<Pixmap>(source.getWidth() / 2, source.getHeight() / 2, source.getFormat());
    // Without this the drawing could blend translucent source pixels with the new pixmap's
    // contents instead of replacing them.
    next->setBlending(Pixmap::Blending::None);
    next->drawPixmap(source, 0, 0, source.getWidth(), source.getHeight(), 0, 0, next->getWidth(), next->getHeight());
    return next;
}

std::vector<Ref<Pixmap>> MipMapGenerator::makeChain(const Pixmap& pixmap, const std::atomic<bool>* stop) {
    std::vector<Ref<Pixmap>> chain;
    try {
        const Pixmap* source = &pixmap;
        // Stops when either side would reach 0: an 8x2 pixmap yields 4x1 and nothing more, and one
        // with a side of 1 yields an empty chain.
        while (source->getWidth() / 2 > 0 && source->getHeight() / 2 > 0) {
            if (stop && stop->load(std::memory_order_relaxed)) break;
            chain.push_back(halved(*source));
            // The chain's reference keeps this pixmap alive, and growth of the vector moves the
            // references, not the pixmaps.
            source = chain.back().get();
        }
    } catch (...) {
        // The caller does not receive the chain on a throw, so the levels made so far are disposed
        // here.
        for (auto& level : chain) level->dispose();
        throw;
    }
    return chain;
}

void MipMapGenerator::generateMipMapCPU(int32_t target, const Pixmap& pixmap, int32_t textureWidth,
                                        int32_t textureHeight) {
    uploadLevel(target, 0, pixmap);
    if (Ruv::gl20 == nullptr && textureWidth != textureHeight)
        throw RuvRuntimeException(u"texture width and height must be square when using mipmapping.");
    int32_t level = 1;
    // Each level is drawn from the one before; only the chain's own pixmaps are disposed.
    Ref<Pixmap> previous;
    const Pixmap* source = &pixmap;
    try {
        while (source->getWidth() / 2 > 0 && source->getHeight() / 2 > 0) {
            auto next = halved(*source);
            // The older level can go only now, after the new one has been drawn from it; at most
            // two of the chain's pixmaps are undisposed at a time.
            if (previous) previous->dispose();
            previous = next;
            source = next.get();
            uploadLevel(target, level, *next);
            level++;
        }
    } catch (...) {
        if (previous && !previous->isDisposed()) previous->dispose();
        throw;
    }
    // Null when the pixmap was too small to halve.
    if (previous) previous->dispose();
}

}  // namespace ruv::graphics
