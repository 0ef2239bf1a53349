// The driver's finger at every window shape on the product's viewport: it finds the free
// part of a partly covered actor and nothing on one wholly covered or off the screen, its
// touches reach the actor where it aimed, and the size of a point it gives is the
// viewport's own at that shape.
#include "tests/support/ShapePlay.h"

#include "app/ui/XFillViewport.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/InputListener.h"

#include <gtest/gtest-spi.h>

#include <set>

namespace test_shape_fingers {

using namespace velmoria;
using ruv::make;
using ruv::Ref;
using ruv::math::Vector2;
using ruv::scene2d::Actor;

// Counts the touches that reach its actor.
class Touches : public ruv::scene2d::InputListener {
public:
    bool touchDown(ruv::scene2d::InputEvent&, float, float, int32_t, int32_t) override {
        ++downs;
        return true;
    }
    int32_t downs = 0;
};

Ref<Actor> box(ruv::scene2d::Stage& stage, float x, float y, float w, float h) {
    auto a = make<Actor>();
    a->setBounds(x, y, w, h);
    stage.addActor(a);
    return a;
}

TEST(ShapeFingers, AimOnlyAtFreePointsOnTheScreenAndMeasurePointsAtEveryShape) {
    test::ScreenHost::request({.device = test::realScreen()});
    auto& host = test::ScreenHost::get();
    for (const test::WindowShape& shape : test::WINDOW_SHAPES) {
        SCOPED_TRACE(shape.name);
        const test::ShapedWindow window(host, shape);
        auto viewport = make<ui::XFillViewport>();
        auto stage = make<ruv::scene2d::Stage>(viewport);
        viewport->update(shape.width, shape.height, true);
        const float bottom = shell::VelmoriaSettings::getViewportBottomY(*stage);
        const float right = shell::VelmoriaSettings::getViewportRightX(*stage);
        // The target's left four fifths under a cover; a twin of it under a whole cover;
        // one past the right edge and one standing half over it.
        auto target = box(*stage, 100, bottom + 100, 200, 100);
        box(*stage, 100, bottom + 100, 160, 100);
        auto hidden = box(*stage, 400, bottom + 100, 100, 100);
        box(*stage, 390, bottom + 90, 120, 120);
        auto beyond = box(*stage, right + 5, bottom + 100, 100, 100);
        auto halfOver = box(*stage, right - 40, bottom + 300, 100, 100);
        test::GameFingers fingers(*stage, *stage);

        const auto free = fingers.pointOn(*target);
        ASSERT_TRUE(free);
        EXPECT_GE(free->x, 260.f);
        EXPECT_LT(free->x, 300.f);
        EXPECT_TRUE(fingers.touches(*target, *free));
        // The point is a whole point of the screen.
        Vector2 s = *free;
        stage->stageToScreenCoordinates(s);
        EXPECT_NEAR(s.x, std::round(s.x), 1e-3f);
        EXPECT_NEAR(s.y, std::round(s.y), 1e-3f);

        EXPECT_FALSE(fingers.pointOn(*hidden));
        EXPECT_FALSE(fingers.pointOn(*beyond));
        const auto edge = fingers.pointOn(*halfOver);
        ASSERT_TRUE(edge);
        EXPECT_LT(edge->x, right);

        // A tap there reaches the target once; a finger off the screen is a failure.
        auto touches = make<Touches>();
        target->addListener(touches);
        fingers.tap(*free);
        EXPECT_EQ(touches->downs, 1);
        EXPECT_NONFATAL_FAILURE(fingers.down(Vector2(right + 20, bottom + 100)), "off the screen");

        // A point spans the viewport's width over the screen's points, across and up.
        const Vector2 unit = fingers.unitsPerPoint();
        EXPECT_NEAR(unit.x * static_cast<float>(shape.width), shell::VelmoriaSettings::getViewportWidth(*stage), 0.5f);
        EXPECT_NEAR(unit.y * static_cast<float>(shape.height), shell::VelmoriaSettings::getViewportHeight(*stage), 0.5f);
        const Vector2 landed = fingers.landing(Vector2(333.3f, bottom + 222.2f));
        EXPECT_LE(std::fabs(landed.x - 333.3f), unit.x / 2 + 1e-3f);
        EXPECT_LE(std::fabs(landed.y - bottom - 222.2f), unit.y / 2 + 1e-3f);
        stage->dispose();
    }
}

// Without VELMORIA_SHAPES the plays of a run take the four shapes in turn, each play its
// difficulty and seed at one of them.
TEST(ShapeFingers, ARunsPlaysVisitEveryShape) {
    for (const char* name : {"VELMORIA_SHAPES", "VELMORIA_SEEDS"})
        if (const char* named = std::getenv(name); named && *named) GTEST_SKIP() << name << " is set";
    const auto plays = test::playsToPlay({&model::definitions::GameDifficulty::EASY, &model::definitions::GameDifficulty::HARD}, 2);
    ASSERT_EQ(plays.size(), 4u);
    std::set<std::string> shapes;
    for (const test::Play& p : plays) shapes.insert(p.shape->name);
    EXPECT_EQ(shapes.size(), 4u);
    EXPECT_EQ(plays[0].difficulty, &model::definitions::GameDifficulty::EASY);
    EXPECT_EQ(plays[3].difficulty, &model::definitions::GameDifficulty::HARD);
    EXPECT_NE(plays[0].name().find(" at "), std::string::npos);
}

}  // namespace test_shape_fingers
