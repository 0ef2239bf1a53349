// The event bus across threads: asynchronous publication on the dispatcher threads,
// handlers on the handler executor, synchronized handlers, and subscribe, unsubscribe
// and publish racing each other.

#include "app/shell/bus/ListenerRelease.h"
#include "app/shell/bus/MessageBus.h"

#include "engine/utils/reflect/Define.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace test_bus_mt {

using namespace velmoria::shell::bus;
using ruv::Class;
using ruv::make;
using ruv::Object;
using ruv::Ref;
using ruv::String;
namespace reflect = ruv::utils::reflect;

namespace {

struct Msg : Object {
    explicit Msg(int v = 0) : value(v) {}
    int value;
};
// Kept apart from Msg so that just the handler with the throwing filter takes it.
struct Boom : Object {};

// Records the names of the threads its handler ran on; can hold a handler until
// a number of calls are inside at once.
struct Probe : Object {
    std::mutex lock;
    std::condition_variable cv;
    // A multiset keeps one entry per call, so two calls on threads of the same name still count as
    // two.
    std::multiset<std::string> threads;
    int inside = 0;
    // High-water mark of inside; it never goes down here, which is why enter() can wait on it.
    int maxInside = 0;
    int calls = 0;
    int waitFor = 0;  // hold each call until this many are inside (0: do not hold)

    void enter() {
        std::unique_lock l(lock);
        // The current thread may have no engine Thread object, as the null check allows; such
        // calls are recorded as (other).
        ruv::Thread* t = ruv::Thread::current();
        threads.insert(t ? t->getName().toUtf8() : std::string("(other)"));
        ++calls;
        maxInside = std::max(maxInside, ++inside);
        cv.notify_all();
        // The wait gives up the lock so that another call can enter. It tests maxInside, not
        // inside, because the first call to leave would lower inside before the other had woken.
        // After five seconds the call goes on anyway, so a missing partner shows up as a failed
        // expectation and not as a hang.
        if (waitFor > 0) cv.wait_for(l, std::chrono::seconds(5), [&] { return maxInside >= waitFor; });
    }
    void leave() {
        std::lock_guard l(lock);
        --inside;
        cv.notify_all();
    }
    // Waits until at least n calls have entered and none is still inside. It says nothing about
    // the publication, which may be marked finished a little later.
    bool waitCalls(int n) {
        std::unique_lock l(lock);
        return cv.wait_for(l, std::chrono::seconds(5), [&] { return calls >= n && inside == 0; });
    }
};

struct DispatchL : Probe {
    void onMsg(Ref<Msg>) {
        enter();
        leave();
    }
};
struct AsyncL : Probe {
    void onMsg(Ref<Msg>) {
        enter();
        leave();
    }
};
// Two handlers for one message type, so each publication makes two calls. The short sleeps keep a
// call inside long enough for an overlap to show in maxInside.
struct SyncL : Probe {
    void a(Ref<Msg>) {
        enter();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        leave();
    }
    void b(Ref<Msg>) {
        enter();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        leave();
    }
};
struct Counter : Object {
    // Shared by all instances, because the racing threads subscribe listeners that live for one
    // publication. Relaxed order is enough for a bare count.
    static std::atomic<int> total;
    void onMsg(Ref<Msg>) { total.fetch_add(1, std::memory_order_relaxed); }
};
std::atomic<int> Counter::total{0};

// Notes the thread it ends on; its handler is held until let go, so the owner can drop
// its reference during the call.
struct Mortal : Object {
    // The state is static because the test reads it after the listener is gone. The destructor
    // takes this non-recursive lock, so no thread may drop the last reference while holding it.
    static std::mutex lock;
    static std::condition_variable cv;
    static std::optional<std::thread::id> endedOn;
    static bool inside, letGo;
    ~Mortal() override {
        std::lock_guard l(lock);
        endedOn = std::this_thread::get_id();
        cv.notify_all();
    }
    void onMsg(Ref<Msg>) {
        std::unique_lock l(lock);
        inside = true;
        cv.notify_all();
        // Waiting releases the lock, which lets the test see inside and set letGo while the call
        // is still running.
        cv.wait_for(l, std::chrono::seconds(5), [] { return letGo; });
    }
};
std::mutex Mortal::lock;
std::condition_variable Mortal::cv;
std::optional<std::thread::id> Mortal::endedOn;
bool Mortal::inside = false, Mortal::letGo = false;
// A type of its own, so that the same handler can be registered a second time with asynchronous
// delivery.
struct AsyncMortal : Mortal {};

struct Throwing : IMessageFilter {
    bool accepts(const Ref<Object>&, const MessageHandler&) override { throw ruv::StateError(u"filter failed"); }
};
struct BadFilter : Object {
    void onBoom(Ref<Boom>) {}
};

void registerTypes() {
    // The suite's set-up can run more than once in a process, for example when tests are repeated;
    // the types are defined once.
    static std::once_flag once;
    std::call_once(once, [] {
        registerBusClasses();
        auto pub = reflect::Modifier::Public;
        reflect::define<Msg>(u"test.busmt.Msg");
        reflect::define<Boom>(u"test.busmt.Boom");
        reflect::define<DispatchL>(u"test.busmt.DispatchL").method(u"onMsg", &DispatchL::onMsg, pub, {handler()});
        reflect::define<AsyncL>(u"test.busmt.AsyncL")
            .method(u"onMsg", &AsyncL::onMsg, pub, {handler()->withDelivery(Invoke::Asynchronously)});
        // Each handler gets its own Synchronized object, yet the test below expects a and b to
        // exclude each other as well.
        reflect::define<SyncL>(u"test.busmt.SyncL")
            .method(u"a", &SyncL::a, pub, {handler(), make<Synchronized>()})
            .method(u"b", &SyncL::b, pub, {handler(), make<Synchronized>()});
        reflect::define<Counter>(u"test.busmt.Counter").method(u"onMsg", &Counter::onMsg, pub, {handler()});
        reflect::define<Mortal>(u"test.busmt.Mortal").method(u"onMsg", &Mortal::onMsg, pub, {handler()});
        reflect::define<AsyncMortal>(u"test.busmt.AsyncMortal")
            .method(u"onMsg", &AsyncMortal::onMsg, pub, {handler()->withDelivery(Invoke::Asynchronously)});
        reflect::define<Throwing>(u"test.busmt.Throwing").ctor();
        reflect::define<BadFilter>(u"test.busmt.BadFilter")
            .method(u"onBoom", &BadFilter::onBoom, pub, {handler()->withFilter(Filter::of<Throwing>())});
    });
}

class BusMt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerTypes(); }
};

