/*
 * Plays the animated story that leads to the new-profile form: a balcony, a newspaper unfolded
 * with two fingers, its articles, a street to swipe along, a door to knock on and a series of
 * speech bubbles. Each scene is built by the step before it, set off by a touch, a timer or a
 * finished animation. Flags such as caught, newspapersOpened, streetStarts and officeShown keep a
 * step from running twice when several triggers arrive. Timers, animations and listeners hold the
 * screen weakly, and disposal cancels the timers and releases the music.
 */
#include "app/menu/screen/createuser/PanoramaScreen.h"

#include "app/framework/screen/ScreenServices.h"
#include "app/menu/screen/createuser/ProfileHooks.h"
#include "app/menu/screen/createuser/ScreenParts.h"
#include "app/menu/screen/createuser/form/FormScreen.h"
#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/ui/Point.h"
#include "app/ui/ScaleUtil.h"
#include "app/ui/dialog/BehaviourComponents.h"
#include "app/ui/dialog/ContentComponents.h"
#include "app/ui/dialog/SpeechDialogComponent.h"
#include "app/ui/dialog/VelmoriaComponentDialog.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "app/ui/scroll/ScrollPaneWithBorders.h"
#include "app/ui/widgets/ClickListenerWithSound.h"
#include "app/ui/widgets/VelmoriaImages.h"
#include "app/velmoria/Velmoria.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/backend_ios/core/Audio.h"
#include "engine/g2d/TextureRegion.h"
#include "engine/scene2d/Event.h"
#include "engine/scene2d/EventListener.h"
#include "engine/scene2d/InputListener.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/ui/Image.h"
#include "engine/ui/Stack.h"
#include "engine/ui/Table.h"
#include "engine/utils/lang/Numbers.h"

#include <cmath>

