#pragma once
// Holders: the rows and columns of runes on the play area, their six places, the
// choice of a round's places, and the managers that deal targets and distractors to
// the holders and (on a mobile device) fold and unfold them.

#include "games/runes/actors/Rune.h"
#include "games/runes/model/RunesDifficultyDefinition.h"
#include "engine/scene2d/Group.h"

namespace ruv::scene2d {
class EventListener;
}
namespace ruv::ui {
class HorizontalGroup;
class VerticalGroup;
}  // namespace ruv::ui

namespace velmoria::games::runes {

class PositionDefinition : public ruv::Enum<PositionDefinition> {
public:
    struct Place {
        float x, y;
    };
    static const PositionDefinition POS1, POS2, POS3, POS4, POS5, POS6;

    float getX(const model::definitions::GameDifficulty& d) const { return placeFor(d).x; }
    float getY(const model::definitions::GameDifficulty& d) const { return placeFor(d).y; }
    float getScale() const noexcept { return scale_; }
    int32_t getMaxRunes() const noexcept { return maxRunes_; }
    int32_t getMaxRunesClusters() const noexcept { return maxRunesClusters_; }
    bool isBig() const noexcept { return big_; }
    bool isVertical() const noexcept { return vertical_; }

    static int32_t getMaxChildrenCount(const RunesDifficultyDefinition& d, const PositionDefinition& p);
    static std::vector<const PositionDefinition*> getBigPositions();
    static std::vector<const PositionDefinition*> getSmallPositions();
    static int32_t getBigPositionsForRound(int32_t round) {
        return RunesGameProperties::BIG_GROUPS_ON_ROUND[static_cast<size_t>(round)];
    }

private:
    PositionDefinition(const char16_t* name, Place easy, Place medium, Place hard, Place bonus, float scale,
                       int32_t maxRunes, int32_t maxClusters, bool big, bool vertical)
        : Enum(name), places_{easy, medium, hard, bonus}, scale_(scale), maxRunes_(maxRunes),
          maxRunesClusters_(maxClusters), big_(big), vertical_(vertical) {}
    const Place& placeFor(const model::definitions::GameDifficulty& d) const;
    Place places_[4];
    float scale_;
    int32_t maxRunes_, maxRunesClusters_;
    bool big_, vertical_;
};

// Shuffles in place the way the stored games did (from the last index down).
template <class T>
void shuffleWith(std::vector<T>& list, framework::VelmoriaRandom& random) {
    for (int32_t i = static_cast<int32_t>(list.size()) - 1; i >= 1; --i) {
        const int32_t j = random.nextInt(i + 1);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
}

class PositionManager {
public:
    explicit PositionManager(const RunesDifficultyDefinition& definition);
    // The first BIG_GROUPS_ON_ROUND wide places, then the narrow ones up to the round's holders.
    std::vector<const PositionDefinition*> getRoundPositions(int32_t round, framework::VelmoriaRandom& random);

private:
    const RunesDifficultyDefinition* definition;
    std::vector<const PositionDefinition*> widePositions, narrowPositions;
};

enum class RunesHolderTypeDefinition { HORIZONTAL, VERTICAL };

class RunesHolder : public ruv::scene2d::Group {
public:
    static constexpr float UNFOLDED_SCALE = 0.8f;
    static constexpr float HEIGHT = 70;
    static constexpr float WIDTH = 70;
    static constexpr float PAD = 3;
    using Targets = std::vector<const RuneDescription*>;

    RunesHolder(Targets* roundTargets, const RunesDifficultyDefinition& definition);
    // The inner group's children.
    ruv::utils::SnapshotArray<ruv::Ref<ruv::scene2d::Actor>>& getRuneActors();
    void addRuneToHolder(const ruv::Ref<ruv::scene2d::Actor>& actor,
                         const ruv::Ref<ruv::scene2d::EventListener>& listener, float space);
    virtual void init() = 0;
    void addRuneActor(const ruv::Ref<ruv::scene2d::Actor>& actor);
    // A row grows by the rune's width and the gap, a column by its height and the gap.
    void updateSize(ruv::scene2d::Actor& actor, float space);
    void increaseWrongRunesCount() { ++wrongRunesCount; }
    int32_t getWrongRunesCount() const { return wrongRunesCount; }
    void setWrongRunes(const std::vector<RuneInstance>& distractors);
    void randomizeRunesOrder(framework::VelmoriaRandom& random) { shuffleWith(allHolderRunes, random); }
    const Targets& getRoundTargets() const { return *roundTargets; }
    void setRoundTargets(Targets* targets);
    const std::vector<RuneInstance>& getAllHolderRunes() const { return allHolderRunes; }
    void setAlternativeScale(float scale);
    void addTarget(const RuneDescription& target) { holderTargets.emplace_back(target.getRuneDefinition(), false); }
    void clearGroup();
    virtual void fold();
    virtual void unfold();
    const std::vector<RuneInstance>& getHolderTargets() const { return holderTargets; }
    void updateHolderPosition(const PositionDefinition& place, float width, float height);
    void setMaxEntities(int32_t n) { maxEntities = n; }
    int32_t getMaxEntities() const { return maxEntities; }
    bool canFitOneMoreRune() const {
        return wrongRunesCount + static_cast<int32_t>(holderTargets.size()) < maxEntities;
    }
    bool isFolded() const { return folded; }
    virtual bool isVertical() const = 0;

protected:
    Targets* roundTargets;
    // The inner layout group (horizontal or vertical), made by init().
    ruv::Ref<ruv::scene2d::Group> group;
    std::vector<RuneInstance> holderTargets;
    std::vector<RuneInstance> allHolderRunes;
    const RunesDifficultyDefinition* runesDifficultyDefinition;
    int32_t maxEntities = 0;
    int32_t wrongRunesCount = 0;
    float alternativeScale = 1;
    float prevX = 0, prevY = 0;
    bool folded = false;
};

// A row of runes in a horizontal group, 70 points high.
class HorizontalRunesHolder : public RunesHolder {
public:
    using RunesHolder::RunesHolder;
    void init() override;
    bool isVertical() const override { return false; }
};

// A column of runes in a vertical group, 70 points wide.
class VerticalRunesHolder : public RunesHolder {
public:
    using RunesHolder::RunesHolder;
    void init() override;
    bool isVertical() const override { return true; }
};

class HolderManager {
public:
    static constexpr float PAD = 3;
    HolderManager(const RunesDifficultyDefinition& definition, ruv::Ref<framework::VelmoriaRandom> random);
    virtual ~HolderManager() = default;

    void clearHolders();
    std::vector<ruv::Ref<RunesHolder>>& getHolders() { return holders; }
    int32_t getTotalRunesCount() const;
    virtual void resetHoldersState() {}
    // Deals the targets round the holders and the distractor counts from a random start.
    void updateHolders(RunesHolder::Targets& targets, int32_t round);
    void addHoldersActors(const RuneLibrary& library, const ruv::Ref<ruv::scene2d::EventListener>& listener,
                          float width, float height);
    void correctPosition(RunesHolder& holder, float width, float height);
    void prepareHolder(RunesHolder& holder);
    virtual ruv::Ref<RunesHolder> createHolder(RunesHolder::Targets* targets,
                                               const RunesDifficultyDefinition& definition,
                                               RunesHolderTypeDefinition type);

protected:
    std::vector<ruv::Ref<RunesHolder>> holders;
    const RunesDifficultyDefinition* definition;
    ruv::Ref<framework::VelmoriaRandom> random;
};

// Folds every holder after a round's set-up and on a background tap; a tap on a holder
// unfolds it (and folds the others).
class MobileHolderManager : public HolderManager {
public:
    using HolderManager::HolderManager;
    void resetHoldersState() override;
    ruv::Ref<RunesHolder> createHolder(RunesHolder::Targets* targets, const RunesDifficultyDefinition& definition,
                                       RunesHolderTypeDefinition type) override;
    void switchFolded(RunesHolder& holder);
};

}  // namespace velmoria::games::runes
