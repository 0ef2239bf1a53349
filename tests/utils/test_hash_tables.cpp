// What every hash map and set shares: table sizing, home slots, backward-shift
// removal and iterator removal in tiny tables with wrap-around clusters, the
// reusable iterators, and a random differential run against the standard library.

#include "engine/utils/IntMap.h"
#include "engine/utils/IntSet.h"
#include "engine/utils/LongMap.h"
#include "engine/utils/ObjectFloatMap.h"
#include "engine/utils/ObjectIntMap.h"
#include "engine/utils/ObjectMap.h"
#include "engine/utils/ObjectSet.h"
#include "engine/utils/OrderedMap.h"
#include "engine/utils/OrderedSet.h"
#include "tests/support/AllocCounter.h"
#include "tests/utils/test_hash_tables_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace test_hash_tables {

using namespace ruv;
using namespace ruv::utils;
using namespace ruv::utils::test;

namespace {

// --- one adapter per container: keys are ints k, hashed as k itself ---

template <class Map, bool kSlotOrder>
struct ObjectMapAdapter {
    using C = Map;
    // True for the containers whose slot table expectSound() inspects. The ordered ones set it to
    // false and are judged by their behaviour alone.
    static constexpr bool kSlots = kSlotOrder;
    // The value is derived from the key, so id() can tell whether the two stayed together when a
    // removal or a resize moved them to another slot.
    static void put(C& c, int32_t k) { c.put(key(k), k * 10); }
    // key(k) builds a new HKey on each call, so a lookup has to succeed through hashCode() and
    // equals() and cannot lean on pointer identity.
    static bool has(const C& c, int32_t k) { return c.containsKey(key(k)); }
    static void del(C& c, int32_t k) { c.remove(key(k)); }
    static auto iter(C& c) { return c.entries(); }
    static int32_t id(const typename C::Entry& e) {
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. A mismatch is
        // recorded and the walk goes on.
        EXPECT_EQ(e.value, e.key->id * 10);
        return e.key->id;
    }
};
using ObjectMapA = ObjectMapAdapter<ObjectMap<Ref<HKey>, int32_t>, true>;
using OrderedMapA = ObjectMapAdapter<OrderedMap<Ref<HKey>, int32_t>, false>;

// Sets have no value to check against the key, so id() only reads the key here.
template <class Set, bool kSlotOrder>
struct ObjectSetAdapter {
    using C = Set;
    static constexpr bool kSlots = kSlotOrder;
    static void put(C& c, int32_t k) { c.add(key(k)); }
    static bool has(const C& c, int32_t k) { return c.contains(key(k)); }
    static void del(C& c, int32_t k) { c.remove(key(k)); }
    static auto iter(C& c) { return c.iterator(); }
    static int32_t id(const Ref<HKey>& k) { return k->id; }
};
using ObjectSetA = ObjectSetAdapter<ObjectSet<Ref<HKey>>, true>;
using OrderedSetA = ObjectSetAdapter<OrderedSet<Ref<HKey>>, false>;

// Serves the maps whose key is the number itself. A LongMap widens k to 64 bits, and homeOf()
// takes a 64-bit hash, so hashWithHome() predicts the home slot for both maps.
template <class Map>
struct NumberKeyMapAdapter {
    using C = Map;
    static constexpr bool kSlots = true;
    static void put(C& c, int32_t k) { c.put(k, k * 10); }
    static bool has(const C& c, int32_t k) { return c.containsKey(k); }
    static void del(C& c, int32_t k) { c.remove(k); }
    static auto iter(C& c) { return c.entries(); }
    static int32_t id(const typename C::Entry& e) {
        EXPECT_EQ(e.value, e.key * 10);
        // Narrows a LongMap key back to int. Nothing is lost, since put() started from an int32_t.
        return static_cast<int32_t>(e.key);
    }
};
using IntMapA = NumberKeyMapAdapter<IntMap<int32_t>>;
using LongMapA = NumberKeyMapAdapter<LongMap<int32_t>>;

// IntSet keeps the key 0 outside its slots. Keys from hashWithHome() start at 1 here and so land
// in the table, while the random test also feeds in 0 and negative keys.
struct IntSetA {
    using C = IntSet;
    static constexpr bool kSlots = true;
    static void put(C& c, int32_t k) { c.add(k); }
    static bool has(const C& c, int32_t k) { return c.contains(k); }
    static void del(C& c, int32_t k) { c.remove(k); }
    static auto iter(C& c) { return c.iterator(); }
    static int32_t id(int32_t k) { return k; }
};
struct ObjectIntMapA {
    using C = ObjectIntMap<Ref<HKey>>;
    static constexpr bool kSlots = true;
    static void put(C& c, int32_t k) { c.put(key(k), k * 10); }
    static bool has(const C& c, int32_t k) { return c.containsKey(key(k)); }
    // The second argument is the result for an absent key. It is dropped here, so deleting a
    // missing key changes nothing, just as with std::set::erase.
    static void del(C& c, int32_t k) { c.remove(key(k), -1); }
    static auto iter(C& c) { return c.entries(); }
    static int32_t id(const C::Entry& e) {
        EXPECT_EQ(e.value, e.key->id * 10);
        return e.key->id;
    }
};
struct ObjectFloatMapA {
    using C = ObjectFloatMap<Ref<HKey>>;
    static constexpr bool kSlots = true;
    // Half of a small integer is exact in a float (3 gives 1.5), so id() can compare for equality
    // without a tolerance.
    static void put(C& c, int32_t k) { c.put(key(k), static_cast<float>(k) * 0.5f); }
    static bool has(const C& c, int32_t k) { return c.containsKey(key(k)); }
    static void del(C& c, int32_t k) { c.remove(key(k), -1.0f); }
    static auto iter(C& c) { return c.entries(); }
    static int32_t id(const C::Entry& e) {
        EXPECT_EQ(e.value, static_cast<float>(e.key->id) * 0.5f);
        return e.key->id;
    }
};

// For tests that aim keys at chosen home slots and rely on the table length, so its type list
// holds only adapters with kSlots true.
template <class A>
class HashContainers : public ::testing::Test {};
using SlotContainers =
    ::testing::Types<ObjectMapA, ObjectSetA, IntMapA, LongMapA, IntSetA, ObjectIntMapA, ObjectFloatMapA>;
TYPED_TEST_SUITE(HashContainers, SlotContainers);

// For tests of behaviour that does not depend on where keys lie, so the ordered map and set join
// the list.
template <class A>
class AllHashContainers : public ::testing::Test {};
using AllContainers = ::testing::Types<ObjectMapA, ObjectSetA, IntMapA, LongMapA, IntSetA, ObjectIntMapA,
                                       ObjectFloatMapA, OrderedMapA, OrderedSetA>;
TYPED_TEST_SUITE(AllHashContainers, AllContainers);

// Walks the whole container once, removing through the iterator the keys for
// which drop(k) is true; returns the keys in the order they were returned.
template <class A, class Drop>
std::vector<int32_t> walk(typename A::C& c, Drop drop) {
    std::vector<int32_t> seen;
    // This is one of the container's two cached iterators. A drop callback must not request
    // another from c, or this one becomes invalid in the middle of the pass.
    auto it = A::iter(c);
    while (it->hasNext()) {
        const int32_t k = A::id(it->next());
        seen.push_back(k);
        if (drop(k)) it->remove();
    }
    return seen;
}

// Does nothing for adapters without kSlots. The discarded branch is not instantiated, so the
// ordered containers need not match the HashTable parameter of expectTableSound().
template <class A>
void expectSound(const typename A::C& c) {
    if constexpr (A::kSlots) expectTableSound(c);
}

}  // namespace

