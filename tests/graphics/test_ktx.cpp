// KTX texture data: headers in both byte orders, ".zktx", level walks, uploads into a
// real GL (2D, cube maps, ETC1 with and without GL support) and the refused kinds.
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/BufferUtils.h"
#include "engine/graphics/Cubemap.h"
#include "engine/graphics/glutils/ETC1.h"
#include "engine/graphics/glutils/KTXTextureData.h"
#include "engine/graphics/ruv2d/etc1_codec.h"
#include "tests/graphics/test_etc1_gl_support.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <unistd.h>
#include <zlib.h>

namespace test_ktx {

using namespace ruv;
using namespace ruv::graphics;
using backend::Buffer;
using backend::GL20;
using data::BufferUtils;
using test::compressedFile;
using test::runtimeMessage;

namespace {

// Reads nothing yet: the file is opened by prepare(), so a missing or broken file shows up there.
// With mipMaps left false, a true useMipMaps() later on can come only from the file.
Ref<KTXTextureData> ktx(const std::string& name, bool mipMaps = false) {
    return make<KTXTextureData>(compressedFile(name), mipMaps);
}

// The image of one face of one level as the generator lays it out (rows padded to 4).
std::vector<uint8_t> formulaImage(int w, int h, int level, int face, int channels) {
    // Padding looks at the total size, which works because each row starts on a multiple of 4. A 3
    // x 3 RGB image has rows of 9 bytes padded to 12, 36 bytes in all.
    std::vector<uint8_t> out;
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            auto p = test::ktxPixel(x, y, level, face);
            out.insert(out.end(), p.begin(), p.begin() + channels);
        }
        while (out.size() % 4) out.push_back(0);
    }
    return out;
}

// RGBA of the formula, as the GL reads it back.
std::vector<uint8_t> formulaRGBA(int w, int h, int level, int face, bool alpha = true) {
    // Needs no padding: at four bytes a pixel, each row is already a multiple of 4.
    std::vector<uint8_t> out;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            auto p = test::ktxPixel(x, y, level, face);
            // GL reads back 255 as the alpha of a format that stores none, which is what passing
            // alpha as false stands for.
            out.insert(out.end(), {p[0], p[1], p[2], uint8_t(alpha ? p[3] : 255)});
        }
    return out;
}

// Takes the whole capacity from the start and ignores position and limit. A level therefore
// matches only if its buffer covers exactly that image, without the size word or a neighbouring
// level.
std::vector<uint8_t> bytesOf(const Buffer& b) {
    auto* p = static_cast<const uint8_t*>(b.address());
    return {p, p + b.capacity()};
}

// Goes through Ruv::gl, so the GL installed at that moment answers. The state is a single number,
// hence only the first int is used.
int32_t unpackAlignment() {
    auto out = Buffer::allocate(Buffer::Kind::Int, 16);
    backend::Ruv::gl->glGetIntegerv(GL20::GL_UNPACK_ALIGNMENT, out.get());
    return static_cast<int32_t*>(out->address())[0];
}

// Records the first bytes handed to each compressed upload.
class CapturingGL : public test::LimitedRecordingGL {
public:
    // One entry per upload, in call order. The bytes are copied because the source buffer may be
    // released once the data is consumed.
    std::vector<std::vector<uint8_t>> uploads;
    void glCompressedTexImage2D(int32_t target, int32_t level, int32_t internalformat, int32_t width, int32_t height,
                                int32_t border, int32_t imageSize, Buffer* data) override {
        // The base version still runs, so the call is also listed as text in calls and the test
        // can compare its arguments.
        RecordingGL::glCompressedTexImage2D(target, level, internalformat, width, height, border, imageSize, data);
        // GL reads from the buffer's position, not from its start. Without the offset, uploads cut
        // from one shared buffer would all seem to begin with the same bytes.
        auto* p = static_cast<const uint8_t*>(data->address()) + data->position();
        uploads.emplace_back(p, p + data->remaining());
    }
};

}  // namespace

