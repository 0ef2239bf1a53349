#pragma once
// The stored difficulty: the number in game records and difficulty settings, and the
// weight of a game's stars in the rank experience.

#include "app/model/definitions/INumberedDefinition.h"

namespace velmoria::model::definitions {

class DifficultyDefinition : public NumberedEnum<DifficultyDefinition> {
public:
    static const DifficultyDefinition TUTORIAL, EASY, MEDIUM, HARD, BONUS;

    int32_t getExperiencePointsMultiplier() const noexcept { return experiencePointsMultiplier_; }
    static const DifficultyDefinition* getDifficultyDefinitionForDifficultyNumber(int32_t number) {
        return forNumber(number);
    }

private:
    DifficultyDefinition(const char16_t* name, int32_t number, int32_t multiplier)
        : NumberedEnum(name, number), experiencePointsMultiplier_(multiplier) {}
    int32_t experiencePointsMultiplier_;
};

inline const DifficultyDefinition DifficultyDefinition::TUTORIAL{u"TUTORIAL", 0, 0};
inline const DifficultyDefinition DifficultyDefinition::EASY{u"EASY", 1, 1};
inline const DifficultyDefinition DifficultyDefinition::MEDIUM{u"MEDIUM", 2, 2};
inline const DifficultyDefinition DifficultyDefinition::HARD{u"HARD", 3, 3};
inline const DifficultyDefinition DifficultyDefinition::BONUS{u"BONUS", 4, 4};

}  // namespace velmoria::model::definitions
