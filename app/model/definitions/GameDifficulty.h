/*
 * Pairs each stored difficulty row with what screens need: a text key, a visibility flag and a
 * scoring flag. The number and the experience multiplier are read through the wrapped
 * DifficultyDefinition, so they are kept in one place only. Rows are fixed static objects handed
 * out by pointer, and the lookups return one of them or null.
 */
#pragma once
// The difficulty as games and screens see it.

#include "app/model/definitions/DifficultyDefinition.h"

#include <vector>

namespace velmoria::model {
// A forward declaration is enough because getByGame only takes a reference; the source file
// includes the full type.
class Game;
}

namespace velmoria::model::definitions {

class GameDifficulty : public ruv::Enum<GameDifficulty> {
public:
    static const GameDifficulty TUTORIAL, EASY, MEDIUM, HARD, BONUS;
    static const GameDifficulty* const DEFAULT_DIFFICULTY;
    // Finished three-star HARD games of one game that open its bonus difficulty.
    static constexpr int32_t BONUS_DIFFICULTY_UNLOCK_THRESHOLD = 10;

    const DifficultyDefinition* getDifficultyDefinition() const noexcept { return difficultyDefinition_; }
    // Dereferences the wrapped row unchecked, which holds because each row below passes the
    // address of a real definition.
    int32_t getDifficultyNumber() const { return difficultyDefinition_->number(); }
    int32_t getExperiencePointsMultiplier() const { return difficultyDefinition_->getExperiencePointsMultiplier(); }
    const ruv::String& getDescriptionResourceKey() const noexcept { return descriptionResourceKey_; }
    bool isVisible() const noexcept { return visible_; }
    bool hasScore() const noexcept { return hasScore_; }

    // A new list on each call.
    static std::vector<const GameDifficulty*> getVisibleGameDifficultyList();
    // Null when no row carries the number, for example -1 or 5; it does not fall back to
    // DEFAULT_DIFFICULTY.
    static const GameDifficulty* getGameDifficultyForDifficultyNumber(int32_t number);
    static const GameDifficulty* getByGame(const Game& game);

private:
    GameDifficulty(const char16_t* name, const DifficultyDefinition* definition, const char16_t* key, bool visible,
                   bool hasScore)
        : Enum(name), difficultyDefinition_(definition), descriptionResourceKey_(key), visible_(visible),
          hasScore_(hasScore) {}
    // Not owned: points at a static row of DifficultyDefinition.
    const DifficultyDefinition* difficultyDefinition_;
    ruv::String descriptionResourceKey_;
    bool visible_;
    bool hasScore_;
};

// The one row with both flags off, so the visible list leaves it out; its definition also has
// multiplier 0.
inline const GameDifficulty GameDifficulty::TUTORIAL{u"TUTORIAL", &DifficultyDefinition::TUTORIAL,
                                                     u"gamedifficulty_tutorial", false, false};
inline const GameDifficulty GameDifficulty::EASY{u"EASY", &DifficultyDefinition::EASY, u"gamedifficulty_easy", true,
                                                 true};
inline const GameDifficulty GameDifficulty::MEDIUM{u"MEDIUM", &DifficultyDefinition::MEDIUM, u"gamedifficulty_medium",
                                                   true, true};
inline const GameDifficulty GameDifficulty::HARD{u"HARD", &DifficultyDefinition::HARD, u"gamedifficulty_hard", true,
                                                 true};
inline const GameDifficulty GameDifficulty::BONUS{u"BONUS", &DifficultyDefinition::BONUS, u"gamedifficulty_bonus",
                                                  true, true};
inline const GameDifficulty* const GameDifficulty::DEFAULT_DIFFICULTY = &GameDifficulty::EASY;

}  // namespace velmoria::model::definitions
