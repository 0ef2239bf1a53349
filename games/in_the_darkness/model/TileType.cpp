/*
 * Holds the table of room kinds and the searches over it: by picture and turn, by exact doors, and
 * by partial door rules with a random pick. The searches walk the rows in declaration order. That
 * order decides which row a random index selects, so moving rows changes the floors built from the
 * same random sequence.
 */
#include "games/in_the_darkness/model/TileType.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace velmoria::in_the_darkness {

namespace {
const char16_t* const T0 = u"gfx/tiles/tile0";
const char16_t* const T1 = u"gfx/tiles/tile1";
const char16_t* const T2I = u"gfx/tiles/tile2I";
const char16_t* const T2L = u"gfx/tiles/tile2L";
const char16_t* const T3 = u"gfx/tiles/tile3";
const char16_t* const T4 = u"gfx/tiles/tile4";

const char16_t* ruleText(std::optional<bool> v) { return !v ? u"null" : *v ? u"true" : u"false"; }
// An unset rule accepts both values.
bool meets(std::optional<bool> rule, bool value) { return !rule || *rule == value; }
}  // namespace

// The flags run top, right, bottom, left. One more quarter turn moves each door one side
// clockwise: TILE_1D (0) opens left, TILE_1A (1) top, TILE_1B (2) right, TILE_1C (3) bottom. A row
// whose turn and flags disagree would show doors where the player cannot walk.
const TileType TileType::TILE_0{u"TILE_0", T0, 0, false, false, false, false};
const TileType TileType::TILE_1A{u"TILE_1A", T1, 1, true, false, false, false};
const TileType TileType::TILE_1B{u"TILE_1B", T1, 2, false, true, false, false};
const TileType TileType::TILE_1C{u"TILE_1C", T1, 3, false, false, true, false};
const TileType TileType::TILE_1D{u"TILE_1D", T1, 0, false, false, false, true};
const TileType TileType::TILE_2IV{u"TILE_2IV", T2I, 1, true, false, true, false};
const TileType TileType::TILE_2IH{u"TILE_2IH", T2I, 0, false, true, false, true};
const TileType TileType::TILE_2LA{u"TILE_2LA", T2L, 1, true, true, false, false};
const TileType TileType::TILE_2LB{u"TILE_2LB", T2L, 2, false, true, true, false};
const TileType TileType::TILE_2LC{u"TILE_2LC", T2L, 3, false, false, true, true};
const TileType TileType::TILE_2LD{u"TILE_2LD", T2L, 0, true, false, false, true};
const TileType TileType::TILE_3A{u"TILE_3A", T3, 3, true, true, true, false};
const TileType TileType::TILE_3B{u"TILE_3B", T3, 0, false, true, true, true};
const TileType TileType::TILE_3C{u"TILE_3C", T3, 1, true, false, true, true};
const TileType TileType::TILE_3D{u"TILE_3D", T3, 2, true, true, false, true};
const TileType TileType::TILE_4{u"TILE_4", T4, 0, true, true, true, true};

const std::vector<const TileType*>& TileType::WALLS() {
    // Built on the first call and then shared, so callers get a reference that stays valid.
    static const std::vector<const TileType*> walls{&TILE_0};
    return walls;
}

const std::vector<const TileType*>& TileType::END_TILES() {
    static const std::vector<const TileType*> ends{&TILE_1A, &TILE_1B, &TILE_1C, &TILE_1D};
    return ends;
}

bool TileType::isEndTile() const noexcept {
    const auto& ends = END_TILES();
    return std::find(ends.begin(), ends.end(), this) != ends.end();
}

const TileType* TileType::getTileTypeForTextureAndRotation(const char16_t* texture, int32_t rotation) {
    // Compares the text and not the pointer, so a path from elsewhere also matches. The texture
    // must not be null.
    std::u16string_view wanted(texture);
    for (const TileType* t : values())
        if (t->rotation_ == rotation && wanted == t->texture_) return t;
    return nullptr;
}

const TileType* TileType::getSwipedTileType(const TileType& type) {
    // TILE_3A has turn 3, and (3 + 2) % 4 = 1 gives TILE_3C. TILE_2IV would need turn 3, which its
    // texture lacks, so the result is null; TILE_0 and TILE_4 give null too.
    return getTileTypeForTextureAndRotation(type.texture_, (type.rotation_ + 2) % MAX_ROTATION);
}

const TileType& TileType::getTileTypeForDoors(bool top, bool right, bool bottom, bool left) {
    for (const TileType* t : values())
        if (t->top_ == top && t->right_ == right && t->bottom_ == bottom && t->left_ == left) return *t;
    throw ruv::StateError(ruv::String(u"No tile kind for these doors"));  // unreachable: all 16 exist
}

const TileType& TileType::getRandomTileTypeForAvailableDoors(std::optional<bool> top, std::optional<bool> right,
                                                             std::optional<bool> bottom, std::optional<bool> left,
                                                             std::optional<bool> walkThrough,
                                                             framework::VelmoriaRandom& random) {
    // At most sixteen candidates: a fixed array keeps the floor builder free of allocations.
    const TileType* candidates[16];
    // Each row is added at most once, so the sixteen rows just fit; a seventeenth would need a
    // larger array.
    int32_t count = 0;
    for (const TileType* t : values())
        if (meets(top, t->top_) && meets(right, t->right_) && meets(bottom, t->bottom_) && meets(left, t->left_) &&
            meets(walkThrough, t->walkThrough_))
            candidates[count++] = t;
    // Happens when rules contradict each other, such as a top door only together with walkThrough
    // true, which needs two doors. The test also keeps a bound of zero away from nextInt.
    if (count == 0)
        throw ruv::StateError(ruv::String(u"Cannot generate random tile for rule [") + ruleText(top) + u", " +
                              ruleText(right) + u", " + ruleText(bottom) + u", " + ruleText(left) + u", " +
                              ruleText(walkThrough) + u"]");
    // A single candidate still costs one draw. Top true, right and bottom false, left open and
    // walkThrough true leaves just TILE_2LD, the room with top and left doors.
    return *candidates[random.nextInt(count)];
}

}  // namespace velmoria::in_the_darkness
