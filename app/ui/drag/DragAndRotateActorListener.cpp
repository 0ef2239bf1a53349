/*
 * Keeps the fingers that are down in order of arrival and turns their movement into dragging,
 * turning and settling draggedActor, which the host supplies. One finger moves the piece, and the
 * angle between the first two turns it. When fingers lift, touchUp builds settle actions through
 * settleActions and runs them on parentActor, then reports dropped once the last finger is up.
 * Separately, newTouchDown and lastTouch follow pointer 0 to recognise a double tap. Most steps
 * are skipped while there is no dragged piece or performingAction is set.
 */
#include "app/ui/drag/DragAndRotateActorListener.h"

#include "app/shell/Log.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/math/Vector2.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/utils/lang/Numbers.h"

#include <algorithm>

namespace velmoria::ui {

using ruv::make;
using ruv::Ref;
using ruv::scene2d::Actor;
using ruv::scene2d::InputEvent;
using ruv::scene2d::actions::Actions;

void DragAndRotateActorListener::selected(float, float) {}
void DragAndRotateActorListener::moved(float, float, Actor*) {}
void DragAndRotateActorListener::dropped(float, float, Actor*) {}
void DragAndRotateActorListener::rotated(float, Actor*) {}

void DragAndRotateActorListener::setParentActor(Actor* actor) {
    parentActor = actor;
    // Stays null when the actor does not implement IPieceGrid; then no piece is found under a
    // finger and the last release settles nothing into a cell, though dropped is still reported.
    grid = dynamic_cast<IPieceGrid*>(actor);
}

Point* DragAndRotateActorListener::pointOf(int32_t pointer) {
    for (auto& [key, point] : activePointers)
        if (key == pointer) return point.get();
    return nullptr;
}

void DragAndRotateActorListener::putPoint(int32_t pointer, float x, float y) {
    // A finger already listed is updated in place, because the order has meaning: entry 0 is the
    // dragging finger, and entries 0 and 1 define the angle.
    if (Point* point = pointOf(pointer)) {
        point->x = x;
        point->y = y;
        return;
    }
    activePointers.emplace_back(pointer, make<Point>(x, y));
}

void DragAndRotateActorListener::removePointer(int32_t pointer) {
    std::erase_if(activePointers, [pointer](const auto& entry) { return entry.first == pointer; });
}

float DragAndRotateActorListener::fingersAngle() {
    // Reads two entries and settleActions unchecked; callers make sure of both first.
    return settleActions->getAngleBetweenTwoPoints(*activePointers[0].second, *activePointers[1].second);
}

Ref<Actor> DragAndRotateActorListener::pieceUnder(float x, float y) {
    return grid ? Ref<Actor>(grid->pieceAtPoint(x, y)) : Ref<Actor>();
}

bool DragAndRotateActorListener::touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) {
    if (pointer == 0) {
        newTouchDown = make<Touch>(pieceUnder(x, y), Touch::now());
        if (lastTouch && newTouchDown->getTime() - lastTouch->getTime() > Touch::TIME_BETWEEN_TAPS) lastTouch = nullptr;
    }
    if (button != 1) putPoint(pointer, x, y);
    // Runs before the check of draggedActor, so the host can call setDraggedActor from this hook
    // and the same touch goes on to grab that piece.
    if (activePointers.size() == 1) selected(x, y);
    if (!draggedActor || performingAction) return true;
    Ref<Actor> piece = draggedActor;

    if (button == 1) {
        float rotation = std::fmod(piece->getRotation() + 90, 360.0f);
        piece->setRotation(rotation);
        rotated(rotation + 90, piece.get());
    }
    if (activePointers.size() == 1) {
        piece->setZIndex(DRAGGED_PIECE_ZINDEX);
        piece->setScale(1.2f);
        // The grab point is taken after the piece is enlarged, since touchDragged measures in the
        // enlarged piece's coordinates. A finger 60 stage units from the origin of an unrotated
        // piece is at local 50 at scale 1.2; storing 60 would make the piece jump on the first
        // drag.
        ruv::math::Vector2 grab(event.getStageX(), event.getStageY());
        piece->stageToLocalCoordinates(grab);
        grabX = grab.x;
        grabY = grab.y;
        return true;
    }
    if (activePointers.size() == 2 && settleActions) {
        initialFingersAngle = fingersAngle();
        actorOriginalRotation = piece->getRotation();
        shell::Log::info(ruv::Class::of<DragAndRotateActorListener>(),
                         ruv::String(u"Actors initial angle: ") + ruv::num::toString(actorOriginalRotation));
    }
    return true;
}

void DragAndRotateActorListener::touchDragged(InputEvent& event, float x, float y, int32_t pointer) {
    InputListener::touchDragged(event, x, y, pointer);
    if (!draggedActor || performingAction) return;
    Ref<Actor> piece = draggedActor;
    putPoint(pointer, x, y);
    if (activePointers.size() == 1) {
        ruv::math::Vector2 local(event.getStageX(), event.getStageY());
        piece->stageToLocalCoordinates(local);
        piece->moveBy(local.x - grabX, local.y - grabY);
        moved(piece->getX(), piece->getY(), piece.get());
    } else if (activePointers.size() >= 2 && settleActions) {
        float angle = fingersAngle();
        // The piece turns by the step since the last event, while the hook gets the total since
        // the second finger came down. With finger angles 10, 25 and 40, the piece turns by 15
        // twice and rotated receives 15, then 30.
        piece->rotateBy(angle - initialFingersAngle);
        initialFingersAngle = angle;
        rotated(piece->getRotation() - actorOriginalRotation, piece.get());
    }
}

