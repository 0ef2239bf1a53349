/*
 * Maps each game difficulty to its mechanics and its puzzle lists, and draws the puzzle for a
 * round. Each row stores two plain functions, which run on the first request; their results are
 * kept in one shared store keyed by the row's address. Difficulties are matched by address as
 * well, so callers must pass the GameDifficulty constants themselves and not copies. The store has
 * no lock.
 */
#include "games/safe/SafeDifficulty.h"

#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/Log.h"
#include "games/safe/AbstractMechanics.h"
#include "games/safe/SafeCableMechanics.h"
#include "games/safe/SafeLevelDefinitions.h"

#include <map>

namespace velmoria::safe {

using model::definitions::GameDifficulty;

namespace {

// The process's mechanics and puzzle lists, made on first use and never freed: games
// of the whole run share them.
struct Made {
    // Keyed by address, which is stable because the rows are static objects.
    std::map<const SafeDifficulty*, AbstractMechanics*> mechanics;
    std::map<const SafeDifficulty*, SequenceLevels*> levels;
};

Made& madeMechanics() {
    static Made* m = new Made();
    return *m;
}

// Gives each mechanics class a plain function whose address fits the row's MakeMechanics pointer.
template <class M>
AbstractMechanics* newMechanics() {
    auto mechanics = ruv::make<M>();
    // Held for the process: the count never reaches zero.
    mechanics->retain();
    // The local Ref drops its count on return, so without the extra retain() this pointer would
    // dangle.
    return mechanics.get();
}

}  // namespace

// The rows take only addresses of the difficulties and functions, so they don't depend on
// GameDifficulty's constants being initialised first.
const SafeDifficulty SafeDifficulty::EASY{u"EASY", &GameDifficulty::EASY, &newMechanics<SafeMechanicsEasy>,
                                          &SafeEasyLevelDefinition::makeArrayOfListOfSequences};
const SafeDifficulty SafeDifficulty::MEDIUM{u"MEDIUM", &GameDifficulty::MEDIUM, &newMechanics<SafeMechanicsMedium>,
                                            &SafeMediumLevelDefinition::makeArrayOfListOfSequences};
const SafeDifficulty SafeDifficulty::HARD{u"HARD", &GameDifficulty::HARD, &newMechanics<SafeMechanicsHard>,
                                          &SafeHardLevelDefinition::makeArrayOfListOfSequences};
const SafeDifficulty SafeDifficulty::BONUS{u"BONUS", &GameDifficulty::BONUS, &newMechanics<SafeMechanicsBonus>,
                                           &SafeBonusLevelDefinition::makeArrayOfListOfSequences};

AbstractMechanics* SafeDifficulty::getMechanics() const {
    // operator[] inserts a null pointer for a new row. The reference stays valid even if making
    // the mechanics adds entries, as std::map does not move its elements.
    AbstractMechanics*& m = madeMechanics().mechanics[this];
    if (!m) m = makeMechanics_();
    return m;
}

const SequenceLevels& SafeDifficulty::getArrayListOfSafeSequences() const {
    SequenceLevels*& l = madeMechanics().levels[this];
    if (!l) l = new SequenceLevels(makeLevels_());
    return *l;
}

const SafeDifficulty& SafeDifficulty::getSafeDifficultyForGameDifficulty(const GameDifficulty& d) {
    for (const SafeDifficulty* row : values())
        if (row->gameDifficulty_ == &d) return *row;
    throw ruv::ArgumentError(ruv::String());
}

ruv::Ref<SafeSequence> SafeDifficulty::getGeneratedSequence(const GameDifficulty& d, int32_t round) {
    const SafeDifficulty* found = nullptr;
    for (const SafeDifficulty* row : values())
        if (row->gameDifficulty_ == &d) {
            found = row;
            break;
        }
    if (!found) {
        // The loop above repeats the lookup of getSafeDifficultyForGameDifficulty() but leaves
        // room for this log entry before the throw.
        shell::Log::err(ruv::String(u"getGeneratedSequence"), ruv::String(u"Undefined safe difficulty!"));
        throw ruv::ArgumentError(ruv::String());
    }
    const SequenceLevels& levels = found->getArrayListOfSafeSequences();
    // Rounds count from 0: with three levels, 0 to 2 pass and 3 raises IndexError.
    if (round < 0 || static_cast<size_t>(round) >= levels.size())
        throw ruv::IndexError(ruv::String(u"Index out of range: ") + ruv::num::toString(round));
    const auto& list = levels[static_cast<size_t>(round)];
    // The drawn number is used directly as an index, so a round's list must hold at least one
    // puzzle.
    return list[static_cast<size_t>(SafeRandom::nextInt(static_cast<int32_t>(list.size())))];
}

}  // namespace velmoria::safe
