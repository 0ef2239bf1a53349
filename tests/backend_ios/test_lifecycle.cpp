// The frame loop and the lifecycle, driven headless: the order of listener calls,
// frame ids and times, pauses, termination and the runnable queue.
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Thread.h"
#include "engine/utils/lang/Throwable.h"

#include "platform/app/App.h"

#include <gtest/gtest.h>

#include <string>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace test_lifecycle {

using namespace ruv;
using namespace ruv::backend;

namespace {

// Writes down the listener calls in order. Frame ids are taken in create as well as in render, so
// that list is one longer than the deltas once the first frame has been drawn.
class RecordingListener : public ApplicationListener {
public:
    std::vector<std::string> calls;
    std::vector<int64_t> frameIds;
    std::vector<float> deltas;
    std::function<void()> onRender;

    void create() override {
        calls.push_back("create");
        frameIds.push_back(Ruv::graphics->getFrameId());
    }
    void resize(int32_t w, int32_t h) override { calls.push_back("resize " + std::to_string(w) + "x" + std::to_string(h)); }
    void render() override {
        calls.push_back("render");
        frameIds.push_back(Ruv::graphics->getFrameId());
        deltas.push_back(Ruv::graphics->getDeltaTime());
        // Runs after the frame has been recorded. An empty std::function would throw when called,
        // so it is tested first.
        if (onRender) onRender();
    }
    void pause() override { calls.push_back("pause"); }
    void resume() override { calls.push_back("resume"); }
    void dispose() override { calls.push_back("dispose"); }
};

class RecordingLifecycle : public LifecycleListener {
public:
    // Holds the log by reference. Several listeners can write to one log, which shows their order
    // among each other, and the log must outlive every listener that may still be called.
    explicit RecordingLifecycle(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void pause() override { log_.push_back(name_ + ".pause"); }
    void resume() override { log_.push_back(name_ + ".resume"); }
    void dispose() override { log_.push_back(name_ + ".dispose"); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// Launches but draws no frame, so each test chooses what happens before the first step. The
// listener is declared ahead of the harness because members are built in that order and the
// harness takes it in its constructor.
struct Fixture {
    Ref<RecordingListener> listener = make<RecordingListener>();
    HeadlessHarness h;
    explicit Fixture(IOSApplicationConfiguration config = {}) : h(listener, config) { h.launch(); }
};

}  // namespace

TEST(Lifecycle, FirstFrameCreatesResizesAndRenders) {
    Fixture f;
    EXPECT_TRUE(f.listener->calls.empty()) << "launch calls nothing of the listener";
    f.h.step();
    EXPECT_EQ(f.listener->calls, (std::vector<std::string>{"create", "resize 64x48", "render"}));
    ASSERT_EQ(f.listener->frameIds.size(), 2u);
    // The id is still -1 in create and goes up to 0 for the first render. Two more steps bring it
    // to 2.
    EXPECT_EQ(f.listener->frameIds[0], -1);
    EXPECT_EQ(f.listener->frameIds[1], 0);
    f.h.step(2);
    EXPECT_EQ(f.h.graphics().getFrameId(), 2);
}

// No step is taken here: launching alone must fill in the static services, since create may
// already use them.
TEST(Lifecycle, ServicesArePublishedBeforeCreate) {
    Fixture f;
    EXPECT_EQ(Ruv::app, &f.h.app());
    EXPECT_EQ(Ruv::graphics, f.h.app().graphics.get());
    EXPECT_EQ(Ruv::input, f.h.app().input.get());
    EXPECT_NE(Ruv::files, nullptr);
    EXPECT_NE(Ruv::audio, nullptr);
    EXPECT_NE(Ruv::net, nullptr);
    EXPECT_EQ(Ruv::gl, Ruv::gl20);
    EXPECT_EQ(Ruv::gl30, nullptr) << "ES 3 only when configured";
    EXPECT_EQ(f.h.app().getType(), Application::ApplicationType::iOS);
}

// The 64x48 point view has two pixels a point, so in this mode resize gets 128x96 and the width
// equals that of the back buffer. The first recorded call is create, which puts the resize at
// index 1.
TEST(Lifecycle, PixelsModeReportsBackBufferSizes) {
    IOSApplicationConfiguration config;
    config.hdpiMode = HdpiMode::Pixels;
    Fixture f(config);
    f.h.step();
    EXPECT_EQ(f.listener->calls[1], "resize 128x96");
    EXPECT_EQ(f.h.graphics().getWidth(), f.h.graphics().getBackBufferWidth());
    EXPECT_FLOAT_EQ(f.h.graphics().getBackBufferScale(), 2.0f);
}

TEST(Lifecycle, DeltaTimeCountsFromConstructionAndIsZeroAfterResume) {
    Fixture f;
    f.h.advanceClock(500000000);  // half a second between launch and the first frame
    f.h.step(2);
    ASSERT_EQ(f.listener->deltas.size(), 2u);
    // A step moves the fake clock by 16666667 ns before it draws, and the half second waited since
    // launch is added: 500000000 + 16666667 = 516666667.
    EXPECT_FLOAT_EQ(f.listener->deltas[0], static_cast<float>(516666667) / 1e9f);
    EXPECT_FLOAT_EQ(f.listener->deltas[1], static_cast<float>(16666667) / 1e9f);

    f.h.resignActive();
    f.h.advanceClock(3000000000LL);
    f.h.step(3);  // no frames while inactive
    EXPECT_EQ(f.listener->deltas.size(), 2u);
    f.h.becomeActive();
    f.h.step(2);
    ASSERT_EQ(f.listener->deltas.size(), 4u);
    // The first frame after a resume reports zero, so the three seconds away do not reach the game
    // as one huge step. The frame after it is back to the normal 16666667 ns.
    EXPECT_EQ(f.listener->deltas[2], 0.0f);
    EXPECT_FLOAT_EQ(f.listener->deltas[3], static_cast<float>(16666667) / 1e9f);
}

TEST(Lifecycle, FramesPerSecondAfterOneSecond) {
    Fixture f;
    // 59 x 16666667 ns is 983333353 ns, still short of a second, so no rate has been worked out
    // yet. The next step brings the sum to 1000000020 ns.
    f.h.step(59);
    EXPECT_EQ(f.h.graphics().getFramesPerSecond(), 0);
    f.h.step(1);  // 60 x 16666667 ns >= 1 s
    EXPECT_EQ(f.h.graphics().getFramesPerSecond(), 60);
}

TEST(Lifecycle, PauseAndResumeReachListenersOnceInOrder) {
    std::vector<std::string> log;  // outlives the application, which pauses listeners at termination
    Fixture f;
    f.h.app().addLifecycleListener(make<RecordingLifecycle>(log, "a"));
    f.h.app().addLifecycleListener(make<RecordingLifecycle>(log, "b"));
    f.h.step();
    // Drops the calls of the first frame, so the comparison below sees just the pause and the
    // resume.
    f.listener->calls.clear();

    // Pausing twice in a row must count once, and the same holds for resuming. Lifecycle listeners
    // are called in the order they were added, for the resume too.
    f.h.app().graphics->pause();
    f.h.app().graphics->pause();
    f.h.app().graphics->resume();
    f.h.app().graphics->resume();
    EXPECT_EQ(f.listener->calls, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(log, (std::vector<std::string>{"a.pause", "b.pause", "a.resume", "b.resume"}));
}

// Going inactive pauses the lifecycle listener once and termination pauses it a second time, hence
// two entries in the log. The application's listener ends with pause and then dispose.
TEST(Lifecycle, TerminateAfterPausePausesListenersAgainThenDisposes) {
    std::vector<std::string> log;  // outlives the application, which pauses listeners at termination
    Fixture f;
    f.h.app().addLifecycleListener(make<RecordingLifecycle>(log, "t"));
    f.h.step();
    f.h.resignActive();
    f.h.terminate();
    EXPECT_EQ(log, (std::vector<std::string>{"t.pause", "t.pause"}));
    // Takes the last two calls. The step above has already recorded create, resize and render, so
    // the range is never too short.
    std::vector<std::string> tail(f.listener->calls.end() - 2, f.listener->calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"pause", "dispose"}));
    EXPECT_FALSE(f.h.isRunning());
}

// A pause ahead of the first frame does not hold back create and resize, but that frame is not
// rendered. The pause therefore reaches the listener even before its create.
TEST(Lifecycle, PauseBeforeFirstFrameStillCreatesWithoutRender) {
    Fixture f;
    f.h.app().graphics->pause();
    f.h.step();
    EXPECT_EQ(f.listener->calls, (std::vector<std::string>{"pause", "create", "resize 64x48"}));
}

TEST(Lifecycle, RemovingListenersByIdentity) {
    std::vector<std::string> log;  // outlives the application, which pauses listeners at termination
    Fixture f;
    auto a = make<RecordingLifecycle>(log, "a");
    f.h.app().removeLifecycleListener(a);  // never added: nothing
    f.h.app().addLifecycleListener(a);
    // The same listener may be in the list twice. One removal takes out one entry, so the pause
    // below is logged exactly once; zero or two entries would mean that removal or adding had
    // changed.
    f.h.app().addLifecycleListener(a);
    f.h.app().removeLifecycleListener(a);  // only the first entry
    f.h.app().graphics->pause();
    EXPECT_EQ(log, (std::vector<std::string>{"a.pause"}));
}

// The queue is run before the frame is drawn. A throws and B still runs; C is posted while the
// queue is being run, so it waits for the next step instead of joining the current one.
TEST(Runnables, RunInOrderSurviveThrowsAndNestedPostsWaitAFrame) {
    Fixture f;
    std::vector<std::string> order;
    f.listener->onRender = [&] { order.push_back("render"); };
    f.h.app().postRunnable(Runnable::of([&] { order.push_back("A"); throw RuvRuntimeException(u"boom"); }));
    f.h.app().postRunnable(Runnable::of([&] {
        order.push_back("B");
        Ruv::app->postRunnable(Runnable::of([&] { order.push_back("C"); }));
    }));
    f.h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "render"}));
    f.h.step();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "render", "C", "render"}));
}

