/*
 * Shows the encyclopedia as two columns: the page on the left, the menu and font buttons on the
 * right. Choosing a menu item reads the page's JSON file, has it parsed into blocks and lets each
 * block add itself to the content table. Loading must build both columns before it selects the
 * saved page, and restores the saved scroll positions after that. One recording and one button are
 * current at a time, and a page switch stops them. Work that runs later, on the timer or from the
 * bus thread, checks a shared flag that is cleared when the screen is disposed.
 */
#include "app/screens/screen/encyclopedia/EncyclopediaScreen.h"

#include "app/framework/screen/ScreenServices.h"
#include "app/screens/RunOnClick.h"
#include "app/screens/screen/encyclopedia/EncyclopediaModule.h"
#include "app/screens/screen/encyclopedia/content/ContentParser.h"
#include "app/screens/screen/encyclopedia/menu/MenuWidget.h"
#include "app/shell/FaultSwitch.h"
#include "app/shell/Log.h"
#include "app/shell/Utility.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/ui/MusicUtil.h"
#include "app/ui/scroll/ScrollPaneWithBars.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/scene2d/utils/TextureRegionDrawable.h"
#include "engine/scene2d/viewport/ExtendViewport.h"
#include "engine/ui/Cell.h"
#include "engine/ui/Table.h"
#include "engine/ui/WidgetGroup.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/reflect/Define.h"

#include <cmath>
#include <mutex>

