#pragma once

#include "engine/g3d/Attribute.h"
#include "engine/graphics/Color.h"

namespace ruv::g3d {

class ColorAttribute : public Attribute {
public:
    static constexpr const char16_t* DiffuseAlias = u"diffuseColor";
    static constexpr const char16_t* SpecularAlias = u"specularColor";
    static constexpr const char16_t* AmbientAlias = u"ambientColor";
    static constexpr const char16_t* EmissiveAlias = u"emissiveColor";
    static constexpr const char16_t* ReflectionAlias = u"reflectionColor";
    static constexpr const char16_t* AmbientLightAlias = u"ambientLightColor";
    static constexpr const char16_t* FogAlias = u"fogColor";
    static constexpr int64_t Diffuse = int64_t(1) << 1;
    static constexpr int64_t Specular = int64_t(1) << 2;
    static constexpr int64_t Ambient = int64_t(1) << 3;
    static constexpr int64_t Emissive = int64_t(1) << 4;
    static constexpr int64_t Reflection = int64_t(1) << 5;
    static constexpr int64_t AmbientLight = int64_t(1) << 6;
    static constexpr int64_t Fog = int64_t(1) << 7;
    static constexpr int64_t Mask = Ambient | Diffuse | Specular | Emissive | Reflection | AmbientLight | Fog;

    static bool is(int64_t mask) noexcept { return (mask & Mask) != 0; }

    graphics::Color color;

    // RuvRuntimeException "Invalid type specified" for a type outside Mask.
    explicit ColorAttribute(int64_t type);
    // A null colour leaves (0, 0, 0, 0).
    ColorAttribute(int64_t type, const graphics::Color* color);
    ColorAttribute(int64_t type, const graphics::Color& color) : ColorAttribute(type, &color) {}
    ColorAttribute(int64_t type, float r, float g, float b, float a);
    explicit ColorAttribute(const ColorAttribute& copyFrom);

    static Ref<ColorAttribute> createAmbient(const graphics::Color& color);
    static Ref<ColorAttribute> createAmbient(float r, float g, float b, float a);
    static Ref<ColorAttribute> createDiffuse(const graphics::Color& color);
    static Ref<ColorAttribute> createDiffuse(float r, float g, float b, float a);
    static Ref<ColorAttribute> createSpecular(const graphics::Color& color);
    static Ref<ColorAttribute> createSpecular(float r, float g, float b, float a);
    static Ref<ColorAttribute> createReflection(const graphics::Color& color);
    static Ref<ColorAttribute> createReflection(float r, float g, float b, float a);
    static Ref<ColorAttribute> createEmissive(const graphics::Color& color);
    static Ref<ColorAttribute> createEmissive(float r, float g, float b, float a);
    static Ref<ColorAttribute> createAmbientLight(const graphics::Color& color);
    static Ref<ColorAttribute> createAmbientLight(float r, float g, float b, float a);
    static Ref<ColorAttribute> createFog(const graphics::Color& color);
    static Ref<ColorAttribute> createFog(float r, float g, float b, float a);

    Ref<Attribute> copy() const override;
    int32_t compareTo(const Attribute& other) const override;
    int32_t hashCode() const override;

    using Attribute::equals;
    bool equals(const Attribute& other) const override;
};

}  // namespace ruv::g3d
