// ETC1 over pixmaps and buffers, the ".etc1" files, and ETC1 texture data uploaded
// into a real GL with and without its ETC1 support.
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/BufferUtils.h"
#include "engine/graphics/Cubemap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/glutils/ETC1.h"
#include "engine/graphics/glutils/ETC1TextureData.h"
#include "engine/graphics/ruv2d/etc1_codec.h"
#include "tests/graphics/test_etc1_gl_support.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <optional>
#include <random>
#include <vector>

namespace test_etc1 {

using namespace ruv;
using namespace ruv::graphics;
using backend::Buffer;
using backend::FileHandle;
using data::BufferUtils;
using test::compressedFile;
using test::runtimeMessage;
using Format = Pixmap::Format;

namespace {

// Writes raw bytes: the first byte of a pixel follows x, the second y, and the rest come from a
// generator with a fixed seed, so each run sees the same image. Values wrap at 256: x = 22 gives
// 264, stored as 8. RGB565 has two bytes per pixel, so there the seed has no effect. Formats other
// than RGB565 and RGB888 are taken as four bytes per pixel.
Ref<Pixmap> rgbPixmap(int32_t w, int32_t h, Format format = Format::RGB888, uint32_t seed = 5) {
    auto pixmap = make<Pixmap>(w, h, format);
    std::mt19937 rng(seed);
    auto* p = static_cast<uint8_t*>(pixmap->getPixels()->address());
    int32_t size = format == Format::RGB565 ? 2 : (format == Format::RGB888 ? 3 : 4);
    for (int32_t y = 0; y < h; y++)
        for (int32_t x = 0; x < w; x++)
            for (int32_t c = 0; c < size; c++) p[(y * w + x) * size + c] = uint8_t(c == 0 ? x * 12 : (c == 1 ? y * 9 : rng()));
    return pixmap;
}

// Copies from an absolute offset up to the capacity and ignores the buffer's position, which is 16
// for data with a PKM header.
std::vector<uint8_t> bytesOf(const Buffer& b, int32_t from = 0) {
    auto* p = static_cast<const uint8_t*>(b.address());
    return {p + from, p + b.capacity()};
}

// Calls the codec directly, so the tests compare the ETC1 class with a result that did not pass
// through it. A pixel size of 3 means RGB888 and 2 means RGB565.
std::vector<uint8_t> decoded(const uint8_t* blocks, int w, int h, int pixelSize) {
    std::vector<uint8_t> out(size_t(w) * h * pixelSize);
    etc1::decodeImage(blocks, out.data(), w, h, pixelSize);
    return out;
}

// Everything a file of blocks_8x8.etc1 holds after its header.
std::vector<uint8_t> fileBlocks() {
    // The bytes are copied out before dispose() releases the buffer. What remains after the header
    // is 32 bytes, four blocks.
    ETC1::ETC1Data data(*compressedFile("blocks_8x8.etc1"));
    auto blocks = bytesOf(*data.compressedData, ETC1::PKM_HEADER_SIZE);
    data.dispose();
    return blocks;
}

}  // namespace

TEST(Etc1, EncodesRgbPixmapsIntoRegisteredBuffers) {
    // Allocation is compared with this starting value, so buffers that were registered earlier do
    // not disturb the test.
    int32_t before = BufferUtils::getAllocatedBytesUnsafe();
    auto pixmap = rgbPixmap(64, 32);
    auto pkm = ETC1::encodeImagePKM(*pixmap);
    auto raw = ETC1::encodeImage(*pixmap);
    // 64x32 is 16 * 8 = 128 blocks of 8 bytes, 1024 for each encoding, plus one 16-byte header.
    // The pixmap was also made after the first reading, but its pixels do not appear in this sum.
    EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe() - before, 16 + 1024 + 1024);

