#pragma once
// An engine asset manager bound to one storage location: every name is prefixed with
// the location's folder and resolved with its resolver. Also the static file-location
// operations that every product path is built with.

#include "app/loader/StorageTypes.h"
#include "engine/assets/AssetManager.h"
#include "engine/backend_ios/core/FileHandle.h"

namespace velmoria::loader {

class VelmoriaAbstractFileManager : public ruv::assets::AssetManager {
public:
    using StorageType = loader::StorageType;
    using RootStorageType = loader::RootStorageType;
    using AssetsStorageType = loader::AssetsStorageType;
    using DataStorageType = loader::DataStorageType;
    using DownloadStorageType = loader::DownloadStorageType;
    using KeystoreStorageType = loader::KeystoreStorageType;
    using ReportStorageType = loader::ReportStorageType;

    explicit VelmoriaAbstractFileManager(const StorageType& storageType);

    virtual void loadAsset(const ruv::String& fileName, const ruv::Class& type);
    virtual void loadAsset(const ruv::String& fileName, const ruv::Class& type, bool checkExists);
    virtual void loadAsset(const ruv::String& fileName, const ruv::Class& type,
                           const ruv::Ref<ruv::assets::AssetLoaderParameters>& parameters, bool checkExists);
    // The engine's "Asset not loaded: " error when it is not loaded.
    virtual ruv::Ref<ruv::Object> getAsset(const ruv::String& fileName, const ruv::Class& type);
    virtual const StorageType& getStorageType() const { return *storageType_; }
    using AssetManager::isLoaded;
    bool isLoaded(const ruv::String& fileName, const ruv::Class& type) override;

    template <class T>
    ruv::Ref<T> getAsset(const ruv::String& fileName) {
        return ruv::Ref<T>(dynamic_cast<T*>(getAsset(fileName, ruv::Class::of<T>()).get()));
    }

    // File locations; resolution never touches the file system.
    static ruv::Ref<ruv::backend::FileHandle> getFileStoragePathFileHandle(const StorageType& type,
                                                                           const ruv::String& fileName);
    static ruv::Ref<ruv::backend::FileHandle> getFileStoragePathFileHandle(const StorageType& type);
    static ruv::String getFileStoragePath(const StorageType& type, const ruv::String& fileName);
    static ruv::String getFileStoragePath(const StorageType& type);
    // In the bundle's download/ where packs are bundled, else the LOCAL2 download/.
    static ruv::Ref<ruv::backend::FileHandle> getAssetsPackFileHandle(const ruv::String& fileName);
    static ruv::String getAssetsPackStoragePath();

private:
    const StorageType* storageType_;
};

}  // namespace velmoria::loader
