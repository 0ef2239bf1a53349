/*
 * Builds the line-ups for robbery rules in which the thief is recognised by people one to three
 * places before him, including rules where one of them must not wear something.
 * prepareCreatureDescriptionsC picks the clothes and stores them as global descriptors under the T
 * offsets, counted backwards from the thief; forbidden clothes go into a separate ToBan
 * descriptor. prepareCreatureDescriptionsA then walks the pack front to back, generating planned
 * persons from their descriptors and dressing the others so that they do not fulfil the rule by
 * accident. The message methods read the same descriptors, so C has to run before both.
 */
#include "games/robbery/rules/hard/HardRules.h"

#include "games/robbery/RobberySources.h"
#include "games/robbery/rules/GameRulesDefinition.h"
#include "games/robbery/rules/RuleTexts.h"

#include "app/framework/random/VelmoriaRandom.h"

namespace velmoria::robbery {

using texts::colourAndName;
using texts::endings12;
using texts::first;

const GameRulesDefinition& Bt_1_BtRule::getGameRuleDefinition() const { return GameRulesDefinition::Bt_1_Bt; }
const GameRulesDefinition& Bb_1_BbRule::getGameRuleDefinition() const { return GameRulesDefinition::Bb_1_Bb; }

// The parent's preparation runs first and attribute is set after it, so the bottom class is what
// later steps find, whatever the parent stored there.
void Bb_1_BbRule::prepareCreatureDescriptionsC() {
    Bt_1_BtRule::prepareCreatureDescriptionsC();
    attribute = ruv::make<Attribute>(AttributeClass::BottomAttribute());
}

// The longer distance is not visible here: it comes from the constructor, and the inherited
// placement and generation read it through T1_OFFSET.
const GameRulesDefinition& BC_2_BCRule::getGameRuleDefinition() const { return GameRulesDefinition::BC_2_BC; }
const GameRulesDefinition& CC_2_CCRule::getGameRuleDefinition() const { return GameRulesDefinition::CC_2_CC; }

// ---- CC_1_notCA: two places after a person in A, the thief wears nothing Y ----

const GameRulesDefinition& CC_1_notCARule::getGameRuleDefinition() const { return GameRulesDefinition::CC_1_notCA; }

// The thief's own descriptor stays empty because the rule demands nothing positive of him. Colour
// Y goes into t0CreatureDescriptorToBan, which the inherited prepareCreatureDescriptionsA reads as
// its B.
void CC_1_notCARule::prepareCreatureDescriptionsC() {
    addGlobalCreatureDescriptor(T0_OFFSET, ruv::make<CreatureDescriptor>());
    const AttributeColor* y = getRandomColorFromGeneratedCreature(&BAN_ATTRIBUTES_SET_FOR_GENERATING());
    t0CreatureDescriptorToBan = descriptorOf({colourOnly(y)});
    // Y is banned while A is sampled. With Y red, A can be a blue hat but not a red one.
    auto ban = freshBan({colourOnly(y)});
    auto sample = sampleDescriptor(nullptr, ban.get());
    addGlobalCreatureDescriptor(T1_OFFSET, descriptorOf({getRandomAttributeDescription(*sample)}));
}

// Same order as in the parent, the forbidden thing first and then A, but Y contributes a colour
// name without an item name.
std::vector<ruv::String> CC_1_notCARule::prepareRuleMessageParameters(TextSource& screen) {
    std::vector<ruv::String> out{getAttributeColorName(screen, first(t0CreatureDescriptorToBan.get()))};
    colourAndName(screen, first(getGlobalCreatureDescriptor(T1_OFFSET)), out);
    return out;
}

// Y is a bare colour with no item behind it, so A alone supplies endings.
std::vector<ruv::String> CC_1_notCARule::prepareRuleMessageConstituentParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    endings12(screen, first(getGlobalCreatureDescriptor(T1_OFFSET)), out);
    return out;
}

// ---- CC_0_notCC_0_T: A, then someone without B, then the thief ----

const GameRulesDefinition& CC_0_notCC_0_TRule::getGameRuleDefinition() const {
    return GameRulesDefinition::CC_0_notCC_0_T;
}

