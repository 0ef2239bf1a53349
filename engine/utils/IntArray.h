/*
 * Keeps a run of numbers packed at the front of one block, and builds the int array and its
 * reflection trait on that. Elements live in slots 0 to size - 1 and the length of `items` is the
 * capacity, so adding writes past the end and then raises size, while removing closes the gap and
 * lowers it. Growth goes through resize, which may replace the block, so a raw pointer into
 * `items` has to be fetched again after a call that can grow. The `ordered` flag decides whether
 * insert and the removals by index or range keep the sequence, and whether two distinct arrays can
 * be equal by content.
 */
#pragma once
// Growable arrays of plain numbers: IntArray here, and the family template that
// FloatArray, LongArray, ShortArray and ByteArray share. Public `items` and `size`
// for hot loops; callers may reserve room with ensureCapacity/setSize, write into
// `items` and set `size`. Vacated slots are not cleared (a number references
// nothing). Negative indexes and popping an empty array raise IndexError.
//
// Note: `IntArray a{5}` holds the element 5; `IntArray a(5)` has capacity 5.

#include "engine/utils/Collections.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>

namespace ruv::utils {

namespace detail {

// Self is the deriving class. It lets addAll, removeAll and equals work on the same array type
// only, and lets with() return that type rather than this base.
template <class E, class Self>
class PrimitiveArray : public Object {
public:
    using value_type = E;
    // What removeIndex returns: the element, widened to int for bytes.
    using Removed = std::conditional_t<std::is_same_v<E, int8_t>, int32_t, E>;

    // items.length() is the capacity, not the element count; slots from size onward hold leftovers
    // or zeros and are not part of the array.
    Storage<E> items;
    // Must stay between 0 and items.length(). Code that writes this field directly has to keep to
    // that, since the loops here trust it without checking.
    int32_t size = 0;
    // When false, insert and the removals by index or range move as few elements as they can and
    // give up the sequence. It also switches hashCode and equals to identity.
    bool ordered = true;

    PrimitiveArray() : PrimitiveArray(true, 16) {}
    explicit PrimitiveArray(int32_t capacity) : PrimitiveArray(true, capacity) {}
    PrimitiveArray(bool ordered, int32_t capacity) : items(capacity), ordered(ordered) {}
    // Capacity is trimmed to the source's size, not its capacity. The storage is built from
    // array.size because `items` is declared, and so initialised, before this object's own size.
    PrimitiveArray(const PrimitiveArray& array) : Object(), items(array.size), size(array.size), ordered(array.ordered) {
        std::copy_n(array.items.data(), size, items.data());
    }
    // The source's size drops to 0 along with its storage, so it doesn't claim elements it no
    // longer holds.
    PrimitiveArray(PrimitiveArray&& o) noexcept
        : Object(), items(std::move(o.items)), size(std::exchange(o.size, 0)), ordered(o.ordered) {}
    explicit PrimitiveArray(std::span<const E> values)
        : PrimitiveArray(true, values, 0, static_cast<int32_t>(values.size())) {}
    PrimitiveArray(std::initializer_list<E> values) : PrimitiveArray(std::span<const E>(values.begin(), values.size())) {}
    PrimitiveArray(bool ordered, std::span<const E> values, int32_t startIndex, int32_t count)
        : PrimitiveArray(ordered, count) {
        checkPlainRange(values, startIndex, count);
        std::copy_n(values.data() + startIndex, count, items.data());
        size = count;
    }
    // The copy is completed in a local before any member changes, so a failed allocation leaves
    // this array as it was.
    PrimitiveArray& operator=(const PrimitiveArray& o) {
        if (this != &o) {
            Storage<E> copy(o.size);
            std::copy_n(o.items.data(), o.size, copy.data());
            items = std::move(copy);
            size = o.size;
            ordered = o.ordered;
        }
        return *this;
    }
    PrimitiveArray& operator=(PrimitiveArray&& o) noexcept {
        // Without this test a self-move would set the array's own size to 0.
        if (this != &o) {
            items = std::move(o.items);
            size = std::exchange(o.size, 0);
            ordered = o.ordered;
        }
        return *this;
    }

