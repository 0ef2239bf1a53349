/*
 * Exercises AsyncExecutor with real threads: task order, how results carry values and failures,
 * bounded and interrupted waits, and disposal from outside as well as from inside a task. Several
 * tests hold a task open with an atomic flag that it polls, so a waiter is sure to meet an
 * unfinished result. That flag must be set before a dispose that is meant to succeed, since
 * dispose waits for running tasks. Helper threads are joined with a limit of 5000 ms, which turns
 * a missed wake-up into a failed test instead of a hang.
 */
#include "engine/data/AsyncExecutor.h"

#include "engine/utils/lang/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace test_async_executor_mt {

using namespace ruv;
using namespace ruv::data;

TEST(AsyncExecutor, OneThreadRunsTasksInSubmissionOrder) {
    AsyncExecutor executor(1);
    std::mutex m;
    std::vector<int> order;
    auto first = executor.submit<int>([&] {
        // The delay gives a wrongly parallel second task time to write its 2 first, which the
        // order check would show.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::lock_guard<std::mutex> l(m);
        order.push_back(1);
        return 1;
    });
    auto second = executor.submit<int>([&] {
        std::lock_guard<std::mutex> l(m);
        order.push_back(2);
        return 2;
    });
    while (!second.isDone()) ThreadUtils::yield();
    EXPECT_TRUE(first.isDone());
    EXPECT_EQ(first.get() + second.get(), 3);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    executor.dispose();
}

// The failure stays in the result: get() throws a RuvRuntimeException whose cause is the task's
// own StateError. With one thread, a value from the second task also proves that the first has
// ended.
TEST(AsyncExecutor, AFailingTaskFailsItsResultOnly) {
    AsyncExecutor executor(1);
    // The return type must be spelled out, as a lambda that only throws would be deduced as void.
    auto bad = executor.submit<int>([]() -> int { throw StateError(u"broken"); });
    auto good = executor.submit<int>([] { return 7; });
    EXPECT_EQ(good.get(), 7) << "the thread took the next task";
    EXPECT_TRUE(bad.isDone());
    try {
        bad.get();
        FAIL();
    } catch (const RuvRuntimeException& e) {
        try {
            std::rethrow_exception(e.getCause());
        } catch (const StateError& cause) {
            EXPECT_EQ(cause.getMessage(), u"broken");
        }
    }
    executor.dispose();
}

TEST(AsyncExecutor, DisposeWaitsAndRefusesNewTasks) {
    AsyncExecutor executor(2, u"Loader");
    std::atomic<bool> finished{false};
    std::atomic<bool> daemon{false};
    String name;
    auto r = executor.submit<void>([&] {
        name = Thread::current()->getName();
        daemon = Thread::current()->isDaemon();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        finished = true;
    });
    // Since name is a plain String written by the worker, it may be read only after dispose has
    // waited for the task.
    executor.dispose();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(r.isDone());
    EXPECT_EQ(name, u"Loader");
    EXPECT_TRUE(daemon);
    try {
        executor.submit<int>([] { return 1; });
        FAIL();
    } catch (const RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage(), u"Cannot run tasks on an executor that has been shutdown (disposed)");
    }
}

TEST(AsyncExecutor, DefaultThreadNameAndTaskObjects) {
    struct Named : AsyncTask<String> {
        String call() override { return Thread::current()->getName(); }
    };
    AsyncExecutor executor(3);
    std::vector<AsyncResult<String>> results;
    // Six tasks share three threads and all report the same name, so the default name carries no
    // thread number.
    for (int i = 0; i < 6; ++i) results.push_back(executor.submit<String>(Ref<AsyncTask<String>>(make<Named>())));
    for (auto& r : results) EXPECT_EQ(r.get(), u"AsynchExecutor-Thread");
    executor.dispose();
}

// An interrupted get() returns a null String and clears the thread's interrupt flag, whether the
// interrupt comes before the call or during the wait. The task itself is not disturbed.
TEST(AsyncExecutor, AnInterruptedGetReturnsNone) {
    AsyncExecutor executor(1);
    std::atomic<bool> release{false};
    auto result = executor.submit<String>([&] {
        while (!release) Thread::sleepMillis(1);
        return String(u"done");
    });
    for (bool beforeGet : {true, false}) {
        SCOPED_TRACE(beforeGet ? "flag set before get" : "interrupted while waiting");
        // Both variables start with the value the checks reject, so neither check can pass unless
        // the waiter ran.
        String got(u"unset");
        std::atomic<bool> flagAfter{true};
        auto waiter = make<Thread>(
            [&] {
                if (beforeGet) Thread::current()->interrupt();
                got = result.get();
                flagAfter = Thread::current()->isInterrupted();
            },
            String(u"Waiter"));
        waiter->start();
        if (!beforeGet) {
            // The pause lets the waiter reach get(). Should it be slower, the interrupt is found
            // set on entry, and the same outcome is expected.
            Thread::sleepMillis(20);
            waiter->interrupt();
        }
        if (!waiter->join(5000)) {
            // The task is released first so that the waiter can end; it uses locals by reference
            // and must be gone before FAIL leaves the function.
            release = true;
            waiter->join();
            FAIL() << "get was not woken by the interrupt";
        }
        EXPECT_TRUE(got.isNull());
        EXPECT_FALSE(flagAfter);
    }
    EXPECT_FALSE(result.isDone());
    release = true;
    // A done result gives its value even to an interrupted thread.
    String late;
    auto waiter = make<Thread>(
        [&] {
            while (!result.isDone()) ThreadUtils::yield();
            Thread::current()->interrupt();
            late = result.get();
        },
        String(u"Waiter"));
    waiter->start();
    waiter->join();
    EXPECT_EQ(late, u"done");
    executor.dispose();
}

