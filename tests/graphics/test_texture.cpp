// Textures against a real GL context: uploads drawn and read back, settings reaching
// GL, the managed list, mip-maps; call counts through a recording GL.
#include "tests/graphics/test_texture_support.h"

#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/PixmapIO.h"
#include "engine/graphics/glutils/FileTextureData.h"
#include "engine/graphics/glutils/LevelsLaterTexture.h"
#include "engine/graphics/glutils/MipMapGenerator.h"
#include "engine/graphics/glutils/PixmapTextureData.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include <unistd.h>

namespace test_texture {

using namespace ruv;
using namespace ruv::graphics;
using backend::GL20;
using backend::Ruv;
using ruv::test::hex;
using ruv::test::RecordingScope;
using ruv::test::runtimeMessageOf;
using ruv::test::textureFile;
using ruv::test::TextureGL;
using Format = Pixmap::Format;
using TF = Texture::TextureFilter;
using TW = Texture::TextureWrap;

namespace {

// Packed as RGBA8888 with red in the top byte, the same packing TextureGL::pixel returns, so a
// drawn colour and a read-back one compare directly. The values do not fit a positive int32_t,
// hence the casts at the drawing calls, which keep the bits.
constexpr uint32_t RED = 0xFF0000FF, GREEN = 0x00FF00FF, BLUE = 0x0000FFFF, WHITE = 0xFFFFFFFF;

// Red, green over blue, white: the layout of quad.png.
Ref<Pixmap> quadPixmap(Format format = Format::RGBA8888) {
    // The caller owns the result and has to dispose it, unless the texture data it goes into is
    // told to.
    auto p = make<Pixmap>(2, 2, format);
    p->drawPixel(0, 0, static_cast<int32_t>(RED));
    p->drawPixel(1, 0, static_cast<int32_t>(GREEN));
    p->drawPixel(0, 1, static_cast<int32_t>(BLUE));
    p->drawPixel(1, 1, static_cast<int32_t>(WHITE));
    return p;
}

// The four quadrants of the screen after drawing a 2 x 2 texture over it:
// top-left, top-right, bottom-left, bottom-right.
std::vector<std::string> quadrants(TextureGL& f) {
    // Samples the centre of each quadrant, far from the edges between texels. Window y runs
    // upwards while texture row 0 is drawn at the top, so h * 3 / 4 reads the upper row: at a
    // height of 400, y 300 is row 0 and y 100 is row 1.
    int32_t w = f.width(), h = f.height();
    return {hex(f.pixel(w / 4, h * 3 / 4)), hex(f.pixel(w * 3 / 4, h * 3 / 4)), hex(f.pixel(w / 4, h / 4)),
            hex(f.pixel(w * 3 / 4, h / 4))};
}

// In the order quadrants returns them. Any flip or swap of rows, columns or channels on the way to
// the screen changes this list.
const std::vector<std::string> kQuad = {hex(RED), hex(GREEN), hex(BLUE), hex(WHITE)};

// Hands out its pixmap and reports the format it asks for; for the conversion path.
class ConvertingData : public PixmapTextureData {
public:
    // The false is the mip-map flag; dispose decides whether the upload may dispose the pixmap
    // once it has been consumed.
    ConvertingData(Ref<Pixmap> pixmap, Format format, bool dispose)
        : PixmapTextureData(std::move(pixmap), format, false, dispose) {}
};

}  // namespace

TEST(Texture, PixmapUploadIsDrawnAsItsPixels) {
    TextureGL f;
    auto pixmap = quadPixmap();
    auto texture = make<Texture>(pixmap);
    EXPECT_EQ(texture->getWidth(), 2);
    EXPECT_EQ(texture->getHeight(), 2);
    EXPECT_EQ(texture->getDepth(), 0);
    EXPECT_FALSE(texture->isManaged());
    EXPECT_FALSE(pixmap->isDisposed()) << "the caller keeps the pixmap";
    EXPECT_EQ(f.integer(GL20::GL_TEXTURE_BINDING_2D), 0) << "load leaves the texture unbound";
    // Pixmap rows are packed without padding. With GL's default alignment of 4, a row whose byte
    // count is not a multiple of 4 would be read wrongly, for example 3 RGB888 pixels: 9 bytes
    // taken as 12.
    EXPECT_EQ(f.integer(GL20::GL_UNPACK_ALIGNMENT), 1);

    f.draw(*texture);
    EXPECT_EQ(quadrants(f), kQuad);
    texture->dispose();
    pixmap->dispose();
}

TEST(Texture, FileTextureIsManagedAndListedPerApplication) {
    TextureGL f;
    auto texture = make<Texture>(textureFile("quad.png"));
    EXPECT_TRUE(texture->isManaged());
    EXPECT_EQ(texture->toString(), textureFile("quad.png")->path());
    // The counts are exact, so they hold only while no managed texture from elsewhere is still
    // listed for this application.
    EXPECT_EQ(Texture::getNumManagedTextures(), 1);
    auto second = make<Texture>(textureFile("quad.png"), true);
    EXPECT_EQ(Texture::getNumManagedTextures(), 2);
    EXPECT_EQ(Texture::getManagedStatus(), String(u"Managed textures/app: { 2 }"));

    f.draw(*texture);
    EXPECT_EQ(quadrants(f), kQuad);

    // A reload after a context loss makes a new GL name and uploads the file again.
    int32_t oldHandle = texture->getTextureObjectHandle();
    // The context is not really lost here; the call only does the work that would follow a loss.
    // Handles fetched before it are stale, so the code below asks the texture for its handle
    // again.
    Texture::invalidateAllTextures(Ruv::app);
    EXPECT_NE(texture->getTextureObjectHandle(), oldHandle);
    f.draw(*texture);
    EXPECT_EQ(quadrants(f), kQuad);

    // Disposing twice deletes the GL name once and leaves the list once.
    int32_t handle = texture->getTextureObjectHandle();
    texture->dispose();
    EXPECT_FALSE(f.gl().glIsTexture(handle));
    EXPECT_EQ(texture->getTextureObjectHandle(), 0);
    EXPECT_EQ(Texture::getNumManagedTextures(), 1);
    {
        // The handle is already 0, so the second dispose must not reach GL at all. The count after
        // this block shows that it does not take the other texture off the list either.
        RecordingScope rec;
        texture->dispose();
        EXPECT_TRUE(rec.calls().empty());
    }
    EXPECT_EQ(Texture::getNumManagedTextures(), 1);

    // Clearing drops the application's whole entry instead of leaving an empty list. That is why
    // the status shows no number and why asking for the count throws.
    Texture::clearAllTextures(Ruv::app);
    EXPECT_EQ(Texture::getManagedStatus(), String(u"Managed textures/app: { }"));
    EXPECT_THROW(Texture::getNumManagedTextures(), NullPointerError);
    // This texture still owns a GL name although its list is gone, so dispose has to cope with a
    // missing entry.
    second->dispose();
    Texture::invalidateAllTextures(Ruv::app);  // no entry: nothing to do
}

TEST(Texture, CompressedFilesUploadThemselves) {
    TextureGL f;
    const char* root = std::getenv("VELMORIA_SOURCE_DIR");
    // Paths start at VELMORIA_SOURCE_DIR, or at the working directory when the variable is not
    // set.
    std::string dir = std::string(root ? root : ".") + "/tests/data/graphics/compressed/";
    auto file = [&](const char* name) { return make<backend::FileHandle>(String::fromUtf8(dir + name)); };
    std::vector<std::string> drawn[2];
    const char* names[] = {"rgba_le.ktx", "rgba_le.zktx"};
    // Each image is read back before the next texture is drawn, because both draws cover the same
    // frame buffer.
    for (int i = 0; i < 2; i++) {
        auto texture = make<Texture>(file(names[i]));
        EXPECT_TRUE(texture->isManaged());
        EXPECT_EQ(texture->getWidth(), 4);
        f.draw(*texture);
        drawn[i] = quadrants(f);
        texture->dispose();
    }
    EXPECT_EQ(drawn[0], drawn[1]) << "the gzip wrapper holds the same image";
    // An incomplete texture samples as opaque black, which would make both lists equal and let the
    // comparison above pass on two failed uploads.
    EXPECT_NE(drawn[0], std::vector<std::string>(4, hex(0x000000FF))) << "not an empty texture";

    auto etc1 = make<Texture>(file("blocks_8x8.etc1"));
    EXPECT_EQ(etc1->getWidth(), 8);
    EXPECT_EQ(etc1->getHeight(), 8);
    etc1->dispose();
}

TEST(Texture, UnmanagedTexturesRefuseReloadAndManagedOnesRefuseDrawing) {
    TextureGL f;
    auto blank = make<Texture>(4, 2, Format::RGBA8888);
    // A texture made from a size alone has no file to load again, so reload throws instead of
    // leaving it without content.
    EXPECT_EQ(runtimeMessageOf([&] { blank->reload(); }), "Tried to reload unmanaged Texture");
    EXPECT_EQ(blank->getWidth(), 4) << "the size outlives the disposed blank pixmap";
    EXPECT_EQ(blank->getHeight(), 2);

    // Drawing into a blank texture: a green column at x 1 and a red one at x 2.
    auto green = make<Pixmap>(1, 2, Format::RGBA8888);
    green->setColor(static_cast<int32_t>(GREEN));
    green->fill();
    auto red = make<Pixmap>(1, 2, Format::RGBA8888);
    red->setColor(static_cast<int32_t>(RED));
    red->fill();
    // The last two arguments are the target texel. Each pixmap is 1 x 2, so it covers one full
    // column of the 4 x 2 texture and leaves columns 0 and 3 blank.
    blank->draw(*green, 1, 0);
    blank->draw(*red, 2, 0);
    // This differs from load, which leaves texture 0 bound. Code that runs after a draw into a
    // texture has to expect this binding.
    EXPECT_EQ(f.integer(GL20::GL_TEXTURE_BINDING_2D), blank->getTextureObjectHandle()) << "draw leaves it bound";
    f.draw(*blank);
    // The four texel columns have their centres at 1/8, 3/8, 5/8 and 7/8 of the width. Sampling at
    // h / 2 lies on the border of the two rows, which does no harm because both rows of a column
    // have the same colour.
    int32_t w = f.width(), h = f.height();
    EXPECT_EQ(hex(f.pixel(w / 8, h / 2)), hex(0)) << "the blank pixmap was transparent black";
    EXPECT_EQ(hex(f.pixel(w * 3 / 8, h / 2)), hex(GREEN));
    EXPECT_EQ(hex(f.pixel(w * 5 / 8, h / 2)), hex(RED));

    auto file = make<Texture>(textureFile("quad.png"));
    // A reload would bring back the file's pixels and lose whatever had been drawn, so a managed
    // texture refuses.
    EXPECT_EQ(runtimeMessageOf([&] { file->draw(*green, 0, 0); }), "can't draw to a managed texture");

    // Data of the other managed status is refused and the old data stays.
    auto pixmap = quadPixmap();
    auto oldData = file->getTextureData();
    // The file texture is managed and this pixmap data is not. The check has to come before the
    // old data is replaced, which the comparison after it confirms.
    EXPECT_EQ(runtimeMessageOf([&] { file->load(make<PixmapTextureData>(pixmap, std::nullopt, false, false)); }),
              "New data must have the same managed status as the old data");
    EXPECT_EQ(file->getTextureData(), oldData);

    // None of these pixmaps was given away: drawing into a texture does not dispose its source,
    // and the refused data was made with its dispose flag false.
    for (auto* p : {green.get(), red.get(), pixmap.get()}) p->dispose();
    blank->dispose();
    file->dispose();
}

TEST(Texture, UploadConvertsToTheDataFormatThroughATemporaryPixmap) {
    TextureGL f;
    // RGBA8888 pixels uploaded as RGB565: both pixmaps are gone afterwards.
    auto source = quadPixmap();
    // With dispose true the texture takes over the source, so the upload has two pixmaps to
    // release: this one and the converted copy.
    auto data = make<ConvertingData>(source, Format::RGB565, true);
    auto texture = make<Texture>(data);
    EXPECT_TRUE(source->isDisposed());
    f.draw(*texture);
    // Each channel here is 0 or 255, and both ends of the range survive the narrowing: 255 becomes
    // 31 in five bits and expands to 255 again. A middle value such as 128 would come back
    // changed. The lost alpha does not show, as all four colours are opaque.
    EXPECT_EQ(quadrants(f), kQuad) << "the four colours survive 5-6-5 exactly";
    texture->dispose();

    // A file asked for as RGB565 over its RGBA8888 image.
    auto file = make<Texture>(textureFile("quad.png"), Format::RGB565, false);
    // The data reports the format that was asked for, not the one the image was decoded to. The
    // difference between the two is what makes the upload convert.
    EXPECT_EQ(file->getTextureData()->getFormat(), Format::RGB565);
    f.draw(*file);
    EXPECT_EQ(quadrants(f), kQuad);
    file->dispose();

    // A pixmap the data does not give away stays with its owner.
    auto kept = quadPixmap();
    // A conversion happens here too, but only the temporary copy may be disposed. Four bits per
    // channel also keep 0 and 255 exact.
    auto texture2 = make<Texture>(make<ConvertingData>(kept, Format::RGBA4444, false));
    EXPECT_FALSE(kept->isDisposed());
    f.draw(*texture2);
    EXPECT_EQ(quadrants(f), kQuad);
    texture2->dispose();
    kept->dispose();
}

TEST(Texture, FiltersAndWrapsReachGLAndComeBackAfterReload) {
    TextureGL f;
    auto texture = make<Texture>(textureFile("quad.png"));
    // The settings a fresh texture sends at load.
    EXPECT_EQ(f.texParameter(*texture, GL20::GL_TEXTURE_MIN_FILTER), GL20::GL_NEAREST);
    EXPECT_EQ(f.texParameter(*texture, GL20::GL_TEXTURE_WRAP_S), GL20::GL_CLAMP_TO_EDGE);

    // The two filters differ from each other, and so do the two wraps, so an exchange of min with
    // mag or of S with T would show up in the cases below.
    texture->setFilter(&TF::MipMapLinearNearest, &TF::Linear);
    texture->setWrap(&TW::Repeat, &TW::MirroredRepeat);
    struct Case {
        int32_t pname, value;
    } cases[] = {{GL20::GL_TEXTURE_MIN_FILTER, GL20::GL_LINEAR_MIPMAP_NEAREST},
                 {GL20::GL_TEXTURE_MAG_FILTER, GL20::GL_LINEAR},
                 {GL20::GL_TEXTURE_WRAP_S, GL20::GL_REPEAT},
                 {GL20::GL_TEXTURE_WRAP_T, GL20::GL_MIRRORED_REPEAT}};
    for (auto& c : cases) EXPECT_EQ(f.texParameter(*texture, c.pname), c.value) << c.pname;

    // Reloading makes a new GL texture object, and its parameters start at GL's defaults. The
    // texture has to send the settings it remembers again; the default min filter, for one, is not
    // the one set above.
    texture->reload();
    for (auto& c : cases) EXPECT_EQ(f.texParameter(*texture, c.pname), c.value) << "after reload " << c.pname;
    // Filters and wraps are shared objects compared by address, so the getter must return the very
    // object that was passed in.
    EXPECT_EQ(texture->getMinFilter(), &TF::MipMapLinearNearest);
    EXPECT_EQ(texture->getVWrap(), &TW::MirroredRepeat);
    // The plain setter rejects null. The unsafe one reads null as "leave this setting alone", as
    // the next test shows.
    EXPECT_THROW(texture->setFilter(nullptr, &TF::Linear), NullPointerError);
    texture->dispose();
}

TEST(Texture, UnchangedSettingsCostNoGLCall) {
    TextureGL f;
    auto texture = make<Texture>(4, 4, Format::RGBA8888);
    // This has to run before the recording starts, so that the level comes from the real context
    // and the query adds nothing to the counted calls.
    GLTexture::getMaxAnisotropicFilterLevel();  // found with the real context
    RecordingScope rec;
    texture->setFilter(&TF::Linear, &TF::Linear);
    texture->setFilter(&TF::Linear, &TF::Linear);
    // The plain setter does not compare with the stored values: each of the two calls binds once
    // and sends both parameters, which gives 2 binds and 4 parameters.
    EXPECT_EQ(rec.count("glTexParameteri("), 4u);
    EXPECT_EQ(rec.count("glBindTexture("), 2u);
    rec.calls().clear();
    // The unsafe setters compare with what the texture has stored and send only differences.
    // Linear was set just above, and ClampToEdge is what a texture starts with.
    texture->unsafeSetFilter(&TF::Linear, &TF::Linear);
    texture->unsafeSetWrap(&TW::ClampToEdge, &TW::ClampToEdge);
    // Forcing overrides the comparison but not the null: with no filter given there is nothing to
    // send.
    texture->unsafeSetFilter(nullptr, nullptr, true);
    EXPECT_TRUE(rec.calls().empty());

    // The mag filter is sent although it has not changed, because it is forced, and its null
    // partner is skipped. The wrap call is not forced and gets through because Repeat differs from
    // the stored ClampToEdge.
    texture->unsafeSetFilter(nullptr, &TF::Linear, true);
    texture->unsafeSetWrap(&TW::Repeat, nullptr);
    std::vector<std::string> expected = {"glTexParameteri(3553, 10240, 9729)", "glTexParameteri(3553, 10242, 10497)"};
    EXPECT_EQ(rec.calls(), expected) << "no bind: the unsafe forms expect the texture bound";
}

TEST(Texture, LoadSendsEverySettingForcedAndUnbinds) {
    TextureGL f;
    // Asked outside the recording, because the expected sequence depends on what the real context
    // supports.
    float max = GLTexture::getMaxAnisotropicFilterLevel();
    RecordingScope rec;
    auto texture = make<Texture>(quadPixmap());
    // The exact upload sequence after the name.
    std::vector<std::string> tail = {"glBindTexture(3553, 1)",
                                     "glPixelStorei(3317, 1)",
                                     "glTexImage2D(3553, 0, 6408, 2, 2, 0, 6408, 5121, buffer)",
                                     "glTexParameteri(3553, 10241, 9728)",
                                     "glTexParameteri(3553, 10240, 9728)",
                                     "glTexParameteri(3553, 10242, 33071)",
                                     "glTexParameteri(3553, 10243, 33071)"};
    // A maximum of 1.0 means anisotropic filtering is not available, and then the parameter is
    // never sent.
    if (max != 1.0f) tail.push_back("glTexParameterf(3553, 34046, 1.0)");
    tail.push_back("glBindTexture(3553, 0)");
    // Guards the iterator arithmetic below: with fewer calls than expected, end minus the tail's
    // size would point before the beginning. Calls ahead of the tail, such as creating the name,
    // are not compared.
    ASSERT_GE(rec.calls().size(), tail.size());
    std::vector<std::string> last(rec.calls().end() - static_cast<long>(tail.size()), rec.calls().end());
    EXPECT_EQ(last, tail);
}

TEST(Texture, AnisotropyIsClampedAndSmallChangesAreNotSent) {
    TextureGL f;
    float max = GLTexture::getMaxAnisotropicFilterLevel();
    bool has = f.harness.graphics().supportsExtension(u"GL_EXT_texture_filter_anisotropic");
    auto texture = make<Texture>(4, 4, Format::RGBA8888);
    // Without the extension each request is answered with 1.0 and no GL call, forced or not,
    // because GL would reject the unknown parameter.
    if (!has) {
        EXPECT_EQ(max, 1.0f);
        RecordingScope rec;
        EXPECT_EQ(texture->setAnisotropicFilter(8), 1.0f);
        EXPECT_EQ(texture->unsafeSetAnisotropicFilter(8, true), 1.0f);
        EXPECT_TRUE(rec.calls().empty());
        texture->dispose();
        return;
    }
    ASSERT_GT(max, 1.0f);
    // The return value is the level really in use: with a maximum of 16, asking for 32 gives 16.
    EXPECT_EQ(texture->setAnisotropicFilter(max * 2), max);
    auto out = backend::Buffer::allocate(backend::Buffer::Kind::Float, 4);
    // The query below reads whichever texture is bound to the target, so the texture has to be
    // bound first.
    texture->bind();
    f.gl().glGetTexParameterfv(GL20::GL_TEXTURE_2D, GL20::GL_TEXTURE_MAX_ANISOTROPY_EXT, out.get());
    EXPECT_EQ(static_cast<float*>(out->address())[0], max);
    {
        RecordingScope rec;
        // A difference this small from the stored level counts as no change. With 16 stored,
        // asking for 15.95 sends nothing, not even a bind, and returns the stored 16.
        EXPECT_EQ(texture->setAnisotropicFilter(max - 0.05f), max);
        EXPECT_TRUE(rec.calls().empty());
        // Forcing skips that comparison, so 15.95 is sent and returned. The single recorded call
        // shows that the unsafe form does not bind.
        EXPECT_EQ(texture->unsafeSetAnisotropicFilter(max - 0.05f, true), max - 0.05f);
        EXPECT_EQ(rec.calls().size(), 1u);
    }
    texture->dispose();
}

// Mip-maps: a two-colour image sampled from its last level; an incomplete chain
// would sample black, the GL's own chain shows the mix.
TEST(MipMaps, HardwareAndCPUChainsBothCompleteASquareTexture) {
    TextureGL f;
    for (bool hardware : {true, false}) {
        // The switch is static and outlives this test, so it is set back to hardware after the
        // loop for the tests that follow.
        MipMapGenerator::setUseHardwareMipMap(hardware);
        auto pixmap = make<Pixmap>(8, 8, Format::RGBA8888);
        pixmap->setColor(static_cast<int32_t>(RED));
        pixmap->fillRectangle(0, 0, 4, 8);
        pixmap->setColor(static_cast<int32_t>(BLUE));
        pixmap->fillRectangle(4, 0, 4, 8);
        auto texture = make<Texture>(pixmap, true);
        texture->setFilter(&TF::MipMapNearestNearest, &TF::Nearest);
        // An 8 x 8 texture squeezed into one pixel is minified by 8, and log2(8) = 3 picks level
        // 3, the 1 x 1 end of the chain 8, 4, 2, 1.
        f.draw(*texture, 0, 0, 1, 1);
        uint32_t mixed = f.pixel(0, 0);
        SCOPED_TRACE(hardware ? "hardware" : "cpu");
        // The mask keeps green and alpha: neither source colour has green and both are opaque.
        // Opaque black would pass here as well, so the red and blue checks below are the ones that
        // detect an incomplete chain.
        EXPECT_EQ(mixed & 0x00FF00FF, 0x000000FFu) << hex(mixed);
        if (hardware) {
            // Half the texels have red 255 and half 0, so the average is 127.5. The tolerance
            // leaves room for the driver's rounding at each level.
            EXPECT_NEAR(static_cast<int>(mixed >> 24), 128, 4);
            EXPECT_NEAR(static_cast<int>((mixed >> 8) & 0xFF), 128, 4);
        } else {
            // How the halved pixmaps sample is the pixel library's; the level is there.
            EXPECT_NE(mixed & 0xFF00FF00, 0u) << hex(mixed);
        }
        EXPECT_FALSE(pixmap->isDisposed());
        texture->dispose();
        pixmap->dispose();
    }
    MipMapGenerator::setUseHardwareMipMap(true);
}

// Levels later: level 0 alone goes to GL and a mip filter samples it (not the black of
// an incomplete texture) until the chain, halved on another thread, is sent; then the
// asked filter reaches GL and a 1 x 1 draw shows the last level.
TEST(MipMaps, LevelsLaterSampleLevelZeroUntilTheChainIsSent) {
    TextureGL f;
    auto halves = make<Pixmap>(8, 8, Format::RGBA8888);
    halves->setColor(static_cast<int32_t>(RED));
    halves->fillRectangle(0, 0, 4, 8);
    halves->setColor(static_cast<int32_t>(BLUE));
    halves->fillRectangle(4, 0, 4, 8);
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's image.
    auto file = make<backend::FileHandle>(
        String::fromUtf8((std::filesystem::temp_directory_path() / ("halves-" + std::to_string(::getpid()) + ".png")).string()));
    PixmapIO::writePNG(*file, *halves);
    halves->dispose();

    {
        // The recording GL sends nothing on: this one is only counted.
        RecordingScope rec;
        auto counted = make<LevelsLaterTexture>(file);
        // Exactly one upload has the level 0 prefix and exactly one upload happens in total, so no
        // other level was sent.
        EXPECT_EQ(rec.count("glTexImage2D(3553, 0,"), 1u) << "level 0";
        EXPECT_EQ(rec.count("glTexImage2D"), 1u) << "alone";
        EXPECT_EQ(rec.count("glGenerateMipmap"), 0u);
        // The name of this texture came from the recording GL, so it has to be disposed while that
        // is still in place. Later, the real GL would be asked to delete a name it had not given
        // to this texture.
        counted->dispose();
    }
    auto texture = make<LevelsLaterTexture>(file);
    EXPECT_TRUE(texture->isManaged());
    EXPECT_TRUE(texture->isMissingMipLevels());
    // The taker now owns the pixmap and must dispose it. The texture keeps no copy, so a second
    // request gets null.
    Ref<Pixmap> levelZero = texture->takeLevelZero();
    ASSERT_TRUE(levelZero);
    EXPECT_FALSE(levelZero->isDisposed()) << "kept from the upload";
    EXPECT_FALSE(texture->takeLevelZero()) << "handed out once";
    texture->setFilter(&TF::MipMapNearestNearest, &TF::Nearest);
    EXPECT_EQ(texture->getMinFilter(), &TF::MipMapNearestNearest);
    // Two filters are in play while the levels are missing: the getter reports the one asked for,
    // but GL gets one without mip levels, as the real one would make the texture incomplete.
    EXPECT_EQ(f.texParameter(*texture, GL20::GL_TEXTURE_MIN_FILTER), GL20::GL_NEAREST);
    f.draw(*texture, 0, 0, 1, 1);
    const uint32_t alone = f.pixel(0, 0);
    // The single pixel samples the middle of the image, exactly on the border between the halves,
    // so either colour is right.
    EXPECT_TRUE(alone == RED || alone == BLUE) << hex(alone);

    std::vector<Ref<Pixmap>> chain;
    // Halving works on pixmaps alone, so it can run on a thread without a GL context. Joining
    // before the chain is read makes its contents visible to this thread.
    std::thread([&] { chain = MipMapGenerator::makeChain(*levelZero); }).join();
    levelZero->dispose();
    // The chain leaves out level 0, which GL already has: 8 x 8 gives 4 x 4, 2 x 2 and 1 x 1.
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain.back()->getWidth(), 1);
    // Green levels: a draw that shows green sampled them, not level 0.
    for (auto& level : chain) {
        level->setColor(static_cast<int32_t>(GREEN));
        level->fill();
    }
    {
        // A chain cut short, or one of another size, would leave the texture incomplete.
        std::vector<Ref<Pixmap>> cut(chain.begin(), chain.end() - 1);
        EXPECT_THROW(texture->setMipLevels(cut), ArgumentError);
        // Level 1 of an 8 x 8 image has to be 4 x 4, so 4 x 2 is refused. The other two entries
        // are the chain's own pixmaps, which is why only the first one is disposed below.
        std::vector<Ref<Pixmap>> wrong{make<Pixmap>(4, 2, Format::RGBA8888), chain[1], chain[2]};
        EXPECT_THROW(texture->setMipLevels(wrong), ArgumentError);
        wrong[0]->dispose();
        // A refused chain changes nothing, so the correct one can still be sent.
        EXPECT_TRUE(texture->isMissingMipLevels());
    }
    texture->setMipLevels(chain);
    EXPECT_EQ(f.integer(GL20::GL_TEXTURE_BINDING_2D), 0);
    EXPECT_FALSE(texture->isMissingMipLevels());
    EXPECT_EQ(f.texParameter(*texture, GL20::GL_TEXTURE_MIN_FILTER), GL20::GL_NEAREST_MIPMAP_NEAREST);
    f.draw(*texture, 0, 0, 1, 1);
    EXPECT_EQ(hex(f.pixel(0, 0)), hex(GREEN)) << "the last level";
    // Eight texels over eight pixels is no minification, so level 0 is sampled, and x 1 lies in
    // its red half. Green here would mean that the new levels had overwritten level 0.
    f.draw(*texture, 0, 0, 8, 8);
    EXPECT_EQ(hex(f.pixel(1, 4)), hex(RED)) << "level 0 where it is not minified";
    {
        RecordingScope rec;
        texture->setMipLevels(chain);
        EXPECT_TRUE(rec.calls().empty()) << "sent once";
    }
    texture->dispose();
    // Sending the levels does not take them over; the caller disposes them.
    for (auto& level : chain) level->dispose();
    std::filesystem::remove(file->path().toUtf8());
}

