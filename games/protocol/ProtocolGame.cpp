/*
 * Runs the protocol game: the player places objects in a room to match a written text, and the
 * round button checks the placement. prepareGameData builds the state on the loader thread,
 * gameLoaded puts the scene on the stage, and createGameObjects deals out each round's objects.
 * The round button starts a check that gameAct steps through one object at a time; startNextRound
 * then stores the scores and either ends the game or fades to roundChange. The flags
 * controlPosition, actionColorFinished and buttonNextRound decide which of these steps may run.
 */
#include "games/protocol/ProtocolGame.h"

#include "games/protocol/ProtocolModule.h"
#include "games/protocol/ProtocolPlacement.h"
#include "games/protocol/ProtocolPreloader.h"
#include "games/protocol/model/gameprotocol/CardsWidget.h"
#include "games/protocol/model/gameprotocol/ClickMapHandOff.h"
#include "games/protocol/model/gameprotocol/ObjectsController.h"
#include "games/protocol/model/gameprotocol/OutLineGroup.h"
#include "games/protocol/model/gameprotocol/ProtocolGameState.h"
#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"
#include "games/protocol/model/gameprotocol/Shuffle.h"
#include "games/protocol/model/gameprotocol/generators/ProtocolGenerator.h"
#include "app/framework/random/VelmoriaRandom.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAssetManagers.h"
#include "app/model/Game.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/Log.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "app/ui/drag/Touch.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/data/I18NBundle.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureData.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/Touchable.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Image.h"
#include "engine/utils/Align.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/reflect/Define.h"

#include <mutex>

namespace velmoria::games::protocol {

using framework::AbstractVelmoriaGame;
using gameobjects::GameObject;
using gameobjects::GameObjectType;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::scene2d::actions::Actions;

namespace {

// One row per star count. Rows are matched by the address of the result constant, so their order
// does not matter for the lookup.
const ProtocolGame::ResultMapping RESULT_MAPPINGS[] = {
    {&AbstractVelmoriaGame::GameResult::NO_STAR, assets::RESULT_TEXTS[0], assets::RESULT_SOUNDS[0]},
    {&AbstractVelmoriaGame::GameResult::ONE_STAR, assets::RESULT_TEXTS[1], assets::RESULT_SOUNDS[1]},
    {&AbstractVelmoriaGame::GameResult::TWO_STAR, assets::RESULT_TEXTS[2], assets::RESULT_SOUNDS[2]},
    {&AbstractVelmoriaGame::GameResult::THREE_STAR, assets::RESULT_TEXTS[3], assets::RESULT_SOUNDS[3]},
};

// Wraps a function as an action, so that in a sequence it runs only when the actions before it
// have finished.
Ref<ruv::scene2d::Action> run(std::function<void()> fn) { return Actions::run(ruv::backend::Runnable::of(std::move(fn))); }

// The framework keeps the round state as the screen's data.
class StateData : public ruv::Object {
public:
    // Sole owner of the round state. The scene keeps a plain pointer to the same object, which
    // stays valid as long as this holder does.
    explicit StateData(std::unique_ptr<ProtocolGameState> state) : state(std::move(state)) {}
    std::unique_ptr<ProtocolGameState> state;
};

}  // namespace

// The words of the protocol come from the screen's bundle, loaded here for the loader
// thread, which writes round 1 before the screen's own bundle is certain to be there.
class ProtocolGame::TextLookup : public BundleTextLookup {
public:
    using BundleTextLookup::BundleTextLookup;
};

// The actors and listeners the game needs to reach after building the stage. The structure exists
// from construction on, but its members stay empty until loading fills them.
struct ProtocolGame::Scene {
    Ref<ui::VelmoriaLabel> protocolLabel;
    Ref<ruv::ui::Image> dimmerScreen, protocolBackground, cardsWidgetBackground;
    Ref<ui::GameImageVelmoriaButton> roundButton;
    Ref<ruv::scene2d::EventListener> stageListener;
    // The verdicts shown so far this round, in the round's order: the colouring reads them.
    std::vector<std::pair<const GameObjectType*, bool>> shown;
    // Not owned. It is null until prepareGameData succeeds, which is why the summary checks it.
    ProtocolGameState* state = nullptr;
};

// Connects the placement logic to the screen, so that the logic can ask for pictures, sizes,
// labels and events without knowing the game class.
class ProtocolGame::Placement : public ProtocolPlacement {
public:
    Placement(ProtocolGame& game, const GameDifficulty& difficulty)
        : ProtocolPlacement(difficulty, RoomGroup::isItestBuild()), game_(&game) {}
    Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const String& name) override {
        return game_->getScreenTextureRegion(name);
    }
    ProtocolViewport getProtocolViewport() const override {
        ProtocolGame& g = *game_;
        // Read from the screen on each call and not stored, so a layout after a resize works with
        // the new sizes.
        return {g.getViewportLeftX(), g.getViewportBottomY(), g.getViewportTopY(), g.getViewportWidth(),
                g.getViewportHeight(), g.getSceneInnerBottomY(), g.getSceneInnerHeight(),
                ui::ComponentScaleUtil::isUnderThreshold()};
    }
    void triggerProtocolEvent(const String& step) override { game_->triggerScenarioStepEvent(step); }
    Ref<ruv::ui::Label> createCardLabel(const String& text) override {
        auto label = make<ui::VelmoriaLabel>(
            text, ui::VelmoriaLabel::VelmoriaLabelStyle(loader::ApplicationFontManager::FontType::BOLD_18,
                                                        ruv::graphics::Color(0, 0, 0, 1)));
        label->setAlignment(ruv::utils::Align::bottom | ruv::utils::Align::center);
        label->setWrap(true);
        return label;
    }
    void onRoundButtonEnabled(bool enabled) override {
        // The placement can report before gameLoaded has made the button; such a call is dropped.
        if (game_->scene && game_->scene->roundButton) game_->scene->roundButton->setEnabled(enabled);
    }

private:
    ProtocolGame* game_;
};


