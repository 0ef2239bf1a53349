/*
 * Runs a memory game for sounds: a sequence is played, the player moves the matching objects from
 * the map into a strip in the same order, and the strip is then checked card by card. Loading
 * builds the scene, the first sequence starts when the game becomes visible, and startCheck arms
 * the check that gameAct steps through. After the last card the next round is made longer or
 * shorter, or the game completes. A background thread only times the change of rounds and loads
 * the bonus atlas; scene changes are posted to the main thread and dropped if the generation
 * counter has moved on.
 */
#include "games/crime_scene/CrimeSceneGame.h"
#include "games/crime_scene/CrimeSceneModule.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/framework/screen/PreloaderContent.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/model/Game.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/Log.h"
#include "app/shell/Utility.h"
#include "app/ui/ScaleUtil.h"
#include "app/ui/strip/ActionContainer.h"
#include "app/ui/strip/ActionsStripWidget.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Image.h"
#include "engine/utils/TimeUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Thread.h"
#include "engine/utils/lang/Throwable.h"
#include "engine/utils/reflect/Define.h"
#include "games/crime_scene/actions/CrimeSceneAction.h"
#include "games/crime_scene/actions/CrimeSceneDragListener.h"
#include "games/crime_scene/actions/DesktopCrimeSceneDragListener.h"
#include "games/crime_scene/actions/GameObject.h"
#include "games/crime_scene/gameobject/GameObjectType.h"
#include "games/crime_scene/model/CrimeSceneGameState.h"
#include "games/crime_scene/model/LevelDefinition.h"
#include "games/crime_scene/model/bonus/BonusAssetsManager.h"
#include "games/crime_scene/model/bonus/BonusSounds.h"

#include "app/ui/tilemap/Position.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <utility>

namespace velmoria::crime_scene {

using framework::AbstractVelmoriaGame;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::scene2d::actions::Actions;

// The game's strip: a card pulled out of it and dropped away goes back to the map.
class CrimeSceneStrip : public ui::ActionsStripWidget {
public:
    CrimeSceneStrip(CrimeSceneGame* game, int32_t slots)
        : ActionsStripWidget(0.0f, String(), game, CrimeSceneGame::ACTION_CARD_DRAG_SIZE,
                             CrimeSceneGame::ACTION_CARD_DRAG_SIZE, CrimeSceneGame::ANIMATION_DURATION,
                             CrimeSceneGame::CONTROL_ACTUAL, CrimeSceneGame::CONTROL_NEXT, slots,
                             StartButtonControl::IS_FULL),
          game(game) {}

    void onActionDrop(ui::actionwidget::Action* action, int32_t slot) override {
        // A card dropped outside the slots goes back as a fresh map object. addGameObject refuses
        // a type already on the map, so a repeated drop cannot double it.
        if (slot == ui::actionwidget::Action::NO_COLLISION_NUMBER) {
            if (const GameObjectType* type = GameObjectType::getGameObjectTypeForActionNumber(action->getActionNumber()))
                game->addGameObject(game->createGameObject(*type));
            if (isNotFull()) game->setStartButtonEnabled(false);
            return;
        }
        addSelectedAction(action->getTexturePath(), slot, game, action->getActionNumber());
        // The check can start only with every slot taken, so the button follows the strip's fill
        // state after each drop.
        if (!isNotFull()) game->setStartButtonEnabled(true);
    }
    // Off a mobile device a double click takes a card out of the strip, back to the map.
    void onActionDoubleTap(ui::actionwidget::Action* action) override {
        if (shell::VelmoriaSettings::isRunningOnMobileDevice() || !containsAction(action)) return;
        // Keeps the card alive, because removing it from the strip may release the last reference
        // while its number is still needed below.
        Ref<ui::actionwidget::Action> held(action);
        removeActionAndUpdateView(action->getOrderNumber());
        if (const GameObjectType* type = GameObjectType::getGameObjectTypeForActionNumber(action->getActionNumber()))
            game->addGameObject(game->createGameObject(*type));
        if (isNotFull()) game->setStartButtonEnabled(false);
    }

private:
    CrimeSceneGame* game;  // the game owns its strip
};

namespace {

// The finger that holds the taken object, when one does.
std::optional<int32_t> holdingPointer(GameObject* held) {
    // Goes through the object's listeners and returns the pointer of the first drag listener that
    // holds one. Empty means that there is no object or that nobody is dragging it.
    if (!held) return std::nullopt;
    auto& listeners = held->getListeners();
    for (int32_t i = 0; i < listeners.size; ++i)
        if (auto* drag = dynamic_cast<CrimeSceneDragListener*>(listeners.get(i).get()); drag && drag->getHeldPointer())
            return drag->getHeldPointer();
    return std::nullopt;
}

// A touch on the layer of the held object ends in putting it back, unless another
// finger is dragging the object: that drag decides where it goes.
class HighlightLayerListener : public ruv::scene2d::InputListener {
public:
    explicit HighlightLayerListener(CrimeSceneGame* game) : game(game) {}
    bool touchDown(ruv::scene2d::InputEvent&, float, float, int32_t pointer, int32_t button) override {
        if (button == 1) return false;
        // Refusing the touch also means that its release does not reach touchUp. If finger 0 drags
        // the object and finger 1 taps the layer, the tap is refused and the object stays with
        // finger 0.
        const auto holder = holdingPointer(game->getHighlightedGameObject());
        return !holder || *holder == pointer;
    }
    void touchUp(ruv::scene2d::InputEvent&, float, float, int32_t, int32_t) override { game->hideLastTouchedAction(); }

private:
    CrimeSceneGame* game;  // the listener lives in the game's scene
};

class ButtonListener : public ruv::scene2d::utils::ClickListener {
public:
    ButtonListener(CrimeSceneGame* game, void (CrimeSceneGame::*onClick)()) : game(game), onClick(onClick) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override { (game->*onClick)(); }

private:
    CrimeSceneGame* game;  // the listener lives in the game's scene
    void (CrimeSceneGame::*onClick)();
};

void postToMain(std::function<void()> task) {
    // The task runs later, when the game may already have ended, so tasks that touch the game hold
    // it weakly and check it again.
    ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of(std::move(task)));
}

}  // namespace

