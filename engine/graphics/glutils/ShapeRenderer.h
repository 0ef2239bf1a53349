#pragma once
// Draws untextured points, lines and filled shapes in 2D and 3D through an
// immediate-mode renderer with position plus packed colour. begin() opens a batch of
// one ShapeType, end() draws it; in between the renderer flushes by itself on a full
// buffer, a matrix change or (with automatic type) a shape needing another type.
// Render thread only; shapes allocate nothing.

#include "engine/backend_ios/core/Disposable.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/glutils/ImmediateModeRenderer.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector2.h"
#include "engine/utils/lang/Enum.h"
#include "engine/utils/lang/Object.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace ruv::math {
class Vector3;
}

namespace ruv::graphics {

class ShaderProgram;

class ShapeRenderer : public Object, public backend::Disposable {
public:
    class ShapeType : public Enum<ShapeType> {
    public:
        static const ShapeType Point, Line, Filled;
        int32_t getGlType() const noexcept { return glType; }

    private:
        ShapeType(const char16_t* name, int32_t glType) : Enum(name), glType(glType) {}
        const int32_t glType;
    };

    // 5000 vertices, a generated shader.
    ShapeRenderer();
    explicit ShapeRenderer(int32_t maxVertices);
    // A null shader: a generated one, owned by the immediate-mode renderer; otherwise
    // the caller's, never disposed here. The projection covers the window (Ruv::graphics).
    ShapeRenderer(int32_t maxVertices, const Ref<ShaderProgram>& defaultShader);

    virtual void setColor(const Color& color);
    virtual void setColor(float r, float g, float b, float a);
    // The renderer's own colour object.
    virtual Color& getColor();
    // After changing the matrices in place.
    virtual void updateMatrices();
    virtual void setProjectionMatrix(const math::Matrix4& matrix);
    virtual math::Matrix4& getProjectionMatrix();
    virtual void setTransformMatrix(const math::Matrix4& matrix);
    virtual math::Matrix4& getTransformMatrix();
    virtual void identity();
    virtual void translate(float x, float y, float z);
    virtual void rotate(float axisX, float axisY, float axisZ, float degrees);
    virtual void scale(float scaleX, float scaleY, float scaleZ);
    virtual void setAutoShapeType(bool autoShapeType);
    // StateError unless autoShapeType: opens a Line batch.
    virtual void begin();
    virtual void begin(const ShapeType* type);
    // With automatic type: ends the batch and begins one of the type.
    virtual void set(const ShapeType* type);

    virtual void point(float x, float y, float z);
    void line(float x, float y, float z, float x2, float y2, float z2);
    void line(const math::Vector3& v0, const math::Vector3& v1);
    void line(float x, float y, float x2, float y2);
    void line(const math::Vector2& v0, const math::Vector2& v1);
    void line(float x, float y, float x2, float y2, const Color& c1, const Color& c2);
    // In a Filled batch a thick line of defaultRectLineWidth (z dropped).
    void line(float x, float y, float z, float x2, float y2, float z2, const Color& c1, const Color& c2);
    // A cubic Bezier curve in segments straight pieces.
    virtual void curve(float x1, float y1, float cx1, float cy1, float cx2, float cy2, float x2, float y2,
                       int32_t segments);
    virtual void triangle(float x1, float y1, float x2, float y2, float x3, float y3);
    virtual void triangle(float x1, float y1, float x2, float y2, float x3, float y3, const Color& col1,
                          const Color& col2, const Color& col3);
    virtual void rect(float x, float y, float width, float height);
    // Corner colours from the bottom left, counter-clockwise.
    virtual void rect(float x, float y, float width, float height, const Color& col1, const Color& col2,
                      const Color& col3, const Color& col4);
    virtual void rect(float x, float y, float originX, float originY, float width, float height, float scaleX,
                      float scaleY, float degrees);
    virtual void rect(float x, float y, float originX, float originY, float width, float height, float scaleX,
                      float scaleY, float degrees, const Color& col1, const Color& col2, const Color& col3,
                      const Color& col4);
    // A line of the given width as a quad.
    virtual void rectLine(float x1, float y1, float x2, float y2, float width);
    virtual void rectLine(float x1, float y1, float x2, float y2, float width, const Color& c1, const Color& c2);
    virtual void rectLine(const math::Vector2& p1, const math::Vector2& p2, float width);
    // The depth reaches from z toward negative z.
    virtual void box(float x, float y, float z, float width, float height, float depth);
    virtual void x(float x, float y, float size);
    virtual void x(const math::Vector2& p, float size);
    virtual void arc(float x, float y, float radius, float start, float degrees);
    virtual void arc(float x, float y, float radius, float start, float degrees, int32_t segments);
    virtual void circle(float x, float y, float radius);
    virtual void circle(float x, float y, float radius, int32_t segments);
    // (x, y) is the lower-left corner of the bounding box.
    virtual void ellipse(float x, float y, float width, float height);
    virtual void ellipse(float x, float y, float width, float height, int32_t segments);
    // rotation in degrees about the centre.
    virtual void ellipse(float x, float y, float width, float height, float rotation);
    virtual void ellipse(float x, float y, float width, float height, float rotation, int32_t segments);
    virtual void cone(float x, float y, float z, float radius, float height);
    virtual void cone(float x, float y, float z, float radius, float height, int32_t segments);
    // x, y pairs; closed outline. IndexError when offset and count leave the array.
    virtual void polygon(std::span<const float> vertices, int32_t offset, int32_t count);
    virtual void polygon(std::span<const float> vertices);
    // x, y pairs; open outline.
    virtual void polyline(std::span<const float> vertices, int32_t offset, int32_t count);
    virtual void polyline(std::span<const float> vertices);

