#include "engine/g3d/attributes/FloatAttribute.h"

#include "engine/math/MathUtils.h"

#include <bit>

namespace ruv::g3d {

Ref<FloatAttribute> FloatAttribute::createShininess(float v) { return make<FloatAttribute>(Shininess, v); }
Ref<FloatAttribute> FloatAttribute::createAlphaTest(float v) { return make<FloatAttribute>(AlphaTest, v); }

Ref<Attribute> FloatAttribute::copy() const { return make<FloatAttribute>(type, value); }

int32_t FloatAttribute::hashCode() const {
    return static_cast<int32_t>(977u * static_cast<uint32_t>(Attribute::hashCode()) + std::bit_cast<uint32_t>(value));
}

bool FloatAttribute::equals(const Attribute& other) const {
    auto* o = dynamic_cast<const FloatAttribute*>(&other);
    return o != nullptr && std::bit_cast<uint32_t>(o->value) == std::bit_cast<uint32_t>(value);
}

int32_t FloatAttribute::compareTo(const Attribute& that) const {
    if (type != that.type) return compareTypes(that);
    auto* o = dynamic_cast<const FloatAttribute*>(&that);
    if (o == nullptr) return 0;
    const float v = o->value;
    return math::MathUtils::isEqual(value, v) ? 0 : (value < v ? -1 : 1);
}

}  // namespace ruv::g3d
