// Shape renderer: batch control and its messages, automatic type switching, flushes on
// a full buffer and on matrix changes, the vertices of every shape (recorded through a
// vertex sink), and real pixels drawn through the immediate-mode renderer.

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/OrthographicCamera.h"
#include "engine/graphics/glutils/ImmediateModeRenderer20.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/graphics/glutils/ShapeRenderer.h"
#include "engine/math/Vector3.h"
#include "engine/utils/NumberUtils.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/graphics/test_texture_support.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/NullListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace test_shape_renderer {

using namespace ruv;
using namespace ruv::graphics;
using ruv::math::Matrix4;
using ruv::math::Vector2;
using ruv::math::Vector3;
using Type = ShapeRenderer::ShapeType;

namespace {

// One recorded vertex. The colour is kept in the packed float form that toFloatBits produces, so
// tests compare it for exact equality.
struct V {
    float x, y, z, color;
};

// A vertex sink that keeps every draw: its primitive type, matrix and vertices.
class RecordingRenderer : public ImmediateModeRenderer {
public:
    // The vertices are copied out of pending, so a recorded draw stays as it was while later
    // shapes refill the buffer.
    struct Draw {
        int32_t primitiveType;
        Matrix4 matrix;
        std::vector<V> vertices;
    };
    // Reserving the whole capacity up front lets vertex() push that many vertices without
    // allocating. ShapesAllocateNothing depends on this, since clear() keeps the reserved memory.
    explicit RecordingRenderer(int32_t maxVertices) : maxVertices(maxVertices) { pending.reserve(maxVertices); }

    // Only reported through getMaxVertices(). vertex() does not enforce it, so keeping within the
    // limit is up to the shape renderer.
    int32_t maxVertices;
    int32_t primitiveType = -1;
    Matrix4 matrix;
    float currentColor = 0;
    std::vector<V> pending;
    std::vector<Draw> draws;
    int begins = 0, ends = 0, disposes = 0;
    bool keep = true;  // false: drop drawn vertices (no allocation)

    // The matrix is copied, so it stays the one in force when the batch opened. Pending vertices
    // are not cleared here; they leave through flush() or when a test clears them by hand.
    void begin(const Matrix4& m, int32_t type) override {
        matrix = m;
        primitiveType = type;
        begins++;
    }
    // An empty buffer records no draw, so draws.size() counts only batches that held vertices,
    // while ends counts each end() call. With keep off the vertices are dropped, but the buffer is
    // still emptied.
    void flush() override {
        if (!pending.empty() && keep) draws.push_back({primitiveType, matrix, pending});
        pending.clear();
    }
    void color(const Color& c) override { currentColor = c.toFloatBits(); }
    void color(float r, float g, float b, float a) override { currentColor = Color::toFloatBits(r, g, b, a); }
    void color(float bits) override { currentColor = bits; }
    void texCoord(float, float) override {}
    void normal(float, float, float) override {}
    // Stamps the vertex with the colour set last, so a colour call affects only the vertices that
    // follow it.
    void vertex(float x, float y, float z) override { pending.push_back({x, y, z, currentColor}); }
    void end() override {
        ends++;
        flush();
    }
    int32_t getNumVertices() override { return static_cast<int32_t>(pending.size()); }
    int32_t getMaxVertices() override { return maxVertices; }
    void dispose() override { disposes++; }
};

// Hands the recording sink to the base constructor, so the shape code under test runs unchanged
// and its vertices land in memory.
class RecordedShapes : public ShapeRenderer {
public:
    explicit RecordedShapes(const Ref<RecordingRenderer>& r) : ShapeRenderer(r) {}
};

// One application for the whole file: the default harness window is 64 x 48 points,
// 128 x 96 pixels.
class ShapeRendererTest : public ::testing::Test {
protected:
    // Static because gtest builds a new fixture object for each test, while the harness has to
    // outlive them all within a suite.
    static inline backend::HeadlessHarness* harness = nullptr;
    // gtest runs this before the first test of a suite, and so before the fixture members below
    // are built. ShapePixelsTest inherits it and goes through the same launch and teardown around
    // its own tests.
    static void SetUpTestSuite() {
        harness = new backend::HeadlessHarness(make<test::NullListener>());
        harness->launch();
        harness->step();
    }
    static void TearDownTestSuite() {
        delete harness;
        harness = nullptr;
    }

    // Both members are rebuilt for each test, so counters and draws start from zero. The order
    // matters: shapes is initialised from sink, and members are initialised in order of
    // declaration.
    Ref<RecordingRenderer> sink = make<RecordingRenderer>(5000);
    Ref<RecordedShapes> shapes = make<RecordedShapes>(sink);

    // Every vertex drawn so far, pending ones included.
    std::vector<V> all() {
        // Finished draws come first and pending vertices last, which gives the order of emission
        // across batches. Tests that want just the open batch read sink->pending instead.
        std::vector<V> out;
        for (auto& d : sink->draws) out.insert(out.end(), d.vertices.begin(), d.vertices.end());
        out.insert(out.end(), sink->pending.begin(), sink->pending.end());
        return out;
    }
    size_t emitted() { return all().size(); }
};

// Runs the call and turns a thrown error into text, with a prefix for its kind, so one string
// comparison checks both the error class and its message. Other exception types pass through and
// fail the test.
template <class F>
std::string stateMessage(F&& f) {
    try {
        f();
    } catch (const StateError& e) {
        return "state: " + e.getMessage().toUtf8();
    } catch (const ArgumentError& e) {
        return "argument: " + e.getMessage().toUtf8();
    }
    // No expected message has this text, so a call that is wrongly accepted shows up as a plain
    // mismatch.
    return "(nothing thrown)";
}

// z defaults to 0, so checks of flat shapes also prove that they stay in the z = 0 plane. Geometry
// that goes through sines or running sums passes a wider tolerance.
void expectAt(const V& v, float x, float y, float z = 0, float tolerance = 1e-4f) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

}  // namespace

