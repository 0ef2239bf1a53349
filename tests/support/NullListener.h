#pragma once
// An application listener that does nothing, for tests and benchmarks that only need
// an application running.

#include "engine/backend_ios/core/Application.h"

namespace ruv::test {

class NullListener : public backend::ApplicationListener {
public:
    void create() override {}
    void resize(int32_t, int32_t) override {}
    void render() override {}
    void pause() override {}
    void resume() override {}
    void dispose() override {}
};

}  // namespace ruv::test
