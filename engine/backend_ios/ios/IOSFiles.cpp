/*
 * Turns a path and a file type into a full path by joining it to one of three roots fixed at
 * construction. Handles keep a reference to the service, so its roots stay alive as long as they
 * do.
 */
#include "engine/backend_ios/ios/IOSFiles.h"


#include "platform/foundation/Foundation.h"

namespace ruv::backend {

// Members initialise in declaration order, so appDir must stay declared before the two paths built
// from it.
IOSFiles::IOSFiles()
    : appDir(String::fromUtf8(platform::foundation::homeDirectory())),
      externalPath(appDir + u"/Documents/"),
      localPath(appDir + u"/Library/local/"),
      internalPath(String::fromUtf8(platform::foundation::bundlePath())) {
    platform::foundation::makeDirectories(externalPath.toUtf8());
    platform::foundation::makeDirectories(localPath.toUtf8());
}

Ref<FileHandle> IOSFiles::getFileHandle(const String& path, FileType type) {
    return make<IOSFileHandle>(Ref<IOSFiles>(this), path, type);
}

IOSFileHandle::IOSFileHandle(const Ref<IOSFiles>& files, const String& path, Files::FileType type)
    : FileHandle(path, type), files_(files) {}

String IOSFileHandle::file() const {
    switch (fileType) {
        case Files::FileType::Internal: return join(files_->internalPath, storedPath);
        case Files::FileType::External: return join(files_->externalPath, storedPath);
        case Files::FileType::Local: return join(files_->localPath, storedPath);
        // Absolute and Classpath handles end up here, and their path is returned unchanged, with
        // no root put before it.
        default: return storedPath;
    }
}

Ref<FileHandle> IOSFileHandle::newHandle(const String& path, Files::FileType type) const {
    return make<IOSFileHandle>(files_, path, type);
}

}  // namespace ruv::backend