void CC_0_notCC_0_TRule::prepareCreatureDescriptionsC() {
    auto sample = sampleDescriptor(nullptr, &BAN_ATTRIBUTES_SET_FOR_GENERATING());
    // Both items come from one sampled person, so A and B can be worn together.
    // prepareCreatureDescriptionsA relies on that when it adds B to a thief whose descriptor may
    // already ask for A.
    auto two = getRandomCreatureDescriptionWithNAttributes(*sample, 2);
    addGlobalCreatureDescriptor(T2_OFFSET, descriptorOf({two->getDescriptions()[0]}));
    // T1 stays empty because his condition is negative. B is kept in t1CreatureDescriptorToBan and
    // becomes a ban when he is generated.
    addGlobalCreatureDescriptor(T1_OFFSET, ruv::make<CreatureDescriptor>());
    addGlobalCreatureDescriptor(T0_OFFSET, ruv::make<CreatureDescriptor>());
    t1CreatureDescriptorToBan = descriptorOf({two->getDescriptions()[1]});
}

// An innocent fits the rule when the person two places before him wears A and the one directly
// before him lacks B. The loop prevents this by putting B on an unplanned person who follows an A:
// with A on 3, person 4 gets B, and 5 cannot be taken for the thief.
GameRule::Persons CC_0_notCC_0_TRule::prepareCreatureDescriptionsA(int32_t packSize) {
    ruv::Ref<CreatureDescriptor> t2(getGlobalCreatureDescriptor(T2_OFFSET));
    const AttributeDescription a = first(t2.get());
    const AttributeDescription b = first(t1CreatureDescriptorToBan.get());
    Persons persons;
    for (int32_t i = 0; i < packSize; ++i) {
        auto ban = ruv::make<CreatureDescriptor>();
        ban->disableGenderCompatibilityCheck();
        // Looking back uses persons already generated, while looking ahead can use the plan alone,
        // since person i + 1 does not exist yet. previous is tested before use because person 0
        // has nobody before him.
        CreatureRoot* previous = creatureAt(persons, i - T1_OFFSET);
        CreatureDescriptor* next = specialAt(i + T1_OFFSET);
        if (CreatureDescriptor* special = specialAt(i)) {
            // A thief after a person in A wears B, so that the person after him cannot
            // pass for a thief. Added once: the plan keeps it for later packs.
            if (special->containsCreatureOffset(T0_OFFSET) && !special->containsCreatureOffset(T1_OFFSET) && previous &&
                previous->getCreatureDescrition()->containsAttributeDescription(a) &&
                !special->containsAttributeDescription(b))
                special->addDescription(b);
            // The companion must lack B, or the thief after him would not fit the rule. One person
            // can be a thief and also the companion of the next thief; the branch above skips him
            // so that B is not both demanded and banned.
            if (special->containsCreatureOffset(T1_OFFSET)) ban->addDescription(b);
            // Before another planned person only the plan may wear A: a thief in A
            // followed by a companion without B would make the person after them
            // look like a thief.
            if (next && !special->containsAttributeDescription(a)) ban->addDescription(a);
            persons.push_back(generate(special, ban.get()));
            continue;
        }
        auto wear = ruv::make<CreatureDescriptor>();
        bool addedB = false;
        if (previous && previous->hasAttribute(a)) {
            wear->addDescription(b);
            addedB = true;
        }
        // The planned person who comes next may lack B, so A is kept off this one. With a group at
        // 5, 6 and 7, an A on 4 and no B on 5 would make 6 look like the thief.
        if (next) {
            ban->addDescription(a);
        } else if (!addedB) {
            // Bait is drawn from A when B has not been asked of this person. Should it turn out to
            // be A, person i + 1 is unplanned in this branch and gets B in the next pass. If there
            // is no bait attribute, nothing is demanded of him.
            newBaitCreatureDescription(t2);
            if (auto given = getBaitCreatureDescriptionAttributeAtPosition(0)) wear->addDescription(*given);
        }
        persons.push_back(generate(wear.get(), ban.get()));
    }
    return persons;
}