namespace velmoria::menu::createuser {

using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::WeakRef;
using ruv::g2d::TextureRegion;
using ruv::scene2d::Actor;
using ruv::scene2d::InputEvent;
using ruv::scene2d::Touchable;
using ruv::scene2d::actions::Actions;
using Art = PanoramaScreen::Article;
using AI = PanoramaScreen::ArticleImage;

// The index starts at 0, while the picture and text names built from it start at 1. Articles are
// told apart by address (see detailDialogTouched()), so code must pass these objects by reference
// or pointer and not copy them.
const Art Art::BEARD_ARTICLE{u"BEARD_ARTICLE", 0, u"mfx/newspaper/1.mp3"};
const Art Art::BALOON_ARTICLE{u"BALOON_ARTICLE", 1, u"mfx/newspaper/2.mp3"};
const Art Art::MOTOBIKE_ARTICLE{u"MOTOBIKE_ARTICLE", 2, u"mfx/newspaper/3.mp3"};
const Art Art::SWIMSUIT_ARTICLE{u"SWIMSUIT_ARTICLE", 3, u"mfx/newspaper/4.mp3"};
const Art Art::DETECTIVE_ARTICLE{u"DETECTIVE_ARTICLE", 4, u"mfx/newspaper/5.mp3"};

// Each row ties a picture on the opened page to its article and holds one rectangle per page
// language, from which rectFor() picks. The rectangles are used unscaled as bounds on the stage.
const AI AI::ARTICLE1{u"ARTICLE1", 1, &Art::BEARD_ARTICLE, {355, 210, 130, 240}, {355, 210, 140, 240}, {345, 220, 505, 235}};
const AI AI::ARTICLE2{u"ARTICLE2", 2, &Art::BALOON_ARTICLE, {320, 250, 525, 190}, {320, 250, 525, 190}, {221, 190, 265, 28}};
const AI AI::ARTICLE3{u"ARTICLE3", 3, &Art::MOTOBIKE_ARTICLE, {307, 130, 525, 35}, {307, 130, 535, 35}, {357, 185, 505, 25}};
const AI AI::ARTICLE4{u"ARTICLE4", 4, &Art::SWIMSUIT_ARTICLE, {223, 190, 255, 40}, {223, 190, 265, 40}, {349, 210, 130, 240}};
const AI AI::ARTICLE5{u"ARTICLE5", 5, &Art::DETECTIVE_ARTICLE, {115, 200, 130, 30}, {115, 200, 130, 30}, {117, 200, 130, 25}};

// Index 0 gives "detail01". The zero is part of the prefix, so the scheme holds for up to nine
// articles.
String Art::picture() const { return String(u"gfx/newspaper/detail0") + ruv::num::toString(index + 1); }

String Art::textKey() const { return String(u"newuseranim_topic_") + ruv::num::toString(index + 1); }

const AI::Rect& AI::rectFor(const String& panoramaLanguage) const {
    // Any language other than these two gets the cz rectangle.
    if (panoramaLanguage == u"sk") return sk;
    if (panoramaLanguage == u"de") return de;
    return cz;
}

// Turns the change d in the fingers' distance into a frame for a stage of width w; 0 means far
// enough to open. With w = 800 the limits are 100, 80, 60, 40 and 2, so a change of 50 gives frame
// 3 and a change of 1 leaves the paper on frame 1.
int32_t PanoramaScreen::frameForSpread(float d, float w) {
    if (d > 0.125f * w) return 0;
    if (d > 0.1f * w) return 5;
    if (d > 0.075f * w) return 4;
    if (d > 0.05f * w) return 3;
    if (d > 0.0025f * w) return 2;
    return 1;
}

namespace {

// Empty when no locale is set; prepareOpenedNewspaper() then takes the page without a language
// suffix.
String panoramaLanguage() {
    auto locale = shell::VelmoriaSettings::getInstance()->getLocale();
    return locale ? locale->getLanguage() : String();
}

template <class F>
Ref<ruv::scene2d::EventListener> panoramaClick(PanoramaScreen* screen, F f) {
    return weakClick(screen, std::move(f));
}

// Feeds both fingers' movements to the screen in stage coordinates, so that their distance is
// measured in one system whatever actor lies under them.
class SpreadListener : public ruv::scene2d::InputListener {
public:
    explicit SpreadListener(PanoramaScreen* screen) : screen(screen) {}
    bool touchDown(InputEvent& event, float, float, int32_t pointer, int32_t button) override {
        if (button == 1) return false;
        if (Ref<PanoramaScreen> s = screen.lock()) s->spreadDown(pointer, event.getStageX());
        // Accepting the touch is what makes the later drags and the release of this pointer arrive
        // here.
        return true;
    }
    void touchDragged(InputEvent& event, float, float, int32_t pointer) override {
        if (Ref<PanoramaScreen> s = screen.lock()) s->spreadDragged(pointer, event.getStageX());
    }
    void touchUp(InputEvent&, float, float, int32_t pointer, int32_t) override {
        if (Ref<PanoramaScreen> s = screen.lock()) s->spreadUp(pointer);
    }

private:
    WeakRef<PanoramaScreen> screen;
};

class BubbleTouch : public ui::TouchCloseDialogComponent::TouchListener {
public:
    BubbleTouch(PanoramaScreen* screen, std::function<bool(PanoramaScreen&, float, float, ui::VelmoriaComponentDialog&)> f)
        : screen(screen), f(std::move(f)) {}
    // When the screen is gone the touch still gets an answer, the same true that the newspaper's
    // handlers give.
    bool dialogTouched(float x, float y, ui::VelmoriaComponentDialog& dialog) override {
        Ref<PanoramaScreen> s = screen.lock();
        return s ? f(*s, x, y, dialog) : true;
    }

private:
    WeakRef<PanoramaScreen> screen;
    std::function<bool(PanoramaScreen&, float, float, ui::VelmoriaComponentDialog&)> f;
};

// A missing picture gives an empty image instead of null, so the callers can size, place and add
// it without a test.
Ref<ruv::ui::Image> panoramaImage(const Ref<TextureRegion>& region) {
    return region ? make<ruv::ui::Image>(region) : make<ruv::ui::Image>();
}

// A bubble's wrapped text across the bubble, with its side pads.
Ref<ui::TextContentDialogComponent> paddedBubbleText(const String& text, float left, float right) {
    auto component = make<ui::TextContentDialogComponent>(text, true, true);
    component->setPadding(left, right);
    return component;
}

}  // namespace

PanoramaScreen::PanoramaScreen() = default;

PanoramaScreen::~PanoramaScreen() = default;

// ---- where things come from ----

Ref<TextureRegion> PanoramaScreen::storyPicture(const String& name) { return getScreenTextureRegion(name); }

String PanoramaScreen::storyText(const String& key) { return getText(key); }

Ref<ruv::backend::Music> PanoramaScreen::storyMusic(const String& path) { return getMusic(path); }

void PanoramaScreen::playSound(const String& path) {
    if (auto sound = getSound(path)) sound->play();
}

void PanoramaScreen::stopSound(const String& path) {
    if (auto sound = getSound(path)) sound->stop();
}

// ---- hooks ----

void PanoramaScreen::prepareScreenSoundAssetNames(std::vector<String>& names) {
    // These are the effects the story plays later; the three tuk names must match those knock()
    // builds from its counter.
    for (const char16_t* name :
         {u"sfx/noviny_prilet.mp3", u"sfx/noviny_rozbaleni.mp3", u"sfx/tuk_1.mp3", u"sfx/tuk_2.mp3", u"sfx/tuk_3.mp3"})
        names.push_back(name);
}

void PanoramaScreen::screenLoaded(const State&) { prepareBalcony(); }

void PanoramaScreen::screenVisible(const State&) { triggerScenarioStepEvent(SCENARIO_STEP_NEWSPAPERS_SCENE_VISIBLE); }

void PanoramaScreen::screenResized(int32_t, int32_t) {
    // These actors exist together only while the newspaper waits to be unfolded, which limits this
    // branch to that scene.
    if (leftFinger && rightFinger && hint && newspaperStages) {
        float bottom = getViewportBottomY();
        leftFinger->setY(bottom);
        rightFinger->setY(bottom);
        newspaperStages->setY(bottom);
        hint->setY(bottom + leftFinger->getHeight() / 2);
        // Has to follow the new positions: the sweep's moves carry the y they were built with and
        // would pull the fingers back to the old height.
        prepareFingersSweepActions();
    }
    if (panel && scrollpane) {
        // The street is built again for the new size, where the child had scrolled it.
        ruv::scene2d::Stage& stage = *getStage();
        ui::ScaleUtil::setFullScreen(*panel, stage);
        streetCullingArea.set(0, 0, panel->getWidth(), panel->getHeight());
        panel->setCullingArea(&streetCullingArea);
        // Read before the rebuild, because prepareStreetGroup() puts a new scroll pane in the
        // field and the old position would be lost.
        float percent = scrollpane->getScrollPercentX();
        // A percentage is a quotient and may not be finite when there is nothing to scroll; such a
        // street starts from its beginning.
        if (!std::isfinite(percent)) percent = 0;
        panel->setY(getViewportBottomY());
        panel->clearChildren();
        prepareStreetGroup(*panel);
        prepareSwipeStreetFingerHint(*panel);
        // The new pane needs a layout first, since a percentage can be turned into a position only
        // once the content's width is known.
        scrollpane->layout();
        scrollpane->setScrollPercentX(percent);
        scrollpane->updateVisualScroll();
        // Records the restored position, so that the next frame's check does not take the rebuild
        // for a swipe.
        lastScroll = scrollpane->getScrollX();
    }
}

// A drag or a fling moves the street without an event reaching its scroll pane (the
// pointer stays over the same picture): the hint's check runs every frame as well.
void PanoramaScreen::screenAct(float) {
    // Once the office is coming the street is on its way out, and the hint is left alone.
    if (panel && scrollpane && !officeShown) handleHintFinger();
}

void PanoramaScreen::backButtonPressed() {
    // Cancelled before leaving, so that neither the newspaper nor the article opens by itself
    // during the change of screen.
    cancelTimers();
    changeToLoaderScreen();
}

void PanoramaScreen::screenDisposed() {
    // Set before the rest is torn down: a timer run that was already posted sees it in schedule()
    // and does nothing.
    disposedStory = true;
    cancelTimers();
    stopMusic();
    if (ambient) ambient->dispose();
    ambient = nullptr;
    for (auto* d : {&newsDetailDialog, &newsSpeechDialog, &detectivesDialog}) {
        if (*d) (*d)->hide();
        *d = nullptr;
    }
    AbstractVelmoriaScreen::screenDisposed();
}

void PanoramaScreen::cancelTimers() {
    if (openNewspaperTimer) openNewspaperTimer->cancel();
    if (openVelmoriaArticleTimer) openVelmoriaArticleTimer->cancel();
    openNewspaperTimer = nullptr;
    openVelmoriaArticleTimer = nullptr;
}

// Runs a member function after a delay without keeping the screen alive. The caller stores the
// task, because cancelTimers() can reach it only through the fields.
Ref<ruv::data::Timer::Task> PanoramaScreen::schedule(float seconds, void (PanoramaScreen::*step)()) {
    WeakRef<PanoramaScreen> weak(this);
    Ref<ruv::data::Timer::Task> task;
    task = ruv::data::Timer::schedule(ruv::data::Timer::Task::of([weak, step] {
                                          // A run posted before a cancel still comes once.
                                          Ref<PanoramaScreen> s = weak.lock();
                                          // The weak reference alone is not enough: a disposed
                                          // screen may still be held elsewhere, and a step would
                                          // then build actors on it.
                                          if (!s || s->disposedStory) return;
                                          ((*s).*step)();
                                      }),
                                      seconds);
    return task;
}

// ---- balcony ----

void PanoramaScreen::prepareBalcony() {
    ruv::scene2d::Stage& stage = *getStage();
    const float W = stage.getWidth();
    ambient = storyMusic(u"mfx/ambient/restaurant.mp3");
    if (ambient) {
        ambient->setLooping(true);
        ambient->setVolume(AMBIENT_SOUND_VOLUME);
        ambient->play();
    }
    bool winter = shell::VelmoriaSettings::getInstance()->isWinterMode();
    Ref<TextureRegion> balconyRegion = storyPicture(winter ? u"gfx/balcony_winter" : u"gfx/balcony");
    auto noBlend = balconyRegion ? make<ui::VelmoriaNoBlendingImage>(balconyRegion) : make<ui::VelmoriaNoBlendingImage>();
    balcony = noBlend;
    setActorToFullScene(*balcony);
    stage.addActor(balcony);
    auto title = imageToWidth(storyPicture(u"gfx/balcony_news_title"), 0.095f * balcony->getWidth(),
                              0.26f * balcony->getWidth(), 0.16f * balcony->getHeight());
    // Taps on the title have to fall through to the balcony, which carries the listener.
    title->setTouchable(Touchable::disabled);
    stage.addActor(title);
    Ref<TextureRegion> blurRegion = storyPicture(winter ? u"gfx/balcony_blur_winter" : u"gfx/balcony_blur");
    blurred = panoramaImage(blurRegion);
    setActorToFullScene(*blurred);
    // Built now but hidden; balconyClicked() fades it in behind the spinning newspaper.
    blurred->setVisible(false);
    stage.addActor(blurred);
    // The heights are fractions of the width too. On a stage 800 wide the area runs from x 160 to
    // 640 and from y 80 to 320.
    newspaperArea.set(0.2f * W, 0.1f * W, 0.6f * W, 0.3f * W);
    pointer = panoramaImage(storyPicture(u"gfx/newspaper/arrow_pointer"));
    if (Ref<TextureRegion> r = storyPicture(u"gfx/newspaper/arrow_pointer"))
        pointer->setSize(r->getRegionWidth(), r->getRegionHeight());
    pointer->setPosition(newspaperArea.x - pointer->getWidth() / 2 - 40, POINTER_Y_RELATIVE_POSITION * getSceneInnerHeight());
    // The two moves cancel out, so the arrow does not drift however long it swings. On a stage 800
    // wide, an arrow 100 wide swings between x 70 and 110, left of the newspaper's edge at 160.
    pointer->addAction(Actions::forever(Actions::sequence(Actions::moveBy(40, 0, 0.5f), Actions::moveBy(-40, 0, 0.5f))));
    pointer->setTouchable(Touchable::disabled);
    stage.addActor(pointer);
    balcony->setName(NEWSPAPERS);
    balcony->addListener(panoramaClick(this, [](PanoramaScreen& s, InputEvent&, float x, float y) {
        // The click comes in the balcony's own coordinates; adding its position gives stage
        // coordinates, in which newspaperArea is kept.
        s.balconyClicked(x + s.balcony->getX(), y + s.balcony->getY());
    }));
}

void PanoramaScreen::balconyClicked(float x, float y) {
    // The flag lets one tap through; another during the animation would start a second spinner and
    // build the unfolding scene twice.
    if (caught || !newspaperArea.contains(x, y)) return;
    caught = true;
    if (ambient) ambient->dispose();
    ambient = nullptr;
    blurred->setVisible(true);
    // Made transparent right after it is shown, since the fade-in starts from the current alpha.
    blurred->getColor().a = 0;
    blurred->addAction(Actions::fadeIn(0.1f));
    if (pointer) pointer->remove();
    pointer = nullptr;
    playSound(u"sfx/noviny_prilet.mp3");
    const float W = getStage()->getWidth();
    auto spinner = panoramaImage(storyPicture(u"gfx/newspaper/spinner"));
    if (Ref<TextureRegion> r = storyPicture(u"gfx/newspaper/spinner")) spinner->setSize(r->getRegionWidth(), r->getRegionHeight());
    // The turn and the growth work around the origin, which must be the centre for the spinner to
    // stay in the middle.
    spinner->setOrigin(spinner->getWidth() / 2, spinner->getHeight() / 2);
    spinner->setPosition(W / 2 - spinner->getWidth() / 2, getSceneInnerHeight() / 2 - spinner->getHeight() / 2);
    spinner->setScale(0.1f);
    WeakRef<PanoramaScreen> weak(this);
    // Ten turns (3600 degrees) while growing from 0.1 to 2 in 1.5 s. The next scene is then built
    // alongside the fade-out, not after it, so there is no empty moment between them.
    spinner->addAction(Actions::sequence(
        Actions::parallel(Actions::rotateBy(3600, 1.5f), Actions::scaleTo(2, 2, 1.5f)),
        Actions::parallel(Actions::sequence(Actions::fadeOut(0.5f), Actions::hide()),
                          Actions::run(ruv::backend::Runnable::of([weak] {
                              if (Ref<PanoramaScreen> s = weak.lock()) s->afterSpinner();
                          })))));
    getStage()->addActor(spinner);
}

void PanoramaScreen::afterSpinner() {
    if (disposedStory) return;
    prepareOpenAction();
    stopSound(u"sfx/noviny_prilet.mp3");
    // Opens the newspaper for a child who does not unfold it. It is set before the desktop branch
    // because opening cancels it; set afterwards, it would stay scheduled.
    openNewspaperTimer = schedule(TIMER_OPEN_NEWSPAPER, &PanoramaScreen::hideHintsAndOpenNewspaper);
    // The desktop skips the two-finger gesture and goes straight to the opened newspaper.
    if (&shell::VelmoriaSettings::getInstance()->getPlatform() == &shell::VelmoriaSettings::Platform::DESKTOP)
        hideHintsAndOpenNewspaper();
}

void PanoramaScreen::prepareOpenAction() {
    ruv::scene2d::Stage& stage = *getStage();
    const float W = stage.getWidth();
    const float bottom = getViewportBottomY();
    // All the unfolding frames lie on top of each other and one is visible at a time; dragging
    // switches between them without loading anything.
    newspaperStages = make<ruv::ui::Stack>();
    ui::ScaleUtil::setFullInnerScene(*newspaperStages, stage);
    newspaperStages->setY(bottom);
    frames.clear();
    for (int32_t i = 1; i <= NUMBER_OF_NEWSPAPER_OPEN_FRAMES; ++i) {
        auto frame = panoramaImage(storyPicture(String(u"gfx/newspaper/open") + ruv::num::toString(i)));
        frame->setVisible(i == 1);
        frames.push_back(frame);
        newspaperStages->add(frame);
    }
    stage.addActor(newspaperStages);
    leftFinger = imageToWidth(storyPicture(u"gfx/newspaper/left_finger"), 0.2f * W, 0.1f * W, bottom);
    rightFinger = imageToWidth(storyPicture(u"gfx/newspaper/right_finger"), 0.2f * W, 0.7f * W, bottom);
    // Uses the left finger's height, so the finger has to be built before the hint.
    hint = imageToWidth(storyPicture(u"gfx/newspaper/stretchhint"), 0.5f * W, 0.25f * W, bottom + leftFinger->getHeight() / 2);
    prepareFingersSweepActions();
    stage.addActor(hint);
    stage.addActor(leftFinger);
    stage.addActor(rightFinger);
    // Placed on the stage, so the fingers may land anywhere. It stays there after the opening,
    // which is why the spread functions test newspapersOpened and frames.
    stage.addListener(make<SpreadListener>(this));
}

void PanoramaScreen::prepareFingersSweepActions() {
    const float W = getStage()->getWidth();
    // Clearing the old actions first lets a resize call this again without two sweeps pulling at
    // one finger.
    auto sweep = [](ruv::ui::Image& finger, float inX, float outX) {
        finger.clearActions();
        float y = finger.getY();
        finger.getColor().a = 0;
        finger.addAction(Actions::sequence(
            Actions::fadeIn(0.5f),
            Actions::forever(Actions::sequence(Actions::moveTo(inX, y, 0.5f), Actions::scaleTo(0.8f, 0.8f, 0.2f),
                                               Actions::moveTo(outX, y, 0.5f), Actions::scaleTo(1, 1, 0.1f)))));
    };
    // The fingers move in towards the middle and then right out of view. With W = 800 and fingers
    // 160 wide, the left one goes between x 240 and -160 and the right one between 400 and 960.
    sweep(*leftFinger, 0.4f * W - leftFinger->getWidth() / 2, -leftFinger->getWidth());
    sweep(*rightFinger, 0.6f * W - rightFinger->getWidth() / 2, rightFinger->getWidth() + W);
}

// Counts from 1, like the picture names; 0 means that there are no frames, before the unfolding
// scene or after it.
int32_t PanoramaScreen::getVisibleFrame() const {
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i]->isVisible()) return static_cast<int32_t>(i + 1);
    return 0;
}

