#pragma once
// The four diagonal map directions, and reading the moves of a path.

#include "app/ui/tilemap/Position.h"
#include "engine/utils/lang/Enum.h"

#include <array>
#include <cstdint>
#include <vector>

namespace velmoria::games::kidnapping {
class TextureTypes;
}

namespace velmoria::games::kidnapping::model {

class Direction : public ruv::Enum<Direction> {
public:
    static const Direction NW, NE, SE, SW;

    const TextureTypes& getRoadType() const noexcept { return *roadType_; }
    // Where the map puts the road picture inside a tile, in tile pixels.
    float getX() const noexcept { return x_; }
    float getY() const noexcept { return y_; }
    const Direction& getOppositeDirection() const;

private:
    Direction(const char16_t* name, const TextureTypes& road, float x, float y)
        : Enum(name), roadType_(&road), x_(x), y_(y) {}
    const TextureTypes* roadType_;
    float x_, y_;
};

using Path = std::vector<ui::Position>;
using Directions = std::array<const Direction*, 3>;

struct DirectionsHelper {
    // Where the next stop lies from the one at index; null at the last index or beyond.
    static const Direction* getNextDirection(const Path& path, int32_t index);
    // Where the previous stop lies from the one at index; null at index 0 or below.
    static const Direction* getLastDirectionFrom(const Path& path, int32_t index);
    // The three other directions, clockwise after the given one (null: NW, NE, SE).
    static Directions getNextDirections(const Direction* direction);
    // StateError "Direction X not found in [..]" when absent.
    static int32_t getNextDirectionIndex(const Directions& directions, const Direction* direction);
    // "[NW, NE, null]".
    static ruv::String toString(const std::vector<const Direction*>& directions);

private:
    static const Direction* getDirection(int32_t step, const Path& path, int32_t index);
};

}  // namespace velmoria::games::kidnapping::model