TEST(HashTableSize, CapacitiesGiveTheseTables) {
    struct Case {
        int32_t capacity;
        int32_t length;
        int32_t threshold;
    };
    const Case cases[] = {{0, 2, 1},    {1, 2, 1},    {2, 4, 3},      {3, 4, 3},     {4, 8, 6},
                          {16, 32, 25}, {32, 64, 51}, {51, 64, 51},   {64, 128, 102}, {100, 128, 102},
                          {1000, 2048, 1638}};
    for (const Case& c : cases) {
        EXPECT_EQ(hashTableSize(c.capacity, 0.8f), c.length) << c.capacity;
        ObjectSet<String> set(c.capacity);
        EXPECT_EQ(set.length(), c.length) << c.capacity;
        EXPECT_EQ(set.threshold, c.threshold) << c.capacity;
    }
    EXPECT_EQ(ObjectSet<String>::tableSize(51, 0.8f), 64);
}

// The shift is 64 minus log2(length), which leaves just enough top bits of the product for a slot
// index: 58 for 64 slots, 63 for 2.
TEST(HashTableSize, ShiftAndHomeSlots) {
    ObjectMap<Ref<HKey>, int32_t> m64;  // 64 slots
    EXPECT_EQ(m64.shift, 58);
    struct Case {
        int32_t hash;
        int32_t home;
    };
    // For hash 1 the product is the multiplier itself, whose top byte 0x9E is 10011110 in binary;
    // the first six bits, 100111, give slot 39. The support header's homeOf() has to agree, since
    // the cluster tests choose their keys with it.
    for (const Case& c : {Case{0, 0}, Case{1, 39}, Case{2, 15}, Case{-1, 24}, Case{100, 51}}) {
        EXPECT_EQ(m64.place(key(7, c.hash)), c.home) << c.hash;
        EXPECT_EQ(homeOf(c.hash, 64), c.home) << c.hash;
    }
    ObjectMap<Ref<HKey>, int32_t> m2(0);
    EXPECT_EQ(m2.shift, 63);
    EXPECT_EQ(m2.place(key(1, 1)), 1);
    EXPECT_EQ(m2.place(key(2, 2)), 0);
}

