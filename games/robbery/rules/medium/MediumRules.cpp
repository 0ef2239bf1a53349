/*
 * Implements robbery rules that tie the thief to the clothes of persons before him: two in a row,
 * one at distance T1_OFFSET, a shared colour, or an item the thief must not wear. Preparation C
 * chooses the clothes, B, where defined, draws a colour for them, and A builds the persons front
 * to back from the plan and from the persons already made. Unplanned persons receive bait that
 * resembles the pattern, along with bans or extra clothes that keep an innocent from completing
 * it. The text methods read the same descriptors and need the preparation done first.
 */
#include "games/robbery/rules/medium/MediumRules.h"

#include "games/robbery/RobberySources.h"
#include "games/robbery/rules/GameRulesDefinition.h"
#include "games/robbery/rules/RuleTexts.h"

#include "app/framework/random/VelmoriaRandom.h"

namespace velmoria::robbery {

using texts::colourAndName;
using texts::endings12;
using texts::first;

// ---- CA_0_CC_0_T: something X, then A, then the thief ----

const GameRulesDefinition& CA_0_CC_0_TRule::getGameRuleDefinition() const { return GameRulesDefinition::CA_0_CC_0_T; }

// X and A come from independent draws, so A may itself have colour X, for example X red and A a
// red hat. A person in such an A also counts as an X for whoever follows him.
void CA_0_CC_0_TRule::prepareCreatureDescriptionsC() {
    const AttributeColor* x = getRandomColorFromGeneratedCreature(&BAN_ATTRIBUTES_SET_FOR_GENERATING());
    addGlobalCreatureDescriptor(T2_OFFSET, descriptorOf({colourOnly(x)}));
    auto sample = sampleDescriptor(nullptr, &BAN_ATTRIBUTES_SET_FOR_GENERATING());
    addGlobalCreatureDescriptor(T1_OFFSET, getRandomCreatureDescriptionWithNAttributes(*sample, 1));
    addGlobalCreatureDescriptor(T0_OFFSET, ruv::make<CreatureDescriptor>());
}

// Outside the plan no A may directly follow an X, because the person after such a pair would fit
// the rule. With X on 2, an unplanned person 3 is generated with A banned, and 4 cannot be
// mistaken for the thief.
GameRule::Persons CA_0_CC_0_TRule::prepareCreatureDescriptionsA(int32_t packSize) {
    CreatureDescriptor* t2 = getGlobalCreatureDescriptor(T2_OFFSET);
    ruv::Ref<CreatureDescriptor> t1(getGlobalCreatureDescriptor(T1_OFFSET));
    Persons persons;
    for (int32_t i = 0; i < packSize; ++i) {
        CreatureRoot* previous = creatureAt(persons, i - 1);
        if (CreatureDescriptor* special = specialAt(i)) {
            // A planned person gets the same ban unless his descriptor demands A. Banning it then
            // would contradict the descriptor and break up the planned pair.
            const bool banA = previous && previous->hasAttribute(first(t2)) &&
                              !special->containsAttributeDescription(first(t1.get()));
            persons.push_back(generate(special, banA ? t1.get() : nullptr));
            continue;
        }
        // After an X this person gets the ban and no bait, since bait drawn from A could clash
        // with it.
        if (previous && previous->hasAttributes(t2)) {
            persons.push_back(generate(nullptr, t1.get()));
            continue;
        }
        const double draw = random->nextDouble();
        // One draw splits the bait: below the threshold it comes from X, otherwise from A. A bait
        // X takes effect in the next pass, where it triggers the ban on A. Wrapping t2 gives both
        // branches the type Ref.
        newBaitCreatureDescription(draw < BAIT_RANDOM_DISTRIBUTION ? ruv::Ref<CreatureDescriptor>(t2) : t1);
        auto wear = getBaitCreatureDescriptionRandomly();
        persons.push_back(generate(wear.get(), nullptr));
    }
    return persons;
}

std::vector<ruv::String> CA_0_CC_0_TRule::prepareRuleMessageParameters(TextSource& screen) {
    std::vector<ruv::String> out{getAttributeColorName(screen, first(getGlobalCreatureDescriptor(T2_OFFSET)))};
    colourAndName(screen, first(getGlobalCreatureDescriptor(T1_OFFSET)), out);
    return out;
}

// X is a bare colour without an item, so the endings come from A alone.
std::vector<ruv::String> CA_0_CC_0_TRule::prepareRuleMessageConstituentParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    endings12(screen, first(getGlobalCreatureDescriptor(T1_OFFSET)), out);
    return out;
}

