#pragma once
// Whether a child holds a trophy, decided anew from the stored games each time.
// The trophy tables own the rule objects and hand each call the row's limit (and,
// for game trophies, its game number). Days are local calendar days.

#include "app/model/User.h"
#include "app/model/Game.h"
#include "app/model/definitions/GameDefinition.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmoria::model::db {

class GameTrophy {
public:
    class GameTrophyResolver {
    public:
        virtual ~GameTrophyResolver() = default;
        virtual bool hasGameTrophy(const User& user, int32_t limit, int32_t gameNumber) const = 0;
    };

    // Limit: finished games needed, the tutorial not counted.
    class NumberOfTimesFinished : public GameTrophyResolver {
    public:
        static constexpr const char* GAME_PLAYED_SELECT =
            "SELECT COUNT(*) FROM game WHERE user_id = ? AND game_number = ? AND difficulty_number != ? AND end_time "
            "IS NOT NULL GROUP BY user_id, game_number";
        bool hasGameTrophy(const User& user, int32_t limit, int32_t gameNumber) const override;
    };

    // Limit: the difficulty number at which one three-star game is needed.
    class ThreeStarsReceived : public GameTrophyResolver {
    public:
        bool hasGameTrophy(const User& user, int32_t limit, int32_t gameNumber) const override;
        std::vector<ruv::Ref<Game>> getGamesForGameAndDifficulty(const User& user, int32_t limit,
                                                                  int32_t gameNumber) const;
    };
};

class UserTrophy {
public:
    class UserTrophyResolver {
    public:
        virtual ~UserTrophyResolver() = default;
        virtual bool hasGameTrophy(const User& user, int32_t limit) const = 0;
    };

    // Every game finished (not as a tutorial) on one local day.
    class AllGamesInOneDay : public UserTrophyResolver {
    public:
        bool hasGameTrophy(const User& user, int32_t limit) const override;
        // The rule over (game number, end time) of the finished non-tutorial games.
        static bool holds(const std::vector<std::pair<int32_t, int64_t>>& numberAndEnd);
        // The rule over "yyyy-MM-dd" local days to the game numbers finished on them.
        static bool holdsOverDays(const std::map<std::string, std::set<int32_t>>& days);
    };

    // Limit: a difficulty; every game once in a row at it, the last with three stars.
    class AllStarsGame : public UserTrophyResolver {
    public:
        bool hasGameTrophy(const User& user, int32_t limit) const override;
        // In the order the games were stored.
        std::vector<ruv::Ref<Game>> getGamesForUserAndDifficulty(const User& user, int32_t limit) const;
        std::vector<ruv::Ref<Game>> getGamesForUser(const User& user) const;
        // Stars per game of the finished non-tutorial games; games no table row has are left out.
        std::map<const definitions::GameDefinition*, int32_t> getNumberOfStarsResults(const User& user) const;
        int32_t getNumberOfAllStarsResults(const User& user) const;
        // The rule over the game numbers of the games at the difficulty, in storing order;
        // threeStarsAt(i) is asked only where the rule needs it.
        static bool holds(const std::vector<int32_t>& numbers, const std::function<bool(size_t)>& threeStarsAt);
    };

    // Limit: consecutive local days on which one and the same game was finished.
    class ConsecutivelyGamePlayed : public UserTrophyResolver {
    public:
        bool hasGameTrophy(const User& user, int32_t limit) const override;
        // "yyyy-MM-dd" of the local day to the game numbers finished on it.
        std::map<std::string, std::set<int32_t>> getAllPlayedGames(const User& user) const;
        // The local day i calendar days after `day` ("yyyy-MM-dd"); empty for a text that is no day.
        static std::string addDays(const std::string& day, int32_t days);
        // The rule over the days of getAllPlayedGames.
        static bool holds(const std::map<std::string, std::set<int32_t>>& days, int32_t limit);
    };

    // The local calendar day of a moment, "yyyy-MM-dd".
    static std::string localDay(int64_t epochMillis);
    // The same day as days since 1970-01-01, and back to "yyyy-MM-dd".
    static int32_t localDayNumber(int64_t epochMillis);
    static std::string dayText(int32_t dayNumber);
    // Number of rows of the table of games.
    static int32_t gameCount();
};

}  // namespace velmoria::model::db
