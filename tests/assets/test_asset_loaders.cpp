// The default loaders on real files: textures decoded on the worker and drawn on a
// headless GL context, atlases, fonts, polygon regions, particles, sounds, and the
// managed-texture reload through the manager.

#include "engine/assets/AssetManager.h"
#include "tests/assets/AssetTestSupport.h"
#include "engine/assets/BitmapFontLoader.h"
#include "engine/assets/HandOverLoaders.h"
#include "engine/assets/ParticleEffectLoader.h"
#include "engine/assets/PolygonRegionLoader.h"
#include "engine/assets/TextureAtlasLoader.h"
#include "engine/assets/TextureLoader.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/ParticleEffect.h"
#include "engine/g2d/PolygonRegion.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/assets/CubemapLoader.h"
#include "engine/assets/ShaderProgramLoader.h"
#include "engine/graphics/Cubemap.h"
#include "engine/assets/SkinLoader.h"
#include "engine/data/I18NBundle.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/ui/Skin.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace ruv::assets::test_asset_loaders {
namespace {

using test::RootResolver;
using test::causeChain;
using test::messageOf;

using backend::FileHandle;
using graphics::Texture;
using graphics::TextureFilter;
using graphics::TextureWrap;

// ---- The default loaders on real files -------------------------------------------

class FileAssets : public ruv::test::TextureSuite {
protected:
    // Gives each test its own temporary folder with one picture under two names, so assets can be
    // told apart by name while the expected pixels stay the same. The manager is made without the
    // second argument, which leaves the default loaders registered.
    void SetUp() override {
        dir = FileHandle::tempDirectory(u"assets");
        ruv::test::textureFile("quad.png")->copyTo(*dir->child(u"a.png"));
        ruv::test::textureFile("quad.png")->copyTo(*dir->child(u"b.png"));
        manager = make<AssetManager>(make<RootResolver>(dir->path()));
    }
    // The manager goes before the folder, so the files it was given stay in place for as long as
    // it is in use.
    void TearDown() override {
        manager->dispose();
        dir->deleteDirectory();
    }
    void write(const char16_t* name, const std::string& text) { dir->child(name)->writeString(String(text), false); }
    // The full path counts as a different asset name from the short one, even for the same file.
    // Files that an atlas, polygon or skin finds beside itself are registered under the full path,
    // so tests ask for path(u"a.png") there and for plain a.png when they loaded it by that name.
    String path(const char16_t* name) { return dir->child(name)->path(); }
    // One page of 2 by 2 pixels with a single 1 by 1 region r in its corner. The filter pair is
    // minification, then magnification. The text ends with a line break, so one more break between
    // two of these makes the blank line that separates pages.
    static std::string atlas(const std::string& page, const std::string& filter = "Nearest, Nearest") {
        return page + "\nsize: 2, 2\nformat: RGBA8888\nfilter: " + filter + "\nrepeat: none\nr\nbounds: 0, 0, 1, 1\n";
    }

