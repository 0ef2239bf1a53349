/*
 * Checks the growable Array through its public storage: besides the values, the tests look at
 * size, at the length of items and at the slots past size. Cases run on int32_t, where the numbers
 * are easy to read, or on Ref<Item>, where leftover references and lost identity would show.
 * values() turns either into a plain vector for comparison, and messageOf() reduces a failing call
 * to its message. Settings in Collections are shared by the whole program, so a test that changes
 * one puts it back.
 */
#include "engine/utils/Array.h"
#include "engine/utils/IntArray.h"

#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace test_array {

using namespace ruv;
using namespace ruv::utils;

namespace {

// An element with value equality, so identity and equality can differ.
class Item : public Object {
public:
    explicit Item(int32_t v) : v(v) {}
    int32_t v;
    bool equals(const Object* o) const override {
        auto* other = dynamic_cast<const Item*>(o);
        return other && other->v == v;
    }
    int32_t hashCode() const override { return v; }
    String toString() const override { return num::toString(v); }
    // Comparing instead of subtracting keeps the sign right for values far apart, where v - o.v
    // could overflow.
    int32_t compareTo(const Item& o) const { return v < o.v ? -1 : (v > o.v ? 1 : 0); }
};

using Items = Array<Ref<Item>>;

Ref<Item> item(int32_t v) { return make<Item>(v); }

std::vector<int32_t> values(const Array<int32_t>& a) { return {a.items.data(), a.items.data() + a.size}; }
std::vector<int32_t> values(const Items& a) {
    std::vector<int32_t> out;
    // -999 stands for a null slot, so expected lists must not use it as an ordinary value.
    for (int32_t i = 0; i < a.size; i++) out.push_back(a.items[i] ? a.items[i]->v : -999);
    return out;
}
using V = std::vector<int32_t>;

template <class E, class F>
String messageOf(F&& f) {
    // An exception of another type than E isn't caught here and fails the calling test. When
    // nothing is thrown, the failure is recorded and the test goes on.
    try {
        f();
    } catch (const E& e) {
        return e.getMessage();
    }
    ADD_FAILURE() << "nothing thrown";
    return String();
}

// Slots from size to capacity - 1 must not reference anything.
void expectClearTail(const Items& a) {
    for (int32_t i = a.size; i < a.items.length(); i++) EXPECT_FALSE(a.items[i]) << "slot " << i;
}

}  // namespace

TEST(Array, GrowthPolicy) {
    Array<int32_t> a;
    EXPECT_EQ(a.items.length(), 16);
    for (int32_t i = 0; i < 16; i++) a.add(i);
    EXPECT_EQ(a.items.length(), 16);
    a.add(16);
    EXPECT_EQ(a.items.length(), 28);
    for (int32_t i = 17; i < 29; i++) a.add(i);
    EXPECT_EQ(a.items.length(), 49);

    Array<int32_t> zero(0);
    EXPECT_EQ(zero.items.length(), 0);
    // Growth by a factor would stay at zero here, so a minimum of 8 applies.
    zero.add(1);
    EXPECT_EQ(zero.items.length(), 8);

    // The factor is applied to the size, not to the capacity: 10 * 1.8 = 18 and 10 * 1.75 = 17.5,
    // cut to 17. Two values fill the 12 slots exactly, so nothing grows.
    struct Case {
        int32_t values;
        int32_t capacity;
    };
    // Size 10, capacity 12: four values grow by 1.8 (18), three by 1.75 (17), two by 1.75 only when full.
    for (Case c : {Case{4, 18}, Case{3, 17}, Case{2, 12}}) {
        Array<int32_t> b(12);
        for (int32_t i = 0; i < 10; i++) b.add(i);
        if (c.values == 4) b.add(1, 2, 3, 4);
        if (c.values == 3) b.add(1, 2, 3);
        if (c.values == 2) b.add(1, 2);
        EXPECT_EQ(b.items.length(), c.capacity) << c.values;
        EXPECT_EQ(b.size, 10 + c.values);
    }

    Array<int32_t> e(4);
    e.add(1);
    // Room is asked for on top of the present size: 1 + 10 = 11.
    e.ensureCapacity(10);
    EXPECT_EQ(e.items.length(), 11);
    e.setSize(20);
    EXPECT_EQ(e.items.length(), 20);
    EXPECT_EQ(e.size, 20);
    // The array is full, so this shrink() has nothing to give back. After truncate(3) the storage
    // still has 20 slots, and it takes the second shrink() to cut it to 3.
    e.shrink();
    e.truncate(3);
    EXPECT_EQ(e.items.length(), 20);
    e.shrink();
    EXPECT_EQ(e.items.length(), 3);
}

