// ArrayMap: growth, positional operations (negative positions included), search
// directions with duplicate keys, ordered and unordered removal, iterators.

#include "engine/utils/ArrayMap.h"
#include "tests/utils/test_hash_tables_support.h"

#include <gtest/gtest.h>

namespace test_array_map {

using namespace ruv;
using namespace ruv::utils;
using namespace ruv::utils::test;

namespace {
using Map = ArrayMap<String, int32_t>;

// Puts the pairs one at a time in list order, so position i holds the i-th pair. A key repeated in
// the list would collapse to one entry, because put replaces; a test that needs duplicate keys has
// to append with putAll.
Map of(std::initializer_list<std::pair<const char16_t*, int32_t>> entries, bool ordered = true) {
    Map map(ordered, 16);
    for (auto& [k, v] : entries) map.put(k, v);
    return map;
}
}  // namespace

TEST(ArrayMap, Growth) {
    Map map;
    EXPECT_EQ(map.capacity(), 16);
    // The 17th put finds all 16 positions taken and grows the storage to 16 * 1.75 = 28.
    for (int32_t i = 0; i < 17; i++) map.put(num::toString(i), i);
    EXPECT_EQ(map.capacity(), 28);
    // With capacity 0 the factor alone would give 0 again, so growth has a floor of 8.
    Map empty(false, 0);
    empty.put(u"a", 1);
    EXPECT_EQ(empty.capacity(), 8);

    Map six(true, 8);
    for (int32_t i = 0; i < 6; i++) six.put(num::toString(i), i);
    Map other = of({{u"a", 1}, {u"b", 2}, {u"c", 3}, {u"d", 4}});
    // Copies b, c and d (offset 1, length 3) behind the six present entries. Growth is computed
    // from the size needed: 9 * 1.75 = 15.75, cut down to 15.
    six.putAll(other, 1, 3);
    EXPECT_EQ(six.capacity(), 15);
    EXPECT_EQ(six.size, 9);
    EXPECT_EQ(six.getKeyAt(6), u"b");
    try {
        six.putAll(other, 2, 3);
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"offset + length must be <= size: 2 + 3 <= 4");
    }
    // The map is source and target at once. 18 entries do not fit in 15 positions, so the storage
    // is replaced during the call, and the copy must still read the nine original entries.
    six.putAll(six);  // its own entries appended again
    EXPECT_EQ(six.size, 18);
    EXPECT_EQ(six.getKeyAt(17), u"d");
}

// The two keys are equal but separate objects, which shows that put on an existing key keeps its
// position (1 is returned both times) yet replaces the stored key as well as the value.
TEST(ArrayMap, PutKeepsPositionAndStoresTheNewKeyObject) {
    ArrayMap<Ref<HKey>, int32_t> map;
    const Ref<HKey> first = key(1), second = key(1);
    map.put(key(0), 0);
    EXPECT_EQ(map.put(first, 1), 1);
    EXPECT_EQ(map.put(second, 2), 1);
    EXPECT_EQ(map.getKeyAt(1), second);
    EXPECT_EQ(map.getValueAt(1), 2);
    // A null key can be put, found and removed.
    map.put(Ref<HKey>(), 7);
    EXPECT_EQ(map.get(Ref<HKey>()), 7);
    EXPECT_EQ(map.removeKey(Ref<HKey>()), 7);
    EXPECT_FALSE(map.containsKey(Ref<HKey>()));
}

TEST(ArrayMap, PutAtPosition) {
    Map map = of({{u"a", 1}, {u"b", 2}, {u"k", 3}, {u"d", 4}});
    // The key is taken out first and the position counts in what is left: [a, b, k, d] becomes [a,
    // b, d], then k goes in at 0. The result is the position used.
    EXPECT_EQ(map.put(u"k", 9, 0), 0);
    EXPECT_EQ(map.toString(), u"{k=9, a=1, b=2, d=4}");
    // A position equal to the size is allowed and appends.
    map.put(u"n", 5, 4);
    EXPECT_EQ(map.toString(), u"{k=9, a=1, b=2, d=4, n=5}");
    // Beyond the entries (after the earlier occurrence is removed): nothing changes.
    EXPECT_THROW(map.put(u"k", 1, 5), IndexError);
    // For a key that is not in the map nothing is taken out, so the highest valid position is the
    // full size, 5. For k it is 4, one less.
    EXPECT_THROW(map.put(u"x", 1, 6), IndexError);
    EXPECT_THROW(map.put(u"x", 1, -1), IndexError);
    EXPECT_EQ(map.toString(), u"{k=9, a=1, b=2, d=4, n=5}");
}

