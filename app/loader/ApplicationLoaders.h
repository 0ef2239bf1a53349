/*
 * Declares the loaders that bring in the interface's atlas, texts, sounds and button textures,
 * along with the names under which these are asked for. All follow one path: load() queues the
 * work or starts a task, update() is polled until it returns true, the getters then serve the
 * results, and dispose() ends the cycle. Atlas regions and pack sounds are named relative to a
 * base that the manager adds, while package sounds and textures are named by their full path.
 * ApplicationLoadingOrder ties the loaders together with one order for polling and another for
 * release.
 */
#pragma once
// The application-wide loaders of the interface's shared resources: the application
// atlas (asset pack), the application texts, the interface sounds of the package and
// of the pack, and the package's button textures with their nine-patches. Each is a
// main-thread singleton; dispose() clears it, so the next getInstance() is a fresh,
// empty loader.

#include "app/loader/IApplicationLoader.h"
#include "app/loader/VelmoriaAssetManagers.h"
#include "app/loader/VelmoriaDataManager.h"
#include "app/model/definitions/GameDifficulty.h"
#include "engine/data/I18NBundle.h"
#include "engine/data/Locale.h"
#include "engine/utils/lang/Enum.h"

#include <array>
#include <span>
#include <vector>

namespace velmoria::loader {

// Narrows the general atlas manager to a single atlas: the getters take a region name and no atlas
// path. Both base classes take part in update() and dispose(), so the overrides here settle which
// implementation runs.
class ApplicationAtlasManager : public VelmoriaAtlasManager, public IApplicationLoader {
public:
    // The path constants are not used to build the names below, which spell out their prefixes in
    // full. Changing MAINMENU_PATH, for instance, leaves MAINMENU_BACKGROUND as it was, so both
    // must be edited together.
    static constexpr const char16_t* GLOBAL_PATH = u"_global/";
    // ApplicationExternalSoundManager has a constant with the same name and text. The two are
    // independent, so a moved folder has to be changed in both, and in APPLICATION_ATLAS.
    static constexpr const char16_t* APPLICATION_PATH = u"_global/application/";
    static constexpr const char16_t* MAINMENU_PATH = u"mainmenu/";
    static constexpr const char16_t* USERMENU_PATH = u"usermenu/";
    static constexpr const char16_t* AVATAR_PATH = u"avatar/";
    static constexpr const char16_t* BADGE_PATH = u"badge/";
    static constexpr const char16_t* DIALOG_PATH = u"dialog/";
    static constexpr const char16_t* UI_PATH = u"ui/";
    static constexpr const char16_t* UNIVERSAL_PATH = u"universal/";
    static constexpr const char16_t* ALL_TROPHY_ANIMATION_PATH = u"alltrophyanimation/";
    // The one file path in this group that load() uses. The constants after it are names of
    // regions inside that atlas, which is why they carry no file extension.
    static constexpr const char16_t* APPLICATION_ATLAS = u"_global/application/application.atlas";
    // A new region needs its constant here, an entry in REGIONS and a higher array size there.
    // With 107 entries and a size of 106 the code does not compile; with a size of 107 and 106
    // entries it does, but the last element is a null pointer.
    static constexpr const char16_t* MAINMENU_BACKGROUND = u"mainmenu/background";
    static constexpr const char16_t* MAINMENU_BORDER = u"mainmenu/background_border";
    static constexpr const char16_t* MAINMENU_SWITCH = u"mainmenu/background_switch";
    static constexpr const char16_t* MAINMENU_ICON_ABOUT_PRESSED = u"mainmenu/icon_about_pressed";
    static constexpr const char16_t* MAINMENU_ICON_ABOUT_UNPRESSED = u"mainmenu/icon_about_unpressed";
    static constexpr const char16_t* MAINMENU_ICON_ENCYCLOPEDIA_PRESSED = u"mainmenu/icon_encyclopedia_pressed";
    static constexpr const char16_t* MAINMENU_ICON_ENCYCLOPEDIA_UNPRESSED = u"mainmenu/icon_encyclopedia_unpressed";
    static constexpr const char16_t* MAINMENU_ICON_GAMES_PRESSED = u"mainmenu/icon_games_pressed";
    static constexpr const char16_t* MAINMENU_ICON_GAMES_UNPRESSED = u"mainmenu/icon_games_unpressed";
    static constexpr const char16_t* MAINMENU_ICON_HALLOFFAME_PRESSED = u"mainmenu/icon_halloffame_pressed";
    static constexpr const char16_t* MAINMENU_ICON_HALLOFFAME_UNPRESSED = u"mainmenu/icon_halloffame_unpressed";
    static constexpr const char16_t* MAINMENU_ICON_OFFICE_PRESSED = u"mainmenu/icon_office_pressed";
    static constexpr const char16_t* MAINMENU_ICON_OFFICE_UNPRESSED = u"mainmenu/icon_office_unpressed";
    static constexpr const char16_t* MAINMENU_ICON_PROFILE_PRESSED = u"mainmenu/icon_profile_pressed";
    static constexpr const char16_t* MAINMENU_ICON_PROFILE_UNPRESSED = u"mainmenu/icon_profile_unpressed";
    static constexpr const char16_t* MAINMENU_ICON_LOGOUT_PRESSED = u"mainmenu/icon_logout_pressed";
    static constexpr const char16_t* MAINMENU_ICON_LOGOUT_UNPRESSED = u"mainmenu/icon_logout_unpressed";
    static constexpr const char16_t* MAINMENU_ICON_EXIT_PRESSED = u"mainmenu/icon_exit_pressed";
    static constexpr const char16_t* MAINMENU_ICON_EXIT_UNPRESSED = u"mainmenu/icon_exit_unpressed";
    static constexpr const char16_t* MAINMENU_ICON_STATISTICS_PRESSED = u"mainmenu/icon_statistics_pressed";
    static constexpr const char16_t* MAINMENU_ICON_STATISTICS_UNPRESSED = u"mainmenu/icon_statistics_unpressed";
    static constexpr const char16_t* MAINMENU_CHILDITEM_BACKGROUND = u"mainmenu/childitem_background";
    static constexpr const char16_t* MAINMENU_CHILDITEM_ARROW = u"mainmenu/childitem_arrow";
    static constexpr const char16_t* MAINMENU_CHILDITEM_RESTART = u"mainmenu/childitem_restart";
    // The constants say ICON while the regions are called "button_sound", so search for the region
    // text and not only the constant when tracing an image.
    static constexpr const char16_t* MAINMENU_ICON_SOUNDS_PRESSED = u"mainmenu/button_sound_pressed";
    static constexpr const char16_t* MAINMENU_ICON_SOUNDS_UNPRESSED = u"mainmenu/button_sound_unpressed";
    static constexpr const char16_t* MAINMENU_ICON_SOUNDS_DISABLED = u"mainmenu/button_sound_disabled_overlay";
    static constexpr const char16_t* MAINMENU_VOLUME_BAR_BACKGROUND = u"mainmenu/volume_bar_bg";
    static constexpr const char16_t* MAINMENU_VOLUME_BAR_POINT = u"mainmenu/volume_bar_point";
    static constexpr const char16_t* USERMENU_MENUBUTTON_BACKGROUND = u"usermenu/menubutton_background";
    static constexpr const char16_t* USERMENU_MENUITEM_BACKGROUND = u"usermenu/menuitem_background";
    static constexpr const char16_t* USERMENU_MENUITEM_TRIANGLE = u"usermenu/menuitem_triangle";
    // The numbered avatars run from 0 to 14, fifteen in all. Their regions lie under "avatar/"
    // although the constants begin with USERMENU.
    static constexpr const char16_t* USERMENU_MENUITEM_AVATAR_0 = u"avatar/0";
    static constexpr const char16_t* USERMENU_MENUITEM_AVATAR_1 = u"avatar/1";
    static constexpr const char16_t* USERMENU_MENUITEM_AVATAR_2 = u"avatar/2";
    static constexpr const char16_t* USERMENU_MENUITEM_AVATAR_3 = u"avatar/3";
    static constexpr const char16_t* USERMENU_MENUITEM_AVATAR_4 = u"avatar/4";
    static constexpr const char16_t* USERMENU_MENUITEM_AVATAR_5 = u"avatar/5";
    static constexpr const char16_t* USERMENU_MENUITEM_AVATAR_6 = u"avatar/6";
    static constexpr const char16_t* USERMENU_MENUITEM_AVATAR_7 = u"avatar/7";
    static constexpr const char16_t* USERMENU_MENUITEM_AVATAR_8 = u"avatar/8";
    static constexpr const char16_t* USERMENU_MENUITEM_AVATAR_9 = u"avatar/9";
    static constexpr const char16_t* USERMENU_MENUITEM_AVATAR_10 = u"avatar/10";
    static constexpr const char16_t* USERMENU_MENUITEM_AVATAR_11 = u"avatar/11";
    static constexpr const char16_t* USERMENU_MENUITEM_AVATAR_12 = u"avatar/12";
    static constexpr const char16_t* USERMENU_MENUITEM_AVATAR_13 = u"avatar/13";
    static constexpr const char16_t* USERMENU_MENUITEM_AVATAR_14 = u"avatar/14";
    // Stands outside the numbering, so code that builds "avatar/" plus a number does not reach it.
    static constexpr const char16_t* USERMENU_MENUITEM_CUSTOM_AVATAR = u"avatar/custom_avatar";
    // The badges count from 1 to 11, and the case without a badge has a region of its own instead
    // of a number 0.
    static constexpr const char16_t* BADGE_NONE_ICON = u"badge/badge_none_icon";
    static constexpr const char16_t* BADGE_1_ICON = u"badge/badge1_icon";
    static constexpr const char16_t* BADGE_2_ICON = u"badge/badge2_icon";
    static constexpr const char16_t* BADGE_3_ICON = u"badge/badge3_icon";
    static constexpr const char16_t* BADGE_4_ICON = u"badge/badge4_icon";
    static constexpr const char16_t* BADGE_5_ICON = u"badge/badge5_icon";
    static constexpr const char16_t* BADGE_6_ICON = u"badge/badge6_icon";
    static constexpr const char16_t* BADGE_7_ICON = u"badge/badge7_icon";
    static constexpr const char16_t* BADGE_8_ICON = u"badge/badge8_icon";
    static constexpr const char16_t* BADGE_9_ICON = u"badge/badge9_icon";
    static constexpr const char16_t* BADGE_10_ICON = u"badge/badge10_icon";
    static constexpr const char16_t* BADGE_11_ICON = u"badge/badge11_icon";
    static constexpr const char16_t* DIALOG_RECTANGLE = u"dialog/dialog_rectangle";
    static constexpr const char16_t* DIALOG_SQUARE = u"dialog/dialog_square";
    static constexpr const char16_t* DIALOG_SQUARE_BORDER_LINES = u"dialog/dialog_square_borderlines";
    static constexpr const char16_t* DIALOG_BADGE_BOARD = u"dialog/dialog_badgeboard";
    static constexpr const char16_t* DIALOG_THIN_BORDER = u"dialog/thin_border";
    static constexpr const char16_t* DIALOG_WARNING = u"dialog/quitdialog_warning";
    static constexpr const char16_t* DIALOG_CLASSIC_BUTTON_SHADOW = u"dialog/dialog_button_shadow";
    static constexpr const char16_t* DIALOG_BUBBLE_CLASSIC = u"dialog/bubble_classic";
    static constexpr const char16_t* DIALOG_BUBBLE_CLASSIC_ROUND = u"dialog/bubble_classic_round";
    static constexpr const char16_t* DIALOG_BUBBLE_CLASSIC_SQUARE = u"dialog/bubble_classic_square";
    static constexpr const char16_t* DIALOG_BUBBLE_CLASSIC_SQUARE_SHADOW = u"dialog/bubble_classic_square_shadow";
    static constexpr const char16_t* DIALOG_BUBBLE_CLASSIC_CONTINUE_BUTTON = u"dialog/bubble_classic_continue_button";
    static constexpr const char16_t* DIALOG_BUBBLE_CLASSIC_TOP = u"dialog/bubble_classic_top";
    static constexpr const char16_t* DIALOG_BUBBLE_CLASSIC_BOTTOM = u"dialog/bubble_classic_bottom";
    static constexpr const char16_t* DIALOG_BUBBLE_CLASSIC_LEFT = u"dialog/bubble_classic_left";
    static constexpr const char16_t* DIALOG_BUBBLE_CLASSIC_RIGHT = u"dialog/bubble_classic_right";
    static constexpr const char16_t* DIALOG_BUBBLE_CLASSIC_LEFT_NEW = u"dialog/bubble_classic_left_new";
    static constexpr const char16_t* DIALOG_BUBBLE_CLASSIC_RIGHT_NEW = u"dialog/bubble_classic_right_new";
    // This shadow and the next belong by region name to the "bubble_classic" images, although
    // BUBBLE is left out of their constants.
    static constexpr const char16_t* DIALOG_CLASSIC_LEFT_SHADOW = u"dialog/bubble_classic_left_shadow";
    static constexpr const char16_t* DIALOG_CLASSIC_RIGHT_SHADOW = u"dialog/bubble_classic_right_shadow";
    static constexpr const char16_t* DIALOG_BUBBLE_ARROW_TOP = u"dialog/bubble_arrow_top";
    static constexpr const char16_t* DIALOG_BUBBLE_ARROW_BOTTOM = u"dialog/bubble_arrow_bottom";
    static constexpr const char16_t* DIALOG_BUBBLE_ARROW_LEFT = u"dialog/bubble_arrow_left";
    static constexpr const char16_t* DIALOG_BUBBLE_ARROW_RIGHT = u"dialog/bubble_arrow_right";
    static constexpr const char16_t* DIALOG_BUBBLE_ARROW_DOWN = u"dialog/bubble_arrow_down";
    static constexpr const char16_t* DIALOG_BUBBLE_ARROW_BEND_LEFT = u"dialog/bubble_arrow_bend_left";
    static constexpr const char16_t* DIALOG_BUBBLE_ARROW_BEND_LEFT_TOP = u"dialog/bubble_arrow_bend_left_top";
    static constexpr const char16_t* DIALOG_BUBBLE_ARROW_BEND_LEFT_BOTTOM = u"dialog/bubble_arrow_bend_left_bottom";
    static constexpr const char16_t* DIALOG_BUBBLE_ARROW_BEND_LEFT_LEFT = u"dialog/bubble_arrow_bend_left_left";
    static constexpr const char16_t* DIALOG_BUBBLE_ARROW_BEND_LEFT_RIGHT = u"dialog/bubble_arrow_bend_left_right";
    static constexpr const char16_t* DIALOG_BUBBLE_ARROW_BEND_LEFT_NEW = u"dialog/bubble_arrow_bend_left_new";
    static constexpr const char16_t* DIALOG_BUBBLE_ARROW_BEND_RIGHT_NEW = u"dialog/bubble_arrow_bend_right_new";
    static constexpr const char16_t* BACK_BUTTON = u"ui/back_button";
    static constexpr const char16_t* BACK_BUTTON_PRESSED = u"ui/back_button_pressed";
    static constexpr const char16_t* PROGRESS_BAR = u"ui/progressbar";
    static constexpr const char16_t* PROGRESS_BAR_FILL = u"ui/progressbar_fill";
    // Named as a nine-patch, so it is meant for getPatch(); the plain progress bar regions above
    // it carry no such mark.
    static constexpr const char16_t* PROGRESS_BAR_BACKGROUND_9PATCH = u"ui/progressbar_background";
    static constexpr const char16_t* QR_MAGNIFIER_ICON = u"ui/qr_magnifier_icon";
    static constexpr const char16_t* RANK_UP_BACKGROUND = u"ui/rankup_bg";
    static constexpr const char16_t* RANK_UP_PROMOTION = u"ui/promotion_label";
    static constexpr const char16_t* RANK_UP_STAR = u"ui/rankup_star";
    static constexpr const char16_t* DEBUG_CUP_BUTTON_RELEASED = u"ui/debug_cup_released";
    static constexpr const char16_t* DEBUG_CUP_BUTTON_PRESSED = u"ui/debug_cup_pressed";
    static constexpr const char16_t* BACKGROUND_WOODEN = u"universal/background_wooden";
    // The prefix "screenloader/" has no path constant above, unlike those of the other groups.
    static constexpr const char16_t* SCREEN_LOADER_MOUSE = u"screenloader/mouse";
    // No frame count is recorded for the animation here; getAnimation() takes the count and the
    // frame duration from its caller.
    static constexpr const char16_t* TROPHY_ANIMATION = u"alltrophyanimation/all_trophy_anim";
    // Every region constant, for manifests and audits.
    static constexpr std::array<const char16_t*, 106> REGIONS = {
        MAINMENU_BACKGROUND,
        MAINMENU_BORDER,
        MAINMENU_SWITCH,
        MAINMENU_ICON_ABOUT_PRESSED,
        MAINMENU_ICON_ABOUT_UNPRESSED,
        MAINMENU_ICON_ENCYCLOPEDIA_PRESSED,
        MAINMENU_ICON_ENCYCLOPEDIA_UNPRESSED,
        MAINMENU_ICON_GAMES_PRESSED,
        MAINMENU_ICON_GAMES_UNPRESSED,
        MAINMENU_ICON_HALLOFFAME_PRESSED,
        MAINMENU_ICON_HALLOFFAME_UNPRESSED,
        MAINMENU_ICON_OFFICE_PRESSED,
        MAINMENU_ICON_OFFICE_UNPRESSED,
        MAINMENU_ICON_PROFILE_PRESSED,
        MAINMENU_ICON_PROFILE_UNPRESSED,
        MAINMENU_ICON_LOGOUT_PRESSED,
        MAINMENU_ICON_LOGOUT_UNPRESSED,
        MAINMENU_ICON_EXIT_PRESSED,
        MAINMENU_ICON_EXIT_UNPRESSED,
        MAINMENU_ICON_STATISTICS_PRESSED,
        MAINMENU_ICON_STATISTICS_UNPRESSED,
        MAINMENU_CHILDITEM_BACKGROUND,
        MAINMENU_CHILDITEM_ARROW,
        MAINMENU_CHILDITEM_RESTART,
        MAINMENU_ICON_SOUNDS_PRESSED,
        MAINMENU_ICON_SOUNDS_UNPRESSED,
        MAINMENU_ICON_SOUNDS_DISABLED,
        MAINMENU_VOLUME_BAR_BACKGROUND,
        MAINMENU_VOLUME_BAR_POINT,
        USERMENU_MENUBUTTON_BACKGROUND,
        USERMENU_MENUITEM_BACKGROUND,
        USERMENU_MENUITEM_TRIANGLE,
        USERMENU_MENUITEM_AVATAR_0,
        USERMENU_MENUITEM_AVATAR_1,
        USERMENU_MENUITEM_AVATAR_2,
        USERMENU_MENUITEM_AVATAR_3,
        USERMENU_MENUITEM_AVATAR_4,
        USERMENU_MENUITEM_AVATAR_5,
        USERMENU_MENUITEM_AVATAR_6,
        USERMENU_MENUITEM_AVATAR_7,
        USERMENU_MENUITEM_AVATAR_8,
        USERMENU_MENUITEM_AVATAR_9,
        USERMENU_MENUITEM_AVATAR_10,
        USERMENU_MENUITEM_AVATAR_11,
        USERMENU_MENUITEM_AVATAR_12,
        USERMENU_MENUITEM_AVATAR_13,
        USERMENU_MENUITEM_AVATAR_14,
        USERMENU_MENUITEM_CUSTOM_AVATAR,
        BADGE_NONE_ICON,
        BADGE_1_ICON,
        BADGE_2_ICON,
        BADGE_3_ICON,
        BADGE_4_ICON,
        BADGE_5_ICON,
        BADGE_6_ICON,
        BADGE_7_ICON,
        BADGE_8_ICON,
        BADGE_9_ICON,
        BADGE_10_ICON,
        BADGE_11_ICON,
        DIALOG_RECTANGLE,
        DIALOG_SQUARE,
        DIALOG_SQUARE_BORDER_LINES,
        DIALOG_BADGE_BOARD,
        DIALOG_THIN_BORDER,
        DIALOG_WARNING,
        DIALOG_CLASSIC_BUTTON_SHADOW,
        DIALOG_BUBBLE_CLASSIC,
        DIALOG_BUBBLE_CLASSIC_ROUND,
        DIALOG_BUBBLE_CLASSIC_SQUARE,
        DIALOG_BUBBLE_CLASSIC_SQUARE_SHADOW,
        DIALOG_BUBBLE_CLASSIC_CONTINUE_BUTTON,
        DIALOG_BUBBLE_CLASSIC_TOP,
        DIALOG_BUBBLE_CLASSIC_BOTTOM,
        DIALOG_BUBBLE_CLASSIC_LEFT,
        DIALOG_BUBBLE_CLASSIC_RIGHT,
        DIALOG_BUBBLE_CLASSIC_LEFT_NEW,
        DIALOG_BUBBLE_CLASSIC_RIGHT_NEW,
        DIALOG_CLASSIC_LEFT_SHADOW,
        DIALOG_CLASSIC_RIGHT_SHADOW,
        DIALOG_BUBBLE_ARROW_TOP,
        DIALOG_BUBBLE_ARROW_BOTTOM,
        DIALOG_BUBBLE_ARROW_LEFT,
        DIALOG_BUBBLE_ARROW_RIGHT,
        DIALOG_BUBBLE_ARROW_DOWN,
        DIALOG_BUBBLE_ARROW_BEND_LEFT,
        DIALOG_BUBBLE_ARROW_BEND_LEFT_TOP,
        DIALOG_BUBBLE_ARROW_BEND_LEFT_BOTTOM,
        DIALOG_BUBBLE_ARROW_BEND_LEFT_LEFT,
        DIALOG_BUBBLE_ARROW_BEND_LEFT_RIGHT,
        DIALOG_BUBBLE_ARROW_BEND_LEFT_NEW,
        DIALOG_BUBBLE_ARROW_BEND_RIGHT_NEW,
        BACK_BUTTON,
        BACK_BUTTON_PRESSED,
        PROGRESS_BAR,
        PROGRESS_BAR_FILL,
        PROGRESS_BAR_BACKGROUND_9PATCH,
        QR_MAGNIFIER_ICON,
        RANK_UP_BACKGROUND,
        RANK_UP_PROMOTION,
        RANK_UP_STAR,
        DEBUG_CUP_BUTTON_RELEASED,
        DEBUG_CUP_BUTTON_PRESSED,
        BACKGROUND_WOODEN,
        SCREEN_LOADER_MOUSE,
        TROPHY_ANIMATION};

