/*
 * Keeps key i and value i at the same position of two storages, and applies any shift, swap or
 * growth to both so that pairs stay together. Lookups scan the entries with the hashing helpers'
 * equality, so their cost grows with size. Adding first makes room through resize, then stores the
 * pair and raises size; removal closes the gap and resets the freed slot. ArrayMapWalk reads these
 * storages directly and holds just a map pointer and a position, so a structural change during a
 * walk alters what the walk sees next, unless it goes through the walk's own remove.
 */
#pragma once
// A small map of two parallel arrays searched linearly: entries at positions 0 to
// size - 1, ordered (removal and insertion shift) or unordered (the last entry
// fills a hole). Null keys and values are allowed; keys are not unique by
// construction (putAll, insert and setKey store what they are given).

#include "engine/utils/Array.h"
#include "engine/utils/HashTable.h"

namespace ruv::utils {

// Declared ahead because the walk below stores a pointer to the map, while the map in turn names
// the walk types in its base list.
template <class K, class V>
class ArrayMap;

// Picks at compile time what a walk returns; the if constexpr branches for the other parts are
// discarded.
enum class ArrayMapPart { Entries, Keys, Values };

// A position over an ArrayMap: entries (one entry refilled by every next()),
// keys or values.
template <class K, class V, ArrayMapPart kPart>
class ArrayMapWalk
    : public Iterator<std::conditional_t<kPart == ArrayMapPart::Entries, MapEntry<K, V>&,
                                         std::conditional_t<kPart == ArrayMapPart::Keys, K, V>>> {
    using T = std::conditional_t<kPart == ArrayMapPart::Entries, MapEntry<K, V>&,
                                 std::conditional_t<kPart == ArrayMapPart::Keys, K, V>>;

public:
    ArrayMap<K, V>* map;
    int32_t index = 0;
    bool valid = true;

    explicit ArrayMapWalk(ArrayMap<K, V>& m) : map(&m) {}
    bool hasNext() override {
        // A cleared valid flag stops an outer loop whose iterator has been handed out again,
        // instead of letting two loops share one position.
        if (!valid) throw RuvRuntimeException(String(u"#iterator() cannot be used nested."));
        return index < map->size;
    }
    T next() override {
        // Exhaustion is tested before validity, so a walk that is both finished and invalid
        // reports the missing element.
        if (index >= map->size) throw NoSuchElementError(num::toString(index));
        if (!valid) throw RuvRuntimeException(String(u"#iterator() cannot be used nested."));
        // The position advances before the element is returned, so afterwards index - 1 is the
        // element returned last, which is what remove relies on.
        const int32_t i = index++;
        if constexpr (kPart == ArrayMapPart::Entries) {
            // The entry holds copies of the two slots: assigning to its key or value leaves the
            // map as it was, and the next call overwrites what a caller still refers to.
            entry_.key = map->keyItems[i];
            entry_.value = map->valueItems[i];
            return entry_;
        } else if constexpr (kPart == ArrayMapPart::Keys) {
            return map->keyItems[i];
        } else {
            return map->valueItems[i];
        }
    }
    // Removes the element returned last; the next one keeps its turn (ordered)
    // or the former last entry comes next (unordered).
    void remove() override {
        // A fresh or reset walk stands at 0 and has nothing to remove.
        if (index <= 0) throw StateError(String(u"next must be called before remove."));
        // After next has returned position 2, index is 3; stepping back to 2 removes that entry
        // and leaves the walk on whatever moves into its place.
        index--;
        map->removeIndex(index);
    }
    void reset() { index = 0; }
    IteratorRef<ArrayMapWalk> iterator() { return IteratorRef<ArrayMapWalk>(Ref<ArrayMapWalk>(this)); }
    // The elements from the current position on, which stays.
    Array<T> toArray() requires(!std::is_reference_v<T>) {
        // The map may have shrunk below index since the last step, so the capacity is held at 0 or
        // more.
        Array<T> array(true, std::max(map->size - index, 0));
        toArray(array);
        return array;
    }
    Array<T>& toArray(Array<T>& array) requires(!std::is_reference_v<T>) {
        // Appends to whatever the target already holds, and uses its own counter so that index
        // stays put.
        for (int32_t i = index; i < map->size; i++) {
            if constexpr (kPart == ArrayMapPart::Keys) array.add(map->keyItems[i]);
            else array.add(map->valueItems[i]);
        }
        return array;
    }

private:
    std::conditional_t<std::is_reference_v<T>, MapEntry<K, V>, char> entry_{};
};

// Both storages must have the same length, because capacity() asks the key storage alone. Code
// that writes to the public fields has to keep that, and has to keep size within it.
template <class K, class V>
class ArrayMap : public Object,
                 public MapIterators<ArrayMap<K, V>, ArrayMapWalk<K, V, ArrayMapPart::Entries>,
                                     ArrayMapWalk<K, V, ArrayMapPart::Keys>, ArrayMapWalk<K, V, ArrayMapPart::Values>> {
public:
    using Entry = MapEntry<K, V>;
    using Entries = ArrayMapWalk<K, V, ArrayMapPart::Entries>;
    using Keys = ArrayMapWalk<K, V, ArrayMapPart::Keys>;
    using Values = ArrayMapWalk<K, V, ArrayMapPart::Values>;

    // Keys and values at positions 0 to size - 1; the length is the capacity.
    Storage<K> keyItems;
    Storage<V> valueItems;
    // Number of live entries; slots from here to the capacity are not searched, and the removing
    // methods reset them to the default value.
    int32_t size = 0;
    // Decides how removeIndex and insert treat the other entries; put with a position shifts in
    // either mode.
    bool ordered = true;

    ArrayMap() : ArrayMap(true, 16) {}
    explicit ArrayMap(int32_t capacity) : ArrayMap(true, capacity) {}
    ArrayMap(bool ordered, int32_t capacity) : keyItems(capacity), valueItems(capacity), ordered(ordered) {}
    // The copy gets exactly as many slots as entries, so the first new key added to it makes it
    // grow. Declaring the copy operations also suppresses implicit moves, so a temporary map is
    // copied as well.
    ArrayMap(const ArrayMap& array) : ArrayMap(array.ordered, array.size) {
        copyEntries(array, 0, array.size, 0);
        size = array.size;
    }
    ArrayMap& operator=(const ArrayMap& array) {
        if (this != &array) {
            // Both new storages are filled before either member is replaced, so a copy that throws
            // leaves this map unchanged.
            Storage<K> k(array.size);
            Storage<V> v(array.size);
            for (int32_t i = 0; i < array.size; i++) {
                k[i] = array.keyItems[i];
                v[i] = array.valueItems[i];
            }
            keyItems = std::move(k);
            valueItems = std::move(v);
            size = array.size;
            ordered = array.ordered;
        }
        return *this;
    }

    // The position of the key; a present key's stored object is replaced too.
    virtual int32_t put(const K& key, const V& value) {
        // Searches from the front, whereas get searches from the back; the two meet at the same
        // entry as long as the key occurs once.
        int32_t index = indexOfKey(key);
        if (index == -1) {
            if (size == capacity()) grow();
            index = size++;
        }
        keyItems[index] = key;
        valueItems[index] = value;
        return index;
    }
    // Puts the entry at a position of the map after the key's earlier occurrence
    // is removed; a position beyond the entries fails before anything changes.
    virtual int32_t put(const K& key, const V& value, int32_t index) {
        const int32_t existing = indexOfKey(key);
        // The range is judged by the size after the old occurrence is gone. With keys a, b, c,
        // putting a at 2 gives b, c, a, while 3 is refused although the map holds three entries.
        const int32_t sizeAfter = existing != -1 ? size - 1 : size;
        if (index < 0 || index > sizeAfter) throw indexError(index);
        const K k = key;  // the arguments may live in our own arrays
        const V v = value;
        // Removing the old occurrence frees a slot, so growth is needed just when the key is new.
        if (existing != -1) removeIndex(existing);
        else if (size == capacity()) grow();
        // size already reflects the removal here, so the shift covers exactly the remaining
        // entries from index on.
        shiftUp(index);
        keyItems[index] = k;
        valueItems[index] = v;
        size++;
        return index;
    }

    void putAll(const ArrayMap& map) { putAll(map, 0, map.size); }
    // Appends entries of another map; no key is looked up.
    void putAll(const ArrayMap& map, int32_t offset, int32_t length) {
        if (offset < 0 || length < 0 || num::wadd(offset, length) > map.size)
            throw ArgumentError(String(u"offset + length must be <= size: ") + num::toString(offset) + u" + " +
                                num::toString(length) + u" <= " + num::toString(map.size));
        // The new total also serves as the base for growth, so one resize makes room for the whole
        // block.
        const int32_t needed = size + length;
        // Growth also happens when the entries would fit exactly: with capacity 16, size 10 and
        // length 6, needed is 16 and the storages are replaced.
        if (needed >= capacity()) resize(std::max(8, grownCapacity(needed, 1.75f)));
        // Reads the source after the growth: map may be this one, whose arrays moved.
        copyEntries(map, offset, length, size);
        // Raised after the copy, because the copy uses the old size as its destination and, when a
        // map is appended to itself, map.size is this same field.
        size += length;
    }

    // The value at the last matching key, or defaultValue.
    V get(const K& key) const { return get(key, V{}); }
    // A stored value equal to defaultValue looks the same as an absent key; containsKey tells them
    // apart.
    V get(const K& key, const V& defaultValue) const {
        const int32_t i = lastIndexOfKey(key);
        return i < 0 ? defaultValue : valueItems[i];
    }
    // The key at the last matching value, or null.
    K getKey(const V& value, bool identity) const {
        const int32_t i = lastIndexOfValue(value, identity);
        return i < 0 ? K{} : keyItems[i];
    }

    // checkIndex returns the index it has approved, which lets the check sit inside the subscript.
    K getKeyAt(int32_t index) const { return keyItems[checkIndex(index)]; }
    V getValueAt(int32_t index) const { return valueItems[checkIndex(index)]; }
    K firstKey() const {
        if (size == 0) throw StateError(String(u"Map is empty."));
        return keyItems[0];
    }
    V firstValue() const {
        if (size == 0) throw StateError(String(u"Map is empty."));
        return valueItems[0];
    }
    void setKey(int32_t index, const K& key) { keyItems[checkIndex(index)] = key; }
    void setValue(int32_t index, const V& value) { valueItems[checkIndex(index)] = value; }

    // No key lookup. Unordered: the entry at index moves to the end.
    void insert(int32_t index, const K& key, const V& value) {
        // An index equal to size is accepted and appends.
        if (index < 0 || index > size) throw indexError(index);
        // Copied first because the arguments may refer to slots that the growth or the shift below
        // moves.
        const K k = key;
        const V v = value;
        if (size == capacity()) grow();
        if (ordered) {
            shiftUp(index);
        } else {
            // Inserting x at 1 into a, b, c gives a, x, c, b. When index equals size, this only
            // assigns the free slot to itself.
            keyItems[size] = keyItems[index];
            valueItems[size] = valueItems[index];
        }
        size++;
        keyItems[index] = k;
        valueItems[index] = v;
    }

    bool containsKey(const K& key) const { return lastIndexOfKey(key) >= 0; }
    bool containsValue(const V& value, bool identity) const { return lastIndexOfValue(value, identity) >= 0; }
    // The first matching position, or -1.
    int32_t indexOfKey(const K& key) const {
        for (int32_t i = 0; i < size; i++)
            if (keyMatches(key, keyItems[i])) return i;
        return -1;
    }
    int32_t indexOfValue(const V& value, bool identity) const {
        for (int32_t i = 0; i < size; i++)
            if (valueMatches(value, valueItems[i], identity)) return i;
        return -1;
    }

    V removeKey(const K& key) {
        const int32_t i = indexOfKey(key);
        if (i == -1) return V{};
        // Taken before the removal, which overwrites or resets this slot.
        V value = valueItems[i];
        removeIndex(i);
        return value;
    }
    bool removeValue(const V& value, bool identity) {
        const int32_t i = indexOfValue(value, identity);
        if (i == -1) return false;
        removeIndex(i);
        return true;
    }
    void removeIndex(int32_t index) {
        checkIndex(index);
        // Lowered first, so size now names the former last slot: the source for filling a hole and
        // the one to reset.
        size--;
        if (ordered) {
            // Removing position 1 of a, b, c, d gives a, c, d here and a, d, c in the unordered
            // branch. Removing the last entry moves nothing in either mode.
            for (int32_t i = index; i < size; i++) {
                keyItems[i] = std::move(keyItems[i + 1]);
                valueItems[i] = std::move(valueItems[i + 1]);
            }
        } else if (index != size) {
            keyItems[index] = std::move(keyItems[size]);
            valueItems[index] = std::move(valueItems[size]);
        }
        // Resetting the freed slot drops what it referred to, so the storage does not keep a
        // removed object alive.
        keyItems[size] = K{};
        valueItems[size] = V{};
    }

    bool notEmpty() const noexcept { return size > 0; }
    bool isEmpty() const noexcept { return size == 0; }
    // The last key and value.
    K peekKey() const {
        // An empty map raises IndexError here, but StateError in firstKey and firstValue.
        if (size == 0) throw IndexError();
        return keyItems[size - 1];
    }
    V peekValue() const {
        if (size == 0) throw IndexError();
        return valueItems[size - 1];
    }

    void clear() {
        for (int32_t i = 0; i < size; i++) {
            keyItems[i] = K{};
            valueItems[i] = V{};
        }
        size = 0;
    }
    void clear(int32_t maximumCapacity) {
        if (maximumCapacity < 0) throw ArgumentError(msg(u"maximumCapacity must be >= 0: ", maximumCapacity));
        // Storage that is small enough is kept and its entries are reset; larger storage is
        // replaced by one of maximumCapacity slots.
        if (capacity() <= maximumCapacity) {
            clear();
            return;
        }
        // With size at 0, the resize carries no entry over.
        size = 0;
        resize(maximumCapacity);
    }
    void shrink() {
        if (capacity() != size) resize(size);
    }
    void ensureCapacity(int32_t additionalCapacity) {
        if (additionalCapacity < 0) throw ArgumentError(msg(u"additionalCapacity must be >= 0: ", additionalCapacity));
        const int32_t needed = num::wadd(size, additionalCapacity);
        if (needed > capacity()) resize(max3(8, needed, grownCapacity(size, 1.75f)));
    }
    void reverse() {
        // Half the size, rounded down, is enough: with 5 entries, positions 0 and 4, then 1 and 3,
        // trade places and the middle one stays.
        for (int32_t i = 0, last = size - 1, n = size / 2; i < n; i++) swapEntries(i, last - i);
    }
    void shuffle() {
        // Works down from the end, swapping each position with a random one not above it, so a
        // position already passed is not touched again.
        for (int32_t i = size - 1; i >= 0; i--) swapEntries(i, Collections::random(0, i));
    }
    void truncate(int32_t newSize) {
        if (size <= newSize) return;
        // Reached with a negative newSize in every case, since size is never below 0 and the early
        // return does not apply.
        if (newSize < 0) throwOutOfBounds(newSize, capacity());
        for (int32_t i = newSize; i < size; i++) {
            keyItems[i] = K{};
            valueItems[i] = V{};
        }
        size = newSize;
    }

    int32_t capacity() const noexcept { return keyItems.length(); }

    int32_t hashCode() const override {
        // A sum does not depend on order, matching equals, which ignores order too. A key hash of
        // 2 and a value hash of 5 add 31 * 2 + 5 = 67; a null adds nothing.
        int32_t h = 0;
        for (int32_t i = 0; i < size; i++) {
            if (!hashing::isNullOf(keyItems[i])) h = num::wadd(h, num::wmul(31, hashing::hashOf(keyItems[i])));
            if (!hashing::isNullOf(valueItems[i])) h = num::wadd(h, hashing::hashOf(valueItems[i]));
        }
        return h;
    }
    // Same entries in any order; values by equals.
    bool equals(const Object* obj) const override { return sameEntries(obj, false); }
    bool equalsIdentity(const Object* obj) const { return sameEntries(obj, true); }

    String toString() const override {
        if (size == 0) return String(u"{}");
        std::u16string out;
        out.reserve(32);
        out += u'{';
        for (int32_t i = 0; i < size; i++) {
            if (i > 0) out += u", ";
            out += hashing::textOf(keyItems[i]).view();
            out += u'=';
            out += hashing::textOf(valueItems[i]).view();
        }
        out += u'}';
        return String(out);
    }

protected:
    // Moves the first min(size, newSize) entries into new storages and leaves size alone, so a
    // caller that goes below size must lower it itself. References into the old storages end here.
    void resize(int32_t newSize) {
        Storage<K> k(newSize);
        Storage<V> v(newSize);
        for (int32_t i = 0, n = std::min(size, newSize); i < n; i++) {
            k[i] = std::move(keyItems[i]);
            v[i] = std::move(valueItems[i]);
        }
        keyItems = std::move(k);
        valueItems = std::move(v);
    }

private:
    static IndexError indexError(int32_t index) { return IndexError(num::toString(index)); }
    int32_t checkIndex(int32_t index) const {
        if (index < 0 || index >= size) throw indexError(index);
        return index;
    }
    // The floor of 8 lets a map created with capacity 0 grow.
    void grow() { resize(std::max(8, grownCapacity(size, 1.75f))); }
    // Opens position index (size grows by the caller).
    void shiftUp(int32_t index) {
        // Runs from the end down so that each slot is moved on before it is overwritten: with size
        // 3 and index 1, slot 2 goes to 3, then 1 to 2. Needs one free slot beyond size.
        for (int32_t i = size; i > index; i--) {
            keyItems[i] = std::move(keyItems[i - 1]);
            valueItems[i] = std::move(valueItems[i - 1]);
        }
    }
    void swapEntries(int32_t a, int32_t b) {
        std::swap(keyItems[a], keyItems[b]);
        std::swap(valueItems[a], valueItems[b]);
    }
    void copyEntries(const ArrayMap& from, int32_t offset, int32_t length, int32_t to) {
        // Neither checks ranges nor changes size; callers make room beforehand and set size
        // afterwards.
        for (int32_t i = 0; i < length; i++) {
            keyItems[to + i] = from.keyItems[offset + i];
            valueItems[to + i] = from.valueItems[offset + i];
        }
    }

    // A null key matches only a null key; otherwise key.equals(stored).
    static bool keyMatches(const K& key, const K& stored) { return hashing::equalOf(key, stored); }
    // The identity flag is passed through to the helper, which decides how two values are
    // compared.
    static bool valueMatches(const V& value, const V& stored, bool identity) {
        return hashing::valuesMatch(value, stored, identity);
    }
    int32_t lastIndexOfKey(const K& key) const {
        for (int32_t i = size - 1; i >= 0; i--)
            if (keyMatches(key, keyItems[i])) return i;
        return -1;
    }
    int32_t lastIndexOfValue(const V& value, bool identity) const {
        for (int32_t i = size - 1; i >= 0; i--)
            if (valueMatches(value, valueItems[i], identity)) return i;
        return -1;
    }

    bool sameEntries(const Object* obj, bool identity) const {
        if (obj == this) return true;
        // The cast yields null for a null object or another type, so both compare as unequal. The
        // ordered flag plays no part.
        const auto* other = dynamic_cast<const ArrayMap*>(obj);
        if (!other || other->size != size) return false;
        for (int32_t i = 0; i < size; i++) {
            // Each key is looked up in the other map by a linear scan, so comparing two maps of n
            // entries can take about n * n key comparisons.
            const int32_t j = other->lastIndexOfKey(keyItems[i]);
            if (j < 0) return false;
            const V& value = valueItems[i];
            if (!valueMatches(value, other->valueItems[j], identity)) return false;
        }
        return true;
    }

};

}  // namespace ruv::utils

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

// Covers every key and value type at once, and stands outside the namespace block, hence the fully
// qualified names.
template <class K, class V>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::ArrayMap<K, V>>
    : ruv::utils::faces::MapTraits<ruv::utils::ArrayMap<K, V>, K, V, ruv::utils::reflect::ContainerKind::ArrayMap> {};
