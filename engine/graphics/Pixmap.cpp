/*
 * Wraps one Ruv2DPixmap, to which drawing, decoding and pixel access are passed on. A table
 * indexed by the Format ordinal translates between this class's formats, the wrapped pixmap's
 * codes and GL's constants. Drawing calls add the current colour, which is kept here, so
 * setColor() has to come before the shape it should affect. A pixmap starts from a blank size,
 * encoded bytes, a file, the frame buffer or an HTTP download. After dispose() the image must no
 * longer be used, and getPixels() throws.
 */
#include "engine/graphics/Pixmap.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Net.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/BufferUtils.h"
#include "engine/graphics/Color.h"
#include "engine/utils/lang/Class.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <iterator>
#include <memory>
#include <utility>

namespace ruv::graphics {

using backend::Buffer;
using backend::GL20;
using backend::Ruv;

namespace {

struct FormatRow {
    const char16_t* name;
    int32_t code;
    int32_t glFormat;
    int32_t glType;
};

// Rows must stay in the order of Format's ordinals, because rowOf() indexes by them. The code
// column has its own numbering: RGB565 sits at index 3 but carries code 5. Alpha and Intensity
// share code 1.
constexpr FormatRow formatRows[] = {
    {u"Alpha", 1, GL20::GL_ALPHA, GL20::GL_UNSIGNED_BYTE},
    {u"Intensity", 1, GL20::GL_ALPHA, GL20::GL_UNSIGNED_BYTE},
    {u"LuminanceAlpha", 2, GL20::GL_LUMINANCE_ALPHA, GL20::GL_UNSIGNED_BYTE},
    {u"RGB565", 5, GL20::GL_RGB, GL20::GL_UNSIGNED_SHORT_5_6_5},
    {u"RGBA4444", 6, GL20::GL_RGBA, GL20::GL_UNSIGNED_SHORT_4_4_4_4},
    {u"RGB888", 3, GL20::GL_RGB, GL20::GL_UNSIGNED_BYTE},
    {u"RGBA8888", 4, GL20::GL_RGBA, GL20::GL_UNSIGNED_BYTE},
};
constexpr int32_t formatCount = static_cast<int32_t>(std::size(formatRows));

// Returns null for a value cast from outside the enumeration, which lets formatName() fall back to
// a number while checkedRow() throws.
const FormatRow* rowOf(Pixmap::Format format) {
    const auto i = static_cast<int32_t>(format);
    return i >= 0 && i < formatCount ? &formatRows[i] : nullptr;
}

const FormatRow& checkedRow(Pixmap::Format format) {
    const FormatRow* row = rowOf(format);
    if (row == nullptr) throw RuvRuntimeException(String(u"Unknown Format: ") + Pixmap::formatName(format));
    return *row;
}

// Holds the caller's listener; hands the body to the main thread for decoding.
class DownloadListener : public backend::Net::HttpResponseListener {
public:
    explicit DownloadListener(Ref<Pixmap::DownloadPixmapResponseListener> listener) : listener_(std::move(listener)) {}

