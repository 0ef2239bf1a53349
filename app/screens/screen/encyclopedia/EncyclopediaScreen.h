#pragma once
// The encyclopedia: one page at a time in a scrolling column on the left, the twelve
// bookmarks and two font-size buttons on the right. Headers may carry a recording the
// screen plays; the chosen page and both scroll positions survive a pause.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/screens/screen/encyclopedia/EncyclopediaFont.h"
#include "app/screens/screen/encyclopedia/content/Content.h"

#include <atomic>
#include <functional>
#include <map>

namespace ruv::ui {
class Table;
class ScrollPane;
class WidgetGroup;
}  // namespace ruv::ui
namespace velmoria::screens::encyclopedia::menu {
class MenuItem;
}

namespace velmoria::screens::encyclopedia {

class MenuWidget;

class EncyclopediaScreen : public framework::AbstractVelmoriaScreen, public content::ContentHost {
public:
    static constexpr float CONTENT_RELATIVE_WIDTH = 0.7f;
    static constexpr float MENU_RELATIVE_HEIGHT = 0.8f;
    static constexpr float CONTENT_PAD_LEFT = 120;
    static constexpr float CONTENT_PAD_TOP = 30;
    static constexpr float RIGHT_BUTTONS_PAD_BOTTOM = 10;
    static constexpr float BUTTONS_MARGIN_LEFT = 30;
    static constexpr float BUTTONS_GAP = 20;
    static constexpr float FONT_BUTTON_WIDTH = 70;
    static constexpr float FONT_BUTTON_ADAPTIVE_SIZE_RATIO = 1.3f;
    static constexpr const char16_t* FONT_PLUS_TEXT = u"+A";
    static constexpr const char16_t* FONT_MINUS_TEXT = u"-A";
    static constexpr int32_t BUTTON_PLUS = 1;
    static constexpr int32_t BUTTON_MINUS = 0;
    static constexpr const char16_t* BUTTON_PLUS_NAME = u"button plus";
    static constexpr const char16_t* BUTTON_MINUS_NAME = u"button minus";
    static constexpr const char16_t* CONTENT_SCOLL_PANE = u"scroll pane";
    static constexpr const char16_t* CONTENT_TABLE = u"content table";
    static constexpr const char16_t* MENU = u"menu";
    static constexpr const char16_t* SOURCE_FILE_EXTENSION = u".json";
    static constexpr const char16_t* MUSIC_EXTENSION = u".mp3";
    static constexpr float MUSIC_FADE_OUT_SHORT_DURATION = 0.5f;
    static constexpr float MUSIC_FADE_OUT_DURATION = 1.0f;
    static constexpr const char16_t* ENCYCLOPEDIA_SPEECH = u"mfx/encyclopedia.mp3";
    static constexpr const char16_t* EVENT_PAGE_SHOWED = u"page showed: ";
    static constexpr const char16_t* MENU_STATE_SCROLL_POSITION_Y = u"menuScrollPositionY";
    static constexpr const char16_t* CONTENT_STATE_SCROLL_POSITION_Y = u"contentScrollPositionY";
    static constexpr const char16_t* MENU_SELECTED_ITEM = u"menuSelectedItem";
    static constexpr int32_t DEFAULT_SELECTED_MENU_ITEM = 0;

    EncyclopediaScreen();
    // Assets from another storage (tests read the unpacked sample pack from the bundle).
    explicit EncyclopediaScreen(const loader::AssetsStorageType& storageType);
    ~EncyclopediaScreen() override;

    bool hasSoftBackButton() override { return true; }

    // The fonts the pages use now (class-wide).
    static const EncyclopediaFont& getActualRegularFont() { return *ActualEncyclopediaFonts::regular; }
    static const EncyclopediaFont& getActualBoldFont() { return *ActualEncyclopediaFonts::bold; }
    static const EncyclopediaFont& getHeaderActualFont() { return *ActualEncyclopediaFonts::header; }
    static void decreaseFontSize();
    static void increaseFontSize();
    void updateContentSize();

    // Recordings of the headers.
    ruv::backend::Music* getPlayedMusic() const { return playedMusic.get(); }
    void playMusic(const ruv::String& resource, content::PlaybackStateButton* button) override;
    void togglePlaying() override;
    void disposeMusic();
    // Bus handler (dispatcher thread): a mute stops the recording on the main thread.
    void handleMuteSound(ruv::Ref<shell::VelmoriaSettings::SoundMuteEvent> event);

    // ContentHost
    ruv::String getContentText(const ruv::String& key) override { return getText(key); }
    ruv::Ref<ruv::g2d::TextureRegion> getContentRegion(const ruv::String& name) override;
    ruv::Ref<ruv::g2d::NinePatch> getContentPatch(const ruv::String& name) override { return getScreenPatch(name); }
    bool isSoundMuted() override;
    void showSoundMutedDialog(std::function<void()> yes, std::function<void()> no) override;
    bool isShowBoundingBoxes() override;

    // What tests and scenario runs look at.
    MenuWidget* getMenu() const { return menu.get(); }
    ruv::ui::ScrollPane* getContentScrollPane() const;
    ruv::ui::ScrollPane* getMenuScrollPane() const;
    ruv::ui::Table* getContentTable() const { return content.get(); }
    ruv::scene2d::Actor* getFontButton(bool plus) const;
    // Presses a font button as its listener does.
    void pressFontButton(bool plus);

    void onMenuItemClicked(const menu::MenuItem& item);

protected:
    ruv::String prepareIntroMusicPath() override { return ENCYCLOPEDIA_SPEECH; }
    ruv::Ref<ruv::scene2d::viewport::Viewport> createViewport() override;
    void screenLoaded(const State& state) override;
    void screenPaused(State& state) override;
    void screenResized(int32_t width, int32_t height) override;
    void screenDisposed() override;
    void setScrollableLayoutFocus() override;
    // The recording of a header's resource ("sfx/" + name + ".mp3"); the screen's cached
    // music by default.
    virtual ruv::Ref<ruv::backend::Music> openRecording(const ruv::String& path);

private:
    class RecordingEnded;
    void prepareContentLayout();
    void prepareRightMenu();
    void prepareButtons();
    void showPage(const ruv::String& page);
    void updateMenuScrollPosition(int32_t position);
    void resetMusicButtonState();
    // A fade that may outlive the screen: stepped only while the screen lives.
    void fadeOut(const ruv::Ref<ruv::backend::Music>& music, float seconds);

    ruv::Ref<ruv::ui::Table> container, contentStack, content, rightPanelStack, rightPanel;
    ruv::Ref<ruv::ui::ScrollPane> contentScrollPane, menuScrollPane;
    ruv::Ref<MenuWidget> menu;
    ruv::Ref<ruv::ui::WidgetGroup> buttonsPanel;
    ruv::Ref<ruv::scene2d::Actor> plusButton, minusButton;
    float rightPanePosition = 0;
    ruv::Ref<ruv::backend::Music> playedMusic;
    ruv::Ref<content::PlaybackStateButton> musicButton;
    std::map<ruv::String, ruv::Ref<ruv::backend::Music>> recordings;
    // Read by fades and posted work after the screen went.
    std::shared_ptr<std::atomic<bool>> alive = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace velmoria::screens::encyclopedia