    EXPECT_TRUE(pkm->hasPKMHeader());
    EXPECT_EQ(pkm->dataOffset, 16);
    // The position already stands behind the header, where the blocks begin.
    EXPECT_EQ(pkm->compressedData->position(), 16);
    EXPECT_EQ(pkm->toString(), u"valid pkm [64x32], compressed: 1024");
    EXPECT_FALSE(raw->hasPKMHeader());
    EXPECT_EQ(raw->compressedData->position(), 0);
    EXPECT_EQ(raw->toString(), u"raw [64x32], compressed: 1024");
    EXPECT_TRUE(BufferUtils::isUnsafeByteBuffer(pkm->compressedData.get()));

    std::vector<uint8_t> expected(1024);
    // The reference comes straight from the codec. Both forms must hold the same blocks and differ
    // just in the header.
    etc1::encodeImage(static_cast<const uint8_t*>(pixmap->getPixels()->address()), 64, 32, 3, expected.data());
    EXPECT_EQ(bytesOf(*raw->compressedData), expected);
    EXPECT_EQ(bytesOf(*pkm->compressedData, 16), expected);

    pkm->dispose();
    raw->dispose();
    raw->dispose();  // a second dispose does nothing
    // A second release of the raw buffer would push the counter below its starting value.
    EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe(), before);
    pixmap->dispose();

    for (Format format : {Format::RGBA8888, Format::Alpha, Format::RGBA4444}) {
        auto other = make<Pixmap>(4, 4, format);
        EXPECT_EQ(runtimeMessage([&] { ETC1::encodeImage(*other); }), "Can only handle RGB565 or RGB888 images");
        EXPECT_EQ(runtimeMessage([&] { ETC1::encodeImagePKM(*other); }), "Can only handle RGB565 or RGB888 images");
        other->dispose();
    }
    // A refused format must not leave a registered buffer behind.
    EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe(), before);
}

TEST(Etc1, DecodesIntoNewPixmapsWithTheHeadersSize) {
    auto pixmap = rgbPixmap(12, 8, Format::RGB565);
    auto pkm = ETC1::encodeImagePKM(*pixmap);
    // Points into the buffer of pkm, past its header, so it is valid until pkm is disposed below.
    const uint8_t* blocks = static_cast<const uint8_t*>(pkm->compressedData->address()) + 16;
    for (auto [format, size] : {std::pair{Format::RGB888, 3}, std::pair{Format::RGB565, 2}}) {
        auto out = ETC1::decodeImage(*pkm, format);
        EXPECT_EQ(out->getFormat(), format);
        EXPECT_EQ(out->getWidth(), 12);
        EXPECT_EQ(out->getHeight(), 8);
        // The whole pixel buffer is compared, so its size must match 12 * 8 * size as well.
        EXPECT_EQ(bytesOf(*out->getPixels()), decoded(blocks, 12, 8, size));
        out->dispose();
    }
    EXPECT_EQ(runtimeMessage([&] { ETC1::decodeImage(*pkm, Format::RGBA8888); }),
              "Can only handle RGB565 or RGB888 images");
    pkm->dispose();
    pixmap->dispose();

    // A raw image that claims more blocks than its buffer holds.
    auto shortData = make<ETC1::ETC1Data>(8, 8, BufferUtils::newUnsafeByteBuffer(8), 0);
    // 8x8 needs four blocks, 32 bytes, and the buffer has 8. The range must be refused before the
    // codec reads past the end.
    EXPECT_THROW(ETC1::decodeImage(*shortData, Format::RGB888), IndexError);
    shortData->dispose();
}

