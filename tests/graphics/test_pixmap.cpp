// Pixmap and Ruv2DPixmap: the format tables, construction (size, bytes, buffers,
// files, streams, requested-format conversion), colour, blending and filter settings,
// drawing forwarded to the pixel library, pixel memory, disposal, and frame-buffer
// captures against real pixels.
#include "engine/graphics/Pixmap.h"

#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/data/BufferUtils.h"
#include "engine/graphics/Color.h"
#include "engine/graphics/ruv2d/Ruv2D.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/GLErrorCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace test_pixmap {

using namespace ruv;
using namespace ruv::graphics;
using backend::Buffer;
using Format = Pixmap::Format;

namespace {

// Uses the directory in the environment variable, or the working directory when it is unset. The
// result ends in a slash, so a bare file name can be appended.
std::string dataDir() {
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    return std::string(root ? root : ".") + "/tests/data/graphics/pixmap/";
}

// A file that cannot be opened gives an empty vector, not an error. The decoding test therefore
// asserts that its PNG has bytes before using it.
std::vector<uint8_t> readFile(const std::string& name) {
    std::ifstream in(dataDir() + name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Red lands in the top byte and alpha in the lowest, so rgba(255, 0, 0, 128) is 0xFF000080.
// Nothing is masked: an argument above 255 would spill into the neighbouring channel.
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r << 24 | g << 16 | b << 8 | a; }
// The pixmap calls take colours as signed integers. The bit pattern is kept, and results are cast
// back to unsigned before they are compared with hexadecimal values.
int32_t c(uint32_t v) { return static_cast<int32_t>(v); }

// Runs fn, expecting a RuvRuntimeException with that message; returns its cause.
template <class Fn>
std::exception_ptr expectRuntime(Fn fn, const char16_t* message) {
    // An exception of another type is not caught here and fails the test by leaving it. A null
    // result means either that nothing was thrown, already recorded as a failure, or that the
    // exception carried no cause.
    try {
        fn();
        ADD_FAILURE() << "no exception";
    } catch (const RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage(), String(message));
        return e.getCause();
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Tables

TEST(PixmapFormat, Tables) {
    // Rows follow the order of the enum, because the loop compares each row's index with the
    // ordinal. Alpha and Intensity share code 1, so the mapping to library codes cannot be fully
    // reversed.
    struct Row {
        Format format;
        const char16_t* name;
        int32_t code, glFormat, glType;
    } rows[] = {
        {Format::Alpha, u"Alpha", 1, 6406, 5121},          {Format::Intensity, u"Intensity", 1, 6406, 5121},
        {Format::LuminanceAlpha, u"LuminanceAlpha", 2, 6410, 5121}, {Format::RGB565, u"RGB565", 5, 6407, 33635},
        {Format::RGBA4444, u"RGBA4444", 6, 6408, 32819},    {Format::RGB888, u"RGB888", 3, 6407, 5121},
        {Format::RGBA8888, u"RGBA8888", 4, 6408, 5121},
    };
    ASSERT_EQ(Pixmap::formatValues().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); i++) {
        const Row& r = rows[i];
        EXPECT_EQ(Pixmap::formatValues()[i], r.format);
        EXPECT_EQ(static_cast<size_t>(r.format), i);  // ordinals
        EXPECT_EQ(Pixmap::formatName(r.format), String(r.name));
        EXPECT_EQ(Pixmap::formatValueOf(String(r.name)), r.format);
        EXPECT_EQ(Pixmap::toRuv2DPixmapFormat(r.format), r.code);
        EXPECT_EQ(Pixmap::toGlFormat(r.format), r.glFormat);
        EXPECT_EQ(Pixmap::toGlType(r.format), r.glType);
        EXPECT_EQ(Ruv2DPixmap::toGlFormat(r.code), r.glFormat);
        EXPECT_EQ(Ruv2DPixmap::toGlType(r.code), r.glType);
    }
    // Indexed by code minus one, which is not the enum order: code 5 is RGB565 and code 6
    // RGBA4444. Intensity is absent because code 1 comes back as Alpha.
    const Format back[] = {Format::Alpha, Format::LuminanceAlpha, Format::RGB888,
                           Format::RGBA8888, Format::RGB565, Format::RGBA4444};
    for (int32_t code = 1; code <= 6; code++) EXPECT_EQ(Pixmap::fromRuv2DPixmapFormat(code), back[code - 1]);
    const char16_t* names[] = {u"unknown", u"alpha", u"luminance alpha", u"rgb888", u"rgba8888", u"rgb565", u"rgba4444", u"unknown"};
    // The loop runs one step past each end of the valid codes 1 to 6. Naming a bad code yields
    // "unknown" instead of throwing, which lets error messages be built for any code.
    for (int32_t code = 0; code <= 7; code++) EXPECT_EQ(Ruv2DPixmap::getFormatString(code), String(names[code]));
}

TEST(PixmapFormat, Errors) {
    expectRuntime([] { Pixmap::fromRuv2DPixmapFormat(7); }, u"Unknown Ruv2DPixmap Format: 7");
    expectRuntime([] { Pixmap::fromRuv2DPixmapFormat(0); }, u"Unknown Ruv2DPixmap Format: 0");
    expectRuntime([] { Ruv2DPixmap::toGlFormat(0); }, u"unknown format: 0");
    expectRuntime([] { Ruv2DPixmap::toGlType(9); }, u"unknown format: 9");
    // The seven formats have ordinals 0 to 6, so 7 is the first value outside the enum.
    expectRuntime([] { Pixmap::toRuv2DPixmapFormat(static_cast<Format>(7)); }, u"Unknown Format: 7");
    // Names must match in case: "RGBA8888" is accepted in the table test, and its lower-case form
    // is refused. A default-constructed String raises a different error from an unknown name.
    EXPECT_THROW(Pixmap::formatValueOf(String(u"rgba8888")), ArgumentError);
    EXPECT_THROW(Pixmap::formatValueOf(String()), NullPointerError);
}

// ---------------------------------------------------------------------------------
// Construction

TEST(PixmapCreate, NewPixmapsHoldTransparentBlackInTheirFormat) {
    // The pixel column is what getPixel reports after widening to RGBA, not the stored bytes.
    // Alpha-only memory reads as white with alpha 0, and formats without alpha read as opaque
    // black. Intensity is reported as Alpha because both are stored under the same code.
    struct Case {
        Format format;
        Format reported;
        uint32_t pixel;
        int32_t glFormat, bytesPerPixel;
    } cases[] = {
        {Format::Alpha, Format::Alpha, 0xFFFFFF00, 6406, 1},
        {Format::Intensity, Format::Alpha, 0xFFFFFF00, 6406, 1},
        {Format::LuminanceAlpha, Format::LuminanceAlpha, 0, 6410, 2},
        {Format::RGB565, Format::RGB565, 0x000000FF, 6407, 2},
        {Format::RGBA4444, Format::RGBA4444, 0, 6408, 2},
        {Format::RGB888, Format::RGB888, 0x000000FF, 6407, 3},
        {Format::RGBA8888, Format::RGBA8888, 0, 6408, 4},
    };
    for (const Case& k : cases) {
        auto p = make<Pixmap>(4, 3, k.format);
        EXPECT_EQ(p->getFormat(), k.reported);
        EXPECT_EQ(p->getGLFormat(), k.glFormat);
        EXPECT_EQ(p->getGLInternalFormat(), k.glFormat);
        EXPECT_EQ(p->getGLType(), Pixmap::toGlType(k.format));
        EXPECT_EQ(p->getColor(), 0);
        EXPECT_EQ(p->getWidth(), 4);
        EXPECT_EQ(p->getHeight(), 3);
        EXPECT_EQ(p->getBlending(), Pixmap::Blending::SourceOver);
        EXPECT_EQ(p->getFilter(), Pixmap::Filter::BiLinear);
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 4; x++) ASSERT_EQ(static_cast<uint32_t>(p->getPixel(x, y)), k.pixel);
        const Ref<Buffer>& pixels = p->getPixels();
        EXPECT_EQ(pixels->kind(), Buffer::Kind::Byte);
        EXPECT_EQ(pixels->position(), 0);
        // Rows have no padding, so the capacity is exactly the pixel count times the pixel size:
        // 36 bytes for RGB888 at 4 by 3.
        EXPECT_EQ(pixels->capacity(), 4 * 3 * k.bytesPerPixel);
        EXPECT_EQ(pixels->limit(), pixels->capacity());
        p->dispose();
    }
}

TEST(PixmapCreate, RefusedSizesRaiseTheAllocationError) {
    expectRuntime([] { make<Pixmap>(-1, 4, Format::RGBA8888); }, u"Unable to allocate memory for pixmap: -1x4, rgba8888");
    // Each side fits in 32 bits but the product does not: 70000 * 70000 is 4,900,000,000 bytes
    // even at one byte per pixel. The size must be refused, not wrapped to a small allocation.
    expectRuntime([] { make<Pixmap>(70000, 70000, Format::Alpha); },
                  u"Unable to allocate memory for pixmap: 70000x70000, alpha");
    // The code 9 has no name, so the message falls back to "unknown" and still reports both sizes.
    expectRuntime([] { make<Ruv2DPixmap>(-2, -3, 9); }, u"Unable to allocate memory for pixmap: -2x-3, unknown");
    EXPECT_THROW(Ruv2DPixmap::newPixmap(-1, 1, 4), RuvRuntimeException);  // allocation errors pass on
    EXPECT_TRUE(Ruv2DPixmap::newPixmap(2, 2, 4));
}

TEST(PixmapCreate, DecodesBytesBuffersFilesAndStreams) {
    const std::vector<uint8_t> png = readFile("rgba.png");
    const std::vector<uint8_t> raw = readFile("rgba.raw");
    ASSERT_FALSE(png.empty());
    // Every source of the same PNG must give the pixel bytes stored in rgba.raw. A failed ASSERT
    // leaves only this lambda, so the remaining sources are still tried. The capacity is checked
    // before memcmp so that the comparison stays within both blocks.
    auto samePixels = [&](Pixmap& p) {
        ASSERT_EQ(p.getFormat(), Format::RGBA8888);
        ASSERT_EQ(p.getWidth(), 5);
        ASSERT_EQ(p.getHeight(), 3);
        const auto& pixels = p.getPixels();
        ASSERT_EQ(pixels->capacity(), static_cast<int32_t>(raw.size()));
        EXPECT_EQ(std::memcmp(pixels->address(), raw.data(), raw.size()), 0);
        EXPECT_EQ(p.getBlending(), Pixmap::Blending::SourceOver);
    };
    // Bytes at an offset inside a larger array.
    std::vector<uint8_t> padded(3, 0xAA);
    // The image now sits between three leading bytes and one trailing byte. Decoding works only if
    // the offset 3 and the length are both honoured, since byte 0 is not the start of a PNG.
    padded.insert(padded.end(), png.begin(), png.end());
    padded.push_back(0xBB);
    samePixels(*make<Pixmap>(std::span<const uint8_t>(padded), 3, static_cast<int32_t>(png.size())));

    // A direct buffer: explicit range, and position plus remaining bytes.
    auto buffer = data::BufferUtils::newByteBuffer(static_cast<int32_t>(padded.size()));
    std::memcpy(buffer->address(), padded.data(), padded.size());
    samePixels(*make<Pixmap>(*buffer, 3, static_cast<int32_t>(png.size())));
    // Position 3 and this limit leave exactly png.size() bytes remaining, the same range that was
    // passed explicitly above.
    buffer->position(3);
    buffer->limit(3 + static_cast<int32_t>(png.size()));
    samePixels(*make<Pixmap>(*buffer));

    // A file.
    backend::FileHandle file(String::fromUtf8(dataDir() + "rgba.png"));
    samePixels(*make<Pixmap>(file));

    // A stream, read in chunks, and a requested conversion: blending ends up off.
    data::ByteArrayInputStream in(png);
    auto converted = make<Ruv2DPixmap>(in, Ruv2DPixmap::RUV2D_FORMAT_RGB565);
    EXPECT_EQ(converted->getFormat(), 5);
    // Slot 3 of the native data holds the format and must agree with getFormat after the
    // conversion, not keep the format of the decoded image.
    EXPECT_EQ(converted->getNativeData()[3], 5);
    EXPECT_EQ(converted->getPixels()->capacity(), 5 * 3 * 2);
    auto asRgba = make<Pixmap>(std::span<const uint8_t>(png), 0, static_cast<int32_t>(png.size()));
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++) {
            // RGB565 keeps the top 5, 6 and 5 bits of red, green and blue, which the mask 0xF8FCF8
            // selects. A source pixel 0x12345678 is therefore expected as 0x103450FF. The same
            // mask is applied to the value read back, because widening may fill the low bits.
            const uint32_t v = static_cast<uint32_t>(asRgba->getPixel(x, y));
            // Opaque, low bits dropped: no blending with the uninitialised pixels.
            const uint32_t want = (v & 0xF8FCF800) | 0xFF;
            const uint32_t got = static_cast<uint32_t>(converted->getPixel(x, y));
            EXPECT_EQ(got & 0xF8FCF8FF, want) << x << "," << y;
        }
    auto pixmap = make<Pixmap>(converted);
    pixmap->setColor(c(rgba(0, 0, 0, 0)));
    pixmap->drawPixel(0, 0);  // a transparent write stores the colour: blending is off
    // RGB565 stores no alpha, so black written with alpha 0 reads back as opaque black. A blended
    // write would have left the image's own colour in place.
    EXPECT_EQ(static_cast<uint32_t>(pixmap->getPixel(0, 0)), 0x000000FFu);

