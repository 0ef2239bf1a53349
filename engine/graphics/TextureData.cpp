#include "engine/graphics/TextureData.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/graphics/glutils/FileTextureData.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::graphics {

Ref<TextureData> TextureData::Factory::loadFromFile(const Ref<backend::FileHandle>& file, bool useMipMaps) {
    return loadFromFile(file, std::nullopt, useMipMaps);
}

Ref<TextureData> TextureData::Factory::loadFromFile(const Ref<backend::FileHandle>& file,
                                                    std::optional<Pixmap::Format> format, bool useMipMaps) {
    if (!file) return nullptr;
    String name = file->name();
    if (name.endsWith(u".etc1") || name.endsWith(u".ktx") || name.endsWith(u".zktx"))
        throw RuvRuntimeException(u"Compressed texture data is not supported in this build: " + file->path());
    // Image files and pixel dumps are decoded here, on the caller's thread.
    return make<FileTextureData>(file, FileTextureData::loadPixmap(*file), format, useMipMaps);
}

}  // namespace ruv::graphics
