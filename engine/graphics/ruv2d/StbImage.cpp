#include "engine/graphics/ruv2d/StbImage.h"

#include "engine/graphics/ruv2d/ImageDecoder.h"

// The sanitizer builds compile this file optimised and uninstrumented, as the system's
// other decoders (zlib, Mesa) are: it is third-party code, and decoding every picture of
// a pack instrumented was the tests' largest single cost (engine/CMakeLists.txt).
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

namespace ruv::graphics::stb {

bool info(const uint8_t* bytes, int32_t length, int* width, int* height, int* channels) {
    return stbi_info_from_memory(bytes, length, width, height, channels) != 0;
}

uint8_t* load(const uint8_t* bytes, int32_t length, int* width, int* height, int* channels) {
    return stbi_load_from_memory(bytes, length, width, height, channels, 0);
}

const char* failureReason() { return stbi_failure_reason(); }

void release(uint8_t* pixels) { stbi_image_free(pixels); }

bool sanitized() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
    return __has_feature(address_sanitizer);
#else
    return false;
#endif
}

}  // namespace ruv::graphics::stb
