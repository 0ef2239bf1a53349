// The generator refuses what it cannot make or must not ship, naming the entry: a picture
// without a source, a layer that shows nothing or too little in its box (an empty
// document, a crop beside the drawing, a faint speck), a painter's picture under the same
// floor, a picture larger than cairo can hold; a sound that stays silent, a note or
// program the sound font does not have, a sound tool that fails; a cache entry that is
// not what it keeps (a damaged picture page or layer, a sound emptied or cut in half); a
// write that does not reach its file. A changed source file is drawn anew. Before, each
// of these went into the pack as a blank, damaged or old picture or a silent sound.

#include "app/manifest/AssetManifest.h"
#include "engine/graphics/Pixmap.h"
#include "tools/assetgen/AssetGenerator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace velmoria::manifest::test_refusals {
namespace {

namespace fs = std::filesystem;
using ruv::graphics::Pixmap;

class Refusals : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmoria-refusals-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        tmp = pattern;
    }
    void TearDown() override { fs::remove_all(tmp); }

    // An SVG document of ours: its body inside a 100 x 100 view.
    Layer svg(const std::string& name, const std::string& body) const {
        const fs::path file = tmp / (name + ".svg");
        assetgen::writeFile(file, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
                                  "viewBox=\"0 0 100 100\">" + body + "</svg>");
        Layer l;
        l.kind = Layer::Kind::File;
        l.file = file.string();
        l.place = at(0, 0, 1, 1);
        return l;
    }

    // The message a failing call threw, or empty when it did not throw.
    static std::string thrown(const std::function<void()>& call) {
        try {
            call();
        } catch (const std::exception& e) {
            return e.what();
        }
        return {};
    }

    fs::path tmp;
};

