#pragma once
// An Array whose removals between begin() and the outermost end() are only
// scheduled, so code walking it (listeners during delivery) may remove itself or
// others. Pending indexes are applied from the largest down at the outermost end().
//
//   { auto walk = listeners.walk();   // begin(); end() when the scope exits,
//     for (int32_t i = 0; i < listeners.size; i++) ...   // also by an exception
//   }

#include "engine/utils/Array.h"
#include "engine/utils/IntArray.h"

namespace ruv::utils {

template <class T>
class DelayedRemovalArray : public Array<T> {
    using Base = Array<T>;

public:
    using Base::Base;
    DelayedRemovalArray() = default;
    DelayedRemovalArray(const DelayedRemovalArray& array) : Base(array) {}
    DelayedRemovalArray(const Base& array) : Base(array) {}
    // Only the elements are assigned, and not while pending removals refer to them.
    DelayedRemovalArray& operator=(const DelayedRemovalArray& o) {
        checkNotIterating();
        Base::operator=(o);
        return *this;
    }
    DelayedRemovalArray& operator=(DelayedRemovalArray&& o) {
        checkNotIterating();
        Base::operator=(std::move(o));
        return *this;
    }

    static DelayedRemovalArray with(std::initializer_list<T> values) { return DelayedRemovalArray(values); }

    void begin() { iterating++; }
    void end() {
        if (iterating == 0) throw StateError(String(u"begin must be called before end."));
        iterating--;
        if (iterating == 0) applyPending();
    }

    // Calls begin() now and end() when it goes out of scope.
    class Walk {
    public:
        explicit Walk(DelayedRemovalArray& array) : array_(&array) { array.begin(); }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk() {
            if (array_) array_->end();
        }

    private:
        DelayedRemovalArray* array_;
    };
    [[nodiscard]] Walk walk() { return Walk(*this); }

    int32_t iterationDepth() const noexcept { return iterating; }

    bool removeValue(const T& value, bool identity) override {
        if (iterating > 0) {
            const int32_t index = this->indexOf(value, identity);
            if (index == -1) return false;
            schedule(index);
            return true;
        }
        return Base::removeValue(value, identity);
    }
    T removeIndex(int32_t index) override {
        if (iterating > 0) {
            T value = this->get(index);
            schedule(index);
            return value;
        }
        return Base::removeIndex(index);
    }
    void removeRange(int32_t start, int32_t end) override {
        if (iterating > 0) {
            this->checkRemoveRange(start, end);
            for (int32_t i = end; i >= start; i--) schedule(i);
            return;
        }
        Base::removeRange(start, end);
    }
    // While iterating, each value takes the first match that is not already going:
    // the elements stay in place, so the whole array is scanned.
    bool removeAll(const Base& values, bool identity) override {
        if (iterating == 0) return Base::removeAll(values, identity);
        bool scheduled = false;
        for (int32_t i = 0, count = values.size; i < count; i++) {
            const T item = values.get(i);
            for (int32_t ii = 0, n = this->size; ii < n; ii++) {
                if (!isPending(ii) && Base::matches(item, this->items[ii], identity)) {
                    schedule(ii);
                    scheduled = true;
                    break;
                }
            }
        }
        return scheduled;
    }
    void clear() override {
        if (iterating > 0) {
            pendingClear = this->size;
            return;
        }
        Base::clear();
    }

    void set(int32_t index, const T& value) override {
        checkNotIterating();
        Base::set(index, value);
    }
    void insert(int32_t index, const T& value) override {
        checkNotIterating();
        Base::insert(index, value);
    }
    void insertRange(int32_t index, int32_t count) override {
        checkNotIterating();
        Base::insertRange(index, count);
    }
    void swap(int32_t first, int32_t second) override {
        checkNotIterating();
        Base::swap(first, second);
    }
    T pop() override {
        checkNotIterating();
        return Base::pop();
    }
    void sort() override {
        checkNotIterating();
        Base::sort();
    }
    void sort(Comparator<T> comparator) override {
        checkNotIterating();
        Base::sort(comparator);
    }
    void reverse() override {
        checkNotIterating();
        Base::reverse();
    }
    void shuffle() override {
        checkNotIterating();
        Base::shuffle();
    }
    void truncate(int32_t newSize) override {
        checkNotIterating();
        Base::truncate(newSize);
    }
    Storage<T>& setSize(int32_t newSize) override {
        checkNotIterating();
        return Base::setSize(newSize);
    }

protected:
    void willReorder() override { checkNotIterating(); }

private:
    void checkNotIterating() const {
        if (iterating > 0) throw StateError(String(u"Invalid between begin/end."));
    }
    bool isPending(int32_t index) const {
        if (index < pendingClear) return true;
        const int32_t* r = remove.items.data();
        return std::binary_search(r, r + remove.size, index);
    }
    // Keeps the pending indexes ascending and unique; those below pendingClear go anyway.
    void schedule(int32_t index) {
        if (index < pendingClear) return;
        for (int32_t i = 0, n = remove.size; i < n; i++) {
            const int32_t existing = remove.items[i];
            if (existing == index) return;
            if (index < existing) {
                remove.insert(i, index);
                return;
            }
        }
        remove.add(index);
    }
    // Largest index first, so the smaller pending indexes keep pointing at their
    // elements. Indexes no longer inside the array (its size written directly) are
    // skipped, so this cannot fail inside end().
    void applyPending() {
        const int32_t clearCount = pendingClear;
        if (clearCount > 0 && clearCount == this->size) {
            remove.clear();
            this->clear();
        } else {
            while (remove.size > 0) {
                const int32_t index = remove.pop();
                if (index >= clearCount && index < this->size) this->removeIndex(index);
            }
            for (int32_t i = std::min(clearCount, this->size) - 1; i >= 0; i--) this->removeIndex(i);
        }
        pendingClear = 0;
    }

    int32_t iterating = 0;
    // The pending removals, ascending, without repeats.
    IntArray remove = IntArray(true, 0);
    // When positive, the first pendingClear elements go at the end (a clear() came
    // while iterating). `clear` in the design; renamed because clear() is the method.
    int32_t pendingClear = 0;
};

}  // namespace ruv::utils

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

template <class T>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::DelayedRemovalArray<T>>
    : ruv::utils::faces::SequenceTraits<ruv::utils::DelayedRemovalArray<T>, T, ruv::utils::reflect::ContainerKind::Array> {};