namespace {
class RoundButtonListener : public ruv::scene2d::utils::ClickListener {
public:
    explicit RoundButtonListener(ProtocolGame* game) : game_(game) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override { game_->roundButtonClicked(); }

private:
    ProtocolGame* game_;
};

// After the usual click handling: a tap anywhere shrinks an enlarged card.
class StageClickListener : public ruv::scene2d::utils::ClickListener {
public:
    explicit StageClickListener(ProtocolPlacement* placement) : placement_(placement) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override {
        GameObject* o = placement_->getDraggedObject();
        // A card that is already changing size is left alone, so a second tap cannot start another
        // scaling on top of the first.
        if (!o || !o->isBiggerScale() || o->isScaling()) return;
        placement_->setDragDisable(true);
        o->scaleCard();
    }

private:
    ProtocolPlacement* placement_;
};
}  // namespace

ProtocolGame::ProtocolGame() : scene(std::make_unique<Scene>()) {}
// Defined here because unique_ptr needs the complete Scene type to delete it.
ProtocolGame::~ProtocolGame() = default;

const ProtocolGame::ResultMapping* ProtocolGame::getResultTextMappingForGameResult(const GameResult* result) {
    for (const auto& row : RESULT_MAPPINGS)
        if (row.gameResult == result) return &row;
    // An unknown or null result has no row. The text and sound getters turn that into an empty
    // string.
    return nullptr;
}

ProtocolGameState* ProtocolGame::getProtocolGameState() const { return scene->state; }
ProtocolPlacement& ProtocolGame::getPlacement() const { return *placement; }
const Ref<ui::GameImageVelmoriaButton>& ProtocolGame::getRoundButton() const { return scene->roundButton; }
const Ref<ui::VelmoriaLabel>& ProtocolGame::getProtocolLabel() const { return scene->protocolLabel; }

