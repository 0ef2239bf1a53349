#pragma once
// Sets whether the target can be hit.

#include "engine/scene2d/Action.h"
#include "engine/scene2d/Touchable.h"

namespace ruv::scene2d::actions {

class TouchableAction : public Action {
public:
    virtual Touchable getTouchable() const { return touchable; }
    virtual void setTouchable(Touchable value) { touchable = value; }

    bool act(float delta) override;

protected:
    Touchable touchable = Touchable::enabled;
};

}  // namespace ruv::scene2d::actions
