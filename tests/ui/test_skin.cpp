// The skin: regions from an atlas, the on-demand drawables, nine-patches and sprites
// with their scaling, copies and tints, style switching, and skin files (fonts,
// colours, tinted drawables, styles with "parent", references by name) with their
// errors.
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/data/SerializationException.h"
#include "engine/g2d/BitmapFont.h"
#include "engine/g2d/BitmapFontData.h"
#include "engine/g2d/NinePatch.h"
#include "engine/g2d/Sprite.h"
#include "engine/g2d/TextureAtlas.h"
#include "engine/graphics/Pixmap.h"
#include "engine/graphics/PixmapIO.h"
#include "engine/graphics/Texture.h"
#include "engine/scene2d/Actor.h"
#include "engine/scene2d/utils/NinePatchDrawable.h"
#include "engine/scene2d/utils/SpriteDrawable.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/scene2d/utils/TiledDrawable.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageButton.h"
#include "engine/ui/ImageTextButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/List.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/SelectBox.h"
#include "engine/ui/Skin.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SplitPane.h"
#include "engine/ui/TextButton.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextTooltip.h"
#include "engine/ui/Touchpad.h"
#include "engine/ui/Tree.h"
#include "engine/ui/Window.h"
#include "engine/utils/Array.h"
#include "engine/utils/reflect/Define.h"
#include "engine/utils/reflect/Reflection.h"
#include "tests/graphics/test_texture_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test_skin {

using namespace ruv;
using namespace ruv::scene2d::utils;
using backend::FileHandle;
using data::SerializationException;
using g2d::BitmapFont;
using g2d::NinePatch;
using g2d::Sprite;
using g2d::TextureAtlas;
using g2d::TextureRegion;
using graphics::Color;
using ui::Skin;

namespace {

// Style records of a widget of the tests, the second extending the first.
class PlainStyle : public Object {
public:
    // The drawable and font references stay null until an entry names them or a parent supplies
    // them; in a skin file they are written as names and resolve to the registered objects.
    Ref<Drawable> background;
    Ref<BitmapFont> font;
    // A plain value, not an optional, so a style cannot tell an unset colour from a default one.
    // The widgets' own styles in the later tests use optionals for that.
    Color fontColor;
};
// The inheritance matters to the skin as well: when a FancyStyle entry names a parent that has no
// FancyStyle of that name, the search goes on among PlainStyle entries.
class FancyStyle : public PlainStyle {
public:
    Ref<Drawable> icon;
};

// Style accessors shaped as the widgets' are.
class StyledActor : public scene2d::Actor {
public:
    // Skin::setEnabled reaches both accessors by reflection, under the method names given in
    // registerTestClasses, so renaming one here alone does not change what the skin sees.
    PlainStyle* getStyle() const { return style.get(); }
    void setStyle(const Ref<PlainStyle>& style) { this->style = style; }
    Ref<PlainStyle> style;
};

// The registered names are what kSkin uses as section keys, so the two must stay in step. Fields
// that a skin file may set have to be listed here too; an unlisted one ends in "Field not found".
void registerTestClasses() {
    using namespace ruv::utils;
    reflect::define<PlainStyle>(u"ruv.test.Plain$PlainStyle")
        .ctor()
        .field(u"background", &PlainStyle::background)
        .field(u"font", &PlainStyle::font)
        .field(u"fontColor", &PlainStyle::fontColor);
    // The base link gives this class the inherited background, font and fontColor, and lets a
    // parent name be looked up among PlainStyle entries. Only icon is its own field.
    reflect::define<FancyStyle>(u"ruv.test.Fancy$FancyStyle").base<PlainStyle>().ctor().field(u"icon",
                                                                                             &FancyStyle::icon);
    // No constructor is registered, as the tests create this actor directly and no skin file does.
    reflect::define<StyledActor>(u"ruv.test.StyledActor")
        .method(u"getStyle", &StyledActor::getStyle)
        .method(u"setStyle", &StyledActor::setStyle);
}

// Every message down a failure's cause chain, outermost first.
std::vector<std::string> chain(std::exception_ptr e) {
    // An empty result means that e was null. A caught failure gives at least one message, which
    // loadText relies on to tell failure from success.
    std::vector<std::string> out;
    while (e) {
        try {
            // An exception that is neither a Throwable nor a std::exception matches no handler
            // here and leaves the function.
            std::rethrow_exception(e);
        } catch (const Throwable& t) {
            // The message is taken before e moves on to the cause; the running handler keeps t
            // alive meanwhile. A Throwable without a cause gives a null pointer and ends the loop.
            out.push_back(t.getMessage().toUtf8());
            e = t.getCause();
        } catch (const std::exception& x) {
            out.push_back(x.what());
            // Standard exceptions offer no cause to follow here, so the chain ends with them.
            e = nullptr;
        }
    }
    return out;
}

// Searches the whole chain for a fragment, so a test need not know how many wrapping messages lie
// around the cause.
bool mentions(const std::vector<std::string>& messages, const std::string& part) {
    for (auto& m : messages)
        if (m.find(part) != std::string::npos) return true;
    return false;
}

// E is given by the caller and F is deduced. Only E is caught: a failure of another type passes
// through and fails the test by itself, so a matching message also proves the type.
template <class E, class F>
std::string messageOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.getMessage().toUtf8();
    }
    // Returned as text instead of failing here, so the caller's comparison shows it next to the
    // message that was expected.
    return "(nothing thrown)";
}

