#pragma once
// ObjectMap that remembers the order of its keys in a list beside the table:
// iterates and prints in that order, offers operations by position. The table
// stays the authority for lookups; equality and hash code ignore the order.

#include "engine/utils/ObjectMap.h"

namespace ruv::utils {

template <class K, class V>
class OrderedMap : public ObjectMap<K, V> {
    using Base = ObjectMap<K, V>;

public:
    using typename Base::Entries;
    using typename Base::Entry;
    using typename Base::Keys;
    using typename Base::Values;
    class OrderedMapEntries;
    class OrderedMapKeys;
    class OrderedMapValues;

    OrderedMap() : Base() {}
    explicit OrderedMap(int32_t initialCapacity) : Base(initialCapacity), keyList(initialCapacity) {}
    OrderedMap(int32_t initialCapacity, float loadFactor) : Base(initialCapacity, loadFactor), keyList(initialCapacity) {}
    OrderedMap(const OrderedMap& map) : Base(map), keyList(map.keyList) {}
    OrderedMap& operator=(const OrderedMap& map) {
        if (this != &map) {
            Base::operator=(map);
            keyList = map.keyList;
        }
        return *this;
    }

    // A new key goes to the end of the list; a present one keeps its position.
    V put(const K& key, const V& value) override {
        bool added;
        V old = this->putEntry(key, value, &added);
        if (added) keyList.add(key);
        return old;
    }
    using Base::putAll;
    // In the other map's key order.
    void putAll(const OrderedMap& map) {
        this->ensureCapacity(map.size);
        const Array<K> keys = map.keyList;  // map may be this one
        for (int32_t i = 0; i < keys.size; i++) put(keys.items[i], map.get(keys.items[i]));
    }

    V remove(const K& key) override {
        keyList.removeValue(key, false);
        return Base::remove(key);
    }
    // The value of the key at a list position (index error outside the list).
    V removeIndex(int32_t index) {
        const K key = keyList.removeIndex(index);
        return Base::remove(key);
    }

    // Replaces a key by another at the same position, keeping its value.
    bool alter(const K& before, const K& after) {
        if (this->containsKey(after)) return false;
        const int32_t index = keyList.indexOf(before, false);
        if (index == -1) return false;
        Base::put(after, Base::remove(before));
        keyList.set(index, after);
        return true;
    }
    bool alterIndex(int32_t index, const K& after) {
        if (index < 0 || index >= this->size || this->containsKey(after)) return false;
        Base::put(after, Base::remove(keyList.get(index)));
        keyList.set(index, after);
        return true;
    }

    // The key list itself.
    Array<K>& orderedKeys() noexcept { return keyList; }
    const Array<K>& orderedKeys() const noexcept { return keyList; }

    void clear() override {
        keyList.clear();
        Base::clear();
    }
    void clear(int32_t maximumCapacity) override {
        keyList.clear();
        Base::clear(maximumCapacity);
    }

    using Base::toString;
    // Entries in key-list order.
    String toString(const String& separator, bool braces) const override {
        if (this->size == 0) return braces ? String(u"{}") : String(u"");
        std::u16string out;
        out.reserve(32);
        if (braces) out += u'{';
        for (int32_t i = 0; i < keyList.size; i++) {
            if (i > 0) out += separator.view();
            const K& key = keyList.items[i];
            hashing::appendText(out, key, this);
            out += u'=';
            hashing::appendText(out, this->get(key), this);
        }
        if (braces) out += u'}';
        return String(out);
    }

    IteratorRef<Entries> entries() override {
        return obtainIterator(this->entries1, this->entries2,
                              [this] { return Ref<Entries>(make<OrderedMapEntries>(*this)); });
    }
    IteratorRef<Values> values() override {
        return obtainIterator(this->values1, this->values2,
                              [this] { return Ref<Values>(make<OrderedMapValues>(*this)); });
    }
    IteratorRef<Keys> keys() override {
        return obtainIterator(this->keys1, this->keys2, [this] { return Ref<Keys>(make<OrderedMapKeys>(*this)); });
    }

    // Positions in the key list instead of slots; shared by the three kinds.
    template <class It>
    class ListWalk : public It {
    public:
        explicit ListWalk(OrderedMap& map) : It(map), owner(&map) { ListWalk::reset(); }
        void reset() override {
            this->currentIndex = -1;
            this->nextIndex = 0;
            this->hasNextField = this->map->size > 0;
        }
        // Not used: positions advance in step().
        void findNextIndex() override {}

    protected:
        // The list position of the element next() hands out, after the checks.
        int32_t step() {
            if (!this->hasNextField) throw NoSuchElementError();
            this->checkValid();
            const int32_t i = this->nextIndex;
            this->currentIndex = i;
            this->nextIndex++;
            this->hasNextField = this->nextIndex < this->map->size;
            return i;
        }
        void checkRemove() const {
            if (this->currentIndex < 0) throw StateError(String(u"next must be called before remove."));
        }
        // Removes the key at the position returned last, whose successor moves up.
        void removeCurrent() {
            checkRemove();
            owner->removeIndex(this->currentIndex);
            this->nextIndex = this->currentIndex;
            this->currentIndex = -1;
        }
        const K& keyAt(int32_t i) const { return owner->keyList.get(i); }

        OrderedMap* owner;
    };

    class OrderedMapEntries : public ListWalk<Entries> {
    public:
        using ListWalk<Entries>::ListWalk;
        Entry& next() override {
            const int32_t i = this->step();
            this->entry.key = this->keyAt(i);
            this->entry.value = this->map->get(this->entry.key);
            return this->entry;
        }
        void remove() override {
            this->checkRemove();
            this->map->remove(this->entry.key);
            this->nextIndex--;
            this->currentIndex = -1;
        }
    };

    class OrderedMapKeys : public ListWalk<Keys> {
    public:
        using ListWalk<Keys>::ListWalk;
        K next() override { return this->keyAt(this->step()); }
        void remove() override { this->removeCurrent(); }
        Array<K>& toArray(Array<K>& array) override {
            Array<K>& keys = this->owner->keyList;
            array.addAll(keys, this->nextIndex, keys.size - this->nextIndex);
            this->nextIndex = keys.size;
            this->hasNextField = false;
            return array;
        }
        Array<K> toArray() override {
            Array<K> array(true, this->owner->keyList.size - this->nextIndex);
            toArray(array);
            return array;
        }
    };

    class OrderedMapValues : public ListWalk<Values> {
    public:
        using ListWalk<Values>::ListWalk;
        V next() override { return this->map->get(this->keyAt(this->step())); }
        void remove() override { this->removeCurrent(); }
        Array<V>& toArray(Array<V>& array) override {
            const Array<K>& keys = this->owner->keyList;
            const int32_t n = keys.size;
            array.ensureCapacity(n - this->nextIndex);
            for (int32_t i = this->nextIndex; i < n; i++) array.add(this->map->get(keys.items[i]));
            this->currentIndex = n - 1;
            this->nextIndex = n;
            this->hasNextField = false;
            return array;
        }
        Array<V> toArray() override {
            Array<V> array(true, this->owner->keyList.size - this->nextIndex);
            toArray(array);
            return array;
        }
    };

protected:
    // The keys in order (the field behind orderedKeys()).
    Array<K> keyList;
};

}  // namespace ruv::utils

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

template <class K, class V>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::OrderedMap<K, V>>
    : ruv::utils::faces::MapTraits<ruv::utils::OrderedMap<K, V>, K, V, ruv::utils::reflect::ContainerKind::OrderedMap> {};
