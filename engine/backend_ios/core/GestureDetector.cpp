/*
 * Follows the first two pointers through touchDown, touchDragged and touchUp and reports what they
 * add up to. A touch starts as a possible tap with a long press task on the timer; leaving the tap
 * rectangle turns it into a pan, and a second pointer turns it into a pinch. The flags
 * inTapRectangle, pinching, panning and longPressFired carry that decision from one event to the
 * next. The tracker collects recent movement, which gives pan its deltas and fling its velocity.
 */
#include "engine/backend_ios/core/GestureDetector.h"

#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/TimeUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <cmath>

namespace ruv::backend {

using utils::TimeUtils;

namespace {
int64_t secondsToNanos(float seconds) { return num::f2l(seconds * 1000000000.0f); }

// Holds a plain pointer to the detector, which the detector's destructor clears through detach.
class LongPressTask : public data::Timer::Task {
public:
    explicit LongPressTask(GestureDetector* d) : detector_(d) {}
    void run() override {
        GestureDetector* d = detector_;
        if (!d || d->longPressFired) return;
        // The listener's answer becomes the flag: true swallows the following drags and the
        // release, false lets the touch go on as a tap or pan. The position is the first pointer's
        // latest, not where it landed.
        d->longPressFired = d->listener->longPress(d->pointer1.x, d->pointer1.y);
    }
    void detach() { detector_ = nullptr; }

private:
    GestureDetector* detector_;
};
}  // namespace

// As a float the delay is 2147483648 seconds, about 2.1e18 nanoseconds, which still fits in an
// int64_t (limit about 9.2e18).
GestureDetector::GestureDetector(const Ref<GestureListener>& l) : GestureDetector(20, 0.4f, 1.1f, 2147483647.0f + 1.0f, l) {}

GestureDetector::GestureDetector(float halfTapSquareSize, float tapCountIntervalSeconds, float longPressDuration,
                                 float maxFlingDelaySeconds, const Ref<GestureListener>& l)
    : GestureDetector(halfTapSquareSize, halfTapSquareSize, tapCountIntervalSeconds, longPressDuration,
                      maxFlingDelaySeconds, l) {}

GestureDetector::GestureDetector(float halfTapRectangleWidth, float halfTapRectangleHeight,
                                 float tapCountIntervalSeconds, float longPressDuration, float maxFlingDelaySeconds,
                                 const Ref<GestureListener>& l) {
    if (!l) throw ArgumentError(u"listener cannot be null.");
    tapRectangleWidth = halfTapRectangleWidth;
    tapRectangleHeight = halfTapRectangleHeight;
    tapCountInterval = secondsToNanos(tapCountIntervalSeconds);
    longPressSeconds = longPressDuration;
    maxFlingDelay = secondsToNanos(maxFlingDelaySeconds);
    listener = l;
}

GestureDetector::~GestureDetector() {
    // The timer was handed a reference to the task, so the task can outlive the detector;
    // detaching makes a late run do nothing.
    if (longPressTask_) {
        static_cast<LongPressTask*>(longPressTask_.get())->detach();
        longPressTask_->cancel();
    }
}

int64_t GestureDetector::currentEventTime() const { return Ruv::input ? Ruv::input->getCurrentEventTime() : 0; }

void GestureDetector::cancelLongPress() {
    if (longPressTask_) longPressTask_->cancel();
}

// The integer overloads forward to the virtual float ones, so a subclass that overrides a float
// version sees both kinds of call.
bool GestureDetector::touchDown(int32_t x, int32_t y, int32_t pointer, int32_t button) {
    return touchDown(static_cast<float>(x), static_cast<float>(y), pointer, button);
}
bool GestureDetector::touchDragged(int32_t x, int32_t y, int32_t pointer) {
    return touchDragged(static_cast<float>(x), static_cast<float>(y), pointer);
}
bool GestureDetector::touchUp(int32_t x, int32_t y, int32_t pointer, int32_t button) {
    return touchUp(static_cast<float>(x), static_cast<float>(y), pointer, button);
}

bool GestureDetector::touchDown(float x, float y, int32_t pointer, int32_t button) {
    if (pointer > 1) return false;
    bool startPinch = false;
    if (pointer == 0) {
        pointer1.set(x, y);
        touchDownTime = currentEventTime();
        tracker.start(x, y, touchDownTime);
        // The first pointer can land while the second is already down. That starts a pinch at once
        // and leaves longPressFired as it was, so a cancelled touch stays cancelled.
        if (Ruv::input && Ruv::input->isTouched(1)) {
            inTapRectangle = false;
            startPinch = true;
        } else {
            inTapRectangle = true;
            longPressFired = false;
            pinching = false;
            tapRectangleCenterX = x;
            tapRectangleCenterY = y;
            if (!longPressTask_) longPressTask_ = make<LongPressTask>(this);
            // The task is reused from touch to touch, so it is scheduled only when it is not
            // already waiting.
            if (!longPressTask_->isScheduled()) data::Timer::schedule(longPressTask_, longPressSeconds);
        }
    } else {
        pointer2.set(x, y);
        inTapRectangle = false;
        startPinch = true;
    }
    if (startPinch) {
        pinching = true;
        // Taken after the new position is stored, so pinch and zoom compare against where both
        // pointers stood when the pinch began.
        initialPointer1.set(pointer1);
        initialPointer2.set(pointer2);
        cancelLongPress();
    }
    return listener->touchDown(x, y, pointer, button);
}

bool GestureDetector::touchDragged(float x, float y, int32_t pointer) {
    if (pointer > 1) return false;
    if (longPressFired) return false;
    if (pointer == 0)
        pointer1.set(x, y);
    else
        pointer2.set(x, y);

    if (pinching) {
        bool result = listener->pinch(initialPointer1, initialPointer2, pointer1, pointer2);
        // Both callbacks run before their results are combined; joining the calls directly with ||
        // would skip zoom whenever pinch returned true.
        bool zoomed = listener->zoom(initialPointer1.dst(initialPointer2), pointer1.dst(pointer2));
        return result || zoomed;
    }

    tracker.update(x, y, currentEventTime());

    // Leaving the rectangle is final for this touch: coming back inside does not make it a tap
    // again.
    if (inTapRectangle && !isWithinTapRectangle(x, y, tapRectangleCenterX, tapRectangleCenterY)) {
        cancelLongPress();
        inTapRectangle = false;
    }
    if (!inTapRectangle) {
        panning = true;
        // The deltas run from the previous drag, not from the landing point. With a half size of
        // 20, a touch at x 100 dragged to 115 reports nothing; going on to 125 pans with deltaX
        // 10.
        return listener->pan(x, y, tracker.deltaX, tracker.deltaY);
    }
    return false;
}

bool GestureDetector::touchUp(float x, float y, int32_t pointer, int32_t button) {
    if (pointer > 1) return false;
    // The release may land outside without any drag before it, so the rectangle is tested once
    // more.
    if (inTapRectangle && !isWithinTapRectangle(x, y, tapRectangleCenterX, tapRectangleCenterY)) inTapRectangle = false;

    // Remembered before the flag is cleared, because panStop is due only if a pan was under way.
    bool wasPanning = panning;
    panning = false;
    cancelLongPress();
    if (longPressFired) return false;

    if (inTapRectangle) {
        int64_t now = TimeUtils::nanoTime();
        // Another button, pointer or place, or too long a gap, starts a new count. The gap runs
        // from the previous tap: with 0.4 s, taps at 0, 0.3 and 0.6 s count 1, 2, 3, while one at
        // 1.1 s counts 1 again.
        if (lastTapButton != button || lastTapPointer != pointer || now - lastTapTime > tapCountInterval ||
            !isWithinTapRectangle(x, y, lastTapX, lastTapY))
            tapCount = 0;
        tapCount++;
        lastTapTime = now;
        lastTapX = x;
        lastTapY = y;
        lastTapButton = button;
        lastTapPointer = pointer;
        touchDownTime = 0;
        return listener->tap(x, y, tapCount, button);
    }

    if (pinching) {
        pinching = false;
        listener->pinchStop();
        // The pointer still down carries on as a pan. Restarting the tracker at its position keeps
        // the first pan delta from jumping between the two pointers, and the flag makes its
        // release report panStop.
        panning = true;
        if (pointer == 0)
            tracker.start(pointer2.x, pointer2.y, currentEventTime());
        else
            tracker.start(pointer1.x, pointer1.y, currentEventTime());
        return false;
    }

    bool handled = false;
    if (wasPanning) handled = listener->panStop(x, y, pointer, button);
    int64_t now = currentEventTime();
    if (now - touchDownTime <= maxFlingDelay) {
        tracker.update(x, y, now);
        // The release itself is added as a last sample before the velocity is read. fling stands
        // left of || so that a handled panStop does not suppress it.
        handled = listener->fling(tracker.getVelocityX(), tracker.getVelocityY(), button) || handled;
    }
    touchDownTime = 0;
    return handled;
}

void GestureDetector::cancel() {
    cancelLongPress();
    // Drags and releases stop at this flag; it stays set until the first pointer lands with the
    // second one up.
    longPressFired = true;
}

bool GestureDetector::isLongPressed() { return isLongPressed(longPressSeconds); }

// Judged by elapsed time alone, whatever the listener returned from longPress. A touchDownTime of
// 0 means no touch is being timed.
bool GestureDetector::isLongPressed(float duration) {
    if (touchDownTime == 0) return false;
    return TimeUtils::nanoTime() - touchDownTime > secondsToNanos(duration);
}

void GestureDetector::reset() {
    touchDownTime = 0;
    panning = false;
    inTapRectangle = false;
    tracker.lastTime = 0;
}

void GestureDetector::setTapRectangleSize(float halfWidth, float halfHeight) {
    tapRectangleWidth = halfWidth;
    tapRectangleHeight = halfHeight;
}

void GestureDetector::setTapCountInterval(float seconds) { tapCountInterval = secondsToNanos(seconds); }

// Serves both for movement within one touch and for the distance between successive taps. The
// sizes are half extents: with 20, an offset of 19 is inside and 20 is outside.
bool GestureDetector::isWithinTapRectangle(float x, float y, float centerX, float centerY) const {
    // Strict, and a NaN distance is outside.
    return std::fabs(x - centerX) < tapRectangleWidth && std::fabs(y - centerY) < tapRectangleHeight;
}

// ---- velocity tracker -------------------------------------------------------------

void GestureDetector::VelocityTracker::start(float x, float y, int64_t timeStamp) {
    lastX = x;
    lastY = y;
    deltaX = 0;
    deltaY = 0;
    numSamples = 0;
    meanX.fill(0);
    meanY.fill(0);
    meanTime.fill(0);
    lastTime = timeStamp;
}

void GestureDetector::VelocityTracker::update(float x, float y, int64_t currTime) {
    deltaX = x - lastX;
    deltaY = y - lastY;
    lastX = x;
    lastY = y;
    int64_t deltaTime = currTime - lastTime;
    lastTime = currTime;
    // The arrays work as a ring: the eleventh sample overwrites slot 0. Order does not matter,
    // since they are only summed.
    size_t index = static_cast<size_t>(numSamples % sampleSize);
    meanX[index] = deltaX;
    meanY[index] = deltaY;
    meanTime[index] = deltaTime;
    numSamples++;
}

// Mean movement over mean time, in units per second: moves of 10 and 20 taken 16 ms apart give 15
// / 0.016 = 937.5. Samples without elapsed time give 0 instead of a division by zero.
float GestureDetector::VelocityTracker::getVelocityX() const {
    float meanXValue = getAverage(meanX, numSamples);
    float meanTimeValue = static_cast<float>(getAverage(meanTime, numSamples)) / 1000000000.0f;
    if (meanTimeValue == 0) return 0;
    return meanXValue / meanTimeValue;
}

float GestureDetector::VelocityTracker::getVelocityY() const {
    float meanYValue = getAverage(meanY, numSamples);
    float meanTimeValue = static_cast<float>(getAverage(meanTime, numSamples)) / 1000000000.0f;
    if (meanTimeValue == 0) return 0;
    return meanYValue / meanTimeValue;
}

float GestureDetector::VelocityTracker::getAverage(const std::array<float, sampleSize>& values, int32_t n) const {
    n = std::min(sampleSize, n);
    return n == 0 ? 0 : getSum(values, n) / static_cast<float>(n);
}

int64_t GestureDetector::VelocityTracker::getAverage(const std::array<int64_t, sampleSize>& values, int32_t n) const {
    // The count passed in is of updates since start and can exceed the array, so it is capped at
    // the slots that exist.
    n = std::min(sampleSize, n);
    int64_t sum = 0;
    for (int32_t i = 0; i < n; i++) sum += values[static_cast<size_t>(i)];
    return n == 0 ? 0 : sum / n;
}

float GestureDetector::VelocityTracker::getSum(const std::array<float, sampleSize>& values, int32_t n) const {
    n = std::min(sampleSize, n);
    float sum = 0;
    for (int32_t i = 0; i < n; i++) sum += values[static_cast<size_t>(i)];
    return n == 0 ? 0 : sum;
}

}  // namespace ruv::backend
