// Cameras: matrices, moves and window conversions, checked against GLM's ortho,
// perspective, lookAt, project and unProject.

#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/OrthographicCamera.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/NullListener.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace test_camera {

using namespace ruv;
using namespace ruv::graphics;
using ruv::math::Matrix4;
using ruv::math::Vector3;

namespace {

// One 800 x 480 point window (scale 1) for the whole suite.
class CameraTest : public ::testing::Test {
protected:
    // Shared by the tests of the suite: built once before the first, deleted after the last.
    static inline backend::HeadlessHarness* harness = nullptr;
    static void SetUpTestSuite() {
        backend::HeadlessOptions options;
        options.device.widthPoints = 800;
        options.device.heightPoints = 480;
        options.device.statusBarHeight = 0;
        // With scale 1 a point is a pixel, so the tests can use 800 and 480 for touch and window
        // coordinates alike.
        options.device.scale = 1;
        harness = new backend::HeadlessHarness(make<test::NullListener>(), {}, options);
        harness->launch();
        harness->step();
    }
    static void TearDownTestSuite() {
        delete harness;
        harness = nullptr;
    }
    // A fatal failure here keeps the test body from running. The expected numbers below are worked
    // out from 800 x 480 and would mean nothing for another window.
    void SetUp() override {
        ASSERT_EQ(backend::Ruv::graphics->getWidth(), 800);
        ASSERT_EQ(backend::Ruv::graphics->getHeight(), 480);
    }
};

glm::vec3 g(const Vector3& v) { return {v.x, v.y, v.z}; }

// A tolerance of 0 asks for exact equality; callers use it where the result needs no rounding,
// such as a position that must not move.
void expectNear(const Vector3& actual, glm::vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Both sides store their columns one after another, so entry i of one is entry i of the other and
// no transposing is needed.
void expectMatrixNear(const Matrix4& actual, const glm::mat4& expected, float tolerance = 1e-5f) {
    const float* e = glm::value_ptr(expected);  // column-major, as val
    for (int i = 0; i < 16; i++) EXPECT_NEAR(actual.val[i], e[i], tolerance) << "entry " << i;
}

// The perspective projection lives outside this system's cameras; a test-local one
// exercises the base class's conversions with a division by w.
class TestPerspectiveCamera : public Camera {
public:
    // In degrees; the GLM side of the comparison converts 60 with glm::radians.
    float fieldOfView = 60;
    // Only the fields are set. The matrices are not computed until the test calls update, which
    // the tests do after placing the camera.
    TestPerspectiveCamera(float w, float h) {
        viewportWidth = w;
        viewportHeight = h;
        near = 0.5f;
        far = 50;
    }
    void update() override { update(true); }
    void update(bool updateFrustum) override {
        projection.setToProjection(std::abs(near), std::abs(far), fieldOfView, viewportWidth / viewportHeight);
        // The sum is formed on a copy, because add changes the vector it is called on and position
        // has to stay.
        Vector3 target = Vector3(position).add(direction);
        view.setToLookAt(position, target, up);
        combined.set(projection);
        // The product is written into the first argument, so combined becomes projection * view.
        // Swapping the two would apply the projection before the view.
        Matrix4::mul(combined.val, view.val);
        // With false, the inverse and the frustum stay as the last full update left them, while
        // the three matrices above are already new.
        if (updateFrustum) {
            invProjectionView.set(combined);
            Matrix4::inv(invProjectionView.val);
            frustum.update(invProjectionView);
        }
    }
};

}  // namespace

TEST_F(CameraTest, OrthographicDefaults) {
    OrthographicCamera plain;
    EXPECT_EQ(plain.near, 0.0f);
    EXPECT_EQ(plain.far, 100.0f);
    EXPECT_EQ(plain.zoom, 1.0f);
    EXPECT_EQ(plain.viewportWidth, 0.0f);
    expectMatrixNear(plain.combined, glm::mat4(1.0f), 0);  // nothing computed

    // The constructor with sizes computes the matrices itself. Half of 200 x 100 gives the bounds
    // -100..100 and -50..50, with the default depth range 0..100.
    OrthographicCamera sized(200, 100);
    expectMatrixNear(sized.combined, glm::ortho(-100.0f, 100.0f, -50.0f, 50.0f, 0.0f, 100.0f));
    // Looser than the forward check because the inverse has far larger entries: a scale of 1/100
    // becomes 100.
    expectMatrixNear(sized.invProjectionView, glm::inverse(glm::ortho(-100.0f, 100.0f, -50.0f, 50.0f, 0.0f, 100.0f)),
                     1e-3f);
}

// The combined matrix is GLM's ortho times its lookAt for any eye, zoom and depth range.
TEST_F(CameraTest, OrthographicMatricesMatchGlm) {
    struct Case {
        Vector3 position, direction, up;
        float zoom, width, height, near, far;
    };
    // The rows vary one thing after another: zoom, then the turned-over view with a negative near
    // plane, then a slanted direction whose up vector is not perpendicular to it.
    const Case cases[] = {
        {{400, 240, 0}, {0, 0, -1}, {0, 1, 0}, 1, 800, 480, 0, 100},
        {{400, 240, 0}, {0, 0, -1}, {0, 1, 0}, 2, 800, 480, 0, 100},
        {{-3, 7, 12}, {0, 0, 1}, {0, -1, 0}, 0.5f, 64, 48, -10, 10},
        {{1, 2, 3}, Vector3(1, -1, -2).nor(), Vector3(0, 1, 0), 1.5f, 30, 20, 1, 40},
    };
    for (const Case& c : cases) {
        OrthographicCamera cam;
        cam.position = c.position;
        cam.direction = c.direction;
        cam.up = c.up;
        // Has to run before update, and before cam.up is handed to GLM below, so that both sides
        // build the view from the same up vector.
        cam.normalizeUp();
        cam.zoom = c.zoom;
        cam.viewportWidth = c.width;
        cam.viewportHeight = c.height;
        cam.near = c.near;
        cam.far = c.far;
        cam.update();
        // Zoom multiplies the visible size: zoom 2 on a width of 800 gives hw = 800, so 1600 world
        // units are shown.
        const float hw = c.zoom * c.width / 2, hh = c.zoom * c.height / 2;
        const glm::mat4 proj = glm::ortho(-hw, hw, -hh, hh, c.near, c.far);
        const glm::mat4 view = glm::lookAt(g(cam.position), g(cam.position) + g(cam.direction), g(cam.up));
        expectMatrixNear(cam.projection, proj);
        expectMatrixNear(cam.view, view, 1e-4f);
        expectMatrixNear(cam.combined, proj * view, 1e-4f);
        // The tolerances widen from 1e-5 to 1e-2 down this list, since rounding grows with each
        // product and most with the inversion.
        expectMatrixNear(cam.invProjectionView, glm::inverse(proj * view), 1e-2f);
    }
}

TEST_F(CameraTest, SetToOrthoPlacesTheWorldOrigin) {
    OrthographicCamera cam;
    // No update call follows, yet combined and the frustum are used below: setToOrtho brings them
    // up to date. The position is half of each size, 400 and 240.
    cam.setToOrtho(false, 800, 480);
    expectNear(cam.position, {400, 240, 0}, 0);
    // The world rectangle 0..800 x 0..480 fills clip space.
    Vector3 corner(0, 0, 0);
    // Clip z is -1 because the eye sits at z = 0 and near is 0, which puts the point on the near
    // plane.
    expectNear(corner.prj(cam.combined), {-1, -1, -1}, 1e-6f);
    corner.set(800, 480, 0);
    expectNear(corner.prj(cam.combined), {1, 1, -1}, 1e-6f);
    // z = -1 lies between the near plane at 0 and the far plane at -100; x = -1 lies left of the
    // visible 0..800.
    EXPECT_TRUE(cam.frustum.pointInFrustum(1, 1, -1));
    EXPECT_FALSE(cam.frustum.pointInFrustum(-1, 1, -1));

    // Zoom 2 shows -400..1200 x -240..720 around the same position.
    cam.zoom = 2;
    // A changed zoom reaches combined only through update. The left edge becomes 400 - 2 * 400 =
    // -400.
    cam.update();
    corner.set(-400, -240, 0);
    expectNear(corner.prj(cam.combined), {-1, -1, -1}, 1e-6f);
    corner.set(1200, 720, 0);
    expectNear(corner.prj(cam.combined), {1, 1, -1}, 1e-6f);

    // Without sizes the window's are taken; y down turns the view over.
    OrthographicCamera down;
    // Set before setToOrtho so that it enters the position: 2 * 800 / 2 = 800 and 2 * 480 / 2 =
    // 480. The viewport sizes checked below stay unscaled.
    down.zoom = 2;
    down.setToOrtho(true);
    expectNear(down.position, {800, 480, 0}, 0);
    expectNear(down.up, {0, -1, 0}, 0);
    // Direction turns round together with up. Flipping up alone would mirror x as well.
    expectNear(down.direction, {0, 0, 1}, 0);
    EXPECT_EQ(down.viewportWidth, 800.0f);
    EXPECT_EQ(down.viewportHeight, 480.0f);
}

TEST_F(CameraTest, ProjectAndUnprojectTheWindowCorners) {
    OrthographicCamera up;
    up.setToOrtho(false, 800, 480);
    struct Case {
        glm::vec3 in;
        bool unproject;
        glm::vec3 out;
    };
    // Unproject takes y from the top of the window and turns it over, so touch y 0 becomes world y
    // 480. Project does not turn it back: world (800, 480) stays (800, 480).
    const Case cases[] = {
        {{0, 0, 0}, true, {0, 480, 0}},    // top-left of the window
        {{0, 480, 0}, true, {0, 0, 0}},    // bottom-left
        {{800, 0, 0}, true, {800, 480, 0}},
        {{0, 0, 0}, false, {0, 0, 0}},
        {{800, 480, 0}, false, {800, 480, 0}},
        {{400, 240, 0}, false, {400, 240, 0}},
    };
    for (const Case& c : cases) {
        Vector3 v(c.in.x, c.in.y, c.in.z);
        Vector3& result = c.unproject ? up.unproject(v) : up.project(v);
        // Both conversions change the vector they are given and return that same object, so
        // callers can chain without a copy.
        EXPECT_EQ(&result, &v);
        expectNear(v, c.out);
    }

    // y down: world coordinates are touch coordinates.
    OrthographicCamera down;
    // The flip inside unproject and the turned-over camera cancel out, which leaves (123, 45) as
    // it was.
    down.setToOrtho(true, 800, 480);
    Vector3 v(0, 0, 0);
    expectNear(down.unproject(v), {0, 0, 0});
    v.set(123, 45, 0);
    expectNear(down.unproject(v), {123, 45, 0});
}

// Against GLM with a viewport inside a larger window: unproject takes touch
// coordinates (y down from the top of the whole window), project returns GL ones.
TEST_F(CameraTest, ConversionsMatchGlmInAViewport) {
    // Given as x, y, width and height, with the origin at the bottom left as GL counts it.
    const glm::vec4 viewport(40, 30, 500, 300);
    // Touch y is measured from the top of the whole window, so the flip uses 480 and not the
    // viewport's 300.
    const float H = 480;

    OrthographicCamera ortho(50, 30);
    ortho.position.set(3, -2, 5);
    ortho.zoom = 1.25f;
    // Rolls the camera about its viewing direction, so that the conversion also has to cope with
    // axes that do not line up with the window.
    ortho.rotate(20);
    ortho.update();

    TestPerspectiveCamera persp(500, 300);
    persp.position.set(1, 2, 10);
    persp.lookAt(0, 0, 0);
    persp.update();
    const glm::mat4 perspGlm = glm::perspective(glm::radians(60.0f), 500.0f / 300.0f, 0.5f, 50.0f) *
                               glm::lookAt(g(persp.position), g(persp.position) + g(persp.direction), g(persp.up));
    // Checked first because the loop below hands GLM the camera's own combined matrix, and would
    // not notice a wrong projection.
    expectMatrixNear(persp.combined, perspGlm, 1e-4f);

    Camera* cameras[] = {&ortho, &persp};
    const glm::vec3 worlds[] = {{0, 0, 0}, {1.5f, -2, 0.25f}, {-3, 1, -4}};
    for (Camera* cam : cameras) {
        glm::mat4 combined = glm::make_mat4(cam->combined.val);
        for (glm::vec3 w : worlds) {
            Vector3 v(w.x, w.y, w.z);
            cam->project(v, viewport.x, viewport.y, viewport.z, viewport.w);
            // The combined matrix goes in as the projection and the identity as the model matrix,
            // since the view is already part of it.
            const glm::vec3 expected = glm::project(w, glm::mat4(1.0f), combined, viewport);
            expectNear(v, expected, 2e-3f);

            // Back again, with y given from the top of the window.
            Vector3 touch(expected.x, H - expected.y, expected.z);
            cam->unproject(touch, viewport.x, viewport.y, viewport.z, viewport.w);
            const glm::vec3 back = glm::unProject(expected, glm::mat4(1.0f), combined, viewport);
            expectNear(touch, back, 2e-3f);
            // Ten times looser than the check against GLM, which starts from the same rounded
            // window point. Here the error of the whole round trip counts, including the division
            // by w.
            expectNear(touch, w, 2e-2f);
        }
    }
}

TEST_F(CameraTest, PickRay) {
    TestPerspectiveCamera persp(800, 480);
    persp.update();
    // Through the centre of the window: straight ahead from the near plane.
    math::collision::Ray& ray = persp.getPickRay(400, 240);
    // The camera stands at the origin looking along -z with near 0.5, which puts the start of the
    // ray at z = -0.5.
    expectNear(ray.origin, {0, 0, -0.5f});
    expectNear(ray.direction, {0, 0, -1});
    // This call also overwrites the ray held above, so the values for the centre have to be
    // checked before it.
    EXPECT_EQ(&ray, &persp.getPickRay(0, 0));  // the camera's own ray, reused

    // Through the top-left corner: the direction runs along the frustum's edge.
    persp.getPickRay(0, 0);
    // Points 3 and 7 are the near and far ends of the frustum edge at the top left, so their
    // normalised difference is the direction the ray should have.
    const glm::vec3 corner = glm::normalize(glm::vec3(persp.frustum.planePoints[7].x, persp.frustum.planePoints[7].y,
                                                      persp.frustum.planePoints[7].z) -
                                            glm::vec3(persp.frustum.planePoints[3].x, persp.frustum.planePoints[3].y,
                                                      persp.frustum.planePoints[3].z));
    expectNear(ray.direction, corner);
    EXPECT_NEAR(ray.direction.len(), 1.0f, 1e-5f);

    OrthographicCamera ortho;
    ortho.setToOrtho(false, 800, 480);
    // Touch y 80 becomes world y 480 - 80 = 400. Orthographic rays are parallel, so the direction
    // is the camera's own wherever the touch lands.
    math::collision::Ray& flat = ortho.getPickRay(100, 80, 0, 0, 800, 480);
    expectNear(flat.origin, {100, 400, 0});
    expectNear(flat.direction, {0, 0, -1});
}

TEST_F(CameraTest, LookAt) {
    struct Case {
        const char* name;
        glm::vec3 target;
        glm::vec3 direction, up;
    };
    // The first two targets lie along the up vector, which then cannot stay up: looking above, up
    // becomes the reverse of the old direction, and looking below, the old direction itself. A
    // target at the camera's own position gives no direction, so nothing changes. For the last row
    // up is tilted to stay perpendicular: (0, 1, -1) and (0, 1, 1) have a dot product of 0.
    const Case cases[] = {
        {"straight above", {0, 5, 0}, {0, 1, 0}, {0, 0, 1}},
        {"straight below", {0, -5, 0}, {0, -1, 0}, {0, 0, -1}},
        {"own position", {0, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {"to the right", {3, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"ahead and up", {0, 1, -1}, glm::normalize(glm::vec3(0, 1, -1)), glm::normalize(glm::vec3(0, 1, 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrthographicCamera cam;
        cam.lookAt(Vector3(c.target.x, c.target.y, c.target.z));
        expectNear(cam.direction, c.direction, 1e-6f);
        expectNear(cam.up, c.up, 1e-6f);
        expectNear(cam.position, {0, 0, 0}, 0);
    }

    // From elsewhere: the view matrix agrees with GLM's lookAt of the same target.
    OrthographicCamera cam(10, 10);
    cam.position.set(4, 3, 2);
    cam.lookAt(-1, 0.5f, 7);
    cam.update();
    // GLM gets the plain (0, 1, 0) and makes it perpendicular itself, so a match means lookAt left
    // the camera with an equivalent up vector.
    expectMatrixNear(cam.view, glm::lookAt(glm::vec3(4, 3, 2), glm::vec3(-1, 0.5f, 7), glm::vec3(0, 1, 0)), 1e-5f);
}

TEST_F(CameraTest, RotationsAgreeWithGlm) {
    const glm::vec3 axis = glm::normalize(glm::vec3(1, 2, -0.5f));
    const float angle = 37;
    // GLM's angleAxis wants radians and a unit axis; the camera calls below take degrees.
    const glm::quat q = glm::angleAxis(glm::radians(angle), axis);
    const glm::vec3 dir0(0, 0, -1), up0(0, 1, 0);

    // Each camera takes the same turn through a different overload, and all must agree with q.
    OrthographicCamera a, b, c, d;
    a.rotate(angle, axis.x, axis.y, axis.z);
    b.rotate(Vector3(axis.x, axis.y, axis.z), angle);
    // The translation is there to be ignored: a direction is turned by the 3x3 part only, and
    // rotate must leave the position at the origin.
    c.rotate(Matrix4().setToRotation(axis.x, axis.y, axis.z, angle).translate(5, 6, 7));
    d.rotate(math::Quaternion().setFromAxis(axis.x, axis.y, axis.z, angle));
    for (OrthographicCamera* cam : {&a, &b, &c, &d}) {
        expectNear(cam->direction, q * dir0, 1e-5f);
        expectNear(cam->up, q * up0, 1e-5f);
        expectNear(cam->position, {0, 0, 0}, 0);
    }

    // Orbit about a point: the position turns about it, the direction turns along.
    OrthographicCamera orbit;
    orbit.position.set(10, 1, 0);
    orbit.lookAt(0, 1, 0);
    // Relative to the point the camera is at (10, 0, 0); a quarter turn about y makes that (0, 0,
    // -10), and adding the point back gives (0, 1, -10). The direction turns from -x to +z, so the
    // point stays in view.
    orbit.rotateAround(Vector3(0, 1, 0), Vector3(0, 1, 0), 90);
    expectNear(orbit.position, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) * glm::vec3(10, 0, 0) +
                                   glm::vec3(0, 1, 0));
    expectNear(orbit.direction, {0, 0, 1});

    // A roll about the viewing direction turns up only; the axis is our own vector.
    OrthographicCamera roll;
    roll.rotate(90);
    // The axis is the direction itself, so turning the direction about it must give the same
    // vector again.
    expectNear(roll.direction, {0, 0, -1}, 1e-6f);
    expectNear(roll.up, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, -1)) * up0, 1e-6f);

    // transform moves the position as a point and turns the eye by the 3x3 part.
    OrthographicCamera moved;
    moved.position.set(1, 0, 0);
    // The rotation acts first and the translation second: (1, 0, 0) turns to (0, 1, 0) and then
    // moves to (0, 1, 5).
    moved.transform(Matrix4().setToTranslation(0, 0, 5).rotate(0, 0, 1, 90));
    expectNear(moved.position, {0, 1, 5});
    expectNear(moved.direction, {0, 0, -1});
    expectNear(moved.up, {-1, 0, 0});

    moved.translate(1, 2);
    moved.translate(math::Vector2(1, 1));
    moved.translate(Vector3(0, 0, -5));
    moved.translate(1, 1, 1);
    // Adds up from (0, 1, 5): (1, 2, 0), (1, 1, 0), (0, 0, -5) and (1, 1, 1) give (3, 5, 1).
    expectNear(moved.position, {3, 5, 1});
}

// Operations built on other operations call them virtually.
TEST_F(CameraTest, CompositeOperationsGoThroughOverrides) {
    // Each override counts the call and passes it on to the base class by qualified name, which
    // does not dispatch back to the override. The using declarations are needed because an
    // override hides the other overloads of its name, such as translate(1, 1).
    struct Counting : OrthographicCamera {
        int unprojects = 0, translates = 0, rotates = 0, floatLookAts = 0;
        using OrthographicCamera::rotate;
        using OrthographicCamera::translate;
        using OrthographicCamera::unproject;
        using OrthographicCamera::lookAt;
        // The shorter unproject form and getPickRay both end up in this one.
        Vector3& unproject(Vector3& v, float x, float y, float w, float h) override {
            unprojects++;
            return OrthographicCamera::unproject(v, x, y, w, h);
        }
        void translate(float x, float y, float z) override {
            translates++;
            OrthographicCamera::translate(x, y, z);
        }
        void translate(const Vector3& v) override {
            translates++;
            OrthographicCamera::translate(v);
        }
        void rotate(const Vector3& axis, float angle) override {
            rotates++;
            OrthographicCamera::rotate(axis, angle);
        }
        void rotate(const Matrix4& m) override {
            rotates++;
            OrthographicCamera::rotate(m);
        }
        void lookAt(float x, float y, float z) override {
            floatLookAts++;
            OrthographicCamera::lookAt(x, y, z);
        }
    };
    Counting cam;
    cam.setToOrtho(false, 800, 480);
    cam.getPickRay(1, 2);
    Vector3 v;
    cam.unproject(v);
    // The pick ray unprojects twice, once for each of its two points, and the window form adds the
    // third.
    EXPECT_EQ(cam.unprojects, 3);
    cam.rotateAround(Vector3(1, 0, 0), Vector3(0, 0, 1), 10);
    // The orbit is made of a move to the point, one rotation and a move back.
    EXPECT_EQ(cam.translates, 2);
    EXPECT_EQ(cam.rotates, 1);
    cam.translate(1, 1);
    cam.translate(math::Vector2(1, 1));
    // Each two-dimensional form adds exactly one to the 2 from the orbit.
    EXPECT_EQ(cam.translates, 4);
    cam.rotate(5);
    cam.transform(Matrix4());
    // The roll and transform add one rotation each to the one from the orbit.
    EXPECT_EQ(cam.rotates, 3);
    cam.lookAt(Vector3(0, 0, -1));
    // The vector form hands over to the one taking three floats, so overriding that one catches
    // both.
    EXPECT_EQ(cam.floatLookAts, 1);
}

TEST_F(CameraTest, UpdateWithoutFrustumKeepsTheInverse) {
    OrthographicCamera cam(100, 100);
    // A copy and not a reference, so that it holds the values the constructor computed whatever
    // update does later.
    const Matrix4 inverse = cam.invProjectionView;
    cam.translate(10, 0, 0);
    cam.update(false);
    expectMatrixNear(cam.invProjectionView, glm::make_mat4(inverse.val), 0);
    // Moving by 10 in a view 100 wide shifts clip x by -10 * 2 / 100 = -0.2.
    EXPECT_NEAR(cam.combined.val[Matrix4::M03], -0.2f, 1e-6f);
    // Moves alone leave the matrices stale.
    cam.translate(10, 0, 0);
    // The position is now at 20, which would read -0.4 if the move had updated the matrix.
    EXPECT_NEAR(cam.combined.val[Matrix4::M03], -0.2f, 1e-6f);
}

TEST_F(CameraTest, DrawingCallsAllocateNothing) {
    OrthographicCamera cam;
    cam.setToOrtho(false, 800, 480);
    Vector3 v(1, 2, 0);
    // Counting starts only after the camera and the vector are set up, so their own cost does not
    // enter the total.
    test::AllocScope scope;
    cam.update();
    cam.project(v);
    cam.unproject(v);
    cam.getPickRay(3, 4);
    cam.rotateAround(Vector3(), Vector3(0, 0, 1), 5);
    cam.lookAt(1, 1, -1);
    EXPECT_EQ(scope.count(), 0);
}

// Not part of the fixture, as it needs no harness: it takes the graphics service away itself.
TEST(CameraWithoutWindow, WindowFormsNeedAGraphicsService) {
    // The pointer is global, so it is kept here and put back at the end for whatever test runs
    // next. The checks in between are EXPECT and not ASSERT, since a fatal failure would return
    // before the pointer is restored.
    backend::Graphics* saved = backend::Ruv::graphics;
    backend::Ruv::graphics = nullptr;
    OrthographicCamera cam(10, 10);
    Vector3 v;
    // The forms without a viewport take their size from the window, so with no service they throw.
    EXPECT_THROW(cam.unproject(v), NullPointerError);
    EXPECT_THROW(cam.project(v), NullPointerError);
    EXPECT_THROW(cam.setToOrtho(false), NullPointerError);
    // The explicit viewport forms of project do not read the window.
    EXPECT_NO_THROW(cam.project(v, 0, 0, 10, 10));
    backend::Ruv::graphics = saved;
}

}  // namespace test_camera
