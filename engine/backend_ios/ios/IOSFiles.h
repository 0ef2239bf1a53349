#pragma once
// The file service on the device: the bundle, Documents/ and Library/local/
// under the sandbox home.

#include "engine/backend_ios/core/Files.h"

#include <string>

namespace ruv::backend {

class IOSFiles : public Files {
public:
    // Makes the external and local folders (failures are ignored).
    IOSFiles();

    const std::string appDir;
    const std::string externalPath;
    const std::string localPath;
    const std::string internalPath;
};

}  // namespace ruv::backend
