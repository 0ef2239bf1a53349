// One frame of a finished game at 1024 x 768 on the software rasteriser: the victory
// dialog with its three lit cups and progress bar, nine experience stars in flight and
// two trophy dialogs beside it (act and draw of the stage, then the frame's swap), with
// heap allocations per frame. Target: one 60 Hz frame (16.7 ms).
#include "app/framework/result/ResultAnimations.h"
#include "app/framework/result/ResultDialogComponents.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/ui/Image.h"
#include "tests/support/AllocCounter.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

using ruv::Ref;
using namespace velmoria;

// Measures one headless frame end to end: each harness step reaches render(), which clears the
// screen, then acts and draws whichever stage the benchmark has put in the listener. The benchmark
// first builds the dialogs, places and lights them by running untimed frames, then launches stars
// whose listeners restart them on arrival, so the load does not run out however many iterations
// are timed. The stage pointer is the link between the two: steps taken while it is null draw
// nothing.
class StageListener : public ruv::backend::ApplicationListener {
public:
    void create() override {}
    void resize(int32_t, int32_t) override {}
    void render() override {
        if (!stage) return;
        ruv::backend::Ruv::gl->glClearColor(0, 0, 0, 1);
        ruv::backend::Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
        stage->act(ruv::backend::Ruv::graphics->getDeltaTime());
        stage->draw();
    }
    void pause() override {}
    void resume() override {}
    void dispose() override {}
    Ref<ruv::scene2d::Stage> stage;
};

