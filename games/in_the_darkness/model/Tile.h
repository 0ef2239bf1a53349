#pragma once
// One room of a floor: its kind, its links to the neighbours it shares a door with,
// the obstacles on its left and bottom edges and the object lying in it.

#include "engine/utils/lang/Object.h"
#include "games/in_the_darkness/model/MapElements.h"

#include <array>
#include <climits>

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::in_the_darkness {

class TileType;

struct TileMapPosition {
    int32_t positionX = 0;
    int32_t positionY = 0;
    bool operator==(const TileMapPosition&) const = default;
    ruv::String toString() const;
};

class Tile : public ruv::Object {
public:
    static constexpr int32_t TOP_NEIGHBOR_POSITION_IN_ARRAY = 0, RIGHT_NEIGHBOR_POSITION_IN_ARRAY = 1,
                             BOTTOM_NEIGHBOR_POSITION_IN_ARRAY = 2, LEFT_NEIGHBOR_POSITION_IN_ARRAY = 3,
                             MAX_NEIGHBORS_COUNT = 4, MAX_OBSTACLES_COUNT = 2, QUARTER_ROTATION = 90;
    static constexpr int32_t TILE_SIZE = 78;
    static constexpr int32_t UNSET_DISTANCE = INT_MAX;

    explicit Tile(const TileType& type) : type_(&type) {}

    const TileType& getTileType() const noexcept { return *type_; }
    int32_t getMapPositionX() const noexcept { return x_; }
    int32_t getMapPositionY() const noexcept { return y_; }
    void setMapPositionX(int32_t x) noexcept { x_ = x; }
    void setMapPositionY(int32_t y) noexcept { y_ = y; }
    TileMapPosition getTileMapPosition() const noexcept { return {x_, y_}; }

    void setMapObject(const MapObjectType& type);
    MapObject* getMapObject() const noexcept { return object_.get(); }
    // A new active obstacle on that edge, replacing what stood there.
    void setMapObstacle(const MapObstaclePosition& position, const MapObstacleType& type);
    MapObstacle* getMapObstacle(const MapObstaclePosition& position) const noexcept {
        return obstacles_[position.ordinal()].get();
    }
    // Both slots, left first (either may be null).
    std::array<MapObstacle*, MAX_OBSTACLES_COUNT> getMapObstacles() const noexcept {
        return {obstacles_[0].get(), obstacles_[1].get()};
    }
    void disableMapObstacle(const MapObstaclePosition& position) noexcept;

    // Neighbours are back links the map keeps alive; null where no shared door links them.
    Tile* getTopNeighbor() const noexcept { return neighbors_[TOP_NEIGHBOR_POSITION_IN_ARRAY]; }
    Tile* getRightNeighbor() const noexcept { return neighbors_[RIGHT_NEIGHBOR_POSITION_IN_ARRAY]; }
    Tile* getBottomNeighbor() const noexcept { return neighbors_[BOTTOM_NEIGHBOR_POSITION_IN_ARRAY]; }
    Tile* getLeftNeighbor() const noexcept { return neighbors_[LEFT_NEIGHBOR_POSITION_IN_ARRAY]; }
    void setTopNeighbor(Tile* t) noexcept { neighbors_[TOP_NEIGHBOR_POSITION_IN_ARRAY] = t; }
    void setRightNeighbor(Tile* t) noexcept { neighbors_[RIGHT_NEIGHBOR_POSITION_IN_ARRAY] = t; }
    void setBottomNeighbor(Tile* t) noexcept { neighbors_[BOTTOM_NEIGHBOR_POSITION_IN_ARRAY] = t; }
    void setLeftNeighbor(Tile* t) noexcept { neighbors_[LEFT_NEIGHBOR_POSITION_IN_ARRAY] = t; }
    const std::array<Tile*, MAX_NEIGHBORS_COUNT>& getNeighbors() const noexcept { return neighbors_; }

    int32_t getDistance() const noexcept { return distance_; }
    void setDistance(int32_t d) noexcept { distance_ = d; }
    void resetDistance() noexcept { distance_ = UNSET_DISTANCE; }
    bool isReached() const noexcept { return distance_ != UNSET_DISTANCE; }

    float getAlpha() const noexcept { return alpha_; }
    void setAlpha(float a) noexcept { alpha_ = a; }

    // The lower-left corner of the room's picture in the map layer (y up), on a floor mapSizeY rooms high.
    std::array<float, 2> getTilePosition(int32_t mapSizeY) const noexcept {
        return {float(TILE_SIZE * x_), float(TILE_SIZE * mapSizeY - TILE_SIZE * y_ - TILE_SIZE)};
    }

    // With probability p (one double draw unless a wall) an obstacle on the left or bottom door.
    void generateRandomObstacle(framework::VelmoriaRandom& random, double probability);

    ruv::String toString() const override;

private:
    const TileType* type_;
    int32_t x_ = 0, y_ = 0;
    std::array<Tile*, MAX_NEIGHBORS_COUNT> neighbors_{};
    std::array<ruv::Ref<MapObstacle>, MAX_OBSTACLES_COUNT> obstacles_;
    ruv::Ref<MapObject> object_;
    int32_t distance_ = UNSET_DISTANCE;
    float alpha_ = 1.f;
};

}  // namespace velmoria::in_the_darkness
