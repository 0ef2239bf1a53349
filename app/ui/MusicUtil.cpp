/*
 * Fades music by scheduling a repeating timer task that changes the volume a little on each run.
 * MusicUtil checks the request and works out the step, and the task then moves the volume until it
 * reaches silence or the user's level, where it cancels itself. Fading out ends in stopping the
 * music, fading in leaves it playing.
 */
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
        // Holds the task alive until run returns, even if cancelling drops the timer's reference
        // to it.
        Ref<ruv::data::Timer::Task> self(this);
        if (!music) return;
        // With a step of 0.25, a volume of 1 goes to 0.75, 0.5 and 0.25; the next run reaches 0
        // and takes the ending below.
        const float volume = std::clamp(music->getVolume() - step, 0.0f, 1.0f);
        if (volume > 0) {
            music->setVolume(volume);
            return;
        }
        cancel();
        Ref<MusicUtil::Music> done = std::move(music);
        done->stop();
        // The listener is called before the disposal, so it still receives a usable music; the
        // local reference keeps it alive meanwhile.
        if (listener) listener->onCompletion(done.get());
        if (dispose) done->dispose();
    }

private:
    Ref<MusicUtil::Music> music;
    const float step;
    const MusicUtil::Listener listener;
    const bool dispose;
};

// The volume a fade-in ends at: the user's level, 0 while muted, full without settings.
float chosenLevel() {
    auto settings = shell::VelmoriaSettings::getInstance();
    return !settings ? 1.0f : settings->isSoundMuted() ? 0.0f : std::clamp(settings->getSoundLevel(), 0.0f, 1.0f);
}

class FadeInTask : public ruv::data::Timer::Task {
public:
    FadeInTask(const Ref<MusicUtil::Music>& music, float step) : music(music), step(step) {}

    void run() override {
        Ref<ruv::data::Timer::Task> self(this);
        if (!music) return;
        // The level is read at every step: a mute or a new level during the fade counts.
        const float level = chosenLevel();
        // Capping at the level also handles a level lowered during the fade: the volume then drops
        // to it and the fade ends.
        const float volume = std::min(music->getVolume() + step, level);
        if (volume < level) {
            music->setVolume(std::max(volume, 0.0f));
            return;
        }
        cancel();
        // The music stays, at the volume the user chose.
        music->setVolume(level);
        // Drops the task's hold on the music; a further run would return at the null check.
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
    // Requiring one step keeps the division below from dividing by zero: 0.04 seconds gives 0
    // steps, 0.12 gives 2.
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
    // Towards the chosen level, never above it: muted, the music is silent at once.
    const float level = chosenLevel();
    if (music->getVolume() >= level) {
        music->setVolume(level);
        return;
    }
    // The check above leaves a positive distance: from 0.2 to 0.8 in 20 steps is 0.03 each.
    const float step = (level - music->getVolume()) / static_cast<float>(n);
    ruv::data::Timer::schedule(ruv::make<FadeInTask>(music, step), 0, SOUND_EFFECT_INTERVAL, n);
}

}  // namespace velmoria::ui