// The regions are chosen by how the skin treats them: knob is plain, the three walk entries differ
// by index, button carries split and pad values, gem is rotated, and trimmed is 6x6 out of an
// original 8x8. They reach to x 46 and y 28 at most, inside the 64x64 page.
const char* kAtlas =
    "\nskin.png\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
    "knob\n  rotate: false\n  xy: 0, 0\n  size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n  index: -1\n"
    "walk\n  rotate: false\n  xy: 8, 0\n  size: 4, 4\n  orig: 4, 4\n  offset: 0, 0\n  index: 0\n"
    "walk\n  rotate: false\n  xy: 12, 0\n  size: 4, 4\n  orig: 4, 4\n  offset: 0, 0\n  index: 1\n"
    "walk\n  rotate: false\n  xy: 16, 0\n  size: 4, 4\n  orig: 4, 4\n  offset: 0, 0\n  index: 2\n"
    "button\n  rotate: false\n  xy: 0, 16\n  size: 12, 12\n  split: 4, 4, 4, 4\n  pad: 1, 2, 3, 4\n"
    "  orig: 12, 12\n  offset: 0, 0\n  index: -1\n"
    "gem\n  rotate: true\n  xy: 32, 0\n  size: 8, 8\n  orig: 8, 8\n  offset: 0, 0\n  index: -1\n"
    "trimmed\n  rotate: false\n  xy: 40, 0\n  size: 6, 6\n  orig: 8, 8\n  offset: 1, 1\n  index: -1\n";

// The order of entries is part of the fixture. Names resolve against what has been read so far, so
// red precedes alias, the fonts and the tinted dim precede the styles using them, each parent
// precedes its children, and the PlainStyle section precedes the FancyStyle one.
const char* kSkin = R"({
  Color: {
    red: { r: 1, a: 1 },
    hexed: { hex: "#00ff0080", r: 1 },
    black: {},
    alias: red
  },
  BitmapFont: {
    tiny: { file: tiny.fnt },
    big: { file: tiny.fnt, scaledSize: 20, markupEnabled: true }
  },
  TintedDrawable: {
    dim: { name: knob, color: red },
    pale: { name: knob, color: { hex: 808080 } }
  },
  "ruv.test.Plain$PlainStyle": {
    default: { background: knob, font: tiny, fontColor: red },
    default-disabled: { parent: default, fontColor: black },
    toggle: { background: button },
    toggle-disabled: { background: dim }
  },
  "ruv.test.Fancy$FancyStyle": {
    default: { parent: default, icon: button }
  }
})";

// A running application, and a folder with the atlas, its page, the font and skin files.
class SkinTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        // A raw pointer owned by the suite. It is made before anything else and deleted last in
        // TearDownTestSuite, so it outlives the skins of the single tests.
        gl = new test::TextureGL();
        // Both registrations must run before a skin file is read, because its sections and fields
        // are matched against registered classes.
        ui::registerSkinClasses();
        registerTestClasses();
        folder = FileHandle::tempDirectory(u"skin");
        // The page is left blank: the tests of this suite look at sizes, names and identities,
        // never at pixels.
        auto page = make<graphics::Pixmap>(64, 64, graphics::Pixmap::Format::RGBA8888);
        graphics::PixmapIO::writePNG(*folder->child(u"skin.png"), *page);
        page->dispose();
        write("skin.atlas", kAtlas);
        write("skin.json", kSkin);
        // The environment variable names the source root. Without it the current directory is
        // used, so the tests then have to be started from that root.
        const char* root = std::getenv("VELMORIA_SOURCE_DIR");
        std::string fonts = std::string(root ? root : ".") + "/tests/data/g2d/fonts/";
        // The font files go beside the skin files, which name tiny.fnt without any folder.
        make<FileHandle>(String::fromUtf8(fonts + "tiny.fnt"))->copyTo(*folder->child(u"tiny.fnt"));
        make<FileHandle>(String::fromUtf8(fonts + "tiny.png"))->copyTo(*folder->child(u"tiny.png"));
    }
    static void TearDownTestSuite() {
        folder->deleteDirectory();
        // The handle is static and would otherwise live on until the program ends.
        folder = nullptr;
        delete gl;
        gl = nullptr;
    }
    void TearDown() override {
        // Skins own GL textures through their atlas and fonts, so each one is disposed while the
        // suite's gl still exists.
        for (auto& skin : skins) skin->dispose();
        skins.clear();
    }

    // Replaces the file's former content, which lets loadText reuse one file name for text after
    // text. The returned handle can be passed straight on to load.
    static Ref<FileHandle> write(const char* name, const std::string& text) {
        auto file = folder->child(String::fromUtf8(name));
        file->writeString(String::fromUtf8(text), false);
        return file;
    }
    // A skin over the atlas alone, or also reading the skin file.
    Ref<Skin> atlasSkin() {
        // The atlas is handed to the skin, which disposes it together with itself; no test
        // disposes it separately.
        auto atlas = make<TextureAtlas>(folder->child(u"skin.atlas"));
        return keep(make<Skin>(atlas));
    }
    // Enters the skin in the list that TearDown disposes and hands the same reference back, so it
    // can wrap the construction. A test that disposes its skin itself must clear the list.
    Ref<Skin> keep(Ref<Skin> skin) {
        skins.push_back(skin);
        return skin;
    }
    // Loads JSON text into the skin and returns the failure's message chain (empty on success).
    std::vector<std::string> loadText(Skin& skin, const std::string& json) {
        // Loading adds to what the skin already holds, so entries can refer to atlas regions and
        // to resources added by code. Only SerializationException is turned into messages;
        // anything else escapes and fails the test.
        try {
            skin.load(write("extra.json", json));
        } catch (const SerializationException&) {
            return chain(std::current_exception());
        }
        return {};
    }

    // Per test, as the framework makes a new fixture object for each; gl and folder below are
    // shared by the suite.
    std::vector<Ref<Skin>> skins;
    static test::TextureGL* gl;
    static Ref<FileHandle> folder;
};
test::TextureGL* SkinTest::gl = nullptr;
Ref<FileHandle> SkinTest::folder;

}  // namespace

