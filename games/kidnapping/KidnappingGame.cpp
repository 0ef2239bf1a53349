/*
 * Runs a listening game in which the player follows a path across a map by picking, at each stop,
 * the arrow whose sound matches the example. After loading, the rule message or a delay leads to
 * startRound, and from there the round is a chain of map actions: startRound, playSounds,
 * examplePlayed, soundsPlayed. The chain then rests until arrowTapped, which either moves the step
 * on and starts the next round or costs a life. The flags waitingForAnswer and completed decide
 * which taps and late steps still count. Progress and scores live in the game state, while the
 * scene holds the actors and sounds of the current screen.
 */
#include "games/kidnapping/KidnappingGame.h"
#include "games/kidnapping/KidnappingModule.h"

#include "app/framework/health/HealthBar.h"
#include "app/framework/random/VelmoriaRandom.h"
#include "app/framework/screen/PreloaderAssetsManager.h"
#include "app/model/Game.h"
#include "app/model/GameScore.h"
#include "app/shell/Log.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/MusicUtil.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/widgets/AnimatedImage.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaImages.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/data/Timer.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Camera.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Image.h"
#include "engine/utils/Align.h"
#include "engine/utils/reflect/Define.h"
#include "games/kidnapping/Properties.h"
#include "games/kidnapping/actions/ArrowMusicAction.h"
#include "games/kidnapping/actions/MapActions.h"
#include "games/kidnapping/assets/KidnappingAssets.h"
#include "games/kidnapping/map/KidnappingMap.h"
#include "games/kidnapping/model/GameState.h"

