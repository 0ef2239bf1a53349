#pragma once
// Switches layout on or off for the target, which must be a Layout.

#include "engine/scene2d/Action.h"

namespace ruv::scene2d::actions {

class LayoutAction : public Action {
public:
    virtual bool isEnabled() const { return enabled; }
    virtual void setLayoutEnabled(bool value) { enabled = value; }

    // RuvRuntimeException "Actor must implement layout: <actor>" for an actor that is
    // not a Layout (the target is then left as it was); null is accepted.
    void setTarget(Actor* target) override;
    bool act(float delta) override;

protected:
    bool enabled = false;
};

}  // namespace ruv::scene2d::actions
