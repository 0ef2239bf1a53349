#include "app/model/db/FinishedGamesDAO.h"

#include "app/model/GamePause.h"
#include "app/model/GameScore.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/shell/Log.h"

#include <string>
#include <unordered_map>

namespace velmoria::model::db {

namespace {

const ruv::String TAG(u"FinishedGamesDAO");

// Which games a read takes, over the game table as g; ?1 is the user's id.
constexpr const char* FINISHED = "g.user_id = ?1 AND g.end_time IS NOT NULL";
constexpr const char* RANK_COUNTED =
    "g.user_id = ?1 AND g.rank_system_version_code = ?2 AND g.start_time IS NOT NULL AND g.start_time != 0 AND "
    "g.end_time IS NOT NULL AND g.end_time != 0";

std::string gamesSelect(const char* where, const char* order) {
    return std::string("SELECT g.id, g.game_number, g.difficulty_number, g.start_time, g.end_time, "
                       "g.game_score_resolver_version, (g.start_time IS NOT NULL AND g.start_time != 0 AND g.end_time "
                       "!= 0), typeof(g.start_time) = 'integer', typeof(g.end_time) = 'integer' FROM game g WHERE ") +
           where + " ORDER BY " + order;
}
// The user's games lead each join (CROSS JOIN keeps that order): the other way round
// SQLite walks every child's scores.
std::string scoresSelect(const char* where) {
    return std::string("SELECT s.game_id, s.key, s.value FROM game g CROSS JOIN game_score s ON s.game_id = g.id "
                       "WHERE ") +
           where;
}
// A pause listed twice for a game counts once, as in the per-game read.
std::string pausesSelect(const char* where) {
    return std::string("SELECT DISTINCT l.game_id, p.id, p.start_time, p.end_time FROM game g CROSS JOIN game_pauses "
                       "l ON l.game_id = g.id CROSS JOIN game_pause p ON p.id = l.game_pause_id WHERE ") +
           where + " ORDER BY l.game_id, p.id";
}

std::optional<int64_t> asTime(std::optional<int64_t> t) {
    if (t && !Game::isTime(*t)) return std::nullopt;
    return t;
}
// A game's stored time as the per-game read gives it: digits only, and a value that is
// no time reads as none. An integer's text is its digits (a sign for one below 0), so
// integers skip the text; `integer` is the column of its typeof test.
std::optional<int64_t> gameTime(const Statement& st, int column, int integer) {
    if (st.getInt(integer) != 0) {
        const int64_t t = st.getLong(column);
        return t >= 0 ? asTime(t) : std::nullopt;
    }
    return asTime(GameDAO::prepareLong(st.getString(column)));
}

void bindAll(Statement& st, int64_t userId, std::optional<int64_t> second) {
    st.bindLong(1, userId);
    if (second) st.bindLong(2, *second);
}

// Reads the games `where` takes, in `order`, with their scores and pauses; `rows`
// (when given) gets each game's row as stored. Raises SQLException.
std::vector<ruv::Ref<Game>> readGames(const char* where, const char* order, int64_t userId,
                                      std::optional<int64_t> second, std::vector<FinishedGame>* rows) {
    auto& storage = VelmoriaStorage::getInstance();
    std::vector<ruv::Ref<Game>> games;
    std::unordered_map<int64_t, size_t> at;
    auto st = storage.prepare(gamesSelect(where, order));
    bindAll(st, userId, second);
    while (st.step()) {
        const int64_t id = st.getLong(0);
        std::optional<int32_t> resolver;
        if (!st.isNull(5)) resolver = st.getInt(5);
        at.emplace(id, games.size());
        games.push_back(ruv::make<Game>(id, nullptr, st.getInt(2), st.getInt(1), std::nullopt, gameTime(st, 3, 7),
                                        gameTime(st, 4, 8), -1, ruv::String(), std::nullopt, ruv::String(), std::nullopt,
                                        std::nullopt, std::nullopt, ruv::String(), std::nullopt, resolver, std::nullopt,
                                        std::nullopt));
        if (rows) {
            FinishedGame row;
            row.id = id;
            row.gameNumber = st.getInt(1);
            row.difficulty = st.getInt(2);
            row.endTime = st.getLong(4);
            row.timed = st.getInt(6) != 0;
            rows->push_back(row);
        }
    }
    auto scores = storage.prepare(scoresSelect(where));
    bindAll(scores, userId, second);
    while (scores.step())
        if (auto it = at.find(scores.getLong(0)); it != at.end())
            games[it->second]->getGameScoreMap()->add(ruv::make<GameScore>(scores.getString(1), scores.getString(2)));
    auto pauses = storage.prepare(pausesSelect(where));
    bindAll(pauses, userId, second);
    while (pauses.step())
        if (auto it = at.find(pauses.getLong(0)); it != at.end())
            games[it->second]->getGamePauses()->add(
                ruv::make<GamePause>(pauses.getLong(1), asTime(pauses.getOptLong(2)), asTime(pauses.getOptLong(3))));
    return games;
}

}  // namespace

std::optional<std::vector<FinishedGame>> FinishedGamesDAO::select(const User& user) {
    std::vector<FinishedGame> out;
    if (!user.getId()) return out;
    std::vector<ruv::Ref<Game>> games;
    try {
        games = readGames(FINISHED, "g.id", *user.getId(), std::nullopt, &out);
    } catch (...) {
        shell::Log::err(TAG, u"Cannot select the finished games of user_id: " + ruv::String(std::to_string(*user.getId())),
                        std::current_exception());
        return std::nullopt;
    }
    for (size_t i = 0; i < out.size(); ++i) out[i].record = std::move(games[i]);
    return out;
}

const definitions::GameResultDefinition* FinishedGame::result() const {
    if (!resolved_) {
        resolved_ = true;
        result_ = record ? GameDAO::getGameResult(*record) : nullptr;
    }
    return result_;
}

std::vector<ruv::Ref<Game>> FinishedGamesDAO::selectRankGames(int64_t userId, int32_t rankScriptVersion) {
    return readGames(RANK_COUNTED, "g.end_time ASC, g.id ASC", userId, rankScriptVersion, nullptr);
}

}  // namespace velmoria::model::db
