/*
 * Moves points between a piece and its parent by position alone, and switches a piece between its
 * own picture and a blank one. Covering comes first: it creates the blank drawable that a later
 * short reveal needs to hide the picture again. The visible flag decides which of these calls has
 * an effect.
 */
#include "games/pursuit/model/PuzzlePiece.h"

#include "engine/backend_ios/core/Runnable.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/math/Rectangle.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/utils/lang/Numbers.h"

namespace velmoria::games::pursuit {

using ruv::make;
using ruv::Ref;
using ruv::scene2d::actions::Actions;
using ruv::scene2d::utils::TextureRegionDrawable;

ruv::math::Vector2& RotatedAndDraggedImage::parentToLocalCoordinates(ruv::math::Vector2& parentCoords) {
    parentCoords.x -= getX();
    parentCoords.y -= getY();
    return parentCoords;
}

ruv::math::Vector2& RotatedAndDraggedImage::localToParentCoordinates(ruv::math::Vector2& localCoords) {
    localCoords.x += getX();
    localCoords.y += getY();
    return localCoords;
}

bool RotatedAndDraggedImage::intersectsWith(const ruv::scene2d::Actor& other) const {
    const ruv::math::Rectangle mine(getX(), getY(), getWidth(), getHeight());
    return mine.overlaps(ruv::math::Rectangle(other.getX(), other.getY(), other.getWidth(), other.getHeight()));
}

// A new piece lies in its correct cell; both positions start as the id until a caller moves it.
PuzzlePiece::PuzzlePiece(int32_t id, const Ref<ruv::g2d::TextureRegion>& texture)
    : RotatedAndDraggedImage(texture), id(id), correctPosition(id), actualPosition(id), texture(texture) {
    // With the origin in the middle, the piece turns and scales about its centre.
    setOrigin(getWidth() / 2, getHeight() / 2);
    setTouchable(ruv::scene2d::Touchable::disabled);
}

void PuzzlePiece::coverPuzzlePiece(const Ref<ruv::g2d::TextureRegion>& emptyRegion) {
    if (!pieceVisible) return;
    // The blank drawable is made once and kept, so a later call with another region still shows
    // the first.
    if (!coverTexture) coverTexture = make<TextureRegionDrawable>(emptyRegion);
    setDrawable(coverTexture);
    covered = true;
    pieceVisible = false;
}

void PuzzlePiece::showPuzzlePiece() {
    setDrawable(make<TextureRegionDrawable>(texture));
    // Only visibility changes; covered stays true, so the piece can still be recognised as the one
    // that was blank.
    pieceVisible = true;
}

void PuzzlePiece::blickPuzzlePiece() {
    if (pieceVisible || !coverTexture) return;
    // The action may run after the piece is gone, so it holds a weak reference.
    ruv::WeakRef<PuzzlePiece> self(this);
    auto show = [self](bool own) {
        return Actions::run(ruv::backend::Runnable::of([self, own] {
            auto piece = self.lock();
            if (!piece) return;
            if (own)
                piece->setDrawable(make<TextureRegionDrawable>(piece->texture));
            else
                piece->setDrawable(piece->coverTexture);
        }));
    };
    // pieceVisible stays false throughout, so the piece still counts as blank during the reveal.
    addAction(Actions::sequence(show(true), Actions::delay(1.0f), show(false)));
}

ruv::String PuzzlePiece::toString() const { return u"Piece[id: " + ruv::num::toString(id) + u"]"; }

}  // namespace velmoria::games::pursuit
