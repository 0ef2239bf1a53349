#pragma once
// An Array whose walkers get the storage at begin() and keep an unchanged view
// until end(): the first change to existing elements during a walk moves the array
// to other storage (reusing the storage of an earlier walk when it can). Appends
// write beyond the walker's size and do not copy.
//
//   for (const auto& child : children.walk()) child->act(delta);   // end() at scope exit
//
// or by hand: auto items = begin(); n = size; visit items[0..n); end().
// Storage handed out stays alive until the outermost end() even for a walker that
// kept only a raw pointer, and as long as the returned handle lives.

#include "engine/utils/Array.h"

#include <vector>

namespace ruv::utils {

template <class T>
class SnapshotArray : public Array<T> {
    using Base = Array<T>;

public:
    using Base::Base;
    SnapshotArray() = default;
    SnapshotArray(const SnapshotArray& array) : Base(array) {}
    SnapshotArray(const Base& array) : Base(array) {}
    // Only the elements are assigned: the walk state (snapshots, recycled storage)
    // stays this array's own. Walkers keep the storage they were given.
    SnapshotArray& operator=(const SnapshotArray& o) {
        Base::operator=(o);
        return *this;
    }
    SnapshotArray& operator=(SnapshotArray&& o) {
        Base::operator=(std::move(o));
        return *this;
    }

    static SnapshotArray with(std::initializer_list<T> values) { return SnapshotArray(values); }

    Storage<T> begin() {
        modified();
        snapshot = this->items;
        if (!snapshot.isNull()) held_.push_back(snapshot);
        snapshots++;
        return snapshot;
    }
    void end() {
        snapshots = std::max(0, snapshots - 1);
        if (!snapshot.isNull()) {
            if (!(snapshot == this->items) && snapshots == 0) {
                // The walk is over: its storage serves the next copy.
                recycled = snapshot;
                std::fill(recycled.begin(), recycled.end(), T());
            }
            snapshot.reset();
        }
        if (snapshots == 0) held_.clear();
    }

    // begin() now, end() at scope exit; iterable over the walker's elements.
    class Walk {
    public:
        explicit Walk(SnapshotArray& array) : array_(&array), items(array.begin()), size(array.size) {}
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        ~Walk() { array_->end(); }
        const T* begin() const noexcept { return items.data(); }
        const T* end() const noexcept { return items.data() + size; }

    private:
        SnapshotArray* array_;

    public:
        const Storage<T> items;
        const int32_t size;
    };
    [[nodiscard]] Walk walk() { return Walk(*this); }

    // Walks not yet ended.
    int32_t snapshotCount() const noexcept { return snapshots; }
    const Storage<T>& recycledStorage() const noexcept { return recycled; }

    void set(int32_t index, const T& value) override {
        modified();
        Base::set(index, value);
    }
    void insert(int32_t index, const T& value) override {
        modified();
        Base::insert(index, value);
    }
    void insertRange(int32_t index, int32_t count) override {
        modified();
        Base::insertRange(index, count);
    }
    void swap(int32_t first, int32_t second) override {
        modified();
        Base::swap(first, second);
    }
    bool removeValue(const T& value, bool identity) override {
        modified();
        return Base::removeValue(value, identity);
    }
    T removeIndex(int32_t index) override {
        modified();
        return Base::removeIndex(index);
    }
    void removeRange(int32_t start, int32_t end) override {
        modified();
        Base::removeRange(start, end);
    }
    bool removeAll(const Base& values, bool identity) override {
        modified();
        return Base::removeAll(values, identity);
    }
    T pop() override {
        modified();
        return Base::pop();
    }
    void clear() override {
        modified();
        Base::clear();
    }
    void sort() override {
        modified();
        Base::sort();
    }
    void sort(Comparator<T> comparator) override {
        modified();
        Base::sort(comparator);
    }
    void reverse() override {
        modified();
        Base::reverse();
    }
    void shuffle() override {
        modified();
        Base::shuffle();
    }
    void truncate(int32_t newSize) override {
        modified();
        Base::truncate(newSize);
    }
    Storage<T>& setSize(int32_t newSize) override {
        modified();
        return Base::setSize(newSize);
    }

protected:
    void willReorder() override { modified(); }

private:
    // The copy step: moves the array off the storage a walker holds.
    void modified() {
        if (snapshot.isNull() || !(snapshot == this->items)) return;
        const int32_t n = this->size;
        if (!recycled.isNull() && recycled.length() >= n) {
            std::copy_n(this->items.data(), n, recycled.data());
            this->items = std::move(recycled);
            recycled.reset();
        } else {
            // The walker shares the storage, so resize copies and leaves it intact.
            this->resize(this->items.length());
        }
    }

    Storage<T> snapshot;
    Storage<T> recycled;
    int32_t snapshots = 0;
    // Every storage handed out since the outermost begin(), released at its end().
    std::vector<Storage<T>> held_;
};

}  // namespace ruv::utils

// Its face for reflection and the serialiser.
#include "engine/utils/ContainerFaces.h"

template <class T>
struct ruv::utils::reflect::ContainerTraits<ruv::utils::SnapshotArray<T>>
    : ruv::utils::faces::SequenceTraits<ruv::utils::SnapshotArray<T>, T, ruv::utils::reflect::ContainerKind::Array> {};
