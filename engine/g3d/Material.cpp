#include "engine/g3d/Material.h"

#include <atomic>

namespace ruv::g3d {

namespace {
std::atomic<int32_t> counter{0};
}

String Material::nextId() { return String(u"mtl") + String::fromUtf8(std::to_string(++counter)); }

Material::Material() : id(nextId()) {}
Material::Material(const String& i) : id(i) {}
Material::Material(std::initializer_list<Ref<Attribute>> list) : id(nextId()) { set(list); }
Material::Material(const utils::Array<Ref<Attribute>>& list) : id(nextId()) { set(list); }
Material::Material(const String& i, std::initializer_list<Ref<Attribute>> list) : id(i) { set(list); }
Material::Material(const String& i, const utils::Array<Ref<Attribute>>& list) : id(i) { set(list); }
Material::Material(const Material& c) : Material(c.id, c) {}
Material::Material(const String& i, const Material& c) : Attributes(), id(i) {
    for (int32_t k = 0; k < c.attributes.size; k++) set(c.attributes.items[k]->copy());
}

Ref<Material> Material::copy() const { return make<Material>(*this); }

int32_t Material::hashCode() const {
    return static_cast<int32_t>(static_cast<uint32_t>(Attributes::hashCode()) + 3u * static_cast<uint32_t>(id.hashCode()));
}

bool Material::equals(const Object* other) const {
    auto* o = dynamic_cast<const Material*>(other);
    if (o == nullptr) return false;
    if (o == this) return true;
    return o->id == id && const_cast<Material*>(this)->same(o, true);
}

}  // namespace ruv::g3d
