#include "engine/g3d/Attributes.h"

namespace ruv::g3d {

void Attributes::sort() {
    if (sorted) return;
    attributes.sort([](const Ref<Attribute>& a, const Ref<Attribute>& b) { return compare(a, b); });
    sorted = true;
}

int32_t Attributes::compare(const Ref<Attribute>& a, const Ref<Attribute>& b) {
    return a->type < b->type ? -1 : (a->type > b->type ? 1 : 0);
}

Attribute* Attributes::get(int64_t type) const {
    const int32_t index = indexOf(type);
    return index < 0 ? nullptr : attributes.get(index).get();
}

utils::Array<Ref<Attribute>>& Attributes::get(utils::Array<Ref<Attribute>>& out, int64_t m) const {
    for (int32_t i = 0; i < attributes.size; i++)
        if ((attributes.items[i]->type & m) != 0) out.add(attributes.items[i]);
    return out;
}

int32_t Attributes::indexOf(int64_t type) const {
    if (!has(type)) return -1;
    for (int32_t i = 0; i < attributes.size; i++)
        if (attributes.items[i]->type == type) return i;
    return -1;
}

void Attributes::set(const Ref<Attribute>& attribute) {
    const int32_t index = indexOf(attribute->type);
    if (index < 0) {
        enable(attribute->type);
        attributes.add(attribute);
        sorted = false;
    } else {
        attributes.set(index, attribute);
    }
    sort();
}

void Attributes::set(const Ref<Attribute>& a1, const Ref<Attribute>& a2) {
    set(a1);
    set(a2);
}

void Attributes::set(const Ref<Attribute>& a1, const Ref<Attribute>& a2, const Ref<Attribute>& a3) {
    set(a1);
    set(a2);
    set(a3);
}

void Attributes::set(const Ref<Attribute>& a1, const Ref<Attribute>& a2, const Ref<Attribute>& a3,
                     const Ref<Attribute>& a4) {
    set(a1);
    set(a2);
    set(a3);
    set(a4);
}

void Attributes::set(std::initializer_list<Ref<Attribute>> list) {
    for (const auto& a : list) set(a);
}

void Attributes::set(const utils::Array<Ref<Attribute>>& list) {
    // Walks a snapshot of the storage: `list` may be this set's own array.
    auto items = list.items;
    const int32_t n = list.size;
    for (int32_t i = 0; i < n; i++) set(items[i]);
}

void Attributes::remove(int64_t m) {
    for (int32_t i = attributes.size - 1; i >= 0; i--) {
        const int64_t type = attributes.items[i]->type;
        if ((type & m) == type) {
            attributes.removeIndex(i);
            disable(type);
            sorted = false;
        }
    }
    sort();
}

bool Attributes::same(const Attributes* other, bool compareValues) {
    if (other == this) return true;
    if (other == nullptr || mask != other->mask) return false;
    if (!compareValues) return true;
    auto* o = const_cast<Attributes*>(other);
    sort();
    o->sort();
    for (int32_t i = 0; i < attributes.size; i++)
        if (!attributes.items[i]->equals(*o->attributes.items[i])) return false;
    return true;
}

utils::IteratorRef<utils::Iterator<Ref<Attribute>>> Attributes::iterator() { return attributes.iterator(); }

void Attributes::clear() {
    mask = 0;
    attributes.clear();
}

int32_t Attributes::attributesHash() {
    sort();
    const int32_t n = attributes.size;
    uint64_t result = 71 + static_cast<uint64_t>(mask);
    uint64_t m = 1;
    for (int32_t i = 0; i < n; i++) {
        m = (m * 7) & 0xFFFF;
        result += static_cast<uint64_t>(mask) * static_cast<uint64_t>(static_cast<int64_t>(attributes.items[i]->hashCode())) * m;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(result ^ (result >> 32)));
}

int32_t Attributes::compareTo(Attributes& other) {
    if (&other == this) return 0;
    if (mask != other.mask) return mask < other.mask ? -1 : 1;
    sort();
    other.sort();
    for (int32_t i = 0; i < attributes.size; i++) {
        const int32_t c = attributes.items[i]->compareTo(*other.attributes.items[i]);
        if (c < 0) return -1;
        if (c > 0) return 1;
    }
    return 0;
}

int32_t Attributes::hashCode() const { return const_cast<Attributes*>(this)->attributesHash(); }

bool Attributes::equals(const Object* other) const {
    auto* o = dynamic_cast<const Attributes*>(other);
    if (o == nullptr) return false;
    if (o == this) return true;
    return const_cast<Attributes*>(this)->same(o, true);
}

}  // namespace ruv::g3d
