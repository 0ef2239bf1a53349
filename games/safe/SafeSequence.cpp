#include "games/safe/SafeSequence.h"

#include "games/safe/SafeSounds.h"

#include <mutex>
#include <random>

namespace velmoria::safe {

namespace {

struct Source {
    std::mutex lock;
    std::mt19937_64 engine{std::random_device{}()};
};

Source& source() {
    // Leaked: draws may come while statics go.
    static Source* s = new Source();
    return *s;
}

}  // namespace

int32_t SafeRandom::nextInt(int32_t bound) {
    if (bound <= 0) throw ruv::ArgumentError(u"bound must be positive");
    Source& s = source();
    std::lock_guard guard(s.lock);
    std::uniform_int_distribution<int32_t> pick(0, bound - 1);
    return pick(s.engine);
}

void SafeRandom::fix(std::optional<uint64_t> seed) {
    Source& s = source();
    std::lock_guard guard(s.lock);
    s.engine.seed(seed ? *seed : std::random_device{}());
}

SafeSequence::SafeSequence(Sounds generatedSoundSequence, Sounds soundsToSequence, const Sounds& soundsToLights,
                           const SafeSounds* expected, int32_t playAgainFirstXSounds)
    : generatedSoundSequence_(std::move(generatedSoundSequence)),
      soundsToSequence_(std::move(soundsToSequence)),
      soundsToLights_(shakeSounds(soundsToLights)),
      expected_(expected),
      playAgainFirstXSounds_(playAgainFirstXSounds) {}

int32_t SafeSequence::findSoundPositionInSoundsToSequence(const SafeSounds* sound) const {
    for (size_t i = 0; i < soundsToSequence_.size(); ++i)
        if (soundsToSequence_[i] == sound) return static_cast<int32_t>(i);
    return -1;
}

Sounds SafeSequence::shakeSounds(const Sounds& sounds) {
    Sounds working = sounds;
    Sounds result(sounds.size());
    for (auto& slot : result) {
        const int32_t index = SafeRandom::nextInt(static_cast<int32_t>(working.size()));
        slot = working[static_cast<size_t>(index)];
        working.erase(working.begin() + index);
    }
    return result;
}

}  // namespace velmoria::safe
