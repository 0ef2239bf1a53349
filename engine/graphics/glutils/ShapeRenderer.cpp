/*
 * Turns shape calls into coloured vertices and hands them to an ImmediateModeRenderer, in batches
 * of one primitive type. A batch opens with begin() and closes with end(); in between, the drawing
 * calls reach check(), which may restart the batch for another type, a changed matrix or lack of
 * room, and only then emit. The current type, colour and matrices are shared by all shapes. Since
 * check() can change the type, code that picks between outline and filled vertices reads shapeType
 * after it.
 */
#include "engine/graphics/glutils/ShapeRenderer.h"

#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/glutils/ImmediateModeRenderer20.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/math/MathUtils.h"
#include "engine/math/Vector3.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace ruv::graphics {

using math::MathUtils;

const ShapeRenderer::ShapeType ShapeRenderer::ShapeType::Point{u"Point", 0};   // GL_POINTS
const ShapeRenderer::ShapeType ShapeRenderer::ShapeType::Line{u"Line", 1};     // GL_LINES
const ShapeRenderer::ShapeType ShapeRenderer::ShapeType::Filled{u"Filled", 4}; // GL_TRIANGLES

namespace {

constexpr float PI2 = 6.2831855f;
constexpr float degreesToRadians = 0.017453292f;

// Batch types are told apart by address, not by name or number, so a copy of a ShapeType would
// match none of the comparisons below. The name serves the error messages and the number goes to
// the renderer.
const ShapeRenderer::ShapeType* const Point = &ShapeRenderer::ShapeType::Point;
const ShapeRenderer::ShapeType* const Line = &ShapeRenderer::ShapeType::Line;
const ShapeRenderer::ShapeType* const Filled = &ShapeRenderer::ShapeType::Filled;

// A cube root exists for negative input too: cbrt(-8) is -2, so a negative radius gives a negative
// segment estimate, which the callers then raise to 1.
float cbrtf(float v) { return static_cast<float>(std::cbrt(static_cast<double>(v))); }

// Vertex counts of huge segment numbers saturate instead of overflowing; the check then
// refuses them as too large for the buffer.
int32_t vertexCount(int64_t perSegment, int32_t segments, int64_t extra) {
    // perSegment is 64-bit, so the product is formed without 32-bit overflow. For example 3 *
    // 1000000000 + 3 = 3000000003, which is cut to 2147483647.
    return static_cast<int32_t>(std::min<int64_t>(perSegment * segments + extra, INT32_MAX));
}

// Run before check() and before any division by segments, so a bad count leaves the open batch
// untouched and no angle is computed from zero.
void requirePositive(int32_t segments) {
    if (segments <= 0) throw ArgumentError(String(u"segments must be > 0."));
}

}  // namespace

ShapeRenderer::ShapeRenderer() : ShapeRenderer(5000, nullptr) {}

ShapeRenderer::ShapeRenderer(int32_t maxVertices) : ShapeRenderer(maxVertices, nullptr) {}

namespace {
// A null shader is allowed and selects the renderer form that takes none. The graphics object is
// demanded before the renderer is built, because the constructor that receives the result needs it
// as well.
Ref<ImmediateModeRenderer> defaultRenderer(int32_t maxVertices, const Ref<ShaderProgram>& shader) {
    requireNonNull(backend::Ruv::graphics, u"Ruv::graphics");
    if (shader) return make<ImmediateModeRenderer20>(maxVertices, false, true, 0, shader);
    return make<ImmediateModeRenderer20>(maxVertices, false, true, 0);
}
}  // namespace

ShapeRenderer::ShapeRenderer(int32_t maxVertices, const Ref<ShaderProgram>& defaultShader)
    : ShapeRenderer(defaultRenderer(maxVertices, defaultShader)) {}

// The constructor the other three end up in. A renderer passed in directly is shared with the
// caller, yet dispose() here disposes it too.
ShapeRenderer::ShapeRenderer(const Ref<ImmediateModeRenderer>& renderer)
    : renderer(requireNonNull(renderer, u"renderer")) {
    backend::Graphics* graphics = requireNonNull(backend::Ruv::graphics, u"Ruv::graphics");
    // Screen size is read once, at construction. After a resize the owner has to pass a new matrix
    // to setProjectionMatrix() to keep one unit per pixel.
    projectionMatrix.setToOrtho2D(0, 0, static_cast<float>(graphics->getWidth()),
                                  static_cast<float>(graphics->getHeight()));
}

// --- colour and matrices ---

void ShapeRenderer::setColor(const Color& color) { this->color.set(color); }

// Colour needs no restart of the batch: it is stored with each vertex as it is emitted, so a
// change affects only the shapes drawn afterwards.
void ShapeRenderer::setColor(float r, float g, float b, float a) { color.set(r, g, b, a); }

Color& ShapeRenderer::getColor() { return color; }