TEST_F(SkinTest, AtlasRegionsAreRegisteredByNameAndIndex) {
    auto skin = atlasSkin();
    // An entry with index -1 keeps its bare name, while an index of 0 or more is appended after an
    // underscore: the walk entry with index 2 becomes walk_2.
    for (const char16_t* name : {u"knob", u"walk_0", u"walk_1", u"walk_2", u"button", u"gem", u"trimmed"})
        EXPECT_TRUE(skin->has<TextureRegion>(name)) << String(name).toUtf8();
    // The bare name of an indexed set is not registered. The set is reached through getRegions
    // instead.
    EXPECT_FALSE(skin->has<TextureRegion>(u"walk"));
    auto walk = skin->getRegions(u"walk");
    ASSERT_TRUE(walk);
    ASSERT_EQ(walk->size, 3);
    // The array holds the very same region objects in index order, not copies.
    for (int32_t i = 0; i < 3; i++) EXPECT_EQ(walk->get(i), skin->getRegion(u"walk_" + num::toString(i)));
    // A name without indexed entries gives null, not an empty array, so callers have to test the
    // result.
    EXPECT_FALSE(skin->getRegions(u"knob"));
    // One knob, three walks, button, gem and trimmed: 1 + 3 + 1 + 1 + 1 = 7.
    EXPECT_EQ(skin->getAll(Class::of<TextureRegion>())->size, 7);
}