// Round and pause times are all taken from this one clock, so their differences can be subtracted
// from each other.
int64_t ProtocolGame::now() const { return ui::Touch::now(); }

// For the difficulty named EASY the name ends in "excluded/clickmap_easy.png".
String ProtocolGame::getClickMapName() {
    return getScreenAssetsPath() + assets::CLICK_MAP_PREFIX + getGameDifficulty().name().toLowerCase() +
           assets::CLICK_MAP_SUFFIX;
}

// ---- loading ------------------------------------------------------------------------

Ref<ruv::Object> ProtocolGame::prepareGameData(State&) {
    // The scores are set to zero before anything can fail or finish, so each key exists even if
    // the game is left during the first round.
    setGameScore(assets::SCORE_ROUNDS, int32_t{0});
    setGameScore(assets::SCORE_OBJECTS_CONTROLLED, int32_t{0});
    setGameScore(assets::SCORE_ROUNDS_MISTAKE, int32_t{0});
    setGameScore(assets::SCORE_FINISHED_ROUNDS, int32_t{0});
    const GameDifficulty& difficulty = getGameDifficulty();
    // One generator serves both the creation of the state and the later shuffles. Adding or
    // removing a draw anywhere changes everything drawn after it for the same seed.
    random = make<framework::VelmoriaRandom>(getRandomSeed());
    using LocaleDefinition = shell::VelmoriaSettings::LocaleDefinition;
    const auto settings = shell::VelmoriaSettings::getInstance();
    const std::optional<ruv::data::Locale> locale = settings ? settings->getLocale() : std::nullopt;
    // Without settings or a chosen locale the bundle is opened in Czech.
    textLookup = std::make_unique<TextLookup>(ruv::data::I18NBundle::createBundle(
        *ruv::backend::Ruv::files->internal(getTextBundlePath()), locale.value_or(ruv::data::Locale(u"cs", u"CZ"))));
    // "The system's language" writes in the language the system gives, like the bundle.
    const LocaleDefinition* row = settings ? settings->getLocaleDefinition() : nullptr;
    // A missing row or the SYSTEM row is replaced by a concrete one, since the state needs an
    // actual language to write in. Without settings that is Czech, the same fallback as for the
    // bundle.
    if (!row || row == &LocaleDefinition::SYSTEM) row = settings ? &settings->getSystemLocale() : &LocaleDefinition::cs_CZ;
    auto data = make<StateData>(
        ProtocolGameState::ProtocolGameStateFactory::createInstance(difficulty, *random, *textLookup, *row));

    // The click map loads on the main thread while this thread waits, with a limit; a
    // failed load fails the preparation instead of leaving it waiting.
    const String name = getClickMapName();
    // Shared by both threads, because either may finish first: the waiting side can give up while
    // the posted task is still in the queue.
    auto handOff = std::make_shared<ClickMapHandOff<ClickMap>>();
    // Keeps the game alive until the posted task has run or been dropped.
    Ref<ProtocolGame> self(this);
    ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([self, handOff, name] {
        // Too late: the load already failed, and nothing would dispose what this makes.
        if (!handOff->begin()) return;
        try {
            // A repeated preparation would otherwise lose the earlier manager without disposing of
            // it.
            if (self->textureManager) self->textureManager->dispose();
            self->textureManager = make<loader::VelmoriaTextureManager>(loader::AssetsStorageType::EXTERNAL);
            self->textureManager->loadTexture(name);
            self->textureManager->finishLoading();
            Ref<ruv::graphics::Texture> texture = self->textureManager->getTexture(name);
            if (!texture) throw ruv::StateError(u"No click map: " + name);
            const auto& textureData = texture->getTextureData();
            if (!textureData->isPrepared()) textureData->prepare();
            const shell::Utility::ColorMap columns = shell::Utility::createColorMap(texture);
            ClickMap map;
            map.width = texture->getWidth();
            map.height = texture->getHeight();
            map.pixels.resize(static_cast<size_t>(map.width) * static_cast<size_t>(map.height));
            // The colour map is indexed by column, then row, while the click map stores whole rows
            // one after another. In a map 4 wide, the pixel at x = 1, y = 2 goes to index 2 * 4 +
            // 1 = 9.
            for (int32_t x = 0; x < map.width; ++x)
                for (int32_t y = 0; y < map.height; ++y)
                    map.pixels[static_cast<size_t>(y) * map.width + x] = static_cast<uint32_t>(columns[x][y]);
            handOff->deliver(std::move(map));
        } catch (...) {
            // No exception may escape into the main loop. It is handed to the waiting thread,
            // where await brings it out.
            handOff->fail(std::current_exception());
        }
    }));
    ClickMap map;
    try {
        map = handOff->await(clickMapWait);
    } catch (...) {
        shell::Log::err(getClass(), u"Error while waiting to texture loader!", std::current_exception());
        throw;
    }
    // Made only after the click map has arrived, so a failed load leaves no placement behind.
    // Later callbacks test placement for this reason.
    placement = std::make_unique<Placement>(*this, difficulty);
    placement->setClickMap(std::move(map));
    scene->state = data->state.get();
    // This reference keeps the state alive for the plain pointer set just before.
    stateHolder = data;
    return data;
}