// Needed after writing through the references from getProjectionMatrix() or getTransformMatrix(),
// as such writes do not raise the flag themselves and the old combined matrix would stay in use.
void ShapeRenderer::updateMatrices() { matrixDirty = true; }

// Allowed inside an open batch. Only the flag is raised here; the next check() ends the batch, so
// vertices already emitted are still drawn with the previous matrix.
void ShapeRenderer::setProjectionMatrix(const math::Matrix4& matrix) {
    projectionMatrix.set(matrix);
    matrixDirty = true;
}

math::Matrix4& ShapeRenderer::getProjectionMatrix() { return projectionMatrix; }

void ShapeRenderer::setTransformMatrix(const math::Matrix4& matrix) {
    transformMatrix.set(matrix);
    matrixDirty = true;
}

math::Matrix4& ShapeRenderer::getTransformMatrix() { return transformMatrix; }

void ShapeRenderer::identity() {
    transformMatrix.idt();
    matrixDirty = true;
}

void ShapeRenderer::translate(float x, float y, float z) {
    transformMatrix.translate(x, y, z);
    matrixDirty = true;
}

void ShapeRenderer::rotate(float axisX, float axisY, float axisZ, float degrees) {
    transformMatrix.rotate(axisX, axisY, axisZ, degrees);
    matrixDirty = true;
}

void ShapeRenderer::scale(float scaleX, float scaleY, float scaleZ) {
    transformMatrix.scale(scaleX, scaleY, scaleZ);
    matrixDirty = true;
}

// Consulted at the moment of begin(), set() and check(), so switching it during a batch affects
// the next shape that does not fit the current type.
void ShapeRenderer::setAutoShapeType(bool autoShapeType) { this->autoShapeType = autoShapeType; }

// --- batch control ---

void ShapeRenderer::begin() {
    // Without automatic switching a caller has to name the type. With it, Line is merely a
    // starting point, which check() replaces when a shape needs another.
    if (!autoShapeType) throw StateError(String(u"autoShapeType must be true to use this method."));
    begin(Line);
}

void ShapeRenderer::begin(const ShapeType* type) {
    requireNonNull(type, u"type");
    // Both refusals come before any state is changed, so a failed call leaves an open batch as it
    // was.
    if (shapeType != nullptr) throw StateError(String(u"Call end() before beginning a new shape batch."));
    shapeType = type;
    if (matrixDirty) {
        // Combined as projection times transform, and only when one of them has changed. The
        // product is built in combinedMatrix so that both inputs keep their values for later
        // changes.
        combinedMatrix.set(projectionMatrix);
        math::Matrix4::mul(combinedMatrix.val, transformMatrix.val);
        matrixDirty = false;
    }
    renderer->begin(combinedMatrix, shapeType->getGlType());
}

// Changes the type of an open batch by ending it and beginning another. Asking for the type
// already in use returns early and costs no extra draw.
void ShapeRenderer::set(const ShapeType* type) {
    if (shapeType == type) return;
    if (shapeType == nullptr) throw StateError(String(u"begin must be called first."));
    if (!autoShapeType) throw StateError(String(u"autoShapeType must be enabled."));
    end();
    begin(type);
}

void ShapeRenderer::end() {
    renderer->end();
    shapeType = nullptr;
}

// Sends what has been collected and goes on with the same type; outside a batch it does nothing.
// The type is copied first because end() clears shapeType, and begin() refuses to run while it is
// still set.
void ShapeRenderer::flush() {
    const ShapeType* type = shapeType;
    if (type == nullptr) return;
    end();
    begin(type);
}

// Gatekeeper of every batch, to be called before the first emit of a shape. The shape accepts
// preferred or other (null when there is only one); newVertices must be at least what it will
// emit, as room is not tested again per vertex.
void ShapeRenderer::check(const ShapeType* preferred, const ShapeType* other, int32_t newVertices) {
    if (shapeType == nullptr) throw StateError(String(u"begin must be called first."));
    if (shapeType != preferred && shapeType != other) {
        if (!autoShapeType) {
            if (other == nullptr)
                throw StateError(String(u"Must call begin(ShapeType.") + preferred->name() + u").");
            throw StateError(String(u"Must call begin(ShapeType.") + preferred->name() + u") or begin(ShapeType." +
                             other->name() + u").");
        }
        // Switches to preferred, not to other: a rectangle asked for in a Point batch comes out as
        // an outline. The branches exclude each other because one restart is enough, begin() also
        // taking up changed matrices.
        end();
        begin(preferred);
    } else if (matrixDirty) {
        // Ending before the matrix is renewed keeps the earlier vertices under the old one. The
        // type has to be saved, since end() sets shapeType to null.
        const ShapeType* type = shapeType;
        end();
        begin(type);
    } else if (renderer->getMaxVertices() - renderer->getNumVertices() < newVertices) {
        // Restarts only when the shape does not fit in what is left. With 5000 vertices of which
        // 4990 are used, a rectangle asking for 8 stays in the batch, while an outlined box asking
        // for 24 starts a new one.
        const ShapeType* type = shapeType;
        end();
        begin(type);
    }
    // A shape larger than the whole buffer would overrun it: refuse it before any vertex.
    if (renderer->getMaxVertices() < newVertices)
        throw ArgumentError(String(u"The shape needs more vertices than the renderer holds: ") +
                            num::toString(newVertices) + u" > " + num::toString(renderer->getMaxVertices()));
}

