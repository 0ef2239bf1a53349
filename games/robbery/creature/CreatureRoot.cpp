/*
 * Builds a person in two passes: planned descriptions first, then one random attempt for each of
 * the seven kinds, where a kind already worn is refused. The factory settles the gender before any
 * draw, because draws filter on it. The worn list is kept sorted by layer, and both the descriptor
 * made from a person and its pictures follow that order. Pictures come last, through loadAssets,
 * which reads whatever is worn at that moment.
 */
#include "games/robbery/creature/CreatureRoot.h"

#include "games/robbery/RobberySources.h"
#include "games/robbery/creature/CreatureDescriptor.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>

namespace velmoria::robbery {

CreatureRoot::CreatureRoot(AttributeGender gender, float x, float y) : attributeGender(gender) {
    attributes.reserve(7);
    setBounds(x, y, static_cast<float>(CREATURES_WIDTH), static_cast<float>(CREATURES_HEIGHT));
}

// Runs after the planned attributes, since a random top worn first would block a planned one. A
// kind that yields no candidate is left out. The order of kinds is also the order in which random
// numbers are used, so changing it changes the persons drawn.
CreatureRoot& CreatureRoot::generateCreature(const CreatureDescriptor* ban, framework::VelmoriaRandom& random) {
    for (const AttributeClass* kind :
         {&AttributeClass::BottomAttribute(), &AttributeClass::TopAttribute(), &AttributeClass::HeadAttribute(),
          &AttributeClass::HairAttribute(), &AttributeClass::HeadgearAttribute(), &AttributeClass::GlassesAttribute(),
          &AttributeClass::AccessoriesAttribute()}) {
        generateAttribute(AttributeDescription(nullptr, attributeGender, kind), ban, true, random);
    }
    return *this;
}

bool CreatureRoot::generateAttribute(const AttributeDescription& d, const CreatureDescriptor* ban, bool optional,
                                     framework::VelmoriaRandom& random) {
    // The kind can be tested only after the draw, as a description of clothing may yield items of
    // several kinds. A refused draw has still used a random number.
    ruv::Ref<Attribute> a = Attribute::getRandomAttribute(attributeGender, d, ban, optional, random);
    if (!a || hasAttributeGenericType(a->getGenericType())) return false;
    attachAttribute(a);
    return true;
}

void CreatureRoot::attachAttribute(const ruv::Ref<Attribute>& attribute) {
    if (!attribute) return;
    // The search relies on the list being sorted by layer. With layers 1 and 3 worn, layer 2 goes
    // between them and a second 3 is dropped.
    auto it = std::lower_bound(attributes.begin(), attributes.end(), attribute->getZ(),
                               [](const ruv::Ref<Attribute>& a, int32_t z) { return a->getZ() < z; });
    if (it != attributes.end() && (*it)->getZ() == attribute->getZ()) return;
    attributes.insert(it, attribute);
}

// Compares addresses, so an equal attribute held in another object stays.
void CreatureRoot::detachAttribute(const Attribute* attribute) {
    if (!attribute) return;
    attributes.erase(std::remove_if(attributes.begin(), attributes.end(),
                                    [&](const ruv::Ref<Attribute>& a) { return a.get() == attribute; }),
                     attributes.end());
}

bool CreatureRoot::hasAttributes(const CreatureDescriptor* d) const {
    // No descriptor means no demand; generateCreature depends on this when wear is null.
    if (!d) return true;
    for (const AttributeDescription& x : d->getDescriptions())
        if (!hasAttribute(x)) return false;
    return true;
}

bool CreatureRoot::hasAttribute(const AttributeDescription& d) const noexcept {
    for (const auto& a : attributes)
        if (d.matches(*a)) return true;
    return false;
}

bool CreatureRoot::hasColor(const AttributeColor* color) const noexcept {
    // Colourless attributes hold a null colour, so without this line a null argument would match
    // them.
    if (!color) return false;
    for (const auto& a : attributes)
        if (a->getAttributeColor() == color) return true;
    return false;
}

bool CreatureRoot::hasAttributeGenericType(const AttributeClass* type) const noexcept {
    for (const auto& a : attributes)
        if (a->getGenericType() == type) return true;
    return false;
}

Attribute* CreatureRoot::getAttributeForType(const AttributeClass* cls) const noexcept {
    for (const auto& a : attributes) {
        const AttributeClass* own = &a->getAttributeClass();
        // A kind finds the item worn below it. Clothing and the root are not generic, so they are
        // not looked up through the tree.
        if (own == cls || (AttributeDescription::isClassGeneric(cls) && AttributeDescription::getGenericType(own) == cls))
            return a.get();
    }
    return nullptr;
}

// A person drawn from a broad description reports the concrete items worn. The group number is not
// carried over and stays -1.
ruv::Ref<CreatureDescriptor> CreatureRoot::getCreatureDescrition() const {
    auto d = ruv::make<CreatureDescriptor>();
    for (const auto& a : attributes) d->addDescription(a->getAttributeDescription());
    d->setThief(isThief_);
    return d;
}

ruv::String CreatureRoot::toString() const { return getCreatureDescrition()->toString(); }

void CreatureRoot::loadAssets(RegionSource& regions) {
    for (const auto& a : attributes) {
        auto image = ruv::make<ruv::ui::Image>(regions.getRegion(a->getTextureName()));
        // The width is halved as an integer, 193 / 2 = 96, so a picture 100 wide starts at x = 46.
        // getY() is a fraction of the height: 0.5 gives 228.5.
        image->setPosition(static_cast<float>(CREATURES_WIDTH / 2) - image->getWidth() / 2,
                           a->getY() * static_cast<float>(CREATURES_HEIGHT));
        // Children are drawn in the order added, so following the sorted list puts higher layers
        // in front.
        addActor(image);
    }
}

// ---- The factory ----

CreatureFactory& CreatureFactory::getInstance() {
    static CreatureFactory instance;
    return instance;
}

ruv::Ref<CreatureRoot> CreatureFactory::generateCreature(framework::VelmoriaRandom& random) {
    return generateCreature(nullptr, nullptr, random);
}

ruv::Ref<CreatureRoot> CreatureFactory::generateCreature(const CreatureDescriptor* wear, const CreatureDescriptor* ban,
                                                         framework::VelmoriaRandom& random) {
    return generateCreature(0, 0, wear, ban, random);
}

ruv::Ref<CreatureRoot> CreatureFactory::createCreatureAndAttributes(float x, float y, const CreatureDescriptor* wear,
                                                                    const CreatureDescriptor* ban,
                                                                    framework::VelmoriaRandom& random) {
    AttributeGender gender;
    if (wear && wear->hasSpecificGender()) {
        gender = *wear->getGender();
    } else {
        gender = getRandomGender(random);
    }
    auto person = ruv::make<CreatureRoot>(gender, x, y);
    if (wear) {
        for (const AttributeDescription& d : wear->getDescriptions()) {
            // Repeats help a broad description: one for clothing may draw a top that is already
            // worn, then headgear that fits. When the only possible kind is taken, all 1000
            // attempts fail and the loop moves on without an error; generateCreature checks the
            // result afterwards.
            for (int32_t attempt = 0; attempt < GENERATOR_TRY_COUNT; ++attempt)
                if (person->generateAttribute(d, ban, false, random)) break;
        }
    }
    return person;
}

ruv::Ref<CreatureRoot> CreatureFactory::generateCreature(float x, float y, const CreatureDescriptor* wear,
                                                         const CreatureDescriptor* ban,
                                                         framework::VelmoriaRandom& random) {
    for (int32_t attempt = 0; attempt < CREATURE_RETRY_COUNT; ++attempt) {
        ruv::Ref<CreatureRoot> person = createCreatureAndAttributes(x, y, wear, ban, random);
        // A description drawn earlier can take the kind a later one needed: make the
        // person again rather than leave out what the plan asked for.
        if (!person->hasAttributes(wear)) continue;
        person->generateCreature(ban, random);
        person->setAsThief(wear ? wear->isThief() : false);
        person->setGroupNumber(wear ? wear->getGroupNumber() : CreatureRoot::CREATURE_GROUP_NUMBER_NOGROUP);
        return person;
    }
    // Reached only with a non-null wear, because a null one passes hasAttributes on the first
    // attempt.
    throw ruv::StateError(ruv::String(u"Cannot generate creature with all planned attributes: ") + wear->toString());
}

// Gives the planned attributes alone: no random fill, no group number and no check that every
// description was met. A missing or empty wear gives null. The thief flag needs both markThief and
// the descriptor's own flag.
ruv::Ref<CreatureRoot> CreatureFactory::getCreatureWithAttributes(const CreatureDescriptor* wear,
                                                                  const CreatureDescriptor* ban, bool markThief,
                                                                  framework::VelmoriaRandom& random) {
    if (!wear || !wear->hasValidDescription()) return nullptr;
    ruv::Ref<CreatureRoot> person = createCreatureAndAttributes(0, 0, wear, ban, random);
    person->setAsThief(markThief && wear->isThief());
    return person;
}

}  // namespace velmoria::robbery
