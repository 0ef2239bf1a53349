#pragma once
// Pictures that come from outside the pack (downloaded or synchronised profile photos,
// camera pictures) are decoded with libjpeg-turbo and libpng, the system's libraries
// made and fuzzed for untrusted files; the pack's own pictures keep the built-in
// decoder (ImageDecoder.h). JPEG and PNG only, sides up to kMaxImageSide, checked
// from the header before any pixel memory is taken.

#include "engine/graphics/ruv2d/ImageDecoder.h"

namespace ruv::graphics {

// Reads only the header (sides and the channels a decode gives); false for another
// kind, a broken header or sides beyond kMaxImageSide.
bool outsideImageInfo(const uint8_t* bytes, int32_t length, ImageInfo& info);
// JPEG gives grey (1) or RGB (3) channels, PNG grey and alpha (2) or RGBA (4). The
// pixels free with releaseImage.
DecodedImage decodeOutsideImage(const uint8_t* bytes, int32_t length);

}  // namespace ruv::graphics
