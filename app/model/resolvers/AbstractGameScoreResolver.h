#pragma once
// One game's rules, for one rules version, for judging a finished game from its stored
// key/value scores. Stateless: one instance serves every caller and thread.

#include "app/model/Game.h"
#include "app/model/definitions/DifficultyDefinition.h"
#include "app/model/definitions/GameResultDefinition.h"

namespace velmoria::model::resolvers {

using definitions::DifficultyDefinition;
using definitions::GameResultDefinition;

class AbstractGameScoreResolver : public ruv::Object {
public:
    // Short names for the results, for the rule tables.
    static constexpr const GameResultDefinition* NO = &GameResultDefinition::NO_STAR;
    static constexpr const GameResultDefinition* ONE = &GameResultDefinition::ONE_STAR;
    static constexpr const GameResultDefinition* TWO = &GameResultDefinition::TWO_STAR;
    static constexpr const GameResultDefinition* THREE = &GameResultDefinition::THREE_STAR;

    virtual const GameResultDefinition* getGameCupsResult(const Game& game) const = 0;
    // The score the statistics plot.
    virtual float getGameScoreResult(const Game& game) const = 0;
    // Scores that give `result` at `difficulty`: a new list of new entries.
    virtual ruv::Ref<GameScoreList> getExampleScoreForGameResult(const DifficultyDefinition* difficulty,
                                                                 const GameResultDefinition* result) const = 0;
    // Puts games of different rules versions on one scale.
    virtual float getComparisonScore(const Game& game) const { return getGameScoreResult(game); }
    virtual ruv::String getFormattedScore(const Game& game) const { return getFormattedScore(game, getGameScoreResult(game)); }
    virtual ruv::String getFormattedScore(const Game& game, float value) const;

protected:
    // Reading rules shared by every resolver: the value stored under the key, "0" when
    // missing; text that is not a number raises NumberFormatError.
    static int32_t readInt(const Game& game, const ruv::String& key, const char16_t* defaultValue = u"0");
    static float readFloat(const Game& game, const ruv::String& key, const char16_t* defaultValue = u"0");
    // A new list with one entry per (key, value) pair, values in decimal.
    static ruv::Ref<GameScoreList> example(std::initializer_list<std::pair<const char16_t*, int32_t>> entries);
    // The results row with that many stars (0 to 3).
    static const GameResultDefinition* resultWithStars(int32_t stars);
    // The star count of a result; NullPointerError for none.
    static int32_t starsOf(const GameResultDefinition* result);
    // The difficulty row of the game's stored number; null when no row has it.
    static const DifficultyDefinition* difficultyOf(const Game& game);
};

}  // namespace velmoria::model::resolvers

// The three rules every resolver defines.
#define VELMORIA_SCORE_RESOLVER_RULES                                                                           \
    const GameResultDefinition* getGameCupsResult(const Game& game) const override;                           \
    float getGameScoreResult(const Game& game) const override;                                                \
    ruv::Ref<GameScoreList> getExampleScoreForGameResult(const DifficultyDefinition* difficulty,              \
                                                         const GameResultDefinition* result) const override;
