// PNG output checked with independent decoders (stb_image for pixels, Python's zlib for
// chunk CRCs), and the CIM dump's exact bytes, round trips and damaged files.
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/PixmapIO.h"
#include "engine/utils/lang/Throwable.h"
#include "tests/support/AllocCounter.h"

#include <gtest/gtest.h>
// Debian's decoder, whole, as the reference reader of the written files.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using ruv::Ref;
using ruv::String;
using ruv::backend::FileHandle;
using ruv::graphics::Pixmap;
using ruv::graphics::PixmapIO;
using Format = ruv::graphics::Pixmap::Format;
using Bytes = std::vector<uint8_t>;

namespace {

namespace fs = std::filesystem;

// Process id and random number together keep test runs in parallel from sharing a directory. Files
// made through it live as long as the object.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() / ("velmoria_pixmap_io_" + std::to_string(::getpid()) + "_" +
                                            std::to_string(std::random_device{}()));
        fs::create_directories(path);
    }
    ~TempDir() {
        // With an error code remove_all reports trouble without throwing that error, which matters
        // in a destructor: an exception leaving it would end the process.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    FileHandle file(const std::string& name) const { return FileHandle(String::fromUtf8((path / name).string())); }
};

// A file that can't be opened reads as empty, so a failed write shows up in the caller's
// comparison or size check.
Bytes readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Binary mode keeps the bytes unchanged, and an existing file is replaced, not appended to.
void writeFile(const fs::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Gives direct access to the pixel memory: what the tests write through this pointer is what
// getPixel and the writers then see. Don't use it after the pixmap is disposed.
uint8_t* memoryOf(const Pixmap& pixmap) { return static_cast<uint8_t*>(pixmap.getPixels()->address()); }

// Random pixel bytes straight into the pixel memory: every byte pattern is a valid pixel.
Ref<Pixmap> randomPixmap(int width, int height, Format format, uint32_t seed) {
    auto pixmap = ruv::make<Pixmap>(width, height, format);
    // The standard fixes the output of mt19937, so a seed gives the same pixels on every platform
    // and a failure can be repeated. A pixmap with no pixels skips the loop.
    std::mt19937 rng(seed);
    uint8_t* memory = memoryOf(*pixmap);
    for (int i = 0, n = pixmap->getPixels()->capacity(); i < n; i++) memory[i] = static_cast<uint8_t>(rng());
    return pixmap;
}

// The writer is passed in, not created here, so that a test can send several images through one
// writer and check what it carries over.
Bytes pngBytes(PixmapIO::PNG& writer, const Pixmap& pixmap) {
    ruv::data::ByteArrayOutputStream out;
    writer.write(out, pixmap);
    return out.bytes();
}

// One PNG chunk as read from the file. The CRC is the stored value and isn't checked by chunksOf.
struct Chunk {
    std::string type;
    Bytes data;
    uint32_t crc;
};

// Each byte is widened before its shift, so a high first byte doesn't overflow a signed int: AE 42
// 60 82 gives 0xAE426082.
uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

std::vector<Chunk> chunksOf(const Bytes& png) {
    std::vector<Chunk> chunks;
    // Chunks begin after the 8-byte signature.
    size_t at = 8;
    // An empty chunk still takes 12 bytes: four each for length, type and CRC. A 13-byte IHDR
    // therefore takes 25, and the chunk after it starts at 8 + 25 = 33.
    while (at + 12 <= png.size()) {
        const uint32_t length = be32(&png[at]);
        Chunk c;
        c.type.assign(reinterpret_cast<const char*>(&png[at + 4]), 4);
        c.data.assign(png.begin() + static_cast<long>(at + 8), png.begin() + static_cast<long>(at + 8 + length));
        c.crc = be32(&png[at + 8 + length]);
        chunks.push_back(std::move(c));
        at += 12 + length;
    }
    // Leftover bytes too few for another chunk end the loop early and are caught here.
    EXPECT_EQ(at, png.size()) << "bytes after the last chunk";
    return chunks;
}

Bytes inflateAll(const Bytes& compressed, size_t expected) {
    // The 16 spare bytes let slightly oversized data through, so the caller's comparison shows the
    // surplus. With 5 bytes expected the buffer holds 21; more than that makes uncompress fail.
    Bytes out(expected + 16);
    uLongf length = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(out.data(), &length, compressed.data(), static_cast<uLong>(compressed.size())), Z_OK);
    out.resize(length);
    return out;
}