// A context loss before the levels come: the reload decodes the file and sends the
// whole chain itself, and the late levels are not sent over it; a texture disposed
// meanwhile takes none.
TEST(MipMaps, LevelsLaterAfterAReloadOrADispose) {
    TextureGL f;
    auto file = textureFile("quad.png");
    auto texture = make<LevelsLaterTexture>(file);
    Ref<Pixmap> levelZero = texture->takeLevelZero();
    ASSERT_TRUE(levelZero);
    // The image is 2 x 2, so its chain is a single 1 x 1 level.
    auto chain = MipMapGenerator::makeChain(*levelZero);
    levelZero->dispose();
    ASSERT_EQ(chain.size(), 1u);
    texture->setFilter(&TF::MipMapNearestNearest, &TF::Nearest);
    texture->reload();
    EXPECT_FALSE(texture->isMissingMipLevels()) << "the reload made the levels";
    EXPECT_EQ(f.texParameter(*texture, GL20::GL_TEXTURE_MIN_FILTER), GL20::GL_NEAREST_MIPMAP_NEAREST);
    {
        RecordingScope rec;
        // The chain is well formed, but the reload has already completed the texture, so it is
        // ignored without an error.
        texture->setMipLevels(chain);
        EXPECT_TRUE(rec.calls().empty());
    }
    f.draw(*texture, 0, 0, 1, 1);
    // Alpha is masked out because an incomplete texture samples as opaque black. The average of
    // red, green, blue and white is not black.
    EXPECT_NE(f.pixel(0, 0) & 0xFFFFFF00, 0u) << "complete after the reload";
    texture->dispose();

    auto gone = make<LevelsLaterTexture>(file);
    gone->dispose();
    {
        RecordingScope rec;
        // The GL name is gone, so there is nothing left to upload into. Levels finished on another
        // thread can arrive this late, and that must not be an error.
        gone->setMipLevels(chain);
        EXPECT_TRUE(rec.calls().empty());
    }
    for (auto& level : chain) level->dispose();
}

