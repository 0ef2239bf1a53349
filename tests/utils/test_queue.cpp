/*
 * Checks a double-ended queue kept in a ring of slots, where head is the first element's slot and
 * tail the slot after the last, modulo the capacity. Some tests pin exact slots and capacities;
 * others run the same operations on a std::deque and compare both after each step. Further tests
 * cover errors, searches, text, hashing, iterators and allocations. Iterators are reused in a pair
 * unless Collections::allocateIterators is set, and tests that set this shared switch must run in
 * the fixture that clears it afterwards.
 */
#include "engine/utils/Queue.h"

#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <vector>

namespace test_queue {

using ruv::IndexError;
using ruv::make;
using ruv::NoSuchElementError;
using ruv::Ref;
using ruv::RuvRuntimeException;
using ruv::String;
using ruv::utils::Collections;
using ruv::utils::Queue;

namespace {

// Equal by id, so identity and equality searches differ.
struct Item : ruv::Object {
    int id;
    explicit Item(int i) : id(i) {}
    bool equals(const Object* o) const override {
        auto* other = dynamic_cast<const Item*>(o);
        return other && other->id == id;
    }
    int32_t hashCode() const override { return id; }
    String toString() const override { return String(u"i") + ruv::num::toString(id); }
};
using ItemRef = Ref<Item>;

// Runs f and returns the message of the E it throws. An exception of another type passes through
// to the caller, and a run that throws nothing records a failure and returns a text that matches
// no expected message.
template <class E, class F>
String messageOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.getMessage();
    }
    ADD_FAILURE() << "nothing thrown";
    return String(u"<none>");
}

// Reads through get, so the result is in queue order from the head, wherever the elements lie in
// the ring.
std::vector<int> contents(Queue<int>& q) {
    std::vector<int> out;
    for (int32_t i = 0; i < q.size; i++) out.push_back(q.get(i));
    return out;
}

// Every slot outside the elements is null, and the elements are the reference's.
void expectMatches(const Queue<ItemRef>& q, const std::deque<ItemRef>& ref) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next step.
    ASSERT_EQ(q.size, static_cast<int32_t>(ref.size()));
    const int32_t capacity = q.values.length();
    // With capacity 0 the modulo would divide by zero. In a full ring tail equals head, as in an
    // empty one: head 2, size 4, capacity 4 gives tail 2, so only size tells the two apart.
    ASSERT_EQ(q.tail, capacity == 0 ? 0 : (q.head + q.size) % capacity);
    for (int32_t i = 0; i < q.size; i++) ASSERT_EQ(q.get(i), ref[static_cast<size_t>(i)]) << i;
    // Walks the free slots from the tail round to the head. A reference left in one of them would
    // keep a removed element alive.
    for (int32_t k = q.size; k < capacity; k++) ASSERT_TRUE(q.values[(q.head + k) % capacity].isNull()) << "slot " << k;
}

// The switch is static and outlives a test, so it is cleared here even when the test body stops
// early on a failure.
struct QueueSwitch : ::testing::Test {
    void TearDown() override { Collections::allocateIterators = false; }
};

}  // namespace

TEST(QueueLayout, GrowthDoublesAndLaysOutFromSlotZero) {
    Queue<int> q;
    EXPECT_EQ(q.values.length(), 16);
    for (int i = 0; i < 16; i++) q.addLast(i);
    EXPECT_EQ(q.values.length(), 16);
    // The sixteenth element fills slot 15 and tail wraps to 0, where head already is. The ring
    // grows only when the next element finds no room.
    EXPECT_EQ(q.tail, 0);
    q.addLast(16);
    EXPECT_EQ(q.values.length(), 32);
    EXPECT_EQ(q.head, 0);
    EXPECT_EQ(q.tail, 17);
    for (int i = 0; i < 17; i++) EXPECT_EQ(q.values[i], i);

    // Growth of a wrapped ring unrolls it.
    Queue<int> w(4);
    w.addLast(1);
    w.addLast(2);
    w.addFirst(0);
    w.addFirst(-1);
    // 1 and 2 took slots 0 and 1, then 0 and -1 took slots 3 and 2. Head and tail now meet at 2,
    // so the ring is full.
    EXPECT_EQ(w.head, 2);
    w.addFirst(-2);
    EXPECT_EQ(w.values.length(), 8);
    EXPECT_EQ(contents(w), (std::vector<int>{-2, -1, 0, 1, 2}));
    // Growth copied -1, 0, 1, 2 to slots 0 to 3, then adding -2 at the front stepped head back
    // from 0 to 7. Tail stays behind the last copied element, at 4.
    EXPECT_EQ(w.head, 7);
    EXPECT_EQ(w.tail, 4);
}

