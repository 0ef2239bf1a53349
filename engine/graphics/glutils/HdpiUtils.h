#pragma once
// Scissor and viewport in logical coordinates: when the logical size and the back
// buffer differ (a Retina screen reporting points), the rectangle is scaled to pixels.
// Render thread only; the mode is a plain static.

#include "engine/backend_ios/core/GLVersion.h"

#include <cstdint>

namespace ruv::graphics {

class HdpiUtils {
public:
    static void setMode(backend::HdpiMode mode);
    static backend::HdpiMode getMode();

    static void glScissor(int32_t x, int32_t y, int32_t width, int32_t height);
    static void glViewport(int32_t x, int32_t y, int32_t width, int32_t height);

    static int32_t toLogicalX(int32_t backBufferX);
    static int32_t toLogicalY(int32_t backBufferY);
    static int32_t toBackBufferX(int32_t logicalX);
    static int32_t toBackBufferY(int32_t logicalY);

private:
    static backend::HdpiMode mode;
};

}  // namespace ruv::graphics
