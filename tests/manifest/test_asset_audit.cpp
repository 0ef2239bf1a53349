// The generated bundle and packs against the manifests: references no one here wrote
// read every archive, picture, sound and font; the bundle's own files load through the
// managers and draw as painted. Each language's pack is loaded entry by entry in
// test_asset_audit_<language>.cpp.

#include "tests/manifest/asset_audit_support.h"

#include <sstream>

namespace velmoria::manifest::test_asset_audit {
namespace {

using namespace audit;

TEST(AssetReferences, PacksReadByInfoZipAndPythonWithTheirChecksums) {
    const auto packs = bundledPacks();
    ASSERT_EQ(packs.size(), LANGUAGES.size());
    std::set<std::string> checksums;
    for (const auto& [ll, files] : packs) {
        const auto& [zip, sum] = files;
        SCOPED_TRACE(zip.string());
        EXPECT_EQ(run("unzip -tqq " + q(zip.string()) + " >/dev/null 2>&1").status, 0);
        // Sorted names, 1980-01-01 00:00, no extra fields, no folder or hidden entries.
        const auto py = run(loader::test::python() + " -c " +
                            q("import sys,zipfile\n"
                              "z=zipfile.ZipFile(sys.argv[1])\n"
                              "n=[i.filename for i in z.infolist()]\n"
                              "assert n==sorted(n), 'order'\n"
                              "for i in z.infolist():\n"
                              "  assert i.date_time==(1980,1,1,0,0,0), i.date_time\n"
                              "  assert i.extra==b'', i.filename\n"
                              "  assert not i.is_dir() and not any(p.startswith('.') for p in i.filename.split('/'))\n"
                              "  z.read(i)\n"
                              "print(len(n))\n") +
                            " " + q(zip.string()));
        EXPECT_EQ(py.status, 0) << py.out;
        const auto md5 = run("md5sum " + q(zip.string()));
        const std::string control = assetgen::readFile(sum);
        EXPECT_EQ(control, md5.out.substr(0, 32));  // 32 digits, no line end
        // The name carries the folder checksum of what the pack unpacks to.
        const std::string name = zip.filename().string();
        const std::string c = name.substr(ll.size() + 1, 32);
        checksums.insert(c);
        EXPECT_EQ(loader::DefaultLoaderSettings::checksumFor(String(shell::VelmoriaBuildConfig::ASSETS_CHECKSUM), u16(ll)),
                  u16(c));
    }
    EXPECT_EQ(checksums.size(), LANGUAGES.size());
}

TEST(AssetReferences, PicturesSoundsAndFontsPassTheirReferenceTools) {
    std::vector<fs::path> pngs, mp3s;
    // Loops run longer than effects (music: whole bars of at least 8 s); speech runs as
    // long as its text (the encyclopedia's entries are the longest, under 10 s), and
    // test_sound_pack holds each to its text.
    std::set<fs::path> loops, speech;
    for (const SoundEntry& s : theManifest().sounds()) {
        if (s.kind == SoundKind::Loop) loops.insert(s.path);
        if (s.kind == SoundKind::Speech) speech.insert(s.path);
    }
    const fs::path scratch = fs::temp_directory_path() / ("velmoria-audit-ref-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    loader::VelmoriaAssetsUtil::unzip(bundledPacks().at("de").first, scratch / "de");
    for (const fs::path& root : {generatedBundle(), scratch / "de"})
        for (const auto& f : listTree(root)) {
            if (f.ends_with(".png")) pngs.push_back(root / f);
            if (f.ends_with(".mp3")) mp3s.push_back(root / f);
            if (f.ends_with(".mp3") && loops.count(f)) loops.insert(root / f);
            if (f.ends_with(".mp3") && speech.count(f)) speech.insert(root / f);
        }
    ASSERT_FALSE(pngs.empty());
    ASSERT_FALSE(mp3s.empty());
    std::string all;
    for (const auto& p : pngs) all += " " + q(p.string());
    const auto png = run("pngcheck -q" + all + " 2>&1");
    EXPECT_EQ(png.status, 0) << png.out;
    // Each tool reads the whole list in one process (a file it cannot read still fails
    // the run, and mpg123 names it): starting the tools once per file cost about two
    // minutes, mostly their dynamic linking.
    std::string list;
    for (const auto& m : mp3s) list += m.string() + "\n";
    const fs::path listFile = scratch / "mp3s.txt";
    assetgen::writeFile(listFile, list);
    const auto decoded = run("xargs -d '\\n' mpg123 -q -t < " + q(listFile.string()) + " 2>&1 >/dev/null");
    EXPECT_EQ(decoded.status, 0) << decoded.out;
    // One length a line, in the list's order; a file soxi cannot read stops it (status).
    const auto lengths = run("xargs -d '\\n' soxi -D 2>/dev/null < " + q(listFile.string()));
    EXPECT_EQ(lengths.status, 0);
    std::istringstream lines(lengths.out);
    std::string line;
    for (const auto& m : mp3s) {
        SCOPED_TRACE(m.string());
        ASSERT_TRUE(std::getline(lines, line));
        const double seconds = std::atof(line.c_str());
        EXPECT_GE(seconds, 0.25);
        // An effect holds at most a recorded call (a toucan's, 2.8 s), read without the
        // encoder's padding trimmed.
        EXPECT_LE(seconds, loops.count(m) ? 20.0 : speech.count(m) ? 12.0 : 2.9);
    }
    EXPECT_FALSE(std::getline(lines, line)) << line;
    fs::remove_all(scratch);

    // DejaVu's own tables hold every code point the fonts promise.
    std::string cps;
    for (uint32_t c : assetgen::fontCodePoints()) cps += std::to_string(c) + ",";
    for (bool bold : {false, true}) {
        const auto ft = run(loader::test::python() + " -c " +
                            q("import sys\nfrom fontTools.ttLib import TTFont\n"
                              "cmap=TTFont(sys.argv[1]).getBestCmap()\n"
                              "miss=[c for c in map(int,sys.argv[2].strip(',').split(',')) if c not in cmap]\n"
                              "print(miss)\nsys.exit(1 if miss else 0)\n") +
                            " " + q(assetgen::systemFontFile(bold).string()) + " " + q(cps));
        EXPECT_EQ(ft.status, 0) << ft.out;
    }
}

TEST_F(AssetAuditTest, BundleHoldsOnlyNamedFilesAndTheyLoad) {
    std::set<std::string> present;
    for (const auto& f : listTree(generatedBundle()))
        if (f.rfind("download/", 0) != 0) present.insert(f);
    expectOnlyNamedFiles(present, AssetHome::Internal);

    ApplicationInternalTextureManager& textures = ApplicationInternalTextureManager::getInstance();
    textures.load();
    finish(textures);
    for (const auto* p : ApplicationInternalTextureManager::InternalNinePatch::values()) {
        auto patch = textures.getPatch(*p);
        ASSERT_TRUE(patch);
        auto tex = textures.getTexture(p->ninePatchPath);
        EXPECT_GT(tex->getWidth(), p->leftPad + p->rightPad);
        EXPECT_GT(tex->getHeight(), p->topPad + p->botPad);
    }
    textures.dispose();

    ApplicationInternalSoundManager& sounds = ApplicationInternalSoundManager::getInstance();
    sounds.load();
    finish(sounds);
    EXPECT_TRUE(sounds.getSound(ApplicationInternalSoundManager::BUTTON_CLICKED));
    EXPECT_TRUE(sounds.getSound(ApplicationInternalSoundManager::ALERT));
    sounds.dispose();

    // Fonts: every promised glyph and every letter of the languages' exemplar sets.
    std::vector<char16_t> needed;
    for (uint32_t c : assetgen::fontCodePoints()) needed.push_back(static_cast<char16_t>(c));
    for (const char* ll : LANGUAGES) {
        UErrorCode status = U_ZERO_ERROR;
        ULocaleData* data = ulocdata_open(ll, &status);
        ASSERT_TRUE(U_SUCCESS(status));
        USet* set = ulocdata_getExemplarSet(data, nullptr, 0, ULOCDATA_ES_STANDARD, &status);
        ulocdata_close(data);
        ASSERT_TRUE(U_SUCCESS(status));
        auto add = [&](UChar32 c) {
            needed.push_back(static_cast<char16_t>(c));
            needed.push_back(static_cast<char16_t>(u_toupper(c)));
        };
        for (int32_t i = 0; i < uset_getItemCount(set); ++i) {
            UChar32 start = 0, end = 0;
            UChar str[16];
            const int32_t len = uset_getItem(set, i, &start, &end, str, 16, &status);
            if (len == 0) {
                for (UChar32 c = start; c <= end; ++c) add(c);
            } else {
                for (int32_t j = 0; j < len && j < 16; ++j) add(str[j]);  // sequences such as "ch"
            }
        }
        uset_close(set);
    }
    needed.push_back(u'\u00A0');
    for (const char* base : {"font/roboto-regular.fnt", "font/roboto-bold.fnt"}) {
        auto data = make<ruv::g2d::BitmapFontData>(ruv::backend::Ruv::files->internal(base), false);
        for (char16_t c : needed) EXPECT_TRUE(data->hasGlyph(c)) << base << " U+" << std::hex << int(c);
        // One power-of-two page (mipmapped NPOT textures are incomplete on GL ES 2.0).
        const std::string png = assetgen::readFile((generatedBundle() / base).replace_extension(".png"));
        ASSERT_GT(png.size(), 24u);
        for (int at : {16, 20}) {
            const uint32_t side = uint32_t(uint8_t(png[at])) << 24 | uint32_t(uint8_t(png[at + 1])) << 16 |
                                  uint32_t(uint8_t(png[at + 2])) << 8 | uint8_t(png[at + 3]);
            EXPECT_TRUE(side >= 64 && side <= 2048 && (side & (side - 1)) == 0) << base << " " << side;
        }
    }
}

// Drawn for real: a generated button patch stretched, and the two rating stars, read
// back from the frame buffer. The bands come back as the picture holds them (over the
// black of the cleared buffer), the middle in its one colour; the stars gold and grey.
TEST_F(AssetAuditTest, GeneratedPicturesDrawAsPainted) {
    using ruv::backend::GL20;
    using ruv::backend::Ruv;
    using ruv::graphics::Pixmap;
    using Patch = ApplicationInternalTextureManager::InternalNinePatch;
    const fs::path assets = assetsDir();
    fs::remove_all(assets);
    loader::VelmoriaAssetsUtil::unzip(bundledPacks().at("cs").first, assets);

    ApplicationInternalTextureManager& textures = ApplicationInternalTextureManager::getInstance();
    textures.load();
    finish(textures);
    auto atlases = make<loader::VelmoriaAtlasManager>();
    const String atlas = u"game/_global/_global.atlas";
    atlases->loadAtlas(atlas, true);
    finish(*atlases);
    auto enabled = atlases->getTextureRegionFromAtlas(atlas, u"ratingstar_enabled", std::nullopt);
    auto disabled = atlases->getTextureRegionFromAtlas(atlas, u"ratingstar_disabled", std::nullopt);
    ASSERT_TRUE(enabled && disabled);

    const Patch& red = Patch::BUTTON_RED_PRESSED_PATCH;
    const std::string png = assetgen::readFile(generatedBundle() / String(red.ninePatchPath).toUtf8());
    auto source = make<Pixmap>(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(png.data()), png.size()), 0,
                               static_cast<int32_t>(png.size()));
    const int32_t sw = source->getWidth(), sh = source->getHeight();
    // A source pixel as drawn over black: its colour times its alpha.
    auto over = [&](int32_t x, int32_t y) {
        const uint32_t v = static_cast<uint32_t>(source->getPixel(x, y)), a = v & 255;
        std::array<int, 3> out{};
        for (int c = 0; c < 3; ++c) out[c] = static_cast<int>(((v >> (24 - 8 * c)) & 255) * a / 255);
        return out;
    };
    const uint32_t centre = static_cast<uint32_t>(source->getPixel(red.leftPad, red.topPad));

    const int32_t w = Ruv::graphics->getBackBufferWidth(), h = Ruv::graphics->getBackBufferHeight();
    ASSERT_GE(w, 128);
    ASSERT_GE(h, 64);
    Ruv::gl->glViewport(0, 0, w, h);
    Ruv::gl->glClearColor(0, 0, 0, 1);
    Ruv::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
    auto batch = make<ruv::g2d::SpriteBatch>();
    batch->getProjectionMatrix().setToOrtho2D(0, 0, static_cast<float>(w), static_cast<float>(h));
    batch->begin();
    textures.getPatch(red)->draw(*batch, 10, 10, 60, 50);  // bands: 13 left, 21 right, 28 bottom, 9 top
    batch->draw(*enabled, 80, 10, 20, 20);
    batch->draw(*disabled, 104, 10, 20, 20);
    batch->end();
    auto shot = ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, w, h);
    auto at = [&](int x, int y) { return static_cast<uint32_t>(shot->getPixel(x, y)); };
    auto near = [&](int x, int y, std::array<int, 3> want) {
        const uint32_t v = at(x, y);
        for (int c = 0; c < 3; ++c)
            if (std::abs(static_cast<int>((v >> (24 - 8 * c)) & 255) - want[c]) > 3) return false;
        return true;
    };
    // Corner bands keep their size; the middle stretches (rows counted from the bottom on
    // the screen, from the top in the picture).
    const int midY = 10 + red.botPad + (50 - red.botPad - red.topPad) / 2;
    EXPECT_TRUE(near(13, 13, over(3, sh - 4))) << std::hex << at(13, 13);
    EXPECT_TRUE(near(10 + red.leftPad / 2, midY, over(red.leftPad / 2, red.topPad))) << std::hex << at(10 + red.leftPad / 2, midY);
    EXPECT_TRUE(near(10 + red.leftPad + (60 - red.leftPad - red.rightPad) / 2, midY, over(red.leftPad, red.topPad)));
    EXPECT_EQ(at(10 + red.leftPad + (60 - red.leftPad - red.rightPad) / 2, midY) | 0xff, centre | 0xff);
    EXPECT_TRUE(near(70 - red.rightPad / 2 - 1, midY, over(sw - red.rightPad / 2 - 1, red.topPad)));
    EXPECT_TRUE(near(67, 57, over(sw - 3, 2))) << std::hex << at(67, 57);  // the upper right corner
    EXPECT_EQ(at(9, midY), 0x000000FFu);
    // The enabled star gold, the disabled one grey.
    const uint32_t on = at(90, 20), off = at(114, 20);
    auto ch = [](uint32_t v, int c) { return static_cast<int>((v >> (24 - 8 * c)) & 255); };
    EXPECT_GT(ch(on, 0), 200) << std::hex << on;
    EXPECT_GT(ch(on, 1), 120) << std::hex << on;
    EXPECT_LT(ch(on, 2), 90) << std::hex << on;
    EXPECT_LT(std::abs(ch(off, 0) - ch(off, 1)) + std::abs(ch(off, 1) - ch(off, 2)), 30) << std::hex << off;
    EXPECT_GT(ch(off, 0), 120) << std::hex << off;
    shot->dispose();
    source->dispose();
    batch->dispose();
    atlases->dispose();
    textures.dispose();
    fs::remove_all(assets);
}

// The distance-field page drawn with the engine's shader: "H" at 16, 32 and 64 px has
// cap heights 1 : 2 : 4 within a pixel, and its stems have hard edges at every size.
TEST_F(AssetAuditTest, DistanceFieldGlyphsScaleWithCrispEdges) {
    using ruv::backend::GL20;
    using ruv::backend::Ruv;
    const int32_t w = Ruv::graphics->getBackBufferWidth(), h = Ruv::graphics->getBackBufferHeight();
    ASSERT_GE(w, 128);
    ASSERT_GE(h, 72);
    for (const char* base : {"font/roboto-regular", "font/roboto-bold"}) {
        SCOPED_TRACE(base);
        auto page = make<ruv::graphics::Texture>(Ruv::files->internal(String::fromUtf8(base) + u".png"));
        page->setFilter(&ruv::graphics::TextureFilter::Linear, &ruv::graphics::TextureFilter::Linear);
        auto font = make<ruv::g2d::DistanceFieldFont>(Ruv::files->internal(String::fromUtf8(base) + u".fnt"),
                                                      make<ruv::g2d::TextureRegion>(page), false);
        font->setUseIntegerPositions(false);
        font->setDistanceFieldSmoothing(32);
        auto shader = ruv::g2d::DistanceFieldFont::createDistanceFieldShader();
        auto batch = make<ruv::g2d::SpriteBatch>();
        batch->setShader(shader);
        batch->getProjectionMatrix().setToOrtho2D(0, 0, static_cast<float>(w), static_cast<float>(h));
        Ruv::gl->glViewport(0, 0, w, h);
        Ruv::gl->glClearColor(0, 0, 0, 1);
        Ruv::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
        struct Size {
            float scale;
            int x0, x1;  // columns the glyph may use
        } sizes[] = {{0.5f, 2, 20}, {1.0f, 22, 50}, {2.0f, 52, 120}};
        batch->begin();
        for (const auto& s : sizes) {
            font->getData()->setScale(s.scale);
            font->draw(*batch, u"H", static_cast<float>(s.x0 + 1), static_cast<float>(h - 2));
        }
        batch->end();
        auto shot = ruv::data::ScreenUtils::getFrameBufferPixmap(0, 0, w, h);
        auto red = [&](int x, int y) { return static_cast<uint32_t>(shot->getPixel(x, y)) >> 24; };
        std::vector<int> heights;
        for (const auto& s : sizes) {
            int top = -1, bottom = -1, soft = 0, edges = 0;
            for (int y = 0; y < h; ++y)
                for (int x = s.x0; x < s.x1; ++x)
                    if (red(x, y) >= 128) {
                        if (bottom < 0) bottom = y;
                        top = y;
                    }
            ASSERT_GE(bottom, 0) << s.scale;
            heights.push_back(top - bottom + 1);
            // Across the middle row: each ramp from dark to lit spans at most two pixels.
            const int mid = bottom + (top - bottom) / 3;
            for (int x = s.x0; x < s.x1; ++x) {
                const uint32_t v = red(x, mid);
                if (v > 25 && v < 230) ++soft;
                if (x > s.x0 && (red(x - 1, mid) >= 128) != (v >= 128)) ++edges;
            }
            EXPECT_EQ(edges, 4) << s.scale;  // two stems, two edges each
            EXPECT_LE(soft, 2 * edges) << s.scale;
        }
        EXPECT_NEAR(heights[1], 2 * heights[0], 1);
        EXPECT_NEAR(heights[2], 4 * heights[0], 2);
        EXPECT_NEAR(heights[2], 2 * heights[1], 1);
        shot->dispose();
        batch->dispose();
        shader->dispose();
        font->dispose();
        page->dispose();
    }
}

}  // namespace
}  // namespace velmoria::manifest::test_asset_audit
