/*
 * Each row ties an id and a difficulty to the factory and text key of one rule, so choosing a rule
 * and creating it stay separate steps. The rows are constant static objects which only the classes
 * themselves can construct, and the lookups hand them out as plain pointers that callers must not
 * delete. A second table of the same kind ties each difficulty to its generation settings. Forward
 * declarations are enough here because the rows hold just pointers to the difficulties and to the
 * factory function.
 */
#pragma once
// The table of robbery rules in rotation order, and the settings per difficulty.

#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/String.h"

#include <optional>

namespace velmoria::framework {
class VelmoriaRandom;
}
namespace velmoria::model::definitions {
class GameDifficulty;
class DifficultyDefinition;
}

namespace velmoria::robbery {

class GameRule;

class GameRulesDefinition : public ruv::Enum<GameRulesDefinition> {
public:
    using Factory = ruv::Ref<GameRule> (*)(framework::VelmoriaRandom&);

    static const GameRulesDefinition CCCC, CACC, CACA, Bt_0_Bt, Bb_0_Bb, CCCCCC, CCCCnotCC, CC_0_CC_0_T, CA_0_CC_0_T,
        BC_1_BC, CC_0_notCC, CA_1_CC, CC_1_CC, CC_1_notCC, Bt_1_Bt, Bb_1_Bb, BC_2_BC, CC_1_notCA, CC_0_notCC_0_T,
        CC_0_notCA_0_T, CC_2_CC, CC_0_CC_0_CC, CC_1_notCA_BONUS, CC_0_notCC_0_T_BONUS, BC_2_BC_BONUS,
        CC_0_notCA_0_T_BONUS, CC_2_CC_BONUS, Bb_1_Bb_BONUS, CC_0_CC_0_CC_BONUS;

    // Also the row's index in values(), on which forId and the rotation rely.
    int32_t getId() const noexcept { return id_; }
    const model::definitions::GameDifficulty& getDifficulty() const noexcept { return *difficulty_; }
    // Serves as text for the error line; the instance itself comes from the factory pointer.
    const ruv::String& getGameRuleClass() const noexcept { return ruleClass_; }
    const ruv::String& getGameRuleStringName() const noexcept { return textKey_; }
    // A new rule of the row's class on the game's generator; null (and an error line)
    // when it cannot be made.
    ruv::Ref<GameRule> getGameRuleInstance(framework::VelmoriaRandom& random) const;

    // Null when the table has no row of d.
    static const GameRulesDefinition* getFirstGameRuleForDifficulty(const model::definitions::GameDifficulty& d);
    // The row after the stored one when that is a row of d, else d's first row. The
    // stored text is read as a whole number; anything else counts as none.
    static const GameRulesDefinition* getNextGameRuleForDifficulty(const model::definitions::GameDifficulty& d,
                                                                   const ruv::String& lastRule);
    // Draws once from the generator when d has rows; returns null without a draw when it has none.
    static const GameRulesDefinition* getRandomGameRuleForDifficulty(const model::definitions::GameDifficulty& d,
                                                                     framework::VelmoriaRandom& random);
    static const GameRulesDefinition* forId(int32_t id) noexcept;

private:
    // The difficulty and factory pointers must be valid for the row's whole life, since the
    // getters and getGameRuleInstance use them without a test.
    GameRulesDefinition(const char16_t* name, int32_t id, const model::definitions::GameDifficulty* difficulty,
                        const char16_t* ruleClass, Factory factory, const char16_t* textKey)
        : Enum(name), id_(id), difficulty_(difficulty), ruleClass_(ruleClass), factory_(factory), textKey_(textKey) {}
    int32_t id_;
    const model::definitions::GameDifficulty* difficulty_;
    ruv::String ruleClass_;
    Factory factory_;
    ruv::String textKey_;
};

// Looked up by the address of a GameDifficulty, so a copy of a difficulty object would find no
// row.
class RobberyDifficultyDefinition : public ruv::Enum<RobberyDifficultyDefinition> {
public:
    static const RobberyDifficultyDefinition EASY, MEDIUM, HARD, BONUS;
    // The number getMaxCreatures gives as text for everything but BONUS.
    static constexpr int32_t DEFAULT_CREATURES_COUNT = 50;
    static constexpr int32_t DEFAULT_THIEVES_COUNT = 8;

    const model::definitions::GameDifficulty& getGameDifficulty() const noexcept { return *gameDifficulty_; }
    // The row's own difficulty, except for BONUS, which gives HARD.
    const model::definitions::GameDifficulty& getReusesDifficulty() const noexcept { return *reusesDifficulty_; }
    bool isEndlessGeneration() const noexcept { return endless_; }
    // 49 for EASY, MEDIUM and HARD, and 105 for BONUS.
    int32_t getForcedEndCreaturesValue() const noexcept { return forcedCreatures_; }
    int32_t getForcedEndThievsValue() const noexcept { return forcedThieves_; }

    static const RobberyDifficultyDefinition* getRobberyDifficultyDefinitionForGameDifficulty(
        const model::definitions::GameDifficulty& d);
    // The result is text and not always a number: "inf" for the BONUS definition, otherwise "50".
    static ruv::String getMaxCreatures(const model::definitions::DifficultyDefinition* d);

private:
    // Fills in the shared defaults: the difficulty reuses itself, with 49 forced creatures and 1
    // forced thief.
    RobberyDifficultyDefinition(const char16_t* name, const model::definitions::GameDifficulty* d, bool endless)
        : RobberyDifficultyDefinition(name, d, d, endless, 49, 1) {}
    RobberyDifficultyDefinition(const char16_t* name, const model::definitions::GameDifficulty* d,
                                const model::definitions::GameDifficulty* reuses, bool endless, int32_t creatures,
                                int32_t thieves)
        : Enum(name),
          gameDifficulty_(d),
          reusesDifficulty_(reuses),
          endless_(endless),
          forcedCreatures_(creatures),
          forcedThieves_(thieves) {}
    const model::definitions::GameDifficulty* gameDifficulty_;
    const model::definitions::GameDifficulty* reusesDifficulty_;
    bool endless_;
    int32_t forcedCreatures_, forcedThieves_;
};

}  // namespace velmoria::robbery
