/*
 * Tables and lookups over the twelve directions, resting on the enum's order: plain moves at
 * ordinals 0 to 3, slopes at 4 to 7, circle moves at 8 to 11. The name table, the choice per
 * difficulty and the ordinals read from map texts depend on that order, so moving a constant
 * changes what existing maps mean.
 */
#include "games/on_the_trail/map/controller/Direction.h"

#include "app/model/definitions/GameDifficulty.h"
#include "engine/utils/lang/Throwable.h"

#include <string>

namespace velmoria::games::on_the_trail::controller {

const std::array<Direction, DIRECTION_COUNT>& directionValues() noexcept {
    static const std::array<Direction, DIRECTION_COUNT> values{
        Direction::LEFT,           Direction::RIGHT,           Direction::UP,
        Direction::DOWN,           Direction::SLOPING_UP_LEFT, Direction::SLOPING_UP_RIGHT,
        Direction::SLOPING_DOWN_LEFT, Direction::SLOPING_DOWN_RIGHT, Direction::CIRCLE_UP_LEFT,
        Direction::CIRCLE_UP_RIGHT, Direction::CIRCLE_DOWN_LEFT, Direction::CIRCLE_DOWN_RIGHT};
    return values;
}

// The table is indexed by ordinal without a range check, so its entries must keep the enum's
// order; directionOf rejects numbers outside it.
const char16_t* directionName(Direction d) noexcept {
    static const char16_t* const names[DIRECTION_COUNT] = {
        u"LEFT",           u"RIGHT",           u"UP",
        u"DOWN",           u"SLOPING_UP_LEFT", u"SLOPING_UP_RIGHT",
        u"SLOPING_DOWN_LEFT", u"SLOPING_DOWN_RIGHT", u"CIRCLE_UP_LEFT",
        u"CIRCLE_UP_RIGHT", u"CIRCLE_DOWN_LEFT", u"CIRCLE_DOWN_RIGHT"};
    return names[ordinal(d)];
}

Direction directionOf(int32_t ordinal) {
    if (ordinal < 0 || ordinal >= DIRECTION_COUNT)
        throw ruv::ArgumentError(ruv::String(u"No direction with ordinal ") + ruv::String::fromUtf8(std::to_string(ordinal)));
    return static_cast<Direction>(ordinal);
}

// A circle move swaps left and right but keeps its up or down half: CIRCLE_UP_LEFT gives
// CIRCLE_UP_RIGHT, not CIRCLE_DOWN_RIGHT. Every other move is fully reversed. Applying it twice
// gives the first direction back.
Direction getOppositeDirection(Direction d) noexcept {
    switch (d) {
        case Direction::LEFT: return Direction::RIGHT;
        case Direction::RIGHT: return Direction::LEFT;
        case Direction::UP: return Direction::DOWN;
        case Direction::DOWN: return Direction::UP;
        case Direction::SLOPING_UP_LEFT: return Direction::SLOPING_DOWN_RIGHT;
        case Direction::SLOPING_DOWN_RIGHT: return Direction::SLOPING_UP_LEFT;
        case Direction::SLOPING_UP_RIGHT: return Direction::SLOPING_DOWN_LEFT;
        case Direction::SLOPING_DOWN_LEFT: return Direction::SLOPING_UP_RIGHT;
        case Direction::CIRCLE_UP_LEFT: return Direction::CIRCLE_UP_RIGHT;
        case Direction::CIRCLE_UP_RIGHT: return Direction::CIRCLE_UP_LEFT;
        case Direction::CIRCLE_DOWN_LEFT: return Direction::CIRCLE_DOWN_RIGHT;
        case Direction::CIRCLE_DOWN_RIGHT: return Direction::CIRCLE_DOWN_LEFT;
    }
    return d;
}

std::vector<Direction> getDirectionByDifficulty(const model::definitions::GameDifficulty* difficulty) {
    using model::definitions::GameDifficulty;
    // Difficulties are compared by address, so null and BONUS both keep this default. The count is
    // a prefix of the ordinal order: 4 stops before the slopes, 8 before the circle moves.
    size_t n = 4;
    if (difficulty == &GameDifficulty::MEDIUM) n = 8;
    else if (difficulty == &GameDifficulty::HARD) n = 12;
    const auto& all = directionValues();
    return std::vector<Direction>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n));
}

// Relies on the four circle moves staying last in the enum.
bool isCircle(Direction d) noexcept { return ordinal(d) >= ordinal(Direction::CIRCLE_UP_LEFT); }

}  // namespace velmoria::games::on_the_trail::controller
