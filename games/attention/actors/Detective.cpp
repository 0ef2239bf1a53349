/*
 * Moves, draws and sounds the running detective, the flying one and the robber. A move method
 * checks the state flags, switches sounds and queues actions; Actor::act then plays those out
 * frame by frame. For a jump the last action, built by landed, resets the flags and brings the
 * running sound back. Animation clocks advance in draw rather than in act, so each draw does its
 * own test for a pause.
 */
#include "games/attention/actors/Detective.h"

#include "app/ui/MusicUtil.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/Animation.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/actions/Actions.h"
#include "games/attention/model/AttentionGameDifficultyDefinition.h"
#include "games/attention/model/PositionHelper.h"

namespace velmoria::games::attention {

using ruv::Ref;
using Act = ruv::scene2d::actions::Actions;

namespace {

float frameTime() {
    // Without a graphics backend the animation clocks stand still.
    auto* g = ruv::backend::Ruv::graphics;
    return g ? g->getDeltaTime() : 0.f;
}

void drawFrame(ruv::scene2d::Actor& actor, ruv::g2d::Batch& batch, float parentAlpha, const Frames& animation,
               float time, bool looping) {
    if (!animation) return;
    const Ref<ruv::g2d::TextureRegion>& frame = animation->getKeyFrame(time, looping);
    if (!frame) return;
    const auto& c = actor.getColor();
    batch.setColor(c.r, c.g, c.b, c.a * parentAlpha);
    batch.draw(*frame, actor.getX(), actor.getY(), actor.getOriginX(), actor.getOriginY(), actor.getWidth(),
               actor.getHeight(), actor.getScaleX(), actor.getScaleY(), actor.getRotation());
}

// Adapts a plain function to the music listener; the music passed in is ignored.
class Completion : public ruv::backend::Music::OnCompletionListener {
public:
    explicit Completion(std::function<void()> body) : body(std::move(body)) {}
    void onCompletion(ruv::backend::Music*) override { body(); }

private:
    std::function<void()> body;
};

Ref<ruv::scene2d::Action> detectiveCall(std::function<void()> body) {
    return Act::run(ruv::backend::Runnable::of(std::move(body)));
}

}  // namespace

// ---- detective ----

Detective::Detective(Setup setup) : s(std::move(setup)) {
    setPosition(DETECTIVE_POSITION_X, s.y);
    setSize(s.difficulty->getDetectiveWidth(), s.difficulty->getDetectiveHeight());
    if (s.runningSound) s.runningSound->setLooping(true);
    // With the sound dropped here, later code tests only the pointer and need not look at
    // hasStairsSound again.
    if (!s.hasStairsSound) s.stairsSound = nullptr;
}

Detective::~Detective() = default;

void Detective::act(float delta) {
    // Returning before Actor::act leaves a jump hanging in mid-air during a pause, and also stops
    // the timeout below.
    if (s.game->isPaused() || s.game->isGameFinished()) return;
    Actor::act(delta);
    if (upstairsActionCalled) {
        platformActionCounter += delta;
        // The wish to go up lapses once the summed frame times reach 3 seconds; otherwise an old
        // wish would still act on a ramp or stairs met much later.
        if (platformActionCounter >= PLATFORM_ACTION_CALL_RESET_TIMEOUT) {
            resetGoingUpstairsAction();
            platformActionCounter = 0;
        }
    }
}

void Detective::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    const bool frozen = s.game->isPaused() || s.game->isGameFinished();
    // Without a jump animation the running cycle carries on through the jump. Looping is off for
    // the jump, as it is one movement and not a cycle.
    if (jumping && s.jumpAnimation) {
        drawFrame(*this, batch, parentAlpha, s.jumpAnimation, jumpStateTime, false);
        if (!frozen) jumpStateTime += frameTime();
    } else {
        if (!frozen) stateTime += frameTime();
        drawFrame(*this, batch, parentAlpha, s.animation, stateTime, true);
    }
}

Ref<ruv::scene2d::Action> Detective::landed(bool onPlatformAfter, bool clearWish) {
    // The actor holds its actions and this action holds the closure, so a strong reference would
    // form a cycle. The weak one also makes the step do nothing once the detective is gone.
    ruv::WeakRef<Detective> self(this);
    return detectiveCall([self, onPlatformAfter, clearWish] {
        Ref<Detective> d = self.lock();
        if (!d) return;
        d->jumping = false;
        d->jumpStateTime = 0;
        // False leaves the flag as it stands, which after jump means cleared.
        if (onPlatformAfter) d->onPlatform = true;
        if (clearWish) d->resetGoingUpstairsAction();
        d->playRunningSound();
    });
}

