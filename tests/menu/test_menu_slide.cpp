// The slide-out panel: sizes and positions, the finger drag in stage units (a stage
// scaled by two moves the panel as far as the finger), release gravity, clamping,
// voided taps, the switch, the pause and open/close events with their numbers, and a
// drag that a second finger or a resize interrupts.
#include "tests/menu/menu_test_support.h"

#include "engine/scene2d/actions/Actions.h"
#include "tests/support/AllocCounter.h"

#include <algorithm>
#include <cmath>

namespace velmoria::menu_test::test_menu_slide {
namespace {

using menu::AbstractMenu;
using menu::MenuControlType;

struct DragFixture {
    float scale;
    Ref<ruv::scene2d::Stage> stage;
    Ref<PlainMenu> menu;
    float screenH;

    explicit DragFixture(float scale, const MenuControlType& type = MenuControlType::MANUAL)
        : scale(scale), stage(scaledStage(scale)) {
        MenuLookFixture::get().install();
        float h = stage->getViewport()->getWorldHeight();
        menu = make<PlainMenu>(400.0f, h, type, true);
        stage->addActor(menu);
        menu->initMenuItems();
        menu->closeMenu(false, true);
        screenH = static_cast<float>(ruv::backend::Ruv::graphics->getHeight());
    }
    ~DragFixture() { stage->dispose(); }
    int32_t sx(float stageX) const { return static_cast<int32_t>(std::lround(stageX * scale)); }
    int32_t sy() const { return static_cast<int32_t>(screenH / 2); }
    // A stage x inside the drag strip of the closed panel, on screen.
    float stripX() const {
        float left = menu->getX() + menu->getWidth() - menu->getBorderWidth();
        return std::max(left, 0.0f) + 1.0f;
    }
    // Presses at stage x, moves the finger by `travel` stage units in steps of `step`,
    // and lifts it unless told otherwise.
    void drag(float fromX, float travel, float step, bool release = true) {
        int32_t x = sx(fromX);
        stage->touchDown(x, sy(), 0, 0);
        int32_t target = sx(fromX + travel);
        int32_t s = std::max(1, static_cast<int32_t>(std::lround(step * scale)));
        while (x != target) {
            x = target > x ? std::min(target, x + s) : std::max(target, x - s);
            stage->touchDragged(x, sy(), 0);
        }
        if (release) stage->touchUp(x, sy(), 0, 0);
    }
    void settle(float seconds = 1.0f) {
        for (float t = 0; t < seconds; t += 1.0f / 60) stage->act(1.0f / 60);
    }
};

TEST(MenuSlideTest, SizesAndPositions) {
    MenuLookFixture::get().install();
    struct Case {
        float askedWidth, width;
    } cases[] = {{200, 400}, {400, 400}, {700, 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.askedWidth);
        auto m = make<PlainMenu>(c.askedWidth, 300.0f, MenuControlType::MANUAL, true);
        m->initMenuItems();
        EXPECT_EQ(m->getWidth(), c.width);
        // Body 300 and border 30 scaled to the width; the border at most 65.
        float border = std::min(65.0f, 30.0f * c.width / 330.0f);
        EXPECT_NEAR(m->getBorderWidth(), border, 1e-3);
        EXPECT_TRUE(m->isMenuHidden());
        EXPECT_LE(m->getX() + m->getWidth(), 0.0f);  // nothing on screen
        m->closeMenu(false, true);
        EXPECT_TRUE(m->isMenuClose());
        EXPECT_NEAR(m->getX() + m->getWidth(), 0.8f * border, 1e-3);  // 80 % of the strip shows
        EXPECT_NEAR(m->getGravityPositionX(), m->getClosePositionX() / 2, 1e-3);
        EXPECT_NEAR(m->getMenuOpenPercentage(), 0.0f, 1e-6);
        m->openMenu(false, false);
        EXPECT_TRUE(m->isMenuOpen());
        EXPECT_NEAR(m->getMenuOpenPercentage(), 1.0f, 1e-6);
        m->hideMenu(false);
        EXPECT_LT(m->getMenuOpenPercentage(), 0.0f);
    }
}

// The fault this guards: travel measured in screen pixels made the panel run twice as
// far as the finger on a stage scaled by two.
TEST(MenuSlideTest, PanelFollowsTheFingerInStageUnits) {
    for (float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        DragFixture f(scale);
        const float start = f.menu->getX();
        const float from = f.stripX();
        f.drag(from, 100, 4, false);
        EXPECT_NEAR(f.menu->getX(), start + 100, 1.0f);
        EXPECT_FALSE(f.menu->isDisableControl());  // steps of 4 keep the tap
        f.stage->touchUp(f.sx(from + 100), f.sy(), 0, 0);
    }
}

TEST(MenuSlideTest, ReleaseSettlesByGravityAndDragIsClamped) {
    struct Case {
        const char* what;
        float offsetFromGravity;  // where the panel is released, relative to gravity
        bool open;
    } cases[] = {
        {"just right of the midpoint opens", 3, true},
        {"just left of the midpoint closes", -3, false},
        {"far past open is held at open", 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DragFixture f(2);
        float travel = f.menu->getGravityPositionX() + c.offsetFromGravity - f.menu->getX();
        f.drag(f.stripX(), travel, 4, false);
        EXPECT_LE(f.menu->getX(), 0.0f);  // never right of open
        f.stage->touchUp(f.sx(f.stripX() + travel), f.sy(), 0, 0);
        f.settle();
        EXPECT_EQ(f.menu->isMenuOpen(), c.open);
        EXPECT_EQ(f.menu->isMenuClose(), !c.open);
    }
    DragFixture f(2);
    f.menu->openMenu(false, false);
    f.drag(20, -1000, 4, false);
    EXPECT_EQ(f.menu->getX(), f.menu->getClosePositionX());  // never left of closed
}

// A second finger on the panel while the first drags it moves nothing and settles
// nothing when it lifts; the first finger still carries the panel and its release
// settles it.
TEST(MenuSlideTest, ASecondFingerNeitherMovesNorSettlesThePanel) {
    DragFixture f(2);
    const float start = f.menu->getX();
    const float from = f.stripX();
    f.drag(from, 60, 4, false);
    ASSERT_NEAR(f.menu->getX(), start + 60, 1.0f);
    const float second = f.stripX();  // on the panel's strip, where it is now
    f.stage->touchDown(f.sx(second), f.sy(), 1, 0);
    for (int i = 1; i <= 20; ++i) f.stage->touchDragged(f.sx(second + 8.0f * i), f.sy(), 1);
    EXPECT_NEAR(f.menu->getX(), start + 60, 1.0f) << "the second finger moved the panel";
    f.stage->touchUp(f.sx(second + 160), f.sy(), 1, 0);
    f.settle();
    EXPECT_NEAR(f.menu->getX(), start + 60, 1.0f) << "its release settled the panel";
    // The first finger goes on from where it is.
    int32_t x = f.sx(from + 60);
    const int32_t target = f.sx(from + 60 + (f.menu->getGravityPositionX() + 3 - f.menu->getX()));
    while (x < target) f.stage->touchDragged(x = std::min(target, x + 8), f.sy(), 0);
    f.stage->touchUp(x, f.sy(), 0, 0);
    f.settle();
    EXPECT_TRUE(f.menu->isMenuOpen()) << "released past the midpoint";
}

// A resize in the middle of a drag (the viewport laid out again): the panel still follows
// the finger in stage units and settles on release.
TEST(MenuSlideTest, AResizeDuringADragKeepsThePanelOnTheFinger) {
    DragFixture f(2);
    const float start = f.menu->getX();
    const float from = f.stripX();
    f.drag(from, 40, 4, false);
    auto* g = ruv::backend::Ruv::graphics;
    f.stage->getViewport()->update(g->getWidth(), g->getHeight(), true);
    int32_t x = f.sx(from + 40);
    const int32_t target = f.sx(from + 100);
    while (x < target) f.stage->touchDragged(x = std::min(target, x + 8), f.sy(), 0);
    EXPECT_NEAR(f.menu->getX(), start + 100, 1.5f);
    f.stage->touchUp(x, f.sy(), 0, 0);
    f.settle();
    EXPECT_TRUE(f.menu->isMenuOpen() || f.menu->isMenuClose()) << "settled";
}

TEST(MenuSlideTest, OneLongStepVoidsTheTapAndTheSwitchToggles) {
    {
        DragFixture f(2);
        f.drag(f.stripX(), 20, 20, false);
        EXPECT_TRUE(f.menu->isDisableControl());
    }
    DragFixture f(0.1f);  // a wide stage: the switch stays on it while the panel moves
    auto* sw = f.menu->getSwitch();
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->getName(), String(AbstractMenu::OPEN_CLOSE_MENU_BUTTON_NAME));
    auto tapSwitch = [&] {
        ruv::math::Vector2 p(sw->getWidth() / 2, sw->getHeight() / 2);
        sw->localToStageCoordinates(p);
        p.x = std::max(p.x, 1.0f);
        const auto y = static_cast<int32_t>(f.screenH - p.y * f.scale);
        f.stage->touchDown(f.sx(p.x), y, 0, 0);
        f.stage->touchUp(f.sx(p.x), y, 0, 0);
    };
    MenuLookFixture::get().takeSounds();
    tapSwitch();
    EXPECT_TRUE(f.menu->isOpening());
    f.settle(0.02f);
    tapSwitch();  // while opening: closes
    EXPECT_TRUE(f.menu->isClosing());
    f.settle();
    EXPECT_TRUE(f.menu->isMenuClose());
    auto sounds = MenuLookFixture::get().takeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "sfx/button_clicked.mp3"), 2);
}

