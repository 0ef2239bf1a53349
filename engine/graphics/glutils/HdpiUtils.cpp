/*
 * Converts rectangles and coordinates between logical units and back-buffer pixels, using the
 * sizes Ruv::graphics reports at the moment of each call. The GL wrappers convert only in Logical
 * mode and only when the two sizes differ; otherwise the values pass through unchanged. The four
 * public conversions ignore the mode.
 */
#include "engine/graphics/glutils/HdpiUtils.h"

#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/lang/Numbers.h"

namespace ruv::graphics {

using backend::HdpiMode;
using backend::Ruv;

HdpiMode HdpiUtils::mode = HdpiMode::Logical;

void HdpiUtils::setMode(HdpiMode m) { mode = m; }
HdpiMode HdpiUtils::getMode() { return mode; }

namespace {

// The product wraps like a 32-bit integer; the quotient saturates (a zero size gives the
// integer limits, 0/0 gives 0).
int32_t scale(int32_t value, int32_t numerator, int32_t denominator) {
    // Multiplying before dividing keeps the fraction of the size ratio: logical x 100, with 750
    // pixels over 375 units, gives 75000 / 375 = 200.
    return num::f2i(static_cast<float>(num::wmul(value, numerator)) / static_cast<float>(denominator));
}

// A difference on one axis is enough, and both axes are then scaled, each by its own ratio.
bool sizesDiffer() {
    return Ruv::graphics->getWidth() != Ruv::graphics->getBackBufferWidth() ||
           Ruv::graphics->getHeight() != Ruv::graphics->getBackBufferHeight();
}

}  // namespace

void HdpiUtils::glScissor(int32_t x, int32_t y, int32_t width, int32_t height) {
    // Width and height are converted as lengths from zero, independently of x and y.
    if (mode == HdpiMode::Logical && sizesDiffer())
        Ruv::gl->glScissor(toBackBufferX(x), toBackBufferY(y), toBackBufferX(width), toBackBufferY(height));
    else
        Ruv::gl->glScissor(x, y, width, height);
}

void HdpiUtils::glViewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (mode == HdpiMode::Logical && sizesDiffer())
        Ruv::gl->glViewport(toBackBufferX(x), toBackBufferY(y), toBackBufferX(width), toBackBufferY(height));
    else
        Ruv::gl->glViewport(x, y, width, height);
}

int32_t HdpiUtils::toLogicalX(int32_t backBufferX) {
    return scale(backBufferX, Ruv::graphics->getWidth(), Ruv::graphics->getBackBufferWidth());
}
int32_t HdpiUtils::toLogicalY(int32_t backBufferY) {
    return scale(backBufferY, Ruv::graphics->getHeight(), Ruv::graphics->getBackBufferHeight());
}
int32_t HdpiUtils::toBackBufferX(int32_t logicalX) {
    return scale(logicalX, Ruv::graphics->getBackBufferWidth(), Ruv::graphics->getWidth());
}
int32_t HdpiUtils::toBackBufferY(int32_t logicalY) {
    return scale(logicalY, Ruv::graphics->getBackBufferHeight(), Ruv::graphics->getHeight());
}

}  // namespace ruv::graphics
