// Footprint trails: where prints go, how the robber's fade, and the solution picture
// drawn offscreen at 1000 x 500 with the tint shader, read back pixel by pixel.
#include "app/model/definitions/GameDifficulty.h"
#include "games/on_the_trail/figures/CircleArc.h"
#include "games/on_the_trail/figures/Figure.h"
#include "games/on_the_trail/figures/PositionPoint.h"
#include "games/on_the_trail/map/way/Camera.h"
#include "games/on_the_trail/map/way/CameraWay.h"
#include "tests/on_the_trail/trail_test_support.h"

#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/ShaderProgram.h"

#include <map>
#include <set>
#include <tuple>

namespace test_trail_footprints {

namespace {

using namespace velmoria::games::on_the_trail;
using velmoria::model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::math::Vector2;
using way::Step;

Ref<ruv::g2d::TextureRegion> solid(uint32_t rgba) {
    auto p = make<ruv::graphics::Pixmap>(4, 4, ruv::graphics::Pixmap::Format::RGBA8888);
    p->setColor(static_cast<int32_t>(rgba));
    p->fill();
    return make<ruv::g2d::TextureRegion>(make<ruv::graphics::Texture>(p));
}

class TrailPrints : public velmoria::test::TrailStageTest {
protected:
    void SetUp() override {
        TrailStageTest::SetUp();
        camera = make<way::Camera>(&GameDifficulty::EASY, TextureDefinition::SD);
        camera->setToOrtho(false, 1000, 500);
        camera->zoom = 1;
        camera->setMapSize(2490);
        camera->update();
        figure = make<PositionPoint>(nullptr, make<Figure>(solid(0xffffffffu), 4, 8), nullptr, nullptr,
                                     TextureDefinition::SD.getRobberSize(), PositionPoint::Speeds{1, 0, 1, 0});
        shader = way::AbstractWay::createTintShader();
        ASSERT_TRUE(shader->isCompiled()) << shader->getLog().toUtf8();
        trail = make<way::CameraWay>(camera.get(), solid(0xffffffffu), solid(0xffffffffu), shader, figure.get(),
                                     &GameDifficulty::EASY, TextureDefinition::SD.getStepL(),
                                     TextureDefinition::SD.getStepR());
    }
    void TearDown() override {
        shader->dispose();
        TrailStageTest::TearDown();
    }
    // The point under the figure that prints are measured from.
    Vector2 feet() const { return {figure->getX() + 20 - 2, figure->getY()}; }
    // Walks the figure from a to b in unit steps, recording each frame.
    void walk(Vector2 a, Vector2 b) {
        const float n = std::ceil(a.dst(b));
        for (float i = 0; i <= n; ++i) {
            figure->setPosition(a.x + (b.x - a.x) * i / n, a.y + (b.y - a.y) * i / n);
            trail->act(0.016f);
        }
    }

