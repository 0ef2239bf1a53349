#include "app/screens/screen/statistics/StatisticsGameScoreResolver.h"

#include "app/framework/table/GameDefinition.h"
#include "app/model/Game.h"
#include "app/model/db/TrophyRules.h"
#include "app/shell/Log.h"
#include "engine/utils/lang/Numbers.h"

#include <limits>

namespace velmoria::screens::statistics {

using model::Game;

namespace {
const char16_t* const TAG = u"StatisticsGameScoreResolver";
}

const model::resolvers::AbstractGameScoreResolver* StatisticsGameScoreResolver::resolverFor(const Game& game) const {
    const framework::GameDefinition* definition = framework::GameDefinition::getGameDefinitionForGameNumber(game.getGameNumber());
    if (!definition) definition = selectedGameDefinition;
    return definition ? definition->getGameResultResolver(game.getGameScoreResolverVersion()) : nullptr;
}

StatisticsGameScoreResolver::GameList StatisticsGameScoreResolver::withKnownResolver(const GameList& games) const {
    GameList known;
    known.reserve(games.size());
    for (const auto& game : games) {
        if (game && resolverFor(*game)) {
            known.push_back(game);
            continue;
        }
        if (!game) continue;
        auto version = game->getGameScoreResolverVersion();
        shell::Log::err(ruv::String(TAG), u"No score resolver for game " + ruv::num::toString(game->getId()) +
                                              u" of version " +
                                              (version ? ruv::num::toString(*version) : ruv::String(u"none")) +
                                              u"; left out of the graph");
    }
    return known;
}

float StatisticsGameScoreResolver::getComparisonScore(const Game& game) const {
    const auto* resolver = resolverFor(game);
    return resolver ? resolver->getComparisonScore(game) : 0.0f;
}

bool StatisticsGameScoreResolver::isNotSameDay(int64_t firstMillis, int64_t secondMillis) {
    return model::db::UserTrophy::localDay(firstMillis) != model::db::UserTrophy::localDay(secondMillis);
}

std::vector<float> StatisticsGameScoreResolver::getDailyAverageScores(const GameList& games) const {
    std::vector<float> means;
    if (games.empty()) return means;
    float sum = 0.0f, mean = 0.0f;
    int32_t count = 0;
    for (size_t i = 0; i < games.size(); ++i) {
        if (i > 0 && isNotSameDay(games[i - 1]->getGameStartTime(), games[i]->getGameStartTime())) {
            means.push_back(mean);
            sum = 0.0f;
            count = 0;
        }
        sum += getComparisonScore(*games[i]);
        ++count;
        mean = sum / static_cast<float>(count);
    }
    means.push_back(mean);
    return means;
}

ruv::String StatisticsGameScoreResolver::getDateForAverageGameScore(int32_t index, const GameList& games) const {
    if (games.empty()) return ruv::String(u"");
    int32_t run = 0;
    for (size_t i = 0; i < games.size(); ++i) {
        if (i > 0 && isNotSameDay(games[i - 1]->getGameStartTime(), games[i]->getGameStartTime())) ++run;
        if (run == index) return games[i]->getGameStartDate(false);
    }
    return ruv::String(u"");
}

float StatisticsGameScoreResolver::getMaxScore(const GameList& games) const {
    float max = std::numeric_limits<float>::lowest();
    for (const auto& game : games) max = std::max(max, getComparisonScore(*game));
    return max;
}

float StatisticsGameScoreResolver::getMinScore(const GameList& games) const {
    float min = std::numeric_limits<float>::max();
    for (const auto& game : games) min = std::min(min, getComparisonScore(*game));
    return min;
}

}  // namespace velmoria::screens::statistics