// Walks the whole life of the data for each file: unread, prepared, refused a second prepare,
// disposed. Big-endian, little-endian and zipped forms of the same image must give identical
// results.
TEST(KTXTextureData, ReadsHeadersInEitherByteOrderAndKeepsOnlyTheLevels) {
    struct Case {
        const char* name;
        int32_t width, height, levels, channels, internalFormat, keptBytes;
    } cases[] = {
        // 64 header + 16 key/value + (4 + 64) + (4 + 16) + (4 + 4): the trailer goes.
        {"rgba_be.ktx", 4, 4, 3, 4, GL20::GL_RGBA, 176},
        {"rgba_le.ktx", 4, 4, 3, 4, GL20::GL_RGBA, 176},
        {"rgba_le.zktx", 4, 4, 3, 4, GL20::GL_RGBA, 176},
        {"rgb_3x3_be.zktx", 3, 3, 1, 3, GL20::GL_RGB, 64 + 4 + 36},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter covers buffers from elsewhere too, so the test compares differences.
        // Measured after prepare(), the difference also shows that no temporary read buffer is
        // still held.
        int32_t before = BufferUtils::getAllocatedBytesUnsafe();
        auto data = ktx(c.name);
        // -1 marks a size that is not known yet; the real one comes from the header during
        // prepare().
        EXPECT_EQ(data->getWidth(), -1);
        EXPECT_FALSE(data->isPrepared());
        data->prepare();
        EXPECT_TRUE(data->isPrepared());
        EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe() - before, c.keptBytes);
        EXPECT_EQ(data->getWidth(), c.width);
        EXPECT_EQ(data->getHeight(), c.height);
        EXPECT_EQ(data->getNumberOfMipMapLevels(), c.levels);
        EXPECT_EQ(data->getNumberOfFaces(), 1);
        EXPECT_EQ(data->getGlInternalFormat(), c.internalFormat);
        EXPECT_FALSE(data->useMipMaps());
        EXPECT_TRUE(data->isManaged());
        // Sides halve per level and stop at 1, so the 4 x 4 files hold 4 x 4, 2 x 2 and 1 x 1
        // images of 64, 16 and 4 bytes.
        for (int level = 0; level < c.levels; level++) {
            auto bytes = data->getData(level, 0);
            ASSERT_TRUE(bytes) << level;
            EXPECT_EQ(bytesOf(*bytes), formulaImage(std::max(1, c.width >> level), std::max(1, c.height >> level),
                                                    level, 0, c.channels))
                << "level " << level;
        }
        // A level or face out of range gives null instead of throwing. Indices start at 0, so the
        // level count itself is the first one out of range.
        EXPECT_FALSE(data->getData(c.levels, 0));
        EXPECT_FALSE(data->getData(0, 1));
        // The refused second call leaves the first result in place, and the dispose below still
        // has something to release.
        EXPECT_EQ(runtimeMessage([&] { data->prepare(); }), "Already prepared");
        data->disposePreparedData();
        EXPECT_FALSE(data->isPrepared());
        EXPECT_FALSE(data->getData(0, 0));
        EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe(), before);
    }
}

