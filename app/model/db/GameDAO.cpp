/*
 * Stores and reads games with their pauses and scores as SQL rows, and builds the game records the
 * rest of the model works on. Score changes take a path of their own: setGameScore changes the
 * record and queues the write, and one background thread stores the queue in batches. A game's end
 * depends on that thread, because endGameWithScores refuses while writes of the game are queued
 * and stores failed ones again from the record. Callers therefore wait for the scores first, then
 * end the game, and drain the writer before the storage closes. Most reads log a failure and
 * answer with an empty, null or zero result, while a few methods let the exception reach the
 * caller.
 */
#include "app/model/db/GameDAO.h"

#include "app/model/db/Clock.h"
#include "app/model/db/FinishedGamesDAO.h"
#include "app/model/db/Hooks.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/shell/Log.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmoria::model::db {

using definitions::GameDefinition;
using definitions::GameDifficulty;
using definitions::GameResultDefinition;
using ruv::Ref;
using ruv::String;
using shell::Log;

namespace {
const String GAME_TAG(u"Game");
const String GAME_USER_TAG(u"User");
const String GAME_DAO_TAG(u"GameDAO");
const String PAUSE_TAG(u"GamePauseDAO");
const String SCORE_TAG(u"GameScoreDAO");
const String TROPHY_TAG(u"GameTrophy");

// buildGame reads this column list by position (0 to 18), so a change to the order of the columns
// must be made there as well.
const std::string GAME_DAO_SELECT_GAMES = std::string("SELECT ") + GameDAO::GAME_SELECT_COLUMNS + " FROM game";
// Names neither start_time, end_time nor sync_at: startGame, the methods that end a game and the
// sync mark fill those in later. The sixteen placeholders are bound by number in createGame.
constexpr const char* NEW_GAME_INSERT =
    "INSERT INTO game (user_id, difficulty_number, game_number, random_seed, locale, application_version_name, "
    "application_version_code, model_version_name, model_version_code, build_type, platform, hw_serial_number, "
    "rank_system_version_code, game_score_resolver_version, user_rank, user_age) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?,?,?)";
// Unlike the insert for a new game this one carries the times and sync_at, so an imported game
// arrives with its history and already marked as synchronised.
constexpr const char* IMPORT_GAME_INSERT =
    "INSERT INTO game (user_id, difficulty_number, game_number, random_seed, start_time, end_time, locale, "
    "application_version_name, application_version_code, model_version_name, model_version_code, build_type, "
    "platform, hw_serial_number, sync_at, rank_system_version_code, game_score_resolver_version, user_rank, user_age) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* GAME_UPDATE_START = "UPDATE game SET start_time = ? WHERE id = ?";
constexpr const char* GAME_UPDATE_END = "UPDATE game SET end_time = ? WHERE id = ?";
// Only finished rows: an unfinished one must be sent again once it ends.
constexpr const char* GAME_UPDATE_SYNC_AT = "UPDATE game SET sync_at = ? WHERE id = ? AND end_time IS NOT NULL";
// Built from GAME_DAO_SELECT_GAMES when the program starts. Objects of one source file are
// initialised in the order they are defined, so the statements made this way must stay below it.
const std::string GAME_SELECT_FOR_ID = GAME_DAO_SELECT_GAMES + " WHERE id = ?";
constexpr const char* GAME_SELECT_COUNT_FOR_GAME_AND_DIFFICULTY =
    "SELECT count(id) FROM game WHERE game_number = ? AND difficulty_number = ? AND user_id = ? AND end_time IS NOT NULL";
// Has no condition on end_time, so games begun but not ended count too; the statement above counts
// ended games alone.
constexpr const char* GAME_SELECT_COUNT_FOR_GAME = "SELECT count(id) FROM game WHERE game_number = ? AND user_id = ?";
const std::string GAME_SELECT_FOR_USER_AND_DEFINITION =
    GAME_DAO_SELECT_GAMES + " WHERE user_id = ? AND game_number = ? AND end_time IS NOT NULL AND end_time != 0 ORDER BY start_time ASC";
// Does not ask for an end time, so an unfinished game is selected as well. As the sync mark skips
// unfinished rows, such a game is selected again next time.
const std::string GAME_SELECT_ALL_FOR_USER_SYNC = GAME_DAO_SELECT_GAMES + " where user_id = ? AND sync_at is null";
// Restricted to one rank rule version, because a game counts under the rules stored with it. The
// times are tested as raw columns here; selectUserGamesForRankManager tests them again once they
// are parsed.
const std::string GAME_SELECT_FOR_RANK_MANAGER =
    GAME_DAO_SELECT_GAMES + " WHERE user_id = ? AND rank_system_version_code == ? AND start_time IS NOT NULL AND start_time != 0 "
                   "AND end_time IS NOT NULL AND end_time != 0 ORDER BY end_time ASC";
const std::string GAME_SELECT_BONUS_DIFFICULTY_UNLOCKED =
    GAME_DAO_SELECT_GAMES + " WHERE user_id = ? AND difficulty_number = ? AND game_number = ? AND end_time IS NOT NULL";
constexpr const char* GAME_SELECT_BY_START_AND_END =
    "SELECT id FROM game WHERE user_id = ? AND start_time = ? AND end_time = ?";
// A statement of its own because in SQL "end_time = NULL" is never true, so binding a null end to
// the statement above would find nothing.
constexpr const char* GAME_SELECT_BY_START_AND_NULL_END =
    "SELECT id FROM game WHERE user_id = ? AND start_time = ? AND end_time IS NULL";
// The newest game is the one with the highest id, not the latest end time. A newer finished game
// without this key is passed over, and the value of an older one that has it is returned.
constexpr const char* GAME_SELECT_LAST_SCORES_FOR_USER_AND_GAME =
    "SELECT value FROM game_score INNER JOIN game ON game_score.game_id=game.id AND game.user_id=? AND "
    "game.game_number=? WHERE game_score.key=? AND end_time IS NOT NULL ORDER BY game_id DESC LIMIT 1";
constexpr const char* GAME_SELECT_LAST_SCORES_FOR_USER_DIFFICULTY_AND_GAME =
    "SELECT value FROM game_score INNER JOIN game ON game_score.game_id=game.id AND game.user_id=? AND "
    "game.difficulty_number=? AND game.game_number=? WHERE game_score.key=? AND end_time IS NOT NULL ORDER BY "
    "game_id DESC LIMIT 1";

constexpr const char* PAUSE_INSERT = "INSERT INTO game_pause (start_time) VALUES (?)";
// Pauses hang on a game through this link table. A pause row without its link is not found by the
// select or the end update below.
constexpr const char* PAUSE_CONNECTION_INSERT = "INSERT INTO game_pauses (game_id, game_pause_id) VALUES (?, ?)";
constexpr const char* PAUSE_IMPORT = "INSERT INTO game_pause (start_time, end_time) VALUES (?, ?)";
constexpr const char* PAUSE_SELECT_FOR_GAME_ID =
    "SELECT id, start_time, end_time FROM game_pause WHERE id IN (SELECT game_pause_id FROM game_pauses WHERE "
    "game_id = ?) ORDER BY id ASC";
// The running pause is taken to be the game's highest pause id. For a game without pauses max()
// gives NULL, which matches no row, so nothing is updated.
constexpr const char* PAUSE_UPDATE_END_TIME =
    "UPDATE game_pause SET end_time = ? WHERE id = (SELECT max(game_pause_id) FROM game_pauses WHERE game_id = ?)";

constexpr const char* GAME_SCORE_INSERT = "INSERT INTO game_score (game_id, key, value) VALUES (?, ?, ?)";
constexpr const char* GAME_SCORE_UPDATE = "UPDATE game_score SET value = ? WHERE game_id = ? AND key = ?";
// Needs a unique index or primary key on (game_id, key), or SQLite rejects the conflict clause.
// Storing the same request twice leaves the same row, which lets the writer and the game's end
// repeat writes freely.
constexpr const char* GAME_SCORE_UPSERT =
    "INSERT INTO game_score (game_id, key, value) VALUES (?, ?, ?) ON CONFLICT(game_id, key) DO UPDATE SET value = "
    "excluded.value";
constexpr const char* GAME_SCORE_SELECT = "SELECT key, value FROM game_score WHERE game_id = ?";

String gameNum(int64_t v) { return String(std::to_string(v)); }

// Guards factsProvider(). The mutex is created on first use and not destroyed, so it can still be
// locked while the process exits.
std::mutex& factsLock() {
    static auto* m = new std::mutex();
    return *m;
}
std::function<GameBuildFacts()>& factsProvider() {
    static auto* p = new std::function<GameBuildFacts()>();
    return *p;
}

// One writer for every game: requests are stored in the order they were made.
class ScoreWriter {
public:
    struct Task {
        int64_t gameId;
        String key, value;
    };

