// One frame of a sliding menu panel at 1024 x 768 on the software rasteriser: the
// controller with one draggable panel that opens and closes back to back, the stage
// acted and drawn and the GL work finished, with heap allocations per frame (the
// starts of the slides are left out). Target: one 60 Hz frame (16.7 ms), no
// allocations.
#include "app/menu/menu/AbstractMenu.h"
#include "app/menu/menu/MenuController.h"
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
#include "engine/ui/Container.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/NullListener.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using ruv::make;
using ruv::Ref;
using velmoria::menu::AbstractMenu;

constexpr int32_t WIDTH = 1024, HEIGHT = 768;

// Makes a one-colour texture and a region over it. The pixmap may be disposed of only after the
// texture has been built from its pixels.
Ref<ruv::g2d::TextureRegion> solid(int32_t w, int32_t h, ruv::graphics::Color c) {
    auto pixmap = make<ruv::graphics::Pixmap>(w, h, ruv::graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(c);
    pixmap->fill();
    auto texture = make<ruv::graphics::Texture>(pixmap);
    pixmap->dispose();
    return make<ruv::g2d::TextureRegion>(texture);
}

// The smallest concrete menu: it adds no items, so the frame measures the panel itself. The second
// using-declaration keeps the base's other initMenuItems overloads visible, which the override
// would hide.
class SlidingMenu : public AbstractMenu {
public:
    using AbstractMenu::AbstractMenu;
    using AbstractMenu::initMenuItems;
    const MenuControlType& getMenuControlType() const override { return MenuControlType::MANUAL; }
    bool isScreenPause() override { return true; }
    void initMenuItems(ruv::ui::Container<ruv::scene2d::Actor>&) override {}
};

void BM_MenuSlideFrame(benchmark::State& state) {
    // mkdtemp needs the six trailing X's and replaces them in place, so the template has to be a
    // writable string. Each run thus gets a home directory of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "velmoria-bench-menu-XXXXXX").string();
    std::filesystem::path home = ::mkdtemp(pattern.data());
    ::setenv("VELMORIA_HOME", home.c_str(), 1);
    ruv::backend::HeadlessOptions options;
    options.device.widthPoints = WIDTH;
    options.device.heightPoints = HEIGHT;
    // With scale 1 a point is a pixel, so the surface is 1024 x 768 pixels, the same size as the
    // viewport's world below.
    options.device.scale = 1;
    {
        ruv::backend::HeadlessHarness harness(make<ruv::test::NullListener>(), {}, options);
        harness.launch();
        harness.step();
        auto background = solid(512, 256, {0.85f, 0.75f, 0.6f, 1});
        auto border = solid(32, 256, {0.5f, 0.35f, 0.25f, 1});
        auto handle = solid(32, 48, {0.3f, 0.2f, 0.1f, 1});
        AbstractMenu::Look look;
        // Captures the three regions by reference, so the look must not be used after they go out
        // of scope; setLook({}) at the end takes it away in time. A name other than the
        // background's or the border's gets the handle.
        look.region = [&](const ruv::String& name) {
            return name == ruv::String(AbstractMenu::BACKGROUND_REGION) ? background
                   : name == ruv::String(AbstractMenu::BORDER_REGION)   ? border
                                                                        : handle;
        };
        look.play = [](const ruv::String&, bool) {};
        AbstractMenu::setLook(look);
        {
            auto viewport = make<ruv::scene2d::viewport::ScalingViewport>(
                ruv::scene2d::utils::Scaling::stretch, static_cast<float>(WIDTH), static_cast<float>(HEIGHT),
                make<ruv::graphics::OrthographicCamera>());
            auto stage = make<ruv::scene2d::Stage>(viewport);
            viewport->update(WIDTH, HEIGHT, true);
            using Controller = velmoria::menu::MenuController;
            // The list pairs a menu class with the function that builds it. getMenu() below looks
            // the menu up with the same class pointer.
            auto controller = Controller::create(
                static_cast<float>(WIDTH), static_cast<float>(HEIGHT),
                {{&ruv::Class::of<SlidingMenu>(), [](float w, float h) -> Ref<AbstractMenu> {
                      return make<SlidingMenu>(w, h);
                  }}});
            stage->addActor(controller);
            AbstractMenu* menu = controller->getMenu(&ruv::Class::of<SlidingMenu>());
            menu->closeMenu(false, true);

            auto frame = [&] {
                // A fixed step: the animation moves 1/60 s per frame however long the frame really
                // takes, so a slow machine draws the same positions.
                stage->act(1.0f / 60);
                ruv::backend::Ruv::gl->glClearColor(0, 0, 0, 1);
                ruv::backend::Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
                stage->draw();
                // Waits until the GL work is complete; without it the timing could cover only the
                // issuing of commands.
                ruv::backend::Ruv::gl->glFinish();
            };
            auto keepSliding = [&] {
                // Toggles only when the panel is at rest, so a running slide is never reversed,
                // and the next one starts on the first frame after it ends.
                if (!menu->isOpening() && !menu->isClosing()) menu->toggleMenu();
            };
            // 120 frames are two seconds of animation time; allocations made on first use happen
            // here and not in the measured frames.
            for (int i = 0; i < 120; i++) {
                keepSliding();
                frame();
            }
            int64_t allocations = 0;
            for (auto _ : state) {
                state.PauseTiming();
                keepSliding();
                state.ResumeTiming();
                // Created after keepSliding(), so what toggling allocates stays out of the count,
                // as its time stays out of the timing.
                ruv::test::AllocScope scope;
                frame();
                allocations += scope.count();
            }
            state.counters["allocs_per_frame"] =
                benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
            // The controller and then the stage are disposed of while the harness, and with it the
            // GL context, is still running.
            controller->dispose();
            stage->dispose();
        }
        AbstractMenu::setLook({});
        ruv::data::Timer::disposeThread();
        harness.terminate();
    }
    // Runs once the block above has closed and the harness is destroyed, so the directory is not
    // removed under a running application.
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_MenuSlideFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
