/*
 * Holds one puzzle's sounds, finds a sound's place among them by pointer identity, and shuffles
 * the options once, when the sequence is built.
 */
#include "games/safe/SafeSequence.h"

#include "games/safe/SafeSounds.h"


namespace velmoria::safe {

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
        // The bound is the number of sounds still undrawn, so three sounds draw with bounds 3, 2
        // and 1. Each entry is taken exactly once, so duplicates in the input survive, and an
        // empty input draws nothing.
        const int32_t index = SafeRandom::nextInt(static_cast<int32_t>(working.size()));
        slot = working[static_cast<size_t>(index)];
        working.erase(working.begin() + index);
    }
    return result;
}

}  // namespace velmoria::safe
