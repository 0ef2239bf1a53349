/*
 * Separates fixed descriptions from the state of play. The Enum classes are immutable rows with
 * private constructors, referred to by pointer and compared by address. MapObstacle and MapObject
 * are the per-floor instances: each points to its row and to its tile and adds one flag. Player
 * actions clear that flag, and TileMap::reset sets it again so the same floor can be replayed.
 */
#pragma once
// What stands on a floor besides its rooms: obstacles on room edges (doors, dogs),
// objects in rooms (safe, key, stairs) and the two floor sizes.

#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/Object.h"

#include <array>
#include <vector>

namespace velmoria::in_the_darkness {

// A forward declaration is enough for the back pointers, and needed because Tile.h includes this
// header.
class Tile;

// The edge an obstacle stands on; only left and bottom edges, the others belong to the neighbour.
class MapObstaclePosition : public ruv::Enum<MapObstaclePosition> {
public:
    // Tile indexes its obstacle array by these ordinals, so another edge would also need a larger
    // Tile::MAX_OBSTACLES_COUNT.
    static const MapObstaclePosition LEFT_POSITION, BOTTOM_POSITION;
    int32_t getXOffset() const noexcept { return x_; }
    int32_t getYOffset() const noexcept { return y_; }

private:
    MapObstaclePosition(const char16_t* name, int32_t x, int32_t y) : Enum(name), x_(x), y_(y) {}
    int32_t x_, y_;
};

class MapObstacleType : public ruv::Enum<MapObstacleType> {
public:
    // Tile::generateRandomObstacle collects the kinds of one edge in an array of two, so a third
    // kind on either edge would write past its end.
    static const MapObstacleType DOOR_H, DOOR_V, DOG_H, DOG_V;
    static const std::array<const char16_t*, 2> SOUND_BUMPS, SOUND_BARKS;

    const char16_t* getActiveTexture() const noexcept { return active_; }
    const char16_t* getInactiveTexture() const noexcept { return inactive_; }
    int32_t getRotation() const noexcept { return rotation_; }
    // Dereferences without a check, so a new row must name a sound group.
    const std::array<const char16_t*, 2>& getSoundGroup() const noexcept { return *sounds_; }
    const MapObstaclePosition& getPosition() const noexcept { return *position_; }
    float getCorrectionOffsetX() const noexcept { return correctionX_; }
    float getCorrectionOffsetY() const noexcept { return correctionY_; }
    float getObstacleSizeRatio() const noexcept { return sizeRatio_; }
    // True for the two dog rows; decides whether a bump changes the obstacle.
    bool reactOnPlayer() const noexcept { return reacts_; }

