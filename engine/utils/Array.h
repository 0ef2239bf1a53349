#pragma once
// The engine's growable array. Ordered (removals shift) or unordered (the last
// element fills a hole); public `items` and `size` for hot loops; searches by
// identity or equality; cached iterators that detect nested use.
//
// Elements: Ref<X>, X*, String or plain values; identity, equality, hash and text
// go through ValueTraits. Slots from size to capacity - 1 always hold the null
// value, so a removed element is no longer referenced by the storage.
// Iterate with `for (auto x : array.iterator())`; a second iterator() request
// invalidates the first (see iterator()). For nested loops make an ArrayIterator.

#include "engine/utils/Collections.h"
#include "engine/utils/Select.h"
#include "engine/utils/Sort.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>

namespace ruv::utils {

// A filter over elements; see Array::select.
template <class T>
class Predicate {
public:
    virtual ~Predicate() = default;
    virtual bool evaluate(const T& element) = 0;

    class PredicateIterator;
    class PredicateIterable;
};

// A predicate from a lambda: auto p = predicateOf<T>([](const T& x) { ... });
template <class T, class F>
class FunctionPredicate final : public Predicate<T> {
public:
    explicit FunctionPredicate(F f) : f_(std::move(f)) {}
    bool evaluate(const T& element) override { return static_cast<bool>(f_(element)); }

private:
    F f_;
};
template <class T, class F>
FunctionPredicate<T, F> predicateOf(F f) {
    return FunctionPredicate<T, F>(std::move(f));
}

// Elements of an iterable for which the predicate holds. The look-ahead slot uses
// the null value for "nothing waiting", so an accepted null element is skipped.
template <class T>
class Predicate<T>::PredicateIterator : public Iterator<T> {
public:
    PredicateIterator(Iterable<T>& iterable, Predicate<T>& predicate) { set(iterable, predicate); }
    PredicateIterator(IteratorRef<Iterator<T>> iterator, Predicate<T>& predicate) {
        set(std::move(iterator), predicate);
    }

    virtual void set(Iterable<T>& iterable, Predicate<T>& predicate) { set(iterable.iterator(), predicate); }
    virtual void set(IteratorRef<Iterator<T>> iterator, Predicate<T>& predicate) {
        iterator_ = std::move(iterator);
        predicate_ = &predicate;
        end_ = peeked_ = waiting_ = false;
        nextValue_ = T();
    }

    bool hasNext() override {
        if (end_) return false;
        if (waiting_) return true;
        peeked_ = true;
        while (iterator_->hasNext()) {
            T n = iterator_->next();
            if (predicate_->evaluate(n)) {
                waiting_ = !isNullValue(n);
                nextValue_ = std::move(n);
                return true;
            }
        }
        end_ = true;
        return false;
    }

    T next() override {
        if (!waiting_ && !hasNext()) return T();
        T result = std::move(nextValue_);
        nextValue_ = T();
        waiting_ = false;
        peeked_ = false;
        return result;
    }

    void remove() override {
        if (peeked_) throw RuvRuntimeException(String(u"Cannot remove between a call to hasNext() and next()."));
        iterator_->remove();
    }

private:
    IteratorRef<Iterator<T>> iterator_;
    Predicate<T>* predicate_ = nullptr;
    bool end_ = false;
    bool peeked_ = false;
    T nextValue_{};  // `next` in the design; renamed because next() is the method
    bool waiting_ = false;  // a non-null element is in nextValue_ (plain values are never null)
};

template <class T>
class Predicate<T>::PredicateIterable : public Object, public Iterable<T> {
public:
    PredicateIterable(Iterable<T>& iterable, Predicate<T>& predicate) { set(iterable, predicate); }

    virtual void set(Iterable<T>& iterable, Predicate<T>& predicate) {
        iterable_ = &iterable;
        predicate_ = &predicate;
    }

    // One cached iterator, re-aimed on every request (no validity mark of its own).
    IteratorRef<Iterator<T>> iterator() override {
        if (Collections::allocateIterators) return Ref<Iterator<T>>(make<PredicateIterator>(*iterable_, *predicate_));
        if (!iterator_) iterator_ = make<PredicateIterator>(*iterable_, *predicate_);
        else iterator_->set(*iterable_, *predicate_);
        return Ref<Iterator<T>>(iterator_);
    }