    data::ByteArrayInputStream bad(std::string_view("not an image"));
    // Undecodable data gives an empty reference from newPixmap, where the constructors throw.
    // Allocation failures are the exception, as the size test shows.
    EXPECT_FALSE(Ruv2DPixmap::newPixmap(bad, 0));
}

TEST(PixmapCreate, AdoptsAnExistingRecord) {
    pixmap_record* record = pixmap_new(3, 2, Ruv2DPixmap::RUV2D_FORMAT_LUMINANCE_ALPHA);
    ASSERT_NE(record, nullptr);
    // The clear colour is given as RGBA and converted to the record's luminance and alpha bytes.
    pixmap_clear(record, 0xFFFFFF80);
    // No buffer is passed, so getPixels must present the record's own memory: 3 * 2 pixels of 2
    // bytes, 12 in all. The record belongs to the wrapper from here on and must not be freed
    // separately.
    auto adopted = make<Ruv2DPixmap>(nullptr, record);  // freed with it
    EXPECT_EQ(adopted->getWidth(), 3);
    EXPECT_EQ(adopted->getHeight(), 2);
    EXPECT_EQ(adopted->getFormatString(), String(u"luminance alpha"));
    EXPECT_EQ(adopted->getNativeData()[0], static_cast<int64_t>(reinterpret_cast<intptr_t>(record)));
    EXPECT_EQ(adopted->getPixels()->address(), record->pixels);
    EXPECT_EQ(adopted->getPixels()->capacity(), 12);
    auto pixmap = make<Pixmap>(adopted);
    EXPECT_EQ(pixmap->getFormat(), Format::LuminanceAlpha);
    // White comes back as 0xFE in each colour channel because the conversion to luminance loses
    // one step. Alpha is stored directly and stays 0x80.
    EXPECT_EQ(static_cast<uint32_t>(pixmap->getPixel(2, 1)), 0xFEFEFE80u);
}