TEST(QueueLayout, AddFirstWritesTheLastSlot) {
    Queue<int> q;
    q.addLast(1);
    q.addFirst(0);
    q.addLast(2);
    // Head was 0, and stepping back from slot 0 lands on the last of the 16 slots.
    EXPECT_EQ(q.head, 15);
    EXPECT_EQ(q.values[15], 0);
    EXPECT_EQ(q.get(0), 0);
    EXPECT_EQ(q.first(), 0);
    EXPECT_EQ(q.last(), 2);
    EXPECT_EQ(q.get(q.size - 1), 2);
}

TEST(QueueLayout, CapacityZeroGetsOneSlot) {
    Queue<int> q(0);
    q.addFirst(7);
    // Doubling a capacity of 0 would leave it at 0, so the first add needs a minimum of one slot.
    // The second add then doubles from 1 to 2.
    EXPECT_EQ(q.values.length(), 1);
    q.addLast(8);
    EXPECT_EQ(contents(q), (std::vector<int>{7, 8}));
    EXPECT_THROW(Queue<int>(-1), ruv::ArgumentError);
}

TEST(QueueLayout, EnsureCapacityAndClear) {
    Queue<ItemRef> q(4);
    ItemRef a = make<Item>(1);
    q.addLast(a);
    q.addFirst(a);
    // The argument counts additional elements: 2 held plus 2 more fit the 4 slots, so nothing
    // changes.
    q.ensureCapacity(2);
    EXPECT_EQ(q.values.length(), 4);
    q.ensureCapacity(5);
    // Here the ring gets exactly what was asked for, 2 held plus 5 more, without doubling.
    EXPECT_EQ(q.values.length(), 7);
    EXPECT_EQ(q.get(0), a);
    q.clear();
    EXPECT_EQ(q.size, 0);
    EXPECT_EQ(q.values.length(), 7);
    EXPECT_EQ(a->refCount(), 1);  // the queue let go of both
}

TEST(QueueRemove, MatchesDequeAtBothEndsAndInTheMiddle) {
    // The fixed seed makes a failing step repeatable.
    std::mt19937 rng(17);
    // Small rings wrap and grow after a few operations; 0 and 1 are the edge cases of growth.
    for (int32_t capacity : {0, 1, 3, 4, 16}) {
        Queue<ItemRef> q(capacity);
        std::deque<ItemRef> ref;
        for (int step = 0; step < 3000; step++) {
            const int op = static_cast<int>(rng() % 6);
            // Two of the six operations add and four remove, so the queue stays short and often
            // runs empty. With fewer than three elements, operation 1 adds at the back as well.
            if (op == 0 || (op == 1 && ref.size() < 3)) {
                auto v = make<Item>(step);
                q.addLast(v);
                ref.push_back(v);
            } else if (op == 1) {
                auto v = make<Item>(step);
                q.addFirst(v);
                ref.push_front(v);
            } else if (ref.empty()) {
                // The comparison after this step also shows that the refused removal changed
                // nothing.
                EXPECT_THROW(q.removeFirst(), NoSuchElementError);
            } else if (op == 2) {
                ASSERT_EQ(q.removeFirst(), ref.front());
                ref.pop_front();
            } else if (op == 3) {
                ASSERT_EQ(q.removeLast(), ref.back());
                ref.pop_back();
            } else {
                const auto index = static_cast<int32_t>(rng() % ref.size());
                ASSERT_EQ(q.removeIndex(index), ref[static_cast<size_t>(index)]);
                ref.erase(ref.begin() + index);
            }
            expectMatches(q, ref);
        }
    }
}

TEST(QueueRemove, RemoveIndexInEveryLayout) {
    struct Case {
        const char* what;
        int pushFront, pushBack;  // a ring of 4 slots, elements 0.. from the front
        int32_t index;
    };
    // With 2 front and 2 back adds the ring is full and head is 2: elements 0 to 3 lie in slots 2,
    // 3, 0, 1. Index 3 is then slot 1, index 0 is slot 2 and index 2 is slot 0, so removals happen
    // on both sides of the wrap.
    for (const Case& c : std::vector<Case>{{"one run", 0, 3, 1},
                                           {"one run, last", 0, 4, 3},
                                           {"wrapped, at the start of the ring", 2, 2, 3},
                                           {"wrapped, before the end of the ring", 2, 2, 0},
                                           {"full and wrapped, at the start", 2, 2, 2},
                                           {"full, head at zero", 0, 4, 0}}) {
        Queue<ItemRef> q(4);
        std::deque<ItemRef> ref;
        // The back adds must come first: they fill the ring from slot 0, and the front adds then
        // wrap to slots 3 and 2.
        for (int i = 0; i < c.pushBack; i++) {
            ref.push_back(make<Item>(10 + i));
            q.addLast(ref.back());
        }
        for (int i = 0; i < c.pushFront; i++) {
            ref.push_front(make<Item>(-i));
            q.addFirst(ref.front());
        }
        ItemRef removed = q.removeIndex(c.index);
        EXPECT_EQ(removed, ref[static_cast<size_t>(c.index)]) << c.what;
        ref.erase(ref.begin() + c.index);
        expectMatches(q, ref);
        // Only the queue and our reference list hold each remaining element.
        for (auto& e : ref) EXPECT_EQ(e->refCount(), 2) << c.what;
    }
}

