/*
 * Lets scene code describe animation and behaviour as a tree of small actions: simple ones such as
 * moveTo or run are passed to sequence, parallel, delay, repeat and the like, and the outermost
 * one is attached to an actor. The new objects come from action<T>(), and the named factories then
 * fill in their settings. The class holds no state of its own, since the pools are looked up
 * through Pools on each call. Factories without an Actor* parameter leave the target unset, to be
 * decided when the action is attached.
 */
#pragma once
// Ready-made actions from the per-class pools. Each action returned carries its pool
// and goes back to it by itself when its actor lets it go; nested actions go back
// with their parents. An action that is never attached never returns. Main thread only.

#include "engine/scene2d/actions/AddAction.h"
#include "engine/scene2d/actions/AddListenerAction.h"
#include "engine/scene2d/actions/AfterAction.h"
#include "engine/scene2d/actions/AlphaAction.h"
#include "engine/scene2d/actions/ColorAction.h"
#include "engine/scene2d/actions/DelayAction.h"
#include "engine/scene2d/actions/LayoutAction.h"
#include "engine/scene2d/actions/MoveByAction.h"
#include "engine/scene2d/actions/MoveToAction.h"
#include "engine/scene2d/actions/ParallelAction.h"
#include "engine/scene2d/actions/RemoveAction.h"
#include "engine/scene2d/actions/RemoveActorAction.h"
#include "engine/scene2d/actions/RemoveListenerAction.h"
#include "engine/scene2d/actions/RepeatAction.h"
#include "engine/scene2d/actions/RotateByAction.h"
#include "engine/scene2d/actions/RotateToAction.h"
#include "engine/scene2d/actions/RunnableAction.h"
#include "engine/scene2d/actions/ScaleByAction.h"
#include "engine/scene2d/actions/ScaleToAction.h"
#include "engine/scene2d/actions/SequenceAction.h"
#include "engine/scene2d/actions/SizeByAction.h"
#include "engine/scene2d/actions/SizeToAction.h"
#include "engine/scene2d/actions/TimeScaleAction.h"
#include "engine/scene2d/actions/TouchableAction.h"
#include "engine/scene2d/actions/VisibleAction.h"
#include "engine/utils/Pools.h"

#include <cstdint>
#include <type_traits>

namespace ruv::math {
// A forward declaration is enough because interpolations are passed through this header by
// pointer. Code that names a particular interpolation has to include its header.
class Interpolation;
}

namespace ruv::scene2d::actions {

class Actions {
public:
    // There is nothing to construct, as the members are all static.
    Actions() = delete;

    // An action of class T from T's pool, set to return there.
    template <class T>
        requires std::is_base_of_v<Action, T>
    static Ref<T> action() {
        // The pool is chosen by the exact type T, so a MoveToAction never comes out of the pool of
        // another action class.
        Ref<ruv::utils::Pool<T>> pool = ruv::utils::Pools::get<T>();
        Ref<T> made = pool->obtain();
        // Without this the action would have no pool to go back to and would be dropped instead of
        // reused. HeldPool takes the same reference away while the action runs and puts it back
        // afterwards.
        made->setPool(pool);
        return made;
    }

    // The given action starts its work on the target only after the returned AddAction has acted,
    // so inside a sequence it can be launched without the sequence waiting for it to end.
    static Ref<AddAction> addAction(const Ref<Action>& action);
    static Ref<AddAction> addAction(const Ref<Action>& action, Actor* targetActor);
    static Ref<RemoveAction> removeAction(const Ref<Action>& action);
    static Ref<RemoveAction> removeAction(const Ref<Action>& action, Actor* targetActor);

