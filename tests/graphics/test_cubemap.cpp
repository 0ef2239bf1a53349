// Cube maps: the sides, faced data (pixmaps, texture data, files, blank faces), the
// load order, face uploads read back from a real GL, and the managed list.
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/graphics/Cubemap.h"
#include "engine/graphics/glutils/ETC1TextureData.h"
#include "engine/graphics/glutils/FacedCubemapData.h"
#include "engine/graphics/glutils/PixmapTextureData.h"
#include "tests/graphics/test_etc1_gl_support.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace test_cubemap {

using namespace ruv;
using namespace ruv::graphics;
using backend::GL20;
using math::Vector3;
using test::runtimeMessage;
using Side = Cubemap::CubemapSide;
using Format = Pixmap::Format;

namespace {

// Indexed by face number, with red in the top byte and alpha in the lowest. All six differ, so a
// face that lands on the wrong target shows up as the wrong colour.
constexpr std::array<uint32_t, 6> kColours = {0xFF0000FF, 0x00FF00FF, 0x0000FFFF,
                                              0xFFFF00FF, 0x00FFFFFF, 0xFF00FFFF};

// The cast to int32_t keeps the bits: 0xFF0000FF becomes a negative number but still means opaque
// red. Tests that look just at sizes or at missing faces pass any small number as the colour.
Ref<Pixmap> filled(uint32_t rgba, int32_t w = 4, int32_t h = 4, Format format = Format::RGBA8888) {
    auto pixmap = make<Pixmap>(w, h, format);
    pixmap->setColor(int32_t(rgba));
    pixmap->fill();
    return pixmap;
}

// The tint is XORed into each colour, so one table serves for two distinguishable sets of faces.
// The fourth argument is the opposite of the last: managed faces are uploaded again on a reload,
// so their pixmaps have to outlive the first upload.
std::array<Ref<TextureData>, 6> faces(bool managed, uint32_t tint = 0) {
    std::array<Ref<TextureData>, 6> out;
    for (int i = 0; i < 6; i++)
        out[i] = make<PixmapTextureData>(filled(kColours[i] ^ tint), std::nullopt, false, !managed, managed);
    return out;
}

// The array order is the order of Side::values(): +X, -X, +Y, -Y, +Z, -Z.
Ref<FacedCubemapData> facedData(const std::array<Ref<TextureData>, 6>& f) {
    return make<FacedCubemapData>(f[0], f[1], f[2], f[3], f[4], f[5]);
}

// Builds the value from single bytes, so the result does not depend on the machine's byte order:
// FF 00 00 FF gives 0xFF0000FF, comparable with kColours and with Pixmap::getPixel. The cast comes
// before the shift because a promoted int would overflow at 0xFF << 24.
uint32_t rgbaAt(const std::vector<uint8_t>& rgba, size_t pixel) {
    return uint32_t(rgba[4 * pixel]) << 24 | uint32_t(rgba[4 * pixel + 1]) << 16 | uint32_t(rgba[4 * pixel + 2]) << 8 |
           rgba[4 * pixel + 3];
}

// The tint must be the one given to faces(). A failed ASSERT leaves this helper but not the test
// that called it.
void expectFaceColours(test::TextureProbe& probe, Cubemap& cubemap, uint32_t tint = 0) {
    for (int face = 0; face < 6; face++) {
        // The handle is asked for on each call, since a reload gives the cube map a new GL name.
        auto rgba = probe.readFace(cubemap.getTextureObjectHandle(), face, 4);
        for (size_t p = 0; p < 16; p++) ASSERT_EQ(rgbaAt(rgba, p), kColours[face] ^ tint) << "face " << face;
    }
}

}  // namespace