// --- shapes ---

void ShapeRenderer::point(float x, float y, float z) {
    // In a Line or Filled batch the point is imitated instead of forcing a switch to Point. With a
    // default width of 2, a point at (5, 5) in a Line batch becomes the diagonal from (4, 4) to
    // (6, 6).
    if (shapeType == Line) {
        const float size = defaultRectLineWidth * 0.5f;
        line(x - size, y - size, z, x + size, y + size, z);
        return;
    }
    if (shapeType == Filled) {
        const float size = defaultRectLineWidth * 0.5f;
        box(x - size, y - size, z - size, defaultRectLineWidth, defaultRectLineWidth, defaultRectLineWidth);
        return;
    }
    check(Point, nullptr, 1);
    emit(color, x, y, z);
}

void ShapeRenderer::line(float x, float y, float z, float x2, float y2, float z2) {
    line(x, y, z, x2, y2, z2, color, color);
}

void ShapeRenderer::line(const math::Vector3& v0, const math::Vector3& v1) {
    line(v0.x, v0.y, v0.z, v1.x, v1.y, v1.z, color, color);
}

void ShapeRenderer::line(float x, float y, float x2, float y2) { line(x, y, 0.0f, x2, y2, 0.0f, color, color); }

void ShapeRenderer::line(const math::Vector2& v0, const math::Vector2& v1) {
    line(v0.x, v0.y, 0.0f, v1.x, v1.y, 0.0f, color, color);
}

void ShapeRenderer::line(float x, float y, float x2, float y2, const Color& c1, const Color& c2) {
    line(x, y, 0.0f, x2, y2, 0.0f, c1, c2);
}

// The other line() forms end here. In a Filled batch the line becomes a thin rectangle of the
// default width; rectLine() is flat, so z and z2 are not used there.
void ShapeRenderer::line(float x, float y, float z, float x2, float y2, float z2, const Color& c1,
                         const Color& c2) {
    if (shapeType == Filled) {
        rectLine(x, y, x2, y2, defaultRectLineWidth, c1, c2);
        return;
    }
    check(Line, nullptr, 2);
    emit(c1, x, y, z);
    emit(c2, x2, y2, z2);
}

// Draws a cubic Bezier curve by forward differences: the position and its first three differences
// are set up once, and each step then needs only additions. Example in x with points 0, 0, 0, 8
// and 2 segments: dfx starts at 1 and ddfx at 6, so fx goes 0, 1, 8, matching 8 * t^3 at t = 0,
// 0.5 and 1.
void ShapeRenderer::curve(float x1, float y1, float cx1, float cy1, float cx2, float cy2, float x2, float y2,
                          int32_t segments) {
    // Two vertices per segment plus the closing pair. With no segments the straight line from
    // start to end still needs 2, hence the lower bound.
    check(Line, nullptr, std::max(2, vertexCount(2, segments, 2)));
    const float colorBits = color.toFloatBits();
    if (segments > 0) {
        const float subdivStep = 1.0f / static_cast<float>(segments);
        const float subdivStep2 = subdivStep * subdivStep;
        const float subdivStep3 = subdivStep * subdivStep * subdivStep;
        const float pre1 = 3 * subdivStep;
        const float pre2 = 3 * subdivStep2;
        const float pre4 = 6 * subdivStep2;
        const float pre5 = 6 * subdivStep3;
        const float tmp1x = x1 - cx1 * 2 + cx2;
        const float tmp1y = y1 - cy1 * 2 + cy2;
        const float tmp2x = (cx1 - cx2) * 3 - x1 + x2;
        const float tmp2y = (cy1 - cy2) * 3 - y1 + y2;
        float fx = x1, fy = y1;
        float dfx = (cx1 - x1) * pre1 + tmp1x * pre2 + tmp2x * subdivStep3;
        float dfy = (cy1 - y1) * pre1 + tmp1y * pre2 + tmp2y * subdivStep3;
        float ddfx = tmp1x * pre4 + tmp2x * pre5;
        float ddfy = tmp1y * pre4 + tmp2y * pre5;
        const float dddfx = tmp2x * pre5;
        const float dddfy = tmp2y * pre5;
        for (int32_t i = 0; i < segments; i++) {
            // Each segment writes its start and its end, as separate lines share no vertices. The
            // additions must run in this order: position, then first, then second difference, each
            // using the value from before its own update.
            emit(colorBits, fx, fy, 0);
            fx += dfx;
            fy += dfy;
            dfx += ddfx;
            dfy += ddfy;
            ddfx += dddfx;
            ddfy += dddfy;
            emit(colorBits, fx, fy, 0);
        }
        // Joins the computed end to the exact end point, so rounding gathered over many additions
        // leaves no gap before (x2, y2).
        emit(colorBits, fx, fy, 0);
    } else {
        emit(colorBits, x1, y1, 0);
    }
    emit(colorBits, x2, y2, 0);
}

