// The product's scroll panes frame by frame: layout, overscroll and spring-back,
// flings, smooth scrolling, the bars (paging, knob drags, the secondary button,
// fading), the bordered and barred panes, and real pixels of a clipped pane.
#include "app/ui/scroll/ScrollPaneWithBars.h"
#include "app/ui/scroll/ScrollPaneWithBorders.h"
#include "app/ui/scroll/SpecialScrollPane.h"
#include "engine/scene2d/utils/ActorGestureListener.h"
#include "engine/ui/Image.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/ui_scroll/ui_scroll_test_support.h"

#include <cmath>
#include <vector>

namespace test_scroll_pane {

namespace {

using ruv::make;
using ruv::Ref;
using ruv::test::ColorActor;
using velmoria::ui::ScrollPaneWithBars;
using velmoria::ui::ScrollPaneWithBorders;
using velmoria::ui::SpecialScrollPane;

// One frame at 60 per second. Every frame count below is in these steps, so 60 frames are one
// second and 120 are two.
constexpr float kFrame = 1.0f / 60;

// Fixture for all pane tests. The pane stands at (10, 10) on the stage, so a pane-local coordinate
// such as a bar's x needs 10 added before it is used as a touch position.
class ScrollPaneTest : public velmoria::test::StageTest {
protected:
    // A pane of 40 x 30 at (10, 10) over a coloured widget of the given size.
    Ref<SpecialScrollPane> pane(float widgetWidth, float widgetHeight,
                                Ref<SpecialScrollPane::ScrollPaneStyle> style = nullptr) {
        content = make<ColorActor>();
        content->setSize(widgetWidth, widgetHeight);
        auto made = style ? make<SpecialScrollPane>(content, style) : make<SpecialScrollPane>(content);
        // Bounds come before validate(), which lays the pane out at this size. The pane is
        // returned already laid out, so a test that then changes bars or forced scrolling has to
        // call validate() again before it reads any sizes.
        made->setBounds(10, 10, 40, 30);
        stage->addActor(made);
        made->validate();
        return made;
    }

    // Bars 4 units thick, knobs of at least 6.
    static Ref<SpecialScrollPane::ScrollPaneStyle> barStyle() {
        auto style = make<SpecialScrollPane::ScrollPaneStyle>();
        // The thickness is the 4 in each size: height for the horizontal bar, width for the
        // vertical one. The 6 in the knob sizes is the least length along the bar, which matters
        // once the content is many times longer than the window.
        style->hScroll = velmoria::test::whiteDrawable(1, 4);
        style->hScrollKnob = velmoria::test::whiteDrawable(6, 4);
        style->vScroll = velmoria::test::whiteDrawable(4, 1);
        style->vScrollKnob = velmoria::test::whiteDrawable(4, 6);
        return style;
    }

