// The safe's cable on the software rasteriser: a rebuild of 24 parts after its end
// moved, and one frame of four resting cables drawn through the sprite batch, each
// with heap allocations per rebuild or frame after warm-up.
#include "bench/support/BenchSupport.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureRegion.h"
#include "games/safe/Cable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

using namespace ruv;
using velmoria::safe::Cable;

namespace {

Ref<g2d::TextureRegion> cableRegion() {
    return make<g2d::TextureRegion>(bench::filledTexture(16, 64, -1));
}

// Four cables built one above the other, each reaching (length, its row + rise).
std::vector<Ref<Cable>> fourCables(const Ref<g2d::TextureRegion>& region, float length, float rise) {
    std::vector<Ref<Cable>> cables;
    for (int i = 0; i < 4; ++i) {
        auto cable = make<Cable>(18, region, graphics::Color::RED);
        const math::Vector2 from(0, 20.0f * static_cast<float>(i)), to(length, 20.0f * static_cast<float>(i) + rise);
        cable->setStartingPoint(&from);
        cable->setCableParts();
        cable->setEndingPoint(&to);
        cable->buildCable();
        cables.push_back(cable);
    }
    return cables;
}

void BM_CableRebuild(benchmark::State& state) {
    bench::LaunchedHarness harness;
    auto cable = make<Cable>(18, cableRegion(), graphics::Color::RED);
    const math::Vector2 from(0, 0);
    cable->setStartingPoint(&from);
    float y = 0;
    auto rebuild = [&] {
        y = y > 100 ? 0 : y + 1;
        const math::Vector2 to(400, y);
        cable->setCableParts();
        cable->setEndingPoint(&to);
        cable->buildCable();
    };
    bench::countAllocations(state, "allocs/rebuild", rebuild);
    state.counters["parts"] = cable->getBuiltParts();
    cable->dispose();
}
BENCHMARK(BM_CableRebuild);

void BM_RestingCablesFrame(benchmark::State& state) {
    bench::LaunchedHarness harness;
    auto region = cableRegion();
    std::vector<Ref<Cable>> cables = fourCables(region, 120, 5);
    g2d::SpriteBatch batch(100);
    auto frame = [&] {
        batch.begin();
        for (auto& cable : cables) {
            cable->act(0.016f);
            cable->draw(batch, 1);
        }
        batch.end();
    };
    bench::countAllocations(state, "allocs/frame", frame);
    for (auto& cable : cables) cable->dispose();
    batch.dispose();
}
BENCHMARK(BM_RestingCablesFrame);

// What a medium round's preparation does to the GPU: the four cables of the last round
// disposed and four new ones made and built, while one cable of the scene lives on (its
// shared program stays, so no program is compiled; "live_programs" is the most alive at once).
void BM_MediumRoundCables(benchmark::State& state) {
    bench::LaunchedHarness harness;
    auto region = cableRegion();
    auto keeper = make<Cable>(18, region, graphics::Color::RED);
    std::vector<Ref<Cable>> cables;
    int32_t programs = 0;
    auto prepare = [&] {
        for (auto& cable : cables) cable->dispose();
        cables = fourCables(region, 300, 50);
        programs = std::max(programs, velmoria::safe::CableSpriteBatch::livePrograms());
    };
    prepare();
    for (auto _ : state) prepare();
    state.counters["live_programs"] = programs;
    for (auto& cable : cables) cable->dispose();
    keeper->dispose();
}
BENCHMARK(BM_MediumRoundCables)->Unit(benchmark::kMicrosecond);

}  // namespace
