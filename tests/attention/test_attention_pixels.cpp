// The scrolling strips drawn for real (offscreen, read back): over many frames and
// rotations a row across the screen shows the tile picture edge to edge, with no gap
// and no overlap where the tiles join, and the picture upright.
#include "app/framework/random/VelmoriaRandom.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "games/attention/scene/Foreground.h"
#include "tests/support/ScreenHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <tuple>
#include <string>

namespace attention_pixels_test {

using namespace velmoria::games::attention;
using ruv::make;
using ruv::Ref;

struct Running : AttentionGameHooks, CollisionListener, OnSceneEventListener {
    velmoria::framework::VelmoriaRandom random{1};
    std::vector<const GameObjectDefinition*> done;
    bool isPaused() const override { return false; }
    bool isGameStarted() const override { return true; }
    bool isGameFinished() const override { return false; }
    const std::vector<const GameObjectDefinition*>& getDoneItems() const override { return done; }
    bool isSceneEnabled() const override { return true; }
    void setScreenEnabled(bool) override {}
    void finishGameWithNoHealth() override {}
    velmoria::framework::VelmoriaRandom& getRandom() override { return random; }
    bool doesCollideWithDetectiveFavored(float, float, float, float) override { return false; }
    bool doesCollideWithDetectiveStrict(float, float, float, float) override { return false; }
    void onPickedUp(AbstractItem&) override {}
    void onHit(AbstractObstacle&) override {}
    void onRampHit() override {}
    void onPlatformHit() override {}
    void onPlatformCreated() override {}
    void onPlatformLeave() override {}
};

// Red rises across the picture, so a join shows as the one place where it falls.
Ref<ruv::g2d::TextureRegion> ramp() {
    auto pixmap = make<ruv::graphics::Pixmap>(256, 8, ruv::graphics::Pixmap::Format::RGBA8888);
    for (int32_t x = 0; x < 256; ++x) {
        pixmap->setColor(ruv::graphics::Color(static_cast<float>(x) / 255.f, 0.5f, 0.25f, 1));
        pixmap->fillRectangle(x, 0, 1, 8);
    }
    auto region = make<ruv::g2d::TextureRegion>(make<ruv::graphics::Texture>(pixmap));
    pixmap->dispose();
    return region;
}

// A sky and a ground strip of one region on a stage the size of the screen, drawn over
// a magenta clear colour so that a gap shows.
struct StripScene {
    velmoria::test::ScreenHost& host = velmoria::test::ScreenHost::get();
    ruv::backend::Graphics* g = ruv::backend::Ruv::graphics;
    const int32_t w = g->getWidth(), h = g->getHeight();
    const float scale = static_cast<float>(g->getBackBufferWidth()) / static_cast<float>(w);
    const float sceneWidth = static_cast<float>(w);
    const int32_t rowPixels = static_cast<int32_t>(static_cast<float>(w) * scale);
    Running game;
    Ref<ruv::scene2d::Stage> stage = make<ruv::scene2d::Stage>(make<ruv::scene2d::viewport::ScalingViewport>(
        ruv::scene2d::utils::Scaling::stretch, static_cast<float>(w), static_cast<float>(h)));
    Ref<MovingImage> sky;
    Ref<Foreground> ground;