    Ref<FileHandle> dir;
    Ref<AssetManager> manager;
};

TEST_F(FileAssets, TextureIsDecodedOnTheWorkerAndDrawn) {
    manager->load<Texture>(u"a.png");
    manager->finishLoading();
    // This reference keeps the object alive past the unload below, so its handle can still be read
    // once the manager has let go.
    auto texture = manager->get<Texture>(u"a.png");
    ASSERT_EQ(texture->getWidth(), 2);
    gl->draw(*texture);
    // Top-left red, bottom-right white (GL rows count from the bottom).
    EXPECT_EQ(ruv::test::hex(gl->pixel(0, gl->height() - 1)), "FF0000FF");
    EXPECT_EQ(ruv::test::hex(gl->pixel(gl->width() - 1, 0)), "FFFFFFFF");
    // Without parameters the texture keeps its own settings.
    EXPECT_EQ(texture->getMinFilter(), &TextureFilter::Nearest);
    manager->unload(u"a.png");
    // A handle of 0 means the GL texture has been deleted; the single load gave a count of 1, so
    // one unload is enough.
    EXPECT_EQ(texture->getTextureObjectHandle(), 0);  // disposed
}

TEST_F(FileAssets, TextureParametersApplyFiltersAndWrapsAndReuseATexture) {
    // Only the minifying filter and the horizontal wrap are changed. The checks below also read
    // the two untouched settings, which must keep their defaults: Nearest for magnifying and
    // ClampToEdge for the vertical wrap.
    auto params = make<TextureLoader::TextureParameter>();
    params->genMipMaps = false;
    params->minFilter = &TextureFilter::Linear;
    params->wrapU = &TextureWrap::Repeat;
    manager->load<Texture>(u"a.png", params);
    manager->finishLoading();
    auto texture = manager->get<Texture>(u"a.png");
    EXPECT_EQ(texture->getMinFilter(), &TextureFilter::Linear);
    EXPECT_EQ(texture->getMagFilter(), &TextureFilter::Nearest);
    EXPECT_EQ(texture->getUWrap(), &TextureWrap::Repeat);
    EXPECT_EQ(texture->getVWrap(), &TextureWrap::ClampToEdge);
    // Asks GL itself, since the getters above show only what the texture object remembers.
    EXPECT_EQ(gl->texParameter(*texture, backend::GL20::GL_TEXTURE_MIN_FILTER), backend::GL20::GL_LINEAR);

    // An existing texture takes the new image: the registered asset is that object.
    auto existing = make<Texture>(dir->child(u"a.png"));
    // The GL name is noted before the load: the new image has to be uploaded into this same name,
    // because whoever already draws with the texture holds on to it.
    const int32_t handle = existing->getTextureObjectHandle();
    auto reuse = make<TextureLoader::TextureParameter>();
    reuse->texture = existing;
    manager->load<Texture>(u"b.png", reuse);
    manager->finishLoading();
    EXPECT_EQ(manager->get<Texture>(u"b.png").get(), existing.get());
    EXPECT_EQ(existing->getTextureObjectHandle(), handle);
    // Managed means the texture can be filled again after a context loss; the data that came with
    // b.png has to keep that property.
    EXPECT_EQ(existing->getTextureData()->isManaged(), true);
    gl->draw(*existing);
    EXPECT_EQ(ruv::test::hex(gl->pixel(0, gl->height() - 1)), "FF0000FF");
    manager->unload(u"b.png");
    // The test made this texture, yet the unload disposes it: a texture passed in the parameters
    // belongs to the manager once it is registered, so the test does not dispose it again.
    EXPECT_EQ(existing->getTextureObjectHandle(), 0);
}

TEST_F(FileAssets, MissingTextureSurfacesAsRuntimeError) {
    // Queueing does not look at the file, so the missing picture shows up later, in finishLoading.
    manager->load<Texture>(u"missing.png");
    try {
        manager->finishLoading();
        ADD_FAILURE() << "no failure";
    } catch (const RuvRuntimeException& e) {
        auto chain = causeChain(std::current_exception());
        // The failure arrives wrapped in further exceptions, so the whole cause chain is searched
        // and the depth of the message does not matter.
        EXPECT_NE(std::find(chain.begin(), chain.end(), "Couldn't load dependencies of asset: missing.png"), chain.end());
    }
    // A failed load leaves no task behind; otherwise a game that catches the error would wait for
    // this asset forever.
    EXPECT_TRUE(manager->isFinished());
}

TEST_F(FileAssets, AtlasesShareTheirPageTexture) {
    write(u"one.atlas", atlas("a.png"));
    write(u"two.atlas", atlas("a.png"));
    manager->load<g2d::TextureAtlas>(u"one.atlas");
    manager->load<g2d::TextureAtlas>(u"two.atlas");
    manager->finishLoading();
    const String page = path(u"a.png");
    // The page is loaded once and counted once for each atlas that depends on it.
    EXPECT_EQ(manager->getReferenceCount(page), 2);
    auto one = manager->get<g2d::TextureAtlas>(u"one.atlas");
    auto region = one->findRegion(u"r");
    ASSERT_TRUE(region);
    EXPECT_EQ(region->getTexture().get(), manager->get<Texture>(page).get());
    // Every dependency in the diagnostics is followed by a comma, the last one included, hence the
    // ",]" in the expected text.
    EXPECT_NE(manager->getDiagnostics().toUtf8().find("one.atlas, TextureAtlas, refs: 1, deps: [" + page.toUtf8() + ",]"),
              std::string::npos);

    manager->unload(u"one.atlas");
    // The first unload takes the page from 2 to 1 and leaves the texture to the other atlas; the
    // second brings it to 0 and the page goes too.
    EXPECT_EQ(manager->getReferenceCount(page), 1);
    manager->unload(u"two.atlas");
    EXPECT_FALSE(manager->isLoaded(page));
}

TEST_F(FileAssets, TwoPageAtlasLoadsSecondPageFirstWithPageSettings) {
    // The first page asks for Linear and the second for Nearest, so a mix-up of page settings
    // would show in the filters checked at the end.
    write(u"pages.atlas", atlas("a.png", "Linear, Linear") + "\n" + atlas("b.png"));
    std::vector<std::string> order;
    auto logged = make<AssetLoaderParameters>();
    manager->load<g2d::TextureAtlas>(u"pages.atlas");
    // Watch the dependency tasks as they appear.
    while (!manager->update()) {
        // a.png is looked at before b.png, so if both pages arrived in one step a.png would be
        // noted first. The order b, a can therefore come only from a step after which b.png alone
        // was loaded. No pass follows the final update, so both pages must be in before the atlas
        // is done.
        for (const char16_t* p : {u"a.png", u"b.png"}) {
            std::string name = String(p).toUtf8();
            if (manager->isLoaded(path(p)) && std::find(order.begin(), order.end(), name) == order.end())
                order.push_back(name);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"b.png", "a.png"}));
    auto a = manager->get<Texture>(path(u"a.png"));
    // Linear comes from the first page's header, and "repeat: none" becomes ClampToEdge.
    EXPECT_EQ(a->getMinFilter(), &TextureFilter::Linear);
    EXPECT_EQ(a->getUWrap(), &TextureWrap::ClampToEdge);
    EXPECT_EQ(manager->get<Texture>(path(u"b.png"))->getMinFilter(), &TextureFilter::Nearest);
}

