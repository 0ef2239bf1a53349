/*
 * Maps each file type to a root folder and makes handles that resolve their paths against it. A
 * handle holds a reference to the service that made it, and handles derived from it go on using
 * the same roots.
 */
#include "app/velmoria/launcher/VelmoriaFiles.h"

#include "platform/foundation/Foundation.h"

namespace velmoria::app {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::backend::FileHandle;
using ruv::backend::Files;

VelmoriaFiles::VelmoriaFiles()
    : VelmoriaFiles(String::fromUtf8(platform::foundation::homeDirectory()),
                    String::fromUtf8(platform::foundation::bundlePath())) {}

// The external and local roots end in a slash: home /h gives /h/Library/Caches/. The bundle path
// is kept as given.
VelmoriaFiles::VelmoriaFiles(const String& home, const String& bundle)
    : appDir(home), externalPath(home + u"/Documents/"), localPath(home + u"/Library/Caches/"), internalPath(bundle) {
    platform::foundation::makeDirectories(externalPath.toUtf8());
    platform::foundation::makeDirectories(localPath.toUtf8());
}

Ref<FileHandle> VelmoriaFiles::getFileHandle(const String& path, FileType type) {
    return make<VelmoriaFileHandle>(Ref<VelmoriaFiles>(this), path, type);
}

VelmoriaFileHandle::VelmoriaFileHandle(const Ref<VelmoriaFiles>& files, const String& path, Files::FileType type)
    : FileHandle(path, type), files_(files) {}

String VelmoriaFileHandle::file() const {
    switch (fileType) {
        case Files::FileType::Internal: return join(files_->internalPath, storedPath);
        case Files::FileType::External: return join(files_->externalPath, storedPath);
        case Files::FileType::Local: return join(files_->localPath, storedPath);
        // The remaining types, such as Absolute and Classpath, have no root here, so their stored
        // path is returned unchanged.
        default: return storedPath;
    }
}

Ref<FileHandle> VelmoriaFileHandle::newHandle(const String& path, Files::FileType type) const {
    return make<VelmoriaFileHandle>(files_, path, type);
}

}  // namespace velmoria::app
