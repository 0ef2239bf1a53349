/*
 * Runs a puzzle in which the player lines up action cards and then watches a figure carry them out
 * through one or more floors towards a safe. prepareGameData builds the floors on the data thread,
 * and gameLoaded turns them into a layered scene. Play then alternates between planning, where
 * cards are chosen and time is counted, and a run, where gameAct starts one card at a time and
 * waits for onActionFinished. A run ends in success, an error or a cancel. Delayed callbacks carry
 * runGeneration, so those of a cancelled run do nothing.
 */
#include "games/in_the_darkness/DaZozUvodudadGame.h"
#include "games/in_the_darkness/DarkHouseModule.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/framework/screen/PreloaderAssetsManager.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/model/Game.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/Log.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/ui/strip/ActionsStripWidget.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/Image.h"
#include "engine/utils/TimeUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/reflect/Define.h"
#include "games/in_the_darkness/scene/ActionsWidget.h"
#include "games/in_the_darkness/scene/ClickFunction.h"
#include "games/in_the_darkness/scene/DaZozUvodudadAssets.h"

#include <algorithm>

namespace velmoria::in_the_darkness {

namespace {
using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::scene2d::Touchable;
using ruv::scene2d::actions::Actions;
using framework::AbstractVelmoriaGame;
using Layer = DaZozUvodudadGame::GameLayer;
using Card = ui::actionwidget::Action;

// Indexed by layer number in attachLayersToScene. If LAYER_COUNT grows and this list does not, the
// added layers become false, that is, closed to touch.
constexpr std::array<bool, DaZozUvodudadGame::LAYER_COUNT> LAYER_TOUCHABLE{false, false, false, true, true, false,
                                                                           true,  true,  true,  true, true, true};

Ref<ruv::scene2d::Action> run(std::function<void()> fn) { return Actions::run(ruv::backend::Runnable::of(std::move(fn))); }

// Lets the strip and its cards reach the game's textures, stage and scenario events without
// knowing the game class. It holds a plain reference and must not outlive the game.
class StripHost : public ui::IStripHost {
public:
    explicit StripHost(DaZozUvodudadGame& game) : game(game) {}
    Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const String& name) override {
        return game.getScreenTextureRegion(name);
    }
    ruv::scene2d::Stage* getStage() override { return game.getStage(); }
    void triggerScenarioStepEvent(const String& step) override { game.triggerScenarioStepEvent(step); }

private:
    DaZozUvodudadGame& game;
};

// A strip card that draws above every layer while it is held.
class StripCard : public ui::ActionsStripWidget::StripWidgetCustomAction {
public:
    StripCard(ui::ActionsStripWidget* strip, const String& texture, int32_t order, DaZozUvodudadGame& game,
              int32_t actionNumber)
        : StripWidgetCustomAction(strip, texture, order, DaZozUvodudadGame::ACTION_SIZE_BIGGER, 0, 0, true,
                                  &game.getStripHost(), actionNumber),
          owner(game) {}
    // The base class decides whether the card is taken, and the layer is raised only then. A
    // refused touch leaves the layer order alone, since no upAction would have to restore it.
    bool downAction(float x, float y, bool centre) override {
        const bool taken = StripWidgetCustomAction::downAction(x, y, centre);
        if (taken) owner.sendToFront(Layer::ACTION_STRIP_LAYER);
        return taken;
    }
    void upAction(bool animated) override {
        owner.resetLayersZIndexes();
        StripWidgetCustomAction::upAction(animated);
    }

private:
    DaZozUvodudadGame& owner;
};

// The strip of chosen cards. It rebuilds them from the saved text, makes its cards as StripCard so
// that a held one rises above the other layers, and adds removal by double tap away from mobile
// devices.
class DarkHouseStrip : public ui::ActionsStripWidget {
public:
    DarkHouseStrip(std::optional<float> scroll, const String& saved, DaZozUvodudadGame& game)
        : ActionsStripWidget(scroll, saved, &game.getStripHost(), DaZozUvodudadGame::ACTION_SIZE_BIGGER,
                             DaZozUvodudadGame::ACTION_SIZE_SMALLER, DaZozUvodudadGame::ANIMATION_DURATION,
                             DaZozUvodudadAssets::CONTROL_ACTUAL, DaZozUvodudadAssets::CONTROL_NEXT,
                             DaZozUvodudadGame::MAXIMUM_ACTIONS_COUNT, StartButtonControl::IS_NOT_EMPTY),
          owner(game) {
        // Restored cards are added here and not left to the base constructor: a virtual call made
        // while the base is being built does not reach the overrides of this class, and
        // createAction needs owner to be set.
        prepareSelectedActions(saved, &game.getStripHost());
    }
    void prepareSelectedActions(const String& saved, ui::IStripHost* host) override {
        if (saved.isEmpty()) return;
        // The position advances just for entries that are kept, so the restored cards have no
        // gaps. If 3 and 5 are known numbers, "3,x,5" gives card 3 at position 0 and card 5 at
        // position 1.
        int32_t position = 0;
        for (const String& part : saved.split(u',')) {
            const auto number = ruv::num::tryParseLong(part.trim().view());
            const DaZozUvodudadActionType* type =
                number ? DaZozUvodudadActionType::getActionTypesForActionNumber(static_cast<int32_t>(*number)) : nullptr;
            // A damaged saved entry is skipped rather than failing the load.
            if (!type) continue;
            addSelectedAction(type->getTexture(), position++, host, type->getActionNumber());
        }
    }
    Ref<Card> createAction(const String& texture, int32_t position, ui::IStripHost*, int32_t actionNumber) override {
        return make<StripCard>(this, texture, position, owner, actionNumber);
    }
    void onActionDoubleTap(Card* card) override {
        if (shell::VelmoriaSettings::isRunningOnMobileDevice()) return;
        // The card may already have left the strip by the time of the second tap, so its order
        // number is used only while the strip still contains it.
        if (containsAction(card)) removeActionAndUpdateView(card->getOrderNumber());
    }

private:
    DaZozUvodudadGame& owner;
};

// The floors as the data thread hands them over.
class Floors : public ruv::Object {
public:
    std::vector<Ref<MapWidget>> widgets;
};

// getMapWidgets returns a reference, so it needs an empty list that outlives the call for the time
// before the floors are there.
const std::vector<Ref<MapWidget>> NO_FLOORS;

}  // namespace