TEST(PixmapCreate, DecodingErrors) {
    const std::vector<uint8_t> truncated = readFile("truncated.png");
    // The outer exception has a fixed message, and the decoder's reason travels in its cause. The
    // cause is rethrown below because an exception_ptr cannot be inspected directly.
    std::exception_ptr cause = expectRuntime(
        [&] { make<Pixmap>(std::span<const uint8_t>(truncated), 0, static_cast<int32_t>(truncated.size())); },
        u"Couldn't load pixmap from image data");
    ASSERT_TRUE(cause);
    try {
        std::rethrow_exception(cause);
    } catch (const IOException& e) {
        EXPECT_TRUE(e.getMessage().startsWith(u"Error loading pixmap: ")) << e.what();
        // The prefix is 22 characters long, so a longer message proves that a reason follows it.
        EXPECT_GT(e.getMessage().length(), 22);
    }

    // A buffer without direct memory is refused before any decoding.
    Buffer heap(Buffer::Kind::Byte, nullptr, 16);
    // The missing cause shows that the refusal came from the buffer check and not from a failed
    // decode.
    EXPECT_FALSE(expectRuntime([&] { make<Pixmap>(heap, 0, 16); }, u"Couldn't load pixmap from non-direct ByteBuffer"));
    expectRuntime([&] { make<Pixmap>(heap); }, u"Couldn't load pixmap from non-direct ByteBuffer");

    // Ranges outside the bytes never reach the decoder.
    const std::vector<uint8_t> png = readFile("rgba.png");
    const auto size = static_cast<int32_t>(png.size());
    // Offset 1 with the full size would end one byte past the array. The negative offset and the
    // size + 1 length test the other ways to leave the range.
    EXPECT_THROW(make<Pixmap>(std::span<const uint8_t>(png), 1, size), IndexError);
    EXPECT_THROW(make<Pixmap>(std::span<const uint8_t>(png), -1, 4), IndexError);
    auto buffer = data::BufferUtils::newByteBuffer(size);
    EXPECT_THROW(make<Pixmap>(*buffer, 0, size + 1), IndexError);

    // Files: missing, unreadable content; the path keeps forward slashes.
    backend::FileHandle missing(String::fromUtf8(dataDir() + "missing.png"));
    // The joined message is a temporary that lives until the end of this full expression, so the
    // pointer from data() stays valid for the whole call. A missing file must also supply a cause.
    EXPECT_TRUE(expectRuntime([&] { make<Pixmap>(missing); }, (u"Couldn't load file: " + missing.path()).data()));
    backend::FileHandle broken(String::fromUtf8(dataDir() + "truncated.png"));
    cause = expectRuntime([&] { make<Pixmap>(broken); }, (u"Couldn't load file: " + broken.path()).data());
    // The text from messageOf puts the exception's type name before its message, so this prefix is
    // longer than the one checked on the IOException itself.
    EXPECT_TRUE(messageOf(cause).startsWith(u"ruv.IOException: Error loading pixmap: ")) << messageOf(cause).toUtf8();
}

