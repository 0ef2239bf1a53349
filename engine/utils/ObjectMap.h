#pragma once
// Unordered map from object keys to values: open addressing with linear probing,
// lookups that allocate nothing, iteration through reusable iterators. Keys are
// never null; values may be.

#include "engine/utils/Array.h"
#include "engine/utils/HashTable.h"

namespace ruv::utils {

template <class K, class V>
class ObjectMap : public Object,
                  public HashTable<ObjectKeyOps<K>, V>,
                  public MapIterators<ObjectMap<K, V>, TableEntries<ObjectMap<K, V>>,
                                      TableKeys<ObjectMap<K, V>, Array<K>>, TableValues<ObjectMap<K, V>, Array<V>>> {
    using Table = HashTable<ObjectKeyOps<K>, V>;

public:
    using Entry = MapEntry<K, V>;
    using Entries = TableEntries<ObjectMap>;
    using Keys = TableKeys<ObjectMap, Array<K>>;
    using Values = TableValues<ObjectMap, Array<V>>;
    template <class T>
    using MapIterator = SlotIterator<ObjectMap, T>;

    // Capacity 51 and load factor 0.8 by default (64 slots). A copy has the same
    // table length, slots and load factor, and no cached iterators.
    using Table::Table;

    // The previous value, or null when the key was absent (or mapped to null).
    virtual V put(const K& key, const V& value) { return this->putEntry(key, value); }

    // Every entry of the other map, in its slot order.
    void putAll(const ObjectMap& map) {
        this->ensureCapacity(map.size);
        for (int32_t i = 0, n = map.length(); i < n; i++) {
            if (!map.slotUsed(i)) continue;
            const K key = map.keyTable[static_cast<size_t>(i)];  // map may be this one
            const V value = map.valueTable[static_cast<size_t>(i)];
            put(key, value);
        }
    }

    V get(const K& key) const {
        const int32_t i = this->locateKey(key);
        return i < 0 ? V{} : this->valueTable[static_cast<size_t>(i)];
    }
    // defaultValue only for an absent key; a key mapped to null gives null.
    V get(const K& key, const V& defaultValue) const {
        const int32_t i = this->locateKey(key);
        return i < 0 ? defaultValue : this->valueTable[static_cast<size_t>(i)];
    }

    virtual V remove(const K& key) {
        const int32_t i = this->locateKey(key);
        if (i < 0) return V{};
        V old = std::move(this->valueTable[static_cast<size_t>(i)]);
        this->removeSlot(i);
        return old;
    }

    bool containsKey(const K& key) const { return this->locateKey(key) >= 0; }
    bool containsValue(const V& value, bool identity) const { return this->findValueSlot(value, identity) >= 0; }
    // The key of the highest slot holding the value, or null.
    K findKey(const V& value, bool identity) const {
        const int32_t i = this->findValueSlot(value, identity);
        return i < 0 ? K{} : this->keyTable[static_cast<size_t>(i)];
    }

    virtual void clear() { this->clearTable(); }
    virtual void clear(int32_t maximumCapacity) {
        if (!this->clearToCapacity(maximumCapacity)) clear();
    }

    int32_t hashCode() const override {
        int32_t h = this->size;
        for (int32_t i = 0, n = this->length(); i < n; i++) {
            if (!this->slotUsed(i)) continue;
            h = num::wadd(h, hashing::hashOf(this->keyTable[static_cast<size_t>(i)]));
            const V& v = this->valueTable[static_cast<size_t>(i)];
            if (!hashing::isNullOf(v)) h = num::wadd(h, hashing::hashOf(v));
        }
        return h;
    }
    // Same entries, whatever the order and table length; values by equals.
    bool equals(const Object* obj) const override { return sameEntries(obj, false); }
    // Same entries with every value the same object.
    bool equalsIdentity(const Object* obj) const { return sameEntries(obj, true); }

    String toString() const override { return toString(String(u", "), true); }
    String toString(const String& separator) const { return toString(separator, false); }

    // Entries in descending slot order (the reverse of iteration).
    virtual String toString(const String& separator, bool braces) const {
        if (this->size == 0) return braces ? String(u"{}") : String(u"");
        return this->slotsText(braces ? u"{" : u"", separator.view(), braces ? u"}" : u"",
                               [this](std::u16string& out, int32_t i) {
                                   hashing::appendText(out, this->keyTable[static_cast<size_t>(i)], this);
                                   out += u'=';
                                   hashing::appendText(out, this->valueTable[static_cast<size_t>(i)], this);
                               });
    }

private:
    bool sameEntries(const Object* obj, bool identity) const {
        if (obj == this) return true;
        const auto* other = dynamic_cast<const ObjectMap*>(obj);
        return other && other->size == this->size && this->slotsMatch(*other, identity);
    }
};

}  // namespace ruv::utils

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

template <class K, class V>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::ObjectMap<K, V>>
    : ruv::utils::faces::MapTraits<ruv::utils::ObjectMap<K, V>, K, V, ruv::utils::reflect::ContainerKind::ObjectMap> {};
