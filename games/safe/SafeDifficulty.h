#pragma once
// Each difficulty's way of answering (its mechanics, one object for the process) and
// its puzzle lists per round; draws the puzzle of a round.

#include "engine/utils/lang/Enum.h"

#include <vector>

namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::safe {

class AbstractMechanics;
class SafeSequence;
using SequenceLevels = std::vector<std::vector<ruv::Ref<SafeSequence>>>;

class SafeDifficulty : public ruv::Enum<SafeDifficulty> {
public:
    static const SafeDifficulty EASY, MEDIUM, HARD, BONUS;

    const model::definitions::GameDifficulty& getGameDifficulty() const noexcept { return *gameDifficulty_; }
    // Made on first use and kept for the process (main thread).
    AbstractMechanics* getMechanics() const;
    // Index n: the puzzles of round n. Made on first use and kept for the process.
    const SequenceLevels& getArrayListOfSafeSequences() const;

    // ArgumentError (no message) for a difficulty without a row.
    static const SafeDifficulty& getSafeDifficultyForGameDifficulty(const model::definitions::GameDifficulty& d);
    // A puzzle of the round's level, drawn independently of the game's seed. Logs
    // "Undefined safe difficulty!" and raises ArgumentError for a difficulty without a row.
    static ruv::Ref<SafeSequence> getGeneratedSequence(const model::definitions::GameDifficulty& d, int32_t round);

private:
    using MakeMechanics = AbstractMechanics* (*)();
    using MakeLevels = SequenceLevels (*)();
    SafeDifficulty(const char16_t* name, const model::definitions::GameDifficulty* difficulty,
                   MakeMechanics makeMechanics, MakeLevels makeLevels)
        : Enum(name), gameDifficulty_(difficulty), makeMechanics_(makeMechanics), makeLevels_(makeLevels) {}
    const model::definitions::GameDifficulty* gameDifficulty_;
    MakeMechanics makeMechanics_;
    MakeLevels makeLevels_;
};

}  // namespace velmoria::safe
