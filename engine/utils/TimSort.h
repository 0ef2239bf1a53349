#pragma once
// Stable merge sort over natural runs with galloping merges (TimSort). TimSort
// sorts by a comparator, ComparableTimSort (ComparableTimSort.h) by natural order;
// both run the engine below, with the two-condition collapse rule so the run
// stack can never overflow.
//
// Elements are moved, not copied. If a comparison throws (or a comparator is
// found inconsistent), every element is put back into the range, so the array
// stays a permutation of what it held; only the order is unfinished.

#include "engine/utils/Collections.h"

#include <algorithm>
#include <span>

namespace ruv::utils {

namespace detail {

template <class T>
class TimSortEngine {
public:
    static constexpr int32_t MIN_MERGE = 32;
    static constexpr int32_t MIN_GALLOP = 7;
    static constexpr int32_t INITIAL_TMP_STORAGE_LENGTH = 256;

    // The array being sorted; null between sorts.
    T* a = nullptr;
    int32_t minGallop = MIN_GALLOP;
    Storage<T> tmp;
    int32_t tmpCount = 0;
    int32_t stackSize = 0;
    Storage<int32_t> runBase;
    Storage<int32_t> runLen;

protected:
    TimSortEngine() : tmp(INITIAL_TMP_STORAGE_LENGTH), runBase(40), runLen(40) {}
    // A sorter sized for one array of length n.
    explicit TimSortEngine(int32_t n)
        : tmp(n < 2 * INITIAL_TMP_STORAGE_LENGTH ? n / 2 : INITIAL_TMP_STORAGE_LENGTH),
          runBase(n < 120 ? 5 : n < 1542 ? 10 : n < 119151 ? 19 : 40),
          runLen(runBase.length()) {}

    template <class Cmp>
    void run(T* array, int32_t length, int32_t lo, int32_t hi, const Cmp& c) {
        // A comparison that sorts again through the same sorter would replace tmp
        // under the running merge.
        if (a) throw StateError(String(u"This sorter is already sorting"));
        stackSize = 0;
        rangeCheck(length, lo, hi);
        int32_t nRemaining = hi - lo;
        if (nRemaining < 2) return;

        if (nRemaining < MIN_MERGE) {
            const int32_t initRunLen = countRunAndMakeAscending(array, lo, hi, c);
            binarySort(array, lo, hi, lo + initRunLen, c);
            return;
        }

        a = array;
        aLength_ = length;
        tmpCount = 0;
        // Leaves the sorter idle (no array, no element held) however the sort ends.
        struct Idle {
            TimSortEngine& s;
            ~Idle() {
                s.a = nullptr;
                if constexpr (!std::is_trivially_destructible_v<T>) {
                    for (int32_t i = 0; i < s.tmpCount; i++) s.tmp[i] = T();
                }
                s.tmpCount = 0;
            }
        } idle{*this};

        const int32_t minRun = minRunLength(nRemaining);
        do {
            int32_t runLength = countRunAndMakeAscending(array, lo, hi, c);
            if (runLength < minRun) {
                const int32_t force = nRemaining <= minRun ? nRemaining : minRun;
                binarySort(array, lo, lo + force, lo + runLength, c);
                runLength = force;
            }
            pushRun(lo, runLength);
            mergeCollapse(c);
            lo += runLength;
            nRemaining -= runLength;
        } while (nRemaining != 0);

        mergeForceCollapse(c);
    }

    static void rangeCheck(int32_t length, int32_t fromIndex, int32_t toIndex) {
        if (fromIndex > toIndex) {
            throw ArgumentError(String(u"fromIndex(") + num::toString(fromIndex) + u") > toIndex(" +
                                num::toString(toIndex) + u")");
        }
        if (fromIndex < 0) throw IndexError(msg(u"Array index out of range: ", fromIndex));
        if (toIndex > length) throw IndexError(msg(u"Array index out of range: ", toIndex));
    }

    static int32_t minRunLength(int32_t n) noexcept {
        int32_t r = 0;
        while (n >= MIN_MERGE) {
            r |= (n & 1);
            n >>= 1;
        }
        return n + r;
    }

