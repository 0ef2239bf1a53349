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
#include <optional>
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

class FinishedGamesDAO {
public:
    // The games with an end time stored, in storing order; none (after a log line) when
    // they could not be read.
    static std::optional<std::vector<FinishedGame>> select(const User& user);
    // The games the rank rule of that version counts: start and end stored and not 0,
    // by end time, ties in storing order. Raises SQLException.
    static std::vector<ruv::Ref<Game>> selectRankGames(int64_t userId, int32_t rankScriptVersion);
};

}  // namespace velmoria::model::db
