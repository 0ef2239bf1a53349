/*
 * Four fixed rows whose number is itself the star count, so no separate field is kept.
 */
#pragma once
// Result of a finished game in stars ("cups").

#include "app/model/definitions/INumberedDefinition.h"

namespace velmoria::model::definitions {

class GameResultDefinition : public NumberedEnum<GameResultDefinition> {
public:
    static const GameResultDefinition NO_STAR, ONE_STAR, TWO_STAR, THREE_STAR;

    // THREE_STAR gives 3. Renumbering a row would change its cups as well, since both are the same
    // value.
    int32_t getCupsCount() const { return number(); }

private:
    GameResultDefinition(const char16_t* name, int32_t starCount) : NumberedEnum(name, starCount) {}
};

inline const GameResultDefinition GameResultDefinition::NO_STAR{u"NO_STAR", 0};
inline const GameResultDefinition GameResultDefinition::ONE_STAR{u"ONE_STAR", 1};
inline const GameResultDefinition GameResultDefinition::TWO_STAR{u"TWO_STAR", 2};
inline const GameResultDefinition GameResultDefinition::THREE_STAR{u"THREE_STAR", 3};

}  // namespace velmoria::model::definitions
