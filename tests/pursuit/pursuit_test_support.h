#pragma once
// The pursuit hosted on the generated pack: the fixture that starts it at a difficulty,
// real stage touches (drags, double taps) and a solver that reads the grid's layout.
#include "app/framework/game/GameServices.h"
#include "app/framework/result/GameResultServices.h"
#include "app/framework/seed/SeedSource.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GameDifficulty.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/drag/DragAndRotateActorListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/Image.h"
#include "engine/utils/reflect/Define.h"
#include "games/pursuit/PursuitGame.h"
#include "games/pursuit/PursuitModule.h"
#include "games/pursuit/action/VehicleMoveAction.h"
#include "games/pursuit/model/Grid.h"
#include "games/pursuit/model/Maps.h"
#include "games/pursuit/model/PuzzlePiece.h"
#include "games/pursuit/model/Vehicle.h"
#include "tests/model_db/DbTestSupport.h"
#include "tests/support/GamePackHost.h"
#include "tests/support/GamePlay.h"
#include "tests/support/ScenarioRecorder.h"
#include "tests/support/ScreenHost.h"
#include "tests/support/ShapePlay.h"
#include <gtest/gtest.h>
#include <cmath>
#include <glob.h>
#include <map>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace pursuit_test {

using namespace velmoria;
using namespace velmoria::games::pursuit;
using model::definitions::GameDifficulty;
using ruv::make;
using ruv::Ref;
using ruv::String;

class PursuitPlay : public test::GamePlayTest<PursuitGame, registerPursuitClasses> {
protected:
    // The harness's small screen, or a real one for the plays at every shape.
    explicit PursuitPlay(platform::device::DeviceConfig device = ruv::backend::smallHeadlessDevice())
        : GamePlayTest(4242, model::definitions::GameDefinition::PURSUIT, device) {}
    void SetUp() override {
        // The software rasteriser draws on the main thread alone: its own workers are
        // uninstrumented, and their locks are invisible to the race detector.
        ::setenv("LP_NUM_THREADS", "0", 0);
        GamePlayTest::SetUp();
        // The stars are the solve's duration: the frames it took, however busy the machine.
        frameClock.emplace();
    }
    void TearDown() override {
        GamePlayTest::TearDown();
        frameClock.reset();
    }

    // Real touches at stage points.
    void down(PursuitGame& game, ruv::math::Vector2 p, int32_t pointer = 0) {
        test::touch(*game.getStage(), test::Finger::Down, p, pointer);
    }
    void drag(PursuitGame& game, ruv::math::Vector2 p, int32_t pointer = 0) {
        test::touch(*game.getStage(), test::Finger::Drag, p, pointer);
    }
    void up(PursuitGame& game, ruv::math::Vector2 p, int32_t pointer = 0) {
        test::touch(*game.getStage(), test::Finger::Up, p, pointer);
    }

    // Centre of a cell on the stage.
    ruv::math::Vector2 cellCentre(PursuitGame& game, int32_t cell) {
        Grid& grid = *game.getGrid();
        auto corner = grid.getPieceGridPositionInPixels(cell);
        const float half = grid.getWidth() / static_cast<float>(grid.getNumberOfColumns()) / 2;
        ruv::math::Vector2 c(corner->x + half, corner->y + half);
        grid.localToStageCoordinates(c);
        return c;
    }

    // Until the last drop's animations are over and the listener is free again.
    bool settled(PursuitGame& game) {
        return host->stepUntil(
            [&] {
                if (game.isPuzzleSolved()) return true;
                for (const auto& piece : game.getGrid()->getPiecesMap())
                    if (piece->hasActions()) return false;
                return !game.getGrid()->hasActions() && !game.getDragListener()->getDraggedActor();
            },
            600);
    }

    // Where a finger takes the piece in a cell: a free point of its picture on the screen,
    // the cell's middle when free.
    ruv::math::Vector2 grip(PursuitGame& game, int32_t cell) {
        PuzzlePiece* piece = pieceInCell(game, cell);
        if (!piece) {
            ADD_FAILURE() << "no piece in cell " << cell;
            return cellCentre(game, cell);
        }
        // The pieces hear no touch: the background's listener under the grid takes them.
        return test::GameFingers(game).aimAt(*piece, "the piece in cell " + std::to_string(cell),
                                             game.getBackgroundImage().get());
    }

    // Drags the piece in `from` onto cell `to`, through the game's input at whole points of
    // the screen.
    void dragCell(PursuitGame& game, int32_t from, int32_t to) {
        test::GameFingers fingers(game);
        const auto a = grip(game, from), b = cellCentre(game, to);
        fingers.down(a);
        host->step();
        fingers.drag(ruv::math::Vector2((a.x + b.x) / 2, (a.y + b.y) / 2));
        fingers.drag(b);
        host->step();
        fingers.up(b);
        ASSERT_TRUE(settled(game));
    }

    // Two quick taps on a cell: its piece turns a quarter clockwise.
    void doubleTap(PursuitGame& game, int32_t cell) {
        test::GameFingers fingers(game);
        const auto c = grip(game, cell);
        fingers.tap(c);
        host->step();
        fingers.tap(c);
        ASSERT_TRUE(settled(game));
        // Past the double-tap window, so the next tap starts afresh.
        host->harness().advanceClock(700'000'000);
        host->step();
    }

    std::optional<test::FrameWallClock> frameClock;

    PuzzlePiece* pieceInCell(PursuitGame& game, int32_t cell) {
        for (auto& piece : game.getGrid()->getPiecesMap())
            if (piece->getActualPosition() == cell) return piece.get();
        return nullptr;
    }

    // Solves the puzzle from the grid's layout in the orientation most pieces have, or
    // in the given one (quarter turns counter-clockwise).
    void solve(PursuitGame& game, std::optional<int32_t> orientation = std::nullopt) {
        Grid& grid = *game.getGrid();
        const int32_t count = static_cast<int32_t>(grid.getPiecesMap().size());
        std::map<int32_t, int32_t> votes;
        for (auto& piece : grid.getPiecesMap())
            ++votes[PursuitPositionDefinition::getRotationDirection(piece->getRotation())];
        int32_t quarters = 0;
        for (auto [q, n] : votes)
            if (n > votes[quarters]) quarters = q;
        if (orientation) quarters = *orientation;
        std::vector<int32_t> target(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) target[static_cast<size_t>(i)] = i;
        for (int32_t k = 0; k < quarters; ++k) target = grid.transposeList(target);
        for (int32_t id = 0; id < count && !game.isPuzzleSolved(); ++id) {
            const PuzzlePiece& piece = *grid.getPiecesMap()[static_cast<size_t>(id)];
            if (piece.getActualPosition() != target[static_cast<size_t>(id)]) {
                dragCell(game, piece.getActualPosition(), target[static_cast<size_t>(id)]);
                ASSERT_FALSE(HasFatalFailure());
                ASSERT_EQ(piece.getActualPosition(), target[static_cast<size_t>(id)]);
            }
        }
        for (int32_t id = 0; id < count && !game.isPuzzleSolved(); ++id) {
            const PuzzlePiece& piece = *grid.getPiecesMap()[static_cast<size_t>(id)];
            const int32_t turns = (PursuitPositionDefinition::getRotationDirection(piece.getRotation()) - quarters + 4) % 4;
            for (int32_t t = 0; t < turns && !game.isPuzzleSolved(); ++t) {
                doubleTap(game, piece.getActualPosition());
                ASSERT_FALSE(HasFatalFailure());
            }
        }
    }
};

}  // namespace pursuit_test
