/*
 * Keeps distinct ints in an inherited hash table, with 0 recorded as a flag because a zero in
 * keyTable means an empty slot. The addAll overloads for arrays and lists end in the span version,
 * which feeds add one element at a time, so duplicates are dropped in one place. size includes the
 * key 0, and equality and hashing rely on that.
 */
#pragma once
// Set of ints: the IntMap table without values; the key 0 is kept in hasZeroValue.

#include "engine/utils/HashTable.h"
#include "engine/utils/IntArray.h"

#include <initializer_list>
#include <span>

namespace ruv::utils {

class IntSet : public Object,
               public HashTable<IntKeyOps, void>,
               public SetIterators<IntSet, TableKeys<IntSet, IntArray>> {
    using Table = HashTable<IntKeyOps, void>;

public:
    using IntSetIterator = TableKeys<IntSet, IntArray>;

    // Capacity 51 and load factor 0.8 by default; copies as ObjectMap's.
    using Table::Table;

    static IntSet with(std::initializer_list<int32_t> array) {
        IntSet set;
        set.addAll(array);
        return set;
    }

    // False when present (nothing changes).
    bool add(int32_t key) {
        if (key == 0) {
            if (hasZeroValue) return false;
            hasZeroValue = true;
            size++;
            return true;
        }
        // The negative result tells insertAt where the key belongs, so nothing may change the
        // table between the two calls.
        const int32_t i = locateKey(key);
        if (i >= 0) return false;
        insertAt(i, key);
        return true;
    }
    // The span ends at array.size, so anything items holds beyond that is not added.
    void addAll(const IntArray& array) { addAll(std::span<const int32_t>(array.items.data(), static_cast<size_t>(array.size)), 0, array.size); }
    void addAll(const IntArray& array, int32_t offset, int32_t length);
    void addAll(std::initializer_list<int32_t> array) {
        addAll(std::span<const int32_t>(array.begin(), array.size()), 0, static_cast<int32_t>(array.size()));
    }
    // Elements before one outside the array stay added.
    void addAll(std::span<const int32_t> array, int32_t offset, int32_t length);
    void addAll(const IntSet& set);

    bool remove(int32_t key);
    bool contains(int32_t key) const { return key == 0 ? hasZeroValue : locateKey(key) >= 0; }
    // 0 when present, else the key in the lowest occupied slot.
    int32_t first() const;

    void clear() { clearTable(); }
    void clear(int32_t maximumCapacity) {
        if (!clearToCapacity(maximumCapacity)) clear();
    }

    int32_t hashCode() const override;
    bool equals(const Object* obj) const override;
    // "[0, k, ...]": the key 0 first, then descending slots.
    String toString() const override;

};

inline void IntSet::addAll(const IntArray& array, int32_t offset, int32_t length) {
    // Tested before anything is added: with size 4, offset 3 and length 2 give 5 > 4 and the set
    // stays as it was. A negative offset can pass this test and is then stopped by the element
    // check in the span overload.
    if (num::wadd(offset, length) > array.size)
        throw ArgumentError(String(u"offset + length must be <= size: ") + num::toString(offset) + u" + " +
                            num::toString(length) + u" <= " + num::toString(array.size));
    addAll(std::span<const int32_t>(array.items.data(), static_cast<size_t>(array.size)), offset, length);
}

inline void IntSet::addAll(std::span<const int32_t> array, int32_t offset, int32_t length) {
    ensureCapacity(length);
    for (int32_t i = offset, n = num::wadd(offset, length); i < n; i++) {
        // Checked per element: for a span of 3 with offset 1 and length 4, the elements at 1 and 2
        // are added, then index 3 throws. A length of 0 adds nothing and throws nothing here,
        // whatever the offset.
        if (i < 0 || static_cast<size_t>(i) >= array.size()) throwOutOfBounds(i, static_cast<int64_t>(array.size()));
        add(array[static_cast<size_t>(i)]);
    }
}

inline void IntSet::addAll(const IntSet& set) {
    ensureCapacity(set.size);
    if (set.hasZeroValue) add(0);
    // The length is read after ensureCapacity, so a set added to itself is walked at its current
    // table size, and each add finds its key present.
    for (int32_t i = 0, n = set.length(); i < n; i++) {
        const int32_t key = set.keyTable[static_cast<size_t>(i)];
        if (key != 0) add(key);
    }
}

inline bool IntSet::remove(int32_t key) {
    if (key == 0) {
        if (!hasZeroValue) return false;
        dropZero(true);
        return true;
    }
    const int32_t i = locateKey(key);
    if (i < 0) return false;
    removeSlot(i);
    return true;
}

// Lowest slot does not mean smallest number: the result depends on where the keys landed, and may
// differ after the table is resized. An empty set throws.
inline int32_t IntSet::first() const {
    if (hasZeroValue) return 0;
    for (int32_t i = 0, n = length(); i < n; i++)
        if (keyTable[static_cast<size_t>(i)] != 0) return keyTable[static_cast<size_t>(i)];
    throw StateError(String(u"IntSet is empty."));
}

inline int32_t IntSet::hashCode() const {
    int32_t h = size;
    // Empty slots hold 0 and add nothing, so they need no test; the key 0 counts through size
    // alone. {0, 5, -2} gives 3 + 5 - 2 = 6. Unequal sets may collide: {1, 4} and {2, 3} both give
    // 7.
    for (int32_t key : keyTable) h = num::wadd(h, key);
    return h;
}

inline bool IntSet::equals(const Object* obj) const {
    const auto* other = dynamic_cast<const IntSet*>(obj);
    if (!other || other->size != size || other->hasZeroValue != hasZeroValue) return false;
    // One direction is enough: with equal sizes and zero flags, both sets have the same number of
    // non-zero keys, so finding each of these in other rules out extras there. {1, 2, 3} against
    // {1, 2, 4} fails at 3.
    for (int32_t key : keyTable)
        if (key != 0 && !other->contains(key)) return false;
    return true;
}

inline String IntSet::toString() const {
    if (size == 0) return String(u"[]");
    return slotsText(u"[", u", ", u"]", [this](std::u16string& out, int32_t i) {
        out += num::toString(slotKey(i)).view();
    });
}

}  // namespace ruv::utils

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

// A set is presented as a sequence of int32_t elements, without the key and value pair that
// MapTraits takes.
template <>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::IntSet>
    : ruv::utils::faces::SequenceTraits<ruv::utils::IntSet, int32_t, ruv::utils::reflect::ContainerKind::IntSet> {};
