// ObjectMap: growth, null keys, values and their searches, text, equality, copies.

#include "engine/utils/ObjectMap.h"
#include "engine/utils/OrderedMap.h"
#include "tests/utils/test_hash_tables_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <unordered_map>

namespace test_object_map {

using namespace ruv;
using namespace ruv::utils;
using namespace ruv::utils::test;

namespace {
// A map that can hold itself as a value.
class SelfMap : public ObjectMap<String, Ref<SelfMap>> {
public:
    int32_t compareTo(const SelfMap&) const { return 0; }
};

using KeyMap = ObjectMap<Ref<HKey>, Ref<HKey>>;

// Runs f and returns the message of the E it throws, or "no error" if it returns normally.
// Exceptions of other types pass through to the test. A null message becomes "<null>", so it stays
// distinct from an empty one.
template <class E, class F>
std::string messageOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.getMessage().isNull() ? "<null>" : e.getMessage().toUtf8();
    }
    return "no error";
}
}  // namespace

TEST(ObjectMap, GrowsByDoublingAtTheThreshold) {
    ObjectMap<Ref<HKey>, int32_t> map;
    EXPECT_EQ(map.length(), 64);
    // The thresholds here fit 0.8 of the slots, cut to an integer: 64 x 0.8 = 51.2 gives 51, and
    // 128 x 0.8 = 102.4 gives 102.
    EXPECT_EQ(map.threshold, 51);
    for (int32_t i = 1; i <= 50; i++) map.put(key(i), i);
    EXPECT_EQ(map.length(), 64);
    // Growth comes with the put that brings the size up to the threshold, not with the one after
    // it.
    map.put(key(51), 51);
    EXPECT_EQ(map.length(), 128);
    EXPECT_EQ(map.threshold, 102);
    for (int32_t i = 1; i <= 51; i++) EXPECT_EQ(map.get(key(i)), i);

    // Even capacity 0 gets two slots. Their threshold is 1, so the first put already doubles the
    // table.
    ObjectMap<String, int32_t> tiny(0);
    EXPECT_EQ(tiny.length(), 2);
    EXPECT_EQ(tiny.threshold, 1);
    tiny.put(u"a", 1);
    EXPECT_EQ(tiny.length(), 4);
}

TEST(ObjectMap, NullKeysFail) {
    ObjectMap<Ref<HKey>, int32_t> map;
    const Ref<HKey> none;
    for (auto f : std::initializer_list<std::function<void()>>{
             [&] { map.put(none, 1); }, [&] { map.get(none); }, [&] { map.get(none, 3); },
             [&] { map.remove(none); }, [&] { map.containsKey(none); }}) {
        EXPECT_EQ(messageOf<ArgumentError>(f), "key cannot be null.");
    }
    ObjectMap<String, int32_t> strings;
    EXPECT_EQ(messageOf<ArgumentError>([&] { strings.put(String(), 1); }), "key cannot be null.");
    // The rejected put must leave the size untouched.
    EXPECT_EQ(map.size, 0);
}

TEST(ObjectMap, PutKeepsTheFirstKeyObject) {
    KeyMap map;
    // Two equal but separate key objects, so the checks can tell which of them the map holds.
    const Ref<HKey> first = key(1), second = key(1), v1 = key(10), v2 = key(20);
    EXPECT_EQ(map.put(first, v1), nullptr);
    EXPECT_EQ(map.put(second, v2), v1);
    EXPECT_EQ(map.size, 1);
    // The refs are compared by object: the second put replaced the value but left the first key in
    // place.
    EXPECT_EQ(map.keys()->next(), first);
    EXPECT_EQ(map.get(second), v2);
    EXPECT_EQ(map.remove(key(1)), v2);
    EXPECT_EQ(map.remove(key(1)), nullptr);
    EXPECT_EQ(map.size, 0);
}