TEST(Array, OrderedAndUnorderedRemovalAndInsert) {
    auto a = item(1), b = item(2), c = item(3), d = item(4), x = item(9);
    Items u(false, 16);
    u.add(a, b, c, d);
    // Unordered removal fills the hole with the last element instead of shifting: 4 moves into
    // slot 1 and the order becomes 1, 4, 3.
    EXPECT_EQ(u.removeIndex(1), b);
    EXPECT_EQ(values(u), (V{1, 4, 3}));
    expectClearTail(u);

    Items u2(false, 16);
    u2.add(a, b, c);
    // Unordered insert moves the displaced element, 2, to the end and leaves 3 where it was.
    u2.insert(1, x);
    EXPECT_EQ(values(u2), (V{1, 9, 3, 2}));
    u2.insert(4, x);  // at the end: nothing is displaced
    EXPECT_EQ(values(u2), (V{1, 9, 3, 2, 9}));
    Array<String> us(false, 2);
    us.add(String(u"a"));
    us.insert(1, String(u"b"));
    EXPECT_EQ(us.toString(), u"[a, b]");

    Items o;
    o.add(a, b, c, d);
    EXPECT_EQ(o.removeIndex(1), b);
    EXPECT_EQ(values(o), (V{1, 3, 4}));
    o.insert(0, x);
    EXPECT_EQ(values(o), (V{9, 1, 3, 4}));
    o.insert(4, b);
    EXPECT_EQ(values(o), (V{9, 1, 3, 4, 2}));
    EXPECT_EQ(o.pop(), b);
    EXPECT_EQ(o.peek(), d);
    EXPECT_EQ(o.first(), x);
    expectClearTail(o);
    o.clear();
    EXPECT_EQ(o.size, 0);
    EXPECT_EQ(o.items.length(), 16);
    expectClearTail(o);
    // Only the array's references remain on the removed elements.
    EXPECT_EQ(b->refCount(), 2);  // b and u2
}

TEST(Array, RemoveRangeBothModes) {
    // Both bounds are inclusive, so 1..2 takes out two elements. Unordered mode then fills the gap
    // from the tail: without 2 and 3, the last two, 5 and 6, move into slots 1 and 2 and give 1,
    // 5, 6, 4. Ordered mode shifts instead: 1, 4, 5, 6.
    struct Case {
        bool ordered;
        int32_t start, end;
        V expected;
    };
    for (const Case& c : {Case{false, 1, 2, {1, 5, 6, 4}}, Case{false, 0, 3, {5, 6}}, Case{false, 4, 5, {1, 2, 3, 4}},
                          Case{false, 0, 5, {}}, Case{true, 1, 2, {1, 4, 5, 6}}, Case{true, 0, 0, {2, 3, 4, 5, 6}}}) {
        Items a(c.ordered, 8);
        for (int32_t i = 1; i <= 6; i++) a.add(item(i));
        a.removeRange(c.start, c.end);
        EXPECT_EQ(values(a), c.expected) << c.ordered << " " << c.start << ".." << c.end;
        expectClearTail(a);
    }
}

