#include "engine/g3d/attributes/TextureAttribute.h"

#include "engine/g2d/TextureRegion.h"
#include "engine/math/MathUtils.h"
#include "engine/utils/lang/Throwable.h"

#include <bit>

namespace ruv::g3d {

TextureAttribute::TextureAttribute(int64_t type) : Attribute(type) {
    if (!is(type)) throw RuvRuntimeException(u"Invalid type specified");
}

TextureAttribute::TextureAttribute(int64_t type, const TextureDescriptor& d) : TextureAttribute(type) {
    textureDescription->set(d);
}

TextureAttribute::TextureAttribute(int64_t type, const TextureDescriptor& d, float ou, float ov, float su, float sv)
    : TextureAttribute(type, d, ou, ov, su, sv, 0) {}

TextureAttribute::TextureAttribute(int64_t type, const TextureDescriptor& d, float ou, float ov, float su, float sv,
                                   int32_t uv)
    : TextureAttribute(type, d) {
    offsetU = ou;
    offsetV = ov;
    scaleU = su;
    scaleV = sv;
    uvIndex = uv;
}

TextureAttribute::TextureAttribute(int64_t type, const Ref<graphics::Texture>& texture) : TextureAttribute(type) {
    textureDescription->texture = texture;
}

TextureAttribute::TextureAttribute(int64_t type, const g2d::TextureRegion& region) : TextureAttribute(type) {
    // This class's own set: a constructor reaches no override.
    TextureAttribute::set(region);
}

TextureAttribute::TextureAttribute(const TextureAttribute& c)
    : TextureAttribute(c.type, *c.textureDescription, c.offsetU, c.offsetV, c.scaleU, c.scaleV, c.uvIndex) {}

#define RUV_TEXTURE_FACTORY(Name)                                                                   \
    Ref<TextureAttribute> TextureAttribute::create##Name(const Ref<graphics::Texture>& texture) {  \
        return make<TextureAttribute>(Name, texture);                                               \
    }                                                                                               \
    Ref<TextureAttribute> TextureAttribute::create##Name(const g2d::TextureRegion& region) {       \
        return make<TextureAttribute>(Name, region);                                                \
    }
RUV_TEXTURE_FACTORY(Diffuse)
RUV_TEXTURE_FACTORY(Specular)
RUV_TEXTURE_FACTORY(Normal)
RUV_TEXTURE_FACTORY(Bump)
RUV_TEXTURE_FACTORY(Ambient)
RUV_TEXTURE_FACTORY(Emissive)
RUV_TEXTURE_FACTORY(Reflection)
#undef RUV_TEXTURE_FACTORY

void TextureAttribute::set(const g2d::TextureRegion& region) {
    textureDescription->texture = region.getTexture();
    offsetU = region.getU();
    offsetV = region.getV();
    scaleU = region.getU2() - offsetU;
    scaleV = region.getV2() - offsetV;
}

Ref<Attribute> TextureAttribute::copy() const { return make<TextureAttribute>(*this); }

int32_t TextureAttribute::hashCode() const {
    uint32_t h = static_cast<uint32_t>(Attribute::hashCode());
    h = 991 * h + static_cast<uint32_t>(textureDescription->hashCode());
    h = 991 * h + std::bit_cast<uint32_t>(offsetU);
    h = 991 * h + std::bit_cast<uint32_t>(offsetV);
    h = 991 * h + std::bit_cast<uint32_t>(scaleU);
    h = 991 * h + std::bit_cast<uint32_t>(scaleV);
    h = 991 * h + static_cast<uint32_t>(uvIndex);
    return static_cast<int32_t>(h);
}

bool TextureAttribute::equals(const Attribute& other) const {
    auto* o = dynamic_cast<const TextureAttribute*>(&other);
    auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
    return o != nullptr && textureDescription->equals(o->textureDescription.get()) &&
           bits(offsetU) == bits(o->offsetU) && bits(offsetV) == bits(o->offsetV) &&
           bits(scaleU) == bits(o->scaleU) && bits(scaleV) == bits(o->scaleV) && uvIndex == o->uvIndex;
}

int32_t TextureAttribute::compareTo(const Attribute& that) const {
    if (type != that.type) return compareTypes(that);
    auto* o = dynamic_cast<const TextureAttribute*>(&that);
    if (o == nullptr) return 0;
    const int32_t c = textureDescription->compareTo(*o->textureDescription);
    if (c != 0) return c;
    if (uvIndex != o->uvIndex) return static_cast<int32_t>(static_cast<uint32_t>(uvIndex) - static_cast<uint32_t>(o->uvIndex));
    using math::MathUtils;
    if (!MathUtils::isEqual(scaleU, o->scaleU)) return scaleU > o->scaleU ? 1 : -1;
    if (!MathUtils::isEqual(scaleV, o->scaleV)) return scaleV > o->scaleV ? 1 : -1;
    if (!MathUtils::isEqual(offsetU, o->offsetU)) return offsetU > o->offsetU ? 1 : -1;
    if (!MathUtils::isEqual(offsetV, o->offsetV)) return offsetV > o->offsetV ? 1 : -1;
    return 0;
}

}  // namespace ruv::g3d
