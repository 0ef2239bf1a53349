#pragma once
// The running scene of the attention game: the street (easy, medium, hard) or the sky
// (bonus). It builds the layers, owns the detective and the robber, turns the scrolling
// objects' events into calls of the game and decides every 1.3 s what enters at the
// right edge. The game shows it, renders it inside its own frame and passes it the
// touches its own stage does not take.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "games/attention/actors/SceneListeners.h"
#include "games/attention/model/AttentionGameDifficultyDefinition.h"
#include "games/attention/model/PositionDefinition.h"

#include <map>
#include <set>
#include <memory>

namespace ruv::backend {
class Music;
}
namespace ruv::ui {
class Image;
}
namespace ruv::scene2d {
class Group;
class EventListener;
}  // namespace ruv::scene2d
namespace velmoria::ui {
class VelmoriaLabel;
}

namespace velmoria::games::attention {

class AttentionGame;
class AbstractItem;
class AbstractObstacle;
class BonusDetective;
class Detective;
class Foreground;
class MovingImage;
class PositionHelper;
class Robber;

class AbstractAttentionScreen : public framework::AbstractVelmoriaScreen,
                                public OnSceneEventListener,
                                public CollisionListener {
public:
    static constexpr float SCENE_FADE_OUT_DURATION = 0.2f;
    static constexpr float ROBBER_WIDTH = 140, ROBBER_HEIGHT = 170, ROBBER_OFFSET_X = 20;
    static constexpr int32_t ROBBER_FRAMES_COUNT = 12;
    static constexpr float ROBBER_FRAME_DURATION = 0.05f;
    static constexpr float Y_SWIPE_THRESHOLD = 150;
    static constexpr float FOREGROUND_OFFSET_Y = 30;
    static constexpr float ITEM_START_POSITION_OFFSET_X = 10, ITEM_UPDATE_TIMEOUT = 1.3f;

    explicit AbstractAttentionScreen(AttentionGame& game);
    ~AbstractAttentionScreen() override;

    // The y of a lane: its height above the board top plus a small margin.
    virtual float getUpdatedPosition(const PositionDefinition& position);
    virtual void onGamePaused();
    virtual void onGameResumed();
    AttentionGame& getAttentionGame() const noexcept { return *attentionGame; }
    virtual float getForegroundOffset() { return FOREGROUND_OFFSET_Y; }
    // The screen atlas's ground picture of this scene.
    static constexpr const char16_t* GROUND_REGION = u"gfx/scene/foreground";
    virtual const char16_t* getGroundRegionName() { return GROUND_REGION; }
    virtual const GameObjectDefinition& getNextItemDefinition();
    // The game ends: detective and objects fade out, the strips stop.
    virtual void stopAnimation();
    virtual void onGameVisible() = 0;
    virtual void loadDifficultySounds();
    // Spontaneous objects: a null position or kind is drawn.
    virtual void addItem(const PositionDefinition* position, const GameObjectDefinition* kind, float offsetX) = 0;

    void onPickedUp(AbstractItem& item) override;
    void onHit(AbstractObstacle& obstacle) override;
    void onPlatformHit() override;
    void onPlatformLeave() override;
    void onRampHit() override;
    void onPlatformCreated() override;
    bool doesCollideWithDetectiveFavored(float x, float y, float width, float height) override;
    bool doesCollideWithDetectiveStrict(float x, float y, float width, float height) override;

    // The touch as the stage saw it: a tap jumps, an upward swipe asks to climb.
    virtual void touchDown(float x, float y);
    virtual void touchUp(float x, float y);

    bool isScreenPaused() override;
    void backButtonPressed() override {}
    bool canSyncOnResume() override { return false; }
    bool canResetState() override { return false; }
    void setScreenViewCount(int64_t, const ruv::String&, int64_t) override {}

    ruv::scene2d::Group& getItemsGroup() const noexcept { return *itemsGroup; }
    ruv::scene2d::Group& getDetectiveGroup() const noexcept { return *detectiveGroup; }
    Detective* getDetective() const noexcept { return detective.get(); }
    Foreground* getForeground() const noexcept { return foreground.get(); }
    MovingImage* getBackground() const noexcept { return background.get(); }
    Robber* getRobber() const noexcept { return robber.get(); }

protected:
    ruv::String prepareScreenAtlasPath(const ruv::String&, const ruv::String&) override { return ruv::String(); }
    ruv::String prepareScreenTextResourcesAssetName() override { return ruv::String(); }
    void screenLoaded(const State& state) override;
    void screenResized(int32_t width, int32_t height) override;

    // What the ground scenes share: sky, backdrop, ground, groups, detective, sounds, touches.
    void loadGroundScene();
    void addRobber();
    void startRobber(float pause);
    // An object of the kind entering at the right edge.
    void addGroundItem(const PositionDefinition& position, const GameObjectDefinition& kind, float offsetX);
    void addObstacle();
    ruv::Ref<ruv::backend::Music> levelSound(const GameObjectDefinition& kind) const;
    // A sound of the game that the scene disposes with itself (once, however often asked).
    ruv::Ref<ruv::backend::Music> sceneMusic(const ruv::String& name);
    void loadSound(const GameObjectDefinition& kind);
    void addTouchListener();
    // The evidence above a new platform, for the rule drawn.
    virtual const GameObjectDefinition& getPlatformTopKind(int32_t rule);
    float sceneRightX() const;
    virtual ruv::scene2d::Actor* detectiveActor() const;

    AttentionGame* attentionGame;
    const AttentionGameDifficultyDefinition* difficultyDefinition;
    ruv::Ref<ruv::ui::Image> sky;
    ruv::Ref<MovingImage> background;
    ruv::Ref<Foreground> foreground;
    std::unique_ptr<PositionHelper> positionHelper;
    ruv::Ref<ruv::scene2d::Group> itemsGroup;
    ruv::Ref<ruv::scene2d::Group> detectiveGroup;
    ruv::Ref<Detective> detective;
    ruv::Ref<Robber> robber;
    std::map<const GameObjectDefinition*, ruv::Ref<ruv::backend::Music>> levelMusic;
    ruv::Ref<ruv::scene2d::EventListener> touchListener;
    std::set<const ruv::backend::Music*> ownSounds;
    float touchDownY = 0;
};

// The street scenes: timers, the platform window and the spawn decisions.
class GroundScreen : public AbstractAttentionScreen {
public:
    using AbstractAttentionScreen::AbstractAttentionScreen;
    void onGameVisible() override;
    void addItem(const PositionDefinition* position, const GameObjectDefinition* kind, float offsetX) override;
    float getTimeSinceLastObject() const noexcept { return timeSinceLastObject; }
    float getTimeSincePlatform() const noexcept { return timeSincePlatform; }

protected:
    void screenLoaded(const State& state) override;
    void screenAct(float delta) override;
    virtual void addTimers(float delta);
    virtual void updateScene() = 0;
    virtual const PositionDefinition& getNextItemPosition(const GameObjectDefinition& kind);

