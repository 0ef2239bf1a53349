#pragma once
// A bitmap font whose page images carry, in alpha, each texel's distance from the glyph
// outline (0.5 on the outline), so scaled text stays sharp. Its caches set the
// "u_smoothing" uniform of the batch's current shader around every draw and reset it
// to 0 afterwards; the caller puts a shader from createDistanceFieldShader() on the
// batch. Pages are sampled with linear filtering. GL thread only.

#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/BitmapFontCache.h"

namespace ruv::graphics {
class ShaderProgram;
}

namespace ruv::g2d {

class DistanceFieldFont : public BitmapFont {
public:
    class DistanceFieldFontCache : public BitmapFontCache {
    public:
        explicit DistanceFieldFontCache(DistanceFieldFont& font);
        DistanceFieldFontCache(DistanceFieldFont& font, bool integer);

        using BitmapFontCache::draw;
        void draw(Batch& batch) override;
        void draw(Batch& batch, int32_t start, int32_t end) override;

    private:
        // The font's smoothing times its x scale: a font drawn smaller gets softer edges.
        float getSmoothingFactor() const;
        // Flushes first, so quads already queued keep the value they were queued under.
        static void setSmoothingUniform(Batch& batch, float smoothing);
    };

    DistanceFieldFont(const Ref<BitmapFontData>& data, const Regions& pageRegions, bool integer);
    DistanceFieldFont(const Ref<BitmapFontData>& data, const Ref<TextureRegion>& region, bool integer);
    DistanceFieldFont(const Ref<FileHandle>& fontFile, bool flip);
    DistanceFieldFont(const Ref<FileHandle>& fontFile, const Ref<FileHandle>& imageFile, bool flip, bool integer);
    DistanceFieldFont(const Ref<FileHandle>& fontFile, const Ref<FileHandle>& imageFile, bool flip);
    DistanceFieldFont(const Ref<FileHandle>& fontFile, const Ref<TextureRegion>& region, bool flip);
    DistanceFieldFont(const Ref<FileHandle>& fontFile, const Ref<TextureRegion>& region);
    explicit DistanceFieldFont(const Ref<FileHandle>& fontFile);

    Ref<BitmapFontCache> newFontCache() override;

    virtual float getDistanceFieldSmoothing() const { return distanceFieldSmoothing; }
    // Larger values give sharper edges: the edge ramp's half-width is 0.25 / smoothing.
    virtual void setDistanceFieldSmoothing(float smoothing) { distanceFieldSmoothing = smoothing; }

    // A new program reading distance-field pages; with u_smoothing 0 it draws plain
    // bitmaps like the batch's own shader. The caller owns and disposes it.
    // ArgumentError "Error compiling distance field shader: <log>" when it fails.
    static Ref<graphics::ShaderProgram> createDistanceFieldShader();

protected:
    void load(const Ref<BitmapFontData>& data) override;

private:
    // What this class's newFontCache() and load() add to the base constructor's work.
    void finishConstruction();
    void useLinearFilters();

    float distanceFieldSmoothing = 0;
};

}  // namespace ruv::g2d
