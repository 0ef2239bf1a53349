// The generator: a cold run, a second run and the build's own tree are byte-identical;
// names agree with what the runtime builds; nine-patch pictures exceed their splits and stretch without seams;
// the ZIP writer against Python's zipfile.

#include "app/loader/ApplicationLoaders.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "engine/backend_ios/core/Buffer.h"
#include "engine/graphics/Pixmap.h"
#include "tests/manifest/manifest_test_support.h"
#include "tools/assetgen/AssetGenerator.h"

#include <set>
#include <vector>

namespace velmoria::manifest::test_generator {
namespace {

using namespace test;
using ruv::graphics::Pixmap;

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "velmoria-assetgen-test-XXXXXX").string();
        tmp = ::mkdtemp(tmpl.data());
    }
    void TearDown() override { fs::remove_all(tmp); }
    fs::path tmp;
};

// One cold run (every sound made anew by the tools) against the tree the build made in
// a process of its own, then a second run in this process from the first run's sound
// cache: each picture, atlas, font, text, pack and checksum is made again and compared.
// A second cold run would only run the sound tools once more, at most of the test's cost.
TEST_F(GeneratorTest, ColdRunRepeatRunAndTheBuildsTreeAreByteIdentical) {
    std::vector<assetgen::Result> results;
    assetgen::Options options;
    options.out = tmp / "a";
    options.soundCache = tmp / "cache";  // empty: cold
    results.push_back(assetgen::generate(theManifest(), options));
    EXPECT_GT(results[0].soundsMade, 0);
    options.out = tmp / "b";
    results.push_back(assetgen::generate(theManifest(), options));
    EXPECT_EQ(results[1].soundsMade, 0);
    EXPECT_EQ(results[1].soundsCached, results[0].soundsMade + results[0].soundsCached);
    EXPECT_EQ(results[0].checksums, results[1].checksums);
    const auto a = listTree(tmp / "a" / "bundle");
    ASSERT_EQ(a, listTree(tmp / "b" / "bundle"));
    ASSERT_EQ(a, listTree(generatedBundle()));
    for (const auto& f : a) {
        const std::string bytes = assetgen::readFile(tmp / "a" / "bundle" / f);
        EXPECT_EQ(bytes, assetgen::readFile(tmp / "b" / "bundle" / f)) << f;
        EXPECT_EQ(bytes, assetgen::readFile(generatedBundle() / f)) << f;
    }
    // Each language's own speech makes its pack differ.
    EXPECT_EQ(std::set<std::string>({results[0].checksums.at("cs"), results[0].checksums.at("sk"),
                                     results[0].checksums.at("de")})
                  .size(),
              3u);
}

TEST(ManifestNames, AgreeWithTheRuntimesNames) {
    const auto pack = theManifest().files(AssetHome::Pack);
    const auto internal = theManifest().files(AssetHome::Internal);
    auto has = [](const std::vector<std::string>& list, const std::string& f) {
        return std::find(list.begin(), list.end(), f) != list.end();
    };
    for (const char* f :
         {"_global/application/application.atlas", "_global/application/badge.rankup_sound.mp3",
          "_global/application/mainmenu.mainmenu_open.mp3", "_global/application/mainmenu.mainmenu_close.mp3",
          "badges/badge_none.png", "badges/badge1.png", "badges/badge11.png", "game/_global/_global.atlas",
          "game/_global/victoryscreen_show.mp3", "game/_global/victoryscreen_star3.mp3"})
        EXPECT_TRUE(has(pack, f)) << f;
    for (const char* f : {"font/roboto-regular.fnt", "font/roboto-bold.png", "sfx/button_clicked.mp3", "sfx/alert.mp3",
                          "gfx/bin.png", "gfx/warning_rectangle_bg.9.png", "gfx/dialog_square_borderlines.9.png",
                          "keystore/velmoriaTrustKeystore", "text/application/application_sk.properties"})
        EXPECT_TRUE(has(internal, f)) << f;
    for (int i = 1; i <= 11; ++i) EXPECT_TRUE(has(pack, "badges/badge" + std::to_string(i) + ".png"));
    // Sounds by the runtime's path rule.
    for (const char16_t* name : {loader::ApplicationExternalSoundManager::RANKUP,
                                 loader::ApplicationExternalSoundManager::MAINMENU_OPEN})
        EXPECT_TRUE(has(pack, loader::ApplicationExternalSoundManager::createAssetPath(name).toUtf8()));
    const auto atlases = theManifest().atlases();
    // The loaders' regions but the all-trophies frames' bare name, and the 43 frames
    // shown (1-36, 71-77).
    EXPECT_EQ(atlases.at("_global/application/application.atlas").size(), 105u + 43u);
}

