#pragma once
// What the dialogs need of layers that are not linked here or not built yet: the
// application's exit, the current screen's answer to the exit
// question, and the camera and QR scanner of the profile identifier row. The launcher
// (or a test) fills the slots; empty slots take the defaults written beside them.
// Main thread.

#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <functional>

namespace velmoria::ui {

struct DialogServices {
    // Ends the application at once. Default: the engine application's exit.
    std::function<void()> exitApplication;
    // The current screen is told that its exit question was answered. Default: nothing.
    std::function<void()> exitDialogAnswered;
    // Whether the camera may be used. Default: false.
    std::function<bool()> cameraAccessible;

    static DialogServices& get();
    // The slots with their defaults applied.
    static void exit();
    static void resetExitDialogState();
    static bool isCameraAccessible();
};

}  // namespace velmoria::ui
