/*
 * Checks the stable merge sort through its entry points: the sorter shared by Sort, the one-off
 * sorters and Array::sort. Results are compared with std::stable_sort on records that reveal the
 * order of equal keys. Other tests look inside the shared sorter, which borrows the caller's array
 * during a sort and must drop it afterwards, also when a comparator throws or contradicts itself.
 * The run stack is driven directly through a probe, since the length rule it must keep cannot be
 * seen from a sorted result.
 */
#include "engine/utils/Array.h"
#include "engine/utils/ComparableTimSort.h"
#include "engine/utils/Sort.h"
#include "engine/utils/TimSort.h"

#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <random>
#include <vector>

namespace test_sort {

using namespace ruv;
using namespace ruv::utils;

namespace {

// key orders; id tells equal keys apart, so stability is visible.
struct Rec {
    int32_t key = 0;
    int32_t id = 0;
    // Equality covers both key and id, so comparing whole vectors also fails when two equal keys
    // changed places.
    bool operator==(const Rec&) const = default;
    // Looks at the key alone: {5, 0} and {5, 1} compare as 0, which leaves their order to the
    // stability of the sort.
    int32_t compareTo(const Rec& o) const { return key < o.key ? -1 : (key > o.key ? 1 : 0); }
};
int32_t byKey(const Rec& a, const Rec& b) { return a.compareTo(b); }

// A reference-counted element without a natural order. A slot the sort lost shows up as null, and
// a reference it forgot shows up in the count.
class Box : public Object {
public:
    explicit Box(int32_t v) : v(v) {}
    int32_t v;
};

enum class Shape { Random, Sorted, Reversed, FewKeys, Sawtooth, Runs };

// Builds n records whose id is their starting index, so among equal keys the ids must still ascend
// after a stable sort.
std::vector<Rec> makeInput(Shape shape, int32_t n, std::mt19937& rng) {
    std::vector<Rec> out(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; i++) {
        int32_t key = 0;
        switch (shape) {
            case Shape::Random: key = static_cast<int32_t>(rng() % 100000); break;
            case Shape::Sorted: key = i; break;
            // Strictly descending from n to 1, so the whole input is one reversible run.
            case Shape::Reversed: key = n - i; break;
            case Shape::FewKeys: key = static_cast<int32_t>(rng() % 4); break;
            // Keys climb from 0 to 49 and start over, which gives short ascending runs and repeats
            // each key across them.
            case Shape::Sawtooth: key = i % 50; break;
            // Blocks of 100 alternate: indexes 0 to 99 climb with a jitter of 0 to 2 that breaks
            // the runs here and there, and 100 to 199 fall from 1000 to 901.
            case Shape::Runs: key = (i / 100) % 2 ? 1000 - i % 100 : i % 100 + static_cast<int32_t>(rng() % 3); break;
        }
        out[static_cast<size_t>(i)] = Rec{key, i};
    }
    return out;
}

// Exposes the run stack so the collapse rule can be checked directly.
class StackProbe : public ruv::utils::detail::TimSortEngine<int32_t> {
public:
    using TimSortEngine::mergeCollapse;
    using TimSortEngine::pushRun;
    // Checks the whole stack from the top down: each run must be longer than the one above it, and
    // longer than the two above it together. Lengths 120, 80, 25 pass, as 80 > 25 and 120 > 105.
    // The bottom run has nothing below it, so the loop stops at index 1.
    bool invariantHolds() const {
        for (int32_t i = stackSize - 1; i >= 1; i--) {
            if (runLen[i - 1] <= runLen[i]) return false;
            if (i >= 2 && runLen[i - 2] <= runLen[i - 1] + runLen[i]) return false;
        }
        return true;
    }
};

}  // namespace

// The reference is std::stable_sort: a stable sort has exactly one correct result.
TEST(TimSort, MatchesStdStableSort) {
    std::mt19937 rng(12345);
    for (Shape shape : {Shape::Random, Shape::Sorted, Shape::Reversed, Shape::FewKeys, Shape::Sawtooth, Shape::Runs}) {
        // The lengths include empty and single-element input, the neighbours of 32, and sizes at
        // which random input leaves many runs to merge.
        for (int32_t n : {0, 1, 2, 5, 31, 32, 33, 64, 100, 257, 1000, 5000, 40000}) {
            std::vector<Rec> input = makeInput(shape, n, rng);
            std::vector<Rec> expected = input;
            std::stable_sort(expected.begin(), expected.end(), [](const Rec& a, const Rec& b) { return a.key < b.key; });

            // Sorting works in place, so each entry point gets its own copy of the same input.
            std::vector<Rec> shared = input;
            Sort::instance().sort(std::span<Rec>(shared), byKey);
            EXPECT_EQ(shared, expected) << "shared comparator sort, shape " << static_cast<int>(shape) << " n " << n;

            std::vector<Rec> natural = input;
            // Without a comparator the records are ordered by their compareTo, so the expected
            // result is the same.
            Sort::instance().sort(std::span<Rec>(natural));
            EXPECT_EQ(natural, expected) << "natural order, n " << n;

            std::vector<Rec> oneOff = input;
            TimSort<Rec>::sort(std::span<Rec>(oneOff), byKey);
            EXPECT_EQ(oneOff, expected) << "one-off, n " << n;

            std::vector<Rec> range = input;
            if (n >= 4) {
                // The end of the range is exclusive: for n = 5 the indexes 1 to 3 are sorted, and
                // the first and last record must stay where they were.
                ComparableTimSort<Rec>::sort(std::span<Rec>(range), 1, n - 1);
                std::vector<Rec> ref = input;
                std::stable_sort(ref.begin() + 1, ref.end() - 1, [](const Rec& a, const Rec& b) { return a.key < b.key; });
                EXPECT_EQ(range, ref) << "range, n " << n;
            }
        }
    }
}

TEST(TimSort, ComparisonCounts) {
    int32_t calls = 0;
    auto counting = [&](int32_t a, int32_t b) {
        calls++;
        return a < b ? -1 : (a > b ? 1 : 0);
    };
    std::vector<int32_t> one{1};
    Sort::instance().sort(std::span<int32_t>(one), counting);
    std::vector<int32_t> none;
    Sort::instance().sort(std::span<int32_t>(none), counting);
    // Nothing or a single element leaves nothing to compare.
    EXPECT_EQ(calls, 0);
    // Sorted input of any length: one run, one pass, no merge.
    for (int32_t n : {10, 1000}) {
        std::vector<int32_t> sorted(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; i++) sorted[static_cast<size_t>(i)] = i;
        // The counter still holds the calls of the previous length and has to start from zero.
        calls = 0;
        Sort::instance().sort(std::span<int32_t>(sorted), counting);
        // Each neighbouring pair is compared once, so 10 elements take 9 calls and 1000 take 999.
        EXPECT_EQ(calls, n - 1);
    }
}

TEST(TimSort, SharedSorterIsIdleAfterwardsAndAllocatesNothing) {
    std::mt19937 rng(3);
    Array<Ref<Box>> boxes;
    for (int32_t i = 0; i < 1000; i++) boxes.add(make<Box>(static_cast<int32_t>(rng() % 5000)));
    // Subtraction cannot overflow here, because the values lie between 0 and 4999.
    auto byValue = [](const Ref<Box>& a, const Ref<Box>& b) { return a->v - b->v; };
    boxes.sort(byValue);
    for (int32_t i = 1; i < boxes.size; i++) ASSERT_LE(boxes.items[i - 1]->v, boxes.items[i]->v);
    auto& sorter = Sort::timSort<Ref<Box>>();
    // The sorter outlives the array, so a pointer left here would dangle once the array is gone.
    EXPECT_EQ(sorter.a, nullptr);
    // The merge buffer is kept for later sorts, but its slots must be emptied, or the sorter would
    // keep boxes alive.
    for (const Ref<Box>& slot : sorter.tmp) EXPECT_FALSE(slot);
    // A count of 1 means that the array holds the sole reference to each box.
    for (int32_t i = 0; i < boxes.size; i++) EXPECT_EQ(boxes.items[i]->refCount(), 1);

    // Warm: the next sorts of up to 1000 elements allocate nothing.
    ruv::test::AllocScope scope;
    for (int32_t round = 0; round < 5; round++) {
        boxes.shuffle();
        boxes.sort(byValue);
    }
    EXPECT_EQ(scope.count(), 0);
}

TEST(TimSort, ErrorsAndRangeChecks) {
    std::vector<int32_t> v{3, 2, 1};
    try {
        // A reversed range is an ArgumentError, distinct from the IndexError for bounds outside
        // the array.
        Sort::instance().sort(std::span<int32_t>(v), 2, 1);
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"fromIndex(2) > toIndex(1)");
    }
    EXPECT_THROW(Sort::instance().sort(std::span<int32_t>(v), -1, 2), IndexError);
    EXPECT_THROW(Sort::instance().sort(std::span<int32_t>(v), 0, 4), IndexError);
    EXPECT_THROW(TimSort<int32_t>::sort(std::span<int32_t>(v), 0, 4), IndexError);
    // The rejected calls must fail before the first element is moved.
    EXPECT_EQ(v, (std::vector<int32_t>{3, 2, 1}));