TEST(Array, InsertRangeKeepsOpenedSlots) {
    Items a;
    a.add(item(1), item(2), item(3));
    // The tail 2, 3 moves two slots up and the opened slots aren't cleared, so they still show 2,
    // 3. A caller has to overwrite them before use.
    a.insertRange(1, 2);
    EXPECT_EQ(values(a), (V{1, 2, 3, 2, 3}));
    EXPECT_EQ(a.size, 5);
    Array<int32_t> b(2);
    b.add(1, 2);
    b.insertRange(0, 3);
    EXPECT_EQ(values(b), (V{1, 2, 0, 1, 2}));  // the opened slots kept what the new storage held
    EXPECT_EQ(b.items.length(), 8);
}

TEST(Array, IdentityAndEquality) {
    auto a1 = item(1), a2 = item(1), b = item(2);
    Items a;
    a.add(b, a1, a2);
    a.add(Ref<Item>());
    EXPECT_TRUE(a.contains(item(1), false));
    // item(1) makes a new object, which equals a1 but is not the same one, so the search by
    // identity misses it.
    EXPECT_FALSE(a.contains(item(1), true));
    EXPECT_TRUE(a.contains(a2, true));
    EXPECT_TRUE(a.contains(nullptr, false));
    EXPECT_EQ(a.indexOf(item(1), false), 1);
    EXPECT_EQ(a.lastIndexOf(item(1), false), 2);
    EXPECT_EQ(a.indexOf(a2, true), 2);
    EXPECT_EQ(a.indexOf(nullptr, false), 3);
    EXPECT_EQ(a.indexOf(item(7), false), -1);

    // The lower-index equal element goes.
    EXPECT_TRUE(a.removeValue(item(1), false));
    EXPECT_EQ(a.items[1], a2);

    Items twice;
    twice.add(a1, b, a1);
    Items once;
    once.add(item(1));
    // Each element of the argument takes out at most one match: once holds a single 1, so the
    // first 1 goes and the second stays. By identity that fresh object matches nothing.
    EXPECT_TRUE(twice.removeAll(once, false));
    EXPECT_EQ(values(twice), (V{2, 1}));
    EXPECT_FALSE(twice.removeAll(once, true));

    Items probe;
    probe.add(b, item(5));
    EXPECT_TRUE(twice.containsAny(probe, true));
    EXPECT_FALSE(twice.containsAll(probe, true));
    EXPECT_TRUE(twice.containsAll(Items(), true));
}

TEST(Array, EqualsHashAndText) {
    Items a, b;
    Items u1(false, 4), u2(false, 4);
    for (Items* x : {&a, &b, &u1, &u2}) x->add(item(1), Ref<Item>());
    EXPECT_TRUE(a.equals(&b));
    EXPECT_FALSE(a.equalsIdentity(&b));
    // An unordered array equals itself but not another one, even with matching contents.
    EXPECT_FALSE(u1.equals(&u2));
    EXPECT_TRUE(u1.equals(&u1));
    EXPECT_FALSE(a.equals(&u1));
    // The hash starts at 1 and takes 31 * hash + element hash per slot, a null adding 0: 31 * 1 +
    // 1 = 32, then 32 * 31 = 992.
    EXPECT_EQ(a.hashCode(), 31 * (31 * 1 + 1) + 0);
    EXPECT_EQ(Items().hashCode(), 1);
    EXPECT_EQ(a.toString(), u"[1, null]");
    EXPECT_EQ(Items().toString(), u"[]");
    EXPECT_EQ(a.toString(String(u"; ")), u"1; null");
    EXPECT_EQ(Items().toString(String(u",")), u"");

    // An ordered subclass instance with the same elements is equal.
    struct Sub : Items {};
    Sub s;
    s.add(item(1), Ref<Item>());
    EXPECT_TRUE(a.equals(&s));

    Array<String> strings;
    strings.add(String(u"a"), String());
    EXPECT_EQ(strings.toString(), u"[a, null]");
}

