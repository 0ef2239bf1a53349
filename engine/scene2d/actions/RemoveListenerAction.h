#pragma once
// Removes a listener (or capture listener) from the target.

#include "engine/scene2d/Action.h"
#include "engine/scene2d/EventListener.h"

namespace ruv::scene2d::actions {

class RemoveListenerAction : public Action {
public:
    virtual const Ref<EventListener>& getListener() const { return listener; }
    virtual void setListener(const Ref<EventListener>& value) { listener = value; }
    virtual bool getCapture() const { return capture; }
    virtual void setCapture(bool value) { capture = value; }

    bool act(float delta) override;
    // Drops the listener; capture keeps its value until set again.
    void reset() override;

protected:
    Ref<EventListener> listener;
    bool capture = false;
};

}  // namespace ruv::scene2d::actions