    // Creates the manager on first use and again after a dispose(). The new object has nothing
    // queued, so load() must be called on it before it is polled or read.
    static ApplicationAtlasManager& getInstance();
    // Queued without an existence test: a missing atlas fails the engine's loading.
    using ruv::assets::AssetManager::load;
    // Declaring this load() would hide the base class's overloads of the same name; the using line
    // above keeps them callable on this type.
    void load();
    // Ask for a region once update() has returned true, since load() only queues the atlas.
    ruv::Ref<ruv::g2d::TextureAtlas::AtlasRegion> getTextureRegion(const ruv::String& regionName);
    ruv::Ref<ruv::g2d::NinePatch> getPatch(const ruv::String& patchName);
    // Frame count and duration are passed through unchanged, so the caller must know how many
    // frames the atlas holds for that name.
    ruv::Ref<ruv::g2d::Animation<ruv::Ref<ruv::g2d::TextureRegion>>> getAnimation(const ruv::String& regionName,
                                                                                 int32_t frameCount,
                                                                                 float frameDuration);
    // The class name in the call is needed: a bare update() would find this override and call
    // itself without end.
    bool update() override { return AssetManager::update(); }
    // References obtained earlier from getInstance() must not be used afterwards, because clearing
    // the slot may destroy the manager.
    void dispose() override;
};

// Reads the texts through a task instead of the asset queue. load() hands over the task, update()
// reports on it, and the text getters read the finished bundle, so they depend on both having gone
// before.
class ApplicationTextManager : public VelmoriaDataManager, public IApplicationLoader {
public:
    // The base name of the bundle, without extension or language; the locale given to load()
    // selects among its files.
    static constexpr const char16_t* APPLICATION_TEXT_RESOURCE_FILE = u"text/application/application";

