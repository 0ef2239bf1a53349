/*
 * Checks the growable arrays of primitive numbers, first with tests shared by the five element
 * types and then with tests for wrapping arithmetic, float comparison, sorting and direct storage
 * access. The shared tests build arrays from small integers that fit the narrowest type and
 * compare only the used part of the storage. Capacity is checked apart from size, because old
 * values can remain in the storage beyond the size. Ordered and unordered arrays are both covered,
 * since they differ in how they move elements and in equality.
 */
#include "engine/utils/ByteArray.h"
#include "engine/utils/FloatArray.h"
#include "engine/utils/IntArray.h"
#include "engine/utils/LongArray.h"
#include "engine/utils/ShortArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

namespace test_primitive_arrays {

using namespace ruv;
using namespace ruv::utils;

namespace {

// Copies only the first size elements, so leftovers in the spare capacity do not take part in a
// comparison.
template <class A>
auto values(const A& a) {
    return std::vector<typename A::value_type>(a.items.data(), a.items.data() + a.size);
}
using V = std::vector<int32_t>;

template <class E, class F>
String messageOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.getMessage();
    }
    ADD_FAILURE() << "nothing thrown";
    return String();
}

// The behaviour every member shares, run on each of them.
template <class A>
class PrimitiveArrayFamily : public ::testing::Test {};
using Members = ::testing::Types<IntArray, FloatArray, LongArray, ShortArray, ByteArray>;
// Runs each of the typed tests below once per array type.
TYPED_TEST_SUITE(PrimitiveArrayFamily, Members);

// Converts plain integers to the element type, so that one list of expected values serves the
// whole family.
template <class A>
std::vector<typename A::value_type> of(std::initializer_list<int> xs) {
    std::vector<typename A::value_type> out;
    for (int x : xs) out.push_back(static_cast<typename A::value_type>(x));
    return out;
}

}  // namespace

TYPED_TEST(PrimitiveArrayFamily, GrowthAndCapacity) {
    using A = TypeParam;
    using E = typename A::value_type;
    A a;
    EXPECT_EQ(a.items.length(), 16);
    for (int32_t i = 0; i < 17; i++) a.add(static_cast<E>(i));
    // The 17th element no longer fits into 16, and the storage grows to 16 * 1.75 = 28. Growth
    // from zero gives at least 8.
    EXPECT_EQ(a.items.length(), 28);
    A zero(0);
    zero.add(E(1));
    EXPECT_EQ(zero.items.length(), 8);
    const A source(true, 5);
    A copyOfEmpty(source);
    copyOfEmpty.add(E(1));
    // The source has room for 5, but the copy took only its size, 0. The first add therefore had
    // to grow the storage to the minimum of 8.
    EXPECT_EQ(copyOfEmpty.items.length(), 8);

    for (int n : {3, 4}) {
        A b(12);
        for (int32_t i = 0; i < 10; i++) b.add(E(1));
        if (n == 4) b.add(E(1), E(2), E(3), E(4));
        else b.add(E(1), E(2), E(3));
        // Neither 13 nor 14 elements fit into 12. The new lengths match 10 * 1.75 = 17.5 cut to 17
        // for three values, and 10 * 1.8 = 18 for four.
        EXPECT_EQ(b.items.length(), n == 4 ? 18 : 17);
    }

    A c{E(7), E(8), E(9)};
    // The argument is the room needed beyond the current size: 3 + 13 = 16.
    c.ensureCapacity(13);
    EXPECT_EQ(c.items.length(), 16);
    c.clear();
    // clear only sets the size to 0, so raising the size within the same storage brings the old 7
    // and 8 back. A size beyond the capacity moves to new storage, where the elements are zero.
    c.setSize(2);
    EXPECT_EQ(values(c), of<A>({7, 8}));
    c.clear();
    c.setSize(17);
    EXPECT_EQ(values(c), std::vector<E>(17, E(0)));
    c.truncate(5);
    EXPECT_EQ(c.size, 5);
    // truncate never enlarges: 9 is above the size 5 and changes nothing.
    c.truncate(9);
    EXPECT_EQ(c.size, 5);
    EXPECT_EQ(c.shrink().length(), 5);
}