const std::array<const DaZozUvodudadActionType*, 4>& DaZozUvodudadGame::TUTORIAL_STEPS() {
    // Built on the first call, which keeps it independent of the order in which static objects of
    // different source files are initialised.
    static const std::array<const DaZozUvodudadActionType*, 4> steps{
        &DaZozUvodudadActionType::GO, &DaZozUvodudadActionType::RIGHT, &DaZozUvodudadActionType::DOOR,
        &DaZozUvodudadActionType::GO};
    return steps;
}

// StripHost just stores the reference, so nothing is called on the game while it is still under
// construction.
DaZozUvodudadGame::DaZozUvodudadGame() : stripHost(std::make_unique<StripHost>(*this)) {}
DaZozUvodudadGame::~DaZozUvodudadGame() = default;

// Looked up on first use and then kept. prepareGameData clears the stored pointer first, so a
// newly prepared game reads the difficulty afresh.
const DaZozUvodudadDifficulty& DaZozUvodudadGame::getDaZozUvodudadDifficulty() {
    if (!difficulty) difficulty = DaZozUvodudadDifficulty::getDaZozUvodudadDifficultyForGameDifficulty(getGameDifficulty());
    return *difficulty;
}

// Right-aligns the map. A map two columns narrower than MAX_MAP_X_SIZE starts two tiles further
// right, so its right edge stays at DEFAULT_MAP_START_POSITION_X + MAX_MAP_X_SIZE * TILE_SIZE
// whatever its size. The result depends on context, which must be set first.
int32_t DaZozUvodudadGame::getMapStartPositionX() const {
    return DEFAULT_MAP_START_POSITION_X + (MAX_MAP_X_SIZE - context.mapSizeX) * TILE_SIZE;
}

// The floors live in the game's data object, and callers get a reference into it, not a copy.
// Without that data the list is empty, which is why several callers check for it.
const std::vector<Ref<MapWidget>>& DaZozUvodudadGame::getMapWidgets() const {
    auto floors = ruv::dynamicRef<Floors>(const_cast<DaZozUvodudadGame*>(this)->getData());
    return floors ? floors->widgets : NO_FLOORS;
}

ui::ActionsStripWidget* DaZozUvodudadGame::getActionsStripWidget() const { return actionsStripWidget.get(); }
ui::GameImageVelmoriaButton* DaZozUvodudadGame::getStartButton() const { return startButton.get(); }
ruv::ui::Image* DaZozUvodudadGame::getGameInfo(const String& name) const {
    auto it = gameInfos.find(name);
    return it == gameInfos.end() ? nullptr : it->second.get();
}

// Whole milliseconds, the rest cut off. The value serves for differences between two calls, not as
// a time of day.
int64_t DaZozUvodudadGame::nowMillis() const { return ruv::utils::TimeUtils::nanoTime() / 1000000; }

// ---- preparation (data thread) ----------------------------------------------------------

Ref<ruv::Object> DaZozUvodudadGame::prepareGameData(State&) {
    difficulty = nullptr;
    const DaZozUvodudadDifficulty& row = getDaZozUvodudadDifficulty();
    // One generator, seeded once, serves the floors and later the random sounds. The floors use it
    // in order, so the draws of one floor shift those of the next.
    random = make<framework::VelmoriaRandom>(getRandomSeed());
    try {
        const int32_t n = row.getFloorCount();
        // The floors form a chain: the finish tile of one is handed to the next as its start, and
        // null tells the first that there is none. The last floor leads to the safe, the others to
        // stairs. The key goes to floor (n - 1) / 2 in integer division: index 0 for one or two
        // floors, index 1 for three.
        const bool withKey = row.hasDifficultyActionType(DaZozUvodudadActionType::KEY);
        auto floors = make<Floors>();
        const Tile* start = nullptr;
        for (int32_t i = 0; i < n; ++i) {
            // Must come before the widget is made, because getMapStartPositionX and the map sizes
            // passed below read it.
            context = MapContext::forSize(row.getMap().getSizeX(), row.getMap().getSizeY());
            const MapObjectType& goal = i == n - 1 ? MapObjectType::SAFE : MapObjectType::STAIRS;
            shell::Log::info(getClass(), u"Preparing map for floor number: " + ruv::num::toString(i + 1));
            std::unique_ptr<IMapProvider> provider;
            if (row.isTutorial())
                provider = std::make_unique<MapTutorial>(context);
            else
                provider = std::make_unique<MapGenerator>(*random, context);
            auto widget = make<MapWidget>(*provider, start, goal, i, n > 1, getMapStartPositionX(), MAP_START_POSITION_Y,
                                          context.mapSizeX, context.mapSizeY, withKey && i == (n - 1) / 2, String());
            if (i == 0)
                widget->setInFront();
            else
                widget->setInBottom();
            widget->setClickable(this);
            widget->setName(MAP_WIDGET + ruv::num::toString(i));
            floors->widgets.push_back(widget);
            const TileMap& map = widget->getTileMap();
            start = map.getTileAtPosition(map.getMapFinishPosition());
        }
        return floors;
    } catch (...) {
        // The generator's text goes into the message so that a failing layout can be told from
        // others, and the first exception is kept as the cause.
        throw ruv::RuntimeError(u"Error during generating map with random seed: " + random->toString(),
                                std::current_exception());
    }
}

// ---- loading ----------------------------------------------------------------------------

void DaZozUvodudadGame::gameLoaded(const State& state) {
    // The table mostly stands still: drawn once and reused, what its opaque layers hide left out.
    getStage()->getRoot()->setCached(true);
    // The order of these steps matters. The layers must exist before anything is added to them.
    // The strip takes the start button, the actions widget takes the strip, and resetGameState
    // needs the player, the pictures and the key icon. Planning begins last, on a fully built
    // scene.
    contentGroup = make<ruv::scene2d::Group>();
    getStage()->addActor(contentGroup);
    attachLayersToScene(*contentGroup);
    actualMapWidgetNumber = 0;
    planningStartTime = 0;
    prepareBackground();
    prepareMapWidgets();
    showStartButton();
    showActionsStripWidget(state);
    showActionsWidget();
    showPlayer();
    prepareGameInfos();
    prepareDimmer();
    prepareKeyIcon();
    mapWidgetToFront(0);
    // A restored game keeps the errors it had made.
    if (!getGameScoreInteger(SCORE_KEY_ERRORS_COUNT, std::nullopt)) setGameScore(SCORE_KEY_ERRORS_COUNT, int32_t{0});
    alignScreenContent();
    resetGameState();
    goToPlanningMode(std::nullopt);
}

