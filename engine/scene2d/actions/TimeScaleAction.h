#pragma once
// Runs the wrapped action faster or slower.

#include "engine/scene2d/actions/DelegateAction.h"

namespace ruv::scene2d::actions {

class TimeScaleAction : public DelegateAction {
public:
    virtual float getScale() const { return scale; }
    virtual void setScale(float value) { scale = value; }

protected:
    bool delegate(float delta) override;

    float scale = 0.0f;
};

}  // namespace ruv::scene2d::actions
