// Textures, atlases and fonts kept from the last run: a recipe changes with every field
// the painting reads and with what a painter paints; a run from kept pictures writes the
// bytes a run without them writes, and a changed entry alone is made anew; a damaged
// kept tree is refused and set aside; other code finds nothing kept.

#include "engine/graphics/Pixmap.h"
#include "tests/manifest/manifest_test_support.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/Reuse.h"

#include <functional>
#include <map>
#include <vector>

namespace velmoria::manifest::test_reuse {
namespace {

using namespace test;

// What the test's painters paint: a module's code changing under the same entry.
uint32_t painterColour = 0x336699ffu;

// Reads `painterColour` at the moment it is called, so the function stored in an entry stays the
// same while its pixels change. That is how these tests imitate edited painter code without a
// second function.
void paintKey(ruv::graphics::Pixmap& p) {
    p.setColor(static_cast<int32_t>(painterColour));
    p.fillRectangle(0, 0, 2, 2);
}

// Builds a new entry on each call, so a change made to one copy cannot leak into the next case or
// the next test.
AtlasRegionEntry region() {
    // The values are positional: 8 by 8 pixels, 2 frames, no splits or pads, not opaque, a colour,
    // the source, then empty frame sources and no painter. Each must differ from what its row in
    // the change table below assigns; with a width of 9 here, the "width" row would change nothing
    // and its check would fail.
    AtlasRegionEntry e{"tiny/tiny.atlas", "door", 8, 8, 2, {}, {}, false, 0x336699ffu,
                       picture({draw(Shape::Door, palettes::MENU, 0, at(0, 0, 1, 1, 0.1f))}), {}, {}};
    return e;
}

TEST(ReuseRecipes, EveryFieldThePaintingReadsChangesTheRecipe) {
    using Change = std::function<void(AtlasRegionEntry&)>;
    // The spelled-out `Layer&` matters: a plain `auto` return would hand back a copy, and the
    // layer rows would edit that copy and leave the entry as it was.
    auto layer = [](AtlasRegionEntry& e) -> Layer& { return e.source.layers[0]; };
    // One row for one field, so a failure points at the field the recipe leaves out; a new field
    // that painting reads needs its own row. The palette rows flip a bit instead of assigning a
    // value, so they differ whatever the palette holds: 0x336699ff ^ 0x100 gives 0x336698ff. The
    // pads row asks that pads left empty and pads of four zeros count as different.
    const std::vector<std::pair<const char*, Change>> changes = {
        {"atlas", [](auto& e) { e.atlas = "tiny/other.atlas"; }},
        {"name", [](auto& e) { e.name = "gate"; }},
        {"width", [](auto& e) { e.width = 9; }},
        {"height", [](auto& e) { e.height = 9; }},
        {"frames", [](auto& e) { e.frames = 3; }},
        {"splits", [](auto& e) { e.splits = Insets{1, 1, 1, 1}; }},
        {"pads", [](auto& e) { e.pads = Insets{0, 0, 0, 0}; }},
        {"opaque", [](auto& e) { e.opaque = true; }},
        {"colour", [](auto& e) { e.colour = 0x336698ffu; }},
        {"no colour", [](auto& e) { e.colour.reset(); }},
        {"frame sources", [](auto& e) { e.frameSources = {picture({draw(Shape::Door, palettes::MENU, 1)})}; }},
        {"painter", [](auto& e) { e.painter = paintKey; }},
        {"kind", [&](auto& e) { layer(e).kind = Layer::Kind::Emoji; }},
        {"emoji", [&](auto& e) { layer(e).emoji = "🚪"; }},
        {"file", [&](auto& e) { layer(e).file = "/usr/share/nothing.svg"; }},
        {"package", [&](auto& e) { layer(e).package = "nothing"; }},
        {"shape", [&](auto& e) { layer(e).shape = Shape::Window; }},
        {"base", [&](auto& e) { layer(e).palette.base ^= 0x100u; }},
        {"dark", [&](auto& e) { layer(e).palette.dark ^= 0x100u; }},
        {"light", [&](auto& e) { layer(e).palette.light ^= 0x100u; }},
        {"accent", [&](auto& e) { layer(e).palette.accent ^= 0x100u; }},
        {"value", [&](auto& e) { layer(e).value = 1; }},
        {"tint", [&](auto& e) { layer(e).tint = 0xff0000ffu; }},
        {"grey", [&](auto& e) { layer(e).grey = true; }},
        {"opacity", [&](auto& e) { layer(e).opacity = 0.5f; }},
        {"rotation", [&](auto& e) { layer(e).rotation = 90; }},
        {"mirror", [&](auto& e) { layer(e).mirror = true; }},
        {"crop", [&](auto& e) { layer(e).crop.w = 0.5f; }},
        {"box", [&](auto& e) { layer(e).place.box.x = 0.25f; }},
        {"fit", [&](auto& e) { layer(e).place.fit = Fit::Cover; }},
        {"margin", [&](auto& e) { layer(e).place.margin = 0.2f; }},
        {"anchor x", [&](auto& e) { layer(e).place.anchorX = 0; }},
        {"anchor y", [&](auto& e) { layer(e).place.anchorY = 1; }},
        {"a second layer", [](auto& e) { e.source.layers.push_back(emoji("🔑")); }},
        {"edge threshold", [](auto& e) { e.source.edge.threshold = 0.5f; }},
        {"edge rim", [](auto& e) { e.source.edge.rim = 2; }},
        {"rim colour", [](auto& e) { e.source.edge.rimColour = 0x101010ffu; }},
        {"edge band", [](auto& e) { e.source.edge.band = 1; }},
        {"band colour", [](auto& e) { e.source.edge.bandColour = 0xfefefeffu; }},
    };
    const AtlasRegionEntry base = region();
    // The path argument stays fixed here, so the "atlas" row passes only if the entry's own
    // `atlas` field enters the recipe as well as the path given beside it.
    auto recipe = [](const AtlasRegionEntry& e) { return assetgen::atlasRecipe("tiny/tiny.atlas", {&e}); };
    // Two equal entries at different addresses must agree first. If the recipe took in an address
    // or anything else that varies by call, the inequality checks below would pass without proving
    // anything.
    ASSERT_EQ(recipe(base), recipe(region()));
    for (const auto& [what, change] : changes) {
        AtlasRegionEntry changed = region();
        change(changed);
        EXPECT_NE(recipe(changed), recipe(base)) << what;
    }
    // A region more, or the atlas under another path.
    const AtlasRegionEntry other = region();
    // `other` equals `base` in its fields, so this holds only if a repeated region counts as one
    // more and is not merged with its twin.
    EXPECT_NE(assetgen::atlasRecipe("tiny/tiny.atlas", {&base, &other}), recipe(base));
    EXPECT_NE(assetgen::atlasRecipe("tiny/big.atlas", {&base}), recipe(base));

    // A painter is judged by what it paints, not by being the same function.
    AtlasRegionEntry painted = region();
    painted.painter = paintKey;
    const std::string before = recipe(painted);
    // The colour differs from the first by a single bit (0x99 becomes 0x98), while the entry and
    // its function pointer stay untouched.
    painterColour = 0x336698ffu;
    const std::string after = recipe(painted);
    // The global is shared by the tests in this file, and the last check below also needs the
    // first colour back: the same paint must lead to the same recipe again.
    painterColour = 0x336699ffu;
    EXPECT_NE(before, after);
    EXPECT_EQ(before, recipe(painted));

    using TextureChange = std::function<void(TextureEntry&)>;
    auto texture = [] {
        return TextureEntry{AssetHome::Pack, "tiny/floor.png", 4, 4, {}, 0x996633ffu, picture({draw(Shape::Floor, palettes::MENU)}), {}};
    };
    const std::vector<std::pair<const char*, TextureChange>> textureChanges = {
        {"home", [](auto& t) { t.home = AssetHome::Internal; }},
        {"path", [](auto& t) { t.path = "tiny/wall.png"; }},
        {"width", [](auto& t) { t.width = 5; }},
        {"height", [](auto& t) { t.height = 5; }},
        {"splits", [](auto& t) { t.splits = Insets{1, 1, 1, 1}; }},
        {"colour", [](auto& t) { t.colour = 0x996634ffu; }},
        {"source", [](auto& t) { t.source.layers[0].value = 1; }},
        {"painter", [](auto& t) { t.painter = paintKey; }},
    };
    ASSERT_EQ(assetgen::textureRecipe(texture()), assetgen::textureRecipe(texture()));
    for (const auto& [what, change] : textureChanges) {
        TextureEntry changed = texture();
        change(changed);
        EXPECT_NE(assetgen::textureRecipe(changed), assetgen::textureRecipe(texture())) << what;
    }
}

TEST(ReuseRecipes, FontRecipeChangesWithBaseBoldAndSize) {
    const FontEntry font{"font/roboto-regular", false, 32};
    EXPECT_EQ(assetgen::fontRecipe(font), assetgen::fontRecipe(FontEntry{"font/roboto-regular", false, 32}));
    // Each of the three fonts differs from `font` in one field only, so a recipe that skipped the
    // base, the bold flag or the size would fail on that one.
    for (const FontEntry& other : {FontEntry{"font/roboto-bold", false, 32}, FontEntry{"font/roboto-regular", true, 32},
                                   FontEntry{"font/roboto-regular", false, 33}})
        EXPECT_NE(assetgen::fontRecipe(other), assetgen::fontRecipe(font)) << other.base << other.bold << other.size;
    // Neither recipe reads as another kind's.
    EXPECT_NE(assetgen::fontRecipe(font), assetgen::textureRecipe(TextureEntry{}));
}

TEST(ReuseRecipes, KeptTreesReadBackAsWritten) {
    // The length 5 is needed because the content starts with a zero byte: built from the bare
    // literal, the string would end there and be empty. The third file checks that a name with no
    // content survives the round trip.
    const assetgen::Tree tree = {{"a.png", std::string("\0\x89PNG", 5)}, {"b/c.atlas", "c.png\nsize: 64,64\n"}, {"empty", ""}};
    EXPECT_EQ(assetgen::unpackTree(assetgen::packTree(tree)), tree);
    EXPECT_EQ(assetgen::unpackTree(assetgen::packTree({})), assetgen::Tree{});
    const std::string bytes = assetgen::packTree(tree);
    // One byte too few and one too many must both throw, so a reader has to account for the exact
    // length and may not ignore what trails.
    EXPECT_THROW(assetgen::unpackTree(bytes.substr(0, bytes.size() - 1)), std::runtime_error);
    EXPECT_THROW(assetgen::unpackTree(bytes + "x"), std::runtime_error);
}

// Gives each test a temporary directory of its own, so kept trees from one test cannot be reused
// in another and upset its counts.
class ReuseTest : public ::testing::Test {
protected:
    void SetUp() override {
        // `mkdtemp` needs the six closing X's and overwrites them in place, hence a writable
        // string and not a literal.
        std::string tmpl = (fs::temp_directory_path() / "velmoria-reuse-test-XXXXXX").string();
        tmp = ::mkdtemp(tmpl.data());
    }
    // GoogleTest also runs this after a failed ASSERT in the test body, so the directory goes then
    // too.
    void TearDown() override { fs::remove_all(tmp); }