    // Carries all that the reading needs, so that it can run apart from the manager. The result
    // goes back as a general Object and is cast to the bundle type when a text is asked for.
    class ApplicationTextLoader : public VelmoriaDataManager::Task {
    public:
        // Both arguments are taken by value and moved into the fields, so the task does not depend
        // on the caller's objects staying alive.
        ApplicationTextLoader(ruv::String textResourceFileName, ruv::data::Locale locale)
            : textResourceFileName(std::move(textResourceFileName)), locale(std::move(locale)) {}
        // Must keep returning an I18NBundle: the return type does not show it, but bundle() casts
        // to exactly that type and the getters use the result at once.
        ruv::Ref<ruv::Object> call() override;

    private:
        ruv::String textResourceFileName;
        ruv::data::Locale locale;
    };

    // The shutdown runs in the destructor's body, before the base classes are torn down, so the
    // base's task machinery is still whole when it is called.
    ~ApplicationTextManager() override { shutdown(); }
    static ApplicationTextManager& getInstance();
    // The language is fixed for the bundle being loaded. To change it, call load() again with the
    // new locale and poll until update() is true before reading texts.
    void load(const ruv::data::Locale& locale);
    // "Loading not complete or didnt start!" before the bundle is read.
    ruv::String getText(const ruv::String& key);
    // A template, so its body has to stay in the header. The arguments go to the bundle by
    // reference and in the given order, and the same rule holds as for getText(): no call before
    // loading is done.
    template <class... A>
    ruv::String getFormattedText(const ruv::String& key, const A&... arguments) {
        return bundle()->format(key, arguments...);
    }
    // The difficulty supplies a resource key, not a text, so the result comes from the loaded
    // language and the key must exist in the bundle.
    ruv::String getTextDescriptionForDifficulty(const model::definitions::GameDifficulty& difficulty);
    bool update() override { return VelmoriaDataManager::update(); }
    void dispose() override;

private:
    // The single way to the loaded bundle for the getters. The returned Ref keeps it alive until
    // the calling expression has ended.
    ruv::Ref<ruv::data::I18NBundle> bundle();
};

// Sounds shipped in the application package. Names are complete paths such as "sfx/alert.mp3" and
// are used as they stand, in contrast to the external manager, which rewrites them.
class ApplicationInternalSoundManager : public VelmoriaSoundManager, public IApplicationLoader {
public:
    static constexpr const char16_t* BASE_PATH = u"sfx/";
    static constexpr const char16_t* MP3_SUFFIX = u".mp3";
    static constexpr const char16_t* BUTTON_CLICKED = u"sfx/button_clicked.mp3";
    static constexpr const char16_t* ALERT = u"sfx/alert.mp3";