TEST(QueueRemove, ErrorsLeaveTheQueueAsItWas) {
    Queue<int> q;
    EXPECT_EQ(messageOf<NoSuchElementError>([&] { q.removeFirst(); }), String(u"Queue is empty."));
    EXPECT_EQ(messageOf<NoSuchElementError>([&] { q.removeLast(); }), String(u"Queue is empty."));
    EXPECT_EQ(messageOf<NoSuchElementError>([&] { q.first(); }), String(u"Queue is empty."));
    EXPECT_EQ(messageOf<NoSuchElementError>([&] { q.last(); }), String(u"Queue is empty."));
    q.addLast(1);
    q.addLast(2);
    q.addLast(3);
    EXPECT_EQ(messageOf<IndexError>([&] { q.get(-1); }), String(u"index can't be < 0: -1"));
    EXPECT_EQ(messageOf<IndexError>([&] { q.get(3); }), String(u"index can't be >= size: 3 >= 3"));
    EXPECT_EQ(messageOf<IndexError>([&] { q.removeIndex(-2); }), String(u"index can't be < 0: -2"));
    EXPECT_EQ(messageOf<IndexError>([&] { q.removeIndex(5); }), String(u"index can't be >= size: 5 >= 3"));
    // The indexes were refused before anything moved.
    EXPECT_EQ(contents(q), (std::vector<int>{1, 2, 3}));
}

TEST(QueueSearch, IdentityAndEquality) {
    ItemRef a = make<Item>(1), b = make<Item>(2), a2 = make<Item>(1);
    Queue<ItemRef> q(2);
    q.addLast(b);
    q.addLast(nullptr);
    q.addFirst(a);  // grows and wraps nothing; order a, b, null
    q.addLast(a2);
    // The flag chooses identity. By equality the search for a2 stops at a, which has the same id;
    // by identity it passes a and finds a2 itself at 3.
    EXPECT_EQ(q.indexOf(a2, false), 0);
    EXPECT_EQ(q.indexOf(a2, true), 3);
    EXPECT_EQ(q.indexOf(nullptr, false), 2);
    EXPECT_EQ(q.indexOf(make<Item>(9), false), -1);
    EXPECT_TRUE(q.removeValue(a2, true));
    // The equal element a is still in the queue, but identity does not accept it.
    EXPECT_FALSE(q.removeValue(a2, true));
    EXPECT_TRUE(q.removeValue(nullptr, false));
    EXPECT_EQ(q.toString(), String(u"[i1, i2]"));
    // Only the elements are searched, so whatever an unused slot holds cannot match.
    EXPECT_EQ(Queue<int>().indexOf(0, false), -1);
}

TEST(QueueText, ToStringHashAndEquals) {
    Queue<String> q;
    EXPECT_EQ(q.toString(), String(u"[]"));
    EXPECT_EQ(q.toString(String(u"-")), String(u""));
    EXPECT_EQ(q.hashCode(), 1);
    q.addLast(String(u"a"));
    q.addLast(String(u"b"));
    q.addLast(String());
    EXPECT_EQ(q.toString(), String(u"[a, b, null]"));
    EXPECT_EQ(q.toString(String(u"|")), String(u"a|b|null"));

    // Same elements, different capacity and head.
    Queue<String> other(5);
    other.addFirst(String());
    other.addFirst(String(u"b"));
    other.addFirst(String(u"a"));
    // Three front adds to a ring of 5 leave head at 2, while q starts at 0. Equality and hash must
    // depend on the elements in order, not on their slots.
    EXPECT_NE(other.head, q.head);
    EXPECT_TRUE(q.equals(&other));
    EXPECT_EQ(q.hashCode(), other.hashCode());
    // The hash starts at size + 1, here 4, then takes 31 * h + element hash for each element. A
    // null adds 0, which gives 215419.
    EXPECT_EQ(q.hashCode(), ((4 * 31 + 97) * 31 + 98) * 31);
    other.removeLast();
    EXPECT_FALSE(q.equals(&other));
    EXPECT_FALSE(q.equals(nullptr));
    EXPECT_FALSE(q.equals(make<Item>(1).get()));

    ItemRef a = make<Item>(1);
    Queue<ItemRef> x, y;
    x.addLast(a);
    y.addLast(make<Item>(1));
    EXPECT_TRUE(x.equals(&y));
    EXPECT_FALSE(x.equalsIdentity(&y));
    y.removeFirst();
    y.addLast(a);
    EXPECT_TRUE(x.equalsIdentity(&y));
    Queue<ItemRef> withNull;
    withNull.addLast(nullptr);
    // Tried both ways round, because the null may be on either side of the comparison.
    EXPECT_FALSE(x.equals(&withNull));
    EXPECT_FALSE(withNull.equals(&x));
}

