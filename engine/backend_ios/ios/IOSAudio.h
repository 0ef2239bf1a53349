#pragma once
// The sound service as the application drives it through its lifecycle.

#include "engine/backend_ios/core/Services.h"

namespace ruv::backend {

class IOSAudio : public Audio {
public:
    virtual void didBecomeActive() = 0;
    virtual void willEnterForeground() = 0;
    virtual void willResignActive() = 0;
    virtual void willTerminate() = 0;
};

}  // namespace ruv::backend