// C is either a packed float, when all corners share the current colour, or a Color per corner;
// emit() is chosen to match.
template <class C>
void ShapeRenderer::triangleCorners(float x1, float y1, float x2, float y2, float x3, float y3, const C& c1,
                                    const C& c2, const C& c3) {
    // Room for 6 is asked whichever type is in use, though the filled form emits 3. shapeType is
    // tested only afterwards, because a Point batch has become Line by then.
    check(Line, Filled, 6);
    if (shapeType == Line) {
        closedLoop<C, 3>({x1, x2, x3}, {y1, y2, y3}, {&c1, &c2, &c3});
    } else {
        emit(c1, x1, y1, 0);
        emit(c2, x2, y2, 0);
        emit(c3, x3, y3, 0);
    }
}

void ShapeRenderer::triangle(float x1, float y1, float x2, float y2, float x3, float y3) {
    // The check comes first: it may end a batch, but never changes the colour.
    const float c = color.toFloatBits();
    triangleCorners(x1, y1, x2, y2, x3, y3, c, c, c);
}

void ShapeRenderer::triangle(float x1, float y1, float x2, float y2, float x3, float y3, const Color& col1,
                             const Color& col2, const Color& col3) {
    triangleCorners(x1, y1, x2, y2, x3, y3, col1, col2, col3);
}

// Corners must be given in order around the outline. This helper does no check() of its own, so
// the caller has to have reserved the vertices and settled the type.
template <class C>
void ShapeRenderer::rectCorners(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                const C& c1, const C& c2, const C& c3, const C& c4) {
    if (shapeType == Line) {
        closedLoop<C, 4>({x1, x2, x3, x4}, {y1, y2, y3, y4}, {&c1, &c2, &c3, &c4});
    } else {
        // Two triangles, 1-2-3 and 3-4-1, meet along the diagonal from corner 1 to corner 3.
        // Colours therefore blend within each triangle, not evenly over the four corners.
        emit(c1, x1, y1, 0);
        emit(c2, x2, y2, 0);
        emit(c3, x3, y3, 0);
        emit(c3, x3, y3, 0);
        emit(c4, x4, y4, 0);
        emit(c1, x1, y1, 0);
    }
}

void ShapeRenderer::rect(float x, float y, float width, float height) {
    check(Line, Filled, 8);
    const float c = color.toFloatBits();
    rectCorners(x, y, x + width, y, x + width, y + height, x, y + height, c, c, c, c);
}

// Colours go around from the corner at (x, y): col1 there, col2 at x + width, col3 at the opposite
// corner, col4 at y + height.
void ShapeRenderer::rect(float x, float y, float width, float height, const Color& col1, const Color& col2,
                         const Color& col3, const Color& col4) {
    check(Line, Filled, 8);
    rectCorners(x, y, x + width, y, x + width, y + height, x, y + height, col1, col2, col3, col4);
}

// Scales and then turns the rectangle about its origin, which is given relative to (x, y).
// Example: a 10 by 10 rectangle at (10, 10) with origin (5, 5) turned by 90 degrees pivots on (15,
// 15), and its first corner moves from (10, 10) to (20, 10).
template <class C>
void ShapeRenderer::rotatedRect(float x, float y, float originX, float originY, float width, float height,
                                float scaleX, float scaleY, float degrees, const C& c1, const C& c2, const C& c3,
                                const C& c4) {
    check(Line, Filled, 8);
    const float cos = MathUtils::cosDeg(degrees);
    const float sin = MathUtils::sinDeg(degrees);
    // Corners are first expressed relative to the pivot, so that scaling and rotation leave the
    // pivot in place; worldOriginX and worldOriginY move them back.
    float fx = -originX;
    float fy = -originY;
    float fx2 = width - originX;
    float fy2 = height - originY;
    if (scaleX != 1 || scaleY != 1) {
        fx *= scaleX;
        fy *= scaleY;
        fx2 *= scaleX;
        fy2 *= scaleY;
    }
    const float worldOriginX = x + originX;
    const float worldOriginY = y + originY;
    const float x1 = cos * fx - sin * fy + worldOriginX;
    const float y1 = sin * fx + cos * fy + worldOriginY;
    const float x2 = cos * fx2 - sin * fy + worldOriginX;
    const float y2 = sin * fx2 + cos * fy + worldOriginY;
    const float x3 = cos * fx2 - sin * fy2 + worldOriginX;
    const float y3 = sin * fx2 + cos * fy2 + worldOriginY;
    // The fourth corner follows from the other three, because opposite sides of a turned rectangle
    // are equal. In the 90 degree example x4 = 20 + (10 - 20) = 10 and y4 = 20 - (20 - 10) = 10.
    const float x4 = x1 + (x3 - x2);
    const float y4 = y3 - (y2 - y1);
    rectCorners(x1, y1, x2, y2, x3, y3, x4, y4, c1, c2, c3, c4);
}

