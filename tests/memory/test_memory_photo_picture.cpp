// The bonus photograph (the room under its sepia program, the frame and the dimmer over
// it) on the real screen: the stage's cached root, one picture while the photograph
// stands, against the same stage drawn directly, read back offscreen frame by frame: to
// the byte where the stage is the first thing drawn on the frame's clear, within a step
// where the picture is composed over another ground.
#include "engine/scene2d/GroupCache.h"
#include "tests/memory/PhotoFrameCheck.h"
#include "tests/support/OffscreenFrame.h"

namespace test_memory_photo_picture {

using namespace velmoria::test::memory_photo;
using ruv::scene2d::GroupCache;

namespace {

class PhotoPicture : public PhotoFrame {
protected:
    PhotoPicture() : PhotoFrame(velmoria::test::realScreen()) {}
    void TearDown() override {
        GroupCache::enabled = true;
        PhotoFrame::TearDown();
    }
    // The stage drawn into an offscreen frame cleared to black, the clear told to the
    // caches or not; RGB.
    std::vector<uint8_t> frame(ruv::scene2d::Stage& stage, bool toldClear) {
        auto* g = ruv::backend::Ruv::graphics;
        const int32_t w = g->getBackBufferWidth(), h = g->getBackBufferHeight();
        velmoria::test::OffscreenFrame offscreen(w, h, 1);
        if (toldClear) GroupCache::frameCleared(0, 0, 0, 1);
        stage.draw();
        const std::vector<uint8_t> rgba = offscreen.read(host->harness());
        std::vector<uint8_t> rgb;
        for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
        return rgb;
    }
    static int worst(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int most = a.size() == b.size() ? 0 : 255;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) most = std::max(most, std::abs(int(a[i]) - int(b[i])));
        return most;
    }
};

TEST_F(PhotoPicture, TheCachedPhotographIsThePhotographDrawnDirectly) {
    MemoryRandom::fix(3);
    auto game = ruv::make<MemoryGame>();
    showGame(game, velmoria::model::definitions::GameDefinition::MEMORY_GAME, GameDifficulty::BONUS);
    // Past the black-out at its start: the photograph shows under a clear dimmer.
    ASSERT_TRUE(host->stepUntil([&] { return game->getDimmer() && game->getDimmer()->getColor().a == 0; }, 600));
    ASSERT_TRUE(game->getFrame() && game->getFrame()->hasParent()) << "the photograph";
    ruv::scene2d::Stage& stage = *game->getStage();
    ruv::scene2d::GroupCache* cache = stage.getRoot()->getCache();
    ASSERT_NE(cache, nullptr) << "the stage's root is a cached group";
    struct Case {
        const char* name;
        bool toldClear;
        int allowed;
    };
    for (const Case& c : {Case{"on the frame's clear", true, 0}, Case{"composed over another ground", false, 1}}) {
        SCOPED_TRACE(c.name);
        GroupCache::enabled = false;
        const std::vector<uint8_t> direct = frame(stage, c.toldClear);
        GroupCache::enabled = true;
        const int32_t reused = cache->reuses();
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE("frame " + std::to_string(n));
            EXPECT_LE(worst(frame(stage, c.toldClear), direct), c.allowed);
        }
        EXPECT_GE(cache->reuses() - reused, 2) << "the photograph stands still as one picture";
    }
    host->dispose();
    host->settle(3);
}

}  // namespace

}  // namespace test_memory_photo_picture
