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
        try {
            ui::VelmoriaComponentDialogFactory::getInstance().dispose();
        } catch (const ruv::StateError&) {
        }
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