TEST_F(FileAssets, FontPolygonAndParticleLoaders) {
    // The font and particle data are read from the source tree, so VELMORIA_SOURCE_DIR must be set
    // for this test.
    auto fontDir = make<FileHandle>(String(std::getenv("VELMORIA_SOURCE_DIR")) + u"/tests/data/g2d/fonts");
    fontDir->child(u"tiny.fnt")->copyTo(*dir->child(u"tiny.fnt"));
    fontDir->child(u"tiny.png")->copyTo(*dir->child(u"tiny.png"));
    manager->load<g2d::BitmapFont>(u"tiny.fnt");
    manager->finishLoading();
    auto font = manager->get<g2d::BitmapFont>(u"tiny.fnt");
    // The page texture is an asset of its own, freed through its reference count. A font that also
    // owned it would dispose it a second time.
    EXPECT_FALSE(font->ownsTexture());
    // Stops the test before first() is called on an empty list.
    ASSERT_EQ(manager->getDependencies(u"tiny.fnt")->size, 1);
    EXPECT_EQ(font->getRegion()->getTexture().get(),
              manager->get<Texture>(manager->getDependencies(u"tiny.fnt")->first()).get());

    // The i line names the picture and the s line gives the corners as pairs: (0,0), (2,0) and
    // (2,2) make one triangle, which is three indices.
    write(u"shape.poly", "i a.png\ns 0, 0, 2, 0, 2, 2\n");
    manager->load<g2d::PolygonRegion>(u"shape.poly");
    manager->finishLoading();
    auto polygon = manager->get<g2d::PolygonRegion>(u"shape.poly");
    EXPECT_EQ(polygon->getTriangles().length(), 3);
    EXPECT_EQ(polygon->getRegion()->getTexture().get(), manager->get<Texture>(path(u"a.png")).get());

    auto particles = make<FileHandle>(String(std::getenv("VELMORIA_SOURCE_DIR")) + u"/tests/data/g2d/particles");
    auto params = make<ParticleEffectLoader::ParticleEffectParameter>();
    // The effect is loaded by its full path, which the resolver leaves as it is, and its pictures
    // are looked up in this folder instead of the test's own.
    params->imagesDir = particles;
    manager->load<g2d::ParticleEffect>(particles->child(u"old.p")->path(), params);
    manager->finishLoading();
    EXPECT_EQ(manager->get<g2d::ParticleEffect>(particles->child(u"old.p")->path())->getEmitters().size, 1);

    // A font that names an atlas without its region.
    write(u"fonts.atlas", atlas("a.png"));
    auto fontParams = make<BitmapFontLoader::BitmapFontParameter>();
    fontParams->atlasName = u"fonts.atlas";
    // The font is still loaded from above with a count of 1, so this load is just a queued entry.
    // The first unload takes that entry out, the second drops the count to 0 and disposes the
    // font. Only then does the next load read the file again with the new parameters.
    manager->load<g2d::BitmapFont>(u"tiny.fnt", fontParams);
    manager->unload(u"tiny.fnt");
    manager->unload(u"tiny.fnt");
    manager->load<g2d::BitmapFont>(u"tiny.fnt", fontParams);
    // The inner handler takes off the outermost exception and throws its cause, so the text
    // compared is that of the loader's own error. If nothing is thrown, messageOf returns its
    // placeholder and the comparison fails.
    EXPECT_EQ(messageOf([&] {
                  try {
                      manager->finishLoading();
                  } catch (const RuvRuntimeException& e) {
                      std::rethrow_exception(e.getCause());
                  }
              }),
              "Could not find font region tiny in atlas fonts.atlas");
}

