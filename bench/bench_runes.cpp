// The runes game's round set-up (targets, places, dealing, look-alikes and rune actors of
// the hardest round, twelfth, on the medium difficulty's clusters) and one steady frame of
// the shooting range's gallery (the controller moving every target, act and draw of the
// stage) at 1024 x 768 on the software rasteriser, with heap allocations per frame.
#include "games/runes/actors/TargetPlate.h"
#include "games/runes/helper/RunesHolder.h"
#include "games/shooting_range/tools/Tools.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "tests/support/AllocCounter.h"

#include <benchmark/benchmark.h>

namespace {

using ruv::Ref;
using velmoria::model::definitions::GameDifficulty;

// Drives a scene2d stage through a headless harness for two measurements. Host launches the
// harness, builds the stage and one shared picture, and hands the stage to the listener, which
// then clears, updates, acts and draws on every harness step. The round set-up benchmark needs
// only the launched environment and rebuilds its actors without rendering; the gallery benchmark
// hooks its controller into the listener and times whole steps.
class StageListener : public ruv::backend::ApplicationListener {
public:
    void create() override {}
    void resize(int32_t, int32_t) override {}
    void render() override {
        // There is no stage during the launch and first step in Host's constructor, nor after its
        // destructor has detached it.
        if (!stage) return;
        ruv::backend::Ruv::gl->glClearColor(0, 0, 0, 1);
        ruv::backend::Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
        // Runs before act, so what the callback moves is acted on and drawn in the same frame.
        if (onFrame) onFrame();
        stage->act(ruv::backend::Ruv::graphics->getDeltaTime());
        stage->draw();
    }
    void pause() override {}
    void resume() override {}
    void dispose() override {}
    Ref<ruv::scene2d::Stage> stage;
    std::function<void()> onFrame;
};

// The listener is initialised where it is declared, so it exists when the constructor passes it to
// the harness. Launching comes before the stage and texture, which need the graphics set up.
struct Host {
    Host() {
        ruv::backend::HeadlessHarness::Options options;
        options.device.widthPoints = 1024;
        options.device.heightPoints = 768;
        options.device.scale = 1;
        harness = std::make_unique<ruv::backend::HeadlessHarness>(listener, ruv::backend::IOSApplicationConfiguration{},
                                                                  options);
        harness->launch();
        harness->step();
        // The 1000 x 750 world and the 1024 x 768 screen are both 4:3, so stretching scales each
        // axis by 1.024 and distorts nothing.
        stage = ruv::make<ruv::scene2d::Stage>(ruv::make<ruv::scene2d::viewport::ScalingViewport>(
            ruv::scene2d::utils::Scaling::stretch, 1000.0f, 750.0f));
        stage->getViewport()->update(ruv::backend::Ruv::graphics->getWidth(),
                                     ruv::backend::Ruv::graphics->getHeight(), true);
        listener->stage = stage;
        auto pixmap = ruv::make<ruv::graphics::Pixmap>(96, 96, ruv::graphics::Pixmap::Format::RGBA8888);
        pixmap->setColor(ruv::graphics::Color::WHITE);
        // Radius 40 around the centre of a 96 pixel square leaves 8 pixels free on each side.
        pixmap->fillCircle(48, 48, 40);
        region = ruv::make<ruv::g2d::TextureRegion>(ruv::make<ruv::graphics::Texture>(pixmap));
        pixmap->dispose();
    }
    ~Host() {
        // Detached before the stage is disposed, so a frame run during terminate finds nothing to
        // draw. The callback also refers to locals of the benchmark, which are destroyed before
        // the Host.
        listener->stage = nullptr;
        listener->onFrame = nullptr;
        stage->dispose();
        harness->terminate();
    }
    Ref<StageListener> listener = ruv::make<StageListener>();
    std::unique_ptr<ruv::backend::HeadlessHarness> harness;
    Ref<ruv::scene2d::Stage> stage;
    Ref<ruv::g2d::TextureRegion> region;
};

void BM_RunesRoundSetUp(benchmark::State& state) {
    namespace rn = velmoria::games::runes;
    Host host;
    // Every name resolves to the same picture, so no image loading enters the measurement. The
    // lambda holds a reference to host, which therefore has to outlive the images.
    rn::RuneImages images([&](const ruv::String&) { return host.region; });
    rn::RuneLibrary library = rn::makeRuneLibrary(images);
    const auto& d = rn::RunesDifficultyDefinition::DIFFICULTY_MEDIUM;
    // A fixed seed makes each run of the program start from the same random sequence.
    auto random = ruv::make<velmoria::framework::VelmoriaRandom>(42);
    rn::TargetPlate plate(library, random, d);
    plate.setSize(170, 345);
    rn::PositionManager places(d);
    rn::MobileHolderManager manager(d, random);
    Ref<ruv::scene2d::EventListener> listener = ruv::make<ruv::scene2d::utils::ClickListener>();
    auto group = ruv::make<ruv::scene2d::Group>();
    host.stage->addActor(group);
    // Rounds are counted from zero, so 11 is the twelfth.
    const int32_t round = 11;
    for (auto _ : state) {
        // Targets change first, since the new holders are given a pointer to the active list. The
        // manager and the group are both emptied, or actors of earlier iterations would pile up in
        // the group.
        plate.changeTargets(round);
        manager.clearHolders();
        group->clearChildren();
        auto& targets = plate.getActiveTargetsDescriptions();
        for (const rn::PositionDefinition* place : places.getRoundPositions(round, *random)) {
            auto holder = manager.createHolder(&targets, d, place->isVertical() ? rn::RunesHolderTypeDefinition::VERTICAL
                                                                                : rn::RunesHolderTypeDefinition::HORIZONTAL);
            holder->init();
            holder->updateHolderPosition(*place, 1000, 750);
            holder->setMaxEntities(rn::PositionDefinition::getMaxChildrenCount(d, *place));
            // The holder goes into two lists: the manager deals runes to it, the group makes it
            // part of the stage.
            manager.getHolders().push_back(holder);
            group->addActor(holder);
        }
        // Runs after the loop over the places, because the manager works on the holders collected
        // there.
        manager.updateHolders(targets, round);
        manager.addHoldersActors(library, listener, 1000, 750);
        manager.resetHoldersState();
        benchmark::DoNotOptimize(manager.getTotalRunesCount());
    }
    manager.clearHolders();
}
BENCHMARK(BM_RunesRoundSetUp)->Unit(benchmark::kMicrosecond);

void BM_ShootingRangeFrame(benchmark::State& state) {
    namespace sr = velmoria::games::shooting_range;
    Host host;
    sr::ImageSource images([&](const ruv::String&) { return host.region; });
    sr::GfxLibrary library(images, sr::TextureType::all());
    auto random = ruv::make<velmoria::framework::VelmoriaRandom>(42);
    auto scene = ruv::make<sr::Scene>(library);
    scene->setSize(1000, 750);
    host.stage->addActor(scene);
    sr::TargetGenerator generator(GameDifficulty::HARD, random, library, ruv::make<ruv::scene2d::utils::ClickListener>(),
                                  nullptr);
    sr::TargetPositionController controller(*scene, generator, random, GameDifficulty::HARD, 1000);
    for (int32_t i = 0; i < 3; ++i) {
        sr::Row& row = *scene->getRows()[static_cast<size_t>(i)];
        // The row index also selects the wave, which is set before the generator is handed the
        // row.
        row.setWave(sr::Wave::getWave(GameDifficulty::HARD, i));
        row.getTargetGroup().setScaleY(1);
        row.addTargets(generator.generateTargetRow(row));
    }
    controller.onUpdate(0);
    controller.setTargetType(&sr::TextureType::FLOWER_3);
    // A fixed step keeps the movement per frame the same however long the rasteriser takes. It is
    // installed only once the rows are filled and the controller has its target type.
    host.listener->onFrame = [&] { controller.onUpdate(1.0f / 60); };
    // 120 frames advance the controller by two seconds before counting starts.
    host.harness->step(120);
    int64_t allocations = 0;
    for (auto _ : state) {
        // A new scope for each iteration counts the allocations of that one step.
        ruv::test::AllocScope scope;
        host.harness->step();
        allocations += scope.count();
    }
    // kAvgIterations divides the sum by the iterations: 30 allocations over 10 frames are reported
    // as 3.
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ShootingRangeFrame)->Unit(benchmark::kMillisecond);

}  // namespace
