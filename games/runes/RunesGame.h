#pragma once
// The runes game: twelve rounds in which the child taps, in the holders on the play
// area, the runes shown on the sidebar plate before the round's time bar empties.
// Three hearts: one goes when the time runs out, one on the fifth wrong tap of a round.
// Main thread, except prepareGameData.

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "games/runes/actors/TargetPlate.h"
#include "games/runes/helper/RunesHolder.h"
#include "games/runes/model/RunesGameState.h"

#include <memory>

namespace velmoria::framework {
class HealthBar;
}
namespace velmoria::ui {
class VelmoriaLabel;
}

namespace velmoria::games::runes {

class RunesGame : public framework::AbstractVelmoriaGame, public TimeBar::TimeBarCallback {
public:
    static constexpr const char16_t* TARGET_PLATE = u"target plate";
    static constexpr const char16_t* RUNES_GROUP = u"runes group";
    static constexpr const char16_t* HEALTH_BAR = u"health bar";
    static constexpr const char16_t* EVENT_ROUND_READY = u"round ready";
    static constexpr float SIDEBAR_RELATIVE_WIDTH = 0.17f;
    // The share of the sidebar's width inside its frame's rims, where the score lies.
    static constexpr float SCORE_ROOM = 0.84f;
    static constexpr float TARGET_PLATE_RELATIVE_HEIGHT = 0.45f;
    static constexpr float TIME_BAR_RELATIVE_HEIGHT = 0.25f;
    static constexpr float SIDEBAR_ITEMS_PAD = 10;
    static constexpr float HEALTH_BAR_PADDING = 20;
    static constexpr float ONE_SECOND_DELAY = 1;
    static constexpr int32_t START_SOUND_BOUND = 8;
    static constexpr int32_t WRONG_CLICKS_IN_ROUND_LIMIT = 5;
    static constexpr float FADE_ANIMATION_DURATION = 0.5f;
    static constexpr float MUSIC_FADE_OUT_DURATION = 0.5f;
    static constexpr float LIGHT_FADE_DURATION = 0.1f;
    static constexpr float LIGHT_ON_MIN_DURATION = 0.5f;
    static constexpr int32_t LIGHT_SEQUENCE_MIN_ACTIONS = 4;
    static constexpr const char16_t* PRELOADER_ANIM_IMAGE = u"preloader_anim";
    static constexpr int32_t PRELOADER_ANIM_FRAMES = 6;
    static constexpr float PRELOADER_ANIM_FRAME_DURATION = 0.4f;
    static constexpr const char16_t* PRELOADER_TEXT_KEY_1 = u"game_runes_preloader1";
    static constexpr const char16_t* PRELOADER_TEXT_KEY_2 = u"game_runes_preloader2";
    static constexpr const char16_t* PRELOADER_TEXT_KEY_3 = u"game_runes_preloader3";
    static constexpr const char16_t* PRELOADER_DESKTOP_PREFIX = u"desktop_";
    static constexpr const char16_t* SCORE_TEXT = u"game_runes_score_text";
    // Screen regions and sounds the game names.
    static constexpr const char16_t* BACKGROUND_LIGHT = u"gfx/background-bonus-light";
    static constexpr const char16_t* SIDEBAR_BACKGROUND = u"gfx/sidebar-background";
    static constexpr const char16_t* TIME_BAR_FILL = u"gfx/time-bar-bg-white";
    static constexpr const char16_t* TIME_BAR_FRAME = u"gfx/time-bar-fg";
    static constexpr const char16_t* CLOCK_MUSIC = u"common/sfx/clock.mp3";
    static constexpr const char16_t* CORRECT_MUSIC = u"common/sfx/correct.mp3";
    static constexpr const char16_t* WRONG_MUSIC = u"common/sfx/wrong.mp3";

    RunesGame();
    ~RunesGame() override;

    void onRestored() override;
    ruv::String getTextKeyForGameResult(const GameResult* result) override;
    ruv::String getSoundNameForGameResult(const GameResult* result) override;
    std::vector<SummaryMessage> getSummaryMessageForGameResult(const model::Game& game) override;
    // "_" and the difficulty's name; the bonus difficulty speaks as the easy one.
    ruv::String prepareDifficultySuffix();

    // The game's seeded generator, made from the record's seed on first use.
    framework::VelmoriaRandom& getRandom();
    // What tests and benchmarks look at.
    RunesGameState& getState();
    const RunesDifficultyDefinition& getDefinition() const { return *definition; }
    TargetPlate& getTargetPlate() { return *targetPlate; }
    TimeBar& getTimeBar() { return *timeBar; }
    HolderManager& getHolderManager() { return *holderManager; }
    framework::HealthBar& getHealthBar() { return *healthBar; }
    ui::VelmoriaLabel& getScoreLabel() { return *scoreLabel; }
    ruv::scene2d::Group& getRunesGroup() { return *runesGroup; }
    int32_t getWrongHitsInRound() const { return wrongHitsInRound; }
    // A tap on a rune actor of a holder (what the shared listener calls).
    void runeTapped(IRune& rune, ruv::scene2d::Actor& actor);

    void preparePreloaderContent(float width, float height, const ruv::Ref<ruv::Object>& assets,
                                 ruv::utils::Array<ruv::Ref<ruv::Object>>& components) override;
protected:
    ruv::Ref<ruv::Object> prepareGameData(State& state) override;
    void prepareGameSoundAssetNames(std::vector<ruv::String>& names) override;
    void gameLoaded(const State& state) override;
    void gameVisible() override;
    void gameRender(float delta) override;
    void gameEnd() override;
    void gameDisposed() override;
    void screenResized(int32_t width, int32_t height) override;
    ruv::String preparePreloaderSpeechFileBaseName() override;

private:
    void initScene();
    ruv::Ref<ruv::scene2d::Action> createRandomBonusDistractionSequence();
    void initSidebar();
    void setSidebarSize();
    void fitScore();
    void setSidebarPosition();
    void initHolders();
    void nextRound();
    void endRound();
    bool correctHit(IRune& rune) { return targetPlate->isTarget(rune); }
    void addWrongHit(IRune& rune);
    void finishGame();
    void stopEndingSound();
    void disposeSounds();
    void playEffect(const char16_t* name);

    std::unique_ptr<RuneImages> images;
    std::unique_ptr<RuneLibrary> library;
    ruv::Ref<framework::VelmoriaRandom> random;
    const RunesDifficultyDefinition* definition = &RunesDifficultyDefinition::DIFFICULTY_EASY;
    std::unique_ptr<HolderManager> holderManager;
    std::unique_ptr<PositionManager> positionManager;
    ruv::Ref<ruv::scene2d::Group> contentGroup, runesGroup, sidebar;
    ruv::Ref<ruv::scene2d::Actor> sidebarBackground;
    ruv::Ref<framework::HealthBar> healthBar;
    ruv::Ref<TargetPlate> targetPlate;
    ruv::Ref<TimeBar> timeBar;
    ruv::Ref<ui::VelmoriaLabel> scoreLabel;
    ruv::Ref<ruv::scene2d::EventListener> runeListener;
    ruv::Ref<ruv::Object> foldTrigger;
    ruv::Ref<VelmoriaMusic> clockMusic;
    // The clock fading out at the game's end; the screen's end closes it if still open.
    ruv::Ref<ruv::Object> clockFade;
    // The tap sounds, opened once and closed with the screen.
    std::vector<ruv::Ref<VelmoriaMusic>> effects;
    int32_t wrongHitsInRound = 0;
};

}  // namespace velmoria::games::runes