TEST(Etc1, BufferFormsWorkAtOffsetsAndCheckTheirRanges) {
    // Offset 4 plus the 16-byte header fills the buffer exactly, so any larger offset is out of
    // range.
    auto header = Buffer::allocate(Buffer::Kind::Byte, 20);
    ETC1::formatHeader(*header, 4, 5, 7);
    EXPECT_TRUE(ETC1::isValidPKM(*header, 4));
    // At offset 0 the check meets the four untouched bytes, not the start of the header.
    EXPECT_FALSE(ETC1::isValidPKM(*header, 0));
    // The header gives back the real size 5x7, not the 8x8 that the blocks cover.
    EXPECT_EQ(ETC1::getWidthPKM(*header, 4), 5);
    EXPECT_EQ(ETC1::getHeightPKM(*header, 4), 7);
    // 5 + 16 = 21, one byte more than the buffer has.
    EXPECT_THROW(ETC1::formatHeader(*header, 5, 5, 7), IndexError);
    EXPECT_THROW(ETC1::isValidPKM(*header, -1), IndexError);

    // Two bytes of offset and 5 * 7 * 3 = 105 bytes of pixels.
    auto image = Buffer::allocate(Buffer::Kind::Byte, 2 + 5 * 7 * 3);
    auto blocks = ETC1::encodeImagePKM(*image, 2, 5, 7, 3);
    // 5x7 is rounded up to 8x8 for the blocks: four of them, 32 bytes, so the capacity is 48.
    EXPECT_EQ(blocks->capacity(), 16 + ETC1::getCompressedDataSize(5, 7));
    // Unlike the pixmap forms, this one returns an ordinary buffer that is not registered and
    // needs no dispose.
    EXPECT_FALSE(BufferUtils::isUnsafeByteBuffer(blocks.get()));
    // 3 + 105 = 108 runs one byte past the 107 of the buffer.
    EXPECT_THROW(ETC1::encodeImage(*image, 3, 5, 7, 3), IndexError);
    // Four bytes per pixel would not fit either (140 bytes), so the ArgumentError shows that the
    // pixel size is checked before the range.
    EXPECT_THROW(ETC1::encodeImage(*image, 0, 5, 7, 4), ArgumentError);

    auto out = Buffer::allocate(Buffer::Kind::Byte, 5 * 7 * 2);
    ETC1::decodeImage(*blocks, 16, *out, 0, 5, 7, 2);
    // The blocks end at 48, and 17 + 32 = 49. On the next line the output has 70 bytes and 1 + 70
    // = 71.
    EXPECT_THROW(ETC1::decodeImage(*blocks, 17, *out, 0, 5, 7, 2), IndexError);
    EXPECT_THROW(ETC1::decodeImage(*blocks, 16, *out, 1, 5, 7, 2), IndexError);
}

TEST(Etc1, FilesRoundTripAsGzipOfACountAndThePkmImage) {
    auto pixmap = rgbPixmap(16, 8);
    auto pkm = ETC1::encodeImagePKM(*pixmap);
    auto file = FileHandle::tempFile(u"etc1");
    pkm->write(*file);
    // Writing puts the position back, so the same data can still be uploaded or written again.
    EXPECT_EQ(pkm->compressedData->position(), 16);

    // zlib's own reader sees the layout.
    gzFile gz = gzopen(file->file().toUtf8().c_str(), "rb");
    ASSERT_NE(gz, nullptr);
    // The 8 spare bytes let gzread return more than expected if the file held anything after the
    // blocks. 16x8 gives 8 blocks, 64 bytes.
    std::vector<uint8_t> content(4 + 16 + 64 + 8);
    int n = gzread(gz, content.data(), unsigned(content.size()));
    gzclose(gz);
    ASSERT_EQ(n, 4 + 16 + 64);
    // The count is big-endian and leaves out its own four bytes: 16 + 64 = 80.
    EXPECT_EQ(std::vector<uint8_t>(content.begin(), content.begin() + 4), (std::vector<uint8_t>{0, 0, 0, 80}));
    // Drops the spare bytes, which would otherwise break the comparison.
    content.resize(size_t(n));
    EXPECT_EQ(std::vector<uint8_t>(content.begin() + 4, content.end()), bytesOf(*pkm->compressedData));

    auto back = make<ETC1::ETC1Data>(*file);
    EXPECT_EQ(back->width, 16);
    EXPECT_EQ(back->height, 8);
    EXPECT_EQ(back->dataOffset, 16);
    EXPECT_EQ(back->compressedData->position(), 16);
    // Header and blocks are both compared, as bytesOf starts at 0 here.
    EXPECT_EQ(bytesOf(*back->compressedData), bytesOf(*pkm->compressedData));
    // Data read from a file sits in a registered buffer too, so it has to be disposed like encoded
    // data.
    EXPECT_TRUE(BufferUtils::isUnsafeByteBuffer(back->compressedData.get()));
    back->dispose();
    pkm->dispose();
    pixmap->dispose();
    file->delete_();

    // A file written by another gzip implementation (Python's).
    auto python = make<ETC1::ETC1Data>(*compressedFile("blocks_8x8.etc1"));
    EXPECT_EQ(python->toString(), u"valid pkm [8x8], compressed: 32");
    python->dispose();
}

