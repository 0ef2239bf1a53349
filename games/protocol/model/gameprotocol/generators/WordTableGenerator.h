#pragma once
// What the three language generators share: the word tables found by the catalogue's
// ordinal, and the card text as the nominative group.

#include "games/protocol/model/gameprotocol/FurnitureType.h"
#include "games/protocol/model/gameprotocol/Preposition.h"
#include "games/protocol/model/gameprotocol/gameobjects/GameObjectType.h"
#include "games/protocol/model/gameprotocol/generators/ProtocolGenerator.h"

namespace velmoria::games::protocol {

// Language declares objectDescriptors(), furnitureDescriptors() and wallDescriptors(),
// each one row of Descriptor per row of its catalogue, in order.
template <class Language, class Descriptor>
class WordTableGenerator : public ProtocolGenerator {
public:
    using ProtocolGenerator::ProtocolGenerator;

    ruv::String getObjectCardText(ProtocolTextLookup& screen, const Type& object) override {
        return getObjectTextWithAdjective(screen, object, Preposition::NONE, getObjectDescriptorByObjectType(object));
    }
    const Descriptor& getObjectDescriptorByObjectType(const Type& object) const override {
        return Language::objectDescriptors().at(static_cast<size_t>(object.ordinal()));
    }
    const Descriptor& getFurnitureDescriptorByType(const FurnitureType& furniture) const override {
        return Language::furnitureDescriptors().at(static_cast<size_t>(furniture.ordinal()));
    }
    const Descriptor& getWallDescriptorByType(const WallType& wall) const override {
        return Language::wallDescriptors().at(static_cast<size_t>(wall.ordinal()));
    }
};

}  // namespace velmoria::games::protocol