void DaZozUvodudadGame::attachLayersToScene(ruv::scene2d::Group& group) {
    for (int32_t i = 0; i < LAYER_COUNT; ++i) {
        auto layer = make<ruv::scene2d::Group>();
        layer->setTouchable(LAYER_TOUCHABLE[size_t(i)] ? Touchable::enabled : Touchable::disabled);
        group.addActor(layer);
        layer->setZIndex(i);
        layers[size_t(i)] = layer;
    }
}

// Undoes sendToFront by giving the layers their own index again, from the bottom up. Entries not
// yet created are skipped.
void DaZozUvodudadGame::resetLayersZIndexes() {
    for (int32_t i = 0; i < LAYER_COUNT; ++i)
        if (layers[size_t(i)]) layers[size_t(i)]->setZIndex(i);
}

void DaZozUvodudadGame::sendToFront(GameLayer layer) { getLayer(layer).setZIndex(TOP_Z_INDEX); }

void DaZozUvodudadGame::prepareBackground() {
    const float width = getStage()->getWidth();
    if (auto region = getScreenTextureRegion(DaZozUvodudadAssets::BACKGROUND)) {
        auto image = make<ruv::ui::Image>(region);
        // The height follows from the width so that the picture keeps its shape: a region of 512
        // by 256 on a stage 1024 wide becomes 1024 by 512.
        image->setBounds(0, getSceneOuterBottomY(), width, width / float(region->getRegionWidth()) * float(region->getRegionHeight()));
        getLayer(Layer::BACKGROUND_TEXTURE_LAYER).addActor(image);
    }
    if (auto region = getScreenTextureRegion(getDaZozUvodudadDifficulty().getMap().getMapTexture())) {
        const float w = shell::VelmoriaSettings::getWorldSize() + BACKGROUND_MAP_CORRECTION_OFFSET;
        auto image = make<ruv::ui::Image>(region);
        image->setBounds(0, getSceneOuterBottomY(), w, w / float(region->getRegionWidth()) * float(region->getRegionHeight()));
        getLayer(Layer::BACKGROUND_DRAWING_LAYER).addActor(image);
    }
}

void DaZozUvodudadGame::prepareMapWidgets() {
    // The texts are not loaded yet while the floors are built: the bookmark's word comes now.
    const String floorText = getText(BOOKMARK_FLOOR_TEXT_KEY);
    // The widgets were built on the data thread without textures. They get them here, through a
    // lookup that calls back into this game, before they join the scene.
    for (const auto& widget : getMapWidgets()) {
        widget->setButtonText(floorText);
        widget->prepareInOpenGLContext([this](const String& name) { return getScreenTextureRegion(name); });
        getLayer(Layer::MAP_LAYER).addActor(widget);
    }
}

void DaZozUvodudadGame::showStartButton() {
    auto icon = make<ruv::ui::Image>(loader::ApplicationInternalTextureManager::getInstance().getTexture(START_BUTTON_ICON_KEY));
    startButton = make<ui::GameImageVelmoriaButton>(getText(START_BUTTON_TEXT_KEY), icon);
    // Starts disabled, and is placed by placeStartButton, which alignScreenContent calls again
    // after a resize.
    startButton->setDisabled();
    startButton->adaptiveSizePositionFix(false);
    startButton->setButtonSize(START_BUTTON_WIDTH, START_BUTTON_HEIGHT);
    placeStartButton();
    // The button lives in the game's scene: a plain link back suffices.
    startButton->setInputListener(make<ClickFunction>([this] { startGameSequence(); }));
    startButton->setName(START_BUTTON);
    getLayer(Layer::BUTTON_LAYER).addActor(startButton);
}

// Just below the scene's bottom where the view shows it; on a view cut at the scene's
// bottom (the tall phone), on the view's bottom edge.
void DaZozUvodudadGame::placeStartButton() {
    // The x starts at the map's right edge, which is the same for every map width. For y the
    // higher value wins: with START_BUTTON_Y at -100, a view bottom at -60 gives -60, and one at
    // -200 gives -100.
    startButton->setButtonPosition(float(getMapStartPositionX() + TILE_SIZE * context.mapSizeX) +
                                       START_BUTTON_WIDTH * START_BUTTON_X_OFFSET_RATIO,
                                   std::max(START_BUTTON_Y, getViewportBottomY()));
}

void DaZozUvodudadGame::showActionsStripWidget(const State& state) {
    // Reads back what gamePaused stored. A missing or unreadable scroll position stays empty and a
    // missing card list stays blank, so a new game and a restored one take the same path.
    std::optional<float> scroll;
    String saved;
    if (auto it = state.find(GAME_STATE_KEY_SCROLL_PANE_POSITION); it != state.end())
        if (auto v = ruv::num::tryParseFloat(it->second.view())) scroll = *v;
    if (auto it = state.find(GAME_STATE_KEY_SELECTED_ACTIONS); it != state.end()) saved = it->second;
    auto strip = make<DarkHouseStrip>(scroll, saved, *this);
    // In the tutorial the cards can't be reordered and the strip does not control the start
    // button. Both settings are given before the button is handed over.
    const bool tutorial = getDaZozUvodudadDifficulty().isTutorial();
    strip->enableActionSorting(!tutorial);
    strip->enableStartButtonControl(!tutorial);
    strip->setDebug(shell::VelmoriaSettings::getInstance()->isShowBoundingBoxes());
    strip->setStartButton(startButton);
    strip->setName(ACTIONS_STRIP_MENU);
    actionsStripWidget = strip;
    getLayer(Layer::ACTION_STRIP_LAYER).addActor(strip);
}

void DaZozUvodudadGame::showActionsWidget() {
    actionsWidget = make<ActionsWidget>(getDaZozUvodudadDifficulty(), *actionsStripWidget, *this);
    // The y is chosen so that the widget's top edge meets the top edge of the map, whatever the
    // widget's height.
    actionsWidget->setPosition(ACTIONS_WIDGET_POSITION_X,
                               float(MAP_START_POSITION_Y + TILE_SIZE * context.mapSizeY) - actionsWidget->getHeight());
    actionsWidget->setName(ACTIONS_WIDGET);
    getLayer(Layer::ACTIONS_LAYER).addActor(actionsWidget);
}

void DaZozUvodudadGame::showPlayer() {
    // An earlier figure is taken off the scene first, so a second call does not leave two of them
    // on the player layer.
    if (player) player->remove();
    player = make<Player>(0, *this);
    player->setName(PLAYER);
    getLayer(Layer::PLAYER_LAYER).addActor(player);
}