TEST(MenuSlideTest, PauseAndOpenEventsOncePerChangeAndNumbered) {
    auto pauses = test::EventRecorder<menu::MenuPauseEvent>::start();
    auto opens = test::EventRecorder<menu::MenuEvent>::start();
    auto& host = test::ScreenHost::get();
    DragFixture f(1);
    host.settle(5);
    pauses->clear();
    opens->clear();
    f.menu->openMenu(true, false);
    f.settle();
    EXPECT_TRUE(f.menu->isMenuOpen());
    f.menu->closeMenu(true, false);
    f.settle();
    EXPECT_TRUE(pauses->waitForCount(host.harness(), 2, 300));
    EXPECT_TRUE(opens->waitForCount(host.harness(), 2, 300));
    host.settle(5);
    auto byNumber = [](auto events) {
        std::sort(events.begin(), events.end(), [](auto& a, auto& b) { return a->getNumber() < b->getNumber(); });
        return events;
    };
    auto p = byNumber(pauses->events());
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[0]->isPause);
    EXPECT_FALSE(p[1]->isPause);
    auto o = byNumber(opens->events());
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0]->getMenuEventType(), menu::MenuEvent::MenuEventType::Open);
    EXPECT_EQ(o[1]->getMenuEventType(), menu::MenuEvent::MenuEventType::Close);
    EXPECT_EQ(o[0]->getTargetMenu(), &ruv::Class::of<PlainMenu>());
    EXPECT_GT(p[0]->getNumber(), 0);
    pauses->stop();
    opens->stop();
}