    Array<Ref<Box>> withNull;
    withNull.add(make<Box>(1), Ref<Box>());
    EXPECT_THROW(withNull.sort(), NullPointerError);
    Array<Ref<Box>> unordered;
    unordered.add(make<Box>(1), make<Box>(2));
    // Two elements force a comparison; a single one would be sorted without needing an order.
    EXPECT_THROW(unordered.sort(), ClassCastError);  // Box has no natural order
    Array<String> strings{String(u"b"), String(u"a"), String(u"c")};
    strings.sort();
    EXPECT_EQ(strings.toString(), u"[a, b, c]");
}

// The collapse rule keeps the length invariants over the whole stack; with equal
// elements every merge is trivial, so any run lengths can be pushed.
TEST(TimSort, CollapseKeepsTheRunStackInvariant) {
    // Pushed runs start below 1 << 21 and are at most 2015 long, so half of these 1 << 22 elements
    // is more than the merges can reach beyond.
    std::vector<int32_t> zeros(1 << 22);
    auto cmp = [](int32_t, int32_t) { return 0; };
    // The classic sequence that breaks a rule looking at the top three runs only.
    {
        StackProbe probe;
        probe.a = zeros.data();
        int32_t base = 0;
        // Pushing 30 onto 120, 80, 25, 20 makes 25 and 20 merge to 45. The top three, 80, 45, 30,
        // then look fine because 80 > 75, but deeper down 120 <= 80 + 45, so a rule that stops
        // here leaves a broken stack.
        for (int32_t len : {120, 80, 25, 20, 30}) {
            probe.pushRun(base, len);
            // Runs must be adjacent, as a merge joins two neighbouring stretches of the array.
            base += len;
            probe.mergeCollapse(cmp);
            EXPECT_TRUE(probe.invariantHolds());
        }
        probe.a = nullptr;
    }
    std::mt19937 rng(9);
    for (int32_t round = 0; round < 50; round++) {
        StackProbe probe;
        probe.a = zeros.data();
        int32_t base = 0;
        while (base < (1 << 21)) {
            // Odd rounds push runs of 16 to 55 elements, which gives many pushes, and even rounds
            // 16 to 2015, which gives very uneven lengths.
            const int32_t len = 16 + static_cast<int32_t>(rng() % (round % 2 ? 40 : 2000));
            probe.pushRun(base, len);
            base += len;
            probe.mergeCollapse(cmp);
            ASSERT_TRUE(probe.invariantHolds());
            // Under the invariant the lengths grow at least like Fibonacci numbers towards the
            // bottom, so about two million elements fit in far fewer than 40 runs.
            ASSERT_LE(probe.stackSize, 40);
        }
        probe.a = nullptr;
    }
}

