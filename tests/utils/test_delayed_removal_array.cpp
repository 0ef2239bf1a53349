/*
 * Checks an array whose removals, between begin and end, are only noted and take effect when the
 * outermost end is reached. Elements keep their positions meanwhile, so loops by index stay valid
 * while the array is modified, also in nested walks. begin and end must pair up; walk() returns a
 * guard that does this by scope, even when an exception is thrown. Additions are applied at once
 * at the back, whereas operations that would move or replace elements are refused until the end.
 */
#include "engine/utils/DelayedRemovalArray.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace test_delayed_removal_array {

using namespace ruv;
using namespace ruv::utils;

namespace {

using Chars = DelayedRemovalArray<String>;

// Starts with capacity 4 and puts the elements in list order. The flag selects whether a removal
// keeps the order or may fill the gap with the last element.
Chars of(bool ordered, std::initializer_list<const char16_t*> xs) {
    Chars a(ordered, 4);
    for (const char16_t* x : xs) a.add(String(x));
    return a;
}
// Runs the elements together, as in abcd, so one comparison covers content, order and size.
String text(const Chars& a) { return a.toString(String(u"")); }

}  // namespace

TEST(DelayedRemovalArray, RemovalsWaitForTheOutermostEnd) {
    Chars a = of(true, {u"a", u"b", u"c", u"d"});
    a.begin();
    EXPECT_TRUE(a.removeValue(String(u"b"), true));
    // Index 3 is still d although b is already marked, because nothing has shifted yet. The
    // removed element is returned at once.
    EXPECT_EQ(a.removeIndex(3), u"d");
    EXPECT_EQ(text(a), u"abcd");
    a.end();
    EXPECT_EQ(text(a), u"ac");

    Chars u = of(false, {u"a", u"b", u"c", u"d"});
    u.begin();
    u.removeIndex(1);
    // Indexes refer to the unchanged array: 2 means c although index 1 is already pending.
    u.removeIndex(2);
    u.end();
    EXPECT_EQ(text(u), u"ad");

    Chars n = of(true, {u"a", u"b"});
    n.begin();
    n.begin();
    n.removeIndex(0);
    n.removeIndex(0);  // the same index twice removes one element
    n.end();
    // The inner end only lowers the nesting depth.
    EXPECT_EQ(text(n), u"ab");
    n.end();
    EXPECT_EQ(text(n), u"b");

    Chars twice = of(true, {u"x", u"y", u"x"});
    twice.begin();
    twice.removeValue(String(u"x"), false);
    twice.removeValue(String(u"x"), false);  // indexOf finds index 0 again
    twice.end();
    // One x is left because both calls marked the same index 0. Removing by value does not skip
    // elements that are already pending.
    EXPECT_EQ(text(twice), u"yx");

    Chars r = of(true, {u"a", u"b", u"c", u"d", u"e"});
    r.begin();
    // Both ends of the range are included, so b, c and d go.
    r.removeRange(1, 3);
    EXPECT_EQ(r.size, 5);
    r.end();
    EXPECT_EQ(text(r), u"ae");
}

TEST(DelayedRemovalArray, ClearWhileIterating) {
    Chars a = of(true, {u"a", u"b"});
    a.begin();
    // Marks the two present elements. What is added afterwards lies behind them and survives, so x
    // at index 2 is all that remains.
    a.clear();
    a.add(String(u"x"));
    a.removeIndex(0);  // below the clear count: goes anyway
    a.end();
    EXPECT_EQ(text(a), u"x");

    Chars b = of(true, {u"a", u"b"});
    b.begin();
    b.removeIndex(1);
    // Index 1 is now covered twice, by its own removal and by the clear, and must still be removed
    // just once.
    b.clear();
    b.end();
    EXPECT_EQ(b.size, 0);

    Chars c = of(true, {u"a", u"b"});
    c.begin();
    c.clear();
    c.add(String(u"x"), String(u"y"));
    // The positions are a, b, x, y, and the clear covers the first two. y at index 3 lies beyond
    // it and needs its own pending removal.
    c.removeValue(String(u"y"), false);
    c.end();
    EXPECT_EQ(text(c), u"x");
}

// removeAll while iterating: the elements stay in place, so the whole array is
// scanned and indexes already pending are skipped.
TEST(DelayedRemovalArray, RemoveAllWhileIterating) {
    struct Case {
        std::initializer_list<const char16_t*> array, values;
        const char16_t* expected;
    };
    for (const Case& c : {Case{{u"a", u"b", u"c"}, {u"a", u"c"}, u"b"},
                          Case{{u"a", u"x", u"a"}, {u"a", u"a"}, u"x"},
                          Case{{u"a", u"b"}, {u"a", u"a", u"a"}, u"b"},
                          Case{{u"a", u"b", u"c", u"d"}, {u"d", u"c", u"b", u"a"}, u""}}) {
        // The expected texts hold for both modes because at most one element is left in each case,
        // so order plays no part.
        for (bool ordered : {true, false}) {
            Chars a = of(ordered, c.array);
            Chars values = of(true, c.values);
            // The same removal outside begin and end serves as reference; deferring it must not
            // change the result. In the second case each a in the values takes a different
            // occurrence, unlike two calls to removeValue.
            Chars reference = of(ordered, c.array);
            reference.removeAll(values, false);
            a.begin();
            a.removeAll(values, false);
            a.end();
            EXPECT_EQ(text(a), c.expected) << ordered;
            EXPECT_EQ(text(a), text(reference));
        }
    }
    Chars a = of(true, {u"a", u"b"});
    a.begin();
    a.removeIndex(0);
    Chars values = of(true, {u"a"});
    EXPECT_FALSE(a.removeAll(values, false));  // the only "a" is already going
    a.end();
    EXPECT_EQ(text(a), u"b");
}

