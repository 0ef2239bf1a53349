/*
 * Runs bodies on real threads and checks what becomes of an error that escapes, of the handle, and
 * of an interrupt. The body writes atomics or the hook's list, and the test reads most of them
 * after join() has returned, so no further waiting is needed there. The uncaught-error hook is
 * shared by the whole process, so a test that replaces it puts the earlier one back before it
 * ends. The wait tests use conditions that are never notified, which leaves an interrupt or a
 * timeout to end the wait.
 */
#include "engine/utils/lang/Thread.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace test_thread_mt {

using namespace ruv;

namespace {
// Installs a recording hook for one test and restores the previous one after.
struct HookScope {
    // Read by the member initialiser, so it holds the earlier hook before the constructor body
    // installs the new one.
    Thread::UncaughtHandler previous = Thread::getDefaultUncaughtExceptionHandler();
    std::mutex lock;
    std::vector<std::pair<String, String>> seen;  // thread name, message
    HookScope() {
        // The hook captures this, so the scope must outlive each thread that may still report an
        // error; the test joins its thread first.
        Thread::setDefaultUncaughtExceptionHandler([this](Thread* t, std::exception_ptr e) {
            std::lock_guard<std::mutex> lk(lock);
            seen.emplace_back(t ? t->getName() : String(u"?"), messageOf(e));
        });
    }
    ~HookScope() { Thread::setDefaultUncaughtExceptionHandler(previous); }
};
}  // namespace

// The hook gets the thread as well as the error, hence the name "Worker" in the record. messageOf
// puts the class name before the message, so StateError(u"boom") reads "ruv.StateError: boom".
TEST(Thread, EscapingErrorGoesToTheHookAndEndsOnlyThatThread) {
    HookScope hook;
    Ref<Thread> t = make<Thread>([] { throw StateError(u"boom"); }, String(u"Worker"));
    t->start();
    t->join();
    EXPECT_FALSE(t->isAlive());
    ASSERT_EQ(hook.seen.size(), 1u);
    EXPECT_EQ(hook.seen[0].first, String(u"Worker"));
    EXPECT_EQ(hook.seen[0].second, String(u"ruv.StateError: boom"));
}

TEST(Thread, RunsBodyKnowsItselfAndStartsOnce) {
    std::atomic<Thread*> seenSelf{nullptr};
    Ref<Thread> t = make<Thread>([&] { seenSelf = Thread::current(); }, String(u"AsynchExecutor-Thread"));
    t->start();
    t->join();
    EXPECT_EQ(seenSelf.load(), t.get());
    EXPECT_EQ(t->getName(), String(u"AsynchExecutor-Thread"));  // full name kept
    // A thread that has finished still refuses a second start.
    EXPECT_THROW(t->start(), StateError);
    // The test's own thread was not made by Thread, so it has no current object.
    EXPECT_EQ(Thread::current(), nullptr);
}

// The inner block drops the test's only reference while the body still spins on release, so the
// running thread has to keep its object alive by itself. The flags are captured by reference,
// which is why the test waits for done before it leaves.
TEST(Thread, ObjectMayBeDroppedWhileRunning) {
    std::atomic<bool> release{false}, done{false};
    {
        Ref<Thread> t = make<Thread>(
            [&] {
                while (!release.load()) Thread::sleepMillis(1);
                done = true;
            },
            String(u"Daemon"));
        t->setDaemon(true);
        t->start();
    }
    release = true;
    while (!done.load()) Thread::sleepMillis(1);
    Thread::sleepMillis(20);  // let the body finish and drop the object
    SUCCEED();
}

// The inner error goes to the hook, which throws in its turn. Neither may leave runGuarded: if one
// did, the line that sets after would be skipped.
TEST(Thread, FailingHookFallsBackWithoutKillingTheThread) {
    Thread::UncaughtHandler previous = Thread::getDefaultUncaughtExceptionHandler();
    Thread::setDefaultUncaughtExceptionHandler([](Thread*, std::exception_ptr) { throw RuntimeError(u"hook"); });
    std::atomic<bool> after{false};
    Ref<Thread> t = make<Thread>(
        [&] {
            Thread::runGuarded([] { throw ArgumentError(u"inner"); });
            after = true;
        },
        String(u"Guarded"));
    t->start();
    t->join();
    EXPECT_TRUE(after.load());
    Thread::setDefaultUncaughtExceptionHandler(previous);
}