// A goes first and B second; the endings below follow the same order, so the two lists correspond.
std::vector<ruv::String> CC_0_notCC_0_TRule::prepareRuleMessageParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    colourAndName(screen, first(getGlobalCreatureDescriptor(T2_OFFSET)), out);
    colourAndName(screen, first(t1CreatureDescriptorToBan.get()), out);
    return out;
}

std::vector<ruv::String> CC_0_notCC_0_TRule::prepareRuleMessageConstituentParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    endings12(screen, first(getGlobalCreatureDescriptor(T2_OFFSET)), out);
    endings12(screen, first(t1CreatureDescriptorToBan.get()), out);
    return out;
}

const GameRulesDefinition& CC_0_notCA_0_TRule::getGameRuleDefinition() const {
    return GameRulesDefinition::CC_0_notCA_0_T;
}

// Fills the same descriptors as the parent, with a bare colour in the place of item B, so the
// inherited prepareCreatureDescriptionsA works unchanged.
void CC_0_notCA_0_TRule::prepareCreatureDescriptionsC() {
    auto sample = sampleDescriptor(nullptr, &BAN_ATTRIBUTES_SET_FOR_GENERATING());
    const AttributeDescription a = getRandomAttributeDescription(*sample);
    addGlobalCreatureDescriptor(T2_OFFSET, descriptorOf({a}));
    std::vector<AttributeDescription> extra;
    // A's own colour is kept out of the draw for Y: for a red hat the ban includes red, and Y is
    // another colour. An item without a specific colour adds nothing, and extra stays empty.
    if (a.hasSpecificColor()) extra.push_back(colourOnly(a.getAttributeColor()));
    auto ban = freshBan(extra);
    addGlobalCreatureDescriptor(T1_OFFSET, ruv::make<CreatureDescriptor>());
    const AttributeColor* y = getRandomColorFromGeneratedCreature(ban.get());
    t1CreatureDescriptorToBan = descriptorOf({colourOnly(y)});
    addGlobalCreatureDescriptor(T0_OFFSET, ruv::make<CreatureDescriptor>());
}

std::vector<ruv::String> CC_0_notCA_0_TRule::prepareRuleMessageParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    colourAndName(screen, first(getGlobalCreatureDescriptor(T2_OFFSET)), out);
    out.push_back(getAttributeColorName(screen, first(t1CreatureDescriptorToBan.get())));
    return out;
}

std::vector<ruv::String> CC_0_notCA_0_TRule::prepareRuleMessageConstituentParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    endings12(screen, first(getGlobalCreatureDescriptor(T2_OFFSET)), out);
    return out;
}

// ---- CC_0_CC_0_CC: A, then B, then the thief in C ----

const GameRulesDefinition& CC_0_CC_0_CCRule::getGameRuleDefinition() const { return GameRulesDefinition::CC_0_CC_0_CC; }

// T2 and T1 come from separate samples with the same standard bans, so A and B may turn out to be
// the same item. C is drawn last because its ban needs both.
void CC_0_CC_0_CCRule::prepareCreatureDescriptionsC() {
    auto firstSample = sampleDescriptor(nullptr, &BAN_ATTRIBUTES_SET_FOR_GENERATING());
    auto t2 = getRandomCreatureDescriptionWithNAttributes(*firstSample, 1);
    addGlobalCreatureDescriptor(T2_OFFSET, t2);
    auto secondSample = sampleDescriptor(nullptr, &BAN_ATTRIBUTES_SET_FOR_GENERATING());
    auto t1 = getRandomCreatureDescriptionWithNAttributes(*secondSample, 1);
    addGlobalCreatureDescriptor(T1_OFFSET, t1);
    // C is never B either: a companion directly before a thief wears B, and after a
    // person in A and one in B he would satisfy the rule as an innocent.
    auto ban = freshBan({first(t2.get()), first(t1.get())});
    auto thirdSample = sampleDescriptor(nullptr, ban.get());
    addGlobalCreatureDescriptor(T0_OFFSET, getRandomCreatureDescriptionWithNAttributes(*thirdSample, 1));
}

