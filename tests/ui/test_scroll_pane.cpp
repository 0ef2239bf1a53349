// The scroll pane: layout of window and bars, drags through a stage that take the
// touch from a button inside, flings, overscroll and spring-back, the wheel, bar
// taps and knob drags, fading bars (drawn and read back), smooth glides and
// scrollTo.
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/utils/ActorGestureListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Container.h"
#include "engine/ui/List.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/Table.h"
#include "engine/ui/Widget.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/ui/buttons_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace test_scroll_pane {

using namespace ruv;
using namespace ruv::ui;
using graphics::Color;
using scene2d::Actor;
using test::fill;

namespace {

class Content : public Widget {
public:
    Content(float prefWidth, float prefHeight) : prefWidth(prefWidth), prefHeight(prefHeight) {}
    float getPrefWidth() override { return prefWidth; }
    float getPrefHeight() override { return prefHeight; }
    float prefWidth, prefHeight;
};

// Bars 4 thick; knobs at least 6 long. Pane 40 x 40 at the stage origin.
class ScrollPaneTest : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        style = make<ScrollPane::ScrollPaneStyle>(nullptr, fill(Color::BLUE, 4, 4), fill(Color::RED, 6, 4),
                                                  fill(Color::BLUE, 4, 4), fill(Color::GREEN, 4, 6));
    }
    Ref<ScrollPane> pane(const Ref<Actor>& widget) {
        auto p = make<ScrollPane>(widget, style);
        p->setBounds(0, 0, 40, 40);
        stage->addActor(p);
        p->validate();
        return p;
    }
    Ref<ScrollPane::ScrollPaneStyle> style;
};

TEST_F(ScrollPaneTest, LayoutDecidesBarsWindowAndLimits) {
    auto content = make<Content>(100, 200);
    auto p = pane(content);
    EXPECT_TRUE(p->isScrollX());
    EXPECT_TRUE(p->isScrollY());
    const math::Rectangle& area = p->getWidgetArea();
    EXPECT_EQ(area.x, 0);
    EXPECT_EQ(area.y, 4);
    EXPECT_EQ(area.width, 36);
    EXPECT_EQ(area.height, 36);
    EXPECT_EQ(p->getMaxX(), 64);
    EXPECT_EQ(p->getMaxY(), 164);
    EXPECT_EQ(content->getWidth(), 100);
    EXPECT_EQ(content->getY(), 4 - 164);  // top edge at the window's top
    EXPECT_EQ(p->getVKnobBounds().height, 6);  // 36 * 36 / 200 = 6.48, truncated
    EXPECT_EQ(p->getVKnobBounds().y, 4 + 36 - 6);  // top of the track
    EXPECT_EQ(p->getHKnobBounds().width, 12);      // 36 * 36 / 100 = 12.96
    EXPECT_EQ(p->getScrollBarWidth(), 4);
    EXPECT_TRUE(p->isTopEdge());
    EXPECT_FALSE(p->isBottomEdge());

    struct Case {
        float contentW, contentH;
        bool scrollX, scrollY;
    };
    const Case cases[] = {
        {30, 30, false, false},
        {38, 100, true, true},  // the vertical bar narrows the window below 38
        {100, 38, true, true},  // the horizontal bar lowers it below 38
        {38, 38, false, false},
    };
    for (const Case& c : cases) {
        content->prefWidth = c.contentW;
        content->prefHeight = c.contentH;
        p->invalidate();
        p->validate();
        EXPECT_EQ(p->isScrollX(), c.scrollX) << c.contentW << "x" << c.contentH;
        EXPECT_EQ(p->isScrollY(), c.scrollY) << c.contentW << "x" << c.contentH;
    }
    // Fitting content: no limits, all edges, stretched to the window.
    EXPECT_EQ(p->getMaxX(), 0);
    EXPECT_EQ(p->getScrollPercentY(), 0);
    EXPECT_TRUE(p->isLeftEdge() && p->isRightEdge() && p->isTopEdge() && p->isBottomEdge());
    EXPECT_EQ(content->getWidth(), 40);

    content->prefWidth = 30;
    content->prefHeight = 30;
    p->setForceScroll(true, false);
    p->invalidate();
    p->validate();
    EXPECT_TRUE(p->isScrollX());
    EXPECT_EQ(p->getMaxX(), 0);

    content->prefWidth = 300;
    p->setForceScroll(false, false);
    p->setScrollingDisabled(true, false);
    p->validate();
    EXPECT_FALSE(p->isScrollX());
    EXPECT_EQ(content->getWidth(), 40);
}