// The references are empty until gameLoaded fills them, which is why methods that can run earlier,
// such as screenResized, test them for null.
struct CrimeSceneGame::Scene {
    Ref<ruv::scene2d::Group> contentGroup, gameMap, objectsLayer, highlightLayer;
    Ref<ruv::ui::Image> dimmer, gameMapTexture, stripBackground;
    Ref<CrimeSceneStrip> strip;
    Ref<ui::GameImageVelmoriaButton> startButton, replayButton;
};

CrimeSceneGame::CrimeSceneGame() : scene(std::make_unique<Scene>()) {}

// Joins the round thread before the members go. The thread holds the game only weakly, so it does
// not keep the game alive.
CrimeSceneGame::~CrimeSceneGame() { stopRoundTimer(); }

int32_t CrimeSceneGame::getMaxScoreForDifficulty(const GameDifficulty& difficulty) {
    const CrimeSceneDifficulty* row = CrimeSceneDifficulty::getCrimeSceneDifficultyForGameDifficulty(difficulty);
    if (!row) throw ruv::ArgumentError(u"no crime scene rounds for difficulty: " + difficulty.name());
    // Equal to n + (n+1) + (n+2) + (n+3), four rounds without an error that each add one object: a
    // start of 3 gives 3+4+5+6 = 18. The formula depends on the number of rounds and on the growth
    // in restartGameForNextRound, so the three must change together.
    return 4 * row->getNumberOfObjects() + 6;
}

int32_t CrimeSceneGame::getMaxScore() { return getMaxScoreForDifficulty(getGameDifficulty()); }

const CrimeSceneDifficulty& CrimeSceneGame::getCrimeSceneDifficulty() {
    // The row itself is returned, not a copy, because callers compare its address with BONUS.
    const CrimeSceneDifficulty* row = CrimeSceneDifficulty::getCrimeSceneDifficultyForGameDifficulty(getGameDifficulty());
    if (!row) throw ruv::StateError(u"no crime scene rounds for difficulty: " + getGameDifficulty().name());
    return *row;
}

// This getter and those below return null until gameLoaded has built the scene.
ui::ActionsStripWidget* CrimeSceneGame::getStrip() const { return scene->strip.get(); }
ui::GameImageVelmoriaButton* CrimeSceneGame::getStartButton() const { return scene->startButton.get(); }
ui::GameImageVelmoriaButton* CrimeSceneGame::getReplayButton() const { return scene->replayButton.get(); }
ruv::scene2d::Group* CrimeSceneGame::getObjectsLayer() const { return scene->objectsLayer.get(); }
ruv::scene2d::Group* CrimeSceneGame::getHighlightLayer() const { return scene->highlightLayer.get(); }
ruv::ui::Image* CrimeSceneGame::getDimmer() const { return scene->dimmer.get(); }

// ---- preparing and building ----------------------------------------------------------------

Ref<ruv::Object> CrimeSceneGame::prepareGameData(State&) {
    // The round state draws from this generator, so it has to be seeded first.
    random = make<framework::VelmoriaRandom>(getRandomSeed());
    const CrimeSceneDifficulty& row = getCrimeSceneDifficulty();
    actualNumberOfGameObjects = row.getNumberOfObjects();
    // Must exist before loadBonusAtlas, which takes the atlas path from the level chosen here.
    state = CrimeSceneGameState::CrimeSceneGameStateFactory::createInstance(*random, row);
    if (&row == &CrimeSceneDifficulty::BONUS) {
        // A manager of an earlier game holds GL objects: released on the main thread.
        if (auto old = std::move(bonusAssetsManager)) postToMain([old] { old->disposeData(); });
        // Shared ownership, because the round thread keeps its own reference while it loads an
        // atlas.
        bonusAssetsManager = std::make_shared<BonusAssetsManager>();
        loadBonusAtlas();
    }
    return state;
}

void CrimeSceneGame::loadBonusAtlas() {
    bonusAssetsManager->loadAtlas(getGameDifficultyAtlasPath(state->getUsedLevel()->getDifficulty()));
}

