#pragma once
// Maps an elapsed time to one of a list of key frames shown for equal durations. The
// caller keeps the state time; the animation only remembers its last answer (for the
// random mode). Frames are not owned. One thread plays an animation.

#include "engine/math/MathUtils.h"
#include "engine/utils/Array.h"
#include "engine/utils/Collections.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace ruv::g2d {

// Animation.PlayMode, also reachable as Animation<T>::PlayMode. The first two play once.
enum class AnimationPlayMode { NORMAL, REVERSED, LOOP, LOOP_REVERSED, LOOP_PINGPONG, LOOP_RANDOM };

const std::array<AnimationPlayMode, 6>& animationPlayModeValues() noexcept;
String animationPlayModeName(AnimationPlayMode mode);
// ArgumentError "No enum constant ruv.g2d.Animation.PlayMode.<name>".
AnimationPlayMode animationPlayModeValueOf(const String& name);

template <class T>
class Animation : public Object {
public:
    using PlayMode = AnimationPlayMode;

    static const std::array<PlayMode, 6>& playModeValues() noexcept { return animationPlayModeValues(); }
    static String playModeName(PlayMode mode) { return animationPlayModeName(mode); }
    static PlayMode playModeValueOf(const String& name) { return animationPlayModeValueOf(name); }

    // Copies the list's frames into a new array.
    Animation(float frameDuration, const utils::Array<T>& keyFrames) : frameDuration(frameDuration) {
        utils::Storage<T> frames(keyFrames.size);
        for (int32_t i = 0; i < keyFrames.size; i++) frames[i] = keyFrames.items[i];
        setKeyFrames(std::move(frames));
    }
    Animation(float frameDuration, const utils::Array<T>& keyFrames, PlayMode playMode)
        : Animation(frameDuration, keyFrames) {
        setPlayMode(playMode);
    }
    // Keeps the given array itself: later writes into it show in the animation.
    Animation(float frameDuration, utils::Storage<T> keyFrames) : frameDuration(frameDuration) {
        setKeyFrames(std::move(keyFrames));
    }
    Animation(float frameDuration, std::initializer_list<T> keyFrames) : frameDuration(frameDuration) {
        utils::Storage<T> frames(static_cast<int32_t>(keyFrames.size()));
        int32_t i = 0;
        for (const T& frame : keyFrames) frames[i++] = frame;
        setKeyFrames(std::move(frames));
    }

    // The frame for the time with the play mode made looping (or not) for this call.
    // The reference stays valid until the key frames are replaced.
    virtual const T& getKeyFrame(float stateTime, bool looping) {
        const PlayMode oldPlayMode = playMode;
        if (looping && (playMode == PlayMode::NORMAL || playMode == PlayMode::REVERSED)) {
            playMode = playMode == PlayMode::NORMAL ? PlayMode::LOOP : PlayMode::LOOP_REVERSED;
        } else if (!looping && playMode != PlayMode::NORMAL && playMode != PlayMode::REVERSED) {
            playMode = playMode == PlayMode::LOOP_REVERSED ? PlayMode::REVERSED : PlayMode::NORMAL;
        }
        struct Restore {
            PlayMode& mode;
            PlayMode old;
            ~Restore() { mode = old; }
        } restore{playMode, oldPlayMode};
        return getKeyFrame(stateTime);
    }

    virtual const T& getKeyFrame(float stateTime) { return keyFrames[getKeyFrameIndex(stateTime)]; }

    // StateError "Animation has no key frames." when there are none. A negative time
    // counts as 0; a zero frame duration gives the first or the last slot, never an
    // index outside the frames.
    virtual int32_t getKeyFrameIndex(float stateTime) {
        const int32_t count = keyFrames.length();
        if (count == 0) throw StateError(u"Animation has no key frames.");
        if (count == 1) return 0;
        const int32_t n = slot(stateTime);
        int32_t index = 0;
        switch (playMode) {
            case PlayMode::NORMAL: index = std::min(count - 1, n); break;
            case PlayMode::LOOP: index = n % count; break;
            case PlayMode::LOOP_PINGPONG: {
                // int64: 2 * count - 2 must not wrap for huge frame lists.
                const int64_t period = 2 * int64_t{count} - 2;
                const int64_t m = n % period;
                index = static_cast<int32_t>(m < count ? m : period - m);
                break;
            }
            case PlayMode::LOOP_RANDOM:
                index = slot(lastStateTime) != n ? math::MathUtils::random(count - 1) : lastFrameNumber;
                break;
            case PlayMode::REVERSED: index = std::max(count - n - 1, 0); break;
            case PlayMode::LOOP_REVERSED: index = count - (n % count) - 1; break;
        }
        lastFrameNumber = index;
        lastStateTime = stateTime;
        return index;
    }

    virtual const utils::Storage<T>& getKeyFrames() const { return keyFrames; }
    virtual PlayMode getPlayMode() const { return playMode; }
    virtual void setPlayMode(PlayMode playMode) { this->playMode = playMode; }

    // True once the first pass is over, whatever the play mode.
    virtual bool isAnimationFinished(float stateTime) const { return slot(stateTime) > keyFrames.length() - 1; }

    virtual void setFrameDuration(float frameDuration) {
        this->frameDuration = frameDuration;
        animationDuration = static_cast<float>(keyFrames.length()) * frameDuration;
    }
    virtual float getFrameDuration() const { return frameDuration; }
    virtual float getAnimationDuration() const { return animationDuration; }

protected:
    // Kept as given (shared, not copied).
    virtual void setKeyFrames(utils::Storage<T> frames) {
        keyFrames = std::move(frames);
        animationDuration = static_cast<float>(keyFrames.length()) * frameDuration;
    }

private:
    // The whole frame slots elapsed at the time, truncated; never negative.
    int32_t slot(float stateTime) const { return std::max(0, num::f2i(stateTime / frameDuration)); }

    utils::Storage<T> keyFrames;
    float frameDuration;
    float animationDuration = 0;
    PlayMode playMode = PlayMode::NORMAL;
    int32_t lastFrameNumber = 0;
    float lastStateTime = 0;
};

}  // namespace ruv::g2d