TYPED_TEST(PrimitiveArrayFamily, RemovalAndInsertion) {
    using A = TypeParam;
    using E = typename A::value_type;
    A u(false, 8);
    u.add(E(1), E(2), E(3), E(4));
    // An unordered array fills the gap with its last element instead of shifting: 1, 2, 3, 4
    // becomes 1, 4, 3.
    EXPECT_EQ(u.removeIndex(1), 2);
    EXPECT_EQ(values(u), of<A>({1, 4, 3}));
    A u2(false, 8);
    u2.add(E(1), E(2), E(3));
    // The unordered insert sends the displaced element to the end, so 2 moves behind 3.
    u2.insert(1, E(9));
    EXPECT_EQ(values(u2), of<A>({1, 9, 3, 2}));
    A o{E(1), E(2), E(3)};
    // Opens two places at index 1 by shifting 2 and 3 to the right. The places are not cleared and
    // still show the old 2 and 3 until the caller writes them.
    o.insertRange(1, 2);
    EXPECT_EQ(values(o), of<A>({1, 2, 3, 2, 3}));

    struct Case {
        bool ordered;
        int32_t start, end;
        std::initializer_list<int> expected;
    };
    // The end index is included, so 1 to 2 removes the values 2 and 3. The unordered array fills
    // the gap from its tail with 5 and 6, while the ordered one shifts everything down.
    for (const Case& c : {Case{false, 1, 2, {1, 5, 6, 4}}, Case{false, 0, 3, {5, 6}}, Case{true, 1, 2, {1, 4, 5, 6}}}) {
        A r(c.ordered, 8);
        for (int i = 1; i <= 6; i++) r.add(E(i));
        r.removeRange(c.start, c.end);
        EXPECT_EQ(values(r), of<A>(c.expected));
    }

    A twice{E(5), E(1), E(5)};
    A once{E(5)};
    // One occurrence is removed for each element of the other array, so the second 5 survives.
    EXPECT_TRUE(twice.removeAll(once));
    EXPECT_EQ(values(twice), of<A>({1, 5}));
    A other{E(7)};
    EXPECT_FALSE(twice.removeAll(other));
    EXPECT_TRUE(twice.removeValue(E(5)));
    EXPECT_FALSE(twice.removeValue(E(5)));
    EXPECT_EQ(twice.pop(), E(1));
    EXPECT_TRUE(twice.isEmpty());
}

TYPED_TEST(PrimitiveArrayFamily, SelfAppendAcrossGrowth) {
    using A = TypeParam;
    using E = typename A::value_type;
    for (int32_t n : {3, 8, 16}) {
        A a(n);
        for (int32_t i = 0; i < n; i++) a.add(static_cast<E>(i + 1));
        // The array is full and is its own source, so the storage is replaced during the call. The
        // elements must be copied from valid storage and with the old size n, or the loop would
        // miss its end.
        a.addAll(a);
        ASSERT_EQ(a.size, 2 * n);
        for (int32_t i = 0; i < n; i++) EXPECT_EQ(a.items[i + n], static_cast<E>(i + 1));
    }
}

TYPED_TEST(PrimitiveArrayFamily, ErrorsAndMessages) {
    using A = TypeParam;
    using E = typename A::value_type;
    A three{E(1), E(2), E(3)};
    A empty;
    // Pairs of a failing call and its exact text. swap(5, 7) has two bad positions and reports the
    // first one. removeRange(0, 3) fails because the end is included and the last valid index is
    // 2.
    const std::vector<std::pair<std::function<void()>, const char16_t*>> indexErrors = {
        {[&] { three.get(3); }, u"index can't be >= size: 3 >= 3"},
        {[&] { three.set(3, E(0)); }, u"index can't be >= size: 3 >= 3"},
        {[&] { three.incr(3, E(1)); }, u"index can't be >= size: 3 >= 3"},
        {[&] { three.mul(4, E(1)); }, u"index can't be >= size: 4 >= 3"},
        {[&] { three.removeIndex(3); }, u"index can't be >= size: 3 >= 3"},
        {[&] { three.insert(4, E(0)); }, u"index can't be > size: 4 > 3"},
        {[&] { three.insertRange(4, 1); }, u"index can't be > size: 4 > 3"},
        {[&] { three.swap(0, 5); }, u"second can't be >= size: 5 >= 3"},
        {[&] { three.swap(5, 7); }, u"first can't be >= size: 5 >= 3"},
        {[&] { three.removeRange(0, 3); }, u"end can't be >= size: 3 >= 3"},
        {[&] { three.removeRange(2, 1); }, u"start can't be > end: 2 > 1"},
    };
    for (const auto& [call, message] : indexErrors) EXPECT_EQ(messageOf<IndexError>(call), message);
    A four{E(1), E(2), E(3), E(4)};
    EXPECT_EQ(messageOf<ArgumentError>([&] { empty.addAll(four, 2, 3); }), u"offset + length must be <= size: 2 + 3 <= 4");
    EXPECT_EQ(messageOf<ArgumentError>([&] { empty.ensureCapacity(-1); }), u"additionalCapacity must be >= 0: -1");
    EXPECT_EQ(messageOf<ArgumentError>([&] { empty.setSize(-1); }), u"newSize must be >= 0: -1");
    EXPECT_EQ(messageOf<StateError>([&] { empty.first(); }), u"Array is empty.");
    EXPECT_THROW(three.truncate(-1), ArgumentError);

    // Java's unchecked storage accesses: index errors, nothing changed.
    for (auto call : std::vector<std::function<void()>>{
             [&] { three.get(-1); }, [&] { three.set(-1, E(0)); }, [&] { three.incr(-1, E(1)); },
             [&] { three.removeIndex(-1); }, [&] { three.insert(-1, E(0)); }, [&] { three.swap(0, -1); },
             [&] { three.removeRange(-2, 0); }, [&] { three.addAll(std::span<const E>(four.items), 3, 2); },
             [&] { three.addAll(std::span<const E>(four.items), -1, 1); }}) {
        EXPECT_THROW(call(), IndexError);
        EXPECT_EQ(values(three), of<A>({1, 2, 3}));
    }
    // An empty array gives an index error for pop and peek but a state error for first.
    EXPECT_THROW(empty.pop(), IndexError);
    EXPECT_THROW(empty.peek(), IndexError);
    EXPECT_EQ(empty.size, 0);
}