    // Range-for: for (auto x : array.select(p)).
    auto begin() { return IterCursor<Iterator<T>>(iterator().ref()); }
    auto end() { return IterCursor<Iterator<T>>(nullptr); }

private:
    Iterable<T>* iterable_ = nullptr;
    Predicate<T>* predicate_ = nullptr;
    Ref<PredicateIterator> iterator_;
};

template <class T>
class Array : public Object, public Iterable<T> {
public:
    using value_type = T;
    class ArrayIterator;
    class ArrayIterable;

    // Elements 0 to size - 1; the length is the capacity. Read (and write) directly
    // in hot loops.
    Storage<T> items;
    int32_t size = 0;
    // Fixed at construction.
    bool ordered = true;

    // --- construction ---
    Array() : Array(true, 16) {}
    explicit Array(int32_t capacity) : Array(true, capacity) {}
    Array(bool ordered, int32_t capacity) : items(capacity), ordered(ordered) {}
    // A copy: the other's order mode, capacity equal to its size.
    Array(const Array& array) : Object(), Iterable<T>(), items(array.size), size(array.size), ordered(array.ordered) {
        std::copy_n(array.items.data(), array.size, items.data());
    }
    explicit Array(std::span<const T> values) : Array(true, values, 0, static_cast<int32_t>(values.size())) {}
    Array(std::initializer_list<T> values) : Array(std::span<const T>(values.begin(), values.size())) {}
    Array(bool ordered, std::span<const T> values, int32_t start, int32_t count) : Array(ordered, count) {
        checkPlainRange(values, start, count);
        std::copy_n(values.data() + start, count, items.data());
        size = count;
    }
    Array(Array&& o) noexcept : items(std::move(o.items)), size(std::exchange(o.size, 0)), ordered(o.ordered) {}
    Array& operator=(const Array& o) {
        if (this != &o) {
            Storage<T> copy(o.size);
            std::copy_n(o.items.data(), o.size, copy.data());
            items = std::move(copy);
            size = o.size;
            ordered = o.ordered;
        }
        return *this;
    }
    Array& operator=(Array&& o) noexcept {
        if (this != &o) {
            items = std::move(o.items);
            size = std::exchange(o.size, 0);
            ordered = o.ordered;
        }
        return *this;
    }
    ~Array() override = default;

    static Array with(std::initializer_list<T> values) { return Array(values); }

    // --- adding ---
    virtual void add(const T& value) {
        const int32_t s = size;
        if (s == items.length()) {
            T v(value);  // may be an element of the storage about to be replaced
            resize(std::max(8, grownCapacity(s, 1.75f)));
            items[s] = std::move(v);
        } else {
            items[s] = value;
        }
        size = s + 1;  // after the element store, so the next add need not wait on it
    }
    virtual void add(const T& value1, const T& value2) {
        if (size + 1 >= items.length()) {
            T v1(value1), v2(value2);
            resize(std::max(8, grownCapacity(size, 1.75f)));
            items[size] = std::move(v1);
            items[size + 1] = std::move(v2);
        } else {
            items[size] = value1;
            items[size + 1] = value2;
        }
        size += 2;
    }
    virtual void add(const T& value1, const T& value2, const T& value3) {
        if (size + 2 >= items.length()) {
            T v1(value1), v2(value2), v3(value3);
            resize(std::max(8, grownCapacity(size, 1.75f)));
            items[size] = std::move(v1);
            items[size + 1] = std::move(v2);
            items[size + 2] = std::move(v3);
        } else {
            items[size] = value1;
            items[size + 1] = value2;
            items[size + 2] = value3;
        }
        size += 3;
    }
    virtual void add(const T& value1, const T& value2, const T& value3, const T& value4) {
        if (size + 3 >= items.length()) {
            T v1(value1), v2(value2), v3(value3), v4(value4);
            resize(std::max(8, grownCapacity(size, 1.8f)));
            items[size] = std::move(v1);
            items[size + 1] = std::move(v2);
            items[size + 2] = std::move(v3);
            items[size + 3] = std::move(v4);
        } else {
            items[size] = value1;
            items[size + 1] = value2;
            items[size + 2] = value3;
            items[size + 3] = value4;
        }
        size += 4;
    }