TEST(KTXTextureData, PrepareFailuresLeaveNothingPrepared) {
    int32_t before = BufferUtils::getAllocatedBytesUnsafe();
    // Wrong identifier, wrong byte-order mark and a file of another kind all end in the same
    // header error, whether the file is zipped or not.
    for (const char* name : {"bad_identifier.ktx", "bad_endianness.ktx", "bad_identifier.zktx", "blocks_8x8.etc1"}) {
        auto data = ktx(name);
        EXPECT_EQ(runtimeMessage([&] { data->prepare(); }), "Invalid KTX Header") << name;
        EXPECT_FALSE(data->isPrepared()) << name;
    }
    // Here the header starts correctly but the bytes run out, so the failure is a read past the
    // end and has another exception type.
    for (const char* name : {"truncated_levels.ktx", "header_only.ktx"}) {
        auto data = ktx(name);
        EXPECT_THROW(data->prepare(), IndexError) << name;
        EXPECT_FALSE(data->isPrepared()) << name;
    }
    // Checked after the loops, when the data objects are destroyed too, so a buffer held by either
    // a failed prepare() or a surviving reference would show.
    EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe(), before);

    auto missing = compressedFile("missing.zktx");
    // Written out by hand because the cause is checked as well as the message, and runtimeMessage
    // returns just the text.
    try {
        make<KTXTextureData>(missing, false)->prepare();
        ADD_FAILURE() << "missing file read";
    } catch (const RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage(), u"Couldn't load zktx file '" + missing->toString() + u"'");
        EXPECT_TRUE(e.getCause());
    }
    EXPECT_THROW(ktx("missing.ktx")->prepare(), RuvRuntimeException);
    // The lambda covers both the constructor and prepare(), so the check does not depend on which
    // of them refuses the null file.
    EXPECT_EQ(runtimeMessage([&] { make<KTXTextureData>(nullptr, false)->prepare(); }), "Need a file to load from");

    auto data = ktx("rgba_be.ktx");
    EXPECT_EQ(runtimeMessage([&] { data->consumeCustomData(GL20::GL_TEXTURE_2D); }),
              "Call prepare() before calling consumeCompressedData()");
    EXPECT_EQ(runtimeMessage([&] { data->getFormat(); }),
              "This TextureData implementation directly handles texture formats.");
    EXPECT_EQ(runtimeMessage([&] { data->consumePixmap(); }),
              "This TextureData implementation does not return a Pixmap");
    EXPECT_EQ(runtimeMessage([&] { data->disposePixmap(); }),
              "This TextureData implementation does not return a Pixmap");
    // Custom marks data that uploads itself through consumeCustomData, which is why the format and
    // Pixmap methods above throw.
    EXPECT_EQ(data->getType(), TextureData::TextureDataType::Custom);
}

// prepare() accepts these files; kind and target are judged when the data is consumed. A refusal
// must not use the data up, so a caller could try again with a valid target.
TEST(KTXTextureData, RefusedKindsAndTargetsLeaveTheDataPrepared) {
    test::RecordingScope gl;
    struct Case {
        const char* name;
        int32_t target;
        const char* message;
    } cases[] = {
        {"one_d.ktx", GL20::GL_TEXTURE_2D, "Unsupported texture format (only 2D textures are supported for the time being)"},
        {"three_d.ktx", GL20::GL_TEXTURE_2D, "Unsupported texture format (only 2D textures are supported for the time being)"},
        {"array_2d.ktx", GL20::GL_TEXTURE_2D, "Unsupported texture format (only 2D textures are supported for the time being)"},
        {"cube_array.ktx", GL20::GL_TEXTURE_CUBE_MAP, "No API for 3D and cube arrays yet"},
        {"cube_3d.ktx", GL20::GL_TEXTURE_CUBE_MAP, "cube map needs 2D faces"},
        {"three_faces.ktx", GL20::GL_TEXTURE_2D, "numberOfFaces must be either 1 or 6"},
        {"type_without_format.ktx", GL20::GL_TEXTURE_2D, "either both or none of glType, glFormat must be zero"},
        {"rgba_be.ktx", GL20::GL_TEXTURE_CUBE_MAP_POSITIVE_X, "Invalid target requested : 0x8515, expecting : 0xde1"},
        {"cube_rgba.ktx", GL20::GL_TEXTURE_2D,
         "You must specify either GL_TEXTURE_CUBE_MAP to bind all 6 faces of the cube or the requested face "
         "GL_TEXTURE_CUBE_MAP_POSITIVE_X and followings."},
    };
    // The last two cases are sound files with the wrong target: one face offered to a cube side,
    // and six faces offered to a plain 2D texture.
    for (auto& c : cases) {
        auto data = ktx(c.name);
        data->prepare();
        EXPECT_EQ(runtimeMessage([&] { data->consumeCustomData(c.target); }), c.message) << c.name;
        EXPECT_TRUE(data->isPrepared()) << c.name;
    }
    EXPECT_TRUE(gl.calls().empty()) << "refused before any GL call";

    // An image shorter than its size needs is refused before GL reads past it.
    auto data = ktx("short_image.ktx");
    data->prepare();
    // This refusal comes later than those in the table, after the unpack alignment has been
    // changed but before the image is handed over.
    EXPECT_THROW(data->consumeCustomData(GL20::GL_TEXTURE_2D), IndexError);
    EXPECT_TRUE(data->isPrepared());
    EXPECT_EQ(gl.count("glTexImage2D"), 0u);
    // 3317 is GL_UNPACK_ALIGNMENT. The 0 written back is the old value as the recording GL
    // reported it, not an alignment a real GL would accept.
    EXPECT_EQ(gl.calls().back(), "glPixelStorei(3317, 0)") << "the alignment is restored on failure too";
}