TEST_F(BusMt, AsyncPublicationsRunOnTheTwoDispatchers) {
    MessageBus bus;
    auto probe = make<DispatchL>();
    // Neither call can leave before the other has entered, so handling both messages on one thread
    // in turn would time out with maxInside at 1.
    probe->waitFor = 2;  // each call waits for a second one to be inside
    bus.subscribe(probe);
    auto p1 = bus.publishAsync(make<Msg>(1));
    auto p2 = bus.post(make<Msg>(2)).asynchronously();
    ASSERT_TRUE(probe->waitCalls(2)) << bus.hasPendingMessages() << " " << probe->calls << " "
                                     << static_cast<int>(p1->state()) << static_cast<int>(p2->state());
    EXPECT_EQ(probe->maxInside, 2);  // handled at the same time
    EXPECT_EQ(probe->threads, (std::multiset<std::string>{"Message dispatcher", "Message dispatcher"}));
    // The handlers have left, but the dispatchers may not yet have marked the publications
    // finished, so this polls for up to 500 times 2 ms, about a second.
    for (int i = 0; i < 500 && !(p1->isFinished() && p2->isFinished()); ++i) ruv::Thread::sleepMillis(2);
    EXPECT_TRUE(p1->isFinished());
    EXPECT_TRUE(p2->isFinished());
    EXPECT_TRUE(p1->isDelivered());
    EXPECT_FALSE(bus.hasPendingMessages());
}

TEST_F(BusMt, AsynchronousHandlersRunOnTheExecutor) {
    auto config = BusConfiguration::SyncAsync();
    config.addFeature(feature::AsynchronousHandlerInvocation::Default(2, 4));
    MessageBus bus(config);
    EXPECT_EQ(bus.getExecutor().getCorePoolSize(), 2);
    EXPECT_EQ(bus.getExecutor().getMaximumPoolSize(), 4);
    auto probe = make<AsyncL>();
    // One call brings maxInside to 1, so 100 is never reached. Setting waitFor to 0 later makes
    // the condition 1 >= 0 true and frees the call; a handler that starts after that does not wait
    // at all.
    probe->waitFor = 100;  // hold the handler until the publisher has looked
    probe->maxInside = 0;
    bus.subscribe(probe);
    auto p = bus.createMessagePublication(make<Msg>());
    p->execute();  // returns while the handler is held
    // Finished here means that the handler was handed to the executor, not that it has returned.
    EXPECT_TRUE(p->isFinished());
    EXPECT_TRUE(p->isDelivered());
    {
        // Changed under the probe's lock, so the held handler can't miss the notification between
        // its check and its sleep.
        std::lock_guard l(probe->lock);
        probe->waitFor = 0;  // lets the held call go
        probe->cv.notify_all();
    }
    ASSERT_TRUE(probe->waitCalls(1));
    ASSERT_EQ(probe->threads.size(), 1u);
    EXPECT_EQ(probe->threads.begin()->rfind("AsyncHandler-", 0), 0u);
}