void DragAndRotateActorListener::touchUp(InputEvent&, float x, float y, int32_t pointer, int32_t button) {
    // Holds the listener for the whole call, as a hook may drop the last other reference to it.
    Ref<DragAndRotateActorListener> self(this);
    if (pointer == 0 && button != 1) {
        auto up = make<Touch>(pieceUnder(x, y), Touch::now());
        if (newTouchDown) {
            if (Touch::isTap(up.get(), newTouchDown.get()) && lastTouch && Touch::isDoubleTap(lastTouch.get(), up.get()) &&
                settleActions) {
                rotatedWithDoubleTap = true;
                Ref<Actor> piece(lastTouch->getTouchedActor());
                // A quarter turn back, then snapped: a piece at 180 asks for the right angle
                // closest to 90.
                float target = settleActions->getClosestRightAngle(piece->getRotation() - 90);
                // The turn outlives this call, so piece and listener are held weakly; if either is
                // gone at the end, both hooks are skipped.
                ruv::WeakRef<Actor> weakPiece(piece.get());
                ruv::WeakRef<DragAndRotateActorListener> weakSelf(this);
                piece->addAction(Actions::sequence(
                    Actions::rotateTo(target, ROTATION_ANIMATION_DURATION),
                    Actions::run(ruv::backend::Runnable::of([weakSelf, weakPiece, target, x, y] {
                        Ref<DragAndRotateActorListener> listener = weakSelf.lock();
                        Ref<Actor> turned = weakPiece.lock();
                        if (!listener || !turned) return;
                        listener->rotated(target, turned.get());
                        listener->dropped(x, y, turned.get());
                    }))));
            } else {
                rotatedWithDoubleTap = false;
                // Any other release, even the end of a drag, becomes the touch that the next one
                // is compared with. Its time is the midpoint: down at 100 and up at 180 gives 140.
                lastTouch = make<Touch>(draggedActor, (up->getTime() + newTouchDown->getTime()) / 2);
            }
        }
    }
    // touchDown lists no finger for button 1, so its release must not remove one.
    if (button == 1) return;

    if (!draggedActor || performingAction || activePointers.empty() || !parentActor) {
        // The finger must go even when nothing else happens; left in the list, it would make the
        // next single touch count as a second finger.
        removePointer(pointer);
        return;
    }
    Ref<Actor> piece = draggedActor;
    // Both facts are read before removePointer, which shifts the entries: once the first finger is
    // gone, the second is entry 0.
    int32_t firstPointer = activePointers[0].first;
    bool secondLifted = activePointers.size() >= 2 && pointer == activePointers[1].first;
    removePointer(pointer);

    if (activePointers.empty()) {
        // pieceAnimationDone is false from the lifting of the first of two fingers until the
        // setter restores it; this class does not. That unfinished move is interrupted so that it
        // does not compete with the new one towards the grid cell.
        if (!pieceAnimationDone && settleActions && grid) {
            if (pieceTranslationAction) pieceTranslationAction->interrupt();
            Ref<Point> cell = grid->getPieceGridPositionInPixels(*piece);
            parentActor->addAction(settleActions->rotateAndMovePieceInPosition(*piece, actorOriginalRotation, *cell,
                                                                                iOnRotationFinished));
        }
        ruv::WeakRef<Actor> weakPiece(piece.get());
        ruv::WeakRef<DragAndRotateActorListener> weakSelf(this);
        // Added to the same actor as the settle action and after it, so that dropped waits until
        // the piece has settled.
        parentActor->addAction(Actions::after(Actions::run(ruv::backend::Runnable::of([weakSelf, weakPiece, x, y] {
            Ref<DragAndRotateActorListener> listener = weakSelf.lock();
            Ref<Actor> dropped = weakPiece.lock();
            if (listener && dropped) listener->dropped(x, y, dropped.get());
        }))));
        return;
    }
    if (!settleActions) return;
    if (pointer == firstPointer) {
        pieceAnimationDone = false;
        Point* remaining = activePointers[0].second.get();
        ruv::math::Vector2 local(remaining->x, remaining->y);
        parentActor->localToStageCoordinates(local);
        piece->stageToLocalCoordinates(local);
        // Aims the piece's middle at the finger that remains: at x 100 and width 80, a finger at
        // local 60 gives 100 + 60 - 40 = 120.
        Point target(piece->getX() + local.x - piece->getWidth() / 2, piece->getY() + local.y - piece->getHeight() / 2);
        pieceTranslationAction =
            settleActions->rotateAndMovePieceInPosition(*piece, actorOriginalRotation, target, iOnRotationFinished);
        rotated(settleActions->getAngleInRotationDirection(actorOriginalRotation, piece->getRotation()), piece.get());
        parentActor->addAction(pieceTranslationAction);
    } else if (secondLifted) {
        parentActor->addAction(
            settleActions->rotatePieceToClosestAngle(*piece, actorOriginalRotation, iOnRotationFinished));
        rotated(settleActions->getAngleInRotationDirection(actorOriginalRotation, piece->getRotation()), piece.get());
    }
}

}  // namespace velmoria::ui