TEST_F(SkinTest, DrawablesAreMadeOnDemandFromRegionsAndKept) {
    auto skin = atlasSkin();
    struct Case {
        const char16_t* name;
        const char* type;
    };
    // The kind of drawable follows from the atlas entry. Split values call for a nine-patch;
    // rotation, or a size that differs from the original (6x6 against 8x8), calls for a sprite; a
    // plain region is enough for the rest.
    const Case cases[] = {{u"knob", "TextureRegionDrawable"},
                          {u"button", "NinePatchDrawable"},
                          {u"gem", "SpriteDrawable"},
                          {u"trimmed", "SpriteDrawable"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Ref<Drawable> drawable = skin->getDrawable(c.name);
        EXPECT_EQ(drawable->getClass().getSimpleName().toUtf8(), c.type);
        // The drawable takes the name it was asked for, which later shows up in the names of
        // tinted copies.
        EXPECT_EQ(drawable->toString(), String(c.name));
        // The second lookup must give the same object. Styles share drawables by reference, and
        // find depends on identity.
        EXPECT_EQ(skin->getDrawable(c.name), drawable);
        // It is kept under the Drawable type rather than its concrete class, so the general lookup
        // finds it.
        EXPECT_EQ(skin->get<Drawable>(c.name), drawable);
    }
    // The split region went through the nine-patch lookup, which kept the patch.
    EXPECT_TRUE(skin->has<NinePatch>(u"button"));
    Ref<Drawable> button = skin->getDrawable(u"button");
    // The atlas entry's pad values 1, 2, 3, 4 are read as left, right, top, bottom and take the
    // place of the split widths, which are 4 on each side.
    EXPECT_EQ(button->getLeftWidth(), 1);
    EXPECT_EQ(button->getRightWidth(), 2);
    EXPECT_EQ(button->getTopHeight(), 3);
    EXPECT_EQ(button->getBottomHeight(), 4);
    EXPECT_EQ(button->getMinWidth(), 12);
    EXPECT_EQ(skin->getPatch(u"button"), dynamicRef<NinePatchDrawable>(button)->getPatch());
    // A rotated region needs the atlas's own sprite type; knob, neither rotated nor trimmed, gets
    // an ordinary one.
    EXPECT_TRUE(dynamicRef<TextureAtlas::AtlasSprite>(skin->getSprite(u"gem")));
    EXPECT_FALSE(dynamicRef<TextureAtlas::AtlasSprite>(skin->getSprite(u"knob")));

    // A texture stands in for a region, which is then kept.
    auto texture = make<graphics::Texture>(5, 7, graphics::Pixmap::Format::RGBA8888);
    skin->add(u"plain", texture);
    // The texture is 5 wide and 7 high, so a minimum height of 7 shows that the region made on the
    // way covers all of it.
    EXPECT_EQ(skin->getDrawable(u"plain")->getMinHeight(), 7);
    EXPECT_TRUE(skin->has<TextureRegion>(u"plain"));
}

TEST_F(SkinTest, AScaleAppliesToWhatIsMadeFromRegionsOnly) {
    auto skin = atlasSkin();
    // Set before the first lookup, because a drawable is kept once made and is handed out again as
    // it is.
    skin->setScale(2);
    Ref<Drawable> knob = skin->getDrawable(u"knob");
    // The atlas sizes double: knob goes from 8 to 16, button from 12 to 24 with its top padding
    // from 3 to 6, and a walk frame from 4 to 8.
    EXPECT_EQ(knob->getMinWidth(), 16);
    EXPECT_EQ(knob->getMinHeight(), 16);
    Ref<Drawable> button = skin->getDrawable(u"button");
    EXPECT_EQ(button->getMinWidth(), 24);
    EXPECT_EQ(button->getTopHeight(), 6);
    EXPECT_EQ(skin->getSprite(u"walk_1")->getWidth(), 8);
    auto tiled = skin->getTiledDrawable(u"walk_2");
    // The tiled drawable carries the scale itself, in addition to reporting the scaled minimum
    // size of 4 * 2 = 8.
    EXPECT_EQ(tiled->getScale(), 2);
    EXPECT_EQ(tiled->getMinWidth(), 8);
    EXPECT_EQ(tiled->toString().toUtf8(), "walk_2");

    // A patch registered by code, with no region of its name, is wrapped as it is.
    auto patch = make<NinePatch>(*skin->getRegion(u"knob"), 1, 1, 1, 1);
    skin->add(u"coded", patch);
    Ref<Drawable> coded = skin->getDrawable(u"coded");
    EXPECT_EQ(dynamicRef<NinePatchDrawable>(coded)->getPatch(), patch);
    // The patch is cut from the 8 wide knob region and stays at 8 in spite of the scale of 2.
    // Scaling it would change an object that the caller still holds.
    EXPECT_EQ(coded->getMinWidth(), 8);
}

TEST_F(SkinTest, LookupsArgumentsAndRemovals) {
    auto skin = keep(make<Skin>());
    // Without a name the lookup uses "default". The message lists the kinds a drawable can be made
    // from, as each of them was tried before giving up.
    EXPECT_EQ(messageOf<RuvRuntimeException>([&] { skin->get<Drawable>(); }),
              "No Drawable, NinePatch, TextureRegion, Texture, or Sprite registered with name: default");
    EXPECT_EQ(messageOf<RuvRuntimeException>([&] { skin->getRegion(u"x"); }),
              "No TextureRegion or Texture registered with name: x");
    EXPECT_EQ(messageOf<RuvRuntimeException>([&] { skin->getPatch(u"x"); }),
              "No NinePatch, TextureRegion, or Texture registered with name: x");
    EXPECT_EQ(messageOf<RuvRuntimeException>([&] { skin->getColor(u"x"); }),
              "No ruv.graphics.Color registered with name: x");
    // A default-constructed String stands for null here. The same convention lets find report "not
    // registered", which the tests read with isNull().
    EXPECT_EQ(messageOf<ArgumentError>([&] { skin->add(String(), Color::RED); }), "name cannot be null.");
    EXPECT_EQ(messageOf<ArgumentError>([&] { skin->add(u"x", Skin::Any()); }), "resource cannot be null.");
    EXPECT_EQ(messageOf<ArgumentError>([&] { skin->get(u"x", nullptr); }), "type cannot be null.");
    EXPECT_EQ(messageOf<ArgumentError>([&] { skin->find(Skin::Any()); }), "style cannot be null.");
    EXPECT_EQ(messageOf<ArgumentError>([&] { skin->remove<Color>(String()); }), "name cannot be null.");

    skin->remove<Color>(u"never");  // no colours at all: nothing happens
    skin->add(u"c", Color::GREEN);
    EXPECT_EQ(skin->getColor(u"c"), Color::GREEN);
    // optional is the lookup that does not throw: it gives the value when there is one and an
    // empty result for a missing name, where getColor raises an error.
    EXPECT_EQ(skin->optional<Color>(u"c"), Color::GREEN);
    EXPECT_FALSE(skin->optional<Color>(u"d"));
    skin->remove<Color>(u"c");
    EXPECT_FALSE(skin->has<Color>(u"c"));

    // find answers by identity, within the object's own type only.
    auto style = make<PlainStyle>();
    EXPECT_TRUE(skin->find(style).isNull());
    skin->add(u"mine", style);
    EXPECT_EQ(skin->find(style).toUtf8(), "mine");
    // A second PlainStyle with equal content is not found: it is another object.
    EXPECT_TRUE(skin->find(make<PlainStyle>()).isNull());
    auto region = make<TextureRegionDrawable>();
    // Registered under Drawable although its class is TextureRegionDrawable. find searches among
    // the TextureRegionDrawable entries, meets none, and so reports null.
    skin->add(u"base", region, Class::of<Drawable>());
    EXPECT_TRUE(skin->find(region).isNull());
}

TEST_F(SkinTest, CopiesAndTintedCopiesAreNotRegistered) {
    auto skin = atlasSkin();
    struct Case {
        const char16_t* name;
        const char* copyType;
        const char* tintType;
    };
    // A plain copy keeps its type. Tinting turns the region drawable into a sprite drawable, since
    // the colour is held by the sprite, while nine-patches and sprites stay what they are.
    const Case cases[] = {{u"knob", "TextureRegionDrawable", "SpriteDrawable"},
                          {u"button", "NinePatchDrawable", "NinePatchDrawable"},
                          {u"gem", "SpriteDrawable", "SpriteDrawable"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copyType);
        Ref<Drawable> source = skin->getDrawable(c.name);
        Ref<Drawable> copy = skin->newDrawable(c.name);
        EXPECT_NE(copy, source);
        EXPECT_EQ(copy->getClass().getSimpleName().toUtf8(), c.copyType);
        Ref<Drawable> tinted = skin->newDrawable(c.name, Color::RED);
        EXPECT_EQ(tinted->getClass().getSimpleName().toUtf8(), c.tintType);
        // The tint is appended to the source's name as eight hex digits in the order red, green,
        // blue, alpha, so opaque red reads ff0000ff.
        EXPECT_EQ(tinted->toString(), String(c.name) + u" (ff0000ff)");
        // The lookup must still give the untinted source: a copy that replaced it under the same
        // name would recolour other users of that name.
        EXPECT_EQ(skin->getDrawable(c.name), source);
        EXPECT_TRUE(skin->find(tinted).isNull());
    }
    Ref<Drawable> tiled = skin->newDrawable(skin->getTiledDrawable(u"knob"), 0, 0, 1, 1);
    // The components 0, 0, 1, 1 are opaque blue. A tiled drawable holds its tint in its own colour
    // and so keeps its type.
    EXPECT_EQ(dynamicRef<TiledDrawable>(tiled)->getColor(), Color::BLUE);

    // A drawable class the skin does not know how to copy. The end of the message depends on the
    // type, so only its start is compared: rfind with position 0 gives 0 for a match at the very
    // start and npos otherwise.
    class Odd : public BaseDrawable {};
    EXPECT_EQ(messageOf<RuvRuntimeException>([&] { skin->newDrawable(make<Odd>()); })
                  .rfind("Unable to copy, unknown drawable type: ", 0),
              0u);
}

TEST_F(SkinTest, ASkinFileDefinesFontsColoursTintsAndStylesInDocumentOrder) {
    auto skin = keep(make<Skin>(folder->child(u"skin.json")));
    // Only skin.json was named; the atlas was found beside it under the same base name. It has to
    // be loaded first, as the entries refer to its regions.
    ASSERT_TRUE(skin->getAtlas());
    // Components that an entry leaves out are 0, except alpha, which is 1.
    EXPECT_EQ(skin->getColor(u"red"), Color(1, 0, 0, 1));
    EXPECT_EQ(skin->getColor(u"alias"), Color(1, 0, 0, 1));
    // hex wins over r; an empty entry is opaque black.
    EXPECT_EQ(skin->getColor(u"hexed").toString().toUtf8(), "00ff0080");
    EXPECT_EQ(skin->getColor(u"black"), Color(0, 0, 0, 1));

    Ref<BitmapFont> tiny = skin->getFont(u"tiny");
    Ref<BitmapFont> big = skin->getFont(u"big");
    EXPECT_FALSE(tiny->getData()->markupEnabled);
    EXPECT_TRUE(big->getData()->markupEnabled);
    // scaledSize gives the wanted cap height, not a factor: whatever the font's own height, the
    // result is 20.
    EXPECT_FLOAT_EQ(big->getCapHeight(), 20);

    Ref<Drawable> dim = skin->getDrawable(u"dim");
    // The name holds the entry's own name, then the source and the tint. The colour itself sits in
    // the sprite.
    EXPECT_EQ(dim->toString().toUtf8(), "dim (knob, ff0000ff)");
    EXPECT_EQ(dynamicRef<SpriteDrawable>(dim)->getSprite()->getColor(), Color(1, 0, 0, 1));
    // Six hex digits leave the alpha out, and it is completed to ff. The leading # used by the
    // hexed entry is optional, as this one goes without.
    EXPECT_EQ(skin->getDrawable(u"pale")->toString().toUtf8(), "pale (knob, 808080ff)");
    EXPECT_EQ(skin->getDrawable(u"knob")->toString().toUtf8(), "knob");

    auto plain = skin->get<PlainStyle>();
    // A name in a style resolves to the registered object itself, so the style and a direct lookup
    // share one drawable.
    EXPECT_EQ(plain->background, skin->getDrawable(u"knob"));
    EXPECT_EQ(plain->font, tiny);
    EXPECT_EQ(plain->fontColor, Color(1, 0, 0, 1));
    EXPECT_EQ(skin->find(plain).toUtf8(), "default");
    // Inherited, then overwritten.
    auto disabled = skin->get<PlainStyle>(u"default-disabled");
    // Parent fields are taken over by reference before the entry's own fields are read, which then
    // replace single values; here that is fontColor, from red to black.
    EXPECT_EQ(disabled->background, plain->background);
    EXPECT_EQ(disabled->fontColor, Color(0, 0, 0, 1));
    // No FancyStyle "default" yet: the parent comes from the base style's.
    auto fancy = skin->get<FancyStyle>();
    EXPECT_EQ(fancy->font, tiny);
    EXPECT_EQ(fancy->icon, skin->getDrawable(u"button"));
    // The tinted drawables are drawables only.
    EXPECT_TRUE(skin->has<Drawable>(u"dim"));
    // The section's class is only a recipe. What gets registered is the drawable made from it, so
    // asking by the recipe's type finds nothing.
    EXPECT_FALSE(skin->has<Skin::TintedDrawable>(u"dim"));

    // Disposing takes the atlas pages and the fonts' textures.
    Ref<graphics::Texture> page = skin->getRegion(u"knob")->getTexture();
    Ref<graphics::Texture> glyphs = tiny->getRegions().get(0)->getTexture();
    ASSERT_NE(page->getTextureObjectHandle(), 0);
    ASSERT_NE(glyphs->getTextureObjectHandle(), 0);
    skin->dispose();
    EXPECT_EQ(page->getTextureObjectHandle(), 0);
    EXPECT_EQ(glyphs->getTextureObjectHandle(), 0);
    // The skin is disposed already; emptying the list keeps TearDown from disposing it a second
    // time.
    skins.clear();
}

TEST_F(SkinTest, SetEnabledSwitchesBetweenAStyleAndItsDisabledVariant) {
    auto skin = keep(make<Skin>(folder->child(u"skin.json")));
    StyledActor actor;
    actor.style = skin->get<PlainStyle>(u"toggle");
    // The current style's name is found by identity, "-disabled" is added to it, and the style
    // under the new name is set through the actor's setStyle.
    skin->setEnabled(actor, false);
    EXPECT_EQ(skin->find(actor.style).toUtf8(), "toggle-disabled");
    // Repeating the call must leave the style alone rather than look for
    // "toggle-disabled-disabled".
    skin->setEnabled(actor, false);
    EXPECT_EQ(skin->find(actor.style).toUtf8(), "toggle-disabled");
    skin->setEnabled(actor, true);
    EXPECT_EQ(skin->find(actor.style).toUtf8(), "toggle");

    // An unregistered style is left alone; a missing variant is the lookup's error.
    actor.style = make<PlainStyle>();
    Ref<PlainStyle> loose = actor.style;
    skin->setEnabled(actor, false);
    // Without a registered name there is nothing to derive a variant from, so the actor keeps its
    // style. Once the same object is added as "lonely", the lookup of "lonely-disabled" is made
    // and throws.
    EXPECT_EQ(actor.style, loose);
    skin->add(u"lonely", loose);
    EXPECT_THROW(skin->setEnabled(actor, false), RuvRuntimeException);
    // An actor without style methods is left alone.
    scene2d::Actor bare;
    skin->setEnabled(bare, false);
}

TEST_F(SkinTest, SkinFileFailuresNameTheirCause) {
    struct Case {
        const char* name;
        std::string json;
        const char* cause;
    };
    // Each text fails at one place. The parent of another type exists, but as a Color, and parents
    // are sought only in the style's class and its bases. The broken font names a file that
    // exists, the atlas, so it gets past the check for a missing file and fails while being
    // parsed.
    const Case cases[] = {
        {"a reference to a later entry",
         R"({ PlainStyle: { x: { font: later } }, BitmapFont: { later: { file: tiny.fnt } } })",
         "No ruv.g2d.BitmapFont registered with name: later"},
        {"an unknown section", R"({ NoSuchStyle: { x: {} } })", "NoSuchStyle"},
        {"an unknown field", R"({ PlainStyle: { x: { colour: red } } })", "Field not found: colour"},
        {"a missing parent", R"({ PlainStyle: { x: { parent: nowhere } } })",
         "Unable to find parent resource with name: nowhere"},
        {"a parent of another type", R"({ Color: { p: {} }, PlainStyle: { x: { parent: p } } })",
         "Unable to find parent resource with name: p"},
        {"a tint without colour", R"({ TintedDrawable: { t: { name: knob } } })", "TintedDrawable missing color: "},
        {"a missing font file", R"({ BitmapFont: { f: { file: nothing.fnt } } })", "Font file not found: "},
        {"a broken font file", R"({ BitmapFont: { f: { file: skin.atlas } } })", "Error loading bitmap font: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh skin per case, so nothing read before one failure can satisfy a reference in the
        // next case.
        auto skin = atlasSkin();
        // With red registered, the unknown field case fails for its field name and not for a
        // missing colour.
        skin->add(u"red", Color::RED);
        // Code may add tags before loading.
        skin->getJsonClassTags().put(u"PlainStyle", &Class::of<PlainStyle>());
        auto messages = loadText(*skin, c.json);
        ASSERT_FALSE(messages.empty());
        // The outermost message tells which file was being read, and the actual cause lies deeper
        // in the chain, hence the search through all messages.
        EXPECT_EQ(messages[0].rfind("Error reading file: ", 0), 0u) << messages[0];
        EXPECT_TRUE(mentions(messages, c.cause)) << testing::PrintToString(messages);
    }
    // What was read before a failure stays.
    auto skin = atlasSkin();
    // The colour section is complete when the font section fails, and loading does not roll back.
    // The colour gives only g, so the rest is completed to 0, 1, 0, 1.
    loadText(*skin, R"({ Color: { kept: { g: 1 } }, BitmapFont: { x: { file: nothing.fnt } } })");
    EXPECT_EQ(skin->getColor(u"kept"), Color(0, 1, 0, 1));
}

namespace {

// One entry under every widget style tag, read with the widgets' own style classes:
// optional colours, inherited fields ("parent" falls back to the base style), and
// references by name to fonts, drawables and other styles.
const char* kWidgetSkin = R"({
  BitmapFont: { tiny: { file: tiny.fnt } },
  Color: { red: { r: 1 }, green: { g: 1 }, white: { r: 1, g: 1, b: 1 } },
  ButtonStyle: { default: { up: knob, down: button, pressedOffsetX: 1 } },
  TextButtonStyle: {
    default: { parent: default, font: tiny, fontColor: red, downFontColor: { hex: 00ff00 } },
    default-disabled: { parent: default, fontColor: green }
  },
  CheckBoxStyle: { default: { parent: default, checkboxOn: knob, checkboxOff: button } },
  ImageButtonStyle: { default: { parent: default, imageUp: knob } },
  ImageTextButtonStyle: { default: { parent: default, imageUp: knob } },
  LabelStyle: { default: { font: tiny, fontColor: red }, default-disabled: { font: tiny } },
  ScrollPaneStyle: { default: { vScrollKnob: knob } },
  ListStyle: { default: { font: tiny, selection: button, fontColorSelected: red } },
  SelectBoxStyle: { default: { font: tiny, scrollStyle: default, listStyle: default, overFontColor: green } },
  ProgressBarStyle: { default-horizontal: { background: button, knob: knob } },
  SliderStyle: {
    default-horizontal: { parent: default-horizontal, knobOver: button },
    default-horizontal-disabled: { parent: default-horizontal, knob: button }
  },
  SplitPaneStyle: { default-horizontal: { handle: knob } },
  TextFieldStyle: {
    default: { font: tiny, fontColor: white, messageFontColor: red, cursor: knob },
    default-disabled: { parent: default, disabledFontColor: green }
  },
  TextTooltipStyle: { default: { label: default, background: button, wrapWidth: 30 } },
  TouchpadStyle: { default: { background: button, knob: knob } },
  TreeStyle: { default: { plus: knob, minus: button } },
  WindowStyle: { default: { titleFont: tiny, titleFontColor: red } }
})";

// The name under which the actor's current style is registered, found as the skin
// finds it: through the widget's registered getStyle.
std::string styleNameOf(Skin& skin, scene2d::Actor& actor) {
    // The empty list asks for the overload without parameters. The lookup goes by the actor's
    // runtime class, so a plain Actor reference is enough for any of the widgets.
    auto getStyle = ruv::utils::reflect::ClassReflection::getMethod(actor.getClass(), u"getStyle", {});
    // The invocation result is passed on in its wrapper, which keeps the style's own type; find
    // needs that type to search the right group of entries.
    return skin.find(getStyle->invoke(ruv::utils::reflect::Any(static_cast<const Object*>(&actor)))).toUtf8();
}

}  // namespace