// A sound made by a fake audio service, on the worker.
class FakeSound : public backend::Sound {
public:
    // Playback does nothing and gives 0 as the sound id; the test looks only at where the sound
    // was made and whether it was disposed.
    int64_t play() override { return 0; }
    int64_t play(float) override { return 0; }
    int64_t play(float, float, float) override { return 0; }
    int64_t loop() override { return 0; }
    int64_t loop(float) override { return 0; }
    int64_t loop(float, float, float) override { return 0; }
    void stop() override {}
    void pause() override {}
    void resume() override {}
    void stop(int64_t) override {}
    void pause(int64_t) override {}
    void resume(int64_t) override {}
    void setLooping(int64_t, bool) override {}
    void setPitch(int64_t, float) override {}
    void setVolume(int64_t, float) override {}
    void setPan(int64_t, float, float) override {}
    void dispose() override { disposed = true; }
    bool disposed = false;
    // Initialised while the object is constructed, so it holds the thread that called newSound.
    std::thread::id madeOn = std::this_thread::get_id();
};
class FakeAudio : public backend::Audio {
public:
    Ref<backend::AudioDevice> newAudioDevice(int32_t, bool) override { return nullptr; }
    Ref<backend::AudioRecorder> newAudioRecorder(int32_t, bool) override { return nullptr; }
    Ref<backend::Sound> newSound(const FileHandle& file) override {
        // The file's content is not read, so any text will do for a sound, but a missing file has
        // to fail for the second half of the test.
        if (!file.exists()) throw RuvRuntimeException(u"Couldn't load sound " + file.path());
        return make<FakeSound>();
    }
    Ref<backend::Music> newMusic(const FileHandle&) override { return nullptr; }
};

TEST_F(FileAssets, SoundsAreMadeOnTheWorker) {
    FakeAudio audio;
    backend::Audio* saved = backend::Ruv::audio;
    // The audio service is a global, and the fake lives on this function's stack, so the former
    // service is put back at the end.
    backend::Ruv::audio = &audio;
    write(u"click.wav", "x");
    manager->load<backend::Sound>(u"click.wav");
    manager->finishLoading();
    // The cast gives null for a sound of another class, which the assertion catches before its
    // fields are read.
    Ref<FakeSound> sound(dynamic_cast<FakeSound*>(manager->get<backend::Sound>(u"click.wav").get()));
    ASSERT_TRUE(sound);
    EXPECT_NE(sound->madeOn, std::this_thread::get_id());
    manager->unload(u"click.wav");
    EXPECT_TRUE(sound->disposed);

    manager->load<backend::Sound>(u"none.wav");
    try {
        manager->finishLoading();
        ADD_FAILURE() << "no failure";
    } catch (const RuvRuntimeException&) {
        // Entry 0 is the outer wrapper; entry 1 is the message that names the asset.
        EXPECT_EQ(causeChain(std::current_exception()).at(1), "Couldn't load dependencies of asset: none.wav");
    }
    backend::Ruv::audio = saved;
}

// After a context loss, textures the manager loaded come back through it: the same
// object, a new GL name, the image again and the count it had.
TEST_F(FileAssets, ManagedTexturesReloadThroughTheManager) {
    // Loaded twice so that the count is 2: a reload that started again from 1 would be noticed
    // below.
    manager->load<Texture>(u"a.png");
    manager->load<Texture>(u"a.png");
    manager->finishLoading();
    auto texture = manager->get<Texture>(u"a.png");
    // This texture is unknown to the manager and has to restore itself in the same invalidation.
    auto plain = make<Texture>(ruv::test::textureFile("quad.png"));
    Texture::setAssetManager(manager.get());
    Texture::invalidateAllTextures(backend::Ruv::app);
    EXPECT_NE(texture->getTextureObjectHandle(), 0);
    // The invalidation hands the manager's textures back to its queue, so the picture is there
    // only after this call.
    manager->finishLoading();
    // The setting is static and would outlast this test's manager, so it is cleared before
    // TearDown.
    Texture::setAssetManager(nullptr);
    EXPECT_EQ(manager->get<Texture>(u"a.png").get(), texture.get());
    EXPECT_EQ(manager->getReferenceCount(u"a.png"), 2);
    gl->draw(*texture);
    EXPECT_EQ(ruv::test::hex(gl->pixel(0, gl->height() - 1)), "FF0000FF");
    gl->draw(*plain);
    EXPECT_EQ(ruv::test::hex(gl->pixel(gl->width() - 1, 0)), "FFFFFFFF");
    plain->dispose();
}

