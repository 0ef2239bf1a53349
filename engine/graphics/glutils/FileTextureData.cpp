/*
 * Supplies a texture's pixels from a file, decoding only when they are needed. prepare() decodes
 * unless a pixmap is already held, and consumePixmap() hands that pixmap over and returns the
 * object to the unprepared state, so the two calls alternate. Size and format outlive the
 * handover.
 */
#include "engine/graphics/glutils/FileTextureData.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/graphics/PixmapIO.h"
#include "engine/utils/lang/Throwable.h"

namespace ruv::graphics {

FileTextureData::FileTextureData(Ref<backend::FileHandle> file, Ref<Pixmap> preloadedPixmap,
                                 std::optional<Pixmap::Format> format, bool useMipMaps)
    : file(std::move(file)), format(format), pixmap(std::move(preloadedPixmap)), mipMaps(useMipMaps) {
    // A preloaded pixmap makes size and format known before prepare(), which then skips decoding.
    // Without one the size reads 0 x 0 until then.
    if (pixmap) {
        width = pixmap->getWidth();
        height = pixmap->getHeight();
        if (!this->format) this->format = pixmap->getFormat();
    }
}

Ref<Pixmap> FileTextureData::loadPixmap(const backend::FileHandle& file) {
    if (file.name().endsWith(u".cim")) return PixmapIO::readCIM(file);
    return make<Pixmap>(file);
}

void FileTextureData::prepare() {
    if (prepared) throw RuvRuntimeException(u"Already prepared");
    if (!pixmap) {
        if (!file) throw NullPointerError(u"file cannot be null.");
        pixmap = loadPixmap(*file);
        width = pixmap->getWidth();
        height = pixmap->getHeight();
        // Filled once: a requested format, or that of the first decode, stays in force on later
        // reloads.
        if (!format) format = pixmap->getFormat();
    }
    prepared = true;
}

Ref<Pixmap> FileTextureData::consumePixmap() {
    if (!prepared) throw RuvRuntimeException(u"Call prepare() before calling getPixmap()");
    prepared = false;
    Ref<Pixmap> result = std::move(pixmap);
    pixmap = nullptr;
    return result;
}

void FileTextureData::consumeCustomData(int32_t) {
    throw RuvRuntimeException(u"This TextureData implementation does not upload data itself");
}

Pixmap::Format FileTextureData::getFormat() const {
    if (!format) throw StateError(u"The format is not known before the first image is decoded.");
    return *format;
}

String FileTextureData::toString() const { return file ? file->toString() : String(u"null"); }

}  // namespace ruv::graphics