TEST_F(ShapeRendererTest, ShapeTypes) {
    ASSERT_EQ(Type::values().size(), 3u);
    const struct {
        const Type* type;
        const char* name;
        int32_t ordinal, gl;
    } table[] = {{&Type::Point, "Point", 0, backend::GL20::GL_POINTS},
                 {&Type::Line, "Line", 1, backend::GL20::GL_LINES},
                 {&Type::Filled, "Filled", 2, backend::GL20::GL_TRIANGLES}};
    for (auto& row : table) {
        EXPECT_EQ(row.type->name().toUtf8(), row.name);
        EXPECT_EQ(row.type->ordinal(), row.ordinal);
        EXPECT_EQ(row.type->getGlType(), row.gl);
        // Compares addresses: valueOf must return the one shared object for the type, because
        // batches are identified by pointer throughout these tests.
        EXPECT_EQ(Type::valueOf(String(row.name)), row.type);
    }
}

// Misuse is refused with its message before any vertex is emitted.
TEST_F(ShapeRendererTest, MisuseMessages) {
    // Each list fails for one reason only. Four numbers are two points, too few for a polygon;
    // seven are enough but odd; two are a single point, too few for a polyline. The six in the
    // list called three form a valid polygon, so only the batch type can be refused.
    const std::vector<float> four = {0, 0, 1, 1}, seven = {0, 0, 1, 1, 2, 2, 3}, two = {0, 0}, three = {0, 0, 1, 0, 1, 1};
    struct Case {
        const char* name;
        const Type* open;  // null: no batch
        bool autoType;
        std::function<void(ShapeRenderer&)> call;
        std::string message;
    };
    // Some rows also fix the order of checks: the arc with -1 segments has no open batch, yet the
    // segment message is expected, so the count is tested before the batch. The two set rows break
    // one condition each, keeping their messages apart.
    const Case cases[] = {
        {"shape before begin", nullptr, false, [](ShapeRenderer& s) { s.rect(0, 0, 1, 1); },
         "state: begin must be called first."},
        {"point before begin", nullptr, false, [](ShapeRenderer& s) { s.point(0, 0, 0); },
         "state: begin must be called first."},
        {"begin twice", &Type::Line, false, [](ShapeRenderer& s) { s.begin(&Type::Line); },
         "state: Call end() before beginning a new shape batch."},
        {"begin() without auto", nullptr, false, [](ShapeRenderer& s) { s.begin(); },
         "state: autoShapeType must be true to use this method."},
        {"rect in a point batch", &Type::Point, false, [](ShapeRenderer& s) { s.rect(0, 0, 1, 1); },
         "state: Must call begin(ShapeType.Line) or begin(ShapeType.Filled)."},
        {"curve in a point batch", &Type::Point, false, [](ShapeRenderer& s) { s.curve(0, 0, 1, 1, 2, 2, 3, 3, 4); },
         "state: Must call begin(ShapeType.Line)."},
        {"polygon in a filled batch", &Type::Filled, false, [&](ShapeRenderer& s) { s.polygon(three); },
         "state: Must call begin(ShapeType.Line)."},
        {"set without a batch", nullptr, true, [](ShapeRenderer& s) { s.set(&Type::Filled); },
         "state: begin must be called first."},
        {"set without auto", &Type::Line, false, [](ShapeRenderer& s) { s.set(&Type::Filled); },
         "state: autoShapeType must be enabled."},
        {"circle segments 0", &Type::Line, false, [](ShapeRenderer& s) { s.circle(0, 0, 5, 0); },
         "argument: segments must be > 0."},
        {"arc segments -1", nullptr, false, [](ShapeRenderer& s) { s.arc(0, 0, 5, 0, 90, -1); },
         "argument: segments must be > 0."},
        {"ellipse segments 0", &Type::Filled, false, [](ShapeRenderer& s) { s.ellipse(0, 0, 5, 5, 0); },
         "argument: segments must be > 0."},
        {"rotated ellipse segments 0", &Type::Filled, false, [](ShapeRenderer& s) { s.ellipse(0, 0, 5, 5, 9.0f, 0); },
         "argument: segments must be > 0."},
        {"cone segments 0", &Type::Line, false, [](ShapeRenderer& s) { s.cone(0, 0, 0, 5, 5, 0); },
         "argument: segments must be > 0."},
        {"polygon of 4 numbers", &Type::Line, false, [&](ShapeRenderer& s) { s.polygon(four); },
         "argument: Polygons must contain at least 3 points."},
        {"polygon of 7 numbers", &Type::Line, false, [&](ShapeRenderer& s) { s.polygon(seven); },
         "argument: Polygons must have an even number of vertices."},
        {"polyline of 2 numbers", &Type::Line, false, [&](ShapeRenderer& s) { s.polyline(two); },
         "argument: Polylines must contain at least 2 points."},
        {"polyline of 7 numbers", &Type::Line, false, [&](ShapeRenderer& s) { s.polyline(seven); },
         "argument: Polylines must have an even number of vertices."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own renderer, because a refused call leaves its batch open and would
        // upset the next case.
        auto r = make<RecordingRenderer>(100);
        auto s = make<RecordedShapes>(r);
        s->setAutoShapeType(c.autoType);
        if (c.open) s->begin(c.open);
        EXPECT_EQ(stateMessage([&] { c.call(*s); }), c.message);
        EXPECT_TRUE(r->pending.empty());
        // For rows without a batch c.open is null, which is also what getCurrentType() returns
        // when nothing is open.
        EXPECT_EQ(s->getCurrentType(), c.open);  // the batch stays as it was
    }
}

TEST_F(ShapeRendererTest, AutomaticTypeSwitchesTheBatch) {
    shapes->setAutoShapeType(true);
    // begin() without a type is allowed only with automatic switching on, and starts with Line.
    shapes->begin();
    EXPECT_EQ(shapes->getCurrentType(), &Type::Line);
    // The Line batch is still empty, so closing it raises the sink's end count but records no
    // draw. That is why the point batch later becomes draws[0].
    shapes->set(&Type::Point);
    shapes->point(1, 2, 3);
    // A circle needs Line: the point batch is drawn, a line batch opens.
    shapes->circle(0, 0, 10, 4);
    EXPECT_EQ(shapes->getCurrentType(), &Type::Line);
    ASSERT_EQ(sink->draws.size(), 1u);
    EXPECT_EQ(sink->draws[0].primitiveType, backend::GL20::GL_POINTS);
    EXPECT_EQ(sink->pending.size(), 10u);  // the outline
    shapes->set(&Type::Filled);
    shapes->circle(0, 0, 10, 4);
    EXPECT_EQ(sink->draws.size(), 2u);
    EXPECT_EQ(sink->draws[1].primitiveType, backend::GL20::GL_LINES);
    // Four filled segments are four triangles of three vertices. The outline's 10 vertices went
    // out with draws[1] when the type changed.
    EXPECT_EQ(sink->pending.size(), 12u);
    EXPECT_EQ(sink->primitiveType, backend::GL20::GL_TRIANGLES);
    shapes->set(&Type::Filled);  // same type: nothing happens
    EXPECT_EQ(sink->draws.size(), 2u);
    shapes->end();
    EXPECT_FALSE(shapes->isDrawing());
    EXPECT_EQ(shapes->getCurrentType(), nullptr);
    EXPECT_EQ(sink->draws.size(), 3u);
    shapes->end();  // still reaches the renderer
    // Five ends: Line to Point, Point to Line for the circle, Line to Filled, the first end() and
    // the second. Only three of them had vertices to draw, so draws.size() stays at 3.
    EXPECT_EQ(sink->ends, 5);
}

TEST_F(ShapeRendererTest, FullBufferFlushesBeforeTheShape) {
    shapes->begin(&Type::Line);
    // Fills the sink directly to bring it near its limit. An outlined rectangle needs 8 vertices,
    // and 4995 + 8 = 5003 exceeds 5000, so the waiting vertices must be drawn first.
    sink->pending.assign(4995, V{0, 0, 0, 0});
    shapes->rect(0, 0, 1, 1);
    ASSERT_EQ(sink->draws.size(), 1u);
    EXPECT_EQ(sink->draws[0].vertices.size(), 4995u);
    EXPECT_EQ(sink->pending.size(), 8u);
    // The flush in the middle of the batch must reopen it with the same type, or the rectangle's
    // vertices would land in the wrong kind of primitive.
    EXPECT_EQ(shapes->getCurrentType(), &Type::Line);

    // Exactly enough room: no flush.
    sink->pending.assign(4992, V{0, 0, 0, 0});
    shapes->rect(0, 0, 1, 1);
    EXPECT_EQ(sink->draws.size(), 1u);
    EXPECT_EQ(sink->pending.size(), 5000u);
    shapes->end();
}

// A shape larger than the whole buffer is refused before any vertex.
TEST_F(ShapeRendererTest, ShapeLargerThanTheBuffer) {
    auto small = make<RecordingRenderer>(20);
    auto s = make<RecordedShapes>(small);
    s->setAutoShapeType(true);
    s->begin(&Type::Line);
    s->rect(0, 0, 1, 1);
    // A 10-segment outline takes 2 * 10 + 2 = 22 vertices. Flushing the rectangle's 8 cannot make
    // room for it, so the error comes after the flush; a 9-segment circle takes exactly 20.
    EXPECT_EQ(stateMessage([&] { s->circle(0, 0, 5, 10); }),
              "argument: The shape needs more vertices than the renderer holds: 22 > 20");
    EXPECT_EQ(small->pending.size(), 0u);  // the check drew the rect first
    EXPECT_EQ(small->draws.size(), 1u);
    s->circle(0, 0, 5, 9);  // 20 fit
    EXPECT_EQ(small->pending.size(), 20u);
    // Segment counts whose vertex counts overflow 32 bits are refused the same way.
    const std::string tooLarge = "argument: The shape needs more vertices than the renderer holds: 2147483647 > 20";
    // The radius gives a segment count beyond 32 bits. The message then reports the count capped
    // at 2147483647 rather than a wrapped number.
    EXPECT_EQ(stateMessage([&] { s->circle(0, 0, 1e30f); }), tooLarge);
    // 2n + 2 for this n is 4294967296, which wraps to 0 in 32 bits. Computed in plain 32-bit
    // arithmetic the shape would seem to fit.
    EXPECT_EQ(stateMessage([&] { s->curve(0, 0, 1, 1, 2, 2, 3, 3, INT32_MAX); }), tooLarge);
    EXPECT_EQ(stateMessage([&] { s->cone(0, 0, 0, 1, 1, INT32_MAX / 3); }), tooLarge);
    s->set(&Type::Filled);
    // A filled arc takes 3n + 3 vertices, unlike the outlined shapes above, so the filled count
    // needs its own overflow check.
    EXPECT_EQ(stateMessage([&] { s->arc(0, 0, 1, 0, 90, INT32_MAX); }), tooLarge);
    s->end();
}

TEST_F(ShapeRendererTest, MatricesCombineAtBeginAndOnChange) {
    // The projection starts as the window's 2D projection.
    const Matrix4 window = Matrix4().setToOrtho2D(0, 0, 64, 48);
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(shapes->getProjectionMatrix().val[i], window.val[i]);

    shapes->begin(&Type::Line);
    shapes->line(0, 0, 1, 1);
    // Changing a matrix inside a batch only marks it. The first line has to be drawn with the
    // matrix it was added under, so the switch waits for the next shape.
    shapes->setTransformMatrix(Matrix4().setToTranslation(5, 0, 0));
    EXPECT_TRUE(sink->draws.empty());  // nothing drawn until the next shape
    shapes->line(0, 0, 1, 1);
    ASSERT_EQ(sink->draws.size(), 1u);
    EXPECT_EQ(sink->draws[0].matrix.val[Matrix4::M03], window.val[Matrix4::M03]);
    // The shift of 5 happens in world units before projection, so in clip space it is 5 * 2/64,
    // and M03 goes from -1 to -0.84375.
    Matrix4 moved = Matrix4(window).translate(5, 0, 0);
    EXPECT_FLOAT_EQ(sink->matrix.val[Matrix4::M03], moved.val[Matrix4::M03]);
    shapes->end();

    // In-place changes count after updateMatrices(); transform steps multiply on the right.
    shapes->getProjectionMatrix().idt();
    // getProjectionMatrix() hands out the live matrix, so the renderer cannot notice the edit by
    // itself. updateMatrices() tells it that its combined matrix is stale.
    shapes->updateMatrices();
    // Clears the translation of 5 left by the first half of the test.
    shapes->identity();
    shapes->translate(1, 2, 3);
    shapes->scale(2, 2, 2);
    shapes->rotate(0, 0, 1, 90);
    shapes->begin(&Type::Point);
    // The step added last acts first: rotating (1, 0, 0) by 90 degrees gives (0, 1, 0), scaling
    // gives (0, 2, 0), and translating gives (1, 4, 3). The projection is the identity, so the
    // sink's matrix is the transform alone.
    Vector3 p(1, 0, 0);
    p.mul(sink->matrix);
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 4, 1e-5f);
    EXPECT_NEAR(p.z, 3, 1e-5f);
    shapes->end();

    // The colour is taken per shape when the shape is added.
    shapes->begin(&Type::Point);
    shapes->setColor(Color::RED);
    shapes->point(0, 0, 0);
    shapes->setColor(0, 0, 1, 1);
    shapes->point(0, 0, 0);
    // getColor() returns the live colour object, so editing it in place works like setColor() for
    // the next shape.
    shapes->getColor().set(Color::WHITE);
    shapes->point(0, 0, 0);
    EXPECT_EQ(sink->pending[0].color, Color::RED.toFloatBits());
    EXPECT_EQ(sink->pending[1].color, Color(0, 0, 1, 1).toFloatBits());
    EXPECT_EQ(sink->pending[2].color, Color::WHITE_FLOAT_BITS);
    // flush() draws the three points and leaves a batch of the same kind open, so drawing can go
    // on without another begin().
    shapes->flush();
    EXPECT_TRUE(shapes->isDrawing());
    EXPECT_EQ(sink->draws.back().vertices.size(), 3u);
    shapes->end();
    shapes->flush();  // without a batch: nothing
    EXPECT_FALSE(shapes->isDrawing());
}

