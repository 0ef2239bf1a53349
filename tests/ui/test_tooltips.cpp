// Tooltips over a stage driven by the engine timer on the fake clock: the shared
// delay, the quick follow-ups, hiding on touch, placement at the stage's edges.

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/Timer.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/BaseDrawable.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextTooltip.h"
#include "engine/ui/Tooltip.h"
#include "engine/ui/TooltipManager.h"
#include "engine/utils/Pools.h"
#include "engine/utils/TimeUtils.h"
#include "tests/graphics/test_texture_support.h"

namespace ruv::ui::test_tooltips {
namespace {

using scene2d::Actor;
using scene2d::Stage;
using utils::TimeUtils;

// Shows the current delay.
class ProbeManager : public TooltipManager {
public:
    float delay() const { return time; }
};

// A tooltip of fixed size contents.
Ref<Tooltip> tooltipOf(float width, float height, const Ref<TooltipManager>& manager) {
    auto contents = make<Actor>();
    contents->setSize(width, height);
    return make<Tooltip>(contents, manager);
}

class TooltipTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gl = new test::TextureGL(); }
    static void TearDownTestSuite() {
        delete gl;
        gl = nullptr;
    }
    void SetUp() override {
        stage = std::make_unique<Stage>(
            make<scene2d::viewport::ScalingViewport>(scene2d::utils::Scaling::stretch, 320, 240));
        manager = make<ProbeManager>();
        a = target(20, 20);
        b = target(200, 20);
        tipA = tooltipOf(30, 10, manager);
        tipB = tooltipOf(30, 10, manager);
        a->addListener(tipA);
        b->addListener(tipB);
    }
    void TearDown() override {
        mouseOver = nullptr;
        manager->hideAll();
        manager = nullptr;
        stage->dispose();
        stage.reset();
    }

    Ref<Actor> target(float x, float y) {
        auto actor = make<Actor>();
        actor->setBounds(x, y, 60, 40);
        stage->addActor(actor);
        return actor;
    }

    std::pair<int32_t, int32_t> screen(float x, float y) {
        math::Vector2 v(x, y);
        stage->stageToScreenCoordinates(v);
        return {num::round(v.x), num::round(v.y)};
    }
    // Moves the mouse to a stage point, with the enter and exit a desktop stage fires
    // (ours is iOS, which has no mouse); returns where the stage saw it.
    math::Vector2 hover(float x, float y) {
        auto [sx, sy] = screen(x, y);
        math::Vector2 v(static_cast<float>(sx), static_cast<float>(sy));
        stage->screenToStageCoordinates(v);
        Ref<Actor> over(stage->hit(v.x, v.y, true));
        if (over != mouseOver) {
            if (mouseOver) fireMouse(*mouseOver, scene2d::InputEvent::Type::exit, v, over.get());
            if (over) fireMouse(*over, scene2d::InputEvent::Type::enter, v, mouseOver.get());
            mouseOver = over;
        }
        stage->mouseMoved(sx, sy);
        return v;
    }
    void fireMouse(Actor& actor, scene2d::InputEvent::Type type, const math::Vector2& at, Actor* related) {
        auto event = utils::Pools::obtain<scene2d::InputEvent>();
        event->setStage(stage.get());
        event->setType(type);
        event->setStageX(at.x);
        event->setStageY(at.y);
        event->setPointer(-1);
        event->setRelatedActor(related);
        actor.fire(*event);
        utils::Pools::free(event);
    }
    Ref<Actor> mouseOver;

    // Runs the fake clock forward: frames of the application (which run the timer's
    // posted tasks) and the stage's actions.
    void wait(float seconds) {
        const int frames = num::round(seconds * 60);
        for (int i = 0; i < frames; i++) {
            gl->harness.step();
            stage->act(1 / 60.0f);
        }
    }
    // Gives the timer thread a moment to post what is due, then runs a frame; until
    // the condition holds or a real second has passed.
    bool settles(const std::function<bool()>& condition) {
        for (int i = 0; i < 200 && !condition(); i++) {
            data::Timer::wake();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            gl->harness.step();
        }
        return condition();
    }
    // Runs the stage's actions only.
    void animate(float seconds) {
        for (int i = 0; i < num::round(seconds * 60); i++) stage->act(1 / 60.0f);
    }
    static bool shown(const Tooltip& tip) { return tip.getContainer()->hasParent(); }

