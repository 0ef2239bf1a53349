#pragma once
// Every preloaded sound effect the sound managers hand out: play honours the user's
// mute switch and sound level, loop only the mute switch. The settings are read at
// each call, so a change applies to the next play; sounds already playing keep their
// volume. Main thread (the settings it reads are atomic).

#include "engine/backend_ios/core/Audio.h"

#include <cstdint>

namespace velmoria::ui {

class VelmoriaSound : public ruv::backend::Sound {
public:
    static constexpr float DEFAULT_VOLUME = 1.0f;
    static constexpr float DEFAULT_PITCH = 1.0f;
    static constexpr float DEFAULT_PAN = 0.0f;

    explicit VelmoriaSound(const ruv::Ref<ruv::backend::Sound>& sound);

    int64_t play() override { return play(DEFAULT_VOLUME); }
    int64_t play(float volume) override { return play(volume, DEFAULT_PITCH, DEFAULT_PAN); }
    // -1 and nothing played while muted; else the volume times the sound level.
    int64_t play(float volume, float pitch, float pan) override;
    int64_t loop() override { return loop(DEFAULT_VOLUME, DEFAULT_PITCH, DEFAULT_PAN); }
    int64_t loop(float volume) override { return loop(volume, DEFAULT_PITCH, DEFAULT_PAN); }
    // -1 while muted; the volume is not scaled by the level.
    int64_t loop(float volume, float pitch, float pan) override;
    void stop() override { sound->stop(); }
    void pause() override { sound->pause(); }
    // Without an id: regardless of the mute switch.
    void resume() override { sound->resume(); }
    void dispose() override { sound->dispose(); }
    void stop(int64_t soundId) override { sound->stop(soundId); }
    void pause(int64_t soundId) override { sound->pause(soundId); }
    // Nothing while muted.
    void resume(int64_t soundId) override;
    void setLooping(int64_t soundId, bool looping) override { sound->setLooping(soundId, looping); }
    void setPitch(int64_t soundId, float pitch) override { sound->setPitch(soundId, pitch); }
    void setVolume(int64_t soundId, float volume) override { sound->setVolume(soundId, volume); }
    void setPan(int64_t soundId, float pan, float volume) override { sound->setPan(soundId, pan, volume); }

    const ruv::Ref<ruv::backend::Sound>& getSound() const noexcept { return sound; }

private:
    ruv::Ref<ruv::backend::Sound> sound;
};

}  // namespace velmoria::ui