namespace velmoria::screens::encyclopedia {

using content::ContentParser;
using menu::MenuItem;
using ruv::Ref;
using ruv::String;

namespace {

// A pane that keeps the size the screen gives it as its preferred size.
class ResizableScrollPaneWithBars : public ui::ScrollPaneWithBars {
public:
    using ScrollPaneWithBars::ScrollPaneWithBars;
    // A table cell takes its size from the preferred size. Without these two overrides it would
    // follow the pane's content, and the sizes set while building and resizing would be lost at
    // the next layout.
    float getPrefWidth() override { return getWidth(); }
    float getPrefHeight() override { return getHeight(); }
};

// The same for the group of font buttons: they stand at fixed bounds, so the cell's size has to
// come from the size set on the group.
class ResizableWidgetGroup : public ruv::ui::WidgetGroup {
public:
    float getPrefWidth() override { return getWidth(); }
    float getPrefHeight() override { return getHeight(); }
};

// A saved scroll position: a number from 0 (top) to 1 (bottom); anything else is the
// nearest end, text that is no number the top.
float scrollPercent(const String& text) {
    auto value = ruv::num::tryParseFloat(text.view());
    // NaN is tested apart, because it compares false with both ends and clamp would return it
    // unchanged.
    if (!value || std::isnan(*value)) return 0.0f;
    return std::clamp(*value, 0.0f, 1.0f);
}

// A saved page index; outside the twelve pages (or no number) the first page.
int32_t pageIndex(const String& text) {
    // Parsed as 64 bits and checked before narrowing, so a huge number cannot wrap into a valid
    // index. With twelve pages "11" is kept and "12" gives the default.
    auto value = ruv::num::tryParseLong(text.view());
    const auto count = static_cast<int64_t>(MenuItem::values().size());
    if (!value || *value < 0 || *value >= count) return EncyclopediaScreen::DEFAULT_SELECTED_MENU_ITEM;
    return static_cast<int32_t>(*value);
}

const char16_t* const TAG = u"EncyclopediaScreen";

}  // namespace

// The end of a recording sets its button back to play (the engine tells on the main thread).
class EncyclopediaScreen::RecordingEnded : public ruv::backend::Music::OnCompletionListener {
public:
    // Held weakly: the screen keeps its recordings and a recording keeps its listener, so a strong
    // reference back would close a circle and keep the screen alive.
    explicit RecordingEnded(EncyclopediaScreen* screen) : screen_(screen) {}
    void onCompletion(ruv::backend::Music*) override {
        if (Ref<EncyclopediaScreen> screen = screen_.lock()) screen->resetMusicButtonState();
    }

private:
    ruv::WeakRef<EncyclopediaScreen> screen_;
};

EncyclopediaScreen::EncyclopediaScreen() = default;
EncyclopediaScreen::EncyclopediaScreen(const loader::AssetsStorageType& storageType)
    : AbstractVelmoriaScreen(true, storageType) {}
// Covers a screen destroyed without being disposed. The flag itself is shared and outlives the
// screen for those who still hold it.
EncyclopediaScreen::~EncyclopediaScreen() { alive->store(false); }

// An extending viewport can grow beyond the given size to fill the window, so the layout measures
// with the viewport's size and not with these settings.
Ref<ruv::scene2d::viewport::Viewport> EncyclopediaScreen::createViewport() {
    return ruv::make<ruv::scene2d::viewport::ExtendViewport>(shell::VelmoriaSettings::getWorldSize(),
                                                            shell::VelmoriaSettings::getMinWorldHeight());
}

ruv::ui::ScrollPane* EncyclopediaScreen::getContentScrollPane() const { return contentScrollPane.get(); }
ruv::ui::ScrollPane* EncyclopediaScreen::getMenuScrollPane() const { return menuScrollPane.get(); }
ruv::scene2d::Actor* EncyclopediaScreen::getFontButton(bool plus) const {
    return plus ? plusButton.get() : minusButton.get();
}

Ref<ruv::g2d::TextureRegion> EncyclopediaScreen::getContentRegion(const String& name) {
    return getScreenTextureRegion(name);
}

// Without settings the sound counts as not muted.
bool EncyclopediaScreen::isSoundMuted() {
    Ref<shell::VelmoriaSettings> settings = shell::VelmoriaSettings::getInstance();
    return settings && settings->isSoundMuted();
}

bool EncyclopediaScreen::isShowBoundingBoxes() {
    Ref<shell::VelmoriaSettings> settings = shell::VelmoriaSettings::getInstance();
    return settings && settings->isShowBoundingBoxes();
}

// Needs a current ScreenServices. The answer comes later through the two functions, which are
// moved into the dialog's callbacks.
void EncyclopediaScreen::showSoundMutedDialog(std::function<void()> yes, std::function<void()> no) {
    auto& services = *framework::ScreenServices::current();
    services.showQuestion(
        services.applicationText(u"sound_muted_question"),
        [yes = std::move(yes)] {
            // The call toggles, so the mute state is read again when the answer comes: if the
            // sound came back meanwhile, toggling would mute it. The sound is switched on before
            // the continuation runs, so that may start playing at once.
            if (Ref<shell::VelmoriaSettings> settings = shell::VelmoriaSettings::getInstance()) {
                if (settings->isSoundMuted()) settings->toggleSoundMute();
            }
            yes();
        },
        std::move(no));
}

// ---- building -----------------------------------------------------------------------------

void EncyclopediaScreen::prepareContentLayout() {
    // Three layers: the table of blocks, the pane that scrolls it vertically only, and an outer
    // table. The top padding belongs to the outer table's cell, so it stays in place while the
    // page scrolls.
    const float vw = getViewportWidth(), vh = getViewportHeight();
    contentStack = ruv::make<ruv::ui::Table>();
    contentStack->setDebug(isShowBoundingBoxes());
    contentStack->setSize(vw * CONTENT_RELATIVE_WIDTH, vh);
    content = ruv::make<ruv::ui::Table>();
    content->padLeft(CONTENT_PAD_LEFT);
    content->align(2);
    content->setName(CONTENT_TABLE);
    contentScrollPane = ruv::make<ResizableScrollPaneWithBars>(content, false, true);
    contentScrollPane->setScrollingDisabled(true, false);
    contentScrollPane->setSize(vw * CONTENT_RELATIVE_WIDTH, vh);
    contentScrollPane->setName(CONTENT_SCOLL_PANE);
    contentStack->add(contentScrollPane).padTop(CONTENT_PAD_TOP);
    container->add(contentStack);
}

void EncyclopediaScreen::prepareRightMenu() {
    // The menu takes the share of the width that the content leaves. Its pane and the button group
    // split the height the same way, so the two together fill the column.
    const float w = getSceneWidth() * (1 - CONTENT_RELATIVE_WIDTH);
    const float vh = getViewportHeight();
    // The callback is the one way from the menu to a page, so the content table must be built
    // before anything is selected.
    menu = ruv::make<MenuWidget>(*this, w, String(u"gfx/bookmark"), [this](const MenuItem& item) { onMenuItemClicked(item); });
    menuScrollPane = ruv::make<ResizableScrollPaneWithBars>(menu, false, true);
    menuScrollPane->setScrollingDisabled(true, false);
    menuScrollPane->setSize(w, vh * MENU_RELATIVE_HEIGHT);
    // The left edge of the menu column; the mouse-focus listener compares the pointer with it.
    rightPanePosition = getViewportWidth() - w;
    buttonsPanel = ruv::make<ResizableWidgetGroup>();
    buttonsPanel->setSize(w, vh * (1 - MENU_RELATIVE_HEIGHT));
    rightPanel = ruv::make<ruv::ui::Table>();
    rightPanel->setSize(w, vh);
    rightPanel->add(menuScrollPane);
    rightPanel->row();
    rightPanel->add(buttonsPanel);
    rightPanelStack = ruv::make<ruv::ui::Table>();
    rightPanelStack->add(rightPanel).padTop(CONTENT_PAD_TOP);
    container->add(rightPanelStack);
    menu->setName(MENU);
    menu->updateSize(w);
}

// Builds one square button and puts it in the button group. The flag is captured by value, so both
// buttons share this code and differ in direction, text, name and position.
void EncyclopediaScreen::prepareButtons() {
    auto make = [this](const char16_t* text, float x, bool plus, const char16_t* name) {
        auto button = ruv::make<ui::StandardVelmoriaButton>(String(text), ui::StandardVelmoriaButton::VelmoriaButtonType::BLUE);
        button->setButtonBounds(x, RIGHT_BUTTONS_PAD_BOTTOM, FONT_BUTTON_WIDTH, FONT_BUTTON_WIDTH);
        button->adaptiveSizeRatio(FONT_BUTTON_ADAPTIVE_SIZE_RATIO);
        button->setInputListener(ruv::make<RunOnClick>([this, plus] { pressFontButton(plus); }));
        button->setName(name);
        buttonsPanel->addActor(button);
        return button;
    };
    // With the named fault switched on, the plus button moves 3000 units to the right, out of
    // view.
    plusButton = make(FONT_PLUS_TEXT, BUTTONS_MARGIN_LEFT + (shell::faultSwitched("control off the screen") ? 3000.f : 0.f), true,
                      BUTTON_PLUS_NAME);
    // Starts one button width and one gap after the regular place of the plus button.
    minusButton = make(FONT_MINUS_TEXT, BUTTONS_MARGIN_LEFT + FONT_BUTTON_WIDTH + BUTTONS_GAP, false, BUTTON_MINUS_NAME);
}

void EncyclopediaScreen::screenLoaded(const State& state) {
    // The order below matters: the container gets the content first and the menu second, which
    // puts them left and right, and the buttons need the group that the menu step creates.
    container = ruv::make<ruv::ui::Table>();
    container->setDebug(isShowBoundingBoxes());
    container->setBackground(ruv::make<ruv::scene2d::utils::TextureRegionDrawable>(
        getColorTextureRegion(shell::VelmoriaSettings::getDefaultBackgroundColor())));
    getStage()->addActor(container);
    container->setFillParent(true);
    prepareContentLayout();
    prepareRightMenu();

    auto selected = state.find(MENU_SELECTED_ITEM);
    const int32_t page = selected == state.end() ? DEFAULT_SELECTED_MENU_ITEM : pageIndex(selected->second);
    if (selected != state.end() && page != pageIndex(u"0") && selected->second != ruv::num::toString(page))
        shell::Log::info(String(TAG), u"Saved page is no page index: " + selected->second);
    // Selecting runs onMenuItemClicked, which fills the content table and moves both panes, so
    // both must exist by now.
    menu->selectItem(page);
    prepareButtons();

    // After the page switch: a saved position wins over the one the switch sets. The
    // column is laid out first, so the percent is taken of the final height.
    container->validate();
    menu->validate();
    for (auto [key, pane] : {std::pair{MENU_STATE_SCROLL_POSITION_Y, menuScrollPane.get()},
                             std::pair{CONTENT_STATE_SCROLL_POSITION_Y, contentScrollPane.get()}}) {
        auto it = state.find(key);
        if (it == state.end()) continue;
        // A percent becomes a position by way of the pane's largest scroll, which only a layout
        // makes current: 0.5 of a largest scroll of 800 is 400.
        pane->layout();
        pane->setScrollPercentY(scrollPercent(it->second));
        // Puts the shown position on the target at once, so the restored page does not glide there
        // from the top.
        pane->updateVisualScroll();
    }
    // The mouse-focus listener only where the settings say the platform is the desktop.
    if (Ref<shell::VelmoriaSettings> settings = shell::VelmoriaSettings::getInstance();
        settings && &settings->getPlatform() == &shell::VelmoriaSettings::Platform::DESKTOP) {
        // Gives the wheel to the column under the pointer. It holds the screen as a plain pointer,
        // since it hangs on the container that the screen builds and keeps.
        class MouseFocus : public ruv::scene2d::InputListener {
        public:
            explicit MouseFocus(EncyclopediaScreen* screen) : screen_(screen) {}
            // The container fills the stage, so x can be compared with the column edge directly.
            // Exactly on the edge the focus stays as it was.
            bool mouseMoved(ruv::scene2d::InputEvent&, float x, float) override {
                auto* stage = screen_->getStage();
                ruv::scene2d::Actor* target = nullptr;
                if (x > screen_->rightPanePosition) target = screen_->menuScrollPane.get();
                else if (x < screen_->rightPanePosition) target = screen_->contentScrollPane.get();
                // Set only when it changes, so that not every mouse move sends focus events.
                if (target && stage->getScrollFocus() != target) stage->setScrollFocus(target);
                // False leaves the event unhandled for the other listeners.
                return false;
            }

        private:
            EncyclopediaScreen* screen_;
        };
        container->addListener(ruv::make<MouseFocus>(this));
    }
    // Until the pointer moves, the wheel scrolls the page and not the menu.
    getStage()->setScrollFocus(contentScrollPane.get());
    contentStack->pack();
}

// The scroll step counts positions from 1, hence the addition. The old page's button may have left
// the table by the time the music is disposed, but musicButton still holds it, so it can be reset.
void EncyclopediaScreen::onMenuItemClicked(const MenuItem& item) {
    showPage(item.getResourcePageName());
    updateMenuScrollPosition(item.ordinal() + 1);
    disposeMusic();
}

// Replaces the shown page. The scroll goes back to the top first, so a new page does not open at
// the old one's offset.
void EncyclopediaScreen::showPage(const String& page) {
    if (content->hasChildren()) content->clearChildren();
    contentScrollPane->setScrollY(0);
    String text;
    bool readable = true;
    // A page that cannot be read is logged and replaced by the parser's notice, so the user sees a
    // message and the menu keeps working.
    try {
        text = getFile(page + SOURCE_FILE_EXTENSION)->readString();
    } catch (...) {
        readable = false;
        shell::Log::err(String(TAG), u"Cannot read encyclopedia page: " + page, std::current_exception());
    }
    const auto& blocks = readable ? ContentParser::parseEncyclopediaPageContent(text) : ContentParser::notice();
    // The left padding lies inside the column, so blocks get the column's width without it and do
    // not run past its right edge.
    const float width = getViewportWidth() * CONTENT_RELATIVE_WIDTH - CONTENT_PAD_LEFT;
    for (const auto& block : blocks) {
        block->addToCell(*content, *this, width);
        content->row();
    }
    // Sent once the blocks are in the table, and for the notice too, so the event tells that the
    // switch is done and not that the file was readable.
    triggerScenarioStepEvent(EVENT_PAGE_SHOWED + page);
}

// Moves the menu to its top, middle or end by the third in which the item lies. With twelve items
// a third is 4: positions 1 to 3 give 0, 4 to 7 give 0.5 and 8 to 12 give 1.
void EncyclopediaScreen::updateMenuScrollPosition(int32_t position) {
    const int32_t third = static_cast<int32_t>(MenuItem::values().size()) / 3;
    // The percent is applied to the pane's current scroll range, so the range is brought up to
    // date first.
    menuScrollPane->layout();
    menuScrollPane->setScrollPercentY(position < third ? 0.0f : position < 2 * third ? 0.5f : 1.0f);
}

// ---- fonts --------------------------------------------------------------------------------

void EncyclopediaScreen::increaseFontSize() {
    // The three families move together, each staying at its own largest size: from the defaults
    // REGULAR_20 becomes REGULAR_26 and the header BOLD_26 becomes BOLD_30, and a further press
    // changes nothing. The values are static, so a screen opened later starts with them.
    ActualEncyclopediaFonts::regular = &ActualEncyclopediaFonts::regular->getLarger();
    ActualEncyclopediaFonts::bold = &ActualEncyclopediaFonts::bold->getLarger();
    ActualEncyclopediaFonts::header = &ActualEncyclopediaFonts::header->getLarger();
}

// The mirror of increaseFontSize. Both must step the same three families, or the sizes would drift
// apart.
void EncyclopediaScreen::decreaseFontSize() {
    ActualEncyclopediaFonts::regular = &ActualEncyclopediaFonts::regular->getSmaller();
    ActualEncyclopediaFonts::bold = &ActualEncyclopediaFonts::bold->getSmaller();
    ActualEncyclopediaFonts::header = &ActualEncyclopediaFonts::header->getSmaller();
}

// The shared fonts change first, because the blocks pick up their new size from them during the
// refresh.
void EncyclopediaScreen::pressFontButton(bool plus) {
    if (plus) increaseFontSize();
    else decreaseFontSize();
    updateContentSize();
}

// Refreshes the blocks in the parser's list in place, without reading the page again, so the
// scroll position is not reset as in showPage. Packing then fits the table to the new text
// heights.
void EncyclopediaScreen::updateContentSize() {
    for (const auto& block : ContentParser::getContentList()) block->refreshContent(*this);
    if (content) content->pack();
}

// ---- recordings ---------------------------------------------------------------------------

Ref<ruv::backend::Music> EncyclopediaScreen::openRecording(const String& path) { return getMusic(path); }

// Starts or resumes the recording of the pressed button. Failures are logged and set the button
// back, so it does not show a recording as playing when none is.
void EncyclopediaScreen::playMusic(const String& resource, content::PlaybackStateButton* button) {
    // Another button was pressed: its recording is released and that button reset before the new
    // one becomes current. The same button pressed again skips this, so a paused recording is
    // kept.
    if (musicButton && musicButton.get() != button) {
        disposeMusic();
        resetMusicButtonState();
    }
    // Stored before the checks below, because resetMusicButtonState acts on this field and must
    // reach the button just pressed when the recording is refused or fails to open.
    musicButton = Ref<content::PlaybackStateButton>(button);
    // The parser lets only plain names through; checked again, since this names a file.
    if (!content::isSafeResourceName(resource)) {
        shell::Log::err(String(TAG), u"Refused recording name: " + resource);
        resetMusicButtonState();
        return;
    }
    const String path = u"sfx/" + resource + MUSIC_EXTENSION;
    Ref<ruv::backend::Music> music;
    // A paused recording is still here, so playing it goes on from where it stopped. One that was
    // disposed has been taken out and is opened anew.
    auto cached = recordings.find(path);
    if (cached != recordings.end()) music = cached->second;
    else {
        try {
            music = openRecording(path);
        } catch (...) {
            shell::Log::err(String(TAG), u"Cannot open recording: " + path, std::current_exception());
        }
        // An exception and a null result end the same way. Nothing is cached then, so the next
        // press tries to open the file again.
        if (!music) {
            resetMusicButtonState();
            return;
        }
        recordings[path] = music;
    }
    // Set before playing, so that even a very short recording finds its listener when it ends.
    music->setOnCompletionListener(ruv::make<RecordingEnded>(this));
    music->play();
    if (music->isPlaying()) shell::Log::debug(String(TAG), String(u"Playing"));
    playedMusic = music;
}

// Only pauses. The recording stays current and cached, and playMusic resumes it.
void EncyclopediaScreen::togglePlaying() {
    if (playedMusic) playedMusic->pause();
}

void EncyclopediaScreen::resetMusicButtonState() {
    if (musicButton) musicButton->setChecked(false);
}

// Hands the fade a wrapper instead of the music itself. The wrapper keeps the object in memory,
// while the flag decides whether a call still reaches it.
void EncyclopediaScreen::fadeOut(const Ref<ruv::backend::Music>& music, float seconds) {
    // The fade runs on the timer and may outlive the screen: once the screen has gone it
    // touches nothing (the screen released its music itself).
    class Bound : public ruv::backend::Music {
    public:
        Bound(Ref<ruv::backend::Music> music, std::shared_ptr<std::atomic<bool>> alive)
            : music_(std::move(music)), alive_(std::move(alive)) {}
        // Asked again at each call, since the screen can go between two steps of the fade.
        // Afterwards actions do nothing, and the queries answer false or 0, as for music that is
        // not playing.
        bool on() const { return alive_->load(); }
        void play() override { if (on()) music_->play(); }
        void pause() override { if (on()) music_->pause(); }
        void stop() override { if (on()) music_->stop(); }
        bool isPlaying() override { return on() && music_->isPlaying(); }
        void setLooping(bool l) override { if (on()) music_->setLooping(l); }
        bool isLooping() override { return on() && music_->isLooping(); }
        void setVolume(float v) override { if (on()) music_->setVolume(v); }
        float getVolume() override { return on() ? music_->getVolume() : 0.0f; }
        void setPan(float p, float v) override { if (on()) music_->setPan(p, v); }
        void setPosition(float p) override { if (on()) music_->setPosition(p); }
        float getPosition() override { return on() ? music_->getPosition() : 0.0f; }
        void dispose() override { if (on()) music_->dispose(); }
        void setOnCompletionListener(const Ref<OnCompletionListener>& l) override { if (on()) music_->setOnCompletionListener(l); }

    private:
        Ref<ruv::backend::Music> music_;
        std::shared_ptr<std::atomic<bool>> alive_;
    };
    ui::MusicUtil::fadeOut(ruv::make<Bound>(music, alive), seconds);
}

// Silences whatever the screen plays: the introduction fades over the longer time, the current
// recording over the shorter one. Called for each page switch, for another recording and when the
// sound is muted.
void EncyclopediaScreen::disposeMusic() {
    if (Ref<VelmoriaMusic> intro = getIntroMusic(); intro && intro->isPlaying()) fadeOut(intro, MUSIC_FADE_OUT_DURATION);
    if (playedMusic) {
        // Disposed (at once or after the fade): a later press opens the file again.
        for (auto it = recordings.begin(); it != recordings.end();)
            it = it->second == playedMusic ? recordings.erase(it) : std::next(it);
        // A paused or finished recording has nothing to fade and is released at once.
        if (playedMusic->isPlaying()) fadeOut(playedMusic, MUSIC_FADE_OUT_SHORT_DURATION);
        else playedMusic->dispose();
    }
    resetMusicButtonState();
    // From here on only the fade, if one runs, still works with this recording; the screen is free
    // to take the next one.
    playedMusic = nullptr;
}

// Reacts only to muting; a null event or one that switches the sound on leaves the recording as it
// is.
void EncyclopediaScreen::handleMuteSound(Ref<shell::VelmoriaSettings::SoundMuteEvent> event) {
    if (!event || !event->isSoundMuted()) return;
    // The bus thread hands the stop to the main thread; a screen gone by then is left alone.
    ruv::WeakRef<EncyclopediaScreen> weak(this);
    // Copied so that the posted task can read the flag when the screen no longer exists. The flag
    // also covers a screen that is disposed but still referenced, which the weak reference alone
    // would let through.
    auto alive_ = alive;
    if (!ruv::backend::Ruv::app) return;
    ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([weak, alive_] {
        if (!alive_->load()) return;
        if (Ref<EncyclopediaScreen> screen = weak.lock()) {
            screen->disposeMusic();
            screen->resetMusicButtonState();
        }
    }));
}