TEST_F(ScrollPaneTest, DragScrollsAndTakesTheTouchFromAButtonInside) {
    auto table = make<Table>();
    auto button = make<Button>(make<Button::ButtonStyle>());
    button->setSize(30, 30);
    table->add(button).size(30, 30).row();
    table->add(make<Content>(30, 170));
    auto p = pane(table);
    p->setFlickScrollTapSquareSize(2);
    ASSERT_TRUE(p->isScrollY());

    // A tap clicks the button.
    touchDown(15, 30);
    touchUp(15, 30);
    EXPECT_TRUE(button->isChecked());

    // A drag moves the content with the finger and the button does not click.
    touchDown(15, 30);
    touchDragged(15, 33);
    touchDragged(15, 40);
    EXPECT_EQ(p->getScrollY(), 10);
    EXPECT_TRUE(p->isPanning());
    touchUp(15, 40);
    EXPECT_TRUE(button->isChecked());
    EXPECT_FALSE(p->isPanning());

    // Dragged down past the top: pulled by at most the overscroll distance.
    touchDown(15, 35);
    touchDragged(15, 0);
    touchDragged(15, -60);
    EXPECT_EQ(p->getScrollY(), -50);
    // While panning nothing springs back.
    p->act(0.1f);
    EXPECT_EQ(p->getScrollY(), -50);
    touchUp(15, -60);
}

TEST_F(ScrollPaneTest, OverscrollSpringsBackAndLandsOnTheLimit) {
    auto p = pane(make<Content>(40, 200));
    p->scrollY(-50);
    // 30 + 170 * 50 / 50 = 200 pixels per second at the full distance.
    p->act(0.1f);
    EXPECT_FLOAT_EQ(p->getScrollY(), -30);
    int frames = 0;
    while (p->getScrollY() != 0 && frames < 100) {
        p->act(0.05f);
        frames++;
    }
    EXPECT_EQ(p->getScrollY(), 0);
    EXPECT_GT(frames, 1);

    p->scrollY(p->getMaxY() + 20);
    p->act(0.1f);
    EXPECT_FLOAT_EQ(p->getScrollY(), p->getMaxY() + 20 - (30 + 170 * 20 / 50.0f) * 0.1f);
    for (int i = 0; i < 100 && p->getScrollY() != p->getMaxY(); i++) p->act(0.05f);
    EXPECT_EQ(p->getScrollY(), p->getMaxY());

    // Layout removes overscroll at once.
    p->scrollY(-20);
    p->invalidate();
    p->validate();
    EXPECT_EQ(p->getScrollY(), 0);
}

TEST_F(ScrollPaneTest, FlingDecaysAndObeysItsThreshold) {
    auto p = pane(make<Content>(40, 400));
    p->fling(1, 0, -100);  // content moving down the list
    EXPECT_TRUE(p->isFlinging());
    p->act(0.5f);
    EXPECT_FLOAT_EQ(p->getScrollY(), 50);  // full speed for the first half second
    p->act(0.25f);
    EXPECT_FLOAT_EQ(p->getScrollY(), 62.5f);  // then at half speed
    p->act(0.25f);
    EXPECT_FALSE(p->isFlinging());
    EXPECT_EQ(p->getVelocityY(), 0);

    // The flick listener: 150 per second is ignored, the vertical velocity is negated.
    auto listener = p->getFlickScrollListener();
    auto event = make<scene2d::InputEvent>();
    listener->fling(*event, 0, 150, 0);
    EXPECT_FALSE(p->isFlinging());
    listener->fling(*event, 0, 151, 0);
    EXPECT_TRUE(p->isFlinging());
    EXPECT_EQ(p->getVelocityY(), -151);
    EXPECT_EQ(p->getVelocityX(), 0);  // no horizontal scrolling
}

