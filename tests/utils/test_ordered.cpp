// OrderedMap and OrderedSet: insertion order, positional operations, ordered
// iterators, and add(key, index) with checked positions.

#include "engine/utils/OrderedMap.h"
#include "engine/utils/OrderedSet.h"
#include "tests/utils/test_hash_tables_support.h"

#include <gtest/gtest.h>

namespace test_ordered {

using namespace ruv;
using namespace ruv::utils;
using namespace ruv::utils::test;

namespace {
// The keys go in as c, a, b, so insertion order differs from alphabetical order and a sorted
// result would not pass for a correct one.
OrderedMap<String, int32_t> cab() {
    OrderedMap<String, int32_t> map;
    map.put(u"c", 1);
    map.put(u"a", 2);
    map.put(u"b", 3);
    return map;
}
std::u16string keysOf(OrderedMap<String, int32_t>& map) {
    std::u16string s;
    for (auto& e : map) s += e.key.view();
    return s;
}
std::u16string itemsOf(OrderedSet<String>& set) {
    std::u16string s;
    for (const String& k : set) s += k.view();
    return s;
}
}  // namespace

TEST(OrderedMap, KeepsInsertionOrder) {
    auto map = cab();
    EXPECT_EQ(map.toString(), u"{c=1, a=2, b=3}");
    EXPECT_EQ(map.toString(String(u" ")), u"c=1 a=2 b=3");
    // Putting a key that is already present replaces its value but keeps its position, so a stays
    // in the middle.
    map.put(u"a", 9);
    EXPECT_EQ(map.toString(), u"{c=1, a=9, b=3}");
    // removeIndex returns the value of the removed entry, here the 1 of c. Removing an absent key
    // by name is no error and gives 0, while a position outside the list throws.
    EXPECT_EQ(map.removeIndex(0), 1);
    EXPECT_EQ(map.remove(u"x"), 0);
    EXPECT_EQ(keysOf(map), u"ab");
    EXPECT_THROW(map.removeIndex(2), IndexError);
    EXPECT_THROW(map.removeIndex(-1), IndexError);
    EXPECT_EQ(map.size, 2);

    OrderedMap<String, int32_t> copy(map);
    // The copy has its own key order, so a key added to it does not show up in the source.
    copy.put(u"z", 0);
    EXPECT_EQ(keysOf(copy), u"abz");
    EXPECT_EQ(keysOf(map), u"ab");
    map.clear();
    EXPECT_EQ(map.orderedKeys().size, 0);
    EXPECT_EQ(map.toString(), u"{}");
}

TEST(OrderedMap, Alter) {
    auto map = cab();
    // alter renames a key in place: the position and the value 2 both stay.
    EXPECT_TRUE(map.alter(u"a", u"x"));
    EXPECT_EQ(map.toString(), u"{c=1, x=2, b=3}");
    // The new name must not be in the map yet and the old one must be; otherwise the result is
    // false and nothing changes. alterIndex likewise answers false for a bad position, where
    // removeIndex throws.
    EXPECT_FALSE(map.alter(u"x", u"b"));
    EXPECT_FALSE(map.alter(u"nope", u"y"));
    EXPECT_FALSE(map.alterIndex(3, u"y"));
    EXPECT_FALSE(map.alterIndex(-1, u"y"));
    EXPECT_TRUE(map.alterIndex(0, u"y"));
    EXPECT_EQ(map.toString(), u"{y=1, x=2, b=3}");
    EXPECT_FALSE(map.containsKey(u"c"));
}

TEST(OrderedMap, IteratorsRemoveAndContinue) {
    auto map = cab();
    auto keys = map.keys();
    EXPECT_EQ(keys->next(), u"c");
    // The removal shifts the later keys down by one, so the iterator must step back with them.
    // Otherwise the next call would skip a and return b.
    keys->remove();
    EXPECT_EQ(keys->next(), u"a");
    EXPECT_EQ(keysOf(map), u"ab");

    map = cab();
    auto entries = map.entries();
    entries->next();
    entries->next();
    entries->remove();  // a
    EXPECT_EQ(entries->next().key, u"b");
    EXPECT_FALSE(entries->hasNext());
    EXPECT_EQ(keysOf(map), u"cb");

    map = cab();
    auto values = map.values();
    EXPECT_EQ(values->next(), 1);
    // toArray takes only the values still ahead, 2 and 3, and leaves the iterator at its end.
    Array<int32_t> rest = values->toArray();
    EXPECT_EQ(rest.toString(), u"[2, 3]");
    EXPECT_FALSE(values->hasNext());
    auto keys2 = map.keys();
    keys2->next();
    EXPECT_EQ(keys2->toArray().toString(), u"[a, b]");

    // Removing every key through the iterator empties the map.
    auto all = map.keys();
    while (all->hasNext()) {
        all->next();
        all->remove();
    }
    EXPECT_EQ(map.size, 0);
    EXPECT_EQ(map.orderedKeys().size, 0);
}

TEST(OrderedMap, PutAllFollowsTheOtherOrder) {
    auto source = cab();
    OrderedMap<String, int32_t> map;
    map.put(u"b", 0);
    // b is already in the map, so it keeps the first place and only takes the new value 3. The
    // keys c and a are appended in the order of the source.
    map.putAll(source);
    EXPECT_EQ(map.toString(), u"{b=3, c=1, a=2}");
    map.putAll(map);
    EXPECT_EQ(map.size, 3);
}

TEST(OrderedSet, AddAtPosition) {
    OrderedSet<String> set = OrderedSet<String>::with({u"a", u"b", u"k"});
    // Adding a key that is already present moves it to the given position. The result is still
    // false, because the set did not grow.
    EXPECT_FALSE(set.add(u"k", 0));
    EXPECT_EQ(itemsOf(set), u"kab");
    EXPECT_TRUE(set.add(u"n", 0));
    EXPECT_EQ(itemsOf(set), u"nkab");
    // For a new key the position may equal the size, here 4, which appends it.
    EXPECT_TRUE(set.add(u"z", 4));
    EXPECT_EQ(itemsOf(set), u"nkabz");
    // Positions outside the list fail before anything changes.
    EXPECT_THROW(set.add(u"q", 6), IndexError);
    EXPECT_THROW(set.add(u"q", -1), IndexError);
    // Moving k adds no place to the list, so with 5 items the last valid position is 4. Position 5
    // fails here although a new key could take it.
    EXPECT_THROW(set.add(u"k", 5), IndexError);
    EXPECT_THROW(set.add(u"k", -1), IndexError);
    EXPECT_FALSE(set.contains(u"q"));
    EXPECT_EQ(itemsOf(set), u"nkabz");
    EXPECT_EQ(set.size, 5);
}

// An equal key that is another object has no identity position in the list: an
// index error, and the set is unchanged.
TEST(OrderedSet, AddAtPositionWithAnEqualOtherObject) {
    OrderedSet<Ref<HKey>> set;
    const Ref<HKey> a = key(1), b = key(2);
    set.add(a);
    set.add(b);
    EXPECT_THROW(set.add(key(2), 0), IndexError);
    EXPECT_EQ(set.items.get(0), a);
    EXPECT_EQ(set.items.get(1), b);
    EXPECT_EQ(set.size, 2);
    // The stored object itself can be moved: b goes to the front and the result is false, since no
    // key was added.
    EXPECT_FALSE(set.add(b, 0));
    EXPECT_EQ(set.items.get(0), b);
}

TEST(OrderedSet, OperationsKeepListAndTableTogether) {
    OrderedSet<String> set = OrderedSet<String>::with({u"a", u"b", u"c"});
    EXPECT_EQ(set.toString(), u"{a, b, c}");
    EXPECT_EQ(set.toString(String(u"-")), u"a-b-c");
    EXPECT_TRUE(set.remove(u"b"));
    EXPECT_FALSE(set.remove(u"b"));
    EXPECT_EQ(set.removeIndex(0), u"a");
    EXPECT_THROW(set.removeIndex(5), IndexError);
    EXPECT_TRUE(set.alter(u"c", u"x"));
    // The new key is already in the set, even though it is the very key being renamed, so the call
    // is refused.
    EXPECT_FALSE(set.alter(u"x", u"x"));
    // Only one key is left after the two removals, so position 1 is outside the list and the
    // answer is false, not an exception.
    EXPECT_FALSE(set.alterIndex(1, u"y"));
    EXPECT_TRUE(set.alterIndex(0, u"y"));
    EXPECT_EQ(set.toString(), u"{y}");
    EXPECT_TRUE(set.contains(u"y"));
    EXPECT_FALSE(set.contains(u"x"));

    OrderedSet<String> other = OrderedSet<String>::with({u"q", u"y", u"p"});
    // y is already present and keeps its first place; q and p follow in the order of the other
    // set.
    set.addAll(other);
    EXPECT_EQ(itemsOf(set), u"yqp");
    set.clear(0);
    EXPECT_EQ(set.toString(), u"{}");
    // Clearing has to empty the item list as well as the table, or the old keys would still be
    // iterated.
    EXPECT_EQ(set.items.size, 0);
}

TEST(OrderedSet, IteratorRemove) {
    OrderedSet<String> set = OrderedSet<String>::with({u"a", u"b", u"c"});
    auto it = set.iterator();
    EXPECT_EQ(it->next(), u"a");
    it->remove();
    try {
        // One call of next allows one remove. A second remove without a next in between has no
        // current key and throws, and the iteration can still go on afterwards.
        it->remove();
        ADD_FAILURE();
    } catch (const StateError& e) {
        EXPECT_EQ(e.getMessage(), u"next must be called before remove.");
    }
    EXPECT_EQ(it->next(), u"b");
    EXPECT_EQ(itemsOf(set), u"bc");
    auto rest = set.iterator();
    rest->next();
    EXPECT_EQ(rest->toArray().toString(), u"[c]");
}

}  // namespace test_ordered