TEST(KTXTextureData, UploadsEveryLevelAndRestoresTheAlignment) {
    test::TextureProbe probe;
    for (const char* name : {"rgba_be.ktx", "rgba_le.zktx"}) {
        SCOPED_TRACE(name);
        auto data = ktx(name);
        data->prepare();
        int32_t tex = probe.gl().glGenTexture();
        probe.gl().glBindTexture(GL20::GL_TEXTURE_2D, tex);
        // Starts from 1 because 4 is GL's default: had the test started there, an upload that set
        // 4 and forgot to restore would go unnoticed.
        probe.gl().glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, 1);
        data->consumeCustomData(GL20::GL_TEXTURE_2D);
        EXPECT_EQ(unpackAlignment(), 1);
        // Consuming releases the bytes, so another upload needs another prepare().
        EXPECT_FALSE(data->isPrepared());
        // read2D is given the size of level 0 along with the level, while the expected image is
        // built with the shifted size: 4, 2, 1.
        for (int level = 0; level < 3; level++)
            EXPECT_EQ(probe.read2D(tex, 4, 4, level), formulaRGBA(4 >> level, 4 >> level, level, 0)) << level;
        probe.gl().glDeleteTexture(tex);
    }

    // RGB rows of 9 bytes are padded to 12 in the file.
    auto rgb = ktx("rgb_3x3_be.zktx");
    rgb->prepare();
    int32_t tex = probe.gl().glGenTexture();
    probe.gl().glBindTexture(GL20::GL_TEXTURE_2D, tex);
    // The alignment is still 1 from the loop above, so the upload must set 4 itself. With 1, GL
    // would look for the second row at byte 9, in the padding, instead of at byte 12.
    rgb->consumeCustomData(GL20::GL_TEXTURE_2D);
    EXPECT_EQ(probe.read2D(tex, 3, 3), formulaRGBA(3, 3, 0, 0));
    probe.gl().glDeleteTexture(tex);
}

TEST(KTXTextureData, NoStoredLevelCountMeansOneLevelAndGeneratedMipMaps) {
    // The caller passes false, yet useMipMaps() below is true: a stored level count of 0 overrides
    // the argument.
    auto data = ktx("no_levels.ktx", false);
    data->prepare();
    EXPECT_EQ(data->getNumberOfMipMapLevels(), 1);
    EXPECT_TRUE(data->useMipMaps());
    test::RecordingScope gl;
    data->consumeCustomData(GL20::GL_TEXTURE_2D);
    // The numbers are GL_TEXTURE_2D, level 0, GL_RGBA, 4 x 4, no border, GL_RGBA and
    // GL_UNSIGNED_BYTE. The next count shows that no further level was uploaded.
    EXPECT_EQ(gl.count("glTexImage2D(3553, 0, 6408, 4, 4, 0, 6408, 5121"), 1u);
    EXPECT_EQ(gl.count("glTexImage2D"), 1u);
    // Generation has to come after the upload, since GL builds the smaller levels from level 0.
    EXPECT_EQ(gl.calls().back(), "glGenerateMipmap(3553)");
}

