#pragma once
// Natural-order TimSort: the same engine as TimSort, comparing with the elements'
// own compareTo (see naturalCompare in Collections.h).

#include "engine/utils/TimSort.h"

namespace ruv::utils {

template <class T>
class ComparableTimSort : public Object, public detail::TimSortEngine<T> {
public:
    ComparableTimSort() = default;

    // Sorts values[lo, hi) with this sorter's storage.
    void doSort(std::span<T> values, int32_t lo, int32_t hi) {
        detail::TimSortEngine<T>::run(values.data(), static_cast<int32_t>(values.size()), lo, hi, NaturalOrder<T>());
    }

    // One-off sorts with a sorter sized for the array.
    static void sort(std::span<T> values) { TimSort<T>::sort(values); }
    static void sort(std::span<T> values, int32_t lo, int32_t hi) { TimSort<T>::sort(values, lo, hi); }
};

}  // namespace ruv::utils
