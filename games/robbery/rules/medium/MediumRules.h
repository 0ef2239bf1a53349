/*
 * Declares GameRule subclasses that give the base class a group size and override its hooks for
 * creature descriptions and message parameters. The T offsets count from 0 inside such a group, so
 * they have to stay below its size. Three of the rules derive from another rule here and change
 * just what differs, such as the definition, the wording or the last offset. The make functions
 * return the rules as GameRule, so a caller needs no concrete type.
 */
#pragma once
// Rules about the persons walking before the thief, and the first negation rules.

#include "games/robbery/rules/GameRule.h"

namespace velmoria::robbery {

class CA_0_CC_0_TRule : public GameRule {
public:
    static constexpr int32_t T0_OFFSET = 0, T1_OFFSET = 1, T2_OFFSET = 2, GROUP_SIZE = 3;
    static constexpr double BAIT_RANDOM_DISTRIBUTION = 0.3;
    explicit CA_0_CC_0_TRule(framework::VelmoriaRandom& random) : GameRule(random, GROUP_SIZE) {}
    const GameRulesDefinition& getGameRuleDefinition() const override;

protected:
    std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource& screen) override;
    std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) override;
    Persons prepareCreatureDescriptionsA(int32_t packSize) override;
    void prepareCreatureDescriptionsC() override;
};

// Inherits the constructor, the group size of 3 and prepareCreatureDescriptionsA from its parent,
// so a change to these there changes this rule too.
class CC_0_CC_0_TRule : public CA_0_CC_0_TRule {
public:
    using CA_0_CC_0_TRule::CA_0_CC_0_TRule;
    const GameRulesDefinition& getGameRuleDefinition() const override;

protected:
    std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource& screen) override;
    std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) override;
    void prepareCreatureDescriptionsC() override;
};

class BC_1_BCRule : public GameRule {
public:
    static constexpr int32_t T0_OFFSET = 0, GROUP_SIZE = 3;
    // Delegates with a group of 3, so T0_OFFSET 0 and T1_OFFSET 2 are its first and last places,
    // with place 1 between them.
    explicit BC_1_BCRule(framework::VelmoriaRandom& random) : BC_1_BCRule(random, GROUP_SIZE) {}
    BC_1_BCRule(framework::VelmoriaRandom& random, int32_t groupSize) : GameRule(random, groupSize) {}
    const GameRulesDefinition& getGameRuleDefinition() const override;
    // Returns a reference into the rule, valid as long as the rule lives. The optional starts out
    // empty, so test it before reading the value.
    const std::optional<AttributeDescription>& getCommonAttribute() const noexcept { return commonAttribute; }
    // The key's ending of the sentence for an item without a colour of its own.
    static constexpr const char16_t* COLOURLESS_SUFFIX = u"_colourless";

protected:
    ruv::String getRuleMessageKey() const override;
    std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource& screen) override;
    std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) override;
    bool checkSpecialCreaturePosition(int32_t position, int32_t offset) override;
    Persons prepareCreatureDescriptionsA(int32_t packSize) override;
    void prepareCreatureDescriptionsB() override;
    void prepareCreatureDescriptionsC() override;

    // Unlike T0_OFFSET this belongs to the object, so a subclass can move it in its constructor;
    // it starts at 2 whatever groupSize is.
    int32_t T1_OFFSET = 2;
    std::optional<AttributeDescription> commonAttribute;
};

class CC_0_notCCRule : public GameRule {
public:
    static constexpr int32_t T0_OFFSET = 0;
    explicit CC_0_notCCRule(framework::VelmoriaRandom& random) : CC_0_notCCRule(random, 2) {}
    CC_0_notCCRule(framework::VelmoriaRandom& random, int32_t groupSize) : GameRule(random, groupSize) {}
    const GameRulesDefinition& getGameRuleDefinition() const override;
    // Hands out a bare pointer while the rule keeps its Ref; it is null as long as no descriptor
    // has been set.
    const CreatureDescriptor* getT0CreatureDescriptorToBan() const noexcept { return t0CreatureDescriptorToBan.get(); }
    int32_t getT1Offset() const noexcept { return T1_OFFSET; }

protected:
    std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource& screen) override;
    std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) override;
    Persons prepareCreatureDescriptionsA(int32_t packSize) override;
    void prepareCreatureDescriptionsC() override;

    int32_t T1_OFFSET = 1;
    ruv::Ref<CreatureDescriptor> t0CreatureDescriptorToBan;
};

class CC_1_notCCRule : public CC_0_notCCRule {
public:
    // The parent constructor runs first and leaves T1_OFFSET at 1; the body then raises it to 2,
    // the last place in a group of 3. The inherited hooks therefore have to read T1_OFFSET and not
    // assume neighbours.
    explicit CC_1_notCCRule(framework::VelmoriaRandom& random) : CC_0_notCCRule(random, 3) { T1_OFFSET = 2; }
    const GameRulesDefinition& getGameRuleDefinition() const override;
};

class CC_1_CCRule : public GameRule {
public:
    static constexpr int32_t T0_OFFSET = 0;
    explicit CC_1_CCRule(framework::VelmoriaRandom& random) : CC_1_CCRule(random, 3) {}
    CC_1_CCRule(framework::VelmoriaRandom& random, int32_t groupSize) : GameRule(random, groupSize) {}
    const GameRulesDefinition& getGameRuleDefinition() const override;
    int32_t getT1Offset() const noexcept { return T1_OFFSET; }

protected:
    std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource& screen) override;
    std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) override;
    Persons prepareCreatureDescriptionsA(int32_t packSize) override;
    void prepareCreatureDescriptionsC() override;

    // Fits the default group of 3. It doesn't follow groupSize, so a group of 2 would need it
    // lowered to 1.
    int32_t T1_OFFSET = 2;
};

// Takes over both parent constructors, T1_OFFSET and prepareCreatureDescriptionsA; the wording and
// prepareCreatureDescriptionsC are its own.
class CA_1_CCRule : public CC_1_CCRule {
public:
    using CC_1_CCRule::CC_1_CCRule;
    const GameRulesDefinition& getGameRuleDefinition() const override;

protected:
    std::vector<ruv::String> prepareRuleMessageConstituentParameters(TextSource& screen) override;
    std::vector<ruv::String> prepareRuleMessageParameters(TextSource& screen) override;
    void prepareCreatureDescriptionsC() override;
};

ruv::Ref<GameRule> makeCA_0_CC_0_TRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeCC_0_CC_0_TRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeBC_1_BCRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeCC_0_notCCRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeCC_1_notCCRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeCC_1_CCRule(framework::VelmoriaRandom& random);
ruv::Ref<GameRule> makeCA_1_CCRule(framework::VelmoriaRandom& random);

}  // namespace velmoria::robbery