    // Insertion by bisection; [lo, start) is already sorted. Each element goes after
    // all elements equal to it, which keeps the sort stable.
    template <class Cmp>
    static void binarySort(T* a, int32_t lo, int32_t hi, int32_t start, const Cmp& c) {
        if (start == lo) start++;
        for (; start < hi; start++) {
            T pivot = std::move(a[start]);
            int32_t left = lo;
            int32_t right = start;
            try {
                while (left < right) {
                    const int32_t mid = static_cast<int32_t>(static_cast<uint32_t>(left + right) >> 1);
                    if (c(pivot, a[mid]) < 0) right = mid;
                    else left = mid + 1;
                }
            } catch (...) {
                a[start] = std::move(pivot);
                throw;
            }
            std::move_backward(a + left, a + start, a + start + 1);
            a[left] = std::move(pivot);
        }
    }

    // Length of the run starting at lo; a strictly descending run is reversed.
    template <class Cmp>
    static int32_t countRunAndMakeAscending(T* a, int32_t lo, int32_t hi, const Cmp& c) {
        int32_t runHi = lo + 1;
        if (runHi == hi) return 1;
        if (c(a[runHi++], a[lo]) < 0) {
            while (runHi < hi && c(a[runHi], a[runHi - 1]) < 0) runHi++;
            std::reverse(a + lo, a + runHi);
        } else {
            while (runHi < hi && c(a[runHi], a[runHi - 1]) >= 0) runHi++;
        }
        return runHi - lo;
    }

    void pushRun(int32_t base, int32_t len) {
        if (stackSize >= runBase.length()) throwOutOfBounds(stackSize, runBase.length());
        runBase[stackSize] = base;
        runLen[stackSize] = len;
        stackSize++;
    }

    // Keeps runLen[i - 2] > runLen[i - 1] + runLen[i] and runLen[i - 1] > runLen[i]
    // over the whole stack (both conditions: checking the top three runs only lets
    // the invariant break deeper down and the stack outgrow its bound).
    template <class Cmp>
    void mergeCollapse(const Cmp& c) {
        while (stackSize > 1) {
            int32_t n = stackSize - 2;
            if ((n >= 1 && runLen[n - 1] <= runLen[n] + runLen[n + 1]) ||
                (n >= 2 && runLen[n - 2] <= runLen[n] + runLen[n - 1])) {
                if (runLen[n - 1] < runLen[n + 1]) n--;
            } else if (runLen[n] > runLen[n + 1]) {
                break;
            }
            mergeAt(n, c);
        }
    }

    template <class Cmp>
    void mergeForceCollapse(const Cmp& c) {
        while (stackSize > 1) {
            int32_t n = stackSize - 2;
            if (n > 0 && runLen[n - 1] < runLen[n + 1]) n--;
            mergeAt(n, c);
        }
    }

    template <class Cmp>
    void mergeAt(int32_t i, const Cmp& c) {
        int32_t base1 = runBase[i];
        int32_t len1 = runLen[i];
        const int32_t base2 = runBase[i + 1];
        int32_t len2 = runLen[i + 1];

        runLen[i] = len1 + len2;
        if (i == stackSize - 3) {
            runBase[i + 1] = runBase[i + 2];
            runLen[i + 1] = runLen[i + 2];
        }
        stackSize--;

        // Elements of run 1 not above run 2's first, and of run 2 not below run 1's
        // last, are in place already.
        const int32_t k = gallopRight(a[base2], a, base1, len1, 0, c);
        base1 += k;
        len1 -= k;
        if (len1 == 0) return;
        len2 = gallopLeft(a[base1 + len1 - 1], a, base2, len2, len2 - 1, c);
        if (len2 == 0) return;

        if (len1 <= len2) mergeLo(base1, len1, base2, len2, c);
        else mergeHi(base1, len1, base2, len2, c);
    }