TEST_F(FileAssets, ManagerThatGoesLeavesTexturesReloadingThemselves) {
    {
        auto other = make<AssetManager>(make<RootResolver>(dir->path()));
        Texture::setAssetManager(other.get());
        // The static setting still names this manager. The invalidation below works only if a
        // manager that goes withdraws itself from it.
        other->dispose();
    }
    auto plain = make<Texture>(ruv::test::textureFile("quad.png"));
    Texture::invalidateAllTextures(backend::Ruv::app);  // must not reach the gone manager
    gl->draw(*plain);
    EXPECT_EQ(ruv::test::hex(gl->pixel(0, gl->height() - 1)), "FF0000FF");
    plain->dispose();
}

// A skin file depends on the atlas of its own name; resources given in the parameters
// are there before the file is read.
TEST_F(FileAssets, SkinTakesItsAtlasAndResources) {
    ui::registerSkinClasses();
    write(u"skin.atlas", atlas("a.png"));
    // Green and blue are left out and stay 0, so r 1 and a 1 give exactly Color::RED.
    write(u"skin.json", "{ Color: { red: { r: 1, a: 1 } } }");
    auto resources = make<SkinLoader::SkinParameter::Resources>();
    auto region = make<g2d::TextureRegion>(make<Texture>(1, 1, graphics::Pixmap::Format::RGBA8888));
    resources->put(u"extra", region);
    manager->load<ui::Skin>(u"skin.json", make<SkinLoader::SkinParameter>(resources));
    manager->finishLoading();
    // Nothing in the parameters names the atlas: skin.json leads to skin.atlas in the same folder,
    // registered under its full path.
    EXPECT_EQ(manager->getDependencies(u"skin.json")->first(), path(u"skin.atlas"));
    auto skin = manager->get<ui::Skin>(u"skin.json");
    EXPECT_EQ(skin->getColor(u"red"), graphics::Color::RED);
    EXPECT_TRUE(skin->getRegion(u"r"));
    EXPECT_EQ(skin->getRegion(u"extra").get(), region.get());
    manager->unload(u"skin.json");
    EXPECT_FALSE(manager->isLoaded(path(u"skin.atlas")));
    // The skin was unloaded above but did not make this texture, so the test has to dispose it.
    region->getTexture()->dispose();
}

// A skin disposes only what it made: the atlas another asset still holds and the
// resources handed to it stay usable after the skin is unloaded.
TEST_F(FileAssets, UnloadingASkinLeavesWhatOthersHold) {
    ui::registerSkinClasses();
    write(u"skin.atlas", atlas("a.png"));
    write(u"skin.json", "{ Color: { red: { r: 1, a: 1 } } }");
    auto resources = make<SkinLoader::SkinParameter::Resources>();
    auto given = make<Texture>(1, 1, graphics::Pixmap::Format::RGBA8888);
    resources->put(u"given", given);
    // Loaded under the full path because that is the name the skin's dependency uses. The short
    // name would register a second atlas, and nothing would be shared.
    manager->load<g2d::TextureAtlas>(path(u"skin.atlas"));
    manager->load<ui::Skin>(u"skin.json", make<SkinLoader::SkinParameter>(resources));
    manager->finishLoading();
    // One reference from the load above and one from the skin; unloading the skin gives back only
    // its own.
    EXPECT_EQ(manager->getReferenceCount(path(u"skin.atlas")), 2);
    manager->unload(u"skin.json");
    ASSERT_TRUE(manager->isLoaded(path(u"skin.atlas")));
    auto shared = manager->get<g2d::TextureAtlas>(path(u"skin.atlas"));
    Ref<Texture> page = shared->findRegion(u"r")->getTexture();
    EXPECT_NE(page->getTextureObjectHandle(), 0);
    EXPECT_NE(given->getTextureObjectHandle(), 0);
    // Drawing shows that the page still holds its picture, which a handle other than 0 alone would
    // not prove.
    gl->draw(*page);
    EXPECT_EQ(ruv::test::hex(gl->pixel(0, gl->height() - 1)), "FF0000FF");
    given->dispose();
}

