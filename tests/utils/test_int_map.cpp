// IntMap: the key 0 kept apart, extreme and negative keys, value searches, text,
// hash code and equality.

#include "engine/utils/IntMap.h"
#include "tests/utils/test_hash_tables_support.h"

#include <gtest/gtest.h>

#include <climits>

namespace test_int_map {

using namespace ruv;
using namespace ruv::utils;
using namespace ruv::utils::test;

// In the key table 0 means an empty slot, so the entry for key 0 is held outside it. The table
// therefore stays all zeros after the put, while size still counts the entry.
TEST(IntMap, KeyZeroLivesApart) {
    IntMap<String> map;
    EXPECT_EQ(map.put(0, u"v"), String());
    EXPECT_EQ(map.size, 1);
    for (int32_t k : map.keyTable) EXPECT_EQ(k, 0);
    EXPECT_EQ(map.get(0), u"v");
    EXPECT_EQ(map.put(0, u"w"), u"v");
    EXPECT_EQ(map.size, 1);
    map.put(5, u"five");
    // The reference points into the map's cached iterator, which outlives the temporary handle
    // returned by entries(). Key 0 comes before the slots.
    auto& first = map.entries()->next();
    EXPECT_EQ(first.key, 0);
    EXPECT_EQ(first.value, u"w");

    // A null value is still an entry: get() returns the null and not the default.
    map.put(0, String());
    EXPECT_TRUE(map.containsKey(0));
    EXPECT_EQ(map.get(0, u"d"), String());
    EXPECT_TRUE(map.containsValue(String(), false));
    EXPECT_EQ(map.remove(0), String());
    // Both removals return null, so only the size check shows that the second one found nothing.
    EXPECT_EQ(map.remove(0), String());
    EXPECT_EQ(map.size, 1);
    EXPECT_EQ(map.get(0, u"d"), u"d");
    EXPECT_FALSE(map.containsValue(String(), false));
}

// With 64 slots the threshold is 51. Key 0 and keys 1 to 49 make 50 entries; the next put reaches
// 51 and doubles the table, although only 50 keys occupy slots.
TEST(IntMap, KeyZeroCountsTowardGrowth) {
    IntMap<int32_t> map;
    map.put(0, 1);
    for (int32_t k = 1; k <= 49; k++) map.put(k, k);
    EXPECT_EQ(map.length(), 64);
    map.put(50, 50);  // size reaches 51
    EXPECT_EQ(map.length(), 128);
}

TEST(IntMap, AnyKeyIsFound) {
    IntMap<int32_t> map(4);
    // Mixes the int limits with multiples of 64, which share their low bits and would collide if
    // the home slot came from those. No k / 2 equals the default -99.
    const int32_t keys[] = {INT_MIN, INT_MAX, -1, 1, 64, 128, -64, 1 << 20, (1 << 20) + 64, 7};
    for (int32_t k : keys) map.put(k, k / 2);
    for (int32_t k : keys) EXPECT_EQ(map.get(k, -99), k / 2) << k;
    for (size_t gone = 0; gone < std::size(keys); gone++) {
        // Each removal starts from a fresh copy, so every key is taken out of the full table.
        IntMap<int32_t> copy(map);
        copy.remove(keys[gone]);
        for (size_t i = 0; i < std::size(keys); i++) EXPECT_EQ(copy.containsKey(keys[i]), i != gone);
        expectTableSound(copy);
    }
}

TEST(IntMap, FindKey) {
    IntMap<Ref<HKey>> map(4);
    const Ref<HKey> v = key(1);
    map.put(0, v);
    EXPECT_EQ(map.findKey(v, true, -1), 0);
    EXPECT_EQ(map.findKey(key(2), true, -1), -1);
    EXPECT_EQ(map.findKey(key(1), false, -1), 0);
    map.remove(0);
    // Capacity 4 gives 8 slots, and each key is alone at its home, so the slots are exactly 1 and
    // 6.
    const int32_t low = hashWithHome(1, 8), high = hashWithHome(6, 8);
    map.put(low, key(1));
    map.put(high, key(1));
    EXPECT_EQ(map.findKey(key(1), false, -1), high);  // the higher slot
    EXPECT_TRUE(map.containsValue(key(1), false));
    EXPECT_FALSE(map.containsValue(key(1), true));
}

TEST(IntMap, TextHashAndEquality) {
    IntMap<String> map(4);
    EXPECT_EQ(map.toString(), u"[]");
    map.put(hashWithHome(2, 8), u"a");
    map.put(hashWithHome(6, 8), String());
    map.put(0, u"z");
    // Key 0 is printed first, then the slots from the highest down, so slot 6 comes before slot 2.
    EXPECT_EQ(map.toString(), String(u"[0=z, ") + num::toString(hashWithHome(6, 8)) + u"=null, " +
                                  num::toString(hashWithHome(2, 8)) + u"=a]");

    IntMap<Ref<HKey>> seven;
    seven.put(7, nullptr);
    // The size 1 plus 7 * 31; the null value adds nothing.
    EXPECT_EQ(seven.hashCode(), 1 + 7 * 31);

    // Very different capacities give different tables, so equality and hash code cannot depend on
    // slot order.
    IntMap<String> a(2), b(300);
    for (auto* m : {&a, &b}) {
        m->put(0, u"zero");
        m->put(-5, String());
        m->put(9, u"nine");
    }
    EXPECT_TRUE(a.equals(&b));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    EXPECT_TRUE(a.equalsIdentity(&b));
    b.put(0, String());
    EXPECT_FALSE(a.equals(&b));
    b.put(0, u"zero");
    // The sizes match again, and get(-5) is null in both maps. Only telling a null value from an
    // absent key shows the difference.
    b.remove(-5);
    b.put(-6, String());
    EXPECT_FALSE(a.equals(&b));
    IntMap<String> noZero;
    noZero.put(-5, String());
    noZero.put(9, u"nine");
    noZero.put(3, u"x");
    EXPECT_FALSE(a.equals(&noZero));

    auto self = make<IntMap<Ref<Object>>>();
    self->put(1, self);
    EXPECT_EQ(self->toString(), u"[1=(this)]");
    // Drops the map's reference to itself before the handle goes away.
    self->clear();
}

TEST(IntMap, PutAllClearAndIteratorArrays) {
    IntMap<int32_t> a, b;
    b.put(0, 1);
    b.put(3, 4);
    a.putAll(b);
    EXPECT_TRUE(a.equals(&b));
    auto keys = a.keys();
    // Moves past key 0, so toArray() below collects only what is left.
    EXPECT_EQ(keys->next(), 0);
    IntArray rest = keys->toArray();
    EXPECT_EQ(rest.size, 1);
    EXPECT_EQ(rest.get(0), 3);
    auto values = a.values();
    EXPECT_EQ(values->toArray().size, 2);

    // Capacity 1 replaces the default table with one of 2 slots.
    a.clear(1);
    EXPECT_EQ(a.size, 0);
    EXPECT_FALSE(a.containsKey(0));
    EXPECT_EQ(a.length(), 2);
    b.clear();
    EXPECT_FALSE(b.hasZeroValue);
    EXPECT_EQ(b.size, 0);
}

TEST(IntMap, IteratorRemovesKeyZero) {
    IntMap<int32_t> map;
    map.put(0, 1);
    map.put(4, 2);
    auto it = map.entries();
    EXPECT_EQ(it->next().key, 0);
    it->remove();
    EXPECT_FALSE(map.containsKey(0));
    EXPECT_EQ(map.size, 1);
    EXPECT_THROW(it->remove(), StateError);
    EXPECT_EQ(it->next().key, 4);

    // The key 0 removed behind the iterator's back.
    map.put(0, 1);
    auto again = map.entries();
    // Stops on key 0, which comes first, so the removal below takes away the iterator's current
    // entry.
    again->next();
    map.remove(0);
    EXPECT_THROW(again->remove(), StateError);
}

}  // namespace test_int_map
