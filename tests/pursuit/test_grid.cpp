// The map puzzle's grid on a real texture: a seed's layout, the picture whole in all
// four orientations (the expected cells come from turning cell centres with glm, not
// from the grid's own table), hit tests at cell borders, swaps and returns, and the
// bonus game's covered piece.
#include "app/framework/random/VelmoriaRandom.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/Drawable.h"
#include "games/pursuit/model/Grid.h"
#include "games/pursuit/model/PuzzlePiece.h"
#include "tests/support/ScreenHost.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace test_grid {

using namespace velmoria;
using namespace velmoria::games::pursuit;
using ruv::make;
using ruv::Ref;

Ref<ruv::graphics::Texture> picture(int32_t side) {
    test::ScreenHost::get();
    auto pixmap = make<ruv::graphics::Pixmap>(side, side, ruv::graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(0x336699ffu);
    pixmap->fill();
    auto texture = make<ruv::graphics::Texture>(pixmap);
    pixmap->dispose();
    return texture;
}

Ref<Grid> makeGrid(int32_t columns, int64_t seed, bool bonus = false, float size = 300) {
    static auto texture = picture(300);
    static auto empty = make<ruv::g2d::TextureRegion>(texture, 0, 0, 10, 10);
    return make<Grid>(20, 10, size, columns, texture, make<framework::VelmoriaRandom>(seed), bonus, empty);
}

// Where the piece of picture cell p lies when the assembled map stands turned by
// quarters x 90 degrees counter-clockwise: the cell centre turned about the grid centre.
int32_t turnedCell(int32_t p, int32_t c, int32_t quarters) {
    const float row = static_cast<float>(p / c), column = static_cast<float>(p % c);
    // x right, y up; row 0 on top.
    const glm::vec4 centre(column + 0.5f, static_cast<float>(c) - row - 0.5f, 0, 1);
    const float half = static_cast<float>(c) / 2;
    const glm::mat4 turn =
        glm::translate(glm::rotate(glm::translate(glm::mat4(1), glm::vec3(half, half, 0)),
                                   glm::radians(90.0f * static_cast<float>(quarters)), glm::vec3(0, 0, 1)),
                       glm::vec3(-half, -half, 0));
    const glm::vec4 moved = turn * centre;
    const int32_t newColumn = static_cast<int32_t>(std::floor(moved.x));
    const int32_t newRow = c - 1 - static_cast<int32_t>(std::floor(moved.y));
    return newRow * c + newColumn;
}

// Lays the pieces out as the picture turned by the quarters, all with that rotation.
void layOut(Grid& grid, int32_t quarters, float rotation) {
    const int32_t c = grid.getNumberOfColumns();
    for (auto& piece : grid.getPiecesMap()) {
        piece->setActualPosition(turnedCell(piece->getId(), c, quarters));
        piece->setRotation(rotation);
    }
    grid.scaleGrid();
}

TEST(Grid, OneSeedOneLayoutOfQuarterTurnsAndAPermutationOfCells) {
    auto a = makeGrid(4, 77), b = makeGrid(4, 77), other = makeGrid(4, 78);
    std::vector<int32_t> cells;
    bool differs = false;
    for (size_t i = 0; i < a->getPiecesMap().size(); ++i) {
        const PuzzlePiece& p = *a->getPiecesMap()[i];
        EXPECT_EQ(p.getActualPosition(), b->getPiecesMap()[i]->getActualPosition());
        EXPECT_EQ(p.getRotation(), b->getPiecesMap()[i]->getRotation());
        EXPECT_EQ(std::fmod(p.getRotation(), 90.0f), 0);
        EXPECT_EQ(p.getCorrectPosition(), p.getId());
        differs |= p.getActualPosition() != other->getPiecesMap()[i]->getActualPosition();
        cells.push_back(p.getActualPosition());
        auto corner = a->getPieceGridPositionInPixels(p.getActualPosition());
        EXPECT_FLOAT_EQ(p.getX(), corner->x);
        EXPECT_FLOAT_EQ(p.getY(), corner->y);
        EXPECT_FLOAT_EQ(p.getWidth(), 75);
    }
    EXPECT_TRUE(differs);
    std::sort(cells.begin(), cells.end());
    for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(cells[static_cast<size_t>(i)], i);
}

TEST(Grid, CellsRunRowByRowFromTheTopLeft) {
    auto grid = makeGrid(3, 1);
    struct Case {
        int32_t cell;
        float x, y;
    } cases[] = {{0, 0, 200}, {2, 200, 200}, {4, 100, 100}, {6, 0, 0}, {8, 200, 0}};
    for (const Case& c : cases) {
        auto p = grid->getPieceGridPositionInPixels(c.cell);
        EXPECT_FLOAT_EQ(p->x, c.x) << c.cell;
        EXPECT_FLOAT_EQ(p->y, c.y) << c.cell;
    }
}

TEST(Grid, ThePictureIsWholeInEachOfItsFourOrientations) {
    for (int32_t c : {3, 4, 5})
        for (int32_t quarters = 0; quarters < 4; ++quarters) {
            SCOPED_TRACE(testing::Message() << "c " << c << ", quarters " << quarters);
            auto grid = makeGrid(c, 5);
            layOut(*grid, quarters, 90.0f * static_cast<float>(quarters));
            EXPECT_TRUE(grid->allPiecesInCorrectPositions());
            // Equal rotations after normalising count too.
            grid->getPiecesMap()[1]->setRotation(90.0f * static_cast<float>(quarters) + 360);
            EXPECT_TRUE(grid->allPiecesInCorrectPositions());
            // One piece turned differently breaks it.
            grid->getPiecesMap().back()->setRotation(90.0f * static_cast<float>(quarters + 1));
            EXPECT_FALSE(grid->allPiecesInCorrectPositions());
            // The cells of another orientation do not do.
            layOut(*grid, (quarters + 1) % 4, 90.0f * static_cast<float>(quarters));
            EXPECT_FALSE(grid->allPiecesInCorrectPositions());
        }
}

TEST(Grid, TheQuarterTurnTableForThreeColumns) {
    auto grid = makeGrid(3, 5);
    std::vector<int32_t> cells{0, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(grid->transposeList(cells), (std::vector<int32_t>{6, 3, 0, 7, 4, 1, 8, 5, 2}));
    EXPECT_EQ(grid->transposeList(grid->transposeList(cells)), (std::vector<int32_t>{8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST(Grid, AProbeHalfAPixelLeftOfABorderHitsBothAndTheFirstWins) {
    auto grid = makeGrid(3, 9);
    layOut(*grid, 0, 0);
    // Stage x of the border between cells 0 and 1: grid x 20 + 100.
    PuzzlePiece* hit = grid->pieceAtPoint(119.5f, 250, -1);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->getId(), 0);
    EXPECT_EQ(grid->pieceAtPoint(119.5f, 250, 0)->getId(), 1);
    EXPECT_EQ(grid->pieceAtPoint(121, 250, -1)->getId(), 1);
    EXPECT_EQ(grid->pieceAtPoint(10, 250, -1), nullptr);
    EXPECT_EQ(grid->pieceAtPoint(400, 250, -1), nullptr);
    // A lifted, turned piece still answers by its upright rectangle.
    grid->getPiecesMap()[4]->setRotation(45);
    grid->getPiecesMap()[4]->setScale(1.2f);
    EXPECT_EQ(grid->pieceAtPoint(120.5f, 110.5f, -1)->getId(), 4);
}

TEST(Grid, ADropSwapsWithThePieceUnderItsCentreOrSlidesBack) {
    auto grid = makeGrid(3, 9);
    layOut(*grid, 0, 0);
    auto& pieces = grid->getPiecesMap();
    int afters = 0;
    auto after = [&] { return ruv::scene2d::actions::Actions::run(ruv::backend::Runnable::of([&] { ++afters; })); };
    // Piece 0 dragged so its centre lies over cell 4.
    pieces[0]->setPosition(90, 90);
    PuzzlePiece* under = grid->pieceIntersectingWithDragged(0);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->getId(), 4);
    EXPECT_TRUE(grid->switchPieces(pieces[0].get(), under, after()));
    EXPECT_EQ(pieces[0]->getActualPosition(), 4);
    EXPECT_EQ(pieces[4]->getActualPosition(), 0);
    for (int i = 0; i < 25; ++i) grid->act(0.01f);
    EXPECT_EQ(afters, 1);
    EXPECT_FLOAT_EQ(pieces[0]->getX(), 100);
    EXPECT_FLOAT_EQ(pieces[4]->getY(), 200);
    // Dropped outside the grid: nothing under its centre, back to its own cell.
    pieces[2]->setPosition(400, 400);
    EXPECT_EQ(grid->pieceIntersectingWithDragged(2), nullptr);
    EXPECT_FALSE(grid->switchPieces(pieces[2].get(), nullptr, after()));
    for (int i = 0; i < 25; ++i) grid->act(0.01f);
    EXPECT_EQ(afters, 2);
    EXPECT_FLOAT_EQ(pieces[2]->getX(), 200);
    EXPECT_FLOAT_EQ(pieces[2]->getY(), 200);
    EXPECT_FALSE(grid->switchPieces(nullptr, pieces[1].get(), after()));
}

TEST(Grid, TheCoveredCornerPieceNeedsOnlyItsTwoInnerNeighbours) {
    auto grid = makeGrid(3, 9, true);
    auto& pieces = grid->getPiecesMap();
    auto covered = std::find_if(pieces.begin(), pieces.end(), [](const auto& p) { return p->isCovered(); });
    ASSERT_NE(covered, pieces.end());
    EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(), [](const auto& p) { return p->isCovered(); }), 1);
    // Make piece 0 (a corner) the covered one for the check.
    (*covered)->showPuzzlePiece();
    pieces[0]->coverPuzzlePiece(make<ruv::g2d::TextureRegion>());
    layOut(*grid, 1, 90);
    // Turned a quarter: 0's picture neighbours 1 (right) and 3 (below) must be turned with it.
    EXPECT_EQ(grid->checkNextPuzzlePieces(*pieces[0], true), 4);
    EXPECT_TRUE(pieces[0]->isPieceVisible());
    EXPECT_TRUE(pieces[0]->isCovered()) << "covered stays set";
    // Neighbour 3 leaves its place: covered again at the next check.
    const int32_t cell3 = pieces[3]->getActualPosition();
    pieces[3]->setActualPosition(pieces[8]->getActualPosition());
    pieces[8]->setActualPosition(cell3);
    EXPECT_EQ(grid->checkNextPuzzlePieces(*pieces[0], true), 3);
    EXPECT_FALSE(pieces[0]->isPieceVisible());
    // A solved picture shows it again.
    layOut(*grid, 2, 180);
    EXPECT_TRUE(grid->allPiecesInCorrectPositions());
    EXPECT_TRUE(pieces[0]->isPieceVisible());
}

TEST(Grid, BlinkingShowsABlankPieceForOneSecondAndNothingElse) {
    auto grid = makeGrid(3, 9);
    PuzzlePiece& piece = *grid->getPiecesMap()[2];
    piece.blickPuzzlePiece();
    EXPECT_FALSE(piece.hasActions());
    piece.coverPuzzlePiece(make<ruv::g2d::TextureRegion>());
    auto blank = piece.getDrawable();
    piece.blickPuzzlePiece();
    piece.act(0.01f);
    EXPECT_NE(piece.getDrawable().get(), blank.get());
    for (int i = 0; i < 102; ++i) piece.act(0.01f);
    EXPECT_EQ(piece.getDrawable().get(), blank.get());
    EXPECT_FALSE(piece.isPieceVisible());
}

}  // namespace test_grid
