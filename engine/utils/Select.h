#pragma once
// The shared entry point for selection: the element of rank k (1 = lowest,
// size = highest) by a comparator. Ranks 1 and size are a linear scan that keeps
// the order; other ranks run quickselect, which reorders. Per thread.

#include "engine/utils/QuickSelect.h"

#include <span>
#include <type_traits>

namespace ruv::utils {

class Select : public Object {
public:
    static Select& instance() {
        thread_local Select select;
        return select;
    }

    template <class T>
    static QuickSelect<T>& quickSelect() {
        thread_local QuickSelect<T> q;
        return q;
    }

    template <class T>
    T& select(std::span<T> items, std::type_identity_t<Comparator<T>> comp, int32_t kthLowest, int32_t size) {
        return items[static_cast<size_t>(selectIndex(items, comp, kthLowest, size))];
    }
    template <class T>
    T& select(const Storage<T>& items, std::type_identity_t<Comparator<T>> comp, int32_t kthLowest, int32_t size) {
        return select(items.span(), comp, kthLowest, size);
    }

    template <class T>
    int32_t selectIndex(std::span<T> items, std::type_identity_t<Comparator<T>> comp, int32_t kthLowest,
                        int32_t size) {
        if (size < 1) throw RuvRuntimeException(String(u"cannot select from empty array (size < 1)"));
        if (kthLowest > size) {
            throw RuvRuntimeException(String(u"Kth rank is larger than size. k: ") + num::toString(kthLowest) +
                                      u", size: " + num::toString(size));
        }
        // Below rank 1 quickselect would walk off the range.
        if (kthLowest < 1) {
            throw RuvRuntimeException(String(u"nth_lowest must be greater than 0, 1 = first, 2 = second..."));
        }
        if (static_cast<size_t>(size) > items.size()) throwOutOfBounds(size - 1, static_cast<int64_t>(items.size()));
        if (kthLowest == 1) return fastMin(items.data(), comp, size);
        if (kthLowest == size) return fastMax(items.data(), comp, size);
        return quickSelect<T>().select(items.data(), comp, kthLowest, size);
    }
    template <class T>
    int32_t selectIndex(const Storage<T>& items, std::type_identity_t<Comparator<T>> comp, int32_t kthLowest,
                        int32_t size) {
        return selectIndex(items.span(), comp, kthLowest, size);
    }

private:
    // The first of equal lowest (highest) elements wins.
    template <class T>
    static int32_t fastMin(const T* items, Comparator<T> comp, int32_t size) {
        int32_t lowestIdx = 0;
        for (int32_t i = 1; i < size; i++) {
            if (comp(items[i], items[lowestIdx]) < 0) lowestIdx = i;
        }
        return lowestIdx;
    }
    template <class T>
    static int32_t fastMax(const T* items, Comparator<T> comp, int32_t size) {
        int32_t highestIdx = 0;
        for (int32_t i = 1; i < size; i++) {
            if (comp(items[i], items[highestIdx]) > 0) highestIdx = i;
        }
        return highestIdx;
    }
};

}  // namespace ruv::utils
