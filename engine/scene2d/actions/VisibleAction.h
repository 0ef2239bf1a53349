#pragma once
// Shows or hides the target.

#include "engine/scene2d/Action.h"

namespace ruv::scene2d::actions {

class VisibleAction : public Action {
public:
    virtual bool isVisible() const { return visible; }
    virtual void setVisible(bool value) { visible = value; }

    bool act(float delta) override;

protected:
    bool visible = false;
};

}  // namespace ruv::scene2d::actions