    virtual void end();
    virtual void flush();
    // Null when no batch is open.
    virtual const ShapeType* getCurrentType() const { return shapeType; }
    virtual ImmediateModeRenderer& getRenderer() { return *renderer; }
    virtual bool isDrawing() const { return shapeType != nullptr; }
    void dispose() override;

protected:
    // A vertex sink of the subclass's choice (position plus packed colour), owned.
    explicit ShapeRenderer(const Ref<ImmediateModeRenderer>& renderer);

    // Opens, switches or flushes the batch so that newVertices of the preferred (or the
    // other) type fit; other may be null.
    void check(const ShapeType* preferred, const ShapeType* other, int32_t newVertices);

private:
    void emit(float colorBits, float x, float y, float z) {
        renderer->color(colorBits);
        renderer->vertex(x, y, z);
    }
    void emit(const Color& c, float x, float y, float z) {
        renderer->color(c.r, c.g, c.b, c.a);
        renderer->vertex(x, y, z);
    }
    // The edges corner 0-1, 1-2, ..., (N-1)-0 as vertex pairs.
    template <class C, size_t N>
    void closedLoop(const float (&xs)[N], const float (&ys)[N], const C* const (&colors)[N]) {
        for (size_t i = 0; i < N; i++) {
            const size_t j = (i + 1) % N;
            emit(*colors[i], xs[i], ys[i], 0);
            emit(*colors[j], xs[j], ys[j], 0);
        }
    }
    template <class C>
    void rectCorners(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, const C& c1,
                     const C& c2, const C& c3, const C& c4);
    template <class C>
    void rectLineCorners(float x1, float y1, float x2, float y2, float width, const C& c1, const C& c2);
    template <class C>
    void triangleCorners(float x1, float y1, float x2, float y2, float x3, float y3, const C& c1, const C& c2,
                         const C& c3);
    template <class C>
    void rotatedRect(float x, float y, float originX, float originY, float width, float height, float scaleX,
                     float scaleY, float degrees, const C& c1, const C& c2, const C& c3, const C& c4);
    // count rim pieces about (x, y): outline pairs pk p(k+1), or with fan the triangles
    // (centre, pk, p(k+1)); the offset (cx, cy) turns by (cos, sin) each step.
    void rim(float colorBits, float x, float y, float& cx, float& cy, float cos, float sin, int32_t count, bool fan);
    void checkPoints(std::span<const float> vertices, int32_t offset, int32_t count, bool closed);

    Ref<ImmediateModeRenderer> renderer;
    bool matrixDirty = true;
    math::Matrix4 projectionMatrix;
    math::Matrix4 transformMatrix;
    math::Matrix4 combinedMatrix;
    math::Vector2 tmp;
    Color color{1, 1, 1, 1};
    const ShapeType* shapeType = nullptr;
    bool autoShapeType = false;
    float defaultRectLineWidth = 0.75f;
};

}  // namespace ruv::graphics
