/*
 * Builds the table of wall objects and answers two lookups on it. Each row ties an object type to
 * the wall its picture is drawn for, the picture's four corner points and three placement ratios.
 * Both lookups read rows that stay constant after start-up: one picks a ratio by wall, the other
 * finds the row for an object type.
 */
#include "games/protocol/model/gameprotocol/generators/WallObjectDescriptor.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"

namespace velmoria::games::protocol {

using WD = WallObjectDescriptor;
using WT = gameobjects::GameObjectType;

// The three ratios are in wall order: a wall whose origin type has the value 1 gets the second
// pair here, 0.42 and 0.87.
const WD WD::CUCKOO_CLOCK{u"CUCKOO_CLOCK", WT::CUCKOO_CLOCK, WallType::LEFT_WALL,
                        EdgePoints({0.06f, 0.97f}, {0.1f, 0.03f}, {0.92f, 0.98f}, {0.93f, 0.04f}),
                        {Ratio{0.044f, 0.55f}, Ratio{0.42f, 0.87f}, Ratio{0.92f, 0.65f}}};
const WD WD::LADY_AND_PANDA{u"LADY_AND_PANDA", WT::LADY_AND_PANDA, WallType::LEFT_WALL,
                          EdgePoints({0.11f, 0.68f}, {0.19f, 0.04f}, {0.86f, 0.94f}, {0.93f, 0.31f}),
                          {Ratio{0.08f, 0.66f}, Ratio{0.45f, 0.8f}, Ratio{0.92f, 0.65f}}};
const WD WD::LANDSCAPE{u"LANDSCAPE", WT::LANDSCAPE, WallType::RIGHT_WALL,
                     EdgePoints({0.09f, 0.93f}, {0.08f, 0.38f}, {0.9f, 0.62f}, {0.9f, 0.05f}),
                     {Ratio{0.08f, 0.66f}, Ratio{0.57f, 0.87f}, Ratio{0.92f, 0.65f}}};
const WD WD::MIRROR{u"MIRROR", WT::MIRROR, WallType::RIGHT_WALL,
                  EdgePoints({0.2f, 0.97f}, {0.07f, 0.18f}, {0.91f, 0.82f}, {0.74f, 0.03f}),
                  {Ratio{0.1f, 0.54f}, Ratio{0.5f, 0.78f}, Ratio{0.9f, 0.54f}}};
// Corner values may leave the range 0 to 1, as -0.13 and 1.07 do here, so users of the points
// cannot assume that range.
const WD WD::KABUKI{u"KABUKI", WT::KABUKI, WallType::LEFT_WALL,
                  EdgePoints({0.07f, 0.9f}, {0.1f, -0.13f}, {0.9f, 1.07f}, {0.93f, 0.13f}),
                  {Ratio{0.07f, 0.66f}, Ratio{0.6f, 0.78f}, Ratio{0.83f, 0.74f}}};
const WD WD::MASK_AFRICA{u"MASK_AFRICA", WT::MASK_AFRICA, WallType::RIGHT_WALL,
                       EdgePoints({0.1f, 1.04f}, {0.07f, 0.12f}, {0.95f, 0.9f}, {0.74f, -0.02f}),
                       {Ratio{0.07f, 0.66f}, Ratio{0.4f, 0.78f}, Ratio{0.83f, 0.74f}}};
const WD WD::TRAVEL_HAT{u"TRAVEL_HAT", WT::TRAVEL_HAT, WallType::LEFT_WALL,
                      EdgePoints({0.1f, 0.88f}, {0.1f, -0.1f}, {0.87f, 1.1f}, {0.87f, 0.15f}),
                      {Ratio{0.07f, 0.66f}, Ratio{0.5f, 0.9f}, Ratio{0.83f, 0.74f}}};

const Ratio& WD::getFixRatio(const WallType& wall) const {
    // An origin type beyond the third makes at() throw std::out_of_range.
    return wallFixRatio_.at(static_cast<size_t>(wall.getOriginType()));
}

const WD& WD::getDescriptorByType(const WT& type) {
    // Types are matched by address, so the argument must be the catalogue's own constant; a copy
    // would match no row.
    for (const WD* w : values())
        if (w->objectType_ == &type) return *w;
    throw ruv::StateError(ruv::String(u"Couldn't get wall descriptor for object: ") + type.name());
}

}  // namespace velmoria::games::protocol
