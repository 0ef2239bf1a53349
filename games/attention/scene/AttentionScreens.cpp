/*
 * Builds and runs the street and sky scenes of the attention game. The factory at the end picks a
 * scene by class name, screenLoaded stacks its layers on the stage, and screenAct then advances
 * the timers each frame and decides what to spawn. Spawned objects receive the scene as their
 * listener, so contacts come back through the on... methods and go on to the game or the
 * detective. Street scenes share one loader and one detective; the bonus scene leaves sky,
 * foreground and detective null and has its own flyer, so shared code has to check those members
 * before use.
 */
#include "games/attention/scene/AttentionScreens.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/shell/Log.h"
#include "app/ui/ScaleUtil.h"
#include "app/ui/widgets/VelmoriaLabel.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/Numbers.h"
#include "games/attention/AttentionGame.h"
#include "games/attention/actors/Detective.h"
#include "games/attention/actors/BalloonPositionDefinition.h"
#include "games/attention/actors/GameObjects.h"
#include "games/attention/model/AttentionGameProperties.h"
#include "games/attention/model/PositionHelper.h"
#include "games/attention/scene/DetectiveContact.h"
#include "games/attention/scene/Foreground.h"

#include <algorithm>

namespace velmoria::games::attention {

using ruv::make;
using ruv::Ref;
using ruv::String;
using Acts = ruv::scene2d::actions::Actions;
using ScreenMusic = ruv::backend::Music;

namespace {

// Turns a plain function into an action, so that it can run at a set point of an action sequence,
// as startRobber does after the move.
Ref<ruv::scene2d::Action> screensCall(std::function<void()> body) {
    return Acts::run(ruv::backend::Runnable::of(std::move(body)));
}

// Gives the folder in which the sounds of a difficulty are looked up, so the file paths follow the
// name of the enum value.
String lower(const model::definitions::GameDifficulty& d) { return d.name().toLowerCase(); }

// Forwards stage touches to the screen's virtual touchDown and touchUp, so one listener serves
// both the swipe handling of the street and the rise of the bonus scene.
class SceneTouchListener : public ruv::scene2d::InputListener {
public:
    // Claims the touch on the ground scenes (a swipe needs its end); the bonus scene's
    // rise happens at touch-down and leaves the touch unclaimed.
    SceneTouchListener(AbstractAttentionScreen* screen, bool claim) : screen(screen), claim(claim) {}
    bool touchDown(ruv::scene2d::InputEvent&, float x, float y, int32_t, int32_t) override {
        screen->touchDown(x, y);
        return claim;
    }
    void touchUp(ruv::scene2d::InputEvent&, float x, float y, int32_t, int32_t) override { screen->touchUp(x, y); }

private:
    AbstractAttentionScreen* screen;  // the screen owns its stage and this listener
    bool claim;
};

}  // namespace

// ---- shared ----

AbstractAttentionScreen::AbstractAttentionScreen(AttentionGame& game)
    : AbstractVelmoriaScreen(false, loader::AssetsStorageType::EXTERNAL), attentionGame(&game),
      difficultyDefinition(&game.getDifficultyDefinition()) {
    // The groups exist from construction, but reach the stage when a subclass's screenLoaded adds
    // them; stopAnimation uses them without a null check.
    itemsGroup = make<ruv::scene2d::Group>();
    detectiveGroup = make<ruv::scene2d::Group>();
}

// Defined here because the header only forward-declares PositionHelper, and destroying the
// unique_ptr to it needs the complete type.
AbstractAttentionScreen::~AbstractAttentionScreen() = default;

bool AbstractAttentionScreen::isScreenPaused() { return attentionGame->isPaused(); }

float AbstractAttentionScreen::sceneRightX() const { return attentionGame->getSceneRightX(); }

// The margin is 5% of the viewport height, capped at 40: a height of 700 adds 35, while 800 and
// above add 40.
float AbstractAttentionScreen::getUpdatedPosition(const PositionDefinition& position) {
    return position.getPositionY() + attentionGame->getBoardTop() +
           std::min(40.f, 0.05f * attentionGame->getViewportHeight());
}

const GameObjectDefinition& AbstractAttentionScreen::getNextItemDefinition() {
    return AttentionGameDifficultyDefinition::getRandomItemDefinition(attentionGame->getRandom(), *difficultyDefinition,
                                                                      attentionGame->getState().getDoneItems());
}

// The detective is null before loading and in the bonus scene, hence the check here and in the
// resume below.
void AbstractAttentionScreen::onGamePaused() {
    if (detective) detective->pauseSounds();
}

void AbstractAttentionScreen::onGameResumed() {
    if (detective) detective->resumeSounds();
}

// Each group gets a sequence of its own, because an action instance belongs to one actor at a
// time. The groups leave the stage after the 0.2 s fade; the strips are stopped at once, and the
// foreground is null in the bonus scene.
void AbstractAttentionScreen::stopAnimation() {
    for (const Ref<ruv::scene2d::Group>& g : {detectiveGroup, itemsGroup})
        g->addAction(Acts::sequence(Acts::fadeOut(SCENE_FADE_OUT_DURATION), Acts::removeActor()));
    if (foreground) foreground->stop();
    if (background) background->stop();
}

// The map is keyed by the address of the definition, so levelSound must be asked with the same
// definition object. Kinds without a collide sound are left out, and a second call for a kind
// changes nothing.
void AbstractAttentionScreen::loadSound(const GameObjectDefinition& kind) {
    if (!kind.getCollideSoundName() || levelMusic.count(&kind)) return;
    levelMusic[&kind] =
        sceneMusic(lower(difficultyDefinition->getGameDifficulty()) + u"/" + String(kind.getCollideSoundName()));
}

// The set recognises a track by its address, and insert reports true on first sight alone, so a
// track used for two purposes is registered for disposal once. A null result is returned
// unregistered.
Ref<ScreenMusic> AbstractAttentionScreen::sceneMusic(const String& name) {
    Ref<ScreenMusic> music = attentionGame->getMusic(name);
    if (music && ownSounds.insert(music.get()).second) addDisposable(music.get(), music);
    return music;
}

// Covers the kinds named in the difficulty row. A subclass that spawns other kinds has to load
// them in its override, or levelSound gives null for them.
void AbstractAttentionScreen::loadDifficultySounds() {
    for (const PickupRule& rule : difficultyDefinition->getPickupRules()) loadSound(rule.getItemDefinition());
    for (const GameObjectDefinition* o : difficultyDefinition->getObstacles()) loadSound(*o);
}

// Null means that the kind has no collide sound or was not loaded; the object's setup then carries
// a null sound.
Ref<ScreenMusic> AbstractAttentionScreen::levelSound(const GameObjectDefinition& kind) const {
    auto it = levelMusic.find(&kind);
    return it == levelMusic.end() ? nullptr : it->second;
}

void AbstractAttentionScreen::onPickedUp(AbstractItem& item) { attentionGame->pickup(item); }

// A contact reported after the game has finished must not count as another hit. Pickups are passed
// on without such a check here.
void AbstractAttentionScreen::onHit(AbstractObstacle&) {
    if (!attentionGame->isGameFinished()) attentionGame->hit();
}

// The isOnPlatform check keeps repeated contact with the same platform from starting the climb
// again; onPlatformLeave mirrors it for the way down.
void AbstractAttentionScreen::onPlatformHit() {
    if (detective && !detective->isOnPlatform()) detective->goUpstairs();
}

void AbstractAttentionScreen::onPlatformLeave() {
    if (detective && detective->isOnPlatform()) detective->goDownstairs();
}

void AbstractAttentionScreen::onRampHit() {
    if (detective) detective->bigJump();
}

// One draw fills both lanes: the top gets the kind of rule i and the ground that of the next rule,
// wrapping at the end. With three rules and i = 2, the ground gets rule 0. The row must have at
// least one rule, since n is the divisor. Both items start 220 further right than a normal spawn.
void AbstractAttentionScreen::onPlatformCreated() {
    const auto rules = difficultyDefinition->getPickupRules();
    const auto n = static_cast<int32_t>(rules.size());
    const int32_t i = attentionGame->getRandom().nextInt(n);
    addItem(&PositionDefinition::TOP, &getPlatformTopKind(i), 220);
    addItem(&PositionDefinition::BOTTOM, &rules[static_cast<size_t>((i + 1) % n)].getItemDefinition(), 220);
}

const GameObjectDefinition& AbstractAttentionScreen::getPlatformTopKind(int32_t i) {
    return difficultyDefinition->getPickupRules()[static_cast<size_t>(i)].getItemDefinition();
}

// Collision tests and the touch listener go through this virtual method, so they work on whichever
// figure the scene has; the bonus scene returns its flyer.
ruv::scene2d::Actor* AbstractAttentionScreen::detectiveActor() const { return detective.get(); }

// Without a detective there is no collision. This and the strict variant pass the same rectangles
// and differ in the DetectiveContact rule they apply.
bool AbstractAttentionScreen::doesCollideWithDetectiveFavored(float x, float y, float w, float h) {
    const ruv::scene2d::Actor* d = detectiveActor();
    return d && DetectiveContact::favored({d->getX(), d->getY(), d->getWidth(), d->getHeight()}, x, y, w, h);
}

bool AbstractAttentionScreen::doesCollideWithDetectiveStrict(float x, float y, float w, float h) {
    const ruv::scene2d::Actor* d = detectiveActor();
    return d && DetectiveContact::strict({d->getX(), d->getY(), d->getWidth(), d->getHeight()}, x, y, w, h);
}

void AbstractAttentionScreen::touchDown(float, float y) { touchDownY = y; }

// The decision falls at release, with y growing upwards. A touch from 200 to 360 rises 160 and
// asks to climb; a rise of exactly 150, a tap or a downward swipe is a jump.
void AbstractAttentionScreen::touchUp(float, float y) {
    if (!detective) return;
    if (y - touchDownY > Y_SWIPE_THRESHOLD) detective->setGoingUpstairsAction();
    else detective->jump();
}

// Call this after the scene's figure has been created. On the street both pointers are the same
// and the touch is claimed; in the bonus scene detective is null while detectiveActor is the
// flyer, so it is not. Called too early, both would be null and compare equal.
void AbstractAttentionScreen::addTouchListener() {
    touchListener = make<SceneTouchListener>(this, detectiveActor() == detective.get());
    getStage()->addListener(touchListener);
}

void AbstractAttentionScreen::screenLoaded(const State&) {}

// The arguments are ignored and the viewport is read from the game, which lets loadGroundScene
// call this with zeros for the first layout. Scenes without a sky image return at once.
void AbstractAttentionScreen::screenResized(int32_t, int32_t) {
    if (!sky) return;
    sky->setSize(attentionGame->getViewportWidth(), attentionGame->getViewportHeight());
    sky->setPosition(attentionGame->getViewportLeftX(), attentionGame->getViewportBottomY());
}

// The order of the addActor calls is the drawing order, from the sky at the back to the detective
// in front. The steps also depend on each other: the helper needs the foreground, the detective
// needs the helper, and the touch listener needs the detective.
void AbstractAttentionScreen::loadGroundScene() {
    AttentionGame& game = *attentionGame;
    ruv::scene2d::Stage& stage = *getStage();
    sky = make<ruv::ui::Image>(game.getScreenTextureRegion(u"gfx/scene/sky"));
    screenResized(0, 0);
    stage.addActor(sky);

    const float half = game.getSceneWidth() / 2;
    // Heights are worked out for a width of half the scene. A null region counts as height 0
    // instead of being dereferenced.
    auto scaledHeight = [half](const Ref<ruv::g2d::TextureRegion>& r) {
        return r ? ui::ScaleUtil::getHeight(static_cast<float>(r->getRegionWidth()),
                                            static_cast<float>(r->getRegionHeight()), half)
                 : 0.f;
    };
    Ref<ruv::g2d::TextureRegion> backdrop = game.getScreenTextureRegion(u"gfx/scene/background");
    const float backgroundShift = 0.28f * game.getViewportHeight();
    shell::Log::debug(getClass(), u"Background offset: " + ruv::num::toString(backgroundShift));
    // The backdrop sits 28% of the viewport height above the board, but at most 150: a height of
    // 500 gives 140, while 600 would give 168 and is cut to 150.
    const float backgroundY = game.getBoardTop() + std::min(150.f, backgroundShift);
    background = make<MovingImage>(game, backdrop, game.getSceneWidth(), scaledHeight(backdrop), backgroundY, false,
                                   static_cast<int>(difficultyDefinition->getBackgroundSpeed()));
    stage.addActor(background);

    Ref<ruv::g2d::TextureRegion> ground = game.getScreenTextureRegion(getGroundRegionName());
    // The y hangs the ground below the backdrop's lower edge, moved by the scene's offset. With
    // backgroundY 200 and a scaled height of 180, the usual offset of 30 gives y 50, and Hard's
    // -20 gives y 0.
    foreground = make<Foreground>(game, *this, *this, *difficultyDefinition, ground, game.getPlatformTextureRegions(),
                                  game.getSceneWidth(), backgroundY - scaledHeight(ground) + getForegroundOffset(),
                                  static_cast<int>(difficultyDefinition->getForegroundSpeed()));
    stage.addActor(foreground);
    // The helper keeps a bare pointer to this foreground, so the two must be replaced together.
    positionHelper = std::make_unique<PositionHelper>(*foreground);
    // loadSound skips kinds that are already in the map, so it is emptied here to make
    // loadDifficultySounds below fetch every track again.
    levelMusic.clear();
    stage.addActor(itemsGroup);
    stage.addActor(detectiveGroup);

    const String folder = lower(difficultyDefinition->getGameDifficulty());
    const bool easy = difficultyDefinition == &AttentionGameDifficultyDefinition::EASY;
    AbstractAttentionScreen* scene = this;
    // The steps sound is fetched for Easy and is null otherwise. The ramp sound is passed as a
    // function, so it is looked up when called; its bare scene pointer requires that the function
    // is not called after the scene is gone.
    Detective::Setup setup{&game,
                           positionHelper.get(),
                           difficultyDefinition,
                           game.getRunningAnimation(),
                           game.getJumpingAnimation(),
                           sceneMusic(folder + u"/sfx/detective_moving.mp3"),
                           sceneMusic(folder + u"/sfx/detective_jump.mp3"),
                           easy ? sceneMusic(folder + u"/sfx/detective_steps.mp3") : nullptr,
                           [scene, folder]() -> Ref<ScreenMusic> { return scene->sceneMusic(folder + u"/sfx/ramp.mp3"); },
                           getUpdatedPosition(PositionDefinition::BOTTOM),
                           easy};
    detective = make<Detective>(std::move(setup));
    detectiveGroup->addActor(detective);
    loadDifficultySounds();
    addTouchListener();
}

// Size and position are left to the caller, because the street and the bonus scene use different
// ones.
void AbstractAttentionScreen::addRobber() {
    AttentionGame& game = *attentionGame;
    robber = make<Robber>(game, game.getScreenAnimation(u"gfx/animation/robber_running", ROBBER_FRAMES_COUNT,
                                                        ROBBER_FRAME_DURATION),
                          sceneMusic(lower(difficultyDefinition->getGameDifficulty()) + u"/sfx/robber_running.mp3"));
    detectiveGroup->addActor(robber);
}

// Sound starts at once, even when the run itself waits for the pause. The robber then moves 100 to
// the right in one second, his music fades, and he is removed. Once he is gone the member is null,
// so a later call does nothing.
void AbstractAttentionScreen::startRobber(float pause) {
    if (!robber) return;
    robber->playMusic();
    // The callbacks run later from the action queue, so they hold a weak reference and do nothing
    // if the scene no longer exists by then. A strong one would form a cycle from scene to robber
    // to action and back.
    ruv::WeakRef<AbstractAttentionScreen> self(this);
    Ref<ruv::scene2d::Action> move = Acts::moveBy(100, 0, 1);
    Ref<ruv::scene2d::Action> fade = screensCall([self] {
        if (Ref<AbstractAttentionScreen> s = self.lock(); s && s->robber) s->robber->fadeOutMusic();
    });
    Ref<ruv::scene2d::Action> gone = screensCall([self] {
        Ref<AbstractAttentionScreen> s = self.lock();
        if (!s || !s->robber) return;
        s->robber->remove();
        s->robber = nullptr;
    });
    // The street passes 2, so the robber stands for two seconds after the game appears; the bonus
    // scene passes 0 and the delay is left out.
    robber->addAction(pause > 0 ? Acts::sequence(Acts::delay(pause), move, fade, gone) : Acts::sequence(move, fade, gone));
}

// The object starts 10 beyond the right edge plus offsetX, so an item of a new platform, with
// offset 220, starts 230 beyond it. The scene is passed twice because it fills both listener
// roles.
void AbstractAttentionScreen::addGroundItem(const PositionDefinition& position, const GameObjectDefinition& kind,
                                            float offsetX) {
    AttentionGame& game = *attentionGame;
    AbstractGameObject::Setup s{&game,
                                &kind,
                                game.getScreenTextureRegion(kind.getTextureName()),
                                levelSound(kind),
                                sceneRightX() + ITEM_START_POSITION_OFFSET_X + offsetX,
                                getUpdatedPosition(position) + kind.getOffsetY(),
                                this,
                                this,
                                game.getSceneWidth(),
                                difficultyDefinition->getForegroundSpeed()};
    itemsGroup->addActor(make<Item>(s));
}

void AbstractAttentionScreen::addObstacle() {
    AttentionGame& game = *attentionGame;
    const GameObjectDefinition& kind = GameObjectDefinition::getRandomObstacle(*difficultyDefinition, game.getRandom());
    // Shared kinds have their picture in the screen atlas, the others in the atlas of the
    // difficulty.
    Ref<ruv::g2d::TextureRegion> region =
        kind.isShared() ? game.getScreenTextureRegion(kind.getTextureName())
                        : game.getTextureRegionForAtlas(
                              game.getAtlasPathForDifficulty(difficultyDefinition->getGameDifficulty()),
                              kind.getTextureName());
    AbstractGameObject::Setup s{&game,
                                &kind,
                                region,
                                levelSound(kind),
                                sceneRightX() + ITEM_START_POSITION_OFFSET_X,
                                getUpdatedPosition(PositionDefinition::BOTTOM) + kind.getOffsetY(),
                                this,
                                this,
                                game.getSceneWidth(),
                                difficultyDefinition->getForegroundSpeed()};
    itemsGroup->addActor(make<Obstacle>(s));
}

// ---- ground scenes ----

void GroundScreen::screenLoaded(const State&) {
    loadGroundScene();
    addRobber();
    robber->setSize(ROBBER_WIDTH, ROBBER_HEIGHT);
    // In a scene 1000 wide this puts the robber's left edge at 840, which leaves a margin of 20 on
    // his right.
    robber->setPosition(attentionGame->getSceneWidth() - ROBBER_WIDTH - ROBBER_OFFSET_X,
                        getUpdatedPosition(PositionDefinition::BOTTOM));
}

void GroundScreen::onGameVisible() {
    startRobber(2);
    if (detective) detective->playRunningSound();
}

// Timers advance only while the game is running, so a pause does not bring the next spawn closer.
// They are advanced before updateScene, which judges by the new values.
void GroundScreen::screenAct(float delta) {
    if (attentionGame->isPaused() || !attentionGame->isGameStarted() || attentionGame->isGameFinished()) return;
    addTimers(delta);
    updateScene();
}

void GroundScreen::addTimers(float delta) {
    timeSinceLastObject += delta;
    timeSinceLastObstacle += delta;
    timeSincePlatform += delta;
}

const PositionDefinition& GroundScreen::getNextItemPosition(const GameObjectDefinition&) {
    return PositionDefinition::getRandomAccessiblePosition(attentionGame->getRandom());
}

void GroundScreen::addItem(const PositionDefinition* position, const GameObjectDefinition* kind, float offsetX) {
    // The kind is drawn before the lane.
    const GameObjectDefinition& k = kind ? *kind : getNextItemDefinition();
    // The lane can depend on the kind, as Hard pins footprints to the ground, so k must be settled
    // first.
    const PositionDefinition& p = position ? *position : getNextItemPosition(k);
    addGroundItem(p, k, offsetX);
}

// Resetting the platform timer also closes the spawn window, so the ground around the new platform
// gets no loose objects for the next five seconds.
void EasyScreen::updateScene() {
    if (timeSincePlatform > difficultyDefinition->getPlatformSpawnRate()) {
        foreground->createPlatform();
        timeSincePlatform = 0;
    }
    spawnInWindow();
}

// Outside the window the object timer keeps growing, so the first object enters as soon as the
// window opens, 5 s after the platform. The next follows just after 6.3 s, and so on until the
// window closes. An obstacle that is due takes the turn of an item.
void EasyScreen::spawnInWindow() {
    if (timeSinceLastObject <= ITEM_UPDATE_TIMEOUT) return;
    if (!platformBoundsCheck()) return;
    if (timeSinceLastObstacle >= difficultyDefinition->getObstacleSpawnRate()) {
        addObstacle();
        timeSinceLastObstacle = 0;
    } else {
        addItem(nullptr, nullptr, 0);
    }
    timeSinceLastObject = 0;
}

// Unlike Easy, this also asks whether the difficulty row spawns platforms at all.
void MediumScreen::updateScene() {
    if (difficultyDefinition->isPlatformSpawn() && timeSincePlatform > difficultyDefinition->getPlatformSpawnRate()) {
        foreground->createPlatform();
        timeSincePlatform = 0;
        timeSinceLastObject = 0;
    }
    spawnInWindow();
}

void MediumScreen::onGamePaused() {
    EasyScreen::onGamePaused();
    // The robber is null once he has run off, so the check is needed for every later pause.
    if (robber) robber->pauseMusic();
}

void HardScreen::addTimers(float delta) {
    GroundScreen::addTimers(delta);
    timeSinceRamp += delta;
}

// Makes one decision per turn of just over 1.3 s, platforms included, in the order ramp, platform,
// obstacle, item. Unlike spawnInWindow, a turn in which nothing fits is used up as well.
void HardScreen::updateScene() {
    if (timeSinceLastObject <= ITEM_UPDATE_TIMEOUT) return;
    // A ramp needs more than 6 s since the last one and a platform between 5 and 15 s old, which
    // keeps it clear of platforms on both sides. It resets the obstacle timer too, because its
    // hole counts as an obstacle.
    if (timeSinceRamp > RAMP_SPAWN_RATE && timeSincePlatform >= 5 && timeSincePlatform <= 15) {
        addRamp();
        timeSinceLastObstacle = timeSinceLastObject = timeSinceRamp = 0;
        return;
    }
    // A platform that is due waits until the last ramp is more than 5 s old. While it waits, the
    // branch below can still send an obstacle or item, as long as the last platform is at most 20
    // s old.
    if (timeSincePlatform > difficultyDefinition->getPlatformSpawnRate() && timeSinceRamp > RAMP_TIMEOUT) {
        foreground->createPlatform();
        timeSincePlatform = 0;
    } else if (timeSincePlatform >= 4 && timeSincePlatform <= 20) {
        if (timeSinceLastObstacle >= difficultyDefinition->getObstacleSpawnRate()) {
            addObstacle();
            timeSinceLastObstacle = 0;
        } else {
            addItem(nullptr, nullptr, 0);
        }
    }
    timeSinceLastObject = 0;
}

const PositionDefinition& HardScreen::getNextItemPosition(const GameObjectDefinition& kind) {
    // Footprints stay on the ground.
    if (&kind == &GameObjectDefinition::FOOTPRINT) return PositionDefinition::BOTTOM;
    return GroundScreen::getNextItemPosition(kind);
}

// The hole enters through addRamp and not through the obstacle draw, so its sound is loaded here.
// If the row lists it as well, loadSound skips the second request.
void HardScreen::loadDifficultySounds() {
    GroundScreen::loadDifficultySounds();
    loadSound(GameObjectDefinition::HOLE);
}

void HardScreen::onGamePaused() {
    GroundScreen::onGamePaused();
    if (robber) robber->pauseMusic();
}

const GameObjectDefinition& HardScreen::getPlatformTopKind(int32_t i) {
    // Footprints never hang in the air.
    const auto rules = difficultyDefinition->getPickupRules();
    const GameObjectDefinition& top = rules[static_cast<size_t>(i)].getItemDefinition();
    if (&top != &GameObjectDefinition::FOOTPRINT) return top;
    // Steps by two because onPlatformCreated gives rule i + 1 to the ground lane. With four rules
    // and the footprint at 1, the top gets rule 3 and the ground rule 2. With fewer than three
    // rules the step leads back to the footprint itself.
    return rules[static_cast<size_t>(i + 2) % rules.size()].getItemDefinition();
}

// Spawns a ramp and the hole behind it as a pair. The ramp must be made first, since its right
// edge plus 10 is the start of the hole. Both use the same speed and the y computed from the
// ramp's offset, so they keep their distance and stay in line.
void HardScreen::addRamp() {
    AttentionGame& game = *attentionGame;
    const String atlas = game.getAtlasPathForDifficulty(difficultyDefinition->getGameDifficulty());
    const GameObjectDefinition& rampKind = GameObjectDefinition::RAMP;
    const float y = getUpdatedPosition(PositionDefinition::BOTTOM) + rampKind.getOffsetY();
    AbstractGameObject::Setup s{&game, &rampKind, game.getTextureRegionForAtlas(atlas, rampKind.getTextureName()),
                                nullptr, sceneRightX() + ITEM_START_POSITION_OFFSET_X, y, this, this,
                                game.getSceneWidth(), difficultyDefinition->getForegroundSpeed()};
    auto ramp = make<Ramp>(s);
    itemsGroup->addActor(ramp);
    const GameObjectDefinition& holeKind = GameObjectDefinition::HOLE;
    AbstractGameObject::Setup h{&game, &holeKind, game.getTextureRegionForAtlas(atlas, holeKind.getTextureName()),
                                levelSound(holeKind), ramp->getRight() + PIT_OFFSET_X, y, this, this,
                                game.getSceneWidth(), difficultyDefinition->getForegroundSpeed()};
    itemsGroup->addActor(make<Obstacle>(h));
}

// ---- bonus scene ----

BonusScreen::BonusScreen(AttentionGame& game) : AbstractAttentionScreen(game) {}

BonusScreen::~BonusScreen() = default;

ruv::scene2d::Actor* BonusScreen::detectiveActor() const { return bonusDetective.get(); }

// The backdrop fills the viewport and takes the place of sky and ground. The tooltip is added last
// so that it lies above the groups, and the touch listener comes after the flyer, on which its
// claim depends.
void BonusScreen::screenLoaded(const State&) {
    AttentionGame& game = *attentionGame;
    ruv::scene2d::Stage& stage = *getStage();
    const String atlas = game.getAtlasPathForDifficulty(difficultyDefinition->getGameDifficulty());
    background = make<MovingImage>(game, game.getTextureRegionForAtlas(atlas, u"gfx/scene/background_sky"),
                                   game.getSceneWidth(), game.getViewportHeight(), game.getViewportBottomY(), true,
                                   static_cast<int>(difficultyDefinition->getBackgroundSpeed()));
    stage.addActor(background);
    stage.addActor(itemsGroup);
    stage.addActor(detectiveGroup);

    const String folder = lower(difficultyDefinition->getGameDifficulty());
    bonusDetective = make<BonusDetective>(
        game,
        game.getAnimationForAtlas(atlas, u"gfx/animation/flying", BONUS_DETECTIVE_FRAMES_COUNT,
                                  BONUS_DETECTIVE_FRAME_DURATION),
        sceneMusic(folder + u"/sfx/detective_moving.mp3"), sceneMusic(folder + u"/sfx/elevating.mp3"));
    // In a viewport 720 high the flyer's lower edge starts at 260 and its upper edge at 340, just
    // below the middle.
    bonusDetective->setBounds(BONUS_DETECTIVE_OFFSET_X, game.getViewportHeight() / 2 - BONUS_DETECTIVE_OFFSET_Y,
                              BONUS_DETECTIVE_WIDTH, BONUS_DETECTIVE_HEIGHT);
    detectiveGroup->addActor(bonusDetective);

    addRobber();
    robber->setSize(ROBBER_WIDTH_BONUS, ROBBER_HEIGHT_BONUS);
    robber->setPosition(game.getSceneWidth() - ROBBER_WIDTH_BONUS - ROBBER_OFFSET_X, game.getBoardTop());

    tooltipLabel = make<ui::VelmoriaLabel>(
        game.getText(u"tooltip_text"),
        ui::VelmoriaLabel::VelmoriaLabelStyle(loader::ApplicationFontManager::FontType::REGULAR_26,
                                              ruv::graphics::Color(0.08f, 0.16f, 0.36f, TOOLTIP_ALPHA)));
    // The label takes its preferred size first, because the centring below reads its width and
    // height.
    tooltipLabel->setSize(tooltipLabel->getPrefWidth(), tooltipLabel->getPrefHeight());
    tooltipLabel->setPosition(game.getViewportWidth() / 2 - tooltipLabel->getWidth() / 2,
                              game.getViewportHeight() / 2 - tooltipLabel->getHeight() / 2);
    stage.addActor(tooltipLabel);
    loadDifficultySounds();
    addTouchListener();
}

// The goose has its own draw in addItem, apart from the obstacle list, so its sound has to be
// requested separately.
void BonusScreen::loadDifficultySounds() {
    AbstractAttentionScreen::loadDifficultySounds();
    loadSound(GameObjectDefinition::GOOSE);
}

void BonusScreen::onGameVisible() {
    if (bonusDetective) bonusDetective->startMovingSound();
}

void BonusScreen::onGamePaused() {
    if (bonusDetective) bonusDetective->stopMovingSound();
    if (robber) robber->pauseMusic();
}

// The scene stands still until the first touch enables it, which also fades the hint and sends the
// robber off without a pause. That touch then lifts the flyer like any later one.
void BonusScreen::touchDown(float, float) {
    if (!bonusDetective) return;
    if (!attentionGame->isSceneEnabled()) {
        // Only the first touch starts the chase; a game that is ending stays stopped.
        if (attentionGame->isFinished()) return;
        attentionGame->setScreenEnabled(true);
        if (tooltipLabel) tooltipLabel->addAction(Acts::fadeOut(BONUS_TOOLTIP_FADE_OUT_DURATION));
        startRobber(0);
        bonusDetective->playElevatingSound();
    }
    bonusDetective->elevate();
}

void BonusScreen::screenAct(float delta) {
    AttentionGame& game = *attentionGame;
    if (game.isPaused() || !game.isGameStarted() || game.isGameFinished() || !game.isSceneEnabled()) return;
    timeSinceLastObject += delta;
    timeSinceLastObstacle += delta;
    // Both timers start, grow and reset together, so a wave comes at the longer of the two limits:
    // every 2 s for a spawn rate of 2, just over 1.3 s for a rate of 1.
    if (timeSinceLastObject > ITEM_UPDATE_TIMEOUT &&
        timeSinceLastObstacle >= difficultyDefinition->getObstacleSpawnRate()) {
        addItem(nullptr, nullptr, 0);
        timeSinceLastObject = timeSinceLastObstacle = 0;
    }
}

// Ignores its arguments and draws a whole wave: perhaps a bottom obstacle, perhaps a goose, then
// perhaps an item in a lane that neither of them uses. Later draws depend on earlier results, so
// the number of random values used varies from wave to wave.
void BonusScreen::addItem(const PositionDefinition*, const GameObjectDefinition*, float) {
    AttentionGame& game = *attentionGame;
    framework::VelmoriaRandom& random = game.getRandom();
    const String atlas = game.getAtlasPathForDifficulty(difficultyDefinition->getGameDifficulty());
    const float vh = game.getViewportHeight();
    // Lowers the objects by 5% of the viewport height, at most 30: a height of 500 gives 25, and
    // 600 or more gives 30.
    const float lift = std::min(30.f, 0.05f * vh);
    const float x = sceneRightX() + ITEM_START_POSITION_OFFSET_X;
    const float speed = difficultyDefinition->getForegroundSpeed();
    bool bottomObstacle = false, goose = false;

    const float r1 = random.nextFloat();
    if (r1 <= BONUS_BOTTOM_OBSTACLE_CHANCE) {
        const GameObjectDefinition* k = &GameObjectDefinition::getRandomObstacle(*difficultyDefinition, random);
        // When the draw repeats the last bottom obstacle, the entry at ordinal + 1, modulo the
        // list size, is taken instead: ordinal 5 with four entries gives entry 2.
        if (k == lastBottomObstacleDefinition) {
            const auto list = difficultyDefinition->getObstacles();
            k = list[static_cast<size_t>(k->ordinal() + 1) % list.size()];
        }
        AbstractGameObject::Setup s{&game, k, game.getTextureRegionForAtlas(atlas, k->getTextureName()),
                                    levelSound(*k), x, game.getBoardTop() + k->getOffsetY() - lift, this, this,
                                    game.getSceneWidth(), speed};
        // On the stage itself, above both groups: it stays when the groups fade out.
        getStage()->addActor(make<BonusObstacle>(s));
        // Stored after the swap, so the next comparison is with the kind that was really shown.
        // Waves without a bottom obstacle leave it unchanged.
        lastBottomObstacleDefinition = k;
        bottomObstacle = true;
    }
    const float r2 = random.nextFloat();
    if (r2 <= GOOSE_CHANCE) {
        const GameObjectDefinition& g = GameObjectDefinition::GOOSE;
        // The still picture is null because the goose is drawn from the animation passed to
        // AnimatedObstacle.
        AbstractGameObject::Setup s{&game, &g, nullptr, levelSound(g), x, 0.75f * vh + g.getOffsetY() - lift, this,
                                    this, game.getSceneWidth(), speed};
        itemsGroup->addActor(make<AnimatedObstacle>(
            s, game.getAnimationForAtlas(atlas, g.getTextureName(), GOOSE_FRAMES_COUNT, GOOSE_FRAME_DURATION)));
        goose = true;
    }
    // With both obstacles present, about 12% of waves, no item is added, so a wave holds at most
    // two objects.
    if (bottomObstacle && goose) return;
    const float r3 = random.nextFloat();
    if (r3 >= ITEM_CHANCE) return;
    const GameObjectDefinition& kind = getNextItemDefinition();
    // The middle lane is the default. A goose rules out the top and a bottom obstacle the bottom.
    // With neither, the top gets 40% of the items, the bottom 30% of the other 60%, which is 18%,
    // and the middle the remaining 42%.
    float factor = AttentionGameProperties::POSITION_MIDDLE_BONUS;
    bool top = false;
    if (!goose) {
        const float r4 = random.nextFloat();
        if (r4 < BONUS_ITEM_TOP_POSITION_CHANCE) {
            factor = AttentionGameProperties::POSITION_TOP_BONUS;
            top = true;
        }
    }
    if (!top && !bottomObstacle) {
        const float r5 = random.nextFloat();
        if (r5 < BONUS_ITEM_BOTTOM_POSITION_CHANCE) factor = AttentionGameProperties::POSITION_BOTTOM_BONUS;
    }
    const GameObjectDefinition& balloon = GameObjectDefinition::BALLOON;
    // The height uses the balloon's offset and not that of the item's kind, since the item enters
    // hanging on a balloon.
    AbstractGameObject::Setup s{&game, &kind, game.getScreenTextureRegion(kind.getTextureName()), levelSound(kind),
                                x, factor * vh + balloon.getOffsetY() - lift, this, this, game.getSceneWidth(), speed};
    Ref<ruv::g2d::TextureRegion> balloonRegion;
    // A kind without a row in the balloon table leaves the region null, and the Balloon is created
    // with that.
    if (const auto* row = BalloonPositionDefinition::getOffsetDefinitionForObjectDefinition(kind))
        balloonRegion = game.getTextureRegionForAtlas(atlas, row->getBalloonObjectDefinition().getTextureName());
    itemsGroup->addActor(make<Balloon>(s, balloonRegion));
}

// The names are compared by content and must match exactly, including case. A null name is treated
// as empty, matches nothing and gives null, so the caller has to check the result.
Ref<AbstractAttentionScreen> createAttentionScreen(const char16_t* screenClass, AttentionGame& game) {
    const std::u16string_view name = screenClass ? screenClass : u"";
    if (name == u"EasyScreen") return make<EasyScreen>(game);
    if (name == u"MediumScreen") return make<MediumScreen>(game);
    if (name == u"HardScreen") return make<HardScreen>(game);
    if (name == u"BonusScreen") return make<BonusScreen>(game);
    return nullptr;
}

}  // namespace velmoria::games::attention
