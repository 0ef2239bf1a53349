/*
 * Cuts the map texture into square pieces, scatters them over the cells and judges how well they
 * fit together. A piece's place in piecesMap equals its id, and lookups by id or by correct
 * position index the list directly, so the list must keep its order. Cells are numbered row by row
 * from the top left. The cell held by a piece is the truth for checks, while its pixel position
 * may lag behind during a drag or slide. The map may be solved in any of four orientations, so
 * both checks take the pieces' common turn into account.
 */
#include "games/pursuit/model/Grid.h"

#include "app/framework/random/VelmoriaRandom.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Rectangle.h"
#include "games/pursuit/action/PieceActions.h"
#include "games/pursuit/model/Maps.h"
#include "games/pursuit/model/PuzzlePiece.h"

namespace velmoria::games::pursuit {

using ruv::make;
using ruv::Ref;

Grid::Grid(float x, float y, float size, int32_t numberOfColumns, const Ref<ruv::graphics::Texture>& texture,
           const Ref<framework::VelmoriaRandom>& random, bool bonus, const Ref<ruv::g2d::TextureRegion>& emptyPiece)
    : random(random), texture(texture), emptyPiece(emptyPiece), numberOfColumns(numberOfColumns) {
    setPosition(x, y);
    setSize(size, size);
    setTouchable(ruv::scene2d::Touchable::childrenOnly);
    // The size must be set before the cells are measured and the pieces laid out.
    const float cell = cellSize();
    const auto regions = ruv::g2d::TextureRegion::split(texture, texture->getWidth() / numberOfColumns,
                                                        texture->getHeight() / numberOfColumns);
    for (int32_t row = 0; row < numberOfColumns; ++row)
        for (int32_t column = 0; column < numberOfColumns; ++column) {
            auto piece = make<PuzzlePiece>(row * numberOfColumns + column,
                                           regions[static_cast<size_t>(row)][static_cast<size_t>(column)]);
            piece->setSize(cell, cell);
            // A centred origin makes the piece turn and scale about its middle, so it stays in its
            // cell at each right angle.
            piece->setOrigin(cell / 2, cell / 2);
            piecesMap.push_back(piece);
            addActor(piece);
            piece->setZIndex(1);
        }
    shufflePieces();
    // Comes after the shuffle, so the order of random draws is rotations, cells, then the covered
    // piece. Changing that order changes the layout that a given run of random numbers produces.
    if (bonus) piecesMap[static_cast<size_t>(random->nextInt(numberOfColumns * numberOfColumns))]->coverPuzzlePiece(emptyPiece);
}

void Grid::shufflePieces() {
    const int32_t count = numberOfColumns * numberOfColumns;
    for (auto& piece : piecesMap) piece->setRotation(static_cast<float>(random->nextInt(4) * 90));
    // Shuffles the cell numbers and deals them out one by one, so each cell gets exactly one
    // piece.
    std::vector<int32_t> stack(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) stack[static_cast<size_t>(i)] = i;
    for (int32_t i = count - 1; i >= 1; --i) std::swap(stack[static_cast<size_t>(i)], stack[static_cast<size_t>(random->nextInt(i + 1))]);
    for (auto& piece : piecesMap) {
        piece->setActualPosition(stack.back());
        stack.pop_back();
        const Ref<ui::Point> cell = getPieceGridPositionInPixels(piece->getActualPosition());
        piece->setPosition(cell->x, cell->y);
    }
}

// Lays the pieces out again after the grid's size has changed. It goes by their cells, so a piece
// in mid-drag jumps back to its own; rotations are kept.
void Grid::scaleGrid() {
    const float cell = cellSize();
    for (auto& piece : piecesMap) {
        piece->setSize(cell, cell);
        piece->setOrigin(cell / 2, cell / 2);
        const Ref<ui::Point> position = getPieceGridPositionInPixels(piece->getActualPosition());
        piece->setPosition(position->x, position->y);
    }
}

PuzzlePiece* Grid::pieceAtPoint(float x, float y, int32_t excludedId) {
    // Compares in stage coordinates using the piece's unturned, unscaled bounds. If several pieces
    // overlap the point, the first in id order wins, not the one drawn on top.
    const ruv::math::Rectangle probe(x, y, 1, 1);
    for (auto& piece : piecesMap) {
        if (piece->getId() == excludedId) continue;
        ruv::math::Vector2 corner(piece->getX(), piece->getY());
        localToStageCoordinates(corner);
        if (probe.overlaps(ruv::math::Rectangle(corner.x, corner.y, piece->getWidth(), piece->getHeight())))
            return piece.get();
    }
    return nullptr;
}

// Ids start at 0, so -1 excludes no piece.
ruv::scene2d::Actor* Grid::pieceAtPoint(float x, float y) { return pieceAtPoint(x, y, -1); }

Ref<ui::Point> Grid::getPieceGridPositionInPixels(ruv::scene2d::Actor& piece) {
    auto* puzzlePiece = dynamic_cast<PuzzlePiece*>(&piece);
    // An actor that is not a puzzle piece has no cell, so its current position is returned.
    if (!puzzlePiece) return make<ui::Point>(piece.getX(), piece.getY());
    return getPieceGridPositionInPixels(puzzlePiece->getActualPosition());
}

PuzzlePiece* Grid::pieceIntersectingWithDragged(int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(piecesMap.size())) return nullptr;
    PuzzlePiece& dragged = *piecesMap[static_cast<size_t>(id)];
    // Holds the lower-left corner at first; half the piece's size is added below. The dragged
    // piece is excluded, as it would otherwise find itself.
    ruv::math::Vector2 centre(dragged.getX(), dragged.getY());
    localToStageCoordinates(centre);
    return pieceAtPoint(centre.x + dragged.getWidth() / 2, centre.y + dragged.getHeight() / 2, id);
}

