// The speech bubble: the arrow's position by the target's quarter, the corner and side
// searches that keep the bubble on the stage, and placement once per show.
#include "app/loader/ApplicationLoaders.h"
#include "app/ui/dialog/SpeechDialogComponent.h"
#include "tests/ui_dialog/dialog_test_support.h"

#include <gtest/gtest.h>

namespace test_speech_bubble {

using ruv::make;
using ruv::Ref;
using velmoria::test::DialogTest;
using velmoria::test::harness;
using namespace velmoria::ui;
using Dialog = VelmoriaComponentDialog;
using Arrow = SpeechDialogComponent::ArrowType;
using Pos = SpeechDialogComponent::ArrowPosition;
using List = std::vector<Ref<VelmoriaDialogComponentAdapter>>;

// Runs each row of a table through a fresh dialog on the shared stage: show at the row's size,
// step one frame so that the bubble is placed, then compare the chosen arrow position, the two
// offsets and the dialog's corner. A second step after a resize checks that the place is kept.
TEST_F(DialogTest, SpeechBubblePlacement) {
    // The stage is 1000 x 750; the default frame reaches 23 left, 26 right, 18 up, 28 down.
    ASSERT_FLOAT_EQ(stage->getWidth(), 1000);
    // The expected coordinates below are worked out for this stage size, so the test stops here if
    // it differs.
    ASSERT_FLOAT_EQ(stage->getHeight(), 750);
    auto& atlas = velmoria::loader::ApplicationAtlasManager::getInstance();
    // Arrow sizes are read from the atlas, so the expected places follow the pictures instead of
    // fixed numbers.
    const float bend = static_cast<float>(atlas.getTextureRegion(u"dialog/bubble_arrow_bend_left_new")->getRegionWidth());
    const float bendH = static_cast<float>(atlas.getTextureRegion(u"dialog/bubble_arrow_bend_left_new")->getRegionHeight());
    const float straightH = static_cast<float>(atlas.getTextureRegion(u"dialog/bubble_arrow_top")->getRegionHeight());
    const float sideW = static_cast<float>(atlas.getTextureRegion(u"dialog/bubble_arrow_left")->getRegionWidth());
    struct Case {
        const char* name;
        float tx, ty, ox, oy;
        const Arrow* type;
        bool opposite;
        float w, h;
        const Pos* position;
        // offsetX and offsetY are fractions of the bubble's size at which the arrow sits; x and y
        // are the dialog's expected corner in stage units.
        float offsetX, offsetY, x, y;
    };
    // Halved as an integer: a width of 51 gives 25, not 25.5, and half a unit would already exceed
    // the 1e-3 tolerance on x.
    const float halfBend = static_cast<float>(static_cast<int>(bend) / 2);
    // Each expected corner is the target less the fraction times the bubble's size, shifted by the
    // target offset and the arrow. In the third row 0.8 * 800 = 640 comes off 700. In the fifth,
    // 600 - 0.7 * 400 = 320 puts the top at 720, or 738 with the frame, inside 750; in the last,
    // even 0.9 leaves the top at 760.
    const Case cases[] = {
        {"lower left: above and right of the target", 100, 100, 10, 5, &Arrow::BEND_ARROW, false, 200, 100,
         &Pos::BOTTOM_LEFT, 0.1f, 0, 100 + 10 - 20 + halfBend, 100 + 5 + bendH},
        {"opposite: below and left, too wide either way: arrow in the middle", 100, 100, 10, 5, &Arrow::BEND_ARROW,
         true, 200, 100, &Pos::TOP_RIGHT, 0.5f, 1, 100 - 10 - 100 - halfBend, 100 - 100 - 5 - bendH},
        {"upper right, sticking out left: slides until inside", 700, 600, 0, 0, &Arrow::BEND_ARROW, false, 800, 100,
         &Pos::TOP_RIGHT, 0.8f, 1, 700 - 640 - halfBend, 600 - 100 - bendH},
        {"straight, lower half: bubble above", 500, 100, 0, 0, &Arrow::ARROW, false, 200, 100, &Pos::BOT, 0.5f, 0,
         400, 100 + straightH},
        {"straight out of the stage: side bubble sliding to 0.70", 100, 600, 0, 0, &Arrow::ARROW, false, 300, 400,
         &Pos::LEFT, 0, 0.7f, 100 + sideW, 600 - 400 * 0.7f},
        {"straight out of the stage, nothing fits: ends at 0.9", 100, 700, 0, 0, &Arrow::ARROW, false, 300, 600,
         &Pos::LEFT, 0, 0.9f, 100 + sideW, 700 - 600 * 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto speech = make<SpeechDialogComponent>(make<Point>(c.tx, c.ty), ruv::math::Vector2(c.ox, c.oy), *c.type,
                                                  c.opposite);
        auto dialog = make<Dialog>(stage.get(), Dialog::VelmoriaDialogType::DIALOG_SQUARE_BORDERS, List{speech});
        dialog->show(c.w, c.h, false);
        harness().step();
        // Positions are compared by address, so the component has to return the shared constant
        // itself, not a copy.
        EXPECT_EQ(&speech->getArrowPosition(), c.position) << speech->getArrowPosition().name().toUtf8();
        EXPECT_NEAR(speech->getDialogOffsetX(), c.offsetX, 1e-5);
        EXPECT_NEAR(speech->getDialogOffsetY(), c.offsetY, 1e-5);
        EXPECT_NEAR(dialog->getX(), c.x, 1e-3);
        EXPECT_NEAR(dialog->getY(), c.y, 1e-3);
        // Placed once per show: a later size change keeps the place.
        dialog->setSize(c.w / 2, c.h / 2);
        // Gives the dialog a frame in which it could move. Placing the first row again at width
        // 100 would take off 10 instead of 20 and shift x by 10.
        harness().step();
        EXPECT_NEAR(dialog->getX(), c.x, 1e-3);
        dialog->hide(false);
    }
}

// With no offset the arrow's outer corner lies on the target while the search slides
// the bubble, for corner arrows in each quarter.
TEST_F(DialogTest, SpeechBubbleArrowTouchesTheTarget) {
    struct Case {
        float tx, ty;
    };
    // One target in each quarter of the stage, whose middle is at (500, 375).
    for (const Case& c : {Case{100, 100}, Case{900, 100}, Case{150, 650}, Case{850, 650}}) {
        SCOPED_TRACE(std::to_string(c.tx) + "," + std::to_string(c.ty));
        auto speech = make<SpeechDialogComponent>(make<Point>(c.tx, c.ty), Arrow::CLASSIC);
        auto dialog = make<Dialog>(stage.get(), Dialog::VelmoriaDialogType::DIALOG_SQUARE_BORDERS, List{speech});
        dialog->show(300, 120, false);
        harness().step();
        const auto& p = speech->getArrowPosition();
        const float aw = static_cast<float>(speech->getArrowWidth()), ah = static_cast<float>(speech->getArrowHeight());
        // Rebuilds the arrow's lower left corner from the dialog's corner, the fraction of the
        // dialog's size and the position's own shift, counted in arrow sizes.
        const float arrowX = dialog->getX() + dialog->getWidth() * speech->getDialogOffsetX() + p.arrowOffsetX * aw;
        const float arrowY = dialog->getY() + dialog->getHeight() * speech->getDialogOffsetY() + p.arrowOffsetY * ah;
        const bool left = &p == &Pos::TOP_LEFT || &p == &Pos::BOTTOM_LEFT;
        const bool lower = &p == &Pos::BOTTOM_LEFT || &p == &Pos::BOTTOM_RIGHT;
        // The outer corner: towards the target's side, below a bubble above it.
        const float cornerX = left ? arrowX : arrowX + aw;
        const float cornerY = lower ? arrowY : arrowY + ah;
        EXPECT_NEAR(cornerX, c.tx, 1.0f);
        EXPECT_NEAR(cornerY, c.ty, 1e-3);
        // The arrow's side must match the target's quarter: (150, 650) is left of 500 and above
        // 375, so it expects TOP_LEFT.
        EXPECT_EQ(left, c.tx < 500);
        EXPECT_EQ(lower, c.ty < 375);
        dialog->hide(false);
    }
}

}  // namespace test_speech_bubble
