/*
 * Fades a child of the actor an action is attached to, and blinks an arrow. For a child fade,
 * setActor picks the child, begin fixes its starting alpha and visibility, and end hides it if it
 * finished transparent. BlinkAction stands apart: a fade-out and a fade-in in sequence on one
 * given target.
 */
#include "games/kidnapping/actions/FadeActions.h"

#include "engine/graphics/Color.h"
#include "engine/scene2d/Actor.h"

namespace velmoria::games::kidnapping::actions {

using ruv::scene2d::Actor;
using ruv::scene2d::actions::Actions;

void SubActorFadeAction::setActor(Actor* actor) {
    AlphaAction::setActor(actor);
    if (actor) setTarget(getTargetActor(getActorClass(actor)));
}

void SubActorFadeAction::begin() {
    Actor* target = getTarget();
    if (target) {
        const bool visible = target->isVisible();
        target->getColor().a = visible ? 1.0f : 0.0f;
        // A hidden target shows only when it is faded in.
        if (!visible && getAlpha() > 0.0f) target->setVisible(true);
    }
    // Comes after the alpha is set, because the base class takes the fade's starting value from
    // the target.
    AlphaAction::begin();
}

void SubActorFadeAction::end() {
    AlphaAction::end();
    Actor* target = getTarget();
    if (target && target->getColor().a == 0.0f) target->setVisible(false);
}

BlinkAction::BlinkAction(Actor* actor) : out(Actions::fadeOut(HALF_BLINK)), in(Actions::fadeIn(HALF_BLINK)) {
    addAction(out);
    addAction(in);
    setTarget(actor);
}

// The two halves do the fading, so a new target has to reach them as well as the sequence.
void BlinkAction::setTarget(Actor* target) {
    out->setTarget(target);
    in->setTarget(target);
    SequenceAction::setTarget(target);
}

}  // namespace velmoria::games::kidnapping::actions
