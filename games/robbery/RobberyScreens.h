/*
 * Declares the two sub-screens of the robbery game on a shared base that keeps a pointer to the
 * hosting RobberyGame. The base fixes the behaviour common to both, and each sub-screen adds its
 * own widgets, layout constants and lifecycle hooks. GameScreen also publishes lookup tables for
 * feedback pictures, scenes and step sounds, and lends out its live widgets through getters.
 * Widgets are held in Ref members, while the game is held by a plain pointer and is not owned
 * here.
 */
#pragma once
// The robbery game's two sub-screens: the rule on paper, and the door through which
// the persons walk. Both take everything from the game that hosts them.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "engine/graphics/Color.h"

#include <array>

namespace ruv::scene2d {
class Group;
}
namespace ruv::ui {
class Image;
}
namespace velmoria::ui {
class VelmoriaLabel;
}
namespace velmoria::framework {
class HealthBar;
class VelmoriaRandom;
}
namespace velmoria::model::definitions {
class GameDifficulty;
}

namespace velmoria::robbery {

class RobberyGame;
class CreatureRoot;
class GameRulesDefinition;

// Takes the game by reference, so a screen cannot be constructed without one; the pointer kept
// from it is what getRobberyGame hands to callers.
class AbstractRobberyScreen : public framework::AbstractVelmoriaScreen {
public:
    explicit AbstractRobberyScreen(RobberyGame& game);
    // Const on the screen does not extend to the game: a caller with a const screen still gets a
    // game it can change.
    RobberyGame& getRobberyGame() const noexcept { return *robberyGame; }
    bool isScreenPaused() override;
    bool canSyncOnResume() override { return false; }
    // The empty body swallows the back button. Neither sub-screen overrides it, so pressing back
    // does nothing in either of them.
    void backButtonPressed() override {}
    void showGameScreen();
    void gameComplete();
    // Restarts the play in place under the rule: the next preparation takes it.
    void startNewGame(const GameRulesDefinition* rule);

protected:
    ruv::String prepareScreenAtlasPath(const ruv::String&, const ruv::String&) override { return ruv::String(); }
    ruv::String prepareScreenTextResourcesAssetName() override { return ruv::String(); }
    // The host keeps the game alive while a sub-screen runs.
    RobberyGame* robberyGame;
};

// Adds a resize hook that GameScreen does not declare. The ratio constants are fractions of some
// length, whereas BUTTON_WIDTH and BUTTON_HEIGHT are absolute sizes, so the two kinds must not be
// mixed in layout arithmetic.
class RuleScreen : public AbstractRobberyScreen {
public:
    static constexpr const char16_t* BUTTON_OK = u"understand button";
    static constexpr const char16_t* BUTTON_TEXT_KEY = u"game_robbery_rulemessage_understand";
    static constexpr float PAPER_HEIGHT_RATIO = 0.95f;
    static constexpr float TITLE_WIDTH_RATIO = 0.6f, TITLE_HEIGHT_RATIO = 0.2f;
    static constexpr float TITLE_PAPER_Y_POSITION_RATIO = 0.6f;
    static constexpr float TITLE_PAPER_POSITION_X_OFFSET = 0.05f;
    static constexpr float LABEL_Y_POSITION_RATIO = 0.575f;
    static constexpr float BUTTON_WIDTH = 170, BUTTON_HEIGHT = 80;
    static constexpr float BUTTON_X_POSITION_RATIO = 0.5f, BUTTON_Y_POSITION_RATIO = 0.225f;