void ProtocolGame::gameLoaded(const State&) {
    ProtocolGameState& state = *scene->state;
    ruv::scene2d::Stage& stage = *getStage();
    // The room stands while the child thinks (the outlines are pictures of their own):
    // drawn once and reused, patched where a dragged object moves.
    stage.getRoot()->setCached(true);
    // Creates the room's actors, so it must come before any placement getter is used for adding
    // them to the stage.
    placement->createScene(getScreenTextureRegion(state.getRoomBackground()));
    stage.addActor(placement->getBackground());

    scene->protocolBackground = make<ruv::ui::Image>(getScreenTextureRegion(assets::RULE_BACKGROUND));
    scene->protocolLabel = make<ui::VelmoriaLabel>(
        String(u""), ui::VelmoriaLabel::VelmoriaLabelStyle(loader::ApplicationFontManager::FontType::REGULAR_18,
                                                          ruv::graphics::Color::GRAY),
        true);
    scene->protocolLabel->setAlignment(ruv::utils::Align::center);
    scene->protocolLabel->setWrap(true);
    addProtocolText();
    scene->cardsWidgetBackground = make<ruv::ui::Image>(getScreenTextureRegion(assets::CARDS_WIDGET_BACKGROUND));

    auto icon = make<ruv::ui::Image>(
        loader::ApplicationInternalTextureManager::getInstance().getTexture(assets::ROUND_BUTTON_ICON));
    scene->roundButton = make<ui::GameImageVelmoriaButton>(getText(assets::COMPLETE_BUTTON_TEXT), icon);
    scene->roundButton->setButtonSize(ProtocolPlacement::BUTTON_WIDTH, ProtocolPlacement::BUTTON_HEIGHT);
    scene->roundButton->onlyOnClick(true);
    scene->roundButton->setEnabled(false);
    scene->roundButton->setName(assets::ROUND_BUTTON);
    scene->roundButton->setInputListener(make<RoundButtonListener>(this));

    scene->dimmerScreen = make<ruv::ui::Image>(
        loader::ApplicationAtlasManager::getInstance().getColorTextureRegion(ruv::graphics::Color(0, 0, 0, 1)));
    scene->dimmerScreen->setVisible(false);

    // Actors are drawn in the order they are added. The dimmer comes after the room, the cards and
    // the button so that its fade covers them.
    stage.addActor(scene->protocolBackground);
    stage.addActor(scene->cardsWidgetBackground);
    stage.addActor(scene->protocolLabel);
    stage.addActor(placement->getRoomGroupRef());
    stage.addActor(placement->getOutLineGroup());
    stage.addActor(placement->getCardsWidget());
    stage.addActor(scene->roundButton);
    stage.addActor(scene->dimmerScreen);

    // Both arguments are ignored; the call is here to give the new actors their first bounds. It
    // comes before the furniture and objects are set up, so they start from a room that already
    // has its size.
    screenResized(0, 0);
    placement->initFurniture(state.getFurniture());
    createGameObjects();

    // Added last, so a dragged object is drawn above everything else, the dimmer included.
    stage.addActor(placement->getDraggedLayout());
    scene->stageListener = make<StageClickListener>(placement.get());
    stage.addListener(scene->stageListener);
    roundTime = now();
    buttonNextRound = false;
}