// Pointers beyond the first two are ignored. The spread counts from the second finger's touch, so
// one finger alone does not unfold anything.
void PanoramaScreen::spreadDown(int32_t p, float x) {
    if (p == 0) x1 = x1start = x;
    if (p == 1) {
        x2 = x2start = x;
        dragging = true;
    }
}

void PanoramaScreen::spreadDragged(int32_t p, float x) {
    if (p == 0) x1 = x;
    if (p == 1) x2 = x;
    if (newspapersOpened || frames.empty()) return;
    // Compares the present gap with the starting one, and moving together counts like moving
    // apart. Fingers that start at 300 and 400 and reach 240 and 450 change the gap from 100 to
    // 210; on a stage 800 wide, 110 is over the limit of 100 and opens the newspaper.
    float d = dragging ? std::fabs(std::fabs(x1 - x2) - std::fabs(x1start - x2start)) : 0;
    int32_t frame = frameForSpread(d, getStage()->getWidth());
    if (frame == 0) {
        // The unfolding sound plays on; it is only forgotten.
        unfoldingSound = false;
        hideHintsAndOpenNewspaper();
        return;
    }
    // Drag events come in quick succession; the flag keeps the sound from starting again with each
    // one until the paper is folded back to frame 1.
    if (frame == 2 && !unfoldingSound) {
        playSound(u"sfx/noviny_rozbaleni.mp3");
        unfoldingSound = true;
    } else if (frame == 1 && unfoldingSound) {
        stopSound(u"sfx/noviny_rozbaleni.mp3");
        unfoldingSound = false;
    }
    for (size_t i = 0; i < frames.size(); ++i) frames[i]->setVisible(static_cast<int32_t>(i + 1) == frame);
}

