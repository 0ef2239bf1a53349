// One frame of the action strip at 1024 x 768 on the software rasteriser: a strip of
// 30 cards with their numbers (distance-field labels from the generated bundle), the
// stage acted and drawn and the GL work finished, with heap allocations per frame.
// The second run puts a victory-like dialog over it (dimmer, banner, text, progress
// bar, two buttons). Target: one 60 Hz frame (16.7 ms).
#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/ButtonComponents.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/strip/ActionsStripWidget.h"
#include "app/ui/widgets/VelmoriaProgressBar.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/data/Timer.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/OrthographicCamera.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/NullListener.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

using ruv::make;
using ruv::Ref;

// The device scale is set to 1 below, so these are points, pixels and stage units alike.
constexpr int32_t WIDTH = 1024, HEIGHT = 768;

// One-colour card pictures; the stage.
class BenchHost : public velmoria::ui::IStripHost {
public:
    // Disposing the textures needs the GL context, so the host has to go before the harness ends;
    // the inner block in BM_StripFrame sees to that.
    ~BenchHost() override {
        for (auto& [name, texture] : textures) texture->dispose();
    }
    Ref<ruv::g2d::TextureRegion> getScreenTextureRegion(const ruv::String& name) override {
        std::string key = name.toUtf8();
        // One texture per name, made on first request. Later requests share it, so the number of
        // textures stays at the number of different names.
        auto found = textures.find(key);
        if (found == textures.end()) {
            auto pixmap = make<ruv::graphics::Pixmap>(64, 64, ruv::graphics::Pixmap::Format::RGBA8888);
            // Only "card" is reddish; other names, such as "frame" and "banner", get the same
            // green.
            pixmap->setColor(key == "card" ? ruv::graphics::Color(0.8f, 0.3f, 0.2f, 1)
                                           : ruv::graphics::Color(0.2f, 0.7f, 0.3f, 1));
            pixmap->fill();
            found = textures.emplace(key, make<ruv::graphics::Texture>(pixmap)).first;
            // The texture was made from the pixmap on the line above, so the pixel buffer can be
            // given back here.
            pixmap->dispose();
        }
        // Each call makes a new region, but the texture stays owned by the map and is disposed
        // with the host.
        return make<ruv::g2d::TextureRegion>(found->second);
    }
    ruv::scene2d::Stage* getStage() override { return stage; }
    void triggerScenarioStepEvent(const ruv::String&) override {}

    // Not owned; null until BM_StripFrame has made the stage and set it.
    ruv::scene2d::Stage* stage = nullptr;
    std::map<std::string, Ref<ruv::graphics::Texture>> textures;
};

