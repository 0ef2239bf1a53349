#pragma once
// A music that hands everything to the music it wraps and reports the wrapped one's
// end as its own. A screen's tracked music passes its completion listener to the
// track inside it, which then names itself, not the tracked music, as the music
// that ended: a listener that checks which music ended would never see its own.

#include "engine/backend_ios/core/Audio.h"

namespace velmoria::crime_scene {

class MusicRelay : public ruv::backend::Music {
public:
    explicit MusicRelay(ruv::Ref<ruv::backend::Music> music) : music(std::move(music)) {}
    // Null for null.
    static ruv::Ref<ruv::backend::Music> wrap(const ruv::Ref<ruv::backend::Music>& music);

    void play() override { music->play(); }
    void pause() override { music->pause(); }
    void stop() override { music->stop(); }
    bool isPlaying() override { return music->isPlaying(); }
    void setLooping(bool looping) override { music->setLooping(looping); }
    bool isLooping() override { return music->isLooping(); }
    void setVolume(float volume) override { music->setVolume(volume); }
    float getVolume() override { return music->getVolume(); }
    void setPan(float pan, float volume) override { music->setPan(pan, volume); }
    void setPosition(float position) override { music->setPosition(position); }
    float getPosition() override { return music->getPosition(); }
    void dispose() override { music->dispose(); }
    void setOnCompletionListener(const ruv::Ref<OnCompletionListener>& listener) override;
    ruv::backend::Music* getWrapped() const { return music.get(); }

private:
    class Forward;
    ruv::Ref<ruv::backend::Music> music;
    ruv::Ref<OnCompletionListener> listener;
};

}  // namespace velmoria::crime_scene
