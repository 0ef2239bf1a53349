/*
 * Declares the hard robbery rules and a factory for each. Some extend an easy or medium rule and
 * widen the distance between thief and companion by assigning T1_OFFSET; others work with three
 * fixed offsets and lay out the pack with their own generation. The group size handed to the base
 * constructor is the largest offset plus one, so a group spans the thief and everyone he depends
 * on; change the two together.
 */
#pragma once
// The longer-distance and negated-companion rules.

#include "games/robbery/rules/easy/EasyRules.h"
#include "games/robbery/rules/medium/MediumRules.h"

namespace velmoria::robbery {

class Bt_1_BtRule : public Bt_0_BtRule {
public:
    static constexpr int32_t GROUP_SIZE = 3;
    // T1_OFFSET is assigned in the body, after the base constructor has finished, so anything
    // computed during base construction still sees the earlier value.
    explicit Bt_1_BtRule(framework::VelmoriaRandom& random) : Bt_0_BtRule(random, GROUP_SIZE) { T1_OFFSET = 2; }
    const GameRulesDefinition& getGameRuleDefinition() const override;
};

// Takes distance and group size from the inherited constructor and replaces the attribute class
// the rule is about.
class Bb_1_BbRule : public Bt_1_BtRule {
public:
    using Bt_1_BtRule::Bt_1_BtRule;
    const GameRulesDefinition& getGameRuleDefinition() const override;

protected:
    void prepareCreatureDescriptionsC() override;
};

class BC_2_BCRule : public BC_1_BCRule {
public:
    static constexpr int32_t GROUP_SIZE = 4;
    // Distance 3 needs a group of four: with the thief at 8, the companion is at 5 and two persons
    // stand between them.
    explicit BC_2_BCRule(framework::VelmoriaRandom& random) : BC_1_BCRule(random, GROUP_SIZE) { T1_OFFSET = 3; }
    const GameRulesDefinition& getGameRuleDefinition() const override;
};

// Swaps the parent's forbidden item for a forbidden colour. Pack generation stays with the parent,
// which reads t0CreatureDescriptorToBan and looks T1_OFFSET places back.
class CC_1_notCARule : public CC_0_notCCRule {
public:
    explicit CC_1_notCARule(framework::VelmoriaRandom& random) : CC_0_notCCRule(random, 3) { T1_OFFSET = 2; }
    const GameRulesDefinition& getGameRuleDefinition() const override;

protected:
    std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource& screen) override;
    std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) override;
    void prepareCreatureDescriptionsC() override;
};

class CC_0_notCC_0_TRule : public GameRule {
public:
    // Compile-time constants, unlike the T1_OFFSET assigned in the constructors above, so a
    // derived rule keeps these distances.
    static constexpr int32_t T0_OFFSET = 0, T1_OFFSET = 1, T2_OFFSET = 2, GROUP_SIZE = 3;
    explicit CC_0_notCC_0_TRule(framework::VelmoriaRandom& random)
        : GameRule(random, GROUP_SIZE), t1CreatureDescriptorToBan(ruv::make<CreatureDescriptor>()) {}
    const GameRulesDefinition& getGameRuleDefinition() const override;
    // Non-owning pointer. Preparation C assigns a new descriptor to the field, so fetch it again
    // afterwards instead of keeping it.
    const CreatureDescriptor* getT1CreatureDescriptorToBan() const noexcept { return t1CreatureDescriptorToBan.get(); }

protected:
    std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource& screen) override;
    std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) override;
    Persons prepareCreatureDescriptionsA(int32_t packSize) override;
    void prepareCreatureDescriptionsC() override;

    // Holds B, which the companion must not wear. It is kept apart from the global descriptors,
    // which say what a person does wear.
    ruv::Ref<CreatureDescriptor> t1CreatureDescriptorToBan;
};

// Offsets and pack generation are the parent's; the choice of clothes and the texts differ, with a
// bare colour as the thing to ban.
class CC_0_notCA_0_TRule : public CC_0_notCC_0_TRule {
public:
    using CC_0_notCC_0_TRule::CC_0_notCC_0_TRule;
    const GameRulesDefinition& getGameRuleDefinition() const override;

protected:
    std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource& screen) override;
    std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) override;
    void prepareCreatureDescriptionsC() override;
};

class CC_2_CCRule : public CC_1_CCRule {
public:
    explicit CC_2_CCRule(framework::VelmoriaRandom& random) : CC_1_CCRule(random, 4) { T1_OFFSET = 3; }
    const GameRulesDefinition& getGameRuleDefinition() const override;
};

// Each of the three roles wears something, so the global descriptors hold the whole pattern and no
// field for a ban is needed.
class CC_0_CC_0_CCRule : public GameRule {
public:
    static constexpr int32_t T0_OFFSET = 0, T1_OFFSET = 1, T2_OFFSET = 2, GROUP_SIZE = 3;
    explicit CC_0_CC_0_CCRule(framework::VelmoriaRandom& random) : GameRule(random, GROUP_SIZE) {}
    const GameRulesDefinition& getGameRuleDefinition() const override;

protected:
    std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource& screen) override;
    std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) override;
    Persons prepareCreatureDescriptionsA(int32_t packSize) override;
    void prepareCreatureDescriptionsC() override;
};

ruv::Ref<GameRule> makeBt_1_BtRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeBb_1_BbRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeBC_2_BCRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeCC_1_notCARule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeCC_0_notCC_0_TRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeCC_0_notCA_0_TRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeCC_2_CCRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeCC_0_CC_0_CCRule(framework::VelmoriaRandom& random);

}  // namespace velmoria::robbery