    // Two atlases and two textures; `variant` 1 changes the floor's drawing alone.
    static AssetManifest manifest(int variant) {
        AssetManifest m;
        m.add(region());
        // Moving the copy to another atlas path makes it a picture of its own, and its painter
        // ties that atlas alone to `painterColour`.
        AtlasRegionEntry key = region();
        key.atlas = "tiny/keys.atlas";
        key.name = "key";
        key.frames = 0;
        key.painter = paintKey;
        m.add(std::move(key));
        m.add(TextureEntry{AssetHome::Pack, "tiny/floor.png", 16, 16, {}, 0x996633ffu,
                           picture({draw(Shape::Floor, variant ? palettes::WOOD : palettes::MENU)}), {}});
        m.add(TextureEntry{AssetHome::Internal, "tiny/wall.png", 16, 16, {}, 0x996633ffu,
                           picture({draw(Shape::Wall, palettes::MENU)}), {}});
        // A text is not a picture: the runs below count four pictures, two atlases and two
        // textures, with this entry present.
        m.add(TextKeyEntry{"text/tiny/tiny", "door", {"Dveře", "Dvere", "Tür"}, {}});
        return m;
    }
    assetgen::Options options(const fs::path& out, const std::string& code) const {
        assetgen::Options o;
        o.out = out;
        o.sounds = false;
        o.languages = {"sk"};
        // The kept trees lie beside `bundle`, not inside it, so comparing bundles does not compare
        // them too.
        o.reuse = out / "reuse";
        o.code = code;
        return o;
    }
    // Keys are paths relative to the root, so trees under different roots can be compared; a
    // missing, extra or altered file makes the maps unequal.
    static std::map<std::string, std::string> bytesOf(const fs::path& root) {
        std::map<std::string, std::string> out;
        for (const auto& f : listTree(root)) out[f] = assetgen::readFile(root / f);
        return out;
    }
    static size_t kept(const fs::path& folder) {
        size_t n = 0;
        // Adds the comparison's result as 0 or 1. A file set aside as `x.tree.damaged` has the
        // extension `.damaged` and is not counted.
        for (const auto& f : fs::directory_iterator(folder)) n += f.path().extension() == ".tree";
        return n;
    }
    fs::path tmp;
};

TEST_F(ReuseTest, KeptPicturesMakeTheSameBytesAndOnlyAChangeIsMadeAnew) {
    // The runs below share this output folder and build on what the previous one kept, so their
    // order matters.
    const auto o = options(tmp / "a", "code 1");
    const auto first = assetgen::generate(manifest(0), o);
    EXPECT_EQ(first.reused, 0);
    EXPECT_EQ(first.remade, 4);
    // Read before the second run, which writes to the same place.
    const auto made = bytesOf(o.out / "bundle");
    const auto again = assetgen::generate(manifest(0), o);
    EXPECT_EQ(again.reused, 4);
    EXPECT_EQ(again.remade, 0);
    EXPECT_EQ(again.checksums, first.checksums);
    EXPECT_EQ(bytesOf(o.out / "bundle"), made);

    // One drawing changed: that texture alone is made, and the tree is the one a run
    // without kept pictures writes.
    const auto changed = assetgen::generate(manifest(1), o);
    EXPECT_EQ(changed.reused, 3);
    // Three reused and one made again add up to the four pictures; the floor's former tree must
    // go, or the folder would hold five.
    EXPECT_EQ(changed.remade, 1);
    EXPECT_NE(changed.checksums, first.checksums);
    // With an empty code the run neither reuses nor keeps pictures, and the check below asks that
    // it does not even create the folder.
    auto cold = options(tmp / "cold", "");
    const auto fresh = assetgen::generate(manifest(1), cold);
    EXPECT_EQ(fresh.reused, 0);
    EXPECT_FALSE(fs::exists(cold.reuse));
    EXPECT_EQ(fresh.checksums, changed.checksums);
    EXPECT_EQ(bytesOf(o.out / "bundle"), bytesOf(cold.out / "bundle"));
    // What no entry makes any more is not kept.
    EXPECT_EQ(kept(o.reuse), 4u);

    // A painter that paints otherwise makes its atlas anew.
    painterColour = 0x112233ffu;
    const auto repainted = assetgen::generate(manifest(1), o);
    // Put back before the checks, so the next run paints the first colour again.
    painterColour = 0x336699ffu;
    EXPECT_EQ(repainted.reused, 3);
    EXPECT_EQ(repainted.remade, 1);

    // Other code keeps nothing of what this code made.
    const auto other = assetgen::generate(manifest(1), options(tmp / "a", "code 2"));
    EXPECT_EQ(other.reused, 0);
    EXPECT_EQ(other.remade, 4);
}

TEST_F(ReuseTest, ADamagedKeptTreeIsRefusedAndSetAside) {
    const auto o = options(tmp / "a", "code 1");
    assetgen::generate(manifest(0), o);
    const auto made = bytesOf(o.out / "bundle");
    std::vector<fs::path> trees;
    // The order of a directory listing is unspecified, so `trees[0]` may be any of the four
    // pictures; nothing below depends on which.
    for (const auto& f : fs::directory_iterator(o.reuse)) trees.push_back(f.path());
    ASSERT_EQ(trees.size(), 4u);
    // The three rounds damage the same file. That works because the last run of each round makes
    // the tree again under the same name.
    for (const std::string& damage : {std::string("flip"), std::string("cut"), std::string("no digest")}) {
        const fs::path victim = trees[0];
        std::string bytes = assetgen::readFile(victim);
        // The flip keeps the length and changes one bit, so only a check of the content can notice
        // it; the cut changes the length, and the last case replaces the whole file with seven
        // bytes.
        if (damage == "flip") bytes[bytes.size() - 3] ^= 1;
        else if (damage == "cut") bytes.resize(bytes.size() - 3);
        else bytes = "garbage";
        assetgen::writeFile(victim, bytes);
        // The run must throw, and the message must name the damaged file. Returning normally
        // reaches the failure line, and an exception of another type escapes the handler and fails
        // the test.
        try {
            assetgen::generate(manifest(0), o);
            ADD_FAILURE() << damage << ": the damaged tree was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(victim.string()), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists(victim)) << damage;
        // `+=` appends to the file name of a temporary copy, without the separator `/=` would add,
        // and leaves `victim` as it is. The damaged bytes must be found there unchanged.
        EXPECT_EQ(assetgen::readFile(fs::path(victim) += ".damaged"), bytes) << damage;
        // The last tree stands; the next run makes the picture anew, the same bytes.
        EXPECT_EQ(bytesOf(o.out / "bundle"), made) << damage;
        const auto next = assetgen::generate(manifest(0), o);
        EXPECT_EQ(next.remade, 1) << damage;
        EXPECT_EQ(bytesOf(o.out / "bundle"), made) << damage;
        // The run that succeeds also clears the file set aside, so the next round starts from a
        // folder without leftovers.
        EXPECT_FALSE(fs::exists(fs::path(victim) += ".damaged")) << damage;
    }
}

}  // namespace
}  // namespace velmoria::manifest::test_reuse