void CrimeSceneGame::gameLoaded(const State&) {
    // The room stands still while a child listens and thinks: drawn once and reused,
    // what its opaque layers hide left out.
    getStage()->getRoot()->setCached(true);
    // All progress is reset here rather than at construction, so a game that is loaded again
    // starts from round one.
    correctSounds = 0;
    level = 1;
    wrongRounds = 0;
    errorsCount = 0;
    repeatTaskCount = 0;
    sequenceStarted = false;
    actionFinished = false;
    completed = false;
    highlightedGameObject = nullptr;
    const float vw = getViewportWidth(), vh = getViewportHeight(), vb = getViewportBottomY();
    Scene& s = *scene;

    // One slot per sound of the solution; rebuildForNextRound adjusts the number later.
    s.strip = make<CrimeSceneStrip>(this, static_cast<int32_t>(state->getSolution().size()));
    placeStrip();
    // The pointer marks the card being checked, so it stays hidden until startCheck shows it.
    s.strip->getActualPointer()->setVisible(false);
    s.strip->enableControl();
    s.strip->setName(STRIP_WIDGET);

    s.highlightLayer = make<ruv::scene2d::Group>();
    s.dimmer = make<ruv::ui::Image>(
        loader::ApplicationAtlasManager::getInstance().getColorTexture(ruv::graphics::Color::BLACK));
    s.dimmer->getColor().a *= DIMMER_ALPHA;
    s.dimmer->setBounds(0, vb, vw, vh);
    s.highlightLayer->addListener(make<HighlightLayerListener>(this));
    // Layer and dimmer must both exist by now, as setDimmerVisible uses them without a null test.
    setDimmerVisible(false);

    s.contentGroup = make<ruv::scene2d::Group>();
    getStage()->addActor(s.contentGroup);

    s.stripBackground = make<ruv::ui::Image>(getScreenTextureRegion(STRIP_BACKGROUND));
    s.stripBackground->setPosition(vw - ACTIONS_PANEL_WIDTH, vb);

    s.gameMap = make<ruv::scene2d::Group>();
    s.gameMap->setName(GAME_MAP);
    setUpGameMap();

    s.objectsLayer = make<ruv::scene2d::Group>();
    s.objectsLayer->setName(OBJECTS_LAYER);
    // Comes after setUpGameMap, because createGameObject shifts each object by the position of the
    // map picture.
    fillObjectsLayer();

    s.gameMap->addActor(s.objectsLayer);
    // The order of adding is the drawing order: the dimmer darkens the map but not the strip, and
    // the highlight layer lies above both, so a held card can pass over the strip.
    s.contentGroup->addActor(s.gameMap);
    s.contentGroup->addActor(s.dimmer);
    s.contentGroup->addActor(s.stripBackground);
    s.contentGroup->addActor(s.strip);
    s.contentGroup->addActor(s.highlightLayer);

    auto internal = [](const char16_t* path) {
        return make<ruv::ui::Image>(loader::ApplicationInternalTextureManager::getInstance().getTexture(path));
    };
    s.startButton = make<ui::GameImageVelmoriaButton>(getText(TEXT_COMPLETE), internal(u"gfx/button/yes_icon.png"));
    s.startButton->setButtonBounds(vw - ACTIONS_PANEL_WIDTH - START_BUTTON_WIDTH - START_BUTTON_OFFSET_X,
                                   vb + BOTTOM_OFFSET_Y, START_BUTTON_WIDTH, START_BUTTON_HEIGHT);
    // The strip is still empty, so there is nothing to check yet.
    s.startButton->setEnabled(false);
    s.startButton->setInputListener(make<ButtonListener>(this, &CrimeSceneGame::startCheck));
    s.startButton->setName(BUTTON_START);
    s.contentGroup->addActor(s.startButton);
    s.strip->setStartButton(s.startButton);
    s.strip->enableStartButtonControl(true);

    s.replayButton = make<ui::GameImageVelmoriaButton>(getText(TEXT_REPLAY), internal(u"gfx/button/repeat_icon.png"));
    s.replayButton->setButtonBounds(
        vw - ACTIONS_PANEL_WIDTH - START_BUTTON_WIDTH - REPLAY_BUTTON_WIDTH - 2 * START_BUTTON_OFFSET_X,
        vb + BOTTOM_OFFSET_Y, REPLAY_BUTTON_WIDTH, REPLAY_BUTTON_HEIGHT);
    s.replayButton->setEnabled(true);
    s.replayButton->setInputListener(make<ButtonListener>(this, &CrimeSceneGame::replay));
    s.replayButton->setName(BUTTON_REPLAY);
    s.contentGroup->addActor(s.replayButton);

    // Laid out once more now that the buttons stand, since the map is placed above their real top
    // edge.
    setUpSizeAndPositionOfComponents();
    // The first sound screen is only prepared here, without a fade; gameVisible starts its sounds.
    preparePlaySoundScreen(false);
}

void CrimeSceneGame::fillObjectsLayer() {
    // One object per sound in the solution. A type that occurred twice would be placed once,
    // because addGameObject skips types already on the map.
    for (const GameObjectType* type : state->getSolution()) addGameObject(createGameObject(*type));
}

void CrimeSceneGame::setUpGameMap() {
    Scene& s = *scene;
    // Runs again for each round, so the former picture is taken out first, or the two would lie on
    // top of each other.
    if (s.gameMapTexture) s.gameMapTexture->remove();
    s.gameMapTexture = ui::ScaleUtil::createImageToHeight(getScreenTextureRegion(state->getUsedLevel()->getTexturePath()),
                                                          GAME_MAP_SIZE);
    // Index 0 puts the picture beneath the objects layer, which is already in the group from the
    // second round on.
    s.gameMap->addActorAt(0, s.gameMapTexture);
    setUpSizeAndPositionOfComponents();
}

void CrimeSceneGame::setUpSizeAndPositionOfComponents() {
    // Called from the half-built scene as well as on a resize, so each part is placed only if it
    // exists.
    Scene& s = *scene;
    const float vw = getViewportWidth(), vh = getViewportHeight(), vb = getViewportBottomY(), vl = getViewportLeftX();
    if (playSoundScreen) playSoundScreen->setBounds(0, vb, vw, vh);
    if (s.startButton) {
        s.startButton->setPosition(vw - ACTIONS_PANEL_WIDTH - START_BUTTON_WIDTH - START_BUTTON_OFFSET_X,
                                   vb + BOTTOM_OFFSET_Y);
        if (s.replayButton)
            s.replayButton->setPosition(
                vw - ACTIONS_PANEL_WIDTH - START_BUTTON_WIDTH - REPLAY_BUTTON_WIDTH - 2 * START_BUTTON_OFFSET_X,
                vb + BOTTOM_OFFSET_Y);
    }
    if (s.strip) placeStrip();
    if (s.stripBackground) s.stripBackground->setY(vb);
    const float backgroundWidth = s.stripBackground ? s.stripBackground->getWidth() : ACTIONS_PANEL_WIDTH;
    if (s.gameMap && s.gameMapTexture) {
        // The buttons grow with their picture and text: their own top, once they stand.
        float buttonsTop = vb + BOTTOM_OFFSET_Y + START_BUTTON_HEIGHT;
        for (const auto* button : {s.startButton.get(), s.replayButton.get()})
            if (button) buttonsTop = std::max(buttonsTop, button->getY() + button->getHeight());
        // Must follow the placing of the buttons, whose new top edge limits the map from below.
        const MapPlacement map = placeMap(s.gameMapTexture->getWidth(), s.gameMapTexture->getHeight(), vw, vh, vb,
                                          backgroundWidth, buttonsTop);
        s.gameMap->setScale(map.scale);
        s.gameMap->setBounds(map.x, map.y, vw, vh);
    }
    if (s.dimmer) s.dimmer->setBounds(vl, vb, vw, vh);
    if (s.highlightLayer) s.highlightLayer->setBounds(vl, vb, vw, vh);
    // The layer follows the view: an object a finger holds keeps its place in it (the next
    // move brings its card under the finger), one shown enlarged stays in the middle.
    if (auto enlarged = enlargedGameObject.lock(); enlarged && enlarged->getParent() == s.highlightLayer.get())
        placeEnlarged(*enlarged);
}

