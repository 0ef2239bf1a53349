#pragma once
// A buffer of fixed capacity whose newest element is always first: once full, each
// insert pushes the oldest element out. Its storage is made once and never grows.

#include "engine/utils/lang/Throwable.h"

#include <cstdint>
#include <span>
#include <vector>

namespace velmoria::menu::createuser {

template <class T>
class FixedList {
public:
    explicit FixedList(int32_t capacity) : items_(static_cast<size_t>(checked(capacity))) {}

    // Shifts every element one place up (dropping the last when full) and puts the item first.
    void insert(const T& item) {
        size_ = size_ + 1 < capacity() ? size_ + 1 : capacity();
        for (int32_t i = size_ - 2; i >= 0; --i) items_[static_cast<size_t>(i + 1)] = items_[static_cast<size_t>(i)];
        items_[0] = item;
    }
    void clear() noexcept { size_ = 0; }
    int32_t size() const noexcept { return size_; }
    int32_t capacity() const noexcept { return static_cast<int32_t>(items_.size()); }
    const T& get(int32_t index) const {
        if (index < 0 || index >= size_) throw ruv::IndexError(u"index out of the list");
        return items_[static_cast<size_t>(index)];
    }
    std::span<const T> view() const noexcept { return {items_.data(), static_cast<size_t>(size_)}; }

private:
    static int32_t checked(int32_t capacity) {
        if (capacity <= 0) throw ruv::ArgumentError(u"capacity must be positive");
        return capacity;
    }
    std::vector<T> items_;
    int32_t size_ = 0;
};

}  // namespace velmoria::menu::createuser