    // Leftmost position in a[base, base + len) where key fits (before equal elements).
    template <class Cmp>
    static int32_t gallopLeft(const T& key, const T* a, int32_t base, int32_t len, int32_t hint, const Cmp& c) {
        int32_t lastOfs = 0;
        int32_t ofs = 1;
        if (c(key, a[base + hint]) > 0) {
            const int32_t maxOfs = len - hint;
            while (ofs < maxOfs && c(key, a[base + hint + ofs]) > 0) {
                lastOfs = ofs;
                ofs = num::wadd(num::shl(ofs, 1), 1);
                if (ofs <= 0) ofs = maxOfs;
            }
            if (ofs > maxOfs) ofs = maxOfs;
            lastOfs += hint;
            ofs += hint;
        } else {
            const int32_t maxOfs = hint + 1;
            while (ofs < maxOfs && c(key, a[base + hint - ofs]) <= 0) {
                lastOfs = ofs;
                ofs = num::wadd(num::shl(ofs, 1), 1);
                if (ofs <= 0) ofs = maxOfs;
            }
            if (ofs > maxOfs) ofs = maxOfs;
            const int32_t t = lastOfs;
            lastOfs = hint - ofs;
            ofs = hint - t;
        }
        lastOfs++;
        while (lastOfs < ofs) {
            const int32_t m = lastOfs + static_cast<int32_t>(static_cast<uint32_t>(ofs - lastOfs) >> 1);
            if (c(key, a[base + m]) > 0) lastOfs = m + 1;
            else ofs = m;
        }
        return ofs;
    }

    // Rightmost position in a[base, base + len) where key fits (after equal elements).
    template <class Cmp>
    static int32_t gallopRight(const T& key, const T* a, int32_t base, int32_t len, int32_t hint, const Cmp& c) {
        int32_t ofs = 1;
        int32_t lastOfs = 0;
        if (c(key, a[base + hint]) < 0) {
            const int32_t maxOfs = hint + 1;
            while (ofs < maxOfs && c(key, a[base + hint - ofs]) < 0) {
                lastOfs = ofs;
                ofs = num::wadd(num::shl(ofs, 1), 1);
                if (ofs <= 0) ofs = maxOfs;
            }
            if (ofs > maxOfs) ofs = maxOfs;
            const int32_t t = lastOfs;
            lastOfs = hint - ofs;
            ofs = hint - t;
        } else {
            const int32_t maxOfs = len - hint;
            while (ofs < maxOfs && c(key, a[base + hint + ofs]) >= 0) {
                lastOfs = ofs;
                ofs = num::wadd(num::shl(ofs, 1), 1);
                if (ofs <= 0) ofs = maxOfs;
            }
            if (ofs > maxOfs) ofs = maxOfs;
            lastOfs += hint;
            ofs += hint;
        }
        lastOfs++;
        while (lastOfs < ofs) {
            const int32_t m = lastOfs + static_cast<int32_t>(static_cast<uint32_t>(ofs - lastOfs) >> 1);
            if (c(key, a[base + m]) < 0) ofs = m;
            else lastOfs = m + 1;
        }
        return ofs;
    }

    [[noreturn]] static void contractViolated() {
        throw ArgumentError(String(u"Comparison method violates its general contract!"));
    }