// Each side is halved with integer division until one would become 0. For 5 x 3, level 1 is 2 x 1
// and the next would be 1 x 0, so it ends there; 256 x 64 ends at 4 x 1 for the same reason.
TEST(MipMaps, CPUChainStopsWhenASideWouldReachZero) {
    TextureGL f;
    MipMapGenerator::setUseHardwareMipMap(false);
    struct Case {
        int32_t w, h;
        std::vector<std::string> levels;  // level: width x height
    } cases[] = {
        {256, 64, {"0 256 64", "1 128 32", "2 64 16", "3 32 8", "4 16 4", "5 8 2", "6 4 1"}},
        {5, 3, {"0 5 3", "1 2 1"}},
        {1, 1, {"0 1 1"}},
        {4, 4, {"0 4 4", "1 2 2", "2 1 1"}},
    };
    for (auto& c : cases) {
        auto pixmap = make<Pixmap>(c.w, c.h, Format::RGBA8888);
        // A new recorder for each case starts with an empty list and keeps the uploads away from
        // the real GL.
        RecordingScope rec;
        MipMapGenerator::generateMipMap(*pixmap, c.w, c.h);
        std::vector<std::string> levels;
        for (auto& call : rec.calls()) {
            int level, w, h;
            // The pattern fits only uploads of whole levels, so any other call recorded during the
            // generation fails here too.
            ASSERT_EQ(std::sscanf(call.c_str(), "glTexImage2D(3553, %d, 6408, %d, %d,", &level, &w, &h), 3) << call;
            levels.push_back(std::to_string(level) + " " + std::to_string(w) + " " + std::to_string(h));
        }
        EXPECT_EQ(levels, c.levels) << c.w << "x" << c.h;
        EXPECT_FALSE(pixmap->isDisposed());
        pixmap->dispose();
    }
    MipMapGenerator::setUseHardwareMipMap(true);
}

