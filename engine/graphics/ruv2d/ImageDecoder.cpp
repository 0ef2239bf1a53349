/*
 * Wraps stb so that the header is parsed and its sides are checked before stb::load runs; a decode
 * reports failure through null pixels and a static text, and its pixels go back through
 * releaseImage.
 */
#include "engine/graphics/ruv2d/ImageDecoder.h"

#include "engine/graphics/ruv2d/StbImage.h"

namespace ruv::graphics {

bool imageInfo(const uint8_t* bytes, int32_t length, ImageInfo& info) {
    int w = 0, h = 0, channels = 0;
    if (bytes == nullptr || length <= 0 || !stb::info(bytes, length, &w, &h, &channels)) return false;
    info = {w, h, channels};
    return true;
}

DecodedImage decodeImage(const uint8_t* bytes, int32_t length) {
    DecodedImage out;
    int w = 0, h = 0, channels = 0;
    if (bytes == nullptr || length <= 0 || !stb::info(bytes, length, &w, &h, &channels)) {
        const char* reason = stb::failureReason();
        out.failure = reason != nullptr ? reason : "unknown image type";
        return out;
    }
    // With both sides at the limit and four channels the pixels take 8192 * 8192 * 4 = 268435456
    // bytes, which still fits an int32_t.
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        out.failure = "Image too large";
        return out;
    }
    out.pixels = stb::load(bytes, length, &out.width, &out.height, &out.channels);
    if (out.pixels == nullptr) {
        const char* reason = stb::failureReason();
        out.failure = reason != nullptr ? reason : "unknown error";
    }
    return out;
}

void releaseImage(uint8_t* pixels) { stb::release(pixels); }

}  // namespace ruv::graphics
