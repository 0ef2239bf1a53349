/*
 * Checks rank selection, both through Select on a span and through Array, against std::nth_element
 * and against fixed small arrays. Ranks count from 1 and returned indexes from 0, so rank k of a
 * partitioned array sits at index k - 1. The lowest and highest rank are found by a scan that
 * leaves the order alone, while ranks between them reorder the elements. Further tests cover stack
 * depth, the order of the argument checks and comparators that contradict themselves.
 */
#include "engine/utils/Array.h"
#include "engine/utils/Select.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <random>
#include <vector>

namespace test_select {

using namespace ruv;
using namespace ruv::utils;

namespace {
// Compares instead of subtracting, since a - b could overflow for values far apart.
int32_t ascending(const int32_t& a, const int32_t& b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Runs f and returns the message of the engine exception it throws. If f returns normally the test
// is marked failed and a null String comes back; an exception of another type passes through.
template <class F>
String messageOf(F&& f) {
    try {
        f();
    } catch (const RuvRuntimeException& e) {
        return e.getMessage();
    }
    ADD_FAILURE() << "nothing thrown";
    return String();
}
}  // namespace

// The reference is std::nth_element: the same value at rank k, and the same
// partition around it.
TEST(Select, MatchesNthElement) {
    std::mt19937 rng(5);
    for (int32_t n : {1, 2, 3, 10, 100, 1000}) {
        // Modulo 3 fills the input with duplicates, while 1000000 leaves the values mostly
        // distinct.
        for (int32_t modulo : {3, 1000000}) {
            for (int32_t round = 0; round < 20; round++) {
                std::vector<int32_t> values(static_cast<size_t>(n));
                for (auto& v : values) v = static_cast<int32_t>(rng() % static_cast<uint32_t>(modulo));
                // k lies in 1 to n, so both ends come up as well as the middle ranks.
                const int32_t k = 1 + static_cast<int32_t>(rng() % static_cast<uint32_t>(n));
                std::vector<int32_t> ref = values;
                std::nth_element(ref.begin(), ref.begin() + (k - 1), ref.end());

                std::vector<int32_t> work = values;
                const int32_t index = Select::instance().selectIndex(std::span<int32_t>(work), ascending, k, n);
                ASSERT_EQ(work[static_cast<size_t>(index)], ref[static_cast<size_t>(k - 1)]) << "n " << n << " k " << k;
                // At the ends the index is wherever the scan found the value, so neither k - 1 nor
                // a partition may be expected there. With duplicates the neighbours may equal the
                // selected value, hence LE and GE rather than strict comparisons.
                if (k != 1 && k != n) {
                    EXPECT_EQ(index, k - 1);
                    for (int32_t i = 0; i < index; i++) EXPECT_LE(work[static_cast<size_t>(i)], work[static_cast<size_t>(index)]);
                    for (int32_t i = index + 1; i < n; i++) EXPECT_GE(work[static_cast<size_t>(i)], work[static_cast<size_t>(index)]);
                }
                // Sorting destroys the partition, so it has to wait until the checks above are
                // done.
                std::sort(work.begin(), work.end());
                std::sort(values.begin(), values.end());
                EXPECT_EQ(work, values);  // a permutation
            }
        }
    }
}

TEST(Select, ScansForTheEndsWithoutReordering) {
    Array<int32_t> a{3, 1, 1};
    // The lowest value 1 stands at indexes 1 and 2, and the first of them is returned.
    EXPECT_EQ(a.selectRankedIndex(ascending, 1), 1);
    EXPECT_EQ(a.toString(), u"[3, 1, 1]");
    Array<int32_t> equal{7, 7, 7, 7};
    // Rank 4 of 4 asks for the highest; as later equal elements do not replace the first, the
    // answer is index 0, not 3.
    EXPECT_EQ(equal.selectRankedIndex(ascending, 4), 0);
    EXPECT_EQ(equal.selectRankedIndex(ascending, 1), 0);
    Array<int32_t> b{5, 1, 4, 2, 3};
    // Rank 2 of 5 is no end, so the array is partitioned: the single smaller value 1 lands at
    // index 0 and the result 2 at index 1.
    EXPECT_EQ(b.selectRanked(ascending, 2), 2);
    EXPECT_EQ(b.items[0], 1);
    EXPECT_EQ(b.items[1], 2);
}

// Many equal elements make every partition peel off one element; on a small stack
// a recursive select would overflow long before the loop finishes.
TEST(Select, ManyEqualElementsStayShallow) {
    // pthread_create takes a plain function and one void pointer, so the job carries the result
    // back. It lives on this test's stack, which is sound because the thread is joined before the
    // test returns.
    struct Job {
        int32_t result = -1;
        static void* run(void* p) {
            std::vector<int32_t> same(20000, 4);
            // One 3 among 19999 fours makes rank 1 the 3 and rank 10000 a 4.
            same[7] = 3;
            auto* job = static_cast<Job*>(p);
            job->result = Select::instance().select(std::span<int32_t>(same), ascending, 10000, 20000);
            return nullptr;
        }
    } job;
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // std::thread offers no way to choose the stack size, so the test uses pthreads to get 256
    // KiB.
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, &Job::run, &job), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
    EXPECT_EQ(job.result, 4);
}

TEST(Select, Errors) {
    std::vector<int32_t> three{1, 2, 3};
    std::span<int32_t> s(three);
    // The size argument decides, not the span: size 0 counts as empty although the span holds
    // three elements.
    EXPECT_EQ(messageOf([&] { Select::instance().selectIndex(s, ascending, 1, 0); }),
              u"cannot select from empty array (size < 1)");
    EXPECT_EQ(messageOf([&] { Select::instance().selectIndex(s, ascending, 4, 3); }),
              u"Kth rank is larger than size. k: 4, size: 3");
    EXPECT_EQ(messageOf([&] { Select::instance().selectIndex(s, ascending, 0, 3); }),
              u"nth_lowest must be greater than 0, 1 = first, 2 = second...");
    // Rank 2 fits size 4, so the rank checks pass; the size then exceeds the three elements of the
    // span, which is an IndexError.
    EXPECT_THROW(Select::instance().selectIndex(s, ascending, 2, 4), IndexError);
    Array<int32_t> empty;
    EXPECT_EQ(messageOf([&] { empty.selectRanked(ascending, 1); }), u"cannot select from empty array (size < 1)");
    // Both the rank and the array are bad here, and the message shows that the rank is checked
    // before emptiness.
    EXPECT_EQ(messageOf([&] { empty.selectRankedIndex(ascending, -1); }),
              u"nth_lowest must be greater than 0, 1 = first, 2 = second...");
}

TEST(Select, InconsistentComparatorStaysInRange) {
    std::mt19937 rng(1);
    // Answers -1, 0 or 1 at random, so no order exists and a loop that trusts the comparator to
    // stop it could run off the array.
    auto randomCmp = [&](const int32_t&, const int32_t&) { return static_cast<int32_t>(rng() % 3) - 1; };
    for (int32_t round = 0; round < 200; round++) {
        std::vector<int32_t> v(50);
        for (int32_t i = 0; i < 50; i++) v[static_cast<size_t>(i)] = i;
        // 200 rounds take each rank from 1 to 50 four times.
        const int32_t k = 1 + round % 50;
        const int32_t index = Select::instance().selectIndex(std::span<int32_t>(v), randomCmp, k, 50);
        EXPECT_GE(index, 0);
        EXPECT_LT(index, 50);
    }
}

}  // namespace test_select