TEST(KTXTextureData, Etc1LevelsMatchTheirBlocksWithAndWithoutGLSupport) {
    test::TextureProbe probe;
    test::withAndWithoutEtc1(probe, [&](bool) {
        auto data = ktx("etc1_8x8.ktx");
        data->prepare();
        std::vector<Ref<Buffer>> levels;
        // Fetched before consuming, because afterwards getData returns null. The references keep
        // the blocks readable for the comparison.
        for (int level = 0; level < 4; level++) levels.push_back(data->getData(level, 0));
        int32_t tex = probe.gl().glGenTexture();
        probe.gl().glBindTexture(GL20::GL_TEXTURE_2D, tex);
        // Whatever the upload prints is captured and dropped, to keep it out of the test output.
        testing::internal::CaptureStdout();
        data->consumeCustomData(GL20::GL_TEXTURE_2D);
        testing::internal::GetCapturedStdout();
        for (int level = 0; level < 4; level++) {
            // Sizes run 8, 4, 2, 1. ETC1 stores blocks of 4 x 4 pixels, so the last two levels
            // still take a full block of 8 bytes, of which the decoder keeps the part inside the
            // image.
            int size = 8 >> level;
            std::vector<uint8_t> expected(size_t(size) * size * 3);
            etc1::decodeImage(static_cast<const uint8_t*>(levels[level]->address()), expected.data(), size, size, 3);
            // Both runs are held to the same decoded pixels, so the path without GL support must
            // match the one with it.
            EXPECT_EQ(test::rgbOf(probe.read2D(tex, 8, 8, level)), expected) << "level " << level;
        }
        probe.gl().glDeleteTexture(tex);
    });
}

TEST(KTXTextureData, CubeFilesFillEveryFaceOrTheOneAskedFor) {
    test::TextureProbe probe;
    auto data = ktx("cube_rgba.ktx");
    // Building the cubemap already prepares and consumes the data; the checks below see a known
    // width and released bytes.
    auto cubemap = make<Cubemap>(Ref<CubemapData>(data));
    EXPECT_EQ(cubemap->getWidth(), 2);
    EXPECT_FALSE(data->isPrepared());
    for (int face = 0; face < 6; face++)
        for (int level = 0; level < 2; level++)
            EXPECT_EQ(probe.readFace(cubemap->getTextureObjectHandle(), face, 2, level),
                      formulaRGBA(2 >> level, 2 >> level, level, face))
                << "face " << face << " level " << level;
    cubemap->dispose();

    // One face from every level, then the bytes are gone.
    data->prepare();
    {
        test::RecordingScope gl;
        data->consumeCustomData(GL20::GL_TEXTURE_CUBE_MAP_NEGATIVE_Y);
        // 34072 is GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, the fourth side: 34069 + 3. Both levels go to
        // that side, and the total of 2 shows the other five were skipped.
        EXPECT_EQ(gl.count("glTexImage2D(34072, 0, 6408, 2, 2"), 1u);
        EXPECT_EQ(gl.count("glTexImage2D(34072, 1, 6408, 1, 1"), 1u);
        EXPECT_EQ(gl.count("glTexImage2D"), 2u);
    }
    EXPECT_FALSE(data->isPrepared());
}

TEST(KTXTextureData, CompressedFacesArePaddedButUploadTheirOwnSize) {
    test::RecordingScope scope;
    CapturingGL capture;
    // Both pointers are redirected, so the uploads reach the capturing GL whichever of them the
    // code uses.
    backend::Ruv::gl = backend::Ruv::gl20 = &capture;
    auto data = ktx("cube_image6.ktx");
    data->prepare();
    data->consumeCubemapData();
    ASSERT_EQ(capture.uploads.size(), 6u);
    std::vector<std::string> uploads;
    // Picks out the compressed uploads by prefix, as calls also lists other GL calls.
    for (auto& call : capture.calls)
        if (call.rfind("glCompressedTexImage2D", 0) == 0) uploads.push_back(call);
    ASSERT_EQ(uploads.size(), 6u);
    for (int face = 0; face < 6; face++) {
        // 37492 is GL_COMPRESSED_RGB8_ETC2. The size passed is the 6 bytes the file states for one
        // face, without the 2 bytes that pad it to 8.
        EXPECT_EQ(uploads[face],
                  "glCompressedTexImage2D(" + std::to_string(34069 + face) + ", 0, 37492, 4, 4, 0, 6, buffer)");
        // The first byte of each face is its own number. Stepping by 6 instead of 8 would start
        // face 1 in the padding of face 0.
        EXPECT_EQ(capture.uploads[face][0], face) << "face " << face << " starts 8 bytes after the last";
    }
}

