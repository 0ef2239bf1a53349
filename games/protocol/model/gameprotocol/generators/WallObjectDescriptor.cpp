#include "games/protocol/model/gameprotocol/generators/WallObjectDescriptor.h"

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"

namespace velmoria::games::protocol {

using W = WallObjectDescriptor;
using T = gameobjects::GameObjectType;

const W W::CUCKOO_CLOCK{u"CUCKOO_CLOCK", T::CUCKOO_CLOCK, WallType::LEFT_WALL,
                        EdgePoints({0.06f, 0.97f}, {0.1f, 0.03f}, {0.92f, 0.98f}, {0.93f, 0.04f}),
                        {Ratio{0.044f, 0.55f}, Ratio{0.42f, 0.87f}, Ratio{0.92f, 0.65f}}};
const W W::LADY_AND_PANDA{u"LADY_AND_PANDA", T::LADY_AND_PANDA, WallType::LEFT_WALL,
                          EdgePoints({0.11f, 0.68f}, {0.19f, 0.04f}, {0.86f, 0.94f}, {0.93f, 0.31f}),
                          {Ratio{0.08f, 0.66f}, Ratio{0.45f, 0.8f}, Ratio{0.92f, 0.65f}}};
const W W::LANDSCAPE{u"LANDSCAPE", T::LANDSCAPE, WallType::RIGHT_WALL,
                     EdgePoints({0.09f, 0.93f}, {0.08f, 0.38f}, {0.9f, 0.62f}, {0.9f, 0.05f}),
                     {Ratio{0.08f, 0.66f}, Ratio{0.57f, 0.87f}, Ratio{0.92f, 0.65f}}};
const W W::MIRROR{u"MIRROR", T::MIRROR, WallType::RIGHT_WALL,
                  EdgePoints({0.2f, 0.97f}, {0.07f, 0.18f}, {0.91f, 0.82f}, {0.74f, 0.03f}),
                  {Ratio{0.1f, 0.54f}, Ratio{0.5f, 0.78f}, Ratio{0.9f, 0.54f}}};
const W W::KABUKI{u"KABUKI", T::KABUKI, WallType::LEFT_WALL,
                  EdgePoints({0.07f, 0.9f}, {0.1f, -0.13f}, {0.9f, 1.07f}, {0.93f, 0.13f}),
                  {Ratio{0.07f, 0.66f}, Ratio{0.6f, 0.78f}, Ratio{0.83f, 0.74f}}};
const W W::MASK_AFRICA{u"MASK_AFRICA", T::MASK_AFRICA, WallType::RIGHT_WALL,
                       EdgePoints({0.1f, 1.04f}, {0.07f, 0.12f}, {0.95f, 0.9f}, {0.74f, -0.02f}),
                       {Ratio{0.07f, 0.66f}, Ratio{0.4f, 0.78f}, Ratio{0.83f, 0.74f}}};
const W W::TRAVEL_HAT{u"TRAVEL_HAT", T::TRAVEL_HAT, WallType::LEFT_WALL,
                      EdgePoints({0.1f, 0.88f}, {0.1f, -0.1f}, {0.87f, 1.1f}, {0.87f, 0.15f}),
                      {Ratio{0.07f, 0.66f}, Ratio{0.5f, 0.9f}, Ratio{0.83f, 0.74f}}};

const Ratio& W::getFixRatio(const WallType& wall) const {
    return wallFixRatio_.at(static_cast<size_t>(wall.getOriginType()));
}

const W& W::getDescriptorByType(const T& type) {
    for (const W* w : values())
        if (w->objectType_ == &type) return *w;
    throw ruv::StateError(ruv::String(u"Couldn't get wall descriptor for object: ") + type.name());
}

}  // namespace velmoria::games::protocol
