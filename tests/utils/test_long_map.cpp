// LongMap: 64-bit keys hashed as key ^ (key >>> 32), the key 0 apart.

#include "engine/utils/LongMap.h"
#include "tests/utils/test_hash_tables_support.h"

#include <gtest/gtest.h>

#include <climits>

namespace test_long_map {

using namespace ruv;
using namespace ruv::utils;
using namespace ruv::utils::test;

TEST(LongMap, KeysDifferingInTheHighHalfAreDistinct) {
    LongMap<String> map(2);
    map.put(1, u"one");
    // 2^32 + 1 has the same low 32 bits as key 1, so the two stay apart only if whole keys are
    // compared.
    map.put(4294967297LL, u"big");
    map.put(INT64_MIN, u"min");
    map.put(INT64_MAX, u"max");
    map.put(0, u"zero");
    EXPECT_EQ(map.size, 5);
    EXPECT_EQ(map.get(1), u"one");
    EXPECT_EQ(map.get(4294967297LL), u"big");
    EXPECT_EQ(map.get(INT64_MIN), u"min");
    EXPECT_EQ(map.get(INT64_MAX), u"max");
    // 2^32 is absent but shares its low half with the stored key 0, so cutting it to 32 bits would
    // wrongly find "zero".
    EXPECT_EQ(map.get(4294967296LL, u"none"), u"none");
    EXPECT_EQ(map.findKey(String(u"big"), false, -1), 4294967297LL);
    expectTableSound(map);
    EXPECT_EQ(map.remove(4294967297LL), u"big");
    EXPECT_EQ(map.get(1), u"one");
}

TEST(LongMap, HomeSlotUsesTheFoldedHash) {
    LongMap<int32_t> map;  // 64 slots
    const int64_t k = (int64_t{5} << 32) | 9;
    // The high half is 5 and the low half 9, so the fold leaves 9 ^ 5 = 12 in the low 32 bits.
    EXPECT_EQ(map.place(k), homeOf(k ^ 5, 64));
}

TEST(LongMap, TextAndHashCode) {
    LongMap<Ref<HKey>> map;
    EXPECT_EQ(map.toString(), u"[]");
    // The low 32 bits of (2^32 + 1) x 31 are 31, so the hash checked below is 1 + 31 = 32.
    map.put(4294967297LL, nullptr);
    EXPECT_EQ(map.toString(), u"[4294967297=null]");
    // key x 31 in 64 bits, its low 32 bits added.
    EXPECT_EQ(map.hashCode(), num::wadd(1, num::l2i(4294967297LL * 31)));
    map.put(0, key(3));
    EXPECT_EQ(map.toString(), u"[0=3, 4294967297=null]");

    LongMap<Ref<HKey>> other(map);
    EXPECT_TRUE(other.equals(&map));
    EXPECT_TRUE(other.equalsIdentity(&map));
    other.put(0, key(3));
    EXPECT_TRUE(other.equals(&map));
    EXPECT_FALSE(other.equalsIdentity(&map));

    LongMap<int32_t> keys;
    keys.put(-7, 1);
    keys.put(0, 2);
    LongArray array = keys.keys()->toArray();
    EXPECT_EQ(array.size, 2);
    // Key 0 comes out first although it was put second.
    EXPECT_EQ(array.get(0), 0);
    EXPECT_EQ(array.get(1), -7);
}

}  // namespace test_long_map