// ---- lifecycle ----------------------------------------------------------------------------

void EncyclopediaScreen::screenPaused(State& state) {
    // No pane means the screen was never laid out, so the state given is left as it was.
    if (!menuScrollPane) return;
    // Saved as a share of the scroll range and not in units, so the position still fits when
    // another font or window size changes the page's height. screenLoaded reads these three keys
    // back.
    state[MENU_STATE_SCROLL_POSITION_Y] = ruv::num::toString(menuScrollPane->getScrollPercentY());
    state[CONTENT_STATE_SCROLL_POSITION_Y] = ruv::num::toString(contentScrollPane->getScrollPercentY());
    state[MENU_SELECTED_ITEM] = ruv::num::toString(menu->getSelectedItemIndex());
    shell::Log::debug(String(TAG), String(u"SCREEN ----- SAVING -------"));
    for (const auto& [key, value] : state) shell::Log::debug(String(TAG), key + u": " + value);
    shell::Log::info(String(TAG), u"CONTENT: " + ruv::num::toString(content->getY()) + u" VELMORIA DIF: " +
                                      ruv::num::toString(getSceneInnerHeight() - content->getHeight()));
    shell::Log::debug(String(TAG), u"content.size: " + ruv::num::toString(contentScrollPane->getMaxY()));
}