TEST(Etc1, FileFailuresNameTheFileAndLeakNothing) {
    int32_t before = BufferUtils::getAllocatedBytesUnsafe();
    // Each file must fail inside the constructor with the same message, while the particular
    // reason travels in the cause.
    for (const char* name : {"missing.etc1", "longer_than_count.etc1", "truncated.etc1", "rgba_be.ktx"}) {
        auto file = compressedFile(name);
        // try and catch instead of EXPECT_THROW, because both the message and the cause are
        // inspected.
        try {
            ETC1::ETC1Data data(*file);
            ADD_FAILURE() << name << " was read";
        } catch (const RuvRuntimeException& e) {
            EXPECT_EQ(e.getMessage(), u"Couldn't load pkm file '" + file->toString() + u"'") << name;
            EXPECT_TRUE(e.getCause()) << name;
        }
    }
    // The constructor never finishes, so there is no object to dispose. It must release whatever
    // it allocated by itself.
    EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe(), before);

    auto data = ETC1::encodeImagePKM(*rgbPixmap(4, 4));
    auto folder = FileHandle::tempDirectory(u"etc1");
    try {
        data->write(*folder);
        ADD_FAILURE() << "wrote into a folder";
    } catch (const RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage(), u"Couldn't write PKM file to '" + folder->toString() + u"'");
        EXPECT_TRUE(e.getCause());
    }
    // A failed write must also leave the position where it was.
    EXPECT_EQ(data->compressedData->position(), 16);
    data->dispose();
    folder->deleteDirectory();
}

TEST(Etc1, CountsLargerThanTheContentAreRefusedWithoutSizingMemoryByThem) {
    // A 45-byte file whose count asks for 2 GB, and one whose content is one byte short.
    auto folder = FileHandle::tempDirectory(u"etc1");
    auto pkm = ETC1::encodeImagePKM(*rgbPixmap(4, 4));
    // 24 bytes: the header and the single block of a 4x4 image. They are copied because pkm is
    // disposed on the next line.
    std::vector<uint8_t> content = bytesOf(*pkm->compressedData);
    pkm->dispose();
    int32_t before = BufferUtils::getAllocatedBytesUnsafe();
    // The largest int32_t, 25 for 24 bytes of content, and a pattern that reads as -1 when taken
    // as signed.
    for (uint32_t count : {0x7FFFFFFFu, uint32_t(content.size() + 1), 0xFFFFFFFFu}) {
        SCOPED_TRACE(count);
        // The name is the same each round, and opening it with "wb" replaces the previous file.
        auto file = folder->child(u"counted.etc1");
        std::string path = file->path().toUtf8();
        gzFile out = gzopen(path.c_str(), "wb");
        // Most significant byte first, the order the reader expects: 25 is written as 0, 0, 0, 25.
        uint8_t be[4] = {uint8_t(count >> 24), uint8_t(count >> 16), uint8_t(count >> 8), uint8_t(count)};
        gzwrite(out, be, 4);
        // The content is valid in every round, so the count alone causes the failure.
        gzwrite(out, content.data(), unsigned(content.size()));
        gzclose(out);
        EXPECT_EQ(runtimeMessage([&] { ETC1::ETC1Data data(*file); }),
                  "Couldn't load pkm file '" + file->toString().toUtf8() + "'");
    }
    EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe(), before);
    folder->deleteDirectory();
}