    // Guards the records' score lists, which callers on several threads may change.
    std::mutex recordLock;

    // What became of one game's requests so far.
    struct GameWrites {
        // Requests queued or in the batch being written. A request leaves this count when its
        // write is done, not when it is taken from the queue.
        int64_t pending = 0;
        // Stays above zero even when a later write of the same key succeeds; forgetFailures clears
        // it.
        int64_t failed = 0;
    };

    // Counts the request for the whole writer and for its game before the thread can see it, so
    // neither idle() nor writesOf() can miss it. The thread starts with the first request, and
    // again with the first one after stop() or drain(), since both move thread_ away and leave it
    // not joinable.
    void enqueue(Task task) {
        std::lock_guard lk(lock_);
        ++pending_;
        ++games_[task.gameId].pending;
        queue_.push_back(std::move(task));
        if (!thread_.joinable()) {
            stopping_ = false;
            thread_ = std::thread([this] { run(); });
        }
        wake_.notify_all();
    }

    // Looks at pending_ and not at the queue, because the queue is already empty while the last
    // batch is still being written.
    bool idle() {
        std::lock_guard lk(lock_);
        return pending_ == 0;
    }

    // Answers false when the time runs out with writes outstanding. True means that every request
    // was dealt with, not that every one was stored; failures show in writesOf().
    bool waitIdle(int64_t timeoutMillis) {
        std::unique_lock lk(lock_);
        return done_.wait_for(lk, std::chrono::milliseconds(timeoutMillis), [this] { return pending_ == 0; });
    }

    // A game without an entry has nothing queued and nothing failed, so it reads as two zeros.
    GameWrites writesOf(int64_t gameId) {
        std::lock_guard lk(lock_);
        auto it = games_.find(gameId);
        return it == games_.end() ? GameWrites{} : it->second;
    }

    // The game's failures are mended (its scores stored again by the caller).
    void forgetFailures(int64_t gameId) {
        // An entry with requests still pending must stay, because settle() counts those down when
        // they finish.
        std::lock_guard lk(lock_);
        auto it = games_.find(gameId);
        if (it == games_.end()) return;
        it->second.failed = 0;
        if (it->second.pending == 0) games_.erase(it);
    }

    // Does not drop work: run() returns once stopping_ is set and the queue is empty, so what is
    // queued is written first, however long that takes.
    void stop() {
        std::thread t;
        {
            std::lock_guard lk(lock_);
            stopping_ = true;
            wake_.notify_all();
            // Taken out under the lock but joined after it is released. The thread needs lock_ to
            // finish, so joining inside the block would wait for ever.
            t = std::move(thread_);
        }
        if (t.joinable()) t.join();
    }

