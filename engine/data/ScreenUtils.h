#pragma once
// Clears the screen and reads the frame buffer back (through Ruv::gl, on the thread
// that owns the GL context).

#include <cstdint>
#include <vector>

namespace ruv::data {

class ScreenUtils {
public:
    static void clear(float r, float g, float b, float a, bool clearDepth = false);
    // Four bytes per pixel (RGBA); with flipY the top row comes first, else GL's order
    // (the bottom row first).
    static std::vector<uint8_t> getFrameBufferPixels(int32_t x, int32_t y, int32_t w, int32_t h, bool flipY);
    // The whole back buffer.
    static std::vector<uint8_t> getFrameBufferPixels(bool flipY);
};

}  // namespace ruv::data
