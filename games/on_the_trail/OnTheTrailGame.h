/*
 * Declares the game screen and its rule card, and shows how the parts are wired. The game is the
 * menu's FinishListener and the map's CityMapHost, so both report to it through interfaces while
 * it owns them by Ref. The card knows nothing of the game and reaches it through two callbacks.
 * The framework drives the protected hooks, and the objects they create are null until their hook
 * has run.
 */
#pragma once
// The trail game: a robber walks a generated route through the city leaving footprints;
// the child then steers the detective along the same streets with direction buttons and
// presses finish. The score (0 to 10) says how well the walk matched the route.
#include "app/framework/game/AbstractVelmoriaGame.h"
#include "games/on_the_trail/OnTheTrailNames.h"
#include "games/on_the_trail/map/CityMap.h"
#include "games/on_the_trail/menu/AbstractMenu.h"

namespace ruv::data {
class Timer;
}
namespace ruv::ui {
class Image;
}
namespace velmoria::framework {
class VelmoriaRandom;
}
namespace velmoria::ui {
class StandardVelmoriaButton;
class VelmoriaLabel;
}

namespace velmoria::games::on_the_trail {

namespace way {
class Vignetting;
}
class OnTheTrailGameState;

// The BONUS rule card: a paper with the rule and a button that appears after the rule
// is read out.
class BonusRuleGroup : public ruv::scene2d::Group {
public:
    static constexpr const char16_t* RULE_BUTTON = u"rule button";
    // Handed to the scenarioStep callback when the button appears.
    static constexpr const char16_t* VISIBLE_EVENT = u"understand visible";
    static constexpr float BUTTON_WIDTH = 170, BUTTON_HEIGHT = 80;
    // Shares of the paper's width and height at which the button's centre lies.
    static constexpr float BUTTON_X_POSITION_RATIO = 0.5f, BUTTON_Y_POSITION_RATIO = 0.225f;
    static constexpr float PAPER_HEIGHT_RATIO = 0.95f;
    // Shares of the scene's width. The padding is taken off on both sides, which leaves 0.4 for
    // the text.
    static constexpr float RULE_MESSAGE_PAPER_WIDTH = 0.6f, RULE_MESSAGE_TEXT_PADDING = 0.1f;
    // Seconds from playRuleSound until the button appears and the sound starts, both in the same
    // task.
    static constexpr float RULE_SOUND_DELAY = 1.0f;
    // Equal lengths in seconds, so sound and card fade away together.
    static constexpr float RULE_SOUND_FADE_OUT_TIME = 0.5f, RULE_MESSAGE_FADE_OUT_TIME = 0.5f;

    // Both callbacks are called without a check and must not be empty; ruleSound may be null, and
    // the card then stays silent.
    BonusRuleGroup(const ruv::Ref<ruv::g2d::TextureRegion>& background, const ruv::Ref<ruv::g2d::TextureRegion>& paper,
                   const ruv::Ref<ruv::backend::Music>& ruleSound, const ruv::String& message,
                   const ruv::String& buttonText, std::function<void()> understood,
                   std::function<void(const ruv::String&)> scenarioStep);
    ~BonusRuleGroup() override;
    // After the delay (an engine timer task on the main thread): the button shows, the
    // rule plays.
    void playRuleSound();
    // Drops a pending start of the rule; a sound that is already playing goes on.
    void cancel();
    // Stops and frees the rule's music.
    void dispose();
    // Paper, text and button are measured by the scene, while the background fills the whole
    // viewport.
    void setComponentsPositionAndSize(float sceneWidth, float sceneHeight, float viewportX, float viewportY,
                                      float viewportWidth, float viewportHeight);
    ui::StandardVelmoriaButton* getUnderstand() const noexcept { return understand.get(); }
    // Works on the first call and ignores later ones. understood is called when the fade is over,
    // not at once.
    void pressed();

private:
    ruv::Ref<ruv::ui::Image> background, paper;
    ruv::Ref<ui::VelmoriaLabel> message;
    ruv::Ref<ui::StandardVelmoriaButton> understand;
    ruv::Ref<ruv::backend::Music> ruleSound;
    // Null until playRuleSound and again after cancel.
    ruv::Ref<ruv::data::Timer> timer;
    std::function<void()> understood;
    std::function<void(const ruv::String&)> scenarioStep;
    // Never set back, so one card can be dismissed once.
    bool used = false;
};

class OnTheTrailGame : public framework::AbstractVelmoriaGame, public menu::FinishListener, public CityMapHost {
public:
    static constexpr const char16_t* CITY = u"city";
    static constexpr const char16_t* MENU = u"menu";
    static constexpr const char16_t* FINISH_BUT = u"finish_but";
    // Sent from detectiveStart, when the detective's turn begins, not at the end of the game.
    static constexpr const char16_t* EVENT_ANIM_ROBBER = u"robber finish";
    // The menu's width outside BONUS, and also the strip the map leaves free on the right when
    // useMenuBorder is true.
    static constexpr float PANEL_WIDTH = 175;
    // Seconds that gameAct lets pass between finish and the result when the map is not finished
    // yet.
    static constexpr float FINISH_ACTION_DURATION = 3;
    static constexpr const char16_t* PRELOADER_ANIM_IMAGE = OnTheTrailNames::PRELOADER_ANIM_IMAGE;
    static constexpr int32_t PRELOADER_ANIM_FRAMES = OnTheTrailNames::PRELOADER_ANIM_FRAMES;
    static constexpr float PRELOADER_ANIM_FRAME_DURATION = 0.3f;
    static constexpr const char16_t* PRELOADER_TEXT_KEY = OnTheTrailNames::PRELOADER_TEXT_KEY;
    static constexpr int32_t PRELOADER_TEXT_ALIGN = 8;  // left
    static constexpr float PRELOADER_TEXT_PADDING = 10;
    // The two columns take 0.25 and 0.625, together 0.875.
    static constexpr float PRELOADER_LEFT_COLUMN_WIDTH_RATIO = 0.25f;
    static constexpr float PRELOADER_RIGHT_COLUMN_RATIO = 0.625f;
    static constexpr float PRELOADER_ROW_HEIGHT = 1.0f / 3.0f;
    static constexpr const char16_t* CITY_ATMO = OnTheTrailNames::CITY_ATMO;
    static constexpr const char16_t* RULE_SOUND = OnTheTrailNames::RULE_SOUND;
    static constexpr const char16_t* SUMMARY_TEXT_KEY = OnTheTrailNames::SUMMARY_TEXT_KEY;
    static constexpr const char16_t* FINISH_TEXT_KEY = OnTheTrailNames::FINISH_TEXT_KEY;
    static constexpr const char16_t* RULE_TEXT_KEY = OnTheTrailNames::RULE_TEXT_KEY;
    static constexpr const char16_t* RULE_BUTTON_TEXT_KEY = OnTheTrailNames::RULE_BUTTON_TEXT_KEY;
    // Keys under which gameFinished stores the tallies; the summary looks the score up again by
    // this one.
    static constexpr const char16_t* SCORE = u"score";
    static constexpr const char16_t* CORRECT_POS = u"correct_pos";
    static constexpr const char16_t* WRONG_POS = u"wrong_pos";
    static constexpr const char16_t* MOVES = u"moves";

