#include "engine/g3d/attributes/ColorAttribute.h"

#include "engine/utils/lang/Throwable.h"

namespace ruv::g3d {

ColorAttribute::ColorAttribute(int64_t type) : Attribute(type), color(0, 0, 0, 0) {
    if (!is(type)) throw RuvRuntimeException(u"Invalid type specified");
}

ColorAttribute::ColorAttribute(int64_t type, const graphics::Color* c) : ColorAttribute(type) {
    if (c != nullptr) color.set(*c);
}

ColorAttribute::ColorAttribute(int64_t type, float r, float g, float b, float a) : ColorAttribute(type) {
    color.set(r, g, b, a);
}

ColorAttribute::ColorAttribute(const ColorAttribute& c) : ColorAttribute(c.type, &c.color) {}

#define RUV_COLOR_FACTORY(Name, T)                                                          \
    Ref<ColorAttribute> ColorAttribute::create##Name(const graphics::Color& c) {             \
        return make<ColorAttribute>(T, &c);                                                  \
    }                                                                                        \
    Ref<ColorAttribute> ColorAttribute::create##Name(float r, float g, float b, float a) {  \
        return make<ColorAttribute>(T, r, g, b, a);                                          \
    }
RUV_COLOR_FACTORY(Ambient, Ambient)
RUV_COLOR_FACTORY(Diffuse, Diffuse)
RUV_COLOR_FACTORY(Specular, Specular)
RUV_COLOR_FACTORY(Reflection, Reflection)
RUV_COLOR_FACTORY(Emissive, Emissive)
RUV_COLOR_FACTORY(AmbientLight, AmbientLight)
RUV_COLOR_FACTORY(Fog, Fog)
#undef RUV_COLOR_FACTORY

Ref<Attribute> ColorAttribute::copy() const { return make<ColorAttribute>(*this); }

int32_t ColorAttribute::hashCode() const {
    return static_cast<int32_t>(953u * static_cast<uint32_t>(Attribute::hashCode()) +
                                static_cast<uint32_t>(color.toIntBits()));
}

bool ColorAttribute::equals(const Attribute& other) const {
    auto* o = dynamic_cast<const ColorAttribute*>(&other);
    return o != nullptr && o->color.toIntBits() == color.toIntBits();
}

int32_t ColorAttribute::compareTo(const Attribute& that) const {
    if (type != that.type) return compareTypes(that);
    auto* o = dynamic_cast<const ColorAttribute*>(&that);
    if (o == nullptr) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(o->color.toIntBits()) - static_cast<uint32_t>(color.toIntBits()));
}

}  // namespace ruv::g3d
