// KTX texture data: headers in both byte orders, ".zktx", level walks, uploads into a
// real GL (2D, cube maps, ETC1 with and without GL support) and the refused kinds.
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/BufferUtils.h"
#include "engine/graphics/Cubemap.h"
#include "engine/graphics/glutils/KTXTextureData.h"
#include "engine/graphics/ruv2d/etc1_codec.h"
#include "tests/graphics/test_etc1_gl_support.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

using namespace ruv;
using namespace ruv::graphics;
using backend::Buffer;
using backend::GL20;
using data::BufferUtils;
using test::compressedFile;
using test::runtimeMessage;

namespace {

Ref<KTXTextureData> ktx(const std::string& name, bool mipMaps = false) {
    return make<KTXTextureData>(compressedFile(name), mipMaps);
}

// The image of one face of one level as the generator lays it out (rows padded to 4).
std::vector<uint8_t> formulaImage(int w, int h, int level, int face, int channels) {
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
    std::vector<uint8_t> out;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            auto p = test::ktxPixel(x, y, level, face);
            out.insert(out.end(), {p[0], p[1], p[2], uint8_t(alpha ? p[3] : 255)});
        }
    return out;
}

std::vector<uint8_t> bytesOf(const Buffer& b) {
    auto* p = static_cast<const uint8_t*>(b.address());
    return {p, p + b.capacity()};
}

int32_t unpackAlignment() {
    auto out = Buffer::allocate(Buffer::Kind::Int, 16);
    backend::Ruv::gl->glGetIntegerv(GL20::GL_UNPACK_ALIGNMENT, out.get());
    return static_cast<int32_t*>(out->address())[0];
}

// Records the first bytes handed to each compressed upload.
class CapturingGL : public backend::RecordingGL {
public:
    std::vector<std::vector<uint8_t>> uploads;
    void glCompressedTexImage2D(int32_t target, int32_t level, int32_t internalformat, int32_t width, int32_t height,
                                int32_t border, int32_t imageSize, Buffer* data) override {
        RecordingGL::glCompressedTexImage2D(target, level, internalformat, width, height, border, imageSize, data);
        auto* p = static_cast<const uint8_t*>(data->address()) + data->position();
        uploads.emplace_back(p, p + data->remaining());
    }
};

}  // namespace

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
        int32_t before = BufferUtils::getAllocatedBytesUnsafe();
        auto data = ktx(c.name);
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
        for (int level = 0; level < c.levels; level++) {
            auto bytes = data->getData(level, 0);
            ASSERT_TRUE(bytes) << level;
            EXPECT_EQ(bytesOf(*bytes), formulaImage(std::max(1, c.width >> level), std::max(1, c.height >> level),
                                                    level, 0, c.channels))
                << "level " << level;
        }
        EXPECT_FALSE(data->getData(c.levels, 0));
        EXPECT_FALSE(data->getData(0, 1));
        EXPECT_EQ(runtimeMessage([&] { data->prepare(); }), "Already prepared");
        data->disposePreparedData();
        EXPECT_FALSE(data->isPrepared());
        EXPECT_FALSE(data->getData(0, 0));
        EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe(), before);
    }
}

TEST(KTXTextureData, PrepareFailuresLeaveNothingPrepared) {
    int32_t before = BufferUtils::getAllocatedBytesUnsafe();
    for (const char* name : {"bad_identifier.ktx", "bad_endianness.ktx", "bad_identifier.zktx", "blocks_8x8.etc1"}) {
        auto data = ktx(name);
        EXPECT_EQ(runtimeMessage([&] { data->prepare(); }), "Invalid KTX Header") << name;
        EXPECT_FALSE(data->isPrepared()) << name;
    }
    for (const char* name : {"truncated_levels.ktx", "header_only.ktx"}) {
        auto data = ktx(name);
        EXPECT_THROW(data->prepare(), IndexError) << name;
        EXPECT_FALSE(data->isPrepared()) << name;
    }
    EXPECT_EQ(BufferUtils::getAllocatedBytesUnsafe(), before);

    auto missing = compressedFile("missing.zktx");
    try {
        make<KTXTextureData>(missing, false)->prepare();
        ADD_FAILURE() << "missing file read";
    } catch (const RuvRuntimeException& e) {
        EXPECT_EQ(e.getMessage(), u"Couldn't load zktx file '" + missing->toString() + u"'");
        EXPECT_TRUE(e.getCause());
    }
    EXPECT_THROW(ktx("missing.ktx")->prepare(), RuvRuntimeException);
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
    EXPECT_EQ(data->getType(), TextureData::TextureDataType::Custom);
}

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
    EXPECT_THROW(data->consumeCustomData(GL20::GL_TEXTURE_2D), IndexError);
    EXPECT_TRUE(data->isPrepared());
    EXPECT_EQ(gl.count("glTexImage2D"), 0u);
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
        probe.gl().glPixelStorei(GL20::GL_UNPACK_ALIGNMENT, 1);
        data->consumeCustomData(GL20::GL_TEXTURE_2D);
        EXPECT_EQ(unpackAlignment(), 1);
        EXPECT_FALSE(data->isPrepared());
        for (int level = 0; level < 3; level++)
            EXPECT_EQ(probe.read2D(tex, 4, 4, level), formulaRGBA(4 >> level, 4 >> level, level, 0)) << level;
        probe.gl().glDeleteTexture(tex);
    }

    // RGB rows of 9 bytes are padded to 12 in the file.
    auto rgb = ktx("rgb_3x3_be.zktx");
    rgb->prepare();
    int32_t tex = probe.gl().glGenTexture();
    probe.gl().glBindTexture(GL20::GL_TEXTURE_2D, tex);
    rgb->consumeCustomData(GL20::GL_TEXTURE_2D);
    EXPECT_EQ(probe.read2D(tex, 3, 3), formulaRGBA(3, 3, 0, 0));
    probe.gl().glDeleteTexture(tex);
}

