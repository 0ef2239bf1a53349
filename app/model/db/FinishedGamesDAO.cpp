#include "app/model/db/FinishedGamesDAO.h"

#include "app/model/GamePause.h"
#include "app/model/GameScore.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/TrophyRules.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"
#include "app/shell/Log.h"
#include "platform/foundation/Foundation.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

namespace velmoria::model::db {

namespace {

const ruv::String TAG(u"FinishedGamesDAO");

// Which games a read takes, over the game table as g; ?1 is the user's id (the
// game's for ONE_FINISHED).
constexpr const char* FINISHED = "g.user_id = ?1 AND g.end_time IS NOT NULL";
constexpr const char* ONE_FINISHED = "g.id = ?1 AND g.end_time IS NOT NULL";
constexpr const char* RANK_COUNTED =
    "g.user_id = ?1 AND g.rank_system_version_code = ?2 AND g.start_time IS NOT NULL AND g.start_time != 0 AND "
    "g.end_time IS NOT NULL AND g.end_time != 0";

std::string gamesSelect(const char* where, const char* order) {
    return std::string("SELECT g.id, g.game_number, g.difficulty_number, g.start_time, g.end_time, "
                       "g.game_score_resolver_version, (g.start_time IS NOT NULL AND g.start_time != 0 AND g.end_time "
                       "!= 0), typeof(g.start_time) = 'integer', typeof(g.end_time) = 'integer', "
                       "g.rank_system_version_code FROM game g WHERE ") +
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

void bindAll(Statement& st, int64_t first, std::optional<int64_t> second) {
    st.bindLong(1, first);
    if (second) st.bindLong(2, *second);
}

// Binds a read's parameters.
using Binder = std::function<void(Statement&)>;

// Reads the games `where` takes, in `order`, with their scores and pauses; `rows`
// (when given) gets each game's row as stored. Raises SQLException.
std::vector<ruv::Ref<Game>> readGames(const std::string& where, const char* order, const Binder& bind,
                                      std::vector<FinishedGame>* rows) {
    auto& storage = VelmoriaStorage::getInstance();
    std::vector<ruv::Ref<Game>> games;
    std::unordered_map<int64_t, size_t> at;
    auto st = storage.prepare(gamesSelect(where.c_str(), order));
    bind(st);
    while (st.step()) {
        const int64_t id = st.getLong(0);
        std::optional<int32_t> resolver;
        if (!st.isNull(5)) resolver = st.getInt(5);
        std::optional<int32_t> rankVersion;
        if (!st.isNull(9)) rankVersion = st.getInt(9);
        at.emplace(id, games.size());
        games.push_back(ruv::make<Game>(id, nullptr, st.getInt(2), st.getInt(1), std::nullopt, gameTime(st, 3, 7),
                                        gameTime(st, 4, 8), -1, ruv::String(), std::nullopt, ruv::String(), std::nullopt,
                                        std::nullopt, std::nullopt, ruv::String(), rankVersion, resolver, std::nullopt,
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
    auto scores = storage.prepare(scoresSelect(where.c_str()));
    bind(scores);
    while (scores.step())
        if (auto it = at.find(scores.getLong(0)); it != at.end())
            games[it->second]->getGameScoreMap()->add(ruv::make<GameScore>(scores.getString(1), scores.getString(2)));
    auto pauses = storage.prepare(pausesSelect(where.c_str()));
    bind(pauses);
    while (pauses.step())
        if (auto it = at.find(pauses.getLong(0)); it != at.end())
            games[it->second]->getGamePauses()->add(
                ruv::make<GamePause>(pauses.getLong(1), asTime(pauses.getOptLong(2)), asTime(pauses.getOptLong(3))));
    return games;
}

// Games read at once at most: a child's whole history is never in memory together.
constexpr size_t PAGE = 1000;
std::atomic<size_t> pageSize{PAGE};

// The games `where` takes, in `order`, a page at a time: their ids first, then each
// page's records by id (in the same order). `each` gets each page (none when no game
// is taken) and answers false to stop. Call inside one transaction, so that the pages
// read one state of the games. Raises SQLException.
void readGamePages(const char* where, const char* order, int64_t first, std::optional<int64_t> second, bool withRows,
                   const std::function<bool(std::vector<ruv::Ref<Game>>&, std::vector<FinishedGame>&)>& each) {
    std::vector<int64_t> ids;
    auto st = VelmoriaStorage::getInstance().prepare(std::string("SELECT g.id FROM game g WHERE ") + where +
                                                     " ORDER BY " + order);
    bindAll(st, first, second);
    while (st.step()) ids.push_back(st.getLong(0));
    std::string in;
    const size_t page = std::max<size_t>(1, pageSize.load());
    for (size_t at = 0; at < ids.size(); at += page) {
        const size_t n = std::min(page, ids.size() - at);
        if (in.empty() || n != page) {
            in = "g.id IN (?1";
            for (size_t k = 2; k <= n; ++k) in += ",?" + std::to_string(k);
            in += ")";
        }
        std::vector<FinishedGame> rows;
        std::vector<ruv::Ref<Game>> games = readGames(
            in, order,
            [&](Statement& st) {
                for (size_t k = 0; k < n; ++k) st.bindLong(static_cast<int>(k + 1), ids[at + k]);
            },
            withRows ? &rows : nullptr);
        if (!each(games, rows)) return;
    }
}

// The finished games `where` takes, with their records, a page at a time. Raises
// SQLException.
void forEachFinished(const char* where, int64_t first, const std::function<void(const FinishedGame&)>& each) {
    readGamePages(where, "g.id", first, std::nullopt, true,
                  [&](std::vector<ruv::Ref<Game>>& games, std::vector<FinishedGame>& rows) {
                      for (size_t i = 0; i < rows.size(); ++i) {
                          rows[i].record = std::move(games[i]);
                          each(rows[i]);
                      }
                      return true;
                  });
}

// The finished games `where` takes, with their records, in one read. Raises SQLException.
std::vector<FinishedGame> readFinished(const char* where, int64_t first) {
    std::vector<FinishedGame> out;
    std::vector<ruv::Ref<Game>> games =
        readGames(where, "g.id", [&](Statement& st) { bindAll(st, first, std::nullopt); }, &out);
    for (size_t i = 0; i < out.size(); ++i) out[i].record = std::move(games[i]);
    return out;
}

// ---- the kept summary

constexpr const char* SUMMARY_SELECT =
    "SELECT last_game_id, in_a_row, rank_state, rank_end, rank_id FROM user_summary WHERE user_id = ? AND rules = ?";
constexpr const char* GAME_SUMMARY_SELECT =
    "SELECT game_number, finished, stars, three_stars, days, played_days FROM game_summary WHERE user_id = ?";
constexpr const char* GAME_SUMMARY_DELETE = "DELETE FROM game_summary WHERE user_id = ?";
constexpr const char* GAME_SUMMARY_DELETE_ONE = "DELETE FROM game_summary WHERE user_id = ? AND game_number = ?";
constexpr const char* GAME_SUMMARY_INSERT =
    "INSERT INTO game_summary (user_id, game_number, finished, stars, three_stars, days, played_days) VALUES (?, ?, "
    "?, ?, ?, ?, ?)";
constexpr const char* SUMMARY_REPLACE =
    "INSERT OR REPLACE INTO user_summary (user_id, rules, last_game_id, in_a_row, rank_state, rank_end, rank_id) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)";
constexpr const char* USER_OF_GAME = "SELECT user_id FROM game WHERE id = ?";
// The latest game the rank rules count, in their order (end time, then id).
constexpr const char* LATEST_RANK_GAME =
    "SELECT end_time, id, typeof(end_time) = 'integer' FROM game WHERE user_id = ? AND start_time IS NOT NULL AND "
    "start_time != 0 AND end_time IS NOT NULL AND end_time != 0 ORDER BY end_time DESC, id DESC LIMIT 1";
constexpr const char* RANK_STATE_UPDATE =
    "UPDATE user_summary SET rank_state = ?, rank_end = ?, rank_id = ? WHERE user_id = ?";

// What a kept summary was built under: the rules, and the time zone its local days are
// in. The rules' own selects take the days of the zone the device is in now, so a
// summary kept in another zone is built again, as one kept under older rules is.
int64_t summaryKey() {
    uint32_t zone = 2166136261u;  // FNV-1a
    for (unsigned char c : platform::foundation::timeZoneIdentity()) zone = (zone ^ c) * 16777619u;
    return (static_cast<int64_t>(FinishedGamesDAO::SUMMARY_RULES) << 32) | zone;
}

std::mutex& foldLock() {
    static auto* m = new std::mutex();
    return *m;
}
FinishedGamesDAO::RankFold& rankFold() {
    static auto* f = new FinishedGamesDAO::RankFold();
    return *f;
}

std::string joinNumbers(const std::vector<int32_t>& numbers) {
    std::string out;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(numbers[i]);
    }
    return out;
}
// Our own text back; raises SQLException for one we did not write, so the summary is
// built again.
std::vector<int32_t> splitNumbers(const std::string& text) {
    std::vector<int32_t> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(',', at);
        if (end == std::string::npos) end = text.size();
        try {
            size_t used = 0;
            out.push_back(std::stoi(text.substr(at, end - at), &used));
            if (used != end - at) throw std::invalid_argument("trailing");
        } catch (const std::exception&) {
            throw SQLException(u"A kept summary cannot be read: " + ruv::String::fromUtf8(text));
        }
        at = end + 1;
    }
    return out;
}

// "difficulty:held:numbers" per difficulty, joined by ';'.
std::string inARowText(const UserSummary& s) {
    std::string out;
    for (int32_t d : FinishedGamesDAO::trophyDifficulties()) {
        if (!out.empty()) out += ';';
        auto held = s.allInARow.find(d);
        auto last = s.lastNumbers.find(d);
        out += std::to_string(d) + ":" + (held != s.allInARow.end() && held->second ? "1" : "0") + ":" +
               (last != s.lastNumbers.end() ? joinNumbers(last->second) : std::string());
    }
    return out;
}
void readInARow(const std::string& text, UserSummary& s) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(';', at);
        if (end == std::string::npos) end = text.size();
        const std::string part = text.substr(at, end - at);
        const size_t a = part.find(':');
        const size_t b = a == std::string::npos ? a : part.find(':', a + 1);
        if (b == std::string::npos) throw SQLException(u"A kept summary cannot be read: " + ruv::String::fromUtf8(text));
        const std::vector<int32_t> head = splitNumbers(part.substr(0, a) + "," + part.substr(a + 1, b - a - 1));
        if (head.size() != 2) throw SQLException(u"A kept summary cannot be read: " + ruv::String::fromUtf8(text));
        s.allInARow[head[0]] = head[1] != 0;
        s.lastNumbers[head[0]] = splitNumbers(part.substr(b + 1));
        at = end + 1;
    }
}

void insertDay(std::vector<int32_t>& days, int32_t day) {
    auto it = std::lower_bound(days.begin(), days.end(), day);
    if (it == days.end() || *it != day) days.insert(it, day);
}

// The kept summary as it stands, none when there is none under these rules.
std::optional<UserSummary> loadKept(int64_t userId) {
    auto& storage = VelmoriaStorage::getInstance();
    UserSummary s;
    {
        auto st = storage.prepare(SUMMARY_SELECT);
        st.bindLong(1, userId).bindLong(2, summaryKey());
        if (!st.step()) return std::nullopt;
        s.lastGameId = st.getLong(0);
        readInARow(st.getString(1).toUtf8(), s);
        if (!st.isNull(2)) s.rankState = st.getString(2).toUtf8();
        s.rankEnd = st.getOptLong(3);
        s.rankId = st.getLong(4);
    }
    auto st = storage.prepare(GAME_SUMMARY_SELECT);
    st.bindLong(1, userId);
    while (st.step()) {
        GameSummary& g = s.games[st.getInt(0)];
        g.finished = st.getInt(1);
        if (!st.isNull(2)) g.stars = st.getInt(2);
        g.threeStars = static_cast<uint32_t>(st.getLong(3));
        g.days = splitNumbers(st.getString(4).toUtf8());
        g.playedDays = splitNumbers(st.getString(5).toUtf8());
    }
    return s;
}

// Keeps the summary: every game's row, or only `onlyGame`'s where the others stand as
// they are kept.
void store(int64_t userId, const UserSummary& s, std::optional<int32_t> onlyGame = std::nullopt) {
    auto& storage = VelmoriaStorage::getInstance();
    if (onlyGame)
        storage.prepare(GAME_SUMMARY_DELETE_ONE).bindLong(1, userId).bindInt(2, *onlyGame).execute();
    else
        storage.prepare(GAME_SUMMARY_DELETE).bindLong(1, userId).execute();
    auto insert = storage.prepare(GAME_SUMMARY_INSERT);
    for (const auto& [number, g] : s.games) {
        if (onlyGame && number != *onlyGame) continue;
        insert.bindLong(1, userId).bindInt(2, number).bindInt(3, g.finished);
        if (g.stars)
            insert.bindInt(4, *g.stars);
        else
            insert.bindNull(4);
        insert.bindLong(5, g.threeStars)
            .bindText(6, ruv::String::fromUtf8(joinNumbers(g.days)))
            .bindText(7, ruv::String::fromUtf8(joinNumbers(g.playedDays)));
        insert.execute();
        insert.reset();
    }
    auto st = storage.prepare(SUMMARY_REPLACE);
    st.bindLong(1, userId).bindLong(2, summaryKey()).bindLong(3, s.lastGameId);
    st.bindText(4, ruv::String::fromUtf8(inARowText(s)));
    st.bindText(5, s.rankState ? ruv::String::fromUtf8(*s.rankState) : ruv::String());
    st.bindOptLong(6, s.rankEnd).bindLong(7, s.rankId);
    st.execute();
}

}  // namespace

const std::vector<int32_t>& FinishedGamesDAO::trophyDifficulties() {
    static const auto* d = new std::vector<int32_t>{definitions::GameDifficulty::MEDIUM.getDifficultyNumber(),
                                                    definitions::GameDifficulty::HARD.getDifficultyNumber(),
                                                    definitions::GameDifficulty::BONUS.getDifficultyNumber()};
    return *d;
}

void FinishedGamesDAO::takeIn(UserSummary& s, const FinishedGame& g) {
    const auto* three = &definitions::GameResultDefinition::THREE_STAR;
    const int32_t tutorial = definitions::GameDifficulty::TUTORIAL.getDifficultyNumber();
    const auto& asked = trophyDifficulties();
    const bool trophyDifficulty = std::find(asked.begin(), asked.end(), g.difficulty) != asked.end();
    GameSummary& row = s.games[g.gameNumber];
    if (g.difficulty != tutorial) row.finished++;
    // Results are resolved only where a rule asks, as the rules' own selects do.
    if (trophyDifficulty && g.difficulty >= 0 && g.difficulty < 32 && g.result() == three)
        row.threeStars |= 1u << g.difficulty;
    const int32_t day = UserTrophy::localDayNumber(g.endTime);
    insertDay(row.days, day);
    // The one-day rule leaves out difficulty 0.
    if (g.difficulty != 0) insertDay(row.playedDays, day);
    if (g.difficulty != tutorial && g.timed && definitions::GameDefinition::getGameDefinitionForId(g.gameNumber))
        if (const auto* result = g.result()) row.stars = row.stars.value_or(0) + result->getCupsCount();
    if (trophyDifficulty) {
        // The run of every game once: the last games at the difficulty, in storing order.
        const size_t n = static_cast<size_t>(UserTrophy::gameCount());
        std::vector<int32_t>& last = s.lastNumbers[g.difficulty];
        bool& held = s.allInARow[g.difficulty];
        if (!held && last.size() + 1 == n) {
            std::set<int32_t> distinct(last.begin(), last.end());
            distinct.insert(g.gameNumber);
            if (distinct.size() == n && g.result() == three) held = true;
        }
        last.push_back(g.gameNumber);
        if (last.size() + 1 > n) last.erase(last.begin(), last.end() - static_cast<std::ptrdiff_t>(n - 1));
    }
    s.lastGameId = std::max(s.lastGameId, g.id);
}

std::optional<UserSummary> FinishedGamesDAO::summary(int64_t userId) {
    auto& storage = VelmoriaStorage::getInstance();
    try {
        // One block: no game ends between the read of the games and what is kept of them.
        Transaction tx(storage);
        std::optional<UserSummary> kept;
        try {
            kept = loadKept(userId);
        } catch (const SQLException&) {
            shell::Log::err(TAG, u"A kept summary cannot be read, building it again: user_id " +
                                     ruv::String(std::to_string(userId)), std::current_exception());
        }
        if (kept) {
            tx.commit();
            return kept;
        }
        UserSummary built;
        forEachFinished(FINISHED, userId, [&](const FinishedGame& g) { takeIn(built, g); });
        try {
            Transaction keep(storage);
            store(userId, built);
            keep.commit();
        } catch (...) {
            // Not kept (a full disk): the answers stand, and the next read builds them again.
            shell::Log::err(TAG, u"Cannot keep the summary of user_id: " + ruv::String(std::to_string(userId)),
                            std::current_exception());
        }
        tx.commit();
        return built;
    } catch (...) {
        shell::Log::err(TAG, u"Cannot read the summary of user_id: " + ruv::String(std::to_string(userId)),
                        std::current_exception());
        return std::nullopt;
    }
}

std::optional<UserSummary> FinishedGamesDAO::keptSummaryOfGame(int64_t gameId) {
    auto st = VelmoriaStorage::getInstance().prepare(USER_OF_GAME);
    st.bindLong(1, gameId);
    if (!st.step()) return std::nullopt;
    const int64_t userId = st.getLong(0);
    return loadKept(userId);
}

void FinishedGamesDAO::onGameEnded(int64_t gameId, const std::optional<UserSummary>& before) {
    if (!before) return;
    std::vector<FinishedGame> ended = readFinished(ONE_FINISHED, gameId);
    // Only a game stored after every game taken in continues the runs kept in storing order.
    if (ended.size() != 1 || ended[0].id <= before->lastGameId) return;
    const FinishedGame& g = ended[0];
    int64_t userId = 0;
    {
        auto st = VelmoriaStorage::getInstance().prepare(USER_OF_GAME);
        st.bindLong(1, gameId);
        if (!st.step()) return;
        userId = st.getLong(0);
    }
    UserSummary after = *before;
    takeIn(after, g);
    if (g.timed) {
        // The rank rules replay by end time, then id: the game continues the kept state
        // only when it comes after every game that state has taken in.
        const bool last = !after.rankEnd || g.endTime > *after.rankEnd ||
                          (g.endTime == *after.rankEnd && g.id > after.rankId);
        RankFold fold;
        {
            std::lock_guard lk(foldLock());
            fold = rankFold();
        }
        std::optional<std::string> next;
        if (after.rankState && last && fold) next = fold(*after.rankState, *g.record);
        after.rankState = next;
        after.rankEnd = g.endTime;
        after.rankId = g.id;
    }
    // The end dropped only the user's row: the other games' rows stand as kept.
    store(userId, after, g.gameNumber);
}

void FinishedGamesDAO::storeRankState(int64_t userId, const std::string& state) {
    auto& storage = VelmoriaStorage::getInstance();
    Transaction tx(storage);
    std::optional<int64_t> end;
    int64_t id = 0;
    {
        auto st = storage.prepare(LATEST_RANK_GAME);
        st.bindLong(1, userId);
        if (st.step()) {
            // An end that is no number sorts after every number: no later game can follow it.
            if (st.getInt(2) == 0) return;
            end = st.getLong(0);
            id = st.getLong(1);
        }
    }
    if (!loadKept(userId)) {
        // The rank is kept beside the rest of the summary, which is built first.
        UserSummary built;
        forEachFinished(FINISHED, userId, [&](const FinishedGame& g) { takeIn(built, g); });
        store(userId, built);
    }
    storage.prepare(RANK_STATE_UPDATE)
        .bindText(1, ruv::String::fromUtf8(state))
        .bindOptLong(2, end)
        .bindLong(3, id)
        .bindLong(4, userId)
        .execute();
    tx.commit();
}

namespace {
// The kept summary is valid while its user_summary row stands: every change below
// drops it.
constexpr const char* DROP = "DELETE FROM user_summary WHERE user_id = ";
constexpr const char* USER_OF_FINISHED = "(SELECT user_id FROM game WHERE id = %s AND end_time IS NOT NULL)";
struct Trigger {
    const char* name;
    std::string sql;
};
std::string userOfFinished(const char* id) {
    std::string s = USER_OF_FINISHED;
    return s.replace(s.find("%s"), 2, id);
}
const std::vector<Trigger>& triggers() {
    static const auto* t = new std::vector<Trigger>{
        {"game_summary_game_insert",
         std::string("AFTER INSERT ON game WHEN NEW.end_time IS NOT NULL BEGIN ") + DROP + "NEW.user_id; END"},
        {"game_summary_game_update",
         std::string("AFTER UPDATE OF user_id, start_time, end_time, difficulty_number, game_number, "
                     "game_score_resolver_version, rank_system_version_code ON game WHEN OLD.end_time IS NOT NULL OR "
                     "NEW.end_time IS NOT NULL BEGIN ") +
             DROP + "OLD.user_id; " + DROP + "NEW.user_id; END"},
        {"game_summary_game_delete",
         std::string("AFTER DELETE ON game WHEN OLD.end_time IS NOT NULL BEGIN ") + DROP + "OLD.user_id; END"},
        {"game_summary_score_insert",
         std::string("AFTER INSERT ON game_score BEGIN ") + DROP + userOfFinished("NEW.game_id") + "; END"},
        {"game_summary_score_update", std::string("AFTER UPDATE ON game_score BEGIN ") + DROP +
                                          userOfFinished("OLD.game_id") + "; " + DROP + userOfFinished("NEW.game_id") +
                                          "; END"},
        {"game_summary_score_delete",
         std::string("AFTER DELETE ON game_score BEGIN ") + DROP + userOfFinished("OLD.game_id") + "; END"},
        {"game_summary_pauses_insert",
         std::string("AFTER INSERT ON game_pauses BEGIN ") + DROP + userOfFinished("NEW.game_id") + "; END"},
        {"game_summary_pauses_update", std::string("AFTER UPDATE ON game_pauses BEGIN ") + DROP +
                                           userOfFinished("OLD.game_id") + "; " + DROP +
                                           userOfFinished("NEW.game_id") + "; END"},
        {"game_summary_pauses_delete",
         std::string("AFTER DELETE ON game_pauses BEGIN ") + DROP + userOfFinished("OLD.game_id") + "; END"},
        {"game_summary_pause_change",
         "AFTER UPDATE ON game_pause BEGIN DELETE FROM user_summary WHERE user_id IN (SELECT g.user_id FROM "
         "game_pauses l JOIN game g ON g.id = l.game_id WHERE l.game_pause_id = OLD.id AND g.end_time IS NOT NULL); "
         "END"},
        {"game_summary_pause_delete",
         "AFTER DELETE ON game_pause BEGIN DELETE FROM user_summary WHERE user_id IN (SELECT g.user_id FROM "
         "game_pauses l JOIN game g ON g.id = l.game_id WHERE l.game_pause_id = OLD.id AND g.end_time IS NOT NULL); "
         "END"},
    };
    return *t;
}
}  // namespace

void FinishedGamesDAO::prepareKeeping() {
    auto& storage = VelmoriaStorage::getInstance();
    Transaction tx(storage);
    storage.execute(GAME_SUMMARY_TABLE);
    storage.execute(USER_SUMMARY_TABLE);
    bool missing = false;
    for (const Trigger& t : triggers()) {
        auto st = storage.prepare("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = ?");
        st.bindText(1, ruv::String(t.name));
        if (st.step()) continue;
        missing = true;
        storage.execute(std::string("CREATE TRIGGER ") + t.name + " " + t.sql);
    }
    // A pause's change finds its games by the pause.
    storage.execute("CREATE INDEX IF NOT EXISTS game_pauses_pause_id ON game_pauses(game_pause_id)");
    // Kept without the triggers, a summary may be behind its games.
    if (missing) {
        storage.execute("DELETE FROM user_summary");
        storage.execute("DELETE FROM game_summary");
    }
    tx.commit();
}

void FinishedGamesDAO::setPageSize(size_t games) { pageSize.store(games ? games : PAGE); }

void FinishedGamesDAO::setRankFold(RankFold fold) {
    std::lock_guard lk(foldLock());
    rankFold() = std::move(fold);
}

std::optional<std::vector<FinishedGame>> FinishedGamesDAO::select(const User& user) {
    if (!user.getId()) return std::vector<FinishedGame>();
    try {
        return readFinished(FINISHED, *user.getId());
    } catch (...) {
        shell::Log::err(TAG, u"Cannot select the finished games of user_id: " + ruv::String(std::to_string(*user.getId())),
                        std::current_exception());
        return std::nullopt;
    }
}

const definitions::GameResultDefinition* FinishedGame::result() const {
    if (!resolved_) {
        resolved_ = true;
        result_ = record ? GameDAO::getGameResult(*record) : nullptr;
    }
    return result_;
}

std::vector<ruv::Ref<Game>> FinishedGamesDAO::selectRankGames(int64_t userId, int32_t rankScriptVersion) {
    std::vector<ruv::Ref<Game>> out;
    selectRankGamePages(userId, rankScriptVersion, [&](const std::vector<ruv::Ref<Game>>& games) {
        out.insert(out.end(), games.begin(), games.end());
        return true;
    });
    return out;
}

void FinishedGamesDAO::selectRankGamePages(int64_t userId, int32_t rankScriptVersion,
                                           const std::function<bool(const std::vector<ruv::Ref<Game>>&)>& page) {
    readGamePages(RANK_COUNTED, "g.end_time ASC, g.id ASC", userId, rankScriptVersion, false,
                  [&](std::vector<ruv::Ref<Game>>& games, std::vector<FinishedGame>&) { return page(games); });
}

}  // namespace velmoria::model::db
