#pragma once
// An image cut into a 3 x 3 grid that stretches as a frame: corners keep their size,
// edges stretch along their edge, the centre both ways. Texture coordinates are fixed
// when the patch is made; a draw rewrites only positions and colours and hands every
// quad to the batch in one call. Owns no texture. GL thread only.

#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/Texture.h"
#include "engine/utils/lang/Object.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace ruv::g2d {

class Batch;

class NinePatch : public Object {
public:
    using Texture = graphics::Texture;
    using Color = graphics::Color;

    // Positions in a nine-region array; "top" is the top of the image on screen.
    static constexpr int32_t TOP_LEFT = 0, TOP_CENTER = 1, TOP_RIGHT = 2;
    static constexpr int32_t MIDDLE_LEFT = 3, MIDDLE_CENTER = 4, MIDDLE_RIGHT = 5;
    static constexpr int32_t BOTTOM_LEFT = 6, BOTTOM_CENTER = 7, BOTTOM_RIGHT = 8;

    // Split by four border sizes in texels (ArgumentError "texture cannot be null.").
    NinePatch(const Ref<Texture>& texture, int32_t left, int32_t right, int32_t top, int32_t bottom);
    NinePatch(const TextureRegion& region, int32_t left, int32_t right, int32_t top, int32_t bottom);
    NinePatch(const Ref<Texture>& texture, const Color& color);
    // Only a centre: the whole image stretches.
    explicit NinePatch(const Ref<Texture>& texture);
    NinePatch(const TextureRegion& region, const Color& color);
    explicit NinePatch(const TextureRegion& region);
    // Nine regions in position order, null for an absent patch. ArgumentError
    // "NinePatch needs nine TextureRegions" for another count; RuvRuntimeException
    // when the border sizes of a side disagree.
    explicit NinePatch(std::span<const Ref<TextureRegion>> patches);
    NinePatch(const NinePatch& ninePatch);
    NinePatch(const NinePatch& ninePatch, const Color& color);
    NinePatch& operator=(const NinePatch&) = delete;

    virtual void draw(Batch& batch, float x, float y, float width, float height);
    // Scaled and rotated (degrees) about (x + originX, y + originY).
    virtual void draw(Batch& batch, float x, float y, float originX, float originY, float width, float height,
                      float scaleX, float scaleY, float rotation);
    virtual void setColor(const Color& color);
    // The tint object itself: changes reach the next draw.
    virtual Color& getColor() { return color; }
    virtual float getLeftWidth() const { return leftWidth; }
    virtual void setLeftWidth(float leftWidth) { this->leftWidth = leftWidth; }
    virtual float getRightWidth() const { return rightWidth; }
    virtual void setRightWidth(float rightWidth) { this->rightWidth = rightWidth; }
    virtual float getTopHeight() const { return topHeight; }
    virtual void setTopHeight(float topHeight) { this->topHeight = topHeight; }
    virtual float getBottomHeight() const { return bottomHeight; }
    virtual void setBottomHeight(float bottomHeight) { this->bottomHeight = bottomHeight; }
    virtual float getMiddleWidth() const { return middleWidth; }
    virtual void setMiddleWidth(float middleWidth) { this->middleWidth = middleWidth; }
    virtual float getMiddleHeight() const { return middleHeight; }
    virtual void setMiddleHeight(float middleHeight) { this->middleHeight = middleHeight; }
    virtual float getTotalWidth() const { return leftWidth + middleWidth + rightWidth; }
    virtual float getTotalHeight() const { return topHeight + middleHeight + bottomHeight; }
    // -1 for a padding means "not set": its getter falls back to the edge size.
    virtual void setPadding(float left, float right, float top, float bottom);
    virtual float getPadLeft() const { return padLeft == -1 ? getLeftWidth() : padLeft; }
    virtual void setPadLeft(float left) { padLeft = left; }
    virtual float getPadRight() const { return padRight == -1 ? getRightWidth() : padRight; }
    virtual void setPadRight(float right) { padRight = right; }
    virtual float getPadTop() const { return padTop == -1 ? getTopHeight() : padTop; }
    virtual void setPadTop(float top) { padTop = top; }
    virtual float getPadBottom() const { return padBottom == -1 ? getBottomHeight() : padBottom; }
    virtual void setPadBottom(float bottom) { padBottom = bottom; }
    // Sizes and set paddings; unset paddings stay unset.
    virtual void scale(float scaleX, float scaleY);
    virtual const Ref<Texture>& getTexture() const { return texture; }

protected:
    Ref<Texture> texture;
    // Start of each patch's quad in vertices, -1 when absent.
    int32_t bottomLeft = -1, bottomCenter = -1, bottomRight = -1;
    int32_t middleLeft = -1, middleCenter = -1, middleRight = -1;
    int32_t topLeft = -1, topCenter = -1, topRight = -1;
    float leftWidth = 0, rightWidth = 0, middleWidth = 0;
    float middleHeight = 0, topHeight = 0, bottomHeight = 0;
    // One quad per present patch, in the order they were added.
    std::vector<float> vertices = std::vector<float>(180);
    int32_t idx = 0;
    Color color{1, 1, 1, 1};
    float padLeft = -1, padRight = -1, padTop = -1, padBottom = -1;

private:
    using Patches = std::array<Ref<TextureRegion>, 9>;
    void load(const Patches& patches);
    int32_t add(const TextureRegion& region, bool stretchH, bool stretchV);
    void set(int32_t idx, float x, float y, float width, float height, float color);
    void prepareVertices(Batch& batch, float x, float y, float width, float height);
};

}  // namespace ruv::g2d
