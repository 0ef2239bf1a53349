#pragma once
// The map puzzle's piece actions: a piece slides into a cell (0.2 s), two pieces
// exchange cells, a piece snaps to a right angle (0.3 s), or snaps and slides at once
// and then reports that the gesture's animation is over. Every step targets the piece
// itself, so the grid can run them. An interrupted slide stops moving its piece but
// runs out its time, so what follows it still comes at the normal moment.

#include "app/ui/Point.h"
#include "app/ui/drag/PieceGrid.h"
#include "engine/scene2d/actions/MoveToAction.h"
#include "engine/scene2d/actions/SequenceAction.h"

namespace ruv::scene2d {
class Actor;
}

namespace velmoria::games::pursuit {

class PuzzlePiece;

class Interruptable {
public:
    virtual ~Interruptable() = default;
    // Stop moving the piece; the action still runs out its time.
    virtual void interrupt() = 0;
};

inline constexpr float PIECE_MOVE_DURATION = 0.2f;
inline constexpr float PIECE_ROTATION_DURATION = 0.3f;

class MyMoveToAction : public ruv::scene2d::actions::MoveToAction, public Interruptable {
public:
    MyMoveToAction(float x, float y, float duration);
    void interrupt() override;
    bool isInterrupted() const { return interrupted; }

protected:
    void update(float percent) override;

private:
    bool interrupted = false;
};

// Tells the callback once, on its first act, and completes at once.
class CallbackStep : public ruv::scene2d::Action {
public:
    explicit CallbackStep(ruv::Ref<ui::IOnRotationFinished> callback) : callback(std::move(callback)) {}
    bool act(float delta) override;

private:
    ruv::Ref<ui::IOnRotationFinished> callback;
    bool done = false;
};

class MovePieceToPosition : public ruv::scene2d::actions::SequenceAction, public Interruptable {
public:
    MovePieceToPosition(ruv::scene2d::Actor& piece, const ui::Point& target);
    MovePieceToPosition(ruv::scene2d::Actor& piece, const ui::Point& target, const ruv::Ref<Action>& after);
    void interrupt() override;
};

class RotatePieceToClosestAngle : public ruv::scene2d::actions::SequenceAction {
public:
    // To the right angle nearest the piece's rotation now.
    explicit RotatePieceToClosestAngle(ruv::scene2d::Actor& piece);
    // To the right angle the gesture from startRotation settles on.
    RotatePieceToClosestAngle(ruv::scene2d::Actor& piece, float startRotation);
    RotatePieceToClosestAngle(ruv::scene2d::Actor& piece, float startRotation,
                              const ruv::Ref<ui::IOnRotationFinished>& callback);
    float getTargetRotation() const { return targetRotation; }

private:
    void addRotation(ruv::scene2d::Actor& piece, float target);
    float targetRotation = 0;
};

class RotateAndMovePieceInPosition : public ruv::scene2d::actions::SequenceAction, public Interruptable {
public:
    RotateAndMovePieceInPosition(ruv::scene2d::Actor& piece, float startRotation, const ui::Point& target,
                                 const ruv::Ref<ui::IOnRotationFinished>& callback);
    // Stops the slide; the turn goes on and the callback still comes.
    void interrupt() override;

private:
    ruv::Ref<MovePieceToPosition> move;
};

class SwitchPiecesAction : public ruv::scene2d::actions::SequenceAction {
public:
    // Exchanges the pieces' cells at once, then slides each into the other's cell.
    SwitchPiecesAction(PuzzlePiece& first, const ui::Point& firstPosition, PuzzlePiece& second,
                       const ui::Point& secondPosition, const ruv::Ref<Action>& after);
};

// What the toolkit's drag-and-rotate listener builds through its seam: the two settle
// actions above and this game's angle arithmetic.
class PieceSettleActions : public ui::IPieceSettleActions {
public:
    ruv::Ref<ui::InterruptiblePieceAction> rotateAndMovePieceInPosition(
        ruv::scene2d::Actor& piece, float startRotation, const ui::Point& target,
        const ruv::Ref<ui::IOnRotationFinished>& listener) override;
    ruv::Ref<ruv::scene2d::Action> rotatePieceToClosestAngle(
        ruv::scene2d::Actor& piece, float startRotation, const ruv::Ref<ui::IOnRotationFinished>& listener) override;
    float getAngleBetweenTwoPoints(const ui::Point& a, const ui::Point& b) override;
    float getClosestRightAngle(float angle) override;
    float getAngleInRotationDirection(float startRotation, float rotation) override;
};

// The settle action as the listener holds it: it runs the wrapped action, so the grid
// can still find a RotateAndMovePieceInPosition by its type through unwrap().
class InterruptibleSettle : public ui::InterruptiblePieceAction {
public:
    explicit InterruptibleSettle(ruv::Ref<RotateAndMovePieceInPosition> inner) : inner(std::move(inner)) {}
    bool act(float delta) override { return inner->act(delta); }
    void restart() override { inner->restart(); }
    void setActor(ruv::scene2d::Actor* actor) override;
    void interrupt() override { inner->interrupt(); }
    const ruv::Ref<RotateAndMovePieceInPosition>& unwrap() const { return inner; }

private:
    ruv::Ref<RotateAndMovePieceInPosition> inner;
};

}  // namespace velmoria::games::pursuit
