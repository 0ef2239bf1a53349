/*
 * Holds the fixed tables of walls and furniture and the lookups that turn a click-map colour into
 * a table row. Colours are reused between rooms, so furniture lookups need the difficulty as well
 * as the colour. Difficulties are compared by address, which works because callers pass the shared
 * constants. A second kind of lookup combines the colour with a point to tell which wall lies
 * behind a piece. The order of the furniture rows matters, since one lookup cuts the list by fixed
 * index ranges.
 */
#include "games/protocol/model/gameprotocol/FurnitureType.h"

#include "app/model/definitions/GameDifficulty.h"

namespace velmoria::games::protocol {

using ruv::graphics::Color;

// Compares addresses, so a copy of a difficulty would match nothing. The result points into the
// wall itself and must not be deleted; check it for null before use.
const EdgePoints* WallType::getEdgePointsByDifficulty(const GameDifficulty& difficulty) const {
    if (&difficulty == &GameDifficulty::MEDIUM) return &medium_;
    if (&difficulty == &GameDifficulty::BONUS) return &bonus_;
    return nullptr;
}

// Needs no difficulty, since the walls have the same colours in every room.
const WallType* WallType::getWallTypeByColor(const Color& color) {
    for (const WallType* w : values())
        if (w->wallColor_.equals(color)) return w;
    return nullptr;
}

// Reads the difficulty stored in each row, so unlike getFurnitureByDifficulty it does not depend
// on the range constants.
std::vector<const FurnitureType*> FurnitureType::getFurnitureTypesByDifficulty(const GameDifficulty& difficulty) {
    std::vector<const FurnitureType*> out;
    for (const FurnitureType* f : values())
        if (f->difficulty_ == &difficulty) out.push_back(f);
    return out;
}

// Cuts the rows out by index instead of testing each one. This is right only while the rows of a
// difficulty stand together and the range constants match their positions.
std::optional<std::vector<const FurnitureType*>> FurnitureType::getFurnitureByDifficulty(
    const GameDifficulty& difficulty) {
    if (&difficulty == &GameDifficulty::EASY) return std::nullopt;
    // BONUS is the starting value, so a difficulty that matches none of the tests ends up with its
    // rows.
    int32_t from = BONUS_RANGE_MIN, to = BONUS_RANGE_MAX;
    if (&difficulty == &GameDifficulty::MEDIUM) {
        from = MEDIUM_RANGE_MIN;
        to = MEDIUM_RANGE_MAX;
    } else if (&difficulty == &GameDifficulty::HARD) {
        from = HARD_RANGE_MIN;
        to = HARD_RANGE_MAX;
    }
    const auto& all = values();
    // The end index is exclusive: HARD takes 6 to 14, which is the eight rows with indexes 6 to
    // 13.
    return std::vector<const FurnitureType*>(all.begin() + from, all.begin() + to);
}

// Without the difficulty test the first row of that colour would win: 0x5900B3FF stands for the
// big left shelf on MEDIUM, HARD and BONUS alike, and the MEDIUM row comes first. Within one
// difficulty no colour occurs twice, so at most one row fits. Null means the colour is no
// furniture of that room.
const FurnitureType* FurnitureType::getFurnitureTypeByColor(const Color& color, const GameDifficulty& difficulty) {
    for (const FurnitureType* f : values())
        if (f->difficulty_ == &difficulty && f->colorInMap_.equals(color)) return f;
    return nullptr;
}

// Only some tables qualify. 0x004466FF is the small table in both rooms, yet it gives true on
// BONUS and false on HARD; the round table of BONUS gives false too.
bool FurnitureType::canPutObjectUnderFurnitures(const Color& color, const GameDifficulty& difficulty) {
    if (&difficulty == &GameDifficulty::BONUS)
        return color.equals(BONUS_BIG_TABLE.colorInMap_) || color.equals(BONUS_SMALL_TABLE.colorInMap_);
    if (&difficulty == &GameDifficulty::HARD) return color.equals(HARD_BIG_TABLE.colorInMap_);
    return false;
}

// The colour names the piece but not the wall behind the touched point, so the point's x is
// compared with the corner between two walls. The point must use the same origin and units as
// width and height. Null means the colour is not in the lists below or the difficulty has no wall
// corners.
const WallType* FurnitureType::getFurnitureWallByColor(const Color& color, const ruv::math::Vector2& point,
                                                       float width, float height, const GameDifficulty& difficulty) {
    std::vector<const FurnitureType*> left, right;
    // The lists differ by room: on MEDIUM the chests of drawers count as well, on BONUS only the
    // shelves do.
    if (&difficulty == &GameDifficulty::MEDIUM) {
        left = {&MEDIUM_BIG_SHELF_LEFT, &MEDIUM_CHEST_OF_DRAWERS_LEFT, &MEDIUM_SMALL_SHELF_LEFT};
        right = {&MEDIUM_BIG_SHELF_RIGHT, &MEDIUM_CHEST_OF_DRAWERS_RIGHT, &MEDIUM_SMALL_SHELF_RIGHT};
    } else if (&difficulty == &GameDifficulty::BONUS) {
        left = {&BONUS_BIG_SHELF_LEFT, &BONUS_SMALL_SHELF_LEFT};
        right = {&BONUS_BIG_SHELF_RIGHT, &BONUS_SMALL_SHELF_RIGHT};
    } else {
        // Leaving here also protects the code below, which uses the corner pointers without a null
        // test; they exist only for MEDIUM and BONUS.
        return nullptr;
    }
    auto has = [&](const std::vector<const FurnitureType*>& list) {
        for (const FurnitureType* f : list)
            if (f->colorInMap_.equals(color)) return true;
        return false;
    };
    if (has(left)) {
        // The corner is the right top of the left wall, at 0.353 of the width. With a width of
        // 1000 that is x = 353: a point at 300 is on the left wall, one at 400 on the middle wall.
        // A point exactly on the corner counts as left.
        const float x = WallType::LEFT_WALL.getEdgePointsByDifficulty(difficulty)->getrTPoint(width, height).x;
        return x >= point.x ? &WallType::LEFT_WALL : &WallType::MIDDLE_WALL;
    }
    if (has(right)) {
        // The mirrored case, with the left top of the right wall at 0.65 of the width: for 1000
        // that is 650, so 700 is on the right wall and 600 on the middle wall. The corner itself
        // counts as right.
        const float x = WallType::RIGHT_WALL.getEdgePointsByDifficulty(difficulty)->getlTPoint(width, height).x;
        return x <= point.x ? &WallType::RIGHT_WALL : &WallType::MIDDLE_WALL;
    }
    return nullptr;
}

// Walls first: the furniture rows point at them.
const WallType WallType::LEFT_WALL{u"LEFT_WALL", 0xFF0000FFu, EdgePoints(Ratio{0.018f, 0.709f}, Ratio{0.018f, 0.31f}, Ratio{0.353f, 0.98f}, Ratio{0.354f, 0.586f}), EdgePoints(Ratio{0.018f, 0.709f}, Ratio{0.018f, 0.49f}, Ratio{0.353f, 0.98f}, Ratio{0.354f, 0.775f})};
// Its left corners repeat the right corners of LEFT_WALL and its right corners the left ones of
// RIGHT_WALL, for both difficulties. Change shared corners together, or the walls gap or overlap.
const WallType WallType::MIDDLE_WALL{u"MIDDLE_WALL", 0xFF00FFFFu, EdgePoints(Ratio{0.353f, 0.98f}, Ratio{0.354f, 0.586f}, Ratio{0.65f, 0.98f}, Ratio{0.65f, 0.586f}), EdgePoints(Ratio{0.353f, 0.98f}, Ratio{0.354f, 0.775f}, Ratio{0.65f, 0.98f}, Ratio{0.65f, 0.775f})};
// Between the MEDIUM and the BONUS set only the lower corners differ, as with the other two walls:
// the BONUS ones lie higher.
const WallType WallType::RIGHT_WALL{u"RIGHT_WALL", 0x00FFFFFFu, EdgePoints(Ratio{0.65f, 0.98f}, Ratio{0.65f, 0.586f}, Ratio{0.98f, 0.709f}, Ratio{0.98f, 0.31f}), EdgePoints(Ratio{0.65f, 0.98f}, Ratio{0.65f, 0.775f}, Ratio{0.98f, 0.709f}, Ratio{0.98f, 0.49f})};

// The furniture, in ordinal order.
const FurnitureType FurnitureType::MEDIUM_BIG_SHELF_LEFT{u"MEDIUM_BIG_SHELF_LEFT", GameDifficulty::MEDIUM, u"gfx/furniture/big_shelf_left", u"game_protocol_furniture_shelf", RoomPosition::WALL, &WallType::LEFT_WALL, Ratio{0.14f, 0.64f}, Ratio{0.82f, 0.802f}, Ratio{0.5f, 0.52f}, 0x5900B3FFu};
// After the wall come the position, middle and fix ratios, then the click-map colour. The three
// ratios have the same type, so swapping them still compiles.
const FurnitureType FurnitureType::MEDIUM_BIG_SHELF_RIGHT{u"MEDIUM_BIG_SHELF_RIGHT", GameDifficulty::MEDIUM, u"gfx/furniture/big_shelf_right", u"game_protocol_furniture_shelf", RoomPosition::WALL, &WallType::RIGHT_WALL, Ratio{0.62f, 0.66f}, Ratio{0.15f, 0.76f}, Ratio{0.5f, 0.52f}, 0xFF6600FFu};
const FurnitureType FurnitureType::MEDIUM_CHEST_OF_DRAWERS_LEFT{u"MEDIUM_CHEST_OF_DRAWERS_LEFT", GameDifficulty::MEDIUM, u"gfx/furniture/chest_of_drawers_left", u"game_protocol_furniture_chest_of_drawers", RoomPosition::FLOOR, &WallType::LEFT_WALL, Ratio{0.05f, 0.3f}, Ratio{0.89f, 0.201f}, Ratio{0.5f, 0.82f}, 0x996600FFu};
const FurnitureType FurnitureType::MEDIUM_CHEST_OF_DRAWERS_RIGHT{u"MEDIUM_CHEST_OF_DRAWERS_RIGHT", GameDifficulty::MEDIUM, u"gfx/furniture/chest_of_drawers_right", u"game_protocol_furniture_chest_of_drawers", RoomPosition::FLOOR, &WallType::RIGHT_WALL, Ratio{0.825f, 0.27f}, Ratio{0.12f, 0.228f}, Ratio{0.5f, 0.82f}, 0x7F0000FFu};
const FurnitureType FurnitureType::MEDIUM_SMALL_SHELF_LEFT{u"MEDIUM_SMALL_SHELF_LEFT", GameDifficulty::MEDIUM, u"gfx/furniture/small_shelf_left", u"game_protocol_furniture_shelf", RoomPosition::WALL, &WallType::LEFT_WALL, Ratio{0.22f, 0.52f}, Ratio{0.76f, 0.74f}, Ratio{0.5f, 0.54f}, 0x003300FFu};
const FurnitureType FurnitureType::MEDIUM_SMALL_SHELF_RIGHT{u"MEDIUM_SMALL_SHELF_RIGHT", GameDifficulty::MEDIUM, u"gfx/furniture/small_shelf_right", u"game_protocol_furniture_shelf", RoomPosition::WALL, &WallType::RIGHT_WALL, Ratio{0.62f, 0.55f}, Ratio{0.267f, 0.598f}, Ratio{0.5f, 0.52f}, 0x5C5C8AFFu};
// The HARD rows start here, at index 6. They reuse pictures of the MEDIUM rows but have their own
// ratios, so a change to one row does not carry over to the other.
const FurnitureType FurnitureType::HARD_BIG_SHELF_LEFT{u"HARD_BIG_SHELF_LEFT", GameDifficulty::HARD, u"gfx/furniture/big_shelf_left", u"game_protocol_furniture_shelf", RoomPosition::WALL, &WallType::LEFT_WALL, Ratio{0.026f, 0.578f}, Ratio{0.29f, 0.064f}, Ratio{0.55f, 0.56f}, 0x5900B3FFu};
const FurnitureType FurnitureType::HARD_BIG_SHELF_RIGHT{u"HARD_BIG_SHELF_RIGHT", GameDifficulty::HARD, u"gfx/furniture/big_shelf_right", u"game_protocol_furniture_shelf", RoomPosition::WALL, &WallType::RIGHT_WALL, Ratio{0.585f, 0.694f}, Ratio{0.714f, 0.123f}, Ratio{0.5f, 0.55f}, 0xFF6600FFu};
// Tables stand free in the room, so they have no wall and code reading the orientation must expect
// null.
const FurnitureType FurnitureType::HARD_BIG_TABLE{u"HARD_BIG_TABLE", GameDifficulty::HARD, u"gfx/furniture/big_table", u"game_protocol_furniture_table_b", RoomPosition::FLOOR, nullptr, Ratio{0.141f, 0.118f}, Ratio{0.546f, 0.05f}, Ratio{0.48f, 0.75f}, 0x000080FFu};
// Uses the chest of drawers picture but the cabinet text, unlike the MEDIUM row with the same
// picture.
const FurnitureType FurnitureType::HARD_CHEST_OF_DRAWERS_LEFT{u"HARD_CHEST_OF_DRAWERS_LEFT", GameDifficulty::HARD, u"gfx/furniture/chest_of_drawers_left", u"game_protocol_furniture_cabinet", RoomPosition::FLOOR, &WallType::LEFT_WALL, Ratio{0.268f, 0.481f}, Ratio{0.937f, 0.204f}, Ratio{0.52f, 0.83f}, 0x996600FFu};
const FurnitureType FurnitureType::HARD_CHEST_OF_DRAWERS_RIGHT{u"HARD_CHEST_OF_DRAWERS_RIGHT", GameDifficulty::HARD, u"gfx/furniture/chest_of_drawers_right", u"game_protocol_furniture_cabinet", RoomPosition::FLOOR, &WallType::RIGHT_WALL, Ratio{0.723f, 0.384f}, Ratio{0.082f, 0.215f}, Ratio{0.5f, 0.81f}, 0x7F0000FFu};
const FurnitureType FurnitureType::HARD_SMALL_SHELF_LEFT{u"HARD_SMALL_SHELF_LEFT", GameDifficulty::HARD, u"gfx/furniture/small_shelf_left", u"game_protocol_furniture_shelf", RoomPosition::WALL, &WallType::LEFT_WALL, Ratio{0.047f, 0.452f}, Ratio{0.327f, 0.107f}, Ratio{0.52f, 0.54f}, 0x003300FFu};
const FurnitureType FurnitureType::HARD_SMALL_SHELF_RIGHT{u"HARD_SMALL_SHELF_RIGHT", GameDifficulty::HARD, u"gfx/furniture/small_shelf_right", u"game_protocol_furniture_shelf", RoomPosition::WALL, &WallType::RIGHT_WALL, Ratio{0.841f, 0.607f}, Ratio{0.667f, 0.097f}, Ratio{0.54f, 0.52f}, 0x5C5C8AFFu};
const FurnitureType FurnitureType::HARD_SMALL_TABLE{u"HARD_SMALL_TABLE", GameDifficulty::HARD, u"gfx/furniture/small_table", u"game_protocol_furniture_table_s", RoomPosition::FLOOR, nullptr, Ratio{0.5f, 0.483f}, Ratio{0.562f, 0.065f}, Ratio{0.5f, 0.8f}, 0x004466FFu};
// The BONUS rows start here, at index 14.
const FurnitureType FurnitureType::BONUS_BIG_SHELF_LEFT{u"BONUS_BIG_SHELF_LEFT", GameDifficulty::BONUS, u"gfx/furniture/big_shelf_left", u"game_protocol_furniture_shelf", RoomPosition::WALL, &WallType::LEFT_WALL, Ratio{0.2106f, 0.7402f}, Ratio{0.29f, 0.064f}, Ratio{0.55f, 0.56f}, 0x5900B3FFu};
const FurnitureType FurnitureType::BONUS_BIG_SHELF_RIGHT{u"BONUS_BIG_SHELF_RIGHT", GameDifficulty::BONUS, u"gfx/furniture/big_shelf_right", u"game_protocol_furniture_shelf", RoomPosition::WALL, &WallType::RIGHT_WALL, Ratio{0.5909f, 0.7402f}, Ratio{0.714f, 0.123f}, Ratio{0.5f, 0.55f}, 0xFF6600FFu};
const FurnitureType FurnitureType::BONUS_BIG_TABLE{u"BONUS_BIG_TABLE", GameDifficulty::BONUS, u"gfx/furniture/big_table", u"game_protocol_furniture_table_b", RoomPosition::FLOOR, nullptr, Ratio{0.5258f, 0.0268f}, Ratio{0.41f, 0.1f}, Ratio{0.6f, 0.76f}, 0x000080FFu};
// Has the colour that marks the left chest of drawers on MEDIUM and HARD; the BONUS chest below
// therefore needs a different one.
const FurnitureType FurnitureType::BONUS_CABINET_LEFT{u"BONUS_CABINET_LEFT", GameDifficulty::BONUS, u"gfx/furniture/cabinet_left", u"game_protocol_furniture_cabinet", RoomPosition::FLOOR, &WallType::LEFT_WALL, Ratio{0.2636f, 0.4784f}, Ratio{0.94f, 0.24f}, Ratio{0.6f, 0.84f}, 0x996600FFu};
const FurnitureType FurnitureType::BONUS_CHEST_OF_DRAWERS_LEFT{u"BONUS_CHEST_OF_DRAWERS_LEFT", GameDifficulty::BONUS, u"gfx/furniture/chest_of_drawers_left", u"game_protocol_furniture_chest_of_drawers", RoomPosition::FLOOR, &WallType::LEFT_WALL, Ratio{0.0182f, 0.2619f}, Ratio{0.97f, 0.29f}, Ratio{0.35f, 0.72f}, 0x009965FFu};
const FurnitureType FurnitureType::BONUS_CHEST_OF_DRAWERS_RIGHT{u"BONUS_CHEST_OF_DRAWERS_RIGHT", GameDifficulty::BONUS, u"gfx/furniture/chest_of_drawers_right", u"game_protocol_furniture_chest_of_drawers", RoomPosition::FLOOR, &WallType::RIGHT_WALL, Ratio{0.6909f, 0.3278f}, Ratio{0.034f, 0.29f}, Ratio{0.48f, 0.8f}, 0x570061FFu};
const FurnitureType FurnitureType::BONUS_CABINET_RIGHT{u"BONUS_CABINET_RIGHT", GameDifficulty::BONUS, u"gfx/furniture/cabinet_right", u"game_protocol_furniture_cabinet", RoomPosition::FLOOR, &WallType::RIGHT_WALL, Ratio{0.8576f, 0.2887f}, Ratio{0.05f, 0.24f}, Ratio{0.5f, 0.82f}, 0x7F0000FFu};
// The only table colour not used on HARD.
const FurnitureType FurnitureType::BONUS_ROUND_TABLE{u"BONUS_ROUND_TABLE", GameDifficulty::BONUS, u"gfx/furniture/round_table", u"game_protocol_furniture_table_s", RoomPosition::FLOOR, nullptr, Ratio{0.4394f, 0.4845f}, Ratio{0.52f, 0.02f}, Ratio{0.42f, 0.78f}, 0x212022FFu};
const FurnitureType FurnitureType::BONUS_SMALL_SHELF_LEFT{u"BONUS_SMALL_SHELF_LEFT", GameDifficulty::BONUS, u"gfx/furniture/small_shelf_left", u"game_protocol_furniture_shelf", RoomPosition::WALL, &WallType::LEFT_WALL, Ratio{0.1152f, 0.6598f}, Ratio{0.327f, 0.107f}, Ratio{0.54f, 0.52f}, 0x003300FFu};
const FurnitureType FurnitureType::BONUS_SMALL_SHELF_RIGHT{u"BONUS_SMALL_SHELF_RIGHT", GameDifficulty::BONUS, u"gfx/furniture/small_shelf_right", u"game_protocol_furniture_shelf", RoomPosition::WALL, &WallType::RIGHT_WALL, Ratio{0.8379f, 0.6144f}, Ratio{0.667f, 0.097f}, Ratio{0.54f, 0.52f}, 0x5C5C8AFFu};
// The last row, at index 24. A row added after it needs a larger BONUS_RANGE_MAX, and one inserted
// earlier shifts every range behind it.
const FurnitureType FurnitureType::BONUS_SMALL_TABLE{u"BONUS_SMALL_TABLE", GameDifficulty::BONUS, u"gfx/furniture/small_table", u"game_protocol_furniture_table_s", RoomPosition::FLOOR, nullptr, Ratio{0.1742f, 0.2268f}, Ratio{0.5f, 0.06f}, Ratio{0.45f, 0.74f}, 0x004466FFu};

}  // namespace velmoria::games::protocol