// ---------------------------------------------------------------------------------
// Settings and drawing

TEST(PixmapDrawing, ColourSetters) {
    auto p = make<Pixmap>(1, 1, Format::RGBA8888);
    p->setColor(1, 0, 0, 1);
    EXPECT_EQ(static_cast<uint32_t>(p->getColor()), 0xFF0000FFu);
    p->setColor(Color::WHITE);
    EXPECT_EQ(static_cast<uint32_t>(p->getColor()), 0xFFFFFFFFu);
    p->setColor(0.5f, 0.25f, 1, 0);
    // Float channels are scaled by 255 and truncated: 0.5 gives 127.5 and becomes 127, and 0.25
    // gives 63.75 and becomes 63.
    EXPECT_EQ(static_cast<uint32_t>(p->getColor()), rgba(127, 63, 255, 0));
    p->setColor(c(0x12345678));
    // Filling stores the colour as given, alpha included, even though blending is on by default.
    // The blending test relies on this to prepare a half-transparent source.
    p->fill();
    EXPECT_EQ(static_cast<uint32_t>(p->getPixel(0, 0)), 0x12345678u);
}

TEST(PixmapDrawing, BlendingSettingDecidesCopiesAndShapes) {
    auto src = make<Pixmap>(2, 2, Format::RGBA8888);
    src->setColor(c(rgba(255, 0, 0, 128)));
    src->fill();
    auto dst = make<Pixmap>(2, 2, Format::RGBA8888);
    dst->setColor(c(0xFFFFFFFF));
    dst->fill();
    dst->drawPixmap(*src, 0, 0);
    // Red at alpha 128 over opaque white keeps red at 255 and leaves 255 - 128 = 127 of the white
    // in green and blue. The destination stays opaque.
    EXPECT_EQ(static_cast<uint32_t>(dst->getPixel(1, 1)), rgba(255, 127, 127, 255));
    dst->setBlending(Pixmap::Blending::None);
    EXPECT_EQ(dst->getBlending(), Pixmap::Blending::None);
    dst->drawPixmap(*src, 1, 0);  // offset: only column 1 changes, overwritten
    EXPECT_EQ(static_cast<uint32_t>(dst->getPixel(1, 0)), rgba(255, 0, 0, 128));
    EXPECT_EQ(static_cast<uint32_t>(dst->getPixel(1, 1)), rgba(255, 0, 0, 128));
    // Column 0 still holds the blended result of the first copy, which shows that the shifted copy
    // did not touch it.
    EXPECT_EQ(static_cast<uint32_t>(dst->getPixel(0, 0)), rgba(255, 127, 127, 255));

    dst->setColor(c(rgba(0, 0, 255, 0)));
    // With blending off, shapes store alpha 0 as well, so column 0 turns into transparent blue
    // instead of staying as it was.
    dst->fillRectangle(0, 0, 1, 2);
    EXPECT_EQ(static_cast<uint32_t>(dst->getPixel(0, 1)), rgba(0, 0, 255, 0));
    dst->setBlending(Pixmap::Blending::SourceOver);
    dst->setColor(c(rgba(0, 255, 0, 255)));
    dst->drawPixel(0, 1);
    dst->drawPixel(1, 1, c(rgba(9, 9, 9, 0)));  // transparent: blended away
    EXPECT_EQ(static_cast<uint32_t>(dst->getPixel(0, 1)), rgba(0, 255, 0, 255));
    EXPECT_EQ(static_cast<uint32_t>(dst->getPixel(1, 1)), rgba(255, 0, 0, 128));
}

