#pragma once
// The native pixel library: plain routines over one in-memory image record. Colours
// in and out are RGBA8888 values (red in bits 24-31, alpha in 0-7) whatever the
// record's own format; everything outside a record is clipped. No locks: a record is
// used by one thread at a time.

#include <cstdint>

namespace ruv::graphics {

// Native pixel format codes.
inline constexpr uint32_t RUV2D_FORMAT_CODE_ALPHA = 1;
inline constexpr uint32_t RUV2D_FORMAT_CODE_LUMINANCE_ALPHA = 2;
inline constexpr uint32_t RUV2D_FORMAT_CODE_RGB888 = 3;
inline constexpr uint32_t RUV2D_FORMAT_CODE_RGBA8888 = 4;
inline constexpr uint32_t RUV2D_FORMAT_CODE_RGB565 = 5;
inline constexpr uint32_t RUV2D_FORMAT_CODE_RGBA4444 = 6;

struct pixmap_record {
    uint32_t width;
    uint32_t height;
    uint32_t format;
    uint32_t blend;  // 0 overwrites, anything else blends source-over
    uint32_t scale;  // 0 nearest, 1 bilinear, other values make scaled copies draw nothing
    uint8_t* pixels;  // rows top to bottom, no padding
    bool decoded;  // the pixels came from the image decoder and go back to it
};

pixmap_record* pixmap_load(const uint8_t* bytes, int32_t length);
// The same for a picture from outside the pack (OutsideImageDecoder.h): JPEG and PNG.
pixmap_record* pixmap_load_outside(const uint8_t* bytes, int32_t length);
// Pixels left uninitialised; null for a negative size, a size whose byte count does
// not fit 31 bits, or when memory cannot be had.
pixmap_record* pixmap_new(int32_t width, int32_t height, uint32_t format);
void pixmap_free(pixmap_record* pixmap);
void pixmap_clear(pixmap_record* pixmap, uint32_t color);
void pixmap_set_blend(pixmap_record* pixmap, uint32_t blend);
void pixmap_set_scale(pixmap_record* pixmap, uint32_t scale);
uint32_t pixmap_get_pixel(const pixmap_record* pixmap, int32_t x, int32_t y);
void pixmap_set_pixel(pixmap_record* pixmap, int32_t x, int32_t y, uint32_t color);
void pixmap_draw_line(pixmap_record* pixmap, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color);
void pixmap_draw_rect(pixmap_record* pixmap, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
void pixmap_draw_circle(pixmap_record* pixmap, int32_t x, int32_t y, int32_t radius, uint32_t color);
void pixmap_fill_rect(pixmap_record* pixmap, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color);
void pixmap_fill_circle(pixmap_record* pixmap, int32_t x, int32_t y, int32_t radius, uint32_t color);
void pixmap_fill_triangle(pixmap_record* pixmap, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                          int32_t y3, uint32_t color);
void pixmap_draw_pixmap(const pixmap_record* src, pixmap_record* dst, int32_t srcX, int32_t srcY, int32_t srcWidth,
                        int32_t srcHeight, int32_t dstX, int32_t dstY, int32_t dstWidth, int32_t dstHeight);
// The decoder's last failure, process-wide; "" before any.
const char* pixmap_failure_reason();
uint32_t pixmap_bytes_per_pixel(uint32_t format);

// Exposed for the format tests and for callers converting single values.
uint32_t pixmap_to_rgba8888(uint32_t format, uint32_t value);
uint32_t pixmap_from_rgba8888(uint32_t format, uint32_t color);
uint32_t pixmap_blend(uint32_t src, uint32_t dst);

}  // namespace ruv::graphics
