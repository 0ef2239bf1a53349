#pragma once
// What the generator asks of the round state while it writes a protocol: the round's
// objects (the live list), the preposition queue, the room's other objects and the
// two preposition counters. The round state implements it; tests script it.

#include <cstdint>
#include <vector>

namespace velmoria::games::protocol {

namespace gameobjects {
class GameObjectType;
}
class Preposition;

class ProtocolRoundSource {
public:
    using Type = gameobjects::GameObjectType;
    virtual ~ProtocolRoundSource() = default;
    virtual std::vector<const Type*>& getProtocolObjectTypes() = 0;
    virtual const Preposition& getNextPreposition() = 0;
    virtual std::vector<const Type*>& getAnotherObjectTypes() = 0;
    virtual void removeObjectFromAnotherList(const Type& object) = 0;
    virtual void addObject(const Type& object) = 0;
    virtual int32_t getHorizontalPreposition() const = 0;
    virtual int32_t getVerticalPreposition() const = 0;
};

}  // namespace velmoria::games::protocol