// Makes the hidden result pictures, squares centred on the first floor. With a map 600 wide and a
// side of 200, the left edge lies 200 right of the map's start. The origin in the middle lets
// showGameInfo scale them up from their centre. Without floors the size counts as zero.
void DaZozUvodudadGame::prepareGameInfos() {
    gameInfos.clear();
    const auto& floors = getMapWidgets();
    const float w0 = floors.empty() ? 0 : floors[0]->getWidth(), h0 = floors.empty() ? 0 : floors[0]->getHeight();
    const float s = float(GAME_INFO_TILE_SIZE_MULTIPLIER * TILE_SIZE);
    for (const char16_t* name : {DaZozUvodudadAssets::INFO_CRASH, DaZozUvodudadAssets::INFO_SAFE1, DaZozUvodudadAssets::INFO_SAFE2}) {
        auto image = make<ruv::ui::Image>(getScreenTextureRegion(name));
        image->setBounds(float(getMapStartPositionX()) + w0 / 2 - s / 2, h0 / 2 + MAP_START_POSITION_Y - s / 2, s, s);
        image->setVisible(false);
        image->setOrigin(s / 2, s / 2);
        getLayer(Layer::INFO_LAYER).addActor(image);
        gameInfos[name] = image;
    }
}

void DaZozUvodudadGame::prepareDimmer() {
    // Four black bands frame the map and leave it clear. They share one group, so one alpha action
    // fades them together. The group starts at FADE_ALPHA, and the first goToPlanningMode fades it
    // out.
    dimmer = make<ruv::scene2d::Group>();
    for (auto& band : dimmerBands) {
        band = make<ruv::ui::Image>(getColorTextureRegion(ruv::graphics::Color::BLACK));
        dimmer->addActor(band);
    }
    dimmer->getColor().a = FADE_ALPHA;
    dimmerHiding = false;
    getLayer(Layer::FADE_LAYER).addActor(dimmer);
}

void DaZozUvodudadGame::prepareKeyIcon() {
    const auto& floors = getMapWidgets();
    const float w = floors.empty() ? 0 : floors[size_t(actualMapWidgetNumber)]->getWidth();
    const float h = floors.empty() ? 0 : floors[size_t(actualMapWidgetNumber)]->getHeight();
    // The size is cut to whole units. At rest the icon sits in the map's upper right corner, its
    // top level with the map's top, from where showKeyIcon moves it up by its own height.
    const float kw = float(int32_t(KEY_ICON_TILE_SIZE_RATION_X * TILE_SIZE));
    const float kh = float(int32_t(KEY_ICON_TILE_SIZE_RATION_Y * TILE_SIZE));
    keyIconPositionX = w + float(getMapStartPositionX()) - kw;
    keyIconPositionY = h + MAP_START_POSITION_Y - kh;
    keyIcon = make<ruv::ui::Image>(getScreenTextureRegion(DaZozUvodudadAssets::CONTROL_KEY));
    keyIcon->setBounds(keyIconPositionX, keyIconPositionY, kw, kh);
    keyIcon->setVisible(false);
    getLayer(Layer::KEY_LAYER).addActor(keyIcon);
}

// Fits the scene to the current view, on load and after a resize. The strip gets its size before
// its position, which depends on its width, and before resizeDimmer, which leaves that width out
// of the dimmed area.
void DaZozUvodudadGame::alignScreenContent() {
    ruv::scene2d::Stage& stage = *getStage();
    actionsStripWidget->setSize(ACTION_STRIP_WIDGET_WIDTH, stage.getHeight());
    actionsStripWidget->setPosition(stage.getWidth() - actionsStripWidget->getWidth(), getViewportBottomY());
    placeStartButton();
    // Where the floors' bookmarks have no room below the map, they go below the cards.
    const ruv::math::Vector2 besideMap(actionsWidget->getX(), actionsWidget->getY() - BOOKMARKS_BESIDE_MAP_GAP);
    for (const auto& widget : getMapWidgets()) widget->fitBookmark(getViewportBottomY(), besideMap);
    resizeDimmer();
}

void DaZozUvodudadGame::resizeDimmer() {
    const float vl = getViewportLeftX(), vr = getViewportRightX(), vb = getViewportBottomY(), vt = getViewportTopY();
    const float sl = getSceneLeftX(), sb = getSceneInnerBottomY(), w = actionsStripWidget->getWidth();
    // L, B, R and T are the map's left, bottom, right and top edges, and E ends the right band
    // short of the strip. The bands lie below, above, left and right of the map, in that order.
    const float L = sl + float(getMapStartPositionX()), B = sb + MAP_START_POSITION_Y;
    const float R = L + float(TILE_SIZE * context.mapSizeX), T = B + float(TILE_SIZE * context.mapSizeY);
    const float E = sl + vr - w;
    dimmerBands[0]->setBounds(vl, vb, E, std::abs(B - vb));
    dimmerBands[1]->setBounds(vl, T, vr - w, vt);
    dimmerBands[2]->setBounds(vl, B, L, T - B);
    dimmerBands[3]->setBounds(R, B, E - R, T - B);
}

void DaZozUvodudadGame::gameVisible() {
    triggerScenarioStepEvent(EVENT_GAME_READY);
    actionsWidget->showActions();
}

void DaZozUvodudadGame::setScrollableLayoutFocus() {
    if (actionsStripWidget) actionsStripWidget->setScrollFocus();
}

// ---- planning and play ------------------------------------------------------------------

void DaZozUvodudadGame::goToPlanningMode(std::optional<int32_t> remembered) {
    // Planning begins on load, after an error and after a cancelled run. The remembered position
    // is the card at which the last run stopped, and is empty on load. The clock restarts here, so
    // the time a run takes does not count as planning.
    hideDimmer();
    actionsStripWidget->setStartButtonState();
    actionsWidget->enableActions();
    actionsStripWidget->enableControl();
    actionsStripWidget->displaySelectedActions(remembered);
    planningStartTime = nowMillis();
    planningPausedMillis = 0;
}

void DaZozUvodudadGame::startGameSequence() {
    // A second press while a run is going on is ignored. The chosen cards are copied, so gameAct
    // works through a fixed list whatever happens on the strip meanwhile.
    if (sequenceStarted) return;
    const auto& live = actionsStripWidget->getSelectedActions();
    selectedActions.assign(live.begin(), live.end());
    // The player may be looking at another floor through a bookmark. The view returns to the
    // figure's floor even if no card is chosen and nothing starts.
    mapWidgetToFront(player->getActualFloor());
    if (selectedActions.empty()) return;
    goToPlayMode();
    selectedActionPosition = 0;
    secoundElapsed = 0;
    actionFinished = true;
    sequenceStarted = true;
}

