#pragma once
// One touch: the actor under it and when it happened, in milliseconds of the
// monotonic clock (so the tests' fake clock drives taps). Tells taps (under 300 ms)
// and double taps (under 600 ms) on one actor apart.

#include "engine/scene2d/Actor.h"

#include <cstdint>

namespace velmoria::ui {

class Touch : public ruv::Object {
public:
    static constexpr int64_t TIME_BETWEEN_TOUCHES = 300;
    static constexpr int64_t TIME_BETWEEN_TAPS = 600;

    Touch(const ruv::Ref<ruv::scene2d::Actor>& touchedActor, int64_t time)
        : touchedActor(touchedActor), time(time) {}

    ruv::scene2d::Actor* getTouchedActor() const { return touchedActor.get(); }
    int64_t getTime() const { return time; }

    // Both on the same actor, less than 300 ms apart (either order).
    static bool isTap(const Touch* a, const Touch* b) { return within(a, b, TIME_BETWEEN_TOUCHES); }
    // Both on the same actor, less than 600 ms apart (either order).
    static bool isDoubleTap(const Touch* a, const Touch* b) { return within(a, b, TIME_BETWEEN_TAPS); }

    // Milliseconds of the monotonic clock.
    static int64_t now();

private:
    static bool within(const Touch* a, const Touch* b, int64_t limit);

    ruv::Ref<ruv::scene2d::Actor> touchedActor;
    int64_t time;
};

}  // namespace velmoria::ui
