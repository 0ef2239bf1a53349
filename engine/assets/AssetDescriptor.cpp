/*
 * Builds descriptors from a file name or from a handle, whose path then becomes the name. Name,
 * type and parameters never change after construction, so they are read without a lock; only the
 * handle can change, and it is read and replaced under fileLock.
 */
#include "engine/assets/AssetDescriptor.h"

namespace ruv::assets {

AssetDescriptor::AssetDescriptor(const String& fileName, const Class& type) : AssetDescriptor(fileName, type, nullptr) {}

AssetDescriptor::AssetDescriptor(const Ref<backend::FileHandle>& file, const Class& type)
    : AssetDescriptor(file, type, nullptr) {}

AssetDescriptor::AssetDescriptor(const String& fileName, const Class& type, const Ref<AssetLoaderParameters>& params)
    : fileName(fileName), type(type), params(params) {}

// The null check sits in the first initialiser, so a null handle throws before path() is called on
// it.
AssetDescriptor::AssetDescriptor(const Ref<backend::FileHandle>& file, const Class& type,
                                 const Ref<AssetLoaderParameters>& params)
    : fileName(requireNonNull(file, u"file")->path()), type(type), params(params), file(file) {}

Ref<backend::FileHandle> AssetDescriptor::getFile() const {
    std::lock_guard<std::mutex> l(fileLock);
    return file;
}

void AssetDescriptor::setFile(const Ref<backend::FileHandle>& f) {
    std::lock_guard<std::mutex> l(fileLock);
    file = f;
}

String AssetDescriptor::toString() const { return fileName + u", " + type.getName(); }

}  // namespace ruv::assets