TEST(ObjectMap, NullValuesAndValueSearches) {
    KeyMap map(4);  // 8 slots
    // Each hash is chosen for its home slot in an 8-slot table, which fixes the scan order that
    // the searches below depend on.
    const Ref<HKey> a = key(1, hashWithHome(2, 8)), b = key(2, hashWithHome(5, 8)), c = key(3, hashWithHome(3, 8));
    const Ref<HKey> v = key(100), same = key(100);
    map.put(a, v);
    map.put(b, same);  // equal to v, another object
    // Six slots are still empty; they must not pass for entries with a null value.
    EXPECT_FALSE(map.containsValue(Ref<HKey>(), false));
    map.put(c, nullptr);
    EXPECT_TRUE(map.containsValue(Ref<HKey>(), false));
    EXPECT_EQ(map.findKey(Ref<HKey>(), true), c);
    // Scans from the highest slot: b (slot 5) before a (slot 2).
    EXPECT_EQ(map.findKey(key(100), false), b);
    // By identity the scan passes over b, whose value is merely equal to v, and goes on to a.
    EXPECT_EQ(map.findKey(v, true), a);
    // A fresh object equal to both values is stored nowhere, so the identity search gives null.
    EXPECT_EQ(map.findKey(key(100), true), nullptr);
    EXPECT_TRUE(map.containsValue(same, true));
    // A key mapped to null gives null, not the default.
    EXPECT_EQ(map.get(c, v), nullptr);
    EXPECT_EQ(map.get(key(9), v), v);
    EXPECT_TRUE(map.containsKey(c));
}

TEST(ObjectMap, Text) {
    KeyMap map(4);  // 8 slots
    EXPECT_EQ(map.toString(), u"{}");
    EXPECT_EQ(map.toString(String(u"; ")), u"");
    map.put(key(1, hashWithHome(2, 8)), nullptr);
    EXPECT_EQ(map.toString(), u"{1=null}");
    map.put(key(2, hashWithHome(5, 8)), key(7));
    // Descending slot order.
    EXPECT_EQ(map.toString(), u"{2=7, 1=null}");
    // The form with a separator leaves out the braces, so an empty map gives an empty text.
    EXPECT_EQ(map.toString(String(u"; ")), u"2=7; 1=null");
    // Iteration climbs from the lowest slot, the reverse of the text, so key 1 in slot 2 comes
    // first.
    EXPECT_EQ(map.entries()->next().toString(), u"1=null");

    auto self = make<SelfMap>();
    // The map is now its own value; the text has to print a marker for it, or it would recurse
    // without end.
    self->put(u"me", self);
    EXPECT_EQ(self->toString(), u"{me=(this)}");
    self->clear();  // breaks the cycle
}

TEST(ObjectMap, ClearAndShrink) {
    ObjectMap<Ref<HKey>, int32_t> map;
    for (int32_t i = 0; i < 40; i++) map.put(key(i), i);
    map.clear(100);  // 128 slots needed for 100: the table stays
    EXPECT_EQ(map.size, 0);
    EXPECT_EQ(map.length(), 64);
    for (int32_t i = 0; i < 40; i++) map.put(key(i), i);
    // Three entries at 0.8 need 3.75 slots, rounded up to the power of two 4, so this time the
    // table is replaced.
    map.clear(3);
    EXPECT_EQ(map.size, 0);
    EXPECT_EQ(map.length(), 4);
    for (int32_t i = 0; i < 40; i++) map.put(key(i), i);
    map.shrink(0);  // never below what the entries need
    EXPECT_EQ(map.length(), 64);
    // The default is -1 because 0 is a real value here, that of key 0.
    for (int32_t i = 0; i < 40; i++) EXPECT_EQ(map.get(key(i), -1), i);
    // Leaves keys 38 and 39. Two entries need 2.5 slots, so the next shrink can go down to 4.
    for (int32_t i = 0; i < 38; i++) map.remove(key(i));
    map.shrink(0);
    EXPECT_EQ(map.length(), 4);
    EXPECT_EQ(map.get(key(39), -1), 39);
    map.put(key(50), 50);  // the table is at its threshold: this put doubles it
    EXPECT_EQ(map.length(), 8);
    expectTableSound(map);
    // The 100 come on top of the 3 entries present: 103 / 0.8 = 128.75 goes past 128 to 256 slots.
    // Counting 100 in total would need just 125 and give 128.
    map.ensureCapacity(100);
    EXPECT_EQ(map.length(), 256);
}

