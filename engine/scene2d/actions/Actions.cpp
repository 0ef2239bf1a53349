/*
 * Builds actions by taking an object of the wanted type through action<T>() and writing the
 * caller's settings into it before returning it. Factories that take an interpolation end in
 * timed(), directly or by way of alpha, while the fade, show, hide and forever calls are
 * shorthands that pass fixed values to a more general factory. Nothing is run here: the returned
 * action does its work later, when it is acted. Overloads with an Actor* also set the target, so
 * the action works on that actor. The exception is targeting, which takes nothing from a pool and
 * changes an action the caller already has.
 */
#include "engine/scene2d/actions/Actions.h"

#include "engine/utils/lang/Throwable.h"

namespace ruv::scene2d::actions {

Ref<AddAction> Actions::addAction(const Ref<Action>& action) {
    // The Actions:: prefix is needed because the parameter is also called action and would hide
    // the template of that name.
    Ref<AddAction> made = Actions::action<AddAction>();
    made->setAction(action);
    return made;
}

// The target set here is the actor that will receive the given action, because AddAction::act
// calls addAction on its target. The given action's own target is not touched here.
Ref<AddAction> Actions::addAction(const Ref<Action>& action, Actor* targetActor) {
    Ref<AddAction> made = Actions::action<AddAction>();
    made->setTarget(targetActor);
    made->setAction(action);
    return made;
}

// The argument must be the very action to be taken off the target, not a new one with the same
// settings. RemoveAction keeps a reference to it until its own reset.
Ref<RemoveAction> Actions::removeAction(const Ref<Action>& action) {
    Ref<RemoveAction> made = Actions::action<RemoveAction>();
    made->setAction(action);
    return made;
}

Ref<RemoveAction> Actions::removeAction(const Ref<Action>& action, Actor* targetActor) {
    Ref<RemoveAction> made = Actions::action<RemoveAction>();
    made->setTarget(targetActor);
    made->setAction(action);
    return made;
}

namespace {
// Last step shared by the factories that run over time. It is a template so that the concrete type
// survives and the factory can return it without a cast. Both values are written even when they
// are the defaults, so a reused action cannot keep the duration or interpolation of its previous
// use.
template <class T>
Ref<T> timed(const Ref<T>& made, float duration, const math::Interpolation* interpolation) {
    made->setDuration(duration);
    made->setInterpolation(interpolation);
    return made;
}
}  // namespace

Ref<MoveToAction> Actions::moveTo(float x, float y, float duration, const math::Interpolation* interpolation) {
    Ref<MoveToAction> made = action<MoveToAction>();
    // This form of setPosition leaves the alignment as it stands, which is kBottomLeft in a newly
    // built action. Use moveToAligned to choose another point.
    made->setPosition(x, y);
    return timed(made, duration, interpolation);
}

Ref<MoveToAction> Actions::moveToAligned(float x, float y, int32_t alignment, float duration,
                                         const math::Interpolation* interpolation) {
    Ref<MoveToAction> made = action<MoveToAction>();
    made->setPosition(x, y, alignment);
    return timed(made, duration, interpolation);
}

Ref<MoveByAction> Actions::moveBy(float amountX, float amountY, float duration,
                                  const math::Interpolation* interpolation) {
    Ref<MoveByAction> made = action<MoveByAction>();
    // The amount is the whole distance, not a speed: moveBy(100, 0, 2) covers 100 units in 2
    // seconds, an average of 50 per second.
    made->setAmount(amountX, amountY);
    return timed(made, duration, interpolation);
}

Ref<SizeToAction> Actions::sizeTo(float x, float y, float duration, const math::Interpolation* interpolation) {
    Ref<SizeToAction> made = action<SizeToAction>();
    made->setSize(x, y);
    return timed(made, duration, interpolation);
}

Ref<SizeByAction> Actions::sizeBy(float amountX, float amountY, float duration,
                                  const math::Interpolation* interpolation) {
    Ref<SizeByAction> made = action<SizeByAction>();
    made->setAmount(amountX, amountY);
    return timed(made, duration, interpolation);
}

Ref<ScaleToAction> Actions::scaleTo(float x, float y, float duration, const math::Interpolation* interpolation) {
    Ref<ScaleToAction> made = action<ScaleToAction>();
    made->setScale(x, y);
    return timed(made, duration, interpolation);
}

Ref<ScaleByAction> Actions::scaleBy(float amountX, float amountY, float duration,
                                    const math::Interpolation* interpolation) {
    Ref<ScaleByAction> made = action<ScaleByAction>();
    made->setAmount(amountX, amountY);
    return timed(made, duration, interpolation);
}

Ref<RotateToAction> Actions::rotateTo(float rotation, float duration, const math::Interpolation* interpolation) {
    Ref<RotateToAction> made = action<RotateToAction>();
    made->setRotation(rotation);
    return timed(made, duration, interpolation);
}

Ref<RotateByAction> Actions::rotateBy(float rotationAmount, float duration,
                                      const math::Interpolation* interpolation) {
    Ref<RotateByAction> made = action<RotateByAction>();
    made->setAmount(rotationAmount);
    return timed(made, duration, interpolation);
}

Ref<ColorAction> Actions::color(const graphics::Color& color, float duration,
                                const math::Interpolation* interpolation) {
    Ref<ColorAction> made = action<ColorAction>();
    // Sets just the colour to reach. The colour that changes is ColorAction's separate pointer,
    // where null means the target's own colour, so a caller who wants another one calls setColor
    // on the result.
    made->setEndColor(color);
    return timed(made, duration, interpolation);
}

Ref<AlphaAction> Actions::alpha(float a, float duration, const math::Interpolation* interpolation) {
    Ref<AlphaAction> made = action<AlphaAction>();
    made->setAlpha(a);
    return timed(made, duration, interpolation);
}

Ref<AlphaAction> Actions::fadeOut(float duration, const math::Interpolation* interpolation) {
    // The fades fix the end value and leave the start alone: fadeOut(0.5f) is alpha(0.0f, 0.5f,
    // nullptr), so an actor at alpha 0.4 goes from 0.4 to 0.
    return alpha(0.0f, duration, interpolation);
}

Ref<AlphaAction> Actions::fadeIn(float duration, const math::Interpolation* interpolation) {
    return alpha(1.0f, duration, interpolation);
}

Ref<VisibleAction> Actions::show() {
    return visible(true);
}

Ref<VisibleAction> Actions::hide() {
    return visible(false);
}

// Inside this body the parameter hides the method of the same name. The shorthands show and hide
// can still call the method because they have no such parameter.
Ref<VisibleAction> Actions::visible(bool visible) {
    Ref<VisibleAction> made = action<VisibleAction>();
    made->setVisible(visible);
    return made;
}

Ref<TouchableAction> Actions::touchable(Touchable touchable) {
    Ref<TouchableAction> made = action<TouchableAction>();
    made->setTouchable(touchable);
    return made;
}

Ref<RemoveActorAction> Actions::removeActor() {
    return action<RemoveActorAction>();
}

// The actor passed in is the one that leaves its parent, which lets an action running on one actor
// remove another.
Ref<RemoveActorAction> Actions::removeActor(Actor* removeActor) {
    Ref<RemoveActorAction> made = action<RemoveActorAction>();
    made->setTarget(removeActor);
    return made;
}

Ref<DelayAction> Actions::delay(float duration) {
    Ref<DelayAction> made = action<DelayAction>();
    made->setDuration(duration);
    return made;
}

Ref<DelayAction> Actions::delay(float duration, const Ref<Action>& delayedAction) {
    // Starts from the plain delay, which on its own simply completes when the time is up, and adds
    // the action to run afterwards.
    Ref<DelayAction> made = delay(duration);
    made->setAction(delayedAction);
    return made;
}

Ref<TimeScaleAction> Actions::timeScale(float scale, const Ref<Action>& scaledAction) {
    Ref<TimeScaleAction> made = action<TimeScaleAction>();
    made->setScale(scale);
    made->setAction(scaledAction);
    return made;
}

// The children are added in index order, which for a sequence is the order they run in. An empty
// array gives a sequence without children. The array is only read, so the caller may reuse or
// change it afterwards.
Ref<SequenceAction> Actions::sequence(const ruv::utils::Array<Ref<Action>>& children) {
    Ref<SequenceAction> made = action<SequenceAction>();
    for (int32_t i = 0; i < children.size; i++) made->addAction(children.get(i));
    return made;
}

Ref<ParallelAction> Actions::parallel(const ruv::utils::Array<Ref<Action>>& children) {
    Ref<ParallelAction> made = action<ParallelAction>();
    for (int32_t i = 0; i < children.size; i++) made->addAction(children.get(i));
    return made;
}

Ref<RepeatAction> Actions::repeat(int32_t count, const Ref<Action>& repeatedAction) {
    Ref<RepeatAction> made = action<RepeatAction>();
    // The count is the total number of runs, not the extra ones: with a count of 3 the action runs
    // three times.
    made->setCount(count);
    made->setAction(repeatedAction);
    return made;
}

Ref<RepeatAction> Actions::forever(const Ref<Action>& repeatedAction) {
    // RepeatAction counts its rounds only when the count is above 0. With a negative count the
    // number of executed rounds stays at 0 and never matches it.
    return repeat(RepeatAction::FOREVER, repeatedAction);
}

// A null runnable is not refused here. It surfaces later, when RunnableAction::run throws a
// NullPointerError.
Ref<RunnableAction> Actions::run(const Ref<backend::Runnable>& runnable) {
    Ref<RunnableAction> made = action<RunnableAction>();
    made->setRunnable(runnable);
    return made;
}

// The target's type is not checked at this point: LayoutAction::setTarget throws once the action
// is given an actor that is not a Layout.
Ref<LayoutAction> Actions::layout(bool enabled) {
    Ref<LayoutAction> made = action<LayoutAction>();
    made->setLayoutEnabled(enabled);
    return made;
}

// The parameter is called wrapped so that action<AfterAction>() below still finds the template.
// The list of actions to wait for is taken when the target is set, so attach this after the
// actions it should follow.
Ref<AfterAction> Actions::after(const Ref<Action>& wrapped) {
    Ref<AfterAction> made = action<AfterAction>();
    made->setAction(wrapped);
    return made;
}

// With capture true the listener joins the target's capture listeners, otherwise its ordinary
// ones.
Ref<AddListenerAction> Actions::addListener(const Ref<EventListener>& listener, bool capture) {
    Ref<AddListenerAction> made = action<AddListenerAction>();
    made->setListener(listener);
    made->setCapture(capture);
    return made;
}

Ref<AddListenerAction> Actions::addListener(const Ref<EventListener>& listener, bool capture, Actor* targetActor) {
    Ref<AddListenerAction> made = action<AddListenerAction>();
    made->setTarget(targetActor);
    made->setListener(listener);
    made->setCapture(capture);
    return made;
}

// Pass the same capture value that was used to add the listener. The two kinds are removed through
// different calls, so a mismatch leaves the listener in place.
Ref<RemoveListenerAction> Actions::removeListener(const Ref<EventListener>& listener, bool capture) {
    Ref<RemoveListenerAction> made = action<RemoveListenerAction>();
    made->setListener(listener);
    made->setCapture(capture);
    return made;
}

Ref<RemoveListenerAction> Actions::removeListener(const Ref<EventListener>& listener, bool capture,
                                                  Actor* targetActor) {
    Ref<RemoveListenerAction> made = action<RemoveListenerAction>();
    made->setTarget(targetActor);
    made->setListener(listener);
    made->setCapture(capture);
    return made;
}

// Hands back the same object, so the call can be nested inside sequence or parallel. If the action
// is a delegate, its setTarget passes the actor on to the wrapped action too. A LayoutAction may
// throw here if the actor is not a Layout.
Ref<Action> Actions::targeting(Actor* target, const Ref<Action>& action) {
    if (!action) throw ArgumentError(String(u"action cannot be null."));
    action->setTarget(target);
    return action;
}

}  // namespace ruv::scene2d::actions
