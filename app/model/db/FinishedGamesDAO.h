#pragma once
// A child's games read in one pass for the questions asked of all of them at once (the
// hall of fame's trophies and stars, the rank replay at start): the games, their scores
// and their pauses in three statements instead of two per game, and records with only
// what the rules read (kind, times, resolver version, scores, pauses; no player, no
// build facts).

#include "app/model/Game.h"
#include "app/model/User.h"
#include "app/model/definitions/GameResultDefinition.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmoria::model::db {

struct FinishedGame {
    int64_t id = 0;
    int32_t gameNumber = 0;
    int32_t difficulty = 0;
    // As stored: the day the game counts for.
    int64_t endTime = 0;
    // Start and end stored and neither 0 (the games the star totals count).
    bool timed = false;
    // The record the resolver reads.
    ruv::Ref<Game> record;

    // The result of the game's resolver (null when there is none), resolved on the first
    // ask: only what a rule asks is resolved (and logged when it cannot be), as the
    // rules' own selects do.
    const definitions::GameResultDefinition* result() const;

private:
    mutable bool resolved_ = false;
    mutable const definitions::GameResultDefinition* result_ = nullptr;
};

// What the trophy rules and the star totals read of one child's games of one game
// number, kept up to date as games end (table game_summary).
struct GameSummary {
    // Finished games, tutorials not counted.
    int32_t finished = 0;
    // Cups of the timed non-tutorial games with a result; none when no game gave one
    // (or the game number has no row in the table of games).
    std::optional<int32_t> stars;
    // Bit d: a three-star game at difficulty d (only the difficulties the trophies ask).
    uint32_t threeStars = 0;
    // Local calendar days (days since 1970-01-01) with a finished game, and those with
    // one not at difficulty 0; ascending.
    std::vector<int32_t> days;
    std::vector<int32_t> playedDays;
};

// The whole of one child's kept summary (tables game_summary and user_summary).
struct UserSummary {
    std::map<int32_t, GameSummary> games;
    // Per difficulty the trophies ask: whether every game was finished once in a row
    // there, the last with three stars, and the game numbers of the last games there
    // (one fewer than the games in the table), oldest first.
    std::map<int32_t, bool> allInARow;
    std::map<int32_t, std::vector<int32_t>> lastNumbers;
    // The highest game id taken in.
    int64_t lastGameId = 0;
    // The rank state of the rank rules (their own text; none: replay the games), and
    // the latest rank-counted game it has taken in (end time, then id).
    std::optional<std::string> rankState;
    std::optional<int64_t> rankEnd;
    int64_t rankId = 0;
};

class FinishedGamesDAO {
public:
    // The difficulties whose three-star games the trophies ask about (medium, hard,
    // bonus); only games there are resolved for them.
    static const std::vector<int32_t>& trophyDifficulties();
    // Bump when a rule, a resolver or what the summary keeps changes: every kept
    // summary is then built again from the games.
    static constexpr int32_t SUMMARY_RULES = 1;

    // The child's summary, built from the games (and kept) when there is none or it
    // was kept under other rules or in another time zone (its days are the zone's the
    // device is in, as the rules' own selects take them); none (after a log line) when
    // it cannot be read.
    static std::optional<UserSummary> summary(int64_t userId);
    // The summary taken in from games in storing order (what summary() builds).
    static void takeIn(UserSummary& summary, const FinishedGame& game);
    // Takes the game just ended into the kept summary inside the end's transaction
    // (after its end is stored); a summary that cannot take it in stays dropped and is
    // built again on the next read. Raises SQLException.
    static void onGameEnded(int64_t gameId, const std::optional<UserSummary>& before);
    // The kept summary of the game's child as it stood, or none (read it before the
    // end is stored). Raises SQLException.
    static std::optional<UserSummary> keptSummaryOfGame(int64_t gameId);
    // Stores the rank state of a full replay with the latest rank-counted game as its
    // mark; call inside the transaction that read the games. Raises SQLException.
    static void storeRankState(int64_t userId, const std::string& state);
    // The rank rules' fold of one ended game into their state text: none when it
    // cannot be taken in (another rule version, a text it cannot read).
    using RankFold = std::function<std::optional<std::string>(const std::string& state, const Game& game)>;
    static void setRankFold(RankFold fold);

    // The tables' triggers: any change to a finished game, its scores or its pauses
    // drops its child's kept summary (the game end keeps it up to date itself). Run
    // after the version scripts at every start; where a trigger was missing (a file
    // mended from a damaged one) every kept summary is dropped. Raises SQLException.
    static void prepareKeeping();
    // The version scripts' tables (made again at start where a newer version's file
    // lacks them: they hold nothing that cannot be built from the games).
    static constexpr const char* GAME_SUMMARY_TABLE =
        "CREATE TABLE IF NOT EXISTS game_summary (user_id INTEGER NOT NULL, game_number INTEGER NOT NULL, finished INTEGER NOT NULL, "
        "stars INTEGER, three_stars INTEGER NOT NULL, days TEXT NOT NULL, played_days TEXT NOT NULL, PRIMARY "
        "KEY(user_id, game_number))";
    static constexpr const char* USER_SUMMARY_TABLE =
        "CREATE TABLE IF NOT EXISTS user_summary (user_id INTEGER PRIMARY KEY, rules INTEGER NOT NULL, last_game_id INTEGER NOT "
        "NULL, in_a_row TEXT NOT NULL, rank_state TEXT, rank_end INTEGER, rank_id INTEGER NOT NULL DEFAULT 0)";

    // The games with an end time stored, in storing order; none (after a log line) when
    // they could not be read.
    static std::optional<std::vector<FinishedGame>> select(const User& user);
    // The games the rank rule of that version counts: start and end stored and not 0,
    // by end time, ties in storing order. Raises SQLException.
    static std::vector<ruv::Ref<Game>> selectRankGames(int64_t userId, int32_t rankScriptVersion);
    // The same games a page at a time (never a child's whole history in memory): `page`
    // gets each page, in order, and answers false to stop; no call when there is no
    // game. Call inside one transaction. Raises SQLException.
    static void selectRankGamePages(int64_t userId, int32_t rankScriptVersion,
                                    const std::function<bool(const std::vector<ruv::Ref<Game>>&)>& page);
    // The games a page holds at most (0: the default, 1000); tests make pages small.
    static void setPageSize(size_t games);
};

}  // namespace velmoria::model::db
