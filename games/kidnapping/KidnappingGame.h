/*
 * Declares the screen that runs the game as a chain of short steps: the rule message, then rounds
 * that go from the example sound to the street sounds to the child's answer. Taps come back
 * through the public methods, and the EVENT_ names mark the points between steps. The round's
 * arrows, the right arrow and the flags at the end of the class are the state these steps share,
 * so a change to one step has to respect what the others expect to find there.
 */
#pragma once
// The kidnapping game: a kidnapper is followed across a town map. Each round plays an
// example sound, then one sound per street the kidnapper could take while its arrow
// blinks; the child taps the arrow whose sound matched. Six stops are decided; a round
// with a wrong tap costs one of two hearts.

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/framework/random/MediaLibraries.h"
#include "games/kidnapping/Properties.h"

#include <optional>
#include <vector>

namespace ruv::scene2d {
class Group;
}
namespace ruv::data {
class Timer;
}
namespace velmoria::ui {
class StandardVelmoriaButton;
}

namespace velmoria::games::kidnapping {

class Arrow;
class KidnappingMap;
namespace model {
// Inside this namespace a plain "model" finds this one first, so types of the outer model
// namespace must be written as velmoria::model, as in getSummaryMessageForGameResult.
class GameState;
}

class KidnappingGame : public framework::AbstractVelmoriaGame {
public:
    static constexpr float MAP_SCALE = 1.0f;
    static constexpr float CENTER_MAP_TIME = 0.7f;
    static constexpr float MAP_FADE_IN_TIME = 0.5f;
    static constexpr float GAME_PLAY_SOUNDS_DELAY = 0.5f, GAME_DELAY = 0.5f;
    static constexpr float HELP_OVERLAY_FADE_IN_TIME = 0.5f;
    static constexpr float RULE_MESSAGE_FADE_OUT_TIME = 0.5f;
    static constexpr float RULE_SOUND_DELAY = 1.0f;
    static constexpr float RULE_SOUND_FADE_OUT_TIME = 0.5f;
    static constexpr float ROUND_DELAY = 1.0f;
    static constexpr float RULE_MESSAGE_PAPER_WIDTH = 0.6f;
    static constexpr float RULE_MESSAGE_TEXT_PADDING = 0.1f;
    static constexpr float BUTTON_BOTTOM_OFFSET = 0.2f;
    static constexpr const char16_t* RULE_BUTTON = u"rule button";
    static constexpr const char16_t* MAP = u"map";
    // The manifest registers the button's wording under the same Properties constant; a literal
    // here could drift from that key.
    static constexpr const char16_t* RULE_UNDERSTAND = Properties::RULE_UNDERSTAND;
    static constexpr const char16_t* PAY_ATTENTION = Properties::PAY_ATTENTION;
    static constexpr const char16_t* WOODEN_BACKGROUND = u"universal/background_wooden";

    static constexpr const char16_t* EVENT_RULE_SHOWED = u"rule showed";
    static constexpr const char16_t* EVENT_START_ROUND = u"start round";
    static constexpr const char16_t* EVENT_EXAMPLE_PLAYED = u"example played";
    static constexpr const char16_t* EVENT_SOUNDS_PLAYED = u"sounds played";
    static constexpr const char16_t* EVENT_CORRECT_DIRECTION = u"correct direction";
    static constexpr const char16_t* EVENT_WRONG_FINISHED = u"animation wrogn finished";

    // The preloader's rows.
    static constexpr const char16_t* PRELOADER_ANIM1 = Properties::PRELOADER_ANIM1;
    // The manifest draws exactly this many frames from the same constant, so the count and the
    // atlas change together.
    static constexpr int32_t PRELOADER_ANIM1_FRAMES = Properties::PRELOADER_ANIM1_FRAMES;
    static constexpr const char16_t* PRELOADER_ANIM2 = Properties::PRELOADER_ANIM2;
    static constexpr int32_t PRELOADER_ANIM2_FRAMES = Properties::PRELOADER_ANIM2_FRAMES;
    static constexpr float PRELOADER_FRAME_DURATION = 0.7f;
    static constexpr const char16_t* PRELOADER_INFO = Properties::PRELOADER_INFO;
    static constexpr const char16_t* PRELOADER_TEXT1 = Properties::PRELOADER_TEXT1;
    static constexpr const char16_t* PRELOADER_TEXT2 = Properties::PRELOADER_TEXT2;
    static constexpr const char16_t* PRELOADER_TEXT3 = Properties::PRELOADER_TEXT3;
    static constexpr int32_t PRELOADER_TEXT_ALIGN = 8;  // left
    static constexpr float PRELOADER_TEXT_PADDING = 10;
    static constexpr float PRELOADER_PICTURE_COLUMN = 0.25f, PRELOADER_TEXT_COLUMN = 0.625f;
    static constexpr float PRELOADER_ROW_HEIGHT = 0.2f;

