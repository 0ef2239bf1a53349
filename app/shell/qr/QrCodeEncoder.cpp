#include "app/shell/qr/QrCodeEncoder.h"

#include "app/shell/Log.h"

#include <algorithm>

#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace velmoria::shell {

namespace {
constexpr int QUIET_ZONE_MODULES = 4;
}  // namespace

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::graphics::Color;
using ruv::graphics::Pixmap;
using ruv::graphics::Texture;

Ref<Texture> QrCodeEncoder::createQrCode(const String& text) {
    return createQrCode(text, DEFAULT_WIDTH, DEFAULT_HEIGHT, DEFAULT_BACKGROUND, DEFAULT_FOREGROUND);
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
        // The modules alone, one bit each, at level L (the library's default): the
        // library's own scaling counts its margin in pixels, not in modules.
        matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(0).encode(text.toUtf8(), 0, 0);
    } catch (const std::exception& e) {
        Log::err(String(u"QrCodeEncoder"), String(u"Cannot encode QR code!"),
                 std::make_exception_ptr(ruv::RuntimeError(String::fromUtf8(e.what()))));
        return nullptr;
    }
    // Whole pixels per module, so that the code and a quiet zone of four modules on
    // every side fit; the code sits in the middle.
    const int32_t modules = std::max(matrix.width(), matrix.height());
    const int32_t scale =
        std::max<int32_t>(1, std::min(width, height) / std::max<int32_t>(1, modules + 2 * QUIET_ZONE_MODULES));
    const int32_t left = (width - matrix.width() * scale) / 2;
    const int32_t top = (height - matrix.height() * scale) / 2;
    auto pixmap = make<Pixmap>(width, height, Pixmap::Format::RGBA8888);
    pixmap->setColor(background);
    pixmap->fill();
    pixmap->setColor(foreground);
    for (int32_t y = 0; y < matrix.height(); y++)
        for (int32_t x = 0; x < matrix.width(); x++)
            if (matrix.get(x, y)) pixmap->fillRectangle(left + x * scale, top + y * scale, scale, scale);
    return pixmap;
}

}  // namespace velmoria::shell
