// The watch: hours and rotations, snapping, the dial and its ticks, the marking hands.
#include "engine/backend_ios/core/Audio.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Image.h"
#include "games/night_watch/subscene/Watch.h"
#include "tests/support/CountingSound.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

namespace test_watch {

using namespace velmoria::games::night_watch;
using ruv::make;
using ruv::Ref;

using Ticks = velmoria::test::CountingSound;

Ref<ruv::g2d::TextureRegion> region(int32_t w, int32_t h) {
    auto pixmap = make<ruv::graphics::Pixmap>(w, h, ruv::graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(static_cast<int32_t>(0xffffffffu));
    pixmap->fill();
    auto r = make<ruv::g2d::TextureRegion>(make<ruv::graphics::Texture>(pixmap));
    pixmap->dispose();
    return r;
}

class WatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        velmoria::test::ScreenHost::get();  // a GL context for the textures
        ticks = make<Ticks>();
        watch = make<Watch>(300, region(200, 160), region(10, 60), region(8, 80), region(150, 150), ticks);
    }
    Ref<Ticks> ticks;
    Ref<Watch> watch;
};

TEST_F(WatchTest, Geometry) {
    EXPECT_FLOAT_EQ(watch->getHeight(), 240);
    // The face is scaled like the picture and centred one unit to the left.
    EXPECT_FLOAT_EQ(watch->getWatchOnlyImage()->getWidth(), 225);
    EXPECT_FLOAT_EQ(watch->getWatchOnlyImage()->getX(), 150 - 112.5f - 1);
    const auto& hand = watch->getHourHandImage();
    EXPECT_FLOAT_EQ(hand->getHeight(), 60);
    EXPECT_FLOAT_EQ(hand->getWidth(), 10);
    EXPECT_FLOAT_EQ(hand->getY(), 120 - 25);
    EXPECT_FLOAT_EQ(hand->getOriginY(), 4);
    EXPECT_EQ(watch->getTouchable(), ruv::scene2d::Touchable::disabled);
    watch->enable(true);
    EXPECT_NE(watch->getTouchable(), ruv::scene2d::Touchable::disabled);
}

TEST_F(WatchTest, HoursRoundTripAndSnap) {
    for (int32_t h = 0; h <= 12; ++h) {
        watch->setTime(h);
        EXPECT_EQ(watch->getCurrentTime(), h);
    }
    struct Case {
        float rotation;
        int32_t hour;
    };
    // Rotations run counter-clockwise: d degrees clockwise past hour h is 360 - 30h - d.
    // The dial gives rotations from 90 to under 450.
    const Case cases[] = {
        {360 - 90 - 10, 3}, {360 - 90 - 10.5f, 4}, {360 - 90 - 25, 4}, {360 - 90 + 5, 3},
        {355, 0},           {349.5f, 1},           {0, 12},            {360, 12},
        {19, 12},           {450, 9},              {720 - 60, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(Watch::getClosestHourValue(c.rotation), c.hour) << c.rotation;
}

TEST_F(WatchTest, DialFollowsTheFingerTicksAndSnaps) {
    const float cx = watch->getWatchOnlyImage()->getWidth() / 2, cy = watch->getWatchOnlyImage()->getHeight() / 2;
    // A finger right of the centre: the direction centre - finger points left (180),
    // plus 90: the hand's picture turned to 270, three o'clock.
    watch->dialTouched(cx + 50, cy);
    EXPECT_FLOAT_EQ(watch->getHourHandImage()->getRotation(), 270);
    EXPECT_EQ(ticks->plays, 0);
    for (int i = 0; i < 10; ++i) {
        watch->dialDragged(cx + 50, cy - 5);  // 5.7 degrees past three
        watch->act(0.1f);
    }
    // Ticks at 0 and 0.5 s (the second move after each half second starts the next).
    EXPECT_GE(ticks->plays, 2);
    EXPECT_LE(ticks->plays, 3);
    const int32_t before = ticks->plays;
    watch->dialReleased();
    EXPECT_EQ(ticks->plays, before + 1);
    EXPECT_EQ(watch->getCurrentTime(), 3);
}

TEST_F(WatchTest, MarkingHandsAndReset) {
    watch->showCorrectTime(5);
    watch->showWrongTime(2);
    EXPECT_FALSE(watch->getHourHandImage()->isVisible());
    ASSERT_TRUE(watch->getCorrectTimeHand());
    ASSERT_TRUE(watch->getWrongTimeHand());
    EXPECT_FLOAT_EQ(watch->getCorrectTimeHand()->getRotation(), 210);
    EXPECT_EQ(watch->getCorrectTimeHand()->getColor().g, 1);
    EXPECT_EQ(watch->getWrongTimeHand()->getColor().r, 1);
    EXPECT_EQ(watch->getWrongTimeHand()->getColor().g, 0);
    EXPECT_FLOAT_EQ(watch->getWrongTimeHand()->getWidth(), watch->getHourHandImage()->getWidth());
    auto green = watch->getCorrectTimeHand();
    watch->resetWatch();
    EXPECT_FALSE(green->hasParent());
    EXPECT_TRUE(watch->getHourHandImage()->isVisible());
    EXPECT_EQ(watch->getCurrentTime(), 0) << "no round uses hour 0";
}

}  // namespace test_watch
