#pragma once
// One record of the native pixel library, owned, with a byte buffer that views its
// pixel memory (never a copy: textures upload from it and setPixels writes through
// it). The view must not be used once the record is disposed.

#include "engine/backend_ios/core/Buffer.h"
#include "engine/backend_ios/core/Disposable.h"
#include "engine/data/Streams.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <array>
#include <cstdint>
#include <span>

namespace ruv::graphics {

struct pixmap_record;

class Ruv2DPixmap : public Object, public backend::Disposable {
public:
    static constexpr int32_t RUV2D_FORMAT_ALPHA = 1;
    static constexpr int32_t RUV2D_FORMAT_LUMINANCE_ALPHA = 2;
    static constexpr int32_t RUV2D_FORMAT_RGB888 = 3;
    static constexpr int32_t RUV2D_FORMAT_RGBA8888 = 4;
    static constexpr int32_t RUV2D_FORMAT_RGB565 = 5;
    static constexpr int32_t RUV2D_FORMAT_RGBA4444 = 6;
    static constexpr int32_t RUV2D_SCALE_NEAREST = 0;
    static constexpr int32_t RUV2D_SCALE_LINEAR = 1;
    static constexpr int32_t RUV2D_BLEND_NONE = 0;
    static constexpr int32_t RUV2D_BLEND_SRC_OVER = 1;

    // Decodes encoded bytes; a requested code other than 0 converts to it. IOException
    // "Error loading pixmap: " + the decoder's text; IndexError for a range outside
    // the bytes.
    Ruv2DPixmap(std::span<const uint8_t> encodedData, int32_t offset, int32_t len, int32_t requestedFormat);
    // The same from a direct byte buffer's memory (ArgumentError when not direct).
    Ruv2DPixmap(const backend::Buffer& encodedData, int32_t offset, int32_t len, int32_t requestedFormat);
    // Reads the whole stream, then decodes it.
    Ruv2DPixmap(data::InputStream& in, int32_t requestedFormat);
    // Uninitialised pixels; RuvRuntimeException "Unable to allocate memory for pixmap: "
    // + width + "x" + height + ", " + format name.
    Ruv2DPixmap(int32_t width, int32_t height, int32_t format);
    // Adopts a record (with the view over its pixels, or null to make one).
    Ruv2DPixmap(Ref<backend::Buffer> pixelPtr, pixmap_record* record);
    // Frees the record if dispose() was never called.
    ~Ruv2DPixmap() override;
    Ruv2DPixmap(const Ruv2DPixmap&) = delete;
    Ruv2DPixmap& operator=(const Ruv2DPixmap&) = delete;

    // Null when the stream constructor raises its IOException.
    static Ref<Ruv2DPixmap> newPixmap(data::InputStream& in, int32_t requestedFormat);
    // Null on an ArgumentError; the allocation error passes on.
    static Ref<Ruv2DPixmap> newPixmap(int32_t width, int32_t height, int32_t format);
    // A JPEG or PNG from outside the pack (pixmap_load_outside); IOException on failure.
    static Ref<Ruv2DPixmap> newOutsidePixmap(std::span<const uint8_t> encodedData);

    // GL tables by native code; RuvRuntimeException "unknown format: " + code otherwise.
    static int32_t toGlFormat(int32_t format);
    static int32_t toGlType(int32_t format);
    // "alpha", "luminance alpha", "rgb888", "rgba8888", "rgb565", "rgba4444" or "unknown".
    static String getFormatString(int32_t format);

    // Calls on a disposed object raise StateError "Ruv2DPixmap already disposed".
    void dispose() override;
    virtual void clear(int32_t color);
    virtual void setPixel(int32_t x, int32_t y, int32_t color);
    virtual int32_t getPixel(int32_t x, int32_t y);
    virtual void drawLine(int32_t x, int32_t y, int32_t x2, int32_t y2, int32_t color);
    virtual void drawRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t color);
    virtual void drawCircle(int32_t x, int32_t y, int32_t radius, int32_t color);
    virtual void fillRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t color);
    virtual void fillCircle(int32_t x, int32_t y, int32_t radius, int32_t color);
    virtual void fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t color);
    virtual void drawPixmap(const Ruv2DPixmap& src, int32_t srcX, int32_t srcY, int32_t dstX, int32_t dstY,
                            int32_t width, int32_t height);
    virtual void drawPixmap(const Ruv2DPixmap& src, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
                            int32_t dstX, int32_t dstY, int32_t dstWidth, int32_t dstHeight);
    virtual void setBlend(int32_t blend);
    virtual void setScale(int32_t scale);
    virtual const Ref<backend::Buffer>& getPixels() const { return pixelPtr; }
    virtual int32_t getHeight() const { return height; }
    virtual int32_t getWidth() const { return width; }
    virtual int32_t getFormat() const { return format; }
    virtual int32_t getGLInternalFormat() const;
    virtual int32_t getGLFormat() const;
    virtual int32_t getGLType() const;
    virtual String getFormatString() const;

    bool isDisposed() const noexcept { return basePtr == nullptr; }
    // Handle (address), width, height and format code of the record last made.
    const std::array<int64_t, 4>& getNativeData() const noexcept { return nativeData; }

private:
    void adopt(pixmap_record* record);
    void load(const uint8_t* bytes, int32_t len, int32_t requestedFormat);
    void convert(int32_t requestedFormat);
    pixmap_record* record() const;

    pixmap_record* basePtr = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t format = 0;
    Ref<backend::Buffer> pixelPtr;
    std::array<int64_t, 4> nativeData{};
};

}  // namespace ruv::graphics