void PanoramaScreen::spreadUp(int32_t p) {
    if (!newspapersOpened && !frames.empty()) {
        // Lifting a finger folds the paper up again: partial progress is not kept, and the next
        // try starts from frame 1.
        for (size_t i = 0; i < frames.size(); ++i) frames[i]->setVisible(i == 0);
        if (unfoldingSound) stopSound(u"sfx/noviny_rozbaleni.mp3");
        unfoldingSound = false;
    }
    if (p == 1) dragging = false;
}

void PanoramaScreen::hideHintsAndOpenNewspaper() {
    // The timer, the gesture and the desktop branch all lead here; the first to arrive opens the
    // newspaper and the others find it done.
    if (newspapersOpened || disposedStory) return;
    // The fields are emptied as well as the actors removed, because screenResized() takes them as
    // the sign that this scene is still showing.
    for (auto* actor : {&hint, &leftFinger, &rightFinger}) {
        if (*actor) (*actor)->remove();
        *actor = nullptr;
    }
    if (newspaperStages) newspaperStages->remove();
    newspaperStages = nullptr;
    frames.clear();
    newspapersOpened = true;
    prepareOpenedNewspaper();
}

void PanoramaScreen::prepareOpenedNewspaper() {
    // Needed when the gesture was faster than the timer, which would otherwise stay scheduled.
    if (openNewspaperTimer) openNewspaperTimer->cancel();
    openNewspaperTimer = nullptr;
    ruv::scene2d::Stage& stage = *getStage();
    String lang = panoramaLanguage();
    const String plain = String::fromUtf8(OPENED_NEWSPAPER);
    // The page in the panorama's language is tried first, with a suffix such as "_sk"; when there
    // is no such picture the plain page is shown.
    Ref<TextureRegion> page = lang.isEmpty() ? nullptr : storyPicture(plain + u"_" + lang);
    auto opened = panoramaImage(page ? page : storyPicture(plain));
    ui::ScaleUtil::setFullInnerScene(*opened, stage);
    stage.addActor(opened);
    for (const AI* row : AI::values()) {
        const auto& r = row->rectFor(lang);
        // The row's id starts at 1, so these are the same pictures that Art::picture() names for
        // the enlarged view.
        auto article = panoramaImage(storyPicture(String(u"gfx/newspaper/detail0") + ruv::num::toString(row->id)));
        article->setBounds(r.x, r.y, r.width, r.height);
        // Points to one of the static articles, which outlive the listener that captures it.
        const Art* which = row->articleDialog;
        article->addListener(panoramaClick(this, [which](PanoramaScreen& s, InputEvent&, float, float) { s.articleTapped(*which); }));
        stage.addActor(article);
    }
    // If no article is tapped in time the detective one opens by itself, since it is the one that
    // leads on to the street.
    openVelmoriaArticleTimer = schedule(TIMER_OPEN_ARTICLE, &PanoramaScreen::openDetectiveArticle);
}