    explicit RuleScreen(RobberyGame& game);
    // Returns a reference to the member itself, not a copy of the Ref. A caller that needs the
    // label beyond the life of this screen must copy the Ref.
    const ruv::Ref<ui::VelmoriaLabel>& getRuleLabel() const noexcept { return ruleLabel; }
    const ruv::Ref<ruv::scene2d::Actor>& getButton() const noexcept { return button; }

protected:
    void screenLoaded(const State& state) override;
    void screenResized(int32_t width, int32_t height) override;

private:
    ruv::Ref<ruv::ui::Image> background;
    ruv::Ref<ruv::g2d::TextureRegion> paperTextureRegion;
    ruv::Ref<ui::VelmoriaLabel> ruleLabel;
    ruv::Ref<ruv::scene2d::Actor> button;
};

// Runs the walk of the persons and its feedback. The positions, the widgets and the state flags
// below belong to one screen instance, while the constants and tables are static and shared.
class GameScreen : public AbstractRobberyScreen {
public:
    static constexpr int32_t MAXIMUM_MISTAKES_COUNT = 3;
    static constexpr float GAME_COMPLETE_DELAY = 1;
    static constexpr float CREATURE_STRAT_MOVE_DURATION = 1.5f;
    static constexpr float CREATURE_MOVE_DURATION_STEP = 0.013f;
    // The middle value is the largest: 0.82 lies 0.07 above the final 0.75, so a person ends
    // slightly smaller than the peak. Keep that order if the values are tuned.
    static constexpr float CREATURE_FROM_SCALE = 0.1f, CREATURE_TO_SCALE = 0.82f, CREATURE_FINAL_SCALE = 0.75f;
    static constexpr float CREATURE_MIDDLE_DELAY_MODIFIER = 0.5f, CREATURE_FINISH_DELAY_MODIFIER = 0.25f;
    // The X ratios fall from 0.8 through 0.575 to 0.4 over the start and the two middle points, so
    // the path runs steadily in one direction.
    static constexpr float CREATURE_START_POSITION_X_RATIO = 0.8f, CREATURE_START_POSITION_Y_RATIO = 0.05f;
    static constexpr float CREATURE_MIDDLE_POSITION_X_RATIO = 0.575f, CREATURE_MIDDLE_POSITION_Y_RATIO = 0.02f;
    static constexpr float CREATURE_MIDDLE2_POSITION_X_RATIO = 0.4f;
    static constexpr float STEP_SOUND_INITIAL_SPEED = 1, STEP_SOUND_SPEED_ADD_RATIO = 0.5f;
    static constexpr float STEP_SOUND_IN_VOLUME = 1, STEP_SOUND_OUT_VOLUME = 0.3f;
    static constexpr float INFOITEM_INITIAL_SCALE = 0.5f, INFOITEM_FINAL_SCALE = 0.7f;
    static constexpr float INFOITEM_SHOW_DURATION = 0.2f, INFOITEM_HIDE_DURATION = 0.1f;
    static constexpr float COLORBANNER_X_POSITION_RATIO = 0.5f, COLORBANNER_WIDTH_RATIO = 0.33333334f;
    // Each channel is a byte scaled to the range 0 to 1: 0xb5 is 181, and 181 / 255 gives about
    // 0.71. The divisor must stay a float, because integer division would turn each byte below 255
    // into 0.
    static constexpr ruv::graphics::Color COLOR_OK{0x39 / 255.0f, 0xb5 / 255.0f, 0x4a / 255.0f, 1};
    static constexpr ruv::graphics::Color COLOR_KO{0xc1 / 255.0f, 0x27 / 255.0f, 0x2d / 255.0f, 1};
    static constexpr const char16_t* CREATURE = u"creature";
    static constexpr const char16_t* EVENT_CREATURE_MIDDLE = u"creature middle";
    static constexpr const char16_t* DOOR_IMAGE = u"image door";
    static constexpr const char16_t* LABEL_PERSON_COUNTER = u"label person counter";

    // The three feedback pictures.
    struct InfoItemRow {
        const char16_t* textureName;
        const char16_t* textureTitleName;
        // Points at a colour instead of copying it, so the colour must outlive the row. The static
        // constants above meet that.
        const ruv::graphics::Color* color;
        const char16_t* soundName;
    };
    // The values double as indexes into infoGroups and infoBanners, which have three slots each.
    // Renumbering or adding an item means resizing and reordering those arrays too.
    enum InfoItem { ARRESTED = 0, INNOCENCE = 1, ALARM = 2 };
    static const std::array<InfoItemRow, 3>& infoItemRows();