CrimeSceneGame::MapPlacement CrimeSceneGame::placeMap(float mapWidth, float mapHeight, float vw, float vh, float vb,
                                                       float stripWidth, float buttonsTop) {
    // Tries the picture at full size in its preferred place first. If it overlaps the buttons, the
    // top edge or the strip, it is centred in the free area and shrunk as needed, but not
    // enlarged. A 700 by 700 map with 824 of room between heights 168 and 768 gets the scale
    // 600/700, about 0.86, and lands at x 112, y 168.
    const float bottom = buttonsTop, top = vb + vh, room = vw - stripWidth;
    const float x = (room - mapWidth) * 0.5f, y = vb + (vh - mapHeight) * 0.5f + GAME_MAP_PADDING;
    if (mapWidth <= room && y >= bottom && y + mapHeight <= top) return {x, y, 1.0f};
    const float scale = std::min({1.0f, room / mapWidth, (top - bottom) / mapHeight});
    return {(room - mapWidth * scale) * 0.5f, bottom + (top - bottom - mapHeight * scale) * 0.5f, scale};
}

// The strip lays out its slots in its own setSize, which setBounds does not reach.
void CrimeSceneGame::placeStrip() {
    scene->strip->setPosition(getViewportWidth() - ACTIONS_PANEL_WIDTH, getViewportBottomY());
    scene->strip->setSize(ACTIONS_PANEL_WIDTH, getViewportHeight());
}

void CrimeSceneGame::screenResized(int32_t, int32_t) {
    // A resize can arrive before the scene is built; gameLoaded then lays it out with the current
    // size anyway.
    if (scene->contentGroup) setUpSizeAndPositionOfComponents();
}

void CrimeSceneGame::setScrollableLayoutFocus() {
    if (scene->strip) scene->strip->setScrollFocus();
}

// ---- the sound screen ----------------------------------------------------------------------

void CrimeSceneGame::preparePlaySoundScreen(bool fadeIn) {
    Ref<ruv::g2d::TextureRegion> card = getScreenTextureRegion(EMPTY_CARD);
    // The sounds are listed in the order of the solution, the same order checkAction later expects
    // in the strip.
    std::vector<Ref<ruv::backend::Music>> musics;
    for (const GameObjectType* type : state->getSolution()) {
        shell::Log::info(getClass(), u"Music: " + type->getSoundPath());
        musics.push_back(getMusic(type->getSoundPath()));
    }
    Ref<ruv::backend::Music> ambience;
    float volume = 1.0f;
    // Only a bonus round with a setting gets background sound; otherwise ambience stays null and
    // the volume 1.
    if (&getCrimeSceneDifficulty() == &CrimeSceneDifficulty::BONUS && state->getBonusSetting()) {
        const BonusSoundsSetting& setting = *state->getBonusSetting();
        shell::Log::info(getClass(), u" Bonus: " + setting.name());
        ambience = getMusic(setting.getSoundPath());
        volume = setting.getVolume();
    }
    playSoundScreen = make<PlaySoundScreen>(
        this, loader::ApplicationAtlasManager::getInstance().getColorTexture(ruv::graphics::Color::BLACK), card,
        std::move(musics), ambience, volume);
    playSoundScreen->setBounds(0, getViewportBottomY(), getViewportWidth(), getViewportHeight());
    playSoundScreen->setName(SOUND_SCREEN);
    if (fadeIn) {
        // Fully transparent before the fade begins, or the screen would show at full strength for
        // a moment.
        playSoundScreen->getColor().a = 0;
        playSoundScreen->addAction(Actions::fadeIn(FADE_DURATION));
    }
    // Added to the stage itself after the content group, so it covers the map, the strip and the
    // buttons.
    getStage()->addActor(playSoundScreen);
}

void CrimeSceneGame::playAllSounds() {
    // Each playback gets a new screen with freshly fetched sounds, built from the solution as it
    // stands now.
    preparePlaySoundScreen(true);
    playSoundScreen->playSounds();
}

void CrimeSceneGame::gameVisible() {
    triggerScenarioStepEvent(EVENT_GAME_READY);
    if (playSoundScreen) playSoundScreen->playSounds();
}

void CrimeSceneGame::setSoundFinishEvent(int32_t index) {
    // The index is appended to the event name, so each sound has an event of its own.
    triggerScenarioStepEvent(EVENT_FINISH_SOUND + ruv::num::toString(index));
}

void CrimeSceneGame::setActionControlledEvent(int32_t actionNumber) {
    triggerScenarioStepEvent(EVENT_ACTION_CONTROLLED + ruv::num::toString(actionNumber));
}

void CrimeSceneGame::disposeBonusMusic() {
    if (bonusAssetsManager && playSoundScreen) playSoundScreen->disposeBonus();
}

// ---- objects on the map and the held object ------------------------------------------------

Ref<GameObject> CrimeSceneGame::createGameObject(const GameObjectType& type) {
    // The place is looked up by level and type. A type without a place on this level is an error,
    // since the round could not be solved without its object.
    const ui::Position* spot = LevelDefinition::getGameObjectsPosition(*state->getUsedLevel(), type);
    if (!spot) throw ruv::StateError(u"No place on the level for " + type.name());
    auto object = make<GameObject>(scene->strip.get(), this, this, type, ACTION_CARD_DRAG_SIZE, *spot);
    // Places are given relative to the map picture, so the picture's own offset within the group
    // is added.
    if (scene->gameMapTexture) object->moveBy(scene->gameMapTexture->getX(), scene->gameMapTexture->getY());
    if (shell::VelmoriaSettings::isRunningOnMobileDevice())
        object->addListener(make<CrimeSceneDragListener>(this, object.get()));
    else
        object->addListener(make<DesktopCrimeSceneDragListener>(this, object.get()));
    return object;
}