TEST(PixmapDrawing, FilterChangesOnlyScaledCopies) {
    auto src = make<Pixmap>(2, 1, Format::RGBA8888);
    src->drawPixel(0, 0, c(rgba(0, 0, 0, 255)));
    src->drawPixel(1, 0, c(rgba(200, 200, 200, 255)));
    auto copy = [&](Pixmap::Filter filter, int dw) {
        auto dst = make<Pixmap>(4, 1, Format::RGBA8888);
        // Blending is off so that the result holds the filtered source alone, with nothing mixed
        // in from the destination.
        dst->setBlending(Pixmap::Blending::None);
        dst->setFilter(filter);
        EXPECT_EQ(dst->getFilter(), filter);
        dst->drawPixmap(*src, 0, 0, 2, 1, 0, 0, dw, 1);
        std::vector<uint32_t> out;
        for (int x = 0; x < 4; x++) out.push_back(static_cast<uint32_t>(dst->getPixel(x, 0)));
        return out;
    };
    const uint32_t b = rgba(0, 0, 0, 255), w = rgba(200, 200, 200, 255);
    // A width of 2 equals the source width, so nothing is scaled and both filters must copy the
    // same pixels.
    EXPECT_EQ(copy(Pixmap::Filter::NearestNeighbour, 2), copy(Pixmap::Filter::BiLinear, 2));
    // At width 4 each source pixel covers two destination pixels: x * 2 / 4 gives source columns
    // 0, 0, 1, 1.
    EXPECT_EQ(copy(Pixmap::Filter::NearestNeighbour, 4), (std::vector<uint32_t>{b, b, w, w}));
    // The expected values step through the source by (2 - 1) / 4 of a pixel: positions 0, 0.25,
    // 0.5 and 0.75 between 0 and 200 give 0, 50, 100 and 150. The last column therefore does not
    // reach 200.
    EXPECT_EQ(copy(Pixmap::Filter::BiLinear, 4),
              (std::vector<uint32_t>{b, rgba(50, 50, 50, 255), rgba(100, 100, 100, 255), rgba(150, 150, 150, 255)}));
}

