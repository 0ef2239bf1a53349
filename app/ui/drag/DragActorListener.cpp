/*
 * Moves an actor by the finger's offset from the point where it was grabbed. touchDown stores that
 * point and the actor's position, touchDragged applies the offset, and touchUp reports the drop
 * and may start moveBack. The callback hears onStarted, onDropped, then with bounce-back
 * onMoveBackStart and onMoveBackEnded.
 */
#include "app/ui/drag/DragActorListener.h"

#include "app/shell/Log.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/utils/lang/Numbers.h"

namespace velmoria::ui {

using ruv::scene2d::InputEvent;
using ruv::scene2d::actions::Actions;

bool DragActorListener::touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) {
    if (button == 1) return false;
    InputListener::touchDown(event, x, y, pointer, button);
    if (pointer != 0 || button != 0) return false;
    grabX = x;
    grabY = y;
    startX = actor->getX();
    startY = actor->getY();
    event.stop();
    if (dragListener) dragListener->onStarted(startX, startY);
    return true;
}

void DragActorListener::touchDragged(InputEvent& event, float x, float y, int32_t pointer) {
    InputListener::touchDragged(event, x, y, pointer);
    if (pointer != 0) return;
    // x and y are in the actor's own coordinates, so the scale turns the offset into the parent's
    // units: at scale 2, a finger 5 units past the grab point moves the actor by 10.
    actor->setPosition(actor->getX() + (x - grabX) * actor->getScaleX(),
                       actor->getY() + (y - grabY) * actor->getScaleY());
    event.stop();
}

void DragActorListener::touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) {
    if (pointer != 0 || button != 0) return;
    InputListener::touchUp(event, x, y, pointer, button);
    if (dragListener) dragListener->onDropped(actor->getX(), actor->getY());
    shell::Log::debug(ruv::Class::of<DragActorListener>(), ruv::String(u"Actor x: ") + ruv::num::toString(actor->getX()) +
                                                                u", Actor y: " + ruv::num::toString(actor->getY()));
    if (bounceBack) moveBack();
    event.stop();
}

void DragActorListener::moveBack() {
    if (dragListener) dragListener->onMoveBackStart(startX, startY);
    // The end of the move is reported later, so the lambda holds copies: a new drag may have
    // overwritten startX and startY by then, and the callback stays alive without this listener.
    float x = startX, y = startY;
    ruv::Ref<DragActorCallback> callback = dragListener;
    actor->addAction(Actions::sequence(Actions::moveTo(x, y, 0.5f, &ruv::math::Interpolation::elasticOut),
                                       Actions::run(ruv::backend::Runnable::of([callback, x, y] {
                                           if (callback) callback->onMoveBackEnded(x, y);
                                       }))));
}

}  // namespace velmoria::ui
