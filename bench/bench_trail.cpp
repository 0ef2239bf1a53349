// The trail game's route work: loading a city, generating a route over ten junctions
// (seeds varying) and scoring a detective's walk with a detour.
#include "app/framework/random/VelmoriaRandom.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/shell/Log.h"
#include "games/on_the_trail/map/controller/MapController.h"
#include "games/on_the_trail/map/way/WayController.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velmoria::games::on_the_trail;
using velmoria::model::definitions::GameDifficulty;

// Maps the benchmark argument to a difficulty; anything other than 0 or 1 gives HARD. The pointer
// refers to a shared constant, so nobody frees it.
const GameDifficulty* city(int64_t index) {
    return index == 0 ? &GameDifficulty::EASY : index == 1 ? &GameDifficulty::MEDIUM : &GameDifficulty::HARD;
}

void BM_LoadCity(benchmark::State& state) {
    velmoria::shell::Log::setLoglevel(velmoria::shell::Log::VelmoriaLogLevel::ERROR);
    for (auto _ : state) {
        // Made inside the loop, so building and destroying the controller is timed along with the
        // load.
        controller::MapController map;
        map.setMapData(city(state.range(0)), 1.0f);
        benchmark::DoNotOptimize(map.getCrossRoads().size());
    }
}

void BM_GenerateRoute(benchmark::State& state) {
    velmoria::shell::Log::setLoglevel(velmoria::shell::Log::VelmoriaLogLevel::ERROR);
    controller::MapController map;
    map.setMapData(city(state.range(0)), 1.0f);
    int64_t seed = 0;
    for (auto _ : state) {
        // A new generator per iteration with seeds 0, 1, 2 and so on: the routes vary, yet a
        // repeated run works through the same seeds.
        velmoria::framework::VelmoriaRandom random(seed++);
        map.generateWay(map.getRandomCrossRoads(random), random, 10);
        benchmark::DoNotOptimize(map.getSolution().getIds().size());
    }
}

// The route walked exactly, with one wrong street and back after the third crossroad.
void BM_ScoreWalk(benchmark::State& state) {
    velmoria::shell::Log::setLoglevel(velmoria::shell::Log::VelmoriaLogLevel::ERROR);
    controller::MapController map;
    map.setMapData(&GameDifficulty::EASY, 1.0f);
    velmoria::framework::VelmoriaRandom random(7);
    map.generateWay(map.getRandomCrossRoads(random), random, 10);
    const auto& ids = map.getSolution().getIds();
    const auto& moves = map.getSolution().getMoves();
    way::WayController way(15.0f);
    way.setRobberWay(map.getSolution());
    // The start has no move and no crossroad before it, hence nullopt and -1.
    way.addWayData(std::nullopt, ids[0], true, -1);
    for (size_t i = 1; i < ids.size(); ++i) {
        // moves[i] is the move that leads to ids[i], so both lists are read at the same index and
        // the loop starts at 1.
        way.addWayData(moves[i], ids[i], true, ids[i - 1]);
        if (i == 3) {
            for (const auto& [d, n] : map.findCrossroad(ids[i])->getNeighbors()) {
                // Looks for the first street for which checkMove() does not hold; if there is
                // none, the walk has no detour.
                if (map.getSolution().checkMove(n, d)) continue;
                way.addWayData(d, n, false, ids[i]);
                // The way back leaves the walker at ids[i] again, which the next pass names as its
                // predecessor.
                way.addWayData(controller::getOppositeDirection(d), ids[i], false, n);
                break;
            }
        }
    }
    // The walk was recorded once above, so the timing covers just the scoring.
    for (auto _ : state) benchmark::DoNotOptimize(way.getFinalScore());
}

}  // namespace

BENCHMARK(BM_LoadCity)->DenseRange(0, 2);
BENCHMARK(BM_GenerateRoute)->DenseRange(0, 2);
BENCHMARK(BM_ScoreWalk);