TEST(HashTableSize, Failures) {
    // Returns the message of an ArgumentError, or "no error" if f() finishes, so a check that does
    // not fire shows up as a text mismatch. Other exceptions pass through and fail the test.
    auto message = [](auto&& f) -> std::string {
        try {
            f();
        } catch (const ArgumentError& e) {
            return e.getMessage().toUtf8();
        }
        return "no error";
    };
    EXPECT_EQ(message([] { ObjectMap<String, int32_t> m(-1); }), "capacity must be >= 0: -1");
    // At load 0.8 this capacity needs about 1.34 billion slots, more than 1 << 30. The message
    // names the requested capacity, not the computed length.
    EXPECT_EQ(message([] { ObjectMap<String, int32_t> m(1 << 30); }), "The required capacity is too large: 1073741824");
    EXPECT_EQ(message([] { IntSet s(4, 1.0f); }), "loadFactor must be > 0 and < 1: 1.0");
    EXPECT_EQ(message([] { IntSet s(4, 0.0f); }), "loadFactor must be > 0 and < 1: 0.0");
    // NaN compares false with everything, so a check that only looked for <= 0 or >= 1 would let
    // it pass.
    EXPECT_EQ(message([] { IntSet s(4, std::nanf("")); }), "loadFactor must be > 0 and < 1: NaN");
    EXPECT_EQ(message([] { ObjectSet<String>(4).shrink(-1); }), "maximumCapacity must be >= 0: -1");
    EXPECT_EQ(message([] { IntMap<int32_t>(4).clear(-2); }), "capacity must be >= 0: -2");
    EXPECT_EQ(message([] { ObjectSet<String>(4).ensureCapacity(-10); }), "capacity must be >= 0: -10");
}

// Three keys homed in slot 6 of 8: A in 6, B in 7, C wrapped to 0. The walk
// returns C, A; removing A shifts B to 6 and C to 7. C must not come again.
TYPED_TEST(HashContainers, IteratorRemoveDoesNotReturnAWrappedEntryTwice) {
    using A = TypeParam;
    // Capacity 4 needs 5 slots at load 0.8 and so gets 8. The threshold is 6, so three keys cause
    // no resize that would undo the wrap.
    typename A::C c(4);
    ASSERT_EQ(c.length(), 8);
    const int32_t a = hashWithHome(6, 8, 0), b = hashWithHome(6, 8, 1), k = hashWithHome(6, 8, 2);
    A::put(c, a);
    A::put(c, b);
    A::put(c, k);
    const auto seen = walk<A>(c, [&](int32_t x) { return x == a; });
    // After the removal the iterator has to look at slot 6 again, or B, which has just moved
    // there, would be missed. C then turns up in slot 7, but it was already returned from slot 0.
    EXPECT_EQ(seen, (std::vector<int32_t>{k, a, b}));
    EXPECT_EQ(c.size, 2);
    EXPECT_TRUE(A::has(c, b));
    EXPECT_TRUE(A::has(c, k));
    EXPECT_FALSE(A::has(c, a));
    expectSound<A>(c);
}

