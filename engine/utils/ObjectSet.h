#pragma once
// Unordered set of objects: the hash table of ObjectMap with keys alone.

#include "engine/utils/Array.h"
#include "engine/utils/HashTable.h"

#include <initializer_list>
#include <span>

namespace ruv::utils {

template <class T>
class ObjectSet : public Object,
                  public HashTable<ObjectKeyOps<T>, void>,
                  public SetIterators<ObjectSet<T>, TableKeys<ObjectSet<T>, Array<T>>> {
    using Table = HashTable<ObjectKeyOps<T>, void>;

public:
    using ObjectSetIterator = TableKeys<ObjectSet, Array<T>>;

    // Capacity 51 and load factor 0.8 by default; copies as ObjectMap's.
    using Table::Table;

    // Table sizing shared by every hash map and set.
    static int32_t tableSize(int32_t capacity, float loadFactor) { return hashTableSize(capacity, loadFactor); }

    static ObjectSet with(std::initializer_list<T> array) {
        ObjectSet set;
        set.addAll(array);
        return set;
    }

    // False when an equal key is present: the set and its stored key stay.
    virtual bool add(const T& key) {
        const int32_t i = this->locateKey(key);
        if (i >= 0) return false;
        this->insertAt(i, key);
        return true;
    }

    void addAll(const Array<T>& array) { addAll(std::span<const T>(array.items.data(), static_cast<size_t>(array.size)), 0, array.size); }
    void addAll(const Array<T>& array, int32_t offset, int32_t length) {
        if (num::wadd(offset, length) > array.size)
            throw ArgumentError(String(u"offset + length must be <= size: ") + num::toString(offset) + u" + " +
                                num::toString(length) + u" <= " + num::toString(array.size));
        addAll(std::span<const T>(array.items.data(), static_cast<size_t>(array.size)), offset, length);
    }
    bool addAll(std::initializer_list<T> array) {
        return addAll(std::span<const T>(array.begin(), array.size()), 0, static_cast<int32_t>(array.size()));
    }
    // Whether the set grew. Elements before a failing one (null, out of range) stay added.
    bool addAll(std::span<const T> array, int32_t offset, int32_t length) {
        this->ensureCapacity(length);
        const int32_t oldSize = this->size;
        for (int32_t i = offset, n = num::wadd(offset, length); i < n; i++) {
            if (i < 0 || static_cast<size_t>(i) >= array.size()) throwOutOfBounds(i, static_cast<int64_t>(array.size()));
            add(T(array[static_cast<size_t>(i)]));  // a copy: the array may be this set's own storage
        }
        return oldSize != this->size;
    }
    void addAll(const ObjectSet& set) {
        this->ensureCapacity(set.size);
        for (int32_t i = 0, n = set.length(); i < n; i++)
            if (set.slotUsed(i)) add(T(set.keyTable[static_cast<size_t>(i)]));
    }

    virtual bool remove(const T& key) {
        const int32_t i = this->locateKey(key);
        if (i < 0) return false;
        this->removeSlot(i);
        return true;
    }

    bool contains(const T& key) const { return this->locateKey(key) >= 0; }
    // The stored key equal to the given one, or null.
    T get(const T& key) const {
        const int32_t i = this->locateKey(key);
        return i < 0 ? T{} : this->keyTable[static_cast<size_t>(i)];
    }
    // The key in the lowest occupied slot.
    T first() const {
        for (int32_t i = 0, n = this->length(); i < n; i++)
            if (this->slotUsed(i)) return this->keyTable[static_cast<size_t>(i)];
        throw StateError(String(u"ObjectSet is empty."));
    }

    virtual void clear() { this->clearTable(); }
    virtual void clear(int32_t maximumCapacity) {
        if (!this->clearToCapacity(maximumCapacity)) clear();
    }

    int32_t hashCode() const override {
        int32_t h = this->size;
        for (int32_t i = 0, n = this->length(); i < n; i++)
            if (this->slotUsed(i)) h = num::wadd(h, hashing::hashOf(this->keyTable[static_cast<size_t>(i)]));
        return h;
    }
    // Every key of this set is in the other (an ordered set counts).
    bool equals(const Object* obj) const override {
        const auto* other = dynamic_cast<const ObjectSet*>(obj);
        if (!other || other->size != this->size) return false;
        for (int32_t i = 0, n = this->length(); i < n; i++)
            if (this->slotUsed(i) && !other->contains(this->keyTable[static_cast<size_t>(i)])) return false;
        return true;
    }

    String toString() const override { return String(u"{") + toString(String(u", ")) + u"}"; }
    // Keys in descending slot order.
    virtual String toString(const String& separator) const {
        if (this->size == 0) return String(u"");
        return this->slotsText(u"", separator.view(), u"", [this](std::u16string& out, int32_t i) {
            hashing::appendText(out, this->keyTable[static_cast<size_t>(i)], this);
        });
    }
};

}  // namespace ruv::utils

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

template <class T>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::ObjectSet<T>>
    : ruv::utils::faces::SequenceTraits<ruv::utils::ObjectSet<T>, T, ruv::utils::reflect::ContainerKind::ObjectSet> {};