TEST_F(SkinTest, EveryWidgetStyleTagReadsIntoTheWidgetsOwnStyle) {
    auto skin = atlasSkin();
    // All default tags name a registered type.
    EXPECT_EQ(skin->getJsonClassTags().size, 24);
    for (const Skin::DefaultTag& tag : Skin::defaultTagClasses()) {
        // The null default makes a missing tag show up as a failed assertion with the tag's name
        // instead of an exception.
        const Class* type = skin->getJsonClassTags().get(String(tag.tag), nullptr);
        ASSERT_NE(type, nullptr) << String(tag.tag).toUtf8();
        EXPECT_EQ(type->getName(), String(tag.className));
    }
    // The streamed part runs only when the assertion fails. It loads the text once more just to
    // print the messages.
    ASSERT_TRUE(loadText(*skin, kWidgetSkin).empty()) << testing::PrintToString(loadText(*skin, kWidgetSkin));

    Ref<BitmapFont> tiny = skin->getFont(u"tiny");
    auto label = skin->get<ui::Label::LabelStyle>();
    EXPECT_EQ(label->font, tiny);
    EXPECT_EQ(label->fontColor, std::optional<Color>(Color::RED));
    // This entry has no parent, so nothing is inherited from the red default: the colour stays
    // unset, which differs from being black.
    EXPECT_EQ(skin->get<ui::Label::LabelStyle>(u"default-disabled")->fontColor, std::nullopt);

    auto text = skin->get<ui::TextButton::TextButtonStyle>();
    EXPECT_EQ(text->up, skin->getDrawable(u"knob"));  // from the button style
    EXPECT_FLOAT_EQ(text->pressedOffsetX, 1);
    EXPECT_EQ(text->font, tiny);
    EXPECT_EQ(text->fontColor, std::optional<Color>(Color::RED));
    // Written as the hex value 00ff00 without alpha, it still equals the opaque GREEN.
    EXPECT_EQ(text->downFontColor, std::optional<Color>(Color::GREEN));
    EXPECT_EQ(text->overFontColor, std::nullopt);
    auto check = skin->get<ui::CheckBox::CheckBoxStyle>();
    EXPECT_EQ(check->font, tiny);  // from the text button style
    EXPECT_EQ(check->checkboxOff, skin->getDrawable(u"button"));
    // The image button's parent comes from ButtonStyle, whereas the image text button below takes
    // its red from TextButtonStyle: the fallback follows each class's own base.
    EXPECT_EQ(skin->get<ui::ImageButton::ImageButtonStyle>()->down, skin->getDrawable(u"button"));
    EXPECT_EQ(skin->get<ui::ImageTextButton::ImageTextButtonStyle>()->fontColor, std::optional<Color>(Color::RED));
    auto select = skin->get<ui::SelectBoxStyle>();
    // The names inside the select box style lead to the registered list and scroll styles
    // themselves, so a change to one of them is seen through both.
    EXPECT_EQ(select->listStyle, skin->get<ui::ListStyle>());
    EXPECT_EQ(select->scrollStyle, skin->get<ui::ScrollPane::ScrollPaneStyle>());
    EXPECT_EQ(select->overFontColor, std::optional<Color>(Color::GREEN));
    // The entry itself sets only knobOver. Its parent has the same name but is found under
    // ProgressBarStyle, the base of the slider's style.
    EXPECT_EQ(skin->get<ui::Slider::SliderStyle>(u"default-horizontal")->knob, skin->getDrawable(u"knob"));
    auto field = skin->get<ui::TextField::TextFieldStyle>();
    EXPECT_EQ(field->fontColor, Color::WHITE);
    EXPECT_EQ(field->messageFontColor, std::optional<Color>(Color::RED));
    EXPECT_EQ(skin->get<ui::TextTooltip::TextTooltipStyle>()->label, label);
    EXPECT_EQ(skin->get<ui::SplitPane::SplitPaneStyle>(u"default-horizontal")->handle, skin->getDrawable(u"knob"));
    EXPECT_EQ(skin->get<ui::Touchpad::TouchpadStyle>()->knob, skin->getDrawable(u"knob"));
    EXPECT_EQ(skin->get<ui::Window::WindowStyle>()->titleFont, tiny);

    // Every widget builds from the skin.
    auto content = make<scene2d::Actor>();
    // No style name is passed, so each constructor picks its default. For the slider and the split
    // pane the false argument means not vertical, and they look for "default-horizontal".
    std::vector<Ref<scene2d::Actor>> widgets{
        make<ui::Label>(u"l", skin),
        make<ui::TextButton>(u"t", skin),
        make<ui::CheckBox>(u"c", skin),
        make<ui::ImageButton>(skin),
        make<ui::ImageTextButton>(u"i", skin),
        make<ui::ScrollPane>(content, skin),
        make<ui::List<String>>(skin),
        make<ui::SelectBox<String>>(skin),
        make<ui::Slider>(0.0f, 1.0f, 0.5f, false, skin),
        make<ui::SplitPane>(nullptr, nullptr, false, skin),
        make<ui::TextField>(u"f", skin),
        make<ui::Touchpad>(2.0f, skin),
        make<ui::Tree>(skin),
        make<ui::Window>(u"w", skin),
    };
    for (auto& widget : widgets) {
        std::string name = styleNameOf(*skin, *widget);
        // Two names are accepted because of those two widgets; the rest use "default".
        EXPECT_TRUE(name == "default" || name == "default-horizontal") << widget->toString().toUtf8() << ": " << name;
    }
}