// Tiny tables crowded toward their last slots, so that clusters wrap; one pass
// removes a random subset through the iterator: every key comes exactly once,
// the removed ones are gone and every other one is still found.
TYPED_TEST(HashContainers, IteratorRemovalInWrappedClusters) {
    using A = TypeParam;
    // A fixed seed makes a failing trial repeatable.
    std::mt19937 rng(12345);
    // These capacities give 4, 8, 16 and 16 slots, with thresholds 3, 6, 12 and 12.
    for (int32_t capacity : {2, 4, 8, 12}) {
        for (int trial = 0; trial < 300; trial++) {
            typename A::C c(capacity);
            const int32_t length = c.length();
            std::set<int32_t> keys;
            // Below the threshold, so the table keeps its length.
            const int32_t count = std::uniform_int_distribution<int32_t>(1, c.threshold - 1)(rng);
            std::vector<int32_t> used(static_cast<size_t>(length), 0);
            while (static_cast<int32_t>(keys.size()) < count) {
                // Homes in the upper half, most in the last two slots.
                const int32_t low = std::max(length / 2, length - 2 - (trial % 3));
                const int32_t home = std::uniform_int_distribution<int32_t>(low, length - 1)(rng);
                // The counter per home asks for the next integer with that home each time, so
                // every insert adds a new key and the loop ends. With length 8, homes come from
                // slots 6 to 7, 5 to 7 or 4 to 7, depending on the trial.
                keys.insert(hashWithHome(home, length, used[static_cast<size_t>(home)]++));
            }
            for (int32_t k : keys) A::put(c, k);
            ASSERT_EQ(c.length(), length);
            std::set<int32_t> dropped;
            const auto seen = walk<A>(c, [&](int32_t k) {
                if (rng() % 2 == 0) return false;
                dropped.insert(k);
                return true;
            });
            std::set<int32_t> seenSet(seen.begin(), seen.end());
            // Sizes are compared before contents, because the set would hide a key that was
            // returned twice.
            ASSERT_EQ(seen.size(), seenSet.size()) << "a key came twice";
            ASSERT_EQ(seenSet, keys);
            ASSERT_EQ(c.size, static_cast<int32_t>(keys.size() - dropped.size()));
            for (int32_t k : keys) ASSERT_EQ(A::has(c, k), !dropped.count(k)) << k;
            expectSound<A>(c);
        }
    }
}

// Removal by key from every position of a wrapping cluster keeps every other key
// reachable (backward shift, no tombstones).
TYPED_TEST(HashContainers, RemovalByKeyFromEveryClusterPosition) {
    using A = TypeParam;
    for (int32_t capacity : {4, 12}) {
        // A throwaway container supplies the length, 8 or 16, since the homes have to be chosen
        // before the real table is filled.
        const int32_t length = typename A::C(capacity).length();
        // Homes: the last slot twice, the one before it, slot 0, and the last again.
        std::vector<int32_t> keys = {hashWithHome(length - 1, length, 0), hashWithHome(length - 1, length, 1),
                                     hashWithHome(length - 2, length, 0), hashWithHome(0, length, 0),
                                     hashWithHome(length - 1, length, 2)};
        for (size_t gone = 0; gone < keys.size(); gone++) {
            typename A::C c(capacity);
            // With 8 slots the homes are 7, 7, 6, 0, 7, and the keys fill slots 6, 7, 0, 1 and 2
            // as one cluster. Removing the first key empties slot 7, so the entries in 0, 1 and 2
            // each move back by one, the first of them across the end of the table.
            for (int32_t k : keys) A::put(c, k);
            ASSERT_EQ(c.length(), length);
            A::del(c, keys[gone]);
            for (size_t i = 0; i < keys.size(); i++) ASSERT_EQ(A::has(c, keys[i]), i != gone);
            expectSound<A>(c);
        }
    }
}

