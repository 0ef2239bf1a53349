#pragma once
// Pushes apart two objects on the floor whose centres land closer than
// MIN_OBJECTS_DISTANCE: the nearest neighbour and the moves of either object.

#include "engine/math/Vector2.h"

#include <optional>
#include <vector>

namespace velmoria::games::protocol {

class FloorSpacing {
public:
    static constexpr int32_t MIN_OBJECTS_DISTANCE = 30;
    // The index of the nearest centre closer than MIN_OBJECTS_DISTANCE (the first of equal
    // ones, in list order); none when all are far enough. The object's own entry is skipped.
    static std::optional<size_t> findMinCollisionObject(ruv::math::Vector2 centre,
                                                        const std::vector<ruv::math::Vector2>& others,
                                                        std::optional<size_t> self = std::nullopt);
    // The dropped object's new position, moved away from the neighbour along the line of
    // their centres until they are MIN_OBJECTS_DISTANCE apart.
    static ruv::math::Vector2 movedObject(ruv::math::Vector2 position, ruv::math::Vector2 centre,
                                          ruv::math::Vector2 neighbourCentre);
    // The neighbour's new position when the object cannot move: the other way.
    static ruv::math::Vector2 movedNeighbour(ruv::math::Vector2 neighbourPosition, ruv::math::Vector2 centre,
                                             ruv::math::Vector2 neighbourCentre);
};

}  // namespace velmoria::games::protocol