TEST(MipMaps, HardwarePathUploadsOnceAndGenerates) {
    TextureGL f;
    auto pixmap = make<Pixmap>(5, 3, Format::RGB888);
    RecordingScope rec;
    // 0x8515 is 34069 in the recorded text. The target has to reach both the upload and the
    // generation unchanged, and sides that are neither equal nor powers of two are accepted on
    // this path.
    MipMapGenerator::generateMipMap(0x8515, *pixmap, 5, 3);
    std::vector<std::string> expected = {"glTexImage2D(34069, 0, 6407, 5, 3, 0, 6407, 5121, buffer)",
                                         "glGenerateMipmap(34069)"};
    EXPECT_EQ(rec.calls(), expected);
    pixmap->dispose();
}

TEST(MipMaps, CPUChainWithoutGL20NeedsASquareTexture) {
    TextureGL f;
    MipMapGenerator::setUseHardwareMipMap(false);
    auto pixmap = make<Pixmap>(4, 2, Format::RGBA8888);
    RecordingScope rec;
    // Only gl20 is cleared. The upload goes through Ruv::gl, which still points at the recorder,
    // so it can be counted. The scope saved the real pointers when it was created and puts them
    // back at the end.
    Ruv::gl20 = nullptr;
    EXPECT_EQ(runtimeMessageOf([&] { MipMapGenerator::generateMipMap(*pixmap, 4, 2); }),
              "texture width and height must be square when using mipmapping.");
    EXPECT_EQ(rec.calls().size(), 1u) << "level 0 was uploaded first";
    MipMapGenerator::setUseHardwareMipMap(true);
    pixmap->dispose();
}

TEST(GLErrorCheck, AnyGLErrorFailsTheRunningTestUnlessAllowed) {
    test::TextureGL gl;
    // Without debug output an error is not reported at the call that caused it, so the expected
    // failure below could not be caught there.
    if (!test::GLErrorCheck::immediate()) GTEST_SKIP() << "no debug output in this GL";
    // The macro catches the failure that the bad call raises and passes only if its text contains
    // the given name.
    EXPECT_NONFATAL_FAILURE(backend::Ruv::gl->glEnable(12345), "GL_INVALID_ENUM");
    test::GLErrorCheck::Allow allowed;
    backend::Ruv::gl->glEnable(12345);
    // Allowing the error only silences the report. GL still holds the error flag, and reading it
    // here also clears it.
    EXPECT_EQ(backend::Ruv::gl->glGetError(), backend::GL20::GL_INVALID_ENUM);
}

}  // namespace test_texture
