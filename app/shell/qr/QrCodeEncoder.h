#pragma once
// Draws a text as a QR code (error correction L, a quiet zone of four modules, the code
// scaled by a whole factor and centred).

#include "engine/graphics/Color.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"

namespace velmoria::shell {

class QrCodeEncoder {
public:
    static constexpr int32_t DEFAULT_WIDTH = 256;
    static constexpr int32_t DEFAULT_HEIGHT = 256;
    static constexpr ruv::graphics::Color DEFAULT_BACKGROUND = ruv::graphics::Color::WHITE;
    static constexpr ruv::graphics::Color DEFAULT_FOREGROUND = ruv::graphics::Color::BLACK;

    // Main thread (GL). The caller owns the texture; none after the error line
    // "Cannot encode QR code!". An empty text raises ArgumentError.
    static ruv::Ref<ruv::graphics::Texture> createQrCode(const ruv::String& text);
    static ruv::Ref<ruv::graphics::Texture> createQrCode(const ruv::String& text, const ruv::graphics::Color& background,
                                                         const ruv::graphics::Color& foreground);
    static ruv::Ref<ruv::graphics::Texture> createQrCode(const ruv::String& text, int32_t width, int32_t height,
                                                         const ruv::graphics::Color& background,
                                                         const ruv::graphics::Color& foreground);
    // The same drawing as an RGBA8888 pixmap (any thread).
    static ruv::Ref<ruv::graphics::Pixmap> createQrCodePixmap(const ruv::String& text, int32_t width, int32_t height,
                                                              const ruv::graphics::Color& background,
                                                              const ruv::graphics::Color& foreground);
};

}  // namespace velmoria::shell
