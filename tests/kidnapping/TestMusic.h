/*
 * Plays no audio: play() only raises a flag and a counter, and the test moves the sound on by
 * calling advance() with each frame's time. Once the played time reaches the length, the flag
 * drops and the listener set last, if there is one, is told.
 */
#pragma once
// A sound of a set length on a test's frame clock, counting plays and disposals.

#include "engine/backend_ios/core/Audio.h"

namespace velmoria::games::kidnapping::testing {

class TestMusic : public ruv::backend::Music {
public:
    explicit TestMusic(float length = 1.0f, int32_t* disposals = nullptr) : length(length), disposals(disposals) {}
    float length, played = 0.0f;
    int32_t* disposals;
    bool playing = false;
    int32_t plays = 0;
    ruv::Ref<OnCompletionListener> listener;

    void advance(float delta) {
        if (!playing) return;
        played += delta;
        // The flag drops before the listener is called, so a listener that asks isPlaying() hears
        // false and one that calls play() is not overruled.
        if (played >= length) {
            playing = false;
            if (listener) listener->onCompletion(this);
        }
    }
    void play() override {
        playing = true;
        ++plays;
    }
    void pause() override { playing = false; }
    void stop() override { playing = false; }
    bool isPlaying() override { return playing; }
    void setLooping(bool) override {}
    bool isLooping() override { return false; }
    void setVolume(float) override {}
    float getVolume() override { return 1; }
    void setPan(float, float) override {}
    void setPosition(float) override {}
    float getPosition() override { return played; }
    void setOnCompletionListener(const ruv::Ref<OnCompletionListener>& l) override { listener = l; }
    void dispose() override {
        if (disposals) ++*disposals;
    }
};

}  // namespace velmoria::games::kidnapping::testing
