/*
 * Runs the attention game by tying together its scene, its rules and the bars on the stage.
 * gameLoaded creates the flow, then the scene, then the board and the bars; the bottom bar reads
 * the flow's board, and the scene's first frame needs the board's top. During play, hits and
 * pickups are handed to the flow, while methods such as scoreChanged and allHeartsLost update what
 * the player sees. A game ends either through endingStarted, which plays the jail animation first,
 * or directly through gameOver, and both meet in gameComplete. Scene and flow may be absent, so
 * the methods that use them outside loading test for null.
 */
#include "games/attention/AttentionGame.h"

#include "app/framework/health/HealthBar.h"
#include "app/framework/random/VelmoriaRandom.h"
#include "app/framework/screen/PreloaderAssetsManager.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/widgets/AnimatedImage.h"
#include "app/shell/Log.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/InputMultiplexer.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Image.h"
#include "games/attention/actors/GameObjects.h"
#include "games/attention/model/AttentionGameProperties.h"
#include "games/attention/scene/AttentionScreens.h"
#include "games/attention/scene/Board.h"

#include <algorithm>

namespace velmoria::games::attention {

using ruv::make;
using ruv::Ref;
using ruv::String;
using Frames = Ref<ruv::g2d::Animation<Ref<ruv::g2d::TextureRegion>>>;

// The stage stays in the multiplexer throughout, while a scene's processor joins in
// processNewScreen and leaves in processLastScreen.
AttentionGame::AttentionGame() {
    inputMultiplexer = make<ruv::backend::InputMultiplexer>();
    inputMultiplexer->addProcessor(Ref<ruv::backend::InputProcessor>(getStage()));
}

AttentionGame::~AttentionGame() = default;

// The cast is unchecked. It relies on the game data being present and being the AttentionGameState
// that prepareGameData made.
AttentionGameState& AttentionGame::getState() { return *static_cast<AttentionGameState*>(getData().get()); }

// Created on first use and then kept, so the seed is read once and later draws continue the same
// sequence.
framework::VelmoriaRandom& AttentionGame::getRandom() {
    if (!random) random = make<framework::VelmoriaRandom>(getRandomSeed());
    return *random;
}

bool AttentionGame::isPaused() const { return const_cast<AttentionGame*>(this)->isScreenPaused(); }

// There is no flow before gameLoaded; the static empty list gives the returned reference something
// that outlives the call.
const std::vector<const GameObjectDefinition*>& AttentionGame::getDoneItems() const {
    static const std::vector<const GameObjectDefinition*> none;
    return flow ? flow->getBoardDoneItems() : none;
}

// Gives 0 until addBottomBar has created the board, so anything measured from it has to wait until
// then.
float AttentionGame::getBoardTop() const { return board ? board->getTop() : 0.f; }

ruv::backend::InputProcessor* AttentionGame::getInputProcessor() { return inputMultiplexer.get(); }

Ref<ruv::Object> AttentionGame::prepareGameData(State&) {
    const AttentionGameDifficultyDefinition* row =
        AttentionGameDifficultyDefinition::getDefinitionByGameDifficulty(getGameDifficulty());
    // A difficulty without a row stops the game here, before any state is built on it.
    if (!row) throw ruv::StateError(u"No attention row for " + getGameDifficulty().name());
    return make<AttentionGameState>(*row);
}

// ---- loading ----

void AttentionGame::gameLoaded(const State& state) {
    // Set before initScreen, which reads the scene's class from it.
    difficultyDefinition = &getState().getDifficultyDefinition();
    // Must exist before addBottomBar, which takes the flow's board.
    flow = std::make_unique<AttentionGameFlow>(getState(), *this);
    gameStarted = false;
    // The result is not needed here; the call creates the generator before the scene is built.
    getRandom();
    // The scene is null if its creation failed. The bars are still added then, and the first frame
    // below is skipped.
    processNewScreen(initScreen());
    addBottomBar();
    addHealthBar();
    if (actualScreen) {
        actualScreen->show();
        // The scene loads nothing of its own: it is built at its first frame, once the
        // board stands, since its lanes (the detective's ground among them) are measured
        // from the board's top.
        actualScreen->render(0);
    }
    // The starting score is the state's health, stored under the same key that scoreChanged writes
    // to.
    setGameScore(SCORE_TOTAL, getState().getHealth());
    AbstractVelmoriaGame::gameLoaded(state);
}

// Any failure is logged and becomes null, so loading goes on without a scene.
Ref<AbstractAttentionScreen> AttentionGame::initScreen() {
    try {
        return createAttentionScreen(difficultyDefinition->getScreenClass(), *this);
    } catch (...) {
        shell::Log::err(getClass(), u"Cannot create the attention scene", std::current_exception());
        return nullptr;
    }
}

// The new scene is in place, shown and sized before the previous one is torn down. A null screen
// only clears actualScreen.
void AttentionGame::processNewScreen(const Ref<AbstractAttentionScreen>& screen) {
    Ref<AbstractAttentionScreen> previous = actualScreen;
    actualScreen = screen;
    if (!screen) return;
    inputMultiplexer->addProcessor(Ref<ruv::backend::InputProcessor>(screen->getInputProcessor()));
    screen->show();
    // Without graphics the scene gets its first size from screenResized instead.
    if (auto* g = ruv::backend::Ruv::graphics) screen->resize(g->getWidth(), g->getHeight());
    if (previous) processLastScreen(previous);
}

// Input is taken away first, so that no event is sent to a scene already hidden or disposed.
void AttentionGame::processLastScreen(const Ref<AbstractAttentionScreen>& screen) {
    inputMultiplexer->removeProcessor(Ref<ruv::backend::InputProcessor>(screen->getInputProcessor()));
    screen->hide();
    screen->dispose();
}

void AttentionGame::addBottomBar() {
    board = make<ruv::ui::Image>(getScreenTextureRegion(BOARD));
    // BOTTOM_BOARD_HEIGHT is a share of the viewport height, not a length of its own.
    board->setSize(getSceneWidth(), BOTTOM_BOARD_HEIGHT * getViewportHeight());
    board->setPosition(0, getViewportBottomY());
    getStage()->addActor(board);
    // The callback holds the game by plain pointer, so the bar must not ask for textures once the
    // game is gone.
    bottomBar = make<BottomBar>([this](const GameObjectDefinition& kind) { return getScreenTextureRegion(kind.getTextureName()); },
                                flow->getBoard());
    // Centres the bar: in a scene 1000 wide, a bar 400 wide starts at 500 - 200 = 300. Its y hangs
    // from the board's top, so the board has to be placed first.
    bottomBar->setPosition(getSceneWidth() / 2 - bottomBar->getPrefWidth() / 2,
                           getBoardTop() - bottomBar->getPrefHeight() - BOTTOM_BAR_OFFSET_Y);
    getStage()->addActor(bottomBar);
}

void AttentionGame::addHealthBar() {
    healthBar = make<framework::HealthBar>(getGameGlobalTextureRegion(HEART_FULL), getGameGlobalTextureRegion(HEART_BROKEN),
                                           getScreenTextureRegion(HEARTS_BACKGROUND), HEALTH_COUNT);
    // Positions name the lower left corner, so the bar's own width and height are subtracted to
    // bring it to the right edge and below the top.
    healthBar->setPosition(getSceneWidth() - healthBar->getWidth(),
                           getViewportTopY() - healthBar->getHeight() - HEALTH_BAR_PADDING_Y);
    getStage()->addActor(healthBar);
}

void AttentionGame::screenResized(int32_t width, int32_t height) {
    AbstractVelmoriaGame::screenResized(width, height);
    if (actualScreen) actualScreen->resize(width, height);
}

// ---- frame ----

void AttentionGame::gameVisible() {
    // Until this is set gameAct does nothing, although gameRender already draws the scene.
    gameStarted = true;
    if (actualScreen) actualScreen->onGameVisible();
    triggerScenarioStepEvent(EVENT_GAME_READY);
}

// Drawing does not depend on the pause or on sceneEnabled, so a paused or stopped scene stays
// visible.
void AttentionGame::gameRender(float delta) {
    if (actualScreen) actualScreen->render(delta);
}

void AttentionGame::gameAct(float delta) {
    // All three conditions are needed. Once stopScene has cleared sceneEnabled, resuming the game
    // alone does not make it act again.
    if (gameStarted && !isScreenPaused() && sceneEnabled) AbstractVelmoriaGame::gameAct(delta);
}

void AttentionGame::gamePaused(State& state) {
    AbstractVelmoriaGame::gamePaused(state);
    if (actualScreen) actualScreen->onGamePaused();
}

void AttentionGame::gameResumed() {
    AbstractVelmoriaGame::gameResumed();
    if (actualScreen) actualScreen->onGameResumed();
}

void AttentionGame::gameDisposed() {
    // The local reference keeps the scene alive through its teardown, while actualScreen is
    // already null for calls that arrive meanwhile.
    if (Ref<AbstractAttentionScreen> screen = actualScreen) {
        actualScreen = nullptr;
        processLastScreen(screen);
    }
    // The jail's music may still sound over the result dialog: it ends with the game.
    if (jailMusic) endMusic(jailMusic);
    // With the reference dropped, a second disposal does not end the music again.
    jailMusic = nullptr;
    AbstractVelmoriaGame::gameDisposed();
}

// ---- rules ----

void AttentionGame::hit() {
    // Calls before gameLoaded find no flow and are ignored; the other rule methods use the same
    // test.
    if (flow) flow->hit();
}

void AttentionGame::pickup(AbstractItem& item) {
    if (!flow) return;
    // The flow records the item first, since the bar is then refreshed from the flow's board and
    // would otherwise lag one item behind.
    flow->pickup(item.getObjectDefinition());
    if (bottomBar) bottomBar->update(flow->getBoard());
}

void AttentionGame::finishGame() {
    if (flow) flow->finishGame();
}

void AttentionGame::finishGameWithNoHealth() {
    if (flow) flow->finishGameWithNoHealth();
}

void AttentionGame::heartLost() {
    if (healthBar) healthBar->hide();
}

void AttentionGame::allHeartsLost() {
    if (healthBar) healthBar->removeAllHealth();
}

void AttentionGame::scoreChanged(int scoreTotal) { setGameScore(SCORE_TOTAL, static_cast<int32_t>(scoreTotal)); }

void AttentionGame::stopScene() {
    // Cleared before the null test, so that acting stops even when there is no scene.
    sceneEnabled = false;
    if (!actualScreen) return;
    actualScreen->stopAnimation();
    // The scene is told of a pause but not hidden, so it is still drawn behind the ending.
    actualScreen->onGamePaused();
}

void AttentionGame::endingStarted() {
    stopScene();
    jailMusic = getMusic(JAIL_MUSIC);
    Ref<ruv::backend::Music> music = jailMusic;
    // The callback goes to an actor on the game's own stage, where a strong reference could form a
    // cycle and keep the game alive. If the game is gone when the animation ends, lock gives null
    // and nothing happens.
    ruv::WeakRef<AttentionGame> self(this);
    jailAnimation = make<JailAnimation>(
        getScreenAnimation(JAIL_ANIMATION, JAIL_ANIMATION_FRAMES, JAIL_ANIMATION_FRAME_DURATION), *this,
        getColorTextureRegion(ruv::graphics::Color::BLACK), [self] {
            if (Ref<AttentionGame> game = self.lock()) game->gameComplete();
        });
    jailAnimation->setSize(JAIL_ANIMATION_WIDTH, JAIL_ANIMATION_HEIGHT);
    jailAnimation->setPosition(getSceneWidth() / 2 - JAIL_ANIMATION_WIDTH / 2,
                               getViewportHeight() / 2 - JAIL_ANIMATION_HEIGHT / 2);
    getStage()->addActor(jailAnimation);
    // The ending does not depend on the music: without it the animation still runs and its
    // callback still completes the game.
    if (music) music->play();
}

// Ends the game at once, without the jail animation; the scene is stopped first so that it does
// not act on behind the result dialog.
void AttentionGame::gameOver() {
    stopScene();
    gameComplete();
}

void AttentionGame::gameComplete() {
    // The jail and the hearts each end a game once; a completed game stays so.
    if (AbstractVelmoriaGame::isGameFinished()) return;
    // Reached once per game, because the test above turns away a second ending, such as the jail
    // callback after the hearts have run out.
    endGame();
    showGameResultDialog();
}

// ---- result ----

String AttentionGame::getTextKeyForGameResult(const GameResult* result) {
    // The star count is the index and a missing result counts as 0 stars, so 2 stars read entry 2.
    // The index is not range-checked: the table needs an entry for each possible count.
    return AttentionGameProperties::RESULT_TEXT[static_cast<size_t>(result ? result->getStarCount() : 0)];
}

String AttentionGame::getSoundNameForGameResult(const GameResult* result) {
    // Indexed by stars like RESULT_TEXT, so both tables must keep the same order.
    return AttentionGameProperties::RESULT_SOUNDS[static_cast<size_t>(result ? result->getStarCount() : 0)];
}

std::vector<framework::AbstractVelmoriaGame::SummaryMessage> AttentionGame::getSummaryMessageForGameResult(
    const ::velmoria::model::Game& game) {
    Ref<::velmoria::model::GameScore> s = game.getGameScore(SCORE_TOTAL);
    // A game without a total score is summed up as "0".
    const String value = s ? s->getValue() : String(u"0");
    return {SummaryMessage(SummaryImage::STATS, getFormattedText(AttentionGameProperties::RESULT_TEXT_SUMMARY, value))};
}

// ---- preloader ----

const AttentionGame::PreloaderAnimationDefinition AttentionGame::PreloaderAnimationDefinition::EASY{
    u"EASY", 7, 7, model::definitions::GameDifficulty::EASY};
const AttentionGame::PreloaderAnimationDefinition AttentionGame::PreloaderAnimationDefinition::MEDIUM{
    u"MEDIUM", 9, 9, model::definitions::GameDifficulty::MEDIUM};
const AttentionGame::PreloaderAnimationDefinition AttentionGame::PreloaderAnimationDefinition::HARD{
    u"HARD", 10, 8, model::definitions::GameDifficulty::HARD};
// preparePreloaderContent shows a single animation for BONUS and does not ask for its second frame
// count.
const AttentionGame::PreloaderAnimationDefinition AttentionGame::PreloaderAnimationDefinition::BONUS{
    u"BONUS", 5, 0, model::definitions::GameDifficulty::BONUS};

const AttentionGame::PreloaderAnimationDefinition*
AttentionGame::PreloaderAnimationDefinition::getPreloeaderAnimationForDifficulty(
    const model::definitions::GameDifficulty& difficulty) {
    // Compared by address, so only the shared difficulty constants match; any other object gives
    // null.
    for (const PreloaderAnimationDefinition* d : {&EASY, &MEDIUM, &HARD, &BONUS})
        if (&d->getGameDifficulty() == &difficulty) return d;
    return nullptr;
}

// Fills the dialog with one row for BONUS, an animation beside its text, and with two parts for
// the other difficulties: a row of two animations, then the text.
void AttentionGame::preparePreloaderContent(float, float, const Ref<ruv::Object>& assets,
                                            ruv::utils::Array<Ref<ruv::Object>>& components) {
    framework::PreloaderAssetsManager* manager = framework::PreloaderAssetsManager::from(assets);
    const model::definitions::GameDifficulty& difficulty = getGameDifficulty();
    const PreloaderAnimationDefinition* frames = PreloaderAnimationDefinition::getPreloeaderAnimationForDifficulty(difficulty);
    // Without a manager or an entry for the difficulty, components is left as it was.
    if (!manager || !frames) return;
    // A difficulty named "EASY" reads from the folder "easy/".
    const String folder = difficulty.name().toLowerCase() + u"/";
    // The path is a prefix to which the image name is appended: the bare folder for BONUS, the
    // folder plus the hop or swipe part otherwise. The lambda captures locals by reference, so it
    // must not be kept beyond this call.
    auto animation = [&](const String& path, int32_t count) -> Ref<ui::VelmoriaDialogComponentAdapter> {
        auto image = make<ui::AnimatedImage>(manager->getAnimation(path + PRELOADER_ANIM_IMAGE, count,
                                                                   PRELOADER_ANIM_FRAME_DURATION),
                                             true);
        image->startAnimationLoop();
        return make<ui::AnimatedImageContentDialogComponent>(Ref<ruv::ui::Image>(image),
                                                             ruv::scene2d::utils::Scaling::fit);
    };
    auto text = [&](const char16_t* key) -> Ref<ui::VelmoriaDialogComponentAdapter> {
        return make<ui::TextContentDialogComponent>(manager->getText(key), ruv::graphics::Color::DARK_GRAY,
                                                    PRELOADER_TEXT_ALIGN, PRELOADER_TEXT_PADDING);
    };
    if (&difficulty == &model::definitions::GameDifficulty::BONUS) {
        components.add(make<ui::TwoColumnContentDialogComponent>(
            animation(folder, frames->getFistAnimationFramesCount()), text(PRELOADER_TEXT_KEY_1_BONUS),
            PRELOADER_IMAGE_COLUMN_WIDTH_RATIO, PRELOADER_TEXT_COLUMN_WIDTH_RATIO, PRELOADER_ROW_HEIGHT));
        return;
    }
    // Both columns hold images here, so they share the image ratio, whereas the BONUS row pairs it
    // with the text ratio.
    components.add(make<ui::TwoColumnContentDialogComponent>(
        animation(folder + PRELOADER_HOP, frames->getFistAnimationFramesCount()),
        animation(folder + PRELOADER_SWIPE, frames->getSecondAnimationFramesCount()),
        PRELOADER_IMAGE_COLUMN_WIDTH_RATIO, PRELOADER_IMAGE_COLUMN_WIDTH_RATIO, PRELOADER_ROW_HEIGHT));
    components.add(text(PRELOADER_TEXT_KEY_1));
}

// ---- what the scene asks ----

Frames AttentionGame::getRunningAnimation() {
    // The definition is set in gameLoaded, so the scene can ask for animations only after that.
    const auto& d = *difficultyDefinition;
    // A row may name no run animation; the caller then gets null and has to allow for it.
    if (!d.getDetectiveRunAnimation()) return nullptr;
    return getAnimationForAtlas(getGameDifficultyAtlasPath(), d.getDetectiveRunAnimation(),
                                d.getDetectiveRunAnimationFramesCount(), d.getDetectiveAnimationSpeed());
}

Frames AttentionGame::getJumpingAnimation() {
    const auto& d = *difficultyDefinition;
    if (!d.getDetectiveJumpAnimation()) return nullptr;
    // The frame duration is a constant here, while the running animation takes its speed from the
    // difficulty's row.
    return getAnimationForAtlas(getGameDifficultyAtlasPath(), d.getDetectiveJumpAnimation(),
                                d.getDetectiveJumpAnimationFramesCount(), JUMPING_ANIMATION_FRAME_DURATION);
}

std::vector<Ref<ruv::g2d::TextureRegion>> AttentionGame::getPlatformTextureRegions() {
    std::vector<Ref<ruv::g2d::TextureRegion>> out;
    // The regions keep the order of the names in the row, so an index means the same in both
    // lists.
    for (const char16_t* name : difficultyDefinition->getPlatformTextures())
        out.push_back(getTextureRegionForAtlas(getGameDifficultyAtlasPath(), name));
    return out;
}

}  // namespace velmoria::games::attention