TEST_F(ScrollPaneTest, WheelStepsOnTheScrollingAxis) {
    auto p = pane(make<Content>(36, 400));
    ASSERT_FALSE(p->isScrollX());
    stage->setScrollFocus(p.get());
    // min(40, max(40 * 0.9, 360 * 0.1) / 4) = 9 per step.
    EXPECT_EQ(p->getMouseWheelY(), 9);
    stage->scrolled(0, 2);
    EXPECT_EQ(p->getScrollY(), 18);
    stage->scrolled(1, 0);  // a horizontal wheel drives the only scrolling axis
    EXPECT_EQ(p->getScrollY(), 27);
    EXPECT_EQ(p->getFadeAlpha(), 1);
}

TEST_F(ScrollPaneTest, BarTapsPageAndKnobDragsScroll) {
    auto p = pane(make<Content>(36, 400));
    const math::Rectangle& knob = p->getVKnobBounds();
    const float trackX = p->getVScrollBounds().x + 2;
    // Invisible bars ignore touches.
    touchDown(trackX, 5);
    touchUp(trackX, 5);
    EXPECT_EQ(p->getScrollY(), 0);

    p->setScrollbarsVisible(true);
    touchDown(trackX, 5);  // below the knob: one window down
    touchUp(trackX, 5);
    EXPECT_EQ(p->getScrollY(), 40);
    EXPECT_FALSE(p->isDragging());

    p->setScrollY(0);
    p->updateVisualScroll();
    p->invalidate();
    p->validate();
    const float knobY = knob.y + knob.height / 2;
    const float travel = p->getVScrollBounds().height - knob.height;
    touchDown(trackX, knobY);
    EXPECT_TRUE(p->isDragging());
    touchDown(trackX, knobY, 1);  // a second pointer cannot take the knob over
    touchDragged(trackX, knobY - 20, 1);
    EXPECT_EQ(p->getScrollY(), 0);
    touchUp(trackX, knobY - 20, 1);
    touchDragged(trackX, knobY - 10);
    EXPECT_FLOAT_EQ(p->getScrollPercentY(), 10 / travel);
    EXPECT_EQ(stage->hit(trackX, knobY - 10, true), p.get());  // the track stays the pane's
    touchUp(trackX, knobY - 10);
    EXPECT_FALSE(p->isDragging());
}

TEST_F(ScrollPaneTest, BarsShowThenFade) {
    auto p = pane(make<Content>(40, 400));
    auto knobDrawn = [&] {
        clearScreen();
        stage->draw();
        return pixelAt(38, 37);
    };
    EXPECT_EQ(knobDrawn(), 0x000000ffu);  // a new pane shows no bars
    p->setScrollbarsVisible(true);
    EXPECT_EQ(knobDrawn(), 0x00ff00ffu);
    p->act(0.5f);
    EXPECT_EQ(p->getFadeAlpha(), 1);  // the delay first
    p->act(0.6f);
    EXPECT_FLOAT_EQ(p->getFadeAlpha(), 0.4f);
    p->act(0.5f);
    EXPECT_EQ(p->getFadeAlpha(), 0);
    EXPECT_EQ(knobDrawn(), 0x000000ffu);

    p->setFadeScrollBars(false);  // always shown
    EXPECT_EQ(knobDrawn(), 0x00ff00ffu);
}

TEST_F(ScrollPaneTest, SmoothScrollingGlidesUnlessUpdated) {
    auto p = pane(make<Content>(40, 400));
    p->setScrollY(100);
    p->act(0.1f);
    EXPECT_FLOAT_EQ(p->getVisualScrollY(), 70);  // max(200, 7 * 100) per second
    p->act(0.1f);
    EXPECT_FLOAT_EQ(p->getVisualScrollY(), 91);  // max(200, 7 * 30)
    p->setScrollY(300);
    p->updateVisualScroll();
    EXPECT_EQ(p->getVisualScrollY(), 300);
    p->setSmoothScrolling(false);
    p->setScrollY(0);
    p->act(0.01f);
    EXPECT_EQ(p->getVisualScrollY(), 0);
}

