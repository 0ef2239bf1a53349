#pragma once
// The CPU-side image: pixels in one of seven formats, decoded from image files, drawn
// into, read back and handed to textures as raw memory with the matching GL format
// and type. Wraps one Ruv2DPixmap; not safe for two threads at once.

#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/Disposable.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/ruv2d/Ruv2DPixmap.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <cstdint>
#include <exception>
#include <span>
#include <vector>

namespace ruv::backend {
class FileHandle;
}

namespace ruv::graphics {

class Pixmap : public Object, public backend::Disposable {
public:
    // Ordinals as declared. Helpers of the enumeration are static members of Pixmap:
    // formatValues(), formatName(), formatValueOf(), toRuv2DPixmapFormat(),
    // fromRuv2DPixmapFormat(), toGlFormat(), toGlType().
    enum class Format { Alpha, Intensity, LuminanceAlpha, RGB565, RGBA4444, RGB888, RGBA8888 };
    enum class Blending { None, SourceOver };
    enum class Filter { NearestNeighbour, BiLinear };

    // Delivered by downloadFromUrl: downloadComplete on the main thread; downloadFailed
    // on the main thread for decoding errors, on the HTTP thread for request failures.
    class DownloadPixmapResponseListener : public Object {
    public:
        virtual void downloadComplete(const Ref<Pixmap>& pixmap) = 0;
        virtual void downloadFailed(std::exception_ptr t) = 0;
    };

    static const std::vector<Format>& formatValues();
    static String formatName(Format format);
    // ArgumentError "No enum constant ruv.graphics.Pixmap$Format.<name>".
    static Format formatValueOf(const String& name);
    // RuvRuntimeException "Unknown Format: " + name outside the table.
    static int32_t toRuv2DPixmapFormat(Format format);
    // RuvRuntimeException "Unknown Ruv2DPixmap Format: " + code outside 1-6.
    static Format fromRuv2DPixmapFormat(int32_t format);
    static int32_t toGlFormat(Format format);
    static int32_t toGlType(Format format);

    // Transparent black in the given format; the colour stays 0.
    Pixmap(int32_t width, int32_t height, Format format);
    // Decodes encoded bytes, keeping the file's own layout. RuvRuntimeException
    // "Couldn't load pixmap from image data" with the decoder's error as cause.
    Pixmap(std::span<const uint8_t> encodedData, int32_t offset, int32_t len);
    // From a direct byte buffer's memory; "Couldn't load pixmap from non-direct
    // ByteBuffer" before any decoding when it has none.
    Pixmap(const backend::Buffer& encodedData, int32_t offset, int32_t len);
    // From the buffer's position, its remaining bytes.
    explicit Pixmap(const backend::Buffer& encodedData);
    // Reads and decodes the file; "Couldn't load file: " + path, the error as cause.
    explicit Pixmap(const backend::FileHandle& file);
    explicit Pixmap(Ref<Ruv2DPixmap> pixmap);

    // Reads the frame buffer area as RGBA8888; the first row is the area's lowest.
    static Ref<Pixmap> createFromFrameBuffer(int32_t x, int32_t y, int32_t w, int32_t h);
    // A picture from outside the pack (a downloaded or synchronised photo, a camera
    // picture): JPEG or PNG through the system's decoders (ruv2d/OutsideImageDecoder.h).
    // RuvRuntimeException "Couldn't load pixmap from image data" when it does not decode.
    static Ref<Pixmap> fromOutside(std::span<const uint8_t> encodedData);
    // GET through Ruv::net; the caller owns and disposes the delivered pixmap.
    static void downloadFromUrl(const String& url, const Ref<DownloadPixmapResponseListener>& listener);

    virtual void setBlending(Blending blending);
    virtual void setFilter(Filter filter);
    virtual void setColor(int32_t color);
    virtual void setColor(float r, float g, float b, float a);
    virtual void setColor(const Color& color);
    virtual void fill();
    virtual void drawLine(int32_t x, int32_t y, int32_t x2, int32_t y2);
    virtual void drawRectangle(int32_t x, int32_t y, int32_t width, int32_t height);
    virtual void drawPixmap(const Pixmap& pixmap, int32_t x, int32_t y);
    virtual void drawPixmap(const Pixmap& pixmap, int32_t x, int32_t y, int32_t srcx, int32_t srcy, int32_t srcWidth,
                            int32_t srcHeight);
    virtual void drawPixmap(const Pixmap& pixmap, int32_t srcx, int32_t srcy, int32_t srcWidth, int32_t srcHeight,
                            int32_t dstx, int32_t dsty, int32_t dstWidth, int32_t dstHeight);
    virtual void fillRectangle(int32_t x, int32_t y, int32_t width, int32_t height);
    virtual void drawCircle(int32_t x, int32_t y, int32_t radius);
    virtual void fillCircle(int32_t x, int32_t y, int32_t radius);
    virtual void fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3);
    // RGBA8888; 0 outside.
    virtual int32_t getPixel(int32_t x, int32_t y) const;
    virtual int32_t getWidth() const;
    virtual int32_t getHeight() const;
    // RuvRuntimeException "Pixmap already disposed!" the second time.
    void dispose() override;
    virtual bool isDisposed() const { return disposed; }
    virtual void drawPixel(int32_t x, int32_t y);
    virtual void drawPixel(int32_t x, int32_t y, int32_t color);
    virtual int32_t getGLFormat() const;
    virtual int32_t getGLInternalFormat() const;
    virtual int32_t getGLType() const;
    // The view of the pixel memory; RuvRuntimeException "Pixmap already disposed".
    virtual const Ref<backend::Buffer>& getPixels() const;
    virtual void setPixels(const backend::Buffer& pixels);
    virtual Format getFormat() const;
    virtual Blending getBlending() const { return blending; }
    virtual Filter getFilter() const { return filter; }

    // The current drawing colour, RGBA8888.
    int32_t getColor() const noexcept { return color; }
    const Ref<Ruv2DPixmap>& getRuv2DPixmap() const noexcept { return pixmap; }

private:
    Blending blending = Blending::SourceOver;
    Filter filter = Filter::BiLinear;
    Ref<Ruv2DPixmap> pixmap;
    int32_t color = 0;
    bool disposed = false;
};

}  // namespace ruv::graphics