    void handleHttpResponse(backend::Net::HttpResponse& response) override {
        // The posted body can run after this method returns, so it holds its own references to the
        // bytes and the listener and touches neither the response nor this object. Sharing the
        // vector means that copying the lambda does not copy the picture.
        auto bytes = std::make_shared<std::vector<uint8_t>>(response.getResult());
        Ref<Pixmap::DownloadPixmapResponseListener> listener = listener_;
        Ruv::app->postRunnable(backend::Runnable::of([bytes, listener] {
            try {
                // A downloaded picture is outside input.
                Ref<Pixmap> pixmap = Pixmap::fromOutside(std::span<const uint8_t>(*bytes));
                listener->downloadComplete(pixmap);
            } catch (...) {
                listener->downloadFailed(std::current_exception());
            }
        }));
    }
    void failed(std::exception_ptr t) override { listener_->downloadFailed(std::move(t)); }
    // A cancelled request ends without a call to the listener.
    void cancelled() override {}

private:
    Ref<Pixmap::DownloadPixmapResponseListener> listener_;
};

}  // namespace

const std::vector<Pixmap::Format>& Pixmap::formatValues() {
    static const std::vector<Format> values{Format::Alpha,    Format::Intensity, Format::LuminanceAlpha,
                                            Format::RGB565,   Format::RGBA4444,  Format::RGB888,
                                            Format::RGBA8888};
    return values;
}

// A value without a row is given as its decimal ordinal, so checkedRow(static_cast<Format>(9))
// reports "Unknown Format: 9".
String Pixmap::formatName(Format format) {
    const FormatRow* row = rowOf(format);
    return row != nullptr ? String(row->name) : num::toString(static_cast<int32_t>(format));
}

Pixmap::Format Pixmap::formatValueOf(const String& name) {
    if (name.isNull()) throw NullPointerError(String(u"Name is null"));
    // The row index is cast straight to the enumerator, which again rests on the table's order:
    // "RGB888" matches at index 5, the ordinal of Format::RGB888.
    for (int32_t i = 0; i < formatCount; i++)
        if (name == String(formatRows[i].name)) return static_cast<Format>(i);
    throw ArgumentError(String(u"No enum constant ruv.graphics.Pixmap$Format.") + name);
}

int32_t Pixmap::toRuv2DPixmapFormat(Format format) { return checkedRow(format).code; }

// Not a full inverse of toRuv2DPixmapFormat(): Intensity goes out as 1 and comes back as Alpha,
// which is also what getFormat() then reports.
Pixmap::Format Pixmap::fromRuv2DPixmapFormat(int32_t format) {
    switch (format) {
        case 1: return Format::Alpha;
        case 2: return Format::LuminanceAlpha;
        case 3: return Format::RGB888;
        case 4: return Format::RGBA8888;
        case 5: return Format::RGB565;
        case 6: return Format::RGBA4444;
        default: throw RuvRuntimeException(String(u"Unknown Ruv2DPixmap Format: ") + num::toString(format));
    }
}

int32_t Pixmap::toGlFormat(Format format) { return checkedRow(format).glFormat; }
int32_t Pixmap::toGlType(Format format) { return checkedRow(format).glType; }

Pixmap::Pixmap(int32_t width, int32_t height, Format format)
    : pixmap(make<Ruv2DPixmap>(width, height, toRuv2DPixmapFormat(format))) {
    // Four arguments select the float overload. Both virtual calls run Pixmap's own versions,
    // since no subclass part exists during this constructor.
    setColor(0, 0, 0, 0);
    fill();
}

Pixmap::Pixmap(std::span<const uint8_t> encodedData, int32_t offset, int32_t len) {
    try {
        pixmap = make<Ruv2DPixmap>(encodedData, offset, len, 0);
    } catch (const IOException&) {
        throw RuvRuntimeException(String(u"Couldn't load pixmap from image data"), std::current_exception());
    }
}

Ref<Pixmap> Pixmap::fromOutside(std::span<const uint8_t> encodedData) {
    try {
        return make<Pixmap>(Ruv2DPixmap::newOutsidePixmap(encodedData));
    } catch (const IOException&) {
        throw RuvRuntimeException(String(u"Couldn't load pixmap from image data"), std::current_exception());
    }
}

Pixmap::Pixmap(const Buffer& encodedData, int32_t offset, int32_t len) {
    if (!encodedData.isDirect())
        throw RuvRuntimeException(String(u"Couldn't load pixmap from non-direct ByteBuffer"));
    try {
        pixmap = make<Ruv2DPixmap>(encodedData, offset, len, 0);
    } catch (const IOException&) {
        throw RuvRuntimeException(String(u"Couldn't load pixmap from image data"), std::current_exception());
    }
}

Pixmap::Pixmap(const Buffer& encodedData) : Pixmap(encodedData, encodedData.position(), encodedData.remaining()) {}

Pixmap::Pixmap(const backend::FileHandle& file) {
    try {
        const std::vector<uint8_t> bytes = file.readBytes();
        // The length is narrowed to int32_t on the next line, so larger files are refused first;
        // the catch below makes this exception the cause of "Couldn't load file".
        if (bytes.size() > static_cast<size_t>(INT32_MAX)) throw IOException(String(u"file too large"));
        pixmap = make<Ruv2DPixmap>(std::span<const uint8_t>(bytes), 0, static_cast<int32_t>(bytes.size()), 0);
    } catch (...) {
        throw RuvRuntimeException(String(u"Couldn't load file: ") + file.path(), std::current_exception());
    }
}

Pixmap::Pixmap(Ref<Ruv2DPixmap> pixmap) : pixmap(std::move(pixmap)) {
    // The parameter hides the member and is empty after the move, so the test has to go through
    // this->.
    if (!this->pixmap) throw NullPointerError(String(u"pixmap"));
}

Ref<Pixmap> Pixmap::createFromFrameBuffer(int32_t x, int32_t y, int32_t w, int32_t h) {
    // Makes glReadPixels write rows without padding, w * 4 bytes each. The setting stays in the GL
    // context after the return.
    Ruv::gl->glPixelStorei(GL20::GL_PACK_ALIGNMENT, 1);
    auto pixmap = make<Pixmap>(w, h, Format::RGBA8888);
    // GL's rows arrive bottom-up and stay so.
    Ruv::gl->glReadPixels(x, y, w, h, GL20::GL_RGBA, GL20::GL_UNSIGNED_BYTE, pixmap->getPixels().get());
    return pixmap;
}

void Pixmap::downloadFromUrl(const String& url, const Ref<DownloadPixmapResponseListener>& listener) {
    auto request = make<backend::Net::HttpRequest>(String(u"GET"));
    request->setUrl(url);
    Ruv::net->sendHttpRequest(request, make<DownloadListener>(listener));
}

// The mode is stored here for getBlending() and again as 0 or 1 in the wrapped pixmap, which does
// the drawing. Changing it through getRuv2DPixmap() would leave the two out of step.
void Pixmap::setBlending(Blending value) {
    blending = value;
    pixmap->setBlend(value == Blending::None ? 0 : 1);
}

void Pixmap::setFilter(Filter value) {
    filter = value;
    pixmap->setScale(value == Filter::NearestNeighbour ? 0 : 1);
}

// Taken as packed RGBA8888 with red in the top byte, so 0xff0000ff is opaque red; the float
// overload builds the same form.
void Pixmap::setColor(int32_t value) { color = value; }
void Pixmap::setColor(float r, float g, float b, float a) { color = Color::rgba8888(r, g, b, a); }
void Pixmap::setColor(const Color& value) { color = Color::rgba8888(value.r, value.g, value.b, value.a); }

void Pixmap::fill() { pixmap->clear(color); }
void Pixmap::drawLine(int32_t x, int32_t y, int32_t x2, int32_t y2) { pixmap->drawLine(x, y, x2, y2, color); }
void Pixmap::drawRectangle(int32_t x, int32_t y, int32_t width, int32_t height) {
    pixmap->drawRect(x, y, width, height, color);
}

void Pixmap::drawPixmap(const Pixmap& source, int32_t x, int32_t y) {
    drawPixmap(source, x, y, 0, 0, source.getWidth(), source.getHeight());
}

// The destination comes first here but the source comes first in the wrapped call, so the pairs
// change places. One width and height serve both sides, which gives an unscaled copy.
void Pixmap::drawPixmap(const Pixmap& source, int32_t x, int32_t y, int32_t srcx, int32_t srcy, int32_t srcWidth,
                        int32_t srcHeight) {
    pixmap->drawPixmap(*source.pixmap, srcx, srcy, x, y, srcWidth, srcHeight);
}

// Here the source comes first. With separate sizes, a 10 by 10 area can be drawn at 20 by 20,
// using the scaling that setFilter() chose.
void Pixmap::drawPixmap(const Pixmap& source, int32_t srcx, int32_t srcy, int32_t srcWidth, int32_t srcHeight,
                        int32_t dstx, int32_t dsty, int32_t dstWidth, int32_t dstHeight) {
    pixmap->drawPixmap(*source.pixmap, srcx, srcy, srcWidth, srcHeight, dstx, dsty, dstWidth, dstHeight);
}

void Pixmap::fillRectangle(int32_t x, int32_t y, int32_t width, int32_t height) {
    pixmap->fillRect(x, y, width, height, color);
}
void Pixmap::drawCircle(int32_t x, int32_t y, int32_t radius) { pixmap->drawCircle(x, y, radius, color); }
void Pixmap::fillCircle(int32_t x, int32_t y, int32_t radius) { pixmap->fillCircle(x, y, radius, color); }
void Pixmap::fillTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3) {
    pixmap->fillTriangle(x1, y1, x2, y2, x3, y3, color);
}

