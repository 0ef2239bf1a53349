/*
 * Declares the two sidebar actors of a round. The plate holds the list of targets still to be
 * found, and the round is complete once that list is empty. The same vector is handed out by
 * reference, so code that keeps its address sees later changes to it. The time bar keeps one level
 * and a pointer to its current state, whose step gives the rate at which the level moves between
 * rounds.
 */
#pragma once
// The sidebar plate: draws a round's targets, shows them in a table and judges taps.

#include "games/runes/actors/Rune.h"
#include "games/runes/model/RunesDifficultyDefinition.h"
#include "engine/scene2d/Group.h"

namespace ruv::ui {
class Table;
}

namespace velmoria::games::runes {

class TargetPlate : public ruv::scene2d::Group {
public:
    static constexpr float PAD = 30;
    static constexpr float INNER_PAD = 2;
    static constexpr float FADE_DURATION = 0.35f;
    using Targets = std::vector<const RuneDescription*>;

    TargetPlate(const RuneLibrary& library, ruv::Ref<framework::VelmoriaRandom> random,
                const RunesDifficultyDefinition& definition);
    ~TargetPlate() override;
    using Group::setSize;
    void setSize(float width, float height) override;
    void changeTargets(int32_t round);
    // An empty list counts as everything found, so this is also true while no targets have been
    // dealt.
    bool foundAllTargets() const { return activeTargetsDefinitions.empty(); }
    bool isTarget(const IRune& rune) const;
    void removeTarget(const RuneDefinition& definition);
    void hideTarget(const RuneDefinition& definition);
    // The live list: the holders keep it as their round targets.
    Targets& getActiveTargetsDescriptions() { return activeTargetsDefinitions; }
    ruv::ui::Table& getTable() { return *table; }

    // RUNES_TO_FIND[round] distinct runes of the difficulty's target pool.
    static Targets generateNewTargets(int32_t round, const RunesDifficultyDefinition& definition,
                                      framework::VelmoriaRandom& random);

private:
    void rebuildTable();
    Rune* plateRune(const RuneDefinition& definition) const;

    Targets activeTargetsDefinitions;
    ruv::Ref<ruv::scene2d::Group> plate;
    ruv::Ref<ruv::ui::Table> table;
    // Plain pointers, unlike the Refs around them: they keep nothing alive, so the definition and
    // the library must outlive the plate.
    const RunesDifficultyDefinition* definition;
    const RuneLibrary* library;
    ruv::Ref<framework::VelmoriaRandom> random;
};

// The round's time: a white fill tinted from green to red that shrinks towards its
// bottom, inside a frame; between rounds it drains and refills a fixed step per frame.
class TimeBar : public ruv::scene2d::Group {
public:
    class TimeBarState {
    public:
        // GAME, FREEZE and IDLE share step 0, so a state is told apart by its address, not by its
        // step.
        static const TimeBarState GAME, FREEZE, IDLE, RESTORING, DECREASING;
        float getStep() const noexcept { return step_; }

    private:
        constexpr explicit TimeBarState(float step) : step_(step) {}
        float step_;
    };
    class TimeBarCallback {
    public:
        virtual ~TimeBarCallback() = default;
        virtual void onRestored() = 0;
    };
    static constexpr ruv::graphics::Color TOP{113 / 255.0f, 183 / 255.0f, 20 / 255.0f, 1};
    static constexpr ruv::graphics::Color BOTTOM = ruv::graphics::Color::RED;

    TimeBar(const ruv::Ref<ruv::g2d::TextureRegion>& background, const ruv::Ref<ruv::g2d::TextureRegion>& foreground,
            TimeBarCallback* callback);
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
    void act(float delta) override;
    using Group::setSize;
    void setSize(float width, float height) override;
    const TimeBarState& getState() const { return *state; }
    // Stores the address, so pass one of the named constants; a copy would compare as a different
    // state and could be destroyed too early.
    void setState(const TimeBarState& s) { state = &s; }
    void restoreClock();
    void startGameState() { state = &TimeBarState::GAME; }
    void performStep();
    void setCurrentPercentage(float value);
    float getCurrent() const { return current; }

private:
    ruv::Ref<ruv::g2d::TextureRegion> backgroundRegion, foregroundRegion;
    int32_t origRegionHeight;
    TimeBarCallback* callback;
    const TimeBarState* state = &TimeBarState::GAME;
    float current = 0;
};

// Defined outside the class because TimeBarState is still incomplete inside its own body; inline
// lets several sources include the header.
inline constexpr TimeBar::TimeBarState TimeBar::TimeBarState::GAME{0};
inline constexpr TimeBar::TimeBarState TimeBar::TimeBarState::FREEZE{0};
inline constexpr TimeBar::TimeBarState TimeBar::TimeBarState::IDLE{0};
inline constexpr TimeBar::TimeBarState TimeBar::TimeBarState::RESTORING{-0.015f};
// A change of one whole unit takes 1 / 0.04 = 25 steps at this rate and 1 / 0.015, about 67, at
// the RESTORING rate, which has the opposite sign.
inline constexpr TimeBar::TimeBarState TimeBar::TimeBarState::DECREASING{0.04f};

}  // namespace velmoria::games::runes
