#include "engine/data/AsyncExecutor.h"

#include "engine/utils/lang/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

using namespace ruv;
using namespace ruv::data;

TEST(AsyncExecutor, OneThreadRunsTasksInSubmissionOrder) {
    AsyncExecutor executor(1);
    std::mutex m;
    std::vector<int> order;
    auto first = executor.submit<int>([&] {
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

TEST(AsyncExecutor, AFailingTaskFailsItsResultOnly) {
    AsyncExecutor executor(1);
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
    for (int i = 0; i < 6; ++i) results.push_back(executor.submit<String>(Ref<AsyncTask<String>>(make<Named>())));
    for (auto& r : results) EXPECT_EQ(r.get(), u"AsynchExecutor-Thread");
    executor.dispose();
}
