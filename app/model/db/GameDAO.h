#pragma once
// The `game` table and what a game accumulates besides its row: pauses
// (`game_pause`, `game_pauses`) and key/value scores (`game_score`).

#include "app/model/Game.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <optional>
#include <vector>

namespace velmoria::model::db {

class Statement;

// What a new game row records of the build and the player's standing; the
// application's settings and rank system give it (defaults: unknown).
struct GameBuildFacts {
    int32_t locale = -1;
    ruv::String applicationVersionName = ruv::String(u"UNKNOWN");
    int32_t applicationVersionCode = -1;
    ruv::String modelVersionName = ruv::String(u"UNKNOWN");
    int32_t modelVersionCode = -1;
    int32_t buildType = -1;
    int32_t platform = -1;
    ruv::String hwSerialNumber;
    int32_t rankScriptVersion = 1;
};

class GamePauseDAO {
public:
    static std::optional<int64_t> createGamePause(const Game& game);
    static std::optional<int64_t> updateGamePauseEnd(const Game& game);
    static ruv::Ref<GamePauseList> selectGamePausesForGame(const Game& game);
    // The pause row and its link in one transaction.
    static bool insertGamePause(int64_t gameId, int64_t startTime);
    // Ends the game's latest pause; never rolls anything back.
    static bool updateGamePauseEnd(int64_t gameId, int64_t endTime);
    // Part of an import: raises SQLException so the import fails as a whole.
    static void importPause(int64_t gameId, std::optional<int64_t> startTime, std::optional<int64_t> endTime);
    // In pause order; a pause still running has no end time.
    static ruv::Ref<GamePauseList> selectGamePausesForGameId(int64_t gameId);
};

class GameScoreDAO {
public:
    static bool insertGameScore(int64_t gameId, const ruv::String& key, const ruv::String& value);
    static bool updateGameScore(int64_t gameId, const ruv::String& key, const ruv::String& value);
    // Insert or replace: the score writer's one statement.
    static void upsertGameScore(int64_t gameId, const ruv::String& key, const ruv::String& value);
    static bool createGameScore(const Game* game, const GameScore* score);
    static bool updateGameScore(const Game* game, const GameScore* score);
    // Part of an import: raises SQLException so the import fails as a whole.
    static void batchInsertGameScore(int64_t gameId, const GameScoreList* scores);
    static ruv::Ref<GameScoreList> selectGameScores(int64_t gameId);
};

class GameDAO {
public:
    static constexpr const char* GAME_SELECT_COLUMNS =
        "id, user_id, difficulty_number, game_number, random_seed, start_time, end_time, locale, "
        "application_version_name, application_version_code, model_version_name, model_version_code, build_type, "
        "platform, hw_serial_number, rank_system_version_code, game_score_resolver_version, user_rank, user_age";

    static void setBuildFactsProvider(std::function<GameBuildFacts()> provider);

    // Lifecycle.
    static ruv::Ref<Game> createGame(const ruv::Ref<User>& user, const definitions::GameDifficulty& difficulty,
                                     const definitions::GameDefinition& definition, int64_t randomSeed,
                                     int32_t userRankId);
    static ruv::Ref<Game> getGameForId(int64_t id);
    static void startGame(Game& game, std::optional<int64_t> time = std::nullopt);
    static void endGame(Game& game, std::optional<int64_t> time = std::nullopt);
    // The end of a played game, which marks it finished for good: stored only once every
    // score requested for it is in. Scores the writer failed to store are written again
    // from the record, in one transaction with the end. False (the game stays
    // unfinished, the record without an end) while some are still queued or when that
    // transaction fails.
    static bool endGameWithScores(Game& game, std::optional<int64_t> time = std::nullopt);
    static std::optional<int64_t> pauseGame(const Game& game);
    static std::optional<int64_t> resumeGame(const Game& game);

    // Durations.
    static int64_t getAllPausesDuration(const Game& game, bool reread = true);
    static std::optional<int64_t> getGameDuration(const Game& game, bool reread = true);