TEST(Etc1, WarnsAboutSizesThatAreNotPowersOfTwo) {
    struct Case {
        int32_t w, h;
        bool warns;
    } cases[] = {{16, 8, false}, {12, 8, true}, {8, 3, true}, {1, 1, false}};
    for (auto c : cases) {
        // Each capture is ended before the data is disposed, so the text holds just what
        // construction printed.
        testing::internal::CaptureStdout();
        // The warning depends on the width and height alone, so 8 bytes are enough here even for
        // 16x8. In the 8x3 case the height by itself sets it off.
        auto data = make<ETC1::ETC1Data>(c.w, c.h, BufferUtils::newUnsafeByteBuffer(8), 0);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, c.warns ? "ETC1Data warning: non-power-of-two ETC1 textures may crash the driver of PowerVR GPUs\n"
                               : "")
            << c.w << "x" << c.h;
        data->dispose();
    }
}

TEST(Etc1TextureData, ProtocolErrors) {
    auto fromFile = make<ETC1TextureData>(compressedFile("blocks_8x8.etc1"));
    // The missing prepare() is reported before anything is sent to GL, so this test needs no GL
    // context.
    EXPECT_EQ(runtimeMessage([&] { fromFile->consumeCustomData(0x0DE1); }),
              "Call prepare() before calling consumeCompressedData()");
    EXPECT_EQ(runtimeMessage([&] { fromFile->consumePixmap(); }),
              "This TextureData implementation does not return a Pixmap");
    EXPECT_EQ(runtimeMessage([&] { fromFile->disposePixmap(); }),
              "This TextureData implementation does not return a Pixmap");
    // The size is unknown until prepare() reads the file.
    EXPECT_EQ(fromFile->getWidth(), 0);
    fromFile->prepare();
    EXPECT_EQ(fromFile->getWidth(), 8);
    EXPECT_EQ(fromFile->getHeight(), 8);
    EXPECT_EQ(fromFile->getFormat(), Format::RGB565);
    EXPECT_TRUE(fromFile->isManaged());
    EXPECT_EQ(fromFile->getType(), TextureData::TextureDataType::Custom);
    // Prepared data must be consumed before it can be prepared again.
    EXPECT_EQ(runtimeMessage([&] { fromFile->prepare(); }), "Already prepared");

    auto missing = make<ETC1TextureData>(compressedFile("missing.etc1"));
    EXPECT_THROW(missing->prepare(), RuvRuntimeException);
    // A failed prepare() must not leave the object looking ready for upload.
    EXPECT_FALSE(missing->isPrepared());
}

TEST(Etc1TextureData, UploadsTheBlocksWhenTheGLHasEtc1) {
    test::TextureProbe probe;
    if (!probe.hasEtc1()) GTEST_SKIP() << "no ETC1 in this GL";
    int32_t before = BufferUtils::getAllocatedBytesUnsafe();
    // The temporary vector lives until the end of this statement, and decoded() returns its own
    // copy, so nothing refers to freed blocks later.
    auto expected = decoded(fileBlocks().data(), 8, 8, 3);
    auto data = make<ETC1TextureData>(compressedFile("blocks_8x8.etc1"), false);
    // A file-backed instance goes round any number of times.
    for (int round = 0; round < 2; round++) {
        // The previous round's upload dropped the blocks, so they are read from the file again.
        data->prepare();
        int32_t tex = probe.gl().glGenTexture();
        probe.gl().glBindTexture(backend::GL20::GL_TEXTURE_2D, tex);
        data->consumeCustomData(backend::GL20::GL_TEXTURE_2D);
        EXPECT_FALSE(data->isPrepared());
        EXPECT_EQ(test::rgbOf(probe.read2D(tex, 8, 8)), expected) << "round " << round;
        probe.gl().glDeleteTexture(tex);
    }
    // Neither round leaves a registered buffer behind, although the test disposes nothing itself.
    EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe(), before);
}