// Comparators that break the contract: the sort either finishes or reports the
// violation, never reads outside the array, and the array keeps its elements.
TEST(TimSort, InconsistentComparatorsNeverCorrupt) {
    // The random comparator holds this generator by reference and the inputs below draw from it
    // too, so the fixed seed settles both.
    std::mt19937 rng(77);
    using Cmp = std::function<int32_t(const Ref<Box>&, const Ref<Box>&)>;
    // Constant answers claim both a < b and b < a; the third entry contradicts itself on ties
    // alone, which is why the values below are drawn from just 20.
    const std::vector<std::pair<const char*, Cmp>> comparators = {
        {"random", [&](const Ref<Box>&, const Ref<Box>&) { return static_cast<int32_t>(rng() % 3) - 1; }},
        {"always -1", [](const Ref<Box>&, const Ref<Box>&) { return -1; }},
        {"-1 for equal", [](const Ref<Box>& a, const Ref<Box>& b) { return a->v < b->v ? -1 : (a->v > b->v ? 1 : -1); }},
        {"always 1", [](const Ref<Box>&, const Ref<Box>&) { return 1; }},
    };
    int32_t violations = 0;
    for (const auto& [name, cmp] : comparators) {
        for (int32_t n : {20, 100, 1000, 5000}) {
            for (int32_t round = 0; round < 4; round++) {
                Array<Ref<Box>> a;
                // Values repeat, so a multiset is needed to notice a box that was lost or
                // duplicated.
                std::multiset<int32_t> before;
                for (int32_t i = 0; i < n; i++) {
                    const int32_t v = static_cast<int32_t>(rng() % 20);
                    a.add(make<Box>(v));
                    before.insert(v);
                }
                // A broken order may or may not be noticed, so both outcomes are accepted. If it
                // is reported, it must be with this error and message.
                try {
                    a.sort([&](const Ref<Box>& x, const Ref<Box>& y) { return cmp(x, y); });
                } catch (const ArgumentError& e) {
                    EXPECT_EQ(e.getMessage(), u"Comparison method violates its general contract!");
                    violations++;
                }
                std::multiset<int32_t> after;
                for (int32_t i = 0; i < a.size; i++) {
                    // Stops the test before the null slot is dereferenced on the next step.
                    ASSERT_TRUE(a.items[i]) << name << " lost an element";
                    after.insert(a.items[i]->v);
                }
                // The order is meaningless here; what counts is that the same values are present
                // equally often.
                EXPECT_EQ(before, after) << name;
            }
        }
    }
    // At least one input has to trigger the report, or the path that restores the array after it
    // would go untested.
    EXPECT_GT(violations, 0);
    // The shared sorter is idle again and sorts correctly afterwards.
    EXPECT_EQ(Sort::timSort<Ref<Box>>().a, nullptr);
    // Values 200 down to 1 must come out as 1 to 200, which shows that the reported violations
    // left no state behind.
    Array<Ref<Box>> ok;
    for (int32_t i = 0; i < 200; i++) ok.add(make<Box>(200 - i));
    ok.sort([](const Ref<Box>& x, const Ref<Box>& y) { return x->v - y->v; });
    for (int32_t i = 0; i < 200; i++) EXPECT_EQ(ok.items[i]->v, i + 1);
}