    static Self with(std::initializer_list<E> values) { return Self(values); }

    // --- adding ---
    void add(E value) {
        const int32_t s = size;
        // Growth scales from size, so the floor of 8 is what gives an array of capacity 0 its
        // first room.
        if (s == items.length()) resize(std::max(8, grownCapacity(s, 1.75f)));
        items[s] = value;
        size = s + 1;  // after the element store, so the next add need not wait on it
    }
    void add(E value1, E value2) {
        // True when fewer than two slots are free: with capacity 8, size 6 still fits both values,
        // size 7 grows.
        if (size + 1 >= items.length()) resize(std::max(8, grownCapacity(size, 1.75f)));
        items[size] = value1;
        items[size + 1] = value2;
        size += 2;
    }
    void add(E value1, E value2, E value3) {
        if (size + 2 >= items.length()) resize(std::max(8, grownCapacity(size, 1.75f)));
        items[size] = value1;
        items[size + 1] = value2;
        items[size + 2] = value3;
        size += 3;
    }
    void add(E value1, E value2, E value3, E value4) {
        // The factor is higher here because one growth step must fit four values. At size 5 they
        // need 9 slots: 1.75 times 5 is 8.75, which falls short, while 1.8 times 5 is 9. Below
        // that the floor of 8 is enough.
        if (size + 3 >= items.length()) resize(std::max(8, grownCapacity(size, 1.8f)));
        items[size] = value1;
        items[size + 1] = value2;
        items[size + 2] = value3;
        items[size + 3] = value4;
        size += 4;
    }
    void addAll(const Self& array) { addAll(std::span<const E>(array.items), 0, array.size); }
    void addAll(const Self& array, int32_t offset, int32_t length) {
        // Tested against size because the span passed on covers the whole storage: with size 3 and
        // capacity 16, offset 2 and length 4 would fit the block but read slots that hold no
        // elements. The sum is taken in 64 bits so that it can't overflow.
        if (static_cast<int64_t>(offset) + length > array.size) {
            throw ArgumentError(String(u"offset + length must be <= size: ") + num::toString(offset) + u" + " +
                                num::toString(length) + u" <= " + num::toString(array.size));
        }
        addAll(std::span<const E>(array.items), offset, length);
    }
    void addAll(std::span<const E> values) { addAll(values, 0, static_cast<int32_t>(values.size())); }
    void addAll(std::initializer_list<E> values) { addAll(std::span<const E>(values.begin(), values.size())); }
    void addAll(std::span<const E> values, int32_t offset, int32_t length) {
        checkPlainRange(values, offset, length);
        const int32_t sizeNeeded = checkedSum(size, length);
        Storage<E> keep;  // self-append reads the storage that held the elements
        if (sizeNeeded > items.length()) {
            keep = items;
            // sizeNeeded matters for large batches: adding 100 values to 10 needs 110 slots, far
            // more than one growth step from 10 would give.
            resize(max3(8, sizeNeeded, grownCapacity(size, 1.75f)));
        }
        std::copy_n(values.data() + offset, length, items.data() + size);
        size = sizeNeeded;
    }

