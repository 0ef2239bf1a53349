/*
 * Defines the rows of the rule table and of the settings per difficulty, and picks rows from them.
 * A caller asks for the first, next or random row of a difficulty and then has that row build its
 * rule. The lookups share two assumptions: a row's id equals its index in values(), and the rows
 * of one difficulty stand next to each other. Difficulties are compared by address. Null comes
 * back when no row fits or a rule cannot be made, so callers have to test for it.
 */
#include "games/robbery/rules/GameRulesDefinition.h"

#include "games/robbery/rules/GameRule.h"
#include "games/robbery/rules/easy/EasyRules.h"
#include "games/robbery/rules/hard/HardRules.h"
#include "games/robbery/rules/medium/MediumRules.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/DifficultyDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/Log.h"
#include "engine/utils/lang/Numbers.h"

namespace velmoria::robbery {

using model::definitions::GameDifficulty;

// Forms the factory's name from the class, so CACCRule gives &makeCACCRule, and a new rule class
// needs a factory function of exactly that name. Only the address of the difficulty object is
// stored, so a row does not depend on that object being constructed first.
#define VELMORIA_RULE_ROW(row, id, difficulty, cls, key) \
    const GameRulesDefinition GameRulesDefinition::row{u## #row, id, &GameDifficulty::difficulty, u## #cls, &make##cls, key}

// Ids run from 0 without gaps because forId uses them as indices. Inserting a row in the middle
// shifts the ids after it, and with them the meaning of rule ids already stored as text.
VELMORIA_RULE_ROW(CCCC, 0, EASY, CCCCRule, u"game_robbery_rule_cccc");
VELMORIA_RULE_ROW(CACC, 1, EASY, CACCRule, u"game_robbery_rule_cacc");
VELMORIA_RULE_ROW(CACA, 2, EASY, CACARule, u"game_robbery_rule_caca");
VELMORIA_RULE_ROW(Bt_0_Bt, 3, EASY, Bt_0_BtRule, u"game_robbery_rule_bx0bx");
// Has the same text key as the row above; the two sentences differ by the item name the rule
// passes in.
VELMORIA_RULE_ROW(Bb_0_Bb, 4, EASY, Bb_0_BbRule, u"game_robbery_rule_bx0bx");
VELMORIA_RULE_ROW(CCCCCC, 5, EASY, CCCCCCRule, u"game_robbery_rule_cccccc");
VELMORIA_RULE_ROW(CCCCnotCC, 6, EASY, CCCCnotCCRule, u"game_robbery_rule_ccccnotcc");
VELMORIA_RULE_ROW(CC_0_CC_0_T, 7, MEDIUM, CC_0_CC_0_TRule, u"game_robbery_rule_cc0cc0t");
VELMORIA_RULE_ROW(CA_0_CC_0_T, 8, MEDIUM, CA_0_CC_0_TRule, u"game_robbery_rule_ca0cc0t");
VELMORIA_RULE_ROW(BC_1_BC, 9, MEDIUM, BC_1_BCRule, u"game_robbery_rule_bc1bc");
VELMORIA_RULE_ROW(CC_0_notCC, 10, MEDIUM, CC_0_notCCRule, u"game_robbery_rule_cc0notcc");
VELMORIA_RULE_ROW(CA_1_CC, 11, MEDIUM, CA_1_CCRule, u"game_robbery_rule_ca1cc");
VELMORIA_RULE_ROW(CC_1_CC, 12, MEDIUM, CC_1_CCRule, u"game_robbery_rule_cc1cc");
VELMORIA_RULE_ROW(CC_1_notCC, 13, MEDIUM, CC_1_notCCRule, u"game_robbery_rule_cc1notcc");
VELMORIA_RULE_ROW(Bt_1_Bt, 14, HARD, Bt_1_BtRule, u"game_robbery_rule_bx1bx");
VELMORIA_RULE_ROW(Bb_1_Bb, 15, HARD, Bb_1_BbRule, u"game_robbery_rule_bx1bx");
VELMORIA_RULE_ROW(BC_2_BC, 16, HARD, BC_2_BCRule, u"game_robbery_rule_bc2bc");
VELMORIA_RULE_ROW(CC_1_notCA, 17, HARD, CC_1_notCARule, u"game_robbery_rule_cc1notca");
VELMORIA_RULE_ROW(CC_0_notCC_0_T, 18, HARD, CC_0_notCC_0_TRule, u"game_robbery_rule_cc0notcc0t");
VELMORIA_RULE_ROW(CC_0_notCA_0_T, 19, HARD, CC_0_notCA_0_TRule, u"game_robbery_rule_cc0notca0t");
VELMORIA_RULE_ROW(CC_2_CC, 20, HARD, CC_2_CCRule, u"game_robbery_rule_cc2cc");
VELMORIA_RULE_ROW(CC_0_CC_0_CC, 21, HARD, CC_0_CC_0_CCRule, u"game_robbery_rule_cc0cc0cc");
// The BONUS rows take class and text key from HARD rows but have ids of their own, so each
// difficulty keeps its own rotation.
VELMORIA_RULE_ROW(CC_1_notCA_BONUS, 22, BONUS, CC_1_notCARule, u"game_robbery_rule_cc1notca");
VELMORIA_RULE_ROW(CC_0_notCC_0_T_BONUS, 23, BONUS, CC_0_notCC_0_TRule, u"game_robbery_rule_cc0notcc0t");
VELMORIA_RULE_ROW(BC_2_BC_BONUS, 24, BONUS, BC_2_BCRule, u"game_robbery_rule_bc2bc");
VELMORIA_RULE_ROW(CC_0_notCA_0_T_BONUS, 25, BONUS, CC_0_notCA_0_TRule, u"game_robbery_rule_cc0notca0t");
VELMORIA_RULE_ROW(CC_2_CC_BONUS, 26, BONUS, CC_2_CCRule, u"game_robbery_rule_cc2cc");
VELMORIA_RULE_ROW(Bb_1_Bb_BONUS, 27, BONUS, Bb_1_BbRule, u"game_robbery_rule_bx1bx");
VELMORIA_RULE_ROW(CC_0_CC_0_CC_BONUS, 28, BONUS, CC_0_CC_0_CCRule, u"game_robbery_rule_cc0cc0cc");

#undef VELMORIA_RULE_ROW

ruv::Ref<GameRule> GameRulesDefinition::getGameRuleInstance(framework::VelmoriaRandom& random) const {
    try {
        return factory_(random);
    } catch (...) {
        // Whatever the factory throws ends here, and the caller sees only null. Errors raised
        // later, while the rule plans its persons, are not covered by this catch.
        shell::Log::err(ruv::String(u"GameRulesDefinition"),
                        ruv::String(u"Cannot create instance of game rule: ") + ruleClass_, std::current_exception());
        return nullptr;
    }
}

const GameRulesDefinition* GameRulesDefinition::getFirstGameRuleForDifficulty(const GameDifficulty& d) {
    for (const GameRulesDefinition* row : values())
        if (&row->getDifficulty() == &d) return row;
    return nullptr;
}

// Null for an id outside the table lets the rotation step past the end: forId(29) is null, as the
// ids stop at 28.
const GameRulesDefinition* GameRulesDefinition::forId(int32_t id) noexcept {
    const auto& rows = values();
    return id >= 0 && id < static_cast<int32_t>(rows.size()) ? rows[static_cast<size_t>(id)] : nullptr;
}

const GameRulesDefinition* GameRulesDefinition::getNextGameRuleForDifficulty(const GameDifficulty& d,
                                                                             const ruv::String& lastRule) {
    const GameRulesDefinition* firstRow = getFirstGameRuleForDifficulty(d);
    if (lastRule.isNull()) return firstRow;
    // A stored value is only trusted as a row of this difficulty.
    const std::optional<int64_t> parsed = ruv::num::tryParseLong(lastRule.view());
    // The range test comes before the narrowing cast, as a large number could otherwise wrap into
    // a valid id: 4294967299 would turn into 3.
    const std::optional<int32_t> stored =
        parsed && *parsed >= -1 && *parsed < 1000 ? std::optional<int32_t>(static_cast<int32_t>(*parsed)) : std::nullopt;
    const GameRulesDefinition* last = stored ? forId(*stored) : nullptr;
    if (!last || &last->getDifficulty() != &d) {
        // A row of another difficulty and the value -1 lead to the first row silently; text that
        // is no number, or an id such as 29, is logged as well.
        if (!last && !(stored && *stored == -1))
            shell::Log::info(ruv::String(u"GameRulesDefinition"),
                             ruv::String(u"Stored game rule is no row of the table: ") + lastRule);
        return firstRow;
    }
    // Past the last row of a difficulty comes another difficulty or nothing, and both wrap round.
    // For EASY, stored 3 gives row 4, while stored 6 finds the MEDIUM row 7 and returns row 0.
    const GameRulesDefinition* next = forId(last->getId() + 1);
    return next && &next->getDifficulty() == &d ? next : firstRow;
}

const GameRulesDefinition* GameRulesDefinition::getRandomGameRuleForDifficulty(const GameDifficulty& d,
                                                                               framework::VelmoriaRandom& random) {
    std::vector<const GameRulesDefinition*> rows;
    for (const GameRulesDefinition* row : values())
        if (&row->getDifficulty() == &d) rows.push_back(row);
    // With no row there is no index to draw, so the generator is left untouched.
    if (rows.empty()) return nullptr;
    return rows[static_cast<size_t>(random.nextInt(static_cast<int32_t>(rows.size())))];
}

const RobberyDifficultyDefinition RobberyDifficultyDefinition::EASY{u"EASY", &GameDifficulty::EASY, false};
const RobberyDifficultyDefinition RobberyDifficultyDefinition::MEDIUM{u"MEDIUM", &GameDifficulty::MEDIUM, false};
const RobberyDifficultyDefinition RobberyDifficultyDefinition::HARD{u"HARD", &GameDifficulty::HARD, false};
// Uses the long constructor because it departs from the shared defaults: it reuses HARD and forces
// 105 creatures and 4 thieves, where the short constructor gives 49 and 1.
const RobberyDifficultyDefinition RobberyDifficultyDefinition::BONUS{u"BONUS", &GameDifficulty::BONUS,
                                                                     &GameDifficulty::HARD, true, 105, 4};

const RobberyDifficultyDefinition* RobberyDifficultyDefinition::getRobberyDifficultyDefinitionForGameDifficulty(
    const GameDifficulty& d) {
    for (const RobberyDifficultyDefinition* row : values())
        if (&row->getGameDifficulty() == &d) return row;
    return nullptr;
}

// The comparison is by address, so null and every other definition yield the text 50.
ruv::String RobberyDifficultyDefinition::getMaxCreatures(const model::definitions::DifficultyDefinition* d) {
    return d == &model::definitions::DifficultyDefinition::BONUS ? ruv::String(u"inf")
                                                                  : ruv::num::toString(DEFAULT_CREATURES_COUNT);
}

}  // namespace velmoria::robbery