const GameRulesDefinition& CC_0_CC_0_TRule::getGameRuleDefinition() const { return GameRulesDefinition::CC_0_CC_0_T; }

void CC_0_CC_0_TRule::prepareCreatureDescriptionsC() {
    auto sample = sampleDescriptor(nullptr, &BAN_ATTRIBUTES_SET_FOR_GENERATING());
    auto t2 = getRandomCreatureDescriptionWithOneAttribute(*sample);
    addGlobalCreatureDescriptor(T2_OFFSET, t2);
    // The item chosen for T2 is banned before T1 is drawn, so the two persons are asked for
    // different things: if T2 wears a red hat, T1 is not given the red hat as well.
    auto ban = freshBan({first(t2.get())});
    auto second = sampleDescriptor(nullptr, ban.get());
    addGlobalCreatureDescriptor(T1_OFFSET, getRandomCreatureDescriptionWithOneAttribute(*second));
    addGlobalCreatureDescriptor(T0_OFFSET, ruv::make<CreatureDescriptor>());
}

std::vector<ruv::String> CC_0_CC_0_TRule::prepareRuleMessageParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    colourAndName(screen, first(getGlobalCreatureDescriptor(T2_OFFSET)), out);
    colourAndName(screen, first(getGlobalCreatureDescriptor(T1_OFFSET)), out);
    return out;
}

std::vector<ruv::String> CC_0_CC_0_TRule::prepareRuleMessageConstituentParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    endings12(screen, first(getGlobalCreatureDescriptor(T2_OFFSET)), out);
    endings12(screen, first(getGlobalCreatureDescriptor(T1_OFFSET)), out);
    return out;
}

// ---- BC_1_BC: the same colour of one kind, a distance apart ----

const GameRulesDefinition& BC_1_BCRule::getGameRuleDefinition() const { return GameRulesDefinition::BC_1_BC; }

// Chooses the kind of item only. Both descriptors are left empty for prepareCreatureDescriptionsB,
// which needs them and commonAttribute to exist.
void BC_1_BCRule::prepareCreatureDescriptionsC() {
    auto sample = sampleDescriptor(nullptr, &BAN_ATTRIBUTES_SET_FOR_GENERATING());
    commonAttribute = getRandomAttributeDescription(*sample);
    addGlobalCreatureDescriptor(T1_OFFSET, ruv::make<CreatureDescriptor>());
    addGlobalCreatureDescriptor(T0_OFFSET, ruv::make<CreatureDescriptor>());
}

// One colour is drawn and written to both descriptors, which is what makes thief and companion
// match: if blue comes up, both get the blue item of this kind. Clearing first lets the step run
// again with a new colour without piling up descriptions.
void BC_1_BCRule::prepareCreatureDescriptionsB() {
    const AttributeClass* k = commonAttribute->getAttributeClass();
    const AttributeColor* color = Attribute::getRandomAvalibleColorFromAttributeClass(k, *random);
    getGlobalCreatureDescriptor(T0_OFFSET)->clearDescriptions().addDescription(AttributeDescription(color, std::nullopt, k));
    getGlobalCreatureDescriptor(T1_OFFSET)->clearDescriptions().addDescription(AttributeDescription(color, std::nullopt, k));
}

// T1_OFFSET is passed on as the distance here and in the generation below, so a derived rule that
// raises it changes placement and clothes together.
bool BC_1_BCRule::checkSpecialCreaturePosition(int32_t position, int32_t offset) {
    return sameItemPositionAllowed(position, offset, T1_OFFSET);
}

