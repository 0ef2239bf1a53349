/*
 * Wraps a pixmap that already exists: its sizes are read from it on each call, while prepare() and
 * consumeCustomData() throw, as the pixels are ready and are uploaded elsewhere.
 */
#include "engine/graphics/glutils/PixmapTextureData.h"

#include "engine/utils/lang/Throwable.h"

namespace ruv::graphics {

PixmapTextureData::PixmapTextureData(Ref<Pixmap> pixmap, std::optional<Pixmap::Format> format, bool useMipMaps,
                                     bool disposePixmap, bool managed)
    : pixmap(std::move(pixmap)), mipMaps(useMipMaps), shouldDisposePixmap(disposePixmap), managed(managed) {
    // Tests the member, since the parameter of the same name has been moved from by now; the check
    // must precede getFormat(), the fallback for a null format.
    if (!this->pixmap) throw NullPointerError(u"pixmap cannot be null.");
    this->format = format ? *format : this->pixmap->getFormat();
}

void PixmapTextureData::prepare() {
    throw RuvRuntimeException(
        u"prepare() must not be called on a PixmapTextureData instance as it is already prepared.");
}

void PixmapTextureData::consumeCustomData(int32_t) {
    throw RuvRuntimeException(u"This TextureData implementation does not upload data itself");
}

int32_t PixmapTextureData::getWidth() const { return pixmap->getWidth(); }
int32_t PixmapTextureData::getHeight() const { return pixmap->getHeight(); }

}  // namespace ruv::graphics