// A game page greets the child with the game's name as its title shows it, in each
// language (it once said the page's folder, "Hra robberypage").
TEST(ManifestNames, GamePagesSayTheirGamesName) {
    std::map<std::string, PerLanguage> titles;
    for (const TextKeyEntry& t : theManifest().texts())
        if (t.bundle == "text/application/application" && t.key.ends_with("_title"))
            titles[t.key] = t.wording;
    int pages = 0;
    for (const SoundEntry& e : theManifest().sounds()) {
        if (e.kind != SoundKind::Speech || !e.path.starts_with("screen/") || !e.path.ends_with("page/sfx.intro.mp3")) continue;
        ++pages;
        const std::string folder = e.path.substr(7, e.path.find('/', 7) - 7);
        bool isATitle = false;
        for (const auto& [key, wording] : titles) isATitle |= wording == e.text;
        EXPECT_TRUE(isATitle) << e.path << " says " << e.text[0];
        for (const std::string& said : e.text) EXPECT_EQ(said.find(folder), std::string::npos) << e.path << ": " << said;
    }
    EXPECT_EQ(pages, 13);
}

// Keys the menus' code asks of the application bundle: a missing one shows as the key.
TEST(ManifestNames, TheMenusKeysAreInTheApplicationBundle) {
    std::set<std::string> keys;
    for (const TextKeyEntry& t : theManifest().texts())
        if (t.bundle == "text/application/application") keys.insert(t.key);
    for (const char* key :
         {"mainmenu_games", "mainmenu_office", "mainmenu_halloffame", "mainmenu_statistics", "mainmenu_encyclopedia",
          "mainmenu_about", "mainmenu_profile", "mainmenu_logout", "exit_app_button", "exit_app_message",
          "usermenu_newuser", "usermenu_deleteuser", "sync_request_button", "sync_request_dialog_text",
          "sync_request_qr_dialog_text", "sync_request_error", "sync_request_wrong_id", "sync_request_uuid_exists",
          "victoryscreen_button_finish", "victoryscreen_button_replay", "language_system", "language_czech",
          "language_slovak", "language_german"})
        EXPECT_TRUE(keys.count(key)) << key;
}

TEST(ManifestNames, NinePatchPicturesExceedTheirSplitsAndStretchWithoutSeams) {
    struct Case {
        const char* path;
        int minW, minH;
    } cases[] = {
        {"gfx/button/velmoriabutton_blank_blue_pressed.9.png", 35, 38},
        {"gfx/button/velmoriabutton_disabled.9.png", 35, 38},
        {"gfx/button/velmoriabutton_blank_green_unpressed.9.png", 38, 39},
        {"gfx/button/velmoriabutton_blank_red_solarized.9.png", 38, 39},
        {"gfx/warning_rectangle_bg.9.png", 51, 51},
        {"gfx/dialog_square_borderlines.9.png", 50, 47},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const TextureEntry* entry = nullptr;
        for (const auto& t : theManifest().textures())
            if (t.path == c.path) entry = &t;
        ASSERT_TRUE(entry && entry->splits);
        const std::string png = assetgen::readFile(generatedBundle() / c.path);
        auto p = ruv::make<Pixmap>(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(png.data()), png.size()),
                                   0, static_cast<int32_t>(png.size()));
        const int w = p->getWidth(), h = p->getHeight();
        EXPECT_GE(w, c.minW);
        EXPECT_GE(h, c.minH);
        const auto& s = *entry->splits;
        // The middle is one colour (it stretches both ways); each edge band is the same
        // all along its edge (it stretches along it), so no seam shows at any size; the
        // rim sits in the bands: the outermost pixels differ from the middle.
        const int32_t centre = p->getPixel(s.left, s.top);
        for (int32_t y = s.top; y < h - s.bottom; ++y)
            for (int32_t x = s.left; x < w - s.right; ++x) ASSERT_EQ(p->getPixel(x, y), centre) << x << "," << y;
        for (int32_t y = s.top + 1; y < h - s.bottom; ++y) {
            for (int32_t x = 0; x < s.left; ++x) ASSERT_EQ(p->getPixel(x, y), p->getPixel(x, s.top)) << x << "," << y;
            for (int32_t x = w - s.right; x < w; ++x) ASSERT_EQ(p->getPixel(x, y), p->getPixel(x, s.top)) << x << "," << y;
        }
        for (int32_t x = s.left + 1; x < w - s.right; ++x) {
            for (int32_t y = 0; y < s.top; ++y) ASSERT_EQ(p->getPixel(x, y), p->getPixel(s.left, y)) << x << "," << y;
            for (int32_t y = h - s.bottom; y < h; ++y) ASSERT_EQ(p->getPixel(x, y), p->getPixel(s.left, y)) << x << "," << y;
        }
        const int cy = s.top + (h - s.top - s.bottom) / 2, cx = s.left + (w - s.left - s.right) / 2;
        EXPECT_NE(p->getPixel(0, cy), centre);
        EXPECT_NE(p->getPixel(w - 1, cy), centre);
        EXPECT_NE(p->getPixel(cx, 0), centre);
        EXPECT_NE(p->getPixel(cx, h - 1), centre);
    }
}

