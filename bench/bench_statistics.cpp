// The statistics graph of 1,000 finished games over four difficulties: building the
// pane (lists, day means, range) with its first layout, and its redraw on a resize;
// the day grouping on its own.
#include "app/framework/table/GameDefinition.h"
#include "app/model/Game.h"
#include "app/model/GameScore.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/screens/screen/statistics/StatisticsGameScoreResolver.h"
#include "app/screens/screen/statistics/views/GraphPane.h"
#include "engine/g2d/TextureRegion.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using velmoria::framework::GameDefinition;
using velmoria::model::Game;
using velmoria::model::definitions::GameDifficulty;
using velmoria::screens::statistics::GraphPane;
using velmoria::screens::statistics::GraphStyle;
using velmoria::screens::statistics::StatisticsGameScoreResolver;

// No pictures: the benchmark measures the graph's own work.
class Host : public velmoria::screens::statistics::GraphHost {
public:
    ruv::Ref<ruv::g2d::TextureRegion> getGraphPointRegion(const ruv::String&) override { return nullptr; }
    ruv::Ref<ruv::g2d::TextureRegion> getGraphLineRegion(const ruv::graphics::Color&) override { return nullptr; }
    void position() override {}
    void setGraphEvent() override {}
};

// Game i is fixed by its index alone, so repeated runs measure the same data. Starts lie 8 hours
// apart, so 1,000 games span 333 days.
StatisticsGameScoreResolver::GameList games(int32_t count) {
    StatisticsGameScoreResolver::GameList list;
    for (int32_t i = 0; i < count; ++i) {
        auto g = ruv::make<Game>();
        g->id = i;
        g->gameNumber = 11;
        // Cycles through 1, 2, 3, 4, which gives 250 games of each for a count of 1,000.
        g->gameDifficulty = 1 + i % 4;
        // Three games a day, over about a year.
        g->startTime = (1700000000LL + static_cast<int64_t>(i) * 8 * 3600) * 1000;
        // Times are in milliseconds, so each game lasts one minute. This reads startTime back, so
        // it has to come after that assignment.
        g->endTime = *g->startTime + 60000;
        g->gameScoreResolverVersion = 1;
        g->gameScoreMap = ruv::make<velmoria::model::GameScoreList>();
        // The score is stored as text, "0" to "9" by index. Stepping by four through these digits
        // gives difficulties 1 and 3 the even scores (mean 4) and 2 and 4 the odd ones (mean 5).
        g->gameScoreMap->add(ruv::make<velmoria::model::GameScore>(ruv::String(u"correct_pos"),
                                                                   ruv::String::fromUtf8(std::to_string(i % 10).c_str())));
        list.push_back(g);
    }
    return list;
}

const GraphPane::DifficultySet ALL{&GameDifficulty::EASY, &GameDifficulty::MEDIUM, &GameDifficulty::HARD,
                                   &GameDifficulty::BONUS};

void BM_GraphRebuild(benchmark::State& state) {
    const auto list = games(1000);
    // Declared before the pane, which gets its bare address, so the host is destroyed after the
    // loop's panes have gone out of scope.
    Host host;
    const GraphStyle style = state.range(0) ? GraphStyle::AVERAGE : GraphStyle::DAILY;
    for (auto _ : state) {
        // A new pane every round keeps the whole construction inside the timing; the game list is
        // made once, outside it.
        auto pane = ruv::make<GraphPane>(list, style, &host, &GameDefinition::ON_THE_TRAIL, &ALL, nullptr, nullptr);
        pane->setHeight(400);
        benchmark::DoNotOptimize(pane->getClickAreas().size());
    }
    state.SetLabel(style == GraphStyle::DAILY ? "daily" : "average");
}
BENCHMARK(BM_GraphRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GraphRedrawOnResize(benchmark::State& state) {
    const auto list = games(1000);
    Host host;
    auto pane = ruv::make<GraphPane>(list, GraphStyle::DAILY, &host, &GameDefinition::ON_THE_TRAIL, &ALL, nullptr, nullptr);
    pane->setHeight(400);
    float h = 400;
    for (auto _ : state) {
        // The pane starts at 400, so the rounds pass 420, 400, 420 and so on: no call repeats the
        // height set before it. Both values are exact as floats, so the equality test is reliable.
        h = h == 400 ? 420 : 400;
        pane->setHeight(h);
        benchmark::DoNotOptimize(pane->getEasyPoints().size());
    }
}
BENCHMARK(BM_GraphRedrawOnResize)->Unit(benchmark::kMillisecond);

void BM_DailyMeans(benchmark::State& state) {
    const auto list = games(1000);
    // One resolver serves all rounds, so its construction is not timed.
    StatisticsGameScoreResolver resolver(&GameDefinition::ON_THE_TRAIL);
    for (auto _ : state) benchmark::DoNotOptimize(resolver.getDailyAverageScores(list).size());
}
BENCHMARK(BM_DailyMeans)->Unit(benchmark::kMicrosecond);

}  // namespace
