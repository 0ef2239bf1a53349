// The games' image and sound libraries: asset keys to paths, looked up through the game.
#include "app/framework/random/MediaLibraries.h"

#include <gtest/gtest.h>

#include <vector>

namespace test_media {

using velmoria::framework::AssetDescription;
using velmoria::framework::GfxLibrary;
using velmoria::framework::SfxLibrary;

// Keeps only the pointer, so the text must outlive the asset; the literals used here do.
struct Asset : AssetDescription {
    explicit Asset(const char16_t* resource) : resource(resource) {}
    ruv::String getResource() const override { return ruv::String(resource); }
    const char16_t* resource;
};

// Answers the path it was asked for, and remembers it.
struct FakeGame {
    // Holds the lookups in call order, for the check at the end of the test.
    std::vector<ruv::String> asked;
    // Returning the path in place of a region lets the test see exactly what the library asked
    // for.
    ruv::String getScreenTextureRegion(const ruv::String& path) {
        asked.push_back(path);
        return path;
    }
    ruv::String getSound(const ruv::String& path) {
        asked.push_back(path);
        return path;
    }
};

TEST(MediaLibraries, MapAssetsToPathsAndAskTheGame) {
    const Asset bg(u"bg");
    const Asset click(u"click");
    const Asset absent(u"absent");
    FakeGame game;

    GfxLibrary<FakeGame> defaults(game, {&bg, &click});
    EXPECT_EQ(defaults.getPath(bg), ruv::String(u"gfx/bg"));
    EXPECT_EQ(defaults.getTextureRegion(click), ruv::String(u"gfx/click"));
    EXPECT_TRUE(defaults.getPath(absent).isNull());
    // A null prefix falls back to the default one.
    GfxLibrary<FakeGame> nullPrefix(game, {&bg}, ruv::String());
    EXPECT_EQ(nullPrefix.getPath(bg), ruv::String(u"gfx/bg"));
    GfxLibrary<FakeGame> own(game, {&bg}, ruv::String(u"ui/"));
    EXPECT_EQ(own.getTextureRegion(bg), ruv::String(u"ui/bg"));

    // Sounds get an ending as well as a prefix: click becomes common/sfx/click.mp3.
    SfxLibrary<FakeGame> sounds(game, {&click});
    EXPECT_EQ(sounds.getSound(click), ruv::String(u"common/sfx/click.mp3"));
    // An asset the library was not given yields a null path.
    EXPECT_TRUE(sounds.getPath(bg).isNull());
    // Only three entries: getPath answers from the library alone and never reaches the game.
    EXPECT_EQ(game.asked, (std::vector<ruv::String>{u"gfx/click", u"ui/bg", u"common/sfx/click.mp3"}));
}

}  // namespace test_media