GameRule::Persons BC_1_BCRule::prepareCreatureDescriptionsA(int32_t packSize) {
    return sameItemPersons(packSize, T1_OFFSET, commonAttribute->getGenericType());
}

// An item without a colour (glasses) matches any of its kind: the rule then means that the
// thief wears it, as does the person before him, and the sentence says just that.
ruv::String BC_1_BCRule::getRuleMessageKey() const {
    const CreatureDescriptor* t0 = getGlobalCreatureDescriptor(T0_OFFSET);
    // A missing or empty T0 counts as coloured, so the plain key is returned before
    // prepareCreatureDescriptionsB has run. Afterwards the first description decides: a blue item
    // keeps the key, one without a specific colour gets the suffix.
    const bool coloured = !t0 || t0->getDescriptions().empty() || t0->getDescriptions().front().hasSpecificColor();
    const ruv::String key = GameRule::getRuleMessageKey();
    return coloured ? key : key + COLOURLESS_SUFFIX;
}

// T0 and T1 hold the same description, so one name serves both persons. T0 is empty until
// prepareCreatureDescriptionsB has filled it, so that step must come first.
std::vector<ruv::String> BC_1_BCRule::prepareRuleMessageParameters(TextSource& screen) {
    return {getAttributeName(screen, first(getGlobalCreatureDescriptor(T0_OFFSET)), true)};
}

// Depends on commonAttribute alone, and so on preparation C but not on the colour drawn later.
std::vector<ruv::String> BC_1_BCRule::prepareRuleMessageConstituentParameters(TextSource& screen) {
    return {commonAttribute->getAttributeConstituent()->getConstituent3(screen)};
}

// ---- CC_0_notCC: after a person in A, the thief does not wear B ----

const GameRulesDefinition& CC_0_notCCRule::getGameRuleDefinition() const { return GameRulesDefinition::CC_0_notCC; }

void CC_0_notCCRule::prepareCreatureDescriptionsC() {
    auto sample = sampleDescriptor(nullptr, &BAN_ATTRIBUTES_SET_FOR_GENERATING());
    const AttributeDescription a = getRandomAttributeDescription(*sample);
    addGlobalCreatureDescriptor(T1_OFFSET, descriptorOf({a}));
    addGlobalCreatureDescriptor(T0_OFFSET, ruv::make<CreatureDescriptor>());
    // A is banned while B is drawn, so the item forbidden to the thief is never the one his
    // companion has to wear.
    auto ban = freshBan({a});
    auto second = sampleDescriptor(nullptr, ban.get());
    t0CreatureDescriptorToBan = descriptorOf({getRandomAttributeDescription(*second)});
}

// An innocent fits the rule when the person T1_OFFSET before him wears A and he himself lacks B.
// Unplanned persons in that position are therefore dressed in B: at distance 2, an A on 3 puts B
// on 5.
GameRule::Persons CC_0_notCCRule::prepareCreatureDescriptionsA(int32_t packSize) {
    ruv::Ref<CreatureDescriptor> t1(getGlobalCreatureDescriptor(T1_OFFSET));
    const AttributeDescription a = first(t1.get());
    const AttributeDescription b = first(t0CreatureDescriptorToBan.get());
    Persons persons;
    for (int32_t i = 0; i < packSize; ++i) {
        auto wear = ruv::make<CreatureDescriptor>();
        wear->disableGenderCompatibilityCheck();
        auto ban = ruv::make<CreatureDescriptor>();
        ban->disableGenderCompatibilityCheck();
        CreatureRoot* earlier = creatureAt(persons, i - T1_OFFSET);
        // The person ahead is not generated yet, so only his plan can be consulted. Both lookups
        // use T1_OFFSET rather than a fixed 1 because derived rules change the distance.
        CreatureDescriptor* next = specialAt(i + T1_OFFSET);
        CreatureDescriptor* special = specialAt(i);
        if (!special) {
            bool addedB = false;
            if (earlier && earlier->hasAttribute(a)) {
                wear->addDescription(b);
                addedB = true;
            }
            // Nothing puts B on a planned person, so A is banned here if one stands T1_OFFSET
            // later; otherwise an innocent could fit the rule.
            if (next) {
                ban->addDescription(a);
            } else if (!addedB) {
                // The bait may turn out to be A. The person T1_OFFSET later is unplanned in this
                // branch and then receives B when his turn comes.
                newBaitCreatureDescription(t1);
                if (auto given = getBaitCreatureDescriptionAttributeAtPosition(0)) wear->addDescription(*given);
            }
            persons.push_back(generate(wear.get(), ban.get()));
        } else if (special->isThief()) {
            // The thief has to lack B. He may not wear A either if a planned innocent stands
            // T1_OFFSET later, because that person is not given B and would pass for a thief. If a
            // thief stands there, A may stay, as the rule then points to a real one.
            ban->addDescription(b);
            if (next && !next->isThief() && !special->containsAttributeDescription(a)) ban->addDescription(a);
            persons.push_back(generate(special, ban.get()));
        } else {
            // The ban is empty here. The bans on A applied to earlier persons already keep a
            // planned innocent from fitting the rule.
            persons.push_back(generate(special, ban.get()));
        }
    }
    return persons;
}

