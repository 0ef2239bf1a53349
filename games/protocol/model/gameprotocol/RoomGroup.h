#pragma once
// The room of the protocol game: its furniture and every object the child put on the
// floor, on furniture or on a wall. It moves objects between those places, turns and
// mirrors them to fit, keeps wall objects inside their wall, pushes floor objects apart
// and keeps the depth order. It reaches the game only through RoomHost.

#include "games/protocol/model/gameprotocol/RoomPosition.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Group.h"

#include <optional>
#include <vector>

namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::games::protocol {

using model::definitions::GameDifficulty;
class Furniture;
class FurnitureType;
class ObjectModel;
class WallType;
namespace gameobjects {
class GameObject;
class GameObjectType;
}  // namespace gameobjects

// Where a dropped object goes: a room position with the furniture or wall it rests on.
class PositionTransfer {
public:
    PositionTransfer(RoomPosition roomPosition, const FurnitureType* furnitureType, const WallType* wallType)
        : roomPosition_(roomPosition), furnitureType_(furnitureType), wallType_(wallType) {}
    RoomPosition getRoomPosition() const noexcept { return roomPosition_; }
    const FurnitureType* getFurnitureType() const noexcept { return furnitureType_; }
    const WallType* getWallType() const noexcept { return wallType_; }
    bool operator==(const PositionTransfer&) const = default;

private:
    RoomPosition roomPosition_;
    const FurnitureType* furnitureType_;
    const WallType* wallType_;
};

// What the room asks of the game.
class RoomHost {
public:
    using Vector2 = ruv::math::Vector2;
    virtual ~RoomHost() = default;
    virtual void setDropEvent(const gameobjects::GameObjectType& type) = 0;
    virtual void addObjectForOutline(ObjectModel& model, bool update) = 0;
    // Where an object whose points lie there (room coordinates) would be put; none off places.
    virtual std::optional<PositionTransfer> getRoomPosition(Vector2 centre, std::optional<Vector2> put,
                                                            std::optional<Vector2> wall) = 0;
    // The corners of walls are per difficulty.
    virtual const GameDifficulty& getRoomDifficulty() const = 0;
};

class RoomGroup : public ruv::scene2d::Group {
public:
    using Vector2 = ruv::math::Vector2;
    using GameObject = gameobjects::GameObject;
    static constexpr int32_t MIN_OBJECTS_DISTANCE = 30;
    static constexpr float WALL_PADDING = 10.0f;

    // The build type is read from the settings once (ITEST keeps floor objects where dropped).
    explicit RoomGroup(RoomHost& game);
    RoomGroup(RoomHost& game, bool itestBuild);
    // Whether the settings' build type is ITEST.
    static bool isItestBuild();
    ~RoomGroup() override;

    void addFurniture(const ruv::Ref<Furniture>& furniture, RoomPosition position, float x, float y);
    // A new object (from the strip, or the round's given one) at (x, y) in room coordinates.
    void addObject(const ruv::Ref<GameObject>& object, float x, float y, const PositionTransfer& transfer);
    // An object of the room dropped at its new place; its x, y are in room coordinates.
    void objectPositionChanges(const ruv::Ref<GameObject>& object, const PositionTransfer& transfer);
    void removeObject(GameObject& object);
    // A cancelled drag: back to its parent at the same spot (x, y in room coordinates).
    void resetActor(const ruv::Ref<GameObject>& object);
    void resetData();
    // Hanging furniture first, then standing, in the order added; none when absent.
    Furniture* getFurnitureByType(const FurnitureType& type) const;
    int32_t getCountObjects() const noexcept { return countObjects_; }

    const std::vector<ruv::Ref<GameObject>>& getObjects(RoomPosition position) const;
    const std::vector<ruv::Ref<Furniture>>& getFurniture(RoomPosition position) const;

    // Depth order and spacing after a placement.
    void controlObjectsPosition(GameObject& object);
    // Pushes the object (or its neighbour) apart; the type of the one moved, or none.
    const gameobjects::GameObjectType* bounceObjectByMinDistance(GameObject& object);
    void controlWallPosition(GameObject& object, const WallType& wall);

private:
    void addObjectToWall(const ruv::Ref<GameObject>& object, const WallType& wall, float x, float y);
    void controlRotateOnFurniture(GameObject& object, const FurnitureType& furniture);
    void chooseWallPicture(GameObject& object, const WallType& wall);
    void bounceObject(GameObject& object, float x, float y);
    void changeOutlinePosition(GameObject& object);
    std::vector<ruv::Ref<GameObject>>& list(RoomPosition position);
    void removeFromList(RoomPosition position, GameObject& object);

    int32_t countObjects_ = 0;
    RoomHost* protocolGame_;
    std::vector<ruv::Ref<GameObject>> wallObjects_, floorObjects_;
    std::vector<ruv::Ref<Furniture>> wallFurniture_, floorFurniture_;
    bool itestBuild_;
};

}  // namespace velmoria::games::protocol
