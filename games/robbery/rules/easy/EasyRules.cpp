/*
 * Implements the rules in which the thief is known by his own clothes, and those in which two
 * persons wear the same item. prepareCreatureDescriptionsC chooses the outfit and stores it in
 * global descriptors; prepareCreatureDescriptionsA reads them to build a pack, and the message
 * methods read them to fill the sentence, so C has to run first. At positions without a planned
 * person, A keeps bystanders from matching the thief, mostly by banning one piece of his outfit
 * while offering the rest as bait. The same-item rules leave that work to shared helpers of
 * GameRule.
 */
#include "games/robbery/rules/easy/EasyRules.h"

#include "games/robbery/RobberySources.h"
#include "games/robbery/rules/RuleTexts.h"
#include "games/robbery/rules/GameRulesDefinition.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "engine/utils/lang/Throwable.h"

namespace velmoria::robbery {

using texts::colourAndName;
using texts::endings12;

// ---- CCCC ----

const GameRulesDefinition& CCCCRule::getGameRuleDefinition() const { return GameRulesDefinition::CCCC; }

// Takes the thief's two pieces from one sample person, so they are known to fit together on a
// single body. The shared ban keeps heads and hair out of the choice.
void CCCCRule::prepareCreatureDescriptionsC() {
    auto sample = sampleDescriptor(nullptr, &BAN_ATTRIBUTES_SET_FOR_GENERATING());
    addGlobalCreatureDescriptor(T0_OFFSET, getRandomCreatureDescriptionWithTwoAttributes(*sample));
}

// Needs at least two descriptions at T0_OFFSET, as it reads entries 0 and 1. CACARule and CACCRule
// inherit this method unchanged, so what they store must keep that shape.
GameRule::Persons CCCCRule::prepareCreatureDescriptionsA(int32_t packSize) {
    const auto& thief = getGlobalCreatureDescriptor(T0_OFFSET)->getDescriptions();
    auto a = descriptorOf({thief[0]});
    auto b = descriptorOf({thief[1]});
    Persons persons;
    for (int32_t i = 0; i < packSize; ++i) {
        // A planned person is generated exactly from the plan and without a ban; a ban on either
        // piece would contradict what the thief has to wear.
        if (CreatureDescriptor* special = specialAt(i)) {
            persons.push_back(generate(special, nullptr));
            continue;
        }
        const bool coin = random->nextBoolean();
        // Bait and ban are always opposite pieces. With a red shirt as a and blue trousers as b, a
        // true coin offers the trousers as bait and bans the shirt, so the bystander may share one
        // piece with the thief but not both. The bait has to be set before the next call, which
        // draws from it.
        newBaitCreatureDescription(coin ? b : a);
        auto wear = getBaitCreatureDescriptionRandomly();
        persons.push_back(generate(wear.get(), coin ? a.get() : b.get()));
    }
    return persons;
}

std::vector<ruv::String> CCCCRule::prepareRuleMessageParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    for (const auto& d : getGlobalCreatureDescriptor(T0_OFFSET)->getDescriptions()) colourAndName(screen, d, out);
    return out;
}

std::vector<ruv::String> CCCCRule::prepareRuleMessageConstituentParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    for (const auto& d : getGlobalCreatureDescriptor(T0_OFFSET)->getDescriptions()) endings12(screen, d, out);
    return out;
}

// ---- CACA ----

const GameRulesDefinition& CACARule::getGameRuleDefinition() const { return GameRulesDefinition::CACA; }

// Stores two entries that hold a colour and no item, which lets the inherited A ban one colour and
// bait with the other.
void CACARule::prepareCreatureDescriptionsC() {
    const AttributeColor* x = getRandomColorFromGeneratedCreature(&BAN_ATTRIBUTES_SET_FOR_GENERATING());
    const AttributeColor* y = nullptr;
    // Draws again while y is missing or is the same colour object as x, up to GENERATOR_TRY_COUNT
    // times.
    for (int32_t i = 0; i < GENERATOR_TRY_COUNT && (!y || y == x); ++i)
        y = getRandomColorFromGeneratedCreature(&BAN_ATTRIBUTES_SET_FOR_GENERATING());
    // Equal colours would make A ban and bait with the same colour. Throwing here, before the
    // descriptor is added, leaves no such plan behind.
    if (y == x) throw ruv::StateError(u"Cannot select different color for creature description!");
    addGlobalCreatureDescriptor(T0_OFFSET, descriptorOf({colourOnly(x), colourOnly(y)}));
}

