#pragma once
// A first-in-first-out queue of fixed capacity that pushes out its oldest element
// when full. Takes no lock; its owner guards it.

#include "engine/utils/lang/Throwable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmoria::reporting {

template <class T>
class CircularFifoQueue {
public:
    explicit CircularFifoQueue(int32_t size = 32) {
        if (size <= 0) throw ruv::ArgumentError(ruv::String(u"The size must be greater than 0"));
        elements_.resize(static_cast<size_t>(size));
        maxElements_ = size;
    }
    int32_t size() const {
        if (end_ < start_) return maxElements_ - start_ + end_;
        if (end_ == start_) return full_ ? maxElements_ : 0;
        return end_ - start_;
    }
    bool isEmpty() const { return size() == 0; }
    bool isFull() const { return false; }
    bool isAtFullCapacity() const { return size() == maxElements_; }
    int32_t maxSize() const { return maxElements_; }
    void clear() {
        full_ = false;
        start_ = end_ = 0;
        for (auto& e : elements_) e.reset();
    }
    bool add(T element) {
        if (isAtFullCapacity()) remove();
        elements_[static_cast<size_t>(end_)] = std::move(element);
        if (++end_ >= maxElements_) end_ = 0;
        if (end_ == start_) full_ = true;
        return true;
    }
    bool offer(T element) { return add(std::move(element)); }
    T remove() {
        if (isEmpty()) throw ruv::NoSuchElementError(ruv::String(u"queue is empty"));
        T e = std::move(*elements_[static_cast<size_t>(start_)]);
        elements_[static_cast<size_t>(start_)].reset();
        if (++start_ >= maxElements_) start_ = 0;
        full_ = false;
        return e;
    }
    std::optional<T> poll() { return isEmpty() ? std::nullopt : std::optional<T>(remove()); }
    std::optional<T> peek() const { return isEmpty() ? std::nullopt : elements_[static_cast<size_t>(start_)]; }
    const T& element() const {
        if (isEmpty()) throw ruv::NoSuchElementError(ruv::String(u"queue is empty"));
        return *elements_[static_cast<size_t>(start_)];
    }
    const T& get(int32_t index) const {
        int32_t sz = size();
        if (index < 0 || index >= sz)
            throw ruv::NoSuchElementError(ruv::String::fromUtf8("The specified index (" + std::to_string(index) +
                                                               ") is outside the available range [0, " +
                                                               std::to_string(sz) + ")"));
        return *elements_[static_cast<size_t>((start_ + index) % maxElements_)];
    }
    // Oldest first.
    std::vector<T> toVector() const {
        std::vector<T> out;
        for (int32_t i = 0, n = size(); i < n; ++i) out.push_back(get(i));
        return out;
    }

    // Walks oldest to newest; remove() takes out the element last returned.
    class Iterator {
    public:
        explicit Iterator(CircularFifoQueue& q) : q_(q), index_(q.start_), isFirst_(q.full_) {}
        bool hasNext() const { return isFirst_ || index_ != q_.end_; }
        const T& next() {
            if (!hasNext()) throw ruv::NoSuchElementError(ruv::String(u"no more elements"));
            isFirst_ = false;
            lastReturned_ = index_;
            index_ = q_.increment(index_);
            return *q_.elements_[static_cast<size_t>(lastReturned_)];
        }
        void remove() {
            if (lastReturned_ == -1) throw ruv::StateError(ruv::String(u"remove() without next()"));
            if (lastReturned_ == q_.start_) {
                q_.remove();
                lastReturned_ = -1;
                return;
            }
            int32_t pos = lastReturned_ + 1;
            if (q_.start_ < lastReturned_ && pos < q_.end_) {
                for (int32_t i = lastReturned_; i + 1 < q_.end_; ++i)
                    q_.elements_[static_cast<size_t>(i)] = std::move(q_.elements_[static_cast<size_t>(i + 1)]);
            } else {
                while (pos != q_.end_) {
                    if (pos >= q_.maxElements_) {
                        q_.elements_[static_cast<size_t>(pos - 1)] = std::move(q_.elements_[0]);
                        pos = 0;
                    } else {
                        q_.elements_[static_cast<size_t>(q_.decrement(pos))] = std::move(q_.elements_[static_cast<size_t>(pos)]);
                        pos = q_.increment(pos);
                    }
                }
            }
            lastReturned_ = -1;
            q_.end_ = q_.decrement(q_.end_);
            q_.elements_[static_cast<size_t>(q_.end_)].reset();
            q_.full_ = false;
            index_ = q_.decrement(index_);
        }

    private:
        CircularFifoQueue& q_;
        int32_t index_;
        int32_t lastReturned_ = -1;
        bool isFirst_;
    };
    Iterator iterator() { return Iterator(*this); }

private:
    int32_t increment(int32_t i) const { return i + 1 >= maxElements_ ? 0 : i + 1; }
    int32_t decrement(int32_t i) const { return i - 1 < 0 ? maxElements_ - 1 : i - 1; }
    std::vector<std::optional<T>> elements_;
    int32_t start_ = 0, end_ = 0;
    bool full_ = false;
    int32_t maxElements_ = 1;
};

}  // namespace velmoria::reporting
