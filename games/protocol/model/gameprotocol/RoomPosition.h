#pragma once
// Where an object or a piece of furniture can be in the room, and the one operation
// that lets an object, a piece of furniture and a wall stand in the same place (the
// reference of a solution entry).

#include "engine/utils/lang/String.h"

#include <array>
#include <cstdint>

namespace velmoria::games::protocol {

enum class RoomPosition { FLOOR, WALL, FURNITURE };

// Two fractions (x, y) of a picture's or the room's width and height.
using Ratio = std::array<float, 2>;

class TypeObjectDescriptor {
public:
    virtual ~TypeObjectDescriptor() = default;
    // The ordinal of the row in its own enumeration.
    virtual int32_t getOriginType() const = 0;
    virtual const ruv::String& getTypeName() const = 0;
};

}  // namespace velmoria::games::protocol
