#pragma once
// The image decoder behind pixmap_load: PNG, JPEG and BMP only, sides up to
// kMaxImageSide. The header is read first, so another kind or a larger image fails
// before any pixel memory is taken.

#include <cstdint>

namespace ruv::graphics {

inline constexpr int32_t kMaxImageSide = 8192;

struct DecodedImage {
    uint8_t* pixels = nullptr;  // 8-bit channels, rows top to bottom; free with releaseImage
    int32_t width = 0;
    int32_t height = 0;
    int32_t channels = 0;       // 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA
    const char* failure = "";   // a static text when pixels is null
};

struct ImageInfo {
    int32_t width = 0;
    int32_t height = 0;
    int32_t channels = 0;
};

// Reads only the header: false for a kind the decoder refuses or a broken header.
// Callers with limits of their own check the sides before any pixel memory is taken.
bool imageInfo(const uint8_t* bytes, int32_t length, ImageInfo& info);
DecodedImage decodeImage(const uint8_t* bytes, int32_t length);
void releaseImage(uint8_t* pixels);

}  // namespace ruv::graphics