int32_t Pixmap::getPixel(int32_t x, int32_t y) const { return pixmap->getPixel(x, y); }
int32_t Pixmap::getWidth() const { return pixmap->getWidth(); }
int32_t Pixmap::getHeight() const { return pixmap->getHeight(); }

void Pixmap::dispose() {
    if (disposed) throw RuvRuntimeException(String(u"Pixmap already disposed!"));
    pixmap->dispose();
    // Set after the wrapped dispose() returns, so if that throws, the pixmap does not count as
    // disposed.
    disposed = true;
}

void Pixmap::drawPixel(int32_t x, int32_t y) { pixmap->setPixel(x, y, color); }
void Pixmap::drawPixel(int32_t x, int32_t y, int32_t value) { pixmap->setPixel(x, y, value); }

int32_t Pixmap::getGLFormat() const { return pixmap->getGLFormat(); }
int32_t Pixmap::getGLInternalFormat() const { return pixmap->getGLInternalFormat(); }
int32_t Pixmap::getGLType() const { return pixmap->getGLType(); }

const Ref<Buffer>& Pixmap::getPixels() const {
    if (disposed) throw RuvRuntimeException(String(u"Pixmap already disposed"));
    return pixmap->getPixels();
}

void Pixmap::setPixels(const Buffer& pixels) {
    Buffer& target = *getPixels();
    // The amount copied comes from the target's limit, so pixels has to hold at least that much.
    data::BufferUtils::copy(pixels, target, target.limit());
}

Pixmap::Format Pixmap::getFormat() const { return fromRuv2DPixmapFormat(pixmap->getFormat()); }

}  // namespace ruv::graphics