void DaZozUvodudadGame::goToPlayMode() {
    // Planning time adds up over the attempts of a game, less the pauses. With 5000 stored, a
    // start at 10000, a press at 25000 and 4000 paused, the new score is 16000. The lower limit of
    // zero keeps a period from reducing the total.
    const float stored = getGameScoreFloat(SCORE_KEY_PLANNING_DURATION, 0.0f).value_or(0.0f);
    const int64_t period = std::max<int64_t>(0, nowMillis() - planningStartTime - planningPausedMillis);
    setGameScore(SCORE_KEY_PLANNING_DURATION, stored + float(period));
    disableStartButton(true);
    actionsWidget->disableActions();
    actionsStripWidget->disableControl();
    showDimmer();
}

void DaZozUvodudadGame::gameAct(float delta) {
    if (!sequenceStarted) return;
    // A card starts only when the previous one has finished and more than MIN_ACTION_GAP has
    // passed since that one started, so a long walk is followed without a further wait. With a gap
    // of 0.5 and frames of 0.2, three frames reach 0.6 and the fourth starts the card.
    if (!actionFinished || secoundElapsed <= MIN_ACTION_GAP) {
        secoundElapsed += delta;
        return;
    }
    secoundElapsed = 0;
    const int32_t k = static_cast<int32_t>(selectedActions.size());
    if (selectedActionPosition < k) {
        // Cleared before the strip is called, so later frames wait until onActionFinished sets it
        // again. The generation is captured now, which lets performSelectedAction drop a callback
        // that arrives after a cancel.
        actionFinished = false;
        const int32_t generation = runGeneration;
        ruv::WeakRef<DaZozUvodudadGame> self(this);
        actionsStripWidget->displayProcessedActions(selectedActionPosition, selectedActionPosition != 0,
                                                    [self, generation] {
                                                        if (auto game = self.lock()) game->performSelectedAction(generation);
                                                    });
        return;
    }
    // The cards are used up without reaching the goal, since success would have ended the sequence
    // in performNextAction. Ending it here as well keeps the next frame from scheduling the error
    // a second time.
    sequenceStarted = false;
    if (auto sound = getSound(DaZozUvodudadAssets::SOUND_ERROR)) sound->play();
    addAction(later(ERROR_ACTION_DELAY, &DaZozUvodudadGame::performErrorAction));
}

// Calls a method after a delay, provided the game still exists and the run is the same one. The
// weak reference keeps a waiting action from holding the game alive, and the generation, taken
// now, is compared when the delay is over.
Ref<ruv::scene2d::Action> DaZozUvodudadGame::later(float seconds, void (DaZozUvodudadGame::*fn)()) {
    ruv::WeakRef<DaZozUvodudadGame> self(this);
    const int32_t generation = runGeneration;
    return Actions::delay(seconds, run([self, fn, generation] {
                              auto game = self.lock();
                              if (game && game->runGeneration == generation) ((*game).*fn)();
                          }));
}

void DaZozUvodudadGame::performSelectedAction(int32_t generation) {
    // After a cancel the position and the list may belong to another run, so nothing is read from
    // them before this check.
    if (generation != runGeneration || !sequenceStarted) return;
    const int32_t number = selectedActions[size_t(selectedActionPosition)]->getAction()->getActionNumber();
    const DaZozUvodudadActionType* type = DaZozUvodudadActionType::getActionTypesForActionNumber(number);
    TileMap& map = getMapWidgets()[size_t(actualMapWidgetNumber)]->getTileMap();
    // The listener may be called long after this method has returned, for instance at the end of a
    // walk. It therefore holds the map by a counted reference and the game by a weak one.
    Ref<TileMap> keep(&map);
    ruv::WeakRef<DaZozUvodudadGame> self(this);
    auto listener = [self, keep, generation](bool success) {
        if (auto game = self.lock()) game->onActionFinished(success, *keep, generation);
    };
    // A card whose number has no type counts as a failed action and ends the run like any other
    // error.
    if (!type) {
        listener(false);
        return;
    }
    performActionTypeRule(*type, map, listener);
}

// Asks the rule what the card does to the player's state, then shows that outcome. Whatever the
// branch, the listener must be told the result, or actionFinished stays false and gameAct waits
// on. Moves and turns report when their animation ends, doors and keys at once, crashes and
// failures after a second.
void DaZozUvodudadGame::performActionTypeRule(const DaZozUvodudadActionType& type, TileMap& map,
                                              std::function<void(bool)> listener) {
    PlayerState s = player->getState();
    // Copied before the rule is applied, so that CHANGE_FLOOR looks for stairs where the figure
    // stood when the card began.
    const TileMapPosition here = s.position;
    const ActionOutcome outcome = type.apply(map, s);
    const int32_t ox = getMapStartPositionX(), oy = MAP_START_POSITION_Y;
    auto succeed = [listener] { listener(true); };
    // A failure tells false a second later, after the crash picture.
    auto failLater = [this, listener] {
        player->addAction(Actions::delay(1, run([listener] { listener(false); })));
    };
    auto play = [this](const char16_t* name) {
        if (auto sound = getSound(name)) sound->play();
    };
    switch (outcome.effect) {
        case ActionEffect::WALK:
            player->walkToTileMapPosition(ox, oy, nullptr, succeed);
            break;
        case ActionEffect::JUMP:
            player->jumpToTileMapPosition(ox, oy, nullptr, succeed);
            break;
        case ActionEffect::TURN_LEFT:
            player->turnPlayerLeft(succeed);
            break;
        case ActionEffect::TURN_RIGHT:
            player->turnPlayerRight(succeed);
            break;
        case ActionEffect::OPEN_DOOR:
            play(DaZozUvodudadAssets::SOUND_DOOR);
            listener(true);
            break;
        case ActionEffect::TAKE_KEY:
            // Must precede listener(true), which runs performNextAction at once: that method reads
            // hasKey to show the icon and to judge whether the safe counts.
            player->setKey(true);
            play(DaZozUvodudadAssets::SOUND_KEY);
            listener(true);
            break;
        case ActionEffect::CHANGE_FLOOR:
            playRandomSoundFromGroup(DaZozUvodudadAssets::SOUND_STEPS);
            // The result of the floor change is the result of the card. If no neighbouring floor
            // has stairs at this place, the run fails here at once, without the crash picture or
            // the delay.
            listener(goToNextFloor(here));
            break;
        case ActionEffect::CRASH: {
            ruv::WeakRef<DaZozUvodudadGame> self(this);
            player->crashToTileMapPositionHalfWay(true, nullptr, [self] {
                if (auto game = self.lock()) game->showCrashInfo();
            });
            if (outcome.bumped) playRandomSoundFromGroup(outcome.bumped->getMapObstacleType().getSoundGroup());
            failLater();
            break;
        }
        case ActionEffect::FAIL:
            play(DaZozUvodudadAssets::SOUND_ERROR);
            showCrashInfo();
            failLater();
            break;
    }
}