TEST_F(SkinTest, SetEnabledSwitchesTheStyleOfRealWidgets) {
    auto skin = atlasSkin();
    ASSERT_TRUE(loadText(*skin, kWidgetSkin).empty());
    struct Case {
        const char* name;
        Ref<scene2d::Actor> widget;
        const char* enabled;
    };
    // These four have a "-disabled" entry in kWidgetSkin. A widget added here needs one as well,
    // or setEnabled throws.
    const Case cases[] = {
        {"text button", make<ui::TextButton>(u"t", skin), "default"},
        {"label", make<ui::Label>(u"l", skin), "default"},
        {"text field", make<ui::TextField>(u"f", skin), "default"},
        {"slider", make<ui::Slider>(0.0f, 1.0f, 0.5f, false, skin), "default-horizontal"},
    };
    auto styleName = [&](scene2d::Actor& actor) { return styleNameOf(*skin, actor); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(styleName(*c.widget), c.enabled);
        skin->setEnabled(*c.widget, false);
        EXPECT_EQ(styleName(*c.widget), std::string(c.enabled) + "-disabled");
        skin->setEnabled(*c.widget, true);
        EXPECT_EQ(styleName(*c.widget), c.enabled);
    }
    // The text button's label follows its style.
    auto button = dynamicRef<ui::TextButton>(cases[0].widget);
    // The button's text is drawn by a label with its own style, so setting the button's style has
    // to carry the font colour over; green comes from the default-disabled entry.
    skin->setEnabled(*button, false);
    EXPECT_EQ(button->getLabel()->getStyle()->fontColor, std::optional<Color>(Color::GREEN));
    // No disabled variant of the check box style: the lookup's error.
    auto box = make<ui::CheckBox>(u"c", skin);
    // TextButtonStyle does have a "default-disabled", but the lookup stays with CheckBoxStyle and
    // does not fall back to the base class as a parent reference does.
    EXPECT_THROW(skin->setEnabled(*box, false), RuvRuntimeException);
}

