#pragma once
// A unit of work posted to the main thread (Application::postRunnable). Counted,
// since it waits in a queue that other threads fill.

#include "engine/utils/lang/Object.h"

#include <functional>

namespace ruv::backend {

class Runnable : public Object {
public:
    virtual void run() = 0;

    // A runnable that calls the function.
    static Ref<Runnable> of(std::function<void()> body);
};

}  // namespace ruv::backend