void ProtocolGame::screenResized(int32_t, int32_t) {
    // A resize may arrive before the scene exists. There is nothing to lay out then, and
    // gameLoaded makes its own call later.
    if (!placement || !placement->getRoomGroupRef()) return;
    placement->setComponentsPositionAndSize();
    auto apply = [](ruv::scene2d::Actor* a, const ProtocolPlacement::Bounds& b) {
        if (a) a->setBounds(b.x, b.y, b.width, b.height);
    };
    apply(scene->protocolBackground.get(), placement->getProtocolBackgroundBounds());
    apply(scene->protocolLabel.get(), placement->getProtocolLabelBounds());
    apply(scene->cardsWidgetBackground.get(), placement->getCardsBackgroundBounds());
    apply(scene->dimmerScreen.get(), placement->getDimmerBounds());
    if (scene->roundButton) {
        const auto& b = placement->getRoundButtonBounds();
        // The button is sized through its own method, not through setBounds like the plain actors.
        scene->roundButton->setButtonBounds(b.x, b.y, b.width, b.height);
    }
}

void ProtocolGame::addProtocolText() {
    const String& text = scene->state->getProtocolText();
    shell::Log::info(getClass(), text);
    scene->protocolLabel->setText(text);
    // The verdicts belong to the text they colour, so a new text starts with none.
    scene->shown.clear();
}

// Builds the round's objects in the protocol's order, then shuffles a separate list of their types
// to deal them out. The first shuffled type is fixed in the room as a starting point and the rest
// become cards: with four objects, one is placed and three are left for the player. It must run
// after setNewRound, because it takes the controller and the card texts from the current
// generator.
void ProtocolGame::createGameObjects() {
    ProtocolGameState& state = *scene->state;
    ProtocolGenerator& generator = state.getProtocolGenerator();
    placement->setRoundController(&generator.getController(), &generator.getPositionCounter());
    auto& objects = placement->getObjects();
    // Entries left from an earlier round would be found by type, so the container is emptied
    // before it is filled.
    objects.clear();
    for (const GameObjectType* type : state.getProtocolObjectTypes())
        objects.emplace_back(type, make<GameObject>(*type, *placement, generator.getObjectCardText(*textLookup, *type), true));
    std::vector<const GameObjectType*> keys;
    for (const auto& entry : objects) keys.push_back(entry.first);
    // Only the keys are shuffled. The objects keep the protocol's order, and the draw comes from
    // the game's seeded generator.
    shuffleList(keys, *random);
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i == 0) {
            const auto* pairs = generator.getController().getPositionDescriptionByGameObjectType(*keys[0]);
            // A type without a recorded description is still fixed, but with an empty list of
            // positions.
            placement->fixObjectPosition(*keys[0], pairs ? *pairs : std::vector<PositionPair>{});
            continue;
        }
        Ref<GameObject> o(placement->findObject(*keys[i]));
        o->setInRoom(false);
        o->setName(assets::OBJECT_PREFIX + keys[i]->name());
        placement->addGameObjectToMenu(o);
    }
}

// ---- the check --------------------------------------------------------------------------