std::string hexOf(std::string_view bytes) {
    std::string out;
    char buf[3];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

TEST_F(GeneratorTest, ZipWriterAgainstPythonAndRefusals) {
    assetgen::Tree tree{{"a/b/c.txt", "hello hello hello hello"},
                        {"empty", ""},
                        {"pic.png", std::string("\x89PNG not really", 15)},
                        {"ř/žluť.txt", "UTF-8 name"}};
    const fs::path zip = tmp / "t.zip";
    assetgen::writeFile(zip, assetgen::makeZip(tree));
    const auto py = run(loader::test::python() + " -c " +
                        q("import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\n"
                          "for i in z.infolist(): print(i.filename, i.compress_type, z.read(i).hex())\n") +
                        " " + q(zip.string()));
    ASSERT_EQ(py.status, 0) << py.out;
    std::string expected;
    for (const auto& [name, bytes] : tree)
        expected += name + " " + (name.ends_with(".png") ? "0" : "8") + " " + hexOf(bytes) + "\n";
    EXPECT_EQ(py.out, expected);
    EXPECT_EQ(run("unzip -tqq " + q(zip.string()) + " >/dev/null 2>&1").status, 0);
    for (const char* bad : {".hidden", "a/.git/x", "folder/"})
        EXPECT_THROW(assetgen::makeZip({{bad, "x"}}), std::invalid_argument) << bad;
}

// The pack's PNG writer against pngcheck and Python's zlib (rows unfiltered by hand), and
// through the engine's decoder: every byte back, alpha included, first row and 1x1 too.
// Each picture takes the smaller of its None and Up encodings at level 9, as Python's
// zlib makes them: never larger than Up rows at the default level (the writer's before).
TEST_F(GeneratorTest, PngWriterAgainstPngcheckPythonAndTheDecoder) {
    struct Case {
        const char* name;
        int32_t w, h;
        uint32_t (*colour)(int32_t x, int32_t y);
    };
    const Case cases[] = {
        {"noise 5x3", 5, 3,
         [](int32_t x, int32_t y) {
             return uint32_t(x * 53 + y * 7) << 24 | uint32_t(255 - y * 29) << 16 | uint32_t((x ^ y) * 31 & 0xff) << 8 |
                    uint32_t(x * 40 + y * 3 & 0xff);
         }},
        {"1x1", 1, 1, [](int32_t, int32_t) { return 0x11223344u; }},
        {"noise 64x9", 64, 9,
         [](int32_t x, int32_t y) {
             return uint32_t(x * 53 + y * 7) << 24 | uint32_t(255 - y * 29) << 16 | uint32_t((x ^ y) * 31 & 0xff) << 8 |
                    uint32_t(x * 40 + y * 3 & 0xff);
         }},
        {"columns", 96, 64, [](int32_t x, int32_t) { return uint32_t(x) * 2654435761u | 0xffu; }},
        {"one colour per row", 120, 48, [](int32_t, int32_t y) { return uint32_t(y) * 2654435761u | 0xffu; }},
        {"flat with a frame", 80, 60,
         [](int32_t x, int32_t y) { return x < 3 || y < 3 || x > 76 || y > 56 ? 0x202020ffu : 0xf3ead2ffu; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t w = c.w, h = c.h;
        auto pixmap = ruv::make<Pixmap>(w, h, Pixmap::Format::RGBA8888);
        pixmap->setBlending(Pixmap::Blending::None);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) pixmap->drawPixel(x, y, c.colour(x, y));
        const std::string png = assetgen::encodePng(*pixmap);
        const fs::path file = tmp / "p.png";
        assetgen::writeFile(file, png);
        const auto check = run("pngcheck -q " + q(file.string()) + " 2>&1");
        EXPECT_EQ(check.status, 0) << check.out;
        // Prints the size, the filters used, the pixels, whether the IDAT is the smaller of
        // the two level-9 encodings and whether it is no larger than Up rows at level 6.
        const auto py = run(loader::test::python() + " -c " +
                            q("import sys,struct,zlib\nd=open(sys.argv[1],'rb').read()\np=8\nidat=b''\n"
                              "while p<len(d):\n n,=struct.unpack('>I',d[p:p+4]); t=d[p+4:p+8]\n"
                              " if t==b'IHDR': w,h=struct.unpack('>II',d[p+8:p+16])\n"
                              " if t==b'IDAT': idat+=d[p+8:p+8+n]\n p+=12+n\n"
                              "r=zlib.decompress(idat); L=w*4; prev=bytes(L); out=b''; used=set(); up=b''; raw=b''\n"
                              "for y in range(h):\n f=r[y*(L+1)]; row=r[y*(L+1)+1:(y+1)*(L+1)]; used.add(f)\n"
                              " assert f in (0,2), f\n"
                              " cur=row if f==0 else bytes((a+b)&255 for a,b in zip(row,prev))\n"
                              " up+=b'\\x02'+bytes((a-b)&255 for a,b in zip(cur,prev)); raw+=b'\\x00'+cur; out+=cur; prev=cur\n"
                              "def z9(b):\n c=zlib.compressobj(9,zlib.DEFLATED,15,9); return len(c.compress(b)+c.flush())\n"
                              "print(w,h,len(used),out.hex(),len(idat)==min(z9(up),z9(raw)),len(idat)<=len(zlib.compress(up,6)))\n") +
                            " " + q(file.string()));
        ASSERT_EQ(py.status, 0) << py.out;
        const std::string_view pixels(static_cast<const char*>(pixmap->getPixels()->address()), size_t(w) * h * 4);
        EXPECT_EQ(py.out, std::to_string(w) + " " + std::to_string(h) + " 1 " + hexOf(pixels) + " True True\n");
        auto decoded = ruv::make<Pixmap>(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(png.data()),
                                                                  png.size()),
                                         0, static_cast<int32_t>(png.size()));
        ASSERT_EQ(decoded->getWidth(), w);
        ASSERT_EQ(decoded->getHeight(), h);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) ASSERT_EQ(decoded->getPixel(x, y), pixmap->getPixel(x, y)) << x << "," << y;
    }
    EXPECT_THROW(assetgen::encodePng(*ruv::make<Pixmap>(2, 2, Pixmap::Format::RGB888)), std::invalid_argument);
}

}  // namespace
}  // namespace velmoria::manifest::test_generator

