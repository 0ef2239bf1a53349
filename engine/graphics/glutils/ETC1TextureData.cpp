#include "engine/graphics/glutils/ETC1TextureData.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/glutils/MipMapGenerator.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::graphics {

using backend::GL20;
using backend::Ruv;

ETC1TextureData::ETC1TextureData(Ref<backend::FileHandle> file, bool useMipMaps)
    : file(std::move(file)), mipMaps(useMipMaps) {}

ETC1TextureData::ETC1TextureData(Ref<ETC1::ETC1Data> encodedImage, bool useMipMaps)
    : data(std::move(encodedImage)), mipMaps(useMipMaps) {}

ETC1TextureData::~ETC1TextureData() {
    if (prepared) data->dispose();
}

void ETC1TextureData::prepare() {
    if (prepared) throw RuvRuntimeException(u"Already prepared");
    if (!file && !data) throw RuvRuntimeException(u"Can only load once from ETC1Data");
    if (file) data = make<ETC1::ETC1Data>(*file);
    width = data->width;
    height = data->height;
    prepared = true;
}

Ref<Pixmap> ETC1TextureData::consumePixmap() {
    throw RuvRuntimeException(u"This TextureData implementation does not return a Pixmap");
}

bool ETC1TextureData::disposePixmap() const {
    throw RuvRuntimeException(u"This TextureData implementation does not return a Pixmap");
}

void ETC1TextureData::consumeCustomData(int32_t target) {
    if (!prepared) throw RuvRuntimeException(u"Call prepare() before calling consumeCompressedData()");
    if (Ruv::graphics->supportsExtension(u"GL_OES_compressed_ETC1_RGB8_texture")) {
        Ruv::gl->glCompressedTexImage2D(target, 0, ETC1::ETC1_RGB8_OES, width, height, 0,
                                        data->compressedData->capacity() - data->dataOffset,
                                        data->compressedData.get());
        // GL makes no mip levels of compressed data: the texture samples level 0 alone.
        missingMipLevels = mipMaps;
    } else {
        auto pixmap = ETC1::decodeImage(*data, Pixmap::Format::RGB565);
        try {
            // RGB565 rows of odd widths are not 4-byte aligned.
            Ruv::gl->glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, 1);
            Ruv::gl->glTexImage2D(target, 0, pixmap->getGLInternalFormat(), pixmap->getWidth(), pixmap->getHeight(), 0,
                                  pixmap->getGLFormat(), pixmap->getGLType(), pixmap->getPixels().get());
            // A cube face's levels are made on the cube map's own target once all faces
            // are in (FacedCubemapData); a face target takes no glGenerateMipmap.
            if (mipMaps && target == GL20::GL_TEXTURE_2D)
                MipMapGenerator::generateMipMap(target, *pixmap, pixmap->getWidth(), pixmap->getHeight());
        } catch (...) {
            pixmap->dispose();
            throw;
        }
        pixmap->dispose();
        if (target == GL20::GL_TEXTURE_2D) mipMaps = false;
    }
    data->dispose();
    data = nullptr;
    prepared = false;
}

}  // namespace ruv::graphics