    // Selects the package as the storage; the external manager below declares no constructor and
    // so takes the base class's default.
    ApplicationInternalSoundManager() : VelmoriaSoundManager(AssetsStorageType::INTERNAL) {}
    static ApplicationInternalSoundManager& getInstance();
    using ruv::assets::AssetManager::load;
    // Queues both sounds named above. A sound added as a constant is not loaded until it is listed
    // in this method's body as well.
    void load();
    using VelmoriaSoundManager::loadSound;
    // Turns the one-argument form into the two-argument one with false as the second value. The
    // using line keeps that longer form visible, which this override would otherwise hide.
    void loadSound(const ruv::String& name) override { VelmoriaSoundManager::loadSound(name, false); }
    bool update() override { return AssetManager::update(); }
    void dispose() override;
};

// Sounds from the asset pack. Callers use short names with folders, and the manager converts them
// to the flat file names of the pack on loading and on lookup alike.
class ApplicationExternalSoundManager : public VelmoriaSoundManager, public IApplicationLoader {
public:
    static constexpr const char16_t* APPLICATION_PATH = u"_global/application/";
    static constexpr const char16_t* MAINMENU_PATH = u"mainmenu/";
    // A short name, not a path: it is stored as "_global/application/mainmenu.mainmenu_open.mp3".
    // Giving the converted form to loadSound() or getSound() would convert it twice.
    static constexpr const char16_t* MAINMENU_OPEN = u"mainmenu/mainmenu_open.mp3";
    static constexpr const char16_t* MAINMENU_CLOSE = u"mainmenu/mainmenu_close.mp3";
    static constexpr const char16_t* RANKUP = u"badge/rankup_sound.mp3";