TEST(ArrayMap, PositionsAreChecked) {
    Map map = of({{u"a", 1}, {u"b", 2}});
    // Runs the call and returns the text of its IndexError, which is just the refused position in
    // decimal. Errors of other types pass through and fail the test.
    const auto message = [](auto&& f) -> std::string {
        try {
            f();
        } catch (const IndexError& e) {
            return e.getMessage().toUtf8();
        }
        return "no error";
    };
    EXPECT_EQ(message([&] { map.getKeyAt(2); }), "2");
    EXPECT_EQ(message([&] { map.getValueAt(-1); }), "-1");
    EXPECT_EQ(message([&] { map.setKey(-3, u"x"); }), "-3");
    EXPECT_EQ(message([&] { map.setValue(5, 1); }), "5");
    EXPECT_EQ(message([&] { map.removeIndex(-1); }), "-1");
    EXPECT_EQ(message([&] { map.insert(3, u"x", 1); }), "3");
    EXPECT_EQ(message([&] { map.insert(-1, u"x", 1); }), "-1");
    // The two calls report a negative number differently: truncate takes a position and throws
    // IndexError, clear takes a capacity and throws ArgumentError.
    EXPECT_THROW(map.truncate(-1), IndexError);
    EXPECT_THROW(map.clear(-1), ArgumentError);
    // After the whole series of refused calls the entries are as before, so checks must come
    // before changes.
    EXPECT_EQ(map.toString(), u"{a=1, b=2}");

    Map empty;
    try {
        empty.firstKey();
        ADD_FAILURE();
    } catch (const StateError& e) {
        EXPECT_EQ(e.getMessage(), u"Map is empty.");
    }
    EXPECT_THROW(empty.firstValue(), StateError);
    // On an empty map peekKey and peekValue throw IndexError while firstKey and firstValue throw
    // StateError, so code that catches one kind does not cover the other.
    EXPECT_THROW(empty.peekKey(), IndexError);
    EXPECT_THROW(empty.peekValue(), IndexError);
    EXPECT_EQ(map.peekKey(), u"b");
    EXPECT_EQ(map.firstValue(), 1);
    try {
        map.ensureCapacity(-1);
        ADD_FAILURE();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"additionalCapacity must be >= 0: -1");
    }
}

// An ordered map closes the gap by shifting: without a, [b, c, d] keep their order. An unordered
// one moves the last entry into the gap, giving [d, b, c]. Inserting at 1 likewise shifts the
// later entries up in the first case, and in the second sends the displaced b to the end.
TEST(ArrayMap, OrderedAndUnorderedRemovalAndInsertion) {
    struct Case {
        bool ordered;
        const char16_t* afterRemove;
        const char16_t* afterInsert;
    };
    for (const Case& c : {Case{true, u"{b=2, c=3, d=4}", u"{b=2, x=0, c=3, d=4}"},
                          Case{false, u"{d=4, b=2, c=3}", u"{d=4, x=0, c=3, b=2}"}}) {
        Map map = of({{u"a", 1}, {u"b", 2}, {u"c", 3}, {u"d", 4}}, c.ordered);
        map.removeIndex(0);
        EXPECT_EQ(map.toString(), c.afterRemove);
        // This has to be checked before the insertion below, which fills position 3 again.
        EXPECT_EQ(map.keyItems[3], String());  // the vacated position is cleared
        map.insert(1, u"x", 0);
        EXPECT_EQ(map.toString(), c.afterInsert);
    }
}

TEST(ArrayMap, SearchDirections) {
    Map map = of({{u"a", 1}, {u"b", 7}});
    Map other = of({{u"a", 2}, {u"c", 7}});
    // putAll appends without looking for existing keys, so the entries are now [a=1, b=7, a=2,
    // c=7].
    map.putAll(other);  // a twice
    // get and getKey search from the end and find the later duplicate, while indexOfKey,
    // indexOfValue, removeKey and removeValue search from the front. Removing a therefore returns
    // 1 and leaves a=2 in place, and removing the value 7 takes b, not c.
    EXPECT_EQ(map.get(u"a"), 2);
    EXPECT_EQ(map.indexOfKey(u"a"), 0);
    EXPECT_EQ(map.getKey(7, false), u"c");
    EXPECT_EQ(map.indexOfValue(7, false), 1);
    EXPECT_EQ(map.get(u"zz", -5), -5);
    EXPECT_EQ(map.removeKey(u"a"), 1);
    EXPECT_EQ(map.get(u"a"), 2);
    EXPECT_TRUE(map.removeValue(7, true));
    EXPECT_EQ(map.toString(), u"{a=2, c=7}");
}

