// Signature pad: re-resolving a full 1,000-point stroke on each accepted move (one
// radial pass and two corner-cutting passes), and one frame of a stored 20-stroke
// signature drawn through the stage, with heap allocations per move and per frame.
// On llvmpipe the driver itself allocates now and then while drawing (a bare shape
// renderer frame shows the same fraction), so a fraction below one per frame with
// none for empty strokes means the pane allocates nothing.
#include "app/menu/screen/createuser/form/SignatureInputPane.h"
#include "app/menu/screen/createuser/form/SignaturePane.h"
#include "app/menu/screen/createuser/form/swipehandler/SwipeHandler.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/graphics/OrthographicCamera.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/NullListener.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace ruv;
using velmoria::menu::createuser::Signature;
using velmoria::menu::createuser::SignaturePane;
using velmoria::menu::createuser::SwipeHandler;

namespace {

void BM_ResolveFullStroke(benchmark::State& state) {
    SwipeHandler handler(1000);
    auto event = make<scene2d::InputEvent>();
    handler.touchDown(*event, 0, 0, 0, 0);
    float x = 0;
    // A wavy stroke, so the radial pass keeps a share of the points.
    auto move = [&] {
        x += 5;
        handler.touchDragged(*event, x, 40 * std::sin(x / 37), 0);
    };
    for (int i = 0; i < 1200; ++i) move();
    int64_t allocs = 0;
    for (auto _ : state) {
        test::AllocScope scope;
        move();
        allocs += scope.count();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["resolved points"] = static_cast<double>(handler.getPaths().back().size());
    state.counters["allocs/move"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ResolveFullStroke);

void BM_DrawStoredSignature(benchmark::State& state) {
    backend::HeadlessHarness harness(make<test::NullListener>());
    harness.launch();
    harness.step();
    auto viewport = make<scene2d::viewport::ScalingViewport>(scene2d::utils::Scaling::stretch, 128.0f, 96.0f,
                                                             make<graphics::OrthographicCamera>());
    auto stage = make<scene2d::Stage>(viewport);
    stage->getViewport()->update(backend::Ruv::graphics->getWidth(), backend::Ruv::graphics->getHeight(), true);
    const int pointsPerStroke = static_cast<int>(state.range(0));
    Signature signature(20);
    for (int s = 0; s < 20; ++s)
        for (int i = 0; i < pointsPerStroke; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(pointsPerStroke);
            signature[static_cast<size_t>(s)].emplace_back(t, 0.5f + 0.4f * std::sin(t * 6.28f + static_cast<float>(s)));
        }
    auto pane = make<SignaturePane>(signature);
    pane->setBounds(4, 4, 120, 88);
    stage->addActor(pane);
    stage->draw();  // the driver builds its shader variants on the first draws
    int64_t allocs = 0;
    for (auto _ : state) {
        test::AllocScope scope;
        stage->draw();
        allocs += scope.count();
    }
    state.SetItemsProcessed(state.iterations() * 20);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    stage->dispose();
}
BENCHMARK(BM_DrawStoredSignature)->Arg(1)->Arg(50)->Arg(500);

}  // namespace