    // The widget of the latest pane. The fixture holds its own reference, so a test can still look
    // at the widget after the pane has let go of it.
    Ref<ColorActor> content;
};

TEST_F(ScrollPaneTest, LayoutStretchesSmallWidgetsAndScrollsOnlyWhatIsLarger) {
    struct Case {
        float widgetWidth, widgetHeight;
        bool scrollX, scrollY;
        float maxX, maxY, width, height;
    };
    // The range is the widget's size after stretching, minus the window: 100 - 40 = 60 across and
    // 90 - 30 = 60 down. A side smaller than the window is stretched to it and so has a range of
    // 0.
    const Case cases[] = {
        {20, 10, false, false, 0, 0, 40, 30},     // stretched to the window both ways
        {40, 30, false, false, 0, 0, 40, 30},     // exactly the window: nothing to scroll
        {100, 10, true, false, 60, 0, 100, 30},   // wide only
        {20, 90, false, true, 0, 60, 40, 90},     // tall only
        {100, 90, true, true, 60, 60, 100, 90},   // both
    };
    for (const Case& c : cases) {
        auto p = pane(c.widgetWidth, c.widgetHeight);
        SCOPED_TRACE(testing::Message() << c.widgetWidth << " x " << c.widgetHeight);
        EXPECT_EQ(p->isScrollX(), c.scrollX);
        EXPECT_EQ(p->isScrollY(), c.scrollY);
        EXPECT_FLOAT_EQ(p->getMaxX(), c.maxX);
        EXPECT_FLOAT_EQ(p->getMaxY(), c.maxY);
        EXPECT_FLOAT_EQ(content->getWidth(), c.width);
        EXPECT_FLOAT_EQ(content->getHeight(), c.height);
        // With a range of 0 the percentage would be 0 / 0, so the first rows also check that it
        // comes out as 0 and not as NaN.
        EXPECT_FLOAT_EQ(p->getScrollPercentX(), 0);
        // Each round adds a new pane at the same place, so the old one has to leave the stage
        // first.
        p->remove();
    }
}

TEST_F(ScrollPaneTest, ForcedScrollingWithFixedBarsShrinksTheWindowAndFadingBothBarsShrinksTheRange) {
    auto forced = pane(20, 10, barStyle());
    // The 20 x 10 widget fits in the window, so it is only the forcing that makes X scroll and
    // brings up the horizontal bar. That bar then takes its 4 from the height: 30 - 4 = 26.
    forced->setForceScroll(true, false);
    forced->setFadeScrollBars(false);
    forced->validate();
    EXPECT_TRUE(forced->isScrollX());
    EXPECT_FLOAT_EQ(forced->getScrollHeight(), 26);  // the bar takes 4
    EXPECT_FLOAT_EQ(forced->getScrollBarHeight(), 4);
    forced->remove();

    // Fading bars over both directions: the window stays, the range loses a bar.
    auto both = pane(100, 90, barStyle());
    // Three widths are in play: the widget area keeps the full 40, the scroll width is 40 - 4 =
    // 36, and the range takes off the bar once more. 100 - 36 - 4 gives 60, the same range as for
    // a pane without bars.
    EXPECT_FLOAT_EQ(both->getWidgetAreaBounds().width, 40);
    EXPECT_FLOAT_EQ(both->getScrollWidth(), 36);
    EXPECT_FLOAT_EQ(both->getMaxX(), 100 - 36 - 4);
    EXPECT_FLOAT_EQ(both->getMaxY(), 90 - 26 - 4);
}

TEST_F(ScrollPaneTest, ConstructionAndChildRulesFailAsDocumented) {
    EXPECT_THROW(make<SpecialScrollPane>(nullptr, Ref<SpecialScrollPane::ScrollPaneStyle>()), ruv::ArgumentError);
    auto p = pane(100, 10);
    // A pane can't be its own widget. The other children go through setWidget() as well, which is
    // why addActor() is refused.
    EXPECT_THROW(p->setWidget(p), ruv::ArgumentError);
    EXPECT_THROW(p->addActor(make<ColorActor>()), ruv::UnsupportedOperationError);
    auto stranger = make<ColorActor>();
    // Only the current widget can be removed. A stranger yields false and changes nothing, while
    // removing the widget clears both links: the pane's widget and the widget's parent.
    EXPECT_FALSE(p->removeActor(stranger.get()));
    EXPECT_TRUE(p->removeActor(content.get()));
    EXPECT_EQ(p->getWidget(), nullptr);
    EXPECT_FALSE(content->hasParent());
}

TEST_F(ScrollPaneTest, DragPastTheLeftEdgeStopsAtFiftyAndSpringsBackToExactlyZero) {
    auto p = pane(200, 10);
    // The steps of 2 units below are larger than this tap square, so the moves count as a drag and
    // not as a tap.
    p->setFlickScrollTapSquareSize(1);
    // Drag the content 60 to the right: only 50 of it may show.
    ASSERT_TRUE(touchDown(15, 20));
    // Dragging right lowers the scroll position. The 60 units from 15 to 75 would give -60, but
    // the overscroll distance holds it at -50.
    for (float x = 17; x <= 75; x += 2) touchDragged(x, 20);
    EXPECT_TRUE(p->isPanning());
    EXPECT_FLOAT_EQ(p->getScrollX(), -50);
    touchUp(75, 20);
    EXPECT_FALSE(p->isPanning());

    // Each frame moves by 30 plus up to 170 more in proportion to the distance.
    float amount = p->getScrollX();
    int frames = 0;
    while (p->getScrollX() != 0 && frames < 600) {
        // The speed is 30 + 170 * distance / 50 per second. At -50 it is 200, so the first frame
        // moves 200 / 60 = 3.33 to about -46.67. Close to the edge it drops towards 30, or 0.5 a
        // frame, and by this formula the way back takes 33 frames.
        float expected = amount + (30 + 170 * -amount / 50) * kFrame;
        p->act(kFrame);
        frames++;
        // The last step would pass zero and is cut off there, so the formula holds only while its
        // result is still negative.
        if (expected < 0) {
            ASSERT_NEAR(p->getScrollX(), expected, 1e-3f) << "frame " << frames;
        }
        ASSERT_GT(p->getScrollX(), amount);
        amount = p->getScrollX();
    }
    EXPECT_EQ(p->getScrollX(), 0.0f);
    EXPECT_LT(frames, 60);
    // One more frame at rest shows that the pane neither drifts nor swings past the edge.
    p->act(kFrame);
    EXPECT_EQ(p->getScrollX(), 0.0f);
}

TEST_F(ScrollPaneTest, FlingsAboveOneHundredFiftyDecayLinearlyOverOneSecond) {
    struct Case {
        float velocity;
        bool flings;
    };
    // The limit itself does not count: a speed of exactly 150 is dropped in either direction, 151
    // flings.
    const Case cases[] = {{150, false}, {-150, false}, {151, true}, {400, true}, {-400, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity);
        auto p = pane(2000, 10);
        // Starting at 1000 of a range of 1960 leaves room on both sides, so no case reaches an
        // edge and mixes spring-back into the measured steps. updateVisualScroll() brings the
        // drawn position along at once.
        p->setScrollX(1000);
        p->updateVisualScroll();
        auto event = make<ruv::scene2d::InputEvent>();
        // The listener is called directly, so the speed is exact and does not depend on how
        // gestures are timed.
        p->getFlickScrollListener().fling(*event, c.velocity, 0, 0);
        EXPECT_EQ(p->isFlinging(), c.flings);
        if (!c.flings) {
            p->act(0.1f);
            EXPECT_FLOAT_EQ(p->getScrollX(), 1000);
            p->remove();
            continue;
        }
        // Steps of v * (remaining / 1 s) * dt: 10 frames of 0.1 s, falling by a tenth each.
        float before = p->getScrollX();
        // At 400 the steps are 40, 36, 32 and so on down to 4. A positive speed lowers the scroll
        // position, hence before minus now.
        for (int frame = 0; frame < 10; frame++) {
            p->act(0.1f);
            float step = before - p->getScrollX();
            EXPECT_NEAR(step, c.velocity * (1.0f - 0.1f * frame) * 0.1f, 0.01f) << "frame " << frame;
            before = p->getScrollX();
        }
        EXPECT_FALSE(p->isFlinging());
        EXPECT_EQ(p->getVelocityX(), 0.0f);
        // The ten factors 1.0, 0.9 ... 0.1 add up to 5.5, times 0.1 s gives 0.55 of the speed. For
        // 400 that is 220, so the pane ends at 780, and the extra frame below must leave it there.
        EXPECT_NEAR(p->getScrollX(), 1000 - c.velocity * 0.55f, 0.05f);
        p->act(0.1f);
        EXPECT_NEAR(p->getScrollX(), 1000 - c.velocity * 0.55f, 0.05f);
        p->remove();
    }
}

TEST_F(ScrollPaneTest, AFlingIntoTheEdgeStopsAtTheOverscrollDistance) {
    auto p = pane(200, 10);
    // In 0.1 s this speed covers 200, far past the edge. The position is held at -50 and the speed
    // is cleared, then the spring-back at 200 per second adds 20 in the same act(), which leaves
    // -30.
    p->fling(1, 2000, 0);  // towards the left edge
    p->act(0.1f);
    EXPECT_EQ(p->getVelocityX(), 0.0f);
    // Held at -50, then the same frame's spring-back at full speed.
    EXPECT_NEAR(p->getScrollX(), -50 + 200 * 0.1f, 1e-4f);
}

TEST_F(ScrollPaneTest, SmoothScrollingMovesAtLeastTwoHundredPerSecondAndNeverOvershoots) {
    struct Case {
        float target;
    };
    // The targets lie on both sides of the point where the two speeds meet, 200 / 7 or about 28.6
    // units away. 1 and 3 are closer than one 3.33 step and are reached in a single frame, while
    // 900 starts at 6300 per second and is still below the end at 960.
    const Case cases[] = {{1}, {3}, {50}, {400}, {900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        auto p = pane(1000, 10);
        // This sets the scroll position at once. Only the drawn position trails behind, and act()
        // moves it closer.
        p->setScrollX(c.target);
        float visual = p->getVisualScrollX();
        int frames = 0;
        // The loop ends on exact equality, so the last step has to land on the target itself and
        // not merely near it. The frame limit stops a glide that never arrives.
        while (visual != c.target && frames < 600) {
            p->act(kFrame);
            frames++;
            float now = p->getVisualScrollX();
            float remaining = c.target - visual;
            float step = std::max(200 * kFrame, remaining * 7 * kFrame);
            ASSERT_LE(now, c.target);
            ASSERT_NEAR(now, std::min(c.target, visual + step), 1e-3f) << "frame " << frames;
            visual = now;
        }
        EXPECT_EQ(visual, c.target);
        // Back down glides the same way.
        p->setScrollX(0);
        // The counter runs on from the first glide, so 1200 is the limit for both directions
        // together.
        while (p->getVisualScrollX() != 0 && frames < 1200) {
            float before = p->getVisualScrollX();
            p->act(kFrame);
            ASSERT_GE(p->getVisualScrollX(), 0);
            ASSERT_LT(p->getVisualScrollX(), before);
            frames++;
        }
        p->remove();
    }
    // Without smoothing the drawn position jumps.
    auto p = pane(1000, 10);
    p->setSmoothScrolling(false);
    p->setScrollX(700);
    p->act(kFrame);
    EXPECT_EQ(p->getVisualScrollX(), 700);
}

TEST_F(ScrollPaneTest, ScrollToCentresUpToTheEndAndLeavesAVisibleRectangleAlone) {
    auto p = pane(200, 10);
    // Centring asks for 190 + 5 - 20 = 175, which is past the end, so the range of 160 limits it.
    p->scrollTo(190, 0, 10, 10, true, false);
    EXPECT_FLOAT_EQ(p->getScrollX(), p->getMaxX());
    p->setScrollX(50);
    p->scrollTo(60, 0, 10, 10);  // inside the window 50..90
    EXPECT_FLOAT_EQ(p->getScrollX(), 50);
    // Without centring the pane moves as little as it can: the rectangle's right edge at 110 minus
    // the window's 40 gives 70. Going left, the rectangle's own x becomes the position.
    p->scrollTo(100, 0, 10, 10);  // right of it: just into view
    EXPECT_FLOAT_EQ(p->getScrollX(), 70);
    p->scrollTo(10, 0, 10, 10);  // left of it
    EXPECT_FLOAT_EQ(p->getScrollX(), 10);
    // Here there is room to centre: the middle at 105 minus half the window, 20, gives 85.
    p->scrollTo(100, 0, 10, 10, true, false);
    EXPECT_FLOAT_EQ(p->getScrollX(), 85);
}

TEST_F(ScrollPaneTest, BarTouchesPageGrabTheKnobAndIgnoreTheSecondaryButton) {
    auto p = pane(400, 10, barStyle());
    p->setFadeScrollBars(false);
    p->validate();
    // 180 is the middle of the 360 range, which leaves bar free on both sides of the knob and room
    // to page either way without meeting an end.
    p->setScrollX(180);
    p->updateVisualScroll();
    p->invalidate();
    p->validate();
    // These are references to the pane's own rectangles, not copies. After each validate() they
    // show the new layout, and the knob drag at the end relies on that.
    const auto& knob = p->getHKnobBounds();
    const auto& bar = p->getHScrollBounds();
    // The paging case touches half a unit inside the bar's left end, so the knob must not reach
    // that far.
    ASSERT_GT(knob.x, bar.x + 1);
    float barY = 10 + bar.y + bar.height / 2;

    struct Case {
        const char* what;
        float x;
        int32_t button;
        float expected;
        bool dragging;
    };
    float knobX = 10 + knob.x + knob.width / 2;
    float page = p->getScrollWidth();
    // The last row touches the same point as the first with another button, so only the button can
    // explain why nothing pages. Touching the knob starts a drag but does not move the position by
    // itself.
    const Case cases[] = {
        {"left of the knob", 10 + bar.x + 0.5f, 0, 180 - page, false},
        {"right of the knob", 10 + bar.x + bar.width - 0.5f, 0, 180 + page, false},
        {"on the knob", knobX, 0, 180, true},
        {"secondary button", 10 + bar.x + 0.5f, 1, 180, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->setScrollX(180);
        p->invalidate();
        p->validate();
        touchDown(c.x, barY, 0, c.button);
        EXPECT_FLOAT_EQ(p->getScrollX(), c.expected);
        EXPECT_EQ(p->isDragging(), c.dragging);
        touchUp(c.x, barY, 0, c.button);
        EXPECT_FALSE(p->isDragging());
    }

    // Dragging the knob by its free travel scrolls the whole range.
    p->setScrollX(0);
    p->updateVisualScroll();
    p->invalidate();
    p->validate();
    // One unit inside the knob's left edge, read after the layout at position 0, so the touch
    // grabs the knob and does not page.
    float start = 10 + knob.x + 1;
    touchDown(start, barY);
    ASSERT_TRUE(p->isDragging());
    // The touch moves by the bar's length minus the knob's. The knob keeps its offset to the
    // finger, so this takes it from one end to the other and the position from 0 to the maximum.
    touchDragged(start + (bar.width - knob.width), barY);
    EXPECT_FLOAT_EQ(p->getScrollX(), p->getMaxX());
    touchUp(start + (bar.width - knob.width), barY);
}

TEST_F(ScrollPaneTest, VerticalBarPagesDownBelowTheKnobAndUpAboveIt) {
    auto p = pane(10, 400, barStyle());
    p->setFadeScrollBars(false);
    p->validate();
    const auto& bar = p->getVScrollBounds();
    const auto& knob = p->getVKnobBounds();
    float page = p->getScrollHeight();
    float barX = 10 + bar.x + bar.width / 2;
    struct Case {
        const char* what;
        bool below;
        float expected;
    };
    // Stage y grows upwards while the scroll position counts from the widget's top. Touching below
    // the knob, at a smaller y, therefore adds a page and touching above it takes one away.
    for (const Case& c : {Case{"below the knob", true, 180 + page}, Case{"above the knob", false, 180 - page}}) {
        SCOPED_TRACE(c.what);
        p->setScrollY(180);
        p->invalidate();
        p->validate();
        // Both ends of the bar have to be free of the knob, or the touches near them would grab it
        // and not page.
        ASSERT_GT(knob.y, bar.y + 1);
        ASSERT_LT(knob.y + knob.height, bar.y + bar.height - 1);
        float y = 10 + (c.below ? bar.y + 1.0f : bar.y + bar.height - 1.5f);
        touchDown(barX, y);
        EXPECT_FLOAT_EQ(p->getScrollY(), c.expected);
        touchUp(barX, y);
    }
    // The knob at the top of the bar shows the widget's top; dragged to the bottom, its end.
    p->setScrollY(0);
    p->updateVisualScroll();
    p->invalidate();
    p->validate();
    EXPECT_FLOAT_EQ(knob.y + knob.height, bar.y + bar.height);
    float start = 10 + knob.y + 1;
    touchDown(barX, start);
    ASSERT_TRUE(p->isDragging());
    // Dragging towards the bottom lowers y, so the free travel is subtracted here, where the
    // horizontal bar adds it.
    touchDragged(barX, start - (bar.height - knob.height));
    EXPECT_FLOAT_EQ(p->getScrollY(), p->getMaxY());
    touchUp(barX, start - (bar.height - knob.height));
    EXPECT_FALSE(p->isDragging());
}

TEST_F(ScrollPaneTest, FullyFadedBarsLetTheTouchThroughToTheContent) {
    auto p = pane(400, 10, barStyle());
    p->setupFadeScrollBars(0.5f, 0.5f);
    p->setScrollX(180);
    p->resetFade();
    // Fade delay, then the fade itself.
    for (int i = 0; i < 70; i++) p->act(kFrame);
    ASSERT_EQ(p->getFadeAlpha(), 0.0f);
    const auto& bar = p->getHScrollBounds();
    // On a visible bar a touch at this end, left of the knob, would page. With the alpha at 0 the
    // position must stay at 180.
    touchDown(10 + bar.x + 0.5f, 10 + bar.y + 1);
    EXPECT_FLOAT_EQ(p->getScrollX(), 180);
    EXPECT_FALSE(p->isDragging());
    touchUp(10 + bar.x + 0.5f, 10 + bar.y + 1);
}

TEST_F(ScrollPaneTest, BarsAreHitWhateverThePaneIsTouchable) {
    auto p = pane(400, 10, barStyle());
    p->setTouchable(ruv::scene2d::Touchable::disabled);
    const auto& bar = p->getHScrollBounds();
    // The pane is disabled and the hit test asks for touchable actors only, yet a point on the bar
    // still finds the pane. A point outside its bounds finds nothing.
    EXPECT_EQ(p->hit(bar.x + 1, bar.y + 1, true), p.get());
    EXPECT_EQ(p->hit(-1, 5, true), nullptr);
}

TEST_F(ScrollPaneTest, DrawnWindowClipsTheWidgetAndShowsTheKnob) {
    // A red content with a green strip at its right end, a blue knob.
    auto group = make<ruv::scene2d::Group>();
    group->setSize(200, 20);
    auto red = make<ColorActor>();
    red->setBounds(0, 0, 200, 20);
    red->setColor(1, 0, 0, 1);
    auto green = make<ColorActor>();
    green->setBounds(180, 0, 20, 20);
    green->setColor(0, 1, 0, 1);
    group->addActor(red);
    group->addActor(green);
    auto style = barStyle();
    auto p = make<SpecialScrollPane>(group, style);
    p->setFadeScrollBars(false);
    // Without smoothing a single act() is enough for the drawn position to reach the end. With it
    // the pixels would be taken in mid-glide.
    p->setSmoothScrolling(false);
    p->setBounds(10, 10, 40, 30);
    stage->addActor(p);
    p->validate();
    p->setScrollX(p->getMaxX());
    stage->act(kFrame);

    clearScreen();
    stage->draw();
    // Green at the window's right end, red left of it, nothing outside the pane.
    EXPECT_EQ(pixelAt(45, 20), 0x00ff00ffu);
    EXPECT_EQ(pixelAt(15, 20), 0xff0000ffu);
    EXPECT_EQ(pixelAt(55, 20), 0x000000ffu);
    EXPECT_EQ(pixelAt(5, 20), 0x000000ffu);
    // The knob (8 wide) at the right end of the bar, drawn white; the bar is white too
    // but the window above it is not.
    EXPECT_EQ(pixelAt(46, 11), 0xffffffffu);
    EXPECT_EQ(pixelAt(46, 16), 0x00ff00ffu);
    // The fixed bar takes y 10 to 14 and the content starts above it. Its 20 units end at 34, so
    // this row is the first one that stays black.
    EXPECT_EQ(pixelAt(46, 34), 0x000000ffu);  // above the 20 high content
}

TEST_F(ScrollPaneTest, ProductBarsAreThreeUnitsOnMobileDevicesAndTenElsewhere) {
    struct Case {
        bool mobile;
        float size;
    };
    for (const Case& c : {Case{true, 3}, Case{false, 10}}) {
        // It is created ahead of the panes, whose bar sizes depend on it, and as a named local it
        // lasts until the end of the round.
        velmoria::test::DeviceKind kind(c.mobile);
        auto bordered = make<ScrollPaneWithBorders>(make<ColorActor>(), make<ruv::ui::Image>());
        const auto& style = bordered->getStyle();
        ASSERT_TRUE(style->hScroll && style->hScrollKnob);
        EXPECT_FLOAT_EQ(style->hScroll->getMinHeight(), c.size);
        EXPECT_FLOAT_EQ(style->hScrollKnob->getMinHeight(), c.size);
        // The bordered pane has drawables for the horizontal bar only. The vertical ones are left
        // empty, so they must not be dereferenced.
        EXPECT_FALSE(style->vScroll);
        EXPECT_FALSE(style->vScrollKnob);

        auto barred = make<ScrollPaneWithBars>(make<ColorActor>(), true, true);
        EXPECT_FLOAT_EQ(barred->getScrollSize(), c.size);
        EXPECT_FLOAT_EQ(barred->getStyle()->vScroll->getMinWidth(), c.size);
        EXPECT_FLOAT_EQ(barred->getStyle()->hScrollKnob->getMinHeight(), c.size);
        EXPECT_FALSE(barred->getFadeScrollBars());
    }
    // The first flag stands for the horizontal bar, the second for the vertical one. A bar that
    // was not asked for leaves its drawables empty.
    auto verticalOnly = make<ScrollPaneWithBars>(make<ColorActor>(), false, true);
    EXPECT_FALSE(verticalOnly->getStyle()->hScroll);
    EXPECT_FALSE(verticalOnly->getStyle()->hScrollKnob);
    EXPECT_TRUE(verticalOnly->getStyle()->vScrollKnob);
}

TEST_F(ScrollPaneTest, TheLeftBorderFollowsTheOverscrollAndRestsAgainstThePane) {
    auto left = make<ruv::ui::Image>();
    left->setSize(8, 5);
    auto right = make<ruv::ui::Image>();
    right->setSize(6, 5);
    content = make<ColorActor>();
    content->setSize(200, 30);
    auto p = make<ScrollPaneWithBorders>(content, left, right);
    EXPECT_FALSE(p->isSingleBorder());
    p->setBounds(10, 10, 40, 30);
    stage->addActor(p);
    p->validate();

    // Never scrolled: both hidden.
    p->act(kFrame);
    EXPECT_FALSE(left->isVisible());
    EXPECT_FALSE(right->isVisible());

    // Pull 30 past the left end: the border comes 30 into the pane with the content.
    p->scrollX(-30);
    p->act(kFrame);
    ASSERT_TRUE(left->isVisible());
    // Read after act(), because that frame has already moved the position. The border's right edge
    // follows the content's left edge: at -30 its x would be 10 - 8 + 30 = 32. Its y and height
    // are taken from the pane, so the 5 becomes 30.
    float v = p->getVisualScrollX();
    EXPECT_FLOAT_EQ(left->getX(), std::floor(10 - 8 - v));
    EXPECT_FLOAT_EQ(left->getY(), 10);
    EXPECT_FLOAT_EQ(left->getHeight(), 30);
    EXPECT_FALSE(right->isVisible());
    for (int i = 0; i < 120; i++) p->act(kFrame);
    EXPECT_EQ(p->getScrollX(), 0.0f);
    EXPECT_FLOAT_EQ(left->getX(), 2);  // just outside the pane's left edge

    // In the middle both go; at the right end the right one appears just outside.
    p->setScrollX(80);
    // A second is ample for the glide to end: at the speeds of the smooth scrolling test, 80 units
    // take fewer than 20 frames.
    for (int i = 0; i < 60; i++) p->act(kFrame);
    EXPECT_FALSE(left->isVisible());
    EXPECT_FALSE(right->isVisible());
    p->setScrollX(p->getMaxX());
    for (int i = 0; i < 60; i++) p->act(kFrame);
    ASSERT_TRUE(right->isVisible());
    // The pane's right edge, 10 + 40. The right border starts there, while the left one ends at
    // the pane's left edge.
    EXPECT_FLOAT_EQ(right->getX(), 50);
}

TEST_F(ScrollPaneTest, BordersAreDrawnOutsideThePaneAndFollowTheContentIn) {
    // The borders of the other tests have no drawable and show nothing. This one gets a white
    // texture, which the colour tints green so that it can be found in the pixels.
    auto border = make<ruv::ui::Image>(make<ruv::g2d::TextureRegion>(ruv::test::whiteTexture()));
    border->setSize(10, 5);
    border->setColor(0, 1, 0, 1);
    content = make<ColorActor>();
    content->setSize(300, 50);
    content->setColor(1, 0, 0, 1);
    auto p = make<ScrollPaneWithBorders>(content, border, nullptr);
    p->setBounds(100, 100, 100, 50);
    stage->addActor(p);
    p->validate();
    p->setSmoothScrolling(false);

    // Pulled 30 past the left end: the border stands 20 inside the pane.
    p->scrollX(-30);
    // An act() of zero seconds places the border without any spring-back. The border then covers x
    // 120 to 130 and the content starts at 130, which is what the two pixels check.
    p->act(0);
    clearScreen();
    stage->draw();
    EXPECT_EQ(pixelAt(125, 120), 0x00ff00ffu);
    EXPECT_EQ(pixelAt(135, 120), 0xff0000ffu);

    // At rest it stands just left of the pane, drawn although outside the window.
    for (int i = 0; i < 120; i++) p->act(kFrame);
    clearScreen();
    stage->draw();
    // At rest the border covers x 90 to 100. The pixel at 95 shows that it is not clipped to the
    // pane's window, while the content still is.
    EXPECT_EQ(pixelAt(95, 120), 0x00ff00ffu);
    EXPECT_EQ(pixelAt(85, 120), 0x000000ffu);
    EXPECT_EQ(pixelAt(105, 120), 0xff0000ffu);
}

TEST_F(ScrollPaneTest, ASingleBorderServesAtBothEnds) {
    auto border = make<ruv::ui::Image>();
    border->setSize(8, 5);
    content = make<ColorActor>();
    content->setSize(200, 30);
    // Without a third argument the same actor serves as left and right border, and the pane moves
    // it to whichever end is showing: x 50 at the right end, 10 - 8 = 2 at the left.
    auto p = make<ScrollPaneWithBorders>(content, border);
    EXPECT_TRUE(p->isSingleBorder());
    EXPECT_EQ(p->getRightBorder(), p->getLeftBorder());
    p->setBounds(10, 10, 40, 30);
    stage->addActor(p);
    p->validate();
    p->setScrollX(p->getMaxX());
    for (int i = 0; i < 60; i++) p->act(kFrame);
    EXPECT_TRUE(border->isVisible());
    EXPECT_FLOAT_EQ(border->getX(), 50);
    p->setScrollX(0);
    for (int i = 0; i < 60; i++) p->act(kFrame);
    EXPECT_TRUE(border->isVisible());
    EXPECT_FLOAT_EQ(border->getX(), 2);
}

}  // namespace

}  // namespace test_scroll_pane
