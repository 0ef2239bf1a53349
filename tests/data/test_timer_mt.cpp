/*
 * Drives the timer and its background thread with a fake nanosecond clock and a fake application
 * that queues posted runnables. A test schedules tasks, advances the clock, waits for posts to
 * arrive, and then runs the queue itself on the test thread. Real time matters just for waiting: a
 * short sleep where no post is expected, a wait with a condition where one is. The clock, the
 * current application and the timer thread are global, so the fixture disposes the thread and
 * empties the queue around each test. Later tests install an application of their own to see what
 * the thread does during and after its disposal.
 */
#include "engine/data/Timer.h"

#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/TimeUtils.h"
#include "engine/utils/lang/Thread.h"
#include "tests/data/FakeApplication.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace test_timer_mt {

using namespace ruv;
using namespace ruv::data;
using backend::Ruv;
using Task = Timer::Task;

namespace {

// Atomic because the test thread advances it while the timer thread reads it. It is not reset
// between tests, so checks rely on differences and not on absolute times.
std::atomic<int64_t> fakeNanos{1'000'000'000'000'000};
int64_t fakeClock() { return fakeNanos.load(); }

test::FakeApplication* app() {
    static test::FakeApplication* a = [] {
        auto* fake = new test::FakeApplication();
        fake->retain();  // lives for the whole run, like the real one
        return fake;
    }();
    return a;
}

class TimerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Ruv::app = app();
        // The timer only compares the file service's address (a new one retires the thread).
        alignas(backend::Files) static unsigned char files[sizeof(void*)];
        Ruv::files = reinterpret_cast<backend::Files*>(files);
        utils::TimeUtils::setNanoClock(&fakeClock);
    }
    void SetUp() override {
        // The thread goes first: while it lives it could still post, and a queue emptied before
        // that would carry a runnable into the next test.
        Timer::disposeThread();
        app()->discardPosted();
    }
    void TearDown() override {
        Timer::disposeThread();
        app()->discardPosted();
    }
    // Advancing the fake clock wakes the timer thread.
    static void advance(int64_t millis) {
        // The clock must move before the wake, otherwise the woken thread could read the old time
        // and go back to waiting.
        fakeNanos += millis * 1'000'000;
        Timer::wake();
    }
    // Gives the timer thread time to act on a change, then reports what it posted.
    static size_t settled() {
        // This is real time, not the fake clock. It suits checks that nothing more arrives; where
        // a post is expected the tests use waitForPosts, which does not depend on a fixed delay.
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        return app()->pending();
    }
    // Asking for the instance makes sure the thread exists and is registered; the newest listener
    // is then the thread. The result is a raw pointer and does not keep the listener alive.
    static backend::LifecycleListener* timerThread() {
        Timer::instance();
        auto l = app()->listeners();
        return l.empty() ? nullptr : l.back().get();
    }
};

// Tasks hold this by reference, so it has to outlive their last run. The flag keeps the value seen
// by the latest run.
struct Counter {
    std::atomic<int> runs{0};
    std::atomic<bool> scheduledDuringRun{false};
};

Ref<Task> countingTask(Counter& c) {
    // The callback needs its own task, which does not exist until Task::of returns, so both share
    // a cell filled in afterwards. The cell holds a raw pointer because a counted one would make
    // the task keep itself alive.
    auto self = std::make_shared<Task*>(nullptr);
    auto task = Task::of([&c, self] {
        c.runs++;
        c.scheduledDuringRun = (*self)->isScheduled();
    });
    *self = task.get();
    return task;
}

}  // namespace

TEST_F(TimerTest, OneRunAfterItsDelayOnTheMainThread) {
    Counter c;
    Ref<Task> task;
    Task* raw = nullptr;
    task = Task::of([&c, &raw] {
        c.runs++;
        c.scheduledDuringRun = raw->isScheduled();
    });
    raw = task.get();
    Timer::schedule(task, 1);
    EXPECT_TRUE(task->isScheduled());
    // Delays are in seconds and the fake clock moves in milliseconds: 999 ms leaves the 1 s task
    // waiting, and the next one makes it due.
    advance(999);
    EXPECT_EQ(settled(), 0u);
    advance(1);
    ASSERT_TRUE(app()->waitForPosts(1));
    EXPECT_EQ(c.runs, 0) << "posting does not run the task";
    app()->runPosted();
    EXPECT_EQ(c.runs, 1);
    // The task already counts as unscheduled while its last run is executing, so a callback could
    // tell that no repeat follows.
    EXPECT_FALSE(c.scheduledDuringRun);
    advance(5000);
    EXPECT_EQ(settled(), 0u);
}

