#pragma once
// Maps an asset's file name to a file handle of one storage kind.

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

namespace ruv::assets {

class FileHandleResolver : public Object {
public:
    virtual Ref<backend::FileHandle> resolve(const String& fileName) = 0;
};

// Read-only files of the application bundle.
class InternalFileHandleResolver : public FileHandleResolver {
public:
    Ref<backend::FileHandle> resolve(const String& fileName) override;
};

class ExternalFileHandleResolver : public FileHandleResolver {
public:
    Ref<backend::FileHandle> resolve(const String& fileName) override;
};

class LocalFileHandleResolver : public FileHandleResolver {
public:
    Ref<backend::FileHandle> resolve(const String& fileName) override;
};

}  // namespace ruv::assets
