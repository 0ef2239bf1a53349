#pragma once
// ETC1 block codec: plain routines over byte memory, usable from any thread.
// Blocks are 4 x 4 texels in 8 bytes (high word, then low word, each big-endian),
// in rows of blocks from the top. Images are RGB888 (pixel size 3) or little-endian
// RGB565 (pixel size 2), rows width * pixelSize bytes apart without padding.

#include <cstdint>

namespace ruv::graphics::etc1 {

inline constexpr int32_t kPkmHeaderSize = 16;
inline constexpr int32_t kBlockSize = 8;

// Bytes of the blocks of a width x height image, padded up to whole blocks.
int32_t getCompressedDataSize(int32_t width, int32_t height);

// The 16-byte PKM header: "PKM 10", format 0, padded and real sizes (big-endian 16 bits).
void formatHeader(uint8_t* header, int32_t width, int32_t height);
int32_t getWidthPKM(const uint8_t* header);
int32_t getHeightPKM(const uint8_t* header);
bool isValidPKM(const uint8_t* header);

// One block from 16 RGB888 texels (row-major, 48 bytes); mask bit x + 4 * y marks the
// texels inside the image. Writes 8 bytes.
void encodeBlock(const uint8_t* rgb, uint32_t validMask, uint8_t* out);
// One block into 16 RGB888 texels (row-major, 48 bytes).
void decodeBlock(const uint8_t* in, uint8_t* rgb);

// pixelSize must be 2 or 3 (ArgumentError otherwise). out holds getCompressedDataSize bytes.
void encodeImage(const uint8_t* in, int32_t width, int32_t height, int32_t pixelSize, uint8_t* out);
// out holds width * height * pixelSize bytes.
void decodeImage(const uint8_t* in, uint8_t* out, int32_t width, int32_t height, int32_t pixelSize);

}  // namespace ruv::graphics::etc1
