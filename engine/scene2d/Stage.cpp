/*
 * Routes screen input to scene actors and runs the per-frame update and drawing of the tree under
 * the root group. Input methods convert pixels through the viewport, fill a pooled event and fire
 * it at the actor found by hit(), at a focused actor or at the touch-focus records. Touch methods
 * also store pointer positions, which act() later compares with the actors under them to fire
 * enter and exit events. Most of these steps share the scratch vector tempCoords, so a position
 * needed after another conversion or hit() has to be copied first. Listeners may change focus,
 * records or the root while an event is delivered, hence the local references and array snapshots.
 */
#include "engine/scene2d/Stage.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Input.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/Batch.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/OrthographicCamera.h"
#include "engine/graphics/glutils/ShapeRenderer.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Rectangle.h"
#include "engine/scene2d/FocusListener.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/utils/Scaling.h"
#include "engine/scene2d/viewport/ScalingViewport.h"
#include "engine/scene2d/viewport/Viewport.h"
#include "engine/utils/Pools.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <algorithm>

namespace ruv::scene2d {

namespace {

using ruv::utils::Pools;
using Type = InputEvent::Type;

// Runs as a constructor argument, before any stage member exists, so it reads globals only.
// Without graphics the viewport is 0 by 0.
Ref<viewport::Viewport> defaultViewport() {
    auto* graphics = backend::Ruv::graphics;
    const float width = graphics ? static_cast<float>(graphics->getWidth()) : 0.0f;
    const float height = graphics ? static_cast<float>(graphics->getHeight()) : 0.0f;
    return make<viewport::ScalingViewport>(utils::Scaling::stretch, width, height,
                                           make<graphics::OrthographicCamera>());
}

// Frees a pooled object when the scope ends, also on an error.
template <class T>
struct Freed {
    // May stay null: cancelTouchFocuses() starts with an empty holder and fills it only when
    // needed.
    Ref<T> object;
    ~Freed() {
        if (object) Pools::free(object);
    }
    T* operator->() const { return object.get(); }
    T& operator*() const { return *object; }
};

// The returned temporary is built directly in the caller's variable, so the destructor runs once.
// Copying a Freed would free the same object twice.
template <class T>
Freed<T> obtain() {
    return Freed<T>{Pools::obtain<T>()};
}

// Pairs each begin() on the array with an end(), also when a listener throws. It holds a
// reference, so the array must outlive it.
struct SnapshotEnd {
    ruv::utils::SnapshotArray<Ref<Stage::TouchFocus>>& array;
    ~SnapshotEnd() { array.end(); }
};

// Without graphics the height is 0, so screen row 0 flips to -1 in isInsideViewport().
int32_t screenHeight() { return backend::Ruv::graphics ? backend::Ruv::graphics->getHeight() : 0; }

}  // namespace

Stage::Stage() : Stage(defaultViewport(), nullptr, true) {}

Stage::Stage(const Ref<viewport::Viewport>& viewport) : Stage(viewport, nullptr, true) {}

Stage::Stage(const Ref<viewport::Viewport>& viewport, const Ref<g2d::Batch>& batch) : Stage(viewport, batch, false) {}

Stage::Stage(const Ref<viewport::Viewport>& viewport, const Ref<g2d::Batch>& batch, bool makeBatch) {
    // Both checks come before any member is set. A null batch is accepted only together with
    // makeBatch, which is how the two shorter constructors get here.
    if (!viewport) throw ArgumentError(String(u"viewport cannot be null."));
    if (!batch && !makeBatch) throw ArgumentError(String(u"batch cannot be null."));
    this->viewport = viewport;
    if (makeBatch) {
        this->batch = make<g2d::SpriteBatch>();
        // Decides in dispose() whether the batch is disposed with the stage; a batch passed in by
        // the caller is left alone there.
        ownsBatch = true;
    } else {
        this->batch = batch;
    }
    root = make<Group>();
    root->setStage(this);
    auto* graphics = backend::Ruv::graphics;
    if (graphics) viewport->update(graphics->getWidth(), graphics->getHeight(), true);
}

Stage::~Stage() {
    // Actors outliving the stage must not point at it.
    if (root) root->setStage(nullptr);
}

void Stage::draw() {
    // The camera is updated before its combined matrix is read below, so changes made to it since
    // the last frame take effect in this one.
    graphics::Camera& camera = *viewport->getCamera();
    camera.update();
    // An invisible root skips the debug shapes as well, since drawDebug() is reached only at the
    // end.
    if (!root->isVisible()) return;

    g2d::Batch& batch = *this->batch;
    batch.setProjectionMatrix(camera.combined);
    batch.begin();
    // The batch is ended even when an actor throws, so that the next frame's begin() does not meet
    // a batch still in use; the error then goes on to the caller.
    try {
        root->draw(batch, 1);
    } catch (...) {
        batch.end();
        throw;
    }
    batch.end();

    // Debug shapes come after batch.end(), so they lie over the finished scene and the two
    // renderers do not overlap. The flag is static, so it is shared by all stages.
    if (debug) drawDebug();
}

void Stage::drawDebug() {
    // Made on first use, so a stage that is never debugged has no shape renderer.
    // calculateScissors() and dispose() therefore test it for null.
    if (!debugShapes) {
        debugShapes = make<graphics::ShapeRenderer>();
        debugShapes->setAutoShapeType(true);
    }

    // In the under-mouse modes the marks are worked out anew on each call from the actor below the
    // pointer. If there is no input or no matching actor, the method returns and draws no debug
    // shapes at all this frame.
    if (debugUnderMouse || debugParentUnderMouse || debugTableUnderMouse != TableDebug::none) {
        auto* input = backend::Ruv::input;
        if (!input) return;
        tempCoords.set(static_cast<float>(input->getX()), static_cast<float>(input->getY()));
        screenToStageCoordinates(tempCoords);
        Actor* actor = hit(tempCoords.x, tempCoords.y, true);
        if (!actor) return;

        // Steps up one level only; an actor without a parent stays the chosen one.
        if (debugParentUnderMouse && actor->getParent()) actor = actor->getParent();

        if (debugTableUnderMouse == TableDebug::none) {
            actor->setDebug(true);
        } else {
            while (actor && !dynamic_cast<TableDebugTarget*>(actor)) actor = actor->getParent();
            // The climb starts at the hit actor itself, so a table directly under the mouse is
            // taken before any table that contains it.
            if (!actor) return;
            dynamic_cast<TableDebugTarget*>(actor)->applyTableDebug(debugTableUnderMouse);
        }

        if (debugAll) {
            if (auto* group = dynamic_cast<Group*>(actor)) group->debugAll();
        }

        // Clears marks left by earlier mouse positions. With root, window and button nested and
        // the mouse on the button, root and window are switched off and the button keeps its mark.
        disableDebug(root.get(), actor);
    } else {
        if (debugAll) root->debugAll();
    }

    backend::GL20* gl = backend::Ruv::gl;
    if (gl) gl->glEnable(backend::GL20::GL_BLEND);
    debugShapes->setProjectionMatrix(viewport->getCamera()->combined);
    debugShapes->begin();
    try {
        root->drawDebug(*debugShapes);
    } catch (...) {
        debugShapes->end();
        throw;
    }
    debugShapes->end();
    if (gl) gl->glDisable(backend::GL20::GL_BLEND);
}

// Stops at except without going into it, so that actor's whole subtree keeps its debug state,
// including marks just set by debugAll().
void Stage::disableDebug(Actor* actor, Actor* except) {
    if (actor == except) return;
    actor->setDebug(false);
    if (auto* group = dynamic_cast<Group*>(actor)) {
        auto& children = group->getChildren();
        for (int32_t i = 0, n = children.size; i < n; i++) disableDebug(children.get(i).get(), except);
    }
}

void Stage::act() {
    auto* graphics = backend::Ruv::graphics;
    const float delta = graphics ? graphics->getDeltaTime() : 0.0f;
    // Limits the step after a stall: a frame that took 0.5 s advances the scene by about 0.033 s,
    // so actions do not jump ahead.
    act(std::min(delta, 1 / 30.0f));
}

// Enter and exit events are fired before the actors act, so they are judged by the positions the
// actors had at the start of this step.
void Stage::act(float delta) {
    for (int32_t pointer = 0; pointer < kPointers; pointer++) {
        const auto p = static_cast<size_t>(pointer);
        // The local reference keeps the actor alive while its listeners run, even if they remove
        // it from the tree or the slot below is overwritten.
        Ref<Actor> overLast = pointerOverActors[p];
        if (pointerTouched[p]) {
            pointerOverActors[p] = fireEnterAndExit(overLast.get(), pointerScreenX[p], pointerScreenY[p], pointer);
        } else if (overLast) {
            // Lifted: exit where it was.
            pointerOverActors[p] = nullptr;
            // Uses the position stored by touchUp(), so the exit event carries the place where the
            // pointer was lifted.
            tempCoords.set(static_cast<float>(pointerScreenX[p]), static_cast<float>(pointerScreenY[p]));
            screenToStageCoordinates(tempCoords);
            auto event = obtain<InputEvent>();
            event->setType(Type::exit);
            event->setStage(this);
            event->setStageX(tempCoords.x);
            event->setStageY(tempCoords.y);
            event->setRelatedActor(overLast.get());
            event->setPointer(pointer);
            overLast->fire(*event);
        }
    }

    auto* app = backend::Ruv::app;
    if (app) {
        auto type = app->getType();
        using AppType = backend::Application::ApplicationType;
        // Hover is followed only on application types listed here. Pointer -1 marks these events
        // as not belonging to a touch; it never reaches the per-pointer arrays.
        if (type == AppType::Desktop || type == AppType::Applet || type == AppType::WebGL)
            mouseOverActor = fireEnterAndExit(mouseOverActor.get(), mouseScreenX, mouseScreenY, -1);
    }

    // Holds the root through the call, since an action may replace it with setRoot().
    Ref<Group> root = this->root;
    root->act(delta);
}

// Compares the actor now under the position with the previous one and returns the new one, which
// the caller must store for the next comparison. Moving from A to B fires exit at A with B as
// related actor, then enter at B with A as related actor. If both are the same, or both null,
// nothing is fired.
Ref<Actor> Stage::fireEnterAndExit(Actor* overLast, int32_t screenX, int32_t screenY, int32_t pointer) {
    tempCoords.set(static_cast<float>(screenX), static_cast<float>(screenY));
    screenToStageCoordinates(tempCoords);
    // hit() reuses tempCoords for the root's coordinates: keep the stage position.
    const float stageX = tempCoords.x, stageY = tempCoords.y;
    Ref<Actor> over = hit(stageX, stageY, true);
    if (over.get() == overLast) return over;

    Ref<Actor> last = overLast;
    if (last) {
        auto event = obtain<InputEvent>();
        event->setStage(this);
        event->setStageX(stageX);
        event->setStageY(stageY);
        event->setPointer(pointer);
        event->setType(Type::exit);
        event->setRelatedActor(over.get());
        last->fire(*event);
    }
    if (over) {
        auto event = obtain<InputEvent>();
        event->setStage(this);
        event->setStageX(stageX);
        event->setStageY(stageY);
        event->setPointer(pointer);
        event->setType(Type::enter);
        event->setRelatedActor(last.get());
        over->fire(*event);
    }
    return over;
}

size_t Stage::checkPointer(int32_t pointer) {
    // Tested before the cast, because a negative number turned into size_t would become a huge
    // index.
    if (pointer < 0) throw IndexError(u"index can't be < 0: " + num::toString(pointer));
    if (pointer >= kPointers)
        throw IndexError(u"index can't be >= length: " + num::toString(pointer) + u" >= " +
                         num::toString(kPointers));
    return static_cast<size_t>(pointer);
}

bool Stage::touchDown(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) {
    // A touch outside the viewport, such as on a black bar, is dropped before any pointer state
    // changes, so act() does not treat that pointer as touched.
    if (!isInsideViewport(screenX, screenY)) return false;
    const size_t p = checkPointer(pointer);

    pointerTouched[p] = true;
    pointerScreenX[p] = screenX;
    pointerScreenY[p] = screenY;

    tempCoords.set(static_cast<float>(screenX), static_cast<float>(screenY));
    screenToStageCoordinates(tempCoords);

    auto event = obtain<InputEvent>();
    event->setType(Type::touchDown);
    event->setStage(this);
    // Copied into the event before hit() below, which overwrites tempCoords with coordinates local
    // to the root.
    event->setStageX(tempCoords.x);
    event->setStageY(tempCoords.y);
    event->setPointer(pointer);
    event->setButton(button);

    Ref<Actor> target = hit(tempCoords.x, tempCoords.y, true);
    if (!target) {
        // When nothing is hit, the root still gets the event, so listeners added to the stage hear
        // touches on empty space, unless the root's touchable state is not enabled.
        if (root->getTouchable() == Touchable::enabled) root->fire(*event);
    } else {
        target->fire(*event);
    }
    return event->isHandled();
}

bool Stage::touchDragged(int32_t screenX, int32_t screenY, int32_t pointer) {
    const size_t p = checkPointer(pointer);
    // Stored before the early return, because act() needs the latest position even when no
    // listener holds a touch focus.
    pointerScreenX[p] = screenX;
    pointerScreenY[p] = screenY;
    mouseScreenX = screenX;
    mouseScreenY = screenY;

    // Drags go to the recorded listeners and not to the actor below the pointer, so without
    // records there is nobody to tell.
    if (touchFocuses.size == 0) return false;

    tempCoords.set(static_cast<float>(screenX), static_cast<float>(screenY));
    screenToStageCoordinates(tempCoords);

    auto event = obtain<InputEvent>();
    event->setType(Type::touchDragged);
    event->setStage(this);
    event->setStageX(tempCoords.x);
    event->setStageY(tempCoords.y);
    event->setPointer(pointer);

    // The loop walks the snapshot, so listeners can add or remove records during delivery. A
    // record added meanwhile is not visited, as n was read beforehand.
    auto focuses = touchFocuses.begin();
    SnapshotEnd end{touchFocuses};
    for (int32_t i = 0, n = touchFocuses.size; i < n; i++) {
        Ref<TouchFocus> focus = focuses[i];
        if (focus->pointer != pointer) continue;
        if (!touchFocuses.contains(focus, true)) continue;  // cancelled meanwhile
        event->setTarget(focus->target.get());
        event->setListenerActor(focus->listenerActor.get());
        // A separate reference, because the listener may remove its own record while handling the
        // event, and reset() would then clear the field.
        Ref<EventListener> listener = focus->listener;
        // One event serves all records, so the result is true as soon as one listener accepted it.
        if (listener->handle(*event)) event->handle();
    }
    return event->isHandled();
}

bool Stage::touchUp(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) {
    const size_t p = checkPointer(pointer);
    // Cleared even when there are no records, so that the next act() fires the exit event for this
    // pointer.
    pointerTouched[p] = false;
    pointerScreenX[p] = screenX;
    pointerScreenY[p] = screenY;

    if (touchFocuses.size == 0) return false;

    tempCoords.set(static_cast<float>(screenX), static_cast<float>(screenY));
    screenToStageCoordinates(tempCoords);

    auto event = obtain<InputEvent>();
    event->setType(Type::touchUp);
    event->setStage(this);
    event->setStageX(tempCoords.x);
    event->setStageY(tempCoords.y);
    event->setPointer(pointer);
    event->setButton(button);

    auto focuses = touchFocuses.begin();
    SnapshotEnd end{touchFocuses};
    for (int32_t i = 0, n = touchFocuses.size; i < n; i++) {
        Ref<TouchFocus> focus = focuses[i];
        // The button has to match too: with left and right held on one pointer, releasing left
        // leaves the record made for right in place.
        if (focus->pointer != pointer || focus->button != button) continue;
        // Removed before delivery, so a cancel triggered by the listener cannot send it a second
        // touch-up for the same press.
        if (!touchFocuses.removeValue(focus, true)) continue;  // cancelled meanwhile
        event->setTarget(focus->target.get());
        event->setListenerActor(focus->listenerActor.get());
        Ref<EventListener> listener = focus->listener;
        if (listener->handle(*event)) event->handle();
        Pools::free(focus);
    }
    return event->isHandled();
}

bool Stage::mouseMoved(int32_t screenX, int32_t screenY) {
    // Stored even outside the viewport, since act() and scrolled() work from the last known mouse
    // position.
    mouseScreenX = screenX;
    mouseScreenY = screenY;
    if (!isInsideViewport(screenX, screenY)) return false;

    tempCoords.set(static_cast<float>(screenX), static_cast<float>(screenY));
    screenToStageCoordinates(tempCoords);

    auto event = obtain<InputEvent>();
    event->setStage(this);
    event->setType(Type::mouseMoved);
    event->setStageX(tempCoords.x);
    event->setStageY(tempCoords.y);

    Ref<Actor> target = hit(tempCoords.x, tempCoords.y, true);
    if (!target) target = root;
    target->fire(*event);
    return event->isHandled();
}

bool Stage::scrolled(float amountX, float amountY) {
    // Scrolling follows the scroll focus, not the actor below the mouse; without a focus it goes
    // to the root. The mouse position only fills the event's coordinates.
    Ref<Actor> target = scrollFocus ? scrollFocus : Ref<Actor>(root);

    tempCoords.set(static_cast<float>(mouseScreenX), static_cast<float>(mouseScreenY));
    screenToStageCoordinates(tempCoords);

    auto event = obtain<InputEvent>();
    event->setStage(this);
    event->setType(Type::scrolled);
    event->setScrollAmountX(amountX);
    event->setScrollAmountY(amountY);
    event->setStageX(tempCoords.x);
    event->setStageY(tempCoords.y);
    target->fire(*event);
    return event->isHandled();
}

bool Stage::keyDown(int32_t keyCode) { return fireKey(InputEvent::Type::keyDown, keyCode, 0); }

bool Stage::keyUp(int32_t keyCode) { return fireKey(InputEvent::Type::keyUp, keyCode, 0); }

bool Stage::keyTyped(char16_t character) { return fireKey(InputEvent::Type::keyTyped, 0, character); }

bool Stage::fireKey(InputEvent::Type type, int32_t keyCode, char16_t character) {
    // The local reference keeps the target alive if a listener clears or moves the keyboard focus
    // during delivery.
    Ref<Actor> target = keyboardFocus ? keyboardFocus : Ref<Actor>(root);
    auto event = obtain<InputEvent>();
    event->setStage(this);
    event->setType(type);
    if (type == Type::keyTyped)
        event->setCharacter(character);
    else
        event->setKeyCode(keyCode);
    target->fire(*event);
    return event->isHandled();
}

// Makes no search for an equal record, so adding the same combination twice delivers its events
// twice. All five fields are written because a pooled record keeps its former pointer and button.
void Stage::addTouchFocus(const Ref<EventListener>& listener, Actor* listenerActor, Actor* target, int32_t pointer,
                          int32_t button) {
    Ref<TouchFocus> focus = Pools::obtain<TouchFocus>();
    focus->listenerActor = listenerActor;
    focus->target = target;
    focus->listener = listener;
    focus->pointer = pointer;
    focus->button = button;
    touchFocuses.add(focus);
}

// Drops matching records silently, whereas the cancel methods send a touch-up first.
void Stage::removeTouchFocus(EventListener* listener, Actor* listenerActor, Actor* target, int32_t pointer,
                             int32_t button) {
    // Goes backwards so that removal does not skip entries: taking index 1 out of three moves the
    // last one to index 1, but that one has already been checked.
    for (int32_t i = touchFocuses.size - 1; i >= 0; i--) {
        Ref<TouchFocus> focus = touchFocuses.get(i);
        if (focus->listener.get() == listener && focus->listenerActor.get() == listenerActor &&
            focus->target.get() == target && focus->pointer == pointer && focus->button == button) {
            touchFocuses.removeIndex(i);
            Pools::free(focus);
        }
    }
}

// Takes out each matching record and sends its listener a touch-up at the cancel coordinate, so
// the listener can end its press or drag. The listener's answer is ignored, as no input method is
// waiting for it here.
template <class Match>
void Stage::cancelTouchFocuses(Match match) {
    // The event is made at the first cancelled record only.
    Freed<InputEvent> event;
    auto focuses = touchFocuses.begin();
    SnapshotEnd end{touchFocuses};
    for (int32_t i = 0, n = touchFocuses.size; i < n; i++) {
        Ref<TouchFocus> focus = focuses[i];
        if (!match(*focus)) continue;
        if (!touchFocuses.removeValue(focus, true)) continue;  // cancelled meanwhile
        if (!event.object) {
            event.object = Pools::obtain<InputEvent>();
            event->setType(Type::touchUp);
            event->setStage(this);
            event->setStageX(InputEvent::kCancelCoordinate);
            event->setStageY(InputEvent::kCancelCoordinate);
        }
        event->setTarget(focus->target.get());
        event->setListenerActor(focus->listenerActor.get());
        event->setPointer(focus->pointer);
        event->setButton(focus->button);
        // The record is not pooled again: the delivery that caused this may still use it.
        Ref<EventListener> listener = focus->listener;
        listener->handle(*event);
    }
}

void Stage::cancelTouchFocus(Actor* listenerActor) {
    cancelTouchFocuses([&](const TouchFocus& focus) { return focus.listenerActor.get() == listenerActor; });
}

void Stage::cancelTouchFocus() { cancelTouchFocusExcept(nullptr, nullptr); }

void Stage::cancelTouchFocusExcept(EventListener* exceptListener, Actor* exceptActor) {
    cancelTouchFocuses([&](const TouchFocus& focus) {
        // A record is spared only if both listener and actor match. The same listener on another
        // actor is cancelled, and with two nulls every record that has a listener goes.
        return focus.listener.get() != exceptListener || focus.listenerActor.get() != exceptActor;
    });
}

void Stage::addActor(const Ref<Actor>& actor) { root->addActor(actor); }

void Stage::addAction(const Ref<Action>& action) { root->addAction(action); }

ruv::utils::SnapshotArray<Ref<Actor>>& Stage::getActors() { return root->getChildren(); }

bool Stage::addListener(const Ref<EventListener>& listener) { return root->addListener(listener); }

bool Stage::removeListener(const Ref<EventListener>& listener) { return root->removeListener(listener); }

bool Stage::addCaptureListener(const Ref<EventListener>& listener) { return root->addCaptureListener(listener); }

bool Stage::removeCaptureListener(const Ref<EventListener>& listener) {
    return root->removeCaptureListener(listener);
}

void Stage::clear() {
    // Focus is released before the tree is emptied, so listeners get their cancel and focus-lost
    // events while their actors are still in place.
    unfocusAll();
    Ref<Group> root = this->root;
    root->clear();
}

void Stage::unfocusAll() {
    setScrollFocus(nullptr);
    setKeyboardFocus(nullptr);
    cancelTouchFocus();
}

void Stage::unfocus(Actor* actor) {
    cancelTouchFocus(actor);
    if (scrollFocus && scrollFocus->isDescendantOf(actor)) setScrollFocus(nullptr);
    if (keyboardFocus && keyboardFocus->isDescendantOf(actor)) setKeyboardFocus(nullptr);
}

bool Stage::setKeyboardFocus(Actor* actor) { return setFocus(actor, true); }

bool Stage::setScrollFocus(Actor* actor) { return setFocus(actor, false); }

// Asks the old holder first, then the new one, and either can veto by cancelling the event. From A
// to B, A hears that focus is lost; if A cancels, nothing changes. Otherwise B is stored and told;
// if B cancels, A is put back. Setting the current holder again returns true without events.
bool Stage::setFocus(Actor* actor, bool keyboard) {
    // A reference to the member itself, so the assignments below change the stage's focus.
    Ref<Actor>& focus = keyboard ? keyboardFocus : scrollFocus;
    if (focus.get() == actor) return true;
    // Keeps the new actor alive while the old holder's listeners run, which may remove it from the
    // tree.
    Ref<Actor> newFocus(actor);
    auto event = obtain<FocusListener::FocusEvent>();
    event->setStage(this);
    event->setType(keyboard ? FocusListener::FocusEvent::Type::keyboard : FocusListener::FocusEvent::Type::scroll);
    Ref<Actor> oldFocus = focus;
    if (oldFocus) {
        event->setFocused(false);
        event->setRelatedActor(actor);
        oldFocus->fire(*event);
    }
    bool success = !event->isCancelled();
    if (success) {
        // Stored before the gain event, so listeners that ask the stage for its focus already see
        // the new holder.
        focus = newFocus;
        if (newFocus) {
            event->setFocused(true);
            event->setRelatedActor(oldFocus.get());
            newFocus->fire(*event);
            success = !event->isCancelled();
            if (!success) focus = oldFocus;
        }
    }
    return success;
}

// Unlike the constructor, this does not call update() with the screen size.
void Stage::setViewport(const Ref<viewport::Viewport>& viewport) { this->viewport = viewport; }

float Stage::getWidth() const { return viewport->getWorldWidth(); }

float Stage::getHeight() const { return viewport->getWorldHeight(); }

graphics::Camera* Stage::getCamera() const { return viewport->getCamera().get(); }

void Stage::setRoot(const Ref<Group>& root) {
    if (!root) throw ArgumentError(String(u"root cannot be null."));
    // The argument may refer to an entry in the parent's own child list, which the removal below
    // changes, so a separate reference is held first.
    Ref<Group> keep = root;
    // Detached before the old tree leaves the stage. If the new root was part of that tree, it is
    // no longer below it when the stage is taken away, and it gets this stage again at the end.
    if (Group* parent = root->getParent()) parent->removeActor(root.get(), false);
    // The replaced tree leaves the stage, or its actors would keep pointing at it.
    if (this->root && this->root != keep) this->root->setStage(nullptr);
    this->root = keep;
    keep->setParent(nullptr);
    keep->setStage(this);
}

// Converts through the root's own transform first, as the root may itself be moved or scaled.
// Overwrites tempCoords and returns a plain pointer, which callers wrap in a reference before
// firing events.
Actor* Stage::hit(float stageX, float stageY, bool touchable) {
    root->parentToLocalCoordinates(tempCoords.set(stageX, stageY));
    return root->hit(tempCoords.x, tempCoords.y, touchable);
}

math::Vector2& Stage::screenToStageCoordinates(math::Vector2& screenCoords) {
    viewport->unproject(screenCoords);
    return screenCoords;
}

math::Vector2& Stage::stageToScreenCoordinates(math::Vector2& stageCoords) {
    viewport->project(stageCoords);
    // The projected y counts from the bottom, so it is flipped: with a screen height of 800, a
    // projected y of 200 becomes 600.
    stageCoords.y = static_cast<float>(screenHeight()) - stageCoords.y;
    return stageCoords;
}

math::Vector2& Stage::toScreenCoordinates(math::Vector2& coords, const math::Matrix4& transformMatrix) {
    return viewport->toScreenCoordinates(coords, transformMatrix);
}

void Stage::calculateScissors(const math::Rectangle& localRect, math::Rectangle& scissorRect) {
    // Chooses the renderer currently at work: the shape renderer inside drawDebug(), the batch
    // otherwise. The result is thus tied to the moment of drawing.
    const math::Matrix4& transformMatrix = debugShapes && debugShapes->isDrawing()
                                               ? debugShapes->getTransformMatrix()
                                               : batch->getTransformMatrix();
    viewport->calculateScissors(transformMatrix, localRect, scissorRect);
}

// Switching a mode off clears the marks of the whole tree, including those of other modes. Modes
// still on set theirs again at the next drawDebug(), while marks set by hand on single actors are
// lost.
void Stage::setDebugFlag(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    if (value)
        debug = true;
    else
        root->setDebug(false, true);
}

void Stage::setDebugAll(bool debugAll) { setDebugFlag(this->debugAll, debugAll); }

void Stage::setDebugUnderMouse(bool debugUnderMouse) { setDebugFlag(this->debugUnderMouse, debugUnderMouse); }

void Stage::setDebugParentUnderMouse(bool debugParentUnderMouse) {
    setDebugFlag(this->debugParentUnderMouse, debugParentUnderMouse);
}

void Stage::setDebugTableUnderMouse(TableDebug debugTableUnderMouse) {
    if (this->debugTableUnderMouse == debugTableUnderMouse) return;
    this->debugTableUnderMouse = debugTableUnderMouse;
    if (debugTableUnderMouse != TableDebug::none)
        debug = true;
    else
        root->setDebug(false, true);
}

void Stage::setDebugTableUnderMouse(bool debugTableUnderMouse) {
    setDebugTableUnderMouse(debugTableUnderMouse ? TableDebug::all : TableDebug::none);
}

void Stage::dispose() {
    // Comes first because it fires events to listeners, which should still find the batch and
    // shape renderer usable.
    clear();
    if (ownsBatch && batch) batch->dispose();
    if (debugShapes) debugShapes->dispose();
}

bool Stage::isInsideViewport(int32_t screenX, int32_t screenY) {
    const int32_t x0 = viewport->getScreenX();
    const int32_t x1 = x0 + viewport->getScreenWidth();
    const int32_t y0 = viewport->getScreenY();
    const int32_t y1 = y0 + viewport->getScreenHeight();
    // Flips the row to count from the bottom like the viewport; the 1 is taken off because rows
    // start at 0. With height 800 and a viewport from 100 to 700, row 100 becomes 699 and is
    // inside, while row 99 becomes 700 and is outside.
    screenY = screenHeight() - 1 - screenY;
    return screenX >= x0 && screenX < x1 && screenY >= y0 && screenY < y1;
}

}  // namespace ruv::scene2d