TEST_F(SkinTest, StylesLackingARequiredPartAreRefusedByTheirWidget) {
    struct Case {
        const char* name;
        const char* json;
        // Builds one widget from the skin; the object made is dropped at once, since only the
        // refusal matters.
        std::function<void(const Ref<Skin>&)> build;
        const char* message;
    };
    // Put in front of each case's text after an opening brace. The case texts therefore end with a
    // closing brace that has no partner in their own string.
    const char* font = R"(BitmapFont: { tiny: { file: tiny.fnt } }, )";
    const Case cases[] = {
        {"list without selection", R"(ListStyle: { default: { font: tiny } } })",
         [](const Ref<Skin>& skin) { make<ui::List<String>>(skin); }, "Missing ListStyle selection."},
        {"list without font", R"(ListStyle: { default: { selection: knob } } })",
         [](const Ref<Skin>& skin) { make<ui::List<String>>(skin); }, "Missing ListStyle font."},
        {"select box without list style",
         R"(ScrollPaneStyle: { default: {} }, SelectBoxStyle: { default: { font: tiny, scrollStyle: default } } })",
         [](const Ref<Skin>& skin) { make<ui::SelectBox<String>>(skin); }, "Missing SelectBoxStyle listStyle."},
        {"select box whose list has no selection",
         R"(ScrollPaneStyle: { default: {} }, ListStyle: { default: { font: tiny } },
            SelectBoxStyle: { default: { font: tiny, scrollStyle: default, listStyle: default } } })",
         [](const Ref<Skin>& skin) { make<ui::SelectBox<String>>(skin); }, "Missing ListStyle selection."},
        {"text field without font", R"(TextFieldStyle: { default: { cursor: knob } } })",
         [](const Ref<Skin>& skin) { make<ui::TextField>(u"x", skin); }, "Missing TextFieldStyle font."},
        {"split pane without handle", R"(SplitPaneStyle: { default-horizontal: {} } })",
         [](const Ref<Skin>& skin) { make<ui::SplitPane>(nullptr, nullptr, false, skin); },
         "Missing SplitPaneStyle handle."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto skin = atlasSkin();
        // Reading must succeed: a style lacking a part is a valid entry, and the refusal comes
        // only when a widget is built with it.
        ASSERT_TRUE(loadText(*skin, std::string("{ ") + font + c.json).empty());
        EXPECT_EQ(messageOf<ArgumentError>([&] { c.build(skin); }), c.message);
    }
    // Made by code, the same.
    EXPECT_EQ(messageOf<ArgumentError>([] { make<ui::SplitPane>(nullptr, nullptr, false, make<ui::SplitPane::SplitPaneStyle>()); }),
              "Missing SplitPaneStyle handle.");
    EXPECT_EQ(messageOf<ArgumentError>([] { make<ui::TextField>(u"x", make<ui::TextField::TextFieldStyle>()); }),
              "Missing TextFieldStyle font.");
}

}  // namespace test_skin