void Detective::jump() {
    if (jumping) return;
    jumping = true;
    if (s.runningSound) s.runningSound->pause();
    if (s.jumpingSound) {
        // Stopped first so that each jump starts the sound from its beginning.
        s.jumpingSound->stop();
        s.jumpingSound->play();
    }
    if (onPlatform) {
        // Cleared for the flight whatever comes next. The helper is asked at take-off height,
        // before any movement, and only if it says yes does landed set the flag again.
        onPlatform = false;
        if (s.positionHelper && s.positionHelper->willLandOnPlatform(getY())) {
            addAction(Act::sequence(Act::moveBy(0, JUMP_HEIGHT, JUMP_ACTION_DURATION),
                                  Act::moveBy(0, -JUMP_HEIGHT, JUMP_ACTION_DURATION), landed(true, false)));
        } else {
            // Up 130 and down 270 ends 140 lower, which is the height goUpstairs gained. The fall
            // takes 0.75 seconds instead of 0.5, as the way down is about twice as long.
            addAction(Act::sequence(Act::moveBy(0, JUMP_HEIGHT, JUMP_ACTION_DURATION),
                                  Act::moveBy(0, -FROM_PLATFORM_FALL_Y, JUMP_ACTION_DURATION * 1.5f),
                                  landed(false, false)));
        }
    } else if (s.difficulty->isRotatingOnJump()) {
        // Rise and fall last 0.5 seconds each, so a tilt and its return take 0.25 each. The turns
        // of 10, -10, -10 and 10 sum to zero; they are relative, so any remainder would build up
        // jump after jump.
        const float half = JUMP_ACTION_DURATION / 2;
        addAction(Act::sequence(
            Act::parallel(Act::moveBy(0, JUMP_HEIGHT, JUMP_ACTION_DURATION),
                        Act::sequence(Act::rotateBy(10, half), Act::rotateBy(-10, half))),
            Act::parallel(Act::moveBy(0, -JUMP_HEIGHT, JUMP_ACTION_DURATION),
                        Act::sequence(Act::rotateBy(-10, half), Act::rotateBy(10, half))),
            landed(false, false)));
    } else {
        addAction(Act::sequence(Act::moveBy(0, JUMP_HEIGHT, JUMP_ACTION_DURATION),
                              Act::moveBy(0, -JUMP_HEIGHT, JUMP_ACTION_DURATION), landed(false, false)));
    }
}

void Detective::bigJump() {
    if (jumping || !upstairsActionCalled) return;
    jumping = true;
    // Calling an empty std::function would throw, hence the test. The sound is fetched for each
    // jump and may come back null.
    MusicRef ramp = s.rampSound ? s.rampSound() : nullptr;
    if (s.runningSound) s.runningSound->pause();
    if (ramp) {
        ramp->stop();
        ramp->play();
    }
    // Turns of 15, -10 and -5 bring him back to level, and the rise and fall of 210 cancel out.
    // The last turn ends 0.45 seconds into the 0.64 second fall, and landed waits for the longer
    // of the two. It clears the wish, so one wish serves one ramp.
    addAction(Act::sequence(Act::delay(0.1f),
                          Act::parallel(Act::moveBy(0, BIG_JUMP_HEIGHT, 0.8f),
                                      Act::sequence(Act::rotateBy(15, 0.4f), Act::rotateBy(-10, 0.4f))),
                          Act::delay(0.08f),
                          Act::parallel(Act::moveBy(0, -BIG_JUMP_HEIGHT, 0.64f),
                                      Act::sequence(Act::delay(0.4f), Act::rotateBy(-5, 0.05f))),
                          landed(false, true)));
}

void Detective::goUpstairs() {
    if (jumping || !upstairsActionCalled) return;
    if (s.stairsSound) {
        if (s.runningSound) s.runningSound->pause();
        s.stairsSound->play();
    }
    // Set at the start of the climb, not at its end, so from here on goDownstairs is allowed and
    // jump takes its platform branch.
    onPlatform = true;
    addAction(Act::moveBy(0, STAIRS_ACTION_Y, STAIRS_ACTION_DURATION));
    // A second action beside the move: 0.2 seconds of tilting, 0.2 held and 0.2 back fill the 0.6
    // of the climb.
    if (s.difficulty->isRotatingOnPlatform())
        addAction(Act::sequence(Act::rotateBy(PLATFORM_ROTATION, ROTATION_START_DURATION), Act::delay(ROTATION_DELAY_DURATION),
                              Act::rotateBy(-PLATFORM_ROTATION, ROTATION_ENDING_DURATION)));
}

void Detective::goDownstairs() {
    if (jumping || !onPlatform) return;
    onPlatform = false;
    if (s.stairsSound) {
        ruv::WeakRef<Detective> self(this);
        // The running sound returns when the stairs sound has ended, not when the move has. The
        // weak reference keeps the listener harmless if the sound outlives the detective.
        s.stairsSound->setOnCompletionListener(ruv::make<Completion>([self] {
            if (Ref<Detective> d = self.lock()) d->playRunningSound();
        }));
        s.stairsSound->play();
    }
    addAction(Act::moveBy(0, -STAIRS_ACTION_Y, STAIRS_ACTION_DURATION));
    if (s.difficulty->isRotatingOnPlatform())
        addAction(Act::sequence(Act::rotateBy(-PLATFORM_ROTATION, ROTATION_START_DURATION),
                              Act::delay(ROTATION_DELAY_DURATION),
                              Act::rotateBy(PLATFORM_ROTATION, ROTATION_ENDING_DURATION)));
}

