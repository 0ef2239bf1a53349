#pragma once

#include "engine/g3d/Attribute.h"

namespace ruv::g3d {

class FloatAttribute : public Attribute {
public:
    static constexpr const char16_t* ShininessAlias = u"shininess";
    static constexpr const char16_t* AlphaTestAlias = u"alphaTest";
    static constexpr int64_t Shininess = int64_t(1) << 8;
    static constexpr int64_t AlphaTest = int64_t(1) << 9;

    float value = 0;

    // Any type is accepted.
    explicit FloatAttribute(int64_t type) : Attribute(type) {}
    FloatAttribute(int64_t type, float value) : Attribute(type), value(value) {}

    static Ref<FloatAttribute> createShininess(float value);
    static Ref<FloatAttribute> createAlphaTest(float value);

    Ref<Attribute> copy() const override;
    int32_t compareTo(const Attribute& other) const override;
    int32_t hashCode() const override;

    using Attribute::equals;
    bool equals(const Attribute& other) const override;
};

}  // namespace ruv::g3d
