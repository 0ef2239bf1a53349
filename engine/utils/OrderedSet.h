/*
 * Pairs the inherited hash table, which decides membership, with an array that holds the same keys
 * and decides order. Operations that add, drop or replace a key update both sides, and call the
 * Base version by name so that the list is changed separately and only once. Removing or altering
 * by key also searches the list, so its cost grows with the number of keys. Iteration walks list
 * positions but takes its end from the table's size, so the two must agree.
 */
#pragma once
// ObjectSet that keeps its keys in a list in insertion order (or the order the
// positional operations made); equality and hash code ignore the order.

#include "engine/utils/ObjectSet.h"

namespace ruv::utils {

template <class T>
class OrderedSet : public ObjectSet<T> {
    using Base = ObjectSet<T>;

public:
    using typename Base::ObjectSetIterator;
    class OrderedSetIterator;

    // The keys in order.
    Array<T> items;

    OrderedSet() : Base() {}
    explicit OrderedSet(int32_t initialCapacity) : Base(initialCapacity), items(initialCapacity) {}
    OrderedSet(int32_t initialCapacity, float loadFactor) : Base(initialCapacity, loadFactor), items(initialCapacity) {}
    // The cached iterators are left out of copying and assignment: each points to the set it was
    // made for.
    OrderedSet(const OrderedSet& set) : Base(set), items(set.items) {}
    OrderedSet& operator=(const OrderedSet& set) {
        if (this != &set) {
            Base::operator=(set);
            items = set.items;
        }
        return *this;
    }

    static OrderedSet with(std::initializer_list<T> array) {
        OrderedSet set;
        set.addAll(array);
        return set;
    }

    bool add(const T& key) override {
        // The table decides first, so a duplicate leaves the list and the key's position
        // untouched.
        if (!Base::add(key)) return false;
        items.add(key);
        return true;
    }
    // Adds the key at a list position, or moves a present key there (false).
    // Positions are checked before anything changes.
    bool add(const T& key, int32_t index) {
        const int32_t slot = this->locateKey(key);
        if (slot < 0) {
            // A new key may go at the very end, so index may equal items.size.
            checkPosition(index, items.size);
            Base::add(key);
            items.insert(index, key);
            return true;
        }
        // The stored object's position; an equal but different object has none.
        const int32_t oldIndex = items.indexOf(key, true);
        if (oldIndex < 0) throwOutOfBounds(oldIndex, items.size);
        // A move takes the key out first, which shortens the list by one, so the last valid target
        // is items.size - 1.
        checkPosition(index, items.size - 1);
        // The index counts positions after the removal: in [a, b, c, d], moving b to 3 first gives
        // [a, c, d], then [a, c, d, b].
        if (oldIndex != index) items.insert(index, items.removeIndex(oldIndex));
        return false;
    }
    using Base::addAll;
    // In the other set's list order.
    void addAll(const OrderedSet& set) {
        this->ensureCapacity(set.size);
        const Array<T> keys = set.items;  // set may be this one
        // Keys already present keep their position here.
        for (int32_t i = 0; i < keys.size; i++) add(keys.items[i]);
    }

    bool remove(const T& key) override {
        if (!Base::remove(key)) return false;
        // False compares by equality, so an equal key that is a different object still finds its
        // list entry.
        items.removeValue(key, false);
        return true;
    }
    T removeIndex(int32_t index) {
        T key = items.removeIndex(index);
        Base::remove(key);
        return key;
    }

    bool alter(const T& before, const T& after) {
        // Also refuses when before and after are equal, since the set then contains after.
        if (this->contains(after)) return false;
        if (!Base::remove(before)) return false;
        Base::add(after);
        // The list still holds the old key at this point, so its position can be looked up and
        // overwritten in place.
        items.set(items.indexOf(before, false), after);
        return true;
    }
    bool alterIndex(int32_t index, const T& after) {
        // A bad index gives false here instead of an index error.
        if (index < 0 || index >= this->size || this->contains(after)) return false;
        Base::remove(items.get(index));
        Base::add(after);
        items.set(index, after);
        return true;
    }

    // This is the live list. Reordering it is fine because the table stores no positions, but
    // adding or removing keys through it would leave the table out of step.
    Array<T>& orderedItems() noexcept { return items; }
    const Array<T>& orderedItems() const noexcept { return items; }

    void clear() override {
        items.clear();
        Base::clear();
    }
    void clear(int32_t maximumCapacity) override {
        items.clear();
        // The maximum applies to the table; the list is simply emptied.
        Base::clear(maximumCapacity);
    }

    // Items in order, each by its own text.
    String toString() const override {
        if (this->size == 0) return String(u"{}");
        std::u16string out;
        out.reserve(32);
        out += u'{';
        for (int32_t i = 0; i < items.size; i++) {
            if (i > 0) out += u", ";
            out += hashing::textOf(items.items[i]).view();
        }
        out += u'}';
        return String(out);
    }
    String toString(const String& separator) const override { return items.toString(separator); }

    IteratorRef<ObjectSetIterator> iterator() override {
        return obtainIterator(orderedIterator1, orderedIterator2,
                              [this] { return Ref<ObjectSetIterator>(make<OrderedSetIterator>(*this)); });
    }

    class OrderedSetIterator : public ObjectSetIterator {
    public:
        explicit OrderedSetIterator(OrderedSet& set) : ObjectSetIterator(set), owner(&set) { OrderedSetIterator::reset(); }
        void reset() override {
            // -1 means there is no returned element that remove() could take.
            this->currentIndex = -1;
            this->nextIndex = 0;
            this->hasNextField = this->map->size > 0;
        }
        // Empty because next() advances through list positions and has no table slot to search
        // for.
        void findNextIndex() override {}
        T next() override {
            if (!this->hasNextField) throw NoSuchElementError();
            this->checkValid();
            T key = owner->items.get(this->nextIndex);
            this->currentIndex = this->nextIndex;
            this->nextIndex++;
            this->hasNextField = this->nextIndex < this->map->size;
            return key;
        }
        // Removes the element the last next() returned; the one that moves up comes next.
        void remove() override {
            if (this->currentIndex < 0) throw StateError(String(u"next must be called before remove."));
            // With [a, b, c] and b just returned, nextIndex goes from 2 to 1, b is removed and c
            // moves to 1. hasNextField stays right because position and size both drop by one.
            this->nextIndex--;
            owner->removeIndex(this->nextIndex);
            this->currentIndex = -1;
        }
        Array<T>& toArray(Array<T>& array) override {
            Array<T>& list = owner->items;
            // Appends only the elements not yet visited, then leaves the iterator exhausted.
            array.addAll(list, this->nextIndex, list.size - this->nextIndex);
            this->nextIndex = list.size;
            this->hasNextField = false;
            return array;
        }
        Array<T> toArray() override {
            Array<T> array(true, this->map->size - this->nextIndex);
            toArray(array);
            return array;
        }

    protected:
        OrderedSet* owner;
    };

private:
    // An insertion position: 0 to last, both included.
    static void checkPosition(int32_t index, int32_t last) {
        if (index < 0) throwOutOfBounds(index, last + 1);
        if (index > last)
            throw IndexError(String(u"index can't be > size: ") + num::toString(index) + u" > " + num::toString(last));
    }

    Ref<ObjectSetIterator> orderedIterator1, orderedIterator2;
};

}  // namespace ruv::utils

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

template <class T>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::OrderedSet<T>>
    : ruv::utils::faces::SequenceTraits<ruv::utils::OrderedSet<T>, T, ruv::utils::reflect::ContainerKind::OrderedSet> {};
