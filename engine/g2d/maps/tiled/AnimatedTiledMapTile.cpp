/*
 * Works out which frame of a looping tile animation is current. Construction stores one interval
 * in milliseconds per frame, plus their sum as the loop length. updateAnimationBaseTime records
 * the time elapsed since a common origin, and getCurrentFrameIndex reduces that to a position in
 * the loop and walks the intervals. It reads the stored time, not the clock, so the frame advances
 * only after another update.
 */
#include "engine/g2d/maps/tiled/AnimatedTiledMapTile.h"

#include "engine/utils/TimeUtils.h"
#include "engine/utils/lang/Numbers.h"

namespace ruv::g2d::maps {

namespace {
// A tile without frames has nothing to show on any clock.
void checkFrames(int32_t count) {
    if (count <= 0) throw ArgumentError(String(u"frameTiles cannot be empty."));
}
}  // namespace

AnimatedTiledMapTile::AnimatedTiledMapTile(float interval, const utils::Array<Ref<StaticTiledMapTile>>& frameTiles)
    : frameTiles(frameTiles.size), animationIntervals(frameTiles.size) {
    // Called for its side effect: the first call fixes the time origin, so the origin is no later
    // than the construction of the first tile.
    getInitialTimeOffset();
    checkFrames(frameTiles.size);
    // Seconds to milliseconds: 0.25 becomes 250, and three such frames loop in 750.
    const int32_t intervalMs = num::f2i(interval * 1000.0f);
    for (int32_t i = 0; i < frameTiles.size; i++) {
        this->frameTiles[i] = frameTiles.items[i];
        animationIntervals[i] = intervalMs;
    }
    loopDuration = num::wmul(frameTiles.size, intervalMs);
}

AnimatedTiledMapTile::AnimatedTiledMapTile(const utils::IntArray& intervals,
                                           const utils::Array<Ref<StaticTiledMapTile>>& frameTiles)
    : frameTiles(frameTiles.size), animationIntervals(intervals.size) {
    getInitialTimeOffset();
    checkFrames(frameTiles.size);
    // Must pass before the loop below, which indexes both arrays up to intervals.size.
    if (intervals.size != frameTiles.size)
        throw ArgumentError(String(u"intervals and frameTiles must have the same size: ") +
                            num::toString(intervals.size) + u" != " + num::toString(frameTiles.size));
    for (int32_t i = 0; i < intervals.size; i++) {
        animationIntervals[i] = intervals.items[i];
        this->frameTiles[i] = frameTiles.items[i];
        loopDuration = num::wadd(loopDuration, intervals.items[i]);
    }
}

int32_t AnimatedTiledMapTile::getCurrentFrameIndex() const {
    // A loop of 0 would divide by zero; such a tile stays on its first frame.
    int32_t t = loopDuration == 0 ? 0 : static_cast<int32_t>(num::lmod(lastTiledMapRenderTime, loopDuration));
    for (int32_t i = 0; i < animationIntervals.length(); i++) {
        const int32_t current = animationIntervals[i];
        // With intervals 100 and 200 and a time of 450, t starts at 150, exceeds 100, drops to 50
        // and selects frame 1. The comparison is inclusive, so a t of exactly 100 is still frame
        // 0.
        if (t <= current) return i;
        t = num::wsub(t, current);
    }
    throw RuvRuntimeException(String(
        u"Could not determine current animation frame in AnimatedTiledMapTile.  This should never happen."));
}

void AnimatedTiledMapTile::setTextureRegion(const Ref<TextureRegion>&) {
    throw RuvRuntimeException(String(u"Cannot set the texture region of AnimatedTiledMapTile."));
}

void AnimatedTiledMapTile::setOffsetX(float) {
    throw RuvRuntimeException(String(u"Cannot set offset of AnimatedTiledMapTile."));
}

void AnimatedTiledMapTile::setOffsetY(float) {
    throw RuvRuntimeException(String(u"Cannot set offset of AnimatedTiledMapTile."));
}

// The count must match so that every frame keeps an interval. The loop length is rebuilt as well,
// because getCurrentFrameIndex relies on it being the sum of the current intervals.
void AnimatedTiledMapTile::setAnimationIntervals(const utils::Storage<int32_t>& intervals) {
    if (intervals.length() != animationIntervals.length())
        throw RuvRuntimeException(String(u"Cannot set ") + num::toString(intervals.length()) +
                                  u" frame intervals. The given int[] must have a size of " +
                                  num::toString(animationIntervals.length()) + u".");
    animationIntervals = intervals;
    int32_t sum = 0;
    for (int32_t i = 0; i < intervals.length(); i++) sum = num::wadd(sum, intervals[i]);
    loopDuration = sum;
}

// clock_, when set, replaces the system time. To affect the origin too, it has to be in place
// before the first getInitialTimeOffset call.
int64_t AnimatedTiledMapTile::now() { return clock_ ? clock_() : utils::TimeUtils::millis(); }

int64_t AnimatedTiledMapTile::getInitialTimeOffset() {
    // A function-local static is initialised once, so all tiles measure from the same origin and
    // equal animations stay in step.
    static const int64_t initialTimeOffset = now();
    return initialTimeOffset;
}

void AnimatedTiledMapTile::updateAnimationBaseTime() {
    // Fetched before now() is read: if this call is the one that sets the origin, the reverse
    // order could give a negative elapsed time.
    const int64_t offset = getInitialTimeOffset();
    lastTiledMapRenderTime = num::wsub(now(), offset);
}

}  // namespace ruv::g2d::maps