    virtual void addAll(const Array& array) { addAll(std::span<const T>(array.items), 0, array.size); }
    virtual void addAll(const Array& array, int32_t start, int32_t count) {
        if (static_cast<int64_t>(start) + count > array.size) {
            throw ArgumentError(String(u"start + count must be <= size: ") + num::toString(start) + u" + " +
                                num::toString(count) + u" <= " + num::toString(array.size));
        }
        addAll(std::span<const T>(array.items), start, count);
    }
    virtual void addAll(std::span<const T> values) { addAll(values, 0, static_cast<int32_t>(values.size())); }
    void addAll(std::initializer_list<T> values) {
        addAll(std::span<const T>(values.begin(), values.size()), 0, static_cast<int32_t>(values.size()));
    }
    virtual void addAll(std::span<const T> values, int32_t start, int32_t count) {
        checkPlainRange(values, start, count);
        const int32_t sizeNeeded = checkedSum(size, count);
        Storage<T> keep;  // keeps the old storage readable when values come from it
        if (sizeNeeded > items.length()) {
            if (inItems(values.data())) keep = items;
            resize(max3(8, sizeNeeded, grownCapacity(size, 1.75f)));
        }
        copyOverlapping(values.data() + start, count, items.data() + size);
        size = sizeNeeded;
    }

    // --- access ---
    virtual T& get(int32_t index) const {
        checkIndex(index);
        return items[index];
    }
    virtual void set(int32_t index, const T& value) {
        checkIndex(index);
        items[index] = value;
    }
    virtual void insert(int32_t index, const T& value) {
        checkInsertIndex(index);
        T v(value);  // may be an element that the move below shifts
        if (size == items.length()) resize(std::max(8, grownCapacity(size, 1.75f)));
        if (ordered) std::move_backward(items.data() + index, items.data() + size, items.data() + size + 1);
        else if (index != size) items[size] = std::move(items[index]);
        size++;
        items[index] = std::move(v);
    }
    // Opens count slots at index; they still hold the elements that were there.
    virtual void insertRange(int32_t index, int32_t count) {
        checkInsertIndex(index);
        if (count < 0) throwOutOfBounds(count, items.length());
        const int32_t sizeNeeded = checkedSum(size, count);
        if (sizeNeeded > items.length()) resize(max3(8, sizeNeeded, grownCapacity(size, 1.75f)));
        std::copy_backward(items.data() + index, items.data() + size, items.data() + size + count);
        size = sizeNeeded;
    }
    virtual void swap(int32_t first, int32_t second) {
        detail::checkSwap(first, second, size, items.length());
        if (first != second) std::swap(items[first], items[second]);
    }

    // --- searching; identity: same object only (and always when value is null) ---
    virtual bool contains(const T& value, bool identity) const {
        for (int32_t i = size - 1; i >= 0; i--) {
            if (matches(value, items[i], identity)) return true;
        }
        return false;
    }
    virtual bool containsAll(const Array& values, bool identity) const {
        for (int32_t i = 0, n = values.size; i < n; i++) {
            if (!contains(values.items[i], identity)) return false;
        }
        return true;
    }
    virtual bool containsAny(const Array& values, bool identity) const {
        for (int32_t i = 0, n = values.size; i < n; i++) {
            if (contains(values.items[i], identity)) return true;
        }
        return false;
    }
    virtual int32_t indexOf(const T& value, bool identity) const {
        for (int32_t i = 0, n = size; i < n; i++) {
            if (matches(value, items[i], identity)) return i;
        }
        return -1;
    }
    virtual int32_t lastIndexOf(const T& value, bool identity) const {
        for (int32_t i = size - 1; i >= 0; i--) {
            if (matches(value, items[i], identity)) return i;
        }
        return -1;
    }

