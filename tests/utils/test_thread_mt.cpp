#include "engine/utils/lang/Thread.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using namespace ruv;

namespace {
// Installs a recording hook for one test and restores the previous one after.
struct HookScope {
    Thread::UncaughtHandler previous = Thread::getDefaultUncaughtExceptionHandler();
    std::mutex lock;
    std::vector<std::pair<String, String>> seen;  // thread name, message
    HookScope() {
        Thread::setDefaultUncaughtExceptionHandler([this](Thread* t, std::exception_ptr e) {
            std::lock_guard<std::mutex> lk(lock);
            seen.emplace_back(t ? t->getName() : String(u"?"), messageOf(e));
        });
    }
    ~HookScope() { Thread::setDefaultUncaughtExceptionHandler(previous); }
};
}  // namespace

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
    EXPECT_THROW(t->start(), StateError);
    EXPECT_EQ(Thread::current(), nullptr);
}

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
