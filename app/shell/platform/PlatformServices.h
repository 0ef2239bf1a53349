#pragma once
// The process-wide holders of the launcher's platform services. The launcher sets them
// once at start-up, before any other thread asks; tests may replace them. Readable from
// any thread.

#include "app/shell/camera/CameraOpener.h"
#include "app/shell/platform/IConnectionManager.h"
#include "app/shell/qr/QRCodeScanner.h"
#include "app/shell/platform/IFileSystemManager.h"
#include "app/shell/platform/ILegacyManager.h"
#include "engine/utils/lang/Object.h"

namespace velmoria::shell {

class PlatformServices {
public:
    static ruv::Ref<IConnectionManager> getConnectionManager();
    static ruv::Ref<IFileSystemManager> getFileSystemManager();
    static ruv::Ref<ILegacyManager> getLegacyManager();

    static void setConnectionManager(ruv::Ref<IConnectionManager> manager);
    static void setFileSystemManager(ruv::Ref<IFileSystemManager> manager);
    static void setLegacyManager(ruv::Ref<ILegacyManager> manager);

    // Camera and scanner: none when the platform has no such service.
    static ruv::Ref<CameraOpener> getCameraOpener();
    static ruv::Ref<QRCodeScanner> getQRCodeScanner();
    static bool hasCameraOpener() { return getCameraOpener() != nullptr; }
    static bool hasQRCodeScanner() { return getQRCodeScanner() != nullptr; }
    static void setCameraOpener(ruv::Ref<CameraOpener> opener);
    static void setQRCodeScanner(ruv::Ref<QRCodeScanner> scanner);
};

}  // namespace velmoria::shell