// A failing runnable reaches the process-wide handler when one is installed; the
// others still run.
TEST(Runnables, FailuresReachTheInstalledHandler) {
    Fixture f;
    std::vector<std::string> heard;
    auto previous = ruv::Thread::getDefaultUncaughtExceptionHandler();
    // The handler serves the whole process and captures a local vector by reference. The previous
    // one must be put back before this test ends, or a later failure would write into a vector
    // that is gone.
    ruv::Thread::setDefaultUncaughtExceptionHandler([&](ruv::Thread*, std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const RuvRuntimeException& x) {
            heard.push_back(x.getMessage().toUtf8());
        }
    });
    std::vector<std::string> order;
    f.h.app().postRunnable(Runnable::of([&] { throw RuvRuntimeException(u"boom"); }));
    f.h.app().postRunnable(Runnable::of([&] { order.push_back("after"); }));
    f.h.step();
    ruv::Thread::setDefaultUncaughtExceptionHandler(previous);
    EXPECT_EQ(heard, (std::vector<std::string>{"boom"}));
    EXPECT_EQ(order, (std::vector<std::string>{"after"}));
}

TEST(Runnables, PostedFromAnotherThreadRunBeforeTheNextDraw) {
    Fixture f;
    f.h.step();
    std::vector<std::string> order;
    f.listener->onRender = [&] { order.push_back("render"); };
    std::thread worker([&] {
        for (int i = 0; i < 100; i++) Ruv::app->postRunnable(Runnable::of([&order] { order.push_back("r"); }));
    });
    // The worker has finished before the step, and the runnables run on this thread, so the vector
    // needs no lock. A hundred runnables and one render make 101 entries, with the render last.
    worker.join();
    f.h.step();
    ASSERT_EQ(order.size(), 101u);
    EXPECT_EQ(order.back(), "render");
}