namespace velmoria::games::kidnapping {

namespace {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::scene2d::actions::Actions;
using framework::AbstractVelmoriaGame;
using model::DirectionsHelper;
using model::GameState;

// Passes every click on and leaves the decision to arrowTapped, which ignores disabled arrows. One
// is added per arrow in soundsPlayed and removed again when playSounds prepares the arrows.
class ArrowListener : public ruv::scene2d::utils::ClickListener {
public:
    ArrowListener(KidnappingGame* game, Arrow* arrow) : game_(game), arrow_(arrow) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override { game_->arrowTapped(*arrow_); }

private:
    KidnappingGame* game_;  // the listener lives on an arrow of the game's own map
    Arrow* arrow_;
};

// Calls a member function without arguments, so the replay button and the rule button can share
// one listener class.
class GameClickListener : public ruv::scene2d::utils::ClickListener {
public:
    GameClickListener(KidnappingGame* game, void (KidnappingGame::*fn)()) : game_(game), fn_(fn) {}
    void clicked(ruv::scene2d::InputEvent&, float, float) override { (game_->*fn_)(); }

private:
    KidnappingGame* game_;  // as above: on the game's own actors
    void (KidnappingGame::*fn_)();
};

}  // namespace

struct KidnappingGame::Scene {
    Ref<KidnappingMap> map;
    Ref<ruv::scene2d::Group> ruleMessage;
    Ref<ui::StandardVelmoriaButton> ruleButton;
    Ref<ruv::data::Timer::Task> ruleTask;
    Ref<VelmoriaMusic> ruleSound;
    // Borrowed from the game state's list of sounds, so it must not outlive that state. It is null
    // before the first round's sounds and after gameEnd.
    model::DirectionSounds::SoundPack* actualSoundPack = nullptr;
    // In the same order as the arrows: an index into one is used for the other.
    model::Directions directions{};
};

KidnappingGame::KidnappingGame()
    : gfxLibrary(std::make_unique<framework::GfxLibrary<KidnappingGame>>(
          *this,
          std::initializer_list<const framework::AssetDescription*>{
              &TextureTypes::POSITION_CURRENT, &TextureTypes::OVERLAY, &TextureTypes::EAR,
              &TextureTypes::POSITION_LINE_NWSE, &TextureTypes::POSITION_LINE_NESW, &TextureTypes::WRONG,
              &TextureTypes::CORRECT, &TextureTypes::POSITION_NEXT_NW, &TextureTypes::POSITION_NEXT_NE,
              &TextureTypes::POSITION_NEXT_SW, &TextureTypes::POSITION_NEXT_SE,
              &TextureTypes::POSITION_NEXT_NW_PRESSED, &TextureTypes::POSITION_NEXT_NE_PRESSED,
              &TextureTypes::POSITION_NEXT_SW_PRESSED, &TextureTypes::POSITION_NEXT_SE_PRESSED, &TextureTypes::PAPER,
              &assets::TileType::HOUSE1, &assets::TileType::HOUSE2, &assets::TileType::HOUSE3,
              &assets::TileType::HOUSE4, &assets::TileType::HOUSE5, &assets::TileType::HOUSE6,
              &assets::TileType::HOUSE7, &assets::TileType::HOUSE8, &assets::TileType::PLAYGOUND,
              &assets::TileType::PARK, &assets::TileType::POST, &assets::TileType::SCHOOL,
              &assets::TileType::VILLA1, &assets::TileType::VILLA2, &assets::TileType::VILLA3,
              &assets::TileType::VILLA4})),
      sfxLibrary(std::make_unique<framework::SfxLibrary<KidnappingGame>>(
          *this, std::initializer_list<const framework::AssetDescription*>{&assets::SoundType::SOUND_CORRECT,
                                                                           &assets::SoundType::SOUND_ERROR})),
      scene(std::make_unique<Scene>()) {}

// Defined here because destroying the scene needs the complete Scene type, which only this source
// file has.
KidnappingGame::~KidnappingGame() = default;

Ref<GameState> KidnappingGame::getGameState() { return ruv::dynamicRef<GameState>(getData()); }
KidnappingMap* KidnappingGame::getMap() const { return scene->map.get(); }
ruv::scene2d::Group* KidnappingGame::getRuleMessage() const { return scene->ruleMessage.get(); }
ui::StandardVelmoriaButton* KidnappingGame::getRuleButton() const { return scene->ruleButton.get(); }

// Wraps a method as the last link of an action chain. The weak link keeps the chain from holding
// the game alive, and a step that comes after the game is gone does nothing.
Ref<ruv::scene2d::Action> KidnappingGame::step(void (KidnappingGame::*fn)()) {
    ruv::WeakRef<KidnappingGame> self(this);
    return Actions::run(ruv::backend::Runnable::of([self, fn] {
        if (auto game = self.lock()) ((*game).*fn)();
    }));
}

// ---- loading ------------------------------------------------------------------------

Ref<ruv::Object> KidnappingGame::prepareGameData(State&) {
    const auto locale = shell::VelmoriaSettings::getInstance()->getLocale().value_or(
        ruv::data::Locale(String(u"cs"), String(u"CZ")));
    // The random starts from the game's own seed and is handed to the factory together with the
    // difficulty and locale. The last two arguments put the start in the middle of the map,
    // rounded down by integer division: a width of 9 would give 4.
    framework::VelmoriaRandom random(getRandomSeed());
    return GameState::GameStateFactory::createInstance(getGame(), random, getGameDifficulty(), locale,
                                                       Properties::MAP_WIDTH, Properties::MAP_HEIGHT,
                                                       Properties::GAME_STOPS, Properties::MAP_WIDTH / 2,
                                                       Properties::MAP_HEIGHT / 2);
}

void KidnappingGame::gameLoaded(const State&) {
    // The table mostly stands still: drawn once and reused, what its opaque layers hide left out.
    getStage()->getRoot()->setCached(true);
    // A game played again loads over this same object, so the round's fields are put back here.
    // ruleMessageShown is left alone on purpose of the flow: gameVisible reads it to skip the rule
    // the second time.
    mistakesCount = 0;
    didMistakeInThisRound = false;
    waitingForAnswer = false;
    completed = false;
    ruleButtonUsed = false;
    backEnabled = false;
    arrows.clear();
    rightArrow = nullptr;
    scene->actualSoundPack = nullptr;
    Ref<GameState> state = getGameState();
    scene->map = KidnappingMap::KidnappingMapFactory::createInstance(*this, *state);
    KidnappingMap& map = *scene->map;
    getStage()->addActor(scene->map);
    map.setMapScale(MAP_SCALE);
    map.addAction(actions::CenterTileAction::getInstance(map.getTile(state->getCurrentPosition())));
    map.getReplayButton()->setInputListener(make<GameClickListener>(this, &KidnappingGame::replayTapped));
    // The map stays transparent and hidden until startRound makes it visible and fades it in.
    map.addAction(Actions::alpha(0));
    map.addAction(Actions::visible(false));
    map.setName(MAP);
    // Added to the stage after the map, so the message is drawn over it.
    prepareRuleMessage();
    // A resumed record keeps its counters; the round it lost, if any, stays lost.
    mistakesCount = state->prepareCounters();
    for (int32_t i = 0; i < mistakesCount; ++i) map.hideLife();
    // A resumed game shows the trail it travelled: the flags of the stops behind it and
    // the roads between them (the round brings the last road and the current flag).
    const auto& path = state->getPath();
    // With a step of 3 this shows the flags of stops 0, 1 and 2 and the roads 0 to 1 and 1 to 2.
    // startRound then adds the road 2 to 3 and the flag of stop 3. At step 0 the loop does
    // nothing. The zero durations make the trail appear without a fade.
    for (int32_t i = 0, reached = state->getStep(); i < reached; ++i) {
        map.addAction(actions::ShowFlagAction::fadeIn(path[static_cast<size_t>(i)], 0.0f));
        if (i + 1 < reached)
            map.addAction(actions::ShowRoadAction::fadeIn(path[static_cast<size_t>(i)],
                                                 *DirectionsHelper::getNextDirection(path, i), 0.0f));
    }
    // The arguments are not read; the call only gives the new map its bounds.
    screenResized(0, 0);
}

void KidnappingGame::prepareRuleMessage() {
    const auto& rule = KidnappingDifficultyDefinition::getKidnappingDifficultyDefinitionForGameDifficulty(getGameDifficulty());
    auto group = make<ruv::scene2d::Group>();
    const float width = getSceneWidth(), centre = getSceneLeftX() + width / 2;
    const float bottom = getSceneInnerBottomY(), height = getSceneInnerHeight();

    auto background = make<ui::VelmoriaNoBlendingImage>(getApplicationTextureRegion(WOODEN_BACKGROUND));
    setActorToFullScene(*background);
    // Later children are drawn over earlier ones, so the order has to stay background, paper, then
    // button and text.
    group->addActor(background);

    auto paper = make<ruv::ui::Image>(getScreenTextureRegion(GAME_RULE_BACKGROUND));
    paper->setSize(width * RULE_MESSAGE_PAPER_WIDTH, height);
    paper->setPosition(centre - paper->getWidth() / 2, bottom);
    group->addActor(paper);

    auto button = make<ui::StandardVelmoriaButton>(getText(RULE_UNDERSTAND),
                                                   ui::StandardVelmoriaButton::VelmoriaButtonType::GREEN);
    button->setName(RULE_BUTTON);
    button->setPosition(centre - button->getWidth() / 2, bottom + height * BUTTON_BOTTOM_OFFSET);
    button->setInputListener(make<GameClickListener>(this, &KidnappingGame::ruleButtonTapped));
    // Stays hidden until the task of playRuleSound shows it, so the message cannot be dismissed
    // before the spoken rule is due.
    button->setVisible(false);
    group->addActor(button);

    auto text = make<ui::VelmoriaLabel>(
        getText(rule.getRuleDetailsDefinition()),
        ui::VelmoriaLabel::VelmoriaLabelStyle(ui::VelmoriaLabel::FontType::BOLD_18, ruv::graphics::Color::BLACK));
    text->setWrap(true);
    text->setAlignment(ruv::utils::Align::center);
    text->setWidth(width * RULE_MESSAGE_PAPER_WIDTH - 2 * width * RULE_MESSAGE_TEXT_PADDING);
    // The preferred height of wrapped text depends on its width, so wrapping and width must be set
    // first. The y position below needs this height in turn to centre the text.
    text->setHeight(text->getPrefHeight());
    text->setPosition(centre - text->getWidth() / 2, bottom + height * 0.5f - text->getHeight() / 2);
    group->addActor(text);

    group->setVisible(false);
    // Starting from zero alpha gives the fade in showRuleMessage its full range.
    group->getColor().a = 0;
    getStage()->addActor(group);
    scene->ruleMessage = group;
    scene->ruleButton = button;
}

// ---- the rule ------------------------------------------------------------------------

void KidnappingGame::gameVisible() {
    triggerScenarioStepEvent(EVENT_GAME_READY);
    // True when this object has already shown the rule, as in a game played again; the rounds then
    // start after a delay alone.
    if (ruleMessageShown) {
        scene->map->addAction(Actions::sequence(Actions::delay(ROUND_DELAY), step(&KidnappingGame::startRound)));
    } else {
        showRuleMessage();
        playRuleSound(RULE_SOUND_DELAY);
    }
    // Until this point backButtonPressed ignores the button.
    backEnabled = true;
}

void KidnappingGame::showRuleMessage() {
    scene->ruleMessage->addAction(Actions::sequence(Actions::visible(true), Actions::fadeIn(HELP_OVERLAY_FADE_IN_TIME)));
    ruleMessageShown = true;
}

Ref<AbstractVelmoriaGame::VelmoriaMusic> KidnappingGame::getRuleSound() {
    return getMusic(KidnappingDifficultyDefinition::getKidnappingDifficultyDefinitionForGameDifficulty(getGameDifficulty())
                        .getRuleSoundPath());
}

// At most one task is pending, because an earlier one is cancelled first. When the delay is over,
// the button appears, the sound starts if there is one, and the event is sent either way.
void KidnappingGame::playRuleSound(float delay) {
    cancelRuleTask();
    ruv::WeakRef<KidnappingGame> self(this);
    scene->ruleTask = ruv::data::Timer::schedule(ruv::data::Timer::Task::of([self] {
                                                     auto game = self.lock();
                                                     if (!game || !game->scene->ruleButton) return;
                                                     // The task has fired, so its handle is dropped and a
                                                     // later cancelRuleTask has nothing left to cancel.
                                                     game->scene->ruleTask = nullptr;
                                                     game->scene->ruleButton->setVisible(true);
                                                     game->scene->ruleSound = game->getRuleSound();
                                                     if (game->scene->ruleSound) game->scene->ruleSound->play();
                                                     game->triggerScenarioStepEvent(EVENT_RULE_SHOWED);
                                                 }),
                                                 delay);
}

void KidnappingGame::cancelRuleTask() {
    if (scene->ruleTask) scene->ruleTask->cancel();
    scene->ruleTask = nullptr;
}

void KidnappingGame::stopRuleSound(float fadeTime) {
    if (!scene->ruleSound) return;
    // The fade takes over the sound, and clearing the field makes a second call return early.
    ui::MusicUtil::fadeOut(scene->ruleSound, fadeTime);
    scene->ruleSound = nullptr;
}

void KidnappingGame::ruleButtonTapped() {
    // The button fades with its message and acts once: a second tap must not start a
    // second chain of rounds.
    if (ruleButtonUsed) return;
    ruleButtonUsed = true;
    scene->ruleMessage->addAction(
        Actions::sequence(Actions::fadeOut(RULE_MESSAGE_FADE_OUT_TIME), Actions::visible(false)));
    stopRuleSound(RULE_SOUND_FADE_OUT_TIME);
    // The wait runs on the map rather than on the message, so the clearActions in gameEnd also
    // drops a round that hasn't begun.
    scene->map->addAction(Actions::sequence(Actions::delay(ROUND_DELAY), step(&KidnappingGame::startRound)));
}

// ---- rounds ------------------------------------------------------------------------

void KidnappingGame::startRound() {
    if (completed) return;
    Ref<GameState> state = getGameState();
    KidnappingMap& map = *scene->map;
    const int32_t current = state->getStep();
    const ui::Position position = state->getCurrentPosition();
    Ref<ruv::scene2d::Action> road;
    // The road leads from the previous stop to the current one: at step 3 it starts at path index
    // 2. The first stop has nothing behind it, so a zero delay fills the road's place in the
    // parallel action.
    if (current > 0) {
        const auto& path = state->getPath();
        road = actions::ShowRoadAction::fadeIn(path[static_cast<size_t>(current - 1)],
                                      *DirectionsHelper::getNextDirection(path, current - 1));
    } else {
        road = Actions::delay(0);
    }
    ruv::WeakRef<KidnappingGame> self(this);
    // The order is what the player sees: the map appears, the replay button fades, the view moves
    // to the stop while the road is drawn, and the flag follows. The sounds come last, after a
    // pause.
    map.addAction(Actions::sequence(
        Actions::visible(true), Actions::fadeIn(MAP_FADE_IN_TIME), actions::ReplayAlphaAction::fadeOut(),
        Actions::parallel(actions::CenterTileAction::getInstance(map.getTile(position), CENTER_MAP_TIME), road),
        actions::ShowFlagAction::fadeIn(position), Actions::delay(GAME_PLAY_SOUNDS_DELAY),
        Actions::run(ruv::backend::Runnable::of([self] {
            auto game = self.lock();
            // The game may have ended during the chain, and a finished game must not open sounds
            // again.
            if (!game || game->completed) return;
            game->playSounds();
            game->triggerScenarioStepEvent(EVENT_START_ROUND);
        }))));
}

// Entered from startRound and from replayTapped. It closes the answer phase first, so neither a
// second replay nor a tap can interfere until soundsPlayed opens it again.
void KidnappingGame::playSounds() {
    didMistakeInThisRound = false;
    waitingForAnswer = false;
    Ref<GameState> state = getGameState();
    KidnappingMap& map = *scene->map;
    // The step picks the sound pack, and at() throws if the step lies beyond the list.
    scene->actualSoundPack = &state->getSounds().at(static_cast<size_t>(state->getStep()));
    scene->directions = DirectionsHelper::getNextDirections(state->getLastDirectionFrom());
    arrows = map.getDirectionArrows(state->getCurrentPosition(), scene->directions);
    rightArrow = nullptr;
    // A replay in the same round can get arrows that already carry a listener. soundsPlayed adds a
    // new one each time, so without the clearing one tap would be handled twice.
    for (Arrow* arrow : arrows) {
        arrow->setDisabled(true);
        arrow->clearListeners();
    }
    // The next step hangs behind PlayExample, so the arrows appear only once the example action
    // has completed.
    map.addAction(Actions::sequence(actions::ReplayAlphaAction::fadeOut(),
                                    make<actions::PlayExample>(scene->actualSoundPack->getExample(*this)),
                                    step(&KidnappingGame::examplePlayed)));
}

void KidnappingGame::examplePlayed() {
    if (completed) return;
    Ref<GameState> state = getGameState();
    // The sounds come in the order of the directions and the targets in the order of the arrows,
    // so the sequence can pair them by index.
    const auto& sounds = scene->actualSoundPack->getSoundsInOrder(*this, scene->directions, state->getNextDirection());
    triggerScenarioStepEvent(EVENT_EXAMPLE_PLAYED);
    std::vector<ruv::scene2d::Actor*> targets(arrows.begin(), arrows.end());
    scene->map->addAction(Actions::sequence(actions::ShowArrowAction::arrowsFadeIn(arrows), Actions::delay(GAME_DELAY),
                                            actions::ArrowMusicAction::arrowSequence(sounds, targets),
                                            actions::ReplayAlphaAction::fadeIn(), step(&KidnappingGame::soundsPlayed)));
}

void KidnappingGame::soundsPlayed() {
    if (completed) return;
    Ref<GameState> state = getGameState();
    // The index of the right direction among the offered ones is also the index of its arrow: if
    // it is the second direction, arrows[1] is the right answer. It is set before the arrows are
    // enabled, since arrowTapped compares against it.
    rightArrow = arrows[static_cast<size_t>(
        DirectionsHelper::getNextDirectionIndex(scene->directions, state->getNextDirection()))];
    for (Arrow* arrow : arrows) {
        arrow->setDisabled(false);
        arrow->addListener(make<ArrowListener>(this, arrow));
    }
    // From here on both an arrow and the replay button are accepted.
    waitingForAnswer = true;
    triggerScenarioStepEvent(EVENT_SOUNDS_PLAYED);
}

void KidnappingGame::replayTapped() {
    // Only while the round waits for an answer: a replay over a running chain would
    // take the completion of its sounds away from it.
    if (!waitingForAnswer || completed) return;
    playSounds();
    // Counted after the guard, so ignored taps don't add to the number of replays.
    getGameState()->addReplay();
}

void KidnappingGame::arrowTapped(Arrow& arrow) {
    if (arrow.isDisabled() || completed) return;
    // A tapped arrow is spent: a wrong one stays disabled until the sounds are played again, so
    // the same mistake cannot be counted by tapping it twice.
    arrow.setDisabled(true);
    KidnappingMap& map = *scene->map;
    if (&arrow == rightArrow) {
        // Cleared before anything else, so a replay can't slip in while the next round's chain is
        // being set up.
        waitingForAnswer = false;
        disableArrows();
        if (auto sound = sfxLibrary->getSound(assets::SoundType::SOUND_CORRECT)) sound->play();
        map.getReplayButton()->setVisible(false);
        map.addAction(Actions::sequence(actions::CorrectAlphaAction::fadeIn(), actions::CorrectAlphaAction::fadeOut(),
                                        actions::ShowArrowAction::arrowsFadeOut(arrows)));
        // Runs at once, not after the fades: the next round's chain is queued on the map beside
        // this one.
        correct();
    } else {
        if (auto sound = sfxLibrary->getSound(assets::SoundType::SOUND_ERROR)) sound->play();
        ruv::WeakRef<KidnappingGame> self(this);
        map.addAction(Actions::sequence(actions::WrongAlphaAction::fadeIn(), actions::WrongAlphaAction::fadeOut(),
                                        Actions::run(ruv::backend::Runnable::of([self] {
                                            if (auto game = self.lock()) game->triggerScenarioStepEvent(EVENT_WRONG_FINISHED);
                                        }))));
        mistakeInThisRound();
    }
}

void KidnappingGame::disableArrows() {
    // Also covers the arrows not tapped, which would otherwise still take an answer.
    for (Arrow* arrow : arrows) arrow->setDisabled(true);
}

void KidnappingGame::correct() {
    Ref<GameState> state = getGameState();
    // Only a round without a recorded mistake adds to the score shown in the summary.
    if (!didMistakeInThisRound) state->addedCorrectRound();
    triggerScenarioStepEvent(EVENT_CORRECT_DIRECTION);
    // Must come before the step changes, because playSounds then points actualSoundPack at the
    // next round's pack.
    if (scene->actualSoundPack) scene->actualSoundPack->disposeMusic();
    const int32_t current = state->getStep();
    // A path of 5 stops has steps 0 to 4. The right answer at step 3 moves on to step 4, and the
    // one at step 4 gives 4 + 1 = 5 and ends the game.
    if (static_cast<int32_t>(state->getPath().size()) == current + 1) {
        gameComplete();
    } else {
        state->setStep(current + 1);
        startRound();
    }
}

void KidnappingGame::wrong() { getGameState()->addMiss(); }

// Every wrong tap is recorded as a miss, but a life goes only while the round has no mistake on
// record. Two different wrong arrows tapped one after the other make two misses and cost one life.
void KidnappingGame::mistakeInThisRound() {
    wrong();
    if (didMistakeInThisRound) return;
    ++mistakesCount;
    scene->map->hideLife();
    didMistakeInThisRound = true;
    // The life is hidden before this check, so the bar already shows the loss when the game ends.
    if (mistakesCount >= KidnappingMap::HEALTH_COUNT) gameComplete();
}

void KidnappingGame::gameComplete() {
    // Reached from the last right answer and from the last lost life; the flag lets the base class
    // finish the game only once.
    if (completed) return;
    completed = true;
    waitingForAnswer = false;
    // A quick tap after the end would write scores after the game's end.
    disableArrows();
    AbstractVelmoriaGame::gameComplete();
}

// ---- lifecycle ------------------------------------------------------------------------

void KidnappingGame::backButtonPressed() {
    if (backEnabled) AbstractVelmoriaGame::backButtonPressed();
}

// Comes before the screen goes and before a game played again loads over this one, which
// forgets the round's sounds: they go here, and nothing of the round opens them again.
void KidnappingGame::gameEnd() {
    // The spoken rule must not open music for a screen on its way out.
    cancelRuleTask();
    // Steps still to come check this flag and return, in addition to the map's chains being
    // dropped below.
    completed = true;
    waitingForAnswer = false;
    // The chains go before the sounds are disposed, because a running sequence may still be using
    // the round's music.
    if (scene->map) scene->map->clearActions();
    if (scene->ruleSound) {
        scene->ruleSound->stop();
        scene->ruleSound->dispose();
        scene->ruleSound = nullptr;
    }
    if (scene->actualSoundPack) scene->actualSoundPack->disposeMusic();
    scene->actualSoundPack = nullptr;
    AbstractVelmoriaGame::gameEnd();
}

void KidnappingGame::gameDisposed() {
    // The sounds went with gameEnd, which comes first.
    arrows.clear();
    // The arrows belong to the map and are only borrowed here, so these pointers must not be kept
    // past the game.
    rightArrow = nullptr;
    AbstractVelmoriaGame::gameDisposed();
}

void KidnappingGame::screenResized(int32_t, int32_t) {
    if (!scene->map) return;
    ruv::scene2d::Stage& stage = *getStage();
    // The camera looks at the middle of the view, so its y less half the height is the lower edge.
    // With the camera at 400 and a height of 900, the map starts at 400 - 450 = -50.
    scene->map->setBounds(0, stage.getCamera()->position.y - stage.getHeight() * 0.5f, stage.getWidth(),
                          stage.getHeight());
}

void KidnappingGame::prepareGameSoundAssetNames(std::vector<String>& names) {
    names.push_back(sfxLibrary->getPath(assets::SoundType::SOUND_CORRECT));
    names.push_back(sfxLibrary->getPath(assets::SoundType::SOUND_ERROR));
}

// ---- the result ------------------------------------------------------------------------

String KidnappingGame::getTextKeyForGameResult(const GameResult* result) {
    // The star count is the index into the table, so the text and sound tables need an entry for
    // each count a result can have. No result gives an empty string.
    return result ? String(Properties::RESULT_TEXT[static_cast<size_t>(result->getStarCount())]) : String();
}

String KidnappingGame::getSoundNameForGameResult(const GameResult* result) {
    return result ? String(Properties::RESULT_SOUNDS[static_cast<size_t>(result->getStarCount())]) : String();
}

std::vector<AbstractVelmoriaGame::SummaryMessage> KidnappingGame::getSummaryMessageForGameResult(const velmoria::model::Game& game) {
    Ref<velmoria::model::GameScore> score = game.getGameScore(GameState::GAME_ROUNDS_CORRECT);
    // A game without a stored score for correct rounds shows 0 in the summary.
    const String value = score ? score->getValue() : String(u"0");
    return {SummaryMessage(SummaryImage::STATS, getFormattedText(Properties::RESULT_TEXT_SUMMARY, value))};
}

void KidnappingGame::preparePreloaderContent(float, float, const Ref<ruv::Object>& assets,
                                             ruv::utils::Array<Ref<ruv::Object>>& components) {
    framework::PreloaderAssetsManager* manager = framework::PreloaderAssetsManager::from(assets);
    // Without the manager there are no pictures or texts to build, so the components stay as they
    // were passed in.
    if (!manager) return;
    using Component = Ref<ui::VelmoriaDialogComponentAdapter>;
    using Scaling = ruv::scene2d::utils::Scaling;
    auto animation = [&](const char16_t* name, int32_t frames) -> Component {
        auto loop = manager->getAnimation(name, frames, PRELOADER_FRAME_DURATION);
        // The loop mode is set on the animation itself, before the picture starts running it.
        loop->setPlayMode(ruv::g2d::AnimationPlayMode::LOOP);
        auto image = make<ui::AnimatedImage>(loop, false);
        image->startAnimationLoop();
        return make<ui::AnimatedImageContentDialogComponent>(image, Scaling::fit);
    };
    auto text = [&](const char16_t* key) -> Component {
        return make<ui::TextContentDialogComponent>(manager->getText(key), PRELOADER_TEXT_ALIGN, PRELOADER_TEXT_PADDING);
    };
    // The column widths follow the picture: pictureLeft gives the left column the picture's width,
    // and false swaps the two. It must agree with the order in which the components are passed.
    auto row = [&](Component left, Component right, bool pictureLeft) {
        const float picture = PRELOADER_PICTURE_COLUMN, words = PRELOADER_TEXT_COLUMN;
        components.add(make<ui::TwoColumnContentDialogComponent>(std::move(left), std::move(right),
                                                                pictureLeft ? picture : words,
                                                                pictureLeft ? words : picture, PRELOADER_ROW_HEIGHT));
    };
    // Arguments are evaluated in any order: each component is made before its row.
    Component anim1 = animation(PRELOADER_ANIM1, PRELOADER_ANIM1_FRAMES);
    Component text1 = text(PRELOADER_TEXT1);
    row(anim1, text1, true);
    components.add(make<ui::FixedSpaceContentDialogComponent>());
    Component text2 = text(PRELOADER_TEXT2);
    Component anim2 = animation(PRELOADER_ANIM2, PRELOADER_ANIM2_FRAMES);
    // The middle row has its picture on the right, so the three rows alternate sides.
    row(text2, anim2, false);
    components.add(make<ui::FixedSpaceContentDialogComponent>());
    Component info = make<ui::ImageContentDialogComponent>(manager->getTextureRegion(PRELOADER_INFO), Scaling::fit);
    Component text3 = text(PRELOADER_TEXT3);
    row(info, text3, true);
}

void registerKidnappingClasses() {
    static std::once_flag once;
    // Callers may register as often as they like, even from several threads; the body runs once.
    // The shared game classes come first, because the definition below names one of them as its
    // base.
    std::call_once(once, [] {
        framework::registerGameClasses();
        framework::registerHealthBarClasses();
        ruv::utils::reflect::define<KidnappingGame>(u"cz.pelnor.velmoria.game.games.kidnapping.KidnappingGame")
            .base<AbstractVelmoriaGame>();
        shell::Utility::registerScreen<KidnappingGame>();
    });
}

}  // namespace velmoria::games::kidnapping