TEST(KTXTextureData, LevelsBeyondWhatGLTakesAreRefusedBeforeAnyUpload) {
    // 40 levels of a 4 x 4 image: GL takes levels up to log2 of its largest side.
    test::RecordingScope gl;
    auto data = ktx("many_levels.ktx");
    data->prepare();
    // A largest side of 4 allows log2(4) + 1 = 3 levels: 4, 2 and 1. The check looks at the count
    // up front, so not even the first three are uploaded.
    EXPECT_EQ(runtimeMessage([&] { data->consumeCustomData(GL20::GL_TEXTURE_2D); }),
              "KTX texture beyond what GL takes: 4x4, 40 levels (largest side 4096)");
    EXPECT_EQ(gl.count("glCompressedTexImage2D"), 0u);
    EXPECT_TRUE(data->isPrepared());
}

namespace {

// A crafted file in the temporary folder; ".zktx" and ".etc1" names are gzip-wrapped.
Ref<backend::FileHandle> crafted(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The process id keeps test programs running side by side apart. Within one process the same
    // name is written over, so a file holds what the latest call put there.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("velmoria_ktx_" + std::to_string(::getpid()) + "_" + name))
                           .string();
    if (name.ends_with(".zktx") || name.ends_with(".etc1")) {
        gzFile out = gzopen(path.c_str(), "wb");
        gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size()));
        gzclose(out);
    } else {
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the handle is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }
    return make<backend::FileHandle>(String::fromUtf8(path));
}

// Highest byte first: 0x04030201 is stored as 04 03 02 01.
void putBE(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// A big-endian KTX header: glType, glTypeSize, glFormat, glInternalFormat,
// glBaseInternalFormat, width, height, depth, array elements, faces, levels, key/value bytes.
std::vector<uint8_t> header(std::initializer_list<uint32_t> fields) {
    std::vector<uint8_t> out = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31, 0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
    // This word tells the reader the byte order. Identifier, this word and twelve fields make 12 +
    // 4 + 48 = 64 bytes; the number of fields is not checked here, so callers must pass all
    // twelve.
    putBE(out, 0x04030201);
    for (uint32_t f : fields) putBE(out, f);
    return out;
}

// Takes the bytes by value and extends that copy. The words serve as image sizes and as pixel data
// alike, each adding 4 bytes.
std::vector<uint8_t> withWords(std::vector<uint8_t> bytes, std::initializer_list<uint32_t> words) {
    for (uint32_t w : words) putBE(bytes, w);
    return bytes;
}

}  // namespace

TEST(KTXTextureData, CountsFromTheFileAreCheckedBeforeAnyWalkOrCopy) {
    constexpr uint32_t RGBA = 0x1908, UBYTE = 0x1401;
    struct Case {
        const char* what;
        // Counts are read as signed 32-bit numbers, so 0xFFFFFFFF means -1 and 0xFFFFFFF8 means
        // -8. A key/value size of 0x7FFFFFF0 is positive, but adding the 64 header bytes in 32
        // bits would overflow.
        std::vector<uint8_t> bytes;
    } cases[] = {
        // 64 bytes whose key/value size sends the copy 4096 bytes past the end.
        {"negative level count", header({UBYTE, 1, RGBA, RGBA, RGBA, 1, 1, 0, 0, 1, 0xFFFFFFFF, 4096})},
        {"key/value data past the end", header({UBYTE, 1, RGBA, RGBA, RGBA, 1, 1, 0, 0, 1, 1, 0x7FFFFFF0})},
        {"negative key/value size", header({UBYTE, 1, RGBA, RGBA, RGBA, 1, 1, 0, 0, 1, 1, 0xFFFFFFF0})},
        // Sizes 0 and -8 swing the walk between two positions 2^31 times.
        {"more levels than bytes", withWords(header({UBYTE, 1, RGBA, RGBA, RGBA, 1, 1, 0, 0, 1, 0x7FFFFFFF, 0}),
                                             {0, 0xFFFFFFF8})},
        {"negative image size", withWords(header({UBYTE, 1, RGBA, RGBA, RGBA, 1, 1, 0, 0, 1, 2, 0}), {0, 0xFFFFFFF8})},
        {"negative face count", withWords(header({UBYTE, 1, RGBA, RGBA, RGBA, 1, 1, 0, 0, 0xFFFFFFFF, 1, 0}), {4})},
    };
    for (auto& c : cases) {
        for (const char* suffix : {".ktx", ".zktx"}) {
            SCOPED_TRACE(std::string(c.what) + suffix);
            // A copy, because the same case is used again for the other suffix.
            auto bytes = c.bytes;
            if (std::string(suffix) == ".zktx") {
                // A zipped file starts with the length of its content as a big-endian word;
                // crafted() then compresses the word and content together. The length is right
                // here, so the refusal must come from the KTX fields.
                std::vector<uint8_t> counted;
                putBE(counted, uint32_t(bytes.size()));
                counted.insert(counted.end(), bytes.begin(), bytes.end());
                bytes = counted;
            }
            auto data = make<KTXTextureData>(crafted(std::string("counts") + suffix, bytes), false);
            // The cases break different checks, so the exception type is left open.
            EXPECT_ANY_THROW(data->prepare());
            EXPECT_FALSE(data->isPrepared());
        }
    }
}

