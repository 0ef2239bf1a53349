#pragma once
// A rectangle of a texture, as normalised coordinates (u, v top-left in image terms;
// u2, v2 the opposite corner; flipped when u > u2 or v > v2) and as a whole-texel size.
// Does not own its texture. Every setter reaches the others through their virtual
// slots, so a subclass override sees every change.

#include "engine/graphics/Texture.h"
#include "engine/utils/lang/Object.h"

#include <cstdint>
#include <vector>

namespace ruv::g2d {

class TextureRegion : public Object {
public:
    using Texture = graphics::Texture;
    using Grid = std::vector<std::vector<Ref<TextureRegion>>>;

    Ref<Texture> texture;
    float u = 0, v = 0, u2 = 0, v2 = 0;
    int32_t regionWidth = 0, regionHeight = 0;

    // No texture: give one before any other setter.
    TextureRegion() = default;
    // The whole texture; ArgumentError "texture cannot be null.".
    explicit TextureRegion(const Ref<Texture>& texture);
    TextureRegion(const Ref<Texture>& texture, int32_t width, int32_t height);
    TextureRegion(const Ref<Texture>& texture, int32_t x, int32_t y, int32_t width, int32_t height);
    TextureRegion(const Ref<Texture>& texture, float u, float v, float u2, float v2);
    TextureRegion(const TextureRegion& region);
    // x and y are offsets inside the other region.
    TextureRegion(const TextureRegion& region, int32_t x, int32_t y, int32_t width, int32_t height);
    TextureRegion& operator=(const TextureRegion&) = delete;

    virtual void setRegion(const Ref<Texture>& texture);
    // In texels from the texture's top-left; a negative width or height flips.
    virtual void setRegion(int32_t x, int32_t y, int32_t width, int32_t height);
    // A region of one texel by one is pulled in by a quarter texel on each side.
    virtual void setRegion(float u, float v, float u2, float v2);
    virtual void setRegion(const TextureRegion& region);
    virtual void setRegion(const TextureRegion& region, int32_t x, int32_t y, int32_t width, int32_t height);

    virtual const Ref<Texture>& getTexture() const { return texture; }
    virtual void setTexture(const Ref<Texture>& texture) { this->texture = texture; }
    virtual float getU() const { return u; }
    virtual void setU(float u);
    virtual float getV() const { return v; }
    virtual void setV(float v);
    virtual float getU2() const { return u2; }
    virtual void setU2(float u2);
    virtual float getV2() const { return v2; }
    virtual void setV2(float v2);
    virtual int32_t getRegionX() const;
    virtual void setRegionX(int32_t x);
    virtual int32_t getRegionY() const;
    virtual void setRegionY(int32_t y);
    virtual int32_t getRegionWidth() const { return regionWidth; }
    // Moves the far edge; a flipped region stays flipped.
    virtual void setRegionWidth(int32_t width);
    virtual int32_t getRegionHeight() const { return regionHeight; }
    virtual void setRegionHeight(int32_t height);
    virtual void flip(bool x, bool y);
    virtual bool isFlipX() const { return u > u2; }
    virtual bool isFlipY() const { return v > v2; }
    // Moves across the texture, wrapping, keeping the size.
    virtual void scroll(float xAmount, float yAmount);
    // Equal tiles row by row, [row][column], row 0 at the top; leftover texels at the
    // right and bottom belong to no tile. ArithmeticError for a zero tile size.
    virtual Grid split(int32_t tileWidth, int32_t tileHeight);

    static Grid split(const Ref<Texture>& texture, int32_t tileWidth, int32_t tileHeight);

    // A batch's note of whether every texel this region samples is opaque, with what it
    // was worked out from (the fields are public, so the note checks them, not setters).
    struct OpaqueNote {
        uint64_t serial = 0;  // the texture's TexelAlpha record; 0 = no note
        float u = 0, v = 0, u2 = 0, v2 = 0;
        const void* minFilter = nullptr;
        const void* uWrap = nullptr;
        const void* vWrap = nullptr;
        bool opaque = false;
    };
    mutable OpaqueNote opaqueNote;

private:
    float textureWidth() const;
    float textureHeight() const;
};

}  // namespace ruv::g2d