TEST_F(ScrollPaneTest, ScrollToShowsTheRectangle) {
    auto p = pane(make<Content>(400, 400));  // window 36 x 36, limits 364
    struct Case {
        float x, y, w, h;
        bool centerH, centerV;
        float scrollX, scrollY;
    };
    const Case cases[] = {
        // Window bottom (in the widget) is maxY - scrollY: a rectangle below the window
        // comes up to its bottom edge; one taller than the window gets its y at the
        // window's bottom.
        {100, 300, 10, 10, false, false, 74, 64},
        {100, 300, 100, 100, false, false, 100, 64},  // wider: the left edge wins
        {100, 0, 10, 10, false, false, 74, 364},
        {100, 200, 10, 10, true, true, 87, 177},       // centred
        {-50, 1000, 10, 10, false, false, 0, 0},       // clamped
    };
    for (const Case& c : cases) {
        p->scrollX(0);
        p->scrollY(0);
        p->scrollTo(c.x, c.y, c.w, c.h, c.centerH, c.centerV);
        EXPECT_FLOAT_EQ(p->getScrollX(), c.scrollX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p->getScrollY(), c.scrollY) << c.x << "," << c.y;
    }
}

TEST_F(ScrollPaneTest, WidgetSlotAndErrors) {
    auto content = make<Content>(10, 10);
    auto p = pane(content);
    try {
        p->setActor(p);
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.getMessage(), u"widget cannot be the ScrollPane.");
    }
    EXPECT_EQ(p->getActor(), content.get());
    EXPECT_THROW(p->addActor(make<Actor>()), UnsupportedOperationError);
    EXPECT_THROW(p->addActorAfter(content.get(), make<Actor>()), UnsupportedOperationError);
    EXPECT_THROW(p->removeActor(nullptr), ArgumentError);
    EXPECT_THROW(make<ScrollPane>(content, Ref<ScrollPane::ScrollPaneStyle>()), ArgumentError);
    EXPECT_FALSE(p->removeActor(make<Actor>().get()));
    EXPECT_TRUE(p->removeActor(content.get()));
    EXPECT_EQ(p->getActor(), nullptr);
    EXPECT_EQ(content->getParent(), nullptr);
    clearScreen();
    stage->draw();  // nothing to draw, nothing fails

    // A table inside culls to the window, and forgets the area once it leaves.
    auto table = make<Table>();
    p->setActor(table);
    p->validate();
    ASSERT_NE(table->getCullingArea(), nullptr);
    p->setActor(nullptr);
    EXPECT_EQ(table->getCullingArea(), nullptr);
}

// Content that culls keeps its own copy of the window: it may outlive the pane, and
// drawing it after that reads nothing of the pane.
TEST_F(ScrollPaneTest, CulledContentOutlivesItsPane) {
    auto font = test::tinyFont();
    auto listStyle = make<ListStyle>(font, Color::WHITE, Color::WHITE, fill(Color::RED));
    auto list = make<List<String>>(listStyle);
    list->setItems({String(u"a"), String(u"b"), String(u"c"), String(u"d"), String(u"e"), String(u"f"),
                    String(u"g"), String(u"h"), String(u"i"), String(u"j"), String(u"k"), String(u"l")});
    {
        auto p = pane(list);
        stage->draw();
        ASSERT_NE(list->getCullingArea(), nullptr);
        EXPECT_EQ(list->getCullingArea()->height, p->getWidgetArea().height);
        p->remove();  // the pane goes with the list still inside
    }
    EXPECT_EQ(list->getParent(), nullptr);
    stage->addActor(list);
    stage->draw();

    // A filling container hands the window on to its child; the child leaves the
    // container, and then the pane goes.
    auto table = make<Table>();
    table->add(make<Content>(10, 300));
    auto container = make<Container<>>(table);
    container->fill();
    {
        auto p = pane(container);
        stage->draw();
        ASSERT_NE(table->getCullingArea(), nullptr);
        container->setActor(nullptr);
        p->remove();
    }
    stage->addActor(table);
    table->setBounds(0, 0, 40, 40);
    stage->draw();
    font->dispose();
}

}  // namespace

}  // namespace test_scroll_pane
