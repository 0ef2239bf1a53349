// IntSet: the key 0 apart, first(), bulk adds, text, hash code and equality.

#include "engine/utils/IntSet.h"
#include "tests/utils/test_hash_tables_support.h"

#include <gtest/gtest.h>

namespace test_int_set {

using namespace ruv;
using namespace ruv::utils;
using namespace ruv::utils::test;

TEST(IntSet, AddRemoveAndKeyZero) {
    IntSet set;
    EXPECT_TRUE(set.add(0));
    EXPECT_FALSE(set.add(0));
    EXPECT_TRUE(set.add(-3));
    EXPECT_FALSE(set.add(-3));
    EXPECT_EQ(set.size, 2);
    EXPECT_TRUE(set.contains(0));
    // Key 0 leads the text because it is kept apart from the slots.
    EXPECT_EQ(set.toString(), u"[0, -3]");
    EXPECT_TRUE(set.remove(0));
    EXPECT_FALSE(set.remove(0));
    EXPECT_FALSE(set.remove(99));
    EXPECT_EQ(set.size, 1);
    EXPECT_EQ(IntSet::with({0}).toString(), u"[0]");
    EXPECT_EQ(IntSet().toString(), u"[]");
}

TEST(IntSet, First) {
    // Key 0 wins over any key in the table.
    EXPECT_EQ(IntSet::with({9, 0}).first(), 0);
    const int32_t low = hashWithHome(1, 8), high = hashWithHome(6, 8);
    IntSet set(4);
    set.add(high);
    set.add(low);
    // first() searches from slot 0 upward, so low is found although high was added first. The text
    // at the end of the test runs the other way, from the highest slot down.
    EXPECT_EQ(set.first(), low);
    try {
        IntSet().first();
        ADD_FAILURE();
    } catch (const StateError& e) {
        EXPECT_EQ(e.getMessage(), u"IntSet is empty.");
    }
    EXPECT_EQ(set.toString(), String(u"[") + num::toString(high) + u", " + num::toString(low) + u"]");
}

TEST(IntSet, BulkAdds) {
    IntArray array;
    array.add(1);
    array.add(2);
    array.add(3);
    IntSet set;
    try {
        set.addAll(array, 1, 3);
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"offset + length must be <= size: 1 + 3 <= 3");
    }
    // The range is checked before anything is added, so the failed call leaves the set empty.
    EXPECT_EQ(set.size, 0);
    set.addAll(array, 1, 2);
    EXPECT_EQ(set.size, 2);
    EXPECT_FALSE(set.contains(1));
    set.addAll(array);
    // The set held 1, 2 and 3, so 0 and 4 bring it to 5.
    set.addAll({0, 4});
    EXPECT_EQ(set.size, 5);
    const int32_t raw[] = {7, 8};
    // The span overload adds as it goes: raw[1], which is 8, is already in the set when index 2
    // fails.
    EXPECT_THROW(set.addAll(std::span<const int32_t>(raw), 1, 2), IndexError);
    EXPECT_TRUE(set.contains(8));
    IntSet other = IntSet::with({0, 100});
    set.addAll(other);
    // 8 and 100 are new and 0 is a duplicate, so 5 becomes 7.
    EXPECT_EQ(set.size, 7);
}

TEST(IntSet, HashCodeAndEquality) {
    IntSet a(2), b(200);
    for (IntSet* s : {&a, &b}) s->addAll({0, 5, -9, 12});
    EXPECT_TRUE(a.equals(&b));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    // The size plus the sum of the keys, 12 in all. Key 0 counts only through the size.
    EXPECT_EQ(a.hashCode(), 4 + 5 - 9 + 12);
    b.remove(0);
    // Restores the size to 4, so equals() has to notice that key 0 is missing.
    b.add(1);
    EXPECT_FALSE(a.equals(&b));
    IntSet copy(a);
    EXPECT_TRUE(copy.equals(&a));
    // The copy keeps the same slot layout, not just the same keys.
    EXPECT_EQ(copy.keyTable, a.keyTable);
}

TEST(IntSet, Iterator) {
    IntSet set = IntSet::with({0, 4, 2});
    auto it = set.iterator();
    EXPECT_EQ(it->next(), 0);
    it->remove();
    EXPECT_THROW(it->remove(), StateError);
    // Collects the two remaining keys and leaves the iterator at its end, without removing
    // anything from the set.
    IntArray rest = it->toArray();
    EXPECT_EQ(rest.size, 2);
    EXPECT_FALSE(it->hasNext());
    EXPECT_EQ(set.size, 2);
    int32_t sum = 0;
    for (int32_t k : set) sum += k;
    EXPECT_EQ(sum, 6);
}

}  // namespace test_int_set