Bytes deflateAll(const Bytes& raw) {
    // compressBound is the worst case for this input size, so compress can't run out of room; the
    // vector is cut to the real length afterwards.
    uLongf length = compressBound(static_cast<uLong>(raw.size()));
    Bytes out(length);
    EXPECT_EQ(compress(out.data(), &length, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
    out.resize(length);
    return out;
}

// The RGBA bytes stb_image decodes from the PNG.
Bytes decodeWithStb(const Bytes& png, int expectWidth, int expectHeight) {
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA output whatever the file holds, while channels still reports the
    // file's own count. The check for 4 below thus proves that the file itself stores alpha.
    stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    EXPECT_NE(pixels, nullptr) << stbi_failure_reason();
    // EXPECT_NE doesn't stop the function, so the null pointer has to be handled; the empty result
    // then fails the caller's comparison too.
    if (pixels == nullptr) return {};
    EXPECT_EQ(w, expectWidth);
    EXPECT_EQ(h, expectHeight);
    EXPECT_EQ(channels, 4);
    Bytes out(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return out;
}

// The RGBA bytes the pixmap reports through getPixel, rows top to bottom or flipped.
Bytes expectedRgba(const Pixmap& pixmap, bool flipped) {
    Bytes out;
    const int h = pixmap.getHeight();
    for (int y = 0; y < h; y++) {
        // With four rows, flipped output takes them in the order 3, 2, 1, 0.
        const int row = flipped ? h - 1 - y : y;
        for (int x = 0; x < pixmap.getWidth(); x++) {
            const auto p = static_cast<uint32_t>(pixmap.getPixel(x, row));
            // getPixel packs red highest and alpha lowest, so 0x0F1E2D3C becomes the bytes 0F 1E
            // 2D 3C, the order stb_image delivers.
            out.insert(out.end(), {uint8_t(p >> 24), uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        }
    }
    return out;
}

TEST(PixmapIOPng, OnePixelFileLayout) {
    auto pixmap = ruv::make<Pixmap>(1, 1, Format::RGBA8888);
    const uint8_t red[4] = {255, 0, 0, 255};
    std::memcpy(memoryOf(*pixmap), red, 4);
    PixmapIO::PNG writer;
    const Bytes png = pngBytes(writer, *pixmap);

    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), Bytes(PixmapIO::PNG::SIGNATURE.begin(), PixmapIO::PNG::SIGNATURE.end()));
    const auto chunks = chunksOf(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    // Width and height as big-endian ints, then bit depth 8 and colour type 6 (RGBA), then zeros
    // for compression, filter and interlace method.
    EXPECT_EQ(chunks[0].data, (Bytes{0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0}));
    EXPECT_EQ(chunks[1].type, "IDAT");
    // The row is one filter byte and four pixel bytes. Filter 4 (Paeth) predicts from the
    // neighbours to the left and above; the first pixel has none, so its bytes appear unchanged.
    EXPECT_EQ(inflateAll(chunks[1].data, 5), (Bytes{4, 255, 0, 0, 255}));
    EXPECT_EQ(chunks[2].type, "IEND");
    EXPECT_TRUE(chunks[2].data.empty());
    // A chunk's CRC covers type and data. IEND has no data, so its CRC is the same in every PNG.
    EXPECT_EQ(chunks[2].crc, 0xAE426082u);
}

// Every format, odd sizes, random content: stb_image must decode exactly what
// getPixel reports (alpha as white with its alpha, luminance-alpha as grey).
TEST(PixmapIOPng, DecodesExactlyForEveryFormat) {
    const Format formats[] = {Format::Alpha,   Format::Intensity, Format::LuminanceAlpha, Format::RGB565,
                              Format::RGBA4444, Format::RGB888,   Format::RGBA8888};
    const int sizes[][2] = {{1, 1}, {2, 3}, {17, 5}, {64, 33}};
    uint32_t seed = 1;
    for (Format format : formats) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(Pixmap::formatName(format).toUtf8() + " " + std::to_string(size[0]) + "x" +
                         std::to_string(size[1]));
            // The seed moves on with each case, so the 28 pairs of format and size get the seeds 1
            // to 28, and the trace above names the pair that failed.
            auto pixmap = randomPixmap(size[0], size[1], format, seed++);
            PixmapIO::PNG writer;
            // The writer flips by default, so this is needed to match the unflipped expectation.
            writer.setFlipY(false);
            EXPECT_EQ(decodeWithStb(pngBytes(writer, *pixmap), size[0], size[1]), expectedRgba(*pixmap, false));
        }
    }
    // Spot checks of the widened formats against the values themselves.
    auto alpha = ruv::make<Pixmap>(1, 1, Format::Alpha);
    memoryOf(*alpha)[0] = 0x40;
    auto luminance = ruv::make<Pixmap>(1, 1, Format::LuminanceAlpha);
    // Luminance comes first in memory, alpha second. The decoded pixel repeats 0x30 for red, green
    // and blue and keeps 0x80 as alpha.
    memoryOf(*luminance)[0] = 0x30;
    memoryOf(*luminance)[1] = 0x80;
    // The default flip can stay on here, since an image of one row looks the same either way.
    PixmapIO::PNG writer;
    EXPECT_EQ(decodeWithStb(pngBytes(writer, *alpha), 1, 1), (Bytes{255, 255, 255, 0x40}));
    EXPECT_EQ(decodeWithStb(pngBytes(writer, *luminance), 1, 1), (Bytes{0x30, 0x30, 0x30, 0x80}));
}

TEST(PixmapIOPng, RowOrder) {
    TempDir dir;
    auto pixmap = randomPixmap(5, 4, Format::RGBA8888, 7);
    PixmapIO::PNG writer;  // flips by default
    EXPECT_EQ(decodeWithStb(pngBytes(writer, *pixmap), 5, 4), expectedRgba(*pixmap, true));

    const FileHandle file = dir.file("ordered.png");
    // The static call has the opposite default from the PNG object above: without further
    // arguments the rows stay top to bottom.
    PixmapIO::writePNG(file, *pixmap);
    EXPECT_EQ(decodeWithStb(readFile(dir.path / "ordered.png"), 5, 4), expectedRgba(*pixmap, false));
    // The last argument turns flipping on. The file from the previous call is replaced, so the
    // same path is read again.
    PixmapIO::writePNG(file, *pixmap, 9, true);
    EXPECT_EQ(decodeWithStb(readFile(dir.path / "ordered.png"), 5, 4), expectedRgba(*pixmap, true));
}

// The previous row and the deflater start fresh for every image.
TEST(PixmapIOPng, ReusedWriterMatchesFreshWriter) {
    auto wide = randomPixmap(40, 6, Format::RGBA8888, 11);
    auto narrow = randomPixmap(7, 9, Format::RGB565, 12);
    // Gives the reference bytes: a new writer for each image can't carry anything over from an
    // earlier one.
    auto fresh = [](const Pixmap& p) {
        PixmapIO::PNG writer;
        return pngBytes(writer, p);
    };
    PixmapIO::PNG reused;
    // The order makes the row width shrink, grow, stay equal and shrink again, so a previous row
    // left over from another image, or a buffer kept at the wrong width, would change the bytes.
    for (const Pixmap* p : {wide.get(), narrow.get(), wide.get(), wide.get(), narrow.get()}) {
        EXPECT_EQ(pngBytes(reused, *p), fresh(*p));
    }

    // Levels change the bytes but never the pixels.
    for (int level : {-1, 0, 1, 9}) {
        // -1 is zlib's default level and 0 stores without compressing. The level is changed on a
        // writer already in use and has to apply to its next image.
        reused.setCompression(level);
        EXPECT_EQ(decodeWithStb(pngBytes(reused, *wide), 40, 6), expectedRgba(*wide, true)) << level;
    }
    PixmapIO::PNG stored;
    stored.setCompression(0);
    // The reused writer still has level 9 from the last pass of the loop, so a stored file is
    // compared with half the size of a level 9 file.
    EXPECT_GT(pngBytes(stored, *wide).size(), pngBytes(reused, *wide).size() / 2);
    // 10 and -2 lie just outside the accepted levels, -1 to 9.
    EXPECT_THROW(reused.setCompression(10), ruv::ArgumentError);
    EXPECT_THROW(reused.setCompression(-2), ruv::ArgumentError);
}

// Discards its input and allocates nothing, so allocations counted during a write come from the
// writer. The using declaration keeps the base class's other write overloads visible, which the
// override would hide.
class NullStream : public ruv::data::OutputStream {
public:
    using OutputStream::write;
    void write(const uint8_t*, int32_t, int32_t len) override { count += len; }
    int64_t count = 0;
};

TEST(PixmapIOPng, SecondImageOfTheSameSizeAllocatesNothing) {
    auto pixmap = randomPixmap(32, 32, Format::RGBA8888, 3);
    auto other = randomPixmap(32, 32, Format::RGBA4444, 4);
    PixmapIO::PNG writer(1 << 16);
    NullStream sink;
    // One write per format first, so that buffers the writer creates on first use exist before
    // counting starts.
    writer.write(sink, *pixmap);
    writer.write(sink, *other);
    // Counting begins here. Both pixmaps and the sink were made earlier and therefore don't add to
    // the result.
    ruv::test::AllocScope scope;
    writer.write(sink, *pixmap);
    writer.write(sink, *other);
    EXPECT_EQ(scope.count(), 0);
}

TEST(PixmapIOPng, DisposedWriterRefuses) {
    auto pixmap = randomPixmap(2, 2, Format::RGBA8888, 5);
    PixmapIO::PNG writer;
    writer.dispose();
    // The second call checks that disposing twice does no harm.
    writer.dispose();
    NullStream sink;
    EXPECT_THROW(writer.write(sink, *pixmap), ruv::StateError);
}

TEST(PixmapIOPng, WriteErrors) {
    auto pixmap = randomPixmap(64, 64, Format::RGBA8888, 6);
    TempDir dir;
    // Opening fails: the file service's own error passes unchanged.
    fs::create_directories(dir.path / "folder.png");
    try {
        // A directory already stands at this path, so the file can't be opened for writing.
        PixmapIO::writePNG(dir.file("folder.png"), *pixmap);
        ADD_FAILURE() << "no error";
    } catch (const ruv::RuvRuntimeException& e) {
        // rfind with position 0 matches only at the very start, so this tests the beginning of the
        // message and leaves the rest open.
        EXPECT_EQ(e.getMessage().toUtf8().rfind("Cannot open a stream to a directory", 0), 0u) << e.what();
    }
    // Writing fails: wrapped with the file's name and the I/O error as cause.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // On Linux /dev/full can be opened, but writes to it fail as if the disk were full, so the
    // error arises while writing and not while opening.
    try {
        PixmapIO::writePNG(FileHandle(u"/dev/full"), *pixmap);
        ADD_FAILURE() << "no error";
    } catch (const ruv::RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage(), u"Error writing PNG: /dev/full");
        // The cause is an exception_ptr, whose type can be checked only by throwing it again.
        EXPECT_THROW(std::rethrow_exception(e.getCause()), ruv::IOException);
    }
}

// Python's zlib checks every chunk's CRC-32 and the filtered rows.
TEST(PixmapIOPng, ChunkCrcsMatchPythonZlib) {
    // Redirecting the output keeps the probe quiet; a missing interpreter or zlib module gives a
    // non-zero status and skips the test.
    if (std::system("python3 -c 'import zlib' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    TempDir dir;
    auto pixmap = randomPixmap(23, 11, Format::RGBA8888, 9);
    PixmapIO::writePNG(dir.file("check.png"), *pixmap, 9, false);
    // A failed assert ends Python with a non-zero status, which the last check of the test sees. A
    // row takes 1 + 23 * 4 = 93 bytes, so row y starts at y * 93 with its filter byte, and the 11
    // rows unpack to 1023 bytes.
    const std::string script = R"(
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == bytes([137, 80, 78, 71, 13, 10, 26, 10])
at, types = 8, []
while at < len(data):
    (length,) = struct.unpack(">I", data[at:at + 4])
    kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
    (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
    assert crc == zlib.crc32(kind + body), kind
    types.append(kind)
    if kind == b"IHDR":
        w, h, depth, ctype, comp, filt, inter = struct.unpack(">IIBBBBB", body)
        assert (w, h, depth, ctype, comp, filt, inter) == (23, 11, 8, 6, 0, 0, 0)
    if kind == b"IDAT":
        rows = zlib.decompress(body)
        assert len(rows) == 11 * (1 + 23 * 4)
        assert all(rows[y * 93] == 4 for y in range(11))
    at += 12 + length
assert types == [b"IHDR", b"IDAT", b"IEND"], types
)";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before Python opens it.
    std::ofstream(dir.path / "check.py") << script;
    const std::string cmd = "python3 " + (dir.path / "check.py").string() + " " + (dir.path / "check.png").string();
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

// --- CIM ---

TEST(PixmapIOCim, RoundTripEveryFormatWithExactBytes) {
    TempDir dir;
    const Format formats[] = {Format::Alpha,   Format::Intensity, Format::LuminanceAlpha, Format::RGB565,
                              Format::RGBA4444, Format::RGB888,   Format::RGBA8888};
    uint32_t seed = 100;
    for (Format format : formats) {
        // 150 x 70 x 4 bytes is more than one 32000-byte piece.
        for (const auto& size : {std::pair{1, 1}, std::pair{150, 70}, std::pair{0, 3}}) {
            SCOPED_TRACE(Pixmap::formatName(format).toUtf8() + " " + std::to_string(size.first) + "x" +
                         std::to_string(size.second));
            // The 0 x 3 size has no pixel bytes, so its dump consists of the header alone and must
            // still be read back.
            auto pixmap = randomPixmap(size.first, size.second, format, seed++);
            const int32_t byteCount = pixmap->getPixels()->capacity();
            // Copied before the dump is written, so the later comparisons use the original pixels
            // even if writing were to change the pixmap.
            const Bytes pixels(memoryOf(*pixmap), memoryOf(*pixmap) + byteCount);
            // The name is the same for every case, so each dump replaces the one before it,
            // including a longer one.
            const FileHandle file = dir.file("dump.cim");
            PixmapIO::writeCIM(file, *pixmap);

            // The file: one zlib stream of three big-endian ints and the pixel memory.
            const Bytes raw = readFile(dir.path / "dump.cim");
            // An assertion that stops the test, because the next line reads the first byte.
            ASSERT_GE(raw.size(), 2u);
            EXPECT_EQ(raw[0], 0x78);
            // The sizes used stay below 256, so the low byte of each int is enough: 150 is stored
            // as 0, 0, 0, 150.
            Bytes expected = {0, 0, 0, uint8_t(size.first), 0, 0, 0, uint8_t(size.second), 0, 0, 0,
                              uint8_t(Pixmap::toRuv2DPixmapFormat(format))};
            expected.insert(expected.end(), pixels.begin(), pixels.end());
            EXPECT_EQ(inflateAll(raw, expected.size()), expected);

            Ref<Pixmap> back = PixmapIO::readCIM(file);
            EXPECT_EQ(back->getWidth(), size.first);
            EXPECT_EQ(back->getHeight(), size.second);
            // An Intensity pixmap comes back as Alpha, so that distinction is lost in the dump;
            // the pixel bytes still have to match.
            EXPECT_EQ(back->getFormat(), format == Format::Intensity ? Format::Alpha : format);
            EXPECT_EQ(Bytes(memoryOf(*back), memoryOf(*back) + back->getPixels()->capacity()), pixels);
            // Neither reading nor writing may leave the pixel buffer's position or limit moved, or
            // later users of the buffer would see just part of the pixels.
            EXPECT_EQ(back->getPixels()->position(), 0);
            EXPECT_EQ(back->getPixels()->limit(), byteCount);
            EXPECT_EQ(pixmap->getPixels()->position(), 0);
            EXPECT_EQ(pixmap->getPixels()->limit(), byteCount);
            back->dispose();
        }
    }
}

// Builds the 12 bytes before the pixel data: width, height and format code, high byte first. 16384
// becomes 00 00 40 00. The cast to unsigned lets negative values through as their bit pattern, so
// -1 becomes FF FF FF FF.
Bytes cimHeader(int32_t width, int32_t height, int32_t code) {
    Bytes b(12);
    for (int i = 0; i < 4; i++) {
        b[i] = uint8_t(uint32_t(width) >> (24 - 8 * i));
        b[4 + i] = uint8_t(uint32_t(height) >> (24 - 8 * i));
        b[8 + i] = uint8_t(uint32_t(code) >> (24 - 8 * i));
    }
    return b;
}

TEST(PixmapIOCim, ExactDataIsReadIntoAPixmapOfTheHeadersSize) {
    TempDir dir;
    Bytes content = cimHeader(2, 2, 4);
    // Appends 15, 30, up to 240: 16 bytes, just what 2 x 2 pixels of four bytes need.
    for (int i = 1; i <= 16; i++) content.push_back(uint8_t(i * 15));
    writeFile(dir.path / "exact.cim", deflateAll(content));
    Ref<Pixmap> pixmap = PixmapIO::readCIM(dir.file("exact.cim"));
    ASSERT_EQ(pixmap->getFormat(), Format::RGBA8888);
    // The first four bytes are 15, 30, 45 and 60, or 0F 1E 2D 3C in hex.
    EXPECT_EQ(static_cast<uint32_t>(pixmap->getPixel(0, 0)), 0x0F1E2D3Cu);
    // The last pixel holds bytes 13 to 16: 195, 210, 225 and 240, or C3 D2 E1 F0.
    EXPECT_EQ(static_cast<uint32_t>(pixmap->getPixel(1, 1)), 0xC3D2E1F0u);
}

TEST(PixmapIOCim, DamagedFilesFailWithTheFileName) {
    TempDir dir;
    Bytes tooLong = cimHeader(2, 2, 4);
    // The header announces 16 bytes of pixels and 20 follow, so surplus data counts as damage too.
    tooLong.resize(12 + 20, 0x55);
    Bytes badFormat = cimHeader(2, 2, 7);
    // The amount of data fits a four-byte format, which leaves the format code 7 as the thing to
    // reject.
    badFormat.resize(12 + 16);
    Bytes negative = cimHeader(-1, 2, 4);
    const Bytes truncatedStream = [] {
        Bytes full = deflateAll(Bytes(cimHeader(8, 8, 4)));
        // Cuts the compressed bytes, so the zlib stream itself breaks off. The short header and
        // short pixel data below sit in complete streams that simply hold too little.
        full.resize(full.size() / 2);
        return full;
    }();
    // Six bytes end in the middle of the second header int.
    const Bytes shortHeader = deflateAll(Bytes{0, 0, 0, 2, 0, 0});
    // Short pixel data is truncated data: an error, not a half-blank pixmap.
    Bytes shortData = cimHeader(2, 2, 4);
    shortData.resize(12 + 8, 0x40);
    // A 16-byte header announcing a gigabyte, and one whose byte count overflows.
    const Bytes huge = cimHeader(16384, 16384, 4);
    // The product of both sides is just under 2^62; times four it is more than a signed 64-bit
    // integer can hold.
    const Bytes overflowing = cimHeader(0x7FFFFFFF, 0x7FFFFFFF, 4);
    const Bytes notZlib = {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'};
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"too_long.cim", deflateAll(tooLong)}, {"bad_format.cim", deflateAll(badFormat)},
        {"negative.cim", deflateAll(negative)}, {"truncated.cim", truncatedStream},
        {"short_header.cim", shortHeader},      {"not_zlib.cim", notZlib},
        {"short_data.cim", deflateAll(shortData)}, {"huge.cim", deflateAll(huge)},
        {"overflowing.cim", deflateAll(overflowing)},
        {"missing.cim", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The missing file is left unwritten, so that opening it fails. The name is made a
        // std::string because comparing two char pointers would compare addresses.
        if (std::string(c.name) != "missing.cim") writeFile(dir.path / c.name, c.file);
        const FileHandle file = dir.file(c.name);
        try {
            PixmapIO::readCIM(file);
            ADD_FAILURE() << "no error";
        } catch (const ruv::RuvRuntimeException& e) {
            // The damage differs but the message has the same form for each case; the cause tells
            // what went wrong.
            EXPECT_EQ(e.getMessage(), u"Couldn't read Pixmap from file '" + file.toString() + u"'");
            EXPECT_TRUE(e.getCause() != nullptr);
        }
    }
}

// A failure in the last compressed bytes is reported, not lost when the stream closes.
TEST(PixmapIOCim, WriteErrorsAreReported) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // One pixel gives 12 + 4 = 16 bytes before compression, so little output exists until the
    // stream is finished, where the error then has to surface.
    auto pixmap = randomPixmap(1, 1, Format::RGBA8888, 1);
    try {
        PixmapIO::writeCIM(FileHandle(u"/dev/full"), *pixmap);
        ADD_FAILURE() << "no error";
    } catch (const ruv::RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage(), u"Couldn't write Pixmap to file '/dev/full'");
    }
    auto disposed = randomPixmap(1, 1, Format::RGBA8888, 1);
    // The second case fails at the source: the target can be written, but the pixmap was disposed
    // before the call.
    disposed->dispose();
    TempDir dir;
    EXPECT_THROW(PixmapIO::writeCIM(dir.file("gone.cim"), *disposed), ruv::RuvRuntimeException);
}

}  // namespace