// Compares types, not instances: another object of the same type on the map counts as a match.
bool CrimeSceneGame::isObjectInObjectsLayer(const GameObject& object) {
    if (!scene->objectsLayer) return false;
    auto& children = scene->objectsLayer->getChildren();
    for (int32_t i = 0; i < children.size; ++i) {
        auto* onMap = dynamic_cast<GameObject*>(children.get(i).get());
        if (onMap && &onMap->getGameObjectType() == &object.getGameObjectType()) return true;
    }
    return false;
}

void CrimeSceneGame::addGameObject(const Ref<GameObject>& object) {
    // Keeps the rule that a type stands on the map at most once. A null object or a second one of
    // its type is ignored.
    if (!object || isObjectInObjectsLayer(*object)) return;
    scene->objectsLayer->addActor(object);
}

void CrimeSceneGame::removeDuplicateObject(GameObject& object) {
    // Takes the object away only if it is itself a child of the objects layer. One in the
    // highlight layer stays, even if its type is also on the map.
    if (isObjectInObjectsLayer(object) && object.getParent() == scene->objectsLayer.get()) object.remove();
}

void CrimeSceneGame::setHighlightedGameObject(const Ref<GameObject>& object) {
    highlightedGameObject = object;
    // Clearing with null raises no event.
    if (object) triggerScenarioStepEvent(EVENT_HIGHLIGHTED_GO);
}

void CrimeSceneGame::resolveClickOnGameObject(GameObject* object, float x, float y) {
    // Held here because the object changes its parent below and might lose its last reference on
    // the way.
    Ref<GameObject> held(object);
    // The card is centred under the finger: the touch in the layer that takes the object,
    // wherever the map stands and however large it is drawn.
    ruv::math::Vector2 p(x, y);
    // The touch comes in stage coordinates and the card is placed in the layer, so the point is
    // converted first.
    scene->highlightLayer->stageToLocalCoordinates(p);
    scene->highlightLayer->clearChildren();
    scene->highlightLayer->addActor(held);
    // Has to follow the move into the layer: while the object still counted as on the map,
    // setDimmerVisible would refuse to show the layer.
    setDimmerVisible(true);
    setHighlightedGameObject(held);
    // The card now follows the finger, so a resize must not put it back in the middle as it does
    // with an enlarged one.
    enlargedGameObject = nullptr;
    const float half = ACTION_CARD_DRAG_SIZE * 0.5f;
    // Half the card size is taken off so that its centre, not its corner, lies under the finger.
    held->setPosition(p.x - half, p.y - half);
    if (auto* picture = held->getAction()) picture->setPosition(0, 0);
}

void CrimeSceneGame::highlightGameObject(GameObject* object) {
    // An object already enlarged is left alone, so another call does not restart its sound.
    if (!object || object->isHighlighted()) return;
    Ref<GameObject> held(object);
    held->setHighlighted(true);
    if (held->getParent() == scene->objectsLayer.get()) held->remove();
    scene->highlightLayer->addActor(held);
    // Sized before placeEnlarged, which reads the picture's width and height to centre it.
    if (auto* picture = held->getAction()) picture->setBounds(0, 0, ACTION_CARD_EXTRA_LARGE, ACTION_CARD_EXTRA_LARGE);
    placeEnlarged(*held);
    enlargedGameObject = held;
    // Follows the removal from the map for the same count that resolveClickOnGameObject depends
    // on.
    setDimmerVisible(true);
    // The previous sound is stopped and released before its reference is replaced, so two object
    // sounds do not overlap.
    stopHeldSound();
    actualPlayingMusic = getMusic(held->getGameObjectType().getSoundPath());
    if (actualPlayingMusic) actualPlayingMusic->play();
}

void CrimeSceneGame::placeEnlarged(GameObject& object) {
    float width = ACTION_CARD_DRAG_SIZE, height = ACTION_CARD_DRAG_SIZE;
    if (auto* picture = object.getAction()) {
        width = picture->getWidth();
        height = picture->getHeight();
    }
    // Centres the object in the area left of the strip: with a view of 1000, a strip of 200 and a
    // width of 300, x is 500 - 150 - 100 = 250, and the object's middle lies at 400.
    object.setPosition(getViewportWidth() * 0.5f - width * 0.5f - ACTIONS_PANEL_WIDTH * 0.5f,
                       getViewportHeight() * 0.5f - height * 0.5f);
}

void CrimeSceneGame::stopHeldSound() {
    // The pause mark goes with the sound, or a later resume could start a sound that the pause had
    // not stopped.
    heldSoundPaused = false;
    if (!actualPlayingMusic) return;
    // Moved out of the member first, so the game no longer refers to a sound that is about to be
    // released and a second call finds nothing to do.
    Ref<ruv::backend::Music> music = std::move(actualPlayingMusic);
    music->stop();
    music->dispose();
}

void CrimeSceneGame::hideLastTouchedAction() {
    Scene& s = *scene;
    if (s.dimmer) s.dimmer->setVisible(false);
    if (s.highlightLayer) s.highlightLayer->setVisible(false);
    stopHeldSound();
    if (highlightedGameObject && s.objectsLayer) {
        const GameObjectType& type = highlightedGameObject->getGameObjectType();
        // The object is put back only if its type is neither in the strip nor on the map, so
        // dropping it on a slot and then letting go does not double it. A new object is made
        // because the held one may have been moved or enlarged.
        if (!isActionAdded(type.getActionNumber()) && !isObjectInObjectsLayer(*highlightedGameObject))
            s.objectsLayer->addActor(createGameObject(type));
    }
    // Comes after the test above, and empties the layer whether or not anything went back to the
    // map.
    if (s.highlightLayer) s.highlightLayer->clearChildren();
}

bool CrimeSceneGame::isNumberOfObjectsCorrect() {
    const size_t onMap = scene->objectsLayer ? scene->objectsLayer->getChildren().size : 0;
    const size_t inStrip = scene->strip ? scene->strip->getSelectedActions().size() : 0;
    // Equal when every object is on the map or in the strip, that is, when none is in the player's
    // hand. With a solution of 4, two on the map and one in the strip make 3, so one is being
    // held.
    return onMap + inStrip == state->getSolution().size();
}