void Grid::unscalePieces(int32_t id1, int32_t id2) {
    for (auto& piece : piecesMap) {
        if (piece->getId() == id1 || piece->getId() == id2) continue;
        piece->setScale(1);
        piece->setZIndex(1);
    }
}

void Grid::unscaleAllPieces() {
    for (auto& piece : piecesMap) {
        piece->setZIndex(1);
        piece->setScale(1);
    }
}

bool Grid::switchPieces(PuzzlePiece* piece, PuzzlePiece* other, const Ref<ruv::scene2d::Action>& after) {
    if (!piece) return false;
    if (!other) {
        // With no partner, the piece slides back to its own cell, and the follow-up still runs.
        // The false result tells the caller that no cells changed.
        addAction(make<MovePieceToPosition>(*piece, *getPieceGridPositionInPixels(piece->getActualPosition()), after));
        return false;
    }
    // Both positions are computed as arguments, before the constructor exchanges the cells.
    addAction(make<SwitchPiecesAction>(*piece, *getPieceGridPositionInPixels(piece->getActualPosition()), *other,
                                       *getPieceGridPositionInPixels(other->getActualPosition()), after));
    return true;
}

Ref<ui::Point> Grid::getPieceGridPositionInPixels(int32_t position) const {
    const float cell = cellSize();
    const int32_t column = position % numberOfColumns, row = position / numberOfColumns;
    // y grows upwards while rows count downwards, and row + 1 reaches the cell's lower edge. With
    // 3 columns, cells of 100 and height 300, position 5 is column 2, row 1, at (200, 100).
    return make<ui::Point>(static_cast<float>(column) * cell, getHeight() - static_cast<float>(row + 1) * cell);
}

Ref<ui::Point> Grid::getPieceOrderNumbers(int32_t position) const {
    return make<ui::Point>(static_cast<float>(position % numberOfColumns), static_cast<float>(position / numberOfColumns));
}

// Turns the wanted cells a quarter counter-clockwise. For 3 columns, 0 to 8 becomes 6, 3, 0, 7, 4,
// 1, 8, 5, 2: the piece from the top left now belongs at the bottom left. The list must hold one
// entry per cell.
std::vector<int32_t> Grid::transposeList(const std::vector<int32_t>& list) const {
    const int32_t c = numberOfColumns;
    std::vector<int32_t> turned;
    turned.reserve(list.size());
    for (int32_t n = c - 1; n >= 0; --n)
        for (int32_t i = 0; i < c; ++i) turned.push_back(list[static_cast<size_t>(c * c - 1 - n - i * c)]);
    return turned;
}