// Random operations against std::set, with tiny tables that grow, shrink and
// wrap; whole passes remove through the iterator.
TYPED_TEST(AllHashContainers, MatchesTheStandardLibrary) {
    using A = TypeParam;
    std::mt19937 rng(2024);
    for (int round = 0; round < 20; round++) {
        // Capacities 0 to 3 give tables of 2 or 4 slots, so the first few puts already force
        // growth.
        typename A::C c(static_cast<int32_t>(rng() % 4));
        std::set<int32_t> ref;
        const int32_t range = 8 + static_cast<int32_t>(rng() % 60);
        for (int op = 0; op < 600; op++) {
            // Keys run from -range to range, so 0 and negative keys take part. The cast comes
            // before the subtraction to keep the arithmetic signed.
            const int32_t k = static_cast<int32_t>(rng() % static_cast<uint32_t>(2 * range + 1)) - range;
            // Of 16 draws, 6 put, 3 remove and 2 look up; an iterator pass, shrink() and
            // ensureCapacity() get one each. The two forms of clear() run only once in 8 of their
            // draws, so tables have time to fill.
            switch (rng() % 16) {
                case 0: case 1: case 2: case 3: case 4: case 5:
                    A::put(c, k);
                    ref.insert(k);
                    break;
                case 6: case 7: case 8:
                    A::del(c, k);
                    ref.erase(k);
                    break;
                case 9: case 10:
                    ASSERT_EQ(A::has(c, k), ref.count(k) == 1) << k;
                    break;
                case 11: {
                    std::set<int32_t> dropped;
                    const auto seen = walk<A>(c, [&](int32_t x) {
                        if (rng() % 4 != 0) return false;
                        dropped.insert(x);
                        return true;
                    });
                    std::set<int32_t> seenSet(seen.begin(), seen.end());
                    ASSERT_EQ(seen.size(), seenSet.size()) << "a key came twice";
                    ASSERT_EQ(seenSet, ref);
                    // The reference is updated only after the comparison, since the pass must
                    // return the dropped keys as well.
                    for (int32_t x : dropped) ref.erase(x);
                    break;
                }
                case 12:
                    // The requested maximum can be below the current size. The reference set stays
                    // as it is, so shrink() must not lose entries.
                    c.shrink(static_cast<int32_t>(rng() % 8));
                    break;
                case 13:
                    c.ensureCapacity(static_cast<int32_t>(rng() % 20));
                    break;
                case 14:
                    if (rng() % 8 == 0) {
                        c.clear(static_cast<int32_t>(rng() % 6));
                        ref.clear();
                    }
                    break;
                default:
                    if (rng() % 8 == 0) {
                        c.clear();
                        ref.clear();
                    }
                    break;
            }
            ASSERT_EQ(c.size, static_cast<int32_t>(ref.size()));
        }
        // Looks up the whole key range, so a key that wrongly survived is caught as well as one
        // that was lost.
        for (int32_t k = -range; k <= range; k++) ASSERT_EQ(A::has(c, k), ref.count(k) == 1) << k;
        expectSound<A>(c);
    }
}

// A container hands out two iterators in turn, and each request invalidates the one before it.
// That is why a loop nested two deep over the same container fails with an exception and does not
// silently share a position.
TYPED_TEST(AllHashContainers, ReusableIterators) {
    using A = TypeParam;
    typename A::C c;
    A::put(c, 1);
    A::put(c, 2);
    auto first = A::iter(c);
    auto second = A::iter(c);
    EXPECT_NE(first.get(), second.get());
    try {
        first->hasNext();
        ADD_FAILURE() << "no error";
    } catch (const RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage(), u"#iterator() cannot be used nested.");
    }
    EXPECT_THROW(first->next(), RuvRuntimeException);
    second->next();
    auto third = A::iter(c);  // the first again, reset
    EXPECT_EQ(third.get(), first.get());
    // walk() requests the other cached iterator, so the third is no longer valid after this line.
    EXPECT_EQ(walk<A>(c, [](int32_t) { return false; }).size(), 2u);

    // At the end, next() fails with a no-such-element error before the nested check.
    auto done = A::iter(c);
    while (done->hasNext()) done->next();
    // This request invalidates done, which is already at its end, so both errors would apply to
    // the next call.
    A::iter(c);
    EXPECT_THROW(done->next(), NoSuchElementError);

    // With the switch on, every request makes a new, valid iterator.
    Collections::allocateIterators = true;
    auto x = A::iter(c);
    auto y = A::iter(c);
    // The switch is static and so shared by every test. It goes back off before the checks; left
    // on, it would also make the allocation test fail.
    Collections::allocateIterators = false;
    EXPECT_NE(x.get(), y.get());
    EXPECT_TRUE(x->hasNext());
    EXPECT_TRUE(y->hasNext());
}

