#include "engine/g3d/attributes/BlendingAttribute.h"

#include "engine/math/MathUtils.h"

#include <bit>

namespace ruv::g3d {

BlendingAttribute::BlendingAttribute(bool b, int32_t src, int32_t dst, float o)
    : Attribute(Type), blended(b), sourceFunction(src), destFunction(dst), opacity(o) {}
BlendingAttribute::BlendingAttribute(int32_t src, int32_t dst, float o) : BlendingAttribute(true, src, dst, o) {}
BlendingAttribute::BlendingAttribute(int32_t src, int32_t dst) : BlendingAttribute(src, dst, 1.f) {}
BlendingAttribute::BlendingAttribute(bool b, float o) : BlendingAttribute(b, 770, 771, o) {}
BlendingAttribute::BlendingAttribute(float o) : BlendingAttribute(true, o) {}
BlendingAttribute::BlendingAttribute() : BlendingAttribute(static_cast<const BlendingAttribute*>(nullptr)) {}
BlendingAttribute::BlendingAttribute(const BlendingAttribute* c)
    : BlendingAttribute(c == nullptr || c->blended, c == nullptr ? 770 : c->sourceFunction,
                        c == nullptr ? 771 : c->destFunction, c == nullptr ? 1.f : c->opacity) {}

Ref<Attribute> BlendingAttribute::copy() const { return make<BlendingAttribute>(this); }

int32_t BlendingAttribute::hashCode() const {
    uint32_t h = static_cast<uint32_t>(Attribute::hashCode());
    h = 947 * h + (blended ? 1 : 0);
    h = 947 * h + static_cast<uint32_t>(sourceFunction);
    h = 947 * h + static_cast<uint32_t>(destFunction);
    h = 947 * h + std::bit_cast<uint32_t>(opacity);
    return static_cast<int32_t>(h);
}

bool BlendingAttribute::equals(const Attribute& other) const {
    auto* o = dynamic_cast<const BlendingAttribute*>(&other);
    return o != nullptr && o->blended == blended && o->sourceFunction == sourceFunction &&
           o->destFunction == destFunction && std::bit_cast<uint32_t>(o->opacity) == std::bit_cast<uint32_t>(opacity);
}

int32_t BlendingAttribute::compareTo(const Attribute& that) const {
    if (type != that.type) return compareTypes(that);
    auto* o = dynamic_cast<const BlendingAttribute*>(&that);
    if (o == nullptr) return 0;
    if (blended != o->blended) return blended ? 1 : -1;
    if (sourceFunction != o->sourceFunction) return static_cast<int32_t>(static_cast<uint32_t>(sourceFunction) - static_cast<uint32_t>(o->sourceFunction));
    if (destFunction != o->destFunction) return static_cast<int32_t>(static_cast<uint32_t>(destFunction) - static_cast<uint32_t>(o->destFunction));
    return math::MathUtils::isEqual(opacity, o->opacity) ? 0 : (opacity < o->opacity ? 1 : -1);
}

}  // namespace ruv::g3d
