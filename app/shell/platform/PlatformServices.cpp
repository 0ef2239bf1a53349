#include "app/shell/platform/PlatformServices.h"

#include <mutex>

namespace velmoria::shell {

namespace {

// A reference is copied under the lock: set and read may meet on different threads.
std::mutex holdersLock;
ruv::Ref<IConnectionManager> connectionManager;
ruv::Ref<IFileSystemManager> fileSystemManager;
ruv::Ref<ILegacyManager> legacyManager;
ruv::Ref<CameraOpener> cameraOpener;
ruv::Ref<QRCodeScanner> qrCodeScanner;

template <class T>
ruv::Ref<T> read(const ruv::Ref<T>& holder) {
    std::lock_guard lock(holdersLock);
    return holder;
}

template <class T>
void write(ruv::Ref<T>& holder, ruv::Ref<T> value) {
    std::lock_guard lock(holdersLock);
    holder.swap(value);
}

}  // namespace

ruv::Ref<IConnectionManager> PlatformServices::getConnectionManager() { return read(connectionManager); }
ruv::Ref<IFileSystemManager> PlatformServices::getFileSystemManager() { return read(fileSystemManager); }
ruv::Ref<ILegacyManager> PlatformServices::getLegacyManager() { return read(legacyManager); }

void PlatformServices::setConnectionManager(ruv::Ref<IConnectionManager> manager) { write(connectionManager, std::move(manager)); }
void PlatformServices::setFileSystemManager(ruv::Ref<IFileSystemManager> manager) { write(fileSystemManager, std::move(manager)); }
void PlatformServices::setLegacyManager(ruv::Ref<ILegacyManager> manager) { write(legacyManager, std::move(manager)); }
ruv::Ref<CameraOpener> PlatformServices::getCameraOpener() { return read(cameraOpener); }
ruv::Ref<QRCodeScanner> PlatformServices::getQRCodeScanner() { return read(qrCodeScanner); }
void PlatformServices::setCameraOpener(ruv::Ref<CameraOpener> opener) { write(cameraOpener, std::move(opener)); }
void PlatformServices::setQRCodeScanner(ruv::Ref<QRCodeScanner> scanner) { write(qrCodeScanner, std::move(scanner)); }

}  // namespace velmoria::shell
