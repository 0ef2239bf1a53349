/*
 * Checks how pools store, reset, limit and hand out objects, first with a single pool and then
 * with a table that keeps one pool per type. Objects count their resets and a pool subclass counts
 * creations and discards, so the tests can tell reuse from creation. A freed object is reset once
 * on its way in, then either kept for a later obtain or discarded when the pool is full. The later
 * tests add pools that find a constructor by themselves and the shared table, whose pools outlive
 * a single test, so those tests use different types to stay apart.
 */
#include "engine/utils/Pool.h"
#include "engine/utils/Pools.h"
#include "engine/utils/ReflectionPool.h"

#include "engine/utils/reflect/Constructor.h"
#include "engine/utils/reflect/Define.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace test_pool {

using ruv::ArgumentError;
using ruv::make;
using ruv::Ref;
using ruv::RuntimeError;
using ruv::RuvRuntimeException;
using ruv::String;
using ruv::utils::Array;
using ruv::utils::Pool;
using ruv::utils::Poolable;
using ruv::utils::Pools;
using ruv::utils::ReflectionPool;

namespace {

int alive = 0;  // objects of Thing not yet deleted

// The constructor and destructor keep the count of live objects, which lets a test see whether a
// pool still holds a reference.
struct Thing : ruv::Object, Poolable {
    int resets = 0;
    Thing() { ++alive; }
    ~Thing() override { --alive; }
    void reset() override { ++resets; }
};

// Not Poolable itself; a subclass is.
struct Plain : ruv::Object {};
// Derives from both bases, so a pool declared for Plain can hold it and must find out at run time
// that it can be reset.
struct ResettablePlain : Plain, Poolable {
    int resets = 0;
    void reset() override { ++resets; }
};

// Counts what the pool asks of its subclass.
struct CountingPool : Pool<Thing> {
    using Pool::Pool;
    int made = 0, discarded = 0;
    // Runs only when the pool needs a new object, so an unchanged count after an obtain means the
    // object was reused.
    Ref<Thing> newObject() override {
        ++made;
        return make<Thing>();
    }
    void discard(const Ref<Thing>& object) override {
        ++discarded;
        // The base version must still run, because a discarded object is expected to be reset too.
        Pool::discard(object);
    }
};

// E is named by the caller and F is deduced. Only an exception of type E is caught; another type
// escapes and fails the test by itself. If nothing is thrown, the failure is recorded and a
// placeholder text is returned.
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

// Follows NDEBUG, since the double-free check exists only in builds without it.
constexpr bool kDebug =
#ifdef NDEBUG
    false;
#else
    true;
#endif

}  // namespace

TEST(Pool, ObtainMakesWhenEmptyAndHandsOutTheLastFreed) {
    CountingPool pool;
    EXPECT_EQ(pool.getFree(), 0);
    EXPECT_EQ(pool.peak, 0);
    // The largest 32-bit signed value, so by default the limit is never reached in practice.
    EXPECT_EQ(pool.max, 2147483647);
    Ref<Thing> a = pool.obtain(), b = pool.obtain();
    EXPECT_EQ(pool.made, 2);
    pool.free(a);
    pool.free(b);
    EXPECT_EQ(pool.getFree(), 2);
    EXPECT_EQ(pool.peak, 2);
    EXPECT_EQ(a->resets, 1);
    // The free objects work as a stack: b was freed last and comes out first, then a.
    EXPECT_EQ(pool.obtain(), b);
    EXPECT_EQ(pool.obtain(), a);
    EXPECT_EQ(a->resets, 1);  // not reset again on the way out
    EXPECT_EQ(pool.made, 2);
    EXPECT_EQ(pool.peak, 2);
    EXPECT_EQ(messageOf<ArgumentError>([&] { pool.free(nullptr); }), String(u"object cannot be null."));
}

TEST(Pool, FullPoolDiscardsAndDropsTheObject) {
    int before = alive;
    {
        // The second argument is the largest number of free objects kept. With 0 nothing is ever
        // stored, but a freed object is still reset.
        CountingPool none(16, 0);
        Ref<Thing> t = none.obtain();
        none.free(t);
        EXPECT_EQ(t->resets, 1);
        EXPECT_EQ(none.discarded, 1);
        EXPECT_EQ(none.getFree(), 0);
        EXPECT_EQ(none.peak, 0);

        CountingPool one(16, 1);
        Ref<Thing> kept = one.obtain(), extra = one.obtain();
        one.free(kept);
        one.free(extra);
        EXPECT_EQ(extra->resets, 1);
        EXPECT_EQ(one.discarded, 1);
        EXPECT_EQ(one.getFree(), 1);
        EXPECT_EQ(one.peak, 1);
        Thing* raw = extra.get();
        extra = nullptr;  // the pool kept no reference: the last one goes
        // The two left are t and kept, both held by this block; kept is held by its pool as well.
        EXPECT_EQ(alive, before + 2);
        (void)raw;
    }
    EXPECT_EQ(alive, before);
}