void EncyclopediaScreen::screenResized(int32_t, int32_t) {
    // A resize may come before the screen is loaded, when there is nothing to size yet.
    if (!contentStack) return;
    const float vw = getViewportWidth(), vh = getViewportHeight();
    // The same shares as when the columns were built. For the panes and the button group the new
    // size is also their preferred size, so the next layout keeps it.
    contentStack->setSize(vw * CONTENT_RELATIVE_WIDTH, vh);
    contentScrollPane->setSize(vw * CONTENT_RELATIVE_WIDTH, vh);
    rightPanelStack->setSize(vw * (1 - CONTENT_RELATIVE_WIDTH), vh);
    menuScrollPane->setSize(vw * (1 - CONTENT_RELATIVE_WIDTH), vh * MENU_RELATIVE_HEIGHT);
    buttonsPanel->setSize(vw * (1 - CONTENT_RELATIVE_WIDTH), vh * (1 - MENU_RELATIVE_HEIGHT));
    rightPanel->setSize(vw * (1 - CONTENT_RELATIVE_WIDTH), vh);
}

// The menu pane serves as the sign that loading has built both panes; the focus goes to the page,
// as after loading.
void EncyclopediaScreen::setScrollableLayoutFocus() {
    if (menuScrollPane) getStage()->setScrollFocus(contentScrollPane.get());
}

// The flag is cleared first, so that fades and posted stops still waiting touch nothing from here
// on. The current recording is then cut off without a fade, the references are dropped, and the
// base class finishes last.
void EncyclopediaScreen::screenDisposed() {
    alive->store(false);
    if (playedMusic) playedMusic->dispose();
    playedMusic = nullptr;
    recordings.clear();
    musicButton = nullptr;
    AbstractVelmoriaScreen::screenDisposed();
}

void registerEncyclopediaClasses() {
    // Runs once however often and from whichever thread it is called.
    static std::once_flag once;
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        // The base class has to be registered before it is named as the base of this one.
        framework::registerScreenClasses();
        // The handler mark on handleMuteSound lets the bus find it by reflection; no code in this
        // class calls it directly, so a rename must be made here as well.
        reflect::define<EncyclopediaScreen>(u"cz.pelnor.velmoria.screen.encyclopedia.EncyclopediaScreen")
            .base<framework::AbstractVelmoriaScreen>()
            .method(u"handleMuteSound", &EncyclopediaScreen::handleMuteSound, reflect::Modifier::Public,
                    {shell::bus::handler()});
        shell::Utility::registerScreen<EncyclopediaScreen>();
    });
}

}  // namespace velmoria::screens::encyclopedia
