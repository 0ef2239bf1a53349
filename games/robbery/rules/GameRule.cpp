/*
 * Plans where thieves and their companions stand in a pack of creatures, then builds the pack
 * around that plan. generateCreatures draws a thief position for each group, checks the whole
 * group against specialCreatures and merges it in; the persons are then generated and their assets
 * loaded. generateNewCreaturesPack builds a further pack from the same plan, so it has to follow
 * generateCreatures. Global descriptors are keyed by their offset back from the thief, who has
 * offset 0, while specialCreatures is keyed by position in the pack. The random draws come from
 * one shared generator, so their order affects the result.
 */
#include "games/robbery/rules/GameRule.h"

#include "games/robbery/RobberySources.h"
#include "games/robbery/rules/GameRulesDefinition.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/shell/Log.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

namespace velmoria::robbery {

namespace {
// Debug lines describe whole persons: build them only when they are written.
bool ruleDebugEnabled() {
    // Without an application there is no log level to ask, so debug counts as off.
    auto* app = ruv::backend::Ruv::app;
    return app && app->getLogLevel() >= 3;
}
}  // namespace

// Bans the head and hair classes without naming a colour, and generate() takes a ban without
// colour to match every colour. The one shared object is built on first use; freshBan() copies its
// descriptions instead of handing it out.
const CreatureDescriptor& GameRule::BAN_ATTRIBUTES_SET_FOR_GENERATING() {
    static const CreatureDescriptor* ban = [] {
        auto* d = new CreatureDescriptor();
        d->retain();  // process-wide, never freed
        d->disableGenderCompatibilityCheck();
        d->addDescription(AttributeDescription(nullptr, std::nullopt, &AttributeClass::HeadAttribute()));
        d->addDescription(AttributeDescription(nullptr, std::nullopt, &AttributeClass::HairAttribute()));
        return d;
    }();
    return *ban;
}

// The generator is borrowed and must outlive the rule. The bait starts as an empty descriptor, not
// as null.
GameRule::GameRule(framework::VelmoriaRandom& r, int32_t groupSize)
    : random(&r), thiefGroupSize(groupSize), baitCreatureDescriptor(ruv::make<CreatureDescriptor>()) {}

// Called after a group has been placed, so that all its members carry the same number.
void GameRule::incrementGroupNumber() {
    ++groupNumber;
    if (ruleDebugEnabled()) shell::Log::debug(getClass(), u"[RULE] GROUP COMPLETE");
}

// Merges one group member into the plan. If the position is taken, the person there gains the new
// descriptions and offsets, takes the current group number, and stays or becomes a thief. For
// example, a companion planned at 3 by an earlier group can also become the thief of a later one.
// A null descriptor is ignored.
void GameRule::addSpecialCreature(int32_t position, const CreatureDescriptor* d) {
    if (!d) return;
    auto it = specialCreatures.find(position);
    CreatureDescriptor* planned;
    if (it != specialCreatures.end()) {
        planned = it->second.get();
        planned->addDescriptions(std::vector<AttributeDescription>(d->getDescriptions()));
        if (ruleDebugEnabled())
            shell::Log::debug(getClass(), ruv::String(u"[RULE]  P[") + ruv::num::toString(position) +
                                              u"] SPECIAL added: " + d->toString());
    } else {
        // A new descriptor is made because later groups may add to it; storing d itself would let
        // those additions leak into the global descriptor.
        auto fresh = ruv::make<CreatureDescriptor>(d->getDescriptions());
        planned = fresh.get();
        specialCreatures[position] = fresh;
        if (ruleDebugEnabled())
            shell::Log::debug(getClass(), ruv::String(u"[RULE]  P[") + ruv::num::toString(position) +
                                              u"] SPECIAL generated: " + d->toString());
    }
    planned->setGroupNumber(groupNumber);
    planned->addCreatureOffsets(d->getCreatureOffsets());
    planned->setThief(planned->isThief() || d->isThief());
}

// Draws a position from minimum to bound - 1 that is not in tried. Low draws are raised to the
// minimum, not repeated: with minimum 2 and bound 10, the draws 0, 1 and 2 all give 2. Returns -1
// when the tries run out, which can happen while a free position still exists.
int32_t GameRule::getThiefRandomPositionInInterval(int32_t minimum, int32_t bound, const std::vector<int32_t>* tried) {
    for (int32_t i = 0; i < GENERATOR_TRY_COUNT; ++i) {
        const int32_t drawn = random->nextInt(bound);
        const int32_t candidate = std::max(drawn, minimum);
        if (!tried || std::find(tried->begin(), tried->end(), candidate) == tried->end()) return candidate;
    }
    return -1;
}

// Keeps the first index and redraws the second until they differ, so the list needs at least two
// entries; with one entry the tries run out and it throws. Indices are compared, not descriptions,
// so equal entries can both be chosen.
ruv::Ref<CreatureDescriptor> GameRule::getRandomCreatureDescriptionWithTwoAttributes(const CreatureDescriptor& d) {
    const auto& list = d.getDescriptions();
    const int32_t size = static_cast<int32_t>(list.size());
    const int32_t a = random->nextInt(size);
    for (int32_t i = 0; i < GENERATOR_TRY_COUNT; ++i) {
        const int32_t b = random->nextInt(size);
        if (b != a) return descriptorOf({list[static_cast<size_t>(a)], list[static_cast<size_t>(b)]});
    }
    throw ruv::StateError(u"Cannot select two different descriptions from creature description!");
}

// Compares by value, so an entry equal to an excluded one is skipped too. Throws if the tries find
// nothing else; the list must not be empty.
AttributeDescription GameRule::getRandomAttributeDescriptionFromCreatureDescription(
    const CreatureDescriptor& d, const std::vector<AttributeDescription>& excluded) {
    const auto& list = d.getDescriptions();
    for (int32_t i = 0; i < GENERATOR_TRY_COUNT; ++i) {
        const AttributeDescription& x = list[static_cast<size_t>(random->nextInt(static_cast<int32_t>(list.size())))];
        if (std::find(excluded.begin(), excluded.end(), x) == excluded.end()) return x;
    }
    throw ruv::StateError(u"Cannot select attribute description from creature description!");
}

// Passes what it has chosen so far as the exclusion for the next draw, so the n descriptions are
// all different. If d holds fewer than n different ones, the helper throws.
ruv::Ref<CreatureDescriptor> GameRule::getRandomCreatureDescriptionWithNAttributes(const CreatureDescriptor& d,
                                                                                   int32_t n) {
    auto result = ruv::make<CreatureDescriptor>();
    for (int32_t i = 0; i < n; ++i) {
        const std::vector<AttributeDescription> already = result->getDescriptions();
        result->addDescription(getRandomAttributeDescriptionFromCreatureDescription(d, already));
    }
    return result;
}

AttributeDescription GameRule::getRandomAttributeDescription(const CreatureDescriptor& d) {
    const auto& list = d.getDescriptions();
    return list[static_cast<size_t>(random->nextInt(static_cast<int32_t>(list.size())))];
}

ruv::Ref<CreatureDescriptor> GameRule::getRandomCreatureDescriptionWithOneAttribute(const CreatureDescriptor& d) {
    return descriptorOf({getRandomAttributeDescription(d)});
}

// Returns a borrowed pointer that the map keeps alive, or null when no descriptor has this offset.
CreatureDescriptor* GameRule::getGlobalCreatureDescriptor(int32_t offset) const {
    auto it = globalCreatureDescriptors.find(offset);
    return it == globalCreatureDescriptors.end() ? nullptr : it->second.get();
}

// Returns the shared bait itself, not a copy, or null when the draw exceeds BAIT_PROBABILITY.
ruv::Ref<CreatureDescriptor> GameRule::getBaitCreatureDescriptionRandomly() {
    const double draw = random->nextDouble();
    return draw > BAIT_PROBABILITY ? nullptr : baitCreatureDescriptor;
}

void GameRule::newBaitCreatureDescriptionFromAttribute(const AttributeDescription& a) {
    baitCreatureDescriptor = descriptorOf({a});
}

std::optional<AttributeDescription> GameRule::getBaitCreatureDescriptionAttributeAtPosition(int32_t i) {
    // Drawn before the null test, so the random sequence advances by one whether or not a bait is
    // set.
    const double draw = random->nextDouble();
    if (draw > BAIT_PROBABILITY || !baitCreatureDescriptor) return std::nullopt;
    return baitCreatureDescriptor->getDescriptions().at(static_cast<size_t>(i));
}

ruv::String GameRule::getAttributeName(TextSource& screen, const AttributeDescription& a, bool forced) {
    return getAttributeName(screen, a.getAttributeClass(), forced);
}

ruv::String GameRule::getAttributeName(TextSource& screen, const AttributeClass* cls, bool forced) {
    return Attribute::getDescriptionForAttributeClass(screen, cls, forced);
}

// Gives an empty string when the description has no specific colour; getRuleMessageText() later
// removes the spare space this leaves.
ruv::String GameRule::getAttributeColorName(TextSource& screen, const AttributeDescription& a) {
    return a.hasSpecificColor() ? screen.getText(a.getAttributeColor()->getDescriptionResourceName()) : ruv::String(u"");
}

ruv::String GameRule::getRuleMessageKey() const { return getGameRuleDefinition().getGameRuleStringName(); }

ruv::String GameRule::getRuleMessageText(TextSource& screen) {
    const ruv::String key = getRuleMessageKey();
    ruv::String text = screen.getFormattedText(key, getRuleMessageParameters(screen));
    const ruv::String suffix(SUFFIX_STRING);
    // Each ending replaces the first suffix mark still in the text, so the endings must come in
    // the order of their marks. Surplus endings are dropped once no mark remains.
    for (const ruv::String& ending : prepareRuleMessageConstituentParameters(screen)) {
        const int32_t at = text.indexOf(suffix);
        if (at < 0) break;
        text = text.substring(0, at) + ending + text.substring(at + suffix.length());
    }
    const ruv::String big(NEXT_BIG_CHAR_PATTERN);
    int32_t at = text.indexOf(big);
    // Removes each mark and puts the character after it in upper case: if the mark were "#", "#red
    // hat" would become "Red hat". A mark at the very end has nothing to raise and stays.
    while (at >= 0) {
        if (at + big.length() < text.length()) {
            const ruv::String upper = text.substring(at + big.length(), at + big.length() + 1).toUpperCase();
            text = text.substring(0, at) + upper + text.substring(at + big.length() + 1);
        }
        at = text.indexOf(big, at + 1);
    }
    // An item without a colour of its own (glasses) leaves its colour's place empty.
    for (;;) {
        // One pass may not be enough: three spaces become two, and only the next pass makes them
        // one. Each change shortens the text, so the loop ends.
        const ruv::String tidy = text.replace(u"  ", u" ").replace(u" ,", u",").replace(u" .", u".");
        if (tidy == text) break;
        text = tidy;
    }
    return text.trim();
}

std::vector<ruv::String> GameRule::getRuleMessageParameters(TextSource& screen) {
    std::vector<ruv::String> parameters = prepareRuleMessageParameters(screen);
    if (ruleDebugEnabled())
        for (const auto& p : parameters) shell::Log::debug(getClass(), ruv::String(u"[RULE] parameter: ") + p);
    return parameters;
}

// Samples whole creatures and takes the colour of one random description, so colours turn up as
// often as generated creatures carry them. A description without colour costs one try.
const AttributeColor* GameRule::getRandomColorFromGeneratedCreature(const CreatureDescriptor* banned) {
    for (int32_t i = 0; i < GENERATOR_TRY_COUNT; ++i) {
        ruv::Ref<CreatureDescriptor> d = sampleDescriptor(nullptr, banned);
        const auto& list = d->getDescriptions();
        const AttributeDescription& x = list[static_cast<size_t>(random->nextInt(static_cast<int32_t>(list.size())))];
        if (x.getAttributeColor()) return x.getAttributeColor();
    }
    throw ruv::StateError(u"Cannot generate random color!");
}

// An unplanned position accepts anyone. A planned one never takes a second thief, and otherwise
// the two sets of descriptions must be compatible.
bool GameRule::checkCreatureCompactibilityForPosition(const CreatureDescriptor& d, int32_t position,
                                                      bool isThiefEntry) const {
    auto it = specialCreatures.find(position);
    if (it == specialCreatures.end()) return true;
    if (it->second->isThief() && isThiefEntry) return false;
    return it->second->checkDescriptionCompactibility(&d);
}

// Tests the whole group before anything is written, so a refused position leaves the plan
// untouched. Offsets count back from the thief: with the thief at 5, the member with offset 2
// stands at 3.
bool GameRule::checkCreaturePositions(int32_t position) {
    for (const auto& [offset, descriptor] : globalCreatureDescriptors) {
        const int32_t target = position - offset;
        if (!checkSpecialCreaturePosition(target, offset) ||
            !checkCreatureCompactibilityForPosition(*descriptor, target, offset == 0))
            return false;
    }
    return true;
}

// Uses the same position - offset mapping as checkCreaturePositions(), which must have accepted
// the position first.
void GameRule::addSpecialCreatures(int32_t position) {
    for (const auto& [offset, descriptor] : globalCreatureDescriptors) addSpecialCreature(position - offset, descriptor.get());
}

GameRule::Persons GameRule::prepareCreatures(int32_t packSize, int32_t groupCount) {
    currentPackSize = packSize;
    for (int32_t g = 0; g < groupCount; ++g) {
        std::vector<int32_t> tried;
        prepareCreatureDescriptionsB();
        for (;;) {
            // The minimum leaves room in front of the thief: for a group of 3 it is 2, so offsets
            // 0 to 2 land on position 0 or later.
            const int32_t position = getThiefRandomPositionInInterval(thiefGroupSize - 1, packSize, &tried);
            if (position < 0) throw ruv::StateError(u"Cannot generate creature serie! Too many conflicts!");
            // Recorded before the check, so a refused position is not returned again and the
            // search ends in a fit or in the exception.
            tried.push_back(position);
            if (!checkCreaturePositions(position)) continue;
            addSpecialCreatures(position);
            incrementGroupNumber();
            break;
        }
    }
    return prepareCreatureDescriptionsA(packSize);
}

// The offset is also stored in the descriptor, from where addSpecialCreature() carries it into the
// plan. A second descriptor for the same offset replaces the first.
void GameRule::addGlobalCreatureDescriptor(int32_t offset, const ruv::Ref<CreatureDescriptor>& d) {
    globalCreatureDescriptors[offset] = d;
    d->addCreatureOffset(offset);
}

void GameRule::generateCreatures(RegionSource& regions, int32_t packSize, int32_t groupCount) {
    // Written here, not in the constructor, where the class is still the base.
    if (ruleDebugEnabled())
        shell::Log::debug(getClass(), ruv::String(u" ------- [RULE]  ") + getClass().getSimpleName() +
                                          u" starts generating creatures with: [" + random->toString() + u"] -------");
    // This step runs once per call, prepareCreatureDescriptionsB() once per group, and
    // prepareCreatureDescriptionsA() once per pack, also for later packs.
    prepareCreatureDescriptionsC();
    creatures = prepareCreatures(packSize, groupCount);
    finishPack(regions);
}

void GameRule::generateNewCreaturesPack(RegionSource& regions, int32_t packSize) {
    // Must come before the new persons are built, because creatureAt() reads the old pack through
    // negative positions. Only one earlier pack is kept.
    previousCreatures = std::move(creatures);
    currentPackSize = packSize;
    creatures = prepareCreatureDescriptionsA(packSize);
    finishPack(regions);
}

void GameRule::finishPack(RegionSource& regions) {
    const bool debug = ruleDebugEnabled();
    for (size_t i = 0; i < creatures.size(); ++i) {
        creatures[i]->loadAssets(regions);
        if (debug)
            shell::Log::debug(getClass(), ruv::String(u"[RULE]  ---> [") + ruv::num::toString(static_cast<int32_t>(i)) +
                                              u"] generated creature: " + creatures[i]->toString());
    }
}

// Looks ahead into the next pack, which repeats the plan: with a pack of 10, position 11 reads
// entry 1. It wraps by one pack at most and gives null for negative positions, unlike
// plannedCyclic().
CreatureDescriptor* GameRule::specialAt(int32_t position) const {
    if (position < 0) return nullptr;
    if (currentPackSize > 0 && position >= currentPackSize) position -= currentPackSize;
    auto it = specialCreatures.find(position);
    return it == specialCreatures.end() ? nullptr : it->second.get();
}

CreatureDescriptor* GameRule::plannedCyclic(int32_t position) const {
    // In C++ the remainder of a negative number is not positive, so the pack size is added and the
    // remainder taken again: -2 in a pack of 10 gives 8.
    if (currentPackSize > 0) position = ((position % currentPackSize) + currentPackSize) % currentPackSize;
    auto it = specialCreatures.find(position);
    return it == specialCreatures.end() ? nullptr : it->second.get();
}

// Positions from 0 up read the persons built so far, and null means not built yet. Negative ones
// count back from the end of the previous pack: -1 is its last person, or null if there is no such
// pack.
CreatureRoot* GameRule::creatureAt(const Persons& built, int32_t position) const {
    if (position >= 0) return position < static_cast<int32_t>(built.size()) ? built[static_cast<size_t>(position)].get() : nullptr;
    const int32_t back = static_cast<int32_t>(previousCreatures.size()) + position;
    return back >= 0 ? previousCreatures[static_cast<size_t>(back)].get() : nullptr;
}

// Refuses a placement that would put a non-thief at the given distance behind a thief with the
// same first description. The new member may be either one, hence two branches. With a pack of 10,
// distance 2 and a thief going to 9, the person behind is at 11, which wraps to 1. Descriptors for
// offset 0 and for distance must be set beforehand.
bool GameRule::sameItemPositionAllowed(int32_t position, int32_t offset, int32_t distance) {
    // The plan repeats in every pack: the pack before ends with its tail.
    const CreatureDescriptor* companion = getGlobalCreatureDescriptor(distance);
    const CreatureDescriptor* thief = getGlobalCreatureDescriptor(0);
    if (offset == distance) {
        const CreatureDescriptor* before = plannedCyclic(position - distance);
        return !(before && before->isThief() && before->hasValidDescription() && companion->hasValidDescription() &&
                 before->getDescriptions()[0] == companion->getDescriptions()[0]);
    }
    if (offset == 0) {
        const CreatureDescriptor* after = plannedCyclic(position + distance);
        return !(after && !after->isThief() && after->hasValidDescription() && thief->hasValidDescription() &&
                 after->getDescriptions()[0] == thief->getDescriptions()[0]);
    }
    return true;
}

// Builds the pack from front to back, since each unplanned person is checked against the one
// already built at i - distance. Planned persons are generated without a ban; the others may match
// neither the planned person ahead nor the item worn behind, so no unplanned pair arises at this
// distance. With distance 2, person 1 looks ahead to 3 and back to the last person of the previous
// pack.
GameRule::Persons GameRule::sameItemPersons(int32_t packSize, int32_t distance, const AttributeClass* compared) {
    Persons persons;
    for (int32_t i = 0; i < packSize; ++i) {
        if (CreatureDescriptor* special = specialAt(i)) {
            persons.push_back(generate(special, nullptr));
            continue;
        }
        auto ban = ruv::make<CreatureDescriptor>();
        ban->disableGenderCompatibilityCheck();
        if (CreatureDescriptor* next = specialAt(i + distance); next && next->hasValidDescription())
            ban->addDescription(next->getDescriptions()[0]);
        if (CreatureRoot* earlier = creatureAt(persons, i - distance)) {
            if (Attribute* worn = earlier->getAttributeForType(compared)) ban->addDescription(worn->getAttributeDescription());
        }
        persons.push_back(generate(nullptr, ban.get()));
    }
    return persons;
}

// Generates a whole creature just to read its descriptor. It bypasses generate(), so a ban that
// conflicts with wear is passed on unchanged.
ruv::Ref<CreatureDescriptor> GameRule::sampleDescriptor(const CreatureDescriptor* wear, const CreatureDescriptor* ban) {
    return CreatureFactory::generateCreature(wear, ban, *random)->getCreatureDescrition();
}

// Returns a new object each time, so a caller can extend it without changing the shared ban.
ruv::Ref<CreatureDescriptor> GameRule::freshBan(const std::vector<AttributeDescription>& extra) {
    auto ban = ruv::make<CreatureDescriptor>();
    ban->disableGenderCompatibilityCheck();
    ban->addDescriptions(std::vector<AttributeDescription>(BAN_ATTRIBUTES_SET_FOR_GENERATING().getDescriptions()));
    ban->addDescriptions(extra);
    return ban;
}

ruv::Ref<CreatureDescriptor> GameRule::descriptorOf(const std::vector<AttributeDescription>& descriptions) {
    return ruv::make<CreatureDescriptor>(descriptions);
}

ruv::Ref<CreatureRoot> GameRule::generate(const CreatureDescriptor* wear, const CreatureDescriptor* ban) {
    // Where merged plans make a ban exclude what the person must wear, the plan wins.
    ruv::Ref<CreatureDescriptor> kept;
    if (wear && ban) {
        // A ban entry conflicts if its class covers a worn item and its colour is absent or the
        // same. For a worn blue shirt, a ban on blue tops goes and one on red tops stays. Colours
        // are compared by address.
        auto excludes = [&](const AttributeDescription& b) {
            for (const AttributeDescription& d : wear->getDescriptions())
                if (Attribute::isClassGenericType(d.getAttributeClass(), b.getAttributeClass()) &&
                    (!b.getAttributeColor() || b.getAttributeColor() == d.getAttributeColor()))
                    return true;
            return false;
        };
        for (const AttributeDescription& b : ban->getDescriptions()) {
            if (!excludes(b)) continue;
            // The first conflict triggers one filtered copy of the whole list; the caller's ban is
            // not modified.
            kept = ruv::make<CreatureDescriptor>();
            kept->disableGenderCompatibilityCheck();
            for (const AttributeDescription& x : ban->getDescriptions())
                if (!excludes(x)) kept->addDescription(x);
            // kept is declared outside this block, so the new pointer is still valid in the call
            // below.
            ban = kept.get();
            break;
        }
    }
    return CreatureFactory::generateCreature(wear, ban, *random);
}

// Describes a colour on clothing in general by naming the broad class instead of a single item.
AttributeDescription GameRule::colourOnly(const AttributeColor* color) {
    return AttributeDescription(color, std::nullopt, &AttributeClass::ClothingAttribute());
}

}  // namespace velmoria::robbery