TEST(Cubemap, SidesCarryTheirTargetsAndCameraVectors) {
    struct Case {
        const Side* side;
        const char16_t* name;
        int32_t glEnum;
        Vector3 up, direction;
    } cases[] = {
        {&Side::PositiveX, u"PositiveX", 34069, {0, -1, 0}, {1, 0, 0}},
        {&Side::NegativeX, u"NegativeX", 34070, {0, -1, 0}, {-1, 0, 0}},
        {&Side::PositiveY, u"PositiveY", 34071, {0, 0, 1}, {0, 1, 0}},
        {&Side::NegativeY, u"NegativeY", 34072, {0, 0, -1}, {0, -1, 0}},
        {&Side::PositiveZ, u"PositiveZ", 34073, {0, -1, 0}, {0, 0, 1}},
        {&Side::NegativeZ, u"NegativeZ", 34074, {0, -1, 0}, {0, 0, -1}},
    };
    // An ASSERT, because the loop below indexes values() up to 5.
    ASSERT_EQ(Side::values().size(), 6u);
    for (int i = 0; i < 6; i++) {
        auto& c = cases[i];
        EXPECT_EQ(Side::values()[i], c.side);
        EXPECT_EQ(c.side->ordinal(), i);
        EXPECT_EQ(c.side->index, i);
        EXPECT_EQ(c.side->name(), c.name);
        EXPECT_EQ(Side::valueOf(c.name), c.side);
        EXPECT_EQ(c.side->getGLEnum(), c.glEnum);
        // The nines make a component that getUp leaves unwritten visible.
        Vector3 v(9, 9, 9);
        // Equal addresses show that the caller's own vector is filled and returned, not a copy.
        EXPECT_EQ(&c.side->getUp(v), &v);
        EXPECT_EQ(v, c.up) << i;
        // v still holds the up vector here, so getDirection has to overwrite all three components.
        EXPECT_EQ(c.side->getDirection(v), c.direction) << i;
    }
}

TEST(Cubemap, BlankFacesTakeTheDepthWhereTheyMust) {
    test::TextureProbe probe;
    Ref<Cubemap> cubemap;
    {
        // GL takes square faces only: the four faces of the depth are refused.
        test::GLErrorCheck::Allow refused;
        // The refused faces are the 32x64 X pair and the 64x32 Y pair. The Z faces are 64x64 and
        // pass.
        cubemap = make<Cubemap>(64, 64, 32, Format::RGBA8888);
        // Reading the error also clears it, so it has to happen while the errors are still
        // allowed.
        EXPECT_EQ(probe.gl().glGetError(), GL20::GL_INVALID_VALUE);
    }
    EXPECT_EQ(cubemap->getWidth(), 64);
    EXPECT_EQ(cubemap->getHeight(), 64);
    EXPECT_EQ(cubemap->getDepth(), 0);
    EXPECT_FALSE(cubemap->isManaged());
    auto* data = dynamic_cast<FacedCubemapData*>(cubemap->getCubemapData().get());
    ASSERT_NE(data, nullptr);
    // X faces are depth by height, Y faces width by depth, and Z faces width by height, here with
    // 64, 64 and 32.
    struct Size {
        int32_t w, h;
    } sizes[] = {{32, 64}, {32, 64}, {64, 32}, {64, 32}, {64, 64}, {64, 64}};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(data->getTextureData(*Side::values()[i])->getWidth(), sizes[i].w) << i;
        EXPECT_EQ(data->getTextureData(*Side::values()[i])->getHeight(), sizes[i].h) << i;
    }
    EXPECT_EQ(runtimeMessage([&] { cubemap->reload(); }), "Tried to reload an unmanaged Cubemap");
    cubemap->dispose();

    // Wide X faces and tall Y faces do not count: their other side is the depth.
    auto tall = make<FacedCubemapData>(filled(0, 100, 8), filled(0, 100, 8), filled(0, 16, 100), filled(0, 16, 100),
                                       nullptr, nullptr);
    // The Y faces give the width 16 and the X faces the height 8. The two 100s are ignored, and
    // the null Z faces add nothing.
    EXPECT_EQ(tall->getWidth(), 16);
    EXPECT_EQ(tall->getHeight(), 8);
    // With no face at all the size is 0 instead of an error.
    EXPECT_EQ(make<FacedCubemapData>()->getWidth(), 0);
}

