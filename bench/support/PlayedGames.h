#pragma once
// A child's finished games made through the DAO, as the benchmarks of growing histories
// store them: every game, difficulty and result in turn, ten minutes apart from `start`
// (about 140 a day), each with the example scores of its result.

#include "app/model/User.h"
#include "app/model/db/GameDAO.h"
#include "app/model/definitions/DifficultyDefinition.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"

#include <cstdint>

namespace velmoria::bench {

inline void playGames(const ruv::Ref<model::User>& user, int games, int64_t start) {
    using model::db::GameDAO;
    using model::definitions::GameDefinition;
    using model::definitions::GameDifficulty;
    using model::definitions::GameResultDefinition;
    for (int i = 0; i < games; ++i) {
        const GameDefinition& game = *GameDefinition::values()[static_cast<size_t>(i % 13)];
        const GameDifficulty& difficulty = *GameDifficulty::values()[static_cast<size_t>(1 + i % 4)];
        const auto& stars = *GameResultDefinition::values()[static_cast<size_t>((i / 13) % 4)];
        auto g = GameDAO::createGame(user, difficulty, game, i, 0);
        const int64_t t = start + int64_t(i) * 600000;
        GameDAO::startGame(*g, t);
        GameDAO::endGame(*g, t + 300000);
        auto* dd = model::definitions::DifficultyDefinition::getDifficultyDefinitionForDifficultyNumber(
            difficulty.getDifficultyNumber());
        auto example = game.getCurrentGameScoreResolver()->getExampleScoreForGameResult(dd, &stars);
        model::db::GameScoreDAO::batchInsertGameScore(g->getId(), example.get());
    }
}

}  // namespace velmoria::bench