TEST(Etc1TextureData, DecodesOnTheCpuWithoutEtc1AndMakesTheMipMaps) {
    test::TextureProbe probe;
    // ETC1 stays hidden for as long as this object lives, so the upload below has to decode the
    // blocks itself.
    test::WithoutEtc1 noEtc1(probe.harness());
    int32_t before = BufferUtils::getAllocatedBytesUnsafe();
    auto pixmap = rgbPixmap(15, 15);  // odd rows of RGB565 are not 4-byte aligned
    auto encoded = ETC1::encodeImage(*pixmap);
    // Computed before the upload, because consumeCustomData disposes the encoded data.
    auto expected = decoded(static_cast<const uint8_t*>(encoded->compressedData->address()), 15, 15, 2);
    auto data = make<ETC1TextureData>(encoded, true);
    data->prepare();
    EXPECT_EQ(data->getWidth(), 15);
    int32_t tex = probe.gl().glGenTexture();
    probe.gl().glBindTexture(backend::GL20::GL_TEXTURE_2D, tex);
    // A row is 15 * 2 = 30 bytes, but with an alignment of 4 GL would step 32 and shift each row
    // further. The upload has to set the alignment it needs and not rely on the current one.
    probe.gl().glPixelStorei(backend::GL20::GL_UNPACK_ALIGNMENT, 4);
    data->consumeCustomData(backend::GL20::GL_TEXTURE_2D);
    EXPECT_FALSE(data->useMipMaps()) << "the CPU upload made the chain once and for all";
    EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe(), before) << "the upload disposed the data";

    auto rgba = probe.read2D(tex, 15, 15);
    for (int i = 0; i < 15 * 15; i++) {
        // RGB565 values are stored low byte first: the bytes 00 F8 give 0xF800, pure red.
        int v = expected[2 * i] | (expected[2 * i + 1] << 8);
        int r = v >> 11, g = (v >> 5) & 63, b = v & 31;
        // Five bits become eight by repeating the top bits, so 31 gives 255 and 16 gives 132. The
        // tolerance of 1 allows for GL rounding another way.
        ASSERT_NEAR(rgba[4 * i], (r << 3) | (r >> 2), 1) << i;
        ASSERT_NEAR(rgba[4 * i + 1], (g << 2) | (g >> 4), 1) << i;
        ASSERT_NEAR(rgba[4 * i + 2], (b << 3) | (b >> 2), 1) << i;
    }
    auto level1 = probe.read2D(tex, 15, 15, 1);
    // Index 3 is the alpha of the first texel. An RGB texture reads back as opaque, so 0 would
    // mean there was no level to read.
    EXPECT_NE(level1[3], 0) << "level 1 exists, so mip-mapped sampling is complete";
    probe.gl().glDeleteTexture(tex);

    // The blocks went with the upload and there is no file to read them from, so this form works
    // once.
    EXPECT_EQ(runtimeMessage([&] { data->prepare(); }), "Can only load once from ETC1Data");
    pixmap->dispose();
}

namespace {

// Asks GL for the value in force, which can differ from the filter the texture object reports. The
// texture stays bound to the target afterwards.
int32_t minFilterOf(test::TextureProbe& probe, int32_t target, int32_t texture) {
    auto out = Buffer::allocate(Buffer::Kind::Int, 4);
    probe.gl().glBindTexture(target, texture);
    probe.gl().glGetTexParameteriv(target, backend::GL20::GL_TEXTURE_MIN_FILTER, out.get());
    return static_cast<int32_t*>(out->address())[0];
}

// ETC1 data of one solid colour, which every level keeps.
Ref<ETC1TextureData> solidEtc1(int32_t size, bool mipMaps) {
    // The pixmap can be disposed at once, because encoding writes into a buffer of its own that
    // the texture data then holds.
    auto pixmap = make<Pixmap>(size, size, Format::RGB888);
    pixmap->setColor(0.8f, 0.4f, 0.2f, 1);
    pixmap->fill();
    auto data = make<ETC1TextureData>(ETC1::encodeImage(*pixmap), mipMaps);
    pixmap->dispose();
    return data;
}

}  // namespace