TYPED_TEST(AllHashContainers, RemoveNeedsNext) {
    using A = TypeParam;
    typename A::C c;
    A::put(c, 3);
    A::put(c, 4);
    auto it = A::iter(c);
    try {
        it->remove();
        ADD_FAILURE() << "no error";
    } catch (const StateError& e) {
        EXPECT_EQ(e.getMessage(), u"next must be called before remove.");
    }
    it->next();
    it->remove();
    // remove() uses up the position set by next(), so one next() allows one removal.
    EXPECT_THROW(it->remove(), StateError);
    EXPECT_EQ(c.size, 1);
    // Removing everything during one pass leaves the container empty.
    walk<A>(c, [](int32_t) { return true; });
    EXPECT_EQ(c.size, 0);
}

// Only iteration is measured here. A::has() would build a fresh HKey for the object-keyed
// containers and spoil the count.
TYPED_TEST(AllHashContainers, CachedIterationAndLookupsAllocateNothing) {
    using A = TypeParam;
    typename A::C c;
    for (int32_t k = -20; k <= 20; k++) A::put(c, k);
    // One warm-up pass is not enough, because requests alternate between the two iterators. The
    // walks also fill a vector, so they have to stay ahead of the scope.
    walk<A>(c, [](int32_t) { return false; });  // warm-up: both cached iterators exist
    walk<A>(c, [](int32_t) { return false; });
    ruv::test::AllocScope scope;
    int64_t sum = 0;
    for (int pass = 0; pass < 3; pass++) {
        auto it = A::iter(c);
        while (it->hasNext()) sum += A::id(it->next());
        for (auto&& e : A::iter(c)) sum += A::id(e);
    }
    EXPECT_EQ(scope.count(), 0);
    // Keys -20 to 20 cancel out, so a skipped or repeated nonzero key would usually leave a
    // remainder.
    EXPECT_EQ(sum, 0);
}

// The strings and the first entries are made before the scope opens, so the count covers only the
// lookups and the in-place increment.
TEST(HashTableLookups, AllocateNothing) {
    ObjectMap<String, int32_t> map;
    IntMap<int32_t> ints;
    ObjectIntMap<String> counts;
    const String a(u"alpha"), b(u"beta");
    map.put(a, 1);
    ints.put(7, 1);
    counts.put(a, 1);
    ruv::test::AllocScope scope;
    int32_t sum = 0;
    for (int i = 0; i < 100; i++) {
        sum += map.get(a) + map.get(b, 5) + (map.containsKey(b) ? 1 : 0);
        sum += ints.get(7) + ints.get(8, 3);
        // The key is already present, so the increment updates its value and needs no new entry.
        sum += counts.getAndIncrement(a, 0, 1) + counts.get(b, 2);
    }
    EXPECT_EQ(scope.count(), 0);
    EXPECT_GT(sum, 0);
}

// Keys without a null of their own (plain values) mark their slots apart.
TEST(HashTableValueKeys, PlainValueKeysWork) {
    ObjectMap<int32_t, String> map(2);
    std::map<int32_t, String> ref;
    std::mt19937 rng(7);
    for (int op = 0; op < 2000; op++) {
        // Draws from -20 to 20, so 0 comes up as an ordinary key next to the negative ones.
        const int32_t k = static_cast<int32_t>(rng() % 41) - 20;
        if (rng() % 3 == 0) {
            map.remove(k);
            ref.erase(k);
        } else {
            map.put(k, num::toString(k));
            ref[k] = num::toString(k);
        }
        ASSERT_EQ(map.size, static_cast<int32_t>(ref.size()));
    }
    // The stored values are never null, so a null String from get() can only mean that the key is
    // absent.
    for (int32_t k = -20; k <= 20; k++) EXPECT_EQ(map.get(k), ref.count(k) ? ref[k] : String()) << k;
    expectTableSound(map);
    ObjectSet<int32_t> set = ObjectSet<int32_t>::with({0, 5, -3});
    EXPECT_TRUE(set.contains(0));
    EXPECT_EQ(set.size, 3);
}

}  // namespace test_hash_tables
