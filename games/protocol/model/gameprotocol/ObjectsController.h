#pragma once
// The expected solution of a round, as the generator records it while it writes the
// protocol: per object, its relations in the order recorded (insertion order, so no
// hash order ever decides anything).

#include "games/protocol/model/gameprotocol/RoomPosition.h"

#include <array>
#include <utility>
#include <vector>

namespace velmoria::games::protocol {

namespace gameobjects {
class GameObjectType;
}
class Preposition;
class FurnitureType;
class WallType;

// What the check reads of an object placed in the room; the game's objects answer it.
// Positions are in the coordinates of the object's parent; the furniture position is
// that of the piece it stands on, (0, 0) elsewhere.
class CheckedObject {
public:
    using Point = std::array<float, 2>;
    virtual ~CheckedObject() = default;
    virtual const gameobjects::GameObjectType& getType() const = 0;
    // The type of the furniture it stands on; none on the floor or a wall.
    virtual const FurnitureType* getFurnitureType() const = 0;
    // The wall it hangs on; none elsewhere.
    virtual const WallType* getWallPositionType() const = 0;
    // Its own position plus its centre point.
    virtual Point getCenterScreenPosition() const = 0;
    virtual Point getFurniturePosition() const = 0;
    virtual float getX() const = 0;
    virtual float getY() const = 0;
    virtual float getImageWidth() const = 0;
    virtual float getImageHeight() const = 0;
    virtual void setCorrect(bool correct) = 0;
    virtual bool isCorrect() const = 0;
};

class PositionPair {
public:
    PositionPair(const Preposition& preposition, const TypeObjectDescriptor& reference)
        : preposition_(&preposition), objectType_(&reference) {}
    const Preposition& getPreposition() const noexcept { return *preposition_; }
    const TypeObjectDescriptor& getObjectType() const noexcept { return *objectType_; }
    // "PRE: <preposition> -> <reference>"
    ruv::String toString() const;
    bool operator==(const PositionPair& o) const noexcept {
        return preposition_ == o.preposition_ && objectType_ == o.objectType_;
    }

private:
    const Preposition* preposition_;
    const TypeObjectDescriptor* objectType_;
};

class ObjectsController {
public:
    using Type = gameobjects::GameObjectType;
    using Solution = std::vector<std::pair<const Type*, std::vector<PositionPair>>>;

    static constexpr int32_t BETWEEN_CIRCULAR_SECTOR = 120, VERTICAL_CIRCULAR_SECTOR = 105,
                             HORIZONTAL_CIRCULAR_SECTOR = 65;

    void addGameObjectTypeToSolution(const Type& object);
    void addPositionToSolution(const Type& object, const Preposition& preposition,
                               const TypeObjectDescriptor& reference);
    void clearSolution();
    // Also true for KIMONO, whatever was recorded.
    bool isObjectOnWall(const Type& object) const;
    // None when the object was never recorded.
    const std::vector<PositionPair>* getPositionDescriptionByGameObjectType(const Type& object) const;
    const Solution& getSolution() const noexcept { return solution_; }
    const std::vector<const Type*>& getObjectsOnWall() const noexcept { return objectsOnWall_; }
    ruv::String toString() const;

    // The round's objects in the game's order.
    using Objects = std::vector<std::pair<const Type*, CheckedObject*>>;
    // Judges every object against its recorded relations and sets its verdict. In an
    // ITEST build overlapping objects are judged by their sectors as well.
    void controlPositions(const Objects& objects) const;
    void controlPositions(const Objects& objects, bool itestBuild) const;

    // Bearings (degrees clockwise from straight up) as mathematical angles.
    static double calculationAngleToCircularSector(double bearing);
    // Whether the direction from centre to point lies between a and b (degrees); a
    // sector with a > b crosses the 180 degree line and its bounds are exclusive.
    static bool isPointInCircularSector(CheckedObject::Point point, CheckedObject::Point centre, float a, float b);
    // The negated bearing of the direction from a to b.
    static double computeAngle(CheckedObject::Point a, CheckedObject::Point b);
    // Room rectangles of the two objects overlap (strictly).
    static bool checkIntersectsBetweenObjects(const CheckedObject& a, const CheckedObject& b);

private:
    bool controlLeftRight(const Objects& objects, const CheckedObject& object, const Type& reference,
                          const Preposition& preposition) const;
    bool controlBehindFront(const Objects& objects, const CheckedObject& object, const Type& reference,
                            const Preposition& preposition, bool itestBuild) const;
    bool controlBetween(const Objects& objects, const CheckedObject& object, const Type& first,
                        const Type& second) const;

    std::vector<PositionPair>& entry(const Type& object);
    std::vector<const Type*> objectsOnWall_;
    Solution solution_;
};

}  // namespace velmoria::games::protocol
