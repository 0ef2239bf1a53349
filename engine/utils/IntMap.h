/*
 * Stores values under int or long keys, with Ops fixing the key width. Lookups and updates branch
 * on the key first: 0 is served by hasZeroValue and zeroValue, while other keys go through the
 * inherited locateKey, which gives a slot index shared by keyTable and valueTable, or a negative
 * number when the key is absent. size counts both kinds of entry, so the flag and the count must
 * change together. Hashing, comparison and printing likewise combine the zero entry with the
 * slots.
 */
#pragma once
// Maps from int (IntMap) or long (LongMap, LongMap.h) keys to values. Keys are
// plain numbers in the table; the key 0, which marks empty slots, lives apart in
// zeroValue / hasZeroValue. Any number is a valid key.

#include "engine/utils/Array.h"
#include "engine/utils/HashTable.h"
#include "engine/utils/IntArray.h"
#include "engine/utils/LongArray.h"

namespace ruv::utils {

// The base list spells out the IntArray / LongArray choice because the KeyArray alias, declared in
// the class body, cannot be used there.
template <class Ops, class V>
class IntegerKeyMap
    : public Object,
      public HashTable<Ops, V>,
      public MapIterators<IntegerKeyMap<Ops, V>, TableEntries<IntegerKeyMap<Ops, V>>,
                          TableKeys<IntegerKeyMap<Ops, V>,
                                    std::conditional_t<std::is_same_v<typename Ops::Key, int32_t>, IntArray, LongArray>>,
                          TableValues<IntegerKeyMap<Ops, V>, Array<V>>> {
    using Table = HashTable<Ops, V>;

public:
    using K = typename Ops::Key;
    using Entry = MapEntry<K, V>;
    using KeyArray = std::conditional_t<std::is_same_v<K, int32_t>, IntArray, LongArray>;
    using Entries = TableEntries<IntegerKeyMap>;
    using Keys = TableKeys<IntegerKeyMap, KeyArray>;
    using Values = TableValues<IntegerKeyMap, Array<V>>;
    template <class T>
    using MapIterator = SlotIterator<IntegerKeyMap, T>;

    // Capacity 51 and load factor 0.8 by default; copies as ObjectMap's.
    using Table::Table;

    // The previous value, or null when the key was absent.
    V put(K key, const V& value) {
        if (key == 0) {
            // Returned without a look at hasZeroValue, so zeroValue must hold an empty V whenever
            // the key 0 is absent. Only the first put of 0 raises size; later ones replace the
            // value.
            V old = this->zeroValue;
            this->zeroValue = value;
            if (!this->hasZeroValue) {
                this->hasZeroValue = true;
                this->size++;
            }
            return old;
        }
        return this->putEntry(key, value);
    }
    void putAll(const IntegerKeyMap& map) {
        this->ensureCapacity(map.size);
        if (map.hasZeroValue) put(0, V(map.zeroValue));
        for (int32_t i = 0, n = map.length(); i < n; i++) {
            const K key = map.keyTable[static_cast<size_t>(i)];
            // Key 0 here means an empty slot, the real one having been copied above. The value is
            // copied before the call because map may be this map, whose storage put writes to.
            if (key != 0) put(key, V(map.valueTable[static_cast<size_t>(i)]));
        }
    }

    // An absent key and a key stored with an empty V look the same here; containsKey tells them
    // apart.
    V get(K key) const { return get(key, V{}); }
    V get(K key, const V& defaultValue) const {
        if (key == 0) return this->hasZeroValue ? this->zeroValue : defaultValue;
        const int32_t i = this->locateKey(key);
        return i < 0 ? defaultValue : this->valueTable[static_cast<size_t>(i)];
    }

    V remove(K key) {
        if (key == 0) {
            if (!this->hasZeroValue) return V{};
            V old = std::move(this->zeroValue);
            this->dropZero(true);
            return old;
        }
        const int32_t i = this->locateKey(key);
        if (i < 0) return V{};
        // Taken out while slot i still belongs to this key; the index must not be used after
        // removeSlot.
        V old = std::move(this->valueTable[static_cast<size_t>(i)]);
        this->removeSlot(i);
        return old;
    }

    bool containsKey(K key) const { return key == 0 ? this->hasZeroValue : this->locateKey(key) >= 0; }
    bool containsValue(const V& value, bool identity) const {
        return zeroMatches(value, identity) || this->findValueSlot(value, identity) >= 0;
    }
    // A key holding the value (the key 0 tested first), or notFound.
    K findKey(const V& value, bool identity, K notFound) const {
        // A result of 0 is a real key here, so a caller passing notFound 0 cannot tell a match on
        // key 0 from no match.
        if (zeroMatches(value, identity)) return 0;
        const int32_t i = this->findValueSlot(value, identity);
        return i < 0 ? notFound : this->keyTable[static_cast<size_t>(i)];
    }

    void clear() { this->clearTable(); }
    void clear(int32_t maximumCapacity) {
        if (!this->clearToCapacity(maximumCapacity)) clear();
    }

    // A wrapping sum, so slot order and table length do not affect it. Key 0 adds nothing itself,
    // and null values are skipped: with 0 mapped to a value hashing to 7 and 2 to one hashing to
    // 5, the result is 2 + 7 + 62 + 5 = 76. Keys and values are summed independently, so swapping
    // the values of two keys keeps the hash.
    int32_t hashCode() const override {
        int32_t h = this->size;
        if (this->hasZeroValue && !hashing::isNullOf(this->zeroValue)) h = num::wadd(h, hashing::hashOf(this->zeroValue));
        for (int32_t i = 0, n = this->length(); i < n; i++) {
            const K key = this->keyTable[static_cast<size_t>(i)];
            if (key == 0) continue;
            // key x 31 in the key's width; its low 32 bits count.
            h = num::wadd(h, num::l2i(num::wmul(static_cast<int64_t>(key), int64_t{31})));
            const V& v = this->valueTable[static_cast<size_t>(i)];
            if (!hashing::isNullOf(v)) h = num::wadd(h, hashing::hashOf(v));
        }
        return h;
    }
    bool equals(const Object* obj) const override { return sameEntries(obj, false); }
    bool equalsIdentity(const Object* obj) const { return sameEntries(obj, true); }

    // "[0=..., k=v, ...]": the key 0 first, then descending slots. A map holding
    // itself prints "(this)" instead of recursing.
    String toString() const override {
        if (this->size == 0) return String(u"[]");
        // The callback uses slotKey and slotValue, not the tables, because the index it gets may
        // stand for key 0, which has no slot.
        return this->slotsText(u"[", u", ", u"]", [this](std::u16string& out, int32_t i) {
            out += num::toString(this->slotKey(i)).view();
            out += u'=';
            hashing::appendText(out, this->slotValue(i), this);
        });
    }

private:
    bool zeroMatches(const V& value, bool identity) const {
        return this->hasZeroValue && hashing::valuesMatch(value, this->zeroValue, identity);
    }

    bool sameEntries(const Object* obj, bool identity) const {
        if (obj == this) return true;
        const auto* other = dynamic_cast<const IntegerKeyMap*>(obj);
        // A null obj, or a map with another key width or value type, fails the cast and compares
        // unequal. The zero entry is compared here, apart from the slots.
        if (!other || other->size != this->size || other->hasZeroValue != this->hasZeroValue) return false;
        // other's zeroValue is the receiver here.
        if (this->hasZeroValue && !hashing::valuesMatch(other->zeroValue, this->zeroValue, identity)) return false;
        return this->slotsMatch(*other, identity);
    }

};

// Map from int keys to values.
template <class V>
using IntMap = IntegerKeyMap<IntKeyOps, V>;

}  // namespace ruv::utils

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

template <class V>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::IntegerKeyMap<ruv::utils::IntKeyOps, V>>
    : ruv::utils::faces::MapTraits<ruv::utils::IntegerKeyMap<ruv::utils::IntKeyOps, V>, int32_t, V, ruv::utils::reflect::ContainerKind::IntMap> {};
// LongMap is an alias of this same template, so its traits stand beside those of IntMap.
template <class V>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::IntegerKeyMap<ruv::utils::LongKeyOps, V>>
    : ruv::utils::faces::MapTraits<ruv::utils::IntegerKeyMap<ruv::utils::LongKeyOps, V>, int64_t, V, ruv::utils::reflect::ContainerKind::LongMap> {};
