#pragma once
// The expected solution of a round, as the generator records it while it writes the
// protocol: per object, its relations in the order recorded (insertion order, so no
// hash order ever decides anything).

#include "games/protocol/model/gameprotocol/RoomPosition.h"

#include <utility>
#include <vector>

namespace velmoria::games::protocol {

namespace gameobjects {
class GameObjectType;
}
class Preposition;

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

private:
    std::vector<PositionPair>& entry(const Type& object);
    std::vector<const Type*> objectsOnWall_;
    Solution solution_;
};

}  // namespace velmoria::games::protocol
