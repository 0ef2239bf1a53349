#include "app/ui/dialog/DialogServices.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"

#include <cmath>

namespace velmoria::ui {

DialogServices& DialogServices::get() {
    static DialogServices services;
    return services;
}

bool DialogServices::isUnderThreshold() {
    if (get().underThreshold) return get().underThreshold();
    using ruv::backend::Ruv;
    if (!Ruv::graphics) return false;
    const float height = static_cast<float>(Ruv::graphics->getBackBufferHeight());
    const float density = Ruv::graphics->getDensity();
    const float ratio = 1500.0f / (height / density);
    return std::isnan(ratio) || ratio >= 3.0f;
}

void DialogServices::exit() {
    if (get().exitApplication) {
        get().exitApplication();
        return;
    }
    if (ruv::backend::Ruv::app) ruv::backend::Ruv::app->exit();
}

void DialogServices::resetExitDialogState() {
    if (get().exitDialogAnswered) get().exitDialogAnswered();
}

bool DialogServices::isCameraAccessible() { return get().cameraAccessible ? get().cameraAccessible() : false; }

}  // namespace velmoria::ui