TEST(PixmapDrawing, ShapesForwardWithTheCurrentColour) {
    // Each shape through Pixmap equals the same routine on a record of its own.
    using Draw = std::function<void(Pixmap&)>;
    using Raw = std::function<void(Ruv2DPixmap&, int32_t)>;
    const int32_t colour = c(rgba(10, 200, 30, 255));
    // Each pair must use the same coordinates on both sides, or the comparison means nothing. The
    // filled rectangle starts at x = -1, so clipping at the left edge is compared too.
    const std::pair<Draw, Raw> shapes[] = {
        {[](Pixmap& p) { p.drawLine(1, 1, 7, 4); }, [](Ruv2DPixmap& r, int32_t k) { r.drawLine(1, 1, 7, 4, k); }},
        {[](Pixmap& p) { p.drawRectangle(1, 2, 5, 4); }, [](Ruv2DPixmap& r, int32_t k) { r.drawRect(1, 2, 5, 4, k); }},
        {[](Pixmap& p) { p.fillRectangle(-1, 2, 5, 4); }, [](Ruv2DPixmap& r, int32_t k) { r.fillRect(-1, 2, 5, 4, k); }},
        {[](Pixmap& p) { p.drawCircle(4, 4, 3); }, [](Ruv2DPixmap& r, int32_t k) { r.drawCircle(4, 4, 3, k); }},
        {[](Pixmap& p) { p.fillCircle(4, 4, 3); }, [](Ruv2DPixmap& r, int32_t k) { r.fillCircle(4, 4, 3, k); }},
        {[](Pixmap& p) { p.fillTriangle(0, 0, 7, 2, 3, 7); },
         [](Ruv2DPixmap& r, int32_t k) { r.fillTriangle(0, 0, 7, 2, 3, 7, k); }},
    };
    for (const auto& [draw, raw] : shapes) {
        auto p = make<Pixmap>(9, 9, Format::RGB888);
        p->setColor(colour);
        draw(*p);
        auto r = make<Ruv2DPixmap>(9, 9, 3);
        // A directly created Ruv2DPixmap has to be cleared before it is compared, because its
        // pixels are not set on creation. The Pixmap starts out black by itself.
        r->clear(0);
        raw(*r, colour);
        int lit = 0;
        for (int y = 0; y < 9; y++)
            for (int x = 0; x < 9; x++) {
                ASSERT_EQ(p->getPixel(x, y), r->getPixel(x, y)) << x << "," << y;
                lit += p->getPixel(x, y) == c(rgba(10, 200, 30, 255));
            }
        // Two blank images would also be equal, so some pixels must carry the colour exactly.
        // RGB888 stores all three channels in full, which makes an exact match possible.
        EXPECT_GT(lit, 3);
    }
}