    static test::TextureGL* gl;
    std::unique_ptr<Stage> stage;
    Ref<ProbeManager> manager;
    Ref<Actor> a, b;
    Ref<Tooltip> tipA, tipB;
};
test::TextureGL* TooltipTest::gl = nullptr;

TEST_F(TooltipTest, FirstTooltipWaitsTheInitialDelayAndFollowUpsShowAtOnce) {
    math::Vector2 at = hover(50, 40);
    wait(1.9f);
    EXPECT_FALSE(shown(*tipA));
    wait(0.15f);
    ASSERT_TRUE(settles([&] { return shown(*tipA); }));

    // Right of and below the pointer, top edge 19 units below it.
    auto& box = *tipA->getContainer();
    EXPECT_FLOAT_EQ(box.getX(), at.x + 15);
    EXPECT_FLOAT_EQ(box.getY() + box.getHeight(), at.y - 19);
    EXPECT_FLOAT_EQ(box.getWidth(), 30);
    // Grows out of the target's centre over half a second.
    EXPECT_FLOAT_EQ(box.getOriginX(), 50 - box.getX());
    EXPECT_FLOAT_EQ(box.getOriginY(), 40 - box.getY());
    EXPECT_LT(box.getScaleX(), 0.2f);
    stage->act(0.25f);
    EXPECT_GT(box.getScaleX(), 0.3f);
    EXPECT_LT(box.getScaleX(), 0.9f);
    stage->act(0.26f);
    EXPECT_FLOAT_EQ(box.getScaleX(), 1);
    EXPECT_FLOAT_EQ(box.getColor().a, 1);

    // Moving inside the shown tooltip's target leaves it where it appeared.
    hover(60, 45);
    EXPECT_FLOAT_EQ(box.getX(), at.x + 15);

    // Over to the other target: the first hides with its animation, the second shows
    // at once and grows in 0.15 s.
    hover(230, 40);
    EXPECT_TRUE(shown(*tipB));
    animate(0.16f);
    EXPECT_FLOAT_EQ(tipB->getContainer()->getScaleX(), 1);
    animate(0.1f);
    EXPECT_FALSE(shown(*tipA));  // removed at the end of its hide animation

    // After the reset time without a tooltip the full delay is back.
    hover(150, 200);
    EXPECT_FLOAT_EQ(manager->delay(), 0);
    wait(1.4f);
    EXPECT_FLOAT_EQ(manager->delay(), 0);
    EXPECT_FALSE(shown(*tipB));
    wait(0.15f);
    ASSERT_TRUE(settles([&] { return manager->delay() == 2; }));
    hover(50, 40);
    wait(0.5f);
    EXPECT_FALSE(shown(*tipA));
}

TEST_F(TooltipTest, MovingBeforeItShowsMovesTheFuturePosition) {
    hover(30, 50);
    math::Vector2 at = hover(70, 30);
    wait(2.05f);
    ASSERT_TRUE(settles([&] { return shown(*tipA); }));
    EXPECT_FLOAT_EQ(tipA->getContainer()->getX(), at.x + 15);
}

TEST_F(TooltipTest, TouchHidesAtOnceAndRestartsTheFullDelay) {
    math::Vector2 at = hover(50, 40);
    wait(2.05f);
    ASSERT_TRUE(settles([&] { return shown(*tipA); }));
    auto [sx, sy] = screen(at.x, at.y);
    stage->touchDown(sx, sy, 0, 0);
    stage->touchUp(sx, sy, 0, 0);
    EXPECT_FALSE(shown(*tipA));  // no hide animation
    wait(1.9f);
    EXPECT_FALSE(shown(*tipA));
    wait(0.15f);
    EXPECT_TRUE(settles([&] { return shown(*tipA); }));
}