    // --- access and arithmetic in place ---
    E get(int32_t index) const {
        checkIndex(index);
        return items[index];
    }
    void set(int32_t index, E value) {
        checkIndex(index);
        items[index] = value;
    }
    void incr(int32_t index, E value) {
        checkIndex(index);
        items[index] = plus(items[index], value);
    }
    void incr(E value) {
        for (int32_t i = 0, n = size; i < n; i++) items[i] = plus(items[i], value);
    }
    void mul(int32_t index, E value) {
        checkIndex(index);
        items[index] = times(items[index], value);
    }
    void mul(E value) {
        for (int32_t i = 0, n = size; i < n; i++) items[i] = times(items[i], value);
    }
    void insert(int32_t index, E value) {
        checkInsertIndex(index);
        if (size == items.length()) resize(std::max(8, grownCapacity(size, 1.75f)));
        // The tail moves up by one onto itself, so it is copied from the back; a forward copy
        // would overwrite elements before they were read. Unordered arrays send only the displaced
        // element to the end: inserting 9 at 0 in [1, 2, 3] gives [9, 2, 3, 1] instead of [9, 1,
        // 2, 3].
        if (ordered) std::copy_backward(items.data() + index, items.data() + size, items.data() + size + 1);
        else items[size] = items[index];
        size++;
        items[index] = value;
    }
    // Opens count slots at index; they keep their old values for the caller to fill.
    void insertRange(int32_t index, int32_t count) {
        checkInsertIndex(index);
        if (count < 0) throwOutOfBounds(count, items.length());
        const int32_t sizeNeeded = checkedSum(size, count);
        if (sizeNeeded > items.length()) resize(max3(8, sizeNeeded, grownCapacity(size, 1.75f)));
        // Shifts the tail whatever `ordered` says. Opening 2 slots at index 1 of [1, 2, 3, 4]
        // gives [1, 2, 3, 2, 3, 4], where slots 1 and 2 are the ones to fill.
        std::copy_backward(items.data() + index, items.data() + size, items.data() + size + count);
        size = sizeNeeded;
    }
    void swap(int32_t first, int32_t second) {
        detail::checkSwap(first, second, size, items.length());
        std::swap(items[first], items[second]);
    }

    // --- searching (FloatArray: floating-point equality, NaN matches nothing) ---
    bool contains(E value) const {
        for (int32_t i = size - 1; i >= 0; i--) {
            if (items[i] == value) return true;
        }
        return false;
    }
    int32_t indexOf(E value) const {
        for (int32_t i = 0, n = size; i < n; i++) {
            if (items[i] == value) return i;
        }
        return -1;
    }
    int32_t lastIndexOf(E value) const {
        for (int32_t i = size - 1; i >= 0; i--) {
            if (items[i] == value) return i;
        }
        return -1;
    }

    // --- removing ---
    bool removeValue(E value) {
        // Takes out the first match only; later duplicates stay.
        const int32_t index = indexOf(value);
        if (index < 0) return false;
        removeIndex(index);
        return true;
    }
    Removed removeIndex(int32_t index) {
        checkIndex(index);
        const E value = items[index];
        // Lowered first, so that size is now the index of the old last element, which both
        // branches below rely on.
        size--;
        if (ordered) std::copy(items.data() + index + 1, items.data() + size + 1, items.data() + index);
        else items[index] = items[size];
        return value;
    }
    // Both ends are inclusive, so start equal to end removes one element.
    void removeRange(int32_t start, int32_t end) {
        detail::checkRemoveRange(start, end, size, items.length());
        const int32_t n = size;
        const int32_t count = end - start + 1;
        const int32_t lastIndex = n - count;
        E* a = items.data();
        if (ordered) {
            std::copy(a + start + count, a + n, a + start);
        } else {
            // Fills the hole from the tail, starting past `end` so that no removed element is
            // copied back. Removing 1 to 2 from [0, 1, 2, 3, 4, 5, 6] starts at max(5, 3) and
            // gives [0, 5, 6, 3, 4]; removing 3 to 5 starts at max(4, 6) and gives [0, 1, 2, 6].
            for (int32_t i = std::max(lastIndex, end + 1), j = start; i < n; i++, j++) a[j] = a[i];
        }
        size = lastIndex;
    }
    // For each element of array, the lowest-index equal element goes, if any.
    bool removeAll(const Self& array) {
        const int32_t startSize = size;
        for (int32_t j = 0, n = array.size; j < n; j++) {
            const E value = array.get(j);
            // Reads the live size, which removeIndex lowers. Duplicates go one for one: removing
            // [5] from [5, 5, 7] leaves [5, 7], and removing [5, 5] leaves [7].
            for (int32_t i = 0; i < size; i++) {
                if (items[i] == value) {
                    removeIndex(i);
                    break;
                }
            }
        }
        return size != startSize;
    }
    E pop() {
        if (size == 0) throwOutOfBounds(-1, items.length());
        return items[--size];
    }
    E peek() const {
        if (size == 0) throwOutOfBounds(-1, items.length());
        return items[size - 1];
    }
    E first() const {
        if (size == 0) detail::emptyFailed();
        return items[0];
    }
    bool notEmpty() const { return size > 0; }
    bool isEmpty() const { return size == 0; }
    // The storage is kept, so refilling up to the old capacity needs no allocation.
    void clear() { size = 0; }