TEST(Array, SetSizeTruncateAndErrors) {
    Items a;
    a.add(item(1), item(2));
    a.setSize(5);
    EXPECT_EQ(values(a), (V{1, 2, -999, -999, -999}));
    a.truncate(9);
    EXPECT_EQ(a.size, 5);

    struct Case {
        std::function<void()> call;
        const char16_t* message;
    };
    Array<int32_t> e;
    Array<int32_t> three{1, 2, 3};
    const std::vector<Case> indexErrors = {
        {[&] { three.get(3); }, u"index can't be >= size: 3 >= 3"},
        {[&] { three.set(4, 0); }, u"index can't be >= size: 4 >= 3"},
        {[&] { three.removeIndex(3); }, u"index can't be >= size: 3 >= 3"},
        {[&] { three.insert(4, 0); }, u"index can't be > size: 4 > 3"},
        {[&] { three.insertRange(5, 1); }, u"index can't be > size: 5 > 3"},
        {[&] { three.swap(0, 5); }, u"second can't be >= size: 5 >= 3"},
        {[&] { three.swap(5, 7); }, u"first can't be >= size: 5 >= 3"},
        {[&] { three.removeRange(1, 3); }, u"end can't be >= size: 3 >= 3"},
        {[&] { three.removeRange(2, 1); }, u"start can't be > end: 2 > 1"},
    };
    // The failing calls leave three at three elements, which the later messages depend on, as they
    // quote its size. swap(5, 7) shows that the first index is checked before the second.
    for (const Case& c : indexErrors) EXPECT_EQ(messageOf<IndexError>(c.call), c.message);
    EXPECT_EQ(messageOf<ArgumentError>([&] { a.setSize(-1); }), u"newSize must be >= 0: -1");
    EXPECT_EQ(messageOf<ArgumentError>([&] { a.ensureCapacity(-2); }), u"additionalCapacity must be >= 0: -2");
    EXPECT_EQ(messageOf<ArgumentError>([&] { e.addAll(three, 2, 2); }), u"start + count must be <= size: 2 + 2 <= 3");
    EXPECT_EQ(messageOf<StateError>([&] { e.pop(); }), u"Array is empty.");
    EXPECT_EQ(messageOf<StateError>([&] { e.peek(); }), u"Array is empty.");
    EXPECT_EQ(messageOf<StateError>([&] { e.first(); }), u"Array is empty.");

    // Negative indexes fail as storage accesses and change nothing.
    for (auto call : std::vector<std::function<void()>>{
             [&] { three.get(-1); }, [&] { three.set(-1, 0); }, [&] { three.removeIndex(-1); },
             [&] { three.insert(-1, 0); }, [&] { three.swap(-1, 0); }, [&] { three.swap(0, -1); },
             [&] { three.removeRange(-1, 1); }, [&] { three.insertRange(1, -1); },
             [&] { three.addAll(std::span<const int32_t>(three.items), -1, 1); },
             [&] { three.addAll(std::span<const int32_t>(three.items), 0, -1); },
             [&] { three.addAll(std::span<const int32_t>(three.items), 10, 7); }}) {
        EXPECT_THROW(call(), IndexError);
        EXPECT_EQ(values(three), (V{1, 2, 3}));
    }
}

