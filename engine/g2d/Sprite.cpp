/*
 * Keeps a textured, tinted quad ready as one vertex array that a Batch can draw directly. Colour
 * and texture coordinates are written into the array at once, while corner positions are either
 * patched in place or left stale behind the dirty flag. getVertices rebuilds stale positions from
 * position, size, origin, scale and rotation, and both drawing and the bounding rectangle go
 * through it. The texture coordinates exist twice, in the region's fields and in the vertices, so
 * the region setters here update both.
 */
#include "engine/g2d/Sprite.h"

#include "engine/g2d/Batch.h"
#include "engine/math/MathUtils.h"
#include "engine/utils/lang/Throwable.h"

#include <cmath>
#include <cstdlib>
#include <utility>

namespace ruv::g2d {

namespace {

constexpr int32_t X1 = Batch::X1, Y1 = Batch::Y1, C1 = Batch::C1, U1 = Batch::U1, V1 = Batch::V1;
constexpr int32_t X2 = Batch::X2, Y2 = Batch::Y2, C2 = Batch::C2, U2 = Batch::U2, V2 = Batch::V2;
constexpr int32_t X3 = Batch::X3, Y3 = Batch::Y3, C3 = Batch::C3, U3 = Batch::U3, V3 = Batch::V3;
constexpr int32_t X4 = Batch::X4, Y4 = Batch::Y4, C4 = Batch::C4, U4 = Batch::U4, V4 = Batch::V4;

// Returns its argument so that the check can sit inside a constructor's delegation, before the
// texture is dereferenced.
const Ref<graphics::Texture>& requireTexture(const Ref<graphics::Texture>& texture) {
    if (!texture) throw ArgumentError(u"texture cannot be null.");
    return texture;
}

// |value| without overflow for the most negative int.
float magnitude(int32_t value) { return static_cast<float>(std::llabs(static_cast<long long>(value))); }

}  // namespace

Sprite::Sprite() { setColor(1, 1, 1, 1); }

Sprite::Sprite(const Ref<Texture>& texture)
    : Sprite(texture, 0, 0, requireTexture(texture)->getWidth(), requireTexture(texture)->getHeight()) {}

Sprite::Sprite(const Ref<Texture>& texture, int32_t srcWidth, int32_t srcHeight)
    : Sprite(texture, 0, 0, srcWidth, srcHeight) {}

Sprite::Sprite(const Ref<Texture>& texture, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight) {
    // The texture has to be set before setRegion, which needs its size to turn pixels into texture
    // coordinates.
    this->texture = requireTexture(texture);
    setRegion(srcX, srcY, srcWidth, srcHeight);
    setColor(1, 1, 1, 1);
    // A negative source size mirrors the region but not the quad: a srcWidth of -32 still gives a
    // width of 32.
    setSize(magnitude(srcWidth), magnitude(srcHeight));
    // Reads the width and height that setSize just stored, so it must follow it. It also marks the
    // sprite dirty, so the first getVertices builds the corners.
    setOrigin(width / 2, height / 2);
}

Sprite::Sprite(const TextureRegion& region) {
    setRegion(region);
    setColor(1, 1, 1, 1);
    setSize(static_cast<float>(region.getRegionWidth()), static_cast<float>(region.getRegionHeight()));
    setOrigin(width / 2, height / 2);
}

Sprite::Sprite(const TextureRegion& region, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight) {
    setRegion(region, srcX, srcY, srcWidth, srcHeight);
    setColor(1, 1, 1, 1);
    setSize(magnitude(srcWidth), magnitude(srcHeight));
    setOrigin(width / 2, height / 2);
}

Sprite::Sprite(const Sprite& sprite) : TextureRegion() { set(sprite); }

// The vertices and the dirty flag travel together: a stale source yields a stale copy that
// rebuilds itself on its next getVertices. The bounds are not copied, since getBoundingRectangle
// recomputes them on each call.
void Sprite::set(const Sprite& sprite) {
    for (int32_t i = 0; i < SPRITE_SIZE; i++) vertices[i] = sprite.vertices[i];
    texture = sprite.texture;
    u = sprite.u;
    v = sprite.v;
    u2 = sprite.u2;
    v2 = sprite.v2;
    x = sprite.x;
    y = sprite.y;
    width = sprite.width;
    height = sprite.height;
    regionWidth = sprite.regionWidth;
    regionHeight = sprite.regionHeight;
    originX = sprite.originX;
    originY = sprite.originY;
    rotation = sprite.rotation;
    scaleX = sprite.scaleX;
    scaleY = sprite.scaleY;
    color.set(sprite.color);
    dirty = sprite.dirty;
}

// Corners run bottom-left, top-left, top-right, bottom-right (y up). This order is shared with the
// texture coordinates written by setRegion, so changing one means changing the other.
void Sprite::writeRectangle(float x, float y, float x2, float y2) {
    vertices[X1] = x;
    vertices[Y1] = y;
    vertices[X2] = x;
    vertices[Y2] = y2;
    vertices[X3] = x2;
    vertices[Y3] = y2;
    vertices[X4] = x2;
    vertices[Y4] = y;
}

// Callers store the new fields first, then pass a patch that brings the corners up to date. A
// sprite that is already dirty skips the patch, as getVertices will recompute everything from the
// fields; one that cannot be patched becomes dirty.
template <class Patch>
void Sprite::moved(Patch patch) {
    if (dirty) return;
    if (canPatch()) patch();
    else dirty = true;
}

void Sprite::setBounds(float x, float y, float width, float height) {
    this->x = x;
    this->y = y;
    this->width = width;
    this->height = height;
    moved([&] { writeRectangle(x, y, x + width, y + height); });
}

void Sprite::setSize(float width, float height) {
    this->width = width;
    this->height = height;
    moved([&] { writeRectangle(x, y, x + width, y + height); });
}

void Sprite::setPosition(float x, float y) {
    this->x = x;
    this->y = y;
    moved([&] { writeRectangle(x, y, x + width, y + height); });
}

// The origin is an offset from the sprite's own corner, so an x of 100 with originX 16 puts the
// left edge at 84.
void Sprite::setOriginBasedPosition(float x, float y) { setPosition(x - originX, y - originY); }

void Sprite::setX(float x) {
    this->x = x;
    moved([&] {
        const float x2 = x + width;
        vertices[X1] = x;
        vertices[X2] = x;
        vertices[X3] = x2;
        vertices[X4] = x2;
    });
}

void Sprite::setY(float y) {
    this->y = y;
    moved([&] {
        const float y2 = y + height;
        vertices[Y1] = y;
        vertices[Y2] = y2;
        vertices[Y3] = y2;
        vertices[Y4] = y;
    });
}

void Sprite::setCenterX(float x) { setX(x - width / 2); }
void Sprite::setCenterY(float y) { setY(y - height / 2); }
void Sprite::setCenter(float x, float y) { setPosition(x - width / 2, y - height / 2); }

void Sprite::translateX(float xAmount) { translate(xAmount, 0, true, false); }
void Sprite::translateY(float yAmount) { translate(0, yAmount, false, true); }
void Sprite::translate(float xAmount, float yAmount) { translate(xAmount, yAmount, true, true); }

void Sprite::translate(float xAmount, float yAmount, bool alongX, bool alongY) {
    if (alongX) x += xAmount;
    if (alongY) y += yAmount;
    moved([&] {
        // X1 and Y1 are slots of the first corner; stepping by VERTEX_SIZE reaches the same slots
        // in the other three.
        for (int32_t i = 0; i < SPRITE_SIZE; i += VERTEX_SIZE) {
            if (alongX) vertices[i + X1] += xAmount;
            if (alongY) vertices[i + Y1] += yAmount;
        }
    });
}

// Colour does not depend on geometry, so the dirty flag is left alone and a pending rebuild keeps
// the new tint.
void Sprite::writePackedColor(float packed) {
    vertices[C1] = packed;
    vertices[C2] = packed;
    vertices[C3] = packed;
    vertices[C4] = packed;
}

void Sprite::setColor(const Color& tint) {
    color.set(tint);
    writePackedColor(tint.toFloatBits());
}

void Sprite::setAlpha(float a) {
    color.a = a;
    writePackedColor(color.toFloatBits());
}

void Sprite::setColor(float r, float g, float b, float a) {
    color.set(r, g, b, a);
    writePackedColor(color.toFloatBits());
}

// The packed value goes into the vertices unchanged; the colour field is unpacked from it so that
// a later setAlpha starts from the right red, green and blue.
void Sprite::setPackedColor(float packedColor) {
    Color::abgr8888ToColor(color, packedColor);
    writePackedColor(packedColor);
}

void Sprite::setOrigin(float originX, float originY) {
    this->originX = originX;
    this->originY = originY;
    dirty = true;
}

// The centre is taken once: a later setSize leaves the origin where it is.
void Sprite::setOriginCenter() {
    originX = width / 2;
    originY = height / 2;
    dirty = true;
}

void Sprite::setRotation(float degrees) {
    rotation = degrees;
    dirty = true;
}

void Sprite::rotate(float degrees) {
    if (degrees == 0) return;
    rotation += degrees;
    dirty = true;
}

// Turns the picture, not the quad: the texture coordinates move one corner along while positions,
// rotation and the region's u and v fields stay. Clockwise, the top-left corner's coordinates end
// up at the top-right. A later setRegion with four coordinates writes the unturned layout again.
void Sprite::rotate90(bool clockwise) {
    float* const v = vertices;
    if (clockwise) {
        float temp = v[V1];
        v[V1] = v[V4];
        v[V4] = v[V3];
        v[V3] = v[V2];
        v[V2] = temp;
        temp = v[U1];
        v[U1] = v[U4];
        v[U4] = v[U3];
        v[U3] = v[U2];
        v[U2] = temp;
    } else {
        float temp = v[V1];
        v[V1] = v[V2];
        v[V2] = v[V3];
        v[V3] = v[V4];
        v[V4] = temp;
        temp = v[U1];
        v[U1] = v[U2];
        v[U2] = v[U3];
        v[U3] = v[U4];
        v[U4] = temp;
    }
}

void Sprite::setScale(float scaleXY) {
    scaleX = scaleXY;
    scaleY = scaleXY;
    dirty = true;
}

void Sprite::setScale(float scaleX, float scaleY) {
    this->scaleX = scaleX;
    this->scaleY = scaleY;
    dirty = true;
}

// Adds to the scale instead of multiplying: from 1, two calls with 0.5 give 2, not 2.25.
void Sprite::scale(float amount) {
    scaleX += amount;
    scaleY += amount;
    dirty = true;
}

// The span views the sprite's own array, so writes through it change the sprite. After a setter
// has marked the sprite dirty, positions in an earlier span stay old until this is called again.
std::span<float, Sprite::SPRITE_SIZE> Sprite::getVertices() {
    if (dirty) {
        dirty = false;
        // Corners are first taken relative to the origin so that scale and rotation pivot on it.
        // With x 10, width 20, originX 10 and scaleX 2, the local edges -10 and 10 become -20 and
        // 20, and adding the world origin 20 gives 0 and 40.
        float localX = -originX, localY = -originY;
        float localX2 = width - originX, localY2 = height - originY;
        const float worldOriginX = x + originX, worldOriginY = y + originY;
        if (scaleX != 1 || scaleY != 1) {
            localX *= scaleX;
            localY *= scaleY;
            localX2 *= scaleX;
            localY2 *= scaleY;
        }
        if (rotation != 0) {
            const float cos = math::MathUtils::cosDeg(rotation);
            const float sin = math::MathUtils::sinDeg(rotation);
            // Positive degrees turn counter-clockwise with y up.
            const float x1 = localX * cos - localY * sin + worldOriginX;
            const float y1 = localY * cos + localX * sin + worldOriginY;
            const float x2 = localX * cos - localY2 * sin + worldOriginX;
            const float y2 = localY2 * cos + localX * sin + worldOriginY;
            const float x3 = localX2 * cos - localY2 * sin + worldOriginX;
            const float y3 = localY2 * cos + localX2 * sin + worldOriginY;
            vertices[X1] = x1;
            vertices[Y1] = y1;
            vertices[X2] = x2;
            vertices[Y2] = y2;
            vertices[X3] = x3;
            vertices[Y3] = y3;
            // The parallelogram's fourth corner, not a fourth rotation.
            vertices[X4] = x1 + (x3 - x2);
            vertices[Y4] = y3 - (y2 - y1);
        } else {
            writeRectangle(localX + worldOriginX, localY + worldOriginY, localX2 + worldOriginX,
                           localY2 + worldOriginY);
        }
    }
    return std::span<float, SPRITE_SIZE>(vertices);
}

// Returns the same member rectangle each time, so the next call overwrites what an earlier caller
// still holds.
math::Rectangle& Sprite::getBoundingRectangle() {
    const auto v = getVertices();
    float minX = v[X1], minY = v[Y1], maxX = v[X1], maxY = v[Y1];
    // Rotation or a negative scale can make any corner the outermost one, so all four are
    // compared, starting from the first.
    for (int32_t i = X2; i < SPRITE_SIZE; i += VERTEX_SIZE) {
        minX = minX > v[i] ? v[i] : minX;
        maxX = maxX < v[i] ? v[i] : maxX;
        minY = minY > v[i + 1] ? v[i + 1] : minY;
        maxY = maxY < v[i + 1] ? v[i + 1] : maxY;
    }
    bounds.x = minX;
    bounds.y = minY;
    bounds.width = maxX - minX;
    bounds.height = maxY - minY;
    return bounds;
}

void Sprite::draw(Batch& batch) { batch.draw(texture, getVertices(), 0, SPRITE_SIZE); }

// Fades for one draw only: an alpha of 0.8 with a modulation of 0.5 is drawn at 0.4, then set back
// to 0.8 in both the colour and the vertices.
void Sprite::draw(Batch& batch, float alphaModulation) {
    const float oldAlpha = getColor().a;
    setAlpha(oldAlpha * alphaModulation);
    // A failed draw (batch not begun) must not leave the sprite faded.
    try {
        draw(batch);
    } catch (...) {
        setAlpha(oldAlpha);
        throw;
    }
    setAlpha(oldAlpha);
}

// flip toggles, so only an axis whose state differs is flipped; repeating the call changes
// nothing.
void Sprite::setFlip(bool x, bool y) { flip(isFlipX() != x, isFlipY() != y); }

void Sprite::setRegion(float u, float v, float u2, float v2) {
    TextureRegion::setRegion(u, v, u2, v2);
    vertices[U1] = u;
    // The bottom corners take v2 because v grows downwards in the image while y grows upwards.
    vertices[V1] = v2;
    vertices[U2] = u;
    vertices[V2] = v;
    vertices[U3] = u2;
    vertices[V3] = v;
    vertices[U4] = u2;
    vertices[V4] = v2;
}

void Sprite::setU(float u) {
    TextureRegion::setU(u);
    vertices[U1] = u;
    vertices[U2] = u;
}

void Sprite::setV(float v) {
    TextureRegion::setV(v);
    vertices[V2] = v;
    vertices[V3] = v;
}

void Sprite::setU2(float u2) {
    TextureRegion::setU2(u2);
    vertices[U3] = u2;
    vertices[U4] = u2;
}

void Sprite::setV2(float v2) {
    TextureRegion::setV2(v2);
    vertices[V1] = v2;
    vertices[V4] = v2;
}

void Sprite::flip(bool x, bool y) {
    TextureRegion::flip(x, y);
    if (x) {
        // Diagonally opposite corners hold opposite u and v values, also after rotate90, so these
        // swaps mirror both the plain and the turned layout.
        std::swap(vertices[U1], vertices[U3]);
        std::swap(vertices[U2], vertices[U4]);
    }
    if (y) {
        std::swap(vertices[V1], vertices[V3]);
        std::swap(vertices[V2], vertices[V4]);
    }
}

void Sprite::scroll(float xAmount, float yAmount) {
    // Checked before either axis changes, so a failure leaves the sprite as it was; scrolling by
    // zero needs no texture.
    if ((xAmount != 0 || yAmount != 0) && !texture) throw NullPointerError(u"texture is not set.");
    if (xAmount != 0) {
        // fmod keeps the sign: 0.9 + 0.3 wraps to 0.2, while 0.1 - 0.3 stays at -0.2.
        const float u = std::fmod(vertices[U1] + xAmount, 1.0f);
        // The span comes from the sprite's width, not from the old u2: 64 on a 256 wide texture
        // covers 0.25. The result can pass 1, where the texture's wrap mode decides what shows.
        const float u2 = u + width / static_cast<float>(texture->getWidth());
        this->u = u;
        this->u2 = u2;
        vertices[U1] = u;
        vertices[U2] = u;
        vertices[U3] = u2;
        vertices[U4] = u2;
    }
    if (yAmount != 0) {
        // The second corner is a top one, so it holds v, the edge from which v2 is then derived.
        const float v = std::fmod(vertices[V2] + yAmount, 1.0f);
        const float v2 = v + height / static_cast<float>(texture->getHeight());
        this->v = v;
        this->v2 = v2;
        vertices[V1] = v2;
        vertices[V2] = v;
        vertices[V3] = v;
        vertices[V4] = v2;
    }
}

}  // namespace ruv::g2d