TEST(ObjectMap, HashCodeAndEquality) {
    // Different capacities give different tables, so equality and hash must not depend on slot
    // positions.
    ObjectMap<String, Ref<HKey>> a(2), b(100), c;
    EXPECT_EQ(a.hashCode(), 0);
    const Ref<HKey> v = key(5);
    for (auto* m : {&a, &b}) {
        m->put(u"x", v);
        m->put(u"y", nullptr);
    }
    EXPECT_EQ(a.hashCode(), b.hashCode());
    // The leading 2 equals the number of entries. A null value adds nothing, so y contributes just
    // the hash of its key.
    EXPECT_EQ(a.hashCode(), 2 + String(u"x").hashCode() + 5 + String(u"y").hashCode());
    EXPECT_TRUE(a.equals(&b));
    EXPECT_TRUE(a.equalsIdentity(&b));
    b.put(u"x", key(5));  // equal, not the same object
    EXPECT_TRUE(a.equals(&b));
    EXPECT_FALSE(a.equalsIdentity(&b));
    c.put(u"x", v);
    // Both maps have two entries, and looking up y in c gives null, just like the value in a.
    // Equality therefore has to check that the key is present.
    c.put(u"z", nullptr);  // null under another key
    EXPECT_FALSE(a.equals(&c));
    EXPECT_FALSE(c.equals(&a));

    // Filled in the opposite order and of another map class, yet equal in both directions.
    OrderedMap<String, Ref<HKey>> ordered;
    ordered.put(u"y", nullptr);
    ordered.put(u"x", v);
    EXPECT_TRUE(a.equals(&ordered));
    EXPECT_TRUE(ordered.equals(&a));
    ObjectMap<String, int32_t> otherType;
    EXPECT_FALSE(a.equals(&otherType));
}

TEST(ObjectMap, CopiesKeepTheSlots) {
    ObjectMap<Ref<HKey>, int32_t> map(4);
    // The five keys share home slot 7, the last one, so four of them are displaced and the probe
    // has to wrap to the start of the table.
    for (int32_t i = 1; i <= 5; i++) map.put(key(i, hashWithHome(7, 8, i)), i);
    ObjectMap<Ref<HKey>, int32_t> copy(map);
    ASSERT_EQ(copy.length(), map.length());
    for (int32_t i = 0; i < map.length(); i++) EXPECT_EQ(copy.keyTable[i], map.keyTable[i]);
    EXPECT_EQ(copy.size, 5);
    // Removes the key in the shared home slot. The displaced keys must stay reachable in the copy,
    // and the source must keep its five entries.
    copy.remove(copy.keyTable[7]);
    EXPECT_EQ(map.size, 5);
    expectTableSound(copy);
    expectTableSound(map);

    // A source whose threshold is 0 (4 slots x 0.1) cannot be rebuilt from its capacity.
    ObjectMap<String, int32_t> sparse(0, 0.1f);
    // The table starts with 2 slots and threshold 0 (2 x 0.1), so this put doubles it to 4.
    sparse.put(u"a", 1);
    ASSERT_EQ(sparse.length(), 4);
    ASSERT_EQ(sparse.threshold, 0);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_THROW((ObjectMap<String, int32_t>(sparse)), IndexError);
}

TEST(ObjectMap, PutAllAndIteratorArrays) {
    ObjectMap<String, int32_t> a, b;
    a.put(u"x", 1);
    b.put(u"x", 2);
    b.put(u"y", 3);
    a.putAll(b);
    EXPECT_EQ(a.size, 2);
    EXPECT_EQ(a.get(u"x"), 2);
    // Putting a map into itself rewrites the same keys and must not change its size.
    a.putAll(a);
    EXPECT_EQ(a.size, 2);

    auto keys = a.keys();
    const String first = keys->next();
    // toArray takes what the iterator has left: one key was read already, so one remains, and the
    // iterator is then used up.
    Array<String> rest = keys->toArray();
    EXPECT_EQ(rest.size, 1);
    EXPECT_NE(rest.get(0), first);
    EXPECT_FALSE(keys->hasNext());
    Array<int32_t> values;
    values.add(9);
    a.values()->toArray(values);
    EXPECT_EQ(values.size, 3);
    // Values are appended after the 9 in slot order, which the test leaves open, so it checks
    // their sum 2 + 3.
    EXPECT_EQ(values.get(1) + values.get(2), 5);
}