    static ApplicationExternalSoundManager& getInstance();
    using ruv::assets::AssetManager::load;
    void load();
    using VelmoriaSoundManager::loadSound;
    // Only this one-argument form converts the name. The two-argument overload made visible by the
    // using line takes its path as given, so a caller of that one must apply createAssetPath()
    // first.
    void loadSound(const ruv::String& name) override { VelmoriaSoundManager::loadSound(createAssetPath(name), false); }
    // Must use the same conversion as loadSound(), or a sound would be queued under one key and
    // looked up under another.
    ruv::Ref<ruv::backend::Sound> getSound(const ruv::String& name) override {
        return VelmoriaSoundManager::getSound(createAssetPath(name));
    }
    // "_global/application/" + the name with every "/" turned into ".".
    static ruv::String createAssetPath(const ruv::String& name);
    bool update() override { return AssetManager::update(); }
    void dispose() override;
};

// Does not derive from IApplicationLoader, so it cannot be put into the poll list directly;
// pollOrder() adds an adapter that forwards to it.
class ApplicationInternalTextureManager : public VelmoriaTextureManager {
public:
    static constexpr const char16_t* GFX_PATH = u"gfx/";
    static constexpr const char16_t* BUTTON_PATH = u"gfx/button/";
    static constexpr const char16_t* NINE_PATCH_SUFFIX = u".9.png";
    static constexpr const char16_t* PNG_SUFFIX = u".png";
    // The name ends in ".9.png", but it is loaded as an ordinary texture, and the borders come
    // from the matching InternalNinePatch row.
    static constexpr const char16_t* BUTTON_BLUE_PRESSED = u"gfx/button/velmoriabutton_blank_blue_pressed.9.png";
    static constexpr const char16_t* BUTTON_BLUE_UNPRESSED = u"gfx/button/velmoriabutton_blank_blue_unpressed.9.png";
    static constexpr const char16_t* BUTTON_BLUE_SOLARIZED = u"gfx/button/velmoriabutton_blank_blue_solarized.9.png";
    static constexpr const char16_t* BUTTON_GREEN_PRESSED = u"gfx/button/velmoriabutton_blank_green_pressed.9.png";
    static constexpr const char16_t* BUTTON_GREEN_UNPRESSED = u"gfx/button/velmoriabutton_blank_green_unpressed.9.png";
    static constexpr const char16_t* BUTTON_GREEN_SOLARIZED = u"gfx/button/velmoriabutton_blank_green_solarized.9.png";
    static constexpr const char16_t* BUTTON_RED_PRESSED = u"gfx/button/velmoriabutton_blank_red_pressed.9.png";
    static constexpr const char16_t* BUTTON_RED_UNPRESSED = u"gfx/button/velmoriabutton_blank_red_unpressed.9.png";
    static constexpr const char16_t* BUTTON_RED_SOLARIZED = u"gfx/button/velmoriabutton_blank_red_solarized.9.png";
    // One image serves as the disabled state for all three colours, so there is no disabled
    // variant per colour.
    static constexpr const char16_t* BUTTON_DISABLED = u"gfx/button/velmoriabutton_disabled.9.png";
    // From here to BUTTON_BIN the images are plain ones, six in number, without a nine-patch row;
    // fetch them with getTexture(). The other eleven of the seventeen textures have a row each.
    static constexpr const char16_t* BUTTON_CLOSE_PRESSED = u"gfx/button/closebutton_pressed.png";
    static constexpr const char16_t* BUTTON_CLOSE_UNPRESSED = u"gfx/button/closebutton_unpressed.png";
    static constexpr const char16_t* BUTTON_YES_ICON = u"gfx/button/yes_icon.png";
    static constexpr const char16_t* BUTTON_NO_ICON = u"gfx/button/no_icon.png";
    static constexpr const char16_t* BUTTON_REPEAT_ICON = u"gfx/button/repeat_icon.png";
    // Lies directly under "gfx/", not in the button folder, despite its constant's name; the same
    // goes for the dialog background below.
    static constexpr const char16_t* BUTTON_BIN = u"gfx/bin.png";
    static constexpr const char16_t* WARNING_DIALOG_BG = u"gfx/warning_rectangle_bg.9.png";
    // The load order.
    static constexpr std::array<const char16_t*, 17> TEXTURES = {
        BUTTON_BLUE_PRESSED, BUTTON_BLUE_UNPRESSED, BUTTON_BLUE_SOLARIZED, BUTTON_GREEN_PRESSED,
        BUTTON_GREEN_UNPRESSED, BUTTON_GREEN_SOLARIZED, BUTTON_RED_PRESSED, BUTTON_RED_UNPRESSED,
        BUTTON_RED_SOLARIZED, BUTTON_DISABLED, BUTTON_CLOSE_PRESSED, BUTTON_CLOSE_UNPRESSED,
        BUTTON_YES_ICON, BUTTON_NO_ICON, BUTTON_REPEAT_ICON, BUTTON_BIN, WARNING_DIALOG_BG};

