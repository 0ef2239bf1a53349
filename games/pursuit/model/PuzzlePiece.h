#pragma once
// The images of the map puzzle: RotatedAndDraggedImage converts points to and from its
// parent by its position alone (a turned or enlarged piece counts as an upright,
// unscaled square, so a drag keeps its grab offset); PuzzlePiece is one piece of the
// picture with the cell it belongs to and the cell it lies in.

#include "engine/scene2d/utils/Drawable.h"
#include "engine/ui/Image.h"

namespace ruv::g2d {
class TextureRegion;
}
namespace ruv::scene2d::utils {
class TextureRegionDrawable;
}

namespace velmoria::games::pursuit {

class RotatedAndDraggedImage : public ruv::ui::Image {
public:
    explicit RotatedAndDraggedImage(const ruv::Ref<ruv::g2d::TextureRegion>& region) : Image(region) {}
    ruv::math::Vector2& parentToLocalCoordinates(ruv::math::Vector2& parentCoords) override;
    ruv::math::Vector2& localToParentCoordinates(ruv::math::Vector2& localCoords) override;
    // The upright rectangles overlap (rotation and scale ignored).
    bool intersectsWith(const ruv::scene2d::Actor& other) const;
};

class PuzzlePiece : public RotatedAndDraggedImage {
public:
    PuzzlePiece(int32_t id, const ruv::Ref<ruv::g2d::TextureRegion>& texture);

    int32_t getId() const { return id; }
    bool isCovered() const { return covered; }
    bool isPieceVisible() const { return pieceVisible; }
    int32_t getCorrectPosition() const { return correctPosition; }
    void setCorrectPosition(int32_t value) { correctPosition = value; }
    int32_t getActualPosition() const { return actualPosition; }
    void setActualPosition(int32_t value) { actualPosition = value; }

    // Shows the blank picture instead of the piece's own (the bonus game's covered
    // piece); nothing when the piece is already blank.
    void coverPuzzlePiece(const ruv::Ref<ruv::g2d::TextureRegion>& emptyRegion);
    void showPuzzlePiece();
    // A blank piece shows its picture for one second.
    void blickPuzzlePiece();
    ruv::String toString() const override;

private:
    int32_t id;
    int32_t correctPosition;
    int32_t actualPosition;
    ruv::Ref<ruv::g2d::TextureRegion> texture;
    ruv::Ref<ruv::scene2d::utils::TextureRegionDrawable> coverTexture;
    bool covered = false;
    bool pieceVisible = true;
};

}  // namespace velmoria::games::pursuit