    // Merges two adjacent runs from the left, run 1 (the shorter) copied to tmp.
    // The free slots of a are always [dest, cursor2), as many as tmp still holds.
    template <class Cmp>
    void mergeLo(int32_t base1, int32_t len1, int32_t base2, int32_t len2, const Cmp& c) {
        T* a = this->a;
        T* t = ensureCapacity(len1);
        int32_t cursor1 = 0;
        int32_t cursor2 = base2;
        int32_t dest = base1;
        std::move(a + base1, a + base1 + len1, t);
        // On a throwing comparison the rest of tmp goes back into the free slots.
        try {
            a[dest++] = std::move(a[cursor2++]);
            if (--len2 == 0) {
                std::move(t + cursor1, t + cursor1 + len1, a + dest);
                return;
            }
            if (len1 == 1) {
                std::move(a + cursor2, a + cursor2 + len2, a + dest);
                a[dest + len2] = std::move(t[cursor1]);
                len1 = 0;
                return;
            }

            int32_t gallop = this->minGallop;
            for (;;) {
                int32_t count1 = 0;
                int32_t count2 = 0;
                bool done = false;
                do {
                    if (c(a[cursor2], t[cursor1]) < 0) {
                        a[dest++] = std::move(a[cursor2++]);
                        count2++;
                        count1 = 0;
                        if (--len2 == 0) { done = true; break; }
                    } else {
                        a[dest++] = std::move(t[cursor1++]);
                        count1++;
                        count2 = 0;
                        if (--len1 == 1) { done = true; break; }
                    }
                } while ((count1 | count2) < gallop);
                if (done) break;

                do {
                    count1 = gallopRight(a[cursor2], t, cursor1, len1, 0, c);
                    if (count1 != 0) {
                        std::move(t + cursor1, t + cursor1 + count1, a + dest);
                        dest += count1;
                        cursor1 += count1;
                        len1 -= count1;
                        if (len1 <= 1) { done = true; break; }
                    }
                    a[dest++] = std::move(a[cursor2++]);
                    if (--len2 == 0) { done = true; break; }

                    count2 = gallopLeft(t[cursor1], a, cursor2, len2, 0, c);
                    if (count2 != 0) {
                        std::move(a + cursor2, a + cursor2 + count2, a + dest);
                        dest += count2;
                        cursor2 += count2;
                        len2 -= count2;
                        if (len2 == 0) { done = true; break; }
                    }
                    a[dest++] = std::move(t[cursor1++]);
                    if (--len1 == 1) { done = true; break; }
                    gallop--;
                } while ((count1 >= MIN_GALLOP) | (count2 >= MIN_GALLOP));
                if (done) break;
                if (gallop < 0) gallop = 0;
                gallop += 2;
            }
            this->minGallop = gallop < 1 ? 1 : gallop;

            if (len1 == 1) {
                std::move(a + cursor2, a + cursor2 + len2, a + dest);
                a[dest + len2] = std::move(t[cursor1]);
                len1 = 0;
            } else if (len1 == 0) {
                contractViolated();
            } else {
                std::move(t + cursor1, t + cursor1 + len1, a + dest);
                len1 = 0;
            }
        } catch (...) {
            if (len1 > 0) std::move(t + cursor1, t + cursor1 + len1, a + dest);
            throw;
        }
    }

    // Merges from the right, run 2 (the shorter) copied to tmp. The free slots of a
    // are always (cursor1, dest], as many as tmp still holds (t[0..cursor2]).
    template <class Cmp>
    void mergeHi(int32_t base1, int32_t len1, int32_t base2, int32_t len2, const Cmp& c) {
        T* a = this->a;
        T* t = ensureCapacity(len2);
        std::move(a + base2, a + base2 + len2, t);
        int32_t cursor1 = base1 + len1 - 1;
        int32_t cursor2 = len2 - 1;
        int32_t dest = base2 + len2 - 1;
        try {
            a[dest--] = std::move(a[cursor1--]);
            if (--len1 == 0) {
                std::move(t, t + len2, a + dest - len2 + 1);
                return;
            }
            if (len2 == 1) {
                dest -= len1;
                cursor1 -= len1;
                std::move_backward(a + cursor1 + 1, a + cursor1 + 1 + len1, a + dest + 1 + len1);
                a[dest] = std::move(t[cursor2]);
                len2 = 0;
                return;
            }

            int32_t gallop = this->minGallop;
            for (;;) {
                int32_t count1 = 0;
                int32_t count2 = 0;
                bool done = false;
                do {
                    if (c(t[cursor2], a[cursor1]) < 0) {
                        a[dest--] = std::move(a[cursor1--]);
                        count1++;
                        count2 = 0;
                        if (--len1 == 0) { done = true; break; }
                    } else {
                        a[dest--] = std::move(t[cursor2--]);
                        count2++;
                        count1 = 0;
                        if (--len2 == 1) { done = true; break; }
                    }
                } while ((count1 | count2) < gallop);
                if (done) break;

                do {
                    count1 = len1 - gallopRight(t[cursor2], a, base1, len1, len1 - 1, c);
                    if (count1 != 0) {
                        dest -= count1;
                        cursor1 -= count1;
                        len1 -= count1;
                        std::move_backward(a + cursor1 + 1, a + cursor1 + 1 + count1, a + dest + 1 + count1);
                        if (len1 == 0) { done = true; break; }
                    }
                    a[dest--] = std::move(t[cursor2--]);
                    if (--len2 == 1) { done = true; break; }

                    count2 = len2 - gallopLeft(a[cursor1], t, 0, len2, len2 - 1, c);
                    if (count2 != 0) {
                        dest -= count2;
                        cursor2 -= count2;
                        len2 -= count2;
                        std::move(t + cursor2 + 1, t + cursor2 + 1 + count2, a + dest + 1);
                        if (len2 <= 1) { done = true; break; }
                    }
                    a[dest--] = std::move(a[cursor1--]);
                    if (--len1 == 0) { done = true; break; }
                    gallop--;
                } while ((count1 >= MIN_GALLOP) | (count2 >= MIN_GALLOP));
                if (done) break;
                if (gallop < 0) gallop = 0;
                gallop += 2;
            }
            this->minGallop = gallop < 1 ? 1 : gallop;

            if (len2 == 1) {
                dest -= len1;
                cursor1 -= len1;
                std::move_backward(a + cursor1 + 1, a + cursor1 + 1 + len1, a + dest + 1 + len1);
                a[dest] = std::move(t[cursor2]);
                len2 = 0;
            } else if (len2 == 0) {
                contractViolated();
            } else {
                std::move(t, t + len2, a + dest - (len2 - 1));
                len2 = 0;
            }
        } catch (...) {
            if (len2 > 0) std::move(t, t + len2, a + dest - len2 + 1);
            throw;
        }
    }