TEST_F(TooltipTest, DisabledManagerShowsOnlyAlwaysAndInstantLeavesTheDelayAlone) {
    manager->enabled = false;
    hover(50, 40);
    wait(2.05f);
    EXPECT_FALSE(settles([&] { return shown(*tipA); }));
    hover(150, 200);

    tipB->setAlways(true);
    hover(230, 40);
    wait(2.05f);
    EXPECT_TRUE(settles([&] { return shown(*tipB); }));
    hover(150, 200);
    manager->hideAll();
    animate(0.25f);  // the hide animation ends
    manager->enabled = true;

    // An instant tooltip shows on enter; the one after it still waits.
    tipA->setInstant(true);
    hover(50, 40);
    EXPECT_TRUE(shown(*tipA));
    hover(230, 40);
    EXPECT_FALSE(shown(*tipB));
    wait(2.05f);
    EXPECT_TRUE(settles([&] { return shown(*tipB); }));
}

TEST_F(TooltipTest, BoxesKeepTheirDistanceFromTheStageEdges) {
    // Near the bottom: above the pointer instead.
    auto low = target(100, 0);
    auto lowTip = tooltipOf(30, 10, manager);
    low->addListener(lowTip);
    lowTip->setInstant(true);
    math::Vector2 at = hover(110, 10);
    ASSERT_TRUE(shown(*lowTip));
    EXPECT_FLOAT_EQ(lowTip->getContainer()->getY(), at.y + 19);

    // Near the right edge: moved left to end 7 units from it.
    auto right = target(260, 100);
    auto rightTip = tooltipOf(80, 10, manager);
    right->addListener(rightTip);
    rightTip->setInstant(true);
    hover(310, 120);
    ASSERT_TRUE(shown(*rightTip));
    EXPECT_FLOAT_EQ(rightTip->getContainer()->getX(), 320 - 7 - 80);

    // Both were shown; hideAll hides each of them.
    manager->hideAll();
    animate(0.25f);
    EXPECT_FALSE(shown(*lowTip));
    EXPECT_FALSE(shown(*rightTip));
}

TEST_F(TooltipTest, ContainerLeavesTheStageWithItsTarget) {
    tipA->setInstant(true);
    hover(50, 40);
    ASSERT_TRUE(shown(*tipA));
    a->remove();
    stage->act(0.01f);
    EXPECT_FALSE(shown(*tipA));
}

TEST_F(TooltipTest, TextTooltipWrapsItsLabelInTheStyle) {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    auto font = make<g2d::BitmapFont>(
        make<backend::FileHandle>(String::fromUtf8(std::string(root ? root : ".") + "/tests/data/g2d/fonts/tiny.fnt")),
        false);
    auto labelStyle = make<Label::LabelStyle>(font, graphics::Color(1, 1, 1, 1));
    auto background = make<scene2d::utils::BaseDrawable>();
    auto style = make<TextTooltip::TextTooltipStyle>(labelStyle, background);
    style->wrapWidth = 40;
    auto tip = make<TextTooltip>(u"AV AV AV AV AV", manager, style);
    ASSERT_NE(tip->getLabel(), nullptr);
    EXPECT_TRUE(tip->getLabel()->getWrap());
    EXPECT_EQ(tip->getContainer()->getBackground(), background);
    a->addListener(tip);
    tip->setInstant(true);
    hover(50, 40);
    ASSERT_TRUE(shown(*tip));
    EXPECT_LE(tip->getContainer()->getWidth(), 40);
    EXPECT_GT(tip->getContainer()->getHeight(), font->getLineHeight());  // wrapped to several lines

    try {
        tip->setStyle(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const NullPointerError& e) {
        EXPECT_EQ(e.getMessage().toUtf8(), "style cannot be null");
    }
    // The copy has a label style of its own and shares the background.
    TextTooltip::TextTooltipStyle copy(*style);
    EXPECT_NE(copy.label, style->label);
    EXPECT_EQ(copy.background, style->background);
    manager->hideAll();
    font->dispose();
}

TEST_F(TooltipTest, SharedManagerIsMadeOncePerApplication) {
    auto first = TooltipManager::getInstance();
    EXPECT_EQ(TooltipManager::getInstance(), first);
    EXPECT_FLOAT_EQ(first->initialTime, 2);
    EXPECT_FLOAT_EQ(first->offsetX, 15);
    EXPECT_FLOAT_EQ(first->offsetY, 19);
}

}  // namespace
}  // namespace ruv::ui::test_tooltips