    float timeSinceLastObject = 0;
    float timeSinceLastObstacle = 0;
    float timeSincePlatform = 0;
};

class EasyScreen : public GroundScreen {
public:
    using GroundScreen::GroundScreen;

protected:
    void updateScene() override;
    // At most one object per 1.3 s, inside the window: an obstacle when due, else evidence.
    void spawnInWindow();
    // The platform window: nothing enters outside it.
    virtual bool platformBoundsCheck() const { return timeSincePlatform >= 5 && timeSincePlatform <= 14; }
};

class MediumScreen : public EasyScreen {
public:
    using EasyScreen::EasyScreen;
    void onGamePaused() override;

protected:
    void updateScene() override;
    bool platformBoundsCheck() const override { return timeSincePlatform >= 5 && timeSincePlatform <= 12; }
};

class HardScreen : public GroundScreen {
public:
    static constexpr float FOREGROUND_OFFSET_Y_HARD = -20;
    static constexpr float PIT_OFFSET_X = 10;
    static constexpr float RAMP_SPAWN_RATE = 6, RAMP_TIMEOUT = 5;

    using GroundScreen::GroundScreen;
    float getForegroundOffset() override { return FOREGROUND_OFFSET_Y_HARD; }
    // Hard lowers the ground by its offset: its picture is lower above the walking
    // surface, so the surface stays on the bottom lane above the board.
    static constexpr const char16_t* GROUND_REGION_HARD = u"gfx/scene/foreground_hard";
    const char16_t* getGroundRegionName() override { return GROUND_REGION_HARD; }
    void loadDifficultySounds() override;
    void onGamePaused() override;

protected:
    const GameObjectDefinition& getPlatformTopKind(int32_t rule) override;
    void addTimers(float delta) override;
    void updateScene() override;
    const PositionDefinition& getNextItemPosition(const GameObjectDefinition& kind) override;
    void addRamp();