void PanoramaScreen::openDetectiveArticle() { articleTapped(Art::DETECTIVE_ARTICLE); }

void PanoramaScreen::articleTapped(const Art& article) {
    // The previous picture goes first: the field holds one dialog, and the old one could not be
    // hidden after being replaced.
    if (newsDetailDialog) newsDetailDialog->hide();
    showNewsDetailDialog(article);
    playMusic(article.musicPath);
}

void PanoramaScreen::showNewsDetailDialog(const Art& article) {
    // Showing any article calls off the automatic one, which would otherwise cover what the child
    // is reading.
    if (openVelmoriaArticleTimer) openVelmoriaArticleTimer->cancel();
    openVelmoriaArticleTimer = nullptr;
    Ref<TextureRegion> region = storyPicture(article.picture());
    const Art* which = &article;
    newsDetailDialog = ui::VelmoriaComponentDialogFactory::getInstance().createDialog(
        ui::VelmoriaComponentDialog::VelmoriaDialogType::DIALOG_RECTANGLE,
        {make<ui::AdaptiveSizeDialogComponent>(), make<ui::ViewportMaximumSizeComponent>(),
         make<ui::DimmerDialogComponent>(0.6f),
         make<ui::TouchCloseDialogComponent>(make<BubbleTouch>(this, [which](PanoramaScreen& s, float, float, ui::VelmoriaComponentDialog&) {
             s.detailDialogTouched(*which);
             return true;
         })),
         make<ui::FixedSpaceContentDialogComponent>(), make<ui::ImageContentDialogComponent>(panoramaImage(region)),
         make<ui::FixedSpaceContentDialogComponent>(), make<ui::CenterPositionDialogComponent>(),
         make<ui::BackButtonHideComponent>()});
    WeakRef<PanoramaScreen> weak(this);
    // A missing picture is treated as a 100 by 100 square, which also keeps the ratios below free
    // of a division by zero.
    float rw = region ? static_cast<float>(region->getRegionWidth()) : 100;
    float rh = region ? static_cast<float>(region->getRegionHeight()) : 100;
    // The bubble is placed from the picture dialog's measurements, so it is opened from this
    // callback, after the sizes are computed and any shrinking is done.
    newsDetailDialog->setComponentsSizeComputedCallback(ruv::backend::Runnable::of([weak, which, rw, rh] {
        Ref<PanoramaScreen> s = weak.lock();
        if (!s || !s->newsDetailDialog) return;
        auto& d = *s->newsDetailDialog;
        float inner = s->getSceneInnerHeight();
        // Shrinks a tall dialog to 85 % of the height in the picture's proportions, and then to 85
        // % of the width if it is still too wide. A 900 by 600 picture in a scene 800 wide and 600
        // high first becomes 765 by 510, then 680 by 453.
        if (d.getOutterHeight() > 0.85f * inner) {
            float h = std::floor(0.85f * inner);
            float w = std::floor(rw / rh * h);
            if (w > 0.85f * s->getSceneWidth()) {
                w = std::floor(0.85f * s->getSceneWidth());
                h = std::floor(rh / rw * w);
            }
            d.setSize(w, h);
        }
        // Only the detective article's bubble carries the story on; the others just show their
        // text.
        bool detective = which == &Art::DETECTIVE_ARTICLE;
        s->showTextDialog(s->storyText(which->textKey()), detective, detective);
    }));
    newsDetailDialog->show(rw, rh);
}

void PanoramaScreen::showTextDialog(const String& text, bool, bool continueOnTouch) {
    if (!newsDetailDialog) return;
    auto& d = *newsDetailDialog;
    auto point = make<ui::Point>(d.getInnerLeftX() + d.getInnerWidth() / 2 + 4, d.getInnerHeight() / 2 + 4);
    newsSpeechDialog = ui::VelmoriaComponentDialogFactory::getInstance().createDialog(
        ui::VelmoriaComponentDialog::VelmoriaDialogType::BUBBLE_SQUARE,
        {make<ui::TouchCloseDialogComponent>(make<BubbleTouch>(
             this, [continueOnTouch](PanoramaScreen& s, float x, float y, ui::VelmoriaComponentDialog& bubble) {
                 // Touches beside the bubble are reported here too, so its outer edges decide
                 // whether this one was on it.
                 bool inside = x > bubble.getOutterLeftX() && x < bubble.getOutterRightX() &&
                               y > bubble.getOutterBottomY() && y < bubble.getOutterTopY();
                 s.bubbleTouched(continueOnTouch, inside);
                 return true;
             })),
         make<ui::AdaptiveSizeDialogComponent>(),
         make<ui::SpeechDialogComponent>(point, ruv::math::Vector2(d.getInnerWidth() / 2 * 0.6f, d.getInnerHeight() / 2 * 0.6f),
                                         ui::SpeechDialogComponent::ArrowType::BEND_ARROW),
         make<ui::FixedSpaceContentDialogComponent>(), make<ui::ResizableSpaceContentDialogComponent>(),
         paddedBubbleText(text, SPEECH_TEXT_PADDING, SPEECH_TEXT_PADDING), make<ui::ResizableSpaceContentDialogComponent>(),
         make<ui::FixedSpaceContentDialogComponent>(), make<ui::BackButtonHideComponent>()});
    newsSpeechDialog->setName(NEWSPAPERS_CONTINUE_DIALOG);
    newsSpeechDialog->show(300, 90);
}