std::vector<ruv::String> CACARule::prepareRuleMessageParameters(TextSource& screen) {
    const auto& d = getGlobalCreatureDescriptor(T0_OFFSET)->getDescriptions();
    return {getAttributeColorName(screen, d[0]), getAttributeColorName(screen, d[1])};
}

// ---- CACC ----

const GameRulesDefinition& CACCRule::getGameRuleDefinition() const { return GameRulesDefinition::CACC; }

// Entry 0 becomes a full item and entry 1 a bare colour; both message methods depend on this
// order.
void CACCRule::prepareCreatureDescriptionsC() {
    auto sample = sampleDescriptor(nullptr, &BAN_ATTRIBUTES_SET_FOR_GENERATING());
    const AttributeDescription a = getRandomAttributeDescription(*sample);
    const AttributeColor* y = nullptr;
    bool found = false;
    for (int32_t i = 0; i < GENERATOR_TRY_COUNT && !found; ++i) {
        y = getRandomColorFromGeneratedCreature(&BAN_ATTRIBUTES_SET_FOR_GENERATING());
        // The colour must differ from the item's own, or the item alone would fulfil both
        // conditions: a red shirt would already count as wearing something red.
        found = y != a.getAttributeColor();
    }
    if (!found) throw ruv::StateError(u"Cannot select different color for creature description!");
    addGlobalCreatureDescriptor(T0_OFFSET, descriptorOf({a, colourOnly(y)}));
}

std::vector<ruv::String> CACCRule::prepareRuleMessageParameters(TextSource& screen) {
    const auto& d = getGlobalCreatureDescriptor(T0_OFFSET)->getDescriptions();
    // The sentence names the bare colour first and the item after it, the reverse of the stored
    // order.
    std::vector<ruv::String> out{getAttributeColorName(screen, d[1])};
    colourAndName(screen, d[0], out);
    return out;
}

std::vector<ruv::String> CACCRule::prepareRuleMessageConstituentParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    // Only entry 0 names an item, so only it has endings to give; the bare colour in entry 1 is
    // left out.
    endings12(screen, getGlobalCreatureDescriptor(T0_OFFSET)->getDescriptions()[0], out);
    return out;
}

// ---- CCCCCC ----

namespace {
// Describes headgear by its class alone, leaving the colour null, so a sample person made from it
// wears some headgear of unspecified colour. This gives the choice of three pieces one more item
// to draw from.
ruv::Ref<CreatureDescriptor> withHeadgear() {
    return ruv::make<CreatureDescriptor>(
        std::vector<AttributeDescription>{AttributeDescription(nullptr, std::nullopt, &AttributeClass::HeadgearAttribute())});
}
}  // namespace

const GameRulesDefinition& CCCCCCRule::getGameRuleDefinition() const { return GameRulesDefinition::CCCCCC; }

// The headgear is required of the sample only. The three pieces are then drawn at random, so the
// thief's description need not include it.
void CCCCCCRule::prepareCreatureDescriptionsC() {
    auto wear = withHeadgear();
    auto sample = sampleDescriptor(wear.get(), &BAN_ATTRIBUTES_SET_FOR_GENERATING());
    addGlobalCreatureDescriptor(T0_OFFSET, getRandomCreatureDescriptionWithNAttributes(*sample, 3));
}

// Works like the rule with two pieces, extended to three: it needs three entries at T0_OFFSET and
// bans one of them for each bystander.
GameRule::Persons CCCCCCRule::prepareCreatureDescriptionsA(int32_t packSize) {
    const auto& t = getGlobalCreatureDescriptor(T0_OFFSET)->getDescriptions();
    auto a = descriptorOf({t[0]}), b = descriptorOf({t[1]}), c = descriptorOf({t[2]});
    Persons persons;
    for (int32_t i = 0; i < packSize; ++i) {
        if (CreatureDescriptor* special = specialAt(i)) {
            persons.push_back(generate(special, nullptr));
            continue;
        }
        const int32_t which = random->nextInt(3);
        const CreatureDescriptor* ban = which == 0 ? a.get() : which == 1 ? b.get() : c.get();
        // The bait is the two pieces that are not banned. If which is 1, t[1] is banned and t[0]
        // and t[2] are offered, so a bystander can share at most two of the thief's three pieces.
        newBaitCreatureDescription(which == 0   ? descriptorOf({t[1], t[2]})
                                   : which == 1 ? descriptorOf({t[0], t[2]})
                                                : descriptorOf({t[0], t[1]}));
        auto wear = getBaitCreatureDescriptionRandomly();
        persons.push_back(generate(wear.get(), ban));
    }
    return persons;
}

