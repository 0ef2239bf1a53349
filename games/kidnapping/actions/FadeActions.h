#pragma once
// Fades of a child of the actor the action is added to, and the blink of an arrow.

#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/actions/AlphaAction.h"
#include "engine/scene2d/actions/SequenceAction.h"

namespace velmoria::games::kidnapping::actions {

// Linear alpha fade of the child getTargetActor picks. A fade-in starts from 1 on a
// visible target and from 0 on a hidden one; a hidden target faded out stays hidden
// all along, so a faded-out control never takes touches. A target that ends at
// alpha 0 is hidden.
class SubActorFadeAction : public ruv::scene2d::actions::AlphaAction {
public:
    static constexpr float DEFAULT_DURATION = 0.5f;

    template <class T>
    static ruv::Ref<T> getFade(float duration, float alpha) {
        auto fade = ruv::scene2d::actions::Actions::action<T>();
        fade->setAlpha(alpha);
        fade->setDuration(duration);
        fade->setInterpolation(nullptr);
        return fade;
    }

    void setActor(ruv::scene2d::Actor* actor) override;
    ruv::scene2d::Actor* getActorClass(ruv::scene2d::Actor* actor) const { return actor; }

protected:
    virtual ruv::scene2d::Actor* getTargetActor(ruv::scene2d::Actor* actor) = 0;
    void begin() override;
    void end() override;
};

// One blink: 0.2 s out, 0.2 s in, ending opaque.
class BlinkAction : public ruv::scene2d::actions::SequenceAction {
public:
    static constexpr float HALF_BLINK = 0.2f;
    explicit BlinkAction(ruv::scene2d::Actor* actor);
    void setTarget(ruv::scene2d::Actor* target) override;

private:
    ruv::Ref<ruv::scene2d::Action> out, in;
};

}  // namespace velmoria::games::kidnapping::actions
