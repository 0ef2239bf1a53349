#pragma once
// The base of every GL texture object: owns one GL texture name, binds it, caches the
// filter, wrap and anisotropy settings last sent to GL (so unchanged settings cost no
// GL call), uploads texture data and deletes the GL object. GL thread only.

#include "engine/backend_ios/core/Disposable.h"
#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/Object.h"

#include <cstdint>
#include <memory>

namespace ruv::graphics {

class TextureData;
class TexelAlpha;

// Texture.TextureFilter: also reachable as Texture::TextureFilter.
class TextureFilter : public Enum<TextureFilter> {
public:
    static const TextureFilter Nearest, Linear, MipMap, MipMapNearestNearest, MipMapLinearNearest,
        MipMapNearestLinear, MipMapLinearLinear;

    const int32_t glEnum;

    // Every filter other than GL_NEAREST and GL_LINEAR samples mip-maps.
    bool isMipMap() const noexcept { return glEnum != 0x2600 && glEnum != 0x2601; }
    int32_t getGLEnum() const noexcept { return glEnum; }

private:
    TextureFilter(const char16_t* name, int32_t glEnum) : Enum(name), glEnum(glEnum) {}
};

// Texture.TextureWrap: also reachable as Texture::TextureWrap.
class TextureWrap : public Enum<TextureWrap> {
public:
    static const TextureWrap MirroredRepeat, ClampToEdge, Repeat;

    const int32_t glEnum;

    int32_t getGLEnum() const noexcept { return glEnum; }

private:
    TextureWrap(const char16_t* name, int32_t glEnum) : Enum(name), glEnum(glEnum) {}
};

class GLTexture : public Object, public backend::Disposable {
public:
    // The GL target the texture binds to (GL_TEXTURE_2D, the cube-map target, ...).
    const int32_t glTarget;

    // A new GL name from Ruv::gl.
    explicit GLTexture(int32_t glTarget);
    GLTexture(int32_t glTarget, int32_t glHandle);

    virtual int32_t getWidth() = 0;
    virtual int32_t getHeight() = 0;
    virtual int32_t getDepth() = 0;
    virtual bool isManaged() = 0;
    virtual void reload() = 0;

    virtual void bind();
    // Leaves the given unit active.
    virtual void bind(int32_t unit);

    virtual const TextureFilter* getMinFilter() const { return minFilter; }
    virtual const TextureFilter* getMagFilter() const { return magFilter; }
    virtual const TextureWrap* getUWrap() const { return uWrap; }
    virtual const TextureWrap* getVWrap() const { return vWrap; }
    virtual int32_t getTextureObjectHandle() const { return glHandle; }

    // The unsafe setters expect the texture to be bound. A null argument leaves that
    // setting alone; an unchanged one is not sent unless forced.
    virtual void unsafeSetWrap(const TextureWrap* u, const TextureWrap* v) { unsafeSetWrap(u, v, false); }
    virtual void unsafeSetWrap(const TextureWrap* u, const TextureWrap* v, bool force);
    // Binds and always sends both; NullPointerError for a null argument.
    virtual void setWrap(const TextureWrap* u, const TextureWrap* v);
    virtual void unsafeSetFilter(const TextureFilter* min, const TextureFilter* mag) {
        unsafeSetFilter(min, mag, false);
    }
    virtual void unsafeSetFilter(const TextureFilter* min, const TextureFilter* mag, bool force);
    virtual void setFilter(const TextureFilter* min, const TextureFilter* mag);
    // Returns the level in effect: 1 without the anisotropy extension, else the level
    // clamped to the maximum. Changes of 0.1 or less are not sent unless forced.
    virtual float unsafeSetAnisotropicFilter(float level) { return unsafeSetAnisotropicFilter(level, false); }
    virtual float unsafeSetAnisotropicFilter(float level, bool force);
    virtual float setAnisotropicFilter(float level);
    virtual float getAnisotropicFilter() const { return anisotropicFilterLevel; }

    // Deletes the GL name (once); the texture keeps everything else.
    virtual void delete_();
    void dispose() override;

    // Queried once per process, with whichever context is current then.
    static float getMaxAnisotropicFilterLevel();

    // Uploads the data into the texture bound to target, preparing it first when
    // needed; a null data does nothing. Leaves the unpack alignment at 1.
    static void uploadImageData(int32_t target, TextureData* data) { uploadImageData(target, data, 0); }
    static void uploadImageData(int32_t target, TextureData* data, int32_t mipLevel);
    // Also reads where the uploaded pixels are opaque into *alpha (null for custom data
    // or a format it does not read).
    static void uploadImageData(int32_t target, TextureData* data, int32_t mipLevel,
                                std::shared_ptr<const TexelAlpha>* alpha);

protected:
    int32_t glHandle;
    const TextureFilter* minFilter = &TextureFilter::Nearest;
    const TextureFilter* magFilter = &TextureFilter::Nearest;
    const TextureWrap* uWrap = &TextureWrap::ClampToEdge;
    const TextureWrap* vWrap = &TextureWrap::ClampToEdge;
    float anisotropicFilterLevel = 1.0f;
    // Set from the data after an upload that could not make the asked mip levels
    // (compressed data): the min filter then goes to GL in its non-mip form, while
    // getMinFilter() keeps what was asked.
    bool mipLevelsMissing = false;

private:
    float sendAnisotropicFilter(float level, bool force, bool bindFirst);
    int32_t sentMinFilter(const TextureFilter* min) const;
};

}  // namespace ruv::graphics