// Plain elements grow their block in place where the allocator can: whichever way, the
// elements are kept, every slot past them is null, a block another handle still holds
// is copied instead (the holder keeps what it saw), and an int array cleared before it
// grows gets zeroed storage as a new block would have.
TEST(Array, GrowthKeepsElementsAndNullSlots) {
    Array<int32_t> ints(0);
    Item item(1);
    Array<Item*> pointers(0);
    for (int32_t i = 0; i < 5000; i++) {
        ints.add(i * 7);
        pointers.add(i % 3 ? &item : nullptr);
    }
    for (int32_t i = 0; i < ints.size; i++) ASSERT_EQ(ints.items[i], i * 7) << i;
    for (int32_t i = ints.size; i < ints.items.length(); i++) ASSERT_EQ(ints.items[i], 0) << i;
    for (int32_t i = 0; i < pointers.size; i++) ASSERT_EQ(pointers.items[i], i % 3 ? &item : nullptr) << i;
    for (int32_t i = pointers.size; i < pointers.items.length(); i++) ASSERT_EQ(pointers.items[i], nullptr) << i;

    Array<int32_t> a(4);
    a.add(1, 2, 3, 4);
    // A second handle on the same block forbids growing it in place: add(5) must move to a new
    // block while held keeps 1 to 4.
    const Storage<int32_t> held = a.items;
    a.add(5);
    EXPECT_NE(a.items.data(), held.data());
    EXPECT_EQ(held.length(), 4);
    EXPECT_EQ(std::vector<int32_t>(held.begin(), held.end()), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(values(a), (V{1, 2, 3, 4, 5}));

    // Shrinking keeps the first elements too.
    a.truncate(2);
    a.shrink();
    EXPECT_EQ(a.items.length(), 2);
    EXPECT_EQ(values(a), (V{1, 2}));

    // With size 0, room for 10 more gives exactly 10 slots. The old nines must not show through,
    // although no element was kept.
    IntArray stale(4);
    stale.add(9, 9, 9, 9);
    stale.clear();
    stale.ensureCapacity(10);
    ASSERT_EQ(stale.items.length(), 10);
    for (int32_t i = 0; i < 10; i++) EXPECT_EQ(stale.items[i], 0) << i;
}

TEST(Array, SelfAppendReadsOldStorage) {
    for (int32_t n : {3, 8, 16}) {
        // Capacity equals the element count, so addAll() has to grow while its source is the same
        // array. The new half must come from the elements as they were before.
        Items a(n);
        for (int32_t i = 0; i < n; i++) a.add(item(i));
        a.addAll(a);
        ASSERT_EQ(a.size, 2 * n);
        for (int32_t i = 0; i < n; i++) {
            EXPECT_EQ(a.items[i], a.items[i + n]);
        }
    }
    // add(items[k]) while the storage grows.
    Items b(2);
    b.add(item(5), item(6));
    // The array is full and the argument refers to a slot in the storage being replaced, so the
    // element has to survive the move.
    b.add(b.items[0]);
    b.add(b.items[1], b.items[0], b.items[2]);
    EXPECT_EQ(values(b), (V{5, 6, 5, 6, 5, 5}));
    Array<String> s(1);
    s.add(String(u"x"));
    s.add(s.items[0]);
    s.insert(0, s.items[1]);
    EXPECT_EQ(s.toString(), u"[x, x, x]");
    // insert of an element that the shift moves.
    Array<int32_t> c{1, 2, 3};
    // The value has to be taken before the shift; read afterwards, slot 2 would hold 2 instead of
    // 3.
    c.insert(0, c.items[2]);
    EXPECT_EQ(values(c), (V{3, 1, 2, 3}));
}

TEST(Array, ReverseShuffleRandom) {
    Array<int32_t> a{1, 2, 3, 4, 5};
    a.reverse();
    EXPECT_EQ(values(a), (V{5, 4, 3, 2, 1}));
    // A fixed source makes the shuffle reproducible: j = i / 2.
    Collections::setRandomSource([](int32_t start, int32_t end) { return start + (end - start) / 2; });
    a.shuffle();
    Array<int32_t> expected{5, 4, 3, 2, 1};
    for (int32_t i = 4; i >= 0; i--) std::swap(expected.items[i], expected.items[i / 2]);
    EXPECT_EQ(values(a), values(expected));
    EXPECT_EQ(a.random(), a.items[2]);
    // Back to the default source, because the setting would otherwise reach the tests that follow.
    Collections::setRandomSource(nullptr);
    EXPECT_EQ(Items().random(), nullptr);
    std::vector<int32_t> seen(5);
    // Values run from 1 to 5, hence the - 1. With 500 draws the chance that one of the five never
    // comes up is negligible.
    for (int32_t i = 0; i < 500; i++) seen[a.random() - 1]++;
    for (int32_t count : seen) EXPECT_GT(count, 0);
}

TEST(Array, ReusableIterators) {
    Array<int32_t> a{1, 2, 3};
    int32_t sum = 0;
    for (int32_t v : a.iterator()) sum += v;
    EXPECT_EQ(sum, 6);

    auto first = a.iterator();
    // Two iterator objects take turns, and asking for one invalidates the other; that is why first
    // fails from here on.
    auto second = a.iterator();
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(messageOf<RuvRuntimeException>([&] { first->hasNext(); }), u"#iterator() cannot be used nested.");
    EXPECT_EQ(messageOf<RuvRuntimeException>([&] { first->next(); }), u"#iterator() cannot be used nested.");
    EXPECT_TRUE(second->hasNext());
    // The third request hands out the first object again, reset.
    auto third = a.iterator();
    EXPECT_EQ(third.get(), first.get());
    EXPECT_EQ(third->next(), 1);

    // Exhaustion is checked before validity: the message is the position.
    auto it = a.iterator();
    while (it->hasNext()) it->next();
    // This invalidates the exhausted iterator, yet next() still reports position 3 and not the
    // nesting error.
    a.iterator();
    EXPECT_EQ(messageOf<NoSuchElementError>([&] { it->next(); }), u"3");

    // Removing through the iterator of an unordered array visits the moved element next.
    Array<int32_t> u(false, 4);
    u.add(1, 2, 3, 4);
    std::vector<int32_t> visited;
    auto ui = u.iterator();
    while (ui->hasNext()) {
        int32_t v = ui->next();
        visited.push_back(v);
        // The last element, 4, moves into the slot of 2 and the iterator steps back onto it.
        // Without that step 4 would be skipped.
        if (v == 2) ui->remove();
    }
    EXPECT_EQ(visited, (V{1, 2, 4, 3}));
    EXPECT_EQ(values(u), (V{1, 4, 3}));

    // remove() before next() asks for index -1.
    auto fresh = u.iterator();
    EXPECT_THROW(fresh->remove(), IndexError);

    Array<int32_t>::ArrayIterator noRemove(u, false);
    noRemove.next();
    EXPECT_EQ(messageOf<RuvRuntimeException>([&] { noRemove.remove(); }), u"Remove not allowed.");

    // Iterators made directly nest.
    int32_t pairs = 0;
    for (int32_t x : Array<int32_t>::ArrayIterator(a)) {
        for (int32_t y : Array<int32_t>::ArrayIterator(a)) pairs += x * y > 0;
    }
    EXPECT_EQ(pairs, 9);
}

TEST(Array, IteratorsAllocateNothingAfterWarmUp) {
    Items a;
    for (int32_t i = 0; i < 10; i++) a.add(item(i));
    auto evenP = predicateOf<Ref<Item>>([](const Ref<Item>& x) { return x->v % 2 == 0; });
    auto walk = [&] {
        int32_t sum = 0;
        for (const Ref<Item>& x : a.iterator()) sum += x->v;
        for (const Ref<Item>& x : a.select(evenP)) sum += x->v;
        return sum;
    };
    // Two rounds, because iterators are kept in pairs that take turns and both have to exist
    // before counting starts.
    walk();
    walk();
    ruv::test::AllocScope scope;
    int32_t total = 0;
    for (int32_t i = 0; i < 100; i++) total += walk();
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(total, 100 * (45 + 20));
}

TEST(Array, AllocateIteratorsSwitch) {
    Array<int32_t> a{1, 2, 3};
    // Each call now makes a new iterator, so an earlier one stays usable. The flag is global and
    // is switched off again below.
    Collections::allocateIterators = true;
    auto first = a.iterator();
    auto second = a.iterator();
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(first->hasNext());  // nothing invalidated
    auto odd = predicateOf<int32_t>([](int32_t v) { return v % 2 == 1; });
    auto s1 = a.select(odd);
    auto s2 = a.select(odd);
    EXPECT_NE(s1.get(), s2.get());
    int32_t sum = 0;
    for (int32_t v : a.select(odd)) sum += v;
    EXPECT_EQ(sum, 4);
    Collections::allocateIterators = false;
    EXPECT_EQ(a.select(odd).get(), a.select(odd).get());
}

TEST(Array, FilteredIteration) {
    Items a;
    a.add(item(1), Ref<Item>(), item(2), item(3));
    auto all = predicateOf<Ref<Item>>([](const Ref<Item>&) { return true; });
    auto none = predicateOf<Ref<Item>>([](const Ref<Item>&) { return false; });

    auto it = a.select(none)->iterator();
    EXPECT_FALSE(it->hasNext());
    EXPECT_EQ(it->next(), nullptr);

    // An accepted null is never returned.
    std::vector<int32_t> seen;
    for (const Ref<Item>& x : a.select(all)) seen.push_back(x->v);
    EXPECT_EQ(seen, (V{1, 2, 3}));

    auto rit = a.select(all)->iterator();
    EXPECT_TRUE(rit->hasNext());
    // hasNext() was the latest call, so there is no returned element that remove() could mean;
    // next() has to come first.
    EXPECT_EQ(messageOf<RuvRuntimeException>([&] { rit->remove(); }),
              u"Cannot remove between a call to hasNext() and next().");
    EXPECT_EQ(rit->next()->v, 1);
    rit->remove();
    EXPECT_EQ(values(a), (V{-999, 2, 3}));
}

TEST(Array, SortAndSelect) {
    Items a;
    for (int32_t v : {5, 1, 4, 2, 3}) a.add(item(v));
    // The rank counts from 1, so 2 asks for the second lowest. The call also rearranges the array
    // around the result, which the loop below checks: nothing larger on its left, nothing smaller
    // or equal on its right.
    EXPECT_EQ(a.selectRanked([](const Ref<Item>& x, const Ref<Item>& y) { return x->v - y->v; }, 2)->v, 2);
    int32_t idx = a.indexOf(item(2), false);
    for (int32_t i = 0; i < a.size; i++) {
        if (i < idx) {
            EXPECT_LE(a.items[i]->v, 2);
        }
        if (i > idx) {
            EXPECT_GT(a.items[i]->v, 2);
        }
    }
    a.sort();
    EXPECT_EQ(values(a), (V{1, 2, 3, 4, 5}));
    a.sort([](const Ref<Item>& x, const Ref<Item>& y) { return y->v - x->v; });
    EXPECT_EQ(values(a), (V{5, 4, 3, 2, 1}));
    EXPECT_EQ(messageOf<RuvRuntimeException>([&] { a.selectRanked([](const Ref<Item>&, const Ref<Item>&) { return 0; }, 0); }),
              u"nth_lowest must be greater than 0, 1 = first, 2 = second...");

    Array<int32_t> t{3, 1, 1};
    // The lowest value, 1, occurs twice and the answer is the first of them. The order is left as
    // it was in this case.
    EXPECT_EQ(t.selectRankedIndex([](int32_t x, int32_t y) { return x - y; }, 1), 1);
    EXPECT_EQ(values(t), (V{3, 1, 1}));
}

TEST(Array, CopyAndConstruction) {
    Items u(false, 32);
    u.add(item(1), item(2));
    Items copy(u);
    EXPECT_FALSE(copy.ordered);
    // A copy gets room for its 2 elements, not the 32 slots of the source, and shares the same
    // Item objects.
    EXPECT_EQ(copy.items.length(), 2);
    EXPECT_EQ(copy.items[0], u.items[0]);
    // The source array is a temporary that is gone after this statement, so the elements must be
    // copied: two from index 1, which are 2 and 3.
    Array<int32_t> part(false, std::span<const int32_t>(Array<int32_t>{1, 2, 3, 4}.items), 1, 2);
    EXPECT_EQ(values(part), (V{2, 3}));
    EXPECT_EQ(part.items.length(), 2);
    auto w = Array<int32_t>::with({7, 8});
    EXPECT_EQ(values(w), (V{7, 8}));
    auto arr = w.toArray();
    EXPECT_EQ(arr.length(), 2);
    EXPECT_EQ(arr[1], 8);
    Items objects;
    objects.add(item(4));
    Storage<Ref<Object>> asObjects = objects.toArray<Ref<Object>>();
    EXPECT_EQ(asObjects.length(), 1);
    EXPECT_EQ(asObjects[0].get(), objects.items[0].get());
}

}  // namespace test_array