    // The patches' fixed borders come from this table, never from markers in the images.
    class InternalNinePatch : public ruv::Enum<InternalNinePatch> {
    public:
        // Each row is defined in the source file with its texture and borders, so a new one needs
        // a declaration here, a definition there and its texture in TEXTURES. Static objects of
        // other source files should not read the rows while they are being constructed, as the
        // order between files is not fixed.
        static const InternalNinePatch BUTTON_BLUE_PRESSED_PATCH, BUTTON_BLUE_UNPRESSED_PATCH,
            BUTTON_BLUE_SOLARIZED_PATCH, BUTTON_GREEN_PRESSED_PATCH, BUTTON_GREEN_UNPRESSED_PATCH,
            BUTTON_GREEN_SOLARIZED_PATCH, BUTTON_RED_PRESSED_PATCH, BUTTON_RED_UNPRESSED_PATCH,
            BUTTON_RED_SOLARIZED_PATCH, BUTTON_DISABLED_PATCH, WARNING_DIALOG_BG_PATCH;
        // Points to one of the constant names above and owns nothing. It doubles as the key under
        // which the texture was loaded, so it must match an entry of TEXTURES exactly.
        const char16_t* const ninePatchPath;
        // Sizes of the borders that keep their measure when the patch is stretched. With 13, 21, 9
        // and 28, a width of 34 and a height of 37 are fixed, and the middle takes up the rest.
        const int32_t leftPad, rightPad, topPad, botPad;

