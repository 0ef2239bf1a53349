#pragma once
// The source of a cube map's six faces: FacedCubemapData (one TextureData per face) or
// KTXTextureData (a whole cube in one file). prepare() may run on a loading thread;
// consumeCubemapData() uploads all faces into the cube map bound to
// GL_TEXTURE_CUBE_MAP, on the GL thread.
//
// Not an Object itself: KTXTextureData is both a TextureData and a CubemapData, and
// must have one reference count. Implementers forward retain()/release() to their
// Object base, so Ref<CubemapData> works.

#include <cstdint>

namespace ruv::graphics {

class CubemapData {
public:
    virtual ~CubemapData() = default;

    virtual bool isPrepared() const = 0;
    virtual void prepare() = 0;
    virtual void consumeCubemapData() = 0;
    virtual int32_t getWidth() const = 0;
    virtual int32_t getHeight() const = 0;
    virtual bool isManaged() const = 0;
    // As TextureData::isMissingMipLevels, for any face.
    virtual bool isMissingMipLevels() const { return false; }

    // The reference count of the implementing Object.
    virtual void retain() const noexcept = 0;
    virtual void release() const noexcept = 0;
};

// For implementers that also derive from Object.
#define RUV_CUBEMAP_DATA_COUNTED                                          \
    void retain() const noexcept override { ::ruv::Object::retain(); }   \
    void release() const noexcept override { ::ruv::Object::release(); }

}  // namespace ruv::graphics