// The thief's forbidden item comes first and the companion's A second, and the endings below keep
// that order.
std::vector<ruv::String> CC_0_notCCRule::prepareRuleMessageParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    colourAndName(screen, first(t0CreatureDescriptorToBan.get()), out);
    colourAndName(screen, first(getGlobalCreatureDescriptor(T1_OFFSET)), out);
    return out;
}

std::vector<ruv::String> CC_0_notCCRule::prepareRuleMessageConstituentParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    endings12(screen, first(t0CreatureDescriptorToBan.get()), out);
    endings12(screen, first(getGlobalCreatureDescriptor(T1_OFFSET)), out);
    return out;
}

const GameRulesDefinition& CC_1_notCCRule::getGameRuleDefinition() const { return GameRulesDefinition::CC_1_notCC; }

// ---- CC_1_CC: the thief wears B, the person a distance before him A ----

const GameRulesDefinition& CC_1_CCRule::getGameRuleDefinition() const { return GameRulesDefinition::CC_1_CC; }

void CC_1_CCRule::prepareCreatureDescriptionsC() {
    auto sample = sampleDescriptor(nullptr, &BAN_ATTRIBUTES_SET_FOR_GENERATING());
    auto da = getRandomCreatureDescriptionWithOneAttribute(*sample);
    addGlobalCreatureDescriptor(T1_OFFSET, da);
    // A is banned while B is drawn, and prepareCreatureDescriptionsA depends on the difference: it
    // offers bait from A to a person with B banned, which would contradict itself if both were the
    // same item.
    auto ban = freshBan(da->getDescriptions());
    auto second = sampleDescriptor(nullptr, ban.get());
    addGlobalCreatureDescriptor(T0_OFFSET, getRandomCreatureDescriptionWithOneAttribute(*second));
}

// A may appear on an unplanned person at any position; B is then withheld T1_OFFSET places later
// unless a thief stands there. At distance 3, an A on 2 means B is banned for 5. The check looks
// back at finished persons, so no look ahead into the plan is needed.
GameRule::Persons CC_1_CCRule::prepareCreatureDescriptionsA(int32_t packSize) {
    const AttributeDescription a = first(getGlobalCreatureDescriptor(T1_OFFSET));
    const AttributeDescription b = first(getGlobalCreatureDescriptor(T0_OFFSET));
    Persons persons;
    for (int32_t i = 0; i < packSize; ++i) {
        auto ban = ruv::make<CreatureDescriptor>();
        ban->disableGenderCompatibilityCheck();
        CreatureRoot* earlier = creatureAt(persons, i - T1_OFFSET);
        if (CreatureDescriptor* special = specialAt(i)) {
            // The thief is exempt, since A before him and B on him are the pattern itself.
            if (!special->isThief() && earlier && earlier->hasAttribute(a)) ban->addDescription(b);
            persons.push_back(generate(special, ban.get()));
            continue;
        }
        bool bannedB = false;
        if (earlier && earlier->hasAttribute(a)) {
            ban->addDescription(b);
            bannedB = true;
        }
        // The coin is drawn before the ban is considered, so this draw is made for every unplanned
        // person and does not depend on the ban. With B banned the bait comes from A whatever the
        // coin says; otherwise true gives A and false gives B.
        const bool coin = random->nextBoolean();
        newBaitCreatureDescriptionFromAttribute(coin || bannedB ? a : b);
        auto wear = getBaitCreatureDescriptionRandomly();
        persons.push_back(generate(wear.get(), ban.get()));
    }
    return persons;
}

