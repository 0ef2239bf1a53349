/*
 * Holds one shared set of dialog hooks; each call runs its slot if filled and otherwise falls back
 * to a default.
 */
#include "app/ui/dialog/DialogServices.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"

namespace velmoria::ui {

DialogServices& DialogServices::get() {
    static DialogServices services;
    return services;
}

void DialogServices::exit() {
    if (get().exitApplication) {
        get().exitApplication();
        // A filled slot replaces the engine's exit, so only one of them runs.
        return;
    }
    if (ruv::backend::Ruv::app) ruv::backend::Ruv::app->exit();
}

void DialogServices::resetExitDialogState() {
    if (get().exitDialogAnswered) get().exitDialogAnswered();
}

bool DialogServices::isCameraAccessible() { return get().cameraAccessible ? get().cameraAccessible() : false; }

}  // namespace velmoria::ui
