/*
 * Exercises an array that can be changed while it is being walked. A walk opens with begin() or
 * walk() and keeps reading the storage it was given; the first change that would disturb it moves
 * the array to a copy, and later changes work there. Closing the walk with end(), or by leaving
 * the scope of the walk object, lets the old storage be emptied and kept for the next copy. The
 * tests compare node ids in the walker's storage with those in the live array, and compare
 * storages to see when a copy was made.
 */
#include "engine/utils/SnapshotArray.h"

#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace test_snapshot_array {

using namespace ruv;
using namespace ruv::utils;

namespace {

class Node : public Object {
public:
    explicit Node(int32_t id) : id(id) {}
    int32_t id;
};
using Nodes = SnapshotArray<Ref<Node>>;

// Takes a pointer and a count so that it can read a walker's old storage as well as the live
// array. An empty slot shows up as -1, which no test uses as an id.
std::vector<int32_t> ids(const Ref<Node>* items, int32_t n) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < n; i++) out.push_back(items[i] ? items[i]->id : -1);
    return out;
}
std::vector<int32_t> ids(const Nodes& a) { return ids(a.items.data(), a.size); }
using V = std::vector<int32_t>;

// The default capacity of 8 leaves spare slots, so a short append needs no growth that would
// change the storage by itself.
Nodes nodes(std::initializer_list<int32_t> xs, int32_t capacity = 8) {
    Nodes a(true, capacity);
    for (int32_t x : xs) a.add(make<Node>(x));
    return a;
}

}  // namespace

TEST(SnapshotArray, WalkerKeepsItsView) {
    Nodes a = nodes({1, 2, 3});
    Storage<Ref<Node>> items = a.begin();
    // The walker has to save the count at the start, because a.size falls to 2 with the removal
    // while its storage still shows three nodes.
    const int32_t n = a.size;
    a.removeIndex(0);
    EXPECT_EQ(ids(items.data(), n), (V{1, 2, 3}));
    EXPECT_EQ(ids(a), (V{2, 3}));
    EXPECT_FALSE(items == a.items);
    a.end();
    // The walked storage is recycled, emptied.
    EXPECT_TRUE(a.recycledStorage() == items);
    // A recycled slot that kept its reference would hold removed nodes alive.
    for (const auto& slot : items) EXPECT_FALSE(slot);
}

TEST(SnapshotArray, AppendDoesNotCopy) {
    Nodes a = nodes({1, 2});
    Storage<Ref<Node>> items = a.begin();
    // The new node goes into slot 2, past the two elements the walker counts, so the storage can
    // stay shared.
    a.add(make<Node>(9));
    EXPECT_TRUE(items == a.items);
    EXPECT_EQ(ids(items.data(), 3), (V{1, 2, 9}));
    a.end();
    // No copy was made, so the storage is still the array's own and there is nothing to recycle.
    EXPECT_TRUE(a.recycledStorage().isNull());
}

TEST(SnapshotArray, EveryChangeCopiesOnceAndLeavesTheWalkerAlone) {
    using Change = std::function<void(Nodes&)>;
    const std::vector<Change> changes = {
        [](Nodes& a) { a.set(0, nullptr); },
        [](Nodes& a) { a.insert(0, make<Node>(7)); },
        [](Nodes& a) { a.insertRange(1, 2); },
        [](Nodes& a) { a.swap(0, 2); },
        [](Nodes& a) { a.removeValue(a.items[1], true); },
        [](Nodes& a) { a.removeIndex(1); },
        [](Nodes& a) { a.removeRange(0, 0); },
        [](Nodes& a) {
            Array<Ref<Node>> v;
            v.add(a.items[2]);
            a.removeAll(v, true);
        },
        [](Nodes& a) { a.pop(); },
        [](Nodes& a) { a.clear(); },
        [](Nodes& a) { a.sort([](const Ref<Node>& x, const Ref<Node>& y) { return y->id - x->id; }); },
        [](Nodes& a) {
            Array<Ref<Node>>& base = a;  // the inlined sort of the base class
            base.sort([](const Ref<Node>& x, const Ref<Node>& y) { return y->id - x->id; });
        },
        [](Nodes& a) { a.reverse(); },
        [](Nodes& a) { a.shuffle(); },
        [](Nodes& a) { a.truncate(1); },
        [](Nodes& a) { a.setSize(1); },
        // Growth and shrinking must not free or empty the walker's storage either.
        [](Nodes& a) {
            for (int32_t i = 0; i < 20; i++) a.add(make<Node>(50 + i));
        },
        [](Nodes& a) { a.ensureCapacity(100); },
        [](Nodes& a) { a.shrink(); },
        [](Nodes& a) { a.addAll(a); },
    };
    for (size_t c = 0; c < changes.size(); c++) {
        // Even indexes start with capacity 3, a full array, and odd ones with 8, so changes meet
        // arrays with and without spare room.
        Nodes a = nodes({1, 2, 3}, 3 + static_cast<int32_t>(c % 2) * 5);
        auto walk = a.walk();
        changes[c](a);
        // The second call meets an array that has already left the walker's storage, and it must
        // not write to that storage either.
        changes[c](a);
        EXPECT_EQ(ids(walk.items.data(), walk.size), (V{1, 2, 3})) << "change " << c;
    }
}

