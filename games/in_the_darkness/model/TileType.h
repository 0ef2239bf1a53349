#pragma once
// The sixteen room kinds, one per combination of doors, with the picture and quarter
// turn that draws each.

#include "engine/utils/lang/Enum.h"

#include <optional>
#include <vector>

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::in_the_darkness {

class TileType : public ruv::Enum<TileType> {
public:
    static const TileType TILE_0, TILE_1A, TILE_1B, TILE_1C, TILE_1D, TILE_2IV, TILE_2IH, TILE_2LA, TILE_2LB,
        TILE_2LC, TILE_2LD, TILE_3A, TILE_3B, TILE_3C, TILE_3D, TILE_4;
    static constexpr int32_t MAX_ROTATION = 4;

    static const std::vector<const TileType*>& WALLS();
    static const std::vector<const TileType*>& END_TILES();

    const char16_t* getTexture() const noexcept { return texture_; }
    int32_t getRotation() const noexcept { return rotation_; }
    bool isTopDoor() const noexcept { return top_; }
    bool isRightDoor() const noexcept { return right_; }
    bool isBottomDoor() const noexcept { return bottom_; }
    bool isLeftDoor() const noexcept { return left_; }
    bool isWalkThrough() const noexcept { return walkThrough_; }
    bool isWall() const noexcept { return this == &TILE_0; }
    bool isEndTile() const noexcept;

    // The first row with this texture and rotation, or null.
    static const TileType* getTileTypeForTextureAndRotation(const char16_t* texture, int32_t rotation);
    // The same picture turned half way, or null when the texture has no such row.
    static const TileType* getSwipedTileType(const TileType& type);
    // The one row with exactly these doors.
    static const TileType& getTileTypeForDoors(bool top, bool right, bool bottom, bool left);
    // One bounded draw among the rows meeting every given constraint (nullopt: any).
    // StateError "Cannot generate random tile for rule [...]" when none does.
    static const TileType& getRandomTileTypeForAvailableDoors(std::optional<bool> top, std::optional<bool> right,
                                                              std::optional<bool> bottom, std::optional<bool> left,
                                                              std::optional<bool> walkThrough,
                                                              framework::VelmoriaRandom& random);

private:
    TileType(const char16_t* name, const char16_t* texture, int32_t rotation, bool top, bool right, bool bottom,
             bool left)
        : Enum(name), texture_(texture), rotation_(rotation), top_(top), right_(right), bottom_(bottom), left_(left),
          walkThrough_(int(top) + int(right) + int(bottom) + int(left) >= 2) {}
    const char16_t* texture_;
    int32_t rotation_;
    bool top_, right_, bottom_, left_, walkThrough_;
};

}  // namespace velmoria::in_the_darkness
