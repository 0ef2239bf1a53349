/*
 * Runs the safe game from loading to the summary. gameLoaded() builds the scene and the first
 * puzzle, gameVisible() plays its sounds, and the player then picks a light, which is kept in one
 * static slot shared with the mechanics. The done button queues the verdict and a pause, after
 * which playNextRound() either prepares another puzzle or ends the game. Two marks guard this
 * path: firstClickedButton lets one button act at a time, and evaluating allows one verdict per
 * round. Work that follows a click runs as stage actions holding weak references to the game.
 */
#include "games/safe/SafeGame.h"

#include "app/framework/screen/PreloaderContent.h"

#include "app/framework/health/HealthBar.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/shell/Log.h"
#include "app/shell/Utility.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/ui/Image.h"
#include "engine/utils/reflect/Define.h"
#include "games/safe/AbstractMechanics.h"
#include "games/safe/SafeDifficulty.h"
#include "games/safe/SafeSequence.h"
#include "games/safe/SafeSounds.h"
#include "games/safe/SequenceGenerator.h"
#include "games/safe/VisualizationDialog.h"

#include <algorithm>
#include <mutex>

namespace velmoria::safe {

using model::definitions::GameDifficulty;
using ruv::Ref;
using ruv::String;
using ruv::backend::Runnable;
using ruv::scene2d::InputEvent;
using ruv::scene2d::actions::Actions;
using ui::ImageVelmoriaButton;

namespace {

// The chosen option of the running safe game (one game at a time). Leaked with the process.
Ref<SafeLightImage>& selectedLightSlot() {
    // A strong reference: a chosen light stays alive even when its row is cleared, until the slot
    // is overwritten or emptied.
    static Ref<SafeLightImage>* slot = new Ref<SafeLightImage>();
    return *slot;
}

// What the three buttons share: one press at a time (the game's press mark), the other
// buttons and the safe off from the press on, the own button off after the release.
class AbstractButtonClickListener : public ruv::scene2d::utils::ClickListener {
public:
    explicit AbstractButtonClickListener(SafeGame* game) : safeGame(game) {}

