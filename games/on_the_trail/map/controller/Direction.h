#pragma once
// The twelve moves a trail figure can make from a crossroad; the ordinal is stored in
// the map texts.

#include <array>
#include <cstdint>
#include <vector>

namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::on_the_trail::controller {

enum class Direction : int8_t {
    LEFT,
    RIGHT,
    UP,
    DOWN,
    SLOPING_UP_LEFT,
    SLOPING_UP_RIGHT,
    SLOPING_DOWN_LEFT,
    SLOPING_DOWN_RIGHT,
    CIRCLE_UP_LEFT,
    CIRCLE_UP_RIGHT,
    CIRCLE_DOWN_LEFT,
    CIRCLE_DOWN_RIGHT,
};

inline constexpr int32_t DIRECTION_COUNT = 12;

const std::array<Direction, DIRECTION_COUNT>& directionValues() noexcept;
const char16_t* directionName(Direction d) noexcept;
inline int32_t ordinal(Direction d) noexcept { return static_cast<int32_t>(d); }
// ArgumentError for an ordinal outside 0..11.
Direction directionOf(int32_t ordinal);
Direction getOppositeDirection(Direction d) noexcept;
// A new list: the first 8 for MEDIUM, 12 for HARD, 4 for every other difficulty.
std::vector<Direction> getDirectionByDifficulty(const model::definitions::GameDifficulty* difficulty);
bool isCircle(Direction d) noexcept;

}  // namespace velmoria::games::on_the_trail::controller
