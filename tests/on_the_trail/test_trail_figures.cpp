// Trail figures on a real stage: sheet frames, straight and circle walks with their
// footsteps, and drawing through the map camera read back from the frame buffer.
#include "games/on_the_trail/figures/ActionMoveCircular.h"
#include "games/on_the_trail/figures/Figure.h"
#include "games/on_the_trail/figures/PositionPoint.h"
#include "games/on_the_trail/map/controller/MapController.h"
#include "tests/on_the_trail/trail_test_support.h"

#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Group.h"
#include "engine/ui/Image.h"

#include "engine/backend_ios/core/Audio.h"
#include "tests/support/CountingSound.h"
#include "engine/scene2d/actions/SequenceAction.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace test_trail_figures {

namespace {

using namespace velmoria::games::on_the_trail;
using controller::Direction;
using ruv::make;
using ruv::Ref;
using ruv::math::Vector2;

// Counts loops, stops and disposal; nothing is heard.
class LoopSound : public velmoria::test::CountingSound {
public:
    int32_t loops = 0, stops = 0, disposes = 0;
    int64_t loop() override { return ++loops; }
    int64_t loop(float) override { return ++loops; }
    int64_t loop(float, float, float) override { return ++loops; }
    void stop() override { ++stops; }
    void stop(int64_t) override { ++stops; }
    void dispose() override { ++disposes; }
};

// Each frame of a sheet of rows x columns 10-pixel frames filled with its own colour.
uint32_t frameColour(int32_t r, int32_t c) { return 0x000000ffu | (uint32_t(40 + 50 * r) << 24) | (uint32_t(20 + 25 * c) << 16); }

Ref<ruv::g2d::TextureRegion> sheet(int32_t rows, int32_t columns) {
    auto p = make<ruv::graphics::Pixmap>(columns * 10, rows * 10, ruv::graphics::Pixmap::Format::RGBA8888);
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) {
            p->setColor(static_cast<int32_t>(frameColour(r, c)));
            p->fillRectangle(c * 10, r * 10, 10, 10);
        }
    return make<ruv::g2d::TextureRegion>(make<ruv::graphics::Texture>(p));
}

class TrailFigureTest : public velmoria::test::TrailStageTest {
protected:
    void SetUp() override {
        TrailStageTest::SetUp();
        camera = make<ruv::graphics::OrthographicCamera>();
        camera->setToOrtho(false, static_cast<float>(screenWidth()), static_cast<float>(screenHeight()));
        camera->update();
    }
    Ref<PositionPoint> figure(std::optional<TextureDefinition::ObjectSize> size = std::nullopt) {
        const auto& set = TextureDefinition::SD;
        const auto& type = Figure::FigureType::DETECTIVE;
        auto f = make<Figure>(sheet(type.getRow(), type.getColumn()), type.getRow(), type.getColumn());
        auto p = make<PositionPoint>(camera.get(), f, shortSteps, longSteps, size.value_or(set.getDetectiveSize()),
                                     PositionPoint::Speeds{set.getMoveDuration(), set.getMoveDurationRatio(),
                                                           set.getMoveCircleDuration(),
                                                           set.getMoveCircleDurationRatio()});
        stage->addActor(p);
        return p;
    }
    Ref<ruv::graphics::OrthographicCamera> camera;
    Ref<LoopSound> shortSteps = make<LoopSound>(), longSteps = make<LoopSound>();
};

TEST_F(TrailFigureTest, SheetFramesAreCutByRowAndColumn) {
    auto f = make<Figure>(sheet(4, 10), 4, 10);
    // Standing at first: row 1, the last frame.
    EXPECT_EQ(f->getActualFrame()->getRegionX(), 90);
    EXPECT_EQ(f->getActualFrame()->getRegionY(), 10);
    EXPECT_EQ(f->getActualFrame()->getRegionWidth(), 10);
    f->startMoving(Direction::UP);
    clockMs(41);
    f->update();
    EXPECT_EQ(f->getActualFrame()->getRegionY(), 30);
    EXPECT_EQ(f->getActualFrame()->getRegionX(), 80);
    f->stopMoving();
    EXPECT_EQ(f->getActualFrame()->getRegionX(), 90) << "a standing figure shows the last frame";
    EXPECT_EQ(f->getActualFrame()->getRegionY(), 30) << "facing where it last walked";
}