TEST(KTXTextureData, ZktxCountsAreCheckedAgainstTheBytesThatArrive) {
    // A 2 GB count over a few bytes, and a count one short or one long.
    std::vector<uint8_t> image = withWords(header({0x1401, 1, 0x1908, 0x1908, 0x1908, 1, 1, 0, 0, 1, 1, 0}),
                                           {4, 0xFF0000FF});
    // The image is 64 + 4 + 4 = 72 bytes, so the near misses are 73 and 71. With 71 the content
    // would fit and one byte would be left over, which is refused too.
    for (int64_t count : {int64_t(0x7FFFFFFF), int64_t(image.size()) + 1, int64_t(image.size()) - 1, int64_t(-1)}) {
        SCOPED_TRACE(count);
        std::vector<uint8_t> bytes;
        // The cast keeps the low 32 bits, so -1 is written as 0xFFFFFFFF.
        putBE(bytes, uint32_t(count));
        bytes.insert(bytes.end(), image.begin(), image.end());
        auto data = make<KTXTextureData>(crafted("count.zktx", bytes), false);
        // Compares the beginning alone, since the rest of the message holds the path of the
        // temporary file.
        EXPECT_EQ(runtimeMessage([&] { data->prepare(); }).rfind("Couldn't load zktx file '", 0), 0u);
        EXPECT_FALSE(data->isPrepared());
    }
}

TEST(KTXTextureData, UploadsReadOnlyTheBytesTheFileHolds) {
    test::RecordingScope gl;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        // 84 bytes declaring 4096 x 4096 BGRA: GL would read 64 MB from them.
        {"BGRA outside the table", withWords(header({0x1401, 1, 0x80E1, 0x80E1, 0x80E1, 4096, 4096, 0, 0, 1, 1, 0}),
                                             {16, 0, 0, 0, 0}),
         "Unsupported KTX format and type: 0x80e1, 0x1401"},
        {"depth-stencil outside the table",
         withWords(header({0x84FA, 4, 0x84F9, 0x84F9, 0x84F9, 64, 64, 0, 0, 1, 1, 0}), {4, 0}),
         "Unsupported KTX format and type: 0x84f9, 0x84fa"},
        {"sides beyond the GL maximum",
         withWords(header({0x1401, 1, 0x1908, 0x1908, 0x1908, 0x7FFFFFFF, 0x7FFFFFFF, 0, 0, 1, 1, 0}), {0}),
         "KTX texture beyond what GL takes: 2147483647x2147483647, 1 levels (largest side 4096)"},
        {"cube faces that are not square",
         withWords(header({0x1401, 1, 0x1908, 0x1908, 0x1908, 2, 1, 0, 0, 6, 1, 0}), {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                                      0, 0}),
         "KTX cube faces must be square: 2x1"},
        {"cube faces beyond the GL maximum",
         withWords(header({0, 1, 0, 0x8D64, 0x1907, 8192, 8192, 0, 0, 6, 1, 0}), {0, 0, 0, 0, 0, 0, 0}),
         "KTX texture beyond what GL takes: 8192x8192, 1 levels (largest side 4096)"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = make<KTXTextureData>(crafted("upload.ktx", c.bytes), false);
        // Preparing succeeds because the stated image sizes fit the file. The conflict with format
        // and dimensions appears only when the upload works out what GL would read.
        data->prepare();
        // Six faces need the cube target; with the 2D one the refusal would be about the target
        // and hide the message under test.
        int32_t target = data->getNumberOfFaces() == 6 ? GL20::GL_TEXTURE_CUBE_MAP : GL20::GL_TEXTURE_2D;
        EXPECT_EQ(runtimeMessage([&] { data->consumeCustomData(target); }), c.message);
        EXPECT_TRUE(data->isPrepared());
    }
    EXPECT_EQ(gl.count("glTexImage2D"), 0u);
    EXPECT_EQ(gl.count("glCompressedTexImage2D"), 0u);

    // A level smaller than its size needs is refused even when later levels follow it.
    auto data = make<KTXTextureData>(
        crafted("short.ktx", withWords(header({0x1401, 1, 0x1908, 0x1908, 0x1908, 2, 2, 0, 0, 1, 2, 0}),
                                       {4, 0, 4, 0})),
        false);
    data->prepare();
    // Level 0 is 2 x 2 RGBA and needs 16 bytes but has 4. Level 1 is 1 x 1 and its 4 bytes are
    // enough, so the fault lies in the first level alone.
    EXPECT_THROW(data->consumeCustomData(GL20::GL_TEXTURE_2D), IndexError);
    EXPECT_EQ(gl.count("glTexImage2D"), 0u);
}