    // The scene of each difficulty.
    struct SceneBackground {
        const model::definitions::GameDifficulty* gameDifficulty;
        const char16_t* sceneBackground;
        const char16_t* sceneBackgroundBottom;
        // These two are named as positions, the four fields after them as ratios, so check the
        // unit before copying a value from one group to the other.
        float bottomPieceXposition, bottomPieceYposition;
        float infoitemPositionXRatio, infoitemPositionYRatio;
        float counterPositionXRatio, counterPositionYRatio;
    };
    static const std::array<SceneBackground, 3>& sceneBackgrounds();
    static const SceneBackground* getSceneBackgroundForDifficulty(const model::definitions::GameDifficulty& d);

    struct StepSound {
        // Holds the enum as a plain integer: MALE is 0, FEMALE is 1 and ANY is 2. Reordering
        // AttributeGender would silently change which rows match.
        int32_t gender;  // AttributeGender
        const char16_t* soundIn;
        const char16_t* soundOut;
    };
    static const std::array<StepSound, 5>& stepSounds();
    static const StepSound* getRandomStepSoundForGender(framework::VelmoriaRandom& random, int32_t gender);

    explicit GameScreen(RobberyGame& game);
    // Reads 0 until the position has been computed, since the member starts at zero.
    float getCreatureMiddle2PositionX() const noexcept { return creatureMiddle2PositionX; }
    float getCreatureMiddle2PositionY() const noexcept { return creatureMiddle2PositionY; }
    // This getter and the ones after it lend raw pointers. The screen's Ref keeps the object
    // alive, so a caller must not delete it or hold it past the screen.
    framework::HealthBar* getHealthBar() const noexcept { return healthBar.get(); }
    ui::VelmoriaLabel* getPersonCounter() const noexcept { return personCounter.get(); }
    ruv::scene2d::Group* getCreatureLayer() const noexcept { return creatureLayer.get(); }
    // The banner of an info item (null for the alarm) and its picture group.
    ruv::ui::Image* getInfoBanner(InfoItem item) const noexcept { return infoBanners[item].get(); }
    // The item is used as an index without a range check, so pass only the three enumerators.
    ruv::scene2d::Actor* getInfoGroup(InfoItem item) const noexcept { return infoGroups[item].get(); }
    bool isRunning() const noexcept { return running; }

protected:
    void screenLoaded(const State& state) override;
    void screenVisible(const State& state) override;
    void screenDisposed() override;

private:
    bool isUnderLimit();
    void startWalk();
    void showNextCreature(const std::vector<ruv::Ref<CreatureRoot>>& persons);
    void incrementActualCreatureNumber();
    void creatureTapped(CreatureRoot& person);
    // Takes a Ref, unlike creatureTapped, so a delayed action can copy it and keep the person
    // alive until it runs.
    void creatureLeaving(const ruv::Ref<CreatureRoot>& person, size_t packSize);
    void showInfo(InfoItem item);
    void hideInfo(InfoItem item);
    void initInfoItems(const SceneBackground& scene);

    ruv::Ref<ruv::scene2d::Group> colorInfoLayer, creatureLayer, infoItemLayer;
    ruv::Ref<ruv::ui::Image> doorBackground, sceneBackground, sceneBackgroundBottom;
    ruv::Ref<ui::VelmoriaLabel> personCounter;
    ruv::Ref<framework::HealthBar> healthBar;
    // Both arrays are indexed by InfoItem, so slot 0 belongs to ARRESTED and slot 2 to ALARM.
    std::array<ruv::Ref<ruv::scene2d::Actor>, 3> infoGroups;
    std::array<ruv::Ref<ruv::ui::Image>, 3> infoBanners;
    float creatureStartPositionX = 0, creatureStartPositionY = 0;
    float creatureMiddle1PositionX = 0, creatureMiddle1PositionY = 0;
    float creatureMiddle2PositionX = 0, creatureMiddle2PositionY = 0;
    float creatureFinishPositionX = 0, creatureFinishPositionY = 0;
    // The flags start false, so a newly built screen reports isRunning as false.
    bool running = false;
    bool creatureNumberSet = false;
    bool completing = false;
    bool sceneBuilt = false;
    bool visibleRequested = false;
};

}  // namespace velmoria::robbery
