/*
 * Builds the piece animations from small timed steps. The grid may own an action while its steps
 * move a single piece, so each composite sets the piece as the target of its steps before queuing
 * them. Sequences give the order: movement first, then the follow-up action or the callback.
 * Interruption passes from the settle wrapper through the composite down to the slide, where it
 * only raises a flag, so timing and callbacks stay unaffected.
 */
#include "games/pursuit/action/PieceActions.h"

#include "app/shell/Log.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/actions/ParallelAction.h"
#include "engine/scene2d/actions/RotateToAction.h"
#include "games/pursuit/helper/ArithmeticsHelper.h"
#include "games/pursuit/model/PuzzlePiece.h"

namespace velmoria::games::pursuit {

using ruv::make;
using ruv::Ref;
using ruv::scene2d::Action;
using ruv::scene2d::Actor;
using ruv::scene2d::actions::ParallelAction;
using ruv::scene2d::actions::RotateToAction;

namespace {

// Steps aim at the piece even when the grid runs the whole action.
Ref<Action> aimedAt(Actor& piece, Ref<Action> action) {
    action->setTarget(&piece);
    return action;
}

}  // namespace

MyMoveToAction::MyMoveToAction(float x, float y, float duration) {
    setPosition(x, y);
    setDuration(duration);
}

// Only raises the flag; the running time is left alone. No code here lowers it again, so an
// interrupted slide stays interrupted for good.
void MyMoveToAction::interrupt() {
    shell::Log::info(ruv::Class::of<MyMoveToAction>(), u"Interrupting action");
    interrupted = true;
}

void MyMoveToAction::update(float percent) {
    // Skipping the base update leaves the piece where the last step put it, while the action still
    // completes after its full duration.
    if (!interrupted) MoveToAction::update(percent);
}

bool CallbackStep::act(float) {
    if (!done) {
        // Set before the call, so a callback that leads back into act() is not told twice.
        done = true;
        if (callback) callback->onDragAndRotationFinished();
    }
    return true;
}

MovePieceToPosition::MovePieceToPosition(Actor& piece, const ui::Point& target) {
    setTarget(&piece);
    addAction(aimedAt(piece, make<MyMoveToAction>(target.x, target.y, PIECE_MOVE_DURATION)));
}

MovePieceToPosition::MovePieceToPosition(Actor& piece, const ui::Point& target, const Ref<Action>& after)
    : MovePieceToPosition(piece, target) {
    // Runs after the slide has used up its time, also when that slide was interrupted. A null
    // action is left out.
    if (after) addAction(after);
}

// Passes the interrupt only to steps that implement Interruptable; any other follow-up in the
// sequence still runs as usual.
void MovePieceToPosition::interrupt() {
    for (int32_t i = 0; i < actions.size; ++i)
        if (auto* step = dynamic_cast<Interruptable*>(actions.get(i).get())) step->interrupt();
}

RotatePieceToClosestAngle::RotatePieceToClosestAngle(Actor& piece) {
    addRotation(piece, ArithmeticsHelper::getClosestRightAngle(piece.getRotation()));
}

RotatePieceToClosestAngle::RotatePieceToClosestAngle(Actor& piece, float startRotation) {
    // The target is fixed here, from the piece's rotation at construction. Starting at 0 with the
    // piece now at 110, the target is 180; at 100 it is 90.
    addRotation(piece, ArithmeticsHelper::getAngleInRotationDirection(startRotation, piece.getRotation()));
}

RotatePieceToClosestAngle::RotatePieceToClosestAngle(Actor& piece, float startRotation,
                                                     const Ref<ui::IOnRotationFinished>& callback)
    : RotatePieceToClosestAngle(piece, startRotation) {
    // The delegated constructor has already queued the turn, so the callback comes after it.
    addAction(make<CallbackStep>(callback));
}

void RotatePieceToClosestAngle::addRotation(Actor& piece, float target) {
    setTarget(&piece);
    targetRotation = target;
    auto rotate = make<RotateToAction>();
    rotate->setRotation(target);
    rotate->setDuration(PIECE_ROTATION_DURATION);
    addAction(aimedAt(piece, rotate));
}

RotateAndMovePieceInPosition::RotateAndMovePieceInPosition(Actor& piece, float startRotation, const ui::Point& target,
                                                           const Ref<ui::IOnRotationFinished>& callback)
    : move(make<MovePieceToPosition>(piece, target)) {
    setTarget(&piece);
    // The slide takes 0.2 s and the turn 0.3 s, so the parallel step lasts 0.3 s and the callback
    // follows the longer one. The slide is also kept in move, because interrupt() must reach it
    // without touching the turn.
    auto together = make<ParallelAction>(make<RotatePieceToClosestAngle>(piece, startRotation), move);
    together->setTarget(&piece);
    addAction(together);
    addAction(make<CallbackStep>(callback));
}

void RotateAndMovePieceInPosition::interrupt() { move->interrupt(); }

SwitchPiecesAction::SwitchPiecesAction(PuzzlePiece& first, const ui::Point& firstPosition, PuzzlePiece& second,
                                       const ui::Point& secondPosition, const Ref<Action>& after) {
    // The cells change hands in the constructor, before the first frame of the slide, so a check
    // of the grid made right after construction already sees the new arrangement. The pixel
    // positions must therefore be worked out by the caller from the old cells.
    const int32_t cell = first.getActualPosition();
    first.setActualPosition(second.getActualPosition());
    second.setActualPosition(cell);
    addAction(make<ParallelAction>(make<MovePieceToPosition>(first, secondPosition),
                                   make<MovePieceToPosition>(second, firstPosition)));
    if (after) addAction(after);
}

void InterruptibleSettle::setActor(Actor* actor) {
    // The wrapped action is driven only through act() here and is not added to an actor itself, so
    // it must be given the actor by hand.
    inner->setActor(actor);
    InterruptiblePieceAction::setActor(actor);
}

Ref<ui::InterruptiblePieceAction> PieceSettleActions::rotateAndMovePieceInPosition(
    Actor& piece, float startRotation, const ui::Point& target, const Ref<ui::IOnRotationFinished>& listener) {
    return make<InterruptibleSettle>(make<RotateAndMovePieceInPosition>(piece, startRotation, target, listener));
}

Ref<Action> PieceSettleActions::rotatePieceToClosestAngle(Actor& piece, float startRotation,
                                                          const Ref<ui::IOnRotationFinished>& listener) {
    return make<RotatePieceToClosestAngle>(piece, startRotation, listener);
}

float PieceSettleActions::getAngleBetweenTwoPoints(const ui::Point& a, const ui::Point& b) {
    return static_cast<float>(ArithmeticsHelper::getAngleBetweenTwoPoints(a, b));
}

float PieceSettleActions::getClosestRightAngle(float angle) { return ArithmeticsHelper::getClosestRightAngle(angle); }

float PieceSettleActions::getAngleInRotationDirection(float startRotation, float rotation) {
    return ArithmeticsHelper::getAngleInRotationDirection(startRotation, rotation);
}

}  // namespace velmoria::games::pursuit