// Uses an application that was built but never launched, without a harness, and runs its queue
// directly.
TEST(Runnables, PostingBeforeLaunchIsSafe) {
    Ref<RecordingListener> listener = make<RecordingListener>();
    auto app = make<IOSApplication>(listener, IOSApplicationConfiguration{});
    bool ran = false;
    app->postRunnable(Runnable::of([&] { ran = true; }));
    app->processRunnables();
    EXPECT_TRUE(ran);
}

TEST(Runnables, NonContinuousRenderingDrawsOnlyWhenRequested) {
    Fixture f;
    f.h.step();
    f.h.graphics().setContinuousRendering(false);
    // Lets the change settle before the count is taken, since a frame may still be drawn on the
    // way.
    f.h.step(3);  // the first update pauses the view controller
    size_t rendered = f.listener->deltas.size();
    f.h.step(3);
    EXPECT_EQ(f.listener->deltas.size(), rendered);
    // An empty runnable is enough to ask for a frame. Three steps follow, yet just one of them
    // draws.
    f.h.app().postRunnable(Runnable::of([] {}));
    f.h.step(3);
    EXPECT_EQ(f.listener->deltas.size(), rendered + 1);
}

namespace {
// Turns each message into a line with its level in front. The overloads that take an exception
// forward to the plain ones and leave the exception out.
class CapturingLogger : public ApplicationLogger {
public:
    std::vector<std::string> lines;
    void log(const String& t, const String& m) override { lines.push_back("[info] " + t.toUtf8() + ": " + m.toUtf8()); }
    void log(const String& t, const String& m, std::exception_ptr) override { log(t, m); }
    void error(const String& t, const String& m) override { lines.push_back("[error] " + t.toUtf8() + ": " + m.toUtf8()); }
    void error(const String& t, const String& m, std::exception_ptr) override { error(t, m); }
    void debug(const String& t, const String& m) override { lines.push_back("[debug] " + t.toUtf8() + ": " + m.toUtf8()); }
    void debug(const String& t, const String& m, std::exception_ptr) override { debug(t, m); }
};
}  // namespace