TEST_F(TimerTest, RepeatCountGivesThatManyMoreRuns) {
    Counter c;
    auto task = countingTask(c);
    // No delay, then two repeats half a second apart: one run plus two more gives the three
    // expected below. Each loop step runs one post and checks that the next comes at 500 ms and
    // not at 499.
    Timer::schedule(task, 0, 0.5f, 2);
    ASSERT_TRUE(app()->waitForPosts(1));
    for (int i = 0; i < 2; ++i) {
        app()->runPosted();
        advance(499);
        EXPECT_EQ(settled(), 0u);
        advance(1);
        ASSERT_TRUE(app()->waitForPosts(1));
    }
    app()->runPosted();
    EXPECT_EQ(c.runs, 3);
    EXPECT_FALSE(task->isScheduled());
    advance(2000);
    EXPECT_EQ(settled(), 0u);
}

TEST_F(TimerTest, SchedulingTwiceFailsAndChangesNothing) {
    Counter c;
    auto task = countingTask(c);
    Timer::schedule(task, 10);
    int64_t due = task->getExecuteTimeMillis();
    // The clock moves between the two attempts, so a second call that recomputed the due time
    // before failing would show up as a changed value.
    advance(100);
    try {
        Timer::schedule(task, 1);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"The same task may not be scheduled twice.");
    }
    EXPECT_EQ(task->getExecuteTimeMillis(), due);
    task->cancel();
    EXPECT_EQ(task->getExecuteTimeMillis(), 0);
}

TEST_F(TimerTest, APauseShiftsTheRemainingDelay) {
    Counter c;
    auto task = countingTask(c);
    backend::LifecycleListener* thread = timerThread();
    ASSERT_NE(thread, nullptr);
    Timer::schedule(task, 5);
    advance(2000);
    thread->pause();
    // Two of the five seconds have passed before the pause. The ten paused seconds do not count,
    // so 3000 ms remain after the resume.
    advance(10000);
    EXPECT_EQ(settled(), 0u) << "nothing is posted while paused";
    thread->resume();
    advance(2999);
    EXPECT_EQ(settled(), 0u);
    advance(1);
    EXPECT_TRUE(app()->waitForPosts(1));
}

TEST_F(TimerTest, ADelayScheduledWhilePausedCountsFromTheResume) {
    Counter c;
    auto task = countingTask(c);
    backend::LifecycleListener* thread = timerThread();
    thread->pause();
    advance(1000);
    Timer::schedule(task, 2);
    // The pause lasts 6000 ms, but just the 5000 after scheduling may shift the task. Adding the
    // whole pause would make it due 3000 ms after the resume instead of 2000.
    advance(5000);
    thread->resume();
    advance(1999);
    EXPECT_EQ(settled(), 0u);
    advance(1);
    EXPECT_TRUE(app()->waitForPosts(1));
}

TEST_F(TimerTest, CancelAfterPostingStillRunsOnce) {
    Counter once, forever;
    auto a = countingTask(once);
    auto b = countingTask(forever);
    Timer::schedule(a, 0);
    Timer::schedule(b, 0, 1);
    ASSERT_TRUE(app()->waitForPosts(2));
    // Both runnables are already in the application's queue, and cancelling does not take them
    // back. It does stop the repeating task from being posted again.
    a->cancel();
    b->cancel();
    EXPECT_FALSE(b->isScheduled());
    app()->runPosted();
    EXPECT_EQ(once.runs, 1);
    EXPECT_EQ(forever.runs, 1);
    advance(5000);
    EXPECT_EQ(settled(), 0u);
}

TEST_F(TimerTest, OnePassPostsEveryDueTask) {
    auto timer = make<Timer>();
    // Stopped, the timer is left alone by the background thread, so the direct call to update
    // below is the one pass that handles these tasks.
    timer->stop();
    Counter c;
    auto first = countingTask(c), second = countingTask(c), later = countingTask(c);
    timer->scheduleTask(first, 0);
    timer->scheduleTask(second, 0);
    timer->scheduleTask(later, 3);
    int64_t now = utils::TimeUtils::nanosToMillis(fakeNanos.load());
    // The second argument is the longest wait the caller would accept. The remaining task is due
    // in 3 s, so 5000 shrinks to 3000.
    EXPECT_EQ(timer->update(now, 5000), 3000);
    EXPECT_EQ(app()->pending(), 2u) << "the task moved into the freed place is still looked at";
    EXPECT_FALSE(timer->isEmpty());
    timer->clear();
    EXPECT_TRUE(timer->isEmpty());
    EXPECT_FALSE(later->isScheduled());
}