    // --- removing ---
    virtual bool removeValue(const T& value, bool identity) {
        for (int32_t i = 0, n = size; i < n; i++) {
            if (matches(value, items[i], identity)) {
                removeIndex(i);
                return true;
            }
        }
        return false;
    }
    virtual T removeIndex(int32_t index) {
        checkIndex(index);
        T value = std::move(items[index]);
        size--;
        if (ordered) std::move(items.data() + index + 1, items.data() + size + 1, items.data() + index);
        else if (index != size) items[index] = std::move(items[size]);
        items[size] = T();
        return value;
    }
    virtual void removeRange(int32_t start, int32_t end) {
        checkRemoveRange(start, end);
        const int32_t n = size;
        const int32_t count = end - start + 1;
        const int32_t lastIndex = n - count;
        T* a = items.data();
        if (ordered) {
            std::move(a + start + count, a + n, a + start);
        } else {
            for (int32_t i = std::max(lastIndex, end + 1), j = start; i < n; i++, j++) a[j] = std::move(a[i]);
        }
        std::fill(a + lastIndex, a + n, T());
        size = lastIndex;
    }
    // For each element of values, removes the first match still present (one
    // occurrence per value). True if anything was removed.
    virtual bool removeAll(const Array& values, bool identity) {
        int32_t n = size;
        const int32_t startSize = n;
        for (int32_t i = 0, count = values.size; i < count; i++) {
            const T item = values.get(i);
            for (int32_t ii = 0; ii < n; ii++) {
                if (matches(item, items[ii], identity)) {
                    removeIndex(ii);
                    n--;
                    break;
                }
            }
        }
        return n != startSize;
    }
    virtual T pop() {
        if (size == 0) detail::emptyFailed();
        --size;
        T item = std::move(items[size]);
        items[size] = T();
        return item;
    }
    virtual T& peek() const {
        if (size == 0) detail::emptyFailed();
        return items[size - 1];
    }
    virtual T& first() const {
        if (size == 0) detail::emptyFailed();
        return items[0];
    }
    virtual bool notEmpty() const { return size > 0; }
    virtual bool isEmpty() const { return size == 0; }
    virtual void clear() {
        std::fill(items.data(), items.data() + size, T());
        size = 0;
    }

    // --- capacity; each returns items after the change ---
    virtual Storage<T>& shrink() {
        if (items.length() != size) resize(size);
        return items;
    }
    virtual Storage<T>& ensureCapacity(int32_t additionalCapacity) {
        if (additionalCapacity < 0) throw ArgumentError(msg(u"additionalCapacity must be >= 0: ", additionalCapacity));
        const int32_t sizeNeeded = checkedSum(size, additionalCapacity);
        if (sizeNeeded > items.length()) resize(max3(8, sizeNeeded, grownCapacity(size, 1.75f)));
        return items;
    }
    virtual Storage<T>& setSize(int32_t newSize) {
        truncate(newSize);
        if (newSize > items.length()) resize(std::max(8, newSize));
        size = newSize;
        return items;
    }
    // New storage of newSize slots holding the first min(size, newSize) elements.
    // Storage someone else still holds (a walker's snapshot) is copied from, never
    // emptied.
    virtual Storage<T>& resize(int32_t newSize) {
        const int32_t kept = std::min(size, newSize);
        if (!items.resizeInPlace(kept, newSize)) items = Storage<T>::grownFrom(items.data(), kept, newSize, !items.shared());
        return items;
    }

    // --- order ---
    virtual void sort() { Sort::instance().sort(items.span(), 0, size); }
    virtual void sort(Comparator<T> comparator) { Sort::instance().sort(items.span(), comparator, 0, size); }
    // The same for a lambda (or function object) whose comparisons the sort can
    // inline; subclasses take part through willReorder().
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Comparator<T>> && std::is_constructible_v<Comparator<T>, const F&>)
    void sort(const F& comparator) {
        willReorder();
        Sort::timSort<T>().doSort(items.span(), comparator, 0, size);
    }
    virtual T& selectRanked(Comparator<T> comparator, int32_t kthLowest) {
        checkRank(kthLowest);
        return Select::instance().select(items.span(), comparator, kthLowest, size);
    }
    virtual int32_t selectRankedIndex(Comparator<T> comparator, int32_t kthLowest) {
        checkRank(kthLowest);
        return Select::instance().selectIndex(items.span(), comparator, kthLowest, size);
    }
    virtual void reverse() {
        for (int32_t i = 0, lastIndex = size - 1, n = size / 2; i < n; i++) std::swap(items[i], items[lastIndex - i]);
    }
    virtual void shuffle() {
        for (int32_t i = size - 1; i >= 0; i--) {
            const int32_t ii = Collections::random(0, i);
            if (ii != i) std::swap(items[i], items[ii]);
        }
    }