TEST(Etc1TextureData, CompressedUploadsMakeNoMipMapsAndSampleLevelZero) {
    // GL makes no levels of compressed data (glGenerateMipmap would fail): a mip
    // filter goes to GL in its non-mip form, so the texture shows its texels.
    test::TextureProbe probe;
    if (!probe.hasEtc1()) GTEST_SKIP() << "no ETC1 in this GL";
    auto expected = decoded(fileBlocks().data(), 8, 8, 3);
    auto texture = make<Texture>(Ref<TextureData>(make<ETC1TextureData>(compressedFile("blocks_8x8.etc1"), true)));
    texture->setFilter(&TextureFilter::MipMap, &TextureFilter::Nearest);
    // The object keeps the filter that was asked for, while GL gets the replacement: MipMap
    // becomes GL_LINEAR and MipMapNearestNearest becomes GL_NEAREST.
    EXPECT_EQ(texture->getMinFilter(), &TextureFilter::MipMap);
    EXPECT_EQ(minFilterOf(probe, backend::GL20::GL_TEXTURE_2D, texture->getTextureObjectHandle()),
              backend::GL20::GL_LINEAR);
    texture->setFilter(&TextureFilter::MipMapNearestNearest, &TextureFilter::Nearest);
    EXPECT_EQ(minFilterOf(probe, backend::GL20::GL_TEXTURE_2D, texture->getTextureObjectHandle()),
              backend::GL20::GL_NEAREST);
    // The level 0 texels must still match the decoded file after both filter changes.
    EXPECT_EQ(test::rgbOf(probe.read2D(texture->getTextureObjectHandle(), 8, 8)), expected);
    texture->dispose();
}

TEST(Etc1TextureData, CubeFacesGetTheirLevelsOnTheCubeMapTarget) {
    test::TextureProbe probe;
    test::withAndWithoutEtc1(probe, [&](bool withEtc1) {
        Ref<TextureData> faces[6];
        // Every face needs its own data, since an upload uses it up.
        for (auto& face : faces) face = solidEtc1(8, true);
        auto cube = make<Cubemap>(faces[0], faces[1], faces[2], faces[3], faces[4], faces[5]);
        cube->setFilter(&TextureFilter::MipMapNearestNearest, &TextureFilter::Nearest);
        const int32_t handle = cube->getTextureObjectHandle();
        // Without levels (compressed faces) the cube samples without mip filtering.
        EXPECT_EQ(minFilterOf(probe, backend::GL20::GL_TEXTURE_CUBE_MAP, handle),
                  withEtc1 ? backend::GL20::GL_NEAREST : backend::GL20::GL_NEAREST_MIPMAP_NEAREST);
        // (The probe samples with its own filters from here on.)
        auto level0 = probe.readFace(handle, 3, 8);
        // Red 0.8 is about 204 of 255. The bound is loose because ETC1 is lossy, but a face
        // without data would fail it.
        ASSERT_GT(level0[0], 150) << "the solid colour arrived";
        if (!withEtc1) {
            // Decoded faces: the cube map made its levels once all six were in.
            for (int face = 0; face < 6; face++) {
                // Level 1 of an 8x8 face is 4x4.
                auto level1 = probe.readFace(handle, face, 4, 1);
                // i % 4 picks the same channel of the first level 0 texel. That is enough because
                // the colour is solid and averaging keeps it.
                for (size_t i = 0; i < level1.size(); i++) ASSERT_NEAR(level1[i], level0[i % 4], 1) << face;
            }
        }
        cube->dispose();
    });
}

}  // namespace test_etc1