    // Scores: the record changes at once; one writer thread stores the requests in
    // the order they were made.
    static void setGameScore(const ruv::Ref<Game>& game, const ruv::String& key, const ruv::String& value);
    static void setGameScores(const ruv::Ref<Game>& game, const GameScoreList* scores);
    static bool isGameScoreActual();
    // Waits until every requested write is done (stored or failed), at most timeoutMillis;
    // true when done. A failed write is the game's end's to notice (endGameWithScores).
    static bool waitForGameScores(int64_t timeoutMillis);
    // Ends the writer thread after its queue (tests, shutdown); a later write starts it again.
    static void stopScoreWriter();
    // Before the storage closes: waits at most limitMillis for the queued writes, drops
    // (and logs) what is still queued then, and ends the writer thread after the write
    // in progress. True when every write was stored.
    static bool drainScoreWriter(int64_t limitMillis);
    static std::optional<ruv::String> getLastGameScoreValueForGameAndKey(int64_t userId, int32_t gameNumber,
                                                                          const ruv::String& key);
    static std::optional<ruv::String> getLastGameScoreValueForGameDifficultyAndKey(int64_t userId,
                                                                                    int32_t difficultyNumber,
                                                                                    int32_t gameNumber,
                                                                                    const ruv::String& key);

    // Results and counts. Null for a game number or rules version no table row has.
    static const definitions::GameResultDefinition* getGameResult(const Game& game);
    static int32_t getNumberOfCompleteGamesForGameDefinitionAndDifficulty(int32_t gameNumber,
                                                                          int32_t difficultyNumber, int64_t userId);
    static int32_t getNumberOfIncompleteAndCompleteGamesForGameDefinition(int32_t gameNumber, int64_t userId);
    // The three-star hard games, counted up to `upTo` when given (the read stops there).
    static int32_t requiredHardGamesCount(int32_t gameNumber, int64_t userId,
                                          std::optional<int32_t> upTo = std::nullopt);
    static bool isBonusDifficultyUnlocked(int32_t gameNumber, int64_t userId);

    // Lists.
    static std::vector<ruv::Ref<Game>> getGamesForUserAndDefinition(int64_t userId, int32_t gameNumber);
    static std::vector<ruv::Ref<Game>> selectUserGamesForRankManager(int64_t userId, int32_t rankScriptVersion);
    static std::vector<ruv::Ref<Game>> selectUsersGamesForSync(int64_t userId);

    // Synchronisation and import.
    // Stamps the finished games of the list; unfinished ones stay to be sent again.
    static void markGamesAsSync(const std::vector<ruv::Ref<Game>>* games);
    static std::optional<int64_t> importGame(int64_t userId, const Game& game);
    // Raises SQLException (the import rolls back).
    static std::optional<int64_t> selectGameByTimes(int64_t userId, int64_t startTime,
                                                    std::optional<int64_t> endTime);

    // Row level.
    static ruv::Ref<Game> selectGameForId(int64_t id);
    // Builds the record from a row of GAME_SELECT_COLUMNS, with user, pauses and scores.
    static ruv::Ref<Game> prepareGameObject(const Statement& row);
    // Runs a select of GAME_SELECT_COLUMNS and builds every row; raises SQLException
    // after keeping what it read in `out`.
    static void selectGames(Statement& st, std::vector<ruv::Ref<Game>>& out);
    // Prepares a select of GAME_SELECT_COLUMNS, binds the values in order and builds
    // every row; a failure is logged under `tag` and keeps the games read before it.
    static std::vector<ruv::Ref<Game>> selectGameList(std::string_view sql, std::initializer_list<int64_t> values,
                                                      const ruv::String& tag, const ruv::String& failure);
    static std::optional<int64_t> prepareLong(const ruv::String& text);
    static std::optional<int64_t> gameUpdateStart(int64_t gameId, int64_t time);
    static std::optional<int64_t> gameUpdateEnd(int64_t gameId, int64_t time);
};

}  // namespace velmoria::model::db