// A straight walk lasts moveDuration + ratio x distance, loops the footsteps by
// distance, refuses a second move meanwhile and ends standing on the target.
TEST_F(TrailFigureTest, StraightWalkArrivesOnTheTargetWithItsFootsteps) {
    const struct {
        float distance;
        bool shortSteps;
    } rows[] = {{30.0f, true}, {49.9f, true}, {50.0f, false}, {220.0f, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.distance);
        shortSteps = make<LoopSound>();
        longSteps = make<LoopSound>();
        auto p = figure();
        p->placeOn({100, 100});
        int done = 0;
        const Vector2 target{100 + r.distance, 100};
        ASSERT_TRUE(p->moveToPosition(7, Direction::RIGHT, target, [&] { ++done; }));
        EXPECT_FALSE(p->moveToPosition(8, Direction::LEFT, {0, 0})) << "a move while walking is ignored";
        EXPECT_TRUE(p->isMoving());
        EXPECT_EQ((r.shortSteps ? shortSteps : longSteps)->loops, 1);
        EXPECT_EQ((r.shortSteps ? longSteps : shortSteps)->loops, 0);
        const float duration = 0.15f + 0.002f * r.distance;
        p->act(duration * 0.5f);
        EXPECT_TRUE(p->isCamRight());
        EXPECT_FALSE(p->isCamLeft());
        EXPECT_NEAR(p->getMapPoint().x, 100 + r.distance * 0.5f, 0.01f);
        EXPECT_EQ(done, 0);
        p->act(duration * 0.5f + 0.001f);  // the move ends
        p->act(0.0f);                      // the closing run action
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(p->isMoving());
        EXPECT_EQ(p->getActualPosition(), 7);
        EXPECT_EQ(p->getMapPoint(), target);
        EXPECT_EQ((r.shortSteps ? shortSteps : longSteps)->stops, 1);
        EXPECT_EQ(p->getFigure()->getAnimation().getFrameIndex(), Figure::FigureType::DETECTIVE.getColumn() - 1);
        p->remove();
    }
}

