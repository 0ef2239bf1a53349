// The trail's map as drawn, read back: where two of its tiles join, no line shows. The
// atlas's pages are filtered linearly, so at any scale but one a tile's edge pixels mix
// with what lies beside the tile on its page.
#include "games/on_the_trail/map/data/MapLayer.h"
#include "tests/on_the_trail/trail_game_support.h"
#include "tests/on_the_trail/trail_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace test_trail_pictures {

using namespace velmoria;
using namespace velmoria::games::on_the_trail;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::String;
using test_trail_game::TrailPlay;

// The longest run of a line of pixels that stands apart from both its neighbours while
// they agree with each other: a seam runs along a whole join, a drawn dash is short.
int32_t seamRun(const std::vector<uint8_t>& rgba, int32_t w, int32_t h, int32_t at, bool column) {
    auto px = [&](int32_t x, int32_t y) { return &rgba[(size_t(y) * size_t(w) + size_t(x)) * 4]; };
    auto apart = [](const uint8_t* a, const uint8_t* b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    int32_t run = 0, longest = 0;
    for (int32_t i = 0; i < (column ? h : w); ++i) {
        const uint8_t* mid = column ? px(at, i) : px(i, at);
        const uint8_t* before = column ? px(at - 1, i) : px(i, at - 1);
        const uint8_t* after = column ? px(at + 1, i) : px(i, at + 1);
        run = apart(before, after) < 12 && apart(mid, before) > 24 && apart(mid, after) > 24 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// At the scales the product's stage takes (1024 x 768 shows 1000 points wide, 16:9 more)
// and off the pixel grid, no column or row of the view holds a seam 60 pixels long (the
// streets' dashes are a fifth of that).
TEST_F(TrailPlay, MapTilesJoinWithoutALine) {
    const std::string root =
        loader::VelmoriaAbstractFileManager::getFileStoragePath(loader::AssetsStorageType::EXTERNAL).toUtf8();
    const struct {
        const GameDifficulty* d;
        const char* atlas;
    } rows[] = {{&GameDifficulty::EASY, "easy"}, {&GameDifficulty::HARD, "hard"}};
    constexpr int32_t W = 1000, H = 500;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.atlas);
        auto atlas = make<ruv::g2d::TextureAtlas>(
            ruv::backend::Ruv::files->absolute(String::fromUtf8(root + "/game/onthetrail/" + r.atlas + ".atlas")));
        ruv::graphics::OrthographicCamera camera;
        camera.setToOrtho(false, W, H);
        auto layer = make<data::MapLayer>(&camera, r.d, 250, [&](const String& name, bool) -> ruv::Ref<ruv::g2d::TextureRegion> {
            return atlas->findRegion(name);
        });
        velmoria::test::Offscreen target(W, H);
        ASSERT_TRUE(target.complete());
        auto batch = target.batch();
        for (const float zoom : {1000.0f / 1024.0f, 0.8f, 1.37f}) {
            SCOPED_TRACE(zoom);
            camera.zoom = zoom;
            camera.position.x = layer->getMapSize() * 0.5f + 0.37f;
            camera.position.y = layer->getMapSize() * 0.5f + 0.61f;
            camera.update();
            batch->begin();
            layer->draw(*batch, 1.0f);
            batch->end();
            const auto rgba = target.all();
            int32_t worst = 0;
            std::string where;
            for (const bool column : {true, false})
                for (int32_t at = 1; at + 1 < (column ? W : H); ++at)
                    if (const int32_t run = seamRun(rgba, W, H, at, column); run > worst) {
                        worst = run;
                        where = (column ? "column " : "row ") + std::to_string(at);
                    }
            EXPECT_LT(worst, 60) << where;
        }
        batch->dispose();
        atlas->dispose();
    }
}

}  // namespace test_trail_pictures
