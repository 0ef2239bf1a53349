#pragma once
// Debian's stb_image, compiled in StbImage.cpp alone (PNG, JPEG and BMP only), behind
// four calls. Its names stay private to that file.

#include <cstdint>

namespace ruv::graphics::stb {

bool info(const uint8_t* bytes, int32_t length, int* width, int* height, int* channels);
// Pixels at the image's own channel count; null on failure (failureReason says why).
uint8_t* load(const uint8_t* bytes, int32_t length, int* width, int* height, int* channels);
const char* failureReason();
void release(uint8_t* pixels);
// Whether this copy of the decoder carries the address sanitizer: the sanitizer builds'
// own copy does not (for speed); the fuzz replay links a copy that does.
bool sanitized();

}  // namespace ruv::graphics::stb