TEST_F(Refusals, APictureThatWouldShowNothingIsRefusedWithItsName) {
    const Layer redLeftHalf = svg("left", "<rect x=\"0\" y=\"0\" width=\"50\" height=\"100\" fill=\"#c00\"/>");
    Layer rightHalf = redLeftHalf;
    rightHalf.crop = {0.55f, 0, 0.45f, 0.45f};  // square, so it fills a square box
    struct Case {
        const char* what;
        PictureSource source;
        int32_t width, height;
        const char* says;  // besides the entry's name
    };
    const Case cases[] = {
        {"no source at all", PictureSource{}, 32, 32, "has no source"},
        {"an empty document", picture({svg("empty", "")}), 32, 32, "draws nothing"},
        {"a crop beside the drawing", picture({rightHalf}), 32, 32, "draws nothing"},
        {"an empty document over a backdrop", picture({draw(Shape::Panel, palettes::MENU), svg("empty", "")}), 32,
         32, "draws nothing"},
        {"wider than cairo draws", picture({draw(Shape::Panel, palettes::MENU)}), 40000, 2, "invalid"},
        {"a faint speck", picture({svg("faint", "<circle cx=\"50\" cy=\"50\" r=\"4\" fill=\"#000\" fill-opacity=\"0.08\"/>")}),
         64, 64, "draws nothing"},
        {"a solid speck", picture({svg("speck", "<circle cx=\"50\" cy=\"50\" r=\"1.5\" fill=\"#000\"/>")}), 64, 64,
         "shows too little"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pixmap = ruv::make<Pixmap>(c.width, c.height, Pixmap::Format::RGBA8888);
        const std::string why = thrown([&] { assetgen::paintEntry(*pixmap, nullptr, c.source, "office/stamp", -1, {}, {}); });
        EXPECT_NE(why.find("office/stamp"), std::string::npos) << why;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
    // What the refusals stand beside: the same document with its drawing in view is made.
    auto pixmap = ruv::make<Pixmap>(32, 32, Pixmap::Format::RGBA8888);
    EXPECT_EQ(thrown([&] { assetgen::paintEntry(*pixmap, nullptr, picture({redLeftHalf}), "office/stamp", -1, {}, {}); }), "");
    EXPECT_EQ(static_cast<uint32_t>(pixmap->getPixel(4, 16)), 0xcc0000ffu);
    // And a speck's document with a dot a child sees: a tenth of the box across.
    EXPECT_EQ(thrown([&] {
                  assetgen::paintEntry(*pixmap, nullptr,
                                       picture({svg("dot", "<circle cx=\"50\" cy=\"50\" r=\"6\" fill=\"#000\"/>")}),
                                       "office/stamp", -1, {}, {});
              }),
              "");
}

// A picture drawn by its painter alone meets the same floor as one drawn from a source:
// two dots on 32 x 32 are refused, a fill of a tenth of it is made.
TEST_F(Refusals, APaintersPictureUnderTheVisibleFloorIsRefusedWithItsName) {
    struct Case {
        const char* what;
        int32_t rows;  // of 32 filled, from the top
        int32_t dots;  // single pixels besides
        const char* says;  // empty: made
    };
    const Case cases[] = {
        {"two dots", 0, 2, "shows too little"},
        {"nothing at all", 0, 0, "draws nothing"},
        {"a tenth of the picture", 3, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto pixmap = ruv::make<Pixmap>(32, 32, Pixmap::Format::RGBA8888);
        const Painter painter = [&c](Pixmap& p) {
            p.setColor(0x204080ffu);
            p.fillRectangle(0, 0, p.getWidth(), c.rows);
            for (int32_t i = 0; i < c.dots; ++i) p.drawPixel(5 + 7 * i, 20, 0x204080ffu);
        };
        const std::string why = thrown([&] { assetgen::paintEntry(*pixmap, painter, PictureSource{}, "memory/card", 2, {}, {}); });
        if (*c.says == '\0') {
            EXPECT_EQ(why, "");
            continue;
        }
        EXPECT_NE(why.find("memory/card frame 2"), std::string::npos) << why;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

TEST_F(Refusals, ASoundThatWouldStaySilentIsRefusedWithItsName) {
    SoundEntry silentTone;
    silentTone.path = "safe/hum.mp3";
    silentTone.source = SoundSource::Tone;
    silentTone.frequency = 0;  // a sine at 0 Hz stays at zero
    struct Case {
        const char* what;
        SoundEntry entry;
        const char* says;
    };
    const Case cases[] = {
        {"a tone that stays at zero", silentTone, "safe/hum.mp3: the sound is silent"},
        {"a key beyond the keyboard", instrumentSound("safe/click.mp3", 0, {60, 200}, 0.4f), "no key 200"},
        {"a program the font lacks", instrumentSound("safe/click.mp3", 300, {60}, 0.4f), "no program 300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string why = thrown([&] { assetgen::makeSound({c.entry, "cs"}, {}); });
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
    // Silence only where the name says so.
    EXPECT_NE(thrown([&] { assetgen::makeSound({silenceSound("safe/click.mp3", 0.4f), "cs"}, {}); }).find("silence"),
              std::string::npos);
    // The same instrument in range is made, and so is silence that says it is.
    EXPECT_EQ(thrown([&] { assetgen::makeSound({instrumentSound("safe/click.mp3", 0, {60, 64}, 0.4f), "cs"}, {}); }), "");
    EXPECT_EQ(thrown([&] { assetgen::makeSound({silenceSound("safe/common.sfx.silence.mp3", 0.4f), "cs"}, {}); }), "");
}

}  // namespace
}  // namespace velmoria::manifest::test_refusals

namespace velmoria::manifest::test_refusals {
namespace {

// A sound tool that fails (here a sox that answers for its version, as the cache key
// asks, and fails at every sound) is refused with the entry's name and what sox said,
// whichever kind of sound called it.
TEST_F(Refusals, AFailedSoundToolIsRefusedWithTheEntrysName) {
    const fs::path bin = tmp / "bin";
    assetgen::writeFile(bin / "sox", "#!/bin/sh\n"
                                     "if [ \"$1\" = --version ]; then exec /usr/bin/sox \"$@\"; fi\n"
                                     "echo 'sox FAIL formats: no room on the device' >&2\n"
                                     "exit 2\n");
    fs::permissions(bin / "sox", fs::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    SoundEntry tone;
    tone.path = "safe/hum.mp3";
    tone.source = SoundSource::Tone;
    tone.frequency = 440;
    const SoundEntry entries[] = {synthSound("safe/knock.mp3", "knock", 0.4f), tone,
                                  recordedSound("safe/miaow.mp3", "cat", 1.7f)};
    for (const SoundEntry& e : entries) {
        SCOPED_TRACE(e.path);
        const std::string why = thrown([&] { assetgen::makeSound({e, "cs"}, {}); });
        EXPECT_TRUE(why.starts_with(e.path + ": sox failed:")) << why;
        EXPECT_NE(why.find("no room on the device"), std::string::npos) << why;
    }
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(thrown([&] { assetgen::makeSound({entries[0], "cs"}, {}); }), "");
}

// A write that does not reach its file fails, naming it, however short: a full device
// answers a short file only when it is closed.
TEST_F(Refusals, AFailedWriteIsReportedWhateverItsLength) {
    for (size_t length : {size_t(1), size_t(32), size_t(1023), size_t(1024), size_t(70000)}) {
        SCOPED_TRACE(length);
        const std::string why = thrown([&] { assetgen::writeFile("/dev/full", std::string(length, 'x')); });
        EXPECT_NE(why.find("cannot write /dev/full"), std::string::npos) << why;
    }
    EXPECT_EQ(thrown([&] { assetgen::writeFile(tmp / "fine", std::string(32, 'x')); }), "");
    EXPECT_EQ(assetgen::readFile(tmp / "fine"), std::string(32, 'x'));
}

// The picture cache keeps an outside picture under the bytes of its file: the same file
// changed under the same name is drawn anew, and the first drawing is served again once
// the file is as it was.
TEST_F(Refusals, AChangedSourceFileIsDrawnAnew) {
    const fs::path cache = tmp / "cache";
    const std::string red = "<rect width=\"100\" height=\"100\" fill=\"#c00\"/>";
    const Layer layer = svg("stamp", red);
    auto drawn = [&] {
        auto pixmap = ruv::make<Pixmap>(16, 16, Pixmap::Format::RGBA8888);
        assetgen::paintEntry(*pixmap, nullptr, picture({layer}), "office/stamp", -1, {}, cache);
        return static_cast<uint32_t>(pixmap->getPixel(8, 8));
    };
    EXPECT_EQ(drawn(), 0xcc0000ffu);
    // An edit: the same length, a second later.
    const fs::path file = layer.file;
    const auto edited = fs::last_write_time(file) + std::chrono::seconds(1);
    svg("stamp", "<rect width=\"100\" height=\"100\" fill=\"#00c\"/>");
    fs::last_write_time(file, edited);
    EXPECT_EQ(drawn(), 0x0000ccffu);
    svg("stamp", red);
    fs::last_write_time(file, edited + std::chrono::seconds(1));
    EXPECT_EQ(drawn(), 0xcc0000ffu);
}

// One atlas region drawn from a document of the test's own (a layer the picture cache
// keeps; credited as the clip art package's), a texture and a synthesised sound.
AssetManifest cachedFixture(const Layer& stamp) {
    AssetManifest m;
    Layer credited = stamp;
    credited.package = "openclipart-svg";
    m.add(AtlasRegionEntry{"tiny/tiny.atlas", "stamp", 24, 24, 0, {}, {}, false, {}, picture({credited}), {}, {}});
    m.add(TextureEntry{AssetHome::Pack, "tiny/floor.png", 8, 8, {}, {}, picture({draw(Shape::Floor, palettes::MENU)}), {}});
    m.add(synthSound("tiny/knock.mp3", "knock", 0.3f));
    return m;
}

// Each kind of cache entry damaged between two runs: the second run fails, naming the
// entry the damaged one serves and the cache file, and sets the file aside; the run
// after it makes the entry anew and gives the first run's pack byte for byte.
TEST_F(Refusals, ADamagedCacheEntryFailsTheRunNamingTheEntry) {
    const AssetManifest m = cachedFixture(svg("stamp", "<circle cx=\"50\" cy=\"50\" r=\"40\" fill=\"#2a6\"/>"));
    assetgen::Options options;
    options.languages = {"sk"};
    options.soundCache = tmp / "cache";
    options.out = tmp / "first";
    const auto first = assetgen::generate(m, options);
    const std::string firstPack = assetgen::readFile(first.packs.at("sk"));
    // Entries by their kind: the sounds' and pictures' folders hold one each of the
    // sound, the layer, and two pages (the atlas's and the texture's).
    auto entries = [&](const fs::path& folder, const std::string& extension) {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().extension() == extension) found.push_back(e.path());
        std::sort(found.begin(), found.end());
        return found;
    };
    const fs::path pictures = options.soundCache / "pictures";
    ASSERT_EQ(entries(options.soundCache, ".sound").size(), 1u);
    ASSERT_EQ(entries(pictures, ".pic").size(), 1u);
    ASSERT_EQ(entries(pictures, ".png").size(), 2u);
    // Which page is which: the atlas's page is the larger.
    std::vector<fs::path> pages = entries(pictures, ".png");
    std::sort(pages.begin(), pages.end(), [](const fs::path& a, const fs::path& b) { return fs::file_size(a) > fs::file_size(b); });
    struct Case {
        const char* what;
        fs::path entry;
        std::function<std::string(const std::string&)> damage;
        const char* names;  // the entry the refusal names
    };
    auto half = [](const std::string& b) { return b.substr(0, b.size() / 2); };
    auto flipped = [](const std::string& b) {
        std::string out = b;
        out[out.size() * 2 / 3] ^= 0x10;
        return out;
    };
    const Case cases[] = {
        {"a sound emptied", entries(options.soundCache, ".sound")[0], [](const std::string&) { return std::string(); },
         "tiny/knock.mp3"},
        {"a sound cut in half", entries(options.soundCache, ".sound")[0], half, "tiny/knock.mp3"},
        {"a sound with a byte changed", entries(options.soundCache, ".sound")[0], flipped, "tiny/knock.mp3"},
        {"an atlas page cut in half", pages[0], half, "tiny/tiny.png"},
        {"an atlas page with a byte changed", pages[0], flipped, "tiny/tiny.png"},
        {"a texture cut in half", pages[1], half, "tiny/floor.png"},
        {"a layer cut in half", entries(pictures, ".pic")[0], half, "stamp"},
        {"a layer with a byte changed", entries(pictures, ".pic")[0], flipped, "stamp"},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string kept = assetgen::readFile(c.entry);
        assetgen::writeFile(c.entry, c.damage(kept));
        options.out = tmp / ("run" + std::to_string(run++));
        const std::string why = thrown([&] { assetgen::generate(m, options); });
        EXPECT_NE(why.find(c.names), std::string::npos) << why;
        EXPECT_NE(why.find(c.entry.string() + " is damaged"), std::string::npos) << why;
        EXPECT_FALSE(fs::exists(c.entry)) << "still in the cache";
        EXPECT_TRUE(fs::exists(fs::path(c.entry) += ".damaged"));
        fs::remove(fs::path(c.entry) += ".damaged");
        // The next run makes it anew.
        const auto again = assetgen::generate(m, options);
        EXPECT_EQ(assetgen::readFile(again.packs.at("sk")), firstPack);
        EXPECT_EQ(assetgen::readFile(c.entry), kept);
    }
}

}  // namespace
}  // namespace velmoria::manifest::test_refusals
