#pragma once
// Quickselect with a median-of-three pivot and Lomuto partitioning: the index of
// the element of rank k (1 = lowest) among the first `size` elements, which it
// partially reorders. Iterative, so many equal elements cannot deepen a stack.

#include "engine/utils/Collections.h"

#include <utility>

namespace ruv::utils {

template <class T>
class QuickSelect : public Object {
public:
    // The elements of the latest select; left set afterwards.
    T* array = nullptr;

    // k must be in [1, size] (Select checks it).
    template <class Cmp>
    int32_t select(T* items, const Cmp& comp, int32_t k, int32_t size) {
        array = items;
        int32_t left = 0;
        int32_t right = size - 1;
        // k stays within [1, right - left + 1] whatever the comparator answers, so
        // the bounds never cross.
        for (;;) {
            if (left == right) return left;
            const int32_t pivotIndex = medianOfThreePivot(left, right, comp);
            const int32_t p = partition(left, right, pivotIndex, comp);
            const int32_t d = p - left + 1;
            if (d == k) return p;
            if (k < d) {
                right = p - 1;
            } else {
                k -= d;
                left = p + 1;
            }
        }
    }

private:
    template <class Cmp>
    int32_t partition(int32_t left, int32_t right, int32_t pivot, const Cmp& comp) {
        swap(right, pivot);
        const T& pivotValue = array[right];  // slot `right` is not touched by the walk
        int32_t storage = left;
        for (int32_t i = left; i < right; i++) {
            if (comp(array[i], pivotValue) < 0) {
                swap(storage, i);
                storage++;
            }
        }
        swap(right, storage);
        return storage;
    }

    template <class Cmp>
    int32_t medianOfThreePivot(int32_t leftIdx, int32_t rightIdx, const Cmp& comp) const {
        const T& left = array[leftIdx];
        const int32_t midIdx = (leftIdx + rightIdx) / 2;
        const T& mid = array[midIdx];
        const T& right = array[rightIdx];
        if (comp(left, mid) > 0) {
            if (comp(mid, right) > 0) return midIdx;
            if (comp(left, right) > 0) return rightIdx;
            return leftIdx;
        }
        if (comp(left, right) > 0) return leftIdx;
        if (comp(mid, right) > 0) return rightIdx;
        return midIdx;
    }

    void swap(int32_t left, int32_t right) noexcept {
        if (left != right) std::swap(array[left], array[right]);
    }
};

}  // namespace ruv::utils
