#pragma once
// The pursuit's fixed content: the fifteen maps in the order a child meets them, the
// route of each as checkpoints in unit coordinates of the square picture (y up), and
// the four vehicles.

#include "app/ui/Point.h"
#include "engine/math/Vector2.h"
#include "engine/utils/lang/Enum.h"

#include <span>
#include <vector>

namespace velmoria::games::pursuit {

class VehicleType : public ruv::Enum<VehicleType> {
public:
    static const VehicleType CAR, MOTORCYCLE, TRAIN, BOAT;
    // "vehicles/" and the lower-case name.
    const ruv::String& getTextureName() const { return textureName; }
    // Width and height of the vehicle actor in pixels.
    const ui::Point& getVehicleSize() const { return vehicleSize; }

private:
    VehicleType(const char16_t* name, float width, float height);
    ruv::String textureName;
    ui::Point vehicleSize;
};

class PursuitPositionDefinition : public ruv::Enum<PursuitPositionDefinition> {
public:
    static const PursuitPositionDefinition MAP_1, MAP_2, MAP_3, MAP_4, MAP_5, MAP_6, MAP_7, MAP_8, MAP_9, MAP_10,
        MAP_11, MAP_12, MAP_13, MAP_14, MAP_15;
    // The checkpoints, from start to finish; the first two equal the start.
    std::span<const ruv::math::Vector2> getPoints() const { return points; }
    // Each checkpoint turned with the assembled map (rotation in degrees, the grid's).
    static std::vector<ruv::math::Vector2> getPointsWithRotation(const PursuitPositionDefinition& definition,
                                                                 float rotation);
    // The rotation normalised into [0, 360).
    static float getPieceRotation(float rotation);
    // Whole quarter turns, 0 to 3, in the normalised rotation.
    static int32_t getRotationDirection(float rotation);

private:
    PursuitPositionDefinition(const char16_t* name, std::vector<ruv::math::Vector2> points);
    std::vector<ruv::math::Vector2> points;
};

class Maps : public ruv::Enum<Maps> {
public:
    static const Maps MAP1, MAP2, MAP3, MAP4, MAP5, MAP6, MAP7, MAP8, MAP9, MAP10, MAP11, MAP12, MAP13, MAP14,
        MAP15;
    static constexpr int32_t MAP_COUNT = 15;

    int32_t number() const { return id; }
    int32_t getMapOrder() const { return mapOrder; }
    const ruv::String& getTextureRegionName() const { return textureRegionName; }
    const ui::Point& getStartPointCoords() const { return startPointCoords; }
    const ui::Point& getEndPointCoords() const { return endPointCoords; }
    const PursuitPositionDefinition& getPursuitPositionDefinition() const { return *route; }
    const VehicleType& getVehicleType() const { return *vehicleType; }

    // Null when no map has that id.
    static const Maps* getMapById(int32_t id);
    // The map met first (the smallest order).
    static const Maps& getFirstMap();
    // The map after the one of that order; wraps to the first.
    static const Maps& getNextMap(int32_t mapOrder);

private:
    Maps(const char16_t* name, int32_t id, int32_t mapOrder, const char16_t* textureRegionName, ui::Point start,
         ui::Point end, const PursuitPositionDefinition& route, const VehicleType& vehicleType);
    int32_t id;
    int32_t mapOrder;
    ruv::String textureRegionName;
    ui::Point startPointCoords, endPointCoords;
    const PursuitPositionDefinition* route;
    const VehicleType* vehicleType;
};

}  // namespace velmoria::games::pursuit
