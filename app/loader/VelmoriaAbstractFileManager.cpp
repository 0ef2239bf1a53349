/*
 * Turns a bare file name into a location by putting the folder of a StorageType in front of it and
 * resolving the result with that type's resolver. Loading, fetching and the loaded check build the
 * same prefixed path, so an asset is found again only through the location it was loaded from. The
 * static functions do the same for a location the caller passes in and need no manager.
 */
#include "app/loader/VelmoriaAbstractFileManager.h"

#include "app/loader/LoaderSettings.h"
#include "app/shell/Log.h"

namespace velmoria::loader {

using ruv::Ref;
using ruv::String;
using ruv::backend::FileHandle;

// Only the address of the storage type is kept, so the object must outlive the manager, as the
// static rows do.
VelmoriaAbstractFileManager::VelmoriaAbstractFileManager(const StorageType& storageType)
    : AssetManager(storageType.getResolver()), storageType_(&storageType) {}

void VelmoriaAbstractFileManager::loadAsset(const String& fileName, const ruv::Class& type) {
    loadAsset(fileName, type, nullptr, true);
}

void VelmoriaAbstractFileManager::loadAsset(const String& fileName, const ruv::Class& type, bool checkExists) {
    loadAsset(fileName, type, nullptr, checkExists);
}

void VelmoriaAbstractFileManager::loadAsset(const String& fileName, const ruv::Class& type,
                                            const Ref<ruv::assets::AssetLoaderParameters>& parameters,
                                            bool checkExists) {
    // A null name and a missing file end alike: load() is not called, one info line is logged and
    // the caller gets no error. With checkExists false the path goes to load() without a look at
    // the file.
    if (!fileName.isNull()) {
        String path = storageType_->getStoragePath() + fileName;
        if (!checkExists || storageType_->getResolver()->resolve(path)->exists()) {
            load(path, type, parameters);
            return;
        }
    }
    shell::Log::info(getClass(), String(u"Asset file for name: ") + fileName + u" was not found!");
}

Ref<ruv::Object> VelmoriaAbstractFileManager::getAsset(const String& fileName, const ruv::Class& type) {
    return get(storageType_->getStoragePath() + fileName, type);
}

bool VelmoriaAbstractFileManager::isLoaded(const String& fileName, const ruv::Class& type) {
    // The mutex is recursive, so a thread that already holds it can ask without blocking itself.
    std::lock_guard<std::recursive_mutex> l(lock());
    return AssetManager::isLoaded(storageType_->getStoragePath() + fileName, type);
}

Ref<FileHandle> VelmoriaAbstractFileManager::getFileStoragePathFileHandle(const StorageType& type,
                                                                          const String& fileName) {
    return type.getResolver()->resolve(type.getStoragePath() + fileName);
}

Ref<FileHandle> VelmoriaAbstractFileManager::getFileStoragePathFileHandle(const StorageType& type) {
    return getFileStoragePathFileHandle(type, String(u""));
}

String VelmoriaAbstractFileManager::getFileStoragePath(const StorageType& type, const String& fileName) {
    return getFileStoragePathFileHandle(type, fileName)->file();
}

String VelmoriaAbstractFileManager::getFileStoragePath(const StorageType& type) {
    return getFileStoragePath(type, String(u""));
}

namespace {
// The setting is read anew on each call, while the folder behind the chosen row stays fixed after
// its first use.
const StorageType& packFolder() {
    if (LoaderSettings::get()->isAssetsBundled()) return DownloadStorageType::INTERNAL;
    return DownloadStorageType::EXTERNAL;
}
}  // namespace

Ref<FileHandle> VelmoriaAbstractFileManager::getAssetsPackFileHandle(const String& fileName) {
    return getFileStoragePathFileHandle(packFolder(), fileName);
}

String VelmoriaAbstractFileManager::getAssetsPackStoragePath() { return getFileStoragePath(packFolder()); }

}  // namespace velmoria::loader
