#pragma once
// The source side of a GL texture: produces the pixels (as a Pixmap) or uploads them
// itself (compressed kinds), tells the size and format, and can be prepared again
// after a context loss when managed.
//
// A consumer drives any data the same way: prepare() unless isPrepared(); for Custom
// data consumeCustomData(target) and nothing else; for Pixmap data consumePixmap(),
// read disposePixmap(), upload (converted to getFormat(), with mip-maps when
// useMipMaps()), then dispose the pixmap when disposePixmap() said so.
//
// prepare() and the factory do no GL work and may run on a loading thread; the
// consume calls run on the GL thread. One thread at a time per object.

#include "engine/graphics/Pixmap.h"
#include "engine/utils/lang/Object.h"

#include <cstdint>
#include <optional>

namespace ruv::backend {
class FileHandle;
}

namespace ruv::graphics {

class TextureData : public Object {
public:
    enum class TextureDataType { Pixmap, Custom };

    virtual TextureDataType getType() const = 0;
    // Whether prepare() has run and its result has not been consumed yet.
    virtual bool isPrepared() const = 0;
    virtual void prepare() = 0;
    // Only for kind Pixmap.
    virtual Ref<Pixmap> consumePixmap() = 0;
    // Whether the consumer disposes the pixmap it took, after the upload.
    virtual bool disposePixmap() const = 0;
    // Only for kind Custom: uploads into the texture bound to target.
    virtual void consumeCustomData(int32_t target) = 0;
    virtual int32_t getWidth() const = 0;
    virtual int32_t getHeight() const = 0;
    virtual Pixmap::Format getFormat() const = 0;
    virtual bool useMipMaps() const = 0;
    // Whether the data can be prepared again after a context loss.
    virtual bool isManaged() const = 0;
    // True after an upload of compressed data whose mip levels were asked for but
    // neither stored nor made (GL cannot generate levels of compressed data): textures
    // over it sample with the non-mip form of their minification filter.
    virtual bool isMissingMipLevels() const { return false; }

    // Chooses the data kind by the case-sensitive suffix of the file's name: ".cim"
    // (pixel dump), ".etc1", ".ktx" / ".zktx" (compressed, which ignore the format),
    // anything else an image decoded at once. Null for a null file.
    class Factory {
    public:
        static Ref<TextureData> loadFromFile(const Ref<backend::FileHandle>& file, bool useMipMaps);
        static Ref<TextureData> loadFromFile(const Ref<backend::FileHandle>& file,
                                             std::optional<Pixmap::Format> format, bool useMipMaps);
    };
};

}  // namespace ruv::graphics
