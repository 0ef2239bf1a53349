#include "engine/backend_ios/ios/IOSFiles.h"

#include "platform/foundation/Foundation.h"

namespace ruv::backend {

IOSFiles::IOSFiles()
    : appDir(platform::foundation::homeDirectory()),
      externalPath(appDir + "/Documents/"),
      localPath(appDir + "/Library/local/"),
      internalPath(platform::foundation::bundlePath()) {
    platform::foundation::makeDirectories(externalPath);
    platform::foundation::makeDirectories(localPath);
}

}  // namespace ruv::backend
