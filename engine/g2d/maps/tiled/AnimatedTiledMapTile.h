#pragma once
// A tile that cycles through static frames, each shown for its own number of
// milliseconds. Every animated tile reads one process-wide clock, which moves only when
// a map renderer starts a render (updateAnimationBaseTime), so all stay in step.
// Rendering thread only: the clock is unsynchronised.

#include "engine/g2d/maps/tiled/StaticTiledMapTile.h"
#include "engine/utils/Array.h"
#include "engine/utils/IntArray.h"

namespace ruv::g2d::maps {

class AnimatedTiledMapTile : public TiledMapTile {
public:
    // One interval for every frame, in seconds (truncated to whole milliseconds).
    // ArgumentError for no frames.
    AnimatedTiledMapTile(float interval, const utils::Array<Ref<StaticTiledMapTile>>& frameTiles);
    // Intervals in milliseconds, one per frame; ArgumentError for no frames or lists of
    // different sizes.
    AnimatedTiledMapTile(const utils::IntArray& intervals, const utils::Array<Ref<StaticTiledMapTile>>& frameTiles);

    int32_t getId() const override { return id; }
    void setId(int32_t id) override { this->id = id; }
    BlendMode getBlendMode() const override { return blendMode; }
    void setBlendMode(BlendMode blendMode) override { this->blendMode = blendMode; }

    // The frame for the clock of the last render. With intervals summing to 0 the first
    // frame shows.
    int32_t getCurrentFrameIndex() const;
    const Ref<StaticTiledMapTile>& getCurrentFrame() const { return frameTiles[getCurrentFrameIndex()]; }

    // Those of the current frame; the setters raise RuvRuntimeException.
    const Ref<TextureRegion>& getTextureRegion() const override { return getCurrentFrame()->getTextureRegion(); }
    void setTextureRegion(const Ref<TextureRegion>& textureRegion) override;
    float getOffsetX() const override { return getCurrentFrame()->getOffsetX(); }
    void setOffsetX(float offsetX) override;
    float getOffsetY() const override { return getCurrentFrame()->getOffsetY(); }
    void setOffsetY(float offsetY) override;

    // The array itself.
    const utils::Storage<int32_t>& getAnimationIntervals() const { return animationIntervals; }
    // Keeps the array (not a copy); it must have one entry per frame, else
    // RuvRuntimeException and nothing changes.
    void setAnimationIntervals(const utils::Storage<int32_t>& intervals);
    int32_t getLoopDuration() const { return loopDuration; }

    const Ref<MapProperties>& getProperties() override { return made(properties); }
    const Ref<MapObjects>& getObjects() override { return made(objects); }
    // The array itself.
    const utils::Storage<Ref<StaticTiledMapTile>>& getFrameTiles() const { return frameTiles; }

    // Reads the clock: milliseconds since the first use of this class.
    static void updateAnimationBaseTime();
    static int64_t getLastTiledMapRenderTime() { return lastTiledMapRenderTime; }
    static int64_t getInitialTimeOffset();
    // Tests: replaces TimeUtils::millis as the clock (nullptr restores it).
    using Clock = int64_t (*)();
    static void setClock(Clock clock) { clock_ = clock; }

private:
    static int64_t now();

    static inline int64_t lastTiledMapRenderTime = 0;
    static inline Clock clock_ = nullptr;

    int32_t id = 0;
    BlendMode blendMode = BlendMode::ALPHA;
    Ref<MapProperties> properties;
    Ref<MapObjects> objects;
    utils::Storage<Ref<StaticTiledMapTile>> frameTiles;
    utils::Storage<int32_t> animationIntervals;
    int32_t loopDuration = 0;
};

}  // namespace ruv::g2d::maps