TEST(TimSort, ThrowingComparatorKeepsEveryElement) {
    // The failing call is moved from the first few comparisons to far into the merging, when
    // elements may be parked in the merge buffer and must be put back.
    for (int32_t failAt : {5, 40, 300, 2000, 6000}) {
        Array<Ref<Box>> a;
        std::mt19937 rng(static_cast<uint32_t>(failAt));
        for (int32_t i = 0; i < 1000; i++) a.add(make<Box>(static_cast<int32_t>(rng() % 1000)));
        int32_t calls = 0;
        try {
            a.sort([&](const Ref<Box>& x, const Ref<Box>& y) {
                // Calls count from 1, so failAt = 5 throws on the fifth comparison.
                if (++calls == failAt) throw StateError(String(u"boom"));
                return x->v - y->v;
            });
        } catch (const StateError&) {
        }
        // The order after a throw is left open; a null slot would mean an element stayed behind in
        // the buffer.
        for (int32_t i = 0; i < a.size; i++) ASSERT_TRUE(a.items[i]) << "slot " << i << " fail at " << failAt;
    }
    EXPECT_EQ(Sort::timSort<Ref<Box>>().a, nullptr);
}

TEST(TimSort, SortingInsideAComparatorIsRefused) {
    std::vector<int32_t> inner{2, 1};
    std::vector<int32_t> outer(100);
    // 37 and 100 share no factor, so this is a shuffled 0 to 99 without repeats: 0, 37, 74, 11 and
    // so on.
    for (int32_t i = 0; i < 100; i++) outer[static_cast<size_t>(i)] = (i * 37) % 100;
    EXPECT_THROW(Sort::instance().sort(std::span<int32_t>(outer),
                                       [&](int32_t a, int32_t b) {
                                           std::vector<int32_t> big(outer);
                                           // The nested sort has the same element type on the same
                                           // thread, so it gets the shared sorter that is still
                                           // busy with outer. Using it would overwrite the run
                                           // stack and buffer in use; the StateError thrown
                                           // instead travels out through the outer sort.
                                           Sort::instance().sort(std::span<int32_t>(big), [](int32_t x, int32_t y) { return x - y; });
                                           return a - b;
                                       }),
                 StateError);
    (void)inner;
}

}  // namespace test_sort
