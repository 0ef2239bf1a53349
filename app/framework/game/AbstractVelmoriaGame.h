#pragma once
// The base of every game screen: the game record with its seed, difficulty and the
// player's rank; three phases; the game hooks a concrete game overrides instead of
// the screen hooks; the difficulty atlas and the shared game atlas; pausing while a
// menu or a dialog covers the game; the quit question; a new game in place; scores
// and the end of a game.
//
// Threads: main thread, except prepareScreenData/prepareGameData (the data thread)
// and the bus handlers, which post their work to the main thread.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/menu/MenuMessages.h"
#include "app/ui/dialog/DialogVisibleEvent.h"
#include "app/model/Game.h"
#include "app/model/GameScore.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/model/definitions/GameResultDefinition.h"

#include <atomic>
#include <functional>

namespace velmoria::ui {
class VelmoriaButton;
}

namespace velmoria::framework {

class AbstractVelmoriaGame : public AbstractVelmoriaScreen {
public:
    class GamePhase : public ruv::Enum<GamePhase> {
    public:
        static const GamePhase PREPARED, STARTED, FINISHED;
        bool isPause() const noexcept { return pause_; }

    private:
        GamePhase(const char16_t* name, bool pause) : Enum(name), pause_(pause) {}
        bool pause_;
    };

    class GameResult : public ruv::Enum<GameResult> {
    public:
        static const GameResult NO_STAR, ONE_STAR, TWO_STAR, THREE_STAR;
        const model::definitions::GameResultDefinition& getGameResultDefinition() const noexcept { return *definition_; }
        int32_t getStarCount() const { return definition_->number(); }
        // Null for no star.
        const char16_t* getStartSoundName() const noexcept { return startSoundName_; }
        static const GameResult* getGameResultForStartCount(int32_t stars);
        static const GameResult* getGameResultForGameResultDefinition(const model::definitions::GameResultDefinition* d);

    private:
        GameResult(const char16_t* name, const model::definitions::GameResultDefinition& definition,
                   const char16_t* startSoundName)
            : Enum(name), definition_(&definition), startSoundName_(startSoundName) {}
        const model::definitions::GameResultDefinition* definition_;
        const char16_t* startSoundName_;
    };

    class GameFinishedEvent : public ruv::Object, public ApplicationEvent {
    public:
        GameFinishedEvent(AbstractVelmoriaGame* game, ruv::String nameEvent)
            : nameEvent_(std::move(nameEvent)), game_(game) {}
        const ruv::String& getNameEvent() const noexcept { return nameEvent_; }
        ruv::Ref<AbstractVelmoriaGame> getGame() const { return game_.lock(); }

    private:
        const ruv::String nameEvent_;
        ruv::WeakRef<AbstractVelmoriaGame> game_;
    };

    // The icons of the result dialog's summary lines (regions of the shared game atlas).
    class SummaryImage : public ruv::Enum<SummaryImage> {
    public:
        static const SummaryImage STATS, TIME;
        const ruv::String& getImageName() const noexcept { return imageName_; }

    private:
        SummaryImage(const char16_t* name, const char16_t* imageName) : Enum(name), imageName_(imageName) {}
        ruv::String imageName_;
    };

    // One summary line: an icon and a text that may carry colour markup.
    class SummaryMessage {
    public:
        SummaryMessage(const SummaryImage& image, ruv::String text) : summaryImage_(&image), text_(std::move(text)) {}
        const SummaryImage& getSummaryImage() const noexcept { return *summaryImage_; }
        const ruv::String& getText() const noexcept { return text_; }

    private:
        const SummaryImage* summaryImage_;
        ruv::String text_;
    };

    static constexpr const char16_t* GAME_PATH = u"game/";
    static constexpr const char16_t* GLOBAL_PATH = u"_global/";
    static constexpr const char16_t* GLOBAL_ATLAS_NAME = u"game/_global/_global.atlas";
    static constexpr const char16_t* ATLAS_SUFFIX = u".atlas";
    static constexpr const char16_t* PRELOADER_DIFFICULTY_SUFFIX_SEPARATOR = u"_";
    static constexpr const char16_t* GAME_STATE_GAME_ID = u"game_id";
    static constexpr const char16_t* RANDOM_SEED_SCREEN_INFO_LABEL = u"Random Seed";
    static constexpr const char16_t* GAME_DIFFICULTY_SCREEN_INFO_LABEL = u"Game Difficulty";
    static constexpr const char16_t* LIFE_PATH = u"life/";
    static constexpr const char16_t* HEART_FULL = u"life/heart_full";
    static constexpr const char16_t* HEART_BROKEN = u"life/heart_broken";
    static constexpr const char16_t* GAME_RULE_BACKGROUND = u"rule_background";
    static constexpr const char16_t* EVENT_GAME_READY = u"game ready";
    static constexpr const char16_t* EVENT_FINISH_GAME = u"finish game";
    static constexpr const char16_t* RESULT_SOUNDS[4] = {
        u"game/_global/victoryscreen_show.mp3", u"game/_global/victoryscreen_star1.mp3",
        u"game/_global/victoryscreen_star2.mp3", u"game/_global/victoryscreen_star3.mp3"};
    static constexpr float DEBUG_END_GAME_BUTTON_SIZE = 48;
    static constexpr float DEBUG_END_BUTTON_Y_OFFSET = 0.04f;
    static constexpr const char16_t* DEBUG_CUP_RELEASED = u"ui/debug_cup_released";
    static constexpr const char16_t* DEBUG_CUP_PRESSED = u"ui/debug_cup_pressed";
    // How long the end of a game waits for queued score writes.
    static constexpr int64_t DEFAULT_SCORE_WAIT_LIMIT_MS = 5000;

