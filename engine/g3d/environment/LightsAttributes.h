/*
 * Provides one template holding a list of lights and three thin subclasses that fix the light
 * class, type bit and hash multiplier. Copies get a list of their own that refers to the same
 * light objects, so an edited light shows in each copy, while adding to one list leaves the others
 * alone. Ordering looks at the type only; hashing and equality also look at the lights.
 */
#pragma once

// The light-list attributes of an environment: each lists the lights of one kind (held,
// not copied). Two lists of one type compare as 0 whatever they hold.

#include "engine/g3d/Attribute.h"
#include "engine/g3d/environment/Lights.h"
#include "engine/utils/Array.h"

namespace ruv::g3d {

// Bit must be unique among attribute types. The values 17 to 19 used below lie just above the
// texture slots' bits 10 to 16.
template <class Light, int Bit, uint32_t Multiplier>
class LightsAttribute : public Attribute {
public:
    static constexpr int64_t Type = int64_t(1) << Bit;
    // Tests that mask has no bit outside Type, so a combined mask such as Type | 1 fails and 0
    // passes.
    static bool is(int64_t mask) noexcept { return (mask & Type) == mask; }

    utils::Array<Ref<Light>> lights;

    LightsAttribute() : Attribute(Type) {}
    LightsAttribute(const LightsAttribute& copyFrom) : Attribute(Type) {
        lights.addAll(copyFrom.lights);
    }

    Ref<Attribute> copy() const override { return make<LightsAttribute>(*this); }

    int32_t hashCode() const override {
        // Unsigned arithmetic lets the product wrap, where signed overflow would be undefined.
        // List order affects the result, and a null entry counts as 0.
        uint32_t h = static_cast<uint32_t>(Attribute::hashCode());
        for (int32_t i = 0; i < lights.size; i++) {
            const Ref<Light>& l = lights.items[i];
            h = Multiplier * h + static_cast<uint32_t>(l ? l->hashCode() : 0);
        }
        return static_cast<int32_t>(h);
    }

    int32_t compareTo(const Attribute& other) const override {
        if (type != other.type) return type < other.type ? -1 : 1;
        return 0;
    }

    using Attribute::equals;
    // The same light objects in the same order.
    bool equals(const Attribute& other) const override {
        // The cast accepts only this template instance, so a point list does not equal a spot list
        // even when both are empty.
        auto* o = dynamic_cast<const LightsAttribute*>(&other);
        if (o == nullptr || o->lights.size != lights.size) return false;
        for (int32_t i = 0; i < lights.size; i++)
            if (o->lights.items[i].get() != lights.items[i].get()) return false;
        return true;
    }
};

class DirectionalLightsAttribute : public LightsAttribute<DirectionalLight, 17, 1229> {
public:
    static constexpr const char16_t* Alias = u"directionalLights";
    using LightsAttribute::LightsAttribute;
    // Overridden so that the copy has the subclass type; the inherited version would create a
    // plain LightsAttribute.
    Ref<Attribute> copy() const override { return make<DirectionalLightsAttribute>(*this); }
};

class PointLightsAttribute : public LightsAttribute<PointLight, 18, 1231> {
public:
    static constexpr const char16_t* Alias = u"pointLights";
    using LightsAttribute::LightsAttribute;
    Ref<Attribute> copy() const override { return make<PointLightsAttribute>(*this); }
};

class SpotLightsAttribute : public LightsAttribute<SpotLight, 19, 1237> {
public:
    static constexpr const char16_t* Alias = u"spotLights";
    using LightsAttribute::LightsAttribute;
    Ref<Attribute> copy() const override { return make<SpotLightsAttribute>(*this); }
};

}  // namespace ruv::g3d