    float timeSinceRamp = 0;
};

class BonusScreen : public AbstractAttentionScreen {
public:
    static constexpr float BONUS_DETECTIVE_OFFSET_X = 30, BONUS_DETECTIVE_OFFSET_Y = 100;
    static constexpr float BONUS_DETECTIVE_WIDTH = 160, BONUS_DETECTIVE_HEIGHT = 80;
    static constexpr int32_t BONUS_DETECTIVE_FRAMES_COUNT = 2;
    static constexpr float BONUS_DETECTIVE_FRAME_DURATION = 0.05f;
    static constexpr float BONUS_BOTTOM_OBSTACLE_CHANCE = 0.4f;
    static constexpr float GOOSE_CHANCE = 0.3f, GOOSE_FRAME_DURATION = 0.05f;
    static constexpr int32_t GOOSE_FRAMES_COUNT = 8;
    static constexpr float ITEM_CHANCE = 0.7f;
    static constexpr float BONUS_ITEM_TOP_POSITION_CHANCE = 0.4f, BONUS_ITEM_BOTTOM_POSITION_CHANCE = 0.3f;
    // The hint is dark ink, opaque: white at any alpha is too faint on the pale sky.
    static constexpr float TOOLTIP_ALPHA = 1.0f, BONUS_TOOLTIP_FADE_OUT_DURATION = 0.3f;
    static constexpr float ROBBER_WIDTH_BONUS = 70, ROBBER_HEIGHT_BONUS = 85;

    explicit BonusScreen(AttentionGame& game);
    ~BonusScreen() override;

    void onGameVisible() override;
    void onGamePaused() override;
    void onGameResumed() override {}
    void loadDifficultySounds() override;
    void addItem(const PositionDefinition* position, const GameObjectDefinition* kind, float offsetX) override;
    void onPlatformCreated() override {}
    void touchDown(float x, float y) override;
    void touchUp(float, float) override {}
    BonusDetective* getBonusDetective() const noexcept { return bonusDetective.get(); }
    ui::VelmoriaLabel* getTooltip() const noexcept { return tooltipLabel.get(); }

protected:
    void screenLoaded(const State& state) override;
    void screenAct(float delta) override;
    ruv::scene2d::Actor* detectiveActor() const override;

private:
    ruv::Ref<BonusDetective> bonusDetective;
    ruv::Ref<ui::VelmoriaLabel> tooltipLabel;
    const GameObjectDefinition* lastBottomObstacleDefinition = nullptr;
    float timeSinceLastObject = 0;
    float timeSinceLastObstacle = 0;
};

// The scene screen named by a difficulty row; null for an unknown name.
ruv::Ref<AbstractAttentionScreen> createAttentionScreen(const char16_t* screenClass, AttentionGame& game);

}  // namespace velmoria::games::attention
