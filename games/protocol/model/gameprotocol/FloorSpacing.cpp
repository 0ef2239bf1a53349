/*
 * Finds the nearest centre that lies too close and computes where the dropped object or that
 * neighbour has to go. Both moves share one calculation and differ only in the angle they pass. No
 * state is kept, so the caller has to store the returned position.
 */
#include "games/protocol/model/gameprotocol/FloorSpacing.h"

#include <cmath>
#include <numbers>

namespace velmoria::games::protocol {

using ruv::math::Vector2;

namespace {

float distance(Vector2 a, Vector2 b) {
    return static_cast<float>(std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y)));
}

// a (degrees) and s of the push; products in double, rounded to float before adding.
Vector2 push(Vector2 position, Vector2 centre, Vector2 neighbour, double turn) {
    const float d = distance(centre, neighbour);
    // 0 means the neighbour is straight below, 90 to the right. Centres (100, 100) and (110, 100)
    // give d = 10, a = 90 and s = 20: turn 360 shifts x by -20, turn 180 by +20. Equal centres
    // give a = 0, so the object moves up by 30.
    const double a = std::atan2(static_cast<double>(neighbour.x - centre.x), static_cast<double>(centre.y - neighbour.y)) *
                     180.0 / std::numbers::pi;
    // Negative beyond 30, which would pull the two together, so only pass pairs that are too
    // close.
    const float s = static_cast<float>(FloorSpacing::MIN_OBJECTS_DISTANCE) - d;
    const double r = (turn - a) * std::numbers::pi / 180.0;
    return {position.x + static_cast<float>(s * std::sin(r)), position.y + static_cast<float>(s * std::cos(r))};
}

}  // namespace

std::optional<size_t> FloorSpacing::findMinCollisionObject(Vector2 centre, const std::vector<Vector2>& others,
                                                           std::optional<size_t> self) {
    std::optional<size_t> best;
    float bestDistance = 0;
    for (size_t i = 0; i < others.size(); ++i) {
        if (self && *self == i) continue;
        const float d = distance(centre, others[i]);
        // A distance of exactly 30 is far enough.
        if (d < static_cast<float>(MIN_OBJECTS_DISTANCE) && (!best || d < bestDistance)) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

Vector2 FloorSpacing::movedObject(Vector2 position, Vector2 centre, Vector2 neighbourCentre) {
    return push(position, centre, neighbourCentre, 360.0);
}

Vector2 FloorSpacing::movedNeighbour(Vector2 neighbourPosition, Vector2 centre, Vector2 neighbourCentre) {
    return push(neighbourPosition, centre, neighbourCentre, 180.0);
}

}  // namespace velmoria::games::protocol
