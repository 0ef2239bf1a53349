#pragma once
// Removes the target from its parent, once.

#include "engine/scene2d/Action.h"

namespace ruv::scene2d::actions {

class RemoveActorAction : public Action {
public:
    bool act(float delta) override;
    void restart() override { removed = false; }

protected:
    bool removed = false;
};

}  // namespace ruv::scene2d::actions