    // The bottom-left corner travels; a null interpolation is linear.
    static Ref<MoveToAction> moveTo(float x, float y, float duration = 0.0f,
                                    const math::Interpolation* interpolation = nullptr);
    // The alignment names the point of the actor that ends up at x, y. It comes before the
    // duration, so it has to be given even when the duration is left out.
    static Ref<MoveToAction> moveToAligned(float x, float y, int32_t alignment, float duration = 0.0f,
                                           const math::Interpolation* interpolation = nullptr);
    // The By factories change a value relative to where it stands, while the To factories end at
    // the value given.
    static Ref<MoveByAction> moveBy(float amountX, float amountY, float duration = 0.0f,
                                    const math::Interpolation* interpolation = nullptr);
    static Ref<SizeToAction> sizeTo(float x, float y, float duration = 0.0f,
                                    const math::Interpolation* interpolation = nullptr);
    static Ref<SizeByAction> sizeBy(float amountX, float amountY, float duration = 0.0f,
                                    const math::Interpolation* interpolation = nullptr);
    static Ref<ScaleToAction> scaleTo(float x, float y, float duration = 0.0f,
                                      const math::Interpolation* interpolation = nullptr);
    static Ref<ScaleByAction> scaleBy(float amountX, float amountY, float duration = 0.0f,
                                      const math::Interpolation* interpolation = nullptr);
    // Leaves useShortestDirection as the action's last user set it.
    static Ref<RotateToAction> rotateTo(float rotation, float duration = 0.0f,
                                        const math::Interpolation* interpolation = nullptr);
    static Ref<RotateByAction> rotateBy(float rotationAmount, float duration = 0.0f,
                                        const math::Interpolation* interpolation = nullptr);
    // The colour is copied.
    static Ref<ColorAction> color(const graphics::Color& color, float duration = 0.0f,
                                  const math::Interpolation* interpolation = nullptr);
    static Ref<AlphaAction> alpha(float a, float duration = 0.0f, const math::Interpolation* interpolation = nullptr);
    // Unlike alpha, the fades have no default duration. Pass 0 for an immediate change.
    static Ref<AlphaAction> fadeOut(float duration, const math::Interpolation* interpolation = nullptr);
    static Ref<AlphaAction> fadeIn(float duration, const math::Interpolation* interpolation = nullptr);

    static Ref<VisibleAction> show();
    static Ref<VisibleAction> hide();
    static Ref<VisibleAction> visible(bool visible);
    static Ref<TouchableAction> touchable(Touchable touchable);

    static Ref<RemoveActorAction> removeActor();
    static Ref<RemoveActorAction> removeActor(Actor* removeActor);

    // Useful as a pause between the steps of a sequence, because it completes once the time has
    // passed.
    static Ref<DelayAction> delay(float duration);
    static Ref<DelayAction> delay(float duration, const Ref<Action>& delayedAction);
    // A scale of 2 runs the wrapped action twice as fast, and 0.5 at half speed.
    static Ref<TimeScaleAction> timeScale(float scale, const Ref<Action>& scaledAction);

    // The given actions in argument order.
    template <class... A>
        requires(std::is_convertible_v<const A&, Ref<Action>> && ...)
    static Ref<SequenceAction> sequence(const A&... children) {
        // The comma fold below evaluates from left to right, so sequence(a, b, c) adds a, then b,
        // then c. Each argument is first converted to Ref<Action>, which lets calls mix different
        // action classes. With no arguments the fold does nothing and the sequence is empty.
        Ref<SequenceAction> made = action<SequenceAction>();
        (made->addAction(Ref<Action>(children)), ...);
        return made;
    }
    // For a list whose length is known only at run time. An Array does not convert to Ref<Action>,
    // so the template above drops out and this overload is chosen.
    static Ref<SequenceAction> sequence(const ruv::utils::Array<Ref<Action>>& children);
    template <class... A>
        requires(std::is_convertible_v<const A&, Ref<Action>> && ...)
    static Ref<ParallelAction> parallel(const A&... children) {
        // The children run side by side, so the order given here decides only which is acted first
        // within a frame.
        Ref<ParallelAction> made = action<ParallelAction>();
        (made->addAction(Ref<Action>(children)), ...);
        return made;
    }
    static Ref<ParallelAction> parallel(const ruv::utils::Array<Ref<Action>>& children);

    // The same action object is restarted for each round, not copied.
    static Ref<RepeatAction> repeat(int32_t count, const Ref<Action>& repeatedAction);
    // Never completes by itself: it ends when removed from its actor.
    static Ref<RepeatAction> forever(const Ref<Action>& repeatedAction);

    static Ref<RunnableAction> run(const Ref<backend::Runnable>& runnable);
    static Ref<LayoutAction> layout(bool enabled);
    // The wait covers the actions already on the target when this one gets its target. Actions
    // added later are not waited for.
    static Ref<AfterAction> after(const Ref<Action>& action);

    static Ref<AddListenerAction> addListener(const Ref<EventListener>& listener, bool capture);
    static Ref<AddListenerAction> addListener(const Ref<EventListener>& listener, bool capture, Actor* targetActor);
    static Ref<RemoveListenerAction> removeListener(const Ref<EventListener>& listener, bool capture);
    // The target is the actor the listener is taken from.
    static Ref<RemoveListenerAction> removeListener(const Ref<EventListener>& listener, bool capture,
                                                    Actor* targetActor);

    // Sets the action's target and returns it; no pool is touched.
    static Ref<Action> targeting(Actor* target, const Ref<Action>& action);
};

}  // namespace ruv::scene2d::actions