    StripScene(const std::function<Ref<ruv::g2d::TextureRegion>()>& region, bool skyFlips, float skySpeed,
               float groundSpeed) {
        stage->getViewport()->update(w, h, true);
        sky = make<MovingImage>(game, region(), sceneWidth, static_cast<float>(h) / 4, 0, skyFlips, skySpeed);
        ground = make<Foreground>(game, game, game, AttentionGameDifficultyDefinition::HARD, region(),
                                  std::vector<Region>{region()}, sceneWidth, static_cast<float>(h) / 2, groundSpeed);
        stage->addActor(sky);
        stage->addActor(ground);
    }
    void draw() {
        ruv::backend::Ruv::gl->glClearColor(1, 0, 1, 1);
        ruv::backend::Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
        stage->draw();
    }
    std::vector<uint8_t> row(float y) { return host.harness().readPixels(0, static_cast<int32_t>(y * scale), rowPixels, 1); }
};

TEST(AttentionPixels, StripsJoinWithoutGapOrOverlapOverManyRotations) {
    StripScene scene(ramp, true, 150, 400);
    const int32_t h = scene.h, rowPixels = scene.rowPixels;
    const int32_t tilePixels = static_cast<int32_t>(std::lround(scene.sceneWidth / 2 * scene.scale));
    int checked = 0;
    for (int frame = 0; frame < 240; ++frame) {
        scene.stage->act(1.f / 60);
        if (frame % 7 != 0) continue;
        scene.draw();
        for (const float rowY : {static_cast<float>(h) / 8, static_cast<float>(h) / 2 + 20}) {
            SCOPED_TRACE("frame " + std::to_string(frame) + " row " + std::to_string(rowY));
            const auto rgba = scene.row(rowY);
            std::vector<int32_t> joins;
            for (int32_t x = 0; x < rowPixels; ++x) {
                const uint8_t* p = &rgba[static_cast<size_t>(x) * 4];
                // The clear colour never shows through.
                ASSERT_FALSE(p[0] == 255 && p[1] == 0 && p[2] == 255) << "gap at x " << x;
                if (x > 0 && rgba[static_cast<size_t>(x - 1) * 4] > p[0] + 100) joins.push_back(x);
                else if (x > 0) {
                    ASSERT_LE(rgba[static_cast<size_t>(x - 1) * 4], p[0] + 2) << "jump at x " << x;
                }
            }
            ASSERT_FALSE(joins.empty());
            for (size_t i = 1; i < joins.size(); ++i) EXPECT_NEAR(joins[i] - joins[i - 1], tilePixels, 1);
            ++checked;
        }
    }
    EXPECT_GT(checked, 60);
}

// A region as the packed atlases hold it: one colour inside 2 px of transparent padding
// on its page, sampled with linear filtering. Narrow, so the tiles stretch it.
Ref<ruv::g2d::TextureRegion> paddedRegion() {
    auto page = make<ruv::graphics::Pixmap>(64 + 4, 8 + 4, ruv::graphics::Pixmap::Format::RGBA8888);
    page->setBlending(ruv::graphics::Pixmap::Blending::None);
    page->setColor(0);
    page->fill();
    page->setColor(ruv::graphics::Color(0.2f, 0.6f, 0.4f, 1));
    page->fillRectangle(2, 2, 64, 8);
    auto texture = make<ruv::graphics::Texture>(page);
    texture->setFilter(&ruv::graphics::TextureFilter::Linear, &ruv::graphics::TextureFilter::Linear);
    page->dispose();
    return make<ruv::g2d::TextureRegion>(texture, 2, 2, 64, 8);
}

// Where the tiles of a padded region join, no column is darker or lets the clear colour
// through: at every fractional scroll position of many frames, on the ground and the
// backdrop.
TEST(AttentionPixels, TilesOfAPaddedRegionJoinWithoutASeam) {
    StripScene scene(paddedRegion, false, 137, 389);
    const int32_t h = scene.h, rowPixels = scene.rowPixels;
    int seams = 0, rows = 0;
    std::string first;
    for (int frame = 0; frame < 120; ++frame) {
        scene.stage->act(1.f / 60);
        if (frame % 3 != 0) continue;
        scene.draw();
        // Through the middle of each strip.
        const ForegroundPiece& piece = *scene.ground->getForegroundPieces()[1];
        const float groundRow = piece.getYPos() + std::min(piece.getHeight(), static_cast<float>(h) / 2 - 2) / 2;
        for (const float rowY : {scene.sky->getY() + scene.sky->getHeight() / 2, groundRow}) {
            const auto rgba = scene.row(rowY);
            ++rows;
            // One colour all along the row inside the tiles (the region is one colour):
            // the row's most frequent one. A join shows as any other.
            std::map<uint32_t, int> counts;
            for (int32_t x = 0; x < rowPixels; ++x) {
                const uint8_t* p = &rgba[static_cast<size_t>(x) * 4];
                ++counts[uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]];
            }
            uint32_t inside = 0;
            int most = 0;
            for (const auto& [colour, n] : counts)
                if (n > most) std::tie(inside, most) = std::tie(colour, n);
            const int r = static_cast<int>(inside >> 16), gr = static_cast<int>(inside >> 8 & 255),
                      b = static_cast<int>(inside & 255);
            EXPECT_FALSE(r > 200 && gr < 50 && b > 200) << "the row shows the clear colour";
            for (int32_t x = 0; x < rowPixels; ++x) {
                const uint8_t* p = &rgba[static_cast<size_t>(x) * 4];
                if (std::abs(p[0] - r) > 3 || std::abs(p[1] - gr) > 3 || std::abs(p[2] - b) > 3) {
                    if (first.empty())
                        first = "frame " + std::to_string(frame) + " row " + std::to_string(rowY) + " x " +
                                std::to_string(x) + ": " + std::to_string(p[0]) + "," + std::to_string(p[1]) + "," +
                                std::to_string(p[2]) + " inside " + std::to_string(r) + "," + std::to_string(gr) +
                                "," + std::to_string(b);
                    ++seams;
                }
            }
        }
    }
    EXPECT_GT(rows, 60);
    EXPECT_EQ(seams, 0) << "first: " << first;
}

// Red in the picture's top half, blue in its bottom half (pictures are stored top row
// first).
Ref<ruv::g2d::TextureRegion> redOverBlue() {
    auto pixmap = make<ruv::graphics::Pixmap>(64, 16, ruv::graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(ruv::graphics::Color(1, 0, 0, 1));
    pixmap->fillRectangle(0, 0, 64, 8);
    pixmap->setColor(ruv::graphics::Color(0, 0, 1, 1));
    pixmap->fillRectangle(0, 8, 64, 8);
    auto region = make<ruv::g2d::TextureRegion>(make<ruv::graphics::Texture>(pixmap));
    pixmap->dispose();
    return region;
}

// The strips show their pictures upright: the picture's top at the tile's top, over
// many frames.
TEST(AttentionPixels, TilesStandUpright) {
    StripScene scene(redOverBlue, false, 150, 400);
    const float top = scene.sky->getY() + scene.sky->getHeight();
    int checked = 0;
    for (int frame = 0; frame < 60; frame += 1) {
        scene.stage->act(1.f / 60);
        if (frame % 10 != 0) continue;
        scene.draw();
        SCOPED_TRACE("frame " + std::to_string(frame));
        for (const auto& [y, red] : {std::pair{top * 0.85f, true}, std::pair{top * 0.15f, false}}) {
            const auto rgba = scene.row(y);
            for (int32_t x = 0; x < scene.rowPixels; x += 7) {
                const uint8_t* p = &rgba[static_cast<size_t>(x) * 4];
                ASSERT_EQ(p[0] > 200 && p[2] < 50, red) << "x " << x << " at " << y;
                ASSERT_EQ(p[2] > 200 && p[0] < 50, !red) << "x " << x << " at " << y;
            }
        }
        ++checked;
    }
    EXPECT_EQ(checked, 6);
}

}  // namespace attention_pixels_test
