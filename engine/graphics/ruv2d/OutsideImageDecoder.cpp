/*
 * Picks libpng or libjpeg by the leading bytes of the data and brings both to the same result.
 * Each path reads the header, checks the sides, then either reports sides and channels or
 * allocates the pixels and fills them. Header-only success leaves the pixels null, so the bool
 * tells the outcome there, while a full decode is judged by its pixels. libjpeg fails by a jump
 * back into decodeJpeg, libpng by return values, so their clean-up differs.
 */
#include "engine/graphics/ruv2d/OutsideImageDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace ruv::graphics {

namespace {

// The pixels go to the same allocator releaseImage hands them back to.
uint8_t* allocatePixels(size_t width, size_t height, size_t channels) {
    // The product cannot overflow, because both decoders call sidesAllowed first and ask for at
    // most 4 channels.
    return static_cast<uint8_t*>(std::malloc(width * height * channels));
}

// Compares at full width before any cast to int32_t, so a huge unsigned side cannot turn negative
// and pass.
bool sidesAllowed(size_t width, size_t height) {
    return width > 0 && height > 0 && width <= static_cast<size_t>(kMaxImageSide) &&
           height <= static_cast<size_t>(kMaxImageSide);
}

// libjpeg reports a fatal error through error_exit, which must not return: it jumps
// back to the decode, which then frees what it made.
struct JpegErrors {
    // Must stay the first member: jpegFailed casts the manager's address back to JpegErrors.
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void jpegFailed(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1);
}
// Warnings (a damaged stream libjpeg can still read) stay quiet.
void jpegMessage(j_common_ptr, int) {}

// Everything the jump may skip lives outside the function that calls setjmp.
struct JpegState {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    // Stays null until the rows are allocated, so the failure branch can free it at any stage.
    uint8_t* pixels = nullptr;
};

// With `headerOnly` the sides and channels come back and no pixel is read.
bool decodeJpeg(JpegState& s, const uint8_t* bytes, int32_t length, DecodedImage& out, bool headerOnly) {
    // Fills in every handler, so the two replacements have to follow it.
    s.info.err = jpeg_std_error(&s.errors.manager);
    s.errors.manager.error_exit = jpegFailed;
    s.errors.manager.emit_message = jpegMessage;
    // Set before the first decompressor call, since any of them may end in jpegFailed.
    if (setjmp(s.errors.back) != 0) {
        jpeg_destroy_decompress(&s.info);
        std::free(s.pixels);
        s.pixels = nullptr;
        out.failure = "Corrupt JPEG";
        return false;
    }
    jpeg_create_decompress(&s.info);
    jpeg_mem_src(&s.info, bytes, static_cast<unsigned long>(length));
    jpeg_read_header(&s.info, TRUE);
    if (!sidesAllowed(s.info.image_width, s.info.image_height)) {
        jpeg_destroy_decompress(&s.info);
        out.failure = "Image too large";
        return false;
    }
    // jpeg_read_header has set its own default here and jpeg_start_decompress fixes the output
    // layout, so the choice belongs between them.
    s.info.out_color_space = s.info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    if (headerOnly) {
        out.width = static_cast<int32_t>(s.info.image_width);
        out.height = static_cast<int32_t>(s.info.image_height);
        out.channels = s.info.num_components == 1 ? 1 : 3;
        jpeg_destroy_decompress(&s.info);
        return true;
    }
    jpeg_start_decompress(&s.info);
    const size_t width = s.info.output_width, height = s.info.output_height;
    const size_t channels = static_cast<size_t>(s.info.output_components);
    s.pixels = allocatePixels(width, height, channels);
    if (s.pixels == nullptr) {
        jpeg_destroy_decompress(&s.info);
        out.failure = "Out of memory";
        return false;
    }
    while (s.info.output_scanline < s.info.output_height) {
        // Rows are packed without padding: at width 100 with 3 channels, scanline 2 starts at byte
        // 600. jpeg_read_scanlines advances output_scanline, which ends the loop.
        JSAMPROW row = s.pixels + static_cast<size_t>(s.info.output_scanline) * width * channels;
        jpeg_read_scanlines(&s.info, &row, 1);
    }
    jpeg_finish_decompress(&s.info);
    jpeg_destroy_decompress(&s.info);
    // Handed over only after the last call that can jump; earlier, the failure branch would free
    // pixels that out already points to.
    out.pixels = s.pixels;
    out.width = static_cast<int32_t>(width);
    out.height = static_cast<int32_t>(height);
    out.channels = static_cast<int32_t>(channels);
    return true;
}

bool decodePng(const uint8_t* bytes, int32_t length, DecodedImage& out, bool headerOnly) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, static_cast<size_t>(length))) {
        out.failure = "Corrupt PNG";
        return false;
    }
    if (!sidesAllowed(image.width, image.height)) {
        png_image_free(&image);
        out.failure = "Image too large";
        return false;
    }
    // Grey stays grey; anything else (palette, RGB, 16-bit) becomes 8-bit RGBA.
    const bool grey = (image.format & PNG_FORMAT_FLAG_COLOR) == 0;
    // Set between begin and finish, this asks libpng to convert while reading; grey without alpha
    // gets an alpha of 255.
    image.format = grey ? PNG_FORMAT_GA : PNG_FORMAT_RGBA;
    const size_t channels = grey ? 2 : 4;
    if (headerOnly) {
        out.width = static_cast<int32_t>(image.width);
        out.height = static_cast<int32_t>(image.height);
        out.channels = static_cast<int32_t>(channels);
        png_image_free(&image);
        return true;
    }
    uint8_t* pixels = allocatePixels(image.width, image.height, channels);
    if (pixels == nullptr) {
        png_image_free(&image);
        out.failure = "Out of memory";
        return false;
    }
    // A row stride of 0 means tightly packed rows. libpng frees its own state when the read
    // succeeds, so the success path has no png_image_free.
    if (!png_image_finish_read(&image, nullptr, pixels, 0, nullptr)) {
        std::free(pixels);
        png_image_free(&image);
        out.failure = "Corrupt PNG";
        return false;
    }
    out.pixels = pixels;
    out.width = static_cast<int32_t>(image.width);
    out.height = static_cast<int32_t>(image.height);
    out.channels = static_cast<int32_t>(channels);
    return true;
}

}  // namespace

namespace {
bool readOutside(const uint8_t* bytes, int32_t length, DecodedImage& out, bool headerOnly) {
    static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length test comes first, so a shorter block is never compared past its end.
    if (bytes != nullptr && length >= 8 && std::memcmp(bytes, kPng, sizeof kPng) == 0)
        return decodePng(bytes, length, out, headerOnly);
    if (bytes != nullptr && length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        // Lives in this frame because locals of decodeJpeg changed after setjmp would be
        // indeterminate after the jump.
        JpegState state;
        return decodeJpeg(state, bytes, length, out, headerOnly);
    }
    out.failure = "unknown image type";
    return false;
}
}  // namespace

bool outsideImageInfo(const uint8_t* bytes, int32_t length, ImageInfo& info) {
    DecodedImage header;
    if (!readOutside(bytes, length, header, true)) return false;
    info = {header.width, header.height, header.channels};
    return true;
}

DecodedImage decodeOutsideImage(const uint8_t* bytes, int32_t length) {
    DecodedImage out;
    // The bool can be dropped: each failing path leaves the pixels null and sets the failure text.
    readOutside(bytes, length, out, false);
    return out;
}

}  // namespace ruv::graphics
