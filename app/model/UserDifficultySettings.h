/*
 * Carries one user's choice for one game as three plain numbers, with comparison and text form
 * left to ruv::Object because nothing is overridden here.
 */
#pragma once
// The difficulty a user chose for one game.

#include "engine/utils/Array.h"
#include "engine/utils/lang/Object.h"

#include <cstdint>

namespace velmoria::model {

class UserDifficultySettings : public ruv::Object {
public:
    UserDifficultySettings() = default;
    // Note the order: user first, unlike the fields.
    UserDifficultySettings(int64_t userId, int32_t gameNumber, int32_t gameDifficulty)
        : gameNumber(gameNumber), gameDifficulty(gameDifficulty), userId(userId) {}

    int32_t getGameNumber() const noexcept { return gameNumber; }
    void setGameNumber(int32_t v) noexcept { gameNumber = v; }
    int32_t getGameDifficulty() const noexcept { return gameDifficulty; }
    void setGameDifficulty(int32_t v) noexcept { gameDifficulty = v; }
    int64_t getUserId() const noexcept { return userId; }
    void setUserId(int64_t v) noexcept { userId = v; }

    // Initialisation follows this declaration order, not the constructor's parameters:
    // UserDifficultySettings(7, 3, 2) gives gameNumber 3, gameDifficulty 2 and userId 7.
    int32_t gameNumber = 0;
    int32_t gameDifficulty = 0;
    int64_t userId = 0;
};

using UserDifficultySettingsList = ruv::utils::Array<ruv::Ref<UserDifficultySettings>>;

}  // namespace velmoria::model
