#pragma once
// The short story before a new profile: the balcony where a newspaper flies in, the
// newspaper unfolded with two fingers (or by itself after 5 s), its articles (the
// detective article leads on, by itself after another 5 s), the street scrolled to the
// office door, three knocks and the detective's four speech bubbles; then the form.
// Both story timers are engine timer tasks cancelled with the screen and checked again
// when they run; the street starts once, whichever of the article's dialog and bubble
// asks first.

#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "engine/data/Timer.h"
#include "engine/math/Rectangle.h"
#include "engine/utils/lang/Enum.h"

#include <optional>

namespace ruv::ui {
class Image;
class Stack;
}
namespace velmoria::ui {
class ScrollPaneWithBorders;
class VelmoriaComponentDialog;
}

namespace velmoria::menu::createuser {

class PanoramaScreen : public framework::AbstractVelmoriaScreen {
public:
    // The opened newspaper; each language has its own ("<name>_cs", ...), since the
    // article columns lie elsewhere in each. The plain name serves a language without one.
    static constexpr const char* OPENED_NEWSPAPER = "gfx/newspaper/opened";
    class Article : public ruv::Enum<Article> {
    public:
        static const Article BEARD_ARTICLE, BALOON_ARTICLE, MOTOBIKE_ARTICLE, SWIMSUIT_ARTICLE, DETECTIVE_ARTICLE;
        const int32_t index;
        const ruv::String musicPath;
        // "gfx/newspaper/detail0" + index + 1 and "newuseranim_topic_" + index + 1.
        ruv::String picture() const;
        ruv::String textKey() const;

    private:
        Article(const char16_t* name, int32_t index, const char16_t* music)
            : Enum(name), index(index), musicPath(music) {}
    };

    // Where each article lies on the opened newspaper, per language (stage units).
    class ArticleImage : public ruv::Enum<ArticleImage> {
    public:
        struct Rect {
            float width, height, x, y;
        };
        static const ArticleImage ARTICLE1, ARTICLE2, ARTICLE3, ARTICLE4, ARTICLE5;
        const int32_t id;
        const Article* const articleDialog;
        // The SK rectangle for sk, the DE one for de, the CZ one for any other language.
        const Rect& rectFor(const ruv::String& language) const;

    private:
        ArticleImage(const char16_t* name, int32_t id, const Article* article, Rect cz, Rect sk, Rect de)
            : Enum(name), id(id), articleDialog(article), cz(cz), sk(sk), de(de) {}
        Rect cz, sk, de;
    };

    static constexpr float AMBIENT_SOUND_VOLUME = 0.5f;
    // The street scrolled this far: the swipe hint stops coming back.
    static constexpr float HINT_FINGER_HIDE_PERCENT = 0.7f;
    static constexpr int32_t NUMBER_OF_NEWSPAPER_OPEN_FRAMES = 5;
    static constexpr float TIMER_OPEN_NEWSPAPER = 5.0f, TIMER_OPEN_ARTICLE = 5.0f;
    static constexpr float POINTER_Y_RELATIVE_POSITION = 0.4f;
    static constexpr int32_t NUMBER_OF_OFFICE_KNOCKS = 3;
    static constexpr int32_t NUMBER_OF_OFFICE_DIALOGS = 4;
    // The side pads of the bubbles' texts: the newspaper's speech, and the office's,
    // whose right pad keeps the text off the bubble's shadow.
    static constexpr float SPEECH_TEXT_PADDING = 4;
    static constexpr float OFFICE_DIALOG_TEXT_PADDING_LEFT = 4, OFFICE_DIALOG_TEXT_PADDING_RIGHT = 24;
    static constexpr const char16_t* SCENARIO_STEP_NEWSPAPERS_SCENE_VISIBLE = u"newspapers screen visible";
    static constexpr const char16_t* SCENARIO_STEP_STREET_SCENE_VISIBLE = u"street screen visible";
    static constexpr const char16_t* DETECTIVES_DIALOG_READY = u"detective's dialog ready";
    static constexpr const char16_t* NEWSPAPERS = u"newspapers";
    static constexpr const char16_t* NEWSPAPERS_CONTINUE_DIALOG = u"newspapers continue dialog";
    static constexpr const char16_t* STREET_DOOR = u"detective office's door";
    static constexpr const char16_t* DETECTIVES_DIALOG = u"detective's dialog";

    // The frame a spread of d shows on a stage w wide: 1 to 5, or 0 when it opens the
    // newspaper (d above 0.125 w).
    static int32_t frameForSpread(float d, float w);

    PanoramaScreen();
    ~PanoramaScreen() override;

    bool canBePaused() override { return false; }
    void prepareScreenSoundAssetNames(std::vector<ruv::String>& names) override;
    void screenLoaded(const State& state) override;
    void screenVisible(const State& state) override;
    void screenResized(int32_t width, int32_t height) override;
    void screenAct(float delta) override;
    void backButtonPressed() override;
    void screenDisposed() override;

