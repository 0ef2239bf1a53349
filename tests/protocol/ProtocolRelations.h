#pragma once
// The protocol's relations judged the way the sentences say them, by plain vector
// geometry of the room: the test's own model, not the game's controller. Left and right
// reach 32 degrees either side of the horizontal, behind and in front 52 degrees either
// side of the vertical (when two pictures overlap, only which stands further back
// counts), and an object is between two others when the angle they make at it is at
// least 120 degrees. On furniture and on a wall: that piece or that wall.

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/ObjectsController.h"
#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/WallPosition.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>

namespace velmoria::games::protocol::test::play {

// Where each object stands, by type: only the objects in the room.
using Placed = std::map<const gameobjects::GameObjectType*, const CheckedObject*>;

struct RoomPoint {
    double x, y;
};

inline RoomPoint roomPointOf(const CheckedObject& o) {
    const auto c = o.getCenterScreenPosition(), f = o.getFurniturePosition();
    return {double(c[0]) + f[0], double(c[1]) + f[1]};
}

// The angle in degrees between two directions; 0 where one of them is no direction.
inline double angleBetween(double ux, double uy, double vx, double vy) {
    const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
    if (lengths == 0) return 0;
    return std::acos(std::clamp((ux * vx + uy * vy) / lengths, -1.0, 1.0)) * 180 / std::numbers::pi;
}
// How far direction (dx, dy) turns off the axis (ax, ay), in degrees.
inline double degreesOff(double dx, double dy, double ax, double ay) { return angleBetween(dx, dy, ax, ay); }

inline bool picturesOverlap(const CheckedObject& a, const CheckedObject& b) {
    const auto fa = a.getFurniturePosition(), fb = b.getFurniturePosition();
    const float ax = a.getX() + fa[0], ay = a.getY() + fa[1], bx = b.getX() + fb[0], by = b.getY() + fb[1];
    return ax < bx + b.getImageWidth() && bx < ax + a.getImageWidth() && ay < by + b.getImageHeight() &&
           by < ay + a.getImageHeight();
}

// Whether the object's relations hold; none when a reference is not in the room yet.
inline std::optional<bool> relationsHold(const ObjectsController& sentences, const CheckedObject& object,
                                         const Placed& placed) {
    const auto* pairs = sentences.getPositionDescriptionByGameObjectType(object.getType());
    if (!pairs) return true;
    auto at = [&](const TypeObjectDescriptor& d) -> const CheckedObject* {
        const auto* type = dynamic_cast<const gameobjects::GameObjectType*>(&d);
        if (!type) return nullptr;
        const auto it = placed.find(type);
        return it == placed.end() ? nullptr : it->second;
    };
    const RoomPoint p = roomPointOf(object);
    bool all = true;
    for (size_t i = 0; i < pairs->size(); ++i) {
        const PositionPair& pair = (*pairs)[i];
        const Preposition& how = pair.getPreposition();
        if (const auto* furniture = dynamic_cast<const FurnitureType*>(&pair.getObjectType())) {
            all = all && object.getFurnitureType() == furniture;
            continue;
        }
        if (const auto* wall = dynamic_cast<const WallType*>(&pair.getObjectType())) {
            all = all && object.getWallPositionType() == wall;
            continue;
        }
        const CheckedObject* ref = at(pair.getObjectType());
        if (dynamic_cast<const gameobjects::GameObjectType*>(&pair.getObjectType()) && !ref) return std::nullopt;
        if (!ref) continue;
        const RoomPoint r = roomPointOf(*ref);
        const double dx = p.x - r.x, dy = p.y - r.y;
        if (&how == &Preposition::LEFT) {
            all = all && degreesOff(dx, dy, -1, 0) <= 32;
        } else if (&how == &Preposition::RIGHT) {
            all = all && degreesOff(dx, dy, 1, 0) <= 32;
        } else if (&how == &Preposition::BEHIND || &how == &Preposition::FRONT) {
            const bool behind = &how == &Preposition::BEHIND;
            if (picturesOverlap(object, *ref)) all = all && (behind ? p.y > r.y : p.y <= r.y);
            else all = all && degreesOff(dx, dy, 0, behind ? 1 : -1) <= 52;
        } else if (&how == &Preposition::BETWEEN) {
            if (i + 1 >= pairs->size()) return false;
            const CheckedObject* other = at((*pairs)[++i].getObjectType());
            if (!other) return std::nullopt;
            const RoomPoint q = roomPointOf(*other);
            // The angle first - object - second.
            all = all && angleBetween(r.x - p.x, r.y - p.y, q.x - p.x, q.y - p.y) >= 120;
        }
    }
    return all;
}

}  // namespace velmoria::games::protocol::test::play
