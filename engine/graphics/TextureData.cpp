#include "engine/graphics/TextureData.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/graphics/glutils/ETC1TextureData.h"
#include "engine/graphics/glutils/FileTextureData.h"
#include "engine/graphics/glutils/KTXTextureData.h"

namespace ruv::graphics {

Ref<TextureData> TextureData::Factory::loadFromFile(const Ref<backend::FileHandle>& file, bool useMipMaps) {
    return loadFromFile(file, std::nullopt, useMipMaps);
}

Ref<TextureData> TextureData::Factory::loadFromFile(const Ref<backend::FileHandle>& file,
                                                    std::optional<Pixmap::Format> format, bool useMipMaps) {
    if (!file) return nullptr;
    String name = file->name();
    // Compressed kinds read their file only in prepare(); they ignore the format.
    if (name.endsWith(u".etc1")) return make<ETC1TextureData>(file, useMipMaps);
    if (name.endsWith(u".ktx") || name.endsWith(u".zktx")) return make<KTXTextureData>(file, useMipMaps);
    // Image files and pixel dumps are decoded here, on the caller's thread.
    return make<FileTextureData>(file, FileTextureData::loadPixmap(*file), format, useMipMaps);
}

}  // namespace ruv::graphics