TEST_F(ShapeRendererTest, SegmentCounts) {
    struct Case {
        const char* name;
        std::function<void(ShapeRenderer&)> draw;
        size_t vertices;  // as outline
    };
    // The circle counts fit 6 times the cube root of the radius: 6 for 1, 12 for 8, 60 for 1000,
    // with at least 1 for zero or NaN. A quarter arc takes a quarter of the circle's 12. Outlines
    // then use two vertices per segment, plus what closes the shape: one edge for a circle, two
    // radii for an arc.
    const Case cases[] = {
        {"circle r1: 6", [](ShapeRenderer& s) { s.circle(0, 0, 1); }, 2 * 6 + 2},
        {"circle r8: 12", [](ShapeRenderer& s) { s.circle(0, 0, 8); }, 2 * 12 + 2},
        {"circle r1000: 60", [](ShapeRenderer& s) { s.circle(0, 0, 1000); }, 2 * 60 + 2},
        {"circle r0: 1", [](ShapeRenderer& s) { s.circle(0, 0, 0); }, 2 * 1 + 2},
        {"circle r NaN: 1", [](ShapeRenderer& s) { s.circle(0, 0, NAN); }, 2 * 1 + 2},
        {"arc r8 90deg: 3", [](ShapeRenderer& s) { s.arc(0, 0, 8, 0, 90); }, 2 * 3 + 4},
        {"ellipse 100x50: 44", [](ShapeRenderer& s) { s.ellipse(0, 0, 100, 50); }, 2 * 44},
        {"rotated ellipse 100x50: 44", [](ShapeRenderer& s) { s.ellipse(0, 0, 100, 50, 30.0f); }, 2 * 44},
        {"cone r16: 16", [](ShapeRenderer& s) { s.cone(0, 0, 0, 16, 5); }, 4 * 16 + 2},
        {"curve 5", [](ShapeRenderer& s) { s.curve(0, 0, 1, 1, 2, 1, 3, 0, 5); }, 2 * 5 + 2},
        {"curve 0", [](ShapeRenderer& s) { s.curve(0, 0, 1, 1, 2, 1, 3, 0, 0); }, 2},
        {"box", [](ShapeRenderer& s) { s.box(0, 0, 0, 1, 1, 1); }, 24},
        {"x", [](ShapeRenderer& s) { s.x(0, 0, 1); }, 4},
        {"triangle", [](ShapeRenderer& s) { s.triangle(0, 0, 1, 0, 0, 1); }, 6},
        {"rectLine", [](ShapeRenderer& s) { s.rectLine(Vector2(0, 0), Vector2(1, 0), 1); }, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The largest case needs 122 vertices, so with 500 nothing is flushed and pending holds
        // the complete shape.
        auto r = make<RecordingRenderer>(500);
        auto s = make<RecordedShapes>(r);
        s->begin(&Type::Line);
        c.draw(*s);
        EXPECT_EQ(r->pending.size(), c.vertices);
    }
}

TEST_F(ShapeRendererTest, CircleAndArcGeometry) {
    shapes->begin(&Type::Line);
    shapes->circle(0, 0, 10, 4);
    auto v = all();
    ASSERT_EQ(v.size(), 10u);
    expectAt(v[0], 10, 0);
    expectAt(v[1], 0, 10, 0, 1e-2f);
    expectAt(v[3], -10, 0, 0, 1e-2f);
    // The edge from v[8] to v[9] is the extra closing one. It runs from the computed last point to
    // the exact starting point, so rounding leaves no gap.
    EXPECT_EQ(v[9].x, 10.0f);  // ends exactly where it began
    EXPECT_EQ(v[9].y, 0.0f);
    // Odd indices end an edge and the following even index starts the next. The two must be
    // bit-identical, or the outline could show cracks.
    for (size_t i = 1; i + 1 < v.size(); i += 2) {
        EXPECT_EQ(v[i].x, v[i + 1].x);  // connected pieces
        EXPECT_NEAR(std::hypot(v[i].x, v[i].y), 10, 1e-2f);
    }
    shapes->end();

    shapes->begin(&Type::Filled);
    shapes->circle(5, 5, 10, 4);
    v = sink->pending;
    ASSERT_EQ(v.size(), 12u);
    for (size_t i = 0; i < 12; i += 3) expectAt(v[i], 5, 5);  // fans from the centre
    expectAt(v[11], 15, 5);

    // Drops the vertices without drawing them and leaves the batch open, so the next shape is
    // again read from index 0.
    sink->pending.clear();
    // The arguments are a start angle of 90 and a sweep of 180 degrees, so two segments touch the
    // circle at 90, 180 and 270 degrees. The third triangle returns to the centre and has no area,
    // which explains the extra 3 vertices.
    shapes->arc(0, 0, 10, 90, 180, 2);
    v = sink->pending;
    ASSERT_EQ(v.size(), 9u);  // 3n + 3
    const float arcFan[9][2] = {{0, 0}, {0, 10}, {-10, 0}, {0, 0}, {-10, 0}, {0, -10}, {0, 0}, {0, -10}, {0, 0}};
    for (int i = 0; i < 9; i++) expectAt(v[i], arcFan[i][0], arcFan[i][1], 0, 1e-2f);
    shapes->end();

    shapes->begin(&Type::Line);
    // One segment gives three edges: centre to start, start to end, and end back to centre.
    shapes->arc(0, 0, 10, 0, 90, 1);
    v = sink->pending;
    ASSERT_EQ(v.size(), 6u);
    expectAt(v[0], 0, 0);
    expectAt(v[1], 10, 0);
    expectAt(v[3], 0, 10, 0, 1e-2f);
    expectAt(v[5], 0, 0);
    shapes->end();
}

TEST_F(ShapeRendererTest, RectanglesAndLines) {
    shapes->begin(&Type::Line);
    shapes->rect(1, 2, 3, 4);
    const float outline[8][2] = {{1, 2}, {4, 2}, {4, 2}, {4, 6}, {4, 6}, {1, 6}, {1, 6}, {1, 2}};
    for (int i = 0; i < 8; i++) expectAt(sink->pending[i], outline[i][0], outline[i][1]);
    sink->pending.clear();

    // rectLine from (0, 0) to (10, 0), width 2: A+ A-, B+ B-, B+ A+, B- A-.
    shapes->rectLine(0, 0, 10, 0, 2);
    // The + side lies half the width to the right of the direction of travel, which is y = -1 for
    // a line running along +x.
    const float capsFirst[8][2] = {{0, -1}, {0, 1}, {10, -1}, {10, 1}, {10, -1}, {0, -1}, {10, 1}, {0, 1}};
    for (int i = 0; i < 8; i++) expectAt(sink->pending[i], capsFirst[i][0], capsFirst[i][1]);
    sink->pending.clear();

    // A zero-length line keeps a zero offset.
    shapes->rectLine(3, 3, 3, 3, 2);
    for (auto& p : sink->pending) expectAt(p, 3, 3);
    sink->pending.clear();

    // A point in a Line batch is a short diagonal.
    shapes->point(5, 5, 1);
    // The diagonal spans 0.75 in x and y, so its ends are 5 - 0.375 and 5 + 0.375. Its z is the
    // point's own.
    expectAt(sink->pending[0], 4.625f, 4.625f, 1);
    expectAt(sink->pending[1], 5.375f, 5.375f, 1);
    shapes->end();

    shapes->begin(&Type::Filled);
    const Color c1(1, 0, 0, 1), c2(0, 1, 0, 1), c3(0, 0, 1, 1), c4(1, 1, 0, 1);
    shapes->rect(1, 2, 3, 4, c1, c2, c3, c4);
    const float filled[6][2] = {{1, 2}, {4, 2}, {4, 6}, {4, 6}, {1, 6}, {1, 2}};
    // Colours go round the corners counter-clockwise from the lower left. The two triangles share
    // the diagonal from c1 to c3, so those two colours appear twice.
    const Color* colors[6] = {&c1, &c2, &c3, &c3, &c4, &c1};
    for (int i = 0; i < 6; i++) {
        expectAt(sink->pending[i], filled[i][0], filled[i][1]);
        EXPECT_EQ(sink->pending[i].color, colors[i]->toFloatBits());
    }
    sink->pending.clear();

    shapes->rectLine(0, 0, 10, 0, 2, c1, c2);
    const float quad[6][2] = {{0, -1}, {0, 1}, {10, -1}, {10, 1}, {10, -1}, {0, 1}};
    // Each vertex takes the colour of the end it belongs to: c1 at x = 0 and c2 at x = 10, on both
    // edges of the quad.
    const Color* ends[6] = {&c1, &c1, &c2, &c2, &c2, &c1};
    for (int i = 0; i < 6; i++) {
        expectAt(sink->pending[i], quad[i][0], quad[i][1]);
        EXPECT_EQ(sink->pending[i].color, ends[i]->toFloatBits());
    }
    sink->pending.clear();

    // A line in a Filled batch becomes a thick line of 0.75.
    shapes->line(0, 0, 4, 10, 0, 9, c1, c2);
    ASSERT_EQ(sink->pending.size(), 6u);
    expectAt(sink->pending[0], 0, -0.375f);
    expectAt(sink->pending[3], 10, 0.375f);  // z dropped
    EXPECT_EQ(sink->pending[3].color, c2.toFloatBits());
    shapes->end();
}

TEST_F(ShapeRendererTest, RotatedRectangles) {
    shapes->begin(&Type::Filled);
    // No rotation, no scale: the plain rectangle.
    shapes->rect(1, 2, 1, 1, 3, 4, 1, 1, 0);
    shapes->rect(1, 2, 3, 4);
    for (int i = 0; i < 6; i++) expectAt(sink->pending[i], sink->pending[i + 6].x, sink->pending[i + 6].y);
    sink->pending.clear();

    // A quarter turn about the origin point (1, 1) of a 4 x 2 rectangle at (10, 10), scaled 2 in x.
    shapes->rect(10, 10, 1, 1, 4, 2, 2, 1, 90);
    const Vector2 origin(11, 11);
    // Works from corners relative to the origin point. The rectangle spans -1..3 by -1..1 there,
    // and scaling x by 2 makes that -2..6. A quarter turn maps (lx, ly) to (-ly, lx), so (-2, -1)
    // ends at (12, 9).
    auto turned = [&](float lx, float ly) { return Vector2(origin.x - ly, origin.y + lx); };
    const Vector2 expected[6] = {turned(-2, -1), turned(6, -1), turned(6, 1), turned(6, 1), turned(-2, 1),
                                 turned(-2, -1)};
    for (int i = 0; i < 6; i++) expectAt(sink->pending[i], expected[i].x, expected[i].y, 0, 1e-3f);
    shapes->end();
}

TEST_F(ShapeRendererTest, BoxesPointsAndCones) {
    shapes->begin(&Type::Filled);
    shapes->box(0, 0, 0, 1, 1, 1);
    ASSERT_EQ(sink->pending.size(), 36u);
    float minZ = 1, maxZ = -1;
    for (auto& p : sink->pending) {
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    // The given z is the front of the box and depth runs towards negative z, so a unit box at 0
    // ends at -1.
    EXPECT_EQ(maxZ, 0.0f);
    EXPECT_EQ(minZ, -1.0f);
    // Every face is two triangles whose corners share one coordinate.
    for (int f = 0; f < 6; f++) {
        const V* t = &sink->pending[static_cast<size_t>(f) * 6];
        const bool sameX = std::all_of(t, t + 6, [&](const V& p) { return p.x == t[0].x; });
        const bool sameY = std::all_of(t, t + 6, [&](const V& p) { return p.y == t[0].y; });
        const bool sameZ = std::all_of(t, t + 6, [&](const V& p) { return p.z == t[0].z; });
        // The sum counts the coordinates shared by all six vertices. Exactly one means a flat face
        // with area: none would be a slanted or mixed group, two a line.
        EXPECT_EQ(sameX + sameY + sameZ, 1) << "face " << f;
    }
    sink->pending.clear();

    // A point in a Filled batch: a cube of 0.75 centred in x and y, from z - 0.375 to z - 1.125.
    shapes->point(2, 3, 1);
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};
    for (auto& p : sink->pending) {
        const float c[3] = {p.x, p.y, p.z};
        for (int k = 0; k < 3; k++) {
            lo[k] = std::min(lo[k], c[k]);
            hi[k] = std::max(hi[k], c[k]);
        }
    }
    EXPECT_FLOAT_EQ(lo[0], 1.625f);
    EXPECT_FLOAT_EQ(hi[0], 2.375f);
    EXPECT_FLOAT_EQ(lo[1], 2.625f);
    EXPECT_FLOAT_EQ(hi[1], 3.375f);
    EXPECT_FLOAT_EQ(hi[2], 0.625f);
    EXPECT_FLOAT_EQ(lo[2], -0.125f);
    sink->pending.clear();

    // A cone: the base fans from the centre, the sides meet at the apex.
    shapes->cone(0, 0, 1, 10, 5, 4);
    ASSERT_EQ(sink->pending.size(), 24u);
    // Each segment emits six vertices, a base triangle and then a side triangle. The first is the
    // base centre at z = 1 and the sixth the apex at 1 + 5 = 6.
    for (size_t k = 0; k < 24; k += 6) {
        expectAt(sink->pending[k], 0, 0, 1);
        expectAt(sink->pending[k + 5], 0, 0, 6);
    }
    // Index 20 is the outer end of the fourth base triangle, which must return to the starting
    // point to close the cone.
    expectAt(sink->pending[20], 10, 0, 1);
    shapes->end();

    shapes->begin(&Type::Line);
    shapes->box(0, 0, 0, 1, 2, 3);
    ASSERT_EQ(sink->pending.size(), 24u);
    for (size_t i = 0; i < 24; i += 2) {
        // Each edge runs along exactly one axis.
        const int changed = (sink->pending[i].x != sink->pending[i + 1].x) +
                            (sink->pending[i].y != sink->pending[i + 1].y) +
                            (sink->pending[i].z != sink->pending[i + 1].z);
        EXPECT_EQ(changed, 1) << "edge " << i / 2;
    }
    shapes->end();
}

TEST_F(ShapeRendererTest, EllipsesFollowTheirBoundingBox) {
    shapes->begin(&Type::Line);
    // The first four numbers are a corner and a size, not a centre and radii: the box covers
    // 10..50 by 20..40, so the centre is (30, 30). With 8 segments v[4] starts the third edge, at
    // 90 degrees.
    shapes->ellipse(10, 20, 40, 20, 8);
    auto v = sink->pending;
    ASSERT_EQ(v.size(), 16u);
    expectAt(v[0], 50, 30);
    expectAt(v[4], 30, 40, 0, 1e-2f);
    expectAt(v[15], 50, 30, 0, 1e-2f);
    sink->pending.clear();

    // Rotated a quarter turn: the long axis stands upright; point 0 is exact.
    shapes->ellipse(10, 20, 40, 20, 90.0f, 8);
    v = sink->pending;
    expectAt(v[0], 30, 50, 0, 1e-2f);
    expectAt(v[4], 20, 30, 0, 1e-2f);
    shapes->end();

    shapes->begin(&Type::Filled);
    shapes->ellipse(10, 20, 40, 20, 8);
    ASSERT_EQ(sink->pending.size(), 24u);
    // Filled ellipses put the centre second in each triangle, while filled circles put it first.
    for (size_t i = 1; i < 24; i += 3) expectAt(sink->pending[i], 30, 30);
    shapes->end();
}

// The forward-differenced curve against the cubic evaluated directly in double precision.
TEST_F(ShapeRendererTest, CurveFollowsTheBezier) {
    const double p[8] = {0, 0, 10, 30, 40, -10, 50, 20};
    const int n = 16;
    shapes->begin(&Type::Line);
    shapes->curve(0, 0, 10, 30, 40, -10, 50, 20, n);
    auto v = sink->pending;
    ASSERT_EQ(v.size(), static_cast<size_t>(2 * n + 2));
    for (int i = 0; i <= n; i++) {
        const double t = static_cast<double>(i) / n, u = 1 - t;
        const double x = u * u * u * p[0] + 3 * u * u * t * p[2] + 3 * u * t * t * p[4] + t * t * t * p[6];
        const double y = u * u * u * p[1] + 3 * u * u * t * p[3] + 3 * u * t * t * p[5] + t * t * t * p[7];
        // Point i ends edge i, so it sits at index 2i - 1; only the start point is at 0. Point 16
        // is at index 31, and the last pair, 32 and 33, is the closing edge to the exact end
        // point.
        const V& at = v[static_cast<size_t>(i == 0 ? 0 : 2 * i - 1)];
        EXPECT_NEAR(at.x, x, 1e-3) << i;
        EXPECT_NEAR(at.y, y, 1e-3) << i;
    }
    EXPECT_EQ(v.back().x, 50.0f);  // closed on the true end point
    EXPECT_EQ(v.back().y, 20.0f);
    shapes->end();
}

TEST_F(ShapeRendererTest, PolygonsAndPolylines) {
    const std::vector<float> square = {0, 0, 10, 0, 10, 10, 0, 10};
    // The same square between filler values. Offset and count are in numbers, not points, so 2 and
    // 8 select it; a slip in either would pull in 99 or 77.
    const std::vector<float> padded = {99, 99, 0, 0, 10, 0, 10, 10, 0, 10, 77, 77};
    shapes->begin(&Type::Line);
    shapes->polygon(square);
    auto direct = sink->pending;
    ASSERT_EQ(direct.size(), 8u);
    expectAt(direct[6], 0, 10);
    expectAt(direct[7], 0, 0);
    sink->pending.clear();
    shapes->polygon(padded, 2, 8);
    ASSERT_EQ(sink->pending.size(), 8u);
    for (size_t i = 0; i < 8; i++) expectAt(sink->pending[i], direct[i].x, direct[i].y);
    sink->pending.clear();

    shapes->polyline(padded, 2, 8);
    ASSERT_EQ(sink->pending.size(), 6u);  // three open edges
    expectAt(sink->pending[5], 0, 10);
    sink->pending.clear();

    // 6 + 8 = 14 runs past the 12 numbers, and the next call starts below zero. Both ranges must
    // be refused before a vertex is emitted.
    EXPECT_THROW(shapes->polygon(padded, 6, 8), IndexError);
    EXPECT_THROW(shapes->polyline(padded, -2, 4), IndexError);
    EXPECT_TRUE(sink->pending.empty());
    shapes->end();
}

TEST_F(ShapeRendererTest, ShapesAllocateNothing) {
    const std::vector<float> square = {0, 0, 10, 0, 10, 10, 0, 10};
    // Needed because most of these shapes are not allowed in a Point batch; they switch out of it
    // by themselves, so the switching is measured too.
    shapes->setAutoShapeType(true);
    shapes->begin(&Type::Line);
    // Recording a draw copies its vertices and would allocate. The flag is set before the scope
    // opens, so the count covers only the shape code and the sink's reserved buffer.
    sink->keep = false;
    test::AllocScope scope;
    for (const Type* type : {&Type::Point, &Type::Line, &Type::Filled}) {
        shapes->set(type);
        shapes->point(1, 1, 0);
        shapes->rect(0, 0, 5, 5);
        shapes->rectLine(0, 0, 5, 5, 2);
        shapes->circle(5, 5, 3);
        // The float literal selects the overload with a rotation; a plain integer in this place is
        // a segment count.
        shapes->ellipse(0, 0, 4, 2, 15.0f);
        shapes->cone(0, 0, 0, 3, 3);
        shapes->box(0, 0, 0, 1, 1, 1);
    }
    shapes->set(&Type::Line);
    shapes->curve(0, 0, 1, 1, 2, 1, 3, 0, 8);
    shapes->polygon(square);
    shapes->polyline(square);
    EXPECT_EQ(scope.count(), 0);
    shapes->end();
}

// Real pixels: the default renderer over the window's projection (64 x 48 points on a
// 128 x 96 pixel back buffer: one world unit is two pixels).
class ShapePixelsTest : public ShapeRendererTest {
protected:
    // Tests share one GL context, so state and pixels from an earlier test would remain. Blending
    // is off so that probes read exactly the colour drawn, and the viewport covers the full back
    // buffer.
    void SetUp() override {
        backend::Ruv::gl->glDisable(backend::GL20::GL_BLEND);
        backend::Ruv::gl->glViewport(0, 0, 128, 96);
        backend::Ruv::gl->glClearColor(0, 0, 0, 1);
        backend::Ruv::gl->glClear(backend::GL20::GL_COLOR_BUFFER_BIT);
    }
    // Packs red, green and blue into one number and leaves alpha out, so expected strings begin
    // with 00. Rows count from the bottom, as in GL.
    static std::string at(int32_t x, int32_t y) {
        auto b = harness->readPixels(x, y, 1, 1);
        return test::hex(static_cast<uint32_t>(b[0]) << 16 | static_cast<uint32_t>(b[1]) << 8 | b[2]);
    }
};

TEST_F(ShapePixelsTest, FilledRectangleLineAndCircle) {
    auto real = make<ShapeRenderer>();
    real->begin(&Type::Filled);
    real->setColor(Color::RED);
    real->rect(10, 10, 20, 10);  // pixels 20..60 x 20..40
    real->setColor(0, 0, 1, 1);
    real->circle(48, 30, 6);  // centre pixel (96, 60), radius 12 pixels
    real->end();
    real->begin(&Type::Line);
    real->setColor(0, 1, 0, 1);
    // 5.25 units are 10.5 pixels, the centre of row 10. The line therefore lights that row alone,
    // and a whole value would put it on the border between two rows.
    real->line(0, 5.25f, 64, 5.25f);  // pixel row 10
    real->end();

    // Probes keep a distance from the edges, where coverage depends on rasterisation. The circle
    // is a polygon whose sides cut slightly inside radius 12, so its inner probes sit 10 pixels
    // from the centre.
    const struct {
        int32_t x, y;
        const char* rgb;
    } probes[] = {
        {40, 30, "00FF0000"}, {21, 21, "00FF0000"}, {58, 38, "00FF0000"},  // inside the rectangle
        {18, 30, "00000000"}, {62, 30, "00000000"}, {40, 42, "00000000"},  // just outside
        {96, 60, "000000FF"}, {106, 60, "000000FF"}, {96, 50, "000000FF"}, // inside the circle
        {110, 60, "00000000"}, {96, 74, "00000000"}, {106, 70, "00000000"},
        {0, 10, "0000FF00"}, {127, 10, "0000FF00"}, {64, 8, "00000000"}, {64, 12, "00000000"},
    };
    for (auto& p : probes) EXPECT_EQ(at(p.x, p.y), p.rgb) << p.x << ", " << p.y;
    real->dispose();
}

// With a y-down camera, shape coordinates are touch coordinates: (0, 0) is the top left.
TEST_F(ShapePixelsTest, YDownCamera) {
    OrthographicCamera camera;
    // The first argument asks for y to point down, over the same 64 by 48 units.
    camera.setToOrtho(true, 64, 48);
    auto real = make<ShapeRenderer>(100);
    real->setProjectionMatrix(camera.combined);
    real->setAutoShapeType(true);
    real->begin();
    real->set(&Type::Filled);
    real->setColor(Color::WHITE);
    real->rect(0, 0, 8, 4);  // top-left pixels 0..16 x 88..96
    // Changing the type draws the waiting rectangle before the point batch opens.
    real->set(&Type::Point);
    // 40.25 units are 80.5 pixels, the centre of column 80. Downwards 24.25 units are 48.5 pixels
    // from the top, or 96 - 48.5 = 47.5 from the bottom, the centre of row 47.
    real->point(40.25f, 24.25f, 0);  // one pixel at (80, 47)
    real->end();
    EXPECT_EQ(at(2, 94), "00FFFFFF");
    // The bottom left corner has to stay black; it would be white if y still pointed up.
    EXPECT_EQ(at(2, 2), "00000000");
    EXPECT_EQ(at(18, 94), "00000000");
    EXPECT_EQ(at(80, 47), "00FFFFFF");
    EXPECT_EQ(at(81, 47), "00000000");
    EXPECT_EQ(at(80, 48), "00000000");
    real->dispose();
}

}  // namespace test_shape_renderer