void ProtocolGame::roundButtonClicked() {
    // The first press of a round checks it, and a later one skips the rest of the display. After
    // the skip controlPosition is false while buttonNextRound is still true, so further presses
    // during the fade match neither branch and do nothing.
    ProtocolGameState& state = *scene->state;
    auto& objects = placement->getObjects();
    if (!buttonNextRound) {
        gameFinished();
        // Touch is switched off before the check, so no object can be moved while its verdict is
        // worked out and shown.
        placement->getRoomGroup().setTouchable(ruv::scene2d::Touchable::disabled);
        placement->setFinishButtonEnable(false);
        std::vector<gameobjects::CheckedGameObject> checked;
        checked.reserve(objects.size());
        ObjectsController::Objects view;
        for (const GameObjectType* type : state.getProtocolObjectTypes()) {
            checked.emplace_back(*placement->findObject(*type));
        }
        // Pointers into checked are taken only once it is complete, when no further insertion can
        // move its elements. Both lists are local, so the view must not be kept beyond this call.
        for (size_t i = 0; i < checked.size(); ++i) view.emplace_back(state.getProtocolObjectTypes()[i], &checked[i]);
        state.getProtocolGenerator().getController().controlPositions(view);
        // Every verdict counts now, whatever the display shows later.
        mistakeInRound = state.addVerdicts(view);
        enableControl(true);
    } else if (controlPosition) {
        const auto& types = state.getProtocolObjectTypes();
        // Stops the colouring in progress, so its callback does not carry on with a check that is
        // being ended.
        if (objectControlIndex <= static_cast<int32_t>(types.size()) - 1)
            placement->findObject(*types[static_cast<size_t>(objectControlIndex)])->clearActions();
        startNextRound();
    }
}

// Resets the stepper for both directions. Switching it on sets actionColorFinished too, which lets
// gameAct start with object 0 once the first wait is over; switching it off makes gameAct and late
// callbacks return at once.
void ProtocolGame::enableControl(bool on) {
    controlPosition = on;
    secondsElapsed = 0;
    actionColorFinished = on;
    objectControlIndex = 0;
}

void ProtocolGame::gameFinished() {
    // Rounds are counted from 1 in the key: with no round played yet the time goes under
    // "1_round_time". Time spent paused is taken out.
    setGameScore(ruv::num::toString(scene->state->getPlayedRound() + 1) + assets::SCORE_ROUND_TIME_SUFFIX,
                 int64_t{now() - roundTime - sumPauseTime});
}

// Advances the check frame by frame. An object is started when the previous colouring has reported
// back and more than ANIMATION_DURATION has passed since that one started; until both hold, time
// just adds up.
void ProtocolGame::gameAct(float delta) {
    if (!controlPosition) return;
    const int32_t count = static_cast<int32_t>(scene->state->getProtocolObjectTypes().size());
    if (actionColorFinished && secondsElapsed > ANIMATION_DURATION) {
        const int32_t n = objectControlIndex;
        secondsElapsed = 0;
        actionColorFinished = false;
        // The last object gets its own delay, which is the time left before the next round begins
        // by itself.
        controlObjectAction(n, n < count - 1 ? COLOR_CHANGE_DELAY : NEXT_ROUND_DELAY);
    } else {
        secondsElapsed += delta;
    }
}

void ProtocolGame::controlObjectAction(int32_t n, float delay) {
    const GameObjectType& type = *scene->state->getProtocolObjectTypes()[static_cast<size_t>(n)];
    GameObject& object = *placement->findObject(type);
    // Recorded before the text is coloured, so this object's words change together with the
    // object.
    scene->shown.emplace_back(&type, object.isCorrect());
    changeProtocolTextColor();
    object.setControlColorAction(delay, [this] { controlContinuation(); });
}

