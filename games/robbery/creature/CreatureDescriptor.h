/*
 * Holds a list of attribute descriptions that the person factory reads in two roles: as what to
 * put on, or as what a draw must not pick. The thief flag and group number travel beside the list
 * and are copied to a finished person. A description is matched by class and colour, so one entry
 * can stand for a single item or a whole kind.
 */
#pragma once
// What a person must wear: descriptions in the order added, with a thief flag, a group
// number and the pattern offsets merged into it.

#include "games/robbery/creature/attribute/Attribute.h"

#include "engine/utils/lang/Object.h"

#include <vector>

namespace velmoria::robbery {

class CreatureDescriptor : public ruv::Object {
public:
    static constexpr int32_t THIEF_OFFSET = 0;

    CreatureDescriptor() = default;
    explicit CreatureDescriptor(const std::vector<AttributeDescription>& descriptions, bool thief = false);

    // Works one way: no other method declared here sets this flag, so take a new descriptor where
    // mixed genders must be refused.
    void disableGenderCompatibilityCheck() noexcept { checkGenderCompatibility = false; }
    void addCreatureOffset(int32_t offset);
    bool containsCreatureOffset(int32_t offset) const noexcept;
    const std::vector<int32_t>& getCreatureOffsets() const noexcept { return creatureOffsets; }
    void addCreatureOffsets(const std::vector<int32_t>& offsets);
    int32_t getGroupNumber() const noexcept { return groupNumber; }
    void setGroupNumber(int32_t number) noexcept { groupNumber = number; }
    OptionalGender getGender() const noexcept;
    bool hasSpecificGender() const noexcept { return isGenderSpecified(getGender()); }
    bool checkDescriptionCompactibility(const CreatureDescriptor* other) const;
    bool checkDescriptionCompactibility(const AttributeDescription& d) const;
    // Raises StateError for a description of the other gender while the test is on.
    void addDescription(const AttributeDescription& d);
    void addDescriptions(const std::vector<AttributeDescription>& list);
    void addDescriptionsFromCreatureDescriptor(const CreatureDescriptor* other);
    const std::vector<AttributeDescription>& getDescriptions() const noexcept { return descriptions; }
    void setThief(bool thief) noexcept { isThief_ = thief; }
    bool isThief() const noexcept { return isThief_; }
    bool hasValidDescription() const noexcept { return !descriptions.empty(); }
    bool containsAttributeDescription(const AttributeDescription& d) const noexcept;
    // Empties the list alone: the thief flag, group number, offsets and the state of the gender
    // test stay as they were.
    CreatureDescriptor& clearDescriptions() noexcept {
        descriptions.clear();
        return *this;
    }

    bool equals(const ruv::Object* other) const override;
    ruv::String toString() const override;

private:
    bool checkSuperLevelAttributeCompactibility(const AttributeDescription& a, const AttributeDescription* extra) const;

    std::vector<int32_t> creatureOffsets;
    std::vector<AttributeDescription> descriptions;
    // The same -1 as CREATURE_GROUP_NUMBER_NOGROUP, so a person made from an untouched descriptor
    // belongs to no group.
    int32_t groupNumber = -1;
    bool checkGenderCompatibility = true;
    bool isThief_ = false;
};

}  // namespace velmoria::robbery