TEST(Pool, FillAddsWhileThereIsRoom) {
    struct Case {
        int32_t max, freeBefore, n, expectedFree;
    };
    // Filling stops at the limit: with a limit of 10 and 8 free, a request for 5 makes only 2. A
    // count of zero or less makes nothing.
    for (const Case& c : std::vector<Case>{
             {10, 0, 4, 4}, {10, 8, 5, 10}, {3, 3, 2, 3}, {10, 2, 0, 2}, {10, 2, -3, 2}, {0, 0, 5, 0}}) {
        CountingPool pool(16, c.max);
        pool.fill(c.freeBefore);
        // Both counters go back to zero so that the checks below measure the second fill alone.
        pool.made = 0;
        pool.peak = 0;
        pool.fill(c.n);
        EXPECT_EQ(pool.getFree(), c.expectedFree) << c.max << "/" << c.freeBefore << "/" << c.n;
        EXPECT_EQ(pool.made, c.expectedFree - c.freeBefore);
        EXPECT_EQ(pool.peak, c.expectedFree);  // raised even when nothing was made
        while (pool.getFree() > 0) EXPECT_EQ(pool.obtain()->resets, 0);
    }
}

TEST(Pool, FreeAllSkipsNullsKeepsWhileRoomAndLeavesTheArray) {
    CountingPool pool(16, 2);
    Array<Ref<Thing>> things;
    // With a limit of 2, the first and third elements are kept and the fourth is discarded. The
    // null takes up no room.
    things.add(make<Thing>(), nullptr, make<Thing>(), make<Thing>());
    pool.freeAll(things);
    EXPECT_EQ(things.size, 4);
    EXPECT_EQ(pool.getFree(), 2);
    EXPECT_EQ(pool.peak, 2);
    EXPECT_EQ(pool.discarded, 1);
    for (int i : {0, 2, 3}) EXPECT_EQ(things.get(i)->resets, 1) << i;
    // The element at index 2 was the last one kept, so it is handed out first.
    EXPECT_EQ(pool.obtain(), things.get(2));
    // The pointer needs its full type: a bare nullptr would not say which array type is meant.
    const Array<Ref<Thing>>* missing = nullptr;
    EXPECT_EQ(messageOf<ArgumentError>([&] { pool.freeAll(missing); }), String(u"objects cannot be null."));
}

TEST(Pool, ClearDiscardsEachAndKeepsPeak) {
    int before = alive;
    CountingPool pool;
    pool.fill(3);
    EXPECT_EQ(alive, before + 3);
    pool.clear();
    EXPECT_EQ(pool.discarded, 3);
    EXPECT_EQ(pool.getFree(), 0);
    EXPECT_EQ(pool.peak, 3);
    EXPECT_EQ(alive, before);  // dropped objects are gone
    // Three objects came from the fill, and this call makes a fourth, because clear left nothing
    // to reuse.
    pool.obtain();             // still usable
    EXPECT_EQ(pool.made, 4);
}

TEST(Pool, ResetReachesPoolableObjectsOnly) {
    struct PlainPool : Pool<Plain> {
        Ref<Plain> newObject() override { return make<Plain>(); }
    } pool;
    auto plain = make<Plain>();
    auto resettable = make<ResettablePlain>();
    // An object without a reset is accepted as it is and simply stored.
    pool.free(plain);
    pool.free(resettable);
    EXPECT_EQ(resettable->resets, 1);
}

TEST(Pool, DoubleFreeIsRefusedInDebugBuilds) {
    if (!kDebug) GTEST_SKIP() << "checked only without NDEBUG";
    CountingPool pool;
    Ref<Thing> t = pool.obtain();
    pool.free(t);
    // The refused call must not store t again. Otherwise two later obtains could hand the same
    // object to two users.
    EXPECT_EQ(messageOf<ArgumentError>([&] { pool.free(t); }), String(u"object is already free."));
    EXPECT_EQ(pool.getFree(), 1);
    Array<Ref<Thing>> twice;
    Ref<Thing> u = make<Thing>();
    twice.add(u, u);
    // The first u is stored before the second is refused, so the array is handled only in part. u
    // then lies on top of t and comes out first.
    EXPECT_THROW(pool.freeAll(twice), ArgumentError);
    EXPECT_EQ(pool.obtain(), u);
    EXPECT_EQ(pool.obtain(), t);
    EXPECT_EQ(pool.getFree(), 0);  // each handed out once
}

