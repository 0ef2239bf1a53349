// Robbery packs per rule row: the first pack (the plan and 25 persons) and a further
// pack (25 persons from the plan), pictures included. A further pack is built inside a
// main-thread frame while a person leaves.
#include "games/robbery/RobberySources.h"
#include "games/robbery/rules/GameRule.h"
#include "games/robbery/rules/GameRulesDefinition.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "engine/g2d/TextureRegion.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velmoria::robbery;

// One shared empty picture: the cost measured is the persons and their images.
class OnePicture : public RegionSource {
public:
    ruv::Ref<ruv::g2d::TextureRegion> getRegion(const ruv::String&) override { return region; }
    ruv::Ref<ruv::g2d::TextureRegion> region = ruv::make<ruv::g2d::TextureRegion>();
};

void firstPack(benchmark::State& state) {
    const GameRulesDefinition& row = *GameRulesDefinition::values()[static_cast<size_t>(state.range(0))];
    state.SetLabel(row.name().toUtf8());
    OnePicture pictures;
    int64_t seed = 1;
    for (auto _ : state) {
        velmoria::framework::VelmoriaRandom random(seed++);
        auto rule = row.getGameRuleInstance(random);
        rule->generateCreatures(pictures, 25, 4);
        benchmark::DoNotOptimize(rule->getCreatures().data());
    }
}

void furtherPack(benchmark::State& state) {
    const GameRulesDefinition& row = *GameRulesDefinition::values()[static_cast<size_t>(state.range(0))];
    state.SetLabel(row.name().toUtf8());
    OnePicture pictures;
    velmoria::framework::VelmoriaRandom random(7);
    auto rule = row.getGameRuleInstance(random);
    rule->generateCreatures(pictures, 25, 4);
    for (auto _ : state) {
        rule->generateNewCreaturesPack(pictures, 25);
        benchmark::DoNotOptimize(rule->getCreatures().data());
    }
}

BENCHMARK(firstPack)->DenseRange(0, 28)->Unit(benchmark::kMicrosecond);
BENCHMARK(furtherPack)->DenseRange(0, 28)->Unit(benchmark::kMicrosecond);

}  // namespace
