#pragma once
// Removes an action from the target.

#include "engine/scene2d/Action.h"

namespace ruv::scene2d::actions {

class RemoveAction : public Action {
public:
    virtual const Ref<Action>& getAction() const { return action; }
    virtual void setAction(const Ref<Action>& value) { action = value; }

    bool act(float delta) override;

    void reset() override;

protected:
    Ref<Action> action;
};

}  // namespace ruv::scene2d::actions