namespace velmoria::manifest::test_generator {
namespace {

void describeFixture(AssetManifest& m) {
    // Fixtures ask for the labelled box: no outside pictures.
    m.add(AtlasRegionEntry{"tiny/tiny.atlas", "door", 8, 8, 2, {}, {}, false, 0x336699ffu, picture({draw(Shape::Door, palettes::MENU)}), {}, {}});
    m.add(TextureEntry{AssetHome::Pack, "tiny/floor.png", 4, 4, {}, 0x996633ffu, picture({draw(Shape::Floor, palettes::MENU)}), {}});
    m.add(synthSound("tiny/knock.mp3", "knock", 0.3f));
    m.add(TextKeyEntry{"text/tiny/tiny", "door", {"Dveře", "Dvere", "Tür"}, {}});
}

// A PNG encoded with a cache folder is kept under its pixels: the same pixels read it
// back byte for byte, other pixels (one pixel apart) make an entry of their own, and a
// damaged entry is refused, set aside and encoded anew the next time.
TEST_F(GeneratorTest, PngCacheKeepsEncodingsByTheirPixels) {
    const fs::path cache = tmp / "png-cache";
    auto pixmap = ruv::make<Pixmap>(40, 30, Pixmap::Format::RGBA8888);
    pixmap->setBlending(Pixmap::Blending::None);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x) pixmap->drawPixel(x, y, uint32_t(x * 7 ^ y * 13) << 8 | 0xffu);
    const std::string plain = assetgen::encodePng(*pixmap);
    EXPECT_EQ(assetgen::encodePng(*pixmap, cache), plain);
    auto entries = [&] {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(cache)) files.push_back(e.path());
        return files;
    };
    ASSERT_EQ(entries().size(), 1u);
    const fs::path entry = entries()[0];
    EXPECT_EQ(entry.extension(), ".png");
    EXPECT_EQ(assetgen::readFile(entry), plain);
    EXPECT_EQ(assetgen::encodePng(*pixmap, cache), plain);
    pixmap->drawPixel(39, 29, 0x12345678u);
    const std::string other = assetgen::encodePng(*pixmap, cache);
    EXPECT_NE(other, plain);
    EXPECT_EQ(other, assetgen::encodePng(*pixmap));
    EXPECT_EQ(entries().size(), 2u);
    assetgen::writeFile(entry, "not a picture");
    pixmap->drawPixel(39, 29, uint32_t(39 * 7 ^ 29 * 13) << 8 | 0xffu);
    EXPECT_THROW(assetgen::encodePng(*pixmap, cache), std::runtime_error);
    EXPECT_EQ(assetgen::readFile(fs::path(entry) += ".damaged"), "not a picture");
    EXPECT_EQ(assetgen::encodePng(*pixmap, cache), plain);
    EXPECT_EQ(assetgen::readFile(entry), plain);
}

