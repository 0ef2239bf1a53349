#pragma once
// The map puzzle: the picture cut into c x c pieces, each turned by a random quarter
// and shuffled into a random cell; hit tests for the drag-and-rotate listener; swaps
// with an animation; the check that the picture is whole in any of its four
// orientations; and, in the bonus game, the one blank piece that shows again once its
// neighbours sit right around it. Cells run row by row from the top-left.

#include "app/ui/Point.h"
#include "app/ui/drag/PieceGrid.h"
#include "engine/scene2d/Group.h"

#include <vector>

namespace ruv::graphics {
class Texture;
}
namespace ruv::g2d {
class TextureRegion;
}
namespace velmoria::framework {
class VelmoriaRandom;
}

namespace velmoria::games::pursuit {

class PuzzlePiece;

class Grid : public ruv::scene2d::Group, public ui::IPieceGrid {
public:
    // bonus: one random piece is covered with emptyPiece.
    Grid(float x, float y, float size, int32_t numberOfColumns, const ruv::Ref<ruv::graphics::Texture>& texture,
         const ruv::Ref<framework::VelmoriaRandom>& random, bool bonus,
         const ruv::Ref<ruv::g2d::TextureRegion>& emptyPiece);

    // After a change of size: new cell sizes, every piece into its cell.
    void scaleGrid();

    // The piece under a stage point, never the one with excludedId; the first in id
    // order wins. Rotation and scale play no part.
    PuzzlePiece* pieceAtPoint(float x, float y, int32_t excludedId);
    ruv::scene2d::Actor* pieceAtPoint(float x, float y) override;
    ruv::Ref<ui::Point> getPieceGridPositionInPixels(ruv::scene2d::Actor& piece) override;
    // The piece under the centre of piece id, or null.
    PuzzlePiece* pieceIntersectingWithDragged(int32_t id);
    void unscalePieces(int32_t id1, int32_t id2);
    void unscaleAllPieces();
    // Swaps piece and other, or slides piece back into its own cell when other is null;
    // then runs after. True when a swap was started.
    bool switchPieces(PuzzlePiece* piece, PuzzlePiece* other, const ruv::Ref<ruv::scene2d::Action>& after);
    ruv::Ref<ui::Point> getPieceGridPositionInPixels(int32_t position) const;
    ruv::Ref<ui::Point> getPieceOrderNumbers(int32_t position) const;
    // True when the picture is whole; shows the covered piece then.
    bool allPiecesInCorrectPositions();
    // How many of the piece's four sides are in order (border sides always are).
    int32_t checkNextPuzzlePieces(PuzzlePiece& piece, bool updateCovered);
    // The cells turned by a quarter turn counter-clockwise.
    std::vector<int32_t> transposeList(const std::vector<int32_t>& list) const;
    // The rotation of the first piece: the orientation of the assembled map (the group
    // itself never turns, so the actor's own rotation is left alone).
    float getGridRotation() const;

    const std::vector<ruv::Ref<PuzzlePiece>>& getPiecesMap() const { return piecesMap; }
    int32_t getNumberOfColumns() const { return numberOfColumns; }

private:
    void shufflePieces();
    void checkCoveredPuzzle();
    float cellSize() const { return getWidth() / static_cast<float>(numberOfColumns); }

    std::vector<ruv::Ref<PuzzlePiece>> piecesMap;
    ruv::Ref<framework::VelmoriaRandom> random;
    ruv::Ref<ruv::graphics::Texture> texture;
    ruv::Ref<ruv::g2d::TextureRegion> emptyPiece;
    int32_t numberOfColumns;
};

}  // namespace velmoria::games::pursuit