TEST(Pool, WarmPoolAllocatesNothing) {
    CountingPool pool;
    pool.fill(4);
    // Allocated before the counting scope starts, so that only the work of the pool is counted.
    std::vector<Ref<Thing>> held(4);
    ruv::test::AllocScope scope;
    for (int round = 0; round < 100; round++) {
        for (auto& h : held) h = pool.obtain();
        for (auto& h : held) pool.free(h);
    }
    // Taking and returning 4 objects 100 times runs on the 4 from the fill and on storage the pool
    // already has.
    EXPECT_EQ(scope.count(), 0);
    EXPECT_EQ(pool.made, 4);
}

// --- ReflectionPool and Pools ---

namespace {

struct Event : ruv::Object, Poolable {
    int resets = 0;
    void reset() override { ++resets; }
};
struct SpecialEvent : Event {};
struct Other : ruv::Object, Poolable {
    int resets = 0;
    void reset() override { ++resets; }
};
// Has no constructor without arguments, so a pool for it cannot be set up at all.
struct NeedsArgs : ruv::Object {
    explicit NeedsArgs(int) {}
};
// Does have a constructor without arguments, but it throws, so the failure shows only when an
// object is requested.
struct Exploding : ruv::Object {
    Exploding() { throw std::runtime_error("boom"); }
};
struct Counted : ruv::Object {
    // Raised only by the registered factory, so it tells apart an object made through the
    // registration and one made directly.
    static inline int viaRegistry = 0;
};
class Hidden : public ruv::Object {
public:
    static Ref<Hidden> create() { return make<Hidden>(); }

private:
    // make calls the private constructor itself, so it has to be a friend; being called from
    // create is not enough.
    template <class T, class... A>
    friend Ref<T> ruv::make(A&&...);
    Hidden() = default;
};

struct PoolsFixture : ::testing::Test {
    static void SetUpTestSuite() {
        static bool once = false;
        // The framework can run the suite setup more than once in a process, for example when
        // tests are repeated. The flag keeps the two types from being defined again.
        if (once) return;
        once = true;
        ruv::utils::reflect::define<Counted>(u"test.Counted").factory<>([] {
            ++Counted::viaRegistry;
            return make<Counted>();
        });
        ruv::utils::reflect::define<Hidden>(u"test.Hidden").factory<>([] { return Hidden::create(); },
                                                                      ruv::utils::reflect::Modifier::Private);
    }
};

}  // namespace

TEST_F(PoolsFixture, ReflectionPoolFindsTheConstructor) {
    ReflectionPool<Counted> registered;
    EXPECT_NE(registered.getConstructor(), nullptr);
    registered.obtain();
    EXPECT_EQ(Counted::viaRegistry, 1);

    ReflectionPool<Hidden> hidden;  // only a private registered one: made accessible
    ASSERT_NE(hidden.getConstructor(), nullptr);
    EXPECT_TRUE(hidden.getConstructor()->isAccessible());
    EXPECT_TRUE(hidden.obtain());

    ReflectionPool<Event> plain(2, 5);  // no registration: its default constructor
    EXPECT_EQ(plain.getConstructor(), nullptr);
    EXPECT_EQ(plain.max, 5);
    EXPECT_TRUE(plain.obtain());
}

TEST_F(PoolsFixture, ReflectionPoolFailures) {
    const String name = ruv::Class::of<NeedsArgs>().getName();
    try {
        // The missing constructor is reported while the pool is being built, before any obtain.
        ReflectionPool<NeedsArgs> pool;
        ADD_FAILURE();
    } catch (const RuvRuntimeException&) {
        ADD_FAILURE() << "a general run-time error, not the engine's own";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.getMessage(), String(u"Class cannot be created (missing no-arg constructor): ") + name);
    }
    ReflectionPool<Exploding> exploding;
    try {
        exploding.obtain();
        ADD_FAILURE();
    } catch (const RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage(),
                  String(u"Unable to create new instance: ") + ruv::Class::of<Exploding>().getName());
        // The exception thrown by the constructor is kept as the cause, so the reason is not lost
        // behind the general message.
        EXPECT_TRUE(e.getCause());
    }
    EXPECT_EQ(exploding.getFree(), 0);
}

