#pragma once
// The shared entry point for stable sorting: natural order through the kept
// ComparableTimSort, comparators through the kept TimSort. Sorters are per thread
// and per element type, made on first use and kept, so per-frame sorting
// allocates nothing once their storage has grown.

#include "engine/utils/ComparableTimSort.h"
#include "engine/utils/TimSort.h"

#include <span>
#include <type_traits>

namespace ruv::utils {

template <class T>
class Array;

class Sort : public Object {
public:
    // This thread's shared instance.
    static Sort& instance() {
        thread_local Sort sort;
        return sort;
    }

    template <class T>
    static TimSort<T>& timSort() {
        thread_local TimSort<T> sorter;
        return sorter;
    }
    template <class T>
    static ComparableTimSort<T>& comparableTimSort() {
        thread_local ComparableTimSort<T> sorter;
        return sorter;
    }

    // --- natural order ---
    template <class T>
    void sort(Array<T>& array) {
        comparableTimSort<T>().doSort(array.items.span(), 0, array.size);
    }
    template <class T>
    void sort(std::span<T> values) {
        comparableTimSort<T>().doSort(values, 0, static_cast<int32_t>(values.size()));
    }
    template <class T>
    void sort(const Storage<T>& values) {
        sort(values.span());
    }
    template <class T>
    void sort(std::span<T> values, int32_t fromIndex, int32_t toIndex) {
        comparableTimSort<T>().doSort(values, fromIndex, toIndex);
    }
    template <class T>
    void sort(const Storage<T>& values, int32_t fromIndex, int32_t toIndex) {
        sort(values.span(), fromIndex, toIndex);
    }

    // --- by comparator ---
    template <class T>
    void sort(Array<T>& array, std::type_identity_t<Comparator<T>> comparator) {
        timSort<T>().doSort(array.items.span(), comparator, 0, array.size);
    }
    template <class T>
    void sort(std::span<T> values, std::type_identity_t<Comparator<T>> comparator) {
        timSort<T>().doSort(values, comparator, 0, static_cast<int32_t>(values.size()));
    }
    template <class T>
    void sort(const Storage<T>& values, std::type_identity_t<Comparator<T>> comparator) {
        sort(values.span(), comparator);
    }
    template <class T>
    void sort(std::span<T> values, std::type_identity_t<Comparator<T>> comparator, int32_t fromIndex, int32_t toIndex) {
        timSort<T>().doSort(values, comparator, fromIndex, toIndex);
    }
    template <class T>
    void sort(const Storage<T>& values, std::type_identity_t<Comparator<T>> comparator, int32_t fromIndex,
              int32_t toIndex) {
        sort(values.span(), comparator, fromIndex, toIndex);
    }
};

}  // namespace ruv::utils