// ---------------------------------------------------------------------------------
// Pixel memory and disposal

TEST(PixmapMemory, PixelsAreAViewAndSetPixelsWritesThrough) {
    auto p = make<Pixmap>(2, 2, Format::RGBA8888);
    // This reference is kept across setPixels, and its position and limit are checked again
    // afterwards.
    const Ref<Buffer>& view = p->getPixels();
    static_cast<uint8_t*>(view->address())[4] = 0xAB;  // pixel (1, 0), red
    EXPECT_EQ(static_cast<uint32_t>(p->getPixel(1, 0)) >> 24, 0xABu);

    auto source = data::BufferUtils::newByteBuffer(20);
    auto* bytes = static_cast<uint8_t*>(source->address());
    for (int i = 0; i < 20; i++) bytes[i] = static_cast<uint8_t>(i + 1);
    // The source holds the values 1 to 20, and copying starts at its position. The first pixel is
    // thus bytes 3 to 6, and the last one, 12 bytes further on, is 15 to 18, or 0x0F101112.
    source->position(2);
    p->setPixels(*source);
    EXPECT_EQ(static_cast<uint32_t>(p->getPixel(0, 0)), 0x03040506u);
    EXPECT_EQ(static_cast<uint32_t>(p->getPixel(1, 1)), 0x0F101112u);
    // The copy leaves the source's position alone, and the view is left covering all 16 bytes from
    // the start, ready for upload or reading.
    EXPECT_EQ(source->position(), 2);
    EXPECT_EQ(view->position(), 0);
    EXPECT_EQ(view->limit(), 16);

    // A source too short for the pixel memory is refused, not over-read.
    auto shortSource = data::BufferUtils::newByteBuffer(8);
    // Only 8 bytes remain where the 2 by 2 RGBA pixmap needs 16.
    EXPECT_ANY_THROW(p->setPixels(*shortSource));
}

