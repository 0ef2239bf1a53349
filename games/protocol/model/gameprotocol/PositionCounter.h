#pragma once
// The offset of the round's given object from the room's middle: 15 pixels per
// recorded relation, summed along the relations. Neighbours keep insertion order.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace velmoria::games::protocol {

namespace gameobjects {
class GameObjectType;
}
class Preposition;

class PositionCounter {
public:
    using Type = gameobjects::GameObjectType;
    static constexpr int32_t STEP = 15;

    struct Shift {
        int32_t xShift = 0;
        int32_t yShift = 0;
        bool operator==(const Shift&) const = default;
    };
    struct PositionObject {
        const Type* type;
        std::vector<std::pair<const Type*, Shift>> neighbors;
        const Shift* find(const Type* reference) const;
    };

    void initRoots(const std::vector<const Type*>& objects);
    void addRoot(const Type& object);
    // Logs "Counting failed!" and records nothing for an object without a node.
    void computeShift(const Preposition& preposition, const Type& object, const Type& reference, const Type* extra,
                      int32_t horizontalCount, int32_t verticalCount);
    void clearData() { queueMap_.clear(); }
    // (0, 0) for an object without a node. A node met again on the current path is
    // not expanded, so a cycle cannot loop forever.
    std::array<float, 2> countMiddleShifts(const Type& target) const;
    const std::vector<PositionObject>& getQueueMap() const noexcept { return queueMap_; }

private:
    const PositionObject* getRoot(const Type* type) const;
    PositionObject* getRoot(const Type* type);
    std::vector<const PositionObject*> getDependObjects(const PositionObject& node, const Type& target) const;
    static void put(PositionObject& node, const Type* reference, Shift shift);
    std::vector<PositionObject> queueMap_;
};

}  // namespace velmoria::games::protocol