    // Claims the press only if no button holds the mark and no verdict is running. An unclaimed
    // press is still passed to the base class and its result returned, but clicked() then ignores
    // it.
    bool touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override {
        if (button == 1) return false;
        const bool accepted = ClickListener::touchDown(event, x, y, pointer, button);
        // Reset for the new press, so that touchUp() doesn't take an earlier click for this one.
        clickedThisPress = false;
        if (accepted && !safeGame->getFirstClickedButton() && !safeGame->isEvaluating()) {
            safeGame->setFirstClickedButton(getImageVelmoriaButton());
            safeGame->makeBtnsAndSafeUntouchable(getImageVelmoriaButton());
            ownsPress = true;
        }
        return accepted;
    }
    // Both conditions matter: the mark must still be on this button, and this listener must have
    // claimed the press.
    void clicked(InputEvent& event, float x, float y) override {
        ClickListener::clicked(event, x, y);
        if (safeGame->getFirstClickedButton() == getImageVelmoriaButton() && ownsPress) {
            clickedThisPress = true;
            onClicked();
        }
    }
    void touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override {
        // The base call comes first, because clickedThisPress is read below and has to be settled
        // by then.
        ClickListener::touchUp(event, x, y, pointer, button);
        if (!ownsPress) return;
        ownsPress = false;
        // Comes before the give-back below, which may enable this same button again; in reverse
        // order it would stay off after a press that slid away.
        safeGame->makeBtnUntouchable(getImageVelmoriaButton());
        // A press slid off its button clicks nothing: give everything back.
        if (!clickedThisPress && safeGame->getFirstClickedButton() == getImageVelmoriaButton()) {
            safeGame->setFirstClickedButton(nullptr);
            safeGame->makeButtonsTouchable();
            if (safeGame->getSafeGroup()) safeGame->getSafeGroup()->setSafeActorsTouchable();
        }
    }
    virtual void onClicked() = 0;
    virtual ImageVelmoriaButton* getImageVelmoriaButton() = 0;

protected:
    SafeGame* safeGame;  // the screen owns its listeners

private:
    bool ownsPress = false;
    bool clickedThisPress = false;
};

class DoneButtonClickListener : public AbstractButtonClickListener {
public:
    using AbstractButtonClickListener::AbstractButtonClickListener;
    ImageVelmoriaButton* getImageVelmoriaButton() override { return safeGame->getDoneButton(); }
    void onClicked() override {
        // One verdict per round, whatever a resume re-enabled meanwhile.
        if (!safeGame->beginEvaluation()) return;
        // The order of the sequence is the order the player sees: the cut in a bonus game, the
        // verdict, the pause, the next round.
        auto sequence = Actions::sequence();
        if (&safeGame->getGameDifficulty() == &GameDifficulty::BONUS && safeGame->getSafeGroup())
            safeGame->getSafeGroup()->doBeforeEvaluatingAnimation(*sequence);
        safeGame->evaluate(*sequence);
        sequence->addAction(Actions::delay(SafeGame::NEXT_ROUND_DELAY));
        // The game owns the action, so a strong reference inside it would form a cycle and keep
        // the game alive.
        ruv::WeakRef<SafeGame> weak(safeGame);
        sequence->addAction(Actions::run(Runnable::of([weak] {
            Ref<SafeGame> game = weak.lock();
            if (!game) return;
            // Released before the next round starts, because a button still marked would block
            // every new press.
            game->setFirstClickedButton(nullptr);
            game->playNextRound();
        })));
        safeGame->addAction(sequence);
    }
};

class ReplayButtonClickListener : public AbstractButtonClickListener {
public:
    using AbstractButtonClickListener::AbstractButtonClickListener;
    ImageVelmoriaButton* getImageVelmoriaButton() override { return safeGame->getReplayButton(); }
    void onClicked() override {
        ruv::WeakRef<SafeGame> weak(safeGame);
        // Queued and not called directly: touchUp() disables this button right after the click,
        // which would undo an immediate makeButtonsTouchable(). As actions, both steps run after
        // that.
        safeGame->addAction(Actions::sequence(Actions::run(Runnable::of([weak] {
                                                  if (Ref<SafeGame> g = weak.lock())
                                                      g->playSoundSequence(g->getSafeSequence());
                                              })),
                                              Actions::run(Runnable::of([weak] {
                                                  if (Ref<SafeGame> g = weak.lock()) {
                                                      g->makeButtonsTouchable();
                                                      g->setFirstClickedButton(nullptr);
                                                  }
                                              }))));
    }
};

class HelpButtonClickListener : public AbstractButtonClickListener {
public:
    using AbstractButtonClickListener::AbstractButtonClickListener;
    ImageVelmoriaButton* getImageVelmoriaButton() override { return safeGame->getHelpButton(); }
    void onClicked() override {
        ruv::WeakRef<SafeGame> weak(safeGame);
        // Gives back only the press mark. The buttons and the safe stay off, since the help
        // display is now on its way.
        safeGame->addAction(Actions::sequence(Actions::run(Runnable::of([weak] {
                                                  if (Ref<SafeGame> g = weak.lock()) g->showVisualization();
                                              })),
                                              Actions::run(Runnable::of([weak] {
                                                  if (Ref<SafeGame> g = weak.lock()) g->setFirstClickedButton(nullptr);
                                              }))));
    }
};

}  // namespace

// ---- result rows --------------------------------------------------------------------------

const SafeGameResultStars SafeGameResultStars::NO{u"NO", 0, u"game_safe_score_0", u"common/sfx/result_0.mp3"};
const SafeGameResultStars SafeGameResultStars::ONE{u"ONE", 1, u"game_safe_score_1", u"common/sfx/result_1.mp3"};
const SafeGameResultStars SafeGameResultStars::TWO{u"TWO", 2, u"game_safe_score_2", u"common/sfx/result_2.mp3"};
const SafeGameResultStars SafeGameResultStars::THREE{u"THREE", 3, u"game_safe_score_3", u"common/sfx/result_3.mp3"};

// Finds the row by star count. A null result, or a count without a row, raises ArgumentError,
// which also passes through the text and sound getters below.
const SafeGameResultStars& SafeGameResultStars::forResult(const framework::AbstractVelmoriaGame::GameResult* result) {
    if (result)
        for (const SafeGameResultStars* row : values())
            if (row->stars_ == result->getStarCount()) return *row;
    throw ruv::ArgumentError(String(u"No result row"));
}
String SafeGameResultStars::getTextForGameResult(const framework::AbstractVelmoriaGame::GameResult* result) {
    return forResult(result).text_;
}
String SafeGameResultStars::getSoundForGameResult(const framework::AbstractVelmoriaGame::GameResult* result) {
    return forResult(result).sound_;
}

// ---- the game -------------------------------------------------------------------------------

SafeGame::SafeGame() = default;
SafeGame::~SafeGame() = default;

SafeLightImage* SafeGame::getSelectedLight() { return selectedLightSlot().get(); }

// Stores the choice, then brings the lights and the done button into line with it. The game is
// found by climbing from the first light to its mechanics; with no lights, or lights not attached
// under a mechanics, the button keeps its state. A null light means no choice: the button goes off
// and the lights are turned off.
void SafeGame::setSelectedLight(SafeLightImage* light, const Lights* lights, bool withSound) {
    selectedLightSlot() = Ref<SafeLightImage>(light);
    Ref<SafeGame> game;
    // The done button of the game whose safe holds the light.
    if (lights && !lights->empty()) {
        // The light sits in the mechanics or in one of its rows (the bonus cables).
        for (ruv::scene2d::Actor* a = (*lights)[0]->getParent(); a && !game; a = a->getParent())
            if (auto* group = dynamic_cast<AbstractMechanics*>(a)) game = group->currentGame();
    }
    if (light) {
        // While the mechanics are holding, the choice is stored but the button stays as it is;
        // makeButtonsTouchable() can enable it later from the stored choice.
        if (game && !AbstractMechanics::isHolding() && game->getDoneButton()) game->getDoneButton()->setEnabled();
        if (withSound) light->light(lights, nullptr);
        else light->lightWithoutSound(lights, nullptr);
    } else {
        if (game && game->getDoneButton()) game->getDoneButton()->setDisabled();
        SafeLightImage::turnOffAllLights(lights);
    }
}

// Null is ignored and a sound is listed once, so replaying the same one doesn't get it disposed
// twice.
void SafeGame::addMusicToMusicList(const Ref<ruv::backend::Music>& music) {
    if (!music) return;
    if (std::find(musicList.begin(), musicList.end(), music) == musicList.end()) musicList.push_back(music);
}

void SafeGame::disposeMusicList() {
    std::vector<Ref<ruv::backend::Music>> gone;
    // Emptied before the disposing starts, so a second call, for instance from gameEnd() after the
    // last round, finds nothing left to do.
    gone.swap(musicList);
    for (const auto& music : gone) music->dispose();
}

void SafeGame::gameLoaded(const State&) {
    // The table mostly stands still: drawn once and reused, what its opaque layers hide left out.
    getStage()->getRoot()->setCached(true);
    // Starts from zero here and not in the constructor, as the same screen can be loaded again for
    // another game.
    round = score = level_fails = 0;
    musicList.clear();
    selectedLightSlot() = nullptr;
    usedHelpButton = false;
    evaluating = false;
    isVisualisationVisible = false;
    paused = false;
    firstClickedButton = nullptr;
    AbstractMechanics::setHolding(false);
    setGameScore(SCORE_COUNT, static_cast<int32_t>(0));
    // The order is fixed by dependencies: prepareSafe() adds to backgroundGroup, reads the width
    // of sideBar and hands safeSequence to the mechanics, so the background and the puzzle must
    // exist first.
    prepareBackground();
    sequenceGenerator = prepareSequenceGenerator();
    prepareSequenceMusic();
    prepareSafe();
    // Added after the safe, so the side bar, hearts and buttons are drawn above it.
    for (const Ref<ruv::scene2d::Actor>& actor :
         {Ref<ruv::scene2d::Actor>(sideBar), Ref<ruv::scene2d::Actor>(sideBarEdge), Ref<ruv::scene2d::Actor>(healthBar),
          Ref<ruv::scene2d::Actor>(replayButton), Ref<ruv::scene2d::Actor>(doneButton),
          Ref<ruv::scene2d::Actor>(helpButton), Ref<ruv::scene2d::Actor>(scoreTextLabel)})
        if (actor) backgroundGroup->addActor(actor);
    // The overlay lies above the whole scene.
    sequenceGenerator->toFront();
}

void SafeGame::prepareBackground() {
    backgroundGroup = ruv::make<ruv::scene2d::Group>();
    getStage()->addActor(backgroundGroup);
    const GameDifficulty& d = getGameDifficulty();
    const char16_t* picture = &d == &GameDifficulty::EASY     ? u"gfx/easy/background"
                              : &d == &GameDifficulty::MEDIUM ? u"gfx/medium/background"
                              : &d == &GameDifficulty::HARD   ? u"gfx/hard/background"
                              : &d == &GameDifficulty::BONUS  ? u"gfx/bonus/background"
                                                              : u"gfx/background/gray_background";
    safeBackground = ruv::make<ruv::ui::Image>(getScreenTextureRegion(picture));
    const float viewportWidth = getViewportWidth();
    // The bonus picture spans the whole viewport, the others three quarters of it: with a width of
    // 1200 that is 1200 against 900.
    safeBackground->setBounds(getViewportLeftX(), getSceneOuterBottomY(),
                              &d == &GameDifficulty::BONUS ? viewportWidth : viewportWidth - viewportWidth / 4,
                              getSceneOuterHeight());
    backgroundGroup->addActor(safeBackground);

    sideBar = ruv::make<ruv::ui::Image>(getScreenTextureRegion(u"gfx/background/sidebar-background"));
    sideBar->setSize(SIDEBAR_RELATIVE_WIDTH * viewportWidth, getSceneOuterHeight());
    sideBar->setPosition(getSceneRightX() - sideBar->getWidth(), getSceneOuterBottomY());
    sideBarEdge = ruv::make<ruv::ui::Image>(getScreenTextureRegion(u"gfx/background/sidebar-background-edge"));
    // Overlaps the side bar by one unit, so no gap shows between the two. With the bar at 900 and
    // an edge 20 wide, the edge starts at 881 and ends at 901.
    sideBarEdge->setPosition(sideBar->getX() - (sideBarEdge->getWidth() - 1), sideBar->getY());

    healthBar = ruv::make<framework::HealthBar>(getGameGlobalTextureRegion(HEART_FULL),
                                                getGameGlobalTextureRegion(HEART_BROKEN),
                                                getColorTextureRegion(framework::HealthBar::BACKGROUND_COLOR),
                                                MAX_MISTAKES_ALLOWED);
    healthBar->setHealthBarDefaultPosition(*this);
    prepareButtons();
    prepareScoreLabel();
}

void SafeGame::prepareButtons() {
    auto& textures = loader::ApplicationInternalTextureManager::getInstance();
    auto icon = [&](const char16_t* path) {
        Ref<ruv::graphics::Texture> texture = textures.getTexture(path);
        // A missing texture gives an empty image, so the button is still built, just without an
        // icon.
        return texture ? ruv::make<ruv::ui::Image>(texture) : ruv::make<ruv::ui::Image>();
    };
    const float x = getViewportWidth() - REPLAY_BUTTON_OFFSET_X;
    replayButton = ruv::make<ImageVelmoriaButton>(getText(u"game_safe_replay"), icon(u"gfx/button/repeat_icon.png"), 8);
    replayButton->setButtonSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    replayButton->setButtonPosition(x, getSceneInnerTopY() - REPLAY_BUTTON_OFFSET_Y);
    replayListener = ruv::make<ReplayButtonClickListener>(this);
    replayButton->setInputListener(replayListener);

    doneButton = ruv::make<ImageVelmoriaButton>(getText(u"game_safe_complete"), icon(u"gfx/button/yes_icon.png"), 8);
    doneButton->setButtonSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    doneButton->setButtonPosition(x, getSceneInnerBottomY() + DONE_BUTTON_OFFSET_Y);
    doneButton->setName(DONE_BUTTON);
    doneListener = ruv::make<DoneButtonClickListener>(this);
    doneButton->setInputListener(doneListener);
    // Nothing is chosen yet; setSelectedLight() enables the button once a light is picked.
    doneButton->setDisabled();

    auto eye = getScreenTextureRegion(u"gfx/background/help_eye");
    helpButton = ruv::make<ImageVelmoriaButton>(getText(u"game_safe_help_eye"),
                                                eye ? ruv::make<ruv::ui::Image>(eye) : ruv::make<ruv::ui::Image>(), 8,
                                                ui::StandardVelmoriaButton::VelmoriaButtonType::BLUE);
    helpButton->setButtonSize(BUTTON_WIDTH, BUTTON_HEIGHT);
    helpButton->setButtonPosition(x, getSceneInnerTopY() - HELP_BUTTON_OFFSET_Y);
    helpListener = ruv::make<HelpButtonClickListener>(this);
    helpButton->setInputListener(helpListener);
}

String SafeGame::scoreText() { return getFormattedText(u"score", score, MAX_SCORE); }

void SafeGame::prepareScoreLabel() {
    scoreTextLabel = ruv::make<ui::VelmoriaLabel>(
        scoreText(), ui::VelmoriaLabel::VelmoriaLabelStyle(ui::VelmoriaLabel::FontType::BOLD_18, ruv::graphics::Color::BLACK));
    scoreTextLabel->setAlignment(1);
    const float width = scoreTextLabel->getWidth();
    // Centres the label on the button column whatever its width. With a button width of 200 and a
    // label of 60, the label starts 60 + 70 = 130 left of the column's right edge, and its middle
    // lies 100 from it.
    scoreTextLabel->setPosition(getViewportWidth() - SCORE_OFFSET_X - width - (BUTTON_WIDTH - width) / 2,
                                getSceneInnerBottomY() + SCORE_OFFSET_Y);
}

// Changes the running score and the label; the stored SCORE_COUNT is written separately by
// evaluate(). The difference may be negative, so help used at 0 gives -1.
void SafeGame::changeGameScore(int32_t difference) {
    score += difference;
    if (scoreTextLabel) scoreTextLabel->setText(scoreText());
}

// Makes a new overlay over the whole viewport on each call. It is added to the stage last, so it
// lies above what is already there.
Ref<SequenceGenerator> SafeGame::prepareSequenceGenerator() {
    auto overlay = ruv::make<SequenceGenerator>(
        getText(u"game_safe_instructions_pay_attention"),
        loader::ApplicationAtlasManager::getInstance().getColorTexture(ruv::graphics::Color::BLACK),
        getScreenTextureRegion(u"gfx/ear"));
    overlay->setBounds(getViewportLeftX(), getSceneOuterBottomY(), getViewportWidth(), getSceneOuterHeight());
    getStage()->addActor(overlay);
    return overlay;
}

void SafeGame::prepareSequenceMusic() { safeSequence = SequenceGenerator::prepareSoundSequence(getGameDifficulty(), round); }

void SafeGame::prepareSafe() {
    // This object belongs to the process and is shared by games of this difficulty, so it may
    // still carry children and actions from an earlier game.
    safeGroup = SafeDifficulty::getSafeDifficultyForGameDifficulty(getGameDifficulty()).getMechanics();
    backgroundGroup->addActor(Ref<ruv::scene2d::Actor>(safeGroup));
    // Size before content: the mechanics compute their rows from it in prepare(), which
    // generateSafe() calls.
    safeGroup->setSize(getSceneWidth() - sideBar->getWidth(), getSceneInnerHeight());
    safeGroup->setPosition(getSceneLeftX(), getSceneInnerBottomY());
    generateSafe();
}

// Needs safeSequence to be set. Leftovers of the previous round are removed first, because the
// same mechanics object is filled again.
void SafeGame::generateSafe() {
    safeGroup->clearChildren();
    safeGroup->clearActions();
    safeGroup->prepare(*this, *safeSequence);
    // Nothing reacts until the sequence has played.
    safeGroup->setSafeActorsUntouchable();
}

// Plays the first round on the overlay that gameLoaded() made; later rounds and replays go through
// playSoundSequence(), which makes its own. Does nothing if loading hasn't set up both objects.
void SafeGame::gameVisible() {
    if (!sequenceGenerator || !safeSequence) return;
    shell::Log::info(getClass(), String(STARTING_ROUND) + ruv::num::toString(round + 1));
    sequenceGenerator->playSequence(safeSequence, *this);
}

void SafeGame::playSoundSequence(const Ref<SafeSequence>& sequence) {
    sequenceGenerator = prepareSequenceGenerator();
    sequenceGenerator->playSequence(sequence, *this);
}

// Claims the round's verdict. It fails without a chosen light or when a verdict is already
// running; the mark is lifted by prepareNextRound() or a new load.
bool SafeGame::beginEvaluation() {
    if (evaluating || !getSelectedLight()) return false;
    evaluating = true;
    return true;
}

// Decides at once whether the choice is right, but only queues the effects, which run when the
// sequence reaches them. The light is captured by a strong reference, so it outlives a change of
// the selected slot.
void SafeGame::evaluate(ruv::scene2d::actions::SequenceAction& sequence) {
    Ref<SafeLightImage> chosen(getSelectedLight());
    Ref<ruv::backend::Music> expected = getMusic(safeSequence->getExpected()->getSoundPath());
    ruv::WeakRef<SafeGame> weak(this);
    // Compares Music objects, not paths, so it relies on getMusic() giving the same object here as
    // it gave when the safe was built.
    if (chosen && chosen->getSound().get() == expected.get()) {
        sequence.addAction(Actions::run(Runnable::of([weak, chosen] {
            Ref<SafeGame> g = weak.lock();
            if (!g) return;
            // Later rounds are worth more: round index 0 gives 1 point and index 2 gives 3.
            g->changeGameScore(g->round + 1);
            chosen->lightGreen();
            g->setGameScore(SCORE_COUNT, g->score);
        })));
        return;
    }
    sequence.addAction(Actions::run(Runnable::of([weak, chosen] {
        Ref<SafeGame> g = weak.lock();
        if (!g) return;
        g->healthBar->hide();
        // playNextRound() reads this count, so it must run earlier in the same sequence.
        g->level_fails++;
        if (chosen) chosen->lightRed();
    })));
    if (&getGameDifficulty() == &GameDifficulty::BONUS) {
        sequence.addAction(Actions::run(Runnable::of([weak] {
            if (Ref<SafeGame> g = weak.lock()) g->explode();
        })));
        // Covers the explosion, which grows for one second and fades for another. NEXT_ROUND_DELAY
        // is added on top by the done button's listener.
        sequence.addAction(Actions::delay(2));
    }
}

void SafeGame::explode() {
    auto boom = ruv::make<ruv::ui::Image>(getScreenTextureRegion(u"gfx/bonus/boom"));
    boom->setSize(BOOM_WIDTH, BOOM_HEIGHT);
    // The origin is the centre, so the picture grows from its middle and not from a corner.
    boom->setOrigin(BOOM_WIDTH / 2, BOOM_HEIGHT / 2);
    // Centred between 0 and the side bar's edge, not on the whole screen. With the edge at 880 and
    // a width of 400, x is 440 - 200 = 240.
    boom->setPosition(sideBarEdge->getX() / 2 - BOOM_WIDTH / 2, getViewportHeight() / 2 - BOOM_HEIGHT / 2);
    // The faded picture stays, but options under it stay reachable.
    boom->setTouchable(ruv::scene2d::Touchable::disabled);
    backgroundGroup->addActor(boom);
    // Invisible and shrunk to nothing at first, so that the fade and the scaling below have
    // something to bring in.
    boom->getColor().a = 0;
    boom->setScale(0);
    Ref<ruv::backend::Music> sound = getMusic(EXPLOSION_SOUND);
    // Listed so that the sound is disposed with the round's other sounds.
    addMusicToMusicList(sound);
    boom->addAction(Actions::parallel(
        Actions::fadeIn(1), SafePlayMusicAction::getInstance(sound),
        Actions::sequence(Actions::scaleTo(1, 1, 1, &ruv::math::Interpolation::swingOut), Actions::fadeOut(1))));
}

void SafeGame::playNextRound() {
    round++;
    // round has already been raised, so it equals the number of rounds played. In a game of three
    // rounds the third verdict makes it 3, and 3 > 2 ends the game. The mistakes work alike:
    // reaching MAX_MISTAKES_ALLOWED ends it.
    if (round > ROUNDS_FOR_ONE_GAME - 1 || level_fails > MAX_MISTAKES_ALLOWED - 1) {
        disposeMusicList();
        gameComplete();
        return;
    }
    prepareNextRound();
    shell::Log::info(getClass(), String(STARTING_ROUND) + ruv::num::toString(round + 1));
    playSoundSequence(safeSequence);
    // Has an effect only because prepareNextRound() cleared evaluating. The done button stays off,
    // as that call also emptied the selected light.
    makeButtonsTouchable();
}

// Sounds of the old round go before new ones are opened, and the new puzzle is drawn before
// generateSafe() reads it. Both the choice and the verdict mark are cleared, which lets the next
// verdict begin.
void SafeGame::prepareNextRound() {
    disposeMusicList();
    safeSequence = nullptr;
    selectedLightSlot() = nullptr;
    evaluating = false;
    prepareSequenceMusic();
    generateSafe();
}

// Gives back just what the state allows: nothing during a verdict, the done button only with a
// choice, and help only once per game, since usedHelpButton is reset on loading alone.
void SafeGame::makeButtonsTouchable() {
    if (evaluating) return;
    if (getSelectedLight()) doneButton->setEnabled();
    if (!usedHelpButton) helpButton->setEnabled();
    replayButton->setEnabled();
}

// The pressed button is left on while the finger is down; its listener disables it in touchUp().
// With null, the three buttons all go off.
void SafeGame::makeBtnsAndSafeUntouchable(ImageVelmoriaButton* pressed) {
    if (safeGroup) safeGroup->setSafeActorsUntouchable();
    for (ImageVelmoriaButton* b : {replayButton.get(), doneButton.get(), helpButton.get()})
        if (b != pressed) b->setDisabled();
}

void SafeGame::makeBtnUntouchable(ImageVelmoriaButton* button) {
    if (button) button->setDisabled();
}

// Costs one point and runs in stages: a red label fades, then a dimmer appears, then the dialog
// opens on it.
void SafeGame::showVisualization() {
    usedHelpButton = true;
    changeGameScore(-1);
    // Set before the animation starts, so a pause and resume during it doesn't switch the buttons
    // and the safe back on.
    isVisualisationVisible = true;
    auto group = ruv::make<ruv::scene2d::Group>();
    auto minus = ruv::make<ui::VelmoriaLabel>(
        MINUS_ONE_TEXT, ui::VelmoriaLabel::VelmoriaLabelStyle(ui::VelmoriaLabel::FontType::BOLD_20, ruv::graphics::Color::RED), true);
    minus->setPosition(getViewportWidth() - MINUS_POINT_OFFSET_X,
                       scoreTextLabel->getY() + scoreTextLabel->getHeight() + MINUS_POINT_OFFSET_Y);
    group->addActor(minus);
    backgroundGroup->addActor(group);
    ruv::WeakRef<SafeGame> weak(this);
    group->addAction(Actions::sequence(
        Actions::alpha(1, FADE_ANIMATION_DURATION), Actions::fadeOut(FADE_ANIMATION_DURATION),
        Actions::run(Runnable::of([weak] {
            Ref<SafeGame> g = weak.lock();
            if (!g) return;
            // The strength of the dimming lies in the texture's colour, so the actor can go to
            // alpha 1 without turning solid black.
            auto dimmer = ruv::make<ruv::ui::Image>(loader::ApplicationAtlasManager::getInstance().getColorTexture(
                ruv::graphics::Color(0, 0, 0, DIMMER_ALPHA)));
            dimmer->setBounds(g->getViewportLeftX(), g->getSceneOuterBottomY(), g->getViewportWidth(),
                              g->getSceneOuterHeight());
            g->getStage()->addActor(dimmer);
            // The dimmer owns the action that runs the lambda; a strong reference to it there
            // would be a cycle.
            ruv::WeakRef<ruv::ui::Image> weakDimmer(dimmer);
            dimmer->addAction(Actions::sequence(Actions::alpha(1, FADE_IN_DIMMER_DURATION),
                                                Actions::run(Runnable::of([weak, weakDimmer] {
                                                    Ref<SafeGame> game = weak.lock();
                                                    Ref<ruv::ui::Image> d = weakDimmer.lock();
                                                    if (game && d) VisualizationDialog::show(*game, d);
                                                }))));
        }))));
}

void SafeGame::gamePaused(State&) { paused = true; }

void SafeGame::gameResumed() {
    // A verdict in progress keeps everything off until the next round.
    if (paused && !isVisualisationVisible && !evaluating && !firstClickedButton && safeGroup) {
        safeGroup->setButtonsEnabled(*this);
        // Follows the general enabling, so the mechanics have the last word on the done button.
        safeGroup->setDoneButtonDisOrEnabled(*this);
    }
    paused = false;
}

// Comes before the screen goes and before a game played again loads over this one, which
// starts a list of its own: the sounds this game opened go here.
void SafeGame::gameEnd() {
    disposeMusicList();
    AbstractVelmoriaGame::gameEnd();
}

void SafeGame::gameDisposed() {
    // The slot and the holding mark are static and would otherwise carry over into the next game.
    selectedLightSlot() = nullptr;
    AbstractMechanics::setHolding(false);
    if (safeGroup) {
        // The mechanics outlive this screen, so they must let go of it here. dispose() comes
        // first, while the rows are still in place.
        safeGroup->dispose();
        safeGroup->clearChildren();
        safeGroup->remove();
    }
}

// The bonus game adds its difficulty suffix to the name; the other difficulties share the base
// name.
String SafeGame::preparePreloaderSpeechFileBaseName() {
    String base = AbstractVelmoriaGame::preparePreloaderSpeechFileBaseName();
    if (&getGameDifficulty() == &GameDifficulty::BONUS) return base + prepareDifficultySuffix();
    return base;
}

// Returns a text key, not the text; preparePreloaderContent() looks it up.
String SafeGame::definePreloaderText() {
    return &getGameDifficulty() == &GameDifficulty::BONUS ? String(u"game_safe_preloader_bonus")
                                                          : String(u"game_safe_preloader");
}

String SafeGame::getTextKeyForGameResult(const GameResult* result) {
    return SafeGameResultStars::getTextForGameResult(result);
}

String SafeGame::getSoundNameForGameResult(const GameResult* result) {
    return SafeGameResultStars::getSoundForGameResult(result);
}

std::vector<SafeGame::SummaryMessage> SafeGame::getSummaryMessageForGameResult(const model::Game& game) {
    // Uses the score stored with the game, not the running one. A missing or null value counts as
    // "0", and text that is not a number also gives 0.
    Ref<model::GameScore> stored = game.getGameScore(SCORE_COUNT);
    const String text = stored && !stored->getValue().isNull() ? stored->getValue() : String(u"0");
    const int32_t value = static_cast<int32_t>(ruv::num::tryParseLong(std::u16string_view(text.data(), static_cast<size_t>(text.length()))).value_or(0));
    return {SummaryMessage(SummaryImage::STATS, getFormattedText(u"result_score_count", value, MAX_SCORE))};
}

void registerSafeClasses() {
    static std::once_flag once;
    // Repeated calls are harmless, as the body runs once per process. The shared game classes are
    // registered first, because the definition below names AbstractVelmoriaGame as its base.
    std::call_once(once, [] {
        framework::registerGameClasses();
        framework::registerHealthBarClasses();
        ruv::utils::reflect::define<SafeGame>(u"cz.pelnor.velmoria.game.games.safe.SafeGame")
            .base<framework::AbstractVelmoriaGame>();
        shell::Utility::registerScreen<SafeGame>();
    });
}

void SafeGame::preparePreloaderContent(float, float, const ruv::Ref<ruv::Object>& object,
                                   ruv::utils::Array<ruv::Ref<ruv::Object>>& components) {
    using PC = framework::PreloaderContent;
    // Null when the object does not provide preloader assets; the components are then left as they
    // were.
    shell::PreloaderAssetsManager* assets = shell::PreloaderAssetsManager::from(object);
    if (!assets) return;
    components.add(PC::row(PC::animation(*assets, u"preloader_anim1", 17, 0.4f), PC::text(assets->getText(definePreloaderText()))));
    components.add(PC::space());
    components.add(PC::row(PC::text(assets->getText(u"game_safe_preloader_headphones")),
                           PC::picture(*assets, u"preloader_headphones"), PC::TEXT_COLUMN, PC::PICTURE_COLUMN, PC::ROW_HEIGHT));
}

}  // namespace velmoria::safe
