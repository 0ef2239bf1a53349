// ObjectIntMap and ObjectFloatMap: defaults, counters, value searches (exact and
// with a tolerance), text and equality.

#include "engine/utils/ObjectFloatMap.h"
#include "engine/utils/ObjectIntMap.h"
#include "tests/utils/test_hash_tables_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace test_primitive_maps {

using namespace ruv;
using namespace ruv::utils;
using namespace ruv::utils::test;

// A missing key yields the caller's default and is not added by the lookup, so the size stays 0
// until the first write.
TEST(ObjectIntMap, DefaultsAndCounters) {
    ObjectIntMap<String> map;
    EXPECT_EQ(map.get(u"k", 7), 7);
    EXPECT_EQ(map.size, 0);
    // getAndIncrement returns the old value, or the default for a new key, and stores that plus
    // the increment: 0 comes back and 1 is stored.
    EXPECT_EQ(map.getAndIncrement(u"k", 0, 1), 0);
    EXPECT_EQ(map.get(u"k", 0), 1);
    EXPECT_EQ(map.getAndIncrement(u"k", 0, 1), 1);
    EXPECT_EQ(map.get(u"k", 0), 2);
    EXPECT_EQ(map.put(u"p", 5, -1), -1);
    // put returns the value it replaced; the default comes back only for a new key.
    EXPECT_EQ(map.put(u"p", 6, -1), 5);
    EXPECT_EQ(map.remove(u"absent", -1), -1);
    EXPECT_EQ(map.size, 2);
    EXPECT_EQ(map.remove(u"p", -1), 6);
    map.put(u"w", INT32_MAX);
    EXPECT_EQ(map.getAndIncrement(u"w", 0, 1), INT32_MAX);
    EXPECT_EQ(map.get(u"w", 0), INT32_MIN);  // wraps
    EXPECT_THROW(map.getAndIncrement(String(), 0, 1), ArgumentError);
    EXPECT_THROW(map.get(String(), 0), ArgumentError);
}

TEST(ObjectIntMap, ValueSearches) {
    ObjectIntMap<Ref<HKey>> map(4);  // 8 slots
    EXPECT_FALSE(map.containsValue(0));
    map.put(key(1, hashWithHome(1, 8)), 3);
    map.put(key(2, hashWithHome(6, 8)), 3);
    map.put(key(3, hashWithHome(4, 8)), 0);
    // Keys 1 and 2 both hold 3, with home slots 1 and 6, and the search meets slot 6 first.
    EXPECT_EQ(map.findKey(3)->id, 2);  // the higher slot
    EXPECT_EQ(map.findKey(9), nullptr);
    EXPECT_TRUE(map.containsValue(0));
    map.clear();
    // The numbers stay in the value table, but no key holds them.
    EXPECT_FALSE(map.containsValue(3));
    EXPECT_FALSE(map.containsValue(0));
}

TEST(ObjectIntMap, EqualityTellsAStoredZeroFromAbsence) {
    ObjectIntMap<String> a, b, c;
    a.put(u"a", 0);
    b.put(u"b", 0);
    // Both maps have one entry, and get(key, 0) would answer 0 for the other's key too, so equals
    // has to tell a missing key from a stored 0.
    EXPECT_FALSE(a.equals(&b));
    c.put(u"a", 0);
    EXPECT_TRUE(a.equals(&c));
    EXPECT_EQ(a.hashCode(), c.hashCode());
    // Entry count plus key hash plus value: 1 + 97 + 0 = 98.
    EXPECT_EQ(a.hashCode(), 1 + String(u"a").hashCode());
    c.put(u"a", 1);
    EXPECT_FALSE(a.equals(&c));
}

TEST(ObjectIntMap, TextAndIterators) {
    ObjectIntMap<String> map;
    EXPECT_EQ(map.toString(), u"{}");
    EXPECT_EQ(map.toString(String(u", ")), u"");
    map.put(u"a", 1);
    EXPECT_EQ(map.toString(), u"{a=1}");
    EXPECT_EQ(map.toString(String(u";")), u"a=1");
    map.put(u"b", 2);
    // Either entry may come first; "a=1" and "b=2" both have three characters.
    EXPECT_EQ(map.entries()->next().toString().length(), 3);
    IntArray values = map.values()->toArray();
    EXPECT_EQ(values.size, 2);
    EXPECT_EQ(values.get(0) + values.get(1), 3);
    EXPECT_EQ(map.keys()->toArray().size, 2);
    ObjectIntMap<String> copy(map);
    EXPECT_TRUE(copy.equals(&map));
    copy.putAll(map);
    EXPECT_EQ(copy.size, 2);
    auto first = map.entries();
    // A second request for entries makes the iterator from the first one invalid, so even hasNext
    // throws on it.
    map.entries();
    EXPECT_THROW(first->hasNext(), RuvRuntimeException);
}

TEST(ObjectFloatMap, ValueSearches) {
    ObjectFloatMap<String> map;
    map.put(u"nan", std::nanf(""));
    // NaN equals nothing, itself included, and its difference from any number is NaN, which passes
    // no tolerance test.
    EXPECT_FALSE(map.containsValue(std::nanf("")));
    EXPECT_FALSE(map.containsValue(std::nanf(""), 1.0f));
    map.put(u"x", 0.12f);
    // The distance is about 0.02, inside 0.05 but outside 0.01.
    EXPECT_TRUE(map.containsValue(0.1f, 0.05f));
    EXPECT_FALSE(map.containsValue(0.1f, 0.01f));
    EXPECT_EQ(map.findKey(0.1f, 0.05f), u"x");
    map.put(u"zero", 0.0f);
    // Values compare as numbers, so -0.0f finds 0.0f.
    EXPECT_EQ(map.findKey(-0.0f), u"zero");
    EXPECT_EQ(map.findKey(5.0f), String());
    // A map holding a NaN equals only itself.
    ObjectFloatMap<String> copy(map);
    EXPECT_FALSE(copy.equals(&map));
    EXPECT_TRUE(map.equals(&map));
}

TEST(ObjectFloatMap, NumbersAndText) {
    ObjectFloatMap<String> map;
    EXPECT_EQ(map.getAndIncrement(u"t", 0.5f, 0.25f), 0.5f);
    EXPECT_EQ(map.get(u"t", 0.0f), 0.75f);
    EXPECT_EQ(map.put(u"u", 1.0f, -1.0f), -1.0f);
    EXPECT_EQ(map.remove(u"t", 9.0f), 0.75f);
    EXPECT_EQ(map.toString(), u"{u=1.0}");
    // 1 + 117 + 1065353216: the float enters the hash by its bit pattern, not its numeric value.
    EXPECT_EQ(map.hashCode(), 1 + String(u"u").hashCode() + num::floatToRawIntBits(1.0f));
    FloatArray values = map.values()->toArray();
    EXPECT_EQ(values.size, 1);
    EXPECT_EQ(values.get(0), 1.0f);
}

}  // namespace test_primitive_maps
