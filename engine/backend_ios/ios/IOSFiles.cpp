#include "engine/backend_ios/ios/IOSFiles.h"

#include "engine/utils/lang/Throwable.h"

#include "platform/foundation/Foundation.h"

namespace ruv::backend {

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
        default: return storedPath;
    }
}

Ref<FileHandle> IOSFileHandle::child(const String& name) const {
    return make<IOSFileHandle>(files_, storedPath.isEmpty() ? name : join(storedPath, name), fileType);
}

Ref<FileHandle> IOSFileHandle::sibling(const String& name) const {
    if (storedPath.isEmpty()) throw RuvRuntimeException(u"Cannot get the sibling of the root.");
    String p = parentOf(storedPath);
    return make<IOSFileHandle>(files_, p.isNull() ? name : join(p, name), fileType);
}

Ref<FileHandle> IOSFileHandle::parent() const {
    String p = parentOf(storedPath);
    if (p.isNull()) p = fileType == Files::FileType::Absolute ? String(u"/") : String(u"");
    return make<IOSFileHandle>(files_, p, fileType);
}

}  // namespace ruv::backend