// Builds a size by size single-colour region, with the colour packed as RGBA: 0xffcc00ff is red
// ff, green cc, blue 00, alpha ff. The pixmap is released here, but the texture passes to the
// caller, who has to dispose it through the region.
Ref<ruv::g2d::TextureRegion> solid(uint32_t rgba, int32_t size) {
    auto pixmap = ruv::make<ruv::graphics::Pixmap>(size, size, ruv::graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(static_cast<int32_t>(rgba));
    pixmap->fill();
    auto region = ruv::make<ruv::g2d::TextureRegion>(ruv::make<ruv::graphics::Texture>(pixmap));
    pixmap->dispose();
    return region;
}

// Keeps a star flying: every arrival starts the flight again.
struct Refly : framework::ExperienceStar::ExperienceStarListener {
    // Moves the star back to its recorded start before launching it again. The delay is 0 here,
    // unlike the planned delay of the first flight, so a star is under way again at once.
    void onStarPathCompleted(framework::ExperienceStar& star) override {
        star.setPosition(startX, startY);
        star.startAnimation(0, 0.5f, 2, &ruv::math::Interpolation::pow3);
    }
    float startX = 0, startY = 0;
};

void BM_GameResultFrame(benchmark::State& state) {
    ::setenv("VELMORIA_BUNDLE", (std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle").c_str(), 1);
    ruv::backend::HeadlessHarness::Options options;
    options.device.widthPoints = 1024;
    options.device.heightPoints = 768;
    options.device.scale = 1;
    auto listener = ruv::make<StageListener>();
    ruv::backend::HeadlessHarness harness(listener, {}, options);
    harness.launch();
    harness.step();

    auto stage = ruv::make<ruv::scene2d::Stage>(
        ruv::make<ruv::scene2d::viewport::ScalingViewport>(ruv::scene2d::utils::Scaling::stretch, 1000.0f, 750.0f));
    // The 1000 x 750 world and the 1024 x 768 screen are both 4:3, so stretching scales both axes
    // by 1.024 and distorts nothing.
    stage->getViewport()->update(ruv::backend::Ruv::graphics->getWidth(), ruv::backend::Ruv::graphics->getHeight(),
                                 true);
    listener->stage = stage;
    auto dark = solid(0x808080ffu, 64);
    auto lit = solid(0xffcc00ffu, 64);
    auto bar = solid(0x3060a0ffu, 32);
    auto starRegion = solid(0xffffffffu, 32);

    using Dialog = ui::VelmoriaComponentDialog;
    using Components = std::vector<Ref<ui::VelmoriaDialogComponentAdapter>>;
    auto cups = ruv::make<framework::CupsDialogComponent>(dark, 3);
    auto victory = ruv::make<Dialog>(stage.get(), Dialog::VelmoriaDialogType::DIALOG_SQUARE_BORDERS,
                                     Components{ruv::make<ui::CenterPositionDialogComponent>(), cups});
    victory->show(500, 460, false);
    std::vector<Ref<Dialog>> trophies;
    for (int i = 0; i < 2; ++i) {
        auto trophy = ruv::make<Dialog>(stage.get(), Dialog::VelmoriaDialogType::DIALOG_SQUARE_BORDERS, Components{});
        const auto size = framework::trophyDialogSize(1000, false);
        trophy->show(size.x, size.y, false);
        trophies.push_back(trophy);
    }
    harness.step(2);
    // Both trophies were shown with the same size, so the inner size of the first stands for the
    // two entries. The result is indexed per trophy below and must hold a position for each.
    const auto positions = framework::placeTrophyDialogs(victory->getInnerLeftX(), victory->getInnerBottomY(),
                                                         victory->getInnerWidth(), victory->getInnerHeight(),
                                                         std::vector<ruv::math::Vector2>(2, {trophies[0]->getInnerWidth(),
                                                                                             trophies[0]->getInnerHeight()}),
                                                         false);
    for (size_t i = 0; i < trophies.size(); ++i) trophies[i]->setPosition(positions[i].x, positions[i].y);
    cups->lightCups(*stage, lit, nullptr);
    // These frames run the cup lighting forward outside the timed loop, before the cups' stage
    // coordinates are read.
    harness.step(100);

    // Nine stars: a three-star hard game.
    std::vector<framework::CupGeometry> geometry;
    for (const auto& cup : cups->getCups()) {
        ruv::math::Vector2 origin(0, 0);
        // Converts in place: the cup's own corner (0, 0) becomes its position on the stage.
        cup->localToStageCoordinates(origin);
        geometry.push_back({origin, cup->getWidth(), cup->getHeight()});
    }
    ranks::RankProgress planning(0, 0, 100);
    const framework::BarGeometry barGeometry{{victory->getInnerLeftX() + 50, victory->getInnerBottomY() + 60}, 400, 4};
    auto barImage = ruv::make<ruv::ui::Image>(bar);
    // The anchor marks the bar's middle height, so the 24-high image starts 12 below it.
    barImage->setBounds(barGeometry.anchor.x, barGeometry.anchor.y - 12, barGeometry.width, 24);
    stage->addActor(barImage);
    // Sized up front because the stars are given raw pointers to these elements; growing the
    // vector later could move them. It needs at least as many elements as there are planned
    // flights.
    std::vector<Refly> reflies(9);
    std::vector<Ref<framework::ExperienceStar>> stars;
    size_t n = 0;
    for (const auto& flight : framework::planExperienceStars(geometry, 3, planning, barGeometry)) {
        auto star = ruv::make<framework::ExperienceStar>(starRegion, flight.endOffset);
        star->setSize(flight.width, flight.width);
        star->setOrigin(flight.width / 2, flight.width / 2);
        // The planned start is the star's centre, while setPosition takes its corner: a width of
        // 40 and a start x of 300 give 280. The corner is what the listener records for the
        // restart.
        star->setPosition(flight.start.x - flight.width / 2, flight.start.y - flight.width / 2);
        reflies[n].startX = star->getX();
        reflies[n].startY = star->getY();
        star->setStarListener(&reflies[n++]);
        star->startAnimation(flight.delay, 0.5f, 2, &ruv::math::Interpolation::pow3);
        stage->addActor(star);
        stars.push_back(star);
    }
    harness.step(60);

    int64_t allocations = 0;
    for (auto _ : state) {
        // A fresh scope per iteration counts the allocations of this step alone, leaving out the
        // setup.
        ruv::test::AllocScope scope;
        harness.step();
        allocations += scope.count();
    }
    // kAvgIterations divides the total by the iteration count: 600 allocations over 200 frames
    // report 3.
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["stars"] = static_cast<double>(stars.size());
    // Detached before disposal, so that a later render() returns early instead of drawing a
    // disposed stage.
    listener->stage = nullptr;
    stage->dispose();
    for (auto* r : {&dark, &lit, &bar, &starRegion}) (*r)->getTexture()->dispose();
}
BENCHMARK(BM_GameResultFrame)->Unit(benchmark::kMillisecond);

}  // namespace