    // --- capacity; each returns items for the caller to write into ---
    Storage<E>& shrink() {
        // Fits the block to size exactly, without the floor of 8, so the next add has to grow
        // again.
        if (items.length() != size) resize(size);
        return items;
    }
    // The argument is room beyond the current size, not a total capacity, and size itself doesn't
    // change.
    Storage<E>& ensureCapacity(int32_t additionalCapacity) {
        if (additionalCapacity < 0) throw ArgumentError(msg(u"additionalCapacity must be >= 0: ", additionalCapacity));
        const int32_t sizeNeeded = checkedSum(size, additionalCapacity);
        if (sizeNeeded > items.length()) resize(max3(8, sizeNeeded, grownCapacity(size, 1.75f)));
        return items;
    }
    Storage<E>& setSize(int32_t newSize) {
        if (newSize < 0) throw ArgumentError(msg(u"newSize must be >= 0: ", newSize));
        // Raising size within the capacity exposes whatever those slots last held; slots gained by
        // growing are zero.
        if (newSize > items.length()) resize(std::max(8, newSize));
        size = newSize;
        return items;
    }

    // --- order ---
    void sort() {
        // std::sort needs a strict weak ordering, which plain < doesn't give once a NaN is
        // present, hence the comparator for floating-point elements.
        if constexpr (std::is_floating_point_v<E>) {
            // -0.0 before 0.0 and NaN after every number.
            std::sort(items.data(), items.data() + size, [](E a, E b) { return naturalCompare(a, b) < 0; });
        } else {
            std::sort(items.data(), items.data() + size);
        }
    }
    void reverse() {
        // Stops at the halfway point, or each pair would be swapped back. With 5 elements it swaps
        // 0 with 4 and 1 with 3, and the middle one stays.
        for (int32_t i = 0, lastIndex = size - 1, n = size / 2; i < n; i++) std::swap(items[i], items[lastIndex - i]);
    }
    void shuffle() {
        for (int32_t i = size - 1; i >= 0; i--) {
            // Each slot, from the last down, trades with one at or below it, so a slot already
            // passed is not touched again.
            const int32_t ii = Collections::random(0, i);
            std::swap(items[i], items[ii]);
        }
    }
    // A negative size would corrupt every later operation.
    void truncate(int32_t newSize) {
        if (newSize < 0) throw ArgumentError(msg(u"newSize must be >= 0: ", newSize));
        // Only ever shortens; a newSize at or above size changes nothing.
        if (size > newSize) size = newSize;
    }
    // A uniformly chosen element; 0 (and no draw) when empty.
    E random() const {
        if (size == 0) return 0;
        return items[Collections::random(0, size - 1)];
    }
    Storage<E> toArray() const {
        Storage<E> array(size);
        std::copy_n(items.data(), size, array.data());
        return array;
    }

