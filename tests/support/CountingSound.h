/*
 * Gives tests a Sound whose shorter play overloads forward to the three-argument one, the single
 * place that raises the counter.
 */
#pragma once
// A sound that only counts its plays; nothing is heard.

#include "engine/backend_ios/core/Audio.h"

#include <atomic>
#include <cstdint>

namespace velmoria::test {

class CountingSound : public ruv::backend::Sound {
public:
    std::atomic<int32_t> plays{0};
    int64_t play() override { return play(1); }
    int64_t play(float v) override { return play(v, 1, 0); }
    // The new count doubles as the play's id, so the first play returns 1.
    int64_t play(float, float, float) override { return ++plays; }
    // Loops are not counted as plays; the loop overloads return 0.
    int64_t loop() override { return 0; }
    int64_t loop(float) override { return 0; }
    int64_t loop(float, float, float) override { return 0; }
    void stop() override {}
    void pause() override {}
    void resume() override {}
    void dispose() override {}
    void stop(int64_t) override {}
    void pause(int64_t) override {}
    void resume(int64_t) override {}
    void setLooping(int64_t, bool) override {}
    void setPitch(int64_t, float) override {}
    void setVolume(int64_t, float) override {}
    void setPan(int64_t, float, float) override {}
};

}  // namespace velmoria::test