void CrimeSceneGame::setDimmerVisible(bool visible) {
    // Showing is refused while no object is in hand, since the dimmer would darken the map for
    // nothing; hiding always goes through.
    if (visible && isNumberOfObjectsCorrect()) return;
    scene->dimmer->setVisible(visible);
    scene->highlightLayer->setVisible(visible);
}

bool CrimeSceneGame::isActionAdded(int32_t actionNumber) {
    if (!scene->strip) return false;
    for (const auto& container : scene->strip->getSelectedActions())
        if (container->getAction()->getActionNumber() == actionNumber) return true;
    return false;
}

void CrimeSceneGame::addCardToStrip(const GameObjectType& type, int32_t slot) {
    // Checks neither for a full strip nor for a type already in it; both are left to the caller,
    // unlike in addGameObjectToStrip.
    scene->strip->addSelectedAction(type.getActionTexturePath(), slot, this, type.getActionNumber());
}

void CrimeSceneGame::addGameObjectToStrip(GameObject* object) {
    Scene& s = *scene;
    // With a full strip the object stays where it is.
    if (!object || !s.strip || !s.strip->isNotFull()) return;
    const GameObjectType& type = object->getGameObjectType();
    // The map object would vanish without a card to show for it.
    if (isActionAdded(type.getActionNumber())) return;
    // Keeps the object alive after its removal from the map, because it is still changed below.
    Ref<GameObject> held(object);
    if (held->getParent() == s.objectsLayer.get()) held->remove();
    held->changeToCardDrawable();
    // The number of cards already chosen serves as the slot, so the new card is appended: with two
    // cards it takes slot 2.
    s.strip->addSelectedAction(type.getActionTexturePath(), static_cast<int32_t>(s.strip->getSelectedActions().size()),
                               this, type.getActionNumber());
    setStartButtonEnabled(isStripFull());
}

void CrimeSceneGame::resetHighLightLayer() {
    Scene& s = *scene;
    // An empty layer returns early and leaves the dimmer as it is.
    if (!s.highlightLayer || s.highlightLayer->getChildren().size == 0) return;
    s.highlightLayer->clearChildren();
    setDimmerVisible(false);
}

bool CrimeSceneGame::isStripFull() { return scene->strip && !scene->strip->isNotFull(); }

void CrimeSceneGame::setStartButtonEnabled(bool enabled) {
    if (scene->startButton) scene->startButton->setEnabled(enabled);
}

// ---- checking and the rounds -------------------------------------------------------------------

void CrimeSceneGame::startCheck() {
    Scene& s = *scene;
    // The button state is tested here as well, so a click that still arrives while it is disabled
    // or during a check changes nothing.
    if (sequenceStarted || !s.startButton->isEnabled() || !isStripFull()) return;
    s.startButton->setEnabled(false);
    s.replayButton->setEnabled(false);
    errorsCount = 0;
    selectedActionPosition = 0;
    repeatTaskCount = 0;
    // Marks the previous card as done although there was none, which lets gameAct take the first
    // one.
    actionFinished = true;
    sequenceStarted = true;
    selectedActions = s.strip->getSelectedActions();
    // The cards must stay in place while they are checked, as positions are compared with the
    // solution; rebuildForNextRound gives control back.
    s.strip->disableControl();
    s.strip->getActualPointer()->setVisible(true);
}

void CrimeSceneGame::gameAct(float delta) {
    if (!sequenceStarted) return;
    // Two conditions start the next card: the last one has been checked and enough time has passed
    // since it was started. The time runs on during the card's animation, so after a long
    // animation the next card follows at once.
    if (actionFinished && secondsElapsed > ANIMATION_DURATION) {
        secondsElapsed = 0;
        if (selectedActionPosition < static_cast<int32_t>(selectedActions.size())) {
            // Stays false until checkAction runs in the callback, which keeps a second card from
            // starting meanwhile.
            actionFinished = false;
            const int32_t position = selectedActionPosition;
            // The animation may finish after the game is gone, so the callback holds it weakly.
            ruv::WeakRef<CrimeSceneGame> self(this);
            scene->strip->displayProcessedActions(position, false, [self, position] {
                if (auto game = self.lock()) game->checkAction(position);
            });
        } else {
            // Reached once the last card is done. Both buttons stay disabled until the next round
            // is built, so no second check can begin in between.
            sequenceStarted = false;
            selectedActionPosition = 0;
        }
    } else {
        secondsElapsed += delta;
    }
}

void CrimeSceneGame::checkAction(int32_t position) {
    // Ignores a callback that arrives after the check was ended or the cards were replaced.
    if (!sequenceStarted || position >= static_cast<int32_t>(selectedActions.size())) return;
    ui::actionwidget::Action* card = selectedActions[static_cast<size_t>(position)]->getAction();
    const auto& solution = state->getSolution();
    // A card is right only with the expected number at the same position; a position beyond the
    // solution counts as wrong.
    const bool right = position < static_cast<int32_t>(solution.size()) &&
                       card->getActionNumber() == solution[static_cast<size_t>(position)]->getActionNumber();
    if (right) {
        card->addAction(Actions::color(ruv::graphics::Color::GREEN));
        // Adds up over all rounds for the score, while errorsCount covers just the current round.
        ++correctSounds;
    } else {
        card->addAction(Actions::color(ruv::graphics::Color::FIREBRICK));
        ++errorsCount;
    }
    setActionControlledEvent(card->getActionNumber());
    // The comparison must be finished by now, because this call may replace the solution.
    if (position == static_cast<int32_t>(selectedActions.size()) - 1) restartGameForNextRound();
    ++selectedActionPosition;
    actionFinished = true;
}

