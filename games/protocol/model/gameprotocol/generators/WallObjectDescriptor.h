#pragma once
// The seven wall-hung objects: the wall their picture is drawn for, the picture's
// corners and one placement point per wall.

#include "games/protocol/model/gameprotocol/EdgePoints.h"
#include "engine/utils/lang/Enum.h"

namespace velmoria::games::protocol {

namespace gameobjects {
class GameObjectType;
}
class WallType;

class WallObjectDescriptor : public ruv::Enum<WallObjectDescriptor> {
public:
    static const WallObjectDescriptor CUCKOO_CLOCK, LADY_AND_PANDA, LANDSCAPE, MIRROR, KABUKI, MASK_AFRICA,
        TRAVEL_HAT;

    const gameobjects::GameObjectType& getObjectType() const noexcept { return *objectType_; }
    const WallType& getWallOrientation() const noexcept { return *wallOrientation_; }
    const EdgePoints& getEdgePoints() const noexcept { return edgePoints_; }
    // The placement point on that wall (left, middle, right by the wall's ordinal).
    const Ratio& getFixRatio(const WallType& wall) const;
    // StateError "Couldn't get wall descriptor for object: <name>" for other objects.
    static const WallObjectDescriptor& getDescriptorByType(const gameobjects::GameObjectType& type);

private:
    WallObjectDescriptor(const char16_t* name, const gameobjects::GameObjectType& type, const WallType& wall,
                         EdgePoints edges, std::array<Ratio, 3> fix)
        : Enum(name), objectType_(&type), wallOrientation_(&wall), edgePoints_(edges), wallFixRatio_(fix) {}
    const gameobjects::GameObjectType* objectType_;
    const WallType* wallOrientation_;
    EdgePoints edgePoints_;
    std::array<Ratio, 3> wallFixRatio_;
};

}  // namespace velmoria::games::protocol