    // ---- the story's steps (main thread) ----
    // A click on the balcony at a stage point; inside the newspaper area it catches it.
    void balconyClicked(float x, float y);
    void prepareOpenAction();
    // The spread listener's view of the two fingers (stage x).
    void spreadDown(int32_t pointer, float x);
    void spreadDragged(int32_t pointer, float x);
    void spreadUp(int32_t pointer);
    void hideHintsAndOpenNewspaper();
    void articleTapped(const Article& article);
    virtual void showNewsDetailDialog(const Article& article);
    // The picture dialog's and the speech bubble's touch listeners.
    void detailDialogTouched(const Article& article);
    void bubbleTouched(bool continueOnTouch, bool inside);
    void moveToStreet();
    void knock(float x, float y);
    virtual void showDialog(int32_t n);
    // An office bubble touched: false (and it stays) unless it is the current one.
    bool officeBubbleTouched(int32_t n);
    void playMusic(const ruv::String& path);
    void stopMusic();

    // ---- state for tests ----
    bool isNewspaperCaught() const { return caught; }
    bool isNewspapersOpened() const { return newspapersOpened; }
    int32_t getVisibleFrame() const;
    int32_t getStreetStarts() const { return streetStarts; }
    int32_t getKnocks() const { return knocks; }
    int32_t getDialogTouchIndex() const { return dialogTouchIndex; }
    bool isOfficeShown() const { return officeShown; }
    ruv::scene2d::Group* getPanel() const { return panel.get(); }
    ui::ScrollPaneWithBorders* getStreetScrollPane() const { return scrollpane.get(); }
    ruv::ui::Image* getHintFinger() const { return hintFinger.get(); }
    // An event of the street's scroll pane: the swipe hint's check.
    void streetScrollEvent();
    void handleHintFinger();
    bool isOpenNewspaperTimerPending() const { return openNewspaperTimer && openNewspaperTimer->isScheduled(); }
    bool isOpenArticleTimerPending() const { return openVelmoriaArticleTimer && openVelmoriaArticleTimer->isScheduled(); }
    ruv::backend::Music* getPlayingMusic() const { return playingMusic.get(); }

protected:
    // Where pictures, texts and music come from (tests give their own).
    virtual ruv::Ref<ruv::g2d::TextureRegion> storyPicture(const ruv::String& name);
    virtual ruv::String storyText(const ruv::String& key);
    virtual ruv::Ref<ruv::backend::Music> storyMusic(const ruv::String& path);
    virtual void playSound(const ruv::String& path);
    virtual void stopSound(const ruv::String& path);
    virtual void showTextDialog(const ruv::String& text, bool marker, bool continueOnTouch);

    void prepareBalcony();
    void afterSpinner();
    void prepareFingersSweepActions();
    void prepareOpenedNewspaper();
    ruv::Ref<ruv::scene2d::Group> prepareSwipeStreet();
    void prepareStreetGroup(ruv::scene2d::Group& street);
    void prepareSwipeStreetFingerHint(ruv::scene2d::Group& street);
    void scrollToOfficeDoorOnDesktop();
    void prepareOffice();
    void cancelTimers();
    ruv::Ref<ruv::data::Timer::Task> schedule(float seconds, void (PanoramaScreen::*step)());
    void openDetectiveArticle();

    ruv::Ref<ruv::backend::Music> ambient, playingMusic;
    ruv::Ref<ruv::ui::Stack> newspaperStages;
    std::vector<ruv::Ref<ruv::ui::Image>> frames;
    ruv::Ref<ruv::ui::Image> balcony, blurred, pointer, leftFinger, rightFinger, hint;
    bool caught = false;
    bool newspapersOpened = false;
    bool unfoldingSound = false;
    bool officeShown = false;
    ruv::Ref<ruv::data::Timer::Task> openNewspaperTimer, openVelmoriaArticleTimer;
    ruv::Ref<ui::VelmoriaComponentDialog> newsDetailDialog, newsSpeechDialog, detectivesDialog;
    ruv::math::Rectangle newspaperArea;
    // The spread: x of pointers 0 and 1 and where they started.
    float x1 = 0, x1start = 0, x2 = 0, x2start = 0;
    bool dragging = false;
    // Street and office.
    ruv::Ref<ruv::scene2d::Group> panel, doorGroup;
    ruv::Ref<ui::ScrollPaneWithBorders> scrollpane;
    ruv::Ref<ruv::ui::Image> hintFinger;
    ruv::Ref<ruv::scene2d::Action> lastHintFingerAction;
    std::optional<float> lastScroll;
    ruv::math::Rectangle streetCullingArea;
    int32_t streetStarts = 0;
    int32_t knocks = 0;
    int32_t dialogTouchIndex = 0;
    bool disposedStory = false;
};

}  // namespace velmoria::menu::createuser