void BM_StripFrame(benchmark::State& state) {
    // mkdtemp() writes the final name over the X characters, so it needs this string's own
    // writable buffer. The directory serves as VELMORIA_HOME for this run and is deleted at its
    // end.
    std::string pattern = (std::filesystem::temp_directory_path() / "velmoria-bench-ui-XXXXXX").string();
    std::filesystem::path home = ::mkdtemp(pattern.data());
    ::setenv("VELMORIA_HOME", home.c_str(), 1);
    ::setenv("VELMORIA_BUNDLE", (std::filesystem::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle").c_str(), 1);
    ruv::backend::HeadlessOptions options;
    options.device.widthPoints = WIDTH;
    options.device.heightPoints = HEIGHT;
    options.device.scale = 1;
    {
        // The harness lives in a block of its own, so it is destroyed before the home directory is
        // removed. The environment variables are set ahead of it, so they hold from its launch on.
        ruv::backend::HeadlessHarness harness(make<ruv::test::NullListener>(), {}, options);
        harness.launch();
        harness.step();
        velmoria::loader::ApplicationFontManager::getInstance().load();
        // The dialog's frame and buttons.
        velmoria::loader::ApplicationInternalTextureManager::getInstance().load();
        // Finishes the loading here, so that the dialog finds its textures and no loading falls
        // into the timed frames.
        velmoria::loader::ApplicationInternalTextureManager::getInstance().finishLoading();
        {
            // Declared ahead of the stage and the strip, so it is destroyed after them; the strip
            // was given a bare pointer to it.
            BenchHost host;
            auto viewport = make<ruv::scene2d::viewport::ScalingViewport>(
                ruv::scene2d::utils::Scaling::stretch, static_cast<float>(WIDTH), static_cast<float>(HEIGHT),
                make<ruv::graphics::OrthographicCamera>());
            auto stage = make<ruv::scene2d::Stage>(viewport);
            // The world is as large as the screen, so stretching changes nothing and one unit is
            // one pixel; true centres the camera.
            viewport->update(WIDTH, HEIGHT, true);
            host.stage = stage.get();
            auto strip = make<velmoria::ui::ActionsStripWidget>(
                std::nullopt, ruv::String(u""), &host, 100, 80, 0.2f, ruv::String(u"pointer"), ruv::String(u"next"),
                30, velmoria::ui::ActionsStripWidget::StartButtonControl::IS_NOT_EMPTY);
            strip->setBounds(300, 0, 300, static_cast<float>(HEIGHT));
            stage->addActor(strip);
            // The last argument runs through 0 to 5 five times over the 30 cards.
            for (int32_t k = 0; k < 30; k++) strip->addSelectedAction(ruv::String(u"card"), k, &host, k % 6);
            strip->displaySelectedActions(std::nullopt);

            // Over the strip: a dialog shaped like the one that ends a game.
            Ref<velmoria::ui::VelmoriaComponentDialog> dialog;
            // With argument 0 the dialog stays null, which the "dialog" counter below relies on.
            if (state.range(0) == 1) {
                namespace ui = velmoria::ui;
                using Space = ui::ResizableSpaceContentDialogComponent;
                auto bar = make<ui::VelmoriaProgressBar>(host.getScreenTextureRegion(u"frame"),
                                                         host.getScreenTextureRegion(u"card"));
                bar->setPercent(0.4f);
                std::vector<Ref<ui::VelmoriaDialogComponentAdapter>> components{
                    make<ui::CenterPositionDialogComponent>(), make<ui::DimmerDialogComponent>(),
                    make<ui::FixedSpaceContentDialogComponent>(0.05f),
                    make<ui::ImageContentDialogComponent>(host.getScreenTextureRegion(u"banner"),
                                                          ruv::scene2d::utils::Scaling::fill, 0.41666666f, 0.16666667f),
                    make<Space>(),
                    make<ui::TextContentDialogComponent>(ruv::String(u"Dobra prace! Pristi hra bude jeste lepsi."),
                                                         ui::TextContentDialogComponent::DEFAULT_FONT_COLOR, 1, 30.0f),
                    make<Space>(),
                    make<ui::TwoButtonContentDialogComponent>(
                        ruv::String(u"victoryscreen_button_finish"), ruv::String(u"victoryscreen_button_replay"),
                        ui::StandardVelmoriaButton::VelmoriaButtonType::BLUE,
                        ui::StandardVelmoriaButton::VelmoriaButtonType::GREEN, nullptr, nullptr),
                    make<ui::FixedSpaceContentDialogComponent>()};
                dialog = make<ui::VelmoriaComponentDialog>(
                    stage.get(), ui::VelmoriaComponentDialog::VelmoriaDialogType::DIALOG_SQUARE_BORDERS, components);
                // The step after this call is needed before the bar is added: the dialog is then
                // on the stage first, and actors added later to the same parent are drawn on top.
                dialog->show(500, 460, false);
                harness.step();  // the show runs on the application's next frame
                // The rank bar where the dialog keeps it, above the dialog's buttons.
                stage->addActor(bar);
                // Centred on the screen: 312 plus half of the width 400 is 512, half of 1024.
                bar->setPosition(312, 300);
                bar->setWidth(400);
            }

            // One frame, used for warming up and for timing alike. The fixed step of 1/60 s makes
            // animations advance by frames and not by the clock, so the 60 warm-up frames are one
            // second of stage time.
            auto frame = [&] {
                stage->act(1.0f / 60);
                ruv::backend::Ruv::gl->glClearColor(0, 0, 0, 1);
                ruv::backend::Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
                stage->draw();
                // Waits until the GL work is done; without it the time could cover just the
                // issuing of commands, with the drawing spilling into a later frame.
                ruv::backend::Ruv::gl->glFinish();
            };
            // Scrolls settle and the driver builds its shader variants.
            for (int i = 0; i < 60; i++) frame();

            int64_t allocations = 0;
            for (auto _ : state) {
                // A scope per iteration counts what the frame allocates and leaves out the warm-up
                // and the benchmark's own loop.
                ruv::test::AllocScope scope;
                frame();
                allocations += scope.count();
            }
            state.counters["allocs_per_frame"] =
                benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
            // These two counters show that the scene was the intended one: the strip should hold
            // 30 cards, and "dialog" is 1 only if the dialog still has a parent after the last
            // frame.
            state.counters["cards"] = static_cast<double>(strip->getSelectedActions().size());
            state.counters["dialog"] = dialog && dialog->hasParent() ? 1 : 0;
            // Teardown runs while GL is still up: the stage first, then the shared managers, the
            // timer thread and last the harness. The managers are reached through getInstance()
            // and outlive this function, so the next run has to load them again under its own
            // harness.
            stage->dispose();
        }
        velmoria::loader::ApplicationInternalTextureManager::getInstance().dispose();
        velmoria::loader::ApplicationFontManager::getInstance().dispose();
        ruv::data::Timer::disposeThread();
        harness.terminate();
    }
    std::filesystem::remove_all(home);
}
// Real time is reported because the CPU time of the main thread would miss drawing done on other
// threads and the wait in glFinish().
BENCHMARK(BM_StripFrame)->Arg(0)->Arg(1)->ArgName("victory_dialog")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
