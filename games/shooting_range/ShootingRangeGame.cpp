/*
 * Runs a timed shooting gallery in which the player taps the flower shown on the carousel and may
 * hit boxes with good or bad effects. gameLoaded() builds the scene, target rows and controllers;
 * gameVisible() plays the opening and then sets the state running. From there gameRender()
 * advances the clock, the targets and any speed effect, while the touch listeners feed
 * targetTouched() and backgroundTouched(), which update the shared game state and the reported
 * scores. finishGame() runs once, whether time is up or the end is forced, and its closing
 * animation leads to gameComplete().
 */
#include "games/shooting_range/ShootingRangeGame.h"

#include "app/framework/screen/PreloaderContent.h"

#include "app/shell/VelmoriaSettings.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/utils/lang/Numbers.h"

#include <cmath>

namespace velmoria::games::shooting_range {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::scene2d::Touchable;
namespace A = ruv::scene2d::actions;

namespace {

// Wraps a plain function as the runnable that the run actions take.
Ref<ruv::backend::Runnable> rangeRunnable(std::function<void()> body) { return ruv::backend::Runnable::of(std::move(body)); }

// Every target carries it: its touch-down is the shot (the listener's actor is the target).
class TargetListener : public ruv::scene2d::InputListener {
public:
    explicit TargetListener(ShootingRangeGame* game) : game(game) {}
    bool touchDown(ruv::scene2d::InputEvent& event, float, float, int32_t, int32_t button) override {
        // The cast gives null for an actor that is not a target, and such a touch is left
        // unhandled.
        auto* target = dynamic_cast<Target*>(event.getListenerActor());
        return target ? game->targetTouched(*target, button) : false;
    }

private:
    ShootingRangeGame* game;  // the game owns every target through its stage
};

// Sits on the scene's background, so a touch that reaches it counts as a miss.
class MissListener : public ruv::scene2d::InputListener {
public:
    explicit MissListener(ShootingRangeGame* game) : game(game) {}
    bool touchDown(ruv::scene2d::InputEvent&, float, float, int32_t, int32_t button) override {
        return game->backgroundTouched(button);
    }

private:
    ShootingRangeGame* game;
};

constexpr int32_t SECONDARY_BUTTON = 1;

}  // namespace

ShootingRangeGame::ShootingRangeGame() {
    // The image source has to exist before the graphics library, which is built on a reference to
    // it. Its lambda holds this, so it must not be called after the game is gone.
    images = std::make_unique<ImageSource>([this](const String& path) { return getScreenTextureRegion(path); });
    gfxLibrary = std::make_unique<GfxLibrary>(*images, TextureType::all());
    sfxLibrary = std::make_unique<framework::SfxLibrary<ShootingRangeGame>>(*this, media::SoundType::all());
    clickListener = make<TargetListener>(this);
    missInputListener = make<MissListener>(this);
}

ShootingRangeGame::~ShootingRangeGame() = default;

// Creates the generator on first use from the game's seed and then keeps it, so the draws come
// from one stream. An extra or reordered draw shifts the results of the later ones.
framework::VelmoriaRandom& ShootingRangeGame::getRandom() {
    if (!random) random = make<framework::VelmoriaRandom>(getRandomSeed());
    return *random;
}

// The cast is unchecked and relies on prepareGameData() having made a GameState. The data must not
// be null here, which is why gameRender(), finishGame() and the touch handlers test getData()
// first.
model::GameState& ShootingRangeGame::getState() { return *static_cast<model::GameState*>(getData().get()); }

Ref<ruv::Object> ShootingRangeGame::prepareGameData(State&) { return make<model::GameState>(); }

void ShootingRangeGame::prepareGameSoundAssetNames(std::vector<String>& names) {
    // Takes the paths from the same library that playSound() uses to look the sounds up.
    for (const framework::AssetDescription* sound : media::SoundType::all()) names.push_back(sfxLibrary->getPath(*sound));
}

// ---- loading and layout ----

void ShootingRangeGame::gameLoaded(const State& state) {
    AbstractVelmoriaGame::gameLoaded(state);
    // The fair, its waves and its frame stand while the targets move: the picture is
    // patched where they move.
    getStage()->getRoot()->setCached(true);
    // Called for its side effect: the generator and the position controller below receive the
    // random member itself, which is null until getRandom() has run once.
    getRandom();
    auto settings = shell::VelmoriaSettings::getInstance();
    getStage()->setDebugAll(settings && settings->isShowBoundingBoxes());
    initScene();
    const auto& difficulty = getGameDifficulty();
    // Made before the target generator, which receives it as a bare pointer and does not own it.
    hitEvaluator = std::make_unique<PixelPerfectHitEvaluator>(*gfxLibrary, TextureType::getTargetPack(difficulty));
    targetGenerator =
        std::make_unique<TargetGenerator>(difficulty, random, *gfxLibrary, clickListener, hitEvaluator.get());
    // Needs both the scene from initScene() and the target generator, so it comes after them.
    targetPositionController = std::make_unique<TargetPositionController>(*scene, *targetGenerator, random, difficulty,
                                                                          getStage()->getWidth());
    for (int32_t i = 0; i < Wave::WAVE_ROWS; ++i) {
        Row& row = *scene->getRows()[static_cast<size_t>(i)];
        // The row gets its wave before it is passed to the generator, which reads from the row it
        // is filling.
        row.setWave(Wave::getWave(difficulty, i));
        row.addTargets(targetGenerator->generateTargetRow(row));
    }
    // Runs the controller once with no movement, after the rows are filled and before the first
    // frame.
    targetPositionController->onUpdate(0);
    scene->getBackground().addListener(missInputListener);
}

void ShootingRangeGame::initScene() {
    scene = make<Scene>(*gfxLibrary);
    // Actors added later to the stage draw over earlier ones, so the watch, carousel and score lie
    // above the scene.
    getStage()->addActor(scene);
    watch = make<actors::Watch>(*gfxLibrary);
    watch->setScale(0.4f);
    getStage()->addActor(watch);
    carousel = make<Carousel>(*gfxLibrary);
    carousel->setScale(0.6f);
    getStage()->addActor(carousel);
    score = make<ui::VelmoriaLabel>(u"0", ui::VelmoriaLabel::VelmoriaLabelStyle(
                                              loader::ApplicationFontManager::FontType::BOLD_30,
                                              ruv::graphics::Color::WHITE));
    getStage()->addActor(score);
    repositionUIElements();
    // Both stay hidden until the opening places them outside the view and slides them in.
    carousel->setVisible(false);
    watch->setVisible(false);
    scene->setName(GAME_SCENE);
    score->setName(LABEL_SCORE);
    carousel->setName(CAROUSEL);
}

// Shared by the first layout and later resizes, and it needs the four actors to exist. The score
// is set from its right edge: its own width and the pad are taken off the viewport width.
void ShootingRangeGame::repositionUIElements() {
    scene->setBounds(0, getViewportBottomY(), getViewportWidth(), getViewportHeight());
    watch->setPosition(WATCH_PADDING_LEFT * getViewportWidth(), getViewportBottomY());
    carousel->setPosition(getViewportWidth() - carousel->getWidth() / 2, getViewportTopY() - carousel->getHeight() / 2);
    score->setPosition(getViewportWidth() - score->getWidth() - SCORE_HORIZONTAL_PAD, getViewportBottomY() + SCORE_BOTTOM_PAD);
}

void ShootingRangeGame::screenResized(int32_t width, int32_t height) {
    AbstractVelmoriaGame::screenResized(width, height);
    // A resize can come before gameLoaded() has built the scene; then there is nothing to lay out.
    if (!scene) return;
    repositionUIElements();
    targetPositionController->updateWidth();
}

// ---- the opening, the frame and the end ----

void ShootingRangeGame::gameVisible() {
    // The delayed steps hold the game weakly, so a pending action neither keeps it alive nor
    // touches it once it is gone.
    ruv::WeakRef<ShootingRangeGame> self(this);
    auto intro = rangeRunnable([self] {
        Ref<ShootingRangeGame> game = self.lock();
        if (!game || game->finished) return;
        for (const auto& row : game->scene->getRows())
            row->addActionToFlowers(A::Actions::sequence(A::Actions::show(),
                                                         A::Actions::scaleTo(1, 1, FLOWER_ANIMATION_DURATION)));
        Carousel& wheel = *game->carousel;
        const float top = game->getViewportTopY();
        // The carousel starts one full height above its resting place. With the top at 800 and a
        // height of 100 it moves from 850 down to 750.
        wheel.setPosition(game->getSceneRightX() - wheel.getWidth() / 2, top + wheel.getHeight() / 2);
        wheel.setVisible(true);
        wheel.addAction(A::Actions::moveTo(wheel.getX(), top - wheel.getHeight() / 2, WATCH_AND_CAROUSEL_HIDE_DURATION));
        actors::Watch& clock = *game->watch;
        const float bottom = game->getViewportBottomY();
        // The watch mirrors this from below, starting its own height under the viewport and rising
        // to the bottom edge.
        clock.setPosition(WATCH_PADDING_LEFT * game->getViewportWidth(), bottom - clock.getHeight());
        clock.setVisible(true);
        clock.addAction(A::Actions::moveTo(clock.getX(), bottom, WATCH_AND_CAROUSEL_HIDE_DURATION));
    });
    auto start = rangeRunnable([self] {
        Ref<ShootingRangeGame> game = self.lock();
        if (!game || game->finished) return;
        game->scene->setTouchable(Touchable::enabled);
        // The first target is chosen before the state is set running, so the clock doesn't start
        // until there is a flower to hit.
        game->newTarget();
        game->getState().setRunning(true);
    });
    // The chain sits on the scene so that onForceGameEnd() can cancel it by clearing the scene's
    // actions. The slides run on their own actors, so the second delay counts alongside them.
    scene->addAction(A::Actions::sequence(A::Actions::delay(ONE_SECOND_DELAY), A::Actions::run(intro),
                                          A::Actions::delay(ONE_SECOND_DELAY), A::Actions::run(start)));
    triggerScenarioStepEvent(EVENT_GAME_READY);
}

void ShootingRangeGame::gameRender(float delta) {
    if (isScreenPaused() || !getData()) return;
    model::GameState& state = getState();
    if (state.isRunning()) {
        // Tests the time reached by earlier frames, before this frame's delta is added, so the
        // round ends on the frame after the clock gets there.
        if (state.getTime() >= static_cast<float>(Properties::GAME_TIME)) finishGame();
        state.addTime(delta);
        // The game speed scales target movement only; the round's clock above takes the plain
        // delta.
        targetPositionController->onUpdate(state.getGameSpeed() * delta);
        // Effects count play time only: a pause or a clock set back changes nothing.
        playClockRemainder += static_cast<double>(delta) * 1000.0;
        // Whole milliseconds go to the play clock and the fraction is carried over. Two frames of
        // 16.7 ms give 16 with 0.7 left, then 17.4, which gives 17 with 0.4 left; dropping the
        // fractions would make effects last too long.
        const auto whole = static_cast<int64_t>(playClockRemainder);
        playClockMillis += whole;
        playClockRemainder -= static_cast<double>(whole);
        // The comparison is strict, so an effect lasts through the millisecond in which its full
        // duration is reached. Its end also puts the normal speed back.
        if (currentEffect != GameEffect::NO_EFFECT && playClockMillis - effectEntry > effectDuration) {
            currentEffect = GameEffect::NO_EFFECT;
            effectDuration = effectEntry = 0;
            state.setGameSpeed(Properties::GAME_SPEED_NORMAL);
        }
    }
    if (watch) watch->setTime(ruv::num::f2i(state.getTime()));
    // The label's text is rebuilt only when the score has changed, not on each frame.
    if (score && shownScore != state.getScore()) {
        shownScore = state.getScore();
        score->setText(ruv::num::toString(shownScore));
    }
}

// Measured on the play clock, so it stands still while the game is paused. An effect of 5000 ms
// entered at 1000 has 3500 left when the clock reads 2500; without an effect the result is 0.
int64_t ShootingRangeGame::getEffectRemainingMillis() const {
    if (currentEffect == GameEffect::NO_EFFECT) return 0;
    return std::max<int64_t>(0, effectDuration - (playClockMillis - effectEntry));
}

void ShootingRangeGame::onForceGameEnd(const ::velmoria::model::definitions::GameResultDefinition&) {
    // The opening may still be running: its start must not resume play afterwards.
    if (scene) scene->clearActions();
    finishGame();
}

void ShootingRangeGame::finishGame() {
    // Both gameRender() and onForceGameEnd() can get here. The flag lets the closing run once, and
    // a forced end before loading has nothing to close.
    if (finished || !getData() || !scene) return;
    finished = true;
    // Stops the clock and the targets from the next frame on, while the closing animations go on.
    getState().setRunning(false);
    scene->setTouchable(Touchable::disabled);
    playSound(media::SoundType::BELL);
    for (const auto& row : scene->getRows()) {
        ruv::WeakRef<Row> weakRow(row.get());
        // The flowers are squashed flat first and the row's target group is removed afterwards;
        // removing it at once would cut the animation off.
        row->addActionToFlowers(A::Actions::sequence(
            A::Actions::scaleTo(1, 0, FLOWER_ANIMATION_DURATION), A::Actions::run(rangeRunnable([weakRow] {
                if (Ref<Row> r = weakRow.lock()) r->getTargetGroup().remove();
            }))));
    }
    carousel->addAction(A::Actions::sequence(
        A::Actions::moveBy(0, carousel->getHeight(), WATCH_AND_CAROUSEL_HIDE_DURATION), A::Actions::removeActor()));
    ruv::WeakRef<ShootingRangeGame> self(this);
    // The watch waits until the carousel has slid out, then leaves in turn. Its last step reports
    // the game as complete, unless the game has already been marked finished in the meantime.
    watch->addAction(A::Actions::sequence(
        A::Actions::delay(WATCH_AND_CAROUSEL_HIDE_DURATION),
        A::Actions::moveBy(0, -watch->getWatchHeight(), WATCH_AND_CAROUSEL_HIDE_DURATION),
        A::Actions::run(rangeRunnable([self] {
            if (Ref<ShootingRangeGame> game = self.lock())
                if (!game->isGameFinished()) game->gameComplete();
        }))));
}

// ---- flowers ----

int32_t ShootingRangeGame::getNewHitLimit() { return getRandom().nextInt(4) + 1; }

// Draws a hit limit from 1 to 4 and a flower, then tells the state, the carousel and the position
// controller. These three must agree, since the tap is judged by the state while the player goes
// by the carousel.
void ShootingRangeGame::newTarget() {
    model::GameState& state = getState();
    state.setHitLimit(getNewHitLimit());
    const TextureType& next = getRandomFlower(state.getCurrentTarget());
    state.setCurrentTarget(&next);
    carousel->showNextFlower(next);
    targetPositionController->setTargetType(&next);
}

const TextureType& ShootingRangeGame::getRandomFlower(const TextureType* current) {
    // Ordered by ordinal: the draw over the set is the same in every run.
    auto& available = targetPositionController->getAvailableTypes();
    // Taking the current flower out makes the next one differ from it. If that leaves nothing to
    // choose from, the generator supplies a flower type instead.
    if (current) available.erase(current);
    if (available.empty()) return targetGenerator->getRandomFlowerType();
    // The draw covers exactly the valid indices: three remaining types give 0, 1 or 2. The empty
    // case must be handled before this.
    const int32_t k = getRandom().nextInt(static_cast<int32_t>(available.size()));
    return *available[static_cast<size_t>(k)];
}

// ---- taps ----

void ShootingRangeGame::playSound(const media::SoundType& sound) {
    // A sound the library can't supply is passed over, and the game goes on without it.
    if (Ref<ruv::backend::Sound> s = sfxLibrary->getSound(sound)) s->play();
}

// Judges a tap as the wanted flower, a box or a wrong target. It returns false on each path, so
// the touch is never claimed as handled.
bool ShootingRangeGame::targetTouched(Target& target, int32_t button) {
    if (button == SECONDARY_BUTTON || finished || !getData()) return false;
    model::GameState& state = getState();
    const TextureType& type = target.getTextureType();
    // A hit target stays on the stage while it shrinks; the shot mark keeps further taps on it
    // from scoring again.
    if (!target.isShot()) {
        // Types are compared by address, which relies on each texture type being one shared
        // object.
        if (&type == state.getCurrentTarget()) {
            const int32_t k = getRandom().nextInt(4);
            playSound(*media::SoundType::HITS[static_cast<size_t>(k)]);
            target.setShot(true);
            target.addAction(A::Actions::parallel(A::Actions::scaleTo(1, 0, ANIMATION_DURATION)));
            state.addHit();
            setGameScore(Properties::SCORE_HITS, state.getHits());
            // Once the remaining limit reads 0, a new flower and a new limit are drawn at once, so
            // the next tap is judged against them.
            if (state.getHitLimit() == 0) newTarget();
        } else if (type.isBox()) {
            target.setShot(true);
            const bool bad = &type == &TextureType::BOX_BAD;
            if (bad) {
                state.addBoxBad();
                setGameScore(Properties::SCORE_BAD_BOXES, state.getBoxesBadHit());
            } else {
                state.addBoxGood();
                setGameScore(Properties::SCORE_GOOD_BOXES, state.getBoxesGoodHit());
            }
            target.addAction(A::Actions::parallel(A::Actions::scaleTo(1, 0, ANIMATION_DURATION)));
            // The draw gives 0 to 2, so both box lists need at least three entries.
            const int32_t k = getRandom().nextInt(3);
            const BoxType& kind = *(bad ? BoxType::BAD_BOXES : BoxType::GOOD_BOXES)[static_cast<size_t>(k)];
            applyBox(kind, target.getX(), target.getY());
        } else {
            // Taps during the blinking don't stack a second round of it, but they still sound and
            // count as errors.
            if (!target.hasActions()) {
                const auto red = ruv::graphics::Color::RED, white = ruv::graphics::Color::WHITE;
                target.addAction(A::Actions::sequence(
                    A::Actions::color(red, ANIMATION_DURATION), A::Actions::color(white, ANIMATION_DURATION),
                    A::Actions::color(red, ANIMATION_DURATION), A::Actions::color(white, ANIMATION_DURATION),
                    A::Actions::color(red, ANIMATION_DURATION), A::Actions::color(white, ANIMATION_DURATION)));
                // Waits for the actions already on the target and then sets white outright, so no
                // red tint remains.
                target.addAction(A::Actions::after(A::Actions::color(white)));
            }
            playSound(media::SoundType::WRONG);
            state.addWrongTarget();
            setGameScore(Properties::SCORE_ERRORS, state.getWrongTargets());
        }
    }
    // Comes after the branches because a box can add points of its own in applyBox(), and the
    // reported total has to include them.
    setGameScore(Properties::SCORE_TOTAL, state.getScore());
    return false;
}

bool ShootingRangeGame::backgroundTouched(int32_t button) {
    if (button == SECONDARY_BUTTON || finished || !getData()) return false;
    model::GameState& state = getState();
    playSound(media::SoundType::MISS);
    state.addMiss();
    setGameScore(Properties::SCORE_MISSES, state.getMisses());
    setGameScore(Properties::SCORE_TOTAL, state.getScore());
    return false;
}

void ShootingRangeGame::startSpeedEffect(GameEffect effect) {
    const int64_t timeout = Properties::GAME_SPEED_TIMEOUT;
    if (effect == GameEffect::SPEED_UP && currentEffect == GameEffect::SPEED_UP) {
        // A second speed-up lengthens the running one from its original entry. With a timeout of
        // 5000 and an entry at 1000, the end moves from 6000 to 11000.
        effectDuration += timeout;
    } else if (effect == GameEffect::SLOW_DOWN && currentEffect == GameEffect::SLOW_DOWN) {
        effectDuration = timeout;
    } else {
        // A different effect replaces the running one and is timed from the current play clock;
        // what was left of the old one is dropped.
        currentEffect = effect;
        effectEntry = playClockMillis;
        effectDuration = timeout;
    }
}

// Carries out the box's effect, matched by address; a kind not listed here does nothing. The
// coordinates are those of the box that was hit.
void ShootingRangeGame::applyBox(const BoxType& kind, float x, float y) {
    model::GameState& state = getState();
    auto effect = [&](const TextureType& picture) {
        getStage()->addActor(make<Effect>(gfxLibrary->getTextureRegion(picture), x, y));
    };
    if (&kind == &BoxType::SPEED_UP) {
        startSpeedEffect(GameEffect::SPEED_UP);
        // The speed set here holds until gameRender() sees the effect run out or another speed box
        // changes it.
        state.setGameSpeed(Properties::GAME_SPEED_FAST);
        playSound(media::SoundType::BOX_FAST);
        effect(TextureType::BOX_SPEED_UP);
    } else if (&kind == &BoxType::TIME_ADD) {
        // Shifts the same clock that gameRender() compares with the round's length, so the change
        // counts towards the end of the round.
        state.addTime(Properties::ADD_TIME);
        playSound(media::SoundType::BELL);
        effect(TextureType::BOX_TIME_MINUS_5);
    } else if (&kind == &BoxType::CLOUD) {
        playSound(media::SoundType::BOX_SMOKE);
        // The smoke joins the scene instead of the stage, so it is drawn beneath the watch,
        // carousel and score.
        scene->addActor(make<Smoke>(*gfxLibrary, x, y));
    } else if (&kind == &BoxType::SLOW_DOWN) {
        startSpeedEffect(GameEffect::SLOW_DOWN);
        state.setGameSpeed(Properties::GAME_SPEED_SLOW);
        playSound(media::SoundType::BOX_SLOW);
        effect(TextureType::BOX_SPEED_DOWN);
    } else if (&kind == &BoxType::TIME_SUB) {
        state.addTime(Properties::SUB_TIME);
        playSound(media::SoundType::BELL);
        effect(TextureType::BOX_TIME_PLUS_5);
    } else if (&kind == &BoxType::HIT) {
        // These points go straight into the score without counting as a flower hit, so the hit
        // limit isn't touched.
        state.addScore(2);
        ++pointBoxes;
        const int32_t k = getRandom().nextInt(4);
        playSound(*media::SoundType::HITS[static_cast<size_t>(k)]);
        effect(TextureType::BOX_HIT);
    }
}

void ShootingRangeGame::gameDisposed() {
    // The evaluator is null if the game is disposed before it was loaded.
    if (hitEvaluator) hitEvaluator->dispose();
    AbstractVelmoriaGame::gameDisposed();
}

// ---- result ----

String ShootingRangeGame::getTextKeyForGameResult(const GameResult* result) {
    // The star count is the index into the texts, and a missing result reads as no stars. The
    // table needs an entry for each possible count.
    return Properties::RESULT_TEXT[static_cast<size_t>(result ? result->getStarCount() : 0)];
}

String ShootingRangeGame::getSoundNameForGameResult(const GameResult* result) {
    return Properties::RESULT_SOUNDS[static_cast<size_t>(result ? result->getStarCount() : 0)];
}

std::vector<framework::AbstractVelmoriaGame::SummaryMessage> ShootingRangeGame::getSummaryMessageForGameResult(
    const ::velmoria::model::Game& game) {
    // A game without a recorded total is summed up with 0.
    Ref<::velmoria::model::GameScore> s = game.getGameScore(Properties::SCORE_TOTAL);
    const String value = s ? s->getValue() : String(u"0");
    return {SummaryMessage(SummaryImage::STATS, getFormattedText(Properties::RESULT_TEXT_SUMMARY, value))};
}

void ShootingRangeGame::preparePreloaderContent(float, float, const ruv::Ref<ruv::Object>& object,
                                   ruv::utils::Array<ruv::Ref<ruv::Object>>& components) {
    using PC = framework::PreloaderContent;
    shell::PreloaderAssetsManager* assets = shell::PreloaderAssetsManager::from(object);
    // Without the preloader's assets no content is added, and the component list stays as it was.
    if (!assets) return;
    components.add(PC::row(PC::animation(*assets, PRELOADER_ANIM_IMAGE, PRELOADER_ANIM_FRAMES, PRELOADER_ANIM_FRAME_DURATION),
                           PC::text(assets->getText(u"game_shooting_range_preloader1"), ruv::graphics::Color::BLACK)));
    components.add(PC::space());
    components.add(PC::row(PC::text(assets->getText(u"game_shooting_range_preloader2"), ruv::graphics::Color::BLACK),
                           PC::picture(*assets, PRELOADER_INFO_IMAGE), PC::TEXT_COLUMN, PC::PICTURE_COLUMN, PC::ROW_HEIGHT));
}

}  // namespace velmoria::games::shooting_range
