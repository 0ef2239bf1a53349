#pragma once
// The hall of fame hosted headless over the generated pack: a fresh database and user
// per test, the screen's sources set from the fixture's fields, the screen loaded at
// once and its dialog factory on its own stage; pixels read back from the frame drawn.

#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/ranks/TrophyHelper.h"
#include "app/ranks/UserRank.h"
#include "app/ranks/halloffame/HallOfFameScreen.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/Camera.h"
#include "engine/scene2d/Stage.h"
#include "tests/support/ScreenHost.h"
#include "tests/ui_dialog/dialog_test_support.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <utility>
#include <vector>
#include <string>

namespace velmoria::test {


// The pack, fonts, texts and application atlas, once per program.
inline void loadPack(ScreenHost& host) {
    static bool done = false;
    if (done) return;
    done = true;
    namespace fs = std::filesystem;
    const fs::path bundle = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
    for (const char* dir : {"font", "gfx", "text"}) host.copyBundleDir(bundle.string(), dir);
    loadApplicationResources(host.harness());
}

struct Rgb {
    int r, g, b;
};

inline bool near(Rgb a, Rgb b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline Rgb rgbOf(uint32_t rgba) {
    return {static_cast<int>(rgba >> 24), static_cast<int>(rgba >> 16 & 255), static_cast<int>(rgba >> 8 & 255)};
}

class HallOfFameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ranks::registerHallOfFameClasses();
        // llvmpipe's own worker threads are not ours to race-check.
        ::setenv("LP_NUM_THREADS", "0", 0);
        host = &ScreenHost::get();
        loadPack(*host);
        host->openDatabase();
        user = host->createUser();
        host->selectUser(user);
        ranks::HallOfFameScreen::Sources s;
        s.rank = [this](const model::User&) -> const ranks::UserRank& { return *rank; };
        s.lastRankUp = [this](const model::User&) { return rankUpTime; };
        s.lastVisit = [this](const model::User&) { return visitTime; };
        s.highestRankLook = [this] { return ranked; };
        s.useHdAssets = [this] { return hdAssets; };
        s.holds = [this](const ranks::ITrophyDefinition& t, const model::User&) { return held.count(t.name().toUtf8()) > 0; };
        s.starsByGame = [this](const model::User&) { return stars; };
        ranks::HallOfFameScreen::setSources(s);
    }
    static void disposeFactory() {
        ui::VelmoriaComponentDialogFactory::disposeInstance();
    }
    void TearDown() override {
        disposeFactory();
        host->dispose();
        host->settle(3);
        ranks::HallOfFameScreen::setSources(std::nullopt);
        host->closeDatabase();
    }
    ruv::Ref<ranks::HallOfFameScreen> open(ranks::HallOfFameScreen::State initial = {}, bool visible = false) {
        // Loaded at once: under the host the pack's atlases do not finish loading
        // asynchronously.
        auto screen = ruv::make<ranks::HallOfFameScreen>(false);
        screen->setInitialState(initial);
        host->show(screen);
        // The dialogs of this screen on its own stage (a factory per screen).
        disposeFactory();
        ui::VelmoriaComponentDialogFactory::init(screen->getStage());
        EXPECT_TRUE(host->loadScreen(4000));
        // As the shell does after its transition.
        if (visible) screen->performScreenVisible();
        host->settle(2);
        return screen;
    }
    // The colour of the frame just drawn at a stage point.
    Rgb pixelAt(ranks::HallOfFameScreen& screen, float stageX, float stageY) {
        auto* stage = screen.getStage();
        auto* camera = stage->getCamera();
        const float left = camera->position.x - stage->getWidth() / 2, bottom = camera->position.y - stage->getHeight() / 2;
        const int w = ruv::backend::Ruv::graphics->getBackBufferWidth(), h = ruv::backend::Ruv::graphics->getBackBufferHeight();
        const int px = static_cast<int>((stageX - left) / stage->getWidth() * static_cast<float>(w));
        const int py = static_cast<int>((stageY - bottom) / stage->getHeight() * static_cast<float>(h));
        Rgb out{-1, -1, -1};
        if (px < 0 || py < 0 || px >= w || py >= h) return out;
        host->harness().onFrameDrawn([&] {
            auto bytes = host->harness().readPixels(px, py, 1, 1);
            out = {bytes[0], bytes[1], bytes[2]};
        });
        host->step();
        host->harness().onFrameDrawn(nullptr);
        return out;
    }

    // The back buffer under a stage rectangle in the frame drawn next.
    struct Shot {
        int32_t x = 0, y = 0, w = 0, h = 0;  // back-buffer pixels
        std::vector<uint8_t> bytes;          // RGBA, bottom row first
        float left = 0, bottom = 0, scaleX = 1, scaleY = 1;  // stage units per pixel
        // The stage point at the centre of pixel (i, j) of the shot.
        std::pair<float, float> stagePoint(int32_t i, int32_t j) const {
            return {left + (static_cast<float>(x + i) + 0.5f) * scaleX, bottom + (static_cast<float>(y + j) + 0.5f) * scaleY};
        }
        const uint8_t* at(int32_t i, int32_t j) const { return &bytes[(size_t(j) * size_t(w) + size_t(i)) * 4]; }
    };
    Shot shotOf(ranks::HallOfFameScreen& screen, float x0, float y0, float x1, float y1) {
        auto* stage = screen.getStage();
        auto* camera = stage->getCamera();
        Shot s;
        s.left = camera->position.x - stage->getWidth() / 2;
        s.bottom = camera->position.y - stage->getHeight() / 2;
        const int w = ruv::backend::Ruv::graphics->getBackBufferWidth(), h = ruv::backend::Ruv::graphics->getBackBufferHeight();
        s.scaleX = stage->getWidth() / static_cast<float>(w);
        s.scaleY = stage->getHeight() / static_cast<float>(h);
        s.x = std::clamp(static_cast<int32_t>(std::floor((x0 - s.left) / s.scaleX)), 0, w);
        s.y = std::clamp(static_cast<int32_t>(std::floor((y0 - s.bottom) / s.scaleY)), 0, h);
        s.w = std::clamp(static_cast<int32_t>(std::ceil((x1 - s.left) / s.scaleX)), 0, w) - s.x;
        s.h = std::clamp(static_cast<int32_t>(std::ceil((y1 - s.bottom) / s.scaleY)), 0, h) - s.y;
        if (s.w <= 0 || s.h <= 0) return s;
        host->harness().onFrameDrawn([&] { s.bytes = host->harness().readPixels(s.x, s.y, s.w, s.h); });
        host->step();
        host->harness().onFrameDrawn(nullptr);
        return s;
    }

    ScreenHost* host = nullptr;
    ruv::Ref<model::User> user;
    const ranks::UserRank* rank = &ranks::UserRank::RANK_III;
    int64_t rankUpTime = 0, visitTime = 0;
    bool ranked = false;
    bool hdAssets = false;
    std::set<std::string> held;
    std::map<int32_t, int32_t> stars;
};

}  // namespace velmoria::test
