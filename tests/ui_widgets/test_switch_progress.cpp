// The three-position switch (its worked values, dragging and snapping on a stage,
// the disabled middle) and the progress bar (gliding on act, clamping, the height
// following the width, and the fill drawn for real).
#include "app/ui/widgets/Switch.h"
#include "app/ui/widgets/VelmoriaProgressBar.h"
#include "engine/g2d/NinePatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/ui_widgets/widgets_test_support.h"

#include <vector>

namespace velmoria::widgets_test::test_switch_progress {
namespace {

using ruv::g2d::TextureRegion;
using ruv::graphics::Color;
using ruv::graphics::Pixmap;
using Listener = ui::Switch::DragSwitchListener;

// One texture, painted in stripes so each region has its own colour.
struct Pictures {
    Ref<Pixmap> pixmap;
    Ref<ruv::graphics::Texture> texture;
    Pictures() {
        // The texture upload needs the GL context of the headless application, so that has to be
        // running before anything is made.
        env();
        pixmap = make<Pixmap>(512, 256, Pixmap::Format::RGBA8888);
        pixmap->setColor(Color(0.2f, 0.2f, 0.2f, 1));
        pixmap->fill();
        pixmap->setColor(Color(0, 1, 0, 1));
        pixmap->fillRectangle(0, 200, 100, 20);  // the fill picture
        texture = make<ruv::graphics::Texture>(pixmap);
    }
    ~Pictures() {
        texture->dispose();
        pixmap->dispose();
    }
    Ref<TextureRegion> region(int32_t x, int32_t y, int32_t w, int32_t h) const {
        return make<TextureRegion>(texture, x, y, w, h);
    }
};

std::vector<Ref<TextureRegion>> knobs(const Pictures& p, int32_t n) {
    std::vector<Ref<TextureRegion>> out;
    for (int32_t i = 0; i < n; ++i) out.push_back(p.region(i * 120, 100, 120, 60));
    return out;
}

TEST(SwitchTest, WorkedValuesAtBothDefinitions) {
    Pictures p;
    // The frame is 300 wide and a knob 120. With multiplier 1 the left end is minus half a knob,
    // -60, the right end is 300 - 60 = 240, and the middle is half the frame, 150. Multiplier 3
    // divides each of these by three: -20, 80, 50 and a width of 100.
    struct Case {
        int32_t multiplier;
        float minX, maxX, middle, width;
    } cases[] = {{1, -60, 240, 150, 300}, {3, -20, 80, 50, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.multiplier);
        auto steps = knobs(p, 3);
        auto sw = make<ui::Switch>(p.region(0, 0, 300, 90), steps, c.multiplier);
        const auto& l = sw->getDragSwitchListener();
        EXPECT_EQ(l.getMinX(), c.minX);
        EXPECT_EQ(l.getMaxX(), c.maxX);
        ASSERT_EQ(l.getSnapPoints().size(), 1u);
        EXPECT_EQ(l.getSnapPoints()[0], c.middle);
        EXPECT_EQ(sw->getWidth(), c.width);
        EXPECT_EQ(sw->getKnob().getY(), 90.0f / static_cast<float>(c.multiplier) / 2);
        // The pictures shrink with the multiplier but the offset of 10 does not: -30 - 10 = -40
        // for multiplier 1 and -10 - 10 = -20 for multiplier 3.
        EXPECT_EQ(sw->getStepImage(1).getY(), -(60.0f / static_cast<float>(c.multiplier)) / 2 - 10);
    }
    // The default reads the settings (no high-definition assets here).
    auto steps = knobs(p, 3);
    EXPECT_EQ(make<ui::Switch>(p.region(0, 0, 300, 90), steps)->getDragSwitchListener().getMaxX(), 240);
    auto four = knobs(p, 4);
    try {
        make<ui::Switch>(p.region(0, 0, 300, 90), four, 1);
        FAIL() << "four pictures";
    } catch (const ruv::ArgumentError& e) {
        EXPECT_EQ(e.getMessage(),
                  ruv::String(u"Switch is not implemented yet for multiple snap points. Add computing of snap point values"));
    }
}

TEST(SwitchTest, ReleaseSnapsToTheNearerAllowedPosition) {
    env();
    auto actor = make<ruv::scene2d::Actor>();
    const float snaps[] = {150};
    auto l = make<Listener>(actor.get(), -60.0f, 240.0f, snaps);
    // The borders lie halfway between neighbours: (-60 + 150) / 2 = 45 and (150 + 240) / 2 = 195,
    // and a knob exactly on a border goes to the lower step. With step 1 disabled one border is
    // left, (-60 + 240) / 2 = 90, so 90 releases to step 0 and 100 to step 2.
    struct Case {
        float x;
        std::optional<int32_t> disabled;
        int32_t released, dragged;
        float to;
    } cases[] = {
        {-60, {}, 0, 0, -60},  {45, {}, 0, 0, -60},   {45.5f, {}, 1, 1, 150}, {195, {}, 1, 1, 150},
        {196, {}, 2, 2, 240},  {240, {}, 2, 2, 240},  {100, 1, 2, 1, 240},    {90, 1, 0, 1, -60},
        {150, 1, 2, 1, 240},   {-10, 1, 0, 0, -60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        actor->setX(c.x);
        l->setDisabledStep(c.disabled);
        EXPECT_EQ(l->getStep(false), c.released);
        // The flag true asks for the step under a knob still being dragged, which ignores the
        // disabled step: at 100 it gives 1, while a release there gives 2.
        EXPECT_EQ(l->getStep(true), c.dragged);
        EXPECT_EQ(l->getClosestValue(false), c.to);
    }
    l->setDisabledStep(std::nullopt);
    l->switchToStep(1, false);
    EXPECT_EQ(actor->getX(), 150);
    l->switchToStep(7, false);
    EXPECT_EQ(actor->getX(), 240);
    l->switchToStep(0, false);
    EXPECT_EQ(actor->getX(), -60);
}

class Heard : public Listener::SwitchSelectedListener {
public:
    std::vector<int32_t> steps;
    void stepSelected(int32_t step) override { steps.push_back(step); }
};

TEST(SwitchTest, DraggedOnAStageStopsShortOfTheEndsAndSnapsOnRelease) {
    Pictures p;
    auto stage = pixelStage();
    auto steps = knobs(p, 3);
    auto sw = make<ui::Switch>(p.region(0, 0, 300, 90), steps, 1);
    sw->setPosition(80, 100);
    stage->addActor(sw);
    auto heard = make<Heard>();
    sw->setSwitchSelectedListener(heard);
    sw->switchToStep(0);
    ASSERT_EQ(heard->steps, std::vector<int32_t>{0});
    EXPECT_TRUE(sw->getStepImage(0).isVisible());
    EXPECT_FALSE(sw->getStepImage(1).isVisible());
    // The knob's centre in stage coordinates: switch x + knob x + 60, knob y - 10.
    const float grabY = 100 + 45 - 10;
    auto knobX = [&] { return sw->getKnob().getX(); };
    const int32_t clicks0 = clicks();
    // Touches use screen rows counted from the top, hence SCREEN_H minus the stage height: 320 -
    // 135 = 185. Column 80 is the knob's centre while the knob is at its left end.
    stage->touchDown(80 - 60 + 60, SCREEN_H - static_cast<int32_t>(grabY), 0, 0);
    // Far left of the left end: nothing moves (strictly inside only).
    stage->touchDragged(5, SCREEN_H - static_cast<int32_t>(grabY), 0);
    EXPECT_EQ(knobX(), -60);
    // Into the middle third: the middle picture shows while dragging.
    stage->touchDragged(80 - 60 + 60 + 190, SCREEN_H - static_cast<int32_t>(grabY), 0);
    EXPECT_NEAR(knobX(), 130, 1e-3);
    EXPECT_TRUE(sw->getStepImage(1).isVisible());
    // Far right: refused, the knob stays inside.
    stage->touchDragged(470, SCREEN_H - static_cast<int32_t>(grabY), 0);
    EXPECT_LT(knobX(), 240);
    stage->touchUp(80 - 60 + 60 + 190, SCREEN_H - static_cast<int32_t>(grabY), 0, 0);
    // The knob was let go between the borders 45 and 195, so it belongs at 150. No time passes in
    // this act, so a snap that needed time would still be under way at the check.
    stage->act(0);
    EXPECT_EQ(knobX(), 150);
    EXPECT_EQ(heard->steps.back(), 1);
    EXPECT_EQ(clicks(), clicks0);  // no click sound
    stage->dispose();
}

TEST(VelmoriaProgressBarTest, GlidesClampsAndKeepsItsProportions) {
    Pictures p;
    auto frame = p.region(0, 0, 200, 40);
    auto fill = p.region(0, 200, 100, 20);
    auto bar = make<ui::VelmoriaProgressBar>(frame, fill);
    EXPECT_EQ(bar->getWidth(), 200);
    EXPECT_EQ(bar->getHeight(), 40);
    bar->setWidth(100);
    EXPECT_EQ(bar->getHeight(), 20);
    EXPECT_EQ(bar->getFillOffsetX(), 0.5f * (200 - 100) / 2);
    EXPECT_EQ(bar->getFillOffsetY(), 0.5f * (40 - 20) / 2);
    bar->setHeight(300);
    bar->setSize(100, 300);
    EXPECT_EQ(bar->getHeight(), 20);
    // A height handed to setSize() or setBounds() gives way to the one the width implies at the
    // frame's 200 x 40 ratio: 100 leads to 20, and 50 to 10.
    bar->setBounds(5, 6, 50, 99);
    EXPECT_EQ(bar->getX(), 5);
    EXPECT_EQ(bar->getHeight(), 10);

    struct Case {
        float set, expected;
    } clamps[] = {{1.5f, 1}, {-0.5f, 0}, {0.25f, 0.25f}};
    for (const auto& c : clamps) {
        bar->setPercent(c.set);
        EXPECT_EQ(bar->getPercent(), c.expected);
        EXPECT_EQ(bar->getVisualPercent(), c.expected);  // at once without smoothing
    }
    auto smooth = make<ui::VelmoriaProgressBar>(frame, fill);
    smooth->setSmooth(true);
    smooth->setSpeed(2);
    smooth->setPercent(0.5f);
    EXPECT_EQ(smooth->getVisualPercent(), 0);
    // Thirty frames are half a second. At speed 2 the shown value covers 0.25 in that time, which
    // is half the bar per second.
    for (int i = 0; i < 30; ++i) smooth->act(1.0f / 60);
    EXPECT_NEAR(smooth->getVisualPercent(), 0.25f, 1e-5);
    // The remaining 0.25 needs thirty frames more; the extra one absorbs rounding, and the value
    // must land exactly on 0.5.
    for (int i = 0; i < 31; ++i) smooth->act(1.0f / 60);
    EXPECT_EQ(smooth->getVisualPercent(), 0.5f);  // never past the value
    smooth->setPercent(0.2f);
    // Gliding works downwards as well. A full second would cover 0.5, more than the 0.3 left, so
    // the value stops at 0.2.
    smooth->act(1);
    EXPECT_EQ(smooth->getVisualPercent(), 0.2f);

    auto patch = make<ruv::g2d::NinePatch>(*frame, 4, 4, 4, 4);
    auto patched = make<ui::VelmoriaProgressBar>(patch, fill);
    EXPECT_EQ(patched->getWidth(), 80);
    EXPECT_EQ(patched->getHeight(), 8);
    EXPECT_EQ(patched->getFillOffsetX(), 1);
    EXPECT_EQ(patched->getFillOffsetY(), 1);
}

TEST(VelmoriaProgressBarTest, DrawsTheFillCutToTheValueUnderTheFrame) {
    // A frame with a clear middle, so the fill shows through.
    auto pixmap = make<Pixmap>(64, 16, Pixmap::Format::RGBA8888);
    // Without this the transparent rectangle below would be blended onto the white and leave it
    // opaque.
    pixmap->setBlending(Pixmap::Blending::None);
    pixmap->setColor(Color(1, 1, 1, 1));
    pixmap->fill();
    pixmap->setColor(Color(0, 0, 0, 0));
    pixmap->fillRectangle(2, 2, 60, 12);
    auto frameTexture = make<ruv::graphics::Texture>(pixmap);
    Pictures p;
    auto bar = make<ui::VelmoriaProgressBar>(make<TextureRegion>(frameTexture), p.region(0, 200, 60, 12));
    bar->setWidth(256);  // four times: 256 x 64, the fill inset 8 / 8
    bar->setPosition(100, 100);
    // The fill starts at 100 + 8 = 108 and is 60 * 4 = 240 wide, so half of it ends at 228 and all
    // of it at 348.
    struct Case {
        float percent;
        int32_t greenUntil;  // first column without fill
    } cases[] = {{0, 108}, {0.5f, 108 + 120}, {1, 108 + 240}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        bar->setPercent(c.percent);
        Frame frame;
        // Frame's constructor has cleared the screen and begun the batch; read() ends it, which
        // sends the drawing to the frame buffer before the pixels are fetched.
        bar->draw(frame.b(), 1);
        frame.read();
        const int32_t y = 132;
        EXPECT_EQ(frame.at(101, y), 0xFFFFFFFFu);  // frame
        // The samples are seven columns apart and include 228, the first column that must be empty
        // at 0.5, while 221 is the last filled one.
        for (int32_t x = 109; x < 348; x += 7) {
            const bool filled = x < c.greenUntil;
            EXPECT_EQ(green(frame.at(x, y)) == 255 && red(frame.at(x, y)) == 0, filled) << x;
        }
        EXPECT_EQ(frame.b().getColor().a, 1.0f);
    }
    frameTexture->dispose();
    pixmap->dispose();
}

}  // namespace
}  // namespace velmoria::widgets_test::test_switch_progress
