// ObjectSet: adding, bulk adds with their range checks, first(), text, equality.

#include "engine/utils/ObjectSet.h"
#include "engine/utils/OrderedSet.h"
#include "tests/utils/test_hash_tables_support.h"

#include <gtest/gtest.h>

namespace test_object_set {

using namespace ruv;
using namespace ruv::utils;
using namespace ruv::utils::test;

TEST(ObjectSet, AddKeepsTheStoredKey) {
    ObjectSet<Ref<HKey>> set;
    // Two separate objects that are equal as keys. The second is refused and the first stays
    // stored, so get(second) hands back first, and removal finds it by equality as well.
    const Ref<HKey> first = key(1), second = key(1);
    EXPECT_TRUE(set.add(first));
    EXPECT_FALSE(set.add(second));
    EXPECT_EQ(set.size, 1);
    EXPECT_EQ(set.get(second), first);
    EXPECT_EQ(set.get(key(2)), nullptr);
    EXPECT_TRUE(set.remove(second));
    EXPECT_FALSE(set.remove(second));
    try {
        set.add(Ref<HKey>());
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"key cannot be null.");
    }
}

TEST(ObjectSet, BulkAdds) {
    ObjectSet<String> set;
    const String items[] = {u"a", u"b", u"c"};
    EXPECT_TRUE(set.addAll(std::span<const String>(items), 0, 3));
    // Offset 1 and length 2 cover b and c, both already present, so the result is false. The
    // result tells whether the set grew: in the next call c is old but d is new, which is enough
    // for true.
    EXPECT_FALSE(set.addAll(std::span<const String>(items), 1, 2));
    EXPECT_TRUE(set.addAll({u"c", u"d"}));
    EXPECT_EQ(set.size, 4);

    Array<String> array;
    array.add(String(u"x"), String(u"y"), String(u"z"));
    try {
        // The range is checked against the array before anything is added: 1 + 3 is 4, more than
        // the size 3, so the set still holds 4 keys afterwards.
        set.addAll(array, 1, 3);
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"offset + length must be <= size: 1 + 3 <= 3");
    }
    EXPECT_EQ(set.size, 4);
    set.addAll(array, 1, 2);
    EXPECT_TRUE(set.contains(u"y") && set.contains(u"z") && !set.contains(u"x"));

    // A null element fails there; the ones before it stay added.
    const String withNull[] = {u"p", String(), u"q"};
    EXPECT_THROW(set.addAll(std::span<const String>(withNull), 0, 3), ArgumentError);
    EXPECT_TRUE(set.contains(u"p"));
    EXPECT_FALSE(set.contains(u"q"));
    // Outside the plain array: an index error, not a read past its end.
    EXPECT_THROW(set.addAll(std::span<const String>(items), 2, 2), IndexError);

    ObjectSet<String> other = ObjectSet<String>::with({u"a", u"new"});
    set.addAll(other);
    EXPECT_TRUE(set.contains(u"new"));
    // Adding a set to itself changes nothing. The 8 keys are a, b, c, d, then y and z, then p from
    // the failed bulk add, then new.
    set.addAll(set);
    EXPECT_EQ(set.size, 8);
}

TEST(ObjectSet, FirstIsTheLowestSlot) {
    ObjectSet<Ref<HKey>> set(4);  // 8 slots
    EXPECT_THROW(set.first(), StateError);
    try {
        set.first();
    } catch (const StateError& e) {
        EXPECT_EQ(e.getMessage(), u"ObjectSet is empty.");
    }
    set.add(key(1, hashWithHome(5, 8)));
    set.add(key(2, hashWithHome(2, 8)));
    // Key 1 sits in slot 5 and key 2 in slot 2. first() takes the lowest used slot, while the text
    // below runs from the highest slot down, so the two disagree about which key comes first.
    EXPECT_EQ(set.first()->id, 2);
    EXPECT_EQ(set.toString(), u"{1, 2}");  // slot 5 first
    // Giving a separator also drops the braces, so an empty set then has empty text.
    EXPECT_EQ(set.toString(String(u"|")), u"1|2");
    EXPECT_EQ(ObjectSet<String>().toString(), u"{}");
    EXPECT_EQ(ObjectSet<String>().toString(String(u"|")), u"");
}

TEST(ObjectSet, EqualityIgnoresCapacityAndOrder) {
    ObjectSet<String> a(2), b(500);
    OrderedSet<String> ordered;
    for (const char16_t* s : {u"k", u"l", u"m"}) {
        a.add(s);
        b.add(s);
    }
    for (const char16_t* s : {u"m", u"k", u"l"}) ordered.add(s);
    EXPECT_TRUE(a.equals(&b));
    EXPECT_EQ(a.hashCode(), b.hashCode());
    // The hash is the size plus the sum of the key hashes. A sum does not depend on slots, so
    // tables of different capacity agree.
    EXPECT_EQ(a.hashCode(), 3 + String(u"k").hashCode() + String(u"l").hashCode() + String(u"m").hashCode());
    EXPECT_TRUE(a.equals(&ordered));
    EXPECT_TRUE(ordered.equals(&a));
    // Both sets still hold 3 keys after this exchange, so equality has to compare the keys and not
    // just the sizes.
    b.remove(u"m");
    b.add(u"n");
    EXPECT_FALSE(a.equals(&b));
    EXPECT_TRUE(a.equals(&a));

    ObjectSet<String> copy(a);
    EXPECT_EQ(copy.keyTable, a.keyTable);
    EXPECT_TRUE(copy.equals(&a));
}

TEST(ObjectSet, IteratorArrays) {
    ObjectSet<String> set = ObjectSet<String>::with({u"a", u"b", u"c"});
    auto it = set.iterator();
    it->next();
    // toArray collects what the iterator has not yet returned and uses it up: one key is gone
    // after next(), two are left.
    Array<String> rest = it->toArray();
    EXPECT_EQ(rest.size, 2);
    EXPECT_FALSE(it->hasNext());
}

}  // namespace test_object_set