    Ref<way::Camera> camera;
    Ref<PositionPoint> figure;
    Ref<ruv::graphics::ShaderProgram> shader;
    Ref<way::CameraWay> trail;
};

// Prints alternate right, left, right ... at 0.85 of the next shoe's height, turned
// along the walk and set to alternate sides at shoe width / 1.4; a figure that stands
// records nothing; the robber's prints are copied per street for the solution.
TEST_F(TrailPrints, PrintsAlternateSidesAlongTheWalk) {
    const struct {
        Vector2 to;
        float rotation;
        bool horizontal;
    } rows[] = {{{300, 100}, 270, true}, {{100, 300}, 0, false}, {{-100, 100}, 90, true}, {{100, -100}, 180, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.to.x << "," << r.to.y);
        trail->newCrimeWay(100 + 18, 100);
        trail->createWay(streetKey(7, 3));
        figure->setPosition(100, 100);
        trail->setMoving(true);
        for (int i = 0; i < 5; ++i) trail->act(0.016f);
        EXPECT_TRUE(trail->getCrimeSteps().empty()) << "standing records nothing";
        walk({100, 100}, {100 + (r.to.x - 100), 100 + (r.to.y - 100)});
        const auto& steps = trail->getCrimeSteps();
        // 200 units with prints every 12.75 (right) and 11.9 (left) units.
        ASSERT_GE(steps.size(), 15u);
        ASSERT_LE(steps.size(), 17u);
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            EXPECT_EQ(s.left, i % 2 == 1) << i;
            EXPECT_NEAR(std::fmod(s.rotation + 360.0f, 360.0f), r.rotation, 1e-3f) << i;
            EXPECT_FLOAT_EQ(s.alpha, 1.0f);
            EXPECT_EQ(s.status, Step::StepStatus::NONE);
            // Distance of the print from the walked line, signed to one side.
            const float off = r.horizontal ? s.position.y - 100 : s.position.x - 118;
            const float expected = (s.left ? 6.0f : 4.0f) / 1.4f;
            EXPECT_NEAR(std::fabs(off), expected, 1e-3f) << i;
            if (i > 0) {
                const float before = r.horizontal ? steps[i - 1].position.y - 100 : steps[i - 1].position.x - 118;
                EXPECT_LT(off * before, 0.0f) << "alternate sides " << i;
            }
        }
        ASSERT_EQ(trail->getSolutionSteps().at(streetKey(7, 3)).size(), steps.size());
        trail->setMoving(false);
    }
}

// The robber's prints wait 2000 ms after the handover, then fade from both ends in
// 90 ms ticks of 0.1; the copies kept for the solution do not fade.
TEST_F(TrailPrints, RobberPrintsFadeFromBothEndsAfterTheHandover) {
    trail->newCrimeWay(118, 100);
    trail->createWay(1);
    trail->setMoving(true);
    walk({100, 100}, {100, 200});
    trail->setMoving(false);
    const size_t total = trail->getCrimeSteps().size();
    ASSERT_GE(total, 6u);
    trail->detectiveRound();
    clockMs(1990);
    trail->act(0.016f);
    EXPECT_FLOAT_EQ(trail->getCrimeSteps().front().alpha, 1.0f);
    clockMs(20);
    trail->act(0.016f);
    EXPECT_NEAR(trail->getCrimeSteps().front().alpha, 0.9f, 1e-5f);
    EXPECT_NEAR(trail->getCrimeSteps().back().alpha, 0.9f, 1e-5f);
    EXPECT_FLOAT_EQ(trail->getCrimeSteps()[1].alpha, 1.0f);
    trail->act(0.016f);
    EXPECT_NEAR(trail->getCrimeSteps().front().alpha, 0.9f, 1e-5f) << "at most one tick per 90 ms";
    for (int i = 0; i < 9; ++i) {
        clockMs(90);
        trail->act(0.016f);
    }
    EXPECT_EQ(trail->getCrimeSteps().size(), total - 2) << "both ends gone after ten ticks";
    for (int i = 0; i < 200 && !trail->getCrimeSteps().empty(); ++i) {
        clockMs(90);
        trail->act(0.016f);
    }
    EXPECT_TRUE(trail->getCrimeSteps().empty());
    EXPECT_EQ(trail->getSolutionSteps().at(1).size(), total);
    for (const Step& s : trail->getSolutionSteps().at(1)) EXPECT_FLOAT_EQ(s.alpha, 1.0f);
}

// The solution picture at 1000 x 500: the robber's street the detective walked
// correctly is gone, the missed one black, correct prints exactly (79, 101, 0), wrong
// ones (161, 29, 16) wherever they cover a pixel, nothing else but the background.
TEST_F(TrailPrints, SolutionPictureShowsExactTints) {
    // The robber: street A along y 100 (x 100..300), street B along x 600 (y 100..300).
    const int64_t A = streetKey(2, 1), B = streetKey(3, 2);
    trail->newCrimeWay(118, 100);
    trail->createWay(A);
    trail->setMoving(true);
    walk({100, 100}, {300, 100});
    trail->createWay(B);
    walk({600, 100}, {600, 300});
    trail->setMoving(false);
    trail->detectiveRound();
    // The detective: street A correct (higher up, so the two can be told apart), then a wrong detour.
    trail->newDetectiveWay(118, 200);
    trail->setMoving(true);
    figure->setCorrectWay(true);
    walk({100, 200}, {300, 200});
    trail->removeWay(A);
    figure->setCorrectWay(false);
    walk({300, 200}, {300, 350});
    trail->setMoving(false);
    ASSERT_FALSE(trail->getCorrectSteps().empty());
    ASSERT_FALSE(trail->getWrongSteps().empty());
    trail->showSolution();
    trail->setMoving(true);
    walk({300, 350}, {500, 350});
    EXPECT_EQ(trail->getDetectiveSteps().size(), trail->getCorrectSteps().size() + trail->getWrongSteps().size())
        << "no recording once the solution shows";

    velmoria::test::Offscreen target(1000, 500);
    ASSERT_TRUE(target.complete());
    ruv::backend::Ruv::gl->glClearColor(0.5f, 0.5f, 1.0f, 1.0f);
    ruv::backend::Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
    auto batch = target.batch();
    batch->begin();
    trail->draw(*batch, 1.0f);
    batch->end();
    const auto px = target.all();
    const uint32_t black = 0x000000ffu, correct = 0x4f6500ffu, wrong = 0xa11d10ffu, background = 0x7f7fffffu;
    std::map<uint32_t, int> counts;
    float blackMinX = 1e9f;
    const float z = camera->zoom;
    for (int32_t y = 0; y < 500; ++y)
        for (int32_t x = 0; x < 1000; ++x) {
            const uint8_t* p = &px[static_cast<size_t>(y * 1000 + x) * 4];
            const uint32_t c = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
            if (c == 0x808080ffu || c == 0x8080ffffu) {
                ++counts[background];
                continue;
            }
            ++counts[c];
            if (c == black) blackMinX = std::min(blackMinX, camera->position.x + (x + 0.5f - 500) * z);
        }
    EXPECT_GT(counts[black], 0);
    EXPECT_GT(counts[correct], 0);
    EXPECT_GT(counts[wrong], 0);
    for (const auto& [c, n] : counts)
        EXPECT_TRUE(c == black || c == correct || c == wrong || c == background) << std::hex << c << " x" << std::dec << n;
    EXPECT_GT(blackMinX, 550.0f) << "street A was walked correctly: none of its robber prints remain";
}

}  // namespace

}  // namespace test_trail_footprints