TEST(Cubemap, FacesLandOnTheirTargetsAfterTheSettings) {
    test::TextureProbe probe;
    auto pixmaps = std::array<Ref<Pixmap>, 6>{};
    for (int i = 0; i < 6; i++) pixmaps[i] = filled(kColours[i]);
    auto cubemap = make<Cubemap>(pixmaps[0], pixmaps[1], pixmaps[2], pixmaps[3], pixmaps[4], pixmaps[5]);
    expectFaceColours(probe, *cubemap);
    EXPECT_FALSE(pixmaps[0]->isDisposed()) << "the caller keeps its pixmaps";
    cubemap->dispose();

    // Texture data in another format than its pixmap is converted first.
    auto f = faces(false);
    // The pixmap is RGBA8888 but the data declares RGB565, so the upload cannot pass the pixels on
    // as they are.
    f[3] = make<PixmapTextureData>(filled(kColours[3]), Format::RGB565, false, true);
    auto data = facedData(f);
    // Recording starts just before construction, so the list holds the calls of this one cube map.
    test::RecordingScope rec;
    auto recorded = make<Cubemap>(Ref<CubemapData>(data));
    std::vector<std::string> uploads;
    size_t firstUpload = 0, lastSetting = 0;
    for (size_t i = 0; i < rec.calls().size(); i++) {
        auto& call = rec.calls()[i];
        if (call.rfind("glTexImage2D", 0) == 0) {
            // The inner find stops at the first comma and the outer one at the second, which
            // leaves the target and the level: "glTexImage2D(34069, 0".
            uploads.push_back(call.substr(0, call.find(',', call.find(',') + 1)));
            // Zero doubles as "not found yet". That works because other calls, such as the
            // settings, come before the first upload.
            if (!firstUpload) firstUpload = i;
        }
        // Overwritten at each match, so it ends as the index of the last setting.
        if (call.rfind("glTexParameter", 0) == 0) lastSetting = i;
    }
    EXPECT_EQ(uploads, (std::vector<std::string>{"glTexImage2D(34069, 0", "glTexImage2D(34070, 0",
                                                 "glTexImage2D(34071, 0", "glTexImage2D(34072, 0",
                                                 "glTexImage2D(34073, 0", "glTexImage2D(34074, 0"}));
    EXPECT_LT(lastSetting, firstUpload) << "settings go before the pixels";
    EXPECT_EQ(rec.count("glTexImage2D(34072, 0, 6407, 4, 4, 0, 6407, 33635"), 1u) << "face 3 converted to RGB565";
    // Construction ends by unbinding the cube map target.
    EXPECT_EQ(rec.calls().back(), "glBindTexture(34067, 0)");
}

TEST(Cubemap, MissingFaceFailsAtConstructionAndFreesTheName) {
    test::RecordingScope rec;
    auto data = make<FacedCubemapData>(filled(1), filled(2), nullptr, filled(4), filled(5), filled(6));
    EXPECT_FALSE(data->isComplete());
    // With the first face missing, isManaged() has nothing to ask and throws.
    EXPECT_THROW(make<FacedCubemapData>(nullptr, filled(2), filled(3), filled(4), filled(5), filled(6))->isManaged(),
                 NullPointerError);
    EXPECT_EQ(runtimeMessage([&] { make<Cubemap>(Ref<CubemapData>(data)); }),
              "You need to complete your cubemap data before using it");
    // The GL name exists before the incomplete data is noticed, so the failing constructor has to
    // give it back, exactly once.
    EXPECT_EQ(rec.count("glDeleteTexture"), 1u);
    data->load(Side::PositiveY, filled(3));
    EXPECT_TRUE(data->isComplete());
    // The typed null selects the pixmap overload. It empties the face instead of wrapping a null
    // pixmap in texture data.
    data->load(Side::PositiveY, Ref<Pixmap>());
    EXPECT_FALSE(data->getTextureData(Side::PositiveY));
}

TEST(Cubemap, FileFacesAreManagedAndDecodeAgainOnReload) {
    test::TextureProbe probe;
    auto file = [] {
        // Without the variable the path is relative to the working directory, which then has to be
        // the source root.
        const char* root = std::getenv("VELMORIA_SOURCE_DIR");
        return make<backend::FileHandle>(
            String::fromUtf8(std::string(root ? root : ".") + "/tests/data/graphics/texture/quad.png"));
    };
    auto cubemap = make<Cubemap>(file(), file(), file(), file(), file(), file());
    EXPECT_TRUE(cubemap->isManaged());
    // A separate decode of the same file serves as the reference for all six faces.
    auto expected = make<Pixmap>(*file());
    auto check = [&] {
        int32_t size = expected->getWidth();
        for (int face = 0; face < 6; face++) {
            auto rgba = probe.readFace(cubemap->getTextureObjectHandle(), face, size);
            for (int32_t y = 0; y < size; y++)
                for (int32_t x = 0; x < size; x++)
                    ASSERT_EQ(rgbaAt(rgba, size_t(y * size + x)), uint32_t(expected->getPixel(x, y)))
                        << face << " " << x << "," << y;
        }
    };
    // check() uses the width for both directions, so the image must be square before the first
    // call.
    ASSERT_EQ(expected->getWidth(), expected->getHeight());
    check();
    cubemap->reload();
    check();
    cubemap->dispose();
    expected->dispose();
}