    KidnappingGame();
    // Must be defined where Scene is complete, because the unique_ptr below cannot delete an
    // incomplete type.
    ~KidnappingGame() override;

    // ---- for the map and its listeners (main thread) ----
    void correct();
    void wrong();
    // A tap on an arrow of the round; a disabled arrow ignores it.
    void arrowTapped(Arrow& arrow);
    void replayTapped();
    void ruleButtonTapped();
    // Dereferences the pointer unchecked, so the library must exist before the first call, and the
    // reference lasts no longer than the library.
    const framework::GfxLibrary<KidnappingGame>& getGfxLibrary() const { return *gfxLibrary; }
    const framework::SfxLibrary<KidnappingGame>& getSfxLibrary() const { return *sfxLibrary; }

    // ---- state, for tests ----
    ruv::Ref<model::GameState> getGameState();
    KidnappingMap* getMap() const;
    ruv::scene2d::Group* getRuleMessage() const;
    ui::StandardVelmoriaButton* getRuleButton() const;
    const std::vector<Arrow*>& getArrows() const { return arrows; }
    Arrow* getRightArrow() const { return rightArrow; }
    int32_t getMistakesCount() const noexcept { return mistakesCount; }
    bool isWaitingForAnswer() const noexcept { return waitingForAnswer; }

    bool isSoundMandatory() override { return true; }
    void backButtonPressed() override;
    // The manifest words RESULT_TEXT and RESULT_SOUNDS from one list of four, from try again up to
    // excellent. Text and speech agree only if both methods pick the same index: 2 is "Sehr gut."
    // in each.
    ruv::String getTextKeyForGameResult(const GameResult* result) override;
    ruv::String getSoundNameForGameResult(const GameResult* result) override;
    // The summary wording has one argument, the number of correct stops, and the total is fixed in
    // the text: 5 gives "Richtig: 5 von 6". Another number of stops needs new wording in each
    // language.
    std::vector<SummaryMessage> getSummaryMessageForGameResult(const velmoria::model::Game& game) override;
    // The row texts are registered in the application's bundle and the pictures in an atlas under
    // _preloader, apart from the game's own assets.
    void preparePreloaderContent(float width, float height, const ruv::Ref<ruv::Object>& assets,
                                 ruv::utils::Array<ruv::Ref<ruv::Object>>& components) override;
    void gameComplete() override;

protected:
    ruv::Ref<ruv::Object> prepareGameData(State& state) override;
    void gameLoaded(const State& state) override;
    void gameVisible() override;
    void gameEnd() override;
    void gameDisposed() override;
    void screenResized(int32_t width, int32_t height) override;
    void prepareGameSoundAssetNames(std::vector<ruv::String>& names) override;

private:
    struct Scene;
    void prepareRuleMessage();
    void showRuleMessage();
    void playRuleSound(float delay);
    void stopRuleSound(float fadeTime);
    // The manifest holds one spoken rule for each of the four difficulties; a further difficulty
    // would need its own entry.
    ruv::Ref<VelmoriaMusic> getRuleSound();
    void startRound();
    // A sound number comes in three tunes, A, B and C, so one number can tell at most three
    // streets apart.
    void playSounds();
    void examplePlayed();
    void soundsPlayed();
    void mistakeInThisRound();
    void disableArrows();
    void cancelRuleTask();
    // A step of an action chain that runs fn while this game lives.
    ruv::Ref<ruv::scene2d::Action> step(void (KidnappingGame::*fn)());

    // Members are destroyed in reverse order, so the scene goes while both libraries still exist.
    // Declaring the scene above them would turn that round.
    std::unique_ptr<framework::GfxLibrary<KidnappingGame>> gfxLibrary;
    std::unique_ptr<framework::SfxLibrary<KidnappingGame>> sfxLibrary;
    std::unique_ptr<Scene> scene;
    // These pointers do not own the arrows. Once an arrow is deleted, neither this list nor
    // rightArrow may still be used to reach it.
    std::vector<Arrow*> arrows;
    Arrow* rightArrow = nullptr;
    // The count spans the whole game and the flag below a single round; keeping them apart lets
    // two wrong taps in one round cost one heart, not two.
    int32_t mistakesCount = 0;
    bool didMistakeInThisRound = false;
    bool ruleMessageShown = false;
    bool ruleButtonUsed = false;
    bool waitingForAnswer = false;
    bool completed = false;
    // The back key reaches the framework only once the game is visible.
    bool backEnabled = false;
};

}  // namespace velmoria::games::kidnapping
