/*
 * Defines the four difficulty rows, each tying a general GameDifficulty to a rule sound and a rule
 * text key, and finds the row for a given difficulty. The lookup walks the rows that values()
 * returns. A difficulty without a row raises an error instead of falling back to another row.
 */
#include "games/kidnapping/Properties.h"

#include "app/model/definitions/GameDifficulty.h"

namespace velmoria::games::kidnapping {

using velmoria::model::definitions::GameDifficulty;

const KidnappingDifficultyDefinition KidnappingDifficultyDefinition::EASY{
    u"EASY", GameDifficulty::EASY, Properties::RULE_EASY, u"game_kidnapping_rule_easy"};
const KidnappingDifficultyDefinition KidnappingDifficultyDefinition::MEDIUM{
    u"MEDIUM", GameDifficulty::MEDIUM, Properties::RULE_MEDIUM, u"game_kidnapping_rule_medium"};
const KidnappingDifficultyDefinition KidnappingDifficultyDefinition::HARD{
    u"HARD", GameDifficulty::HARD, Properties::RULE_HARD, u"game_kidnapping_rule_hardcore"};
const KidnappingDifficultyDefinition KidnappingDifficultyDefinition::BONUS{
    u"BONUS", GameDifficulty::BONUS, Properties::RULE_BONUS, u"game_kidnapping_rule_bonus"};

const KidnappingDifficultyDefinition& KidnappingDifficultyDefinition::getKidnappingDifficultyDefinitionForGameDifficulty(
    const GameDifficulty& difficulty) {
    // Compares addresses, so the argument must be the GameDifficulty constant itself; an equal
    // copy would match no row.
    for (const KidnappingDifficultyDefinition* row : values())
        if (row->difficulty_ == &difficulty) return *row;
    throw ruv::RuntimeError(ruv::String(u"Unsupported difficulty"));
}

}  // namespace velmoria::games::kidnapping
