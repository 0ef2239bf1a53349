// The application-wide assets: what the resource loaders, fonts, badges and the game
// result dialog load. Names come from the loaders' own constants and functions.
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/manifest/AssetManifest.h"
#include "app/model/definitions/GameDifficulty.h"

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velmoria::manifest {

using loader::ApplicationAtlasManager;
using loader::ApplicationExternalSoundManager;
using loader::ApplicationInternalSoundManager;
using loader::ApplicationInternalTextureManager;
using loader::ApplicationTextManager;

namespace {

// The loaders keep their names as UTF-16 constants, while the manifest entries and the name tests
// below work on UTF-8.
std::string manifestUtf8(const char16_t* s) { return ruv::String(s).toUtf8(); }

// Both strings are filled by function calls during static initialisation. The describe functions
// read them later, when they are called; code run from another file's static initialisers could
// come before they are built.
const std::string APP_ATLAS = manifestUtf8(ApplicationAtlasManager::APPLICATION_ATLAS);
const std::string APP_TEXTS = manifestUtf8(ApplicationTextManager::APPLICATION_TEXT_RESOURCE_FILE);

// The shell's loading animation (VelmoriaApplication::SCREEN_LOADER_MOUSE_FRAMES).
constexpr int32_t SCREEN_LOADER_MOUSE_FRAMES = 9;

// A region's design width and height. For the nine-patches it is only a first value, which
// describeApplicationAtlas replaces.
struct Size {
    int32_t w, h;
};

// The classic speech bubble's arrows: its tails to the left and right, plain and shadowed.
bool classicTail(const std::string& name) {
    // Whole names are compared, because the four tails share the prefix dialog/bubble_classic with
    // the bubbles themselves. Both regionSize and applicationPicture ask this function before they
    // test that prefix; a new tail has to be listed here or it is sized and drawn as a full
    // bubble.
    for (const char* tail : {"dialog/bubble_classic_left_new", "dialog/bubble_classic_right_new",
                             "dialog/bubble_classic_left_shadow", "dialog/bubble_classic_right_shadow"})
        if (name == tail) return true;
    return false;
}

// Design sizes by region; what is not listed is a 64 x 64 icon.
Size regionSize(const std::string& name) {
    // rfind with position 0 can match only at the very start, so this tests a prefix without
    // searching the rest of the name.
    auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
    auto has = [&](const char* p) { return name.find(p) != std::string::npos; };
    // The first match wins from here down, so the order matters: a name that fits two tests gets
    // the size of the earlier one.
    if (name == "mainmenu/background") return {512, 256};
    if (name == "mainmenu/background_border") return {512, 32};
    if (name == "mainmenu/background_switch") return {96, 48};
    if (starts("mainmenu/icon_")) return {96, 96};
    if (name == "mainmenu/childitem_background" || name == "usermenu/menuitem_background") return {256, 64};
    // ui/progressbar is compared as a whole name on purpose of size: ui/progressbar_background
    // does not match and gets its 48 x 24 with the nine-patches in describeApplicationAtlas.
    if (has("volume_bar_bg") || name == "ui/progressbar" || name == "ui/progressbar_fill") return {256, 24};
    if (name == "usermenu/menubutton_background") return {128, 64};
    // Searches anywhere in the name, so it covers the dialog/bubble_arrow_ tails as well as the
    // menus' arrow and triangle. The classic bubble's tails contain neither word and need their
    // own test below.
    if (has("triangle") || has("arrow")) return {32, 32};
    if (starts("avatar/")) return {100, 120};
    if (starts("badge/")) return {48, 48};
    // Has to stand before the prefix test that follows, which would give these small tails the 96
    // x 64 of a whole bubble.
    if (classicTail(name)) return {32, 32};
    if (starts("dialog/bubble_classic")) return {96, 64};
    if (name == "ui/rankup_bg" || name == "universal/background_wooden") return {256, 256};
    if (name == "ui/promotion_label") return {256, 64};
    return {64, 64};
}

namespace pal = palettes;

// A round menu button with its pictograph; pressed: darker and pushed in.
PictureSource roundIcon(const char* pictograph, bool pressed, Palette palette = pal::MENU) {
    // Being pressed changes both layers: the disc is drawn with 1 instead of 0, and the pictograph
    // is moved by 0.04 in its second coordinate, so the two have to be kept in step.
    return picture({draw(Shape::Disc, palette, pressed ? 1 : 0), emoji(pictograph, at(0, pressed ? 0.04f : 0, 1, 1, 0.2f))});
}

// The paper of speech bubbles and dialogs.
constexpr Palette BUBBLE{0xfffaf0ff, 0x5b4a3aff, 0xfffaf0ff, 0xfffaf0ff};

// What each application region shows. The main menu's icons name the screens they open.
PictureSource applicationPicture(const std::string& name) {
    auto starts = [&](const char* p) { return name.rfind(p, 0) == 0; };
    auto ends = [&](const char* p) { return name.ends_with(p); };
    // True for _pressed but not for _unpressed, where an n and not an underscore stands before
    // "pressed". The sound button, the back button and the menu icons all depend on this
    // distinction in their names.
    const bool pressed = ends("_pressed");
    struct Icon {
        const char* key;
        const char* pictograph;
    };
    // Built once, on the first call, and searched in order. The key is the part of the region name
    // between mainmenu/icon_ and the state, so a new menu icon needs a row here to get a picture.
    static const Icon menuIcons[] = {{"about", "ℹ️"},      {"encyclopedia", "📚"}, {"games", "🧩"},
                                     {"halloffame", "🏆"}, {"office", "🔍"},       {"profile", "🪪"},
                                     {"logout", "🚪"},     {"exit", "❌"},         {"statistics", "📊"}};
    // The name is put together again from key and state and compared whole:
    // mainmenu/icon_games_pressed is found as the key games with _pressed. An icon without a row
    // falls through the tests below and ends at the empty source.
    if (starts("mainmenu/icon_"))
        for (const Icon& i : menuIcons)
            if (name == std::string("mainmenu/icon_") + i.key + (pressed ? "_pressed" : "_unpressed"))
                return roundIcon(i.pictograph, pressed);
    // The panel's body stretches over the tall menu; its border strip tiles downwards.
    if (name == "mainmenu/background") return picture({draw(Shape::Backdrop, pal::MENU_PALE)});
    if (name == "mainmenu/background_border") return picture({draw(Shape::Edge, pal::MENU)});
    if (name == "mainmenu/background_switch")
        return picture({draw(Shape::Button, pal::MENU), draw(Shape::Triangle, pal::MENU, 1, at(0.3f, 0.1f, 0.4f, 0.7f))});
    if (name == "mainmenu/childitem_background" || name == "usermenu/menuitem_background")
        return picture({draw(Shape::Panel, Palette{0xe3eefaff, 0x1d355cff, 0xffffffff, 0xffc533ff})});
    if (name == "mainmenu/childitem_arrow") return picture({draw(Shape::Triangle, pal::MENU)});
    if (name == "mainmenu/childitem_restart") return roundIcon("🔄", false);
    // The muted picture is a silent, crossed-out loudspeaker, not just a darker one.
    if (name == "mainmenu/button_sound_unpressed") return roundIcon("🔊", false);
    if (name == "mainmenu/button_sound_pressed") return roundIcon("🔇", true);
    if (name == "mainmenu/button_sound_disabled_overlay") return picture({draw(Shape::Cross, pal::RED, 0, at(0, 0, 1, 1, 0.1f))});
    if (name == "mainmenu/volume_bar_bg") return picture({draw(Shape::Bar, pal::MENU)});
    if (name == "mainmenu/volume_bar_point") return picture({draw(Shape::Knob, pal::MENU, 0, at(0, 0, 1, 1, 0.1f))});
    if (name == "usermenu/menubutton_background") return picture({draw(Shape::Button, pal::MENU_PALE)});
    if (name == "usermenu/menuitem_triangle") return picture({draw(Shape::Triangle, pal::MENU, 1)});
    if (starts("avatar/")) {
        static const char* const animals[] = {"🦊", "🐻", "🐼", "🐱", "🐶", "🦉", "🐰", "🐯",
                                              "🐸", "🐵", "🦁", "🐨", "🐷", "🐧", "🦄"};
        static const Palette backs[] = {pal::BLUE, pal::GREEN, pal::GOLD, pal::RED, pal::STATS};
        // Has to come before the number is parsed, as std::stoi throws std::invalid_argument on a
        // name that does not begin with one.
        if (name == "avatar/custom_avatar") return picture({draw(Shape::Panel, pal::GREY), emoji("📷", at(0, 0, 1, 1, 0.18f))});
        // The number follows the seven characters of "avatar/". With 17, 17 % 5 = 2 gives the gold
        // back and 17 % 15 = 2 the panda, the same picture as avatar/2. As 15 is a multiple of 5,
        // an animal keeps one back colour however high the numbers go; a change to either table's
        // length has to change the divisor too.
        const int i = std::stoi(name.substr(7));
        return picture({draw(Shape::Panel, backs[i % 5]), emoji(animals[i % 15], at(0, 0.08f, 1, 0.9f, 0.1f))});
    }
    if (starts("badge/badge")) {
        // Cuts the 11 characters of "badge/badge" from the front and a 5-character suffix from the
        // end: a name of 18 characters leaves 18 - 16 = 2 for the rank. "_none" becomes 0, the
        // same value describeBadges gives its badge without a rank, and anything else has to start
        // with a number or std::stof throws.
        const std::string rank = name.substr(11, name.size() - 11 - 5);
        return picture({draw(Shape::Badge, pal::GOLD, rank == "_none" ? 0.0f : std::stof(rank))});
    }
    if (starts("dialog/bubble_arrow_")) {
        // The bubble's tail, pointing where its name says.
        float turns = 1;
        // The value counts quarter turns: 0 points right, 2 left and 3 up. The tests run one after
        // another without else, so a later match replaces an earlier one, and a name with none of
        // these endings keeps the 1 set above.
        if (ends("_left") || ends("bend_left") || ends("bend_left_new")) turns = 2;
        if (ends("_right") || ends("bend_right_new")) turns = 0;
        if (ends("_top")) turns = 3;
        return picture({draw(Shape::Triangle, BUBBLE, turns)});
    }
    if (name == "dialog/bubble_classic_continue_button")
        return picture({draw(Shape::Disc, pal::GREEN), draw(Shape::Arrow, Palette{0x4caf50ff, 0x1f5e22ff, 0xffffffff, 0xffffffff}, 0, at(0, 0, 1, 1, 0.22f))});
    // Asked before the dialog/bubble_classic prefix below, which these names also carry; the other
    // way round a tail would be drawn as a second bubble.
    if (classicTail(name)) {
        // A speech bubble's tail (the classic bubble's arrows), not a bubble of its own.
        const float turns = ends("_right_new") || ends("_right_shadow") ? 0 : 2;
        // The shadowed tail is the plain one with a faint grey copy listed before it, as roundIcon
        // lists the disc before its pictograph. The copy uses the same turns, so both point the
        // same way, and its small offset lets it show at the edge.
        Layer tail = draw(Shape::Triangle, BUBBLE, turns);
        if (ends("_shadow"))
            return picture({faded(draw(Shape::Triangle, pal::GREY, turns, at(0.06f, 0.08f, 0.94f, 0.92f)), 0.4f), tail});
        return picture({tail});
    }
    if (starts("dialog/bubble_classic")) {
        // Reached only by bubbles without stretch insets, since describeApplicationAtlas sends the
        // others to ninePatchPicture. A name cannot end in both _right and _shadow, so a mirrored
        // bubble is never paired with the unmirrored shadow.
        Layer bubble = draw(Shape::Bubble, BUBBLE);
        if (ends("_right")) bubble = mirrored(bubble);
        if (ends("_shadow")) return picture({faded(draw(Shape::Bubble, pal::GREY, 0, at(0.03f, 0.05f, 0.97f, 0.95f)), 0.4f), bubble});
        return picture({bubble});
    }
    if (name == "dialog/dialog_button_shadow") return picture({faded(draw(Shape::Disc, pal::GREY), 0.35f)});
    if (name == "dialog/dialog_square_borderlines") return picture({draw(Shape::Dialog, pal::PAPER)});
    if (name == "dialog/quitdialog_warning") return picture({emoji("⚠️")});
    if (name == "screenloader/mouse") return picture({emoji("🐭")});
    // One branch draws both states, with pressed changing only the disc. The arrow gets 2 quarter
    // turns, the value the left tails use, so it points left.
    if (name == "ui/back_button" || name == "ui/back_button_pressed")
        return picture({draw(Shape::Disc, pal::GREEN, pressed ? 1 : 0),
                        draw(Shape::Arrow, Palette{0x4caf50ff, 0x1f5e22ff, 0xffffffff, 0xffffffff}, 2, at(0, 0, 1, 1, 0.2f))});
    if (starts("ui/debug_cup")) return picture({draw(Shape::Cup, pal::GOLD, 2)});
    if (name == "ui/progressbar") return picture({draw(Shape::Bar, pal::WOOD)});
    if (name == "ui/progressbar_fill") return picture({draw(Shape::BarFill, pal::GREEN)});
    // A banner of rising up a rank: a star between two arrows pointing up.
    if (name == "ui/promotion_label")
        return picture({draw(Shape::Ribbon, pal::RED), draw(Shape::Arrow, pal::GOLD, 3, at(0.22f, 0.12f, 0.16f, 0.6f)),
                        draw(Shape::Star, pal::GOLD, 0, at(0.4f, 0.06f, 0.2f, 0.68f)),
                        draw(Shape::Arrow, pal::GOLD, 3, at(0.62f, 0.12f, 0.16f, 0.6f))});
    if (name == "ui/qr_magnifier_icon") return picture({emoji("🔍")});
    // One ray: the rank-up turns six of it in each of its three tinted shines.
    if (name == "ui/rankup_bg") return picture({draw(Shape::Ray, pal::GOLD)});
    if (name == "ui/rankup_star") return picture({draw(Shape::Star, pal::GOLD)});
    if (name == "universal/background_wooden") return picture({draw(Shape::Floor, pal::WOOD_PALE)});
    // A name that no test knows gets an empty source. It is no error here:
    // describeApplicationAtlas still adds the region with its size, so a new region that lacks a
    // picture has to be noticed elsewhere.
    return {};
}

// The nine-patches of the application atlas: a rim inside the fixed bands.
PictureSource ninePatchPicture(const std::string& name) {
    // Called only for regions that have insets. The names are literals, whereas
    // describeApplicationAtlas finds the border and the progress bar by the atlas manager's
    // constants; if a constant changes, its region still gets insets but falls through to the
    // paper picture at the end. dialog_square and dialog_rectangle reach that last line by design
    // of the order.
    if (name == "dialog/dialog_badgeboard") return picture({draw(Shape::NinePatch, pal::WOOD)});
    if (name == "ui/progressbar_background") return picture({draw(Shape::NinePatch, pal::WOOD)});
    if (name == "dialog/thin_border") return picture({draw(Shape::NinePatch, Palette{0xfffaf0ff, 0x5b4a3aff, 0xfffaf0ff, 0})});
    if (name.find("bubble") != std::string::npos) return picture({draw(Shape::NinePatch, BUBBLE)});
    return picture({draw(Shape::NinePatch, pal::PAPER)});
}

// The atlas backgrounds of the component dialogs (their insets come from the atlas).
const char* const DIALOG_BACKGROUNDS[] = {"dialog/bubble_classic_square", "dialog/bubble_classic_round",
                                          "dialog/dialog_square",         "dialog/dialog_rectangle",
                                          "dialog/dialog_badgeboard",     "dialog/bubble_classic_square_shadow"};

// Turns each name in the atlas manager's list into one entry. Size comes first, then insets, then
// the picture, and this order has to stay: insets overwrite the size, and their presence decides
// which function draws the picture.
void describeApplicationAtlas(AssetManifest& m) {
    // The constants are pointers, so the comparison below goes through a string view to compare
    // the characters and not the addresses.
    for (const char16_t* constant : ApplicationAtlasManager::REGIONS) {
        // The all-trophies animation's frames are that name with their numbers, drawn
        // with the hall of fame; the bare name is no picture of its own.
        if (std::u16string_view(constant) == ApplicationAtlasManager::TROPHY_ANIMATION) continue;
        AtlasRegionEntry e;
        e.atlas = APP_ATLAS;
        e.name = manifestUtf8(constant);
        Size s = regionSize(e.name);
        e.width = s.w;
        e.height = s.h;
        for (const char* bg : DIALOG_BACKGROUNDS)
            if (e.name == bg) {
                // Replaces whatever regionSize returned, such as the 96 x 64 that
                // dialog/bubble_classic_square gets from its prefix. Insets of 24 on each side
                // leave a middle of 96 - 48 = 48 to stretch, and the pads of 20 leave 56 for
                // content.
                e.width = e.height = 96;
                e.splits = Insets{24, 24, 24, 24};
                e.pads = Insets{20, 20, 20, 20};
            }
        if (e.name == manifestUtf8(ApplicationAtlasManager::DIALOG_THIN_BORDER)) {
            // Fixed bands of 4 on each side leave a middle of 16 - 8 = 8 in both directions. No
            // pads are set, unlike for the dialog backgrounds.
            e.width = e.height = 16;
            e.splits = Insets{4, 4, 4, 4};
        }
        if (e.name == manifestUtf8(ApplicationAtlasManager::PROGRESS_BAR_BACKGROUND_9PATCH)) {
            // With bands of 8 the stretching middle is 32 wide and 8 high. The fixed bands
            // together take 16 of the 24 in height, so taller ones would soon leave nothing to
            // stretch.
            e.width = 48;
            e.height = 24;
            e.splits = Insets{8, 8, 8, 8};
        }
        // splits is empty unless one of the tests above set it, so this is where a region becomes
        // a nine-patch or an ordinary picture.
        e.source = e.splits ? ninePatchPicture(e.name) : applicationPicture(e.name);
        if (e.name == manifestUtf8(ApplicationAtlasManager::SCREEN_LOADER_MOUSE)) {
            // The mouse runs: it leans forward and back, frame by frame.
            e.frames = SCREEN_LOADER_MOUSE_FRAMES;
            for (int32_t f = 0; f < e.frames; ++f) {
                // One full sine wave over the nine frames, with 12 as the widest lean: frame 0
                // stands at 0, frame 2 at about 11.8 and frame 7 at about -11.8. A tenth frame
                // would equal the first, so the animation closes without a jump. The division uses
                // e.frames, so another frame count keeps the loop whole.
                const float lean = 12.0f * std::sin(static_cast<float>(f) * 6.2831853f / static_cast<float>(e.frames));
                e.frameSources.push_back(picture({rotated(emoji("🐭", at(0, 0, 1, 1, 0.1f)), lean)}));
            }
        }
        e.opaque = e.name == "mainmenu/background" || e.name == "universal/background_wooden";
        m.add(std::move(e));
    }
}

// The bundle's buttons: blue, green and red nine-patches in three states, the grey
// disabled one, and the icons laid on them.
PictureSource internalPicture(const std::string& path) {
    // Searches anywhere in the path, because these names are files with an extension and their
    // state is not at the end, as it is in the atlas names of applicationPicture.
    auto has = [&](const char* p) { return path.find(p) != std::string::npos; };
    if (has("velmoriabutton_")) {
        // The colours are tried in turn, and a button path with none of the three becomes the grey
        // one. A button in a new colour would therefore turn out grey without any error until it
        // is added here.
        const Palette palette = has("_blue_") ? pal::BLUE : has("_green_") ? pal::GREEN : has("_red_") ? pal::RED : pal::GREY;
        // The state picks the variant: 1 for pressed, 2 for solarized and 0 for the rest.
        // _unpressed does not contain _pressed, so it stays at 0.
        return picture({draw(Shape::NinePatch, palette, has("_pressed") ? 1.0f : has("_solarized") ? 2.0f : 0.0f)});
    }
    if (has("warning_rectangle_bg")) return picture({draw(Shape::NinePatch, pal::GOLD)});
    const Palette white{0xffffffff, 0x333333ff, 0xffffffff, 0xffffffff};
    if (has("closebutton_"))
        return picture({draw(Shape::Disc, pal::RED, has("_pressed") ? 1.0f : 0.0f), draw(Shape::Cross, white, 0, at(0, 0, 1, 1, 0.16f))});
    if (has("yes_icon")) return picture({draw(Shape::Check, white)});
    if (has("no_icon")) return picture({draw(Shape::Cross, white)});
    if (has("repeat_icon")) return picture({emoji("🔁")});
    if (has("bin.png")) return picture({emoji("🗑️")});
    return {};
}

// Adds an entry for each texture constant of the internal texture manager, then one more
// nine-patch for the default dialog. Textures without insets keep the entry's default width and
// height.
void describeInternalTextures(AssetManifest& m) {
    using Patch = ApplicationInternalTextureManager::InternalNinePatch;
    for (const char16_t* constant : ApplicationInternalTextureManager::TEXTURES) {
        TextureEntry e;
        e.home = AssetHome::Internal;
        e.path = manifestUtf8(constant);
        // Joins the two lists by path: a texture is a nine-patch only if a patch names exactly the
        // same file. Insets are given in the order left, right, top, bottom, and swapping two of
        // them would compile and only show as a wrongly stretched picture.
        for (const Patch* p : Patch::values())
            if (manifestUtf8(p->ninePatchPath) == e.path) e.splits = Insets{p->leftPad, p->rightPad, p->topPad, p->botPad};
        e.source = internalPicture(e.path);
        if (e.splits) {
            // Wider and taller than the fixed bands, so the middle has something to stretch.
            e.width = e.splits->left + e.splits->right + 6;
            e.height = e.splits->top + e.splits->bottom + 6;
        }
        m.add(std::move(e));
    }
    // The default dialog background, an internal nine-patch with the dialog's insets.
    TextureEntry borders;
    // Follows the same rule as the loop, written out by hand: 23 + 26 + 6 = 55 wide and 18 + 28 +
    // 6 = 52 high. The insets appear again in both sums, so a change to them has to be made in all
    // three places.
    borders.home = AssetHome::Internal;
    borders.path = "gfx/dialog_square_borderlines.9.png";
    borders.splits = Insets{23, 26, 18, 28};
    borders.width = 23 + 26 + 6;
    borders.height = 18 + 28 + 6;
    borders.source = picture({draw(Shape::NinePatch, palettes::PAPER)});
    m.add(std::move(borders));
}

void describeSounds(AssetManifest& m) {
    // A button's click, and the alert: two falling notes of the vibraphone.
    for (SoundEntry e : {synthSound(manifestUtf8(ApplicationInternalSoundManager::BUTTON_CLICKED), "button", 0.3f),
                         instrumentSound(manifestUtf8(ApplicationInternalSoundManager::ALERT), 11, {79, 72}, 0.6f)}) {
        // The two builders are given no home, so it is set here. The loop variable is a copy,
        // because the elements of a braced list are const, and that copy can be moved into the
        // manifest.
        e.home = AssetHome::Internal;
        m.add(std::move(e));
    }
    // A spoken sound and its words in Czech, Slovak and German, the order used for wordings
    // throughout.
    struct Spoken {
        const char16_t* name;
        PerLanguage words;
    };
    for (const Spoken& s : {Spoken{ApplicationExternalSoundManager::MAINMENU_OPEN, {"menu", "menu", "Menü"}},
                            Spoken{ApplicationExternalSoundManager::MAINMENU_CLOSE, {"zavřít", "zavrieť", "schließen"}},
                            Spoken{ApplicationExternalSoundManager::RANKUP, {"povýšení", "povýšenie", "Beförderung"}}}) {
        SoundEntry e;
        e.home = AssetHome::Pack;
        // These constants are bare names, so the sound manager's own function makes the path from
        // them; the internal sounds above use their constants as paths directly. Going through the
        // loader's function keeps the manifest in step with what it will ask for.
        e.path = ApplicationExternalSoundManager::createAssetPath(ruv::String(s.name)).toUtf8();
        e.kind = SoundKind::Speech;
        e.text = s.words;
        m.add(std::move(e));
    }
}

// The two fonts differ in name and in the flag for bold, and share the size 32. The keystore's
// path is put together from the storage type's directory and the file name, with nothing added
// between, so the directory constant has to bring its own separator.
void describeFontsAndFiles(AssetManifest& m) {
    m.add(FontEntry{"font/roboto-regular", false, 32});
    m.add(FontEntry{"font/roboto-bold", true, 32});
    // Nothing reads the copy, but the pack check copies it at every start.
    m.add(DataFileEntry{AssetHome::Internal,
                        ruv::String(loader::KeystoreStorageType::DIRECTORY).toUtf8() +
                            manifestUtf8(loader::VelmoriaAssetsUtil::VELMORIA_TRUST_KEYSTORE_NAME),
                        "placeholder trust keystore of the sample bundle"});
}

// The large rank badges, one per rank row.
void describeBadges(AssetManifest& m) {
    // Both ends count, which makes twelve files: badge_none.png for 0, then badge1.png to
    // badge11.png. The loop's number is also the shape's variant, as in the atlas badges, so large
    // and small badges of a rank agree.
    for (int i = 0; i <= 11; ++i) {
        TextureEntry e;
        e.home = AssetHome::Pack;
        e.path = "badges/badge" + (i == 0 ? std::string("_none") : std::to_string(i)) + ".png";
        e.width = e.height = 128;
        e.source = picture({draw(Shape::Badge, palettes::GOLD, static_cast<float>(i))});
        m.add(std::move(e));
    }
}

void describeGameResults(AssetManifest& m) {
    // These regions belong to an atlas of their own, not to APP_ATLAS, so they do not pass through
    // regionSize or applicationPicture; size and picture are given here side by side.
    const std::string atlas = "game/_global/_global.atlas";
    // One region of the results atlas: its name, its size and, for the stars and hearts alone, a
    // colour. The picture is kept in the map below under the same name.
    struct R {
        const char* name;
        int32_t w, h;
        std::optional<uint32_t> colour;
    };
    // Keyed by the names in the list that follows. The disabled star and the broken heart are the
    // same shapes as their counterparts, drawn with variant 1.
    const std::map<std::string, PictureSource> pictures = {
        {"resultsbanner", picture({draw(Shape::Ribbon, pal::RED)})},
        {"ratingstar_disabled", picture({draw(Shape::Star, pal::GOLD, 1)})},
        {"ratingstar_enabled", picture({draw(Shape::Star, pal::GOLD)})},
        {"stats", picture({emoji("📊")})},
        {"time", picture({emoji("⏱️")})},
        {"life/heart_full", picture({draw(Shape::Heart, pal::RED)})},
        {"life/heart_broken", picture({draw(Shape::Heart, pal::RED, 1)})},
        {"rule_background", picture({draw(Shape::Paper, pal::PAPER)})},
    };
    for (const R& r : {R{"resultsbanner", 384, 96, {}}, R{"ratingstar_disabled", 64, 64, 0x808080ffu},
                       R{"ratingstar_enabled", 64, 64, 0xffcc00ffu}, R{"stats", 64, 64, {}}, R{"time", 64, 64, {}},
                       R{"life/heart_full", 48, 48, 0xd02020ffu}, R{"life/heart_broken", 48, 48, 0x602020ffu},
                       R{"rule_background", 256, 128, {}}}) {
        AtlasRegionEntry e;
        e.atlas = atlas;
        e.name = r.name;
        e.width = r.w;
        e.height = r.h;
        e.colour = r.colour;
        // at() throws std::out_of_range for a name without a picture, so a region added to the
        // list but not to the map stops the description instead of passing with an empty source.
        e.source = pictures.at(r.name);
        m.add(std::move(e));
    }
    // The result dialog: the horns' call, then each star a higher chime.
    const std::string result = "game/_global/victoryscreen_";
    // The four sounds share the prefix above, and the star's number is part of the file name. The
    // first notes 76, 79 and 84 rise from star to star, and the third star has one note more.
    m.add(instrumentSound(result + "show.mp3", 60, {55, 60, 64}, 0.5f));
    m.add(instrumentSound(result + "star1.mp3", 9, {76, 84}, 0.5f));
    m.add(instrumentSound(result + "star2.mp3", 9, {79, 88}, 0.5f));
    m.add(instrumentSound(result + "star3.mp3", 9, {84, 91, 96}, 0.5f));
}

// A text key with its wording in Czech, Slovak and German. The arguments are sample values for the
// placeholders in the wording: "Body: {0, number}" comes with 1234. A text without placeholders
// leaves them empty.
struct Text {
    const char* key;
    PerLanguage wording;
    std::vector<std::string> arguments;
};

// Titles and descriptions of the games, as the statistics and the game pages show them
// (the pages' intro speech says the title).
const Text GAME_TEXTS[] = {
    {"game_robbery_title", {"Loupež", "Lúpež", "Der Raub"}, {}},
    {"game_robbery_description",
     {"Najdi mezi chodci zloděje podle pravidla.", "Nájdi medzi chodcami zlodeja podľa pravidla.",
      "Finde den Dieb unter den Passanten nach der Regel."},
     {}},
    {"game_pursuit_title", {"Pronásledování", "Prenasledovanie", "Die Verfolgung"}, {}},
    {"game_pursuit_description",
     {"Slož mapu z otočených dílků.", "Poskladaj mapu z otočených dielikov.",
      "Setze die Karte aus gedrehten Teilen zusammen."},
     {}},
    {"game_kidnapping_title", {"Únos", "Únos", "Die Entführung"}, {}},
    {"game_kidnapping_description",
     {"Sleduj únosce podle zvuků ulic.", "Sleduj únoscu podľa zvukov ulíc.",
      "Folge dem Entführer nach den Geräuschen der Straßen."},
     {}},
    {"game_night_watch_title", {"Noční hlídka", "Nočná hliadka", "Die Nachtwache"}, {}},
    {"game_night_watch_description",
     {"Zapamatuj si rozsvícená okna a čas.", "Zapamätaj si rozsvietené okná a čas.",
      "Merke dir die hellen Fenster und die Uhrzeit."},
     {}},
    {"game_shooting_range_title", {"Střelnice", "Strelnica", "Der Schießstand"}, {}},
    {"game_shooting_range_description",
     {"Střílej správné terče.", "Strieľaj správne terče.", "Triff die richtigen Ziele."},
     {}},
    {"game_in_the_darkness_title", {"Temný dům", "Temný dom", "Das dunkle Haus"}, {}},
    {"game_in_the_darkness_description",
     {"Naplánuj cestu domem po tmě.", "Naplánuj cestu domom po tme.", "Plane den Weg durch das dunkle Haus."},
     {}},
    {"game_runes_title", {"Runy", "Runy", "Die Runen"}, {}},
    {"game_runes_description",
     {"Najdi runy mezi podobnými.", "Nájdi runy medzi podobnými.", "Finde die Runen unter ähnlichen."},
     {}},
    {"game_crime_scene_title", {"Místo činu", "Miesto činu", "Der Tatort"}, {}},
    {"game_crime_scene_description",
     {"Seřaď předměty tak, jak zazněly.", "Zoraď predmety tak, ako zazneli.",
      "Lege die Gegenstände in der Reihenfolge, in der sie klangen."},
     {}},
    {"game_protocol_title", {"Protokol", "Protokol", "Das Protokoll"}, {}},
    {"game_protocol_description",
     {"Zařiď pokoj tak, jak píše protokol.", "Zariaď izbu tak, ako píše protokol.",
      "Richte das Zimmer so ein, wie es im Protokoll steht."},
     {}},
    {"game_safe_title", {"Trezor", "Trezor", "Der Tresor"}, {}},
    {"game_safe_description",
     {"Vyber zvuk, který pokračuje v řadě.", "Vyber zvuk, ktorý pokračuje v rade.",
      "Wähle den Ton, der die Reihe fortsetzt."},
     {}},
    {"game_on_the_trail_title", {"Po stopách", "Po stopách", "Auf der Spur"}, {}},
    {"game_on_the_trail_description",
     {"Sleduj zloděje městem a jdi po jeho stopách.", "Sleduj zlodeja mestom a choď po jeho stopách.",
      "Folge dem Dieb durch die Stadt auf seiner Spur."},
     {}},
    {"memory_game_title", {"Pokoj v paměti", "Izba v pamäti", "Zimmer merken"}, {}},
    {"memory_game_description",
     {"Najdi, co se v pokoji změnilo.", "Nájdi, čo sa v izbe zmenilo.", "Finde, was sich im Zimmer geändert hat."},
     {}},
    {"attention_game_title", {"Honička", "Naháňačka", "Die Jagd"}, {}},
    {"attention_game_description",
     {"Skákej pro důkazy a vyhýbej se překážkám.", "Skáč po dôkazy a vyhýbaj sa prekážkam.",
      "Spring nach den Beweisen und weiche den Hindernissen aus."},
     {}},
};

void describeTexts(AssetManifest& m) {
    // These stay local, whereas the game texts are kept at file level because gameTextWording
    // looks them up as well. A key added here is written to the manifest but cannot be found
    // through that function.
    const Text texts[] = {
        {"system_yes", {"Ano", "Áno", "Ja"}, {}},
        {"system_no", {"Ne", "Nie", "Nein"}, {}},
        {"system_decline", {"Odmítnout", "Odmietnuť", "Ablehnen"}, {}},
        {"system_understand", {"Rozumím", "Rozumiem", "Verstanden"}, {}},
        {"preloader_title", {"Než začneme", "Skôr než začneme", "Bevor es losgeht"}, {}},
        {"system_retry", {"Zkusit znovu", "Skúsiť znova", "Wiederholen"}, {}},
        {"system_close", {"Zavřít", "Zavrieť", "Schließen"}, {}},
        {"system_settings", {"Nastavení", "Nastavenia", "Einstellungen"}, {}},
        {"system_exit", {"Konec", "Koniec", "Beenden"}, {}},
        {"system_confirm", {"Potvrdit", "Potvrdiť", "Bestätigen"}, {}},
        {"system_back", {"Zpět", "Späť", "Zurück"}, {}},
        {"assets_manager_download_request",
         {"Stáhnout data přes mobilní síť?", "Stiahnuť dáta cez mobilnú sieť?", "Daten über das Mobilnetz laden?"},
         {}},
        {"assets_manager_error",
         {"Chyba připojení.", "Chyba pripojenia.", "Verbindungsfehler."}, {}},
        {"assets_manager_not_enough_space",
         {"Nedostatek místa.", "Nedostatok miesta.", "Nicht genug Speicherplatz."}, {}},
        {"assets_manager_no_valid_package",
         {"Žádná platná data.", "Žiadne platné dáta.", "Keine gültigen Daten."}, {}},
        {"assets_manager_rollback_request",
         {"Použít jiný jazyk?", "Použiť iný jazyk?", "Eine andere Sprache verwenden?"}, {}},
        {"assets_manager_old_device",
         {"Zařízení není podporováno.", "Zariadenie nie je podporované.", "Gerät wird nicht unterstützt."}, {}},
        {"exit_app_message", {"Opravdu skončit?", "Naozaj skončiť?", "Wirklich beenden?"}, {}},
        {"camera_access_notification",
         {"Povolte přístup ke kameře.", "Povoľte prístup ku kamere.", "Bitte den Kamerazugriff erlauben."}, {}},
        {"qr_scanner_permission_message_ios",
         {"Povolte v nastavení přístup ke kameře.", "Povoľte v nastaveniach prístup ku kamere.",
          "Bitte in den Einstellungen den Kamerazugriff erlauben."},
         {}},
        // The notice of a screen that could not be prepared (the office comes back).
        {"screen_loading_failed",
         {"Tuto stránku se nepodařilo otevřít.", "Túto stránku sa nepodarilo otvoriť.",
          "Diese Seite ließ sich nicht öffnen."},
         {}},
        {"sound_muted_question", {"Zapnout zvuk?", "Zapnúť zvuk?", "Ton einschalten?"}, {}},
        {"sound_muted_game_question",
         {"Hra má zvuk. Zapnout?", "Hra má zvuk. Zapnúť?", "Das Spiel hat Ton. Einschalten?"}, {}},
        {"game_quit_question", {"Ukončit hru?", "Ukončiť hru?", "Spiel beenden?"}, {}},
        {"data_damaged_message",
         {"Uložená data byla poškozena. Obnovilo se, co šlo přečíst.",
          "Uložené dáta boli poškodené. Obnovilo sa, čo sa dalo prečítať.",
          "Die gespeicherten Daten waren beschädigt. Was lesbar war, wurde wiederhergestellt."},
         {}},
        {"game_not_saved_message",
         {"Hru se nepodařilo uložit.", "Hru sa nepodarilo uložiť.", "Das Spiel konnte nicht gespeichert werden."}, {}},
        {"victoryscreen_text_tutorial",
         {"Výcvik dokončen.", "Výcvik dokončený.", "Übung abgeschlossen."}, {}},
        {"victoryscreen_new_trophy", {"Nová trofej!", "Nová trofej!", "Neue Trophäe!"}, {}},
        {"victoryscreen_button_replay", {"Znovu", "Znova", "Nochmal"}, {}},
        {"victoryscreen_button_finish", {"Hotovo", "Hotovo", "Fertig"}, {}},
        {"game_score", {"Body: {0, number}", "Body: {0, number}", "Punkte: {0, number}"}, {"1234"}},
        {"game_averagescore",
         {"Průměr: {0, number}", "Priemer: {0, number}", "Durchschnitt: {0, number}"}, {"1234"}},
        {"game_score_duration", {"Čas: {0}", "Čas: {0}", "Zeit: {0}"}, {"1:05"}},
        {"game_averagescore_duration",
         {"Průměrný čas: {0}", "Priemerný čas: {0}", "Durchschnittszeit: {0}"}, {"1:05"}},
        {"game_score_error", {"Chyby: {0, number}", "Chyby: {0, number}", "Fehler: {0, number}"}, {"3"}},
        {"game_averagescore_error",
         {"Průměr chyb: {0, number}", "Priemer chýb: {0, number}", "Fehler im Schnitt: {0, number}"}, {"3"}},
    };
    // Both tables go into the same text resource, so a key should not stand in both of them.
    for (const Text& t : texts) m.add(TextKeyEntry{APP_TEXTS, t.key, t.wording, t.arguments});
    for (const Text& t : GAME_TEXTS) m.add(TextKeyEntry{APP_TEXTS, t.key, t.wording, t.arguments});

    // Matched to the difficulties by position alone: the first wording belongs to the first value
    // that GameDifficulty::values() gives, and so on. If that order changes, this list has to
    // change with it, since nothing compares the keys with the words.
    const PerLanguage difficultyWords[] = {{"Výcvik", "Výcvik", "Übung"},   {"Lehká", "Ľahká", "Leicht"},
                                           {"Střední", "Stredná", "Mittel"}, {"Těžká", "Ťažká", "Schwer"},
                                           {"Bonus", "Bonus", "Bonus"}};
    size_t i = 0;
    for (const auto* d : model::definitions::GameDifficulty::values()) {
        // A sixth difficulty would lie beyond the five wordings. The test keeps the index inside
        // the array and gives such a difficulty an empty wording, while its key is still added.
        PerLanguage words = i < std::size(difficultyWords) ? difficultyWords[i] : PerLanguage{};
        ++i;
        m.add(TextKeyEntry{APP_TEXTS, d->getDescriptionResourceKey().toUtf8(), words, {}});
    }
}

}  // namespace

// Lets other code use the same game titles and descriptions as the text manifest. The reference
// points into the file-level table and stays valid while the program runs, so callers need no
// copy; the table may be built during static initialisation, so calls belong after that.
const PerLanguage& gameTextWording(const std::string& key) {
    for (const Text& t : GAME_TEXTS)
        if (key == t.key) return t.wording;
    // A mistyped key, or one from describeTexts' own list such as system_yes, ends here with an
    // exception and not with an empty text.
    throw std::invalid_argument("no game text " + key);
}

// The only way to the describe functions from outside, as they are local to this file. They are
// handed over here and not called, so registering builds no entries; a new describe function takes
// effect only once it has a line here.
void registerApplicationManifests(ManifestRegistry& registry) {
    registry.add("application atlas", describeApplicationAtlas);
    registry.add("application textures", describeInternalTextures);
    registry.add("application sounds", describeSounds);
    registry.add("application fonts and files", describeFontsAndFiles);
    registry.add("rank badges", describeBadges);
    registry.add("game results", describeGameResults);
    registry.add("application texts", describeTexts);
}

}  // namespace velmoria::manifest