void DaZozUvodudadGame::onActionFinished(bool success, TileMap& map, int32_t generation) {
    // An outcome of a run that a resize cancelled is dropped.
    if (generation != runGeneration) return;
    try {
        if (success) {
            performNextAction(map);
        } else {
            // Ended before the error is handled, because performErrorAction returns to planning
            // and a new run must be able to start from there.
            sequenceStarted = false;
            performErrorAction();
        }
        actionFinished = true;
    } catch (...) {
        throw ruv::RuntimeError(u"Error during game cycle with random seed: " + random->toString(),
                                std::current_exception());
    }
}

void DaZozUvodudadGame::performNextAction(TileMap& map) {
    if (player->hasKey()) showKeyIcon();
    const auto& position = player->getActualTileMapPosition();
    const Tile* tile = position ? map.getTileAtPosition(*position) : nullptr;
    const MapObject* o = tile ? tile->getMapObject() : nullptr;
    const int32_t k = static_cast<int32_t>(selectedActions.size());
    // Where the difficulty offers the key card, the safe counts only once the key has been taken.
    // Elsewhere the key plays no part.
    const bool keyMissing = getDaZozUvodudadDifficulty().hasDifficultyActionType(DaZozUvodudadActionType::KEY) && !player->hasKey();
    // The goal counts on the last card alone: with five cards the position must be 4. A figure
    // that passes the safe earlier walks on, and the run is judged by where it ends.
    if (o && !keyMissing && &o->getMapObjectType() == &MapObjectType::SAFE && selectedActionPosition == k - 1) {
        if (auto sound = getSound(DaZozUvodudadAssets::SOUND_SAVE)) sound->play();
        // Stops gameAct from going on to the branch for used-up cards. It also means that a resize
        // no longer cancels the run, so the delayed gameComplete keeps its generation and takes
        // place.
        sequenceStarted = false;
        showSafeInfo();
        addAction(later(FINISH_ACTION_DELAY, &DaZozUvodudadGame::gameComplete));
    }
    // Advanced after the check above, which needs the index of the card just played. A failed card
    // is not passed over, so performErrorAction can point to it.
    ++selectedActionPosition;
}

void DaZozUvodudadGame::performErrorAction() {
    // Counts one more failed attempt, 2 becoming 3, then puts everything back. resetGameState
    // leaves selectedActionPosition alone, so it can still be handed to planning. When the cards
    // ran out, it equals their number and not the index of a card.
    const int32_t errors = getGameScoreInteger(SCORE_KEY_ERRORS_COUNT, 0).value_or(0);
    setGameScore(SCORE_KEY_ERRORS_COUNT, errors + 1);
    resetGameState();
    goToPlanningMode(selectedActionPosition);
}

void DaZozUvodudadGame::resetGameState() {
    // Puts figure, key, pictures and tiles back to the start of a run but keeps the chosen cards.
    // The floor is set first, so that the view and the figure's position agree, and the figure is
    // stopped before it is placed anew.
    goToFloorNumber(0);
    player->setKey(false);
    hideKeyIcon();
    player->stopAll();
    const auto& floors = getMapWidgets();
    if (!floors.empty()) {
        const TileMap& map = floors[0]->getTileMap();
        player->resetPlayerMapPosition(map, getMapStartPositionX(), MAP_START_POSITION_Y);
        player->setPossibleDirection(map);
    }
    hideGameInfos();
    for (const auto& widget : floors) widget->getTileMap().reset();
    // Sent on each reset: on load, after an error and after a cancel, not just when a game is won.
    shell::bus::ApplicationBus::getInstance().publishAsync(make<GameFinishedEvent>(this, EVENT_FINISH_GAME));
}

void DaZozUvodudadGame::cancelRun() {
    // Raised first, so that callbacks still waiting from this run find a different number. The
    // cancelled attempt is not counted as an error, unlike in performErrorAction, and the start
    // button is enabled again explicitly.
    ++runGeneration;
    sequenceStarted = false;
    actionFinished = true;
    resetGameState();
    goToPlanningMode(selectedActionPosition);
    disableStartButton(false);
}

// ---- floors ---------------------------------------------------------------------------

void DaZozUvodudadGame::mapWidgetToFront(int32_t floor) {
    // Changes which floor is seen, not where the figure is: actualMapWidgetNumber stays as it was.
    // This lets a bookmark show another floor during planning, with the figure hidden until its
    // own floor is back in front.
    const auto& floors = getMapWidgets();
    for (size_t i = 0; i < floors.size(); ++i) {
        if (int32_t(i) == floor)
            floors[i]->setInFront();
        else
            floors[i]->setInBottom();
    }
    // The front floor drawn first: the floors behind it show only their tabs, which then
    // stand over its rooms where a short view lifts them.
    if (size_t(floor) < floors.size()) floors[size_t(floor)]->setZIndex(0);
    getLayer(Layer::PLAYER_LAYER).setVisible(player && floor == player->getActualFloor());
    triggerScenarioStepEvent(EVENT_SHOW_OTHER_FLOOR);
}

void DaZozUvodudadGame::onBookmarkClick(int32_t floor) { mapWidgetToFront(floor); }

bool DaZozUvodudadGame::goToNextFloor(const TileMapPosition& p) {
    // Tries the floor above first, then the one below, and takes the first that has stairs at the
    // same position. From floor 1 of three it looks at 2 and then 0, while from floor 0 the index
    // -1 is skipped.
    const auto& floors = getMapWidgets();
    for (int32_t f : {actualMapWidgetNumber + 1, actualMapWidgetNumber - 1}) {
        if (f < 0 || f >= int32_t(floors.size())) continue;
        const Tile* t = floors[size_t(f)]->getTileMap().getTileAtPosition(p);
        if (t && t->getMapObject() && &t->getMapObject()->getMapObjectType() == &MapObjectType::STAIRS) {
            goToFloorNumber(f);
            return true;
        }
    }
    return false;
}

