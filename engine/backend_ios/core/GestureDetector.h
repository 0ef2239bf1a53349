/*
 * An input adapter that interprets touch events and passes the result to one GestureListener. The
 * touch methods return what the listener answered, or false when there was nothing to report.
 * Thresholds and gesture state are public fields shared by the event methods, the timer task and
 * the setters, so a change from outside affects the touch in progress.
 */
#pragma once
// Turns raw touches into gestures: touch down, tap with a tap count, long press,
// pan, pan stop, fling, zoom, pinch and pinch stop. Main thread only; the long
// press comes from the engine timer.

#include "engine/backend_ios/core/Input.h"
#include "engine/data/Timer.h"
#include "engine/math/Vector2.h"

#include <array>
#include <cstdint>

namespace ruv::backend {

class GestureDetector : public InputAdapter {
public:
    // Receives the gestures; the bool results travel back to whoever delivered the touch, except
    // that of longPress, which the detector keeps.
    class GestureListener : public Object {
    public:
        // Called for the first and second pointer alike, before it is known which gesture follows.
        virtual bool touchDown(float x, float y, int32_t pointer, int32_t button) = 0;
        // count is 1 for a single tap, 2 for the second in quick succession, and so on without an
        // upper limit.
        virtual bool tap(float x, float y, int32_t count, int32_t button) = 0;
        // Returning true consumes the touch: no pan, tap, panStop or fling follows from it.
        virtual bool longPress(float x, float y) = 0;
        // Velocities are in touch coordinate units per second, averaged over the last samples.
        virtual bool fling(float velocityX, float velocityY, int32_t button) = 0;
        virtual bool pan(float x, float y, float deltaX, float deltaY) = 0;
        virtual bool panStop(float x, float y, int32_t pointer, int32_t button) = 0;
        // Called right after pinch for the same drag. Both distances lie between the two pointers,
        // so distance / initialDistance is the scale since the pinch began.
        virtual bool zoom(float initialDistance, float distance) = 0;
        virtual bool pinch(const math::Vector2& initialPointer1, const math::Vector2& initialPointer2,
                           const math::Vector2& pointer1, const math::Vector2& pointer2) = 0;
        // Sent when the first of the two pointers lifts; the other may then go on panning.
        virtual void pinchStop() = 0;
    };

    // Answers false to everything, so a listener need override only the gestures it wants.
    class GestureAdapter : public GestureListener {
    public:
        bool touchDown(float, float, int32_t, int32_t) override { return false; }
        bool tap(float, float, int32_t, int32_t) override { return false; }
        bool longPress(float, float) override { return false; }
        bool fling(float, float, int32_t) override { return false; }
        bool pan(float, float, float, float) override { return false; }
        bool panStop(float, float, int32_t, int32_t) override { return false; }
        bool zoom(float, float) override { return false; }
        bool pinch(const math::Vector2&, const math::Vector2&, const math::Vector2&, const math::Vector2&) override {
            return false;
        }
        void pinchStop() override {}
    };

    // Keeps the last sampleSize movements and their durations. start must come before update,
    // since each sample is measured against the previous position and time.
    class VelocityTracker {
    public:
        static constexpr int32_t sampleSize = 10;
        float lastX = 0, lastY = 0, deltaX = 0, deltaY = 0;
        int64_t lastTime = 0;
        // Counts updates since start and goes on past sampleSize; the remainder picks the slot to
        // write.
        int32_t numSamples = 0;
        // Despite the names these hold the single deltas; the averages are worked out on request.
        std::array<float, sampleSize> meanX{}, meanY{};
        std::array<int64_t, sampleSize> meanTime{};

        void start(float x, float y, int64_t timeStamp);
        void update(float x, float y, int64_t currTime);
        float getVelocityX() const;
        float getVelocityY() const;

    private:
        float getAverage(const std::array<float, sampleSize>& values, int32_t numSamples) const;
        int64_t getAverage(const std::array<int64_t, sampleSize>& values, int32_t numSamples) const;
        float getSum(const std::array<float, sampleSize>& values, int32_t numSamples) const;
    };

    // Half tap square 20, tap count interval 0.4 s, long press 1.1 s, fling delay unlimited.
    explicit GestureDetector(const Ref<GestureListener>& listener);
    // One half size serves for both width and height; times are in seconds.
    GestureDetector(float halfTapSquareSize, float tapCountInterval, float longPressDuration, float maxFlingDelay,
                    const Ref<GestureListener>& listener);
    // Intervals in seconds. ArgumentError "listener cannot be null." for none.
    GestureDetector(float halfTapRectangleWidth, float halfTapRectangleHeight, float tapCountInterval,
                    float longPressDuration, float maxFlingDelay, const Ref<GestureListener>& listener);
    ~GestureDetector() override;

    bool touchDown(int32_t x, int32_t y, int32_t pointer, int32_t button) override;
    bool touchUp(int32_t x, int32_t y, int32_t pointer, int32_t button) override;
    bool touchDragged(int32_t x, int32_t y, int32_t pointer) override;

    virtual bool touchDown(float x, float y, int32_t pointer, int32_t button);
    virtual bool touchDragged(float x, float y, int32_t pointer);
    virtual bool touchUp(float x, float y, int32_t pointer, int32_t button);
    // The rest of the current touch produces no tap, pan, fling or long press.
    void cancel();
    bool isLongPressed();
    bool isLongPressed(float duration);
    bool isPanning() const { return panning; }
    void reset();
    // The current touch can no longer become a tap, and its next drag pans however short it is.
    void invalidateTapSquare() { inTapRectangle = false; }
    void setTapSquareSize(float halfTapSquareSize) { setTapRectangleSize(halfTapSquareSize, halfTapSquareSize); }
    void setTapRectangleSize(float halfWidth, float halfHeight);
    void setTapCountInterval(float seconds);
    // A long press already scheduled keeps its old delay, while isLongPressed() uses the new one
    // at once.
    void setLongPressSeconds(float seconds) { longPressSeconds = seconds; }
    // In nanoseconds (the constructors take seconds).
    void setMaxFlingDelay(int64_t nanos) { maxFlingDelay = nanos; }

    // Called without a null check, so it must stay set for as long as touches arrive.
    Ref<GestureListener> listener;
    float tapRectangleWidth = 0, tapRectangleHeight = 0;
    // In nanoseconds, like maxFlingDelay; longPressSeconds stays in seconds.
    int64_t tapCountInterval = 0;
    float longPressSeconds = 0;
    int64_t maxFlingDelay = 0;
    bool inTapRectangle = false;
    int32_t tapCount = 0;
    // Taken from TimeUtils::nanoTime, whereas touchDownTime is the input's event time.
    int64_t lastTapTime = 0;
    float lastTapX = 0, lastTapY = 0;
    int32_t lastTapButton = 0, lastTapPointer = 0;
    // Set by a consumed long press or by cancel.
    bool longPressFired = false;
    bool pinching = false;
    bool panning = false;
    VelocityTracker tracker;
    float tapRectangleCenterX = 0, tapRectangleCenterY = 0;
    // 0 when no touch is being timed: after a tap, a finished release or reset.
    int64_t touchDownTime = 0;
    math::Vector2 pointer1, pointer2, initialPointer1, initialPointer2;

private:
    bool isWithinTapRectangle(float x, float y, float centerX, float centerY) const;
    void cancelLongPress();
    int64_t currentEventTime() const;
    // Made on first use: a timer task needs the running application.
    Ref<data::Timer::Task> longPressTask_;
};

}  // namespace ruv::backend