void CrimeSceneGame::restartGameForNextRound() {
    // Remembered before the count changes, since rebuildForNextRound must remove as many cards as
    // the old round had.
    formerNumberOfGameObjects = actualNumberOfGameObjects;
    const int32_t start = getCrimeSceneDifficulty().getNumberOfObjects();
    if (errorsCount == 0) {
        wrongRounds = 0;
        ++actualNumberOfGameObjects;
    } else {
        ++wrongRounds;
        // The starting count is the lower limit: from 3, a round without errors gives 4, a wrong
        // one returns to 3, and another wrong one stays at 3.
        if (actualNumberOfGameObjects > start) --actualNumberOfGameObjects;
    }
    // Stored before the level is raised and the counters are reset, so it gives the rounds
    // finished, including this one.
    setGameScore(FINISHED_ROUNDS, level);
    setGameScore(SCORE_KEY_COUNT, correctSounds);
    // Wrong rounds count only in a row, because a round without errors sets them back to 0.
    if (level >= MAX_ROUNDS || wrongRounds >= MAX_WRONG_ROUNDS) {
        gameComplete();
        errorsCount = 0;
        wrongRounds = 0;
        correctSounds = 0;
        level = 1;
        setHighlightedGameObject(nullptr);
        return;
    }
    ++level;
    // The new solution is set at once, while the old cards are still on screen, because its sounds
    // are played before the scene is rebuilt.
    state->setSolution(getGameDifficulty(), level, actualNumberOfGameObjects);
    scheduleNextRound();
}

void CrimeSceneGame::scheduleNextRound() {
    stopRoundTimer();
    // Steps still queued from an earlier schedule carry a smaller token and are dropped when they
    // run.
    const uint64_t token = ++generation;
    std::shared_ptr<BonusAssetsManager> bonus = bonusAssetsManager;
    // The path is read here, so the thread does not have to touch the game's state.
    const String atlas = bonus ? getGameDifficultyAtlasPath(state->getUsedLevel()->getDifficulty()) : String();
    ruv::WeakRef<CrimeSceneGame> self(this);
    // Each step hands its work to the main thread, where the token is checked.
    auto onMain = [self, token](void (CrimeSceneGame::*step)()) {
        postToMain([self, token, step] {
            auto game = self.lock();
            if (game && game->generation.load() == token) ((*game).*step)();
        });
    };
    roundTimer = make<ruv::Thread>(
        [self, token, bonus, atlas, onMain] {
            std::mutex m;
            std::condition_variable_any cv;
            std::unique_lock lock(m);
            const int64_t began = ruv::utils::TimeUtils::nanoTime();
            // Time on the engine's clock (a test's fake one too), polled in short waits.
            auto waitUntil = [&](int64_t millis) {
                while (ruv::utils::TimeUtils::nanoTime() - began < ruv::utils::TimeUtils::millisToNanos(millis))
                    ruv::Thread::waitFor(cv, lock, 5);
            };
            try {
                waitUntil(ANIMATION_DELAY);
                onMain(&CrimeSceneGame::playNextSequence);
                waitUntil(ANIMATION_DELAY * ANIMATION_DELAY_MULTIPLIER);
                // Loading happens on this thread so the main thread can go on drawing, and before
                // the rebuild is posted, as the rebuild looks up pictures in this atlas.
                if (bonus) bonus->loadAtlas(atlas);
                onMain(&CrimeSceneGame::rebuildForNextRound);
            } catch (const ruv::InterruptedError&) {
                // The game ended: nothing more to do.
            } catch (...) {
                // The exception is captured inside the handler, because it has to outlive it to be
                // reported on the main thread.
                std::exception_ptr failure = std::current_exception();
                postToMain([self, token, failure] {
                    auto game = self.lock();
                    if (!game || game->generation.load() != token) return;
                    shell::Log::err(game->getClass(), u"The next round cannot be prepared", failure);
                    game->performScreenLoadingFailed(failure);
                });
            }
        },
        u"crime scene rounds");
    roundTimer->start();
}

void CrimeSceneGame::stopRoundTimer() {
    if (!roundTimer) return;
    // The interrupt ends a wait early and the join makes sure that no loading is still going on.
    // Steps already posted are not withdrawn; the generation counter or the weak reference stops
    // those.
    roundTimer->interrupt();
    roundTimer->join();
    roundTimer = nullptr;
}

void CrimeSceneGame::playNextSequence() { playAllSounds(); }

void CrimeSceneGame::rebuildForNextRound() {
    Scene& s = *scene;
    // Counts down from the last slot, so a removal does not shift the cards still to be removed:
    // with four cards it goes 3, 2, 1, 0.
    for (int32_t i = formerNumberOfGameObjects - 1; i >= 0; --i) s.strip->removeAction(i);
    s.strip->setMaximumActionsCount(actualNumberOfGameObjects);
    sequenceStarted = false;
    actionFinished = false;
    s.strip->getActualPointer()->setVisible(false);
    s.strip->enableControl();
    // Emptied before refilling, because addGameObject would skip any type left over from the old
    // round.
    s.objectsLayer->clearChildren();
    s.highlightLayer->clearChildren();
    fillObjectsLayer();
    // Without this, a later hideLastTouchedAction could put an object of the old round on the new
    // map.
    setHighlightedGameObject(nullptr);
    setUpGameMap();
    // The start button is not enabled here; it waits for a full strip.
    if (getReplayCountLeft() > 0) s.replayButton->setEnabled(true);
}

void CrimeSceneGame::replay() {
    if (getReplayCountLeft() <= 0 || sequenceStarted || !scene->replayButton->isEnabled()) return;
    // A held object returns to the map and its sound stops before the sequence begins to play.
    hideLastTouchedAction();
    playAllSounds();
    ++repeatTaskCount;
    setGameScore(REPLAY_COUNT, repeatTaskCount);
    // Tested after the count was raised, so the last permitted replay disables the button straight
    // away.
    if (getReplayCountLeft() == 0) scene->replayButton->setEnabled(false);
}

// ---- pause, end, result ----------------------------------------------------------------------

void CrimeSceneGame::gamePaused(State&) {
    if (playSoundScreen && playSoundScreen->isSequencePlaying()) playSoundScreen->pauseBonus();
    // A second pause call before the resume must not forget what the first one stopped.
    if (actualPlayingMusic && actualPlayingMusic->isPlaying()) {
        actualPlayingMusic->pause();
        heldSoundPaused = true;
    }
}

void CrimeSceneGame::gameResumed() {
    if (playSoundScreen && playSoundScreen->isSequencePlaying()) playSoundScreen->resumeBonus();
    // Only a sound the pause stopped goes on; one that had ended stays silent.
    const bool paused = std::exchange(heldSoundPaused, false);
    if (paused && actualPlayingMusic && !completed) actualPlayingMusic->play();
}