void DaZozUvodudadGame::goToFloorNumber(int32_t floor) {
    actualMapWidgetNumber = floor;
    // The figure's floor is set before mapWidgetToFront, which compares the two and would
    // otherwise hide the player layer.
    player->setActualFloor(floor);
    const auto& floors = getMapWidgets();
    if (size_t(floor) < floors.size()) player->setPossibleDirection(floors[size_t(floor)]->getTileMap());
    mapWidgetToFront(floor);
}

// ---- information pictures, dimmer, key icon, start button ----------------------------------

void DaZozUvodudadGame::hideGameInfos() {
    for (auto& [_, image] : gameInfos) {
        // Also drops a fade or scale still running, together with its closing callback, so an old
        // picture cannot bring up the next one after a reset.
        image->clearActions();
        image->setVisible(false);
    }
}

void DaZozUvodudadGame::showGameInfo(const String& name, bool animated, std::function<void()> onDone) {
    // Hides the others first, so at most one picture shows. An unknown name therefore leaves none.
    // The callback belongs to the animated path: without animation the picture appears at once and
    // onDone is not called.
    hideGameInfos();
    ruv::ui::Image* image = getGameInfo(name);
    if (!image) return;
    if (!animated) {
        image->setVisible(true);
        return;
    }
    image->getColor().a = 0;
    image->setScale(0);
    image->setVisible(true);
    auto appear = Actions::parallel(Actions::fadeIn(GAME_INFO_APPEAR_DURATION),
                                    Actions::scaleTo(1, 1, GAME_INFO_APPEAR_DURATION, &ruv::math::Interpolation::swingOut));
    if (onDone)
        image->addAction(Actions::sequence(appear, run(onDone)));
    else
        image->addAction(appear);
}

void DaZozUvodudadGame::hideGameInfo(const String& name, bool animated, std::function<void()> onDone) {
    ruv::ui::Image* image = getGameInfo(name);
    if (!image || !image->isVisible()) return;
    if (!animated) {
        image->setVisible(false);
        return;
    }
    image->getColor().a = 1;
    // The action lives on the picture: a plain link back does not keep it alive.
    ruv::ui::Image* keep = image;
    image->addAction(Actions::sequence(Actions::fadeOut(GAME_INFO_APPEAR_DURATION), run([keep, onDone] {
                                           if (!onDone) return;
                                           keep->setVisible(false);
                                           onDone();
                                       })));
}

void DaZozUvodudadGame::showCrashInfo() { showGameInfo(DaZozUvodudadAssets::INFO_CRASH, true, nullptr); }

void DaZozUvodudadGame::showSafeInfo() {
    ruv::WeakRef<DaZozUvodudadGame> self(this);
    // The first picture grows in, then the second takes its place without animation, so the change
    // looks like one picture altering. The weak reference covers a game that has gone by then.
    showGameInfo(DaZozUvodudadAssets::INFO_SAFE1, true, [self] {
        if (auto game = self.lock()) game->showGameInfo(DaZozUvodudadAssets::INFO_SAFE2, false, nullptr);
    });
}

void DaZozUvodudadGame::showDimmer() {
    // A hide still fading is cancelled, so a run that starts meanwhile is dimmed.
    if (dimmer->isVisible() && !dimmerHiding) return;
    // Removes a pending fade-out along with its last step, which would hide the dimmer in the
    // middle of a run. A dimmer caught while fading darkens again from its current alpha, a hidden
    // one from zero.
    dimmer->clearActions();
    dimmerHiding = false;
    if (!dimmer->isVisible()) dimmer->getColor().a = 0;
    dimmer->setVisible(true);
    dimmer->addAction(Actions::alpha(FADE_ALPHA, FADE_DURATION, &ruv::math::Interpolation::pow2));
}

void DaZozUvodudadGame::hideDimmer() {
    if (!dimmer->isVisible() || dimmerHiding) return;
    // Marks the fade as under way, so a second call adds no second action. The flag is cleared
    // when the fade ends or when showDimmer interrupts it.
    dimmerHiding = true;
    ruv::scene2d::Group* d = dimmer.get();  // the action lives on the dimmer
    ruv::WeakRef<DaZozUvodudadGame> self(this);
    dimmer->addAction(Actions::sequence(Actions::alpha(0, FADE_DURATION), run([d, self] {
                                            d->setVisible(false);
                                            if (auto game = self.lock()) game->dimmerHiding = false;
                                        })));
}

void DaZozUvodudadGame::showKeyIcon() {
    // Called after each successful card once the key is held, so just the first call after a reset
    // does anything.
    if (keyIcon->isVisible()) return;
    // Map and figure are raised, in this order so that the figure stays above the map. The key
    // then slides up from behind the map's top edge, and the layers return to their places when
    // the move ends.
    sendToFront(Layer::MAP_LAYER);
    sendToFront(Layer::PLAYER_LAYER);
    keyIcon->setPosition(keyIconPositionX, keyIconPositionY);
    keyIcon->setVisible(true);
    ruv::WeakRef<DaZozUvodudadGame> self(this);
    keyIcon->addAction(Actions::sequence(
        Actions::moveTo(keyIconPositionX, keyIconPositionY + keyIcon->getHeight(), KEYICON_MOVE_DURATION,
                        &ruv::math::Interpolation::swingOut),
        run([self] {
            if (auto game = self.lock()) game->resetLayersZIndexes();
        })));
}

void DaZozUvodudadGame::hideKeyIcon() {
    if (!keyIcon || !keyIcon->isVisible()) return;
    keyIcon->clearActions();
    keyIcon->setVisible(false);
    keyIcon->setPosition(keyIconPositionX, keyIconPositionY);
    // Clearing the actions may have removed the step that restores the layers, so it is done here.
    // Otherwise the map would stay in front after a reset during the key's move.
    resetLayersZIndexes();
}

void DaZozUvodudadGame::disableStartButton(bool disabled) {
    startButton->setEnabled(!disabled);
    startButton->highliteButton(false);
}

void DaZozUvodudadGame::highliteStartButton(bool on) { startButton->highliteButton(on); }

// ---- sounds ----------------------------------------------------------------------------

void DaZozUvodudadGame::playRandomSoundFromGroup(std::span<const char16_t* const> names, float pitch) {
    // Until prepareGameData has run there is no generator, and an empty group has nothing to draw
    // from. In both cases the call stays silent, as it does when the chosen sound is not
    // available.
    if (names.empty() || !random) return;
    const char16_t* name = names[size_t(random->nextInt(static_cast<int32_t>(names.size())))];
    // Pan 1 as the game always had it, not the centre.
    if (auto sound = getSound(name)) sound->play(1, pitch, 1);
}

