/*
 * Defines the global service pointers, null until assigned, and the Runnable that wraps a plain
 * function.
 */
#include "engine/backend_ios/core/Ruv.h"

#include "engine/backend_ios/core/Runnable.h"

namespace ruv::backend {

Application* Ruv::app = nullptr;
Graphics* Ruv::graphics = nullptr;
Audio* Ruv::audio = nullptr;
Input* Ruv::input = nullptr;
Files* Ruv::files = nullptr;
Net* Ruv::net = nullptr;
GL20* Ruv::gl = nullptr;
GL20* Ruv::gl20 = nullptr;
GL30* Ruv::gl30 = nullptr;

void Ruv::clear() {
    // Only forgets the pointers; the objects behind them are not destroyed.
    app = nullptr;
    graphics = nullptr;
    audio = nullptr;
    input = nullptr;
    files = nullptr;
    net = nullptr;
    gl = nullptr;
    gl20 = nullptr;
    gl30 = nullptr;
}

namespace {
class FunctionRunnable : public Runnable {
public:
    explicit FunctionRunnable(std::function<void()> f) : f_(std::move(f)) {}
    // An empty function is allowed and makes run do nothing.
    void run() override {
        if (f_) f_();
    }

private:
    std::function<void()> f_;
};
}  // namespace

Ref<Runnable> Runnable::of(std::function<void()> body) { return make<FunctionRunnable>(std::move(body)); }

}  // namespace ruv::backend