TEST(DelayedRemovalArray, ChangesThatAreInvalidWhileIterating) {
    Chars a = of(true, {u"a", u"b"});
    Chars values = of(true, {u"a"});
    a.begin();
    const std::vector<std::function<void()>> calls = {
        [&] { a.set(0, String(u"x")); }, [&] { a.insert(0, String(u"x")); }, [&] { a.insertRange(0, 1); },
        [&] { a.swap(0, 1); },           [&] { a.pop(); },                   [&] { a.sort(); },
        [&] { a.sort([](const String& x, const String& y) { return x.compareTo(y); }); },
        [&] { a.reverse(); },            [&] { a.shuffle(); },               [&] { a.truncate(0); },
        [&] { a.setSize(1); }};
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "allowed";
        } catch (const StateError& e) {
            EXPECT_EQ(e.getMessage(), u"Invalid between begin/end.");
        }
        // A refused call has to leave the content untouched, or the later calls in the list would
        // start from something else.
        EXPECT_EQ(text(a), u"ab");
    }
    EXPECT_THROW(a = of(true, {u"q"}), StateError);
    // The refusal must also apply when the array is used through its base type, where the static
    // type knows nothing of begin and end.
    Array<String>& base = a;
    EXPECT_THROW(base.sort([](const String& x, const String& y) { return x.compareTo(y); }), StateError);
    // Bad indexes are reported at the call, not at the end. The range end is inclusive, so on two
    // elements 0 to 2 is already one too far.
    EXPECT_THROW(a.removeIndex(2), IndexError);
    EXPECT_THROW(a.removeIndex(-1), IndexError);
    EXPECT_THROW(a.removeRange(0, 2), IndexError);
    EXPECT_THROW(a.removeRange(-1, 0), IndexError);
    // Nothing valid was marked, so the content stays the same, and changes such as set are allowed
    // again.
    a.end();
    EXPECT_EQ(text(a), u"ab");
    a.set(0, String(u"x"));
    EXPECT_EQ(text(a), u"xb");
    try {
        a.end();
        ADD_FAILURE();
    } catch (const StateError& e) {
        EXPECT_EQ(e.getMessage(), u"begin must be called before end.");
    }
}

// A listener list delivering an event: listeners remove themselves and others,
// add new ones, and a nested delivery happens inside.
TEST(DelayedRemovalArray, ModificationDuringNestedWalks) {
    // The small starting capacity makes the additions below replace the storage in the middle of
    // the walk.
    DelayedRemovalArray<int32_t> a(true, 2);
    for (int32_t i = 0; i < 6; i++) a.add(i);
    std::vector<int32_t> seen;
    {
        auto outer = a.walk();
        // The count is fixed at 6 beforehand, so elements added during the walk are not visited.
        for (int32_t i = 0, n = a.size; i < n; i++) {
            const int32_t v = a.items[i];  // re-read: the storage may grow
            seen.push_back(v);
            if (v % 2 == 0) a.removeValue(v, false);
            if (v == 1) {
                auto inner = a.walk();
                for (int32_t j = 0; j < a.size; j++) {
                    // 5 is only marked, so the outer loop still delivers it later. Likewise the
                    // size does not shrink and the inner loop needs no index correction.
                    if (a.items[j] == 5) a.removeIndex(j);
                }
                for (int32_t k = 0; k < 20; k++) a.add(100 + k);  // grows the storage
            }
        }
        EXPECT_EQ(a.size, 26);  // nothing removed before the outermost end
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    // 26 elements less 0, 2, 4 and 5 leave 22, starting with 1, 3 and then the added 100.
    EXPECT_EQ(a.size, 22);
    EXPECT_EQ(a.items[0], 1);
    EXPECT_EQ(a.items[1], 3);
    EXPECT_EQ(a.items[2], 100);
}

TEST(DelayedRemovalArray, ExceptionMidWalkStillEnds) {
    Chars a = of(true, {u"a", u"b", u"c"});
    try {
        // The guard is destroyed during unwinding, before the handler runs, so the depth is back
        // at 0 and the pending removal of b has been applied by the time of the checks below.
        auto walk = a.walk();
        a.removeIndex(1);
        throw std::runtime_error("listener failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(a.iterationDepth(), 0);
    EXPECT_EQ(text(a), u"ac");
    a.set(0, String(u"z"));  // no longer "between begin/end"
    EXPECT_EQ(text(a), u"zc");
}

TEST(DelayedRemovalArray, ConstructorsAndWith) {
    auto w = DelayedRemovalArray<int32_t>::with({1, 2, 3});
    EXPECT_EQ(w.size, 3);
    DelayedRemovalArray<int32_t> copy(w);
    EXPECT_TRUE(copy.equals(&w));
    Array<int32_t> plain{1, 2, 3};
    // A plain Array and a DelayedRemovalArray with the same elements are equal; the class makes no
    // difference.
    EXPECT_TRUE(plain.equals(&w));
}

}  // namespace test_delayed_removal_array