TEST_F(PoolsFixture, TableMakesOnePoolPerTypeOnFirstUse) {
    Ref<Event> e = Pools::obtain<Event>();
    // The obtain above already made this pool with the limit 100, so the 10 given here has no
    // effect.
    Ref<Pool<Event>> pool = Pools::get<Event>(10);
    EXPECT_EQ(pool->max, 100);
    EXPECT_EQ(pool, Pools::get<Event>());
    Pools::free(e);
    EXPECT_EQ(e->resets, 1);
    EXPECT_EQ(pool->getFree(), 1);
    EXPECT_EQ(Pools::obtain<Event>(), e);

    // Exact type only: a subclass without a pool of its own is ignored.
    auto special = make<SpecialEvent>();
    Pools::free(special);
    EXPECT_EQ(special->resets, 0);
    EXPECT_EQ(pool->getFree(), 0);
    EXPECT_EQ(messageOf<ArgumentError>([] { Pools::free(Ref<Event>()); }), String(u"object cannot be null."));

    // Missing constructor: fails every time, nothing stored.
    for (int i = 0; i < 2; i++) EXPECT_THROW(Pools::obtain<NeedsArgs>(), RuntimeError);
}

TEST_F(PoolsFixture, SetInstallsAnyPool) {
    struct OtherPool : Pool<Other> {
        int made = 0;
        Ref<Other> newObject() override {
            ++made;
            return make<Other>();
        }
    };
    // Using the type once first matters: the later set has to replace a pool that is already in
    // use, not just fill an empty place.
    Ref<Other> early = Pools::obtain<Other>();  // the table's own pool, remembered
    Pools::free(early);
    auto custom = make<OtherPool>();
    Pools::set<Other>(custom);
    Ref<Other> o = Pools::obtain<Other>();
    // The new pool had to make an object, so the early one, freed into the old pool, was not
    // carried over.
    EXPECT_EQ(custom->made, 1);
    Pools::free(o);
    EXPECT_EQ(custom->getFree(), 1);
    EXPECT_THROW(Pools::set<Other>(nullptr), ArgumentError);
}

TEST_F(PoolsFixture, FreeAllSendsEachObjectToItsOwnPool) {
    struct A : ruv::Object, Poolable {
        int resets = 0;
        void reset() override { ++resets; }
    };
    struct B : ruv::Object, Poolable {
        int resets = 0;
        void reset() override { ++resets; }
    };
    struct NoPool : ruv::Object, Poolable {
        int resets = 0;
        void reset() override { ++resets; }
    };
    auto poolA = Pools::get<A>();
    auto poolB = Pools::get<B>();
    auto a1 = make<A>(), a2 = make<A>();
    auto b1 = make<B>();
    auto stray = make<NoPool>();
    // The flag is tried both ways, and the results must be the same even though the array holds
    // several types.
    for (bool samePool : {true, false}) {
        Array<Ref<ruv::Object>> mixed;
        // Two objects of A, one of B, one whose type has no pool, and a null. The last two are
        // skipped, and the array itself keeps its 5 entries.
        mixed.add(a1, nullptr, b1, stray);
        mixed.add(a2);
        Pools::freeAll(mixed, samePool);
        EXPECT_EQ(poolA->getFree(), 2) << samePool;
        EXPECT_EQ(poolB->getFree(), 1) << samePool;  // not into the pool of A
        EXPECT_EQ(stray->resets, 0);
        EXPECT_EQ(mixed.size, 5);
        // Empties both pools again, so that the second round starts from zero and does not free an
        // object that is still in its pool.
        poolA->obtain();
        poolA->obtain();
        poolB->obtain();
    }
    Array<Ref<A>> sameType;
    sameType.add(a1, a2);
    Pools::freeAll(sameType, true);
    EXPECT_EQ(poolA->getFree(), 2);
    const Array<Ref<A>>* missing = nullptr;
    EXPECT_EQ(messageOf<ArgumentError>([&] { Pools::freeAll(missing); }), String(u"objects cannot be null."));
}

TEST_F(PoolsFixture, WarmTableAllocatesNothing) {
    struct Hot : ruv::Object {};
    // The first use makes the pool, its table entry and its storage. That has to happen before the
    // counting scope starts.
    for (int i = 0; i < 3; i++) Pools::free(Pools::obtain<Hot>());
    ruv::test::AllocScope scope;
    for (int i = 0; i < 100; i++) {
        Ref<Hot> h = Pools::obtain<Hot>();
        Pools::free(h);
    }
    EXPECT_EQ(scope.count(), 0);
}

}  // namespace test_pool