// A touch on the detective picture moves the story on wherever it lands; for the other articles
// nothing more happens here.
void PanoramaScreen::detailDialogTouched(const Art& article) {
    if (&article == &Art::DETECTIVE_ARTICLE) moveToStreet();
}

void PanoramaScreen::bubbleTouched(bool continueOnTouch, bool inside) {
    if (continueOnTouch && inside) moveToStreet();
}

// ---- street ----

void PanoramaScreen::moveToStreet() {
    // Both the picture dialog and the bubble ask for the street on one touch.
    if (streetStarts > 0 || disposedStory) return;
    // Counted before anything is built, so that the second request from the same touch is turned
    // away.
    ++streetStarts;
    if (newsDetailDialog) newsDetailDialog->hide();
    stopMusic();
    ruv::scene2d::Stage& stage = *getStage();
    const float W = stage.getWidth();
    auto& children = stage.getRoot()->getChildren();
    // The old actors are collected before the street joins the stage; otherwise the street would
    // be slid out and removed with them.
    std::vector<Ref<Actor>> old;
    for (int32_t i = 0; i < children.size; ++i) old.push_back(children.get(i));
    for (auto& actor : old) {
        // The leaving actors stay on the stage for half a second, and a tap on one could still
        // open an article.
        actor->setTouchable(Touchable::disabled);
        actor->addAction(Actions::sequence(Actions::moveBy(-W, 0, 0.5f), Actions::removeActor()));
    }
    panel = prepareSwipeStreet();
    // Starts one width to the right and moves with the same distance and duration as the old
    // actors, so the two scenes slide as one.
    panel->setX(W);
    stage.addActor(panel);
    WeakRef<PanoramaScreen> weak(this);
    panel->addAction(Actions::sequence(Actions::moveBy(-W, 0, 0.5f), Actions::run(ruv::backend::Runnable::of([weak] {
                                           if (Ref<PanoramaScreen> s = weak.lock())
                                               s->triggerScenarioStepEvent(SCENARIO_STEP_STREET_SCENE_VISIBLE);
                                       }))));
}

Ref<ruv::scene2d::Group> PanoramaScreen::prepareSwipeStreet() {
    ruv::scene2d::Stage& stage = *getStage();
    // The field is free by now: balconyClicked() disposed of the restaurant sound. Replacing a
    // music still in use would leave it playing with nothing to stop it.
    ambient = storyMusic(u"mfx/ambient/swipe_street.mp3");
    if (ambient) {
        ambient->setVolume(AMBIENT_SOUND_VOLUME);
        ambient->setLooping(true);
        ambient->play();
    }
    auto street = make<ruv::scene2d::Group>();
    ui::ScaleUtil::setFullScreen(*street, stage);
    street->setY(getViewportBottomY());
    // A member and not a local, because the group is given its address and the rectangle has to
    // outlive this function.
    streetCullingArea.set(0, 0, street->getWidth(), street->getHeight());
    street->setCullingArea(&streetCullingArea);
    prepareStreetGroup(*street);
    // Comes after the street group: the hint listens to the new scroll pane and has to be drawn
    // above it.
    prepareSwipeStreetFingerHint(*street);
    return street;
}

void PanoramaScreen::prepareStreetGroup(ruv::scene2d::Group& street) {
    const float panelHeight = street.getHeight();
    auto tile = [&](const char16_t* name) {
        Ref<TextureRegion> r = storyPicture(name);
        // Fits a tile to the panel's height in its own proportions, rounded down: 512 by 256 at a
        // height of 600 becomes 1200 wide. A missing tile leaves a square gap.
        float w = r && r->getRegionHeight() > 0 ? std::floor(static_cast<float>(r->getRegionWidth()) / r->getRegionHeight() * panelHeight)
                                                : panelHeight;
        auto img = r ? make<ui::VelmoriaNoBlendingImage>(r) : make<ui::VelmoriaNoBlendingImage>();
        img->setSize(w, panelHeight);
        return img;
    };
    auto table = make<ruv::ui::Table>();
    table->setBounds(getSceneLeftX(), getSceneOuterBottomY(), getSceneWidth(), getSceneOuterHeight());
    // Every cell as big as its tile: a picture's own preferred size is its region's,
    // which would draw the bare tiles smaller than the grouped ones beside them.
    auto add = [&](const Ref<Actor>& content) { table->add(content).size(content->getWidth(), content->getHeight()); };
    add(tile(u"gfx/swipe/tile0"));
    add(tile(u"gfx/swipe/tile1"));
    auto tile2 = tile(u"gfx/swipe/tile2");
    auto titled = make<ruv::scene2d::Group>();
    // A plain group has no size of its own, and add() makes the cell from the content's size;
    // without this the tile's cell would collapse.
    titled->setSize(tile2->getWidth(), tile2->getHeight());
    titled->addActor(tile2);
    titled->addActor(imageToWidth(storyPicture(u"gfx/swipe/tile2_title"), 0.15f * tile2->getWidth(), 0.3f * tile2->getWidth(),
                                  0.285f * tile2->getHeight()));
    add(titled);
    auto tile3 = tile(u"gfx/swipe/tile3");
    // Kept in a field because knock() hangs its marks on it. A resize replaces it and drops the
    // marks showing at that time, while the count of knocks goes on.
    doorGroup = make<ruv::scene2d::Group>();
    doorGroup->setSize(tile3->getWidth(), tile3->getHeight());
    doorGroup->addActor(tile3);
    auto door = panoramaImage(storyPicture(u"gfx/swipe/tile3_door_sign"));
    if (Ref<TextureRegion> r = storyPicture(u"gfx/swipe/tile3_door_sign")) {
        float h = 0.8f * tile3->getHeight();
        // Keeps the sign's proportions at 80 % of the tile's height: a region of 100 by 200 on a
        // tile 600 high becomes 240 by 480.
        door->setSize(r->getRegionHeight() > 0 ? h * r->getRegionWidth() / r->getRegionHeight() : h, h);
    }
    door->setPosition(0.575f * tile3->getWidth(), 0);
    door->setName(STREET_DOOR);
    door->addListener(panoramaClick(this, [](PanoramaScreen& s, InputEvent& event, float x, float y) {
        Actor* sign = event.getListenerActor();
        // The sign's position is added because the mark is placed in the door group, whose
        // coordinates start at the tile's corner and not at the sign's.
        s.knock(sign->getX() + x, sign->getY() + y);
    }));
    doorGroup->addActor(door);
    doorGroup->addActor(imageToWidth(storyPicture(u"gfx/swipe/tile3_plate_title"), 0.13f * tile3->getWidth(),
                                     0.368f * tile3->getWidth(), 0.638f * tile3->getHeight()));
    add(doorGroup);
    auto left = make<ruv::ui::Image>(getColorTextureRegion(ruv::graphics::Color(118 / 255.0f, 133 / 255.0f, 200 / 255.0f, 1)));
    left->setSize(50, getSceneInnerHeight());
    auto right = panoramaImage(storyPicture(u"gfx/swipe/overscroll_right"));
    right->setHeight(getSceneInnerHeight());
    scrollpane = make<ui::ScrollPaneWithBorders>(table, left, right);
    scrollpane->setBounds(0, 0, street.getWidth(), street.getHeight());
    // The street scrolls sideways only.
    scrollpane->setScrollingDisabled(false, true);
    scrollpane->setupOverscroll(50, 30, 200);
    street.addActor(scrollpane);
}

