// The map puzzle on the software rasteriser: one frame of a drag on the 25-piece grid
// (the dragged piece moves, the piece under it is lifted, the others settle back, and
// the grid is drawn) and the whole-picture check, each with heap allocations counted
// after warm-up.
#include "app/framework/random/VelmoriaRandom.h"
#include "bench/support/BenchSupport.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/math/Matrix4.h"
#include "games/pursuit/model/Grid.h"
#include "games/pursuit/model/PuzzlePiece.h"

#include <benchmark/benchmark.h>

using namespace ruv;
using velmoria::games::pursuit::Grid;
using velmoria::games::pursuit::PuzzlePiece;

namespace {

Ref<Grid> makeGrid() {
    auto texture = bench::filledTexture(600, 600, 0x6080a0ff);
    return make<Grid>(10, 10, 480, 5, texture, make<velmoria::framework::VelmoriaRandom>(7), false,
                      make<g2d::TextureRegion>(texture, 0, 0, 8, 8));
}

void BM_PursuitDragFrame(benchmark::State& state) {
    bench::LaunchedHarness harness;
    auto grid = makeGrid();
    g2d::SpriteBatch batch;
    math::Matrix4 projection;
    projection.setToOrtho2D(0, 0, 1000, 500);
    batch.setProjectionMatrix(projection);
    PuzzlePiece& dragged = *grid->getPiecesMap()[12];
    dragged.setScale(1.2f);
    float dx = 0;
    auto frame = [&] {
        dx = dx > 200 ? -200 : dx + 3;
        dragged.setPosition(192 + dx, 192);
        PuzzlePiece* other = grid->pieceIntersectingWithDragged(dragged.getId());
        grid->unscalePieces(dragged.getId(), other ? other->getId() : -1);
        if (other) other->setScale(1.2f);
        batch.begin();
        grid->draw(batch, 1);
        batch.end();
    };
    bench::countAllocations(state, "allocs/frame", frame);
    batch.dispose();
}
BENCHMARK(BM_PursuitDragFrame)->Unit(benchmark::kMicrosecond);

void BM_PursuitWholePictureCheck(benchmark::State& state) {
    bench::LaunchedHarness harness;
    auto grid = makeGrid();
    bench::countAllocations(state, "allocs/check",
                            [&] { benchmark::DoNotOptimize(grid->allPiecesInCorrectPositions()); });
}
BENCHMARK(BM_PursuitWholePictureCheck);

}  // namespace
