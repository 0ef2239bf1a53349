/*
 * Checks a generated language pack from both sides: its file list against the manifests, then each
 * manifest entry against what the managers hand back. Suite set-up launches one harness that the
 * static members share, and finish() steps it while a loader works. auditLanguagePack() unpacks a
 * pack into the folder assetsDir() names, has expectOnlyNamedFiles() compare the names, then goes
 * through atlases, sounds with textures, and texts. In each stage the loads are requested first,
 * finish() brings them to an end, and only then are entries looked up and the manager disposed.
 */
#pragma once
// The audit of the generated packs: a temporary home on the headless harness, and each
// language's pack loaded entry by entry through the product's managers.

#include "app/loader/ApplicationLoaders.h"
#include "app/loader/Checksum.h"
#include "app/loader/LoaderSettings.h"
#include "app/loader/VelmoriaAbstractFileManager.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/shell/BuildConstants.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/data/ScreenUtils.h"
#include "engine/g2d/BitmapFontData.h"
#include "engine/g2d/DistanceFieldFont.h"
#include "engine/graphics/glutils/ShaderProgram.h"
#include "engine/g2d/NinePatch.h"
#include "engine/g2d/SpriteBatch.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/Texture.h"
#include "tests/manifest/manifest_test_support.h"
#include "tests/support/NullListener.h"
#include "tools/assetgen/AssetGenerator.h"

#include <unicode/locid.h>
#include <unicode/ulocdata.h>
#include <unicode/uchar.h>
#include <unicode/uset.h>

#include <chrono>
#include <thread>

// Named, not anonymous: the fixture is one class in every file of the program (gtest
// asks that of a suite's tests).
namespace velmoria::manifest::audit {

using namespace test;
using loader::ApplicationInternalSoundManager;
using loader::ApplicationInternalTextureManager;
using loader::ApplicationTextManager;
using loader::AssetsStorageType;
using ruv::make;
using ruv::Ref;
using ruv::String;

inline String u16(const std::string& s) { return String::fromUtf8(s); }

// Home and harness belong to the suite, not to one test, so a test that changes the assets folder
// or a singleton manager has to put it back for the next.
class AssetAuditTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string tmpl = (fs::temp_directory_path() / "velmoria-audit-XXXXXX").string();
        // mkdtemp writes the final name over the X's in tmpl itself, so it needs a writable
        // buffer.
        home = ::mkdtemp(tmpl.data());
        ::setenv("VELMORIA_HOME", home.c_str(), 1);
        ::setenv("VELMORIA_BUNDLE", generatedBundle().c_str(), 1);
        // Built only after both variables are set, so that anything launch reads from them already
        // points at the temporary home.
        harness = new ruv::backend::HeadlessHarness(make<ruv::test::NullListener>());
        harness->launch();
    }
    // The harness is shut down before its home is deleted, so nothing it runs loses its files
    // midway.
    static void TearDownTestSuite() {
        harness->terminate();
        delete harness;
        fs::remove_all(home);
    }
    // Alternates update() with a harness step until update() returns true. The failed assertion on
    // a timeout leaves finish() only; the calling test runs on.
    template <class Loader>
    // A limit, not a speed test: a whole pack's atlases under the sanitizers on a busy
    // machine take minutes.
    static void finish(Loader& loader) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(300);
        bool done = false;
        // update() is asked first, so a loader that is already done costs no step.
        while (!(done = loader.update()) && std::chrono::steady_clock::now() < until) {
            harness->step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done) << "loading did not finish within the limit";
    }
    static fs::path assetsDir() {
        return loader::VelmoriaAbstractFileManager::getFileStoragePathFileHandle(AssetsStorageType::EXTERNAL)
            ->file()
            .toUtf8();
    }
    // A language's pack unzipped and checked, then every atlas region, sound, texture and
    // text key of it loaded through the real managers. One test file per language, so
    // that the three run in parallel.
    static void auditLanguagePack(const std::string& ll);
    static inline fs::path home;
    static inline ruv::backend::HeadlessHarness* harness = nullptr;
};

// The set of files a pack may hold: what the manifests name, plus atlas pages.
inline void expectOnlyNamedFiles(const std::set<std::string>& present, AssetHome home) {
    // The check runs both ways: no file without a name, then no name without a file. Atlas pages
    // are accepted but not required.
    std::set<std::string> named;
    for (const auto& f : theManifest().files(home)) named.insert(f);
    for (const auto& f : present) {
        // Finds a hidden name below a folder; the next check catches one at the root, which has no
        // slash before it.
        EXPECT_EQ(f.find("/."), std::string::npos) << "hidden file " << f;
        EXPECT_NE(f[0], '.') << "hidden file " << f;
        if (named.count(f)) continue;
        bool page = false;
        for (const auto& [atlas, _] : theManifest().atlases()) {
            const std::string stem = atlas.substr(0, atlas.rfind('.'));
            // With the stem "game/_global/_global", "game/_global/_global2.png" passes: 25 - 20 -
            // 4 leaves the one character "2". "game/_global/_global/x.png" fails, because a slash
            // remains between stem and extension.
            page |= f.rfind(stem, 0) == 0 && f.ends_with(".png") &&
                    f.substr(stem.size(), f.size() - stem.size() - 4).find('/') == std::string::npos;
        }
        EXPECT_TRUE(page) << "file no manifest names: " << f;
    }
    for (const auto& f : named) EXPECT_TRUE(present.count(f)) << "missing: " << f;
}

