#pragma once
// What the drag-and-rotate listener needs of the map puzzle, which lives above the
// toolkit: the grid (the piece under a point, a piece's cell in pixels), the two
// actions that settle a turned piece, and the angle helpers. The puzzle supplies
// them; tests fake them.

#include "app/ui/Point.h"
#include "engine/scene2d/Action.h"

namespace ruv::scene2d {
class Actor;
}

namespace velmoria::ui {

// Told when a piece has settled.
class IOnRotationFinished : public ruv::Object {
public:
    virtual void onDragAndRotationFinished() = 0;
};

// Implemented by the grid actor beside its actor base (no count of its own).
class IPieceGrid {
public:
    virtual ~IPieceGrid() = default;
    // The piece under a point in the grid's coordinates, or none.
    virtual ruv::scene2d::Actor* pieceAtPoint(float x, float y) = 0;
    // The pixel position of the cell the piece occupies.
    virtual ruv::Ref<Point> getPieceGridPositionInPixels(ruv::scene2d::Actor& piece) = 0;
};

// A settle action that can be stopped before it ends.
class InterruptiblePieceAction : public ruv::scene2d::Action {
public:
    virtual void interrupt() = 0;
};

class IPieceSettleActions : public ruv::Object {
public:
    // Turns the piece to the right angle reached from startRotation in the direction
    // it was turned (0.3 s) while moving it to target (0.2 s), then tells listener.
    virtual ruv::Ref<InterruptiblePieceAction> rotateAndMovePieceInPosition(
        ruv::scene2d::Actor& piece, float startRotation, const Point& target,
        const ruv::Ref<IOnRotationFinished>& listener) = 0;
    // Turns the piece to that right angle in 0.3 s, then tells listener.
    virtual ruv::Ref<ruv::scene2d::Action> rotatePieceToClosestAngle(
        ruv::scene2d::Actor& piece, float startRotation, const ruv::Ref<IOnRotationFinished>& listener) = 0;

    // Direction in degrees (0 to 360) of the line from a to b.
    virtual float getAngleBetweenTwoPoints(const Point& a, const Point& b);
    // The nearest multiple of 90 degrees, halves towards zero.
    virtual float getClosestRightAngle(float angle);
    // The right angle at which a turned piece settles, counted from the start in the
    // direction of the turn.
    virtual float getAngleInRotationDirection(float startRotation, float rotation) = 0;
};

}  // namespace velmoria::ui
