#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Traits.h"

#include <gtest/gtest.h>

#include <vector>

namespace test_object {

using namespace ruv;

namespace {
// Counts live instances so tests see exactly when the last reference deletes.
struct Tracked : Object {
    static inline int live = 0;
    int value;
    explicit Tracked(int v = 0) : value(v) { ++live; }
    ~Tracked() override { --live; }
};

struct Node : Object {
    Ref<Node> next;        // strong
    WeakRef<Node> back;    // weak: would close a cycle
    static inline int live = 0;
    Node() { ++live; }
    ~Node() override { --live; }
};

// Drops the last reference to itself in the middle of a call.
struct SelfDropper : Object {
    static inline int live = 0;
    Ref<SelfDropper>* owner = nullptr;
    int after = 0;
    SelfDropper() { ++live; }
    ~SelfDropper() override { --live; }
    void run() {
        Ref<SelfDropper> self(this);  // keeps this alive for the call
        owner->reset();
        after = 42;  // still valid: self holds the object
    }
};

struct Equal : Object {
    int key;
    explicit Equal(int k) : key(k) {}
    bool equals(const Object* o) const override {
        auto* e = dynamic_cast<const Equal*>(o);
        return e && e->key == key;
    }
    int32_t hashCode() const override { return key; }
};
}  // namespace

TEST(Ref, LastStrongReferenceDeletes) {
    {
        Ref<Tracked> a = make<Tracked>(1);
        EXPECT_EQ(Tracked::live, 1);
        Ref<Tracked> b = a;
        EXPECT_EQ(a->refCount(), 2);
        a.reset();
        EXPECT_EQ(Tracked::live, 1);
        Ref<Object> up = b;  // upcast shares the count
        b = nullptr;
        EXPECT_EQ(Tracked::live, 1);
        EXPECT_EQ(dynamicRef<Tracked>(up)->value, 1);
    }
    EXPECT_EQ(Tracked::live, 0);
}

namespace {
// Keeps a reference to itself from its constructor on.
struct Registered : Tracked {
    static inline std::vector<Ref<Registered>> registry;
    Registered() { registry.push_back(Ref<Registered>(this)); }
};
}  // namespace

// make() sets a new object's first count without a locked step; a constructor that
// kept a reference to itself has already counted it, and the object lives on while
// either holder does.
TEST(Ref, MakeCountsAReferenceTheConstructorKept) {
    Ref<Registered> made = make<Registered>();
    EXPECT_EQ(made->refCount(), 2);
    Registered* raw = made.get();
    made = nullptr;
    EXPECT_EQ(Tracked::live, 1);
    EXPECT_EQ(raw->refCount(), 1);
    Registered::registry.clear();
    EXPECT_EQ(Tracked::live, 0);
    EXPECT_EQ(make<Tracked>(4)->refCount(), 1);
}

TEST(Ref, ObjectsNotMadeByMakeAreNeverDeletedByTheCount) {
    Tracked onStack(7);
    {
        Ref<Tracked> r(&onStack);
        EXPECT_EQ(onStack.refCount(), 1);
    }
    EXPECT_EQ(onStack.refCount(), 0);
    EXPECT_EQ(Tracked::live, 1);
}

TEST(WeakRef, ExpiresWhenTheLastStrongOneGoes) {
    WeakRef<Tracked> w;
    {
        Ref<Tracked> a = make<Tracked>(3);
        w = WeakRef<Tracked>(a);
        Ref<Tracked> locked = w.lock();
        ASSERT_TRUE(locked);
        EXPECT_EQ(locked->value, 3);
    }
    EXPECT_EQ(Tracked::live, 0);
    EXPECT_TRUE(w.expired());
    EXPECT_FALSE(w.lock());
    WeakRef<Tracked> copy = w;  // copies of an expired reference stay expired
    EXPECT_FALSE(copy.lock());
}

TEST(WeakRef, OutlivesStackObject) {
    WeakRef<Tracked> w;
    {
        Tracked t(5);
        w = WeakRef<Tracked>(&t);
        EXPECT_EQ(w.lock()->value, 5);
    }
    EXPECT_FALSE(w.lock());
}

TEST(WeakRef, BreaksCycles) {
    {
        Ref<Node> a = make<Node>();
        Ref<Node> b = make<Node>();
        a->next = b;
        b->back = WeakRef<Node>(a);
        EXPECT_EQ(b->back.lock(), a);
    }
    EXPECT_EQ(Node::live, 0);
}

TEST(Ref, SelfRetainingCallSurvivesLosingItsLastReference) {
    Ref<SelfDropper> holder = make<SelfDropper>();
    SelfDropper* raw = holder.get();
    raw->owner = &holder;
    raw->run();
    EXPECT_FALSE(holder);
    EXPECT_EQ(SelfDropper::live, 0);
}

TEST(Ref, LongChainsDeleteWithoutRecursionProblemsForModerateLengths) {
    Ref<Node> head = make<Node>();
    Node* tail = head.get();
    for (int i = 0; i < 1000; ++i) {
        tail->next = make<Node>();
        tail = tail->next.get();
    }
    head.reset();
    EXPECT_EQ(Node::live, 0);
}

TEST(Traits, IdentityAndEqualityOfElements) {
    Ref<Equal> a = make<Equal>(1), b = make<Equal>(1), c = make<Equal>(2);
    EXPECT_TRUE(sameValue(a, a, true));
    EXPECT_FALSE(sameValue(a, b, true));
    EXPECT_TRUE(sameValue(a, b, false));
    EXPECT_FALSE(sameValue(a, c, false));
    EXPECT_EQ(hashValue(a), 1);
    // Values: identity is equality.
    EXPECT_TRUE(sameValue(String(u"x"), String(u"x"), true));
    EXPECT_TRUE(sameValue(2.5f, 2.5f, true));
    EXPECT_TRUE(isNullValue(Ref<Equal>()));
    EXPECT_TRUE(isNullValue(String()));
    EXPECT_FALSE(isNullValue(String(u"")));
    EXPECT_EQ(hashValue(int64_t{1} << 32), 1);
    EXPECT_EQ(hashValue(true), 1231);
    EXPECT_EQ(valueToString(Ref<Equal>()), String(u"null"));
    EXPECT_EQ(valueToString(1.0f), String(u"1.0"));
}

TEST(Object, DefaultTextFormNamesTheClass) {
    Ref<Tracked> t = make<Tracked>();
    String s = t->toString();
    EXPECT_NE(s.indexOf(u"Tracked@"), -1) << s;
    EXPECT_TRUE(t->equals(t.get()));
    EXPECT_EQ(t->hashCode(), t->hashCode());
}

}  // namespace test_object
