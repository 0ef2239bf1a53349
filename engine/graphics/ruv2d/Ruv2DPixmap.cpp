/*
 * Wraps one pixel record of the native library in an object that owns it. Encoded bytes from a
 * span, a direct buffer or a stream go through load(), which decodes them, hands the record to
 * adopt() and calls convert() when another format was asked for; the other constructors reach
 * adopt() directly. After that, the drawing calls pass straight to the library through record(),
 * which refuses a disposed object. The cached size, format and pixel view must always describe the
 * record in basePtr, so adopt() and convert() set them together.
 */
#include "engine/graphics/ruv2d/Ruv2DPixmap.h"

#include "engine/graphics/ruv2d/Ruv2D.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <cstdint>
#include <vector>

namespace ruv::graphics {

using backend::Buffer;

namespace {

String withNumber(const char16_t* text, int64_t value) { return String(text) + num::toString(value); }

// The sum is taken in 64 bits, so an offset of 2147483647 plus a length of 1 cannot wrap to a
// negative end. With size 16, offset 10 and length 6 pass, while length 7 raises "range [10, 17)
// out of bounds for length 16". An empty range at the very end is accepted.
void checkRange(int64_t offset, int64_t len, int64_t size) {
    if (offset < 0 || len < 0 || offset + len > size)
        throw IndexError(String(u"range [") + num::toString(offset) + u", " + num::toString(offset + len) +
                         u") out of bounds for length " + num::toString(size));
}

}  // namespace

Ruv2DPixmap::Ruv2DPixmap(std::span<const uint8_t> encodedData, int32_t offset, int32_t len, int32_t requestedFormat) {
    checkRange(offset, len, static_cast<int64_t>(encodedData.size()));
    load(encodedData.data() + offset, len, requestedFormat);
}

Ruv2DPixmap::Ruv2DPixmap(const Buffer& encodedData, int32_t offset, int32_t len, int32_t requestedFormat) {
    if (!encodedData.isDirect()) throw ArgumentError(String(u"buffer has no direct memory"));
    // Capacity counts elements, so it is scaled to bytes: offset and len are byte counts whatever
    // the buffer's kind. 100 elements of 4 bytes allow a range up to 400.
    const int64_t bytes = static_cast<int64_t>(encodedData.capacity()) * Buffer::elementSize(encodedData.kind());
    checkRange(offset, len, bytes);
    load(static_cast<const uint8_t*>(encodedData.address()) + offset, len, requestedFormat);
}

Ruv2DPixmap::Ruv2DPixmap(data::InputStream& in, int32_t requestedFormat) {
    std::vector<uint8_t> bytes;
    bytes.reserve(1024);
    uint8_t chunk[1024];
    for (;;) {
        const int32_t n = in.read(chunk, 0, static_cast<int32_t>(sizeof chunk));
        // Only a negative count ends the stream; a read of 0 bytes appends nothing and the loop
        // goes on.
        if (n < 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    // Checked before the cast below, which would otherwise turn a larger size into a wrong length.
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) throw IOException(String(u"Error loading pixmap: too large"));
    load(bytes.data(), static_cast<int32_t>(bytes.size()), requestedFormat);
}

Ruv2DPixmap::Ruv2DPixmap(int32_t width, int32_t height, int32_t format) {
    pixmap_record* record = pixmap_new(width, height, static_cast<uint32_t>(format));
    // pixmap_new also answers null for a negative or too large size, so those cases raise this
    // same message.
    if (record == nullptr)
        throw RuvRuntimeException(withNumber(u"Unable to allocate memory for pixmap: ", width) + u"x" +
                                  num::toString(height) + u", " + getFormatString(format));
    adopt(record);
}

Ruv2DPixmap::Ruv2DPixmap(Ref<Buffer> pixels, pixmap_record* record) {
    if (record == nullptr) throw NullPointerError(String(u"record"));
    adopt(record);
    // Replaces the view adopt() has just made; a null argument keeps that one.
    if (pixels) pixelPtr = std::move(pixels);
}

// basePtr is null after dispose() or once convert() has taken the record, so pixmap_free must
// accept null. Going through record() instead would throw here.
Ruv2DPixmap::~Ruv2DPixmap() { pixmap_free(basePtr); }

Ref<Ruv2DPixmap> Ruv2DPixmap::newOutsidePixmap(std::span<const uint8_t> encodedData) {
    if (encodedData.size() > static_cast<size_t>(INT32_MAX)) throw IOException(String(u"Error loading pixmap: too large"));
    pixmap_record* r = pixmap_load_outside(encodedData.data(), static_cast<int32_t>(encodedData.size()));
    if (r == nullptr) throw IOException(String(u"Error loading pixmap: ") + String::fromUtf8(pixmap_failure_reason()));
    return make<Ruv2DPixmap>(nullptr, r);
}

// Takes ownership without freeing an earlier record, so basePtr must still be null, as it is in
// the constructors. r must not be null.
void Ruv2DPixmap::adopt(pixmap_record* r) {
    nativeData = {static_cast<int64_t>(reinterpret_cast<intptr_t>(r)), r->width, r->height, r->format};
    basePtr = r;
    width = static_cast<int32_t>(nativeData[1]);
    height = static_cast<int32_t>(nativeData[2]);
    format = static_cast<int32_t>(nativeData[3]);
    // Records are at most 2^31 - 1 bytes (pixmap_new refuses more; the decoder keeps to int sizes).
    const int64_t capacity = static_cast<int64_t>(width) * height * pixmap_bytes_per_pixel(r->format);
    // The view borrows r->pixels, so it is valid only as long as the record. A 100 x 50 record at
    // 4 bytes per pixel gets a capacity of 20000.
    pixelPtr = make<Buffer>(Buffer::Kind::Byte, r->pixels, static_cast<int32_t>(capacity));
}

void Ruv2DPixmap::load(const uint8_t* bytes, int32_t len, int32_t requestedFormat) {
    pixmap_record* r = pixmap_load(bytes, len);
    if (r == nullptr) throw IOException(String(u"Error loading pixmap: ") + String::fromUtf8(pixmap_failure_reason()));
    adopt(r);
    // 0 keeps the format the decoder chose, and a matching request skips the extra copy.
    if (requestedFormat != 0 && requestedFormat != format) convert(requestedFormat);
}

// Draws the pixels into a new record of the requested format, then swaps that record in. The old
// one is freed only after the copy, which reads from it.
void Ruv2DPixmap::convert(int32_t requestedFormat) {
    auto converted = make<Ruv2DPixmap>(width, height, requestedFormat);
    // The new pixels are uninitialised, so blending would mix in garbage; overwriting also carries
    // alpha across unchanged. The setting stays with the record this object takes over.
    converted->setBlend(0);
    converted->drawPixmap(*this, 0, 0, 0, 0, width, height);
    pixmap_free(basePtr);
    basePtr = converted->basePtr;
    format = converted->format;
    height = converted->height;
    nativeData = converted->nativeData;
    // Drops the view over the memory just freed.
    pixelPtr = converted->pixelPtr;
    width = converted->width;
    // Without this, the temporary's destructor would free the record this object now uses.
    converted->basePtr = nullptr;  // now ours
}

Ref<Ruv2DPixmap> Ruv2DPixmap::newPixmap(data::InputStream& in, int32_t requestedFormat) {
    try {
        return make<Ruv2DPixmap>(in, requestedFormat);
    } catch (const IOException&) {
        return nullptr;
    }
}

Ref<Ruv2DPixmap> Ruv2DPixmap::newPixmap(int32_t width, int32_t height, int32_t format) {
    try {
        return make<Ruv2DPixmap>(width, height, format);
    } catch (const ArgumentError&) {
        return nullptr;
    }
}

// Codes start at 1, so code 5 reads table[4], 6407. Codes 3 and 5 share a value, as do 4 and 6;
// toGlType() tells them apart.
int32_t Ruv2DPixmap::toGlFormat(int32_t format) {
    static constexpr int32_t table[] = {6406, 6410, 6407, 6408, 6407, 6408};
    if (format < 1 || format > 6) throw RuvRuntimeException(withNumber(u"unknown format: ", format));
    return table[format - 1];
}

int32_t Ruv2DPixmap::toGlType(int32_t format) {
    static constexpr int32_t table[] = {5121, 5121, 5121, 5121, 33635, 32819};
    if (format < 1 || format > 6) throw RuvRuntimeException(withNumber(u"unknown format: ", format));
    return table[format - 1];
}

// Unlike the GL tables, an unknown code does not throw, so the allocation error can name whatever
// format it was given.
String Ruv2DPixmap::getFormatString(int32_t format) {
    static constexpr const char16_t* names[] = {u"alpha",    u"luminance alpha", u"rgb888",
                                                u"rgba8888", u"rgb565",          u"rgba4444"};
    if (format < 1 || format > 6) return String(u"unknown");
    return String(names[format - 1]);
}

pixmap_record* Ruv2DPixmap::record() const {
    // The freed record must never be reached.
    if (basePtr == nullptr) throw StateError(String(u"Ruv2DPixmap already disposed"));
    return basePtr;
}

// A second call raises the StateError from record() instead of freeing twice. Size, format and
// getPixels() still answer afterwards, though the view's memory is gone.
void Ruv2DPixmap::dispose() {
    pixmap_free(record());
    basePtr = nullptr;
}

void Ruv2DPixmap::clear(int32_t color) { pixmap_clear(record(), static_cast<uint32_t>(color)); }
void Ruv2DPixmap::setPixel(int32_t x, int32_t y, int32_t color) {
    pixmap_set_pixel(record(), x, y, static_cast<uint32_t>(color));
}
// The cast keeps the bits, so a red of 128 or more gives a negative number: opaque red,
// 0xFF0000FF, comes back as -16776961.
int32_t Ruv2DPixmap::getPixel(int32_t x, int32_t y) { return static_cast<int32_t>(pixmap_get_pixel(record(), x, y)); }
void Ruv2DPixmap::drawLine(int32_t x, int32_t y, int32_t x2, int32_t y2, int32_t color) {
    pixmap_draw_line(record(), x, y, x2, y2, static_cast<uint32_t>(color));
}
void Ruv2DPixmap::drawRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t color) {
    pixmap_draw_rect(record(), x, y, width, height, static_cast<uint32_t>(color));
}
void Ruv2DPixmap::drawCircle(int32_t x, int32_t y, int32_t radius, int32_t color) {
    pixmap_draw_circle(record(), x, y, radius, static_cast<uint32_t>(color));
}
void Ruv2DPixmap::fillRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t color) {
    pixmap_fill_rect(record(), x, y, width, height, static_cast<uint32_t>(color));
}
void Ruv2DPixmap::fillCircle(int32_t x, int32_t y, int32_t radius, int32_t color) {
    pixmap_fill_circle(record(), x, y, radius, static_cast<uint32_t>(color));
}
void Ruv2DPixmap::fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                               int32_t color) {
    pixmap_fill_triangle(record(), x1, y1, x2, y2, x3, y3, static_cast<uint32_t>(color));
}
void Ruv2DPixmap::drawPixmap(const Ruv2DPixmap& src, int32_t srcX, int32_t srcY, int32_t dstX, int32_t dstY,
                             int32_t width, int32_t height) {
    // The one size serves as both source and destination, so this copy never scales.
    pixmap_draw_pixmap(src.record(), record(), srcX, srcY, width, height, dstX, dstY, width, height);
}
void Ruv2DPixmap::drawPixmap(const Ruv2DPixmap& src, int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
                             int32_t dstX, int32_t dstY, int32_t dstWidth, int32_t dstHeight) {
    pixmap_draw_pixmap(src.record(), record(), srcX, srcY, srcWidth, srcHeight, dstX, dstY, dstWidth, dstHeight);
}
void Ruv2DPixmap::setBlend(int32_t blend) { pixmap_set_blend(record(), static_cast<uint32_t>(blend)); }
void Ruv2DPixmap::setScale(int32_t scale) { pixmap_set_scale(record(), static_cast<uint32_t>(scale)); }

int32_t Ruv2DPixmap::getGLInternalFormat() const { return toGlFormat(format); }
int32_t Ruv2DPixmap::getGLFormat() const { return toGlFormat(format); }
int32_t Ruv2DPixmap::getGLType() const { return toGlType(format); }
String Ruv2DPixmap::getFormatString() const { return getFormatString(format); }

}  // namespace ruv::graphics
