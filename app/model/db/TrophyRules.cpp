/*
 * Decides from the stored games whether a child has earned a trophy, and adds up the stars earned.
 * The hasGameTrophy methods query the database afresh, then judge the rows directly or reduce them
 * to plain numbers and day texts for a static holds function that needs no database. The day-based
 * rules share one text form: localDay turns an end time into a key, and addDays must rebuild
 * exactly that key to find a later day, so both finish in formatTime. Errors in the queries run
 * here are logged and leave fewer rows or a zero count instead of reaching the caller.
 */
#include "app/model/db/TrophyRules.h"

#include "app/model/db/GameDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/shell/Log.h"

#include <cstdio>
#include <ctime>
#include <algorithm>
#include <deque>

namespace velmoria::model::db {

using definitions::GameDefinition;
using definitions::GameDifficulty;
using definitions::GameResultDefinition;
using ruv::Ref;
using ruv::String;
using shell::Log;

namespace {
const String GAME_TROPHY_TAG(u"GameTrophy");
const String USER_TROPHY_TAG(u"UserTrophy");

// Must stay above the strings built from it: globals in one source file are initialised from top
// to bottom.
const std::string TROPHY_SELECT_GAMES = std::string("SELECT ") + GameDAO::GAME_SELECT_COLUMNS + " FROM game";
const std::string GAME_SELECT_FOR_GAME_AND_DIFFICULTY =
    TROPHY_SELECT_GAMES + " WHERE game_number = ? AND difficulty_number = ? AND user_id = ? AND end_time IS NOT NULL";
constexpr const char* ALL_IN_ONE_DAY_SELECT =
    "SELECT game_number, end_time FROM game WHERE user_id = ? AND end_time IS NOT NULL AND difficulty_number != 0";
// In storing order, which the run of games depends on.
const std::string GAME_SELECT_FOR_USER_AND_DIFFICULTY =
    TROPHY_SELECT_GAMES + " WHERE difficulty_number = ? AND user_id = ? AND end_time IS NOT NULL ORDER BY id";
// Unlike the query above it has no ORDER BY, because its rows are only summed and their order does
// not matter.
const std::string GAME_SELECT_FOR_USER =
    TROPHY_SELECT_GAMES + " WHERE user_id = ? AND difficulty_number != ? AND start_time IS NOT NULL AND start_time != 0 AND "
                   "end_time IS NOT NULL AND end_time != 0";
constexpr const char* ALL_FINISHED_GAMES_SELECT =
    "SELECT game_number, end_time FROM game WHERE end_time IS NOT NULL AND user_id = ? ORDER BY end_time ASC";

String trophyNum(int64_t v) { return String(std::to_string(v)); }
// A user without an id is queried as -1, so callers need no separate check.
int64_t idOf(const User& u) { return u.getId().value_or(-1); }
// Compares addresses, not values: it relies on getGameResult handing back the shared THREE_STAR
// object itself, since a copy would not match.
bool hasThreeStars(const Game& g) { return GameDAO::getGameResult(g) == &GameResultDefinition::THREE_STAR; }

// The zero padding matters: these texts are map keys that are looked up by exact match, so
// "2024-5-1" would miss "2024-05-01".
std::string formatTime(const std::tm& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return buf;
}

// (game number, end time) of every row.
std::vector<std::pair<int32_t, int64_t>> endTimes(const char* sql, const User& user) {
    // Declared outside the try, so rows read before an error are still returned and judged.
    std::vector<std::pair<int32_t, int64_t>> out;
    try {
        auto st = VelmoriaStorage::getInstance().prepare(sql);
        st.bindLong(1, idOf(user));
        while (st.step()) out.emplace_back(st.getInt(0), st.getLong(1));
    } catch (...) {
        Log::err(USER_TROPHY_TAG, u"Cannot select number of games from DB!", std::current_exception());
    }
    return out;
}
}  // namespace

int32_t UserTrophy::gameCount() { return static_cast<int32_t>(GameDefinition::values().size()); }

std::string UserTrophy::localDay(int64_t epochMillis) {
    // Rounds down for moments before 1970 too: -1 ms gives (-1 - 999) / 1000 = -1, the last second
    // of 1969, where plain division would give 0 and land in 1970.
    std::time_t secs = static_cast<std::time_t>(epochMillis >= 0 ? epochMillis / 1000 : (epochMillis - 999) / 1000);
    std::tm t{};
    localtime_r(&secs, &t);
    return formatTime(t);
}

namespace {
// Days since 1970-01-01 of a civil date and back (proleptic Gregorian).
int32_t daysFromCivil(int y, int m, int d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the end of the counted year. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe
    // 135080, so 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
}  // namespace

// Works from the civil date, not from elapsed hours, so neighbouring local days differ by exactly
// one even when the clocks change between them.
int32_t UserTrophy::localDayNumber(int64_t epochMillis) {
    std::time_t secs = static_cast<std::time_t>(epochMillis >= 0 ? epochMillis / 1000 : (epochMillis - 999) / 1000);
    std::tm t{};
    localtime_r(&secs, &t);
    return daysFromCivil(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

std::string UserTrophy::dayText(int32_t dayNumber) {
    // Undoes daysFromCivil step by step. Day 0 gives z 719468, era 4, doe 135080, yoe 369, doy 306
    // and mp 10, hence day 1, month 1 and, with the one added back for January and February, year
    // 1970.
    const int z = dayNumber + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    std::tm t{};
    t.tm_year = yoe + era * 400 + (m <= 2) - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    return formatTime(t);
}

std::string UserTrophy::ConsecutivelyGamePlayed::addDays(const std::string& day, int32_t days) {
    int y = 0, m = 0, d = 0;
    if (std::sscanf(day.c_str(), "%d-%d-%d", &y, &m, &d) != 3) return {};
    // Calendar arithmetic on local midnight: a 23- or 25-hour day is still one day.
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    // May run past the end of the month; mktime carries it over. "2024-02-28" plus 2 days becomes
    // day 30 of February and comes out as "2024-03-01".
    t.tm_mday = d + days;
    // Lets mktime find out whether summer time applies on the target day; a fixed value could
    // shift midnight by an hour and so change the date.
    t.tm_isdst = -1;
    if (std::mktime(&t) == static_cast<std::time_t>(-1)) return {};
    return formatTime(t);
}

bool GameTrophy::NumberOfTimesFinished::hasGameTrophy(const User& user, int32_t limit, int32_t gameNumber) const {
    int32_t count = 0;
    try {
        auto st = VelmoriaStorage::getInstance().prepare(GAME_PLAYED_SELECT);
        st.bindLong(1, idOf(user)).bindInt(2, gameNumber).bindInt(3, GameDifficulty::TUTORIAL.getDifficultyNumber());
        // The GROUP BY yields no row at all when no game matches, so count must start at 0 and is
        // replaced only if a row comes.
        if (st.step()) count = st.getInt(0);
    } catch (...) {
        Log::err(GAME_TROPHY_TAG, u"Cannot select number of games from DB!", std::current_exception());
    }
    return count >= limit;
}

std::vector<Ref<Game>> GameTrophy::ThreeStarsReceived::getGamesForGameAndDifficulty(const User& user, int32_t limit,
                                                                                    int32_t gameNumber) const {
    // The values follow the order of the placeholders: game number, difficulty, user. The limit
    // serves here as the difficulty number.
    return GameDAO::selectGameList(GAME_SELECT_FOR_GAME_AND_DIFFICULTY, {gameNumber, limit, idOf(user)}, GAME_TROPHY_TAG,
                                   u"Cannot select game with user_id: " + trophyNum(idOf(user)) + u", game_number: " +
                                       trophyNum(gameNumber) + u", difficulty: " + trophyNum(limit));
}

bool GameTrophy::ThreeStarsReceived::hasGameTrophy(const User& user, int32_t limit, int32_t gameNumber) const {
    for (const auto& g : getGamesForGameAndDifficulty(user, limit, gameNumber))
        if (hasThreeStars(*g)) return true;
    return false;
}

bool UserTrophy::AllGamesInOneDay::hasGameTrophy(const User& user, int32_t) const {
    return holds(endTimes(ALL_IN_ONE_DAY_SELECT, user));
}

bool UserTrophy::AllGamesInOneDay::holds(const std::vector<std::pair<int32_t, int64_t>>& numberAndEnd) {
    std::map<std::string, std::set<int32_t>> days;
    // The set keeps a game finished several times on one day from counting more than once.
    for (const auto& [number, end] : numberAndEnd) days[localDay(end)].insert(number);
    return holdsOverDays(days);
}

bool UserTrophy::AllGamesInOneDay::holdsOverDays(const std::map<std::string, std::set<int32_t>>& days) {
    // Expects game numbers to run from 1 to n. As a set holds no duplicates, n numbers in that
    // range mean that all are present: with n = 3, {1, 2, 3, 7} passes and {1, 2, 7} does not.
    const int32_t n = gameCount();
    for (const auto& [day, numbers] : days)
        if (std::count_if(numbers.begin(), numbers.end(), [n](int32_t g) { return g >= 1 && g <= n; }) == n)
            return true;
    return false;
}

std::vector<Ref<Game>> UserTrophy::AllStarsGame::getGamesForUserAndDifficulty(const User& user, int32_t limit) const {
    return GameDAO::selectGameList(GAME_SELECT_FOR_USER_AND_DIFFICULTY, {limit, idOf(user)}, USER_TROPHY_TAG,
                   u"Cannot select game with user_id: " + trophyNum(idOf(user)));
}

std::vector<Ref<Game>> UserTrophy::AllStarsGame::getGamesForUser(const User& user) const {
    return GameDAO::selectGameList(GAME_SELECT_FOR_USER, {idOf(user), GameDifficulty::TUTORIAL.getDifficultyNumber()}, USER_TROPHY_TAG,
                   u"Cannot select game with user_id: " + trophyNum(idOf(user)));
}

bool UserTrophy::AllStarsGame::hasGameTrophy(const User& user, int32_t limit) const {
    auto games = getGamesForUserAndDifficulty(user, limit);
    // Too few games can never fill one run, so the list need not be built.
    if (games.size() < static_cast<size_t>(gameCount())) return false;
    std::vector<int32_t> numbers;
    numbers.reserve(games.size());
    for (const auto& g : games) numbers.push_back(g->getGameNumber());
    // numbers and games share their index, so the position asked about leads back to the game that
    // ended the run.
    return holds(numbers, [&](size_t i) { return hasThreeStars(*games[i]); });
}

bool UserTrophy::AllStarsGame::holds(const std::vector<int32_t>& numbers, const std::function<bool(size_t)>& threeStarsAt) {
    const size_t n = static_cast<size_t>(gameCount());
    if (numbers.size() < n) return false;
    // Holds the last n game numbers. With n = 3 and the games 2, 1, 1, 3, 2, the windows are {2,
    // 1, 1}, {1, 1, 3} and {1, 3, 2}; only the last has three distinct numbers, so only index 4 is
    // asked for its stars.
    std::deque<int32_t> window(n, 0);
    for (size_t i = 0; i < numbers.size(); ++i) {
        window.pop_front();
        window.push_back(numbers[i]);
        if (i + 1 < n) continue;
        std::set<int32_t> distinct(window.begin(), window.end());
        if (distinct.size() == n && threeStarsAt(i)) return true;
    }
    return false;
}

std::map<const GameDefinition*, int32_t> UserTrophy::AllStarsGame::getNumberOfStarsResults(const User& user) const {
    std::map<const GameDefinition*, int32_t> stars;
    for (const auto& g : getGamesForUser(user)) {
        const GameDefinition* definition = GameDefinition::getGameDefinitionForId(g->getGameNumber());
        const GameResultDefinition* result = GameDAO::getGameResult(*g);
        if (!definition || !result) continue;
        // Replays add up: each finished game contributes its own stars, not just the best one per
        // game.
        stars[definition] += result->getCupsCount();
    }
    return stars;
}

int32_t UserTrophy::AllStarsGame::getNumberOfAllStarsResults(const User& user) const {
    int32_t sum = 0;
    for (const auto& [definition, count] : getNumberOfStarsResults(user)) sum += count;
    return sum;
}

std::map<std::string, std::set<int32_t>> UserTrophy::ConsecutivelyGamePlayed::getAllPlayedGames(const User& user) const {
    std::map<std::string, std::set<int32_t>> days;
    // This query does not leave out tutorial games, so they count towards a run of days.
    for (const auto& [number, end] : endTimes(ALL_FINISHED_GAMES_SELECT, user)) days[localDay(end)].insert(number);
    return days;
}

bool UserTrophy::ConsecutivelyGamePlayed::hasGameTrophy(const User& user, int32_t limit) const {
    return holds(getAllPlayedGames(user), limit);
}

bool UserTrophy::ConsecutivelyGamePlayed::holds(const std::map<std::string, std::set<int32_t>>& days, int32_t limit) {
    // Tries each played day as the start of a run, so one that begins later is found as well.
    for (const auto& [day, numbers] : days) {
        // Games still unbroken since the start day. With limit 3 and the days {1, 2}, {2, 3}, {2},
        // it shrinks from {1, 2} to {2} and stays there, so the rule holds. With limit 1 the start
        // day alone is enough.
        std::set<int32_t> kept = numbers;
        for (int32_t i = 1; i < limit && !kept.empty(); ++i) {
            auto next = days.find(addDays(day, i));
            // A day without a finished game has no entry and breaks the run for every game at
            // once.
            if (next == days.end()) {
                kept.clear();
                break;
            }
            std::erase_if(kept, [&](int32_t g) { return !next->second.count(g); });
        }
        if (!kept.empty()) return true;
    }
    return false;
}

}  // namespace velmoria::model::db
