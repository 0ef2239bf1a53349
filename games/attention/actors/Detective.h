/*
 * Declares three scene actors that keep their own animation time and sounds and consult the game
 * state passed in by the scene. Detective's moves are commands that do nothing when its flags
 * forbid them: climbing and ramp jumps need setGoingUpstairsAction first, and climbing down needs
 * onPlatform. The game, helper and difficulty are held as plain pointers, so they must outlive the
 * actors.
 */
#pragma once
// The detective the child steers (runs, jumps, climbs onto platforms and off them, takes
// ramps), the flying detective of the bonus scene, and the robber who runs ahead.

#include "engine/scene2d/Actor.h"
#include "games/attention/actors/SceneListeners.h"

#include <functional>

namespace ruv::backend {
class Music;
}
namespace ruv::g2d {
class TextureRegion;
template <class T>
class Animation;
}  // namespace ruv::g2d

namespace velmoria::games::attention {

class AttentionGameDifficultyDefinition;
class PositionHelper;

using Frames = ruv::Ref<ruv::g2d::Animation<ruv::Ref<ruv::g2d::TextureRegion>>>;
using MusicRef = ruv::Ref<ruv::backend::Music>;

class Detective : public ruv::scene2d::Actor {
public:
    static constexpr float DETECTIVE_POSITION_X = 50;
    static constexpr float JUMP_HEIGHT = 130, JUMP_ACTION_DURATION = 0.5f;
    // Rising 130 and falling 270 leaves him 140 lower, which undoes STAIRS_ACTION_Y.
    static constexpr float FROM_PLATFORM_FALL_Y = 270;
    static constexpr float BIG_JUMP_HEIGHT = 210, BIG_JUMP_ACTION_DURATION = 1.6f;
    static constexpr float STAIRS_ACTION_Y = 140, STAIRS_ACTION_DURATION = 0.6f;
    static constexpr float PLATFORM_ROTATION = 20;
    // The three parts add up to 0.6 seconds, the length of the climb, so he is level again as it
    // ends.
    static constexpr float ROTATION_START_DURATION = 0.2f, ROTATION_DELAY_DURATION = 0.2f,
                           ROTATION_ENDING_DURATION = 0.2f;
    static constexpr float PLATFORM_ACTION_CALL_RESET_TIMEOUT = 3;

    // The game and difficulty are used without a null test and must be set. The helper may be
    // null, and a jump from a platform then ends in a fall to the ground; a null sound is skipped.
    struct Setup {
        AttentionGameStatus* game;
        const PositionHelper* positionHelper;
        const AttentionGameDifficultyDefinition* difficulty;
        Frames animation;
        Frames jumpAnimation;  // null: none
        MusicRef runningSound, jumpingSound, stairsSound;  // stairs: easy only
        // The ramp sound, asked for at each ramp jump. The scene disposes every sound.
        std::function<MusicRef()> rampSound;
        float y;
        bool hasStairsSound;
    };

    explicit Detective(Setup setup);
    ~Detective() override;

    void act(float delta) override;
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;

    virtual void jump();
    virtual void bigJump();
    virtual void goUpstairs();
    virtual void goDownstairs();
    bool isOnPlatform() const noexcept { return onPlatform; }
    // Changes the flag alone and moves nothing, so the caller must keep it in step with his
    // height.
    void setOnPlatform(bool value) noexcept { onPlatform = value; }
    void resetGoingUpstairsAction() noexcept { upstairsActionCalled = false; }
    // Arms goUpstairs and bigJump. The timeout in act disarms them, and so does landing from a
    // ramp.
    void setGoingUpstairsAction() noexcept { upstairsActionCalled = true; }
    bool isGoingUpstairsActionCalled() const noexcept { return upstairsActionCalled; }
    bool isJumping() const noexcept { return jumping; }
    virtual void playRunningSound();
    virtual void pauseSounds();
    virtual void resumeSounds();

private:
    // Ends every jump sequence.
    ruv::Ref<ruv::scene2d::Action> landed(bool onPlatformAfter, bool clearWish);

    Setup s;
    float stateTime = 1;
    float jumpStateTime = 0;
    // True from take-off until the landed step; jumps, climbs and descents are refused meanwhile.
    bool jumping = false;
    bool onPlatform = false;
    bool upstairsActionCalled = false;
    float platformActionCounter = 0;
    // What was playing at the last pauseSounds, so that resumeSounds restarts only that.
    bool runningSoundPlaying = false, jumpingSoundPlaying = false, stepsSoundPlaying = false;
};

class BonusDetective : public ruv::scene2d::Actor {
public:
    // Units per act call, not per second.
    static constexpr float FALLING_VALUE_Y = 2;
    static constexpr float ELEVATE_MOVE_VALUE = 45, ELEVATE_MOVE_DURATION = 0.1f;
    // Heights of exactly 50 and 520 still count as inside.
    static constexpr float OUT_OF_SCENE_THRESHOLD_BOTTOM = 50, OUT_OF_SCENE_THRESHOLD_TOP = 520;

    // Makes the scene wait for the first touch.
    BonusDetective(AttentionGameHooks& game, Frames animation, MusicRef movingSound, MusicRef elevatingSound);
    ~BonusDetective() override;

    void act(float delta) override;
    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
    // Rising stops below the top edge.
    void moveBy(float dx, float dy) override;

    void playElevatingSound();
    void startMovingSound();
    void stopMovingSound();
    void elevate();

private:
    // Not owned, and used without a null test.
    AttentionGameHooks* attentionGame;
    Frames animation;
    MusicRef movingSound, elevatingSound;
    float animationTimer = 0;
};

class Robber : public ruv::scene2d::Actor {
public:
    static constexpr float MUSIC_FADE_OUT_DURATION = 0.5f;

    Robber(AttentionGameStatus& game, Frames animation, MusicRef runningMusic);
    ~Robber() override;

    void draw(ruv::g2d::Batch& batch, float parentAlpha) override;
    void playMusic();
    void fadeOutMusic();
    void pauseMusic();

private:
    AttentionGameStatus* attentionGame;
    Frames animation;
    MusicRef runningMusic;
    float stateTime = 1;
};

}  // namespace velmoria::games::attention