namespace {
// Runs the swipe hint's check on every event of the street's scroll pane; consumes none.
class HintFingerListener : public ruv::scene2d::EventListener {
public:
    explicit HintFingerListener(PanoramaScreen* screen) : screen_(screen) {}
    bool handle(ruv::scene2d::Event&) override {
        if (Ref<PanoramaScreen> s = screen_.lock()) s->streetScrollEvent();
        return false;
    }

private:
    WeakRef<PanoramaScreen> screen_;
};
}  // namespace

void PanoramaScreen::prepareSwipeStreetFingerHint(ruv::scene2d::Group& street) {
    const float W = getStage()->getWidth();
    hintFinger = imageToWidth(storyPicture(u"gfx/newspaper/left_finger"), 0.2f * W, 0.1f * W, 0);
    hintFinger->setVisible(false);
    // A swipe that begins on the finger has to reach the scroll pane beneath it.
    hintFinger->setTouchable(Touchable::disabled);
    street.addActor(hintFinger);
    // The old action belonged to the finger of a street that may just have been rebuilt, so it is
    // forgotten and not removed from the new one.
    lastHintFingerAction = nullptr;
    // With no known position, the call below does not stop at its comparison and schedules the
    // first hint, even though nothing has been scrolled yet.
    lastScroll.reset();
    scrollpane->addListener(make<HintFingerListener>(this));
    handleHintFinger();
}

void PanoramaScreen::streetScrollEvent() {
    if (&shell::VelmoriaSettings::getInstance()->getPlatform() == &shell::VelmoriaSettings::Platform::DESKTOP) {
        scrollToOfficeDoorOnDesktop();
        return;
    }
    handleHintFinger();
}

// Without a swipe on the desktop: the street shows its end, and stops listening.
void PanoramaScreen::scrollToOfficeDoorOnDesktop() {
    if (!scrollpane) return;
    // The content's width is read on the next line and is settled only by a layout.
    scrollpane->layout();
    scrollpane->scrollTo(scrollpane->getWidget() ? scrollpane->getWidget()->getWidth() : 0, 0, 0, 0);
    // Takes the hint listener off as well; otherwise each further event on the pane would send the
    // street to its end again.
    scrollpane->clearListeners();
    handleHintFinger();
}

// After every scroll movement the finger goes, and comes back 3 s later to show the swipe
// again, until the street is scrolled to 70 % or more.
void PanoramaScreen::handleHintFinger() {
    if (!scrollpane || !hintFinger) return;
    const float scroll = scrollpane->getScrollX();
    // This runs every frame and on every event, so an unchanged position must end it here;
    // otherwise the wait of 3 s would start anew each time and the finger would not appear.
    if (lastScroll && *lastScroll == scroll) return;
    lastScroll = scroll;
    const float W = getStage()->getWidth();
    Ref<ruv::ui::Image> finger = hintFinger;
    // Taken before the field gets the new animation, so that the reset removes the old one and not
    // its successor.
    Ref<ruv::scene2d::Action> previous = lastHintFingerAction;
    // The finger itself only weakly: the action lives on it.
    WeakRef<ruv::ui::Image> weakFinger(finger.get());
    auto reset = ruv::backend::Runnable::of([weakFinger, previous, W] {
        Ref<ruv::ui::Image> finger = weakFinger.lock();
        if (!finger) return;
        if (previous) finger->removeAction(previous);
        // Faded out it stays, whatever the removed animation left.
        finger->getColor().a = 0;
        finger->setScale(1);
        finger->setPosition(0.1f * W, 0);
    });
    // The reset runs after 0.2 s, well within the new animation's 3 s wait, so it puts the finger
    // back at its start before the next sweep moves it.
    finger->addAction(Actions::sequence(Actions::fadeOut(0.2f), Actions::run(reset)));
    float percent = scrollpane->getScrollPercentX();
    if (!std::isfinite(percent)) percent = 0;
    // Far enough along, the child has understood the swipe: the finger fades out and no new hint
    // is scheduled.
    if (percent >= HINT_FINGER_HIDE_PERCENT) {
        lastHintFingerAction = nullptr;
        return;
    }
    const float w = finger->getWidth(), y = finger->getY();
    // The finger was created invisible, so it is made visible here, at alpha 0 first so that it
    // fades in and does not pop up.
    lastHintFingerAction = Actions::sequence(
        Actions::delay(3.0f), Actions::alpha(0), Actions::visible(true), Actions::fadeIn(0.5f),
        Actions::forever(Actions::sequence(Actions::moveTo(0.4f * W - w / 2, y, 0.5f), Actions::scaleTo(0.8f, 0.8f, 0.2f),
                                           Actions::moveTo(-w, y, 0.5f), Actions::scaleTo(1, 1, 0.1f))));
    finger->addAction(lastHintFingerAction);
}