void ShapeRenderer::rect(float x, float y, float originX, float originY, float width, float height, float scaleX,
                         float scaleY, float degrees) {
    const float c = color.toFloatBits();
    rotatedRect(x, y, originX, originY, width, height, scaleX, scaleY, degrees, c, c, c, c);
}

void ShapeRenderer::rect(float x, float y, float originX, float originY, float width, float height, float scaleX,
                         float scaleY, float degrees, const Color& col1, const Color& col2, const Color& col3,
                         const Color& col4) {
    rotatedRect(x, y, originX, originY, width, height, scaleX, scaleY, degrees, col1, col2, col3, col4);
}

// Widens a segment into a rectangle by moving both ends half the width to either side, along the
// unit vector at right angles to it. From (0, 0) to (10, 0) with width 4 the offset is (0, -2),
// giving corners at y = -2 and y = 2.
template <class C>
void ShapeRenderer::rectLineCorners(float x1, float y1, float x2, float y2, float width, const C& c1,
                                    const C& c2) {
    check(Line, Filled, 8);
    // t refers to the scratch member tmp, which the next user overwrites; tx and ty keep the
    // results as plain values.
    math::Vector2& t = tmp.set(y2 - y1, x1 - x2).nor();
    width *= 0.5f;
    const float tx = t.x * width;
    const float ty = t.y * width;
    if (shapeType == Line) {
        // Four separate edges: the two short ends first, then the two long sides.
        emit(c1, x1 + tx, y1 + ty, 0);
        emit(c1, x1 - tx, y1 - ty, 0);
        emit(c2, x2 + tx, y2 + ty, 0);
        emit(c2, x2 - tx, y2 - ty, 0);
        emit(c2, x2 + tx, y2 + ty, 0);
        emit(c1, x1 + tx, y1 + ty, 0);
        emit(c2, x2 - tx, y2 - ty, 0);
        emit(c1, x1 - tx, y1 - ty, 0);
    } else {
        emit(c1, x1 + tx, y1 + ty, 0);
        emit(c1, x1 - tx, y1 - ty, 0);
        emit(c2, x2 + tx, y2 + ty, 0);
        emit(c2, x2 - tx, y2 - ty, 0);
        emit(c2, x2 + tx, y2 + ty, 0);
        emit(c1, x1 - tx, y1 - ty, 0);
    }
}

void ShapeRenderer::rectLine(float x1, float y1, float x2, float y2, float width) {
    const float c = color.toFloatBits();
    rectLineCorners(x1, y1, x2, y2, width, c, c);
}

void ShapeRenderer::rectLine(float x1, float y1, float x2, float y2, float width, const Color& c1,
                             const Color& c2) {
    rectLineCorners(x1, y1, x2, y2, width, c1, c2);
}

void ShapeRenderer::rectLine(const math::Vector2& p1, const math::Vector2& p2, float width) {
    rectLine(p1.x, p1.y, p2.x, p2.y, width);
}

// The box extends from z towards smaller values: z = 0 with depth 3 fills 0 down to -3. Width and
// height grow in the positive direction.
void ShapeRenderer::box(float x, float y, float z, float width, float height, float depth) {
    // An outline is 12 edges of 2 vertices, a solid 6 faces of 2 triangles, 36 vertices. The type
    // is read before check() can change it, which still works out: whatever is not Filled will be
    // Line afterwards.
    check(Line, Filled, shapeType == Filled ? 36 : 24);
    const float c = color.toFloatBits();
    const float a = x, a2 = x + width, b = y, b2 = y + height, cz = z, cz2 = z - depth;
    if (shapeType == Line) {
        const float edges[12][6] = {
            {a, b, cz, a2, b, cz},     {a2, b, cz, a2, b, cz2},   {a2, b, cz2, a, b, cz2},
            {a, b, cz2, a, b, cz},     {a, b, cz, a, b2, cz},     {a, b2, cz, a2, b2, cz},
            {a2, b2, cz, a2, b2, cz2}, {a2, b2, cz2, a, b2, cz2}, {a, b2, cz2, a, b2, cz},
            {a2, b, cz, a2, b2, cz},   {a2, b, cz2, a2, b2, cz2}, {a, b, cz2, a, b2, cz2},
        };
        for (const auto& e : edges) {
            emit(c, e[0], e[1], e[2]);
            emit(c, e[3], e[4], e[5]);
        }
    } else {
        const float corners[36][3] = {
            // front
            {a, b, cz}, {a2, b, cz}, {a2, b2, cz}, {a, b, cz}, {a2, b2, cz}, {a, b2, cz},
            // back
            {a2, b, cz2}, {a, b, cz2}, {a2, b2, cz2}, {a2, b2, cz2}, {a, b, cz2}, {a, b2, cz2},
            // left
            {a, b, cz2}, {a, b, cz}, {a, b2, cz}, {a, b, cz2}, {a, b2, cz}, {a, b2, cz2},
            // right
            {a2, b, cz}, {a2, b, cz2}, {a2, b2, cz2}, {a2, b, cz}, {a2, b2, cz2}, {a2, b2, cz},
            // top
            {a, b2, cz}, {a2, b2, cz}, {a2, b2, cz2}, {a, b2, cz}, {a2, b2, cz2}, {a, b2, cz2},
            // bottom
            {a, b, cz2}, {a2, b, cz2}, {a2, b, cz}, {a, b, cz2}, {a2, b, cz}, {a, b, cz},
        };
        for (const auto& p : corners) emit(c, p[0], p[1], p[2]);
    }
}

