// The protocol game screen's costs on the main thread: writing the next round's protocol in
// each language (target well under 2 ms), and one frame of the HARD room with its
// furniture and three objects standing behind it, so three outlines are drawn, on the
// software rasteriser, with heap allocations per steady frame (target: none).
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "games/protocol/model/gameprotocol/Furniture.h"
#include "games/protocol/model/gameprotocol/ProtocolGameState.h"
#include "games/protocol/model/gameprotocol/ProtocolTextLookup.h"
#include "tests/protocol/ProtocolPlacementSupport.h"
#include "tests/protocol/ProtocolTestSupport.h"
#include "tests/support/AllocCounter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace velmoria::games::protocol;
using namespace velmoria::games::protocol::test;
using velmoria::games::protocol::gameobjects::GameObject;
using Locale = velmoria::shell::VelmoriaSettings::LocaleDefinition;

const Locale* localeOf(int64_t language) {
    switch (language) {
        case 0: return &Locale::cs_CZ;
        case 1: return &Locale::sk_SK;
        default: return &Locale::de_DE;
    }
}

// Rounds 2 and 3 of a BONUS game, written again and again (the round counter goes back
// to round 2 after round 3).
void BM_SetNewRound(benchmark::State& state) {
    const ProtocolLanguage language = text::PROTOCOL_LANGUAGES[state.range(0)];
    BundleTextLookup lookup(loadProtocolBundle(language));
    velmoria::framework::VelmoriaRandom random(2026);
    auto round = ProtocolGameState::ProtocolGameStateFactory::createInstance(GameDifficulty::BONUS, random, lookup,
                                                                            *localeOf(state.range(0)));
    round->addPlayedRound();
    int64_t rounds = 0;
    for (auto _ : state) {
        round->setNewRound();
        benchmark::DoNotOptimize(round->getProtocolText());
        if (++rounds % 2 == 0) {
            state.PauseTiming();
            round = ProtocolGameState::ProtocolGameStateFactory::createInstance(GameDifficulty::BONUS, random, lookup,
                                                                               *localeOf(state.range(0)));
            round->addPlayedRound();
            state.ResumeTiming();
        } else {
            round->addPlayedRound();
        }
    }
    state.SetLabel(text::languageCode(language));
}
BENCHMARK(BM_SetNewRound)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The HARD room, three objects drawn behind its furniture: act and draw of the stage.
void BM_HardRoomFrameWithThreeOutlines(benchmark::State& state) {
    glHarness();
    PlacementScene scene(GameDifficulty::HARD);
    scene.placement.initFurniture(FurnitureType::getFurnitureTypesByDifficulty(GameDifficulty::HARD));
    // Behind the big table and the two chests of drawers: each hidden object gets an outline.
    const std::pair<const GameObjectType*, const FurnitureType*> hidden[] = {
        {&GameObjectType::BIG_BOX, &FurnitureType::HARD_BIG_TABLE},
        {&GameObjectType::PILE_OF_BOXES, &FurnitureType::HARD_CHEST_OF_DRAWERS_LEFT},
        {&GameObjectType::BOOKS, &FurnitureType::HARD_CHEST_OF_DRAWERS_RIGHT}};
    for (const auto& [type, furniture] : hidden) {
        GameObject& o = scene.add(*type);
        Furniture* f = scene.placement.getRoomGroup().getFurnitureByType(*furniture);
        const float x = f->getX() + 10, y = f->getY() + 12;
        scene.placement.addGameObjectToRoom(ruv::Ref<GameObject>(&o), x, y, PositionTransfer(RoomPosition::FLOOR, nullptr, nullptr));
    }
    scene.placement.updateOutline();
    for (int i = 0; i < 60; ++i) {
        scene.stage->act(1.0f / 60);
        scene.stage->draw();
    }
    int64_t allocations = 0;
    for (auto _ : state) {
        ruv::test::AllocScope scope;
        scene.stage->act(1.0f / 60);
        scene.stage->draw();
        ruv::backend::Ruv::gl->glFinish();
        allocations += scope.count();
    }
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HardRoomFrameWithThreeOutlines)->Unit(benchmark::kMillisecond);

}  // namespace
