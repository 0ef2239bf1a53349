// The input multiplexer and the gesture detector, fed by the input service on a
// fake clock: tap series, long press, pan and fling, pinch then pan.
#include "tests/support/NullListener.h"
#include "engine/backend_ios/core/GestureDetector.h"
#include "engine/backend_ios/core/InputMultiplexer.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace test_gestures {

using namespace ruv;
using namespace ruv::backend;
using Phase = platform::input::TouchPhase;

namespace {

using ruv::test::NullListener;

// The cast drops the fraction toward zero, so 45.9 prints as "45"; the expected strings can then
// hold whole numbers.
std::string f2s(float v) { return std::to_string(static_cast<int>(v)); }

// Turns callbacks into strings in call order, so one vector comparison checks which callbacks
// came, their order and that no other came between them.
class Gestures : public GestureDetector::GestureListener {
public:
    std::vector<std::string> got;
    bool longPressResult = true;
    // Kept out of the log because it depends on frame times. The pan test moves 35 px in 4/60 s, a
    // mean of 525 px/s, and asks only for more than 500.
    float lastVelocityX = 0;
    bool touchDown(float x, float y, int32_t p, int32_t) override {
        got.push_back("down " + f2s(x) + "," + f2s(y) + " p" + std::to_string(p));
        return false;
    }
    bool tap(float, float, int32_t count, int32_t) override {
        got.push_back("tap " + std::to_string(count));
        return true;
    }
    bool longPress(float x, float y) override {
        got.push_back("longPress " + f2s(x) + "," + f2s(y));
        return longPressResult;
    }
    bool fling(float vx, float, int32_t) override {
        lastVelocityX = vx;
        got.push_back("fling");
        return true;
    }
    bool pan(float x, float, float dx, float dy) override {
        got.push_back("pan " + f2s(x) + " d" + f2s(dx) + "," + f2s(dy));
        return true;
    }
    bool panStop(float, float, int32_t, int32_t) override {
        got.push_back("panStop");
        return true;
    }
    bool zoom(float initial, float distance) override {
        got.push_back("zoom " + f2s(initial) + "->" + f2s(distance));
        return true;
    }
    bool pinch(const math::Vector2&, const math::Vector2&, const math::Vector2&, const math::Vector2&) override {
        got.push_back("pinch");
        return true;
    }
    void pinchStop() override { got.push_back("pinchStop"); }
};

// The harness is launched and stepped before the detector is built and installed as the input
// processor, so touches sent through touch() reach the detector by way of the input service.
struct Fixture {
    HeadlessHarness h{make<NullListener>()};
    Ref<Gestures> gestures = make<Gestures>();
    Ref<GestureDetector> detector;
    Fixture() {
        h.launch();
        h.step();
        detector = make<GestureDetector>(gestures);
        h.input().setInputProcessor(detector);
    }
    // Each call delivers one event and runs one frame, so consecutive touches are a frame apart.
    // The handle tells fingers apart: handles 1 and 2 arrive at the detector as pointers 0 and 1.
    void touch(Phase p, double x, double y, uint64_t handle = 1) {
        h.touch(p, x, y, handle);
        h.step();
    }
    std::vector<std::string>& got() { return gestures->got; }
};

// Nanoseconds in a millisecond, the unit advanceClock counts in: 300 * kMs is 0.3 s.
constexpr int64_t kMs = 1000000;

}  // namespace

TEST(Gestures, TapSeriesCountWithinIntervalAndSquare) {
    Fixture f;
    f.touch(Phase::Began, 10, 10);
    f.touch(Phase::Ended, 10, 10);
    f.h.advanceClock(300 * kMs);
    f.touch(Phase::Began, 25, 10);  // 15 px away: inside the half size 20
    f.touch(Phase::Ended, 25, 10);
    // The third tap lands exactly where the second did, so only the longer gap can restart the
    // count. The default interval thus lies between the two gaps used here.
    f.h.advanceClock(500 * kMs);
    f.touch(Phase::Began, 25, 10);
    f.touch(Phase::Ended, 25, 10);
    std::vector<std::string> taps;
    // rfind with position 0 can match only at the start, which makes it a prefix test; the "down"
    // entries are skipped.
    for (auto& g : f.got())
        if (g.rfind("tap", 0) == 0) taps.push_back(g);
    EXPECT_EQ(taps, (std::vector<std::string>{"tap 1", "tap 2", "tap 1"}));
    // Another button restarts the series.
    f.detector->touchDown(25.0f, 10.0f, 0, 1);
    // Sent straight to the detector, without a frame or a clock advance. Place and time match the
    // last tap, so the change from button 0 to button 1 is what brings the count back to 1.
    f.detector->touchUp(25.0f, 10.0f, 0, 1);
    EXPECT_EQ(f.got().back(), "tap 1");
}

TEST(Gestures, SmallMoveStillTapsLargeMovePansThenStopsAndFlings) {
    Fixture f;
    f.touch(Phase::Began, 10, 10);
    f.touch(Phase::Moved, 29, 10);  // 19 px
    f.touch(Phase::Ended, 29, 10);
    EXPECT_EQ(f.got(), (std::vector<std::string>{"down 10,10 p0", "tap 1"}));
    f.got().clear();

    f.h.advanceClock(1000 * kMs);
    f.touch(Phase::Began, 10, 10);
    f.touch(Phase::Moved, 20, 10);
    f.touch(Phase::Moved, 35, 10);  // 25 px: leaves the square
    f.touch(Phase::Moved, 45, 10);
    f.touch(Phase::Ended, 45, 10);
    // The move to 20 stays inside the square and reports nothing. The first pan's delta still
    // counts from that last point, 35 - 20 = 15, and not from the touch down, which would give 25.
    EXPECT_EQ(f.got(), (std::vector<std::string>{"down 10,10 p0", "pan 35 d15,0", "pan 45 d10,0", "panStop", "fling"}));
    // 35 px in four frames of 1/60 s after the down: the mean step over the mean time.
    EXPECT_GT(f.gestures->lastVelocityX, 500.0f);
    EXPECT_FALSE(f.detector->isPanning());
}

