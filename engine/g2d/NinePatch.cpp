/*
 * Packs up to nine texture regions as quads into one vertex buffer and draws them together. Apart
 * from the two that copy another patch, the constructors end in load, which takes nine region
 * slots, has add write the texture coordinates of each filled one, and derives the border sizes
 * from the regions. A draw then lets prepareVertices write positions and colours through set and
 * passes the buffer to the batch. Both draw forms reuse that buffer, so the positions in it belong
 * to the latest draw only.
 */
#include "engine/g2d/NinePatch.h"

#include "engine/g2d/Batch.h"
#include "engine/math/MathUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <utility>

namespace ruv::g2d {

NinePatch::NinePatch(const Ref<Texture>& texture, int32_t left, int32_t right, int32_t top, int32_t bottom)
    : NinePatch(TextureRegion(texture), left, right, top, bottom) {}

// Cuts the region in its own texels, y running down from the top of the image, and lets load build
// the quads. The middle is whatever the borders leave over, and it may be zero.
NinePatch::NinePatch(const TextureRegion& region, int32_t left, int32_t right, int32_t top, int32_t bottom) {
    // Border sizes come from files too: int arithmetic wraps as the design's does, never
    // overflows (the atlas reader refuses such numbers, code may still pass them).
    const int32_t middleWidth = num::wsub(num::wsub(region.getRegionWidth(), left), right);
    const int32_t middleHeight = num::wsub(num::wsub(region.getRegionHeight(), top), bottom);

    Patches patches;
    // A piece without area leaves its slot null, and load takes a null slot as an absent patch.
    auto cut = [&](int32_t position, int32_t px, int32_t py, int32_t w, int32_t h) {
        if (w > 0 && h > 0) patches[static_cast<size_t>(position)] = make<TextureRegion>(region, px, py, w, h);
    };
    // The positions are numbered row by row, so first + 1 and first + 2 are the centre and right
    // slots of the same row. With a region 30 texels wide, left 8 and right 6, the middle is 16
    // and the columns start at 0, 8 and 24.
    auto row = [&](int32_t first, int32_t py, int32_t h) {
        cut(first, 0, py, left, h);
        cut(first + 1, left, py, middleWidth, h);
        cut(first + 2, num::wadd(left, middleWidth), py, right, h);
    };
    if (top > 0) row(TOP_LEFT, 0, top);
    if (middleHeight > 0) row(MIDDLE_LEFT, top, middleHeight);
    if (bottom > 0) row(BOTTOM_LEFT, num::wadd(top, middleHeight), bottom);

    // The whole width is the right border: it becomes the stretching centre column.
    if (left == 0 && middleWidth == 0) {
        // The exchange also empties the right slot. Left there, the patch would count as a border
        // of fixed width. For a region 16 wide with left 0 and right 16, load then finds a middle
        // width of 16 and a right width of 0.
        for (int32_t r : {TOP_LEFT, MIDDLE_LEFT, BOTTOM_LEFT})
            patches[static_cast<size_t>(r + 1)] = std::exchange(patches[static_cast<size_t>(r + 2)], nullptr);
    }
    // Likewise the whole height as the bottom border becomes the middle row.
    if (top == 0 && middleHeight == 0) {
        // This runs after the column step, so a patch already moved to the centre column is moved
        // on from there: a region that is all right and bottom border ends up in MIDDLE_CENTER
        // alone.
        for (int32_t c = 0; c < 3; c++)
            patches[static_cast<size_t>(MIDDLE_LEFT + c)] =
                std::exchange(patches[static_cast<size_t>(BOTTOM_LEFT + c)], nullptr);
    }
    load(patches);
}

// setColor is virtual, but during construction the version of this class runs, not that of a
// derived class.
NinePatch::NinePatch(const Ref<Texture>& texture, const Color& color) : NinePatch(texture) { setColor(color); }

NinePatch::NinePatch(const Ref<Texture>& texture) : NinePatch(TextureRegion(texture)) {}

NinePatch::NinePatch(const TextureRegion& region, const Color& color) : NinePatch(region) { setColor(color); }

// With the centre as the only filled slot the four border sizes come out as 0, so prepareVertices
// gives this one quad the full rectangle of the draw.
NinePatch::NinePatch(const TextureRegion& region) {
    Patches patches;
    patches[MIDDLE_CENTER] = make<TextureRegion>(region);
    load(patches);
}

NinePatch::NinePatch(std::span<const Ref<TextureRegion>> given) {
    // The count is tested before the copy because patches has room for exactly nine entries.
    if (given.size() != 9) throw ArgumentError(u"NinePatch needs nine TextureRegions");
    Patches patches;
    std::copy(given.begin(), given.end(), patches.begin());
    load(patches);

    // Needs the sizes that load has just set. They are the largest of each side, so one smaller
    // patch is enough to fail: left patches 8, 8 and 10 wide give leftWidth 10, and the first 8
    // differs. Absent patches are skipped, and the centre column's widths and the middle row's
    // heights are not compared.
    auto mismatch = [&](std::initializer_list<int32_t> positions, bool widths, float size) {
        for (int32_t p : positions) {
            const Ref<TextureRegion>& patch = patches[static_cast<size_t>(p)];
            if (!patch) continue;
            const int32_t actual = widths ? patch->getRegionWidth() : patch->getRegionHeight();
            if (static_cast<float>(actual) != size) return true;
        }
        return false;
    };
    if (mismatch({TOP_LEFT, MIDDLE_LEFT, BOTTOM_LEFT}, true, leftWidth))
        throw RuvRuntimeException(u"Left side patches must have the same width");
    if (mismatch({TOP_RIGHT, MIDDLE_RIGHT, BOTTOM_RIGHT}, true, rightWidth))
        throw RuvRuntimeException(u"Right side patches must have the same width");
    if (mismatch({BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT}, false, bottomHeight))
        throw RuvRuntimeException(u"Bottom side patches must have the same height");
    if (mismatch({TOP_LEFT, TOP_CENTER, TOP_RIGHT}, false, topHeight))
        throw RuvRuntimeException(u"Top side patches must have the same height");
}

NinePatch::NinePatch(const NinePatch& ninePatch) : NinePatch(ninePatch, ninePatch.color) {}

// The vertex buffer is copied, so a draw of one patch does not disturb the other, while the
// texture is shared. The quad offsets stay valid because the copied buffer has the same layout.
NinePatch::NinePatch(const NinePatch& ninePatch, const Color& color)
    : Object(),
      texture(ninePatch.texture),
      bottomLeft(ninePatch.bottomLeft),
      bottomCenter(ninePatch.bottomCenter),
      bottomRight(ninePatch.bottomRight),
      middleLeft(ninePatch.middleLeft),
      middleCenter(ninePatch.middleCenter),
      middleRight(ninePatch.middleRight),
      topLeft(ninePatch.topLeft),
      topCenter(ninePatch.topCenter),
      topRight(ninePatch.topRight),
      leftWidth(ninePatch.leftWidth),
      rightWidth(ninePatch.rightWidth),
      middleWidth(ninePatch.middleWidth),
      middleHeight(ninePatch.middleHeight),
      topHeight(ninePatch.topHeight),
      bottomHeight(ninePatch.bottomHeight),
      vertices(ninePatch.vertices),
      idx(ninePatch.idx),
      color(color),
      padLeft(ninePatch.padLeft),
      padRight(ninePatch.padRight),
      padTop(ninePatch.padTop),
      padBottom(ninePatch.padBottom) {}

// Runs once per object, from a constructor, and expects idx at 0 and a buffer of 180 floats, which
// is nine quads of 20. Offsets follow the order of the calls: with all nine present bottomLeft is
// 0, bottomCenter 20 and topRight 160; without a bottom left patch bottomCenter gets 0.
void NinePatch::load(const Patches& patches) {
    auto present = [&](int32_t p) { return static_cast<bool>(patches[static_cast<size_t>(p)]); };
    auto addAt = [&](int32_t p, bool stretchH, bool stretchV) {
        return present(p) ? add(*patches[static_cast<size_t>(p)], stretchH, stretchV) : -1;
    };
    bottomLeft = addAt(BOTTOM_LEFT, false, false);
    // A stretch flag is set only if a neighbour lies along that axis. A patch that has none keeps
    // its full texture range, since there is nothing beside it to blend in.
    bottomCenter = addAt(BOTTOM_CENTER, present(BOTTOM_LEFT) || present(BOTTOM_RIGHT), false);
    bottomRight = addAt(BOTTOM_RIGHT, false, false);
    middleLeft = addAt(MIDDLE_LEFT, false, present(TOP_LEFT) || present(BOTTOM_LEFT));
    middleCenter = addAt(MIDDLE_CENTER, present(MIDDLE_LEFT) || present(MIDDLE_RIGHT),
                         present(TOP_CENTER) || present(BOTTOM_CENTER));
    middleRight = addAt(MIDDLE_RIGHT, false, present(TOP_RIGHT) || present(BOTTOM_RIGHT));
    topLeft = addAt(TOP_LEFT, false, false);
    topCenter = addAt(TOP_CENTER, present(TOP_LEFT) || present(TOP_RIGHT), false);
    topRight = addAt(TOP_RIGHT, false, false);

    // The largest patch of each column and row; 0 for an empty one.
    auto largest = [&](std::initializer_list<int32_t> positions, bool widths) {
        int32_t size = 0;
        for (int32_t p : positions)
            if (present(p)) {
                const TextureRegion& patch = *patches[static_cast<size_t>(p)];
                size = std::max(size, widths ? patch.getRegionWidth() : patch.getRegionHeight());
            }
        return static_cast<float>(size);
    };
    leftWidth = largest({TOP_LEFT, MIDDLE_LEFT, BOTTOM_LEFT}, true);
    middleWidth = largest({TOP_CENTER, MIDDLE_CENTER, BOTTOM_CENTER}, true);
    rightWidth = largest({TOP_RIGHT, MIDDLE_RIGHT, BOTTOM_RIGHT}, true);
    bottomHeight = largest({BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT}, false);
    middleHeight = largest({MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT}, false);
    topHeight = largest({TOP_LEFT, TOP_CENTER, TOP_RIGHT}, false);

    // Drops the room of absent patches: a lone centre keeps 20 of the 180 floats. No further quad
    // fits after this, as add writes at idx without growing the buffer.
    if (idx < static_cast<int32_t>(vertices.size())) {
        vertices.resize(static_cast<size_t>(idx));
        vertices.shrink_to_fit();
    }
}

// Appends one quad and returns its start in the buffer. The first region decides the texture and
// the others must share it, because a draw passes a single texture for all quads.
int32_t NinePatch::add(const TextureRegion& region, bool stretchH, bool stretchV) {
    const Ref<Texture>& regionTexture = region.getTexture();
    // A region without a texture has nothing to draw from.
    if (!regionTexture) throw NullPointerError(u"texture cannot be null.");
    if (!texture) texture = regionTexture;
    else if (texture.get() != regionTexture.get())
        throw ArgumentError(u"All regions must be from the same texture.");

    float u = region.u, u2 = region.u2, vBottom = region.v2, vTop = region.v;
    // Pull stretched patches in by half a texel, so linear filtering does not blend in
    // the neighbouring patch.
    const auto* linear = &graphics::TextureFilter::Linear;
    if (texture->getMagFilter() == linear || texture->getMinFilter() == linear) {
        if (stretchH) {
            // Texture coordinates span the whole texture, so the half texel is divided by the
            // texture's width and not by the region's: 0.5 / 256 = 0.001953125 for a texture 256
            // wide.
            const float h = 0.5f / static_cast<float>(texture->getWidth());
            u += h;
            u2 -= h;
        }
        if (stretchV) {
            const float h = 0.5f / static_cast<float>(texture->getHeight());
            vBottom -= h;
            vTop += h;
        }
    }

    // Only texture coordinates are written here. The corners run bottom left, top left, top right,
    // bottom right, and set must keep the same order or the image would be twisted on its quad.
    const int32_t s = idx;
    float* v = vertices.data() + s;
    v[Batch::U1] = u;
    v[Batch::V1] = vBottom;
    v[Batch::U2] = u;
    v[Batch::V2] = vTop;
    v[Batch::U3] = u2;
    v[Batch::V3] = vTop;
    v[Batch::U4] = u2;
    v[Batch::V4] = vBottom;
    idx += 20;
    return s;
}

void NinePatch::set(int32_t start, float x, float y, float width, float height, float packedColor) {
    const float fx2 = x + width, fy2 = y + height;
    float* v = vertices.data() + start;
    v[Batch::X1] = x;
    v[Batch::Y1] = y;
    v[Batch::C1] = packedColor;
    v[Batch::X2] = x;
    v[Batch::Y2] = fy2;
    v[Batch::C2] = packedColor;
    v[Batch::X3] = fx2;
    v[Batch::Y3] = fy2;
    v[Batch::C3] = packedColor;
    v[Batch::X4] = fx2;
    v[Batch::Y4] = y;
    v[Batch::C4] = packedColor;
}

void NinePatch::prepareVertices(Batch& batch, float x, float y, float width, float height) {
    // The borders keep their size and the centre takes the rest: at x 0 and width 100, with
    // leftWidth 10 and rightWidth 20, the centre starts at 10, is 70 wide and the right column
    // starts at 80. The current border fields are used, so the setters and scale change the frame
    // on screen without touching texture coordinates. middleWidth and middleHeight play no part.
    const float centerX = x + leftWidth;
    const float centerY = y + bottomHeight;
    const float centerWidth = width - rightWidth - leftWidth;
    const float centerHeight = height - topHeight - bottomHeight;
    const float rightX = x + width - rightWidth;
    const float topY = y + height - topHeight;
    // The product is formed on a copy, which keeps the patch's own tint unchanged from draw to
    // draw.
    const float c = Color(color).mul(batch.getColor()).toFloatBits();
    if (bottomLeft != -1) set(bottomLeft, x, y, leftWidth, bottomHeight, c);
    if (bottomCenter != -1) set(bottomCenter, centerX, y, centerWidth, bottomHeight, c);
    if (bottomRight != -1) set(bottomRight, rightX, y, rightWidth, bottomHeight, c);
    if (middleLeft != -1) set(middleLeft, x, centerY, leftWidth, centerHeight, c);
    if (middleCenter != -1) set(middleCenter, centerX, centerY, centerWidth, centerHeight, c);
    if (middleRight != -1) set(middleRight, rightX, centerY, rightWidth, centerHeight, c);
    if (topLeft != -1) set(topLeft, x, topY, leftWidth, topHeight, c);
    if (topCenter != -1) set(topCenter, centerX, topY, centerWidth, topHeight, c);
    if (topRight != -1) set(topRight, rightX, topY, rightWidth, topHeight, c);
}

void NinePatch::draw(Batch& batch, float x, float y, float width, float height) {
    prepareVertices(batch, x, y, width, height);
    batch.draw(texture, vertices, 0, idx);
}

void NinePatch::draw(Batch& batch, float x, float y, float originX, float originY, float width, float height,
                     float scaleX, float scaleY, float rotation) {
    // Must come before the transform on each draw: the loops below change the positions in place,
    // and without fresh ones the rotation and scale would add up over successive draws.
    prepareVertices(batch, x, y, width, height);
    const float worldOriginX = x + originX, worldOriginY = y + originY;
    const int32_t n = idx;
    float* v = vertices.data();
    if (rotation != 0) {
        const float cos = math::MathUtils::cosDeg(rotation), sin = math::MathUtils::sinDeg(rotation);
        for (int32_t i = 0; i < n; i += 5) {
            // Scales about the origin first, then rotates. A corner 10 to the right of the origin
            // with scaleX 2 and a rotation of 90 degrees goes to 20 right, then to 20 above the
            // origin. Each vertex takes five floats with x and y first, hence the step of 5.
            const float px = (v[i] - worldOriginX) * scaleX, py = (v[i + 1] - worldOriginY) * scaleY;
            v[i] = worldOriginX + cos * px - sin * py;
            v[i + 1] = worldOriginY + sin * px + cos * py;
        }
    } else if (scaleX != 1 || scaleY != 1) {
        // Without rotation the same result needs no sine or cosine, and with both scales at 1 the
        // positions stay as prepared.
        for (int32_t i = 0; i < n; i += 5) {
            v[i] = worldOriginX + (v[i] - worldOriginX) * scaleX;
            v[i + 1] = worldOriginY + (v[i + 1] - worldOriginY) * scaleY;
        }
    }
    batch.draw(texture, vertices, 0, idx);
}

// Copies the values into the existing object, so a reference obtained from getColor stays valid
// and shows the new tint.
void NinePatch::setColor(const Color& color) { this->color.set(color); }

void NinePatch::setPadding(float left, float right, float top, float bottom) {
    padLeft = left;
    padRight = right;
    padTop = top;
    padBottom = bottom;
}

// Factors multiply the current sizes, so two calls with 2 make the borders four times as large.
void NinePatch::scale(float scaleX, float scaleY) {
    leftWidth *= scaleX;
    rightWidth *= scaleX;
    topHeight *= scaleY;
    bottomHeight *= scaleY;
    middleWidth *= scaleX;
    middleHeight *= scaleY;
    // The marker -1 must not be multiplied: scaled by 2 it would become -2, no longer match the
    // test in getPadLeft and be returned as a real padding.
    if (padLeft != -1) padLeft *= scaleX;
    if (padRight != -1) padRight *= scaleX;
    if (padTop != -1) padTop *= scaleY;
    if (padBottom != -1) padBottom *= scaleY;
}

}  // namespace ruv::g2d