    private:
        // Private, so no rows can be made outside the class. The order is left, right, top,
        // bottom; all four are plain integers, and the compiler will not notice two that are
        // swapped.
        InternalNinePatch(const char16_t* name, const char16_t* path, int32_t l, int32_t r, int32_t t, int32_t b)
            : Enum(name), ninePatchPath(path), leftPad(l), rightPad(r), topPad(t), botPad(b) {}
    };

    // Reads from the package like the internal sounds, so the buttons do not depend on the asset
    // pack.
    ApplicationInternalTextureManager() : VelmoriaTextureManager(AssetsStorageType::INTERNAL) {}
    static ApplicationInternalTextureManager& getInstance();
    using ruv::assets::AssetManager::load;
    // Queues the whole TEXTURES array in its order, so adding an image there, with the array size
    // raised, is enough to have it loaded.
    void load();
    // Linear filtering is set on every call.
    ruv::Ref<ruv::graphics::Texture> getTexture(const ruv::String& name) override;
    // A new nine-patch over the shared texture.
    ruv::Ref<ruv::g2d::NinePatch> getPatch(const InternalNinePatch& patch);
    // Patches made earlier by getPatch() refer to the textures released here, so stop drawing them
    // first and fetch new ones after the next load.
    void dispose() override;
};

// The fixed orders in which the shell polls and releases the application loaders.
struct ApplicationLoadingOrder {
    // Polls in order and stops at the first loader that is not done (the later ones
    // are not polled in that frame); true when all are done.
    static bool poll(std::span<IApplicationLoader* const> loaders);
    // Fonts, internal sounds, internal textures, the shell's language choice, texts,
    // avatars, the pack manager, external sounds, the atlas.
    static std::vector<IApplicationLoader*> pollOrder(IApplicationLoader* languageChoice, IApplicationLoader* packManager);
    // Fonts, texts, external sounds, avatars, atlas, internal sounds, internal textures
    // (the badges stay until the application ends).
    static void disposeAll();
};

}  // namespace velmoria::loader