    // --- iteration ---
    // One of two cached iterators, alternately; a request invalidates the iterator
    // handed out before ("#iterator() cannot be used nested.").
    IteratorRef<Iterator<T>> iterator() override {
        if (Collections::allocateIterators) return Ref<Iterator<T>>(make<ArrayIterator>(*this, true));
        if (!iterable_) iterable_ = make<ArrayIterable>(*this);
        return iterable_->iterator();
    }
    // The elements that pass; the same cached iterable on every call unless
    // Collections::allocateIterators. The predicate must outlive the walk.
    virtual IterableRef<typename Predicate<T>::PredicateIterable> select(Predicate<T>& predicate) {
        using PI = typename Predicate<T>::PredicateIterable;
        if (Collections::allocateIterators) return Ref<PI>(make<PI>(*this, predicate));
        if (!predicateIterable_) predicateIterable_ = make<PI>(*this, predicate);
        else predicateIterable_->set(*this, predicate);
        return Ref<PI>(predicateIterable_);
    }

    virtual void truncate(int32_t newSize) {
        if (newSize < 0) throw ArgumentError(msg(u"newSize must be >= 0: ", newSize));
        if (size <= newSize) return;
        std::fill(items.data() + newSize, items.data() + size, T());
        size = newSize;
    }
    // A uniformly chosen element, or the null value when empty.
    virtual T random() const {
        if (size == 0) return T();
        return items[Collections::random(0, size - 1)];
    }
    // New storage of exactly size elements.
    virtual Storage<T> toArray() const {
        Storage<T> result(size);
        std::copy_n(items.data(), size, result.data());
        return result;
    }

    // New storage of another element type (Java's toArray(type)), e.g. the
    // elements of an Array<Ref<Derived>> as Ref<Base>.
    template <class U>
        requires std::is_convertible_v<const T&, U>
    Storage<U> toArray() const {
        Storage<U> result(size);
        for (int32_t i = 0; i < size; i++) result[i] = items[i];
        return result;
    }

    // --- comparison and text ---
    int32_t hashCode() const override {
        if (!ordered) return Object::hashCode();
        int32_t h = 1;
        for (int32_t i = 0, n = size; i < n; i++) h = num::wadd(num::wmul(h, 31), hashValue(items[i]));
        return h;
    }
    // Ordered arrays (a subclass counts) with equal elements at every index; an
    // unordered array equals only itself.
    bool equals(const Object* object) const override { return equalElements(object, false); }
    virtual bool equalsIdentity(const Object* object) const { return equalElements(object, true); }
    String toString() const override { return detail::joinText(items.data(), size, u", ", true, &valueToString<T>); }
    virtual String toString(const String& separator) const {
        return detail::joinText(items.data(), size, separator.view(), false, &valueToString<T>);
    }

protected:
    // Called before an inlined sort reorders the elements.
    virtual void willReorder() {}
    static bool matches(const T& value, const T& element, bool identity) {
        if (identity || isNullValue(value)) return identicalValues(element, value);
        return equalValues(value, element);
    }
    void checkIndex(int32_t index) const { detail::checkIndex(index, size, items.length()); }
    void checkInsertIndex(int32_t index) const { detail::checkInsertIndex(index, size, items.length()); }
    void checkRemoveRange(int32_t start, int32_t end) const { detail::checkRemoveRange(start, end, size, items.length()); }
    static void checkRank(int32_t kthLowest) {
        if (kthLowest < 1) {
            throw RuvRuntimeException(String(u"nth_lowest must be greater than 0, 1 = first, 2 = second..."));
        }
    }

private:
    static void checkPlainRange(std::span<const T> values, int32_t start, int32_t count) {
        detail::checkPlainRange(static_cast<int64_t>(values.size()), start, count);
    }
    static int32_t checkedSum(int32_t a, int32_t b) { return detail::checkedSum(a, b); }
    bool inItems(const T* p) const noexcept {
        const T* lo = items.data();
        return lo && std::greater_equal<const T*>()(p, lo) && std::less<const T*>()(p, lo + items.length());
    }
    // Copies count elements; source and destination may overlap (values taken from
    // the array's own storage).
    static void copyOverlapping(const T* src, int32_t count, T* dst) {
        if (std::less<const T*>()(src, dst) && std::less<const T*>()(dst, src + count)) {
            std::copy_backward(src, src + count, dst + count);
        } else {
            std::copy_n(src, count, dst);
        }
    }
    bool equalElements(const Object* object, bool identity) const {
        if (object == this) return true;
        if (!ordered) return false;
        const auto* array = dynamic_cast<const Array*>(object);
        if (!array || !array->ordered) return false;
        const int32_t n = size;
        if (n != array->size) return false;
        for (int32_t i = 0; i < n; i++) {
            const T& o1 = items[i];
            const T& o2 = array->items[i];
            if (identity) {
                if (!identicalValues(o1, o2)) return false;
            } else if (isNullValue(o1) ? !isNullValue(o2) : !equalValues(o1, o2)) {
                return false;
            }
        }
        return true;
    }