void CrimeSceneGame::gameComplete() {
    if (completed) return;
    // Set before the base call, so a repeated or nested call returns at the guard above.
    completed = true;
    stopHeldSound();
    AbstractVelmoriaGame::gameComplete();
}

void CrimeSceneGame::gameEnd() {
    // Raised first, so steps already posted do nothing when they run on the ending game.
    ++generation;
    stopRoundTimer();
    stopHeldSound();
    // A sequence cut short: its sounds not yet played are released here.
    if (playSoundScreen && playSoundScreen->isSequencePlaying()) {
        playSoundScreen->pauseBonus();
        playSoundScreen->disposeBonus();
        const auto& musics = playSoundScreen->getMusicList();
        // Starts at the number of sounds already finished: with five sounds and two finished,
        // numbers 2, 3 and 4 are stopped and released.
        for (size_t i = static_cast<size_t>(playSoundScreen->getFinishSounds()); i < musics.size(); ++i)
            if (musics[i]) {
                musics[i]->stop();
                musics[i]->dispose();
            }
    }
    // The round thread, which may have been loading into this manager, has been joined above.
    if (bonusAssetsManager) bonusAssetsManager->clearData();
    if (auto* stage = AbstractVelmoriaGame::getStage()) stage->clear();
    AbstractVelmoriaGame::gameEnd();
}

void CrimeSceneGame::gameDisposed() {
    // Repeats the stop from gameEnd, so disposal does not depend on it having run; without a
    // thread, stopRoundTimer returns at once.
    ++generation;
    stopRoundTimer();
    if (bonusAssetsManager) bonusAssetsManager->disposeData();
    // Cleared after the join and the release, so getScreenTextureRegion no longer looks into a
    // disposed manager.
    bonusAssetsManager = nullptr;
    AbstractVelmoriaGame::gameDisposed();
}

// Adds no names: the sounds depend on the solution and are fetched by preparePlaySoundScreen.
void CrimeSceneGame::prepareGameSoundAssetNames(std::vector<String>&) {}

Ref<ruv::g2d::TextureRegion> CrimeSceneGame::getScreenTextureRegion(const String& regionName,
                                                                   std::optional<int32_t> index, bool logError) {
    // Looks in the bonus atlas first, then in the atlas of the current level, then in the base
    // class. A miss in the first two is normal, so only the last lookup receives logError.
    if (bonusAssetsManager && bonusAssetsManager->containsRegion(regionName))
        if (auto region = bonusAssetsManager->getTextureRegion(regionName)) return region;
    if (state && state->getUsedLevel())
        if (auto region = getTextureRegionForAtlas(getGameDifficultyAtlasPath(state->getUsedLevel()->getDifficulty()),
                                                   regionName, index, false))
            return region;
    return AbstractVelmoriaGame::getScreenTextureRegion(regionName, index, logError);
}

String CrimeSceneGame::getTextKeyForGameResult(const GameResult* result) {
    const ResultMapping* row = ResultMapping::getResultMappingForGameResult(result);
    // A result without a row in the mapping gives an empty string instead of an error.
    return row ? row->getTextKey() : String();
}

String CrimeSceneGame::getSoundNameForGameResult(const GameResult* result) {
    const ResultMapping* row = ResultMapping::getResultMappingForGameResult(result);
    return row ? row->getSoundName() : String();
}

std::vector<AbstractVelmoriaGame::SummaryMessage> CrimeSceneGame::getSummaryMessageForGameResult(
    const model::Game& game) {
    Ref<model::GameScore> score = game.getGameScore(SCORE_KEY_COUNT);
    // The stored score takes precedence, because restartGameForNextRound resets the live counter
    // when the game completes.
    const String count = score ? score->getValue() : ruv::num::toString(correctSounds);
    // With 7 correct sounds and a start of 3 objects the count reads 7 / 18.
    return {SummaryMessage(SummaryImage::STATS,
                           getFormattedText(RESULT_SCORE_COUNT, count + u" / " + ruv::num::toString(getMaxScore())))};
}

void CrimeSceneGame::preparePreloaderContent(float, float, const Ref<ruv::Object>& object,
                                             ruv::utils::Array<Ref<ruv::Object>>& components) {
    using PC = framework::PreloaderContent;
    shell::PreloaderAssetsManager* assets = shell::PreloaderAssetsManager::from(object);
    // Without the preloader's assets no content is added.
    if (!assets) return;
    components.add(PC::row(
        PC::animation(*assets, PRELOADER_ANIM_1_IMAGE, PRELOADER_ANIM_1_FRAMES, PRELOADER_ANIM_1_FRAME_DURATION),
        PC::text(assets->getText(PRELOADER_TEXT_KEY_1)), PC::PICTURE_COLUMN, PC::TEXT_COLUMN, PC::ROW_HEIGHT));
    components.add(PC::space());
    // The second row swaps text and picture, and its text differs because the controls do.
    const bool mobile = shell::VelmoriaSettings::isRunningOnMobileDevice();
    components.add(PC::row(
        PC::text(assets->getText(mobile ? PRELOADER_TEXT_KEY_2 : PRELOADER_TEXT_KEY_2_DESKTOP)),
        PC::animation(*assets, PRELOADER_ANIM_2_IMAGE, PRELOADER_ANIM_2_FRAMES, PRELOADER_ANIM_2_FRAME_DURATION),
        PC::TEXT_COLUMN, PC::PICTURE_COLUMN, PC::ROW_HEIGHT));
}

void registerCrimeSceneClasses() {
    static std::once_flag once;
    // Repeated calls, from other threads too, register the classes a single time. The general game
    // classes go first, since the definition below names one as its base.
    std::call_once(once, [] {
        framework::registerGameClasses();
        ruv::utils::reflect::define<CrimeSceneGame>(u"cz.pelnor.velmoria.game.games.crime_scene.CrimeSceneGame")
            .base<AbstractVelmoriaGame>();
        shell::Utility::registerScreen<CrimeSceneGame>();
    });
}

}  // namespace velmoria::crime_scene
