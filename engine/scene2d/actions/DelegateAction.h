#pragma once
// An action that wraps one other action and decides when and how it runs.

#include "engine/scene2d/Action.h"

namespace ruv::scene2d::actions {

class DelegateAction : public Action {
public:
    // The wrapped action; null for none.
    virtual void setAction(const Ref<Action>& value) { action = value; }
    virtual const Ref<Action>& getAction() const { return action; }

    bool act(float delta) override;
    void restart() override;
    void reset() override;
    // The wrapped action leaves first, so it goes back to its pool before this one.
    void setActor(Actor* actor) override;
    void setTarget(Actor* target) override;
    String toString() const override;

protected:
    virtual bool delegate(float delta) = 0;

    Ref<Action> action;
};

}  // namespace ruv::scene2d::actions