TYPED_TEST(PrimitiveArrayFamily, EqualsHashTextShuffle) {
    using A = TypeParam;
    using E = typename A::value_type;
    A a{E(1), E(2)};
    A b{E(1), E(2)};
    A u1(false, 4), u2(false, 4);
    u1.add(E(1));
    u2.add(E(1));
    EXPECT_TRUE(a.equals(&b));
    // Unordered arrays are equal only to themselves, even when the contents match, because their
    // order means nothing.
    EXPECT_FALSE(u1.equals(&u2));
    EXPECT_TRUE(u1.equals(&u1));
    EXPECT_FALSE(a.equals(&u1));
    EXPECT_EQ(A().hashCode(), 1);
    EXPECT_EQ(A().toString(), u"[]");
    EXPECT_EQ(A().toString(String(u",")), u"");
    if constexpr (std::is_floating_point_v<E>) {
        EXPECT_EQ(a.toString(), u"[1.0, 2.0]");
        EXPECT_EQ(a.toString(String(u"|")), u"1.0|2.0");
    } else {
        // The hash starts at 1 and takes 31 * hash + element for each one: 31 + 1 = 32, then 31 *
        // 32 + 2 = 994.
        EXPECT_EQ(a.hashCode(), 31 * (31 + 1) + 2);
        EXPECT_EQ(a.toString(), u"[1, 2]");
        EXPECT_EQ(a.toString(String(u"|")), u"1|2");
    }

    EXPECT_EQ(A().random(), E(0));
    // Always drawing the lower bound makes the shuffle and the random pick predictable.
    Collections::setRandomSource([](int32_t start, int32_t) { return start; });
    A s{E(1), E(2), E(3)};
    s.shuffle();  // every draw 0: swaps (2,0), (1,0), (0,0)
    // From 1, 2, 3 the first swap gives 3, 2, 1 and the second 2, 3, 1; the last swaps an element
    // with itself.
    EXPECT_EQ(values(s), of<A>({2, 3, 1}));
    EXPECT_EQ(s.random(), E(2));
    // The source is shared by the whole process, so the fixed one must not stay in place for later
    // tests.
    Collections::setRandomSource(nullptr);

    A r{E(3), E(1), E(2)};
    r.sort();
    EXPECT_EQ(values(r), of<A>({1, 2, 3}));
    r.reverse();
    EXPECT_EQ(values(r), of<A>({3, 2, 1}));
    auto arr = r.toArray();
    EXPECT_EQ(arr.length(), 3);
}

