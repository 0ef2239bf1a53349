/*
 * Builds the application object with its settings, locale, files and platform services, then
 * finishes the launch with crash handling and the global file service. createApplication() must
 * have run before the part of didFinishLaunching() that follows the base call, since that part
 * uses the files and the build type key stored there. One VelmoriaFiles object serves the engine,
 * the crash file path, the filesReady hook and the global.
 */
#include "app/velmoria/launcher/Launcher.h"

#include "app/shell/Log.h"
#include "app/shell/camera/CameraOpener.h"
#include "app/shell/platform/LinuxPlatformManagers.h"
#include "app/shell/platform/ProcessExit.h"
#include "app/shell/qr/QRCodeScanner.h"
#include "engine/backend_ios/core/Ruv.h"

#include "platform/foundation/Foundation.h"

namespace velmoria::app {

using ruv::make;
using ruv::Ref;
using ruv::String;

namespace {
// The product's engine application: its files are the launcher's.
class VelmoriaIOSApplication : public ruv::backend::IOSApplication {
public:
    VelmoriaIOSApplication(const Ref<ruv::backend::ApplicationListener>& listener,
                           const ruv::backend::IOSApplicationConfiguration& config, Ref<VelmoriaFiles> files)
        : IOSApplication(listener, config), files_(std::move(files)) {}
    // Hands out the launcher's own object on each call instead of making one, so the engine and
    // the launcher share the same roots.
    Ref<ruv::backend::Files> createFiles() override { return files_; }

private:
    Ref<VelmoriaFiles> files_;
};
}  // namespace

ruv::backend::IOSApplicationConfiguration Launcher::configuration() {
    ruv::backend::IOSApplicationConfiguration config;
    config.multisample = ruv::backend::IOSApplicationConfiguration::GLKViewDrawableMultisample::X4;
    config.orientationLandscape = true;
    config.orientationPortrait = false;
    config.allowIpod = true;
    config.hdpiMode = ruv::backend::HdpiMode::Pixels;
    return config;
}

Ref<ruv::backend::IOSApplication> Launcher::createApplication() {
    auto env = &LaunchEnvironment::processEnvironment;
    shell::BundleSettings bundle = LaunchEnvironment::readBundleSettings(platform::foundation::bundlePath(), env);
    bundle.apply();
    // Kept because the bundle settings are local to this method and didFinishLaunching() reports
    // on the key later.
    buildTypeKey_ = bundle.getBuildTypeKey();
    files_ = make<VelmoriaFiles>();
    velmoria_ = make<Velmoria>(bundle.getBuildTypeKey(), LaunchEnvironment::systemLocale(env),
                               Velmoria::SQLConnectionType{String(u"sqlite"), String(u"")},
                               make<shell::LinuxConnectionManager>(), make<shell::LinuxLegacyManager>(),
                               make<shell::LinuxCameraOpener>(), make<shell::LinuxFileSystemManager>(),
                               make<shell::LinuxQRCodeScanner>(), bundle.getBeaconDsn(), HAS_SOFT_BACK_BUTTON,
                               HAS_ALTERNATIVE_CONTROLS, false, String());
    // The hook sees a constructed application object that has not yet been handed to the engine's
    // application. An empty hook is skipped.
    if (configure) configure(*velmoria_);
    return make<VelmoriaIOSApplication>(velmoria_, configuration(), files_);
}

bool Launcher::didFinishLaunching(platform::app::Application& application) {
    bool answer = ruv::backend::IOSApplication::Delegate::didFinishLaunching(application);
    shell::ProcessExit::installTerminateHandler();
    shell::ProcessExit::installThreadHook();
    // No separator is added because localPath already ends in a slash.
    std::string crashFile = files_->localPath.toUtf8() + "crash.txt";
    // A failure here is only logged; the launch goes on and the answer stays that of the base
    // call.
    if (!shell::ProcessExit::installSignalHandlers(crashFile))
        shell::Log::err(String(u"Launcher"), String(u"Cannot prepare the crash file"));
    ruv::backend::Ruv::files = files_.get();
    if (filesReady) filesReady(files_->localPath);
    // The build type key is not a secret; the DSN and the server secret never appear.
    const String& key = buildTypeKey_;
    // Build types are compared by address, as single shared objects. The key devel logs nothing; a
    // null key, or an unknown one that resolves to DEVEL, logs which of the two it was.
    if (&shell::BuildType::getBuildTypeForKey(key) == &shell::BuildType::DEVEL && !(key == u"devel"))
        shell::Log::info(String(u"Launcher"), key.isNull() ? String(u"No build type key, using devel")
                                                          : String(u"Unknown build type key, using devel: ") + key);
    return answer;
}

}  // namespace velmoria::app
