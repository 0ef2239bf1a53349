/*
 * Holds the four diagonal directions as shared objects compared by address, and turns neighbouring
 * stops of a path into directions. Each move is found by comparing a stop with the four diagonal
 * neighbours of the other. The helpers also list the three remaining directions and find one of
 * them in that list.
 */
#include "games/kidnapping/model/Direction.h"

#include "games/kidnapping/assets/KidnappingAssets.h"

namespace velmoria::games::kidnapping::model {

// getNextDirections() relies on these four having the ordinals 0 to 3 in this clockwise order.
const Direction Direction::NW{u"NW", TextureTypes::POSITION_LINE_NWSE, 29.0f, 44.0f};
const Direction Direction::NE{u"NE", TextureTypes::POSITION_LINE_NESW, 230.0f, 43.0f};
const Direction Direction::SE{u"SE", TextureTypes::POSITION_LINE_NWSE, 230.0f, 43.0f};
const Direction Direction::SW{u"SW", TextureTypes::POSITION_LINE_NESW, 29.0f, 44.0f};

const Direction& Direction::getOppositeDirection() const {
    if (this == &NE) return SW;
    if (this == &SW) return NE;
    if (this == &NW) return SE;
    if (this == &SE) return NW;
    throw ruv::ArgumentError(ruv::String(u"Wrong direction argument"));
}

// Answers the direction of travel along the path for either sign of step. If B lies SE of A, step
// 1 at A gives SE. Step -1 at B first finds A to the NW and then turns it round, giving SE again.
// Stops that are not diagonal neighbours, such as the same stop twice, raise an ArgumentError.
const Direction* DirectionsHelper::getDirection(int32_t step, const Path& path, int32_t index) {
    const auto size = static_cast<int32_t>(path.size());
    if (step == 0 || (step > 0 && index >= size - step) || (step < 0 && index <= -step - 1)) return nullptr;
    const ui::Position& here = path[static_cast<size_t>(index)];
    const ui::Position& there = path[static_cast<size_t>(index + step)];
    const Direction* result = nullptr;
    if (there == here.getSouthWest()) result = &Direction::SW;
    else if (there == here.getSouthEast()) result = &Direction::SE;
    else if (there == here.getNorthWest()) result = &Direction::NW;
    else if (there == here.getNorthEast()) result = &Direction::NE;
    else throw ruv::ArgumentError(ruv::String(u"Could not tell previous direction"));
    return step < 0 ? &result->getOppositeDirection() : result;
}

const Direction* DirectionsHelper::getNextDirection(const Path& path, int32_t index) {
    return getDirection(1, path, index);
}

// getDirection() reports how the path arrived here, so it is turned back to point at the previous
// stop.
const Direction* DirectionsHelper::getLastDirectionFrom(const Path& path, int32_t index) {
    const Direction* d = getDirection(-1, path, index);
    return d ? &d->getOppositeDirection() : nullptr;
}

Directions DirectionsHelper::getNextDirections(const Direction* direction) {
    const auto& rows = Direction::values();
    const int32_t k = direction ? direction->ordinal() : -1;
    Directions out{};
    // Starts one past the given direction and wraps round. SE has ordinal 2, so 7, 8 and 9 modulo
    // 4 give 3, 0 and 1: SW, NW, NE.
    for (int32_t i = 0; i < 3; ++i) out[static_cast<size_t>(i)] = rows[static_cast<size_t>((k + 1 + i + 4) % 4)];
    return out;
}

ruv::String DirectionsHelper::toString(const std::vector<const Direction*>& directions) {
    ruv::String s(u"[");
    for (size_t i = 0; i < directions.size(); ++i) {
        if (i > 0) s += ruv::String(u", ");
        s += directions[i] ? directions[i]->name() : ruv::String(u"null");
    }
    return s + u"]";
}

// Compares by address. Lists from getNextDirections() hold no null, so looking up null in one
// throws.
int32_t DirectionsHelper::getNextDirectionIndex(const Directions& directions, const Direction* direction) {
    for (size_t i = 0; i < directions.size(); ++i)
        if (directions[i] == direction) return static_cast<int32_t>(i);
    throw ruv::StateError(ruv::String(u"Direction ") + (direction ? direction->name() : ruv::String(u"null")) +
                          u" not found in " + toString({directions.begin(), directions.end()}));
}

}  // namespace velmoria::games::kidnapping::model
