/*
 * Forwards every getter and setter to the Holder slot of the service's interface type, so the
 * class keeps no state of its own.
 */
#include "app/shell/platform/PlatformServices.h"

#include "app/shell/Holder.h"

namespace velmoria::shell {

// Each service sits in a slot of its own (Holder): set and read may meet on different threads.

ruv::Ref<IConnectionManager> PlatformServices::getConnectionManager() { return Holder<IConnectionManager>::get(); }
ruv::Ref<IFileSystemManager> PlatformServices::getFileSystemManager() { return Holder<IFileSystemManager>::get(); }
ruv::Ref<ILegacyManager> PlatformServices::getLegacyManager() { return Holder<ILegacyManager>::get(); }

void PlatformServices::setConnectionManager(ruv::Ref<IConnectionManager> manager) { Holder<IConnectionManager>::set(std::move(manager)); }
void PlatformServices::setFileSystemManager(ruv::Ref<IFileSystemManager> manager) { Holder<IFileSystemManager>::set(std::move(manager)); }
void PlatformServices::setLegacyManager(ruv::Ref<ILegacyManager> manager) { Holder<ILegacyManager>::set(std::move(manager)); }
// The slot belongs to the CameraOpener interface, not to the implementing class. hasCameraOpener()
// reads this same slot, so a caller that needs the object should fetch it once and test the
// reference; asking first and fetching later leaves room for a set in between.
ruv::Ref<CameraOpener> PlatformServices::getCameraOpener() { return Holder<CameraOpener>::get(); }
ruv::Ref<QRCodeScanner> PlatformServices::getQRCodeScanner() { return Holder<QRCodeScanner>::get(); }
void PlatformServices::setCameraOpener(ruv::Ref<CameraOpener> opener) { Holder<CameraOpener>::set(std::move(opener)); }
void PlatformServices::setQRCodeScanner(ruv::Ref<QRCodeScanner> scanner) { Holder<QRCodeScanner>::set(std::move(scanner)); }

}  // namespace velmoria::shell