TEST(SnapshotArray, NestedWalks) {
    Nodes a = nodes({1, 2, 3});
    const Ref<Node>* outerItems = a.begin().data();  // a raw pointer: the array keeps it alive
    const int32_t outerSize = a.size;
    a.removeIndex(0);
    {
        // The array has already moved once, so this walk sees {2, 3} in a second storage while the
        // outer one still reads {1, 2, 3}.
        auto inner = a.walk();
        a.removeIndex(0);
        a.add(make<Node>(8));
        // Outgrows the array's storage with two walks open, so growth has to leave both older
        // storages untouched.
        for (int32_t i = 0; i < 30; i++) a.add(make<Node>(100 + i));
        EXPECT_EQ(ids(inner.items.data(), inner.size), (V{2, 3}));
        EXPECT_EQ(ids(outerItems, outerSize), (V{1, 2, 3}));
    }
    // Leaving the block ended the inner walk: the count goes from 2 to 1, and the outer view must
    // survive that.
    EXPECT_EQ(a.snapshotCount(), 1);
    EXPECT_EQ(ids(outerItems, outerSize), (V{1, 2, 3}));
    a.end();
    EXPECT_EQ(a.snapshotCount(), 0);
    // Of 3 nodes two were removed and 1 + 30 added, which makes 32.
    EXPECT_EQ(a.size, 32);
    a.end();  // unmatched: ignored
    EXPECT_EQ(a.snapshotCount(), 0);
}

TEST(SnapshotArray, ExceptionMidWalkStillEnds) {
    Nodes a = nodes({1, 2});
    try {
        // The walk object lives as long as the loop, and stack unwinding destroys it, which ends
        // the walk although no end() is written.
        for (const Ref<Node>& n : a.walk()) {
            // n refers to a slot of the walked storage, so it stays valid after the removal.
            a.removeValue(n, true);
            throw std::runtime_error("actor failed");
        }
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(a.snapshotCount(), 0);
    EXPECT_EQ(ids(a), (V{2}));
}

TEST(SnapshotArray, RecycledStorageServesTheNextWalk) {
    Nodes a = nodes({1, 2, 3, 4});
    Storage<Ref<Node>> first = a.begin();
    a.removeIndex(0);
    a.end();
    Storage<Ref<Node>> second = a.begin();
    // The first removal moved the array out of first, and end() recycled it. This one copies back
    // into first, so two storages take turns instead of a new one being allocated.
    a.removeIndex(0);
    EXPECT_TRUE(a.items == first);  // the copy went into the recycled storage
    a.end();
    EXPECT_TRUE(a.recycledStorage() == second);
    EXPECT_EQ(ids(a), (V{3, 4}));
}

TEST(SnapshotArray, WalkWithOneChangeAllocatesNothingAfterWarmUp) {
    Nodes a = nodes({1, 2, 3, 4, 5});
    Ref<Node> extra = make<Node>(6);
    auto frame = [&] {
        int32_t sum = 0;
        for (const Ref<Node>& n : a.walk()) {
            sum += n->id;
            if (n->id == 3) {
                a.removeValue(n, true);
                // Removing node 3 and appending it again keeps the same five nodes for the next
                // frame in another order. The appended node lies past the walk's count and is not
                // visited twice.
                a.add(n);
            }
        }
        return sum;
    };
    // The first frames allocate the second storage; counting starts once both exist.
    for (int32_t i = 0; i < 3; i++) frame();
    ruv::test::AllocScope scope;
    int32_t total = 0;
    for (int32_t i = 0; i < 100; i++) total += frame();
    EXPECT_EQ(scope.count(), 0);
    // Each frame adds 1 + 2 + 3 + 4 + 5 = 15, so 100 frames give 1500.
    EXPECT_EQ(total, 1500);
}

TEST(SnapshotArray, AssignmentKeepsWalkStateApart) {
    Nodes a = nodes({1, 2});
    Nodes b = nodes({3});
    Storage<Ref<Node>> walked = a.begin();
    a.removeIndex(0);
    a.end();  // a now holds recycled storage
    // Assignment takes the elements and leaves the recycled storage with a; two arrays sharing one
    // spare could overwrite each other's copies.
    b = a;
    EXPECT_TRUE(b.recycledStorage().isNull());
    EXPECT_EQ(ids(b), (V{2}));
    {
        auto walk = b.walk();
        // Assigning over an array counts as a change, so the open walk must keep its {2}.
        b = nodes({7, 8});
        EXPECT_EQ(ids(walk.items.data(), walk.size), (V{2}));
    }
    EXPECT_EQ(ids(b), (V{7, 8}));
}

TEST(SnapshotArray, EmptyAndZeroCapacity) {
    Nodes a(true, 0);
    {
        auto walk = a.walk();
        EXPECT_EQ(walk.size, 0);
        // With capacity 0 the append has to grow the array while an empty walk is open.
        a.add(make<Node>(1));
    }
    EXPECT_EQ(ids(a), (V{1}));
    auto w = SnapshotArray<int32_t>::with({1, 2});
    EXPECT_EQ(w.size, 2);
}

}  // namespace test_snapshot_array