// The predicate always answers false, so the interrupt is what can end the wait. Both orders must
// give the same result: error caught, lock held again, flag cleared.
TEST(Thread, InterruptEndsAWaitWithInterruptedErrorAndClearsTheFlag) {
    struct Case {
        const char* name;
        bool beforeWait;
    };
    for (const Case& c : {Case{"flag set before the wait", true}, Case{"interrupted while waiting", false}}) {
        SCOPED_TRACE(c.name);
        std::mutex m;
        std::condition_variable_any cv;
        // flagAfter starts as true, so reading false later proves that the body ran to its last
        // line and found the flag cleared.
        std::atomic<bool> caught{false}, ownsLock{false}, flagAfter{true};
        Ref<Thread> t = make<Thread>(
            [&] {
                std::unique_lock<std::mutex> l(m);
                if (c.beforeWait) Thread::current()->interrupt();
                try {
                    Thread::wait(cv, l, [] { return false; });
                } catch (const InterruptedError&) {
                    caught = true;
                    // Read inside the handler, while l is still in scope and before its destructor
                    // releases the mutex.
                    ownsLock = l.owns_lock();
                }
                flagAfter = Thread::current()->isInterrupted();
            },
            String(u"Waiter"));
        t->start();
        if (!c.beforeWait) {
            // A timed join answers false when the time runs out, which shows here that the thread
            // has not ended by itself.
            EXPECT_FALSE(t->join(20)) << "still waiting";
            t->interrupt();
        }
        ASSERT_TRUE(t->join(5000)) << "the interrupt did not wake the wait";
        EXPECT_TRUE(caught);
        EXPECT_TRUE(ownsLock) << "the caller's lock is held again";
        EXPECT_FALSE(flagAfter);
    }
}

TEST(Thread, AnInterruptRightAfterStartIsNeverLost) {
    // No pause before interrupt(): it lands anywhere around the waiter's flag check.
    for (int round = 0; round < 200; ++round) {
        std::mutex m;
        std::condition_variable_any cv;
        std::atomic<bool> caught{false};
        Ref<Thread> t = make<Thread>(
            [&] {
                std::unique_lock<std::mutex> l(m);
                try {
                    Thread::wait(cv, l, [] { return false; });
                } catch (const InterruptedError&) {
                    caught = true;
                }
            },
            String(u"Waiter"));
        t->start();
        // The interrupt may come before the body runs, before the wait looks at the flag or once
        // it sleeps. One that slipped between the check and the sleep would leave the thread
        // waiting until join(5000) gives up; 200 rounds make hitting that gap likelier.
        t->interrupt();
        ASSERT_TRUE(t->join(5000)) << "round " << round;
        EXPECT_TRUE(caught);
    }
}

// One interrupt is followed through three waits. The first has its condition met, so it returns
// and keeps the flag; the second finds the flag, throws and clears it; the third therefore runs
// its 10 ms out and returns false, which sets timedOut.
TEST(Thread, SatisfiedWaitsReturnAndTimedWaitsTimeOut) {
    std::mutex m;
    std::condition_variable_any cv;
    std::atomic<bool> returned{false}, flagKept{false}, timedOut{false}, timedInterrupted{false};
    Ref<Thread> t = make<Thread>(
        [&] {
            std::unique_lock<std::mutex> l(m);
            Thread::current()->interrupt();
            Thread::wait(cv, l, [] { return true; });  // nothing to wait for: no error
            returned = true;
            flagKept = Thread::current()->isInterrupted();
            try {
                Thread::waitFor(cv, l, 10);
            } catch (const InterruptedError&) {
                timedInterrupted = true;
            }
            timedOut = !Thread::waitFor(cv, l, 10);
        },
        String(u"Waiter"));
    t->start();
    t->join();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(flagKept);
    EXPECT_TRUE(timedInterrupted);
    EXPECT_TRUE(timedOut);
    // A thread not made here waits plainly.
    std::unique_lock<std::mutex> l(m);
    EXPECT_FALSE(Thread::waitFor(cv, l, 5));
}

}  // namespace test_thread_mt
