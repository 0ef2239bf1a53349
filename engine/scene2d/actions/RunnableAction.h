#pragma once
// Runs a callback once.

#include "engine/backend_ios/core/Runnable.h"
#include "engine/scene2d/Action.h"

namespace ruv::scene2d::actions {

class RunnableAction : public Action {
public:
    // Calls the runnable with the pool held back, so a runnable that detaches this
    // action does not send it back to its pool mid-call. Derived classes may replace it.
    virtual void run();
    virtual const Ref<backend::Runnable>& getRunnable() const { return runnable; }
    virtual void setRunnable(const Ref<backend::Runnable>& value) { runnable = value; }

    bool act(float delta) override;
    void restart() override { ran = false; }
    void reset() override;

protected:
    Ref<backend::Runnable> runnable;
    bool ran = false;
};

}  // namespace ruv::scene2d::actions