    // --- comparison and text ---
    int32_t hashCode() const override {
        // Unordered arrays equal only themselves, so the identity hash agrees with equals.
        if (!ordered) return Object::hashCode();
        int32_t h = 1;
        // Starts at 1 and multiplies by 31, so position counts: ints [1, 2] give 1 * 31 + 1 = 32,
        // then 32 * 31 + 2 = 994.
        for (int32_t i = 0, n = size; i < n; i++) h = num::wadd(num::wmul(h, 31), elementHash(items[i]));
        return h;
    }
    bool equals(const Object* object) const override {
        if (object == this) return true;
        if (!ordered) return false;
        // The cast yields null for a null argument or another array type, so equal numbers in a
        // different element width don't compare equal.
        const auto* array = dynamic_cast<const Self*>(object);
        if (!array || !array->ordered) return false;
        const int32_t n = size;
        if (n != array->size) return false;
        for (int32_t i = 0; i < n; i++) {
            if (!(items[i] == array->items[i])) return false;
        }
        return true;
    }
    String toString() const override { return detail::joinText(items.data(), size, u", ", true, &elementText); }
    String toString(const String& separator) const {
        return detail::joinText(items.data(), size, separator.view(), false, &elementText);
    }

protected:
    // Exactly newCapacity slots, the first min(size, newCapacity) elements kept and the
    // rest zero, as new storage would hold (the block grown in place where it can be).
    Storage<E>& resize(int32_t newCapacity) {
        // Leaves size alone, so a derived class that passes less than size must lower size itself.
        const int32_t kept = std::min(size, newCapacity);
        if (!items.resizeInPlace(kept, newCapacity)) items = Storage<E>::grownFrom(items.data(), kept, newCapacity, false);
        return items;
    }

    void checkIndex(int32_t index) const { detail::checkIndex(index, size, items.length()); }
    void checkInsertIndex(int32_t index) const { detail::checkInsertIndex(index, size, items.length()); }

private:
    static void checkPlainRange(std::span<const E> values, int32_t start, int32_t count) {
        detail::checkPlainRange(static_cast<int64_t>(values.size()), start, count);
    }
    static int32_t checkedSum(int32_t a, int32_t b) { return detail::checkedSum(a, b); }
    // Element arithmetic: wraps at the element's width; IEEE for floats.
    static E plus(E a, E b) noexcept {
        // Overflow of signed ints is undefined in C++, so integers go through the wrapping
        // helpers. Narrow types are added as 32-bit ints and cut back: for bytes, 100 + 100 is
        // 200, stored as -56.
        if constexpr (std::is_floating_point_v<E>) return a + b;
        else if constexpr (sizeof(E) == 8) return num::wadd(a, b);
        else return static_cast<E>(num::wadd(static_cast<int32_t>(a), static_cast<int32_t>(b)));
    }
    static E times(E a, E b) noexcept {
        if constexpr (std::is_floating_point_v<E>) return a * b;
        else if constexpr (sizeof(E) == 8) return num::wmul(a, b);
        else return static_cast<E>(num::wmul(static_cast<int32_t>(a), static_cast<int32_t>(b)));
    }
    static int32_t elementHash(E v) noexcept {
        if constexpr (std::is_floating_point_v<E>) return num::floatToRawIntBits(v);
        else if constexpr (sizeof(E) == 8) return num::hashOf(static_cast<int64_t>(v));
        else return static_cast<int32_t>(v);
    }
    static String elementText(const E& v) {
        if constexpr (std::is_floating_point_v<E>) return num::toString(v);
        else if constexpr (sizeof(E) == 8) return num::toString(static_cast<int64_t>(v));
        else return num::toString(static_cast<int32_t>(v));
    }
};

}  // namespace detail

// Growable array of 32-bit ints.
class IntArray : public detail::PrimitiveArray<int32_t, IntArray> {
public:
    using PrimitiveArray::PrimitiveArray;
    // Inheriting constructors does not bring in the base's default one; this runs it, giving an
    // ordered array with capacity 16.
    IntArray() = default;
};

}  // namespace ruv::utils

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

// Stands after IntArray because the trait needs the finished type. A specialisation must also be
// declared before anything uses the trait for IntArray, so keeping it in this header makes it
// visible wherever the class is.
template <>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::IntArray>
    : ruv::utils::faces::SequenceTraits<ruv::utils::IntArray, int32_t, ruv::utils::reflect::ContainerKind::IntArray> {};