TEST(KTXTextureData, CompressedFilesWithoutLevelsSampleLevelZeroWithoutMipFiltering) {
    // No stored level count asks for generated levels, which GL cannot make of
    // compressed data: the texture takes the non-mip form of its min filter.
    test::TextureProbe probe;
    // The case needs blocks that GL keeps compressed, so it is skipped where GL does not take
    // ETC1.
    if (!probe.hasEtc1()) GTEST_SKIP() << "no ETC1 in this GL";
    auto pixmap = make<Pixmap>(8, 8, Pixmap::Format::RGB888);
    pixmap->setColor(0.2f, 0.6f, 1.0f, 1);
    pixmap->fill();
    auto blocks = ETC1::encodeImage(*pixmap);
    // Zero for type and format marks compressed data, and the eleventh field, the level count, is
    // 0. The size word is 32: an 8 x 8 image has four blocks of 8 bytes.
    std::vector<uint8_t> bytes = withWords(header({0, 1, 0, 0x8D64, 0x1907, 8, 8, 0, 0, 1, 0, 0}), {32});
    auto* b = static_cast<const uint8_t*>(blocks->compressedData->address());
    // The blocks are copied out here, before the next line disposes their buffer.
    bytes.insert(bytes.end(), b, b + 32);
    blocks->dispose();
    auto data = make<KTXTextureData>(crafted("etc1_no_levels.ktx", bytes), false);
    auto texture = make<Texture>(Ref<TextureData>(data));
    EXPECT_TRUE(data->useMipMaps());
    // useMipMaps() tells what was asked for, isMissingMipLevels() that the levels do not exist;
    // the texture needs both to choose its filter.
    EXPECT_TRUE(data->isMissingMipLevels());
    // In GL a texture with a mipmapped min filter but without its smaller levels is incomplete and
    // samples as black, so this filter must not reach GL as it stands.
    texture->setFilter(&TextureFilter::MipMapLinearNearest, &TextureFilter::Nearest);
    auto rgba = probe.read2D(texture->getTextureObjectHandle(), 8, 8);
    // 0.2, 0.6 and 1.0 of 255 are 51, 153 and 255. The margin of 8 allows for the loss in ETC1
    // coding, while black would fail clearly.
    EXPECT_NEAR(rgba[0], 51, 8);
    EXPECT_NEAR(rgba[1], 153, 8);
    EXPECT_NEAR(rgba[2], 255, 8);
    texture->dispose();
    pixmap->dispose();
}

}  // namespace test_ktx