inline void AssetAuditTest::auditLanguagePack(const std::string& ll) {
    const auto& m = theManifest();
    const auto packs = bundledPacks();
    ASSERT_TRUE(packs.count(ll)) << ll;
    const auto& files = packs.at(ll);
    const fs::path assets = assetsDir();
    // Files left by an earlier pack, or by a run that stopped at an assertion, would otherwise be
    // reported as unnamed.
    fs::remove_all(assets);
    loader::VelmoriaAssetsUtil::unzip(files.first, assets);
    const std::string name = files.first.filename().string();
    // The zip's name starts with the language, one separator and 32 checksum characters: for "de"
    // the checksum is read from position 3.
    EXPECT_TRUE(loader::VelmoriaAssetsUtil::checkAssets(u16(name.substr(ll.size() + 1, 32)), assets));
    expectOnlyNamedFiles(listTree(assets), AssetHome::Pack);

    auto atlases = make<loader::VelmoriaAtlasManager>();
    for (const auto& [atlas, _] : m.atlases()) atlases->loadAtlas(u16(atlas), true);
    finish(*atlases);
    for (const auto& [atlas, regions] : m.atlases())
        for (const auto* r : regions) {
            SCOPED_TRACE(r->name);
            // A still picture has frames 0, which gives one pass with no index; frames 3 gives
            // passes with indices 0, 1 and 2.
            for (int32_t i = 0; i < std::max(1, r->frames); ++i) {
                std::optional<int32_t> index;
                if (r->frames > 0) index = i;
                auto region = atlases->getTextureRegionFromAtlas(u16(atlas), u16(r->name), index);
                ASSERT_TRUE(region);
                EXPECT_EQ(region->getRegionWidth(), r->width);
                EXPECT_EQ(region->getRegionHeight(), r->height);
                if (r->frames > 0) {
                    EXPECT_EQ(region->index, i);
                }
                // Stretch borders must match in both directions: four values where the manifest
                // has splits, none at all where it has not.
                auto split = region->findValue(u"split");
                if (r->splits) {
                    ASSERT_EQ(split.length(), 4);
                    EXPECT_EQ((Insets{split[0], split[1], split[2], split[3]}), *r->splits);
                    EXPECT_TRUE(atlases->getPatchFromAtlas(u16(atlas), u16(r->name)));
                } else {
                    EXPECT_TRUE(split.isNull());
                }
            }
            if (r->frames > 0) {
                EXPECT_TRUE(atlases->getAnimationFromAtlas(u16(atlas), u16(r->name), r->frames, 0.1f));
            }
        }
    atlases->dispose();

    auto sounds = make<loader::VelmoriaSoundManager>();
    auto textures = make<loader::VelmoriaTextureManager>();
    // Entries with another home are not in the pack, so both the loading and the lookups below
    // skip them.
    for (const auto& s : m.sounds())
        if (s.home == AssetHome::Pack) sounds->loadSound(u16(s.path), true);
    for (const auto& t : m.textures())
        if (t.home == AssetHome::Pack) textures->loadTexture(u16(t.path));
    finish(*sounds);
    finish(*textures);
    for (const auto& s : m.sounds())
        if (s.home == AssetHome::Pack) {
            EXPECT_TRUE(sounds->getSound(u16(s.path))) << s.path;
        }
    for (const auto& t : m.textures())
        if (t.home == AssetHome::Pack) {
            auto tex = textures->getTexture(u16(t.path));
            ASSERT_TRUE(tex) << t.path;
            EXPECT_EQ(tex->getWidth(), t.width);
            EXPECT_EQ(tex->getHeight(), t.height);
        }
    sounds->dispose();
    textures->dispose();

    // Texts: every key in this language, formatted with its sample arguments.
    ApplicationTextManager& texts = ApplicationTextManager::getInstance();
    texts.load(ruv::data::Locale(u16(ll)));
    finish(texts);
    // The position of ll in LANGUAGES also selects its wording below. The search has no end check,
    // so ll must be in that list.
    size_t l = 0;
    while (LANGUAGES[l] != ll) ++l;
    // The first entry is read without a check, so the manifest must yield at least one bundle.
    const auto bundles = m.bundles();
    for (const auto* k : bundles.begin()->second) {
        SCOPED_TRACE(k->key);
        if (k->sampleArguments.empty()) {
            EXPECT_EQ(texts.getText(u16(k->key)), u16(k->wording[l]));
        } else {
            const std::string& a = k->sampleArguments[0];
            // A sample made up of digits only, such as "12", is passed as an int; "2.5" or a word
            // goes in as text. An empty sample would count as a number and make stoi throw.
            const bool number = a.find_first_not_of("0123456789") == std::string::npos;
            const String formatted = number ? texts.getFormattedText(u16(k->key), std::stoi(a))
                                            : texts.getFormattedText(u16(k->key), u16(a));
            // A brace still present means a placeholder was not filled in.
            EXPECT_FALSE(formatted.contains(u"{")) << formatted.toUtf8();
        }
    }
    texts.dispose();
    fs::remove_all(assetsDir());
}

}  // namespace velmoria::manifest::audit
