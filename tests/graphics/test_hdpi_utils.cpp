// Scissor and viewport given in points reach the real GL in pixels.
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/graphics/glutils/HdpiUtils.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "tests/support/GLErrorCheck.h"
#include "tests/support/NullListener.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>

namespace test_hdpi_utils {

using namespace ruv;
using namespace ruv::backend;
using ruv::graphics::HdpiUtils;

namespace {

// Asks the driver itself, so the tests compare what GL really holds with what HdpiUtils was given.
// The array has room for four values, enough for the viewport and the scissor box.
std::array<GLint, 4> query(GLenum what) {
    std::array<GLint, 4> v{};
    glGetIntegerv(what, v.data());
    return v;
}

struct Screen {
    HeadlessHarness h;
    // The two helpers are static because they run in the initializer list, before the object is
    // complete.
    Screen(double w, double hgt, double scale, HdpiMode mode)
        : h(make<test::NullListener>(), config(mode), options(w, hgt, scale)) {
        h.launch();
        test::GLErrorCheck::install();
    }
    static IOSApplicationConfiguration config(HdpiMode mode) {
        IOSApplicationConfiguration c;
        c.hdpiMode = mode;
        return c;
    }
    static HeadlessOptions options(double w, double h, double scale) {
        HeadlessOptions o;
        o.device.widthPoints = w;
        o.device.heightPoints = h;
        o.device.statusBarHeight = 0;
        o.device.scale = scale;
        return o;
    }
};

}  // namespace

TEST(HdpiUtils, LogicalRectanglesAreScaledToTheBackBuffer) {
    Screen s(375, 812, 3, HdpiMode::Logical);
    ASSERT_EQ(Ruv::graphics->getBackBufferWidth(), 1125);
    HdpiUtils::setMode(HdpiMode::Logical);
    // The factor is back-buffer width over logical width, 1125 / 375 = 3, so x = 10 becomes 30.
    HdpiUtils::glViewport(10, 20, 100, 200);
    EXPECT_EQ(query(GL_VIEWPORT), (std::array<GLint, 4>{30, 60, 300, 600}));
    HdpiUtils::glScissor(1, 2, 3, 4);
    EXPECT_EQ(query(GL_SCISSOR_BOX), (std::array<GLint, 4>{3, 6, 9, 12}));

    // The mode off: the values pass unchanged.
    HdpiUtils::setMode(HdpiMode::Pixels);
    HdpiUtils::glViewport(10, 20, 100, 200);
    EXPECT_EQ(query(GL_VIEWPORT), (std::array<GLint, 4>{10, 20, 100, 200}));
    // The mode is static and outlives Screen, so it is put back for whatever runs next.
    HdpiUtils::setMode(HdpiMode::Logical);

    // The way back divides by the same factor: 300 * 375 / 1125 = 100.
    EXPECT_EQ(HdpiUtils::toLogicalX(300), 100);
    EXPECT_EQ(HdpiUtils::toLogicalY(2436), 812);
}

TEST(HdpiUtils, EqualSizesPassUnchanged) {
    // Pixels mode makes the graphics report back-buffer sizes, so nothing is scaled.
    Screen s(100, 50, 2, HdpiMode::Pixels);
    HdpiUtils::glViewport(1, 2, 3, 4);
    EXPECT_EQ(query(GL_VIEWPORT), (std::array<GLint, 4>{1, 2, 3, 4}));
}

TEST(HdpiUtils, ConversionsTruncateAndClamp) {
    // A scale of 2.5 leaves fractions, which whole scales would hide.
    Screen s(100, 40, 2.5, HdpiMode::Logical);
    ASSERT_EQ(Ruv::graphics->getBackBufferWidth(), 250);
    struct Case {
        int32_t in, out;
    } cases[] = {{1, 2}, {3, 7}, {-1, -2}, {0, 0}, {100, 250}};
    // 3 gives 7.5 and becomes 7; -1 gives -2.5 and becomes -2, where rounding down would give -3.
    for (const Case& c : cases) EXPECT_EQ(HdpiUtils::toBackBufferX(c.in), c.out) << c.in;
    // The 32-bit product wraps before the division, as the conversion defines it.
    EXPECT_EQ(HdpiUtils::toBackBufferX(2147483647), -2);  // (2^31 - 1) * 250 wraps to -250
}

}  // namespace test_hdpi_utils
