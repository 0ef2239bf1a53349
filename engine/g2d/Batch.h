#pragma once
// Draws textured, tinted quads in 2D, collecting them and drawing many with one call.
// A quad is four vertices of five floats (x, y, packed colour, u, v): bottom-left,
// top-left, top-right, bottom-right, with y pointing up. The X1 ... V4 constants index
// one quad's 20 floats for code that builds quads itself. GL thread only.

#include "engine/backend_ios/core/Disposable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/utils/lang/Object.h"

#include <cstdint>
#include <span>

namespace ruv::graphics {
class Color;
class ShaderProgram;
}  // namespace ruv::graphics

namespace ruv::math {
class Affine2;
class Matrix4;
}  // namespace ruv::math

namespace ruv::g2d {

class Batch : public Object, public backend::Disposable {
public:
    using Texture = graphics::Texture;
    using Color = graphics::Color;
    using ShaderProgram = graphics::ShaderProgram;

    static constexpr int32_t X1 = 0, Y1 = 1, C1 = 2, U1 = 3, V1 = 4;
    static constexpr int32_t X2 = 5, Y2 = 6, C2 = 7, U2 = 8, V2 = 9;
    static constexpr int32_t X3 = 10, Y3 = 11, C3 = 12, U3 = 13, V3 = 14;
    static constexpr int32_t X4 = 15, Y4 = 16, C4 = 17, U4 = 18, V4 = 19;

    virtual void begin() = 0;
    virtual void end() = 0;

    virtual void setColor(const Color& tint) = 0;
    virtual void setColor(float r, float g, float b, float a) = 0;
    // The tint object itself; changing it in place does not reach new quads.
    virtual Color& getColor() = 0;
    virtual void setPackedColor(float packedColor) = 0;
    virtual float getPackedColor() const = 0;

    // Source rectangles are texels counted from the texture's top-left; rotation is in
    // degrees, counter-clockwise, about the origin (relative to x, y).
    virtual void draw(const Ref<Texture>& texture, float x, float y, float originX, float originY, float width,
                      float height, float scaleX, float scaleY, float rotation, int32_t srcX, int32_t srcY,
                      int32_t srcWidth, int32_t srcHeight, bool flipX, bool flipY) = 0;
    virtual void draw(const Ref<Texture>& texture, float x, float y, float width, float height, int32_t srcX,
                      int32_t srcY, int32_t srcWidth, int32_t srcHeight, bool flipX, bool flipY) = 0;
    virtual void draw(const Ref<Texture>& texture, float x, float y, int32_t srcX, int32_t srcY, int32_t srcWidth,
                      int32_t srcHeight) = 0;
    virtual void draw(const Ref<Texture>& texture, float x, float y, float width, float height, float u, float v,
                      float u2, float v2) = 0;
    virtual void draw(const Ref<Texture>& texture, float x, float y) = 0;
    virtual void draw(const Ref<Texture>& texture, float x, float y, float width, float height) = 0;
    // count floats of quads in the layout above, from offset; IndexError when the range
    // leaves the span. A count that is no multiple of 20 leaves a partial quad pending.
    virtual void draw(const Ref<Texture>& texture, std::span<const float> spriteVertices, int32_t offset,
                      int32_t count) = 0;
    virtual void draw(const TextureRegion& region, float x, float y) = 0;
    virtual void draw(const TextureRegion& region, float x, float y, float width, float height) = 0;
    virtual void draw(const TextureRegion& region, float x, float y, float originX, float originY, float width,
                      float height, float scaleX, float scaleY, float rotation) = 0;
    // The region turned a quarter inside the quad, clockwise or not.
    virtual void draw(const TextureRegion& region, float x, float y, float originX, float originY, float width,
                      float height, float scaleX, float scaleY, float rotation, bool clockwise) = 0;
    virtual void draw(const TextureRegion& region, float width, float height, const math::Affine2& transform) = 0;

    // Draws what is pending.
    virtual void flush() = 0;

    virtual void disableBlending() = 0;
    virtual void enableBlending() = 0;
    virtual void setBlendFunction(int32_t srcFunc, int32_t dstFunc) = 0;
    // A source factor of -1 keeps blending on but leaves GL's blend function alone.
    virtual void setBlendFunctionSeparate(int32_t srcFuncColor, int32_t dstFuncColor, int32_t srcFuncAlpha,
                                          int32_t dstFuncAlpha) = 0;
    virtual int32_t getBlendSrcFunc() const = 0;
    virtual int32_t getBlendDstFunc() const = 0;
    virtual int32_t getBlendSrcFuncAlpha() const = 0;
    virtual int32_t getBlendDstFuncAlpha() const = 0;

    // The matrix objects themselves: in-place changes count from the next begin,
    // setShader or matrix setter.
    virtual math::Matrix4& getProjectionMatrix() = 0;
    virtual math::Matrix4& getTransformMatrix() = 0;
    virtual void setProjectionMatrix(const math::Matrix4& projection) = 0;
    virtual void setTransformMatrix(const math::Matrix4& transform) = 0;

    // Null returns to the batch's own shader. The previous one is neither ended nor
    // disposed.
    virtual void setShader(const Ref<ShaderProgram>& shader) = 0;
    virtual const Ref<ShaderProgram>& getShader() const = 0;

    virtual bool isBlendingEnabled() const = 0;
    virtual bool isDrawing() const = 0;
};

}  // namespace ruv::g2d
