#pragma once
// The product's file service: the bundle (Internal, $VELMORIA_BUNDLE), Documents/
// (External) and Library/Caches/ (Local) under the sandbox home ($VELMORIA_HOME).
// Local files live in the caches folder, not in the engine's Library/local/.

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/Files.h"

namespace velmoria::app {

class VelmoriaFiles : public ruv::backend::Files {
public:
    // Roots from the sandbox home and the bundle; makes the external and local folders.
    VelmoriaFiles();
    VelmoriaFiles(const ruv::String& home, const ruv::String& bundle);

    ruv::Ref<ruv::backend::FileHandle> getFileHandle(const ruv::String& path, FileType type) override;
    ruv::Ref<ruv::backend::FileHandle> classpath(const ruv::String& p) override { return getFileHandle(p, FileType::Classpath); }
    ruv::Ref<ruv::backend::FileHandle> internal(const ruv::String& p) override { return getFileHandle(p, FileType::Internal); }
    ruv::Ref<ruv::backend::FileHandle> external(const ruv::String& p) override { return getFileHandle(p, FileType::External); }
    ruv::Ref<ruv::backend::FileHandle> absolute(const ruv::String& p) override { return getFileHandle(p, FileType::Absolute); }
    ruv::Ref<ruv::backend::FileHandle> local(const ruv::String& p) override { return getFileHandle(p, FileType::Local); }
    ruv::String getExternalStoragePath() override { return externalPath; }
    bool isExternalStorageAvailable() override { return true; }
    ruv::String getLocalStoragePath() override { return localPath; }
    bool isLocalStorageAvailable() override { return true; }

    const ruv::String appDir;
    const ruv::String externalPath;
    const ruv::String localPath;
    const ruv::String internalPath;
};

class VelmoriaFileHandle : public ruv::backend::FileHandle {
public:
    VelmoriaFileHandle(const ruv::Ref<VelmoriaFiles>& files, const ruv::String& path, ruv::backend::Files::FileType type);
    ruv::String file() const override;

protected:
    ruv::Ref<ruv::backend::FileHandle> newHandle(const ruv::String& path,
                                                  ruv::backend::Files::FileType type) const override;

private:
    ruv::Ref<VelmoriaFiles> files_;
};

}  // namespace velmoria::app