float Grid::getGridRotation() const { return piecesMap.empty() ? 0 : piecesMap.front()->getRotation(); }

// Takes the first piece's turn as that of the whole map, moves the wanted cells round to match,
// and then requires each piece to have that cell and that turn. On success it also uncovers
// covered pieces, so it is more than a query.
bool Grid::allPiecesInCorrectPositions() {
    std::vector<int32_t> cells;
    for (auto& piece : piecesMap) cells.push_back(piece->getCorrectPosition());
    const float r = PursuitPositionDefinition::getPieceRotation(getGridRotation());
    for (int32_t k = static_cast<int32_t>(r) / 90; k > 0; --k) cells = transposeList(cells);
    for (size_t i = 0; i < piecesMap.size(); ++i) {
        const PuzzlePiece& piece = *piecesMap[i];
        if (piece.getActualPosition() != cells[i] || PursuitPositionDefinition::getPieceRotation(piece.getRotation()) != r)
            return false;
    }
    for (auto& piece : piecesMap)
        if (piece->isCovered()) piece->showPuzzlePiece();
    return true;
}

// Counts the sides on which the piece fits. Sides on the picture's border have no neighbour and
// count as fitting, so 4 means complete, and a corner piece with no match returns 2.
int32_t Grid::checkNextPuzzlePieces(PuzzlePiece& piece, bool updateCovered) {
    const int32_t c = numberOfColumns;
    const float r = PursuitPositionDefinition::getPieceRotation(piece.getRotation());
    const int32_t q = static_cast<int32_t>(r) / 90;
    const int32_t a = piece.getActualPosition(), p = piece.getCorrectPosition();
    struct Side {
        int32_t d, neighbour;
        bool exists;
    };
    // d counts quarter turns counter-clockwise from up: 0 up, 1 left, 2 down, 3 right. neighbour
    // is the piece that belongs there in the unturned picture and may be out of range when exists
    // is false, so exists is tested before it is used.
    const Side sides[] = {{0, p - c, p / c > 0}, {3, p + 1, p % c < c - 1}, {2, p + c, p / c < c - 1}, {1, p - 1, p % c > 0}};
    int32_t counting = 0;
    PuzzlePiece* covered = nullptr;
    for (const Side& side : sides) {
        if (!side.exists) {
            ++counting;
            continue;
        }
        int32_t expected = -1;
        // Adding the piece's own turn gives the side where the neighbour must now lie. With 3
        // columns, piece 4 in cell 4 turned by 90 expects its upper neighbour, piece 1, on the
        // left in cell 3. -1 means that side is off the grid.
        switch ((q + side.d) % 4) {
            case 0: expected = a / c > 0 ? a - c : -1; break;
            case 1: expected = a % c > 0 ? a - 1 : -1; break;
            case 2: expected = a / c < c - 1 ? a + c : -1; break;
            default: expected = a % c < c - 1 ? a + 1 : -1; break;
        }
        PuzzlePiece& neighbour = *piecesMap[static_cast<size_t>(side.neighbour)];
        const bool follows = expected >= 0 && neighbour.getActualPosition() == expected &&
                             PursuitPositionDefinition::getPieceRotation(neighbour.getRotation()) == r;
        if (!follows) continue;
        ++counting;
        // Remembers the first covered piece in a fitting pair, preferring the piece being checked.
        if (!covered) covered = piece.isCovered() ? &piece : neighbour.isCovered() ? &neighbour : nullptr;
    }
    if (updateCovered) {
        // checkCoveredPuzzle() calls back with updateCovered false, which stops the two from
        // calling each other endlessly.
        checkCoveredPuzzle();
        if (covered) covered->blickPuzzlePiece();
    }
    return counting;
}

void Grid::checkCoveredPuzzle() {
    for (auto& piece : piecesMap) {
        if (!piece->isCovered()) continue;
        if (checkNextPuzzlePieces(*piece, false) == 4)
            piece->showPuzzlePiece();
        else
            piece->coverPuzzlePiece(emptyPiece);
        // Handles one covered piece per call, matching the constructor, which covers at most one.
        return;
    }
}

}  // namespace velmoria::games::pursuit
