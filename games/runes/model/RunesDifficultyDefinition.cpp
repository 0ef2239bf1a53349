/*
 * Builds the rows that tie a game difficulty to its group table, rune pool, colour and target
 * type, and finds the row that belongs to a given difficulty.
 */
#include "games/runes/model/RunesDifficultyDefinition.h"

#include "games/runes/actors/IRune.h"

namespace velmoria::games::runes {

using model::definitions::GameDifficulty;
using DifficultyProps = RunesGameProperties;

const RunesDifficultyDefinition::TargetType RunesDifficultyDefinition::TargetType::DEFAULT{u"DEFAULT", 8};
const RunesDifficultyDefinition::TargetType RunesDifficultyDefinition::TargetType::CLUSTER{u"CLUSTER", 12};

const RunesDifficultyDefinition RunesDifficultyDefinition::DIFFICULTY_EASY{
    u"DIFFICULTY_EASY", GameDifficulty::EASY, DifficultyProps::GROUPS_EASY, &RuneDefinition::ALL_RUNES, IRune::DEFAULT_COLOR,
    TargetType::DEFAULT, false};
const RunesDifficultyDefinition RunesDifficultyDefinition::DIFFICULTY_MEDIUM{
    u"DIFFICULTY_MEDIUM", GameDifficulty::MEDIUM, DifficultyProps::GROUPS_MEDIUM, &RuneDefinition::ALL_RUNES, IRune::DEFAULT_COLOR,
    TargetType::CLUSTER, false};
// The one row that draws from MIRROR_RUNES and sets the flip flag; its group counts equal the easy
// ones, so the added difficulty does not come from the number of groups.
const RunesDifficultyDefinition RunesDifficultyDefinition::DIFFICULTY_HARD{
    u"DIFFICULTY_HARD", GameDifficulty::HARD, DifficultyProps::GROUPS_HARD, &RuneDefinition::MIRROR_RUNES, IRune::DEFAULT_COLOR,
    TargetType::DEFAULT, true};
const RunesDifficultyDefinition RunesDifficultyDefinition::DIFFICULTY_BONUS{
    u"DIFFICULTY_BONUS", GameDifficulty::BONUS, DifficultyProps::GROUPS_EASY, &RuneDefinition::ALL_RUNES,
    IRune::DEFAULT_COLOR_BONUS, TargetType::DEFAULT, false};

// Matches by address, not by value: the argument has to be the shared GameDifficulty object that a
// row points to. A copy, or a difficulty without a row, ends at easy.
const RunesDifficultyDefinition& RunesDifficultyDefinition::getRunesDifficultyForGameDifficulty(
    const GameDifficulty& difficulty) {
    for (const RunesDifficultyDefinition* d : values())
        if (&d->getGameDifficulty() == &difficulty) return *d;
    return DIFFICULTY_EASY;
}

}  // namespace velmoria::games::runes