// size is half the extent, so the cross spans 2 * size each way. Its two strokes are separate
// line() calls and become thin rectangles in a Filled batch.
void ShapeRenderer::x(float x, float y, float size) {
    line(x - size, y - size, x + size, y + size);
    line(x - size, y + size, x + size, y - size);
}

void ShapeRenderer::x(const math::Vector2& p, float size) { x(p.x, p.y, size); }

// Walks count steps along a circle, turning the offset (cx, cy) by a fixed angle whose cosine and
// sine are passed in. Each step emits 2 vertices, or 3 with fan, which puts the centre first to
// make a triangle. cx and cy are references: callers carry on from the last rim point to close the
// shape. Room must be reserved beforehand.
void ShapeRenderer::rim(float colorBits, float x, float y, float& cx, float& cy, float cos, float sin, int32_t count,
                        bool fan) {
    for (int32_t i = 0; i < count; i++) {
        if (fan) emit(colorBits, x, y, 0);
        emit(colorBits, x + cx, y + cy, 0);
        // The sine term needs cx from before the turn. For a quarter turn of (2, 0) the result is
        // (0, 2); with the overwritten cx it would collapse to (0, 0).
        const float temp = cx;
        cx = cos * cx - sin * cy;
        cy = sin * temp + cos * cy;
        emit(colorBits, x + cx, y + cy, 0);
    }
}

// Picks the segment count from the size and the share of a full turn: radius 8 over 180 degrees
// gives 6 * 2 * 0.5 = 6. The minimum of 1 keeps tiny arcs drawable.
void ShapeRenderer::arc(float x, float y, float radius, float start, float degrees) {
    arc(x, y, radius, start, degrees,
        std::max(1, num::f2i(6 * cbrtf(radius) * (degrees / 360.0f))));
}

void ShapeRenderer::arc(float x, float y, float radius, float start, float degrees, int32_t segments) {
    requirePositive(segments);
    // Outline: 2 per segment plus two spokes of 2. Filled: 3 per segment plus 3 closing vertices.
    // A Point batch rightly counts as outline, since check() turns it into Line.
    check(Line, Filled, shapeType == Filled ? vertexCount(3, segments, 3) : vertexCount(2, segments, 4));
    const float colorBits = color.toFloatBits();
    // The sign of degrees is kept, so a negative value sweeps the other way from start. Both
    // angles are given in degrees and converted to radians here.
    const float theta = (degrees / 360.0f) * PI2 / static_cast<float>(segments);
    const float cos = MathUtils::cos(theta);
    const float sin = MathUtils::sin(theta);
    float cx = radius * MathUtils::cos(start * degreesToRadians);
    float cy = radius * MathUtils::sin(start * degreesToRadians);
    if (shapeType == Line) {
        emit(colorBits, x, y, 0);
        emit(colorBits, x + cx, y + cy, 0);
        rim(colorBits, x, y, cx, cy, cos, sin, segments, false);
        emit(colorBits, x + cx, y + cy, 0);
        emit(colorBits, x, y, 0);
    } else {
        rim(colorBits, x, y, cx, cy, cos, sin, segments, true);
        // This last triangle uses the centre twice and has no area; it adds nothing visible but is
        // part of the vertices reserved above.
        emit(colorBits, x, y, 0);
        emit(colorBits, x + cx, y + cy, 0);
        emit(colorBits, x, y, 0);
    }
}

void ShapeRenderer::circle(float x, float y, float radius) {
    circle(x, y, radius, std::max(1, num::f2i(6 * cbrtf(radius))));
}