    AbstractVelmoriaGame();
    AbstractVelmoriaGame(bool loadAsync, const loader::AssetsStorageType& storageType);
    ~AbstractVelmoriaGame() override;

    // The game name of a class: RuntimeError "Invalid game class name! <name>" without a match.
    static ruv::String prepareGameName(const ruv::Class& cls);

    // ---- phases, record, difficulty ----
    const GamePhase& getGamePhase() const noexcept { return *gamePhase.load(); }
    bool isGameFinished() const noexcept { return gamePhase.load() == &GamePhase::FINISHED; }
    const ruv::Ref<model::Game>& getGame() const noexcept { return game; }
    // The seed of the game's random generator: the record's.
    int64_t getRandomSeed() const noexcept { return randomSeed; }
    const model::definitions::GameDifficulty& getGameDifficulty();
    ruv::String prepareDifficultySuffix();
    ruv::String getGameDifficultyAtlasPath();
    ruv::String getGameDifficultyAtlasPath(const model::definitions::GameDifficulty& difficulty);
    // This class's row of the table of games; null for none.
    virtual const model::definitions::GameDefinition* getGameDefinition();
    ruv::Ref<ruv::g2d::TextureRegion> getGameGlobalTextureRegion(const ruv::String& regionName);
    bool isInGameLoading() const noexcept { return inGameLoading; }

    // ---- pause while covered (bus handler on a dispatcher; the work is posted) ----
    void handleMenuPauseEvent(ruv::Ref<menu::AbstractMenu::MenuPauseEvent> event);
    // A dialog shown or hidden: the count of visible dialogs, read on the main thread
    // (where dialogs change it), decides.
    void handleDialogVisibleEvent(ruv::Ref<ui::DialogVisibleEvent> event);
    // The toolkit's dialog-visibility change and the menu's cover (main thread). Kept in
    // any phase; they pause or resume the game only while it can be paused.
    void setDialogPause(bool dialogVisible);
    void setMenuPause(bool menuVisible);

    // ---- scores and end ----
    void setGameScore(const ruv::String& key, const ruv::String& value);
    void setGameScore(const ruv::String& key, int32_t value);
    void setGameScore(const ruv::String& key, int64_t value);
    void setGameScore(const ruv::String& key, float value);
    void setGameScore(const ruv::String& key, double value);
    void setGameScore(const ruv::String& key, bool value);
    // Text literals are text, never the bool form.
    void setGameScore(const ruv::String& key, const char16_t* value) { setGameScore(key, ruv::String(value)); }
    void setGameScore(const ruv::String& key, const char* value) { setGameScore(key, ruv::String(value)); }
    void setGameScores(const model::GameScoreList* scores);
    ruv::String getGameScoreString(const ruv::String& key, const ruv::String& defaultValue);
    std::optional<int32_t> getGameScoreInteger(const ruv::String& key, std::optional<int32_t> defaultValue);
    std::optional<float> getGameScoreFloat(const ruv::String& key, std::optional<float> defaultValue);
    std::optional<double> getGameScoreDouble(const ruv::String& key, std::optional<double> defaultValue);
    std::optional<bool> getGameScoreBoolean(const ruv::String& key, std::optional<bool> defaultValue);
    // Waits for the queued score writes up to the limit; true when all are stored. A
    // wait past the limit is logged and reported, and the caller goes on.
    bool waitForActualGameScore();
    static void setScoreWaitLimit(int64_t millis);
    // Stores the record's end time once `waitForScores` (the wait for the queued score
    // writes) returned, only with every score of the game (GameDAO::endGameWithScores);
    // true when the end is stored. endGame() ends every game this way; the result
    // dialog of a game whose end was not stored tells the child it was not saved.
    static bool storeGameEnd(model::Game& record, const std::function<bool()>& waitForScores);
    // The bundle text of that notice.
    static constexpr const char16_t* GAME_NOT_SAVED_TEXT = u"game_not_saved_message";
    virtual void endGame();
    virtual void gameComplete();
    virtual void onForceGameEnd(const model::definitions::GameResultDefinition& result);
    // The debug end: example scores for the result, then onForceGameEnd.
    void forceGameEnd(const model::definitions::GameResultDefinition& result);
    // The stored scores' result; null without a record or resolver.
    const GameResult* getGameResult();
    virtual void showGameResultDialog();
    // The debug end button shared by every game (null in builds without debug buttons
    // until one is forced on). Main thread.
    static const ruv::Ref<ui::VelmoriaButton>& getDebugEndButton();
    // Tests force the debug buttons on or off; none follows the build type.
    static void setShowDebugButtons(std::optional<bool> show);
    // What a game tells its result dialog: the key of its own text for the result (empty
    // for none), the speech track for it (empty for none) and its summary lines.
    virtual ruv::String getTextKeyForGameResult(const GameResult*) { return ruv::String(); }
    virtual ruv::String getSoundNameForGameResult(const GameResult*) { return ruv::String(); }
    virtual std::vector<SummaryMessage> getSummaryMessageForGameResult(const model::Game&) { return {}; }
    virtual void startNewGame();
    void performHideTransaction(std::function<void()> action);
    void performShowTransaction(std::function<void()> action);