TEST(MenuSlideTest, MoveSoundsOncePerDirection) {
    DragFixture f(1);
    f.settle();
    MenuLookFixture::get().takeSounds();
    auto drawFrame = [&] { f.stage->draw(); };
    // Open by small drags: one open sound however many thresholds are passed.
    const float from = f.stripX();
    f.stage->touchDown(f.sx(from), f.sy(), 0, 0);
    float x = from;
    for (int i = 0; i < 80; ++i) {
        x += 4;
        f.stage->touchDragged(f.sx(x), f.sy(), 0);
        drawFrame();
    }
    for (int i = 0; i < 80; ++i) {
        x -= 4;
        f.stage->touchDragged(f.sx(x), f.sy(), 0);
        drawFrame();
    }
    auto sounds = MenuLookFixture::get().takeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "mainmenu/mainmenu_open.mp3"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "mainmenu/mainmenu_close.mp3"), 1);
}

// A panel at rest, closed or open, with its bottom bar (language box and mute button),
// is acted and drawn every frame without a heap allocation once warmed up.
TEST(MenuSlideTest, SteadyFramesAllocateNothing) {
    loadFontsAndTextures();
    struct Case {
        const char* what;
        bool open;
    } cases[] = {{"closed", false}, {"open", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DragFixture f(1);
        if (c.open) f.menu->openMenu(false, true);
        auto frame = [&] {
            f.stage->act(1.0f / 60);
            f.stage->draw();
        };
        for (int i = 0; i < 30; ++i) frame();  // warm-up: caches, glyph runs, batch buffers
        ASSERT_EQ(c.open, f.menu->isMenuOpen());
        ruv::test::AllocScope scope;
        for (int i = 0; i < 60; ++i) frame();
        EXPECT_EQ(scope.count(), 0);
    }
}

}  // namespace
}  // namespace velmoria::menu_test::test_menu_slide