    Ref<ArrayIterable> iterable_;
    Ref<typename Predicate<T>::PredicateIterable> predicateIterable_;
};

// A position over one array; handed out by Array::iterator() or made directly
// (then valid and nobody's: the way to nest loops over one array).
template <class T>
class Array<T>::ArrayIterator : public Iterator<T> {
public:
    explicit ArrayIterator(Array& array, bool allowRemove = true) : array_(&array), allowRemove_(allowRemove) {}

    bool hasNext() override {
        if (!valid) throw RuvRuntimeException(String(u"#iterator() cannot be used nested."));
        return index < array_->size;
    }
    T next() override {
        if (index >= array_->size) throw NoSuchElementError(num::toString(index));
        if (!valid) throw RuvRuntimeException(String(u"#iterator() cannot be used nested."));
        return array_->items[index++];
    }
    void remove() override {
        if (!allowRemove_) throw RuvRuntimeException(String(u"Remove not allowed."));
        index--;
        array_->removeIndex(index);
    }
    virtual void reset() { index = 0; }
    Array& array() const noexcept { return *array_; }

    // Position of the next element.
    int32_t index = 0;
    bool valid = true;

private:
    Array* array_;  // the array owns its cached iterators
    bool allowRemove_;
};

// The pair of reusable iterators over one array.
template <class T>
class Array<T>::ArrayIterable : public Object, public Iterable<T> {
public:
    explicit ArrayIterable(Array& array, bool allowRemove = true) : array_(&array), allowRemove_(allowRemove) {}

    IteratorRef<Iterator<T>> iterator() override {
        if (Collections::allocateIterators) return Ref<Iterator<T>>(make<ArrayIterator>(*array_, allowRemove_));
        if (!iterator1_) {
            iterator1_ = make<ArrayIterator>(*array_, allowRemove_);
            iterator2_ = make<ArrayIterator>(*array_, allowRemove_);
        }
        if (!iterator1_->valid) {
            iterator1_->index = 0;
            iterator1_->valid = true;
            iterator2_->valid = false;
            return Ref<Iterator<T>>(iterator1_);
        }
        iterator2_->index = 0;
        iterator2_->valid = true;
        iterator1_->valid = false;
        return Ref<Iterator<T>>(iterator2_);
    }

private:
    Array* array_;
    bool allowRemove_;
    Ref<ArrayIterator> iterator1_;
    Ref<ArrayIterator> iterator2_;
};

}  // namespace ruv::utils

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

template <class T>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::Array<T>>
    : ruv::utils::faces::SequenceTraits<ruv::utils::Array<T>, T, ruv::utils::reflect::ContainerKind::Array> {};