// Only one sine and cosine are computed; rim() turns the start point (radius, 0) step by step. The
// closing vertex is written from radius itself, so accumulated rounding cannot leave the ring
// open.
void ShapeRenderer::circle(float x, float y, float radius, int32_t segments) {
    requirePositive(segments);
    check(Line, Filled, shapeType == Filled ? vertexCount(3, segments, 3) : vertexCount(2, segments, 2));
    const float colorBits = color.toFloatBits();
    const float theta = PI2 / static_cast<float>(segments);
    const float cos = MathUtils::cos(theta);
    const float sin = MathUtils::sin(theta);
    float cx = radius, cy = 0;
    if (shapeType == Line) {
        rim(colorBits, x, y, cx, cy, cos, sin, segments, false);
        // The last piece ends exactly where the first began.
        emit(colorBits, x + cx, y + cy, 0);
    } else {
        // One fan step fewer, because the last triangle is written by hand and ends at the exact
        // start point. With segments = 1 no fan step runs and that triangle has no area.
        rim(colorBits, x, y, cx, cy, cos, sin, segments - 1, true);
        emit(colorBits, x, y, 0);
        emit(colorBits, x + cx, y + cy, 0);
    }
    emit(colorBits, x + radius, y, 0);
}

void ShapeRenderer::ellipse(float x, float y, float width, float height) {
    ellipse(x, y, width, height, std::max(1, num::f2i(12 * cbrtf(std::max(width * 0.5f, height * 0.5f)))));
}

// Unlike circle(), x and y are the corner of the bounding rectangle, and the centre lies half the
// size further on. Sine and cosine are taken anew for each point, so errors do not build up along
// the rim.
void ShapeRenderer::ellipse(float x, float y, float width, float height, int32_t segments) {
    requirePositive(segments);
    // Reserves the filled count, 3 per segment, for both types; an outline leaves out the centre
    // and uses 2.
    check(Line, Filled, vertexCount(3, segments, 0));
    const float colorBits = color.toFloatBits();
    const float angle = PI2 / static_cast<float>(segments);
    const float cx = x + width / 2, cy = y + height / 2;
    for (int32_t i = 0; i < segments; i++) {
        const float x1 = cx + width * 0.5f * MathUtils::cos(static_cast<float>(i) * angle);
        const float y1 = cy + height * 0.5f * MathUtils::sin(static_cast<float>(i) * angle);
        const float x2 = cx + width * 0.5f * MathUtils::cos(static_cast<float>(i + 1) * angle);
        const float y2 = cy + height * 0.5f * MathUtils::sin(static_cast<float>(i + 1) * angle);
        emit(colorBits, x1, y1, 0);
        if (shapeType == Filled) emit(colorBits, cx, cy, 0);
        emit(colorBits, x2, y2, 0);
    }
}

// An int as fifth argument selects the segment count overload instead, so a whole-number rotation
// must be passed as a float.
void ShapeRenderer::ellipse(float x, float y, float width, float height, float rotation) {
    ellipse(x, y, width, height, rotation,
            std::max(1, num::f2i(12 * cbrtf(std::max(width * 0.5f, height * 0.5f)))));
}

// (x1, y1) stays on the unrotated ellipse, and the rotation is applied only while emitting. For
// width 4 and a rotation of 90 degrees the first point (2, 0) lands 2 above the centre.
void ShapeRenderer::ellipse(float x, float y, float width, float height, float rotation, int32_t segments) {
    requirePositive(segments);
    check(Line, Filled, vertexCount(3, segments, 0));
    const float colorBits = color.toFloatBits();
    const float angle = PI2 / static_cast<float>(segments);
    const float radians = rotation * 3.1415927f / 180.0f;
    const float sin = MathUtils::sin(radians);
    const float cos = MathUtils::cos(radians);
    const float cx = x + width / 2, cy = y + height / 2;
    float x1 = width * 0.5f;
    float y1 = 0;
    for (int32_t i = 0; i < segments; i++) {
        emit(colorBits, cx + cos * x1 - sin * y1, cy + sin * x1 + cos * y1, 0);
        if (shapeType == Filled) emit(colorBits, cx, cy, 0);
        x1 = width * 0.5f * MathUtils::cos(static_cast<float>(i + 1) * angle);
        y1 = height * 0.5f * MathUtils::sin(static_cast<float>(i + 1) * angle);
        emit(colorBits, cx + cos * x1 - sin * y1, cy + sin * x1 + cos * y1, 0);
    }
}

void ShapeRenderer::cone(float x, float y, float z, float radius, float height) {
    cone(x, y, z, radius, height, std::max(1, num::f2i(4 * static_cast<float>(std::sqrt(radius)))));
}

