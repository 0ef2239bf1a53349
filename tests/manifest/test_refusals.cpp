// The generator refuses what it cannot make, naming the entry: a picture without a
// source, a layer that shows nothing in its box (an empty document, a crop beside the
// drawing), a picture larger than cairo can hold; a sound that stays silent, a note or
// program the sound font does not have. Before, each of these went into the pack as a
// blank picture or a silent sound.

#include "app/manifest/AssetManifest.h"
#include "engine/graphics/Pixmap.h"
#include "tools/assetgen/AssetGenerator.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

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