TEST_F(FileAssets, ShaderSourcesPairBySuffix) {
    const std::string vertex = "attribute vec4 a_position;\nvoid main() { gl_Position = a_position; }\n";
    const std::string fragment = "precision mediump float;\nvoid main() { gl_FragColor = vec4(1.0); }\n";
    write(u"flat.vert", vertex);
    write(u"flat.frag", fragment);
    write(u"broken.frag", "this is not GLSL");
    write(u"broken.vert", vertex);
    // Either file of the pair can be named: here the fragment file leads to flat.vert, and further
    // down broken.vert leads to broken.frag.
    manager->load<graphics::ShaderProgram>(u"flat.frag");
    manager->finishLoading();
    auto program = manager->get<graphics::ShaderProgram>(u"flat.frag");
    EXPECT_TRUE(program->isCompiled()) << program->getLog().toUtf8();
    // The sources are compared whole, so text added in front of them by the loader would fail the
    // test.
    EXPECT_EQ(program->getVertexShaderSource().toUtf8(), vertex);
    EXPECT_EQ(program->getFragmentShaderSource().toUtf8(), fragment);

    auto quiet = make<ShaderProgramLoader::ShaderProgramParameter>();
    quiet->logOnCompileFailure = false;
    manager->load<graphics::ShaderProgram>(u"broken.vert", quiet);
    manager->finishLoading();  // a compile failure is no load failure
    // The program is registered although it did not compile, so a caller has to ask isCompiled
    // before using it.
    EXPECT_FALSE(manager->get<graphics::ShaderProgram>(u"broken.vert")->isCompiled());
}

TEST_F(FileAssets, BundleFollowsTheGivenOrDefaultLocale) {
    write(u"texts.properties", "hello=Hello");
    write(u"texts_cs.properties", "hello=Ahoj");
    // There is no file for cs_CZ, so the search falls back to texts_cs, which says Ahoj.
    manager->load<data::I18NBundle>(u"texts", make<I18NBundleLoader::I18NBundleParameter>(data::Locale(u"cs", u"CZ")));
    manager->finishLoading();
    EXPECT_EQ(manager->get<data::I18NBundle>(u"texts")->get(u"hello"), String(u"Ahoj"));
    // Without this unload the second load would add a reference to the Czech bundle, and the
    // default locale would not be consulted.
    manager->unload(u"texts");
    const data::Locale saved = data::Locale::getDefault();
    // No texts_en file exists, so English ends at the base file. The default applies to the whole
    // process; it stays changed until the queued load has finished and is then restored.
    data::Locale::setDefault(data::Locale(u"en"));
    manager->load<data::I18NBundle>(u"texts");
    manager->finishLoading();
    data::Locale::setDefault(saved);
    EXPECT_EQ(manager->get<data::I18NBundle>(u"texts")->get(u"hello"), String(u"Hello"));
}

TEST_F(FileAssets, CubemapFromKtxWithParameters) {
    auto compressed = ruv::test::textureFile("../compressed/cube_rgba.ktx");
    compressed->copyTo(*dir->child(u"sky.ktx"));
    auto params = make<CubemapLoader::CubemapParameter>();
    params->minFilter = &TextureFilter::Linear;
    manager->load<graphics::Cubemap>(u"sky.ktx", params);
    manager->finishLoading();
    auto cubemap = manager->get<graphics::Cubemap>(u"sky.ktx");
    // One KTX file supplies all six faces, each 2 pixels wide.
    EXPECT_EQ(cubemap->getWidth(), 2);
    EXPECT_EQ(cubemap->getMinFilter(), &TextureFilter::Linear);
    EXPECT_NE(cubemap->getTextureObjectHandle(), 0);
    manager->unload(u"sky.ktx");
    EXPECT_EQ(cubemap->getTextureObjectHandle(), 0);

    // Only KTX files hold a whole cube map.
    manager->load<graphics::Cubemap>(u"a.png");
    EXPECT_THROW(manager->finishLoading(), RuvRuntimeException);
}

}  // namespace
}  // namespace ruv::assets::test_asset_loaders