// The owner lets a listener go while its handler runs on a dispatcher (and on the handler
// executor): the bus's last reference ends on the main thread, through the application's
// poster, not on the bus's thread. Without a poster it ends where the call did.
TEST_F(BusMt, AListenerLetGoDuringItsHandlerEndsOnTheMainThread) {
    struct Case {
        const char* what;
        bool asyncHandler, poster;
    } cases[] = {{"on a dispatcher", false, true}, {"on the executor", true, true}, {"no poster", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto config = BusConfiguration::SyncAsync();
        config.addFeature(feature::AsynchronousHandlerInvocation::Default(1, 1));
        MessageBus bus(config);
        std::mutex postedLock;
        std::vector<Ref<Object>> posted;  // the main thread's queue
        if (c.poster)
            setListenerReleasePoster([&](Ref<Object> l) {
                std::lock_guard lk(postedLock);
                posted.push_back(std::move(l));
            });
        {
            // The state is static, so an endedOn left by the previous case would satisfy the wait
            // below at once.
            std::lock_guard l(Mortal::lock);
            Mortal::endedOn.reset();
            Mortal::inside = Mortal::letGo = false;
        }
        Ref<Mortal> owner = c.asyncHandler ? Ref<Mortal>(make<AsyncMortal>()) : make<Mortal>();
        bus.subscribe(owner);
        bus.publishAsync(make<Msg>());
        {
            // The owner must not let go before the handler is running, or the case would test
            // something else.
            std::unique_lock l(Mortal::lock);
            ASSERT_TRUE(Mortal::cv.wait_for(l, std::chrono::seconds(5), [] { return Mortal::inside; }));
        }
        // Done outside Mortal::lock: if this were the last reference, the destructor would take
        // that lock on this thread.
        owner = nullptr;  // the owner lets go during the call
        {
            std::unique_lock l(Mortal::lock);
            Mortal::letGo = true;
            Mortal::cv.notify_all();
        }
        if (c.poster) {
            // The main thread runs what was posted to it.
            for (int i = 0; i < 2500; ++i) {
                std::vector<Ref<Object>> due;
                {
                    std::lock_guard lk(postedLock);
                    // Swapping keeps postedLock short and lets the listeners end after it is
                    // released. due.clear() then runs the destructor on this thread, and must come
                    // before Mortal::lock is taken below.
                    due.swap(posted);
                }
                due.clear();
                {
                    std::lock_guard l(Mortal::lock);
                    if (Mortal::endedOn) break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
        // With a poster the loop has normally seen the end already; without one, this is the wait
        // for the bus's thread to finish the call and drop the listener.
        std::unique_lock l(Mortal::lock);
        ASSERT_TRUE(Mortal::cv.wait_for(l, std::chrono::seconds(5), [] { return Mortal::endedOn.has_value(); }));
        if (c.poster) {
            EXPECT_EQ(*Mortal::endedOn, std::this_thread::get_id()) << "ended on a bus thread";
        } else {
            EXPECT_NE(*Mortal::endedOn, std::this_thread::get_id());
        }
        l.unlock();
        // The poster refers to this pass's queue and lock, which are destroyed before the bus, so
        // it is removed while they still exist.
        setListenerReleasePoster(nullptr);
    }
}

TEST_F(BusMt, SynchronizedHandlersOfOneListenerNeverOverlap) {
    MessageBus bus;
    auto l = make<SyncL>();
    bus.subscribe(l);
    std::vector<std::thread> publishers;
    for (int t = 0; t < 3; ++t)
        publishers.emplace_back([&] {
            for (int i = 0; i < 10; ++i) bus.publish(make<Msg>());
        });
    for (int i = 0; i < 10; ++i) bus.publishAsync(make<Msg>());
    for (auto& t : publishers) t.join();
    // Three threads with 10 messages each and 10 asynchronous ones make 40 publications, and two
    // handlers for each give 80 calls.
    ASSERT_TRUE(l->waitCalls(80));
    EXPECT_EQ(l->maxInside, 1);
}

TEST_F(BusMt, ErrorEscapingAnAsyncPublicationIsReported) {
    MessageBus bus;
    std::mutex m;
    std::condition_variable cv;
    std::vector<String> texts;
    bus.addErrorHandler(errorHandlerOf([&](const PublicationError& e) {
        // The handler is called on a dispatcher thread and on this one, so texts needs the lock.
        std::lock_guard l(m);
        texts.push_back(e.getMessage());
        cv.notify_all();
    }));
    auto b = make<BadFilter>();
    bus.subscribe(b);
    auto p = bus.publishAsync(make<Boom>());
    bus.publish(make<Boom>());
    // Locked only after the synchronous publish, whose error handler takes m on this same thread.
    std::unique_lock l(m);
    ASSERT_TRUE(cv.wait_for(l, std::chrono::seconds(5), [&] { return texts.size() == 2; }));
    // The two reports may arrive in either order; sorted, the one with during comes before the one
    // with in.
    std::sort(texts.begin(), texts.end(), [](const String& x, const String& y) { return x.toUtf8() < y.toUtf8(); });
    EXPECT_EQ(texts[0], String(u"Error during publication of message"));
    EXPECT_EQ(texts[1], String(u"Error in asynchronous dispatch"));
    EXPECT_TRUE(p->isRunning());  // the filter's error ended it midway
}

TEST_F(BusMt, AFullQueueTimesOutOrIsInterrupted) {
    auto config = BusConfiguration::SyncAsync();
    auto dispatch = feature::AsynchronousMessageDispatch::Default();
    // With no dispatcher nothing leaves the queue, and it has room for one: the first publication
    // fills it and the next ones have to wait.
    dispatch->setNumberOfMessageDispatchers(0).setPendingMessages(
        std::make_shared<feature::AsynchronousMessageDispatch::Queue>(1));
    config.addFeature(dispatch);
    MessageBus bus(config);
    std::atomic<int> reported{0};
    bus.addErrorHandler(errorHandlerOf([&](const PublicationError& e) {
        if (e.getMessage() == String(u"Error while adding an asynchronous message publication")) ++reported;
    }));
    EXPECT_TRUE(bus.publishAsync(make<Msg>())->isScheduled());
    // Gives up after 20 ms and stays in its initial state, never scheduled.
    auto late = bus.post(make<Msg>()).asynchronously(std::chrono::milliseconds(20));
    EXPECT_EQ(late->state(), MessagePublication::State::Initial);

    Ref<MessagePublication> blocked;
    // An engine thread, because it has to be interrupted while it waits on the full queue without
    // a time limit. The join makes blocked readable here without a lock.
    auto t = make<ruv::Thread>([&] { blocked = bus.publishAsync(make<Msg>()); }, u"publisher");
    t->start();
    ruv::Thread::sleepMillis(30);
    t->interrupt();
    t->join();
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->state(), MessagePublication::State::Initial);
    // Two publications were refused, but one report with this text is expected.
    EXPECT_EQ(reported.load(), 1);
}

TEST_F(BusMt, ConcurrentSubscribePublishUnsubscribe) {
    MessageBus bus;
    Counter::total = 0;
    // Subscribed for the whole test, so it is the listener the final count can rely on.
    auto stable = make<Counter>();
    bus.subscribe(stable);
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&] {
            while (!stop.load()) {
                auto c = make<Counter>();
                bus.subscribe(c);
                bus.publish(make<Msg>());
                bus.unsubscribe(c);
            }  // listeners also go while others walk the set
        });
    }
    for (int i = 0; i < 300; ++i) {
        bus.publish(make<Msg>());
        bus.publishAsync(make<Msg>());
    }
    stop = true;
    for (auto& t : threads) t.join();
    // Gives the dispatchers up to about a second to empty the queue before the bus goes.
    for (int i = 0; i < 500 && bus.hasPendingMessages(); ++i) ruv::Thread::sleepMillis(2);
    // The 300 synchronous publications each reach the stable listener before returning. The
    // asynchronous ones and the short-lived listeners add an amount that depends on timing, so
    // this is a lower bound.
    EXPECT_GE(Counter::total.load(), 300);
}

}  // namespace

}  // namespace test_bus_mt