    // Room for minCapacity elements in tmp: the next power of two above it, capped
    // at half the array. Contents are not kept.
    T* ensureCapacity(int32_t minCapacity) {
        if (tmpCount < minCapacity) tmpCount = minCapacity;
        if (tmp.length() < minCapacity) {
            uint32_t newSize = static_cast<uint32_t>(minCapacity);
            newSize |= newSize >> 1;
            newSize |= newSize >> 2;
            newSize |= newSize >> 4;
            newSize |= newSize >> 8;
            newSize |= newSize >> 16;
            newSize++;
            int32_t size = newSize > 0x7fffffffu ? minCapacity : static_cast<int32_t>(newSize);
            if (size > aLength_ / 2) size = aLength_ / 2;
            if (size < minCapacity) size = minCapacity;
            tmp = Storage<T>(size);
        }
        return tmp.data();
    }

private:
    int32_t aLength_ = 0;
};

}  // namespace detail

// Comparator sorting. A kept sorter (the shared one of Sort) reuses its storage.
template <class T>
class TimSort : public Object, public detail::TimSortEngine<T> {
    using Engine = detail::TimSortEngine<T>;

public:
    TimSort() = default;

    // Sorts values[lo, hi) by c with this sorter's storage. Any comparison works:
    // a Comparator<T>, a lambda returning int, or an object with compare(a, b).
    template <class Cmp>
    void doSort(std::span<T> values, const Cmp& c, int32_t lo, int32_t hi) {
        Engine::run(values.data(), static_cast<int32_t>(values.size()), lo, hi, c);
    }
    void doSort(std::span<T> values, Comparator<T> c, int32_t lo, int32_t hi) {
        Engine::run(values.data(), static_cast<int32_t>(values.size()), lo, hi, c);
    }

    // One-off sorts with a sorter sized for the array. Without a comparator the
    // elements' natural order serves.
    static void sort(std::span<T> values) { sortWith(values, 0, static_cast<int32_t>(values.size()), NaturalOrder<T>()); }
    static void sort(std::span<T> values, int32_t lo, int32_t hi) { sortWith(values, lo, hi, NaturalOrder<T>()); }
    static void sort(std::span<T> values, Comparator<T> c) { sortWith(values, 0, static_cast<int32_t>(values.size()), c); }
    static void sort(std::span<T> values, int32_t lo, int32_t hi, Comparator<T> c) { sortWith(values, lo, hi, c); }

    template <class Cmp>
    static void sortWith(std::span<T> values, int32_t lo, int32_t hi, const Cmp& c) {
        const int32_t length = static_cast<int32_t>(values.size());
        Engine::rangeCheck(length, lo, hi);
        if (hi - lo < 2) return;
        if (hi - lo < Engine::MIN_MERGE) {
            const int32_t initRunLen = Engine::countRunAndMakeAscending(values.data(), lo, hi, c);
            Engine::binarySort(values.data(), lo, hi, lo + initRunLen, c);
            return;
        }
        TimSort sorter(length);
        sorter.Engine::run(values.data(), length, lo, hi, c);
    }

private:
    explicit TimSort(int32_t n) : Engine(n) {}
};

}  // namespace ruv::utils