// Runs after each object's colouring. With four objects, the callback for index 2 enables the
// button (4 == 2 + 2) and moves on to index 3, so the player can skip the last wait; the callback
// for index 3 starts the next round (4 == 3 + 1). A round with a single object goes straight on
// without enabling the button.
void ProtocolGame::controlContinuation() {
    // The check may have been ended by a press of the button already. Going on here would start a
    // second round change.
    if (!controlPosition) return;
    const int32_t count = static_cast<int32_t>(scene->state->getProtocolObjectTypes().size());
    if (count == objectControlIndex + 2) {
        buttonNextRound = true;
        placement->setFinishButtonEnable(true);
        triggerScenarioStepEvent(assets::EVENT_FINISH_CONTROL);
    }
    if (count == objectControlIndex + 1) {
        startNextRound();
    } else {
        objectControlIndex += 1;
        actionColorFinished = true;
    }
}

// Colours by where the generator recorded each object's words, so a noun inside another
// object's phrase is never coloured by mistake.
void ProtocolGame::changeProtocolTextColor() {
    const ProtocolGenerator& generator = scene->state->getProtocolGenerator();
    // Works from the plain text and the full list of verdicts each time, not from the label's
    // coloured text, so markup never piles up. After the third object the list holds three pairs.
    scene->protocolLabel->setText(
        ProtocolGenerator::colourBySpans(scene->state->getProtocolText(), generator.getObjectsSpans(), scene->shown));
}

void ProtocolGame::storeScores() {
    const ProtocolGameState& state = *scene->state;
    // Despite its key, this score counts objects placed correctly: 12 objects with 3 mistakes give
    // 9.
    setGameScore(assets::SCORE_ROUNDS, int32_t{state.getSumObjectsCount() - state.getMistakePosition()});
    setGameScore(assets::SCORE_OBJECTS_CONTROLLED, int32_t{state.getObjectsCnt()});
    setGameScore(assets::SCORE_ROUNDS_MISTAKE, int32_t{state.getMistakeRound()});
    setGameScore(assets::SCORE_FINISHED_ROUNDS, int32_t{state.getPlayedRound()});
}

// Reached from the button or from the last object's callback. The check is switched off first, so
// whichever comes second finds controlPosition false and cannot count the round twice.
void ProtocolGame::startNextRound() {
    ProtocolGameState& state = *scene->state;
    enableControl(false);
    if (mistakeInRound) state.addMistakeRound();
    state.addPlayedRound();
    // Stored after the round has been counted and before the game may complete, so the final
    // scores include this round.
    storeScores();
    // The count has just been raised, so this is true as soon as MAX_ROUNDS rounds have been
    // played. The last round ends without a fade.
    if (state.getPlayedRound() > MAX_ROUNDS - 1) {
        gameComplete();
        return;
    }
    mistakeInRound = false;
    auto& dimmer = *scene->dimmerScreen;
    dimmer.setVisible(true);
    dimmer.clearActions();
    // The alpha is set to 0 first, so the fade begins from a clear screen whatever the dimmer's
    // last value was. The round is swapped only when the screen is fully dark.
    dimmer.addAction(Actions::sequence(Actions::alpha(0), Actions::fadeIn(DIMMER_FADE_DURATION),
                                       run([this] { roundChange(); })));
}

// Swaps the round behind the dark screen. The cards, room, objects and outlines of the old round
// are cleared before setNewRound, and the text and objects are built after it because they read
// the new state. Touch, switched off for the check, comes back once the new objects are in place.
void ProtocolGame::roundChange() {
    placement->getCardsWidget()->resetData();
    placement->getRoomGroup().resetData();
    placement->getObjects().clear();
    placement->getOutLineGroup()->clearData();
    buttonNextRound = false;
    placement->setFinishButtonEnable(false);
    scene->state->setNewRound();
    addProtocolText();
    createGameObjects();
    placement->getRoomGroup().setTouchable(ruv::scene2d::Touchable::enabled);
    auto& dimmer = *scene->dimmerScreen;
    dimmer.addAction(Actions::sequence(Actions::alpha(1), Actions::fadeOut(DIMMER_FADE_DURATION), run([this] {
                                           // The dimmer is hidden again once it is transparent,
                                           // and the new round is announced only when the player
                                           // can see it.
                                           scene->dimmerScreen->setVisible(false);
                                           triggerScenarioStepEvent(assets::EVENT_NEW_ROUND);
                                       })));
}

