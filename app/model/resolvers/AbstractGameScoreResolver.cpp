/*
 * Converts between the text scores stored with a game and the numbers and result rows that
 * concrete resolvers work with. Reading goes from key to text to number, and example goes the
 * opposite way, from chosen numbers to score entries. Results and difficulties travel as pointers
 * to shared definition rows, which resolvers compare by address.
 */
#include "app/model/resolvers/AbstractGameScoreResolver.h"

#include "engine/utils/lang/Numbers.h"

namespace velmoria::model::resolvers {

using ruv::String;

String AbstractGameScoreResolver::getFormattedScore(const Game&, float value) const {
    return ruv::num::toString(ruv::num::round(value));
}

int32_t AbstractGameScoreResolver::readInt(const Game& game, const String& key, const char16_t* defaultValue) {
    return ruv::num::parseInt(game.getGameScore(key, String(defaultValue)));
}

float AbstractGameScoreResolver::readFloat(const Game& game, const String& key, const char16_t* defaultValue) {
    return ruv::num::parseFloat(game.getGameScore(key, String(defaultValue)));
}

ruv::Ref<GameScoreList> AbstractGameScoreResolver::example(
    std::initializer_list<std::pair<const char16_t*, int32_t>> entries) {
    auto list = ruv::make<GameScoreList>();
    for (const auto& [key, value] : entries) list->add(ruv::make<GameScore>(String(key), ruv::num::toString(value)));
    return list;
}

const GameResultDefinition* AbstractGameScoreResolver::resultWithStars(int32_t stars) {
    const auto& rows = GameResultDefinition::values();
    // The check comes before the cast because a negative count would become a huge unsigned index.
    // A row's position is taken as its star count, so values() has to run from no star up to
    // three.
    if (stars < 0 || stars >= static_cast<int32_t>(rows.size()))
        throw ruv::IndexError(String(u"no result with stars: ") + ruv::num::toString(stars));
    return rows[static_cast<size_t>(stars)];
}

int32_t AbstractGameScoreResolver::starsOf(const GameResultDefinition* result) {
    if (!result) throw ruv::NullPointerError(String(u"result is null"));
    return result->getCupsCount();
}

const DifficultyDefinition* AbstractGameScoreResolver::difficultyOf(const Game& game) {
    return DifficultyDefinition::getDifficultyDefinitionForDifficultyNumber(game.getGameDifficulty());
}

}  // namespace velmoria::model::resolvers
