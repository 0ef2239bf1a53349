#pragma once
// The crime scene: the child hears the sounds of a few objects of a map one after
// another, then lays the objects' cards into the strip in the order heard. Up to four
// rounds; a flawless round adds an object, a failed one takes one away (never below
// the start); two failed rounds in a row end the game. The score is the count of
// correct cards.

#include "app/framework/game/AbstractVelmoriaGame.h"
#include "app/ui/strip/IStripHost.h"
#include "games/crime_scene/CrimeSceneHost.h"
#include "games/crime_scene/CrimeSceneNames.h"
#include "games/crime_scene/PlaySoundScreen.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace ruv {
class Thread;
}
namespace ruv::scene2d {
class Group;
}
namespace ruv::ui {
class Image;
}
namespace velmoria::ui {
class ActionContainer;
class ActionsStripWidget;
class GameImageVelmoriaButton;
}
namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::crime_scene {

class BonusAssetsManager;
class CrimeSceneDifficulty;
class CrimeSceneGameState;
class CrimeSceneStrip;

class CrimeSceneGame : public framework::AbstractVelmoriaGame,
                       public CrimeSceneHost,
                       public SoundSequenceHost,
                       public ui::IStripHost {
public:
    static constexpr int32_t MAX_ROUNDS = 4;
    static constexpr int32_t MAX_WRONG_ROUNDS = 2;
    static constexpr int32_t MAX_TASK_REPEAT = 1;
    static constexpr float ANIMATION_DURATION = 0.3f;
    static constexpr int64_t ANIMATION_DELAY = 1000;
    static constexpr int64_t ANIMATION_DELAY_MULTIPLIER = 3;
    static constexpr float FADE_DURATION = 1.0f;
    static constexpr float DIMMER_ALPHA = 2.0f / 3.0f;
    static constexpr float ACTIONS_PANEL_WIDTH = CrimeSceneNames::ACTIONS_PANEL_WIDTH;
    static constexpr int32_t ACTION_CARD_DRAG_SIZE = 100;
    static constexpr int32_t ACTION_CARD_EXTRA_LARGE = 200;
    static constexpr float GAME_MAP_SIZE = 625;
    static constexpr float GAME_MAP_PADDING = 25;
    static constexpr float BOTTOM_OFFSET_Y = 10;
    static constexpr float START_BUTTON_WIDTH = 135, START_BUTTON_HEIGHT = 72;
    static constexpr float REPLAY_BUTTON_WIDTH = 187, REPLAY_BUTTON_HEIGHT = 72;
    static constexpr float START_BUTTON_OFFSET_X = 30;

    static constexpr const char16_t* SOUND_SCREEN = u"sound screen group";
    static constexpr const char16_t* STRIP_WIDGET = u"action strip widget";
    static constexpr const char16_t* BUTTON_REPLAY = u"replay button";
    static constexpr const char16_t* BUTTON_START = u"start button";
    static constexpr const char16_t* GAME_MAP = u"game map group";
    static constexpr const char16_t* OBJECTS_LAYER = u"objects layer";

    static constexpr const char16_t* SCORE_KEY_COUNT = u"score_count";
    static constexpr const char16_t* FINISHED_ROUNDS = u"finished_rounds";
    static constexpr const char16_t* REPLAY_COUNT = u"replay_count";
    static constexpr const char16_t* RESULT_SCORE_COUNT = CrimeSceneNames::RESULT_SCORE_COUNT;

    static constexpr const char16_t* EVENT_START_PLAY = u"event start play";
    static constexpr const char16_t* EVENT_STOP_PLAYED = u"event stop played";
    static constexpr const char16_t* EVENT_FINISH_SOUND = u"event finish sound index: ";
    static constexpr const char16_t* EVENT_ACTION_CONTROLLED = u"event control action: ";
    static constexpr const char16_t* EVENT_HIGHLIGHTED_GO = u"higlighted object shown";  // spelled so

    static constexpr const char16_t* STRIP_BACKGROUND = CrimeSceneNames::STRIP_BACKGROUND;
    static constexpr const char16_t* EMPTY_CARD = CrimeSceneNames::EMPTY_CARD;
    static constexpr const char16_t* CONTROL_ACTUAL = CrimeSceneNames::CONTROL_ACTUAL;
    static constexpr const char16_t* CONTROL_NEXT = CrimeSceneNames::CONTROL_NEXT;
    static constexpr const char16_t* TEXT_COMPLETE = CrimeSceneNames::TEXT_COMPLETE;
    static constexpr const char16_t* TEXT_REPLAY = CrimeSceneNames::TEXT_REPLAY;

    static constexpr const char16_t* PRELOADER_ANIM_1_IMAGE = CrimeSceneNames::PRELOADER_ANIM_1_IMAGE;
    static constexpr int32_t PRELOADER_ANIM_1_FRAMES = CrimeSceneNames::PRELOADER_ANIM_1_FRAMES;
    static constexpr float PRELOADER_ANIM_1_FRAME_DURATION = 1.0f;
    static constexpr const char16_t* PRELOADER_ANIM_2_IMAGE = CrimeSceneNames::PRELOADER_ANIM_2_IMAGE;
    static constexpr int32_t PRELOADER_ANIM_2_FRAMES = CrimeSceneNames::PRELOADER_ANIM_2_FRAMES;
    static constexpr float PRELOADER_ANIM_2_FRAME_DURATION = 0.4f;
    static constexpr const char16_t* PRELOADER_TEXT_KEY_1 = CrimeSceneNames::PRELOADER_TEXT_KEY_1;
    static constexpr const char16_t* PRELOADER_TEXT_KEY_2 = CrimeSceneNames::PRELOADER_TEXT_KEY_2;
    static constexpr const char16_t* PRELOADER_TEXT_KEY_2_DESKTOP = CrimeSceneNames::PRELOADER_TEXT_KEY_2_DESKTOP;

    CrimeSceneGame();
    ~CrimeSceneGame() override;

    // Where the map group stands and how large it is drawn: the map picture (mapWidth x
    // mapHeight at scale 1) in the view, left of the strip and above the buttons' top (the
    // objects under a button could not be touched). Where it fits at its own size it stands
    // centred and raised by the padding; on a wider screen, or for a picture wider than the
    // room left of the strip, it is drawn smaller, centred in that room.
    struct MapPlacement {
        float x, y, scale;
    };
    static MapPlacement placeMap(float mapWidth, float mapHeight, float viewportWidth, float viewportHeight,
                                 float viewportBottom, float stripWidth, float buttonsTop);

    // 4n + 6: the cards of four flawless rounds from the difficulty's start n.
    static int32_t getMaxScoreForDifficulty(const model::definitions::GameDifficulty& difficulty);
    int32_t getMaxScore();

    // ---- the map objects' host (main thread) ----
    void resolveClickOnGameObject(GameObject* object, float x, float y) override;
    void highlightGameObject(GameObject* object) override;
    void triggerScenarioStep(const char16_t* step) override { triggerScenarioStepEvent(step); }
    ruv::Ref<GameObject> createGameObject(const GameObjectType& type) override;
    void addGameObject(const ruv::Ref<GameObject>& object) override;
    GameObject* getHighlightedGameObject() override { return highlightedGameObject.get(); }
    // Posts "higlighted object shown" for an object, nothing for none.
    void setHighlightedGameObject(const ruv::Ref<GameObject>& object) override;
    void setDimmerVisible(bool visible) override;
    bool isActionAdded(int32_t actionNumber) override;
    void addCardToStrip(const GameObjectType& type, int32_t slot) override;
    bool isStripFull() override;
    void setStartButtonEnabled(bool enabled) override;
    // Takes the object off the map and lays its card in the next free slot; nothing when
    // the strip is full or already holds its card.
    void addGameObjectToStrip(GameObject* object) override;
    void resetHighLightLayer() override;
    virtual bool isObjectInObjectsLayer(const GameObject& object);
    virtual void removeDuplicateObject(GameObject& object);
    // Puts the held object back and silences it.
    virtual void hideLastTouchedAction();

    // ---- the sound screen's host ----
    float getViewportWidth() override { return AbstractVelmoriaGame::getViewportWidth(); }
    float getViewportHeight() override { return AbstractVelmoriaGame::getViewportHeight(); }
    void setPlayStarEvent() override { triggerScenarioStepEvent(EVENT_START_PLAY); }
    void setPlayStopEvent() override { triggerScenarioStepEvent(EVENT_STOP_PLAYED); }
    void setSoundFinishEvent(int32_t index) override;
    virtual void setActionControlledEvent(int32_t actionNumber);
    void disposeBonusMusic() override;

    // ---- the strip's host and the region lookup: the bonus atlas first ----
    ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& name) override {
        return getScreenTextureRegion(name, std::nullopt, true);
    }
    ruv::Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& regionName,
                                                              std::optional<int32_t> index, bool logError) override;
    ruv::scene2d::Stage* getStage() override { return AbstractVelmoriaGame::getStage(); }
    void triggerScenarioStepEvent(const ruv::String& step) override {
        AbstractVelmoriaGame::triggerScenarioStepEvent(step);
    }

    // ---- the framework's hooks ----
    void gameComplete() override;
    bool isSoundMandatory() override { return true; }
    ruv::String getTextKeyForGameResult(const GameResult* result) override;
    ruv::String getSoundNameForGameResult(const GameResult* result) override;
    std::vector<SummaryMessage> getSummaryMessageForGameResult(const model::Game& game) override;
    // Two rows: the first animation beside the first text, a space, the second text
    // (the desktop one off a mobile device) beside the second animation.
    void preparePreloaderContent(float width, float height, const ruv::Ref<ruv::Object>& assets,
                                 ruv::utils::Array<ruv::Ref<ruv::Object>>& components) override;

    // ---- for tests ----
    CrimeSceneGameState* getState() const { return state.get(); }
    ui::ActionsStripWidget* getStrip() const;
    ui::GameImageVelmoriaButton* getStartButton() const;
    ui::GameImageVelmoriaButton* getReplayButton() const;
    ruv::scene2d::Group* getObjectsLayer() const;
    ruv::scene2d::Group* getHighlightLayer() const;
    ruv::ui::Image* getDimmer() const;
    PlaySoundScreen* getPlaySoundScreen() const { return playSoundScreen.get(); }
    BonusAssetsManager* getBonusAssetsManager() const { return bonusAssetsManager.get(); }
    ruv::backend::Music* getActualPlayingMusic() const { return actualPlayingMusic.get(); }
    int32_t getLevel() const { return level; }
    int32_t getCorrectSounds() const { return correctSounds; }
    int32_t getActualNumberOfGameObjects() const { return actualNumberOfGameObjects; }
    bool isSequenceStarted() const { return sequenceStarted; }
    int32_t getReplayCountLeft() const { return MAX_TASK_REPEAT - repeatTaskCount; }
    // The start and replay buttons' clicks.
    void startCheck();
    void replay();

