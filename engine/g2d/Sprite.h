#pragma once
// A texture region that also knows where and how it is drawn: position, size, origin,
// rotation, scale and tint. It keeps its finished quad (the batch layout), so an
// unchanged sprite draws by copying 20 floats; positions are recomputed only when a
// transform changed. Does not own its texture.

#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"
#include "engine/math/Rectangle.h"

#include <cstdint>
#include <span>

namespace ruv::g2d {

class Batch;

class Sprite : public TextureRegion {
public:
    using Color = graphics::Color;

    static constexpr int32_t VERTEX_SIZE = 5;
    static constexpr int32_t SPRITE_SIZE = 20;

    // No texture, size 0.
    Sprite();
    // The whole texture, one world unit per texel, origin at the centre; ArgumentError
    // "texture cannot be null." for a null texture (every texture form).
    explicit Sprite(const Ref<Texture>& texture);
    Sprite(const Ref<Texture>& texture, int32_t srcWidth, int32_t srcHeight);
    // A negative source width or height flips; the size is its absolute value.
    Sprite(const Ref<Texture>& texture, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight);
    explicit Sprite(const TextureRegion& region);
    // srcX and srcY are offsets inside the region.
    Sprite(const TextureRegion& region, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight);
    Sprite(const Sprite& sprite);

    using TextureRegion::setRegion;

    // Copies everything but the bounding rectangle, the dirty flag included.
    virtual void set(const Sprite& sprite);

    virtual void setBounds(float x, float y, float width, float height);
    virtual void setSize(float width, float height);
    virtual void setPosition(float x, float y);
    virtual void setOriginBasedPosition(float x, float y);
    virtual void setX(float x);
    virtual void setY(float y);
    virtual void setCenterX(float x);
    virtual void setCenterY(float y);
    virtual void setCenter(float x, float y);
    virtual void translateX(float xAmount);
    virtual void translateY(float yAmount);
    virtual void translate(float xAmount, float yAmount);

    virtual void setColor(const Color& tint);
    virtual void setAlpha(float a);
    virtual void setColor(float r, float g, float b, float a);
    // Stored in the vertices as given, not repacked.
    virtual void setPackedColor(float packedColor);

    virtual void setOrigin(float originX, float originY);
    virtual void setOriginCenter();
    virtual void setRotation(float degrees);
    virtual float getRotation() const { return rotation; }
    // Nothing at all for 0.
    virtual void rotate(float degrees);
    // Turns the image a quarter inside the unchanged quad.
    virtual void rotate90(bool clockwise);
    virtual void setScale(float scaleXY);
    virtual void setScale(float scaleX, float scaleY);
    virtual void scale(float amount);

    // The sprite's own array, positions brought up to date.
    virtual std::span<float, SPRITE_SIZE> getVertices();
    // The same rectangle object on every call.
    virtual math::Rectangle& getBoundingRectangle();
    virtual void draw(Batch& batch);
    // Draws with the alpha multiplied; the sprite's colour stays.
    virtual void draw(Batch& batch, float alphaModulation);

    virtual float getX() const { return x; }
    virtual float getY() const { return y; }
    virtual float getWidth() const { return width; }
    virtual float getHeight() const { return height; }
    virtual float getOriginX() const { return originX; }
    virtual float getOriginY() const { return originY; }
    virtual float getScaleX() const { return scaleX; }
    virtual float getScaleY() const { return scaleY; }
    // The tint object itself: in-place changes reach the vertices with the next colour
    // setter only.
    virtual Color& getColor() { return color; }
    // Exactly this flip state afterwards.
    virtual void setFlip(bool x, bool y);

    void setRegion(float u, float v, float u2, float v2) override;
    void setU(float u) override;
    void setV(float v) override;
    void setU2(float u2) override;
    void setV2(float v2) override;
    void flip(bool x, bool y) override;
    // Spans one texel per world unit of the sprite's size.
    void scroll(float xAmount, float yAmount) override;

protected:
    float vertices[SPRITE_SIZE] = {};
    Color color{1, 1, 1, 1};
    float x = 0, y = 0;
    float width = 0, height = 0;
    float originX = 0, originY = 0;
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    // The eight position floats must be recomputed before use.
    bool dirty = true;
    math::Rectangle bounds;

private:
    void writePackedColor(float packed);
    // The fast path of the position setters: unrotated and unscaled, and clean.
    bool canPatch() const { return rotation == 0 && scaleX == 1 && scaleY == 1; }
    void writeRectangle(float x, float y, float x2, float y2);
    // After a position change: patch a clean plain sprite in place, else mark it dirty.
    template <class Patch>
    void moved(Patch patch);
    // Non-virtual, so translateX and translateY never reach an override of translate.
    void translate(float xAmount, float yAmount, bool alongX, bool alongY);
};

}  // namespace ruv::g2d
