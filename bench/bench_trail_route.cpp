// The trail game's route over the built-in cities and the scoring of a detective's walk.
#include "app/framework/random/VelmoriaRandom.h"
#include "games/on_the_trail/map/controller/MapController.h"
#include "games/on_the_trail/map/data/MapData.h"
#include "games/on_the_trail/map/way/WayController.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velmoria::games::on_the_trail;

// 0 EASY, 1 MEDIUM, 2 HARD.
const char16_t* city(int64_t index) {
    // Picks one of the built-in map texts; anything other than 0 or 1 gives the last one.
    return index == 0 ? data::MapData::MAP_1_E : index == 1 ? data::MapData::MAP_1_M : data::MapData::MAP_1_H;
}

void BM_TrailMapLoad(benchmark::State& state) {
    // Converted to a String before the loop, so the timing covers setMapText() and not this
    // conversion.
    ruv::String s(city(state.range(0)));
    for (auto _ : state) {
        controller::MapController map;
        map.setMapText(s, 1.0f);
        benchmark::DoNotOptimize(map.getCrossRoads().size());
    }
}
BENCHMARK(BM_TrailMapLoad)->DenseRange(0, 2);

void BM_TrailRouteGeneration(benchmark::State& state) {
    controller::MapController map;
    map.setMapText(ruv::String(city(state.range(0))), 1.0f);
    int64_t seed = 1;
    for (auto _ : state) {
        // The start crossroad is drawn before generateWay() begins, as it is an argument, and the
        // route then goes on with the same generator.
        velmoria::framework::VelmoriaRandom random(seed++);
        map.generateWay(map.getRandomCrossRoads(random), random, 10);
        benchmark::DoNotOptimize(map.getSolution().getIds().size());
    }
}
BENCHMARK(BM_TrailRouteGeneration)->DenseRange(0, 2);

// A walk that follows the route with a one-step detour at every crossroad.
void BM_TrailScoring(benchmark::State& state) {
    controller::MapController map;
    map.setMapText(ruv::String(data::MapData::MAP_1_E), 1.0f);
    velmoria::framework::VelmoriaRandom random(18);
    map.generateWay(map.getRandomCrossRoads(random), random, 10);
    // A reference into the map, which therefore has to outlive it.
    const controller::Solution& s = map.getSolution();
    way::WayController w(15.0f);
    w.setRobberWay(s);
    w.addWayData(std::nullopt, s.getIds()[0], true, -1);
    for (size_t i = 1; i < s.getIds().size(); ++i) {
        const controller::Crossroad& at = map.getCrossRoads().at(s.getIds()[i - 1]);
        // Dereferencing begin() needs at least one neighbour; a crossroad the route leaves has
        // one.
        const auto& [d, off] = *at.getNeighbors().begin();
        // Where the first neighbour is itself the route's next crossroad, the walk goes straight
        // on without a detour.
        if (off != s.getIds()[i]) {
            // setNext() names the coming crossroad ahead of each recorded step, on the way out, on
            // the way back and along the route.
            w.setNext(off);
            w.addWayData(d, off, false, s.getIds()[i - 1]);
            w.setNext(s.getIds()[i - 1]);
            w.addWayData(controller::getOppositeDirection(d), s.getIds()[i - 1], false, off);
        }
        w.setNext(s.getIds()[i]);
        // The move is an optional and is dereferenced, so it must hold a value from index 1 on;
        // the start was recorded with nullopt above.
        w.addWayData(*s.getMoves()[i], s.getIds()[i], true, s.getIds()[i - 1]);
    }
    for (auto _ : state) benchmark::DoNotOptimize(w.getFinalScore());
}
BENCHMARK(BM_TrailScoring);

}  // namespace