std::vector<ruv::String> CCCCCCRule::prepareRuleMessageParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    for (const auto& d : getGlobalCreatureDescriptor(T0_OFFSET)->getDescriptions()) colourAndName(screen, d, out);
    return out;
}

std::vector<ruv::String> CCCCCCRule::prepareRuleMessageConstituentParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    for (const auto& d : getGlobalCreatureDescriptor(T0_OFFSET)->getDescriptions()) endings12(screen, d, out);
    return out;
}

// ---- CCCCnotCC ----

const GameRulesDefinition& CCCCnotCCRule::getGameRuleDefinition() const { return GameRulesDefinition::CCCCnotCC; }

// Draws three pieces from one sample and sets one aside as the piece the thief must not wear; the
// other two become his outfit. Since all three come from the same person, a bystander can wear
// them together.
void CCCCnotCCRule::prepareCreatureDescriptionsC() {
    auto wear = withHeadgear();
    auto sample = sampleDescriptor(wear.get(), &BAN_ATTRIBUTES_SET_FOR_GENERATING());
    auto three = getRandomCreatureDescriptionWithNAttributes(*sample, 3);
    const AttributeDescription c = getRandomAttributeDescription(*three);
    t0AttributeDescriptionToBan = c;
    std::vector<AttributeDescription> rest;
    bool removed = false;
    for (const auto& d : three->getDescriptions()) {
        // Removes just the first entry equal to c, so two entries remain even if another compares
        // equal. From {p, q, r} with c equal to q, rest becomes {p, r}.
        if (!removed && d == c) {
            removed = true;
            continue;
        }
        rest.push_back(d);
    }
    addGlobalCreatureDescriptor(T0_OFFSET, descriptorOf(rest));
}

GameRule::Persons CCCCnotCCRule::prepareCreatureDescriptionsA(int32_t packSize) {
    const auto& t = getGlobalCreatureDescriptor(T0_OFFSET)->getDescriptions();
    // Holds a value only after prepareCreatureDescriptionsC has run; reading the optional before
    // that is undefined.
    const AttributeDescription& c = *t0AttributeDescriptionToBan;
    auto dc = descriptorOf({c}), da = descriptorOf({t[0]}), db = descriptorOf({t[1]});
    Persons persons;
    for (int32_t i = 0; i < packSize; ++i) {
        if (CreatureDescriptor* special = specialAt(i)) {
            // Unlike in the other rules, a planned person gets a ban too: without it he could wear
            // c by chance and break the "not" part of the sentence.
            persons.push_back(generate(special, dc.get()));
            continue;
        }
        auto wear = ruv::make<CreatureDescriptor>();
        // A new object for each person, because newBaitCreatureDescription keeps a reference to
        // it. Filling one shared object would pile up the pieces of earlier bystanders.
        auto bait = ruv::make<CreatureDescriptor>();
        const CreatureDescriptor* ban = nullptr;
        const int32_t which = random->nextInt(3);
        if (which == 0) {
            ban = da.get();
            bait->addDescription(t[1]);
        } else if (which == 1) {
            ban = db.get();
            bait->addDescription(t[0]);
        } else {
            // In this case nothing is banned and the bait holds both pieces of the thief together
            // with c. What tells the bystander apart is c, the piece the thief lacks.
            bait->addDescriptions({c, t[0], t[1]});
            wear = dc;
        }
        newBaitCreatureDescription(bait);
        // A null pick leaves wear as it was: empty in the first two cases, dc in the third.
        // Assigning without the test would drop c there and, with no ban set, nothing would stop
        // the person from matching the thief.
        if (auto given = getBaitCreatureDescriptionRandomly()) wear = given;
        persons.push_back(generate(wear.get(), ban));
    }
    return persons;
}

std::vector<ruv::String> CCCCnotCCRule::prepareRuleMessageParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    for (const auto& d : getGlobalCreatureDescriptor(T0_OFFSET)->getDescriptions()) colourAndName(screen, d, out);
    // The forbidden piece comes last, after the two worn ones; the endings below follow the same
    // order so that they line up.
    colourAndName(screen, *t0AttributeDescriptionToBan, out);
    return out;
}

