#pragma once
// Runs the wrapped action once the actions its target had when it was attached are done.

#include "engine/scene2d/actions/DelegateAction.h"
#include "engine/utils/Array.h"

namespace ruv::scene2d::actions {

class AfterAction : public DelegateAction {
public:
    AfterAction() : waitForActions(false, 4) {}

    void setTarget(Actor* target) override;
    void restart() override;

protected:
    bool delegate(float delta) override;

    ruv::utils::Array<Ref<Action>> waitForActions;
};

}  // namespace ruv::scene2d::actions