    // ---- screen hooks and operations every game shares ----
    const StopScreenExitReason& getStopScreenExitReason(IVelmoriaScreen* nextScreen) override;
    ruv::String prepareExitDialogText(IVelmoriaScreen* nextScreen, const StopScreenExitReason& reason) override;
    void onExitDialogCanceled(const StopScreenExitReason& reason) override;
    void onExitDialogConfirmed(const StopScreenExitReason& reason) override;
    void resetExitDialogState() override;
    ruv::String prepareSoundMutedQuestion() override;
    bool canBePaused() override { return getGamePhase().isPause(); }
    bool canStopActions() override { return true; }
    bool canSyncOnResume() override { return false; }
    ruv::graphics::Color getPauseColor() override { return pauseGameColor; }
    bool hasPreloader() override { return true; }
    bool preloaderHasSpeech() override { return true; }
    // The back key (main thread): the result services first (an open rank animation,
    // the victory dialog, the game page), else the screen's own way.
    using AbstractVelmoriaScreen::backButtonPressed;
    void backButtonPressed() override;
    using AbstractVelmoriaScreen::getScreenTextureRegion;
    ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& regionName,
                                                              std::optional<int32_t> index, bool logError) override;
    void setScreenViewCount(int64_t, const ruv::String&, int64_t) override {}

protected:
    // ---- the game hooks ----
    virtual void gameLoaded(const State&) {}
    virtual void gameVisible() {}
    virtual void gameResumed() {}
    virtual void gameRender(float) {}
    virtual void gameAct(float) {}
    virtual void gamePaused(State&) {}
    virtual void gameEnd() {}
    virtual void gameDisposed() {}
    // Data thread, after the record exists.
    virtual ruv::Ref<ruv::Object> prepareGameData(State&) { return nullptr; }
    virtual void prepareGameSoundAssetNames(std::vector<ruv::String>&) {}

    ruv::String prepareScreenName() override { return prepareGameName(getClass()); }
    ruv::String prepareScreenAssetsPath(const ruv::String& name) override { return GAME_PATH + name + u"/"; }
    void prepareScreenAtlases(std::vector<ruv::String>& atlases) override;
    void prepareScreenSoundAssetNames(std::vector<ruv::String>& names) override;
    ruv::Ref<ruv::Object> prepareScreenData(State& state) override;
    void screenLoaded(const State& state) override;
    void screenVisible(const State& state) override;
    void screenResumed() override;
    void screenPaused(State& state) override;
    void screenRender(float delta) override { gameRender(delta); }
    void screenAct(float delta) override { gameAct(delta); }
    void screenDisposed() override;

    ruv::graphics::Color pauseGameColor{0, 0, 0, 0.99f};

private:
    friend void registerGameClasses();
    static void registerDimmerWaiter();
    class DimmerWaiter;
    void performGameEnd();
    // The record is the selected child's and of this game's row.
    bool isOwnRecord(const model::Game& record);
    void createDebugEndButton();
    void armDebugEndButton();
    void updateCoveredPause();
    // The count of visible dialogs, read on a main-thread step, becomes the dialog cover.
    void postDialogPause();
    void publishMainMenuOpen();

    ruv::Ref<model::Game> game;
    int64_t randomSeed = 0;
    std::atomic<const GamePhase*> gamePhase{&GamePhase::PREPARED};
    bool inGameLoading = false;
    bool menuPause = false;
    menu::MenuEventOrder menuPauseOrder;
    bool dialogPause = false;
    bool gameQuitDialogAccepted = false;
    // False once endGame() could not store the end (the game was not saved); a new
    // record (the data thread's preparation) starts true again.
    std::atomic<bool> endStored{true};
    ruv::Ref<ruv::Object> screenDimmerHandler;
};

// Registers the game base's events and handlers with the bus types (idempotent).
void registerGameClasses();

}  // namespace velmoria::framework
