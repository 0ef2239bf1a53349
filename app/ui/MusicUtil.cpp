#include "app/ui/MusicUtil.h"

#include "app/shell/VelmoriaSettings.h"
#include "engine/data/Timer.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>

namespace velmoria::ui {

using ruv::Ref;

namespace {

class FadeOutTask : public ruv::data::Timer::Task {
public:
    FadeOutTask(const Ref<MusicUtil::Music>& music, float step, const MusicUtil::Listener& listener, bool dispose)
        : music(music), step(step), listener(listener), dispose(dispose) {}

    void run() override {
        Ref<ruv::data::Timer::Task> self(this);
        if (!music) return;
        const float volume = std::clamp(music->getVolume() - step, 0.0f, 1.0f);
        if (volume > 0) {
            music->setVolume(volume);
            return;
        }
        cancel();
        Ref<MusicUtil::Music> done = std::move(music);
        done->stop();
        if (listener) listener->onCompletion(done.get());
        if (dispose) done->dispose();
    }

private:
    Ref<MusicUtil::Music> music;
    const float step;
    const MusicUtil::Listener listener;
    const bool dispose;
};

class FadeInTask : public ruv::data::Timer::Task {
public:
    FadeInTask(const Ref<MusicUtil::Music>& music, float step) : music(music), step(step) {}

    void run() override {
        Ref<ruv::data::Timer::Task> self(this);
        if (!music) return;
        const float volume = std::clamp(music->getVolume() + step, 0.0f, 1.0f);
        if (volume < 1) {
            music->setVolume(volume);
            return;
        }
        cancel();
        // The music stays, at the volume the user chose.
        auto settings = shell::VelmoriaSettings::getInstance();
        const float level = !settings ? 1.0f : settings->isSoundMuted() ? 0.0f : settings->getSoundLevel();
        music->setVolume(level);
        music.reset();
    }

private:
    Ref<MusicUtil::Music> music;
    const float step;
};

bool inRange(float duration) { return duration > 0 && duration <= MusicUtil::MAX_EFFECT_DURATION; }

}  // namespace

int32_t MusicUtil::steps(float duration) { return ruv::num::f2i(duration / SOUND_EFFECT_INTERVAL); }

void MusicUtil::fadeOut(const Ref<Music>& music, float duration, const Listener& listener, bool dispose) {
    if (!music) return;
    const int32_t n = steps(duration);
    if (music->isPlaying() && inRange(duration) && n >= 1) {
        const float step = music->getVolume() / static_cast<float>(n);
        ruv::data::Timer::schedule(ruv::make<FadeOutTask>(music, step, listener, dispose), 0, SOUND_EFFECT_INTERVAL,
                                   n);
        return;
    }
    if (dispose) music->dispose();
}

void MusicUtil::fadeIn(const Ref<Music>& music, float duration, bool) {
    if (!music || !music->isPlaying()) return;
    const int32_t n = steps(duration);
    if (!inRange(duration) || n < 1) return;
    const float step = (1.0f - music->getVolume()) / static_cast<float>(n);
    ruv::data::Timer::schedule(ruv::make<FadeInTask>(music, step), 0, SOUND_EFFECT_INTERVAL, n);
}

}  // namespace velmoria::ui
