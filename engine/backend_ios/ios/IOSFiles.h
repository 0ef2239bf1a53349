#pragma once
// The file service on the device: the bundle (Internal, read-only), Documents/
// (External) and Library/local/ (Local) under the sandbox home. The roots belong
// to each instance, so tests can give every application a home of its own.

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/Files.h"

#include <string>

namespace ruv::backend {

class IOSFiles : public Files {
public:
    // Makes the external and local folders (failures are ignored).
    IOSFiles();

    Ref<FileHandle> getFileHandle(const String& path, FileType type) override;
    Ref<FileHandle> classpath(const String& path) override { return getFileHandle(path, FileType::Classpath); }
    Ref<FileHandle> internal(const String& path) override { return getFileHandle(path, FileType::Internal); }
    Ref<FileHandle> external(const String& path) override { return getFileHandle(path, FileType::External); }
    Ref<FileHandle> absolute(const String& path) override { return getFileHandle(path, FileType::Absolute); }
    Ref<FileHandle> local(const String& path) override { return getFileHandle(path, FileType::Local); }
    String getExternalStoragePath() override { return externalPath; }
    bool isExternalStorageAvailable() override { return true; }
    String getLocalStoragePath() override { return localPath; }
    bool isLocalStorageAvailable() override { return true; }

    const String appDir;
    const String externalPath;
    const String localPath;
    const String internalPath;
};

class IOSFileHandle : public FileHandle {
public:
    IOSFileHandle(const Ref<IOSFiles>& files, const String& path, Files::FileType type);

    String file() const override;

protected:
    // Children, siblings and parents resolve against the same roots.
    Ref<FileHandle> newHandle(const String& path, Files::FileType type) const override;

private:
    Ref<IOSFiles> files_;
};

}  // namespace ruv::backend