TEST(Cubemap, ManagedCubemapsAreListedPerApplicationAndReloaded) {
    test::TextureProbe probe;
    auto* app = backend::Ruv::app;
    auto first = make<Cubemap>(Ref<CubemapData>(facedData(faces(true))));
    auto second = make<Cubemap>(Ref<CubemapData>(facedData(faces(true))));
    auto unmanaged = make<Cubemap>(Ref<CubemapData>(facedData(faces(false))));
    // The third cube map is alive too but unmanaged, so it is not counted.
    EXPECT_EQ(Cubemap::getNumManagedCubemaps(), 2);
    EXPECT_EQ(Cubemap::getManagedStatus(), u"Managed cubemap/app: { 2 }");

    // A new GL name each, the faces uploaded again.
    int32_t oldName = first->getTextureObjectHandle();
    Cubemap::invalidateAllCubemaps(app);
    EXPECT_NE(first->getTextureObjectHandle(), oldName);
    expectFaceColours(probe, *first);
    expectFaceColours(probe, *second);

    // New data is uploaded, but a reload goes back to the data given at construction.
    auto original = first->getCubemapData();
    // The tint flips the top bit of red, green and blue and leaves alpha alone: 0xFF0000FF becomes
    // 0x7F8080FF.
    first->load(Ref<CubemapData>(facedData(faces(true, 0x80808000))));
    expectFaceColours(probe, *first, 0x80808000);
    EXPECT_EQ(first->getCubemapData().get(), original.get());
    first->reload();
    expectFaceColours(probe, *first);

    first->dispose();
    // The second dispose must change nothing: the handle stays 0 and the count drops by one, not
    // two.
    first->dispose();
    EXPECT_EQ(first->getTextureObjectHandle(), 0);
    EXPECT_EQ(Cubemap::getNumManagedCubemaps(), 1);
    unmanaged->dispose();
    EXPECT_EQ(Cubemap::getNumManagedCubemaps(), 1);
    Cubemap::clearAllCubemaps(app);
    // Clearing removes the application's entry itself, not just its contents. Counting then has no
    // list to read, and the status prints empty braces.
    EXPECT_THROW(Cubemap::getNumManagedCubemaps(), NullPointerError);
    EXPECT_EQ(Cubemap::getManagedStatus(), u"Managed cubemap/app: { }");
    // Disposing a managed cube map has to work even after its list is gone.
    second->dispose();
}

TEST(Cubemap, CustomFacesUploadThemselvesToTheirFaceTarget) {
    test::TextureProbe probe;
    if (!probe.hasEtc1()) GTEST_SKIP() << "no ETC1 in this GL";
    auto f = std::array<Ref<TextureData>, 6>{};
    // The pixmap faces are 8x8 to match the ETC1 file, as the faces of a cube map must share one
    // size.
    for (int i = 0; i < 5; i++) f[i] = make<PixmapTextureData>(filled(kColours[i], 8, 8), std::nullopt, false, true);
    f[5] = make<ETC1TextureData>(test::compressedFile("blocks_8x8.etc1"), true);
    test::RecordingScope rec;
    auto cubemap = make<Cubemap>(Ref<CubemapData>(facedData(f)));
    // 8x8 texels are four 4x4 blocks of 8 bytes, hence 32. The target is that of face 5, not the
    // cube map as a whole.
    EXPECT_EQ(rec.count("glCompressedTexImage2D(34074, 0, 36196, 8, 8, 0, 32, buffer)"), 1u);
    EXPECT_EQ(rec.count("glTexImage2D"), 5u);
    EXPECT_FALSE(f[5]->isPrepared()) << "the face consumed its data";
}

TEST(Cubemap, AnisotropyReachesTheCubeMapAndLeavesTheBound2DTextureAlone) {
    test::TextureGL gl;
    if (!backend::Ruv::graphics->supportsExtension(u"GL_EXT_texture_filter_anisotropic"))
        GTEST_SKIP() << "no anisotropic filtering in this GL";
    auto flat = make<Texture>(4, 4, Format::RGBA8888);
    ASSERT_EQ(flat->setAnisotropicFilter(4.0f), 4.0f);
    // Making the cube map sends its own level (1) while the 2D texture stays bound.
    auto cube = make<Cubemap>(4, 4, 4, Format::RGBA8888);
    // Had the cube map sent its level to the 2D target, this would read 1.
    EXPECT_EQ(gl.texParameter(*flat, GL20::GL_TEXTURE_MAX_ANISOTROPY_EXT), 4);
    cube->bind();
    EXPECT_EQ(cube->setAnisotropicFilter(2.0f), 2.0f);
    EXPECT_EQ(gl.texParameter(*cube, GL20::GL_TEXTURE_MAX_ANISOTROPY_EXT), 2);
    // Asked again because the explicit change to 2 could also have reached the wrong target.
    EXPECT_EQ(gl.texParameter(*flat, GL20::GL_TEXTURE_MAX_ANISOTROPY_EXT), 4);
    cube->dispose();
    flat->dispose();
}

}  // namespace test_cubemap
