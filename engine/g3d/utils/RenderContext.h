#pragma once

#include "engine/utils/lang/Object.h"

#include <cstdint>

namespace ruv::graphics {
class GLTexture;
}

namespace ruv::g3d {

class TextureDescriptor;

// Binds textures to units during a rendering pass; users of a render context supply one.
class TextureBinder {
public:
    virtual ~TextureBinder() = default;
    virtual void begin() = 0;
    virtual void end() = 0;
    virtual int32_t bind(const TextureDescriptor& textureDescriptor) = 0;
    virtual int32_t bind(graphics::GLTexture& texture) = 0;
    virtual int32_t getBindCount() = 0;
    virtual int32_t getReuseCount() = 0;
    virtual void resetCounts() = 0;
};

// Keeps the depth, blending and culling state it last gave GL and skips calls that
// would not change it. Main thread (the GL context's).
class RenderContext : public Object {
public:
    // Not owned.
    TextureBinder* textureBinder;

    explicit RenderContext(TextureBinder& textureBinder) : textureBinder(&textureBinder) {}

    // Depth test off, depth writes on, blending and culling off; then the binder's begin.
    virtual void begin();
    // Undoes what the pass left on; the cached values stay as they are.
    virtual void end();
    virtual void setDepthMask(bool depthMask);
    virtual void setDepthTest(int32_t depthFunction) { setDepthTest(depthFunction, 0.f, 1.f); }
    // Function 0 turns depth testing off.
    virtual void setDepthTest(int32_t depthFunction, float depthRangeNear, float depthRangeFar);
    virtual void setBlending(bool enabled, int32_t sFactor, int32_t dFactor);
    // GL_FRONT, GL_BACK or GL_FRONT_AND_BACK cull; anything else turns culling off.
    virtual void setCullFace(int32_t face);

    bool blending = false;
    int32_t blendSFactor = 0, blendDFactor = 0;
    int32_t depthFunc = 0;
    float depthRangeNear = 0, depthRangeFar = 0;
    bool depthMask = false;
    int32_t cullFace = 0;
};

}  // namespace ruv::g3d
