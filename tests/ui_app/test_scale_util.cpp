// Sizing helpers: the ratio formulas, images made to a size, and actor bounds over the
// screen, the scene and the background on a stage standing on the product's viewport.
#include "app/ui/Point.h"
#include "app/ui/ScaleUtil.h"
#include "app/ui/XFillViewport.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/HdpiUtils.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Image.h"
#include "tests/ui_app/ui_app_test_support.h"

#include <gtest/gtest.h>

#include <array>

namespace test_scale_util {

using namespace velmoria::ui;
using ruv::Ref;
using ruv::make;
using ruv::graphics::Pixmap;
using ruv::graphics::Texture;
using ruv::g2d::TextureRegion;

namespace {

// Packs position and size into one array so that a single EXPECT_EQ checks all four numbers. The
// comparison is exact, with no tolerance, so expected values must be ones that floats reach
// without rounding.
std::array<float, 4> bounds(const ruv::scene2d::Actor& a) { return {a.getX(), a.getY(), a.getWidth(), a.getHeight()}; }

class ScaleUtilTest : public ::testing::Test {
protected:
    void SetUp() override { velmoria::test::uiSettings(); }
    // The pixmap is never drawn on, because the tests here depend on nothing but the texture's
    // width and height.
    static Ref<Texture> texture(int32_t w, int32_t h) {
        return make<Texture>(make<Pixmap>(w, h, Pixmap::Format::RGBA8888));
    }
};

// scl changes the point itself and returns a reference to it, which the address check proves, so
// calls can be chained. From (1.5, 2), scaling by 2 and 3 gives (3, 6). cpy must hand back a
// separate object with the same values.
TEST(Point, ScalesInPlaceCopiesAndPrints) {
    Point p(1.5f, 2);
    Point& same = p.scl(2, 3);
    EXPECT_EQ(&same, &p);
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 6);
    Ref<Point> copy = p.cpy();
    EXPECT_NE(copy.get(), &p);
    EXPECT_FLOAT_EQ(copy->x, 3);
    EXPECT_FLOAT_EQ(copy->y, 6);
    // The text is compared to the letter: a space follows "X:" but none follows "Y:", and whole
    // numbers keep one decimal.
    EXPECT_EQ(p.toString(), u"X: 3.0, Y:6.0");
    EXPECT_EQ(Point(1.5f, -0.25f).toString(), u"X: 1.5, Y:-0.25");
    EXPECT_EQ(Point().toString(), u"X: 0.0, Y:0.0");
}

// The first two arguments are the current width and height, and the third is the new value of the
// other dimension. For 200x100, a width of 50 gives a height of 100 * 50 / 200 = 25, while a
// height of 50 gives a width of 200 * 50 / 100 = 100.
TEST(ScaleUtilRatio, OneDimensionFollowsTheOther) {
    EXPECT_FLOAT_EQ(ScaleUtil::getHeight(200, 100, 50), 25);
    EXPECT_FLOAT_EQ(ScaleUtil::getWidth(200, 100, 50), 100);
}

TEST_F(ScaleUtilTest, ImagesComeSizedAndPlaced) {
    Ref<Texture> wide = texture(200, 100);
    // The region covers a quarter of its texture, so its own size is 64x32 and not 128x64.
    Ref<TextureRegion> region = make<TextureRegion>(texture(128, 64), 0, 0, 64, 32);
    struct Case {
        const char* name;
        Ref<ruv::ui::Image> image;
        std::array<float, 4> bounds;
    };
    // Fitting takes the smaller of the two scales. A 200x100 texture in 300x100 gets min(1.5, 1) =
    // 1 and keeps its size; in 100x300 it gets min(0.5, 3) = 0.5 and becomes 100x50. Creators that
    // take no position must leave the image at 0,0, and those that take one put it after the size
    // arguments.
    const Case cases[] = {
        {"fit a 200x100 texture into 300x100", ScaleUtil::createImageFitInto(wide, 300, 100), {0, 0, 200, 100}},
        {"fit a 200x100 texture into 100x300", ScaleUtil::createImageFitInto(wide, 100, 300), {0, 0, 100, 50}},
        {"64x32 region to height 16", ScaleUtil::createImageToHeight(region, 16), {0, 0, 32, 16}},
        {"region size", ScaleUtil::createImageSize(region, 7, 9), {0, 0, 7, 9}},
        {"texture size and position", ScaleUtil::createImageSizePosition(wide, 7, 9, 3, 4), {3, 4, 7, 9}},
        {"texture to width", ScaleUtil::createImageToWidth(wide, 50), {0, 0, 50, 25}},
        {"region to width at a place", ScaleUtil::createImageWidthPosition(region, 32, -1, 2), {-1, 2, 32, 16}},
        {"region to width at a place, long name", ScaleUtil::createImageToWidthWithPosition(region, 32, -1, 2),
         {-1, 2, 32, 16}},
        {"texture to height at a place", ScaleUtil::createImageHeightPosition(wide, 50, 5, 6), {5, 6, 100, 50}},
        {"fit a region into a square", ScaleUtil::createImageFitInto(region, 40, 40), {0, 0, 40, 20}},
    };
    for (const Case& c : cases) {
        // Puts the case name into a failure message, since all the cases share the same assertion
        // line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bounds(*c.image), c.bounds);
    }
}

TEST_F(ScaleUtilTest, ImageSettersKeepTheCurrentRatio) {
    // The texture is square but the image is 200x100, so the results show which ratio is used.
    // Height 50 must give width 100, from the image's 2:1; the texture's ratio would give 50.
    auto image = ScaleUtil::createImageSize(texture(10, 10), 200, 100);
    ScaleUtil::setImageHeight(*image, 50);
    EXPECT_EQ(bounds(*image), (std::array<float, 4>{0, 0, 100, 50}));

    // This changes the drawable's minimum size and not the actor's bounds. The ratio again comes
    // from the image, now 100x50: height 30 gives width 60, and below, width 40 gives height 20.
    ScaleUtil::setImageDrawableMinSizeForHeight(*image, 30);
    EXPECT_FLOAT_EQ(image->getDrawable()->getMinWidth(), 60);
    EXPECT_FLOAT_EQ(image->getDrawable()->getMinHeight(), 30);
    ScaleUtil::setImageDrawableMinSizeForWidth(*image, 40);
    EXPECT_FLOAT_EQ(image->getDrawable()->getMinWidth(), 40);
    EXPECT_FLOAT_EQ(image->getDrawable()->getMinHeight(), 20);
}

TEST_F(ScaleUtilTest, ActorBoundsOverScreenSceneAndBackground) {
    // The mode is static state that outlives this test, so it is switched to Pixels just for the
    // viewport update and put back to Logical straight after.
    ruv::graphics::HdpiUtils::setMode(ruv::backend::HdpiMode::Pixels);
    auto viewport = make<XFillViewport>();
    ruv::scene2d::Stage stage(viewport);
    viewport->update(2048, 1536, true);  // a 1000 x 750 world, bands of 132
    ruv::graphics::HdpiUtils::setMode(ruv::backend::HdpiMode::Logical);

    struct Case {
        const char* name;
        // A plain function pointer is enough because these setters share one signature: they read
        // the stage, change the actor and return that same actor.
        ruv::scene2d::Actor& (*set)(ruv::scene2d::Actor&, const ruv::scene2d::Stage&);
        std::array<float, 4> bounds;
    };
    // The inner scene is the world height less both bands, 750 - 2 * 132 = 486, so its middle is
    // at y 243. The full scene (-257 + 500) and the shown area (-132 + 375) are centred on that
    // same line. The full screen case instead starts at 0,0 and takes the whole 1000x750 world.
    const Case cases[] = {
        {"full screen", ScaleUtil::setFullScreen, {0, 0, 1000, 750}},
        {"full scene", ScaleUtil::setFullScene, {0, -257, 1000, 1000}},
        {"inner scene", ScaleUtil::setFullInnerScene, {0, 0, 1000, 486}},
        {"what the screen shows", ScaleUtil::setFullscreenBounds, {0, -132, 1000, 750}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto actor = make<ruv::scene2d::Actor>();
        // No expected result contains a 9, so a setter that leaves one of the four values
        // untouched is caught.
        actor->setBounds(9, 9, 9, 9);
        EXPECT_EQ(&c.set(*actor, stage), actor.get());
        EXPECT_EQ(bounds(*actor), c.bounds);
    }
    // This setter takes no stage, so it does not fit the table above. Its height is twice the
    // inner scene, 2 * 486 = 972, and starting at -243 it has the same middle, y 243.
    auto background = make<ruv::scene2d::Actor>();
    EXPECT_EQ(&ScaleUtil::setBackgroundBounds(*background), background.get());
    EXPECT_EQ(bounds(*background), (std::array<float, 4>{0, -243, 1000, 972}));
}

}  // namespace

}  // namespace test_scale_util