Ref<ui::AnimatedImage::RegionAnimation> DaZozUvodudadGame::getPlayerAnimation(const String& name, int32_t frames,
                                                                             float frameDuration) {
    return getScreenAnimation(name, frames, frameDuration);
}

void DaZozUvodudadGame::prepareGameSoundAssetNames(std::vector<String>& names) {
    for (const char16_t* s : DaZozUvodudadAssets::GAME_SOUNDS) names.push_back(s);
}

// ---- pause, resize, end ------------------------------------------------------------------

void DaZozUvodudadGame::gamePaused(State& state) {
    state[GAME_STATE_KEY_SCROLL_PANE_POSITION] = ruv::num::toString(actionsStripWidget->getScrollPaneActualPosition());
    state[GAME_STATE_KEY_SELECTED_ACTIONS] = actionsStripWidget->getSelectedActionsString();
    // A second pause without a resume between them keeps the first time, so the whole absence is
    // counted once.
    if (!pauseStartedAt) pauseStartedAt = nowMillis();
}

void DaZozUvodudadGame::gameResumed() {
    // A pause during a run is added as well, but goToPlanningMode sets the sum to zero before the
    // next planning period is measured.
    if (pauseStartedAt) planningPausedMillis += nowMillis() - *pauseStartedAt;
    pauseStartedAt.reset();
}

void DaZozUvodudadGame::screenResized(int32_t, int32_t) {
    // A resize can arrive before gameLoaded has built the scene, when there is nothing to align
    // yet.
    if (!actionsStripWidget) return;
    alignScreenContent();
    if (sequenceStarted) cancelRun();
}

void DaZozUvodudadGame::gameEnd() {
    // Waiting callbacks find a new generation and do nothing, so none of them acts on a game that
    // is over. The floors belong to the game's data, hence they are taken off the scene one by
    // one.
    ++runGeneration;
    for (const auto& widget : getMapWidgets()) widget->remove();
}

// ---- results ----------------------------------------------------------------------------

String DaZozUvodudadGame::getTextKeyForGameResult(const GameResult* result) {
    // The star count is used as an index, so it must lie within SCORE_TEXT_KEYS. No result gives
    // an empty string.
    return result ? String(SCORE_TEXT_KEYS[size_t(result->getStarCount())]) : String();
}

String DaZozUvodudadGame::getSoundNameForGameResult(const GameResult* result) {
    if (!result) return String();
    // A difficulty without a score has one sound of its own, whatever the stars. Otherwise the
    // star count picks from four sounds and must be 0 to 3.
    if (!getGameDifficulty().hasScore()) return DaZozUvodudadAssets::SOUND_SCORE_TUTORIAL;
    static constexpr std::array<const char16_t*, 4> sounds{DaZozUvodudadAssets::SOUND_SCORE_0, DaZozUvodudadAssets::SOUND_SCORE_1,
                                                           DaZozUvodudadAssets::SOUND_SCORE_2, DaZozUvodudadAssets::SOUND_SCORE_3};
    return sounds[size_t(result->getStarCount())];
}

std::vector<AbstractVelmoriaGame::SummaryMessage> DaZozUvodudadGame::getSummaryMessageForGameResult(const model::Game& game) {
    Ref<model::GameScore> score = game.getGameScore(SCORE_KEY_ERRORS_COUNT);
    // A game without a stored error count is reported with "0" errors.
    const String errors = score ? score->getValue() : String(u"0");
    return {SummaryMessage(SummaryImage::STATS, getFormattedText(RESULT_ERRORS_TEXT_KEY, errors))};
}

void DaZozUvodudadGame::preparePreloaderContent(float, float, const Ref<ruv::Object>& assets,
                                                ruv::utils::Array<Ref<ruv::Object>>& components) {
    if (auto* manager = framework::PreloaderAssetsManager::from(assets))
        appendPreloaderContent(*manager, shell::VelmoriaSettings::isRunningOnMobileDevice(), components);
}

void DaZozUvodudadGame::appendPreloaderContent(framework::PreloaderAssetsManager& assets, bool mobileDevice,
                                               ruv::utils::Array<Ref<ruv::Object>>& components) {
    const auto& fit = ruv::scene2d::utils::Scaling::fit;
    auto info = make<ui::ImageContentDialogComponent>(assets.getTextureRegion(PRELOADER_INFO_IMAGE), fit);
    auto text1 = make<ui::TextContentDialogComponent>(assets.getText(PRELOADER_TEXT1_KEY), PRELOADER_TEXT_ALIGN,
                                                      PRELOADER_TEXT_PADDING);
    // Two rows, mirrored: picture then text here, text then animation below. The second row swaps
    // the two width ratios, so the pictures keep one width and the texts the other.
    components.add(make<ui::TwoColumnContentDialogComponent>(info, text1, PRELOADER_LEFT_COLUMN_WIDTH_RATIO,
                                                             PRELOADER_RIGHT_COLUMN_RATIO, PRELOADER_ROW_HEIGHT));
    components.add(make<ui::FixedSpaceContentDialogComponent>());
    auto text2 = make<ui::TextContentDialogComponent>(
        assets.getText(mobileDevice ? PRELOADER_TEXT2_KEY : PRELOADER_TEXT2_KEY_DESKTOP), PRELOADER_TEXT_ALIGN,
        PRELOADER_TEXT_PADDING);
    auto animation = make<ui::AnimatedImage>(
        assets.getAnimation(PRELOADER_ANIM_IMAGE, PRELOADER_ANIM_FRAMES, PRELOADER_ANIM_FRAME_DURATION), false);
    // The loop is started here, before the image is wrapped in its dialog component.
    animation->startAnimationLoop();
    auto animated = make<ui::AnimatedImageContentDialogComponent>(Ref<ruv::ui::Image>(animation), fit);
    components.add(make<ui::TwoColumnContentDialogComponent>(text2, animated, PRELOADER_RIGHT_COLUMN_RATIO,
                                                             PRELOADER_LEFT_COLUMN_WIDTH_RATIO, PRELOADER_ROW_HEIGHT));
}

// May be called repeatedly: the work is done once, and if it throws, the next call tries again.
// The framework's classes are registered first, because the game's definition names
// AbstractVelmoriaGame as its base.
void registerDarkHouseClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        framework::registerGameClasses();
        ruv::utils::reflect::define<DaZozUvodudadGame>(u"cz.pelnor.velmoria.game.games.in_the_darkness.DaZozUvodudadGame")
            .base<AbstractVelmoriaGame>();
        shell::Utility::registerScreen<DaZozUvodudadGame>();
    });
}

}  // namespace velmoria::in_the_darkness
