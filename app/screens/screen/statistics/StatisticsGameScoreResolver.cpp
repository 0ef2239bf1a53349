/*
 * Turns lists of finished games into the numbers a statistics graph needs: scores, daily means,
 * dates and extremes. Callers first filter a list with withKnownResolver, then pass the result to
 * the other methods, which dereference entries without a null check. Daily values rest on a single
 * pass that splits the list into runs of the same local day, so means and dates share one index.
 */
#include "app/screens/screen/statistics/StatisticsGameScoreResolver.h"

#include "app/framework/table/GameDefinition.h"
#include "app/model/Game.h"
#include "app/model/db/TrophyRules.h"
#include "app/shell/Log.h"
#include "engine/utils/lang/Numbers.h"

#include <limits>
#include <string>

namespace velmoria::screens::statistics {

using model::Game;

namespace {
const char16_t* const TAG = u"StatisticsGameScoreResolver";
}

// The game's own number decides first; the selected game is the fallback for a number that has no
// definition.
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
        // Null entries are dropped without a log line, as there is no id or version to report.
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
    // The 0 for an unknown version is an ordinary score to the callers and would pull down a daily
    // mean, hence the filtering beforehand.
    return resolver ? resolver->getComparisonScore(game) : 0.0f;
}

bool StatisticsGameScoreResolver::isNotSameDay(int64_t firstMillis, int64_t secondMillis) {
    return model::db::UserTrophy::localDay(firstMillis) != model::db::UserTrophy::localDay(secondMillis);
}

// Scores 2 and 4 on one day and 5 on the next give means 3 and 5 and starts 0 and 2. Only
// neighbours are compared, so a list not in time order can yield several runs for one day.
StatisticsGameScoreResolver::DayRuns StatisticsGameScoreResolver::getDayRuns(const GameList& games) const {
    DayRuns runs;
    if (games.empty()) return runs;
    float sum = 0.0f, mean = 0.0f;
    int32_t count = 0;
    std::string previousDay;
    for (size_t i = 0; i < games.size(); ++i) {
        std::string day = model::db::UserTrophy::localDay(games[i]->getGameStartTime());
        if (i == 0 || day != previousDay) {
            // A run's mean is stored when the next run begins; the last run has no successor and
            // is stored after the loop.
            if (i > 0) runs.means.push_back(mean);
            runs.starts.push_back(i);
            sum = 0.0f;
            count = 0;
        }
        previousDay = std::move(day);
        sum += getComparisonScore(*games[i]);
        ++count;
        mean = sum / static_cast<float>(count);
    }
    runs.means.push_back(mean);
    return runs;
}

ruv::String StatisticsGameScoreResolver::getDateForAverageGameScore(int32_t index, const GameList& games) const {
    if (games.empty() || index < 0) return ruv::String(u"");
    const DayRuns runs = getDayRuns(games);
    if (static_cast<size_t>(index) >= runs.starts.size()) return ruv::String(u"");
    return games[runs.starts[static_cast<size_t>(index)]]->getGameStartDate(false);
}

float StatisticsGameScoreResolver::getMaxScore(const GameList& games) const {
    // An empty list returns this start value, the lowest float, and getMinScore likewise the
    // largest, so check for emptiness before scaling a graph by them.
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