// The library makes tiny fixture packs from a manifest of their own; the product's
// checks accept them.
TEST_F(GeneratorTest, TinyFixturePackPassesTheProductsChecks) {
    ManifestRegistry registry;
    registry.add("fixture", describeFixture);
    assetgen::Options options;
    options.out = tmp / "fixture";
    options.sounds = false;
    options.languages = {"sk"};
    const auto result = assetgen::generate(registry.collect(), options);
    ASSERT_EQ(result.packs.size(), 1u);
    const fs::path zip = result.packs.at("sk");
    EXPECT_EQ(zip.filename().string(), "sk_" + result.checksums.at("sk") + ".zip");
    EXPECT_TRUE(loader::VelmoriaAssetsUtil::checkAssetsPackage(fs::path(zip).replace_extension(".checksum"), zip));
    loader::VelmoriaAssetsUtil::unzip(zip, tmp / "unpacked");
    EXPECT_TRUE(loader::VelmoriaAssetsUtil::checkAssets(ruv::String::fromUtf8(result.checksums.at("sk")), tmp / "unpacked"));
    EXPECT_EQ(listTree(tmp / "unpacked"), (std::set<std::string>{CREDITS_FILE, "tiny/floor.png", "tiny/knock.mp3",
                                                                   "tiny/tiny.atlas", "tiny/tiny.png"}));
    const std::string atlas = assetgen::readFile(tmp / "unpacked/tiny/tiny.atlas");
    EXPECT_NE(atlas.find("door\n  bounds: "), std::string::npos) << atlas;
    EXPECT_NE(atlas.find("  index: 1\n"), std::string::npos) << atlas;
    EXPECT_EQ(assetgen::readFile(tmp / "fixture/bundle/text/tiny/tiny_de.properties"), "door=Tür\n");
    // Describing one asset twice is refused.
    registry.add("again", describeFixture);
    EXPECT_THROW(registry.collect(), std::invalid_argument);
}

// A run that fails leaves the last tree as it was, and a run never shows its tree
// half-made: it is swapped in whole.
TEST_F(GeneratorTest, AFailedRunLeavesTheLastTreeWhole) {
    assetgen::Options options;
    options.out = tmp / "fixture";
    options.sounds = false;
    options.languages = {"sk"};
    ManifestRegistry good;
    good.add("fixture", describeFixture);
    assetgen::generate(good.collect(), options);
    const auto made = listTree(options.out / "bundle");
    ASSERT_FALSE(made.empty());
    ManifestRegistry bad;
    bad.add("fixture", [](AssetManifest& m) {
        describeFixture(m);
        // A picture with nothing to draw it from is refused.
        m.add(TextureEntry{AssetHome::Pack, "tiny/blank.png", 4, 4, {}, 0x996633ffu, PictureSource{}, {}});
    });
    EXPECT_ANY_THROW(assetgen::generate(bad.collect(), options));
    EXPECT_EQ(listTree(options.out / "bundle"), made);
    EXPECT_EQ(assetgen::readFile(options.out / "bundle/text/tiny/tiny_de.properties"), "door=Tür\n");
    // A good run again replaces it whole and leaves nothing beside it.
    assetgen::generate(good.collect(), options);
    EXPECT_EQ(listTree(options.out / "bundle"), made);
    EXPECT_FALSE(fs::exists(options.out / "bundle.new"));
    EXPECT_FALSE(fs::exists(options.out / "bundle.old"));
}

}  // namespace
}  // namespace velmoria::manifest::test_generator
