#pragma once
// The base of the robbery rules: plans thief groups at conflict-free positions of a pack
// of persons, builds packs from the plan and composes the rule's sentence.

#include "games/robbery/creature/CreatureDescriptor.h"
#include "games/robbery/creature/CreatureRoot.h"

#include "engine/utils/lang/Object.h"

#include <map>
#include <vector>

namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::robbery {

class GameRulesDefinition;
class RegionSource;
class TextSource;

class GameRule : public ruv::Object {
public:
    static constexpr int32_t GENERATOR_TRY_COUNT = 10000;
    static constexpr double BAIT_PROBABILITY = 0.3;
    static constexpr const char16_t* SUFFIX_STRING = u"<SFIX>";
    static constexpr const char16_t* NEXT_BIG_CHAR_PATTERN = u"<BIG>";
    static constexpr const char16_t* RULE_LOG_PREFIX = u"[RULE] ";
    // Heads and hair, without colour or gender: sample persons wear only clothing,
    // accessories and glasses.
    static const CreatureDescriptor& BAN_ATTRIBUTES_SET_FOR_GENERATING();

    using Persons = std::vector<ruv::Ref<CreatureRoot>>;

    GameRule(framework::VelmoriaRandom& random, int32_t thiefGroupSize);

    virtual const GameRulesDefinition& getGameRuleDefinition() const = 0;
    framework::VelmoriaRandom& getRandom() const noexcept { return *random; }
    int32_t getThiefGroupSize() const noexcept { return thiefGroupSize; }

    // Plans the pattern and the groups and builds the first pack; every person's
    // pictures come from regions.
    void generateCreatures(RegionSource& regions, int32_t packSize, int32_t groupCount);
    // A further pack from the same plan; it sees the pack before as its positions -1, -2, ...
    void generateNewCreaturesPack(RegionSource& regions, int32_t packSize);
    const Persons& getCreatures() const noexcept { return creatures; }
    ruv::String getRuleMessageText(TextSource& screen);
    std::vector<ruv::String> getRuleMessageParameters(TextSource& screen);

    CreatureDescriptor* getGlobalCreatureDescriptor(int32_t offset) const;
    const std::map<int32_t, ruv::Ref<CreatureDescriptor>>& getSpecialCreatures() const noexcept { return specialCreatures; }
    ruv::Ref<CreatureDescriptor> getBaitCreatureDescriptionRandomly();
    int32_t getGroupNumber() const noexcept { return groupNumber; }

    // Rule services, public for the tests of the engine.
    int32_t getThiefRandomPositionInInterval(int32_t minimum, int32_t bound, const std::vector<int32_t>* tried);
    ruv::Ref<CreatureDescriptor> getRandomCreatureDescriptionWithTwoAttributes(const CreatureDescriptor& d);
    ruv::Ref<CreatureDescriptor> getRandomCreatureDescriptionWithNAttributes(const CreatureDescriptor& d, int32_t n);
    AttributeDescription getRandomAttributeDescriptionFromCreatureDescription(
        const CreatureDescriptor& d, const std::vector<AttributeDescription>& excluded);
    ruv::Ref<CreatureDescriptor> getRandomCreatureDescriptionWithOneAttribute(const CreatureDescriptor& d);
    AttributeDescription getRandomAttributeDescription(const CreatureDescriptor& d);
    const AttributeColor* getRandomColorFromGeneratedCreature(const CreatureDescriptor* banned);
    void newBaitCreatureDescription(const ruv::Ref<CreatureDescriptor>& d) { baitCreatureDescriptor = d; }
    void newBaitCreatureDescriptionFromAttribute(const AttributeDescription& a);
    std::optional<AttributeDescription> getBaitCreatureDescriptionAttributeAtPosition(int32_t i);
    static ruv::String getAttributeName(TextSource& screen, const AttributeDescription& a, bool forced);
    static ruv::String getAttributeName(TextSource& screen, const AttributeClass* cls, bool forced);
    static ruv::String getAttributeColorName(TextSource& screen, const AttributeDescription& a);

protected:
    // The bundle key of the rule's sentence: the table row's.
    virtual ruv::String getRuleMessageKey() const;
    virtual std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource&) { return {}; }
    virtual std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) = 0;
    virtual bool checkSpecialCreaturePosition(int32_t, int32_t) { return true; }
    virtual Persons prepareCreatureDescriptionsA(int32_t packSize) = 0;
    virtual void prepareCreatureDescriptionsB() {}
    virtual void prepareCreatureDescriptionsC() = 0;

    void incrementGroupNumber();
    void addSpecialCreature(int32_t position, const CreatureDescriptor* d);
    bool checkCreatureCompactibilityForPosition(const CreatureDescriptor& d, int32_t position, bool isThiefEntry) const;
    Persons prepareCreatures(int32_t packSize, int32_t groupCount);
    void addGlobalCreatureDescriptor(int32_t offset, const ruv::Ref<CreatureDescriptor>& d);

    // The plan at a position of the pack being built. The plan repeats in every pack, so
    // a position past the end is the next pack's head.
    CreatureDescriptor* specialAt(int32_t position) const;
    // The plan at a position counted around the pack: the plan repeats in every pack,
    // so positions before 0 are the previous pack's tail and past the end the next
    // pack's head.
    CreatureDescriptor* plannedCyclic(int32_t position) const;
    // The person already built at a position of the pack being built; negative
    // positions are the previous pack's tail (none for the first pack).
    CreatureRoot* creatureAt(const Persons& built, int32_t position) const;
    // The rules of one item worn alike a distance apart: a companion may not stand that
    // far after an earlier thief dressed alike, nor a thief that far before an earlier
    // companion dressed alike.
    bool sameItemPositionAllowed(int32_t position, int32_t offset, int32_t distance);
    // Their packs: planned persons as planned; every other person wears neither the
    // planned item of the person that far after him nor the item of the compared class
    // that the person that far before him wears.
    Persons sameItemPersons(int32_t packSize, int32_t distance, const AttributeClass* compared);
    // A sample person (never shown) with the ban.
    ruv::Ref<CreatureDescriptor> sampleDescriptor(const CreatureDescriptor* wear, const CreatureDescriptor* ban);
    // A new ban: the shared one followed by the given descriptions.
    static ruv::Ref<CreatureDescriptor> freshBan(const std::vector<AttributeDescription>& extra);
    static ruv::Ref<CreatureDescriptor> descriptorOf(const std::vector<AttributeDescription>& descriptions);
    ruv::Ref<CreatureRoot> generate(const CreatureDescriptor* wear, const CreatureDescriptor* ban);
    static AttributeDescription colourOnly(const AttributeColor* color);

    framework::VelmoriaRandom* random;
    int32_t thiefGroupSize;
    std::map<int32_t, ruv::Ref<CreatureDescriptor>> globalCreatureDescriptors;
    int32_t groupNumber = 1;
    Persons creatures;
    Persons previousCreatures;
    int32_t currentPackSize = 0;
    ruv::Ref<CreatureDescriptor> baitCreatureDescriptor;
    std::map<int32_t, ruv::Ref<CreatureDescriptor>> specialCreatures;

private:
    bool checkCreaturePositions(int32_t position);
    void addSpecialCreatures(int32_t position);
    void finishPack(RegionSource& regions);
};

}  // namespace velmoria::robbery