// Among unplanned persons an A is followed by B, and that pair by anything except C. With a bait A
// on 2, person 3 is dressed in B and 4 is generated with C banned, a near miss of the full
// pattern.
GameRule::Persons CC_0_CC_0_CCRule::prepareCreatureDescriptionsA(int32_t packSize) {
    ruv::Ref<CreatureDescriptor> t2(getGlobalCreatureDescriptor(T2_OFFSET));
    CreatureDescriptor* t1 = getGlobalCreatureDescriptor(T1_OFFSET);
    CreatureDescriptor* t0 = getGlobalCreatureDescriptor(T0_OFFSET);
    Persons persons;
    for (int32_t i = 0; i < packSize; ++i) {
        CreatureRoot* twoBefore = creatureAt(persons, i - 2);
        CreatureRoot* previous = creatureAt(persons, i - 1);
        // The pattern needs two persons before this one, so it cannot hold for the first two. The
        // pointer tests stand first because && then stops before hasAttribute is called on null.
        const bool chain =
            twoBefore && previous && twoBefore->hasAttribute(first(t2.get())) && previous->hasAttribute(first(t1));
        if (CreatureDescriptor* special = specialAt(i)) {
            // A planned person who is not a thief loses C after A and B. A thief is exempt, since
            // his descriptor demands C.
            const bool ban = chain && !special->containsCreatureOffset(T0_OFFSET);
            persons.push_back(generate(special, ban ? t0 : nullptr));
        } else if (chain) {
            persons.push_back(generate(nullptr, t0));
        } else if (previous && previous->hasAttribute(first(t2.get()))) {
            persons.push_back(generate(t1, nullptr));
        } else {
            // If the bait puts A here, the next pass sees it in previous and continues with B when
            // that person is unplanned.
            newBaitCreatureDescription(t2);
            auto wear = getBaitCreatureDescriptionRandomly();
            persons.push_back(generate(wear.get(), nullptr));
        }
    }
    return persons;
}

std::vector<ruv::String> CC_0_CC_0_CCRule::prepareRuleMessageParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    // The order is A, B, C, and the endings below repeat it so that both lists stay in step.
    for (int32_t offset : {T2_OFFSET, T1_OFFSET, T0_OFFSET}) colourAndName(screen, first(getGlobalCreatureDescriptor(offset)), out);
    return out;
}

std::vector<ruv::String> CC_0_CC_0_CCRule::prepareRuleMessageConstituentParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    for (int32_t offset : {T2_OFFSET, T1_OFFSET, T0_OFFSET}) endings12(screen, first(getGlobalCreatureDescriptor(offset)), out);
    return out;
}

// The factories return the base type, so a caller can create and use a rule without naming its
// class.
ruv::Ref<GameRule> makeBt_1_BtRule(framework::VelmoriaRandom& r) { return ruv::make<Bt_1_BtRule>(r); }
ruv::Ref<GameRule> makeBb_1_BbRule(framework::VelmoriaRandom& r) { return ruv::make<Bb_1_BbRule>(r); }
ruv::Ref<GameRule> makeBC_2_BCRule(framework::VelmoriaRandom& r) { return ruv::make<BC_2_BCRule>(r); }
ruv::Ref<GameRule> makeCC_1_notCARule(framework::VelmoriaRandom& r) { return ruv::make<CC_1_notCARule>(r); }
ruv::Ref<GameRule> makeCC_0_notCC_0_TRule(framework::VelmoriaRandom& r) { return ruv::make<CC_0_notCC_0_TRule>(r); }
ruv::Ref<GameRule> makeCC_0_notCA_0_TRule(framework::VelmoriaRandom& r) { return ruv::make<CC_0_notCA_0_TRule>(r); }
ruv::Ref<GameRule> makeCC_2_CCRule(framework::VelmoriaRandom& r) { return ruv::make<CC_2_CCRule>(r); }
ruv::Ref<GameRule> makeCC_0_CC_0_CCRule(framework::VelmoriaRandom& r) { return ruv::make<CC_0_CC_0_CCRule>(r); }

}  // namespace velmoria::robbery