TEST_F(TimerTest, AStoppedTimerCatchesUpAfterStart) {
    auto timer = make<Timer>();
    Counter c;
    auto task = countingTask(c);
    timer->scheduleTask(task, 1);
    timer->stop();
    advance(5000);
    EXPECT_EQ(settled(), 0u);
    // The task fell due 4 s before this, so it is posted without another clock step. Unlike a
    // pause of the thread, stopping a timer does not push the due time back.
    timer->start();
    EXPECT_TRUE(app()->waitForPosts(1));
    timer->stop();
}

TEST_F(TimerTest, NegativeDelayIsDueAtOnce) {
    Counter c;
    Timer::schedule(countingTask(c), -1);
    EXPECT_TRUE(app()->waitForPosts(1));
}

TEST_F(TimerTest, AFailingUpdateIsReportedAndTheThreadGoesOn) {
    std::mutex m;
    std::vector<std::string> reported;
    // The handler is called on the timer thread, hence the lock around the list.
    Thread::setDefaultUncaughtExceptionHandler([&](Thread*, std::exception_ptr e) {
        std::lock_guard<std::mutex> l(m);
        reported.push_back(messageOf(e).toUtf8());
    });
    Counter c;
    app()->failNextPosts(1);
    Timer::schedule(countingTask(c), 0);
    // The deadline uses the real clock, since the fake one stands still here and would never end
    // the loop.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        {
            std::lock_guard<std::mutex> l(m);
            if (!reported.empty()) break;
        }
        ASSERT_LT(std::chrono::steady_clock::now(), until);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    {
        std::lock_guard<std::mutex> l(m);
        EXPECT_NE(reported[0].find("Task failed: "), std::string::npos) << reported[0];
    }
    Timer::schedule(countingTask(c), 0);
    EXPECT_TRUE(app()->waitForPosts(1)) << "the timer thread survived";
    // The handler refers to locals of this test and must be gone before they are.
    Thread::setDefaultUncaughtExceptionHandler(nullptr);
}

TEST_F(TimerTest, TheThreadFollowsTheApplicationLifecycle) {
    size_t before = app()->listeners().size();
    Timer::instance();
    EXPECT_EQ(app()->listeners().size(), before + 1);
    Timer::disposeThread();
    EXPECT_EQ(app()->listeners().size(), before);
}

TEST_F(TimerTest, TasksNeedAnApplication) {
    backend::Application* saved = Ruv::app;
    Ruv::app = nullptr;
    EXPECT_THROW(Task::of([] {}), StateError);
    Ruv::app = saved;
}

namespace {
// An application that counts every call it gets once its teardown began.
class ClosingApplication : public test::FakeApplication {
public:
    // Set by the test thread and read by the timer thread inside touched, so it has to be atomic
    // like the counters.
    std::atomic<bool> closed{false};
    std::atomic<int> lateCalls{0};
    std::atomic<int> removals{0};
    std::function<void()> onPost;  // runs on the timer thread, under the timer locks

    void postRunnable(const Ref<backend::Runnable>& runnable) override {
        touched();
        // The hook runs before the runnable is queued. Once waitForPosts reports the post, the
        // hook has finished and what it wrote can be read.
        if (onPost) onPost();
        FakeApplication::postRunnable(runnable);
    }
    void addLifecycleListener(const Ref<backend::LifecycleListener>& listener) override {
        touched();
        FakeApplication::addLifecycleListener(listener);
    }
    void removeLifecycleListener(const Ref<backend::LifecycleListener>& listener) override {
        touched();
        removals++;
        FakeApplication::removeLifecycleListener(listener);
    }

private:
    void touched() {
        if (closed) lateCalls++;
    }
};

// Makes the application current for one test and frees it at the end, so that a
// late touch is also a use after free under AddressSanitizer.
struct CurrentApplication {
    Ref<ClosingApplication> app = make<ClosingApplication>();
    CurrentApplication() { Ruv::app = app.get(); }
    ~CurrentApplication() {
        // The global pointer moves back to the shared application before the member reference is
        // released. The name is qualified because the member app hides the function.
        Ruv::app = test_timer_mt::app();
        app->discardPosted();
    }
    // Marks the teardown and gives a straggling timer thread time to show itself.
    void closeAndWatch() {
        app->closed = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
};
}  // namespace

TEST_F(TimerTest, NothingTouchesTheApplicationAfterDisposal) {
    // Whether a straggling thread shows itself depends on timing, so the check is repeated. The
    // second task still has repeats to come when the thread is disposed.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        CurrentApplication current;
        Counter c;
        Timer::schedule(countingTask(c), 0);
        Timer::schedule(countingTask(c), 0, 0.5f);
        ASSERT_TRUE(current.app->waitForPosts(2));
        Timer::disposeThread();
        current.closeAndWatch();
        EXPECT_EQ(current.app->lateCalls, 0);
        EXPECT_EQ(current.app->removals, 1);
        EXPECT_TRUE(current.app->listeners().empty());
    }
}