    // Waits for the queue at most limitMillis, drops what is left then, and ends the
    // thread after the write in progress; the number dropped.
    size_t drain(int64_t limitMillis) {
        std::thread t;
        size_t dropped = 0;
        {
            std::unique_lock lk(lock_);
            // A negative limit becomes zero, so the predicate is checked once and what is still
            // queued is dropped at once.
            done_.wait_for(lk, std::chrono::milliseconds(std::max<int64_t>(limitMillis, 0)),
                           [this] { return pending_ == 0; });
            // Counts the waiting requests alone; a batch already taken by the thread is still
            // written and settled there. With 300 requests of which 256 are being written, 44 are
            // dropped and pending_ goes from 300 to 256, which run() then takes to 0.
            dropped = queue_.size();
            // Dropped is not stored: their games must not end as finished.
            for (const Task& task : queue_) settle(task.gameId, false);
            queue_.clear();
            pending_ -= static_cast<int64_t>(dropped);
            stopping_ = true;
            wake_.notify_all();
            // Other threads in waitIdle() watch the same count, which may just have reached zero
            // without run() having a batch to report.
            done_.notify_all();
            t = std::move(thread_);
        }
        if (t.joinable()) t.join();
        return dropped;
    }

private:
    // Holds lock_ except while it writes to the storage. As the one consumer of the queue it takes
    // requests from the front, which keeps two writes of the same key in the order they were made.
    void run() {
        std::unique_lock lk(lock_);
        for (;;) {
            // Woken by new work or a stop; the time limit only bounds each wait.
            wake_.wait_for(lk, std::chrono::seconds(1), [this] { return stopping_ || !queue_.empty(); });
            // Checked before stopping_, so that a stop with work still queued goes on to write it.
            // An empty queue without a stop is just the time limit running out.
            if (queue_.empty()) {
                if (stopping_) return;
                continue;
            }
            // What is queued goes in one commit: each commit waits for the disk, which a
            // busy device makes slow, and a game's end waits for all of its scores.
            std::vector<Task> batch;
            // Takes at most MAX_BATCH requests a round: 600 queued requests go as 256, 256 and 88.
            while (!queue_.empty() && batch.size() < MAX_BATCH) {
                batch.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
            // Released for the write, so that enqueue(), and with it setGameScore(), does not wait
            // for the disk.
            lk.unlock();
            const std::vector<bool> stored = store(batch);
            lk.lock();
            // The flags in stored match the batch by index. Counting down the games and pending_
            // under one lock hold keeps the two counts in step for whoever looks in between.
            for (size_t i = 0; i < batch.size(); ++i) settle(batch[i].gameId, stored[i]);
            pending_ -= static_cast<int64_t>(batch.size());
            done_.notify_all();
        }
    }

    // The batch in one block, in the order requested; should the block fail, each request
    // on its own, so that a request that cannot be stored fails alone.
    static std::vector<bool> store(const std::vector<Task>& batch) {
        // A single request needs no block, since the fallback below stores it as one statement
        // anyway.
        if (batch.size() > 1) {
            // The exception is swallowed without a log line because the requests are tried again
            // one by one below, where the ones that really fail are logged.
            try {
                Transaction block(VelmoriaStorage::getInstance());
                for (const Task& task : batch) GameScoreDAO::upsertGameScore(task.gameId, task.key, task.value);
                block.commit();
                return std::vector<bool>(batch.size(), true);
            } catch (...) {
            }
        }
        std::vector<bool> stored;
        for (const Task& task : batch) {
            try {
                GameScoreDAO::upsertGameScore(task.gameId, task.key, task.value);
                stored.push_back(true);
            } catch (...) {
                // Logged (and so reported); the game's end learns of it.
                stored.push_back(false);
                Log::err(SCORE_TAG, u"Cannot store game score for game id: " + gameNum(task.gameId),
                         std::current_exception());
            }
        }
        // Has one flag for each request of the batch in both paths, which run() relies on when it
        // indexes it.
        return stored;
    }

    // A batch holds the storage for its commit only: a few hundred small rows.
    static constexpr size_t MAX_BATCH = 256;

    // Under lock_: one request of the game is done, stored or not.
    void settle(int64_t gameId, bool stored) {
        // The entry exists as long as the game has pending requests, since enqueue() made it.
        // Three requests of which one fails leave pending 0 and failed 1; the entry then stays, so
        // that the game's end learns of the failure, until forgetFailures().
        auto it = games_.find(gameId);
        if (it == games_.end()) return;
        --it->second.pending;
        if (!stored) ++it->second.failed;
        if (it->second.pending <= 0 && it->second.failed == 0) games_.erase(it);
    }

    // Guards the members below. Where both locks are held, recordLock is taken first and lock_
    // second, as setGameScore does through enqueue(); keep that order, or two threads can block
    // each other.
    std::mutex lock_;
    // wake_ calls the writer thread to new work or a stop; done_ tells waitIdle() and drain() that
    // pending_ has changed.
    std::condition_variable wake_, done_;
    std::deque<Task> queue_;
    // Requests of all games that are queued or being written; zero means idle.
    int64_t pending_ = 0;
    // Games with requests queued or failed; a game leaves once all of its are stored.
    std::map<int64_t, GameWrites> games_;
    // Reset by enqueue() when it starts a new thread, otherwise that thread would end as soon as
    // its queue ran empty.
    bool stopping_ = false;
    std::thread thread_;
};

ScoreWriter& scoreWriter() {
    // Leaked: a game may still write while the process exits.
    static auto* w = new ScoreWriter();
    return *w;
}

// Binds the values in the order given, so callers list them as the placeholders stand in their
// SQL. A failed query gives 0, which callers cannot tell from a true count of none.
int32_t countQuery(const char* sql, std::initializer_list<int64_t> values, const String& failure) {
    try {
        auto st = VelmoriaStorage::getInstance().prepare(sql);
        int i = 1;
        for (int64_t v : values) st.bindLong(i++, v);
        return st.step() ? st.getInt(0) : 0;
    } catch (...) {
        Log::err(GAME_USER_TAG, failure, std::current_exception());
        return 0;
    }
}
}  // namespace

// ---- pauses

std::optional<int64_t> GamePauseDAO::createGamePause(const Game& game) {
    // The clock is read once, so the time returned is exactly the one stored; none means that the
    // pause was not stored.
    int64_t now = WallClock::millis();
    if (insertGamePause(game.getId(), now)) return now;
    return std::nullopt;
}

std::optional<int64_t> GamePauseDAO::updateGamePauseEnd(const Game& game) {
    int64_t now = WallClock::millis();
    if (updateGamePauseEnd(game.getId(), now)) return now;
    return std::nullopt;
}

Ref<GamePauseList> GamePauseDAO::selectGamePausesForGame(const Game& game) { return selectGamePausesForGameId(game.getId()); }

bool GamePauseDAO::insertGamePause(int64_t gameId, int64_t startTime) {
    auto& s = VelmoriaStorage::getInstance();
    // The pause and its link are two rows, and the block keeps either both or neither.
    Transaction tx(s);
    try {
        s.prepare(PAUSE_INSERT).bindLong(1, startTime).execute();
        // Must be read before the link is inserted, because that insert sets the last row id anew.
        int64_t pauseId = s.lastInsertId();
        s.prepare(PAUSE_CONNECTION_INSERT).bindLong(1, gameId).bindLong(2, pauseId).execute();
        tx.commit();
        return true;
    } catch (...) {
        Log::err(PAUSE_TAG, u"Cannot insert game pause into DB!", std::current_exception());
        return false;
    }
}

bool GamePauseDAO::updateGamePauseEnd(int64_t gameId, int64_t endTime) {
    try {
        // False also when no row changed, as for a game that was never paused.
        return VelmoriaStorage::getInstance().prepare(PAUSE_UPDATE_END_TIME).bindLong(1, endTime).bindLong(2, gameId).execute() > 0;
    } catch (...) {
        // One statement in its own transaction: there is nothing of ours to roll back.
        Log::err(PAUSE_TAG, u"Cannot update game pause in DB!", std::current_exception());
        return false;
    }
}

void GamePauseDAO::importPause(int64_t gameId, std::optional<int64_t> startTime, std::optional<int64_t> endTime) {
    auto& s = VelmoriaStorage::getInstance();
    // Held over both inserts, so that no other thread's insert comes between the first one and
    // lastInsertId(). Nothing is caught here: a failure reaches the caller that runs the import.
    std::lock_guard lk(s.lock());
    s.prepare(PAUSE_IMPORT).bindOptLong(1, startTime).bindOptLong(2, endTime).execute();
    int64_t pauseId = s.lastInsertId();
    s.prepare(PAUSE_CONNECTION_INSERT).bindLong(1, gameId).bindLong(2, pauseId).execute();
}

namespace {
// A stored time read back: a value that is no time (an imported or damaged row) reads
// as none, so no duration is computed from it.
std::optional<int64_t> storedTime(std::optional<int64_t> t) {
    if (t && !Game::isTime(*t)) return std::nullopt;
    return t;
}

// The rows of PAUSE_SELECT_FOR_GAME_ID and GAME_SCORE_SELECT for one game, on a
// statement the caller may reuse.
void readPauses(Statement& st, int64_t gameId, GamePauseList& list) {
    // A list read uses one statement for many games. SQLite takes new bindings only on a statement
    // that has been reset, so this comes before the bind.
    st.reset();
    st.bindLong(1, gameId);
    // A pause still running has no end: it must not read as the epoch.
    while (st.step())
        list.add(ruv::make<GamePause>(st.getLong(0), storedTime(st.getOptLong(1)), storedTime(st.getOptLong(2))));
}
void readScores(Statement& st, int64_t gameId, GameScoreList& list) {
    st.reset();
    st.bindLong(1, gameId);
    while (st.step()) list.add(ruv::make<GameScore>(st.getString(0), st.getString(1)));
}
}  // namespace

Ref<GamePauseList> GamePauseDAO::selectGamePausesForGameId(int64_t gameId) {
    // The list is made before the read, so a failure gives a list with what was read until then,
    // possibly empty, and not null.
    auto list = ruv::make<GamePauseList>();
    try {
        auto st = VelmoriaStorage::getInstance().prepare(PAUSE_SELECT_FOR_GAME_ID);
        readPauses(st, gameId, *list);
    } catch (...) {
        Log::err(SCORE_TAG, u"Cannot select game pauses from DB!", std::current_exception());
    }
    return list;
}

// ---- scores

bool GameScoreDAO::insertGameScore(int64_t gameId, const String& key, const String& value) {
    try {
        return VelmoriaStorage::getInstance().prepare(GAME_SCORE_INSERT).bindLong(1, gameId).bindText(2, key).bindText(3, value).execute() > 0;
    } catch (...) {
        Log::err(SCORE_TAG, u"Cannot insert new game score record into DB!", std::current_exception());
        return false;
    }
}

bool GameScoreDAO::updateGameScore(int64_t gameId, const String& key, const String& value) {
    try {
        // Zero changed rows means that the game has no score under this key yet; that gives false
        // and no log line.
        return VelmoriaStorage::getInstance().prepare(GAME_SCORE_UPDATE).bindText(1, value).bindLong(2, gameId).bindText(3, key).execute() > 0;
    } catch (...) {
        Log::err(SCORE_TAG, u"Cannot update game score in DB!", std::current_exception());
        return false;
    }
}

// The one score write here that does not catch: the writer counts a failure by the exception, and
// endGameWithScores needs it to undo the whole block.
void GameScoreDAO::upsertGameScore(int64_t gameId, const String& key, const String& value) {
    VelmoriaStorage::getInstance().prepare(GAME_SCORE_UPSERT).bindLong(1, gameId).bindText(2, key).bindText(3, value).execute();
}

bool GameScoreDAO::createGameScore(const Game* game, const GameScore* score) {
    // Null keys and values are refused before the database is asked; an empty text is not null and
    // goes through.
    if (!game || !score || score->getKey().isNull() || score->getValue().isNull()) return false;
    return insertGameScore(game->getId(), score->getKey(), score->getValue());
}

bool GameScoreDAO::updateGameScore(const Game* game, const GameScore* score) {
    if (!game || !score || score->getKey().isNull() || score->getValue().isNull()) return false;
    return updateGameScore(game->getId(), score->getKey(), score->getValue());
}

void GameScoreDAO::batchInsertGameScore(int64_t gameId, const GameScoreList* scores) {
    if (!scores) return;
    // Downloaded lists may repeat a key: the last value stands, and a row that cannot
    // be stored is logged and skipped; the rest of the game (and the profile) goes on.
    std::map<String, int32_t> seen;
    eachOf(scores, [&](const Ref<GameScore>& score) {
        if (!score) return;
        // Logs on the second sight of a key and not on later ones, so a key that comes five times
        // gives one line.
        if (++seen[score->getKey()] == 2)
            Log::err(SCORE_TAG, u"Repeated game score key for game id: " + gameNum(gameId) + u", " + score->getKey() +
                                    u" - the last value is kept");
        try {
            VelmoriaStorage::getInstance()
                .prepare(GAME_SCORE_UPSERT)
                .bindLong(1, gameId)
                .bindText(2, score->getKey())
                .bindText(3, score->getValue())
                .execute();
        } catch (const SQLException&) {
            Log::err(SCORE_TAG, u"Cannot insert new game score record into DB!", std::current_exception());
            return;
        }
        Log::debug(SCORE_TAG, u"importing game score for game id: " + gameNum(gameId) + u", " + score->getKey() + u" - " +
                                  score->getValue());
    });
}

Ref<GameScoreList> GameScoreDAO::selectGameScores(int64_t gameId) {
    auto list = ruv::make<GameScoreList>();
    try {
        auto st = VelmoriaStorage::getInstance().prepare(GAME_SCORE_SELECT);
        readScores(st, gameId, *list);
    } catch (...) {
        Log::err(SCORE_TAG, u"Cannot select game scores from DB!", std::current_exception());
    }
    return list;
}

// ---- games

void GameDAO::setBuildFactsProvider(std::function<GameBuildFacts()> provider) {
    // Replaces the provider for games created from now on; games already stored keep the facts
    // they were created with.
    std::lock_guard lk(factsLock());
    factsProvider() = std::move(provider);
}

// Inserts the row and returns the game as read back from it, so the record shows what the table
// holds. It has no start time until startGame() is called.
Ref<Game> GameDAO::createGame(const Ref<User>& user, const GameDifficulty& difficulty, const GameDefinition& definition,
                              int64_t randomSeed, int32_t userRankId) {
    // A user without an id has no row the game could belong to.
    if (!user || !user->getId()) return nullptr;
    std::function<GameBuildFacts()> provider;
    {
        // The lock covers the copy and not the call, so a slow provider, or one that calls
        // setBuildFactsProvider itself, does not block on it.
        std::lock_guard lk(factsLock());
        provider = factsProvider();
    }
    // Without a provider the game is still created, with default facts.
    GameBuildFacts f = provider ? provider() : GameBuildFacts();
    int64_t id = 0;
    try {
        auto& s = VelmoriaStorage::getInstance();
        auto st = s.prepare(NEW_GAME_INSERT);
        st.bindLong(1, *user->getId()).bindInt(2, difficulty.getDifficultyNumber()).bindInt(3, definition.number());
        st.bindLong(4, randomSeed).bindInt(5, f.locale).bindText(6, f.applicationVersionName);
        st.bindInt(7, f.applicationVersionCode).bindText(8, f.modelVersionName).bindInt(9, f.modelVersionCode);
        st.bindInt(10, f.buildType).bindInt(11, f.platform).bindText(12, f.hwSerialNumber);
        st.bindInt(13, f.rankScriptVersion).bindInt(14, definition.getCurrentGameScoreResolverVersion());
        st.bindInt(15, userRankId).bindInt(16, user->getAge());
        st.execute();
        // Our own row's id, read under the statement's lock.
        id = s.lastInsertId();
    } catch (...) {
        Log::err(GAME_TAG, u"Cannot insert new game record into DB!", std::current_exception());
        return nullptr;
    }
    return selectGameForId(id);
}

Ref<Game> GameDAO::getGameForId(int64_t id) { return selectGameForId(id); }

// Null both when there is no such row and when the read fails; the log line appears for the
// failure alone.
Ref<Game> GameDAO::selectGameForId(int64_t id) {
    try {
        auto st = VelmoriaStorage::getInstance().prepare(GAME_SELECT_FOR_ID);
        st.bindLong(1, id);
        if (st.step()) return prepareGameObject(st);
    } catch (...) {
        Log::err(GAME_USER_TAG, u"Cannot select game with id: " + gameNum(id), std::current_exception());
    }
    return nullptr;
}

// Accepts digits and nothing else, so "1500" can be a time while "-5", "+5", " 12" and "1.5" give
// none. Start and end are read as text for this check, so that a damaged column becomes none and
// not some number.
std::optional<int64_t> GameDAO::prepareLong(const String& text) {
    if (text.isEmpty()) return std::nullopt;
    for (char16_t c : text)
        if (c < u'0' || c > u'9') return std::nullopt;
    return ruv::num::tryParseLong(text.view());
}

namespace {
// What one list read shares between its rows: the players read once, the pause and
// score statements prepared once.
struct ListReader {
    // Keeps whatever selectUser returned, null included, so a missing player is not looked up
    // again for each of that player's games.
    std::map<int64_t, Ref<User>> users;
    Statement pauses;
    Statement scores;
};

// Makes a record from the current row, without moving the statement. With a list it uses the
// shared statements and lets errors out; without one it goes through the DAO reads, which log a
// failure and leave the pauses or scores incomplete.
Ref<Game> buildGame(const Statement& r, ListReader* list) {
    // Keeps a NULL column apart from a stored 0, which getInt alone would not show.
    auto opt32 = [&](int c) -> std::optional<int32_t> {
        if (r.isNull(c)) return std::nullopt;
        return r.getInt(c);
    };
    int64_t userId = r.getLong(1);
    Ref<User> user;
    if (list) {
        auto it = list->users.find(userId);
        if (it == list->users.end()) it = list->users.emplace(userId, UserDAO::selectUser(userId)).first;
        user = it->second;
    } else {
        user = UserDAO::selectUser(userId);
    }
    // The arguments follow the order of the select's columns. The two times pass two checks: the
    // text must be digits, and the number must be a time for Game::isTime.
    auto game = ruv::make<Game>(r.getLong(0), user, r.getInt(2), r.getInt(3), r.getOptLong(4),
                                storedTime(GameDAO::prepareLong(r.getString(5))),
                                storedTime(GameDAO::prepareLong(r.getString(6))), r.getInt(7),
                                r.getString(8), opt32(9), r.getString(10), opt32(11), opt32(12), opt32(13),
                                r.getString(14), opt32(15), opt32(16), opt32(17), opt32(18));
    if (list) {
        // A failure here belongs to the list read, which logs it.
        readPauses(list->pauses, game->getId(), *game->getGamePauses());
        readScores(list->scores, game->getId(), *game->getGameScoreMap());
        return game;
    }
    game->setGamePauses(GamePauseDAO::selectGamePausesForGame(*game));
    auto scores = GameScoreDAO::selectGameScores(game->getId());
    // The scores are added to the record's own list, one by one, whereas the pause list is
    // replaced as a whole.
    eachOf(scores.get(), [&](const Ref<GameScore>& s) { game->getGameScoreMap()->add(s); });
    return game;
}
}  // namespace

Ref<Game> GameDAO::prepareGameObject(const Statement& r) { return buildGame(r, nullptr); }

// Appends to out, so when a row fails, the games read before it are already there. The shared
// statements are prepared once here and not for each game.
void GameDAO::selectGames(Statement& st, std::vector<Ref<Game>>& out) {
    auto& storage = VelmoriaStorage::getInstance();
    ListReader list{{}, storage.prepare(PAUSE_SELECT_FOR_GAME_ID), storage.prepare(GAME_SCORE_SELECT)};
    while (st.step()) out.push_back(buildGame(st, &list));
}

// Returns the time if a row was changed and none otherwise, so that a caller can put the result
// straight into the record.
std::optional<int64_t> GameDAO::gameUpdateStart(int64_t gameId, int64_t time) {
    try {
        if (VelmoriaStorage::getInstance().prepare(GAME_UPDATE_START).bindLong(1, time).bindLong(2, gameId).execute() > 0)
            return time;
    } catch (...) {
        Log::err(GAME_TAG, u"Cannot update game start time in DB!", std::current_exception());
    }
    return std::nullopt;
}

std::optional<int64_t> GameDAO::gameUpdateEnd(int64_t gameId, int64_t time) {
    try {
        if (VelmoriaStorage::getInstance().prepare(GAME_UPDATE_END).bindLong(1, time).bindLong(2, gameId).execute() > 0)
            return time;
    } catch (...) {
        Log::err(GAME_TAG, u"Cannot update game end time in DB!", std::current_exception());
    }
    return std::nullopt;
}

void GameDAO::startGame(Game& game, std::optional<int64_t> time) {
    // A failed store sets the record's start to none, so the record does not claim a start that
    // the table lacks.
    game.setStartTime(gameUpdateStart(game.getId(), time.value_or(WallClock::millis())));
}

// Stores the end alone: it neither looks at the score writer nor takes the game into the kept
// summary, as endGameWithScores does.
void GameDAO::endGame(Game& game, std::optional<int64_t> time) {
    game.setEndTime(gameUpdateEnd(game.getId(), time.value_or(WallClock::millis())));
}

// Stores the end together with the scores the writer failed to store, and takes the game into the
// child's summary. On false the record keeps its old end time and the call can be made again.
bool GameDAO::endGameWithScores(Game& game, std::optional<int64_t> time) {
    ScoreWriter& w = scoreWriter();
    const ScoreWriter::GameWrites writes = w.writesOf(game.getId());
    // Pending writes may still fail, and an end stored now would finish a game with missing
    // scores. The caller should wait with waitForGameScores first.
    if (writes.pending > 0) {
        Log::err(GAME_TAG, u"Game scores still queued, the game stays unfinished: id " + gameNum(game.getId()));
        return false;
    }
    const int64_t end = time.value_or(WallClock::millis());
    auto& s = VelmoriaStorage::getInstance();
    try {
        Transaction tx(s);
        if (writes.failed > 0) {
            // What the writer could not store, again from the record (the memory of
            // what is stored), with the end: all of it or none.
            std::vector<std::pair<String, String>> scores;
            {
                // Copies the scores under the lock and stores them after it is released, so
                // setGameScore on another thread does not wait for the storage. The whole record
                // is stored, since the writer counts failures and does not keep which keys they
                // were.
                std::lock_guard lk(w.recordLock);
                eachOf(game.getGameScoreMap().get(), [&](const Ref<GameScore>& score) {
                    if (score) scores.emplace_back(score->getKey(), score->getValue());
                });
            }
            for (const auto& [key, value] : scores) GameScoreDAO::upsertGameScore(game.getId(), key, value);
        }
        // The child's kept summary as it stood: storing the end drops it, and it is
        // kept again with this game taken in, in the same block.
        std::optional<UserSummary> kept;
        // Has to come before the end is stored, as that drops the kept summary. A failed read is
        // logged and leaves kept empty; the summary can be built again, so it must not stop the
        // game from ending.
        try {
            kept = FinishedGamesDAO::keptSummaryOfGame(game.getId());
        } catch (...) {
            Log::err(GAME_TAG, u"Cannot read the kept summary for game id " + gameNum(game.getId()), std::current_exception());
        }
        if (s.prepare(GAME_UPDATE_END).bindLong(1, end).bindLong(2, game.getId()).execute() == 0) {
            Log::err(GAME_TAG, u"No game row to end: id " + gameNum(game.getId()));
            // Leaves the block without a commit, so the scores stored above are not kept either.
            return false;
        }
        try {
            // A block of its own inside the outer one, so that a summary that fails halfway is
            // undone alone and the end and scores still commit.
            Transaction keep(s);
            FinishedGamesDAO::onGameEnded(game.getId(), kept);
            keep.commit();
        } catch (...) {
            // Dropped, not wrong: the next read builds it from the games.
            Log::err(GAME_TAG, u"Cannot keep the summary with game id " + gameNum(game.getId()), std::current_exception());
        }
        tx.commit();
    } catch (...) {
        Log::err(GAME_TAG, u"Cannot store the end of game id " + gameNum(game.getId()) + u" with its scores; it stays unfinished",
                 std::current_exception());
        return false;
    }
    // After the commit and not before: had the commit failed, the next call would need the count
    // to know that scores must be stored again.
    if (writes.failed > 0) w.forgetFailures(game.getId());
    // Set last, so the record reads as finished only when the row does.
    game.setEndTime(end);
    return true;
}

std::optional<int64_t> GameDAO::pauseGame(const Game& game) {
    // A finished game takes no more pauses, since a later one would change its duration.
    if (game.isFinished()) return std::nullopt;
    return GamePauseDAO::createGamePause(game);
}

std::optional<int64_t> GameDAO::resumeGame(const Game& game) {
    if (game.isFinished()) return std::nullopt;
    return GamePauseDAO::updateGamePauseEnd(game);
}

// With reread the pauses come from the table, otherwise from the record. pauseGame() and
// resumeGame() take the game as const and return just the time, so they do not update the record's
// list themselves.
int64_t GameDAO::getAllPausesDuration(const Game& game, bool reread) {
    Ref<GamePauseList> pauses = reread ? GamePauseDAO::selectGamePausesForGame(game) : game.getGamePauses();
    return Game::sumOfPauses(pauses.get());
}

std::optional<int64_t> GameDAO::getGameDuration(const Game& game, bool reread) {
    // A game still running has no duration; its pauses are not even read.
    if (!game.getEndTime()) return std::nullopt;
    return Game::durationOf(game.getGameStartTime(), *game.getEndTime(), getAllPausesDuration(game, reread));
}

// Returns as soon as the write is queued. Should that write fail, the record still holds the new
// value, and endGameWithScores stores it from there.
void GameDAO::setGameScore(const Ref<Game>& game, const String& key, const String& value) {
    if (!game) return;
    ScoreWriter& w = scoreWriter();
    // The record is the memory of what is stored: it changes and the write is queued in
    // one step, so the queue's order is the records' order.
    std::lock_guard lk(w.recordLock);
    Ref<GameScore> score = game->getGameScore(key);
    if (score) {
        // Compares with the record and not with the table. Setting "5" twice queues one write,
        // while "5", "6", "5" queues three, and the last one stands.
        if (score->getValue() == value) return;
        score->setValue(value);
    } else {
        if (!game->getGameScoreMap()) game->setGameScoreMap(ruv::make<GameScoreList>());
        game->getGameScoreMap()->add(ruv::make<GameScore>(key, value));
    }
    // Still under recordLock, otherwise two threads could change the record in one order and queue
    // in the other, leaving an older value in the table.
    w.enqueue({game->getId(), key, value});
}

// Goes through setGameScore for each entry, so unchanged values are skipped here too. The lock is
// taken per score, and another thread's change may come between two of them.
void GameDAO::setGameScores(const Ref<Game>& game, const GameScoreList* scores) {
    if (!scores) return;
    eachOf(scores, [&](const Ref<GameScore>& s) {
        if (s) setGameScore(game, s->getKey(), s->getValue());
    });
}

bool GameDAO::isGameScoreActual() { return scoreWriter().idle(); }
bool GameDAO::waitForGameScores(int64_t timeoutMillis) { return scoreWriter().waitIdle(timeoutMillis); }
void GameDAO::stopScoreWriter() { scoreWriter().stop(); }

// True means that nothing was dropped. Writes that were tried and failed are not part of the
// answer; they were logged when they failed.
bool GameDAO::drainScoreWriter(int64_t limitMillis) {
    const size_t dropped = scoreWriter().drain(limitMillis);
    if (dropped > 0)
        Log::err(SCORE_TAG, u"Score writes not stored before the storage closed: " + gameNum(static_cast<int64_t>(dropped)));
    return dropped == 0;
}

namespace {
// None stands for no such score as well as for a failed read.
std::optional<String> lastValue(const char* sql, std::initializer_list<int64_t> numbers, const String& key) {
    try {
        auto st = VelmoriaStorage::getInstance().prepare(sql);
        int i = 1;
        for (int64_t n : numbers) st.bindLong(i++, n);
        // After the loop i is the next free placeholder, which in both statements is the key: 3
        // after two numbers, 4 after three.
        st.bindText(i, key);
        if (st.step()) return st.getString(0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return std::nullopt;
}
}  // namespace

std::optional<String> GameDAO::getLastGameScoreValueForGameAndKey(int64_t userId, int32_t gameNumber, const String& key) {
    return lastValue(GAME_SELECT_LAST_SCORES_FOR_USER_AND_GAME, {userId, gameNumber}, key);
}

std::optional<String> GameDAO::getLastGameScoreValueForGameDifficultyAndKey(int64_t userId, int32_t difficultyNumber,
                                                                             int32_t gameNumber, const String& key) {
    return lastValue(GAME_SELECT_LAST_SCORES_FOR_USER_DIFFICULTY_AND_GAME, {userId, difficultyNumber, gameNumber}, key);
}

// Judges a game by the resolver version stored with it, so a newer resolver does not change the
// result of an older game. Null when the game number is unknown, the version has no resolver or
// the resolver throws.
const GameResultDefinition* GameDAO::getGameResult(const Game& game) {
    const GameDefinition* definition = GameDefinition::getGameDefinitionForId(game.getGameNumber());
    const auto* resolver = definition ? definition->getGameScoreResolver(game.getGameScoreResolverVersion()) : nullptr;
    if (!resolver) {
        Log::err(GAME_DAO_TAG, u"No score resolver for game number " + gameNum(game.getGameNumber()));
        return nullptr;
    }
    try {
        return resolver->getGameCupsResult(game);
    } catch (...) {
        Log::err(GAME_DAO_TAG, u"Cannot resolve the result of game id: " + gameNum(game.getId()), std::current_exception());
        return nullptr;
    }
}

int32_t GameDAO::getNumberOfCompleteGamesForGameDefinitionAndDifficulty(int32_t gameNumber, int32_t difficultyNumber,
                                                                        int64_t userId) {
    // The values follow the placeholders (game, difficulty, user), not the order in which other
    // methods here take them.
    return countQuery(GAME_SELECT_COUNT_FOR_GAME_AND_DIFFICULTY, {gameNumber, difficultyNumber, userId},
                      u"Cannot select games count for game definition number: " + gameNum(gameNumber) +
                          u" and difficulty number: " + gameNum(difficultyNumber));
}

int32_t GameDAO::getNumberOfIncompleteAndCompleteGamesForGameDefinition(int32_t gameNumber, int64_t userId) {
    return countQuery(GAME_SELECT_COUNT_FOR_GAME, {gameNumber, userId},
                      u"Cannot select games count for game definition number: " + gameNum(gameNumber));
}

namespace {
// The child's three-star hard games of a game, a record at a time (a long history is
// never held), counted up to `enough` when given (the read stops there).
int32_t countThreeStarHardGames(int32_t gameNumber, int64_t userId, std::optional<int32_t> enough) {
    int32_t count = 0;
    try {
        auto& storage = VelmoriaStorage::getInstance();
        auto st = storage.prepare(GAME_SELECT_BONUS_DIFFICULTY_UNLOCKED);
        st.bindLong(1, userId).bindLong(2, GameDifficulty::HARD.getDifficultyNumber()).bindLong(3, gameNumber);
        // Lives outside the loop, so the player is read once and the two statements are reused for
        // each game.
        ListReader list{{}, storage.prepare(PAUSE_SELECT_FOR_GAME_ID), storage.prepare(GAME_SCORE_SELECT)};
        // The count is tested before the next step, so the read ends with the game that reaches
        // `enough`, and an `enough` of 0 reads no row. Results are compared by address, which
        // works because resolvers hand out the shared definitions; a null result does not count.
        while ((!enough || count < *enough) && st.step())
            if (GameDAO::getGameResult(*buildGame(st, &list)) == &GameResultDefinition::THREE_STAR) ++count;
    } catch (...) {
        Log::err(TROPHY_TAG, String(u"Cannot select number of games from DB!"), std::current_exception());
    }
    // After a failure this is the count reached so far, so it can be too low but not too high.
    return count;
}
}  // namespace

// Without upTo the full history is read and counted; with it the answer is never above upTo,
// unless upTo is negative, which gives 0.
int32_t GameDAO::requiredHardGamesCount(int32_t gameNumber, int64_t userId, std::optional<int32_t> upTo) {
    return countThreeStarHardGames(gameNumber, userId, upTo);
}

bool GameDAO::isBonusDifficultyUnlocked(int32_t gameNumber, int64_t userId) {
    // The threshold is passed as the limit as well, so a long history is read no further than the
    // answer needs. A failed read can leave the difficulty locked, never unlock it wrongly.
    return countThreeStarHardGames(gameNumber, userId, GameDifficulty::BONUS_DIFFICULTY_UNLOCK_THRESHOLD) >=
           GameDifficulty::BONUS_DIFFICULTY_UNLOCK_THRESHOLD;
}

// The values are bound in the order of the placeholders. On a failure the games read until then
// are returned, after a log line under the caller's tag.
std::vector<Ref<Game>> GameDAO::selectGameList(std::string_view sql, std::initializer_list<int64_t> values,
                                              const String& tag, const String& failure) {
    std::vector<Ref<Game>> out;
    try {
        auto st = VelmoriaStorage::getInstance().prepare(sql);
        int i = 1;
        for (int64_t v : values) st.bindLong(i++, v);
        selectGames(st, out);
    } catch (...) {
        Log::err(tag, failure, std::current_exception());
    }
    return out;
}

std::vector<Ref<Game>> GameDAO::getGamesForUserAndDefinition(int64_t userId, int32_t gameNumber) {
    return selectGameList(GAME_SELECT_FOR_USER_AND_DEFINITION, {userId, gameNumber}, GAME_USER_TAG,
                          u"Cannot select game with user id : " + gameNum(userId));
}

std::vector<Ref<Game>> GameDAO::selectUserGamesForRankManager(int64_t userId, int32_t rankScriptVersion) {
    auto games = selectGameList(GAME_SELECT_FOR_RANK_MANAGER, {userId, rankScriptVersion}, GAME_USER_TAG,
                                u"Cannot select games for user_id: " + gameNum(userId));
    // The SQL tests the raw columns, but a value that is no time reads as none: an end of -5
    // passes "!= 0" there and is lost in prepareLong. Such games are removed, so callers can use
    // both times without a check.
    std::erase_if(games, [](const Ref<Game>& g) { return !g->getStartTime() || !g->getEndTime(); });
    return games;
}

std::vector<Ref<Game>> GameDAO::selectUsersGamesForSync(int64_t userId) {
    return selectGameList(GAME_SELECT_ALL_FOR_USER_SYNC, {userId}, GAME_USER_TAG, u"Cannot select games for user_id: " + gameNum(userId));
}

// Unfinished games in the list stay unmarked because of the statement's own condition, so the list
// from selectUsersGamesForSync can be passed as it is.
void GameDAO::markGamesAsSync(const std::vector<Ref<Game>>* games) {
    if (!games) return;
    std::vector<int64_t> ids;
    for (const auto& g : *games) ids.push_back(g->getId());
    markSynchronised(GAME_UPDATE_SYNC_AT, ids, GAME_DAO_TAG, String(u"Can't mark games as synchronized"));
}

// Stores the game row alone and returns its new id, under which the caller then stores the pauses
// and scores. The id in the given record is not used, since it belongs to another database.
std::optional<int64_t> GameDAO::importGame(int64_t userId, const Game& g) {
    // Turns a time of 0 into NULL. The count of finished games tests for NULL alone, so a stored 0
    // would make an unfinished game count as finished.
    auto nonZero = [](std::optional<int64_t> v) { return v && *v != 0 ? v : std::nullopt; };
    try {
        auto& s = VelmoriaStorage::getInstance();
        auto st = s.prepare(IMPORT_GAME_INSERT);
        st.bindLong(1, userId).bindInt(2, g.getGameDifficulty()).bindInt(3, g.getGameNumber());
        st.bindLong(4, g.randomSeed.value_or(0)).bindOptLong(5, nonZero(g.getStartTime()));
        st.bindOptLong(6, nonZero(g.getEndTime())).bindInt(7, g.getGameLocale());
        // A record from the server may lack the names; the columns need one.
        auto named = [](const String& name) { return name.isNull() ? String(Game::DEFAULT_APPLICATION_VERSION_NAME) : name; };
        st.bindText(8, named(g.getApplicationVersionName())).bindInt(9, g.getApplicationVersionCode());
        st.bindText(10, named(g.getModelVersionName())).bindInt(11, g.getModelVersionCode()).bindInt(12, g.getBuildType());
        // The last value bound here is sync_at: the current time marks the row as synchronised, so
        // the game is not selected to be sent again.
        st.bindInt(13, g.getPlatform()).bindText(14, g.getHwSerialNumber()).bindLong(15, WallClock::millis());
        // A record without rule versions gets rank version 1 and the default resolver version, so
        // that it can still be ranked and resolved.
        st.bindInt(16, g.getRankSystemVersionCode().value_or(1));
        st.bindInt(17, g.getGameScoreResolverVersion().value_or(GameDefinition::DEFAULT_GAME_RESOLVER_VERSION));
        st.bindInt(18, g.getUserRank()).bindInt(19, g.getUserAge());
        st.execute();
        return s.lastInsertId();
    } catch (...) {
        Log::err(GAME_DAO_TAG, u"Cannot import game record into DB!", std::current_exception());
        return std::nullopt;
    }
}

// Finds a game that is already stored by its times. Nothing is caught, so a failed read reaches
// the caller and is not mistaken for a game that is absent.
std::optional<int64_t> GameDAO::selectGameByTimes(int64_t userId, int64_t startTime, std::optional<int64_t> endTime) {
    // An end of 0 counts as open, matching importGame, which stores it as NULL.
    bool open = !endTime || *endTime == 0;
    auto st = VelmoriaStorage::getInstance().prepare(open ? GAME_SELECT_BY_START_AND_NULL_END : GAME_SELECT_BY_START_AND_END);
    st.bindLong(1, userId).bindLong(2, startTime);
    // The statement for open games has two placeholders, so a third value is bound for the other
    // one alone.
    if (!open) st.bindLong(3, *endTime);
    if (st.step()) return st.getLong(st.columnIndex("id"));
    return std::nullopt;
}

}  // namespace velmoria::model::db