TEST_F(QueueSwitch, ReusableIteratorRule) {
    Queue<int> q;
    for (int i = 0; i < 5; i++) q.addLast(i);
    auto first = q.iterator();
    auto second = q.iterator();
    EXPECT_NE(first.get(), second.get());
    // Requesting the second iterator made the first one invalid.
    EXPECT_EQ(messageOf<RuvRuntimeException>([&] { first->hasNext(); }), String(u"#iterator() cannot be used nested."));
    EXPECT_EQ(messageOf<RuvRuntimeException>([&] { first->next(); }), String(u"#iterator() cannot be used nested."));
    auto third = q.iterator();
    EXPECT_EQ(third.get(), first.get());  // alternates, reset to the front
    EXPECT_EQ(third->next(), 0);

    // A loop that ends before the next request never notices.
    int sum = 0;
    for (int v : q) sum += v;
    for (int v : q) sum += v;
    EXPECT_EQ(sum, 20);

    // The end comes before the nested-use check.
    auto it = q.iterator();
    while (it->hasNext()) it->next();
    q.iterator();
    // The message is the index reached, one past the last of five elements.
    EXPECT_EQ(messageOf<NoSuchElementError>([&] { it->next(); }), String(u"5"));

    Collections::allocateIterators = true;
    auto a = q.iterator();
    auto b = q.iterator();
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(a->hasNext());
    EXPECT_TRUE(b->hasNext());
}

TEST_F(QueueSwitch, IteratorRemoval) {
    Queue<int> q(4);
    q.addLast(2);
    q.addLast(3);
    q.addFirst(1);
    q.addFirst(0);  // wrapped
    auto it = q.iterator();
    // Nothing has been returned yet, so the iterator would remove index -1.
    EXPECT_EQ(messageOf<IndexError>([&] { it->remove(); }), String(u"index can't be < 0: -1"));
    EXPECT_EQ(it->next(), 0);
    EXPECT_EQ(it->next(), 1);
    // Removal steps the iterator back by one, because the following elements move down to fill the
    // gap.
    it->remove();
    EXPECT_EQ(it->next(), 2);  // the next element keeps its turn
    EXPECT_EQ(contents(q), (std::vector<int>{0, 2, 3}));
    it->reset();
    while (it->hasNext()) {
        it->next();
        it->remove();
    }
    EXPECT_EQ(q.size, 0);

    q.addLast(9);
    Queue<int>::QueueIterable readOnly(q, false);
    auto ro = readOnly.iterator();
    EXPECT_EQ(ro->next(), 9);
    EXPECT_EQ(messageOf<RuvRuntimeException>([&] { ro->remove(); }), String(u"Remove not allowed."));
    EXPECT_EQ(q.size, 1);
    Collections::allocateIterators = true;
    EXPECT_THROW(readOnly.iterator()->remove(), RuvRuntimeException);

    Queue<int>::QueueIterator own(q);  // made directly: valid, nobody's pair
    q.iterator();
    EXPECT_TRUE(own.hasNext());
}

TEST(QueueAllocations, WarmQueueAndIterationAllocateNothing) {
    Queue<ItemRef> q;
    ItemRef a = make<Item>(1);
    for (int i = 0; i < 8; i++) q.addLast(a);
    // Requests alternate between two iterators, so two passes make sure both exist before counting
    // starts.
    for (int v = 0; v < 2; v++) {
        for (const ItemRef& e : q) (void)e;
    }
    ruv::test::AllocScope scope;
    int count = 0;
    for (int round = 0; round < 10; round++) {
        // Each line removes before it adds, so the size stays at 8 and the ring of 16 never has to
        // grow. Ten rounds over eight elements of id 1 give 80.
        q.addFirst(q.removeLast());
        q.addLast(q.removeIndex(3));
        for (const ItemRef& e : q) count += e->id;
    }
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(count, 80);
}

}  // namespace test_queue