void PanoramaScreen::knock(float x, float y) {
    // Further knocks are ignored once the number is reached, which keeps the sound names within
    // those loaded and the office from being asked for again.
    if (knocks >= NUMBER_OF_OFFICE_KNOCKS || !doorGroup) return;
    ++knocks;
    const float W = getStage()->getWidth();
    auto mark = imageToWidth(storyPicture(u"gfx/swipe/knock"), 0.2f * W, x, y);
    mark->setTouchable(Touchable::disabled);
    doorGroup->addActor(mark);
    playSound(String(u"sfx/tuk_") + ruv::num::toString(knocks) + u".mp3");
    WeakRef<PanoramaScreen> weak(this);
    // Captured by value at the time of the tap. Reading the counter when the animation ends would
    // make the marks of earlier, quick knocks look like the last one too.
    bool last = knocks == NUMBER_OF_OFFICE_KNOCKS;
    auto office = Actions::run(ruv::backend::Runnable::of([weak, last] {
        if (Ref<PanoramaScreen> s = weak.lock())
            if (last) s->prepareOffice();
    }));
    // The mark goes 0.45 s after the tap, and on the last knock the office starts to slide in at
    // that moment.
    mark->addAction(Actions::sequence(Actions::delay(0.25f), Actions::fadeOut(0.2f), office, Actions::removeActor()));
}

void PanoramaScreen::prepareOffice() {
    if (officeShown || disposedStory) return;
    // Also stops the hint's check in screenAct() while the street slides away.
    officeShown = true;
    if (ambient) ambient->dispose();
    ambient = nullptr;
    ruv::scene2d::Stage& stage = *getStage();
    const float W = stage.getWidth();
    auto office = make<ruv::scene2d::Group>();
    setActorToFullScene(*office);
    Ref<TextureRegion> r = storyPicture(u"gfx/detectiveoffice");
    auto picture = r ? make<ui::VelmoriaNoBlendingImage>(r) : make<ui::VelmoriaNoBlendingImage>();
    setActorToFullScene(*picture);
    // Relative to the office group: the picture must fill it from its corner, so the position set
    // for a full scene is taken back.
    picture->setPosition(0, 0);
    office->addActor(picture);
    office->setPosition(W, 0);
    stage.addActor(office);
    // Leaves over the same distance and time as the office comes in, so the two move together.
    if (panel) panel->addAction(Actions::sequence(Actions::moveBy(-W, 0, 0.5f), Actions::removeActor()));
    WeakRef<PanoramaScreen> weak(this);
    office->addAction(Actions::sequence(Actions::moveTo(0, 0, 0.5f), Actions::delay(0.25f),
                                        Actions::run(ruv::backend::Runnable::of([weak] {
                                            if (Ref<PanoramaScreen> s = weak.lock()) s->showDialog(1);
                                        }))));
}

void PanoramaScreen::showDialog(int32_t n) {
    // Remembers the bubble that is current, by which officeBubbleTouched() recognises a touch on
    // an earlier one.
    dialogTouchIndex = n;
    // The point the bubble speaks from, in fractions of the view measured from its
    // lower left corner: the stage's origin lies above the view's bottom, and taken from
    // the origin the bubble stood partly above the window.
    auto point = make<ui::Point>(getViewportLeftX() + 0.45f * getViewportWidth(),
                                 getViewportBottomY() + 0.6f * getViewportHeight());
    WeakRef<PanoramaScreen> weak(this);
    detectivesDialog = ui::VelmoriaComponentDialogFactory::getInstance().createDialog(
        getStage(), ui::VelmoriaComponentDialog::VelmoriaDialogType::DIALOG_SQUARE_SHADOW,
        {make<ui::TouchCloseDialogComponent>(make<BubbleTouch>(this, [n](PanoramaScreen& s, float, float, ui::VelmoriaComponentDialog&) {
             return s.officeBubbleTouched(n);
         })),
         make<ui::AdaptiveSizeDialogComponent>(),
         make<ui::SpeechDialogComponent>(point, ruv::math::Vector2(24, 12), ui::SpeechDialogComponent::ArrowType::CLASSIC_SHADOW, true),
         make<ui::FixedSpaceContentDialogComponent>(), make<ui::ResizableSpaceContentDialogComponent>(),
         paddedBubbleText(storyText(String(u"createuser_detective_") + ruv::num::toString(n)),
                          OFFICE_DIALOG_TEXT_PADDING_LEFT, OFFICE_DIALOG_TEXT_PADDING_RIGHT),
         make<ui::ResizableSpaceContentDialogComponent>(), make<ui::FixedSpaceContentDialogComponent>()});
    detectivesDialog->setName(String(DETECTIVES_DIALOG) + ruv::num::toString(n));
    // The step is announced once the bubble has its size, which is when its place on the screen
    // can be relied on.
    detectivesDialog->setComponentsSizeComputedCallback(ruv::backend::Runnable::of([weak, n] {
        if (Ref<PanoramaScreen> s = weak.lock())
            s->triggerScenarioStepEvent(String(DETECTIVES_DIALOG_READY) + ruv::num::toString(n));
    }));
    detectivesDialog->show(0.3f * getSceneWidth(), 0.085f * getSceneWidth());
    playMusic(String(u"mfx/detective/") + ruv::num::toString(n) + u".mp3");
}

bool PanoramaScreen::officeBubbleTouched(int32_t n) {
    // A late touch on a bubble already answered is refused; otherwise a quick double tap would
    // skip a part of the speech.
    if (n != dialogTouchIndex) return false;
    stopMusic();
    if (n >= NUMBER_OF_OFFICE_DIALOGS) {
        // The bubbles are numbered from 1, so 0 matches none of them and another tap cannot ask
        // for the form a second time.
        dialogTouchIndex = 0;
        changeScreenTo(&ruv::Class::of<FormScreen>(), u"FormScreen");
    } else {
        showDialog(n + 1);
    }
    return true;
}

// ---- music ----

void PanoramaScreen::playMusic(const String& path) {
    // One piece of speech or music plays at a time; the earlier one is disposed of before the
    // field is overwritten.
    stopMusic();
    playingMusic = storyMusic(path);
    if (playingMusic) playingMusic->play();
}

void PanoramaScreen::stopMusic() {
    // One that has played to its end goes too: the screen holds each music until it is
    // disposed.
    if (playingMusic) {
        // Stopping is needed only while it plays, but disposal follows in both cases.
        if (playingMusic->isPlaying()) playingMusic->stop();
        playingMusic->dispose();
    }
    playingMusic = nullptr;
}

}  // namespace velmoria::menu::createuser
