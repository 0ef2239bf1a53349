#pragma once
// Clears the screen and reads the frame buffer back (through Ruv::gl, on the thread
// that owns the GL context). The forms with colours, pixmaps, textures and regions are
// defined in the 2D module (engine/g2d/ScreenUtilsCapture.cpp), which has those types.

#include "engine/utils/lang/Object.h"

#include <cstdint>
#include <vector>

namespace ruv::graphics {
class Color;
class Pixmap;
}  // namespace ruv::graphics

namespace ruv::g2d {
class TextureRegion;
}

namespace ruv::data {

class ScreenUtils {
public:
    static void clear(float r, float g, float b, float a, bool clearDepth = false);
    static void clear(const graphics::Color& color, bool clearDepth = false);
    // Four bytes per pixel (RGBA); with flipY the top row comes first, else GL's order
    // (the bottom row first).
    static std::vector<uint8_t> getFrameBufferPixels(int32_t x, int32_t y, int32_t w, int32_t h, bool flipY);
    // The whole back buffer.
    static std::vector<uint8_t> getFrameBufferPixels(bool flipY);
    // RGBA8888, rows as GL gives them (the bottom row first).
    static Ref<graphics::Pixmap> getFrameBufferPixmap(int32_t x, int32_t y, int32_t w, int32_t h);
    // A new texture padded to power-of-two sizes, and an upright region of the area on
    // it. The caller owns the texture and disposes it.
    static Ref<g2d::TextureRegion> getFrameBufferTexture(int32_t x, int32_t y, int32_t w, int32_t h);
    // The whole back buffer.
    static Ref<g2d::TextureRegion> getFrameBufferTexture();
};

}  // namespace ruv::data
