#pragma once
// One puzzle of a safe round, the interface of a puzzle-table row, and the one source
// of the game's unseeded draws (puzzles, easy instruments, option order).

#include "app/framework/random/UnseededRandom.h"
#include "engine/utils/lang/Object.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace velmoria::safe {

class SafeSounds;
using Sounds = std::vector<const SafeSounds*>;

// Draws that must not follow the game's seed. Entropy-seeded by default; tests fix it.
struct SafeDraws;
using SafeRandom = framework::UnseededRandom<SafeDraws>;

class SafeSequence : public ruv::Object {
public:
    // The options are stored shuffled (a new array); the others as given.
    SafeSequence(Sounds generatedSoundSequence, Sounds soundsToSequence, const Sounds& soundsToLights,
                 const SafeSounds* expected, int32_t playAgainFirstXSounds);

    const Sounds& getGeneratedSoundSequence() const noexcept { return generatedSoundSequence_; }
    const Sounds& getSoundsToSequence() const noexcept { return soundsToSequence_; }
    const Sounds& getSoundsToLights() const noexcept { return soundsToLights_; }
    const SafeSounds* getExpected() const noexcept { return expected_; }
    int32_t getPlayAgainFirstXSounds() const noexcept { return playAgainFirstXSounds_; }
    // The index of the first equal entry of the sounds to sequence, -1 for none.
    int32_t findSoundPositionInSoundsToSequence(const SafeSounds* sound) const;
    // The same sounds in a random order (every order equally likely), a new array.
    static Sounds shakeSounds(const Sounds& sounds);

private:
    const Sounds generatedSoundSequence_;
    const Sounds soundsToSequence_;
    const Sounds soundsToLights_;
    const SafeSounds* const expected_;
    const int32_t playAgainFirstXSounds_;
};

class SafeLevelDefinition {
public:
    virtual ~SafeLevelDefinition() = default;
    virtual Sounds getSoundSequence() const = 0;
    virtual Sounds getSoundsToSequence() const = 0;
    virtual Sounds getSoundsToLights() const = 0;
    virtual const SafeSounds* getExpectedSound() const = 0;
    virtual int32_t getPlayAgainFirstXSounds() const = 0;
};

}  // namespace velmoria::safe