// Circle walks follow the ellipse in the direction's turning sense and end exactly on
// the finish point, also when the crossroads lie a little off the ring; with the menu
// border the circle's centre moves with the map.
TEST_F(TrailFigureTest, CircleWalkFollowsTheEllipseAndEndsOnTheFinish) {
    const controller::Circle circle(372299, 1730, 686, 1558, 520);  // rX 172, rY 166
    const struct {
        Direction d;
        Vector2 finish;
        bool menuBorder;
        int xSense;  // the sign of x's change half-way
    } rows[] = {{Direction::CIRCLE_UP_LEFT, {1724, 838}, false, -1},
                {Direction::CIRCLE_UP_RIGHT, {1884, 740}, false, +1},
                {Direction::CIRCLE_UP_LEFT, {1724, 838}, true, -1},
                {Direction::CIRCLE_UP_RIGHT, {1724, 838}, false, +1}};  // clockwise: the long way round
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << ordinal(r.d) << " border " << r.menuBorder);
        auto p = figure();
        const float shift = r.menuBorder ? PositionPoint::MENU_BORDER_SHIFT : 0.0f;
        const Vector2 start{1808 + shift, 824};
        const Vector2 finish{r.finish.x + shift, r.finish.y};
        p->setMenuBorder(r.menuBorder);
        p->placeOn(start);
        ASSERT_TRUE(p->moveToPositionCircle(6180588, r.d, finish, circle));
        p->act(0.0f);  // begins: the duration is known now
        auto* move = dynamic_cast<ActionMoveCircular*>(
            dynamic_cast<ruv::scene2d::actions::SequenceAction*>(p->getActions().first().get())->getActions().first().get());
        ASSERT_NE(move, nullptr);
        const float sweep = std::fabs(move->getFinalAngle() - move->getStartAngle());
        EXPECT_FLOAT_EQ(move->getDuration(), 0.2f + 0.25f * sweep);
        if (r.xSense > 0 && r.finish.x < 1800)
            EXPECT_GT(sweep, std::numbers::pi_v<float>);
        else
            EXPECT_LT(sweep, std::numbers::pi_v<float> / 2);
        p->act(move->getDuration() * 0.1f);
        const Vector2 mid = p->getMapPoint();
        // On the ellipse but for the blend of the start crossroad, which lies 8.9 units
        // (5 % of the radius) inside it, is 90 % of it here.
        EXPECT_NEAR(std::hypot((mid.x - 1730 - shift) / 172, (mid.y - 686) / 166), 1.0f, 0.06f) << "on the ellipse";
        EXPECT_EQ((mid.x - start.x > 0) ? 1 : -1, r.xSense);
        p->act(move->getDuration());
        p->act(0.0f);
        EXPECT_NEAR(p->getMapPoint().x, finish.x, 1e-3f);
        EXPECT_NEAR(p->getMapPoint().y, finish.y, 1e-3f);
        EXPECT_EQ(p->getActualPosition(), 6180588);
        p->remove();
    }
}

// Drawn through the map camera: the standing frame shows where the camera puts the map
// point, 87.5 further left with the menu border, and the scene's projection is back for
// the actors drawn after it.
TEST_F(TrailFigureTest, DrawsTheCurrentFrameThroughTheMapCamera) {
    auto p = figure(TextureDefinition::ObjectSize{10, 16});  // the test screen is small
    p->setPosition(20, 10);
    // A blue square drawn by the scene after the figure.
    auto blue = make<ruv::graphics::Pixmap>(1, 1, ruv::graphics::Pixmap::Format::RGBA8888);
    blue->setColor(0, 0, 1, 1);
    blue->fill();
    auto after = make<ruv::ui::Image>(make<ruv::graphics::Texture>(blue));
    after->setBounds(50, 30, 10, 10);
    stage->addActor(after);
    const uint32_t standing = frameColour(1, Figure::FigureType::DETECTIVE.getColumn() - 1);
    const struct {
        float cameraShift;
        bool menuBorder;
        float inside, outside;  // stage x read at y 18
    } rows[] = {{0, false, 25, 15}, {10, false, 15, 25}, {-80, true, 17.5f, 26}};
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.cameraShift << " " << r.menuBorder);
        camera->setToOrtho(false, static_cast<float>(screenWidth()), static_cast<float>(screenHeight()));
        camera->position.x += r.cameraShift;
        camera->update();
        p->setMenuBorder(r.menuBorder);
        clearScreen();
        stage->draw();
        EXPECT_EQ(pixelAt(r.inside, 18), standing);
        EXPECT_EQ(pixelAt(r.outside, 18), 0x000000ffu);
        EXPECT_EQ(pixelAt(55, 35), 0x0000ffffu) << "the scene's own projection after the figure";
    }
}

TEST_F(TrailFigureTest, DisposeStopsAndFreesBothFootsteps) {
    auto p = figure();
    p->dispose();
    EXPECT_EQ(shortSteps->stops, 1);
    EXPECT_EQ(longSteps->stops, 1);
    EXPECT_EQ(shortSteps->disposes, 1);
    EXPECT_EQ(longSteps->disposes, 1);
    p->dispose();
    EXPECT_EQ(shortSteps->disposes, 1) << "only once";
}

}  // namespace

}  // namespace test_trail_figures
