#pragma once
// Maps from object keys to plain numbers: ObjectIntMap (int values) and
// ObjectFloatMap (float values, ObjectFloatMap.h). The ObjectMap table with the
// numbers unwrapped, so counters update with one lookup and no allocation;
// lookups take the default to return for an absent key.

#include "engine/utils/Array.h"
#include "engine/utils/FloatArray.h"
#include "engine/utils/HashTable.h"
#include "engine/utils/IntArray.h"

#include <cmath>

namespace ruv::utils {

template <class K, class N>
class ObjectNumberMap
    : public Object,
      public HashTable<ObjectKeyOps<K>, N, true>,
      public MapIterators<ObjectNumberMap<K, N>, TableEntries<ObjectNumberMap<K, N>>,
                          TableKeys<ObjectNumberMap<K, N>, Array<K>>,
                          TableValues<ObjectNumberMap<K, N>,
                                      std::conditional_t<std::is_floating_point_v<N>, FloatArray, IntArray>>> {
    using Table = HashTable<ObjectKeyOps<K>, N, true>;
    static constexpr bool kFloat = std::is_floating_point_v<N>;

public:
    using Entry = MapEntry<K, N>;
    using NumberArray = std::conditional_t<kFloat, FloatArray, IntArray>;
    using Entries = TableEntries<ObjectNumberMap>;
    using Keys = TableKeys<ObjectNumberMap, Array<K>>;
    using Values = TableValues<ObjectNumberMap, NumberArray>;
    template <class T>
    using MapIterator = SlotIterator<ObjectNumberMap, T>;

    // Capacity 51 and load factor 0.8 by default; copies as ObjectMap's.
    using Table::Table;

    void put(const K& key, N value) {
        const int32_t i = this->locateKey(key);
        if (i >= 0) this->valueTable[static_cast<size_t>(i)] = value;
        else this->insertAt(i, key, value);
    }
    // The previous number, or defaultValue for a new key.
    N put(const K& key, N value, N defaultValue) {
        const int32_t i = this->locateKey(key);
        if (i >= 0) return std::exchange(this->valueTable[static_cast<size_t>(i)], value);
        this->insertAt(i, key, value);
        return defaultValue;
    }
    void putAll(const ObjectNumberMap& map) {
        this->ensureCapacity(map.size);
        for (int32_t i = 0, n = map.length(); i < n; i++)
            if (map.slotUsed(i)) put(K(map.keyTable[static_cast<size_t>(i)]), map.valueTable[static_cast<size_t>(i)]);
    }

    N get(const K& key, N defaultValue) const {
        const int32_t i = this->locateKey(key);
        return i < 0 ? defaultValue : this->valueTable[static_cast<size_t>(i)];
    }
    // The old number (defaultValue for an absent key, which is then stored as
    // defaultValue + increment). One lookup.
    N getAndIncrement(const K& key, N defaultValue, N increment) {
        const int32_t i = this->locateKey(key);
        if (i >= 0) {
            N& slot = this->valueTable[static_cast<size_t>(i)];
            const N old = slot;
            slot = add(old, increment);
            return old;
        }
        this->insertAt(i, key, add(defaultValue, increment));
        return defaultValue;
    }
    N remove(const K& key, N defaultValue) {
        const int32_t i = this->locateKey(key);
        if (i < 0) return defaultValue;
        const N old = this->valueTable[static_cast<size_t>(i)];
        this->removeSlot(i);
        return old;
    }

    bool containsKey(const K& key) const { return this->locateKey(key) >= 0; }
    // Numbers compare with ==: a NaN never matches, 0.0 and -0.0 match each other.
    bool containsValue(N value) const {
        return findSlot([value](N n) { return n == value; }) >= 0;
    }
    // The key of the highest slot holding the number, or null.
    K findKey(N value) const {
        return keyAt(findSlot([value](N n) { return n == value; }));
    }
    // Within epsilon, in single precision; a NaN difference never matches.
    bool containsValue(N value, N epsilon) const
        requires kFloat
    {
        return findSlot([value, epsilon](N n) { return std::fabs(n - value) <= epsilon; }) >= 0;
    }
    K findKey(N value, N epsilon) const
        requires kFloat
    {
        return keyAt(findSlot([value, epsilon](N n) { return std::fabs(n - value) <= epsilon; }));
    }

    void clear() { this->clearTable(); }
    void clear(int32_t maximumCapacity) {
        if (!this->clearToCapacity(maximumCapacity)) clear();
    }

    // Note: with floats, 0.0 and -0.0 are equal values but hash differently, so
    // two equal maps can have different hash codes.
    int32_t hashCode() const override {
        int32_t h = this->size;
        for (int32_t i = 0, n = this->length(); i < n; i++) {
            if (!this->slotUsed(i)) continue;
            const N v = this->valueTable[static_cast<size_t>(i)];
            int32_t bits;
            if constexpr (kFloat) bits = num::floatToRawIntBits(v);
            else bits = v;
            h = num::wadd(h, num::wadd(hashing::hashOf(this->keyTable[static_cast<size_t>(i)]), bits));
        }
        return h;
    }
    // Same keys with == numbers: a map holding a NaN equals only itself.
    bool equals(const Object* obj) const override {
        if (obj == this) return true;
        const auto* other = dynamic_cast<const ObjectNumberMap*>(obj);
        if (!other || other->size != this->size) return false;
        for (int32_t i = 0, n = this->length(); i < n; i++) {
            if (!this->slotUsed(i)) continue;
            const int32_t j = other->locateKey(this->keyTable[static_cast<size_t>(i)]);
            if (j < 0 || other->valueTable[static_cast<size_t>(j)] != this->valueTable[static_cast<size_t>(i)])
                return false;
        }
        return true;
    }

    String toString() const override { return toString(String(u", "), true); }
    String toString(const String& separator) const { return toString(separator, false); }

private:
    static N add(N a, N b) {
        if constexpr (kFloat) return a + b;
        else return num::wadd(a, b);
    }
    template <class Pred>
    int32_t findSlot(Pred&& matches) const {
        for (int32_t i = this->mask; i >= 0; i--)
            if (this->slotUsed(i) && matches(this->valueTable[static_cast<size_t>(i)])) return i;
        return -1;
    }
    K keyAt(int32_t slot) const { return slot < 0 ? K{} : this->keyTable[static_cast<size_t>(slot)]; }

    // Entries in descending slot order; no "(this)" guard for keys.
    String toString(const String& separator, bool braces) const {
        if (this->size == 0) return braces ? String(u"{}") : String(u"");
        return this->slotsText(braces ? u"{" : u"", separator.view(), braces ? u"}" : u"",
                               [this](std::u16string& out, int32_t i) {
                                   out += hashing::textOf(this->keyTable[static_cast<size_t>(i)]).view();
                                   out += u'=';
                                   out += num::toString(this->valueTable[static_cast<size_t>(i)]).view();
                               });
    }
};

// Map from object keys to int values.
template <class K>
using ObjectIntMap = ObjectNumberMap<K, int32_t>;

}  // namespace ruv::utils

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

template <class K>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::ObjectNumberMap<K, int32_t>>
    : ruv::utils::faces::MapTraits<ruv::utils::ObjectNumberMap<K, int32_t>, K, int32_t, ruv::utils::reflect::ContainerKind::ObjectIntMap> {};
template <class K>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::ObjectNumberMap<K, float>>
    : ruv::utils::faces::MapTraits<ruv::utils::ObjectNumberMap<K, float>, K, float, ruv::utils::reflect::ContainerKind::ObjectFloatMap> {};
