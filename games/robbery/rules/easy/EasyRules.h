/*
 * Declares rules that plug into the GameRule engine by overriding its prepare and message hooks.
 * Rules about a lone thief use groups of one and differ in how they describe him; the colour
 * variants derive from CCCCRule to reuse its way of filling a pack. The same-item rules use pairs
 * and share one implementation that is steered by the stored attribute and distance. A rule object
 * holds the plan of one game, so its message is meaningful only after the descriptions have been
 * prepared.
 */
#pragma once
// Rules about the thief alone, and the rules of the very same item.

#include "games/robbery/rules/GameRule.h"

namespace velmoria::robbery {

// The thief wears two given pieces, and no bystander is allowed both. Derived rules replace the
// choice of the pieces and the wording, but not the filling of the pack.
class CCCCRule : public GameRule {
public:
    // Offsets count positions inside a group and serve as keys of the global descriptors; a group
    // of one has only offset 0.
    static constexpr int32_t T0_OFFSET = 0, GROUP_SIZE = 1;
    explicit CCCCRule(framework::VelmoriaRandom& random) : GameRule(random, GROUP_SIZE) {}
    const GameRulesDefinition& getGameRuleDefinition() const override;

protected:
    std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource& screen) override;
    std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) override;
    Persons prepareCreatureDescriptionsA(int32_t packSize) override;
    void prepareCreatureDescriptionsC() override;
};

// The thief is known by two different colours, whatever items carry them.
class CACARule : public CCCCRule {
public:
    using CCCCRule::CCCCRule;
    const GameRulesDefinition& getGameRuleDefinition() const override;

protected:
    // Bare colours have no item whose endings the sentence would need, so the inherited version
    // must not run here.
    std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource&) override { return {}; }
    std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) override;
    void prepareCreatureDescriptionsC() override;
};

// The thief is known by one full item plus a second, different colour on anything else.
class CACCRule : public CCCCRule {
public:
    using CCCCRule::CCCCRule;
    const GameRulesDefinition& getGameRuleDefinition() const override;

protected:
    std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource& screen) override;
    std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) override;
    void prepareCreatureDescriptionsC() override;
};

// The thief wears three given pieces; bystanders are denied one of the three, chosen anew for each
// person.
class CCCCCCRule : public GameRule {
public:
    static constexpr int32_t T0_OFFSET = 0, GROUP_SIZE = 1;
    explicit CCCCCCRule(framework::VelmoriaRandom& random) : GameRule(random, GROUP_SIZE) {}
    const GameRulesDefinition& getGameRuleDefinition() const override;

protected:
    std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource& screen) override;
    std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) override;
    Persons prepareCreatureDescriptionsA(int32_t packSize) override;
    void prepareCreatureDescriptionsC() override;
};

// The thief wears two given pieces and must lack a third, which is kept outside his descriptor.
class CCCCnotCCRule : public GameRule {
public:
    static constexpr int32_t T0_OFFSET = 0, GROUP_SIZE = 1;
    explicit CCCCnotCCRule(framework::VelmoriaRandom& random) : GameRule(random, GROUP_SIZE) {}
    const GameRulesDefinition& getGameRuleDefinition() const override;
    // Empty until prepareCreatureDescriptionsC has chosen the piece.
    const std::optional<AttributeDescription>& getT0AttributeDescriptionToBan() const { return t0AttributeDescriptionToBan; }

protected:
    std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource& screen) override;
    std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) override;
    Persons prepareCreatureDescriptionsA(int32_t packSize) override;
    void prepareCreatureDescriptionsC() override;

private:
    // Kept apart from the global descriptor because that one lists what is worn; adding this piece
    // there would dress the thief in it.
    std::optional<AttributeDescription> t0AttributeDescriptionToBan;
};

// Two persons at a fixed distance wear the same item, and the kind of item is set by attribute.
class Bt_0_BtRule : public GameRule {
public:
    static constexpr int32_t T0_OFFSET = 0, GROUP_SIZE = 2;
    explicit Bt_0_BtRule(framework::VelmoriaRandom& random) : Bt_0_BtRule(random, GROUP_SIZE) {}
    // Lets a derived rule pass a larger group; the number of persons must cover the offsets it
    // uses.
    Bt_0_BtRule(framework::VelmoriaRandom& random, int32_t groupSize) : GameRule(random, groupSize) {}
    const GameRulesDefinition& getGameRuleDefinition() const override;
    int32_t getT1Offset() const noexcept { return T1_OFFSET; }

protected:
    std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource& screen) override;
    std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) override;
    // Overridden because two planned groups could otherwise form an unintended pair when the same
    // item turns up at the pair's distance.
    bool checkSpecialCreaturePosition(int32_t position, int32_t offset) override;
    Persons prepareCreatureDescriptionsA(int32_t packSize) override;
    void prepareCreatureDescriptionsB() override;
    void prepareCreatureDescriptionsC() override;
    // The class of the item compared: the kind itself in these rules.
    virtual const AttributeClass* comparedClass() const { return &attribute->getAttributeClass(); }

    // A member and not a constant, so a derived rule can widen the distance. The value is also a
    // descriptor key, so it has to be final before prepareCreatureDescriptionsC runs.
    int32_t T1_OFFSET = 1;
    // Null until prepareCreatureDescriptionsC runs; comparedClass and the message methods use it
    // without a test.
    ruv::Ref<Attribute> attribute;
};

// The same pair rule for the bottom item: only the attribute and the table row differ.
class Bb_0_BbRule : public Bt_0_BtRule {
public:
    using Bt_0_BtRule::Bt_0_BtRule;
    const GameRulesDefinition& getGameRuleDefinition() const override;

protected:
    void prepareCreatureDescriptionsC() override;
};

// Each function returns a new rule as a GameRule reference, in the signature that
// GameRulesDefinition::Factory expects.
ruv::Ref<GameRule> makeCCCCRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeCACARule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeCACCRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeCCCCCCRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeCCCCnotCCRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeBt_0_BtRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeBb_0_BbRule(framework::VelmoriaRandom& random);

}  // namespace velmoria::robbery
