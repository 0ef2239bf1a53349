/*
 * Exercises a two-part holder with references, strings and integers as its parts. Small local
 * object types with predictable equality, hash and text let the expected results be worked out by
 * hand. The tests go from presence of the parts, through hash, equality and text, to swapping,
 * which depends on the run-time types of the two parts. A null reference counts as an absent part
 * throughout.
 */
#include "engine/utils/Pair.h"

#include <gtest/gtest.h>

namespace test_pair {

using namespace ruv;
using ruv::utils::Pair;

namespace {
// Equality goes by v, the hash is v * 7 and the text is T followed by v, so two separate objects
// with the same v are equal and a pair's results can be predicted.
class Thing : public Object {
public:
    explicit Thing(int32_t v) : v(v) {}
    int32_t v;
    bool equals(const Object* o) const override {
        auto* t = dynamic_cast<const Thing*>(o);
        return t && t->v == v;
    }
    int32_t hashCode() const override { return v * 7; }
    String toString() const override { return String(u"T") + num::toString(v); }
};
// Adds nothing but a different run-time type, which is what the swap test needs.
class SubThing : public Thing {
public:
    using Thing::Thing;
};
}  // namespace

TEST(Pair, PresenceAndSetters) {
    Pair<Ref<Object>, Ref<Object>> p;
    EXPECT_TRUE(p.isEmpty());
    EXPECT_FALSE(p.isFull());
    p.setKey(make<Thing>(1));
    EXPECT_FALSE(p.isEmpty());
    EXPECT_FALSE(p.isFull());
    EXPECT_TRUE(p.hasKey());
    EXPECT_FALSE(p.hasValue());
    p.setValue(make<Thing>(2));
    EXPECT_TRUE(p.isFull());
    p.clearKey();
    EXPECT_FALSE(p.hasKey());
    p.clear();
    EXPECT_TRUE(p.isEmpty());

    auto a = make<Thing>(3);
    Pair<Ref<Object>, Ref<Object>> q;
    // set returns the pair itself, so calls can be chained. The second call takes over both parts
    // of the other pair, including its null, which clears the value set just before.
    EXPECT_EQ(&q.set(a, a).set(Pair<Ref<Object>, Ref<Object>>(a, nullptr)), &q);
    EXPECT_EQ(q.getKey().get(), a.get());
    EXPECT_FALSE(q.hasValue());
    Pair<Ref<Object>, Ref<Object>> copy(q);
    EXPECT_EQ(copy.getKey().get(), a.get());  // the same object, not a copy
}

TEST(Pair, HashEqualsText) {
    Pair<Ref<Thing>, Ref<Thing>> p(make<Thing>(2), make<Thing>(5));
    // The key hash is 2 * 7 = 14 and the value hash 5 * 7 = 35, giving 14 * 31 + 35 = 469. A null
    // part counts as 0, so the pair below with only a value hashes to 35.
    EXPECT_EQ(p.hashCode(), 14 * 31 + 35);
    Pair<Ref<Thing>, Ref<Thing>> onlyValue(nullptr, make<Thing>(5));
    EXPECT_EQ(onlyValue.hashCode(), 35);
    Pair<Ref<Thing>, Ref<Thing>> same(make<Thing>(2), make<Thing>(5));
    EXPECT_TRUE(p.equals(&same));
    Pair<Ref<Thing>, Ref<Thing>> other(make<Thing>(2), make<Thing>(6));
    EXPECT_FALSE(p.equals(&other));
    Thing notAPair(2);
    EXPECT_FALSE(p.equals(&notAPair));
    EXPECT_FALSE(p.equals(nullptr));
    EXPECT_EQ(p.toString(), u"[T2 & T5]");
    EXPECT_EQ(onlyValue.toString(), u"[null & T5]");
    Pair<String, int32_t> mixed(String(u"a"), 1);
    EXPECT_EQ(mixed.hashCode(), 97 * 31 + 1);
}

TEST(Pair, Swap) {
    Pair<String, String> strings(String(u"k"), String(u"v"));
    strings.swap();
    EXPECT_EQ(strings.getKey(), u"v");
    EXPECT_EQ(strings.getValue(), u"k");

    Pair<String, int32_t> mixed(String(u"k"), 4);
    try {
        mixed.swap();
        ADD_FAILURE();
    } catch (const StateError& e) {
        EXPECT_TRUE(e.getMessage().startsWith(String(u"key and value are not of the same type: ")));
        EXPECT_TRUE(e.getMessage().contains(String(u" & ")));
    }
    // The type check comes before any change, so a refused swap leaves the key where it was.
    EXPECT_EQ(mixed.getKey(), u"k");

    // A type and its subtype are different run-time types.
    auto t = make<Thing>(1);
    auto s = make<SubThing>(2);
    // Both parts are declared with the same type here, so only a check of the objects themselves
    // can tell them apart.
    Pair<Ref<Thing>, Ref<Thing>> sub(t, s);
    EXPECT_THROW(sub.swap(), StateError);
    EXPECT_EQ(sub.getKey().get(), t.get());
    Pair<Ref<Thing>, Ref<Thing>> both(t, make<Thing>(3));
    both.swap();
    EXPECT_EQ(both.getValue().get(), t.get());
}

}  // namespace test_pair
