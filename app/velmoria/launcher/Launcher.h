#pragma once
// The program's launcher: builds the engine configuration, reads the bundle settings
// and the device locale, creates the platform services and the application object,
// and hands them to the engine. After launching it installs the crash handlers and
// makes the product's file service the global one.

#include "app/velmoria/Velmoria.h"
#include "app/velmoria/launcher/LaunchEnvironment.h"
#include "app/velmoria/launcher/VelmoriaFiles.h"
#include "engine/backend_ios/ios/IOSApplication.h"

namespace velmoria::app {

class Launcher : public ruv::backend::IOSApplication::Delegate {
public:
    static constexpr bool HAS_SOFT_BACK_BUTTON = true;
    // Played with a keyboard here: Escape is the back key.
    static constexpr bool HAS_ALTERNATIVE_CONTROLS = true;

    // What the application object gets besides the launcher's own choices (the layers
    // above the shell fill these in main).
    std::function<void(Velmoria&)> configure;
    // Runs once the application's files exist, before the application object starts
    // (the error reporting's folders live under localPath).
    std::function<void(const ruv::String& localPath)> filesReady;

    ruv::Ref<ruv::backend::IOSApplication> createApplication() override;
    bool didFinishLaunching(platform::app::Application& application) override;

    static ruv::backend::IOSApplicationConfiguration configuration();
    const ruv::Ref<Velmoria>& velmoria() const { return velmoria_; }

private:
    ruv::Ref<VelmoriaFiles> files_;
    ruv::Ref<Velmoria> velmoria_;
    ruv::String buildTypeKey_;
};

}  // namespace velmoria::app
