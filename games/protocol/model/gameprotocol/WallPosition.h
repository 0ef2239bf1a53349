#pragma once
// Keeps an object hanging on a wall inside the wall's outline: from the object's four
// corners and the wall's, the shift that brings the object back in (none when it fits,
// or when only one corner or all four stick out).

#include "engine/math/Vector2.h"

#include <optional>

namespace velmoria::games::protocol {

class WallType;

struct Corners {
    ruv::math::Vector2 lB, lT, rB, rT;
};

class WallPosition {
public:
    static constexpr float WALL_PADDING = 10.0f;
    // Strictly inside the angle at corner b between corners a and c (on a line is outside).
    static bool isInAngle(ruv::math::Vector2 p, ruv::math::Vector2 a, ruv::math::Vector2 b, ruv::math::Vector2 c);
    // Where the line p-q meets the line r-s; none for parallel lines or no number.
    static std::optional<ruv::math::Vector2> intersection(ruv::math::Vector2 p, ruv::math::Vector2 q,
                                                          ruv::math::Vector2 r, ruv::math::Vector2 s);
    // How many of the object's corners lie outside the wall.
    static int countOutside(const Corners& object, const Corners& wall);
    // The shift to add to the object's position; none when it stays.
    static std::optional<ruv::math::Vector2> controlWallPosition(const Corners& object, const Corners& wall,
                                                                 const WallType& wallType);
};

}  // namespace velmoria::games::protocol
