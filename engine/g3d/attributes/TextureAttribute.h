/*
 * Ties one texture slot, such as diffuse or bump, to a texture descriptor plus a UV offset, scale
 * and index. The type bit passed at construction picks the slot, while the static create methods
 * pick it by name and take either a texture or a region. Copying, ordering, hashing and equality
 * override the Attribute interface, so code holding only an Attribute reference can use them.
 */
#pragma once

#include "engine/g3d/Attribute.h"
#include "engine/g3d/utils/TextureDescriptor.h"
#include "engine/graphics/Texture.h"

namespace ruv::g2d {
class TextureRegion;
}

namespace ruv::g3d {

class TextureAttribute : public Attribute {
public:
    static constexpr const char16_t* DiffuseAlias = u"diffuseTexture";
    static constexpr const char16_t* SpecularAlias = u"specularTexture";
    static constexpr const char16_t* BumpAlias = u"bumpTexture";
    static constexpr const char16_t* NormalAlias = u"normalTexture";
    static constexpr const char16_t* AmbientAlias = u"ambientTexture";
    static constexpr const char16_t* EmissiveAlias = u"emissiveTexture";
    static constexpr const char16_t* ReflectionAlias = u"reflectionTexture";
    // Each slot owns one bit, 10 to 16, so several fit in one int64_t mask. A new slot needs an
    // unused bit and a place in Mask, or is() will miss it.
    static constexpr int64_t Diffuse = int64_t(1) << 10;
    static constexpr int64_t Specular = int64_t(1) << 11;
    static constexpr int64_t Bump = int64_t(1) << 12;
    static constexpr int64_t Normal = int64_t(1) << 13;
    static constexpr int64_t Ambient = int64_t(1) << 14;
    static constexpr int64_t Emissive = int64_t(1) << 15;
    static constexpr int64_t Reflection = int64_t(1) << 16;
    static constexpr int64_t Mask = Diffuse | Specular | Bump | Normal | Ambient | Emissive | Reflection;

    // True when at least one slot bit is set, even beside foreign bits: Diffuse | (1 << 17)
    // passes, while 0 does not.
    static bool is(int64_t mask) noexcept { return (mask & Mask) != 0; }

    // The Ref is const, so it cannot be pointed at another descriptor after construction; this
    // also rules out implicit copy assignment of the attribute.
    const Ref<TextureDescriptor> textureDescription = make<TextureDescriptor>();
    float offsetU = 0;
    float offsetV = 0;
    float scaleU = 1;
    float scaleV = 1;
    int32_t uvIndex = 0;

    // RuvRuntimeException "Invalid type specified" for a type outside Mask.
    explicit TextureAttribute(int64_t type);
    TextureAttribute(int64_t type, const TextureDescriptor& descriptor);
    TextureAttribute(int64_t type, const TextureDescriptor& descriptor, float offsetU, float offsetV, float scaleU,
                     float scaleV);
    TextureAttribute(int64_t type, const TextureDescriptor& descriptor, float offsetU, float offsetV, float scaleU,
                     float scaleV, int32_t uvIndex);
    TextureAttribute(int64_t type, const Ref<graphics::Texture>& texture);
    TextureAttribute(int64_t type, const g2d::TextureRegion& region);
    explicit TextureAttribute(const TextureAttribute& copyFrom);

// Declares two overloads per slot, for example createDiffuse(texture) and createDiffuse(region).
// The macro is undefined after use so that it does not leak into including files.
#define RUV_TEXTURE_FACTORY(Name)                                             \
    static Ref<TextureAttribute> create##Name(const Ref<graphics::Texture>& texture); \
    static Ref<TextureAttribute> create##Name(const g2d::TextureRegion& region);
    RUV_TEXTURE_FACTORY(Diffuse)
    RUV_TEXTURE_FACTORY(Specular)
    RUV_TEXTURE_FACTORY(Normal)
    RUV_TEXTURE_FACTORY(Bump)
    RUV_TEXTURE_FACTORY(Ambient)
    RUV_TEXTURE_FACTORY(Emissive)
    RUV_TEXTURE_FACTORY(Reflection)
#undef RUV_TEXTURE_FACTORY

    Ref<Attribute> copy() const override;
    virtual void set(const g2d::TextureRegion& region);
    int32_t compareTo(const Attribute& other) const override;
    int32_t hashCode() const override;

    // Same descriptor objects, same raw float bits, same unit.
    using Attribute::equals;
    // Declaring this override would hide the other equals overloads of Attribute, which is why the
    // using-declaration is needed.
    bool equals(const Attribute& other) const override;
};

}  // namespace ruv::g3d