// A bounded wait gives up at its limit, ends as soon as the task does, and ends early
// when the waiting thread is interrupted.
TEST(AsyncExecutor, WaitForEndsWithTheTaskTheLimitOrAnInterrupt) {
    AsyncExecutor executor(1);
    std::atomic<bool> release{false};
    auto result = executor.submit<int>([&] {
        while (!release) Thread::sleepMillis(1);
        return 7;
    });
    EXPECT_FALSE(result.waitFor(20));
    // A limit of 0 only asks whether the task is done, without waiting.
    EXPECT_FALSE(result.waitFor(0));

    bool interrupted = true;
    // The limit of 60000 ms is far above the 5000 ms join, so a join in time shows that the
    // interrupt, not the limit, ended the wait.
    auto waiter = make<Thread>([&] { interrupted = !result.waitFor(60000); }, String(u"Waiter"));
    waiter->start();
    Thread::sleepMillis(20);
    waiter->interrupt();
    ASSERT_TRUE(waiter->join(5000)) << "waitFor was not woken by the interrupt";
    EXPECT_TRUE(interrupted);

    bool finished = false;
    waiter = make<Thread>([&] { finished = result.waitFor(60000); }, String(u"Waiter"));
    waiter->start();
    Thread::sleepMillis(20);
    release = true;
    ASSERT_TRUE(waiter->join(5000)) << "waitFor was not woken by the task's end";
    EXPECT_TRUE(finished);
    EXPECT_TRUE(result.waitFor(0));
    EXPECT_EQ(result.get(), 7);
    executor.dispose();
}

// An interrupted dispose throws, yet the executor stays shut down and its running task goes on. A
// second dispose then waits for the rest.
TEST(AsyncExecutor, AnInterruptedDisposeFailsAndTheTasksStillFinish) {
    AsyncExecutor executor(1);
    std::atomic<bool> release{false}, finished{false};
    executor.submit<void>([&] {
        while (!release) Thread::sleepMillis(1);
        finished = true;
    });
    String message;
    bool causeIsInterruption = false;
    auto disposer = make<Thread>(
        [&] {
            try {
                executor.dispose();
            } catch (const RuvRuntimeException& e) {
                message = e.getMessage();
                try {
                    std::rethrow_exception(e.getCause());
                } catch (const InterruptedError&) {
                    causeIsInterruption = true;
                } catch (...) {
                }
            }
        },
        String(u"Disposer"));
    disposer->start();
    Thread::sleepMillis(20);
    disposer->interrupt();
    // The outcome is kept and asserted later, because the task must be released and the disposer
    // joined before an early return could destroy the locals they use.
    bool ended = disposer->join(5000);
    release = true;
    disposer->join();
    ASSERT_TRUE(ended) << "dispose was not woken by the interrupt";
    EXPECT_EQ(message, u"Couldn't shutdown loading thread");
    EXPECT_TRUE(causeIsInterruption);
    EXPECT_THROW(executor.submit<int>([] { return 1; }), RuvRuntimeException) << "still shut down";
    executor.dispose();
    EXPECT_TRUE(finished);
}

// A dispose called on a worker must not wait for that worker. With one thread the next task is
// still queued at that moment; with two, the other thread may already have run it.
TEST(AsyncExecutor, ATaskMayDisposeItsOwnExecutor) {
    for (int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        auto executor = make<AsyncExecutor>(threads);
        std::atomic<bool> go{false}, nextRan{false};
        // The executor is captured by value, so the task holds its own reference while it
        // disposes.
        auto disposing = executor->submit<void>([executor, &go] {
            while (!go) Thread::sleepMillis(1);
            executor->dispose();
        });
        auto next = executor->submit<void>([&] { nextRan = true; });
        // The first task is held back until the second has been submitted; otherwise the submit
        // could come after the dispose and be refused.
        go = true;
        for (int i = 0; i < 5000 && !(next.isDone() && disposing.isDone()); ++i) Thread::sleepMillis(1);
        ASSERT_TRUE(disposing.isDone()) << "dispose waited for its own thread";
        ASSERT_TRUE(next.isDone()) << "a task queued before dispose still runs";
        // This get() would throw if the inner dispose had failed.
        disposing.get();
        EXPECT_TRUE(nextRan);
        executor->dispose();
    }
}

}  // namespace test_async_executor_mt
