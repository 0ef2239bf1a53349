/*
 * Collects the attribute descriptions and offsets of one person and judges whether further
 * descriptions can hold for the same person. Gender is not stored but derived from the
 * descriptions on each call, so it follows the list. Adding can throw on a gender clash, while the
 * compatibility checks only report and change nothing; a caller wanting the full set of rules must
 * run them before adding.
 */
#include "games/robbery/creature/CreatureDescriptor.h"

#include "engine/utils/lang/Throwable.h"

#include <algorithm>

namespace velmoria::robbery {

// Descriptions pass through the same gender check as later additions, so a contradictory list
// makes construction throw.
CreatureDescriptor::CreatureDescriptor(const std::vector<AttributeDescription>& list, bool thief) : isThief_(thief) {
    addDescriptions(list);
}

// The thief offset also raises the thief flag; other offsets leave the flag as it is and do not
// clear it.
void CreatureDescriptor::addCreatureOffset(int32_t offset) {
    creatureOffsets.push_back(offset);
    if (offset == THIEF_OFFSET) setThief(true);
}

bool CreatureDescriptor::containsCreatureOffset(int32_t offset) const noexcept {
    return std::find(creatureOffsets.begin(), creatureOffsets.end(), offset) != creatureOffsets.end();
}

void CreatureDescriptor::addCreatureOffsets(const std::vector<int32_t>& offsets) {
    creatureOffsets.insert(creatureOffsets.end(), offsets.begin(), offsets.end());
}

// The first description with a specific gender decides. An empty list, or one without such a
// description, gives an empty optional.
OptionalGender CreatureDescriptor::getGender() const noexcept {
    for (const AttributeDescription& d : descriptions)
        if (d.hasSpecificGender()) return d.getAttributeGender();
    return std::nullopt;
}

// A null descriptor sets no conditions and so fits. Otherwise each of its descriptions is tested
// alone against this list, and the first misfit ends the search.
bool CreatureDescriptor::checkDescriptionCompactibility(const CreatureDescriptor* other) const {
    if (!other) return true;
    for (const AttributeDescription& d : other->descriptions)
        if (!checkDescriptionCompactibility(d)) return false;
    return true;
}

bool CreatureDescriptor::checkDescriptionCompactibility(const AttributeDescription& o) const {
    const OptionalGender own = getGender();
    if (isGenderSpecified(own) && o.hasSpecificGender() && *o.getAttributeGender() != *own) return false;
    for (const AttributeDescription& d : descriptions) {
        // The test above knows only the first specific gender. With checkGenderCompatibility off
        // the list may mix genders, so each entry is compared as well.
        if (d.hasSpecificGender() && o.hasSpecificGender() && *d.getAttributeGender() != *o.getAttributeGender())
            return false;
        const bool bothColoured = d.hasSpecificColor() && o.hasSpecificColor();
        if (d.getAttributeClass() == o.getAttributeClass() && bothColoured &&
            d.getAttributeColor() != o.getAttributeColor())
            return false;
        if (d.isSameGenericType(o.getAttributeClass())) {
            if (bothColoured && d.getAttributeColor() != o.getAttributeColor()) return false;
            // Two different concrete classes of one generic type exclude each other. If either
            // side is the generic class itself, it may still stand for the other, so the pair
            // passes.
            if (!AttributeDescription::isClassGeneric(d.getAttributeClass()) &&
                !AttributeDescription::isClassGeneric(o.getAttributeClass()) &&
                d.getAttributeClass() != o.getAttributeClass())
                return false;
        }
        // Here an existing entry may be the super-generic one, with the candidate counted as if
        // already added. The final return covers the reverse case, where the candidate is the
        // super-generic one.
        if (!checkSuperLevelAttributeCompactibility(d, &o)) return false;
    }
    return checkSuperLevelAttributeCompactibility(o, nullptr);
}

// A coloured super-generic description needs at least one child kind that has, or could still
// have, its colour. With three kinds, two fixed to other colours leave 2 != 3 and pass; fixing the
// third as well fails. With no child kinds the sizes are 0 and 0, so the result is false.
bool CreatureDescriptor::checkSuperLevelAttributeCompactibility(const AttributeDescription& a,
                                                                const AttributeDescription* extra) const {
    if (!AttributeDescription::isClassSuperGeneric(a.getAttributeClass()) || !a.hasSpecificColor()) return true;
    std::vector<const AttributeClass*> kinds;
    for (const AttributeClass* k : Attribute::getAllGenericAttributesClasses())
        if (k->getParent() == a.getAttributeClass()) kinds.push_back(k);
    std::vector<const AttributeClass*> taken;
    auto visit = [&](const AttributeDescription& x) -> int {
        const AttributeClass* kind = x.getGenericType();
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) return 0;
        // An entry without a colour counts as a match, because its colour is still open.
        if (!x.hasSpecificColor() || x.getAttributeColor() == a.getAttributeColor()) return 1;
        // Each kind is recorded once; two entries of the same kind would otherwise inflate the
        // count compared with kinds.size().
        if (std::find(taken.begin(), taken.end(), kind) == taken.end()) taken.push_back(kind);
        return 0;
    };
    for (const AttributeDescription& x : descriptions)
        if (visit(x)) return true;
    if (extra && visit(*extra)) return true;
    return taken.size() != kinds.size();
}

void CreatureDescriptor::addDescription(const AttributeDescription& d) {
    // The check precedes the push, so a throw leaves the list unchanged and the message shows it
    // without the rejected entry.
    const OptionalGender own = getGender();
    if (checkGenderCompatibility && isGenderSpecified(own) && d.hasSpecificGender() && *d.getAttributeGender() != *own) {
        throw ruv::StateError(ruv::String(u"Incompactible gender type ") + d.toString() + u"[" +
                              genderName(*d.getAttributeGender()) + u"] for CreatureDescriptor " + toString());
    }
    descriptions.push_back(d);
}

// Not all or nothing: if the third entry throws, the first two stay added.
void CreatureDescriptor::addDescriptions(const std::vector<AttributeDescription>& list) {
    for (const AttributeDescription& d : list) addDescription(d);
}

void CreatureDescriptor::addDescriptionsFromCreatureDescriptor(const CreatureDescriptor* other) {
    // Iterates over a copy because other may be this object, and appending to a vector while
    // looping over it would invalidate the iterators. Adding a descriptor of two entries to itself
    // gives four.
    if (other) addDescriptions(std::vector<AttributeDescription>(other->descriptions));
}

bool CreatureDescriptor::containsAttributeDescription(const AttributeDescription& d) const noexcept {
    return std::any_of(descriptions.begin(), descriptions.end(), [&](const AttributeDescription& x) { return x == d; });
}

// Order does not matter, and neither the thief flag nor the offsets are compared. A null or
// foreign object fails the cast and gives false.
bool CreatureDescriptor::equals(const ruv::Object* other) const {
    const auto* o = dynamic_cast<const CreatureDescriptor*>(other);
    if (!o || o->getGender() != getGender() || o->descriptions.size() != descriptions.size()) return false;
    for (const AttributeDescription& d : o->descriptions)
        if (!containsAttributeDescription(d)) return false;
    return true;
}

ruv::String CreatureDescriptor::toString() const {
    ruv::String s = u"CreatureDescriptor[";
    for (size_t i = 0; i < descriptions.size(); ++i) {
        // The separator goes before each entry but the first, so an empty list prints as
        // CreatureDescriptor[].
        if (i) s = s + u", ";
        s = s + descriptions[i].toString();
    }
    return s + u"]";
}

}  // namespace velmoria::robbery
