#pragma once
// Adds an action to the target, which owns it from then on.

#include "engine/scene2d/Action.h"

namespace ruv::scene2d::actions {

class AddAction : public Action {
public:
    virtual const Ref<Action>& getAction() const { return action; }
    virtual void setAction(const Ref<Action>& value) { action = value; }

    bool act(float delta) override;
    void restart() override;
    void reset() override;

protected:
    Ref<Action> action;
};

}  // namespace ruv::scene2d::actions
