/*
 * Formats display modes and buffer formats as text and derives the density from the horizontal
 * pixels per inch.
 */
#include "engine/backend_ios/core/Graphics.h"

#include "engine/utils/lang/Numbers.h"

#include <limits>

namespace ruv::backend {

String Graphics::DisplayMode::toString() const {
    return num::toString(width) + u"x" + num::toString(height) + u", bpp: " + num::toString(bitsPerPixel) +
           u", hz: " + num::toString(refreshRate);
}

String Graphics::BufferFormat::toString() const {
    return u"r: " + num::toString(r) + u", g: " + num::toString(g) + u", b: " + num::toString(b) + u", a: " +
           num::toString(a) + u", depth: " + num::toString(depth) + u", stencil: " + num::toString(stencil) +
           u", num samples: " + num::toString(samples) + u", coverage sampling: " + num::toString(coverageSampling);
}

float AbstractGraphics::getDensity() {
    float ppiX = getPpiX();
    // NaN fails the first comparison and infinity the second, so both fall to 1. A display of 320
    // pixels per inch gives 2, one of 240 gives 1.5.
    return (ppiX > 0 && ppiX <= std::numeric_limits<float>::max()) ? ppiX / 160.0f : 1.0f;
}

}  // namespace ruv::backend