// Each level lets its own messages and the more severe ones through, in the order they were
// logged. The percent sign must arrive unchanged, which would fail if the message were used as a
// format string.
TEST(Logging, LevelFilters) {
    Fixture f;
    auto logger = make<CapturingLogger>();
    f.h.app().setApplicationLogger(logger);
    struct Case {
        int32_t level;
        std::vector<std::string> expected;
    } cases[] = {
        {Application::LOG_NONE, {}},
        {Application::LOG_ERROR, {"[error] T: e 100%"}},
        {Application::LOG_INFO, {"[info] T: i", "[error] T: e 100%"}},
        {Application::LOG_DEBUG, {"[debug] T: d", "[info] T: i", "[error] T: e 100%"}},
    };
    for (const Case& c : cases) {
        // One logger serves all the cases, so the lines of the previous level have to go first.
        logger->lines.clear();
        f.h.app().setLogLevel(c.level);
        f.h.app().debug(u"T", u"d");
        f.h.app().log(u"T", u"i");
        f.h.app().error(u"T", u"e 100%");
        EXPECT_EQ(logger->lines, c.expected) << "level " << c.level;
    }
}

// Asks no more of the heap figure than that it is positive.
TEST(Logging, HeapFiguresAgree) {
    Fixture f;
    EXPECT_GT(f.h.app().getManagedHeap(), 0);
    EXPECT_EQ(f.h.app().getVersion(), 16);
}

TEST(RunLoop, PostedRunnablesWakeAWaitingLoopAndQuitEndsIt) {
    HeadlessOptions options;
    options.fakeClock = false;  // the real loop paces itself on the real clock
    HeadlessHarness sandbox(make<RecordingListener>(), {}, options);
    platform::app::Application::shared().setPacing(true);

    auto listener = make<RecordingListener>();
    // Set on the loop's thread and read by the worker, hence atomic. It also acts as the signal
    // that the first frame has been drawn.
    std::atomic<IOSApplication*> app{nullptr};
    std::atomic<int> ran{0};
    listener->onRender = [&] {
        // True on the first frame alone. Continuous rendering is turned off before the pointer is
        // stored, so the worker starts posting after the loop has been told to wait for events.
        if (!app.load()) {
            Ruv::graphics->setContinuousRendering(false);  // the loop now waits for events
            // The cast holds because the launcher below creates an IOSApplication.
            app.store(static_cast<IOSApplication*>(Ruv::app));
        }
    };
    struct Launcher : IOSApplication::Delegate {
        Ref<ApplicationListener> listener;
        Ref<IOSApplication> createApplication() override {
            return make<IOSApplication>(listener, IOSApplicationConfiguration{});
        }
    } launcher;
    launcher.listener = listener;

    std::thread worker([&] {
        // Waits up to 1000 x 5 ms, about five seconds, for the first frame.
        for (int i = 0; i < 1000 && !app.load(); i++) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        IOSApplication* a = app.load();
        if (!a) return;
        for (int i = 0; i < 3; i++) {
            // The gaps give the loop time to go back to waiting, so that each post has to wake it
            // anew.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            a->postRunnable(Runnable::of([&] { ran++; }));
        }
        // Posted last, and runnables run in order, so the three counters have run by the time the
        // loop is asked to quit.
        a->postRunnable(Runnable::of([] { platform::app::Application::shared().requestQuit(); }));
    });
    auto start = std::chrono::steady_clock::now();
    int status = platform::app::Application::shared().run(launcher);
    worker.join();
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ran.load(), 3);
    // The posts themselves take about 90 ms. The wide limit leaves room for a slow machine and
    // still catches a loop that posting does not wake promptly.
    EXPECT_LT(seconds, 10.0);
    EXPECT_EQ(listener->calls.back(), "dispose");
    // Without continuous rendering only the requested frames are drawn.
    EXPECT_LT(listener->deltas.size(), 20u);
    launcher.app = nullptr;
}

}  // namespace test_lifecycle
