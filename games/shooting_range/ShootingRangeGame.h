#pragma once
// The shooting range: for sixty seconds of game time the child shoots, among flowers
// riding on three rows, the flower the wheel shows; boxes change time, speed, points or
// hide the gallery. A hit is +2, a wrong flower and a miss -1 each. Main thread, except
// prepareGameData.

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "games/shooting_range/tools/Tools.h"

#include <memory>

namespace velmoria::ui {
class VelmoriaLabel;
}

namespace velmoria::games::shooting_range {

class ShootingRangeGame : public framework::AbstractVelmoriaGame {
public:
    enum class GameEffect { SLOW_DOWN, SPEED_UP, NO_EFFECT };
    static constexpr const char16_t* GAME_SCENE = u"game_scene";
    static constexpr const char16_t* CAROUSEL = u"carousel";
    static constexpr const char16_t* LABEL_SCORE = u"label score";
    static constexpr float ANIMATION_DURATION = 0.1f;
    static constexpr float SCORE_BOTTOM_PAD = 10, SCORE_HORIZONTAL_PAD = 50;
    static constexpr float ONE_SECOND_DELAY = 1;
    static constexpr float FLOWER_ANIMATION_DURATION = 0.35f;
    static constexpr float WATCH_AND_CAROUSEL_HIDE_DURATION = 0.5f;
    static constexpr float WATCH_PADDING_LEFT = 0.09f;
    static constexpr const char16_t* PRELOADER_ANIM_IMAGE = u"preloader_anim";
    static constexpr int32_t PRELOADER_ANIM_FRAMES = 8;
    static constexpr float PRELOADER_ANIM_FRAME_DURATION = 0.5f;
    static constexpr const char16_t* PRELOADER_INFO_IMAGE = u"preloader_info";

    ShootingRangeGame();
    ~ShootingRangeGame() override;

    void onForceGameEnd(const ::velmoria::model::definitions::GameResultDefinition& result) override;
    ruv::String getTextKeyForGameResult(const GameResult* result) override;
    ruv::String getSoundNameForGameResult(const GameResult* result) override;
    std::vector<SummaryMessage> getSummaryMessageForGameResult(const ::velmoria::model::Game& game) override;

    framework::VelmoriaRandom& getRandom();
    model::GameState& getState();
    Scene& getScene() { return *scene; }
    Carousel& getCarousel() { return *carousel; }
    actors::Watch& getWatch() { return *watch; }
    TargetPositionController& getController() { return *targetPositionController; }
    GameEffect getCurrentEffect() const { return currentEffect; }
    // Play time of the running speed effect still to come, in milliseconds (0 without one).
    int64_t getEffectRemainingMillis() const;
    // The taps (what the listeners call; button 1 is ignored and reported as not handled).
    bool targetTouched(Target& target, int32_t button);
    bool backgroundTouched(int32_t button);
    // Applies a shot box's kind at a position (what a shot box draws).
    void applyBox(const BoxType& kind, float x, float y);
    // Point boxes shot so far (the state counts good boxes of every kind together).
    int32_t getPointBoxes() const { return pointBoxes; }

    void preparePreloaderContent(float width, float height, const ruv::Ref<ruv::Object>& assets,
                                 ruv::utils::Array<ruv::Ref<ruv::Object>>& components) override;
protected:
    ruv::Ref<ruv::Object> prepareGameData(State& state) override;
    void prepareGameSoundAssetNames(std::vector<ruv::String>& names) override;
    void gameLoaded(const State& state) override;
    void gameVisible() override;
    void gameRender(float delta) override;
    void screenResized(int32_t width, int32_t height) override;
    void gameDisposed() override;

private:
    void initScene();
    void repositionUIElements();
    int32_t getNewHitLimit();
    void newTarget();
    const TextureType& getRandomFlower(const TextureType* current);
    void finishGame();
    void startSpeedEffect(GameEffect effect);
    void playSound(const media::SoundType& sound);

    std::unique_ptr<ImageSource> images;
    std::unique_ptr<GfxLibrary> gfxLibrary;
    std::unique_ptr<framework::SfxLibrary<ShootingRangeGame>> sfxLibrary;
    ruv::Ref<framework::VelmoriaRandom> random;
    ruv::Ref<Scene> scene;
    ruv::Ref<Carousel> carousel;
    ruv::Ref<actors::Watch> watch;
    ruv::Ref<ui::VelmoriaLabel> score;
    std::unique_ptr<PixelPerfectHitEvaluator> hitEvaluator;
    std::unique_ptr<TargetGenerator> targetGenerator;
    std::unique_ptr<TargetPositionController> targetPositionController;
    ruv::Ref<ruv::scene2d::EventListener> clickListener, missInputListener;
    // Speed effects run on play time: the milliseconds of unpaused frames.
    GameEffect currentEffect = GameEffect::NO_EFFECT;
    int64_t playClockMillis = 0;
    double playClockRemainder = 0;
    int64_t effectEntry = 0;
    int64_t effectDuration = 0;
    bool finished = false;
    int32_t pointBoxes = 0;
    int32_t shownScore = INT32_MIN;
};

}  // namespace velmoria::games::shooting_range