    // Owns nothing: the result and both texts are borrowed pointers and must outlive the row.
    struct ResultMapping {
        const GameResult* result;
        const char16_t* textKey;
        const char16_t* soundName;
    };
    // Returns null when no row has this very object.
    static const ResultMapping* getResult(const GameResult* result);
    // The sounds the game loads besides the result sounds.
    static const std::vector<const char16_t*>& soundAssetNames();

    OnTheTrailGame();
    ~OnTheTrailGame() override;

    // FinishListener
    void finish() override;
    // CityMapHost
    framework::VelmoriaRandom& getRandom() override;
    const model::definitions::GameDifficulty* getDifficulty() override { return &getGameDifficulty(); }
    const TextureDefinition& getTextureDefinition() override;
    ruv::Ref<ruv::g2d::TextureRegion> getSpecifyScreenTextureRegion(const ruv::String& name, bool bonus) override;
    ruv::Ref<ruv::backend::Sound> getTrailSound(const ruv::String& name) override { return getSound(name); }
    // Not a plain query: a call also raises the number of moves.
    bool isCorrectMove(int32_t id, controller::Direction direction) override;
    void setResult(bool correct) override;
    void wrongMove() override;
    void setScore(int32_t score) override;
    void detectiveStart() override;
    void setFinishButtonEnable(bool enabled) override;
    float getMenuSize() override;
    void triggerScenarioStep(const ruv::String& step) override { triggerScenarioStepEvent(step); }

    // Called by the rule card once it has faded. Shows the parts createRuleGroup hid and starts
    // the walk.
    void startBonusGame();
    // This and the next getters lend a pointer that stays the game's own, null before the object
    // is made.
    CityMap* getCityMap() const noexcept { return cityMap.get(); }
    menu::AbstractMenu* getMenu() const noexcept { return menu.get(); }
    way::Vignetting* getVignetting() const noexcept { return vignetting.get(); }
    BonusRuleGroup* getRuleGroup() const noexcept { return ruleGroup.get(); }
    OnTheTrailGameState* getState() const noexcept { return state.get(); }
    bool isFinishAction() const noexcept { return finishAction; }

    ruv::String getTextKeyForGameResult(const GameResult* result) override;
    ruv::String getSoundNameForGameResult(const GameResult* result) override;
    std::vector<SummaryMessage> getSummaryMessageForGameResult(const model::Game& game) override;
    // Two columns: the looping animation, scaled to fit, and the text in dark grey.
    void preparePreloaderContent(float width, float height, const ruv::Ref<ruv::Object>& assets,
                                 ruv::utils::Array<ruv::Ref<ruv::Object>>& components) override;

protected:
    // Runs ahead of gameLoaded, which uses the state made here without a null check.
    ruv::Ref<ruv::Object> prepareGameData(State& state) override;
    void gameLoaded(const State& state) override;
    void gameVisible() override;
    void gameAct(float delta) override;
    void gameEnd() override;
    void gameDisposed() override;
    void screenResized(int32_t width, int32_t height) override;
    void prepareGameSoundAssetNames(std::vector<ruv::String>& names) override;
    void prepareScreenAtlases(std::vector<ruv::String>& atlases) override;

private:
    void startWayAnimation();
    void setComponentsPositionAndSize();
    void createRuleGroup();
    void gameFinished();

    // Shared with the framework, as prepareGameData both keeps and returns it.
    ruv::Ref<OnTheTrailGameState> state;
    ruv::Ref<framework::VelmoriaRandom> random;
    ruv::Ref<CityMap> cityMap;
    ruv::Ref<menu::AbstractMenu> menu;
    ruv::Ref<way::Vignetting> vignetting;
    // Made for BONUS while the rule has not been shown; null in the other difficulties, so uses of
    // it are guarded.
    ruv::Ref<BonusRuleGroup> ruleGroup;
    ruv::Ref<VelmoriaMusic> cityAtmo;
    // Set when the card starts its rule, and from then on gameLoaded builds no new card.
    bool ruleShowed = false;
    // True while gameAct counts towards the end; elapsedTime has a meaning just during that time
    // and starts at 0 with each finish.
    bool finishAction = false;
    float elapsedTime = 0;
};

}  // namespace velmoria::games::on_the_trail