protected:
    ruv::Ref<ruv::Object> prepareGameData(State& state) override;
    void gameLoaded(const State& state) override;
    void gameVisible() override;
    void gameAct(float delta) override;
    void gamePaused(State& state) override;
    void gameResumed() override;
    void gameEnd() override;
    void gameDisposed() override;
    void screenResized(int32_t width, int32_t height) override;
    void prepareGameSoundAssetNames(std::vector<ruv::String>& names) override;
    void setScrollableLayoutFocus() override;

private:
    struct Scene;
    const CrimeSceneDifficulty& getCrimeSceneDifficulty();
    void loadBonusAtlas();
    void setUpGameMap();
    void setUpSizeAndPositionOfComponents();
    void placeStrip();
    void fillObjectsLayer();
    void preparePlaySoundScreen(bool fadeIn);
    void playAllSounds();
    void checkAction(int32_t position);
    void restartGameForNextRound();
    void scheduleNextRound();
    void playNextSequence();
    void rebuildForNextRound();
    void stopRoundTimer();
    bool isNumberOfObjectsCorrect();
    void stopHeldSound();
    // In the middle of the view's room left of the strip, at its picture's size.
    void placeEnlarged(GameObject& object);

    std::unique_ptr<Scene> scene;
    int32_t correctSounds = 0;
    ruv::Ref<PlaySoundScreen> playSoundScreen;
    std::shared_ptr<BonusAssetsManager> bonusAssetsManager;
    ruv::Ref<GameObject> highlightedGameObject;
    // The object shown enlarged now (none while a finger holds it): laid out anew with the view.
    ruv::WeakRef<GameObject> enlargedGameObject;
    ruv::Ref<ruv::backend::Music> actualPlayingMusic;
    bool heldSoundPaused = false;  // the pause stopped the held object's sound
    std::vector<ruv::Ref<ui::ActionContainer>> selectedActions;
    bool actionFinished = false;
    bool sequenceStarted = false;
    float secondsElapsed = 0;
    int32_t selectedActionPosition = 0;
    int32_t repeatTaskCount = 0;
    int32_t actualNumberOfGameObjects = 0;
    int32_t formerNumberOfGameObjects = 0;
    int32_t errorsCount = 0;
    int32_t level = 1;
    int32_t wrongRounds = 0;
    bool completed = false;

    ruv::Ref<CrimeSceneGameState> state;
    ruv::Ref<framework::VelmoriaRandom> random;
    // The delayed steps between rounds: a task carries the generation it was made in
    // and does nothing once the game has moved on (ended, or a newer round).
    ruv::Ref<ruv::Thread> roundTimer;
    std::atomic<uint64_t> generation{0};
};

void registerCrimeSceneClasses();

}  // namespace velmoria::crime_scene
