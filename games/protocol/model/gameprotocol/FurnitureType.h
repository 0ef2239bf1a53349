/*
 * Declares two closed sets of constants, walls and furniture, that the room's click map is decoded
 * with. A furniture row points at its wall and its difficulty, while a wall carries its corners
 * for two difficulties. Colour lookups return pointers to these shared constants, or null when
 * nothing fits, so results can be compared by address and are never owned by the caller.
 */
#pragma once
// The furniture of the four rooms and the three walls, each with its click-map colour.

#include "games/protocol/model/gameprotocol/EdgePoints.h"
#include "engine/graphics/Color.h"
#include "engine/utils/lang/Enum.h"

#include <optional>
#include <vector>

namespace velmoria::model::definitions {
// A forward declaration is enough, as only references and pointers to it are used here.
class GameDifficulty;
}

namespace velmoria::games::protocol {

using model::definitions::GameDifficulty;

// The private constructor keeps the set closed, so comparing addresses is enough to tell walls
// apart.
class WallType : public ruv::Enum<WallType>, public TypeObjectDescriptor {
public:
    static const WallType LEFT_WALL, MIDDLE_WALL, RIGHT_WALL;

    const ruv::graphics::Color& getWallColor() const noexcept { return wallColor_; }
    // The wall's corners in the room of that difficulty; none but on MEDIUM and BONUS.
    const EdgePoints* getEdgePointsByDifficulty(const GameDifficulty& difficulty) const;
    // The first wall of that colour (all four channels), or none.
    static const WallType* getWallTypeByColor(const ruv::graphics::Color& color);

    // Walls and furniture are numbered separately, so this number identifies a constant only
    // together with its kind.
    int32_t getOriginType() const override { return ordinal(); }
    const ruv::String& getTypeName() const override { return name(); }

private:
    // The cast keeps the bits of the colour, though values above 0x7FFFFFFF turn negative:
    // 0xFF0000FF becomes -16776961.
    WallType(const char16_t* name, uint32_t color, EdgePoints medium, EdgePoints bonus)
        : Enum(name), wallColor_(static_cast<int32_t>(color)), medium_(medium), bonus_(bonus) {}
    ruv::graphics::Color wallColor_;
    // Ratios of the room's size, turned into points only when a width and height are given.
    EdgePoints medium_, bonus_;
};

class FurnitureType : public ruv::Enum<FurnitureType>, public TypeObjectDescriptor {
public:
    // The ranges below follow the order of the definitions in the source file, so keep this list
    // in the same order.
    static const FurnitureType MEDIUM_BIG_SHELF_LEFT, MEDIUM_BIG_SHELF_RIGHT, MEDIUM_CHEST_OF_DRAWERS_LEFT,
        MEDIUM_CHEST_OF_DRAWERS_RIGHT, MEDIUM_SMALL_SHELF_LEFT, MEDIUM_SMALL_SHELF_RIGHT, HARD_BIG_SHELF_LEFT,
        HARD_BIG_SHELF_RIGHT, HARD_BIG_TABLE, HARD_CHEST_OF_DRAWERS_LEFT, HARD_CHEST_OF_DRAWERS_RIGHT,
        HARD_SMALL_SHELF_LEFT, HARD_SMALL_SHELF_RIGHT, HARD_SMALL_TABLE, BONUS_BIG_SHELF_LEFT, BONUS_BIG_SHELF_RIGHT,
        BONUS_BIG_TABLE, BONUS_CABINET_LEFT, BONUS_CHEST_OF_DRAWERS_LEFT, BONUS_CHEST_OF_DRAWERS_RIGHT,
        BONUS_CABINET_RIGHT, BONUS_ROUND_TABLE, BONUS_SMALL_SHELF_LEFT, BONUS_SMALL_SHELF_RIGHT, BONUS_SMALL_TABLE;

    // Indexes into values(), with MAX exclusive: 6 rows for MEDIUM, 8 for HARD and 11 for BONUS.
    // Each MAX equals the next MIN, so adding a row means moving all later bounds.
    static constexpr int32_t MEDIUM_RANGE_MIN = 0, MEDIUM_RANGE_MAX = 6, HARD_RANGE_MIN = 6, HARD_RANGE_MAX = 14,
                             BONUS_RANGE_MIN = 14, BONUS_RANGE_MAX = 25;

    const ruv::String& getPathResource() const noexcept { return pathResource_; }
    const ruv::String& getTextResource() const noexcept { return textResource_; }
    const GameDifficulty& getDifficulty() const noexcept { return *difficulty_; }
    RoomPosition getMapPosition() const noexcept { return mapPosition_; }
    // Null for the tables.
    const WallType* getWallOrientation() const noexcept { return wallOrientation_; }
    const Ratio& getPositionRation() const noexcept { return positionRation_; }
    // The centre as a fraction of the picture's size; Furniture multiplies it by the scaled width
    // and height.
    const Ratio& getMiddleRatio() const noexcept { return middleRatio_; }
    const Ratio& getFixPositionRatio() const noexcept { return fixPositionRatio_; }
    const ruv::graphics::Color& getColorInMap() const noexcept { return colorInMap_; }

    // A new list of the rows of that difficulty, in ordinal order; empty on EASY.
    static std::vector<const FurnitureType*> getFurnitureTypesByDifficulty(const GameDifficulty& difficulty);
    // None on EASY; the MEDIUM, HARD or (any other difficulty) BONUS range otherwise.
    static std::optional<std::vector<const FurnitureType*>> getFurnitureByDifficulty(
        const GameDifficulty& difficulty);
    // Null when no row of that difficulty has the colour.
    static const FurnitureType* getFurnitureTypeByColor(const ruv::graphics::Color& color,
                                                        const GameDifficulty& difficulty);
    // False for every colour except on HARD and BONUS.
    static bool canPutObjectUnderFurnitures(const ruv::graphics::Color& color, const GameDifficulty& difficulty);
    static const WallType* getFurnitureWallByColor(const ruv::graphics::Color& color, const ruv::math::Vector2& point,
                                                   float width, float height, const GameDifficulty& difficulty);

    int32_t getOriginType() const override { return ordinal(); }
    const ruv::String& getTypeName() const override { return name(); }

private:
    // Only the addresses of the difficulty and the wall are kept, so both must outlive the row, as
    // the static constants do.
    FurnitureType(const char16_t* name, const GameDifficulty& difficulty, const char16_t* path, const char16_t* text,
                  RoomPosition mapPosition, const WallType* wall, Ratio position, Ratio middle, Ratio fix,
                  uint32_t color)
        : Enum(name), pathResource_(path), textResource_(text), difficulty_(&difficulty), mapPosition_(mapPosition),
          wallOrientation_(wall), positionRation_(position), middleRatio_(middle), fixPositionRatio_(fix),
          colorInMap_(static_cast<int32_t>(color)) {}
    ruv::String pathResource_;
    ruv::String textResource_;
    // Never null, as it is taken from a reference.
    const GameDifficulty* difficulty_;
    RoomPosition mapPosition_;
    const WallType* wallOrientation_;
    Ratio positionRation_, middleRatio_, fixPositionRatio_;
    ruv::graphics::Color colorInMap_;
};

}  // namespace velmoria::games::protocol
