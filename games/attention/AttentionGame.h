/*
 * Joins the framework's life cycle, the street scene and the rules of the game in one object. The
 * scene and its actors ask their questions through the public methods and AttentionGameHooks,
 * while the rules, held in flow, report back through the Listener callbacks, which carry their
 * consequences to the screen. The scene, the bars and the jail animation are owned here and handed
 * out as plain pointers. Several constants are also read by the asset manifest, which sizes
 * pictures and names regions, sounds and texts from them, so a changed value changes the assets
 * too.
 */
#pragma once
// The attention runner: a detective chases a robber along a scrolling street (on foot,
// by bicycle, by motorbike, or flying at bonus difficulty); taps make him jump (or rise)
// to touch the evidence listed on the board and miss the obstacles, each of which costs
// one of three hearts. All evidence: a jail animation closes the game; no hearts: it
// ends at once. The hearts left are the score. Main thread, except prepareGameData.

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "games/attention/actors/SceneListeners.h"
#include "games/attention/model/AttentionGameFlow.h"

#include <memory>

namespace ruv::backend {
class InputMultiplexer;
}
namespace ruv::ui {
class Image;
}
namespace velmoria::framework {
class HealthBar;
}

namespace velmoria::games::attention {

// Only declared here, so code that calls anything on the pointers returned by the getters below
// has to include the real headers itself.
class AbstractAttentionScreen;
class AbstractItem;
class BottomBar;
class JailAnimation;

class AttentionGame : public framework::AbstractVelmoriaGame,
                      public AttentionGameHooks,
                      public AttentionGameFlow::Listener {
public:
    static constexpr const char16_t* SCORE_TOTAL = u"score_total";
    // The score is the hearts left, so it runs from 0 to 3, and the manifest words four results to
    // go with it; another heart would add a fifth score.
    static constexpr int32_t HEALTH_COUNT = 3;
    static constexpr float HEALTH_BAR_PADDING_Y = 15;
    // A share of the viewport's height, not a length: on the 768 high reference scene the board
    // ends at 0.18 * 768 = 138.24. The manifest stacks the walking lane and the backdrop on that
    // edge, so the painted ground fits the feet only while both use this value.
    static constexpr float BOTTOM_BOARD_HEIGHT = 0.18f;
    static constexpr float BOTTOM_BAR_OFFSET_Y = 5;
    // The manifest paints the frames at 105 x 175, half this size each way; keep the 3:5 ratio in
    // both or the picture is stretched.
    static constexpr float JAIL_ANIMATION_WIDTH = 210, JAIL_ANIMATION_HEIGHT = 350;
    // The manifest spreads the fall of the bars over these frames: with 7 they are fully down, and
    // the padlock shows, from index 5 (5/7 * 1.2 + 0.15 is just over 1). With fewer than 4 frames
    // the lock would not appear at all.
    static constexpr int32_t JAIL_ANIMATION_FRAMES = 7;
    // One pass of the 7 frames takes 7 * 0.17 = 1.19 seconds.
    static constexpr float JAIL_ANIMATION_FRAME_DURATION = 0.17f;
    static constexpr float JUMPING_ANIMATION_FRAME_DURATION = 0.3f;
    static constexpr float PRELOADER_ANIM_FRAME_DURATION = 0.3f;
    // This and the text column's ratio add up to 1, so widening one column means narrowing the
    // other.
    static constexpr float PRELOADER_IMAGE_COLUMN_WIDTH_RATIO = 0.375f;
    static constexpr float PRELOADER_TEXT_COLUMN_WIDTH_RATIO = 0.625f;
    // The float literal matters: 1 / 3 in integers would give a row of height 0.
    static constexpr float PRELOADER_ROW_HEIGHT = 1.0f / 3;
    // Both preloader texts are registered in the application's text bundle, not in the game's own,
    // so a lookup in the attention bundle would not find them there.
    static constexpr const char16_t* PRELOADER_TEXT_KEY_1 = u"attention_game_preloader_1";
    static constexpr const char16_t* PRELOADER_TEXT_KEY_1_BONUS = u"attention_game_preloader_1_bonus";
    // Last part of a region name in the preloader atlas. The manifest puts the lower-case
    // difficulty name before it, and on the ground difficulties also the gesture: EASY gives
    // easy/hop/preloader_animation, while BONUS gives bonus/preloader_animation.
    static constexpr const char16_t* PRELOADER_ANIM_IMAGE = u"preloader_animation";
    // The slash belongs to the value, because the name is joined from its parts without a
    // separator.
    static constexpr const char16_t* PRELOADER_HOP = u"hop/";
    static constexpr const char16_t* PRELOADER_SWIPE = u"swipe/";
    static constexpr const char16_t* PRELOADER_ELEVATE = u"elevate/";
    static constexpr int32_t PRELOADER_TEXT_ALIGN = 8;
    static constexpr float PRELOADER_TEXT_PADDING = 10;
    static constexpr const char16_t* BOARD = u"gfx/board";
    static constexpr const char16_t* HEARTS_BACKGROUND = u"gfx/hearths_bg";
    static constexpr const char16_t* JAIL_ANIMATION = u"gfx/animation/jail";
    // The manifest registers this path under game/attention/ with its slashes turned into dots, as
    // common.sfx.jail.mp3.
    static constexpr const char16_t* JAIL_MUSIC = u"common/sfx/jail.mp3";

    AttentionGame();
    ~AttentionGame() override;

    // ---- what the scene and its actors ask ----
    const AttentionGameDifficultyDefinition& getDifficultyDefinition() const { return *difficultyDefinition; }
    float getBoardTop() const;
    bool isGameStarted() const override { return gameStarted; }
    bool isSceneEnabled() const override { return sceneEnabled; }
    // Sets the same flag that isSceneEnabled reads, although the two names differ.
    void setScreenEnabled(bool enabled) override { sceneEnabled = enabled; }
    bool isPaused() const override;
    // The qualified call goes straight to the framework's version; without the qualifier this
    // method would call itself endlessly.
    bool isGameFinished() const override { return AbstractVelmoriaGame::isGameFinished(); }
    const std::vector<const GameObjectDefinition*>& getDoneItems() const override;
    framework::VelmoriaRandom& getRandom() override;
    void hit();
    void pickup(AbstractItem& item);
    void finishGame();
    void finishGameWithNoHealth() override;
    // The rules' own view of the end, separate from isGameFinished; false as long as no flow
    // exists.
    bool isFinished() const { return flow && flow->isFinished(); }
    ruv::Ref<ruv::g2d::Animation<ruv::Ref<ruv::g2d::TextureRegion>>> getRunningAnimation();
    ruv::Ref<ruv::g2d::Animation<ruv::Ref<ruv::g2d::TextureRegion>>> getJumpingAnimation();
    std::vector<ruv::Ref<ruv::g2d::TextureRegion>> getPlatformTextureRegions();
    ruv::String getAtlasPathForDifficulty(const model::definitions::GameDifficulty& difficulty) {
        return getGameDifficultyAtlasPath(difficulty);
    }

    AttentionGameState& getState();
    AbstractAttentionScreen* getActualScreen() const { return actualScreen.get(); }
    BottomBar* getBottomBar() const { return bottomBar.get(); }
    framework::HealthBar* getHealthBar() const { return healthBar.get(); }
    JailAnimation* getJailAnimation() const { return jailAnimation.get(); }
    // Null until the flow is created.
    const AttentionGameFlow* getFlow() const { return flow.get(); }

    // ---- the game hooks ----
    ruv::backend::InputProcessor* getInputProcessor() override;
    void gameComplete() override;
    ruv::String getTextKeyForGameResult(const GameResult* result) override;
    ruv::String getSoundNameForGameResult(const GameResult* result) override;
    std::vector<SummaryMessage> getSummaryMessageForGameResult(const ::velmoria::model::Game& game) override;
    // Ground difficulties: a row with the hop and the swipe animations, then the text;
    // bonus: one row with the rise animation beside its text.
    void preparePreloaderContent(float width, float height, const ruv::Ref<ruv::Object>& assets,
                                 ruv::utils::Array<ruv::Ref<ruv::Object>>& components) override;
    // Frame counts of the two preloader animations per difficulty.
    class PreloaderAnimationDefinition : public ruv::Enum<PreloaderAnimationDefinition> {
    public:
        static const PreloaderAnimationDefinition EASY, MEDIUM, HARD, BONUS;
        // Frames of the hop on the ground difficulties, and of the rise on bonus.
        int32_t getFistAnimationFramesCount() const noexcept { return first_; }
        // Frames of the swipe; the manifest does not read it for bonus, which has a single
        // animation.
        int32_t getSecondAnimationFramesCount() const noexcept { return second_; }
        const model::definitions::GameDifficulty& getGameDifficulty() const noexcept { return *difficulty_; }
        // The first row of the difficulty, or null.
        static const PreloaderAnimationDefinition* getPreloeaderAnimationForDifficulty(
            const model::definitions::GameDifficulty& difficulty);

    private:
        // Private, so no further rows can be made outside this class. Only the address of the
        // difficulty is kept, so that object must outlive the row.
        PreloaderAnimationDefinition(const char16_t* name, int32_t first, int32_t second,
                                     const model::definitions::GameDifficulty& difficulty)
            : Enum(name), first_(first), second_(second), difficulty_(&difficulty) {}
        int32_t first_, second_;
        const model::definitions::GameDifficulty* difficulty_;
    };

protected:
    ruv::Ref<ruv::Object> prepareGameData(State& state) override;
    void gameLoaded(const State& state) override;
    void gameVisible() override;
    void gameRender(float delta) override;
    void gameAct(float delta) override;
    void gamePaused(State& state) override;
    void gameResumed() override;
    void screenResized(int32_t width, int32_t height) override;
    void gameDisposed() override;

private:
    ruv::Ref<AbstractAttentionScreen> initScreen();
    void processNewScreen(const ruv::Ref<AbstractAttentionScreen>& screen);
    void processLastScreen(const ruv::Ref<AbstractAttentionScreen>& screen);
    void addBottomBar();
    void addHealthBar();
    void stopScene();

    // The rules' consequences on screen.
    void heartLost() override;
    // Being private does not hide these callbacks from the flow: access is checked against the
    // Listener type through which they are called.
    void allHeartsLost() override;
    void scoreChanged(int scoreTotal) override;
    void endingStarted() override;
    void gameOver() override;

    ruv::Ref<AbstractAttentionScreen> actualScreen;
    ruv::Ref<ruv::ui::Image> board;
    ruv::Ref<BottomBar> bottomBar;
    // getDifficultyDefinition dereferences this without a check, so it may be called only once a
    // row has been set.
    const AttentionGameDifficultyDefinition* difficultyDefinition = nullptr;
    ruv::Ref<framework::HealthBar> healthBar;
    ruv::Ref<ruv::backend::InputMultiplexer> inputMultiplexer;
    ruv::Ref<JailAnimation> jailAnimation;
    ruv::Ref<VelmoriaMusic> jailMusic;
    ruv::Ref<framework::VelmoriaRandom> random;
    // Members are destroyed in reverse order of declaration, so the flow goes before the random
    // source, the bars and the screen above it; moving it up would change that order.
    std::unique_ptr<AttentionGameFlow> flow;
    bool gameStarted = false;
    bool sceneEnabled = true;
};

}  // namespace velmoria::games::attention
