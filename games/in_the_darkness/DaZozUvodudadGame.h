#pragma once
// The dark house: the child lays action cards on the strip to plan the detective's walk
// through a dark floor plan, then watches the plan carried out card by card. A failing
// card, or a plan that ends anywhere but on the safe, is an error and sends the game back
// to planning with the same cards; the last card ending on the safe (with the key where
// the difficulty asks for it) completes the game.
//
// Threads: prepareGameData builds the floors on the data thread with a per-game
// MapContext; everything else runs on the main thread.

#include "app/framework/screen/PreloaderAssetsManager.h"
#include "app/framework/game/AbstractVelmoriaGame.h"
#include "games/in_the_darkness/DaZozUvodudadNames.h"
#include "games/in_the_darkness/scene/MapWidget.h"
#include "games/in_the_darkness/scene/Player.h"

#include <array>
#include <map>
#include <optional>

namespace ruv::scene2d {
class Group;
}
namespace ruv::ui {
class Image;
}
namespace velmoria::framework {
class VelmoriaRandom;
}
namespace velmoria::ui {
class ActionContainer;
class ActionsStripWidget;
class GameImageVelmoriaButton;
class IStripHost;
}

namespace velmoria::in_the_darkness {

class ActionsWidget;

class DaZozUvodudadGame : public framework::AbstractVelmoriaGame,
                          public MapWidget::TileMapClickListener,
                          public PlayerHost {
public:
    // Drawing order, bottom to top; each layer is a group of the content group.
    enum class GameLayer : int32_t {
        BACKGROUND_TEXTURE_LAYER, BACKGROUND_DRAWING_LAYER, BONUS_LAYER, MAP_LAYER, BUTTON_LAYER, PLAYER_LAYER,
        INFO_LAYER, ACTIONS_LAYER, FADE_LAYER, KEY_LAYER, ACTION_STRIP_LAYER, OVERLAY_LAYER
    };
    static constexpr int32_t LAYER_COUNT = 12;
    static constexpr int32_t TOP_Z_INDEX = LAYER_COUNT + 1;

    static constexpr int32_t TILE_SIZE = DaZozUvodudadNames::TILE_SIZE;
    static constexpr int32_t DEFAULT_MAP_START_POSITION_X = DaZozUvodudadNames::DEFAULT_MAP_START_POSITION_X;
    static constexpr int32_t MAX_MAP_X_SIZE = DaZozUvodudadNames::MAX_MAP_X_SIZE;
    static constexpr int32_t MAP_START_POSITION_Y = DaZozUvodudadNames::MAP_START_POSITION_Y;
    static constexpr int32_t ACTION_SIZE_BIGGER = 100, ACTION_SIZE_SMALLER = 70;
    static constexpr int32_t MAXIMUM_ACTIONS_COUNT = 200;
    static constexpr float ANIMATION_DURATION = 0.25f;
    static constexpr float ERROR_ACTION_DELAY = 1, FINISH_ACTION_DELAY = 1;
    static constexpr float MIN_ACTION_GAP = 0.25f;
    static constexpr const char16_t* SCORE_KEY_ERRORS_COUNT = u"errors_count";
    static constexpr const char16_t* SCORE_KEY_PLANNING_DURATION = u"planning_duration";
    static constexpr const char16_t* GAME_STATE_KEY_SELECTED_ACTIONS = u"selected_actions";
    static constexpr const char16_t* GAME_STATE_KEY_SCROLL_PANE_POSITION = u"scroll_pane_position";
    static constexpr auto SCORE_TEXT_KEYS = DaZozUvodudadNames::SCORE_TEXT_KEYS;
    static constexpr const char16_t* BOOKMARK_FLOOR_TEXT_KEY = DaZozUvodudadNames::BOOKMARK_FLOOR_TEXT_KEY;
    static constexpr const char16_t* RESULT_ERRORS_TEXT_KEY = DaZozUvodudadNames::RESULT_ERRORS_TEXT_KEY;
    static constexpr const char16_t* EVENT_SHOW_ANIMATION_FINISHED = u"show animation finished";
    static constexpr const char16_t* EVENT_SHOW_OTHER_FLOOR = u"show other floor";
    static constexpr const char16_t* START_BUTTON = u"start button";
    static constexpr const char16_t* ACTIONS_STRIP_MENU = u" action strip menu";
    static constexpr const char16_t* ACTIONS_WIDGET = u" action widget";
    static constexpr const char16_t* MAP_WIDGET = u"map widget";
    static constexpr const char16_t* PLAYER = u"player";

    // Scene constants.
    static constexpr float START_BUTTON_WIDTH = 150, START_BUTTON_HEIGHT = 72;
    static constexpr float START_BUTTON_X_OFFSET_RATIO = 0.25f;
    static constexpr float START_BUTTON_Y = -4;
    static constexpr const char16_t* START_BUTTON_TEXT_KEY = DaZozUvodudadNames::START_BUTTON_TEXT_KEY;
    static constexpr const char16_t* START_BUTTON_ICON_KEY = u"gfx/button/yes_icon.png";
    static constexpr float ACTIONS_WIDGET_POSITION_X = 650;
    // The gap above the floors' bookmarks where they stand below the cards.
    static constexpr float BOOKMARKS_BESIDE_MAP_GAP = 10;
    static constexpr float ACTION_STRIP_WIDGET_WIDTH = 155;
    static constexpr float BACKGROUND_MAP_CORRECTION_OFFSET = -3;
    static constexpr float FADE_ALPHA = 0.5f, FADE_DURATION = 0.4f;
    static constexpr int32_t GAME_INFO_TILE_SIZE_MULTIPLIER = 5;
    static constexpr float GAME_INFO_APPEAR_DURATION = 0.3f;
    static constexpr float KEY_ICON_TILE_SIZE_RATION_X = 0.7f, KEY_ICON_TILE_SIZE_RATION_Y = 0.4f;
    static constexpr float KEYICON_MOVE_DURATION = 0.5f;
    static constexpr const char16_t* PRELOADER_INFO_IMAGE = DaZozUvodudadNames::PRELOADER_INFO_IMAGE;
    static constexpr const char16_t* PRELOADER_ANIM_IMAGE = DaZozUvodudadNames::PRELOADER_ANIM_IMAGE;
    static constexpr int32_t PRELOADER_ANIM_FRAMES = DaZozUvodudadNames::PRELOADER_ANIM_FRAMES;
    static constexpr float PRELOADER_ANIM_FRAME_DURATION = 0.5f;
    static constexpr const char16_t* PRELOADER_TEXT1_KEY = DaZozUvodudadNames::PRELOADER_TEXT1_KEY;
    static constexpr const char16_t* PRELOADER_TEXT2_KEY = DaZozUvodudadNames::PRELOADER_TEXT2_KEY;
    static constexpr const char16_t* PRELOADER_TEXT2_KEY_DESKTOP = DaZozUvodudadNames::PRELOADER_TEXT2_KEY_DESKTOP;
    static constexpr int32_t PRELOADER_TEXT_ALIGN = 8;
    static constexpr float PRELOADER_TEXT_PADDING = 10;
    static constexpr float PRELOADER_LEFT_COLUMN_WIDTH_RATIO = 0.25f, PRELOADER_RIGHT_COLUMN_RATIO = 0.625f;
    static constexpr float PRELOADER_ROW_HEIGHT = 1.0f / 3;

    static const std::array<const DaZozUvodudadActionType*, 4>& TUTORIAL_STEPS();

    DaZozUvodudadGame();
    ~DaZozUvodudadGame() override;

    const DaZozUvodudadDifficulty& getDaZozUvodudadDifficulty();
    // The floors' x offset: 608 - 78 X.
    int32_t getMapStartPositionX() const;
    const MapContext& getMapContext() const { return context; }

    void disableStartButton(bool disabled);
    void highliteStartButton(bool on);
    void mapWidgetToFront(int32_t floor);
    void onBookmarkClick(int32_t floor) override;
    // Stairs: the floor above, else below, with stairs at p becomes current.
    bool goToNextFloor(const TileMapPosition& p);
    void showCrashInfo();
    void showSafeInfo();
    void showGameInfo(const ruv::String& name, bool animated, std::function<void()> onDone);
    void hideGameInfo(const ruv::String& name, bool animated, std::function<void()> onDone);
    void showDimmer();
    void hideDimmer();
    void playRandomSoundFromGroup(std::span<const char16_t* const> names, float pitch) override;
    void playRandomSoundFromGroup(std::span<const char16_t* const> names) { playRandomSoundFromGroup(names, 1); }
    void setEventShowAnimationFinished() { triggerScenarioStepEvent(EVENT_SHOW_ANIMATION_FINISHED); }
    ruv::Ref<ui::AnimatedImage::RegionAnimation> getPlayerAnimation(const ruv::String& name, int32_t frames,
                                                                     float frameDuration) override;
    // The start button's click.
    void startGameSequence();

    ruv::scene2d::Group& getLayer(GameLayer layer) const { return *layers[static_cast<size_t>(layer)]; }
    void sendToFront(GameLayer layer);
    void resetLayersZIndexes();

    // ---- state, for the scene and for tests ----
    const std::vector<ruv::Ref<MapWidget>>& getMapWidgets() const;
    Player* getPlayer() const { return player.get(); }
    ui::ActionsStripWidget* getActionsStripWidget() const;
    ActionsWidget* getActionsWidget() const { return actionsWidget.get(); }
    ui::GameImageVelmoriaButton* getStartButton() const;
    ruv::scene2d::Group* getDimmer() const { return dimmer.get(); }
    ruv::ui::Image* getKeyIcon() const { return keyIcon.get(); }
    ruv::ui::Image* getGameInfo(const ruv::String& name) const;
    bool isSequenceStarted() const { return sequenceStarted; }
    int32_t getSelectedActionPosition() const { return selectedActionPosition; }
    int32_t getActualMapWidgetNumber() const { return actualMapWidgetNumber; }
    ui::IStripHost& getStripHost() const { return *stripHost; }

    ruv::String getTextKeyForGameResult(const GameResult* result) override;
    ruv::String getSoundNameForGameResult(const GameResult* result) override;
    std::vector<SummaryMessage> getSummaryMessageForGameResult(const model::Game& game) override;
    void preparePreloaderContent(float width, float height, const ruv::Ref<ruv::Object>& assets,
                                 ruv::utils::Array<ruv::Ref<ruv::Object>>& components) override;
    // The preloader's three rows from its assets: the device kind picks the second text.
    static void appendPreloaderContent(framework::PreloaderAssetsManager& assets, bool mobileDevice,
                                       ruv::utils::Array<ruv::Ref<ruv::Object>>& components);
    void setScrollableLayoutFocus() override;

protected:
    ruv::Ref<ruv::Object> prepareGameData(State& state) override;
    void gameLoaded(const State& state) override;
    void gameVisible() override;
    void gameAct(float delta) override;
    void gamePaused(State& state) override;
    void gameResumed() override;
    void gameEnd() override;
    void screenResized(int32_t width, int32_t height) override;
    void prepareGameSoundAssetNames(std::vector<ruv::String>& names) override;

private:
    void attachLayersToScene(ruv::scene2d::Group& group);
    void prepareBackground();
    void prepareMapWidgets();
    void showStartButton();
    void placeStartButton();
    void showActionsStripWidget(const State& state);
    void showActionsWidget();
    void showPlayer();
    void prepareGameInfos();
    void prepareDimmer();
    void prepareKeyIcon();
    void alignScreenContent();
    void resizeDimmer();
    void hideGameInfos();
    void showKeyIcon();
    void hideKeyIcon();
    void goToPlanningMode(std::optional<int32_t> remembered);
    void goToPlayMode();
    void goToFloorNumber(int32_t floor);
    void performSelectedAction(int32_t generation);
    void performActionTypeRule(const DaZozUvodudadActionType& type, TileMap& map, std::function<void(bool)> listener);
    void onActionFinished(bool success, TileMap& map, int32_t generation);
    void performNextAction(TileMap& map);
    void performErrorAction();
    void resetGameState();
    void cancelRun();
    // A stage action that runs fn unless the run it belongs to was cancelled.
    ruv::Ref<ruv::scene2d::Action> later(float seconds, void (DaZozUvodudadGame::*fn)());
    int64_t nowMillis() const;

    const DaZozUvodudadDifficulty* difficulty = nullptr;
    MapContext context;
    ruv::Ref<framework::VelmoriaRandom> random;
    std::unique_ptr<ui::IStripHost> stripHost;
    std::array<ruv::Ref<ruv::scene2d::Group>, LAYER_COUNT> layers;
    ruv::Ref<ruv::scene2d::Group> contentGroup, dimmer;
    std::array<ruv::Ref<ruv::ui::Image>, 4> dimmerBands;
    bool dimmerHiding = false;
    std::map<ruv::String, ruv::Ref<ruv::ui::Image>> gameInfos;
    ruv::Ref<ruv::ui::Image> keyIcon;
    float keyIconPositionX = 0, keyIconPositionY = 0;
    ruv::Ref<ui::GameImageVelmoriaButton> startButton;
    ruv::Ref<ui::ActionsStripWidget> actionsStripWidget;
    ruv::Ref<ActionsWidget> actionsWidget;
    ruv::Ref<Player> player;
    std::vector<ruv::Ref<ui::ActionContainer>> selectedActions;
    int32_t selectedActionPosition = 0;
    int32_t actualMapWidgetNumber = 0;
    bool sequenceStarted = false;
    bool actionFinished = true;
    float secoundElapsed = 0;
    // Monotonic; pauses inside the current planning period are left out of its duration.
    int64_t planningStartTime = 0;
    int64_t planningPausedMillis = 0;
    std::optional<int64_t> pauseStartedAt;
    // Bumped by every reset and cancelled run: late rule outcomes and delayed steps of an
    // older run are dropped.
    int32_t runGeneration = 0;
};

}  // namespace velmoria::in_the_darkness