    // The rows, in declaration order, that may stand on one of the given edges.
    static std::vector<const MapObstacleType*> getMapObstacleForPosition(
        std::initializer_list<const MapObstaclePosition*> positions);

private:
    MapObstacleType(const char16_t* name, const char16_t* active, const char16_t* inactive, int32_t rotation,
                    const std::array<const char16_t*, 2>* sounds, const MapObstaclePosition* position, float cx,
                    float cy, float sizeRatio, bool reacts)
        : Enum(name), active_(active), inactive_(inactive), rotation_(rotation), sounds_(sounds), position_(position),
          correctionX_(cx), correctionY_(cy), sizeRatio_(sizeRatio), reacts_(reacts) {}
    // The texture pointers are kept, not copied, so they must outlive the row; the rows pass
    // string literals.
    const char16_t* active_;
    const char16_t* inactive_;
    // Counted in quarter turns, to be multiplied by QUARTER_ROTATION for degrees: DOG_V has 3,
    // which is 270.
    int32_t rotation_;
    const std::array<const char16_t*, 2>* sounds_;
    const MapObstaclePosition* position_;
    float correctionX_, correctionY_, sizeRatio_;
    bool reacts_;
};

class MapObjectType : public ruv::Enum<MapObjectType> {
public:
    static const MapObjectType SAFE, KEY, STAIRS;
    const char16_t* getTexture() const noexcept { return texture_; }
    bool isRotable() const noexcept { return rotable_; }
    float getObjectSizeRation() const noexcept { return sizeRatio_; }
    float getXOffsetRatio() const noexcept { return xRatio_; }
    float getYOffsetRatio() const noexcept { return yRatio_; }

private:
    MapObjectType(const char16_t* name, const char16_t* texture, bool rotable, float sizeRatio, float xr, float yr)
        : Enum(name), texture_(texture), rotable_(rotable), sizeRatio_(sizeRatio), xRatio_(xr), yRatio_(yr) {}
    const char16_t* texture_;
    bool rotable_;
    // Relative to the room and not in pixels, so the same row fits any drawn size.
    float sizeRatio_, xRatio_, yRatio_;
};

class DaZozUvodudadMap : public ruv::Enum<DaZozUvodudadMap> {
public:
    static const DaZozUvodudadMap SMALL_MAP, LARGE_MAP;
    const char16_t* getMapTexture() const noexcept { return texture_; }
    // Both sizes count rooms. For SMALL_MAP, MapContext::forSize(5, 6) puts the first entrance at
    // (4, 4).
    int32_t getSizeX() const noexcept { return x_; }
    int32_t getSizeY() const noexcept { return y_; }

private:
    DaZozUvodudadMap(const char16_t* name, const char16_t* texture, int32_t x, int32_t y)
        : Enum(name), texture_(texture), x_(x), y_(y) {}
    const char16_t* texture_;
    int32_t x_, y_;
};

// An obstacle on one edge of its tile; blocks while active.
class MapObstacle : public ruv::Object {
public:
    static constexpr int32_t QUARTER_ROTATION = 90;
    // Starts out active. Tile::setMapObstacle passes the offsets of the edge; nothing here checks
    // that they agree with the edge named by the type.
    MapObstacle(Tile* tile, int32_t offsetX, int32_t offsetY, const MapObstacleType& type)
        : tile_(tile), offsetX_(offsetX), offsetY_(offsetY), type_(&type) {}
    const MapObstacleType& getMapObstacleType() const noexcept { return *type_; }
    Tile* getTile() const noexcept { return tile_; }
    int32_t getOffsetX() const noexcept { return offsetX_; }
    int32_t getOffsetY() const noexcept { return offsetY_; }
    // While this is true, GO is refused on the edge. An opened door and a woken dog both count as
    // inactive and let the player pass.
    bool isEnabled() const noexcept { return active_; }
    void setActive() noexcept { active_ = true; }
    void setInactive() noexcept { active_ = false; }
    // A dog that is bumped into wakes up; a door stays as it is.
    void reactWithPlayer() noexcept {
        // After a bump a dog no longer blocks the next GO, while a door blocks until the DOOR
        // action disables it.
        if (type_->reactOnPlayer()) setInactive();
    }
    ruv::String toString() const override;

private:
    // A plain pointer, because the tile holds the counted reference to this obstacle and a counted
    // one back would form a cycle.
    Tile* tile_;  // owner
    int32_t offsetX_, offsetY_;
    const MapObstacleType* type_;
    bool active_ = true;
};

class MapObject : public ruv::Object {
public:
    static constexpr int32_t QUARTER_ROTATION = 90;
    MapObject(Tile* tile, const MapObjectType& type) : tile_(tile), type_(&type) {}
    const MapObjectType& getMapObjectType() const noexcept { return *type_; }
    Tile* getTile() const noexcept { return tile_; }
    bool isEnabled() const noexcept { return enabled_; }
    // Taking a key disables the object instead of removing it, which lets TileMap::reset put it
    // back.
    void setEnable(bool enabled) noexcept { enabled_ = enabled; }
    ruv::String toString() const override;

private:
    Tile* tile_;  // owner
    const MapObjectType* type_;
    bool enabled_ = true;
};

}  // namespace velmoria::in_the_darkness
