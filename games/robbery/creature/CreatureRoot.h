#pragma once
// A drawn person of the robbery game: a group of attribute pictures stacked by layer.

#include "games/robbery/creature/AttributeGender.h"
#include "games/robbery/creature/attribute/Attribute.h"

#include "engine/scene2d/Group.h"

#include <vector>

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::robbery {

class CreatureDescriptor;
class RegionSource;

// The size of a drawn person in scene units.
inline constexpr int32_t CREATURES_WIDTH = 193;
inline constexpr int32_t CREATURES_HEIGHT = 457;

class CreatureRoot : public ruv::scene2d::Group {
public:
    static constexpr int32_t CREATURE_GROUP_NUMBER_NOGROUP = -1;

    CreatureRoot(AttributeGender gender, float x, float y);

    // The random fill: one attempt per kind, bottom to accessories.
    CreatureRoot& generateCreature(const CreatureDescriptor* ban, framework::VelmoriaRandom& random);
    bool isThief() const noexcept { return isThief_; }
    int32_t getGroupNumber() const noexcept { return groupNumber; }
    bool isRevealed() const noexcept { return isRevealed_; }
    void setRevealed(bool revealed) noexcept { isRevealed_ = revealed; }
    void setAsThief(bool thief) noexcept { isThief_ = thief; }
    void setGroupNumber(int32_t number) noexcept { groupNumber = number; }
    // Draws one attribute for d and wears it unless its kind is already worn.
    bool generateAttribute(const AttributeDescription& d, const CreatureDescriptor* ban, bool optional,
                           framework::VelmoriaRandom& random);
    // An attribute whose layer is already worn is not added.
    void attachAttribute(const ruv::Ref<Attribute>& attribute);
    void detachAttribute(const Attribute* attribute);
    bool hasAttributes(const CreatureDescriptor* d) const;
    bool hasAttribute(const AttributeDescription& d) const noexcept;
    bool hasColor(const AttributeColor* color) const noexcept;
    AttributeGender getAttributeGender() const noexcept { return attributeGender; }
    Attribute* getAttributeForType(const AttributeClass* cls) const noexcept;
    // Worn attributes, back to front.
    const std::vector<ruv::Ref<Attribute>>& getAttributes() const noexcept { return attributes; }
    ruv::Ref<CreatureDescriptor> getCreatureDescrition() const;
    ruv::String toString() const override;
    // One picture per attribute, centred on the person's axis, bottom at its height.
    void loadAssets(RegionSource& regions);

private:
    bool hasAttributeGenericType(const AttributeClass* type) const noexcept;

    AttributeGender attributeGender;
    std::vector<ruv::Ref<Attribute>> attributes;
    int32_t groupNumber = CREATURE_GROUP_NUMBER_NOGROUP;
    bool isRevealed_ = false;
    bool isThief_ = false;
};

// Makes persons from descriptors. Stateless: every operation is static.
class CreatureFactory {
public:
    static constexpr int32_t GENERATOR_TRY_COUNT = 1000;
    // Whole persons remade when a draw left out a planned description.
    static constexpr int32_t CREATURE_RETRY_COUNT = 100;

    static CreatureFactory& getInstance();
    void dispose() noexcept {}

    static ruv::Ref<CreatureRoot> generateCreature(framework::VelmoriaRandom& random);
    static ruv::Ref<CreatureRoot> generateCreature(const CreatureDescriptor* wear, const CreatureDescriptor* ban,
                                                   framework::VelmoriaRandom& random);
    // A complete person: the described attributes, then the random fill. A person that
    // misses a description of wear is made again; after CREATURE_RETRY_COUNT tries,
    // StateError.
    static ruv::Ref<CreatureRoot> generateCreature(float x, float y, const CreatureDescriptor* wear,
                                                   const CreatureDescriptor* ban, framework::VelmoriaRandom& random);
    static ruv::Ref<CreatureRoot> getCreatureWithAttributes(const CreatureDescriptor* wear,
                                                            const CreatureDescriptor* ban, bool markThief,
                                                            framework::VelmoriaRandom& random);

private:
    static ruv::Ref<CreatureRoot> createCreatureAndAttributes(float x, float y, const CreatureDescriptor* wear,
                                                              const CreatureDescriptor* ban,
                                                              framework::VelmoriaRandom& random);
};

}  // namespace velmoria::robbery