// The base circle lies at z around (x, y), and the tip at z + height. Outline segments take 4
// vertices, one line to the tip and one rim piece, plus a closing pair; filled ones take 6, a base
// triangle and a side triangle.
void ShapeRenderer::cone(float x, float y, float z, float radius, float height, int32_t segments) {
    requirePositive(segments);
    check(Line, Filled, shapeType == Filled ? vertexCount(6, segments, 0) : vertexCount(4, segments, 2));
    const float colorBits = color.toFloatBits();
    const float theta = PI2 / static_cast<float>(segments);
    const float cos = MathUtils::cos(theta);
    const float sin = MathUtils::sin(theta);
    float cx = radius, cy = 0;
    if (shapeType == Line) {
        for (int32_t i = 0; i < segments; i++) {
            emit(colorBits, x + cx, y + cy, z);
            emit(colorBits, x, y, z + height);
            emit(colorBits, x + cx, y + cy, z);
            const float temp = cx;
            cx = cos * cx - sin * cy;
            cy = sin * temp + cos * cy;
            emit(colorBits, x + cx, y + cy, z);
        }
        emit(colorBits, x + cx, y + cy, z);
    } else {
        // The last segment is left out and finished below the branch, where it can end on the
        // exact start point.
        for (int32_t i = 0; i < segments - 1; i++) {
            emit(colorBits, x, y, z);
            emit(colorBits, x + cx, y + cy, z);
            // The previous rim point is needed twice here: by the rotation and as a corner of the
            // side triangle, so both its coordinates are kept.
            const float temp = cx, temp2 = cy;
            cx = cos * cx - sin * cy;
            cy = sin * temp + cos * cy;
            emit(colorBits, x + cx, y + cy, z);
            emit(colorBits, x + temp, y + temp2, z);
            emit(colorBits, x + cx, y + cy, z);
            emit(colorBits, x, y, z + height);
        }
        emit(colorBits, x, y, z);
        emit(colorBits, x + cx, y + cy, z);
    }
    // Both types finish here. The last computed rim point is saved and (cx, cy) goes back to the
    // start: for an outline this completes the closing line, for a solid the last base triangle
    // and then the last side.
    const float temp = cx, temp2 = cy;
    cx = radius;
    cy = 0;
    emit(colorBits, x + cx, y + cy, z);
    if (shapeType != Line) {
        emit(colorBits, x + temp, y + temp2, z);
        emit(colorBits, x + cx, y + cy, z);
        emit(colorBits, x, y, z + height);
    }
}

// count is a number of floats, two per point, so 6 stands for three points. Callers run this
// before check(), so bad input throws without ending a batch.
void ShapeRenderer::checkPoints(std::span<const float> vertices, int32_t offset, int32_t count, bool closed) {
    if (closed) {
        if (count < 6) throw ArgumentError(String(u"Polygons must contain at least 3 points."));
        if (count % 2 != 0) throw ArgumentError(String(u"Polygons must have an even number of vertices."));
    } else {
        if (count < 4) throw ArgumentError(String(u"Polylines must contain at least 2 points."));
        if (count % 2 != 0) throw ArgumentError(String(u"Polylines must have an even number of vertices."));
    }
    // The sum is made in 64 bits; a large offset plus count would otherwise overflow and could
    // slip past the comparison.
    if (offset < 0 || static_cast<int64_t>(offset) + count > static_cast<int64_t>(vertices.size()))
        throw IndexError(String(u"offset + count exceeds the array: ") + num::toString(offset) + u" + " +
                         num::toString(count) + u" > " + num::toString(static_cast<int64_t>(vertices.size())));
}

void ShapeRenderer::polygon(std::span<const float> vertices, int32_t offset, int32_t count) {
    checkPoints(vertices, offset, count, true);
    // A closed outline has as many edges as points and 2 vertices per edge, which equals the
    // number of floats: a triangle has 6 floats and emits 6 vertices.
    check(Line, nullptr, count);
    const float colorBits = color.toFloatBits();
    const float firstX = vertices[static_cast<size_t>(offset)];
    const float firstY = vertices[static_cast<size_t>(offset) + 1];
    for (int32_t i = offset, n = offset + count; i < n; i += 2) {
        const auto k = static_cast<size_t>(i);
        const float x1 = vertices[k];
        const float y1 = vertices[k + 1];
        float x2, y2;
        // After the last point there is no next pair to read, so the closing edge returns to the
        // first point, which starts at offset and not at index 0.
        if (i + 2 >= n) {
            x2 = firstX;
            y2 = firstY;
        } else {
            x2 = vertices[k + 2];
            y2 = vertices[k + 3];
        }
        emit(colorBits, x1, y1, 0);
        emit(colorBits, x2, y2, 0);
    }
}

void ShapeRenderer::polygon(std::span<const float> vertices) {
    polygon(vertices, 0, num::l2i(static_cast<int64_t>(vertices.size())));
}

void ShapeRenderer::polyline(std::span<const float> vertices, int32_t offset, int32_t count) {
    checkPoints(vertices, offset, count, false);
    check(Line, nullptr, count);
    const float colorBits = color.toFloatBits();
    // Stops one point early, because each step also reads the following point. With 8 floats from
    // offset 0, i takes 0, 2 and 4, and the last read is index 7. No edge leads back to the start.
    for (int32_t i = offset, n = offset + count - 2; i < n; i += 2) {
        const auto k = static_cast<size_t>(i);
        emit(colorBits, vertices[k], vertices[k + 1], 0);
        emit(colorBits, vertices[k + 2], vertices[k + 3], 0);
    }
}

void ShapeRenderer::polyline(std::span<const float> vertices) {
    polyline(vertices, 0, num::l2i(static_cast<int64_t>(vertices.size())));
}

void ShapeRenderer::dispose() { renderer->dispose(); }

}  // namespace ruv::graphics
