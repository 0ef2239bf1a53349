#pragma once
// The first screen and, once loading has finished and nobody is logged in, the login
// screen: the background with two turning clock hands, the language's logo, the
// asset-pack bar with its status text and, on a device that never had a profile, a
// warning below the bar. While the user menu is open it shows the login caption and
// plays the login music.
//
// Threads: the asset-pack and menu events arrive on bus threads; they are queued in
// arrival order and applied on the main thread. Menu events are numbered and only a
// newer one than the last applied is applied.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/loader/AssetsManagerEvents.h"
#include "app/menu/menu/MenuEvent.h"
#include "app/menu/menu/MenuEventOrder.h"
#include "app/menu/screen/loader/LoadingBar.h"
#include "engine/data/Timer.h"

#include <deque>
#include <mutex>

namespace ruv::ui {
class Image;
class Table;
}  // namespace ruv::ui
namespace velmoria::loader {
class VelmoriaTextureManager;
}

namespace velmoria::menu {

class LoadingStatusText;

class LoaderScreen : public framework::AbstractVelmoriaScreen {
public:
    static constexpr float CLOCK_HANDS_OFFSET_X = 223, CLOCK_HANDS_OFFSET_Y = 238;
    static constexpr float CLOCK_HANDS_WIDTH = 10, CLOCK_HANDS_HEIGHT = 40, CLOCK_HANDS_ORIGIN_OFFSET_Y = 5;
    static constexpr float CLOCK_BIG_HAND_SPEED = 8;
    static constexpr float LAUNCH_LOGO_WIDTH = 0.35f, LAUNCH_LOGO_Y_TOP_OFFSET = 0.1f, LAUNCH_LOGO_OFFSET = 20;
    static constexpr float LOADING_BAR_WIDTH = 0.52f, LOADING_BAR_OFFSET_Y = 0.16f;
    static constexpr float LOADING_BAR_FADE_IN_TIME = 0.5f, LOADING_BAR_FADE_OUT_TIME = 0.5f;
    static constexpr float STATUS_TEXT_FADE_IN_TIME = 0.5f, STATUS_TEXT_FADE_OUT_TIME = 0.5f;
    static constexpr float LOADING_STATUS_TOP_OFFSET = 2;
    static constexpr float LOGIN_TEXT_WIDTH = 0.43f, LOGIN_OFFSET = 55;
    static constexpr float LOGIN_TEXT_FADE_IN_TIME = 0.5f, LOGIN_TEXT_FADE_OUT_TIME = 0.5f;
    static constexpr float LOGIN_MUSIC_FADE_OUT_TIME = 1.0f;
    static constexpr const char16_t* LOGIN_SPEECH = u"mfx/login.mp3";
    static constexpr const char16_t* WARNING_INFO_TEXT = u"warning_info";
    static constexpr float WARNING_GROUP_MINUS_BAR = 50, WARNING_TEXT_GROUP_OFFSET_R = 40,
                           WARNING_TEXT_GROUP_OFFSET = 30, WARNING_BG_ALPHA = 0.6f;
    static constexpr const char16_t* BACKGROUND = u"gfx/screen_loader_background.jpg";
    static constexpr const char16_t* BACKGROUND_WINTER = u"gfx/screen_loader_background_winter.jpg";
    static constexpr const char16_t* SMALL_HAND = u"gfx/screen_loader_smallhand.png";
    static constexpr const char16_t* BIG_HAND = u"gfx/screen_loader_bighand.png";
    static constexpr const char16_t* BAR_BG = u"gfx/bar_bg.png";
    static constexpr const char16_t* BAR_FG = u"gfx/bar_fg.png";
    static ruv::String launchLogoPath(const ruv::String& language) { return u"gfx/launch_" + language + u".png"; }
    static ruv::String loginTextPath(const ruv::String& language) { return u"gfx/login_" + language + u".png"; }

    LoaderScreen();
    ~LoaderScreen() override;

    bool canBePaused() override { return false; }
    bool canResetState() override { return false; }
    bool hasSoftBackButton() override { return false; }
    void backButtonPressed() override;
    void pause() override;

    // Bus handlers (bus threads).
    void onVelmoriaAssetsManagerEvent(ruv::Ref<loader::AssetsManagerEvent> event);
    void onMenuEvent(ruv::Ref<MenuEvent> event);

    // For tests and the debug overlay (main thread).
    LoadingBar* getLoadingBar() const { return loadingBar.get(); }
    ruv::scene2d::Actor* getLoadingStatusText() const;
    ruv::scene2d::Actor* getLoginText() const;
    ruv::scene2d::Actor* getWarningContent() const;
    const ruv::String& getBackgroundAsset() const { return backgroundAsset; }
    bool isLoginMusicFading() const { return fadeTask_ && fadeTask_->isScheduled(); }
    // The class the menus compare the current screen with (set at registration).
    static void registerClasses();

protected:
    ruv::String prepareScreenAtlasPath(const ruv::String&, const ruv::String&) override { return ruv::String(); }
    ruv::String prepareScreenTextResourcesAssetName() override { return ruv::String(); }
    void screenLoaded(const State& state) override;
    void screenDisposed() override;

    virtual void prepareLaunchLogo();
    virtual void prepareLoadingBar();
    virtual void prepareLoadingStatusText();

private:
    void prepareTextures();
    void prepareBackground();
    void prepareLoginText();
    void prepareClockHands();
    void showLoginText();
    void hideLoginText();
    void showLoadingBar(float duration);
    void hideLoadingBar(float duration);
    void showStatusText(float duration);
    void hideStatusText(float duration);
    void hideWarningText(float duration);
    void addWarningInfo();
    void applyAssetsEvent(const loader::AssetsManagerEvent& event);
    void applyMenuEvent(const MenuEvent& event);
    void drainEvents();
    void fadeOutLoginMusic();
    ruv::Ref<ruv::graphics::Texture> texture(const ruv::String& name);

    ruv::String backgroundAsset{BACKGROUND};
    ruv::String currentLanguage;
    ruv::Ref<ruv::ui::Image> launchLogo, loginText;
    ruv::Ref<LoadingBar> loadingBar;
    ruv::Ref<LoadingStatusText> loadingStatusText;
    ruv::Ref<loader::VelmoriaTextureManager> textureManager;
    ruv::Ref<ruv::ui::Table> warningContent;
    bool isDownloadingFile = false;  // main thread
    bool built_ = false;             // main thread

    std::mutex queueLock_;
    std::deque<ruv::Ref<ruv::Object>> queue_;
    MenuEventOrder menuOrder_;
    ruv::Ref<ruv::data::Timer::Task> fadeTask_;
    ruv::Ref<ruv::backend::Music> loginMusic_;
};

}  // namespace velmoria::menu
