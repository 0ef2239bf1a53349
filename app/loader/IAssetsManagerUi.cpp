/*
 * Queues work for the main thread through the application object; while none is set, the work is
 * discarded without running.
 */
#include "app/loader/IAssetsManagerUi.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/backend_ios/core/Ruv.h"

namespace velmoria::loader {

void IAssetsManagerUi::postToMainThread(std::function<void()> work) {
    if (ruv::backend::Ruv::app) ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of(std::move(work)));
}

}  // namespace velmoria::loader
