#pragma once
// One asset to load: its file name (the key of everything in the manager), its type
// and the loader parameters; the resolved file is filled in when first needed.

#include "engine/assets/AssetLoaderParameters.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <mutex>

namespace ruv::assets {

class AssetDescriptor : public Object {
public:
    AssetDescriptor(const String& fileName, const Class& type);
    AssetDescriptor(const Ref<backend::FileHandle>& file, const Class& type);
    AssetDescriptor(const String& fileName, const Class& type, const Ref<AssetLoaderParameters>& params);
    AssetDescriptor(const Ref<backend::FileHandle>& file, const Class& type, const Ref<AssetLoaderParameters>& params);

    const String fileName;
    const Class& type;
    const Ref<AssetLoaderParameters> params;

    // Both threads may resolve; whichever is first stores the handle.
    Ref<backend::FileHandle> getFile() const;
    void setFile(const Ref<backend::FileHandle>& file);

    // fileName + ", " + the type's qualified name.
    String toString() const override;

private:
    mutable std::mutex fileLock;
    Ref<backend::FileHandle> file;
};

}  // namespace ruv::assets
