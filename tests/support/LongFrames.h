#pragma once
// Longer frames for one wait that waits only on the game's time (sounds on the fake
// clock, fades, delays): the clock steps several ordinary frames at once, each frame
// still acting and mixing its whole step of sound, so seconds of sound take a fraction
// of the frames. Pixel checks and scripted taps run on ordinary frames, after the wait.

#include "engine/backend_ios/ios/HeadlessHarness.h"

#include <cstdint>

namespace velmoria::test {

class LongFrames {
public:
    static constexpr int64_t STEPS = 4;

    explicit LongFrames(ruv::backend::HeadlessHarness& harness, int64_t steps = STEPS)
        : harness_(harness), normal_(harness.frameNanos()) {
        harness_.setFrameNanos(normal_ * steps);
    }
    ~LongFrames() { harness_.setFrameNanos(normal_); }
    LongFrames(const LongFrames&) = delete;
    LongFrames& operator=(const LongFrames&) = delete;

private:
    ruv::backend::HeadlessHarness& harness_;
    const int64_t normal_;
};

}  // namespace velmoria::test