TEST(ObjectMap, EntriesIterateInSlotOrder) {
    ObjectMap<Ref<HKey>, int32_t> map(4);  // 8 slots
    // Each key gets its own home slot, so none is displaced and the order of iteration is known
    // exactly.
    for (int32_t home : {5, 1, 7, 3}) map.put(key(home, hashWithHome(home, 8)), home);
    std::vector<int32_t> order;
    for (auto& e : map) order.push_back(e.value);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 3, 5, 7}));
}

// String keys (the empty one hashes to 0) against std::unordered_map.
TEST(ObjectMap, StringKeysMatchTheStandardLibrary) {
    std::mt19937 rng(99);
    ObjectMap<String, int32_t> map(1);
    std::unordered_map<std::u16string, int32_t> ref;
    for (int op = 0; op < 5000; op++) {
        // Lengths 0 to 2 over four letters allow only 1 + 4 + 16 = 21 keys, so overwrites and
        // removals of present keys come up often.
        std::u16string k(rng() % 3, u'a');
        for (char16_t& c : k) c = static_cast<char16_t>(u'a' + rng() % 4);
        if (rng() % 3 == 0) {
            EXPECT_EQ(map.remove(String(k)), ref.count(k) ? ref[k] : 0);
            ref.erase(k);
        } else {
            // Values start at 1 because put and remove return 0 for an absent key.
            const int32_t v = static_cast<int32_t>(rng() % 100) + 1;
            EXPECT_EQ(map.put(String(k), v), ref.count(k) ? ref[k] : 0);
            ref[k] = v;
        }
        ASSERT_EQ(map.size, static_cast<int32_t>(ref.size()));
    }
    for (auto& [k, v] : ref) EXPECT_EQ(map.get(String(k)), v);
    expectTableSound(map);
}

// Many keys whose hashes share their low seven bits (the probe's first filter),
// through growth, removal, shrinking and clearing, against std::unordered_map.
TEST(ObjectMap, SharedLowHashBitsMatchTheStandardLibrary) {
    std::mt19937 rng(5);
    ObjectMap<Ref<HKey>, int32_t> map(2);
    std::unordered_map<int32_t, int32_t> ref;
    for (int op = 0; op < 20000; op++) {
        const int32_t id = static_cast<int32_t>(rng() % 600);
        // Ids 0 to 2 get hash 0x55 and ids 3 to 5 get 0xd5. The low seven bits are the same
        // throughout, so lookups must go on to the rest of the hash and to equals.
        const int32_t hash = (id / 3) << 7 | 0x55;  // three keys per hash, one low-bit pattern
        const uint32_t what = rng() % 100;
        // About 35 in 100 steps remove, 64 put and 1 shrinks.
        if (what < 35) {
            const auto it = ref.find(id);
            EXPECT_EQ(map.remove(key(id, hash)), it == ref.end() ? 0 : it->second);
            ref.erase(id);
        } else if (what < 99) {
            const int32_t v = static_cast<int32_t>(rng() % 1000) + 1;
            const auto it = ref.find(id);
            EXPECT_EQ(map.put(key(id, hash), v), it == ref.end() ? 0 : it->second);
            ref[id] = v;
        } else {
            map.shrink(static_cast<int32_t>(rng() % 64));
        }
        if (op % 5000 == 4999) {
            expectTableSound(map);
            // Halfway through, both maps are emptied after the check, so the second half regrows
            // the table from a small one.
            if (op == 9999) {
                map.clear(3);
                ref.clear();
            }
        }
    }
    ASSERT_EQ(map.size, static_cast<int32_t>(ref.size()));
    for (int32_t id = 0; id < 600; id++) {
        const auto it = ref.find(id);
        EXPECT_EQ(map.get(key(id, (id / 3) << 7 | 0x55), -1), it == ref.end() ? -1 : it->second);
    }
    expectTableSound(map);
}

// Keys that all share one hash: equals alone tells them apart.
TEST(ObjectMap, FullCollisions) {
    ObjectMap<Ref<HKey>, int32_t> map(2);
    for (int32_t i = 0; i < 40; i++) map.put(key(i, 7), i);
    // Takes out keys from the middle of one long probe run; those behind them must still be found.
    for (int32_t i = 0; i < 40; i += 3) EXPECT_EQ(map.remove(key(i, 7)), i);
    for (int32_t i = 0; i < 40; i++) EXPECT_EQ(map.get(key(i, 7), -1), i % 3 == 0 ? -1 : i);
    expectTableSound(map);
}

}  // namespace test_object_map