void ProtocolGame::gameComplete() { AbstractVelmoriaGame::gameComplete(); }

// ---- pause and life cycle ----------------------------------------------------------------

void ProtocolGame::gamePaused(State&) {
    startPauseTime = now();
    if (placement)
        for (auto& [type, o] : placement->getObjects()) {
            o->destroyListener();
            o->clearActions();
            o->setSelected(false);
        }
    paused = true;
}

void ProtocolGame::gameResumed() {
    // A resume without a pause must not be counted: startPauseTime would be 0, and the whole clock
    // value would be added to the paused time.
    if (!paused) return;
    // Pauses add up, so breaks of 3 and 2 seconds take 5 seconds off the measured time.
    sumPauseTime += now() - startPauseTime;
    startPauseTime = 0;
    if (placement) {
        for (auto& [type, o] : placement->getObjects()) {
            o->initDragListener();
            // A drag cut off by the pause leaves its object away from its last position, so it is
            // sent back there. Enlarged cards are left as they are.
            if (o->getLastPosition() && !o->isPositionOnLast() && !o->isBiggerScale())
                o->returnObjectOnLastPosition(false);
        }
        placement->resetDragLayoutObject();
    }
    paused = false;
}

void ProtocolGame::gameEnd() {
    // A pending fade would otherwise still call roundChange after the stage has been emptied.
    if (scene->dimmerScreen) scene->dimmerScreen->clearActions();
    if (ruv::scene2d::Stage* stage = getStage()) stage->clear();
}

void ProtocolGame::gameDisposed() {
    // Loading may have stopped before the placement or its outlines were made, so both are tested.
    if (placement && placement->getOutLineGroup()) placement->getOutLineGroup()->dispose();
    if (textureManager) {
        textureManager->dispose();
        // Clearing the reference makes a second call harmless.
        textureManager = nullptr;
    }
}

// ---- the result ---------------------------------------------------------------------------

String ProtocolGame::getTextKeyForGameResult(const GameResult* result) {
    const ResultMapping* row = getResultTextMappingForGameResult(result);
    return row ? String(row->textKey) : String();
}

String ProtocolGame::getSoundNameForGameResult(const GameResult* result) {
    const ResultMapping* row = getResultTextMappingForGameResult(result);
    return row ? String(row->soundName) : String();
}

// Reports correct objects out of all objects over the rounds played. If loading never produced a
// state, both numbers are 0.
std::vector<AbstractVelmoriaGame::SummaryMessage> ProtocolGame::getSummaryMessageForGameResult(const model::Game&) {
    const ProtocolGameState* state = scene->state;
    const String correct = ruv::num::toString(state ? state->getCorrectPosition() : 0);
    const String all = ruv::num::toString(state ? state->getSumObjectsCount() : 0);
    return {SummaryMessage(SummaryImage::STATS, getFormattedText(assets::VICTORY_SUMMARY_TEXT, correct, all))};
}

void ProtocolGame::preparePreloaderContent(float width, float height, const Ref<ruv::Object>& assets,
                                           ruv::utils::Array<Ref<ruv::Object>>& components) {
    buildProtocolPreloaderContent(width, height, assets, components);
}

// May be called any number of times and from several threads; the registration happens once. The
// framework's classes go first, because the game's entry names one of them as its base.
void registerProtocolClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        framework::registerGameClasses();
        ruv::utils::reflect::define<ProtocolGame>(u"cz.pelnor.velmoria.game.games.protocol.ProtocolGame")
            .base<AbstractVelmoriaGame>();
        shell::Utility::registerScreen<ProtocolGame>();
    });
}

}  // namespace velmoria::games::protocol
