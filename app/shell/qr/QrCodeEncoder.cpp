#include "app/shell/qr/QrCodeEncoder.h"

#include "app/shell/Log.h"

#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace velmoria::shell {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::graphics::Color;
using ruv::graphics::Pixmap;
using ruv::graphics::Texture;

Ref<Texture> QrCodeEncoder::createQrCode(const String& text) {
    return createQrCode(text, DEFAULT_WIDTH, DEFAULT_HEIGHT, Color::WHITE, Color::BLACK);
}

Ref<Texture> QrCodeEncoder::createQrCode(const String& text, const Color& background, const Color& foreground) {
    return createQrCode(text, DEFAULT_WIDTH, DEFAULT_HEIGHT, background, foreground);
}

Ref<Texture> QrCodeEncoder::createQrCode(const String& text, int32_t width, int32_t height, const Color& background,
                                         const Color& foreground) {
    Ref<Pixmap> pixmap = createQrCodePixmap(text, width, height, background, foreground);
    if (!pixmap) return nullptr;
    auto texture = make<Texture>(pixmap);
    pixmap->dispose();
    return texture;
}

Ref<Pixmap> QrCodeEncoder::createQrCodePixmap(const String& text, int32_t width, int32_t height,
                                              const Color& background, const Color& foreground) {
    if (text.isEmpty()) throw ruv::ArgumentError(String(u"Found empty contents"));
    ZXing::BitMatrix matrix;
    try {
        // No hints: the library's defaults (level L, four modules of quiet zone).
        matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).encode(text.toUtf8(), width, height);
    } catch (const std::exception& e) {
        Log::err(String(u"QrCodeEncoder"), String(u"Cannot encode QR code!"),
                 std::make_exception_ptr(ruv::RuntimeError(String::fromUtf8(e.what()))));
        return nullptr;
    }
    auto pixmap = make<Pixmap>(width, height, Pixmap::Format::RGBA8888);
    pixmap->setColor(background);
    pixmap->fill();
    pixmap->setColor(foreground);
    for (int32_t x = 0; x < matrix.width() && x < width; x++)
        for (int32_t y = 0; y < matrix.height() && y < height; y++)
            if (matrix.get(x, y)) pixmap->drawPixel(x, y);
    return pixmap;
}

}  // namespace velmoria::shell