TEST(KTXTextureData, NoStoredLevelCountMeansOneLevelAndGeneratedMipMaps) {
    auto data = ktx("no_levels.ktx", false);
    data->prepare();
    EXPECT_EQ(data->getNumberOfMipMapLevels(), 1);
    EXPECT_TRUE(data->useMipMaps());
    test::RecordingScope gl;
    data->consumeCustomData(GL20::GL_TEXTURE_2D);
    EXPECT_EQ(gl.count("glTexImage2D(3553, 0, 6408, 4, 4, 0, 6408, 5121"), 1u);
    EXPECT_EQ(gl.count("glTexImage2D"), 1u);
    EXPECT_EQ(gl.calls().back(), "glGenerateMipmap(3553)");
}

TEST(KTXTextureData, Etc1LevelsMatchTheirBlocksWithAndWithoutGLSupport) {
    test::TextureProbe probe;
    for (bool withEtc1 : {true, false}) {
        if (withEtc1 && !probe.hasEtc1()) continue;
        SCOPED_TRACE(withEtc1 ? "GL ETC1" : "CPU decoding");
        std::optional<test::WithoutEtc1> hide;
        if (!withEtc1) hide.emplace(probe.harness());
        auto data = ktx("etc1_8x8.ktx");
        data->prepare();
        std::vector<Ref<Buffer>> levels;
        for (int level = 0; level < 4; level++) levels.push_back(data->getData(level, 0));
        int32_t tex = probe.gl().glGenTexture();
        probe.gl().glBindTexture(GL20::GL_TEXTURE_2D, tex);
        testing::internal::CaptureStdout();
        data->consumeCustomData(GL20::GL_TEXTURE_2D);
        testing::internal::GetCapturedStdout();
        for (int level = 0; level < 4; level++) {
            int size = 8 >> level;
            std::vector<uint8_t> expected(size_t(size) * size * 3);
            etc1::decodeImage(static_cast<const uint8_t*>(levels[level]->address()), expected.data(), size, size, 3);
            EXPECT_EQ(test::rgbOf(probe.read2D(tex, 8, 8, level)), expected) << "level " << level;
        }
        probe.gl().glDeleteTexture(tex);
    }
}

TEST(KTXTextureData, CubeFilesFillEveryFaceOrTheOneAskedFor) {
    test::TextureProbe probe;
    auto data = ktx("cube_rgba.ktx");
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
        EXPECT_EQ(gl.count("glTexImage2D(34072, 0, 6408, 2, 2"), 1u);
        EXPECT_EQ(gl.count("glTexImage2D(34072, 1, 6408, 1, 1"), 1u);
        EXPECT_EQ(gl.count("glTexImage2D"), 2u);
    }
    EXPECT_FALSE(data->isPrepared());
}

TEST(KTXTextureData, CompressedFacesArePaddedButUploadTheirOwnSize) {
    test::RecordingScope scope;
    CapturingGL capture;
    backend::Ruv::gl = backend::Ruv::gl20 = &capture;
    auto data = ktx("cube_image6.ktx");
    data->prepare();
    data->consumeCubemapData();
    ASSERT_EQ(capture.uploads.size(), 6u);
    for (int face = 0; face < 6; face++) {
        EXPECT_EQ(capture.calls[2 + face],
                  "glCompressedTexImage2D(" + std::to_string(34069 + face) + ", 0, 37492, 4, 4, 0, 6, buffer)");
        EXPECT_EQ(capture.uploads[face][0], face) << "face " << face << " starts 8 bytes after the last";
    }
}

TEST(KTXTextureData, LevelsBeyondThirtyOneStayOneTexelWide) {
    test::RecordingScope gl;
    auto data = ktx("many_levels.ktx");
    data->prepare();
    data->consumeCustomData(GL20::GL_TEXTURE_2D);
    EXPECT_EQ(gl.count("glCompressedTexImage2D"), 40u);
    EXPECT_EQ(gl.count("glCompressedTexImage2D(3553, 0, 37492, 4, 4, 0, 0, buffer)"), 1u);
    EXPECT_EQ(gl.count("glCompressedTexImage2D(3553, 39, 37492, 1, 1, 0, 0, buffer)"), 1u);
}