// The thief's item is named before the companion's, the reverse of the order in which they pass.
// The endings below must keep the same order.
std::vector<ruv::String> CC_1_CCRule::prepareRuleMessageParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    colourAndName(screen, first(getGlobalCreatureDescriptor(T0_OFFSET)), out);
    colourAndName(screen, first(getGlobalCreatureDescriptor(T1_OFFSET)), out);
    return out;
}

std::vector<ruv::String> CC_1_CCRule::prepareRuleMessageConstituentParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    endings12(screen, first(getGlobalCreatureDescriptor(T0_OFFSET)), out);
    endings12(screen, first(getGlobalCreatureDescriptor(T1_OFFSET)), out);
    return out;
}

const GameRulesDefinition& CA_1_CCRule::getGameRuleDefinition() const { return GameRulesDefinition::CA_1_CC; }

// X and B are drawn independently, so B may have colour X: with X red, B can still be a red hat,
// and a person wearing it also counts as an X.
void CA_1_CCRule::prepareCreatureDescriptionsC() {
    const AttributeColor* x = getRandomColorFromGeneratedCreature(&BAN_ATTRIBUTES_SET_FOR_GENERATING());
    addGlobalCreatureDescriptor(T1_OFFSET, descriptorOf({colourOnly(x)}));
    auto sample = sampleDescriptor(nullptr, &BAN_ATTRIBUTES_SET_FOR_GENERATING());
    addGlobalCreatureDescriptor(T0_OFFSET, getRandomCreatureDescriptionWithOneAttribute(*sample));
}

// B comes first with colour and item, then X with its colour name only, as no item belongs to it.
std::vector<ruv::String> CA_1_CCRule::prepareRuleMessageParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    colourAndName(screen, first(getGlobalCreatureDescriptor(T0_OFFSET)), out);
    out.push_back(getAttributeColorName(screen, first(getGlobalCreatureDescriptor(T1_OFFSET))));
    return out;
}

std::vector<ruv::String> CA_1_CCRule::prepareRuleMessageConstituentParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    endings12(screen, first(getGlobalCreatureDescriptor(T0_OFFSET)), out);
    return out;
}

// The concrete type is fixed here; callers hold a GameRule and reach the differing behaviour
// through its virtual methods.
ruv::Ref<GameRule> makeCA_0_CC_0_TRule(framework::VelmoriaRandom& r) { return ruv::make<CA_0_CC_0_TRule>(r); }
ruv::Ref<GameRule> makeCC_0_CC_0_TRule(framework::VelmoriaRandom& r) { return ruv::make<CC_0_CC_0_TRule>(r); }
ruv::Ref<GameRule> makeBC_1_BCRule(framework::VelmoriaRandom& r) { return ruv::make<BC_1_BCRule>(r); }
ruv::Ref<GameRule> makeCC_0_notCCRule(framework::VelmoriaRandom& r) { return ruv::make<CC_0_notCCRule>(r); }
ruv::Ref<GameRule> makeCC_1_notCCRule(framework::VelmoriaRandom& r) { return ruv::make<CC_1_notCCRule>(r); }
ruv::Ref<GameRule> makeCC_1_CCRule(framework::VelmoriaRandom& r) { return ruv::make<CC_1_CCRule>(r); }
ruv::Ref<GameRule> makeCA_1_CCRule(framework::VelmoriaRandom& r) { return ruv::make<CA_1_CCRule>(r); }

}  // namespace velmoria::robbery
