// The trail map's camera (limits, zoom, framing, following the detective past its
// margins) and the vignette drawn offscreen at 1000 x 500.
#include "app/model/definitions/GameDifficulty.h"
#include "games/on_the_trail/figures/Figure.h"
#include "games/on_the_trail/figures/PositionPoint.h"
#include "games/on_the_trail/map/way/Camera.h"
#include "games/on_the_trail/map/way/Vignetting.h"
#include "tests/on_the_trail/trail_test_support.h"

#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"

namespace test_trail_camera {

namespace {

using namespace velmoria::games::on_the_trail;
using velmoria::model::definitions::GameDifficulty;
using controller::Direction;
using ruv::make;
using ruv::Ref;
using ruv::math::Vector2;

Ref<way::Camera> camera(float viewW, float viewH, float mapSize, float border,
                        const GameDifficulty* d = &GameDifficulty::EASY) {
    auto c = make<way::Camera>(d, TextureDefinition::SD);
    c->setToOrtho(false, viewW, viewH);
    c->zoom = c->getMinZoom();
    c->setMapSize(mapSize);
    c->setxBorderMenu(border);
    c->setMinMax();
    return c;
}

TEST(TrailCamera, LimitsKeepTheViewOnTheMapAndReachPastItByThePanel) {
    const struct {
        float viewW, viewH, mapSize, border, zoom;
        float minX, maxX, minY, maxY;
    } rows[] = {
        {1000, 500, 2490, 0, 1, 500, 1990, 250, 2240},
        {1000, 500, 2490, 87.5f, 1, 500, 2077.5f, 250, 2240},
        {1000, 500, 2490, 87.5f, 2, 1000, 1577.5f, 500, 1990},
        {1000, 500, 600, 0, 1, 500, 500, 250, 350},  // narrower than the view: the maximum rises
    };
    for (const auto& r : rows) {
        auto c = camera(r.viewW, r.viewH, r.mapSize, r.border);
        c->zoom = r.zoom;
        c->setMinMax();
        EXPECT_FLOAT_EQ(c->getMinX(), r.minX);
        EXPECT_FLOAT_EQ(c->getMaxX(), r.maxX);
        EXPECT_FLOAT_EQ(c->getMinY(), r.minY);
        EXPECT_FLOAT_EQ(c->getMaxY(), r.maxY);
        EXPECT_FLOAT_EQ(c->computeX(-5), r.minX);
        EXPECT_FLOAT_EQ(c->computeX(1e6f), r.maxX);
    }
}

TEST(TrailCamera, ZoomGrowsWithTheTrailWithinTheSetsLimits) {
    const struct {
        const GameDifficulty* d;
        float mapSize, distance, zoom;
    } rows[] = {{&GameDifficulty::EASY, 2490, 1000, 1250 * 3.9f / 2490},
                {&GameDifficulty::EASY, 2490, 0, 0.6f},
                {&GameDifficulty::EASY, 2490, 3000, 3.3f},
                {&GameDifficulty::MEDIUM, 2988, 1000, 1250 * 4.65f / 2988},
                {&GameDifficulty::BONUS, 2988, 5000, 4.0f}};
    for (const auto& r : rows) {
        auto c = camera(1000, 500, r.mapSize, 0, r.d);
        EXPECT_FLOAT_EQ(c->computeZoom(r.distance), r.zoom) << r.d->name() << " " << r.distance;
    }
    auto c = camera(1000, 500, 2490, 87.5f);
    EXPECT_FLOAT_EQ(c->zoom, 0.6f) << "starts at the closest view";
    // Framing a box in the map's lower-left corner: the centre clamps to the limits.
    c->prepareDetectiveRound({0, 0}, {400, 200});
    EXPECT_FLOAT_EQ(c->zoom, 650 * 3.9f / 2490);
    EXPECT_FLOAT_EQ(c->position.x, c->getMinX());
    EXPECT_FLOAT_EQ(c->position.y, c->getMinY());
    c->prepareDetectiveRound({1000, 1000}, {1400, 1300});
    EXPECT_FLOAT_EQ(c->position.x, 1200);
    EXPECT_FLOAT_EQ(c->position.y, 1150);
    const float m = 250 / 2.5f, z = c->zoom;
    EXPECT_FLOAT_EQ(c->getMinVisibleX(), 1200 - 500 * z + 2 * m);
    EXPECT_FLOAT_EQ(c->getMaxVisibleX(), 1200 + 500 * z - 1.5f * m - z * 87.5f);
    EXPECT_FLOAT_EQ(c->getMinVisibleY(), 1150 - 250 * z + m);
    EXPECT_FLOAT_EQ(c->getMaxVisibleY(), 1150 + 250 * z - m);
}

class TrailCameraFollow : public velmoria::test::TrailStageTest {};

// The robber is followed outright; the detective only by what he passes a margin in
// the direction he walks, and never beyond the limits.
TEST_F(TrailCameraFollow, DetectiveScrollsTheViewOnlyPastItsMargins) {
    auto pix = make<ruv::graphics::Pixmap>(80, 40, ruv::graphics::Pixmap::Format::RGBA8888);
    auto sheet = make<ruv::g2d::TextureRegion>(make<ruv::graphics::Texture>(pix));
    auto figure = make<PositionPoint>(nullptr, make<Figure>(sheet, 4, 8), nullptr, nullptr,
                                      TextureDefinition::ObjectSize{50, 70},
                                      PositionPoint::Speeds{1.0f, 0.0f, 1.0f, 0.0f});
    auto c = camera(1000, 500, 2490, 87.5f);
    c->prepareDetectiveRound({1000, 1000}, {1400, 1300});
    const Vector2 centre(c->position.x, c->position.y);

    // Standing: nothing moves.
    figure->setPosition(3000, 3000);
    c->act(*figure, true);
    EXPECT_EQ(Vector2(c->position.x, c->position.y), centre);

    // The robber's walk: the centre sits on the figure's corner, unclamped.
    figure->setPosition(10, 20);
    figure->moveToPosition(1, Direction::RIGHT, {400, 20});
    c->act(*figure, false);
    EXPECT_EQ(Vector2(c->position.x, c->position.y), Vector2(10, 20));

    c->prepareDetectiveRound({1000, 1000}, {1400, 1300});
    figure->clearActions();
    figure->figureStopMoving();
    // Walking right inside the margins: still.
    const float inside = c->getMaxVisibleX() - 10;
    figure->setPosition(inside - 100, 1150);
    figure->moveToPosition(2, Direction::RIGHT, {inside + 5000, 1150});
    figure->setX(inside);
    c->act(*figure, true);
    EXPECT_FLOAT_EQ(c->position.x, centre.x);
    // 30 past the right margin: 30 to the right; y untouched.
    const float before = c->getMaxVisibleX();
    figure->setX(before + 30);
    c->act(*figure, true);
    EXPECT_FLOAT_EQ(c->position.x, centre.x + 30);
    EXPECT_FLOAT_EQ(c->position.y, centre.y);
    EXPECT_FLOAT_EQ(c->getMaxVisibleX(), before + 30) << "margins move with the centre";
    // Far past: clamped.
    figure->setX(1e5f);
    c->act(*figure, true);
    EXPECT_FLOAT_EQ(c->position.x, c->getMaxX());
}

class TrailVignette : public velmoria::test::TrailStageTest {};

// At 1000 x 500 everything outside the centred 0.97 square is exactly black; the
// vignette picture shows inside it; twenty layouts leave no texture behind.
TEST_F(TrailVignette, BlackOutsideTheSquareAndNoTextureLeftPerLayout) {
    auto pix = make<ruv::graphics::Pixmap>(4, 4, ruv::graphics::Pixmap::Format::RGBA8888);
    pix->setColor(1, 1, 1, 1);
    pix->fill();
    auto v = make<way::Vignetting>(make<ruv::g2d::TextureRegion>(make<ruv::graphics::Texture>(pix)));
    v->setComponentsPositionAndSize(0, 0, 1000, 500, 1000, 500);
    {
        velmoria::test::Offscreen target(1000, 500);
        ASSERT_TRUE(target.complete());
        auto batch = target.batch();
        batch->begin();
        v->draw(*batch, 1.0f);
        batch->end();
        const auto px = target.all();
        // The open square: side 485, from x 257.5 and y 7.5.
        int wrong = 0;
        for (int32_t y = 0; y < 500; ++y)
            for (int32_t x = 0; x < 1000; ++x) {
                const uint8_t* p = &px[static_cast<size_t>(y * 1000 + x) * 4];
                const bool outside = x < 257 || x >= 743 || y < 7 || y >= 493;
                const bool inside = x >= 258 && x < 742 && y >= 8 && y < 492;
                if (outside && !(p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 255)) ++wrong;
                if (inside && !(p[0] == 255 && p[1] == 255 && p[2] == 255)) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        batch->dispose();
    }
    // Live GL textures before and after twenty layouts.
    auto liveTextures = [] {
        int n = 0;
        for (int32_t h = 1; h < 4096; ++h) n += ruv::backend::Ruv::gl->glIsTexture(h) ? 1 : 0;
        return n;
    };
    const int before = liveTextures();
    for (int i = 0; i < 20; ++i) v->setComponentsPositionAndSize(0, 0, 1000 - i, 500, 1000 - i, 500);
    EXPECT_EQ(liveTextures(), before);
    v->dispose();
}

}  // namespace

}  // namespace test_trail_camera