TEST(PixmapMemory, DisposeOnceAndNoUseAfterwards) {
    auto p = make<Pixmap>(2, 2, Format::RGBA8888);
    EXPECT_FALSE(p->isDisposed());
    p->dispose();
    EXPECT_TRUE(p->isDisposed());
    // The second dispose and a late getPixels use messages that differ only in the exclamation
    // mark, and both are compared exactly.
    expectRuntime([&] { p->dispose(); }, u"Pixmap already disposed!");
    expectRuntime([&] { p->getPixels(); }, u"Pixmap already disposed");
    // Other calls never reach the freed record.
    EXPECT_THROW(p->fill(), StateError);
    EXPECT_THROW(p->getPixel(0, 0), StateError);
    auto other = make<Pixmap>(2, 2, Format::RGBA8888);
    // The disposed pixmap is the source here, so a live destination must check the other record as
    // well as its own.
    EXPECT_THROW(other->drawPixmap(*p, 0, 0), StateError);
    // The inner object refuses a second release too, so going around Pixmap cannot free the record
    // twice.
    EXPECT_THROW(p->getRuv2DPixmap()->dispose(), StateError);
    EXPECT_EQ(p->getWidth(), 2);  // plain fields stay readable
}

// ---------------------------------------------------------------------------------
// Frame buffer

namespace {

// Clears the frame blue and its lowest rows red, with a green column on the left.
class BandListener : public backend::ApplicationListener {
public:
    void create() override {}
    void resize(int32_t, int32_t) override {}
    void render() override {
        using backend::GL20;
        using backend::Ruv;
        GL20& gl = *Ruv::gl;
        // The first clear runs with the scissor test off and so covers the whole frame. Later
        // clears are limited to the scissor box and paint over earlier ones, so their order
        // decides the colours.
        gl.glClearColor(0, 0, 1, 1);
        gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
        gl.glEnable(GL20::GL_SCISSOR_TEST);
        // Covers rows 0 to 2. The width of 1000 only has to reach beyond the captured area.
        gl.glScissor(0, 0, 1000, 3);
        gl.glClearColor(1, 0, 0, 1);
        gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
        // Covers columns 0 and 1 over the captured height. Being cleared last, green replaces red
        // where the two bands cross.
        gl.glScissor(0, 0, 2, 1000);
        gl.glClearColor(0, 1, 0, 1);
        gl.glClear(GL20::GL_COLOR_BUFFER_BIT);
        // Left enabled, the scissor box would confine the next frame's blue clear to the green
        // column.
        gl.glDisable(GL20::GL_SCISSOR_TEST);
    }
    void pause() override {}
    void resume() override {}
    void dispose() override {}
};

}  // namespace

TEST(PixmapFrameBuffer, RowsArriveBottomUp) {
    backend::HeadlessHarness h(make<BandListener>());
    h.launch();
    test::GLErrorCheck::install();
    Ref<Pixmap> captured;
    std::vector<uint8_t> reference;
    // Both reads happen inside the same callback, so they see the same finished frame. The
    // callback fills locals by reference and runs during step, while they are still alive.
    h.onFrameDrawn([&] {
        captured = Pixmap::createFromFrameBuffer(1, 1, 6, 5);
        reference = h.readPixels(1, 1, 6, 5);
    });
    h.step();
    // An empty reference here means that the callback did not run or the capture returned nothing.
    ASSERT_TRUE(captured);
    EXPECT_EQ(captured->getFormat(), Format::RGBA8888);
    ASSERT_EQ(captured->getWidth(), 6);
    ASSERT_EQ(captured->getHeight(), 5);
    // The length of 120 bytes is settled first, because memcmp below uses it for both blocks.
    ASSERT_EQ(reference.size(), 6u * 5u * 4u);
    EXPECT_EQ(std::memcmp(captured->getPixels()->address(), reference.data(), reference.size()), 0);
    // Screen rows 1 and 2 are red: the pixmap's first two rows. Column 0 of the area
    // is screen column 1, green.
    const uint32_t red = 0xFF0000FF, green = 0x00FF00FF, blue = 0x0000FFFF;
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 6; x++) {
            // Green is tested first because its column crosses the red rows. Pixmap row 2 is
            // screen row 3, the first one above the red band, so a vertically flipped capture
            // would put red in rows 3 and 4 and fail.
            const uint32_t want = x == 0 ? green : y < 2 ? red : blue;
            EXPECT_EQ(static_cast<uint32_t>(captured->getPixel(x, y)), want) << x << "," << y;
        }
    captured->dispose();
}

}  // namespace test_pixmap