TEST_F(TimerTest, TheTimerThreadMayDisposeItself) {
    {
        CurrentApplication current;
        // Called from the thread itself, disposal cannot wait for that thread to end without
        // blocking forever. The later call from the test thread does the waiting, and the listener
        // must still be removed just once.
        current.app->onPost = [] { Timer::disposeThread(); };  // on the timer thread, locks held
        Counter c;
        Timer::schedule(countingTask(c), 0);
        ASSERT_TRUE(current.app->waitForPosts(1));
        Timer::disposeThread();  // waits for the retiring thread
        current.closeAndWatch();
        EXPECT_EQ(current.app->lateCalls, 0);
        EXPECT_EQ(current.app->removals, 1);
    }
    Counter c;
    Timer::schedule(countingTask(c), 0);
    EXPECT_TRUE(app()->waitForPosts(1)) << "a new timer thread serves";
}

// A frame after catchUp sees every task that fell due, however slow the timer thread
// is to post it; a clock short of the next task posts nothing.
TEST_F(TimerTest, CatchUpReturnsOnceTheDueTasksArePosted) {
    CurrentApplication current;
    current.app->onPost = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Timer::catchUp();  // on the timer thread, locks held: returns at once
    };
    Counter c;
    Timer::schedule(countingTask(c), 1, 0.5f, 2);
    const struct {
        int64_t advanceMillis;
        // Due times are 1000, 1500 and 2000 ms. The steps reach 999, 1000, 1499, 1500 and 2100,
        // and the last finds no runs left.
        size_t posted;
    } steps[] = {{999, 0}, {1, 1}, {499, 0}, {1, 1}, {600, 1}, {5000, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.advanceMillis);
        // The clock is moved without a wake, unlike in advance, so catchUp has to bring the thread
        // to act. The count is checked right after it, without a sleep.
        fakeNanos += step.advanceMillis * 1'000'000;
        Timer::catchUp();
        EXPECT_EQ(current.app->pending(), step.posted);
        current.app->runPosted();
    }
    EXPECT_EQ(c.runs, 3);
    Timer::schedule(countingTask(c), 1);
    auto listeners = current.app->listeners();
    ASSERT_FALSE(listeners.empty());
    backend::LifecycleListener* thread = listeners.back().get();
    thread->pause();
    fakeNanos += 2000 * 1'000'000LL;
    Timer::catchUp();  // paused: nothing falls due
    EXPECT_EQ(current.app->pending(), 0u);
    thread->resume();
    // The fixture's own disposal comes after current has released its application, so the thread
    // must be ended here.
    Timer::disposeThread();
}

TEST_F(TimerTest, AnInterruptOfTheTimerThreadIsIgnored) {
    CurrentApplication current;
    Ref<Thread> timerThread;
    current.app->onPost = [&] {
        // Keeps the first posting thread by a counted reference, so its state can still be asked
        // for after it has ended.
        if (!timerThread) timerThread = Ref<Thread>(Thread::current());
    };
    Counter c;
    Timer::schedule(countingTask(c), 0);
    ASSERT_TRUE(current.app->waitForPosts(1));
    ASSERT_TRUE(timerThread);
    timerThread->interrupt();
    for (int i = 0; i < 5000 && timerThread->isInterrupted(); ++i) Thread::sleepMillis(1);
    EXPECT_FALSE(timerThread->isInterrupted()) << "the wait took the interrupt";
    Timer::schedule(countingTask(c), 0);
    // Two posts are awaited because the first was never run and is still in the queue.
    EXPECT_TRUE(current.app->waitForPosts(2)) << "the timer thread goes on";
    Timer::disposeThread();
    EXPECT_FALSE(timerThread->isAlive());
}

}  // namespace test_timer_mt