std::vector<ruv::String> CCCCnotCCRule::prepareRuleMessageConstituentParameters(TextSource& screen) {
    std::vector<ruv::String> out;
    for (const auto& d : getGlobalCreatureDescriptor(T0_OFFSET)->getDescriptions()) endings12(screen, d, out);
    endings12(screen, *t0AttributeDescriptionToBan, out);
    return out;
}

// ---- The same item ----

const GameRulesDefinition& Bt_0_BtRule::getGameRuleDefinition() const { return GameRulesDefinition::Bt_0_Bt; }

// The two descriptors start empty and are filled by prepareCreatureDescriptionsB. Here only their
// places in the group and the kind of item are settled.
void Bt_0_BtRule::prepareCreatureDescriptionsC() {
    addGlobalCreatureDescriptor(T1_OFFSET, ruv::make<CreatureDescriptor>());
    addGlobalCreatureDescriptor(T0_OFFSET, ruv::make<CreatureDescriptor>());
    attribute = ruv::make<Attribute>(AttributeClass::TopAttribute());
}

// Takes a real item from a generated person and gives it to both places, so the pair wears the
// very same thing. Clearing first lets a later call replace the item instead of adding a second
// one. The class must be one that generated persons wear, since the lookup result is used at once.
void Bt_0_BtRule::prepareCreatureDescriptionsB() {
    auto person = generate(nullptr, &BAN_ATTRIBUTES_SET_FOR_GENERATING());
    const AttributeDescription item = person->getAttributeForType(&attribute->getAttributeClass())->getAttributeDescription();
    getGlobalCreatureDescriptor(T1_OFFSET)->clearDescriptions().addDescription(item);
    getGlobalCreatureDescriptor(T0_OFFSET)->clearDescriptions().addDescription(item);
}

// The distance between the two persons is passed as T1_OFFSET, the same value as in
// prepareCreatureDescriptionsA; both have to agree for planning and filling to follow one rule.
bool Bt_0_BtRule::checkSpecialCreaturePosition(int32_t position, int32_t offset) {
    return sameItemPositionAllowed(position, offset, T1_OFFSET);
}

GameRule::Persons Bt_0_BtRule::prepareCreatureDescriptionsA(int32_t packSize) {
    return sameItemPersons(packSize, T1_OFFSET, comparedClass());
}

std::vector<ruv::String> Bt_0_BtRule::prepareRuleMessageParameters(TextSource& screen) {
    // Names just the kind of item, without a colour, because the item itself may change from pair
    // to pair.
    return {getAttributeName(screen, &attribute->getAttributeClass(), false)};
}

std::vector<ruv::String> Bt_0_BtRule::prepareRuleMessageConstituentParameters(TextSource& screen) {
    return {attribute->getAttributeConstituent()->getConstituent3(screen)};
}

const GameRulesDefinition& Bb_0_BbRule::getGameRuleDefinition() const { return GameRulesDefinition::Bb_0_Bb; }

void Bb_0_BbRule::prepareCreatureDescriptionsC() {
    // The base call has to come first: it adds the two descriptors but also sets attribute to the
    // top class, which the next line replaces. Everything else follows from attribute.
    Bt_0_BtRule::prepareCreatureDescriptionsC();
    attribute = ruv::make<Attribute>(AttributeClass::BottomAttribute());
}

// The macro of the rule table refers to these functions by name, so each must be called make
// followed by its class.
ruv::Ref<GameRule> makeCCCCRule(framework::VelmoriaRandom& r) { return ruv::make<CCCCRule>(r); }
ruv::Ref<GameRule> makeCACARule(framework::VelmoriaRandom& r) { return ruv::make<CACARule>(r); }
ruv::Ref<GameRule> makeCACCRule(framework::VelmoriaRandom& r) { return ruv::make<CACCRule>(r); }
ruv::Ref<GameRule> makeCCCCCCRule(framework::VelmoriaRandom& r) { return ruv::make<CCCCCCRule>(r); }
ruv::Ref<GameRule> makeCCCCnotCCRule(framework::VelmoriaRandom& r) { return ruv::make<CCCCnotCCRule>(r); }
ruv::Ref<GameRule> makeBt_0_BtRule(framework::VelmoriaRandom& r) { return ruv::make<Bt_0_BtRule>(r); }
ruv::Ref<GameRule> makeBb_0_BbRule(framework::VelmoriaRandom& r) { return ruv::make<Bb_0_BbRule>(r); }

}  // namespace velmoria::robbery
