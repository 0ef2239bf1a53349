/*
 * Finds difficulty rows by scanning values(), so a game's stored number becomes a shared row
 * pointer.
 */
#include "app/model/definitions/GameDifficulty.h"

#include "app/model/Game.h"

namespace velmoria::model::definitions {

std::vector<const GameDifficulty*> GameDifficulty::getVisibleGameDifficultyList() {
    std::vector<const GameDifficulty*> list;
    for (const GameDifficulty* d : values())
        if (d->isVisible()) list.push_back(d);
    return list;
}

const GameDifficulty* GameDifficulty::getGameDifficultyForDifficultyNumber(int32_t number) {
    for (const GameDifficulty* d : values())
        if (d->getDifficultyNumber() == number) return d;
    return nullptr;
}

const GameDifficulty* GameDifficulty::getByGame(const Game& game) {
    // A game holding 3 gives HARD and one holding 7 gives null, so check the result before
    // dereferencing it.
    return getGameDifficultyForDifficultyNumber(game.getGameDifficulty());
}

}  // namespace velmoria::model::definitions