TEST(Gestures, LongPressOnceAndTheTouchEndsQuietly) {
    Fixture f;
    f.touch(Phase::Began, 12, 14);
    f.h.advanceClock(1200 * kMs);
    // The timer thread posts the task; step until it has run (bounded).
    for (int i = 0; i < 500 && f.got().size() < 2; i++) {
        // The step runs the posted task and the sleep gives the real timer thread time to post it.
        // The wait ends at two entries, or after 500 rounds of at least 2 ms, about a second.
        f.h.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(f.got(), (std::vector<std::string>{"down 12,14 p0", "longPress 12,14"}));
    EXPECT_TRUE(f.detector->isLongPressed());
    // A move of 48 px would leave the tap square and start a pan if the long press had not used up
    // the touch.
    f.touch(Phase::Moved, 60, 14);
    f.touch(Phase::Ended, 60, 14);
    EXPECT_EQ(f.got().size(), 2u) << "no pan, tap or fling after a handled long press";
}

TEST(Gestures, PinchThenTheRemainingFingerPans) {
    Fixture f;
    f.touch(Phase::Began, 10, 10, 1);
    f.touch(Phase::Began, 30, 10, 2);
    f.touch(Phase::Moved, 50, 10, 2);
    f.touch(Phase::Ended, 10, 10, 1);
    f.touch(Phase::Moved, 52, 10, 2);
    // The zoom compares finger distances: 30 - 10 = 20 at the start, 50 - 10 = 40 after the move.
    // When the first finger lifts, panning restarts from the other finger's place at 50, so the
    // move to 52 gives a delta of 2.
    EXPECT_EQ(f.got(), (std::vector<std::string>{"down 10,10 p0", "down 30,10 p1", "pinch", "zoom 20->40", "pinchStop",
                                                 "pan 52 d2,0"}));
}

TEST(Gestures, CancelAndConfiguration) {
    Fixture f;
    f.touch(Phase::Began, 10, 10);
    // Cancelling in mid-touch silences the rest of it: neither the 50 px move nor the release adds
    // an entry.
    f.detector->cancel();
    f.touch(Phase::Moved, 60, 10);
    f.touch(Phase::Ended, 60, 10);
    EXPECT_EQ(f.got(), (std::vector<std::string>{"down 10,10 p0"}));

    EXPECT_THROW(GestureDetector(nullptr), ArgumentError);
    // The times go in as seconds and are stored as nanoseconds: 0.5 becomes 500000000 and 3
    // becomes 3000000000, more than 32 bits hold.
    GestureDetector d(10, 0.5f, 2, 3, f.gestures);
    EXPECT_EQ(d.tapCountInterval, 500000000);
    EXPECT_EQ(d.maxFlingDelay, 3000000000LL);
    d.setMaxFlingDelay(3);
    EXPECT_EQ(d.maxFlingDelay, 3) << "nanoseconds here, seconds in the constructor";
    // With a start and no update there is no elapsed time to divide by; the velocity must come out
    // as 0.
    GestureDetector::VelocityTracker fresh;
    fresh.start(5, 5, 100);
    EXPECT_EQ(fresh.getVelocityX(), 0.0f);
    EXPECT_EQ(fresh.getVelocityY(), 0.0f);
}

namespace {
// Logs its name, runs the optional hook, then returns the fixed result that decides whether the
// multiplexer goes on to the next processor. The log is held by reference and must outlive the
// recorder.
class Recorder : public InputAdapter {
public:
    Recorder(std::vector<std::string>& log, std::string name, bool result) : log_(log), name_(std::move(name)), result_(result) {}
    std::function<void()> onKey;
    bool keyDown(int32_t) override {
        log_.push_back(name_);
        // An empty std::function throws when called, so the hook is checked first.
        if (onKey) onKey();
        return result_;
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
    bool result_;
};
}  // namespace

TEST(InputMultiplexer, FirstHandlerWinsAndRemovalWaitsForTheNextEvent) {
    std::vector<std::string> log;
    InputMultiplexer m;
    auto a = make<Recorder>(log, "a", false);
    auto b = make<Recorder>(log, "b", true);
    auto c = make<Recorder>(log, "c", true);
    m.addProcessor(a);
    m.addProcessor(b);
    m.addProcessor(c);
    EXPECT_TRUE(m.keyDown(1));
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    // The hook removes its own processor while the multiplexer is still dispatching to it. That
    // event must still reach b exactly once, with no processor skipped or repeated.
    a->onKey = [&] { m.removeProcessor(a); };
    log.clear();
    m.keyDown(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    log.clear();
    m.keyDown(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    EXPECT_EQ(m.size(), 2);
    EXPECT_THROW(m.addProcessor(nullptr), NullPointerError);
    // Inserting at index 0 puts a before b and c. The size is then 3, so index 9 on the insert
    // below is out of range.
    m.addProcessor(0, a);
    EXPECT_EQ(m.getProcessors().get(0).get(), a.get());
    EXPECT_THROW(m.addProcessor(9, a), IndexError);
    EXPECT_FALSE(InputMultiplexer().touchDown(0, 0, 0, 0));
}

}  // namespace test_gestures
