#pragma once
// The two ways the menus hand work on: to the main thread, and to the bus asynchronously.

#include "app/shell/bus/ApplicationBus.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"

#include <functional>

namespace velmoria::menu {

inline void postToMain(std::function<void()> body) {
    ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of(std::move(body)));
}

inline void publishAsync(const ruv::Ref<ruv::Object>& event) {
    shell::bus::ApplicationBus::getInstance().publishAsync(event);
}

}  // namespace velmoria::menu
