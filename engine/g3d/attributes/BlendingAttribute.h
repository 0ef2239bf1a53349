#pragma once

#include "engine/g3d/Attribute.h"

namespace ruv::g3d {

class BlendingAttribute : public Attribute {
public:
    static constexpr const char16_t* Alias = u"blended";
    static constexpr int64_t Type = int64_t(1) << 0;

    static bool is(int64_t mask) noexcept { return (mask & Type) == mask; }

    bool blended = true;
    int32_t sourceFunction = 770;  // GL_SRC_ALPHA
    int32_t destFunction = 771;    // GL_ONE_MINUS_SRC_ALPHA
    float opacity = 1.f;

    BlendingAttribute(bool blended, int32_t sourceFunction, int32_t destFunction, float opacity);
    BlendingAttribute(int32_t sourceFunction, int32_t destFunction, float opacity);
    BlendingAttribute(int32_t sourceFunction, int32_t destFunction);
    BlendingAttribute(bool blended, float opacity);
    explicit BlendingAttribute(float opacity);
    BlendingAttribute();
    // A null source gives the defaults.
    explicit BlendingAttribute(const BlendingAttribute* copyFrom);

    Ref<Attribute> copy() const override;
    int32_t compareTo(const Attribute& other) const override;
    int32_t hashCode() const override;

    using Attribute::equals;
    bool equals(const Attribute& other) const override;
};

}  // namespace ruv::g3d
