#pragma once
// The statistics' view of finished games of one game: each record judged by the score
// resolver of its own rules version, days grouped in the device's time zone.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <vector>

namespace velmoria::model {
class Game;
}
namespace velmoria::model::resolvers {
class AbstractGameScoreResolver;
}
namespace velmoria::framework {
class GameDefinition;
}

namespace velmoria::screens::statistics {

class StatisticsGameScoreResolver {
public:
    using GameList = std::vector<ruv::Ref<model::Game>>;

    explicit StatisticsGameScoreResolver(const framework::GameDefinition* selectedGameDefinition)
        : selectedGameDefinition(selectedGameDefinition) {}

    // The resolver of the record's own version; null for a version the game has not (a
    // record synchronised from a newer release), which callers must leave out.
    const model::resolvers::AbstractGameScoreResolver* resolverFor(const model::Game& game) const;
    // The records of the list that have a resolver, in order; the others are logged.
    GameList withKnownResolver(const GameList& games) const;
    // Requires a known resolver (see withKnownResolver).
    float getComparisonScore(const model::Game& game) const;

    // Runs of consecutive games started on the same local day: each run's mean and the
    // index of its first game. One pass, each start's day read once.
    struct DayRuns {
        std::vector<float> means;
        std::vector<size_t> starts;
    };
    DayRuns getDayRuns(const GameList& games) const;
    // One mean per run of consecutive games started on the same local day.
    std::vector<float> getDailyAverageScores(const GameList& games) const { return getDayRuns(games).means; }
    // "d.M.yyyy" of the first game of the day run `index`; "" for an empty list.
    ruv::String getDateForAverageGameScore(int32_t index, const GameList& games) const;
    float getMaxScore(const GameList& games) const;
    float getMinScore(const GameList& games) const;

    // Different local calendar days (device time zone, daylight saving included).
    static bool isNotSameDay(int64_t firstMillis, int64_t secondMillis);

private:
    const framework::GameDefinition* selectedGameDefinition;
};

}  // namespace velmoria::screens::statistics