TEST(PrimitiveArrays, WrappingArithmetic) {
    ByteArray b{127};
    b.incr(0, 1);
    EXPECT_EQ(b.get(0), -128);
    // Without an index the operation applies to all elements. -128 * 2 is -256, whose low 8 bits
    // are 0.
    b.mul(int8_t(2));
    EXPECT_EQ(b.get(0), 0);
    ByteArray m{int8_t(-1)};
    EXPECT_EQ(m.removeIndex(0), -1);
    static_assert(std::is_same_v<decltype(m.removeIndex(0)), int32_t>);

    ShortArray s;
    s.add(70000);
    // Only the low 16 bits are stored: 70000 - 65536 = 4464.
    EXPECT_EQ(s.get(0), 4464);
    s.set(0, 32767);
    s.incr(int16_t(1));
    EXPECT_EQ(s.get(0), -32768);
    s.add(int16_t(-1));
    EXPECT_EQ(s.hashCode(), 31 * (31 - 32768) - 1);

    IntArray i{INT32_MAX};
    i.incr(0, 1);
    EXPECT_EQ(i.get(0), INT32_MIN);
    i.mul(0, -1);
    // The positive counterpart of the smallest value does not fit into 32 bits, so the product
    // wraps back to the same number.
    EXPECT_EQ(i.get(0), INT32_MIN);

    LongArray l{INT64_MAX};
    l.incr(int64_t(1));
    EXPECT_EQ(l.get(0), INT64_MIN);
    LongArray big{int64_t(1) << 32};
    // A 64-bit element is folded to 32 bits by combining its halves. Here the upper half is 1 and
    // the lower 0, giving 31 * 1 + 1 = 32.
    EXPECT_EQ(big.hashCode(), 32);
    EXPECT_EQ(big.toString(), u"[4294967296]");
}

TEST(PrimitiveArrays, FloatEqualityAndOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    FloatArray withNan{1.0f, nan};
    FloatArray copy(withNan);
    EXPECT_FALSE(withNan.contains(nan));
    EXPECT_EQ(withNan.indexOf(nan), -1);
    // NaN is not equal to itself, so an exact comparison fails even against a copy. With a
    // tolerance, NaN against NaN passes, even when the tolerance is 0.
    EXPECT_FALSE(withNan.equals(&copy));
    EXPECT_TRUE(withNan.equals(&copy, 0.0f));

    FloatArray negZero{-0.0f};
    FloatArray posZero{0.0f};
    EXPECT_TRUE(negZero.contains(0.0f));
    EXPECT_TRUE(negZero.equals(&posZero));

    FloatArray near{1.0f, 2.05f};
    FloatArray far{1.0f, 2.0f};
    // The second elements differ by about 0.05, which is within 0.1 but not within 0.01.
    EXPECT_TRUE(near.equals(&far, 0.1f));
    EXPECT_FALSE(near.equals(&far, 0.01f));
    FloatArray unordered(false, 2);
    unordered.add(1.0f, 2.0f);
    EXPECT_FALSE(far.equals(&unordered, 1.0f));

    FloatArray s{3.0f, nan, -0.0f, 0.0f, -1.0f};
    s.sort();
    EXPECT_EQ(s.get(0), -1.0f);
    // The two zeros compare as equal, so only the sign bit shows that the sort puts -0.0 before
    // 0.0. NaN goes last.
    EXPECT_TRUE(std::signbit(s.get(1)));
    EXPECT_FALSE(std::signbit(s.get(2)));
    EXPECT_EQ(s.get(3), 3.0f);
    EXPECT_TRUE(std::isnan(s.get(4)));

    FloatArray h{1.5f};
    EXPECT_EQ(h.hashCode(), 31 + num::floatToRawIntBits(1.5f));
    FloatArray t{0.1f, 1e7f};
    EXPECT_EQ(t.toString(), u"[0.1, 1.0E7]");
}

TEST(PrimitiveArrays, SortMatchesStdSort) {
    // The fixed seed gives the same numbers in each run. The 1000 values lie between -50 and 49,
    // so there are many duplicates.
    std::mt19937 rng(7);
    IntArray a;
    std::vector<int32_t> ref;
    for (int i = 0; i < 1000; i++) {
        // The remainder is unsigned and is converted before 50 is subtracted, so that the
        // subtraction is done on signed numbers.
        int32_t v = static_cast<int32_t>(rng() % 100) - 50;
        a.add(v);
        ref.push_back(v);
    }
    a.sort();
    std::sort(ref.begin(), ref.end());
    EXPECT_EQ(values(a), ref);
}

TEST(PrimitiveArrays, DirectWritesThroughEnsureCapacity) {
    IntArray a;
    a.add(1);
    // Room for 40 more after the 1 present gives exactly 41 places, and the returned storage can
    // be written directly.
    auto& items = a.ensureCapacity(40);
    for (int32_t i = 1; i < 41; i++) items[i] = i + 1;
    // Writing into the storage does not change the size, so it has to be set by hand before the
    // new elements count.
    a.size = 41;
    EXPECT_EQ(a.peek(), 41);
    EXPECT_EQ(a.items.length(), 41);
}

}  // namespace test_primitive_arrays