TEST(ArrayMap, EqualityIgnoresOrder) {
    Map a = of({{u"a", 1}, {u"b", 2}});
    Map b = of({{u"b", 2}, {u"a", 1}});
    EXPECT_TRUE(a.equals(&b));
    EXPECT_EQ(a.toString(), u"{a=1, b=2}");
    EXPECT_EQ(b.toString(), u"{b=2, a=1}");
    EXPECT_EQ(a.hashCode(), b.hashCode());
    // The hash is a sum with one term per entry, 31 * key hash + value hash, so it does not depend
    // on the order, as equality requires.
    EXPECT_EQ(a.hashCode(), 31 * String(u"a").hashCode() + 1 + 31 * String(u"b").hashCode() + 2);
    b.put(u"b", 3);
    EXPECT_FALSE(a.equals(&b));

    ArrayMap<String, Ref<HKey>> x, y;
    const Ref<HKey> v = key(1);
    x.put(u"k", v);
    x.put(u"n", nullptr);
    y.put(u"n", nullptr);
    y.put(u"k", key(1));
    EXPECT_TRUE(x.equals(&y));
    // k holds equal but different objects in the two maps, which satisfies equals but not
    // equalsIdentity until y stores v itself.
    EXPECT_FALSE(x.equalsIdentity(&y));
    y.put(u"k", v);
    EXPECT_TRUE(x.equalsIdentity(&y));
    // Both maps still have two entries, and looking up n gives null in both. Only a test for the
    // key's presence tells a stored null from a missing key.
    y.removeKey(u"n");
    y.put(u"m", nullptr);
    EXPECT_FALSE(x.equals(&y));
}

TEST(ArrayMap, CapacityOperations) {
    Map map = of({{u"a", 1}, {u"b", 2}, {u"c", 3}});
    map.shrink();
    EXPECT_EQ(map.capacity(), 3);
    // Room for one more entry needs 4 positions, and the floor of 8 applies here too.
    map.ensureCapacity(1);
    EXPECT_EQ(map.capacity(), 8);
    map.truncate(1);
    EXPECT_EQ(map.toString(), u"{a=1}");
    // Truncating to more than the present size does nothing.
    map.truncate(5);
    EXPECT_EQ(map.size, 1);
    // The argument is the largest capacity to keep, so the 8 positions are cut to 2 besides
    // dropping the entry.
    map.clear(2);
    EXPECT_EQ(map.capacity(), 2);
    EXPECT_EQ(map.size, 0);
    Map r = of({{u"a", 1}, {u"b", 2}, {u"c", 3}});
    r.reverse();
    EXPECT_EQ(r.toString(), u"{c=3, b=2, a=1}");
    r.shuffle();
    EXPECT_EQ(r.size, 3);
    // The order after shuffle is random, so the checks use the size and a sum, which do not depend
    // on it.
    EXPECT_EQ(r.get(u"a") + r.get(u"b") + r.get(u"c"), 6);
    Map copy(r);
    EXPECT_TRUE(copy.equals(&r));
    // The source has 16 positions, but the copy gets as many as there are entries.
    EXPECT_EQ(copy.capacity(), 3);
}

TEST(ArrayMap, IteratorsRemoveInOnePass) {
    for (bool ordered : {true, false}) {
        Map map = of({{u"a", 1}, {u"b", 2}, {u"c", 3}}, ordered);
        auto keys = map.keys();
        // There is no current entry to remove before the first next().
        EXPECT_THROW(keys->remove(), StateError);
        while (keys->hasNext()) {
            keys->next();
            // Either kind of removal puts an unvisited entry at the freed position, so the
            // iterator must step back by one or it would skip that entry.
            keys->remove();
        }
        EXPECT_EQ(map.size, 0);
    }
    ArrayMap<String, String> same;  // keys and values of one type
    same.put(u"k", u"v");
    EXPECT_EQ(same.values()->next(), u"v");
    EXPECT_EQ(same.keys()->next(), u"k");
    Map map = of({{u"a", 1}, {u"b", 2}, {u"c", 3}});
    auto values = map.values();
    values->next();
    // toArray collects from the current position onwards, so the value 1 that was already returned
    // is missing.
    EXPECT_EQ(values->toArray().toString(), u"[2, 3]");
    EXPECT_EQ(values->next(), 2);  // toArray does not move the position
    auto entries = map.entries();
    auto nested = map.entries();
    // Requesting the second entry iterator invalidated the first. Nested walks over one map
    // through entries() therefore fail with an error instead of sharing a position.
    EXPECT_THROW(entries->hasNext(), RuvRuntimeException);
    while (nested->hasNext()) nested->next();
    try {
        nested->next();
        ADD_FAILURE();
    } catch (const NoSuchElementError& e) {
        // The message is the position that was asked for, one past the last entry.
        EXPECT_EQ(e.getMessage(), u"3");
    }
    int32_t sum = 0;
    for (auto& e : map) sum += e.value;
    EXPECT_EQ(sum, 6);
}

}  // namespace test_array_map
