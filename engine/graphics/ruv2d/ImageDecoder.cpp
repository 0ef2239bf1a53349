#include "engine/graphics/ruv2d/ImageDecoder.h"

// The decoder is compiled here from the header alone, limited to the kinds the
// engine reads; its functions stay private to this file.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

static_assert(STBI_MAX_DIMENSIONS == ruv::graphics::kMaxImageSide);

namespace ruv::graphics {

bool imageInfo(const uint8_t* bytes, int32_t length, ImageInfo& info) {
    int w = 0, h = 0, channels = 0;
    if (bytes == nullptr || length <= 0 || !stbi_info_from_memory(bytes, length, &w, &h, &channels)) return false;
    info = {w, h, channels};
    return true;
}

DecodedImage decodeImage(const uint8_t* bytes, int32_t length) {
    DecodedImage out;
    int w = 0, h = 0, channels = 0;
    if (bytes == nullptr || length <= 0 || !stbi_info_from_memory(bytes, length, &w, &h, &channels)) {
        const char* reason = stbi_failure_reason();
        out.failure = reason != nullptr ? reason : "unknown image type";
        return out;
    }
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        out.failure = "Image too large";
        return out;
    }
    out.pixels = stbi_load_from_memory(bytes, length, &out.width, &out.height, &out.channels, 0);
    if (out.pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        out.failure = reason != nullptr ? reason : "unknown error";
    }
    return out;
}

void releaseImage(uint8_t* pixels) { stbi_image_free(pixels); }

}  // namespace ruv::graphics
