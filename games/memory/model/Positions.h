#pragma once
// The kinds of room spot a memory object needs, with the most objects of each kind a room
// of each difficulty holds, and the rooms' spots themselves.

#include "app/framework/random/UnseededRandom.h"
#include "engine/utils/lang/Enum.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::memory {

using model::definitions::GameDifficulty;

// The game's unseeded draws (room spots, the card strip): entropy by default, tests fix it.
struct MemoryDraws;
using MemoryRandom = framework::UnseededRandom<MemoryDraws>;

class PositionPlacement : public ruv::Enum<PositionPlacement> {
public:
    static const PositionPlacement FREE, FIXED, LEFT_WALL, RIGHT_WALL, BIG_OBJECT, SPECIAL, ON_THE_SHELF;

    // 0 with a logged error for a difficulty without counts (the tutorial).
    int32_t getMaxForDifficulty(const GameDifficulty& difficulty) const;
    // 0 with a logged error for a row that is none.
    static int32_t getMaximum(const PositionPlacement* placement, const GameDifficulty& difficulty);

private:
    PositionPlacement(const char16_t* name, int32_t maxEasy, int32_t maxMedium, int32_t maxHard, int32_t maxBonus)
        : Enum(name), maxEasy_(maxEasy), maxMedium_(maxMedium), maxHard_(maxHard), maxBonus_(maxBonus) {}
    int32_t maxEasy_, maxMedium_, maxHard_, maxBonus_;
};

class Positions : public ruv::Enum<Positions> {
public:
    static const Positions EASY_ONE, EASY_TWO, EASY_THREE, EASY_FOUR, EASY_FIVE, EASY_SIX, EASY_SEVEN, EASY_EIGHT,
        EASY_NINE, EASY_TEN, EASY_ELEVEN, EASY_TWELVE, EASY_LEFT_WALL_1, EASY_LEFT_WALL_2, EASY_LEFT_WALL_3,
        EASY_LEFT_WALL_4, EASY_RIGHT_WALL_1, EASY_SPECIAL_1, EASY_SPECIAL_2, EASY_ON_THE_SHELF;
    static const Positions MEDIUM_ONE, MEDIUM_TWO, MEDIUM_THREE, MEDIUM_FOUR, MEDIUM_FIVE, MEDIUM_SIX, MEDIUM_SEVEN,
        MEDIUM_EIGHT, MEDIUM_NINE, MEDIUM_TEN, MEDIUM_ELEVEN, MEDIUM_TWELVE, MEDIUM_THIRTEEN, MEDIUM_FOURTEEN,
        MEDIUM_FIVETEEN, MEDIUM_SIXNTEEN, MEDIUM_LEFT_WALL_1, MEDIUM_LEFT_WALL_2, MEDIUM_LEFT_WALL_3,
        MEDIUM_RIGHT_WALL_3;
    static const Positions HARD_ONE, HARD_TWO, HARD_THREE, HARD_FOUR, HARD_FIVE, HARD_SIX, HARD_SEVEN, HARD_EIGHT,
        HARD_NINE, HARD_TEN, HARD_ELEVEN, HARD_TWELVE, HARD_THIRTEEN, HARD_FOURTEEN, HARD_FIVETEEN, HARD_SIXTEEN,
        HARD_SEVENTEEN, HARD_LEFT_WALL, HARD_RIGHT_WALL;
    static const Positions BONUS_ONE, BONUS_TWO, BONUS_THREE, BONUS_FOUR, BONUS_FIVE, BONUS_SIX, BONUS_SEVEN,
        BONUS_EIGHT, BONUS_NINE, BONUS_TEN, BONUS_ELEVEN, BONUS_TWELVE, BONUS_LEFT_WALL_1, BONUS_LEFT_WALL_2,
        BONUS_LEFT_WALL_3, BONUS_RIGHT_WALL, BONUS_BIG_OBJECT_1, BONUS_BIG_OBJECT_2;

    int32_t getX() const noexcept { return x_; }
    int32_t getY() const noexcept { return y_; }
    const GameDifficulty& getGameDifficulty() const noexcept { return *gameDifficulty_; }
    const PositionPlacement& getPlacement() const noexcept { return *placement_; }

    // A new list of the room's spots of that kind in an order drawn from MemoryRandom.
    static std::vector<const Positions*> getListOfShuffledPositions(const GameDifficulty& difficulty,
                                                                    const PositionPlacement& placement);

private:
    Positions(const char16_t* name, int32_t x, int32_t y, const GameDifficulty& difficulty,
              const PositionPlacement& placement)
        : Enum(name), x_(x), y_(y), gameDifficulty_(&difficulty), placement_(&placement) {}
    int32_t x_, y_;
    const GameDifficulty* gameDifficulty_;
    const PositionPlacement* placement_;
};

}  // namespace velmoria::games::memory