void Detective::playRunningSound() {
    if (s.runningSound) s.runningSound->play();
}

void Detective::pauseSounds() {
    auto pause = [](const MusicRef& m, bool& playing) {
        // Recorded before pausing, as isPlaying would be false afterwards. A second pauseSounds
        // without a resume between them would overwrite the record with false.
        playing = m && m->isPlaying();
        if (m) m->pause();
    };
    pause(s.runningSound, runningSoundPlaying);
    pause(s.jumpingSound, jumpingSoundPlaying);
    pause(s.stairsSound, stepsSoundPlaying);
}

void Detective::resumeSounds() {
    if (runningSoundPlaying && s.runningSound) s.runningSound->play();
    if (jumpingSoundPlaying && s.jumpingSound) s.jumpingSound->play();
    if (stepsSoundPlaying && s.stairsSound) s.stairsSound->play();
}

// ---- flying detective ----

BonusDetective::BonusDetective(AttentionGameHooks& game, Frames animation, MusicRef moving, MusicRef elevating)
    : attentionGame(&game), animation(std::move(animation)), movingSound(std::move(moving)),
      elevatingSound(std::move(elevating)) {
    attentionGame->setScreenEnabled(false);
    if (movingSound) movingSound->setLooping(true);
}

BonusDetective::~BonusDetective() = default;

void BonusDetective::act(float delta) {
    // The constructor disabled the screen, so he hangs still until the scene is enabled and the
    // game started. Falling applies only while no action is queued, which keeps it from working
    // against elevate.
    if (attentionGame->isSceneEnabled() && attentionGame->isGameStarted() && !attentionGame->isPaused()) {
        // A fixed step per frame, as the flight was tuned.
        if (!hasActions()) moveBy(0, -FALLING_VALUE_Y);
        Actor::act(delta);
    }
    // Tested after this call's movement: a fall from 51 to 49 ends the game in the same frame.
    if (getY() < OUT_OF_SCENE_THRESHOLD_BOTTOM || getY() > OUT_OF_SCENE_THRESHOLD_TOP)
        attentionGame->finishGameWithNoHealth();
}

void BonusDetective::moveBy(float dx, float dy) {
    // A step that would reach 520 is dropped whole, not shortened, while dx still applies. At 518
    // a rise of 2 is refused and a rise of 1 goes through.
    if (getY() + dy >= OUT_OF_SCENE_THRESHOLD_TOP) dy = 0;
    Actor::moveBy(dx, dy);
}

void BonusDetective::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    if (!attentionGame->isPaused()) animationTimer += frameTime();
    drawFrame(*this, batch, parentAlpha, animation, animationTimer, true);
}

void BonusDetective::playElevatingSound() {
    // Leaves before the moving sound is paused, since without an elevating sound nothing here
    // would start it again.
    if (!elevatingSound) return;
    if (movingSound) movingSound->pause();
    ruv::WeakRef<BonusDetective> self(this);
    elevatingSound->setOnCompletionListener(ruv::make<Completion>([self] {
        if (Ref<BonusDetective> d = self.lock()) d->startMovingSound();
    }));
    elevatingSound->play();
}

void BonusDetective::startMovingSound() {
    if (movingSound) movingSound->play();
}

void BonusDetective::stopMovingSound() {
    if (movingSound) movingSound->pause();
}

void BonusDetective::elevate() { addAction(Act::moveBy(0, ELEVATE_MOVE_VALUE, ELEVATE_MOVE_DURATION)); }

// ---- robber ----

Robber::Robber(AttentionGameStatus& game, Frames animation, MusicRef music)
    : attentionGame(&game), animation(std::move(animation)), runningMusic(std::move(music)) {
    if (runningMusic) runningMusic->setLooping(true);
}

Robber::~Robber() = default;

void Robber::draw(ruv::g2d::Batch& batch, float parentAlpha) {
    // When frozen the robber is still drawn; only his clock stops.
    if (!attentionGame->isPaused() && !attentionGame->isGameFinished()) stateTime += frameTime();
    drawFrame(*this, batch, parentAlpha, animation, stateTime, true);
}

void Robber::playMusic() {
    if (runningMusic) runningMusic->play();
}

void Robber::fadeOutMusic() {
    if (runningMusic) ui::MusicUtil::fadeOut(runningMusic, MUSIC_FADE_OUT_DURATION, false);
}

void Robber::pauseMusic() {
    if (runningMusic) runningMusic->pause();
}

}  // namespace velmoria::games::attention
