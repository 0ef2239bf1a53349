/*
 * Draws the current screen and, over it, one shared stage with menus, dimmer and debug info, and
 * carries out the change from one screen to the next. A change builds a transition and hands it
 * five handlers; the transition decides when the old screen ends, the new one is shown and the
 * change is finished. A fade talks to the dimmer through the application bus by request number and
 * returns to the main thread with posted tasks, while a slide runs on the screens' own actions.
 * One transition runs at a time, and changes asked for meanwhile wait in a queue. The create
 * method must come before frames, resizes and screen changes, since these use the stage and input
 * multiplexer it makes.
 */
#include "app/velmoria/VelmoriaApplication.h"

#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/bus/ListenerRelease.h"
#include "app/ui/XFillViewport.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "app/velmoria/DebugInfo.h"
#include "app/velmoria/ScreenDimmer.h"
#include "app/velmoria/ScreenLoaderMouse.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Input.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/graphics/Pixmap.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/GroupCache.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/utils/reflect/Define.h"

#include <algorithm>
#include <atomic>

namespace velmoria::app {

using ruv::Class;
using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::backend::Ruv;
using shell::Log;
using shell::VelmoriaSettings;
namespace bus = shell::bus;
namespace actions = ruv::scene2d::actions;

// Does not own the stage: stageRef_ does. It is set in create and goes back to null in dispose.
std::atomic<ruv::scene2d::Stage*> VelmoriaApplication::stage_{nullptr};
// Guards the screen_ pointer alone, not what the screen does; readers take a counted reference
// under it and work with the screen after letting go.
std::mutex VelmoriaApplication::screenLock_;
Ref<shell::IVelmoriaScreen> VelmoriaApplication::screen_;

namespace {
const char16_t* const APPLICATION_TAG = u"VelmoriaApplication";
// Starts at 1, so that 0 in a fade can mean that nothing has been requested yet.
std::atomic<int64_t> nextDimmerRequest{1};


// Turns the back key into a bus event. It reports the key as not handled, so the processors behind
// it are still offered it.
class KeyEvents : public ruv::backend::InputAdapter {
public:
    bool keyDown(int32_t keycode) override {
        if (keycode == ruv::backend::Keys::BACK)
            VelmoriaApplication::publishAsync(make<VelmoriaApplication::BackButtonPressed>());
        return false;
    }
};
class EscapeEvents : public ruv::backend::InputAdapter {
public:
    bool keyDown(int32_t keycode) override {
        if (keycode == ruv::backend::Keys::ESCAPE)
            VelmoriaApplication::publishAsync(make<VelmoriaApplication::EscButtonPressed>());
        return false;
    }
};

// Fires once. The screen holds this listener, so the listener holds the screen weakly; a strong
// reference would let a screen keep itself alive.
class ScreenLoadingListener : public shell::IVelmoriaScreen::LoadingListener {
public:
    ScreenLoadingListener(ruv::WeakRef<shell::IVelmoriaScreen> screen, std::function<void()> onLoaded)
        : screen_(std::move(screen)), onLoaded_(std::move(onLoaded)) {}
    void loadingComplete() override {
        // Resetting the listener may drop the last reference to this object, so it holds itself
        // until the method returns.
        Ref<ScreenLoadingListener> self(this);
        if (Ref<shell::IVelmoriaScreen> s = screen_.lock()) s->resetLoadingListener();
        if (onLoaded_) {
            // The callback is taken out of the field before it runs, so a second loadingComplete,
            // even one made from inside the callback, finds nothing to call.
            auto f = std::move(onLoaded_);
            onLoaded_ = nullptr;
            f();
        }
    }

private:
    ruv::WeakRef<shell::IVelmoriaScreen> screen_;
    std::function<void()> onLoaded_;
};

}  // namespace

// ---- transitions -------------------------------------------------------------------

// One fade: dims, runs the change while dark, waits for the loading (and a preloader
// dialog), undims. It reacts only to the dimmer's answers to its own two requests.
class FadeRun : public VelmoriaApplication::Transition {
public:
    explicit FadeRun(VelmoriaApplication& app) : app_(app) {}

    void processTransaction(const Ref<shell::IVelmoriaScreen>&, const Ref<shell::IVelmoriaScreen>& newScreen,
                            VelmoriaApplication::TransactionHandlers handlers) override {
        newScreen_ = newScreen;
        handlers_ = std::move(handlers);
        // Subscribed before the request goes out, so that the dimmer's answer cannot come too
        // early to be heard. The number is stored before publishing for the same reason.
        bus::ApplicationBus::getInstance().subscribe(Ref<ruv::Object>(this));
        showRequest_ = nextDimmerRequest++;
        VelmoriaApplication::publishAsync(make<bus::event::DimmerControlEvent>(true, showRequest_));
    }
    // Second half of the fade. It is reached when loading ends without a preloader, or from the
    // callback given to the preloader's dialog.
    void continueWithTransaction() override {
        hideRequest_ = nextDimmerRequest++;
        VelmoriaApplication::publishAsync(make<bus::event::DimmerControlEvent>(false, hideRequest_));
    }
    // The dimmer is dark now. The work is posted because it touches screens and the stage, which
    // belong to the main thread.
    void onShown(Ref<VelmoriaApplication::ScreenDimmerShownEvent> event) {
        if (event->getRequestId() != showRequest_) return;
        Ref<FadeRun> self(this);
        VelmoriaApplication::postToMainThread([self] {
            VelmoriaApplication& app = self->app_;
            // The listener goes on before the new screen is shown, as loading may end during show.
            // In the same way loadingStart comes before newScreen: it clears the loading-complete
            // flag, and run later it would wipe out a loading that had already ended.
            app.giveLoadingListener(self->newScreen_, self->handlers_.loadingComplete);
            self->handlers_.lastScreen();
            self->handlers_.loadingStart();
            self->handlers_.newScreen();
        });
    }
    // With show request 5 and hide request 6, only an answer numbered 6 ends the fade. Until a
    // hide has been requested the number is 0, and no answer is accepted.
    void onHidden(Ref<VelmoriaApplication::ScreenDimmerHiddenEvent> event) {
        if (event->getRequestId() != hideRequest_ || hideRequest_ == 0) return;
        Ref<FadeRun> self(this);
        bus::ApplicationBus::getInstance().unsubscribe(self);
        VelmoriaApplication::postToMainThread([self] {
            // finish drops the application's reference to this run and may start a queued change,
            // so the run first lets go of its handlers and of the screen they capture.
            auto finish = std::move(self->handlers_.finish);
            self->handlers_ = {};
            self->newScreen_ = nullptr;
            finish();
        });
    }

private:
    VelmoriaApplication& app_;
    Ref<shell::IVelmoriaScreen> newScreen_;
    VelmoriaApplication::TransactionHandlers handlers_;
    // Atomic because they are written when the request is made and read in bus handlers, which may
    // run on another thread.
    std::atomic<int64_t> showRequest_{0}, hideRequest_{0};
};

// One slide of both screens; x, y of where the new screen comes from and the old goes,
// as fractions of the scene width and outer height.
class SlideRun : public VelmoriaApplication::Transition {
public:
    // The new screen starts at (dx, dy) and the old one leaves to the opposite side. With dx 1 and
    // a scene 1000 wide, the new one goes from 1000 to 0 and the old one from 0 to -1000.
    SlideRun(VelmoriaApplication& app, float dx, float dy) : app_(app), dx_(dx), dy_(dy) {}

    // Shows the new screen at once but starts the movement only when its loading is complete. It
    // calls neither loadingStart nor loadingComplete, so a slide starts no preloader and no
    // loading animation.
    void processTransaction(const Ref<shell::IVelmoriaScreen>& lastScreen, const Ref<shell::IVelmoriaScreen>& newScreen,
                            VelmoriaApplication::TransactionHandlers handlers) override {
        // Without an old screen both stay 0: the new screen then moves from (0, 0) to (0, 0),
        // which shows no movement but still calls finish after the slide's duration.
        float w = 0, h = 0;
        if (lastScreen && lastScreen->getStage()) {
            w = VelmoriaSettings::getSceneWidth(*lastScreen->getStage());
            h = VelmoriaSettings::getSceneOuterHeight(*lastScreen->getStage());
        }
        float fromX = dx_ * w, fromY = dy_ * h;
        ruv::WeakRef<shell::IVelmoriaScreen> weakLast(lastScreen.get());
        ruv::WeakRef<shell::IVelmoriaScreen> weakNew(newScreen.get());
        app_.giveLoadingListener(newScreen, [weakLast, weakNew, handlers, fromX, fromY] {
            using actions::Actions;
            const auto* curve = &ruv::math::Interpolation::pow4Out;
            // Both screens use the same distance, time and curve, so their edges stay together.
            // The old screen is ended by its own action once it has moved out.
            if (Ref<shell::IVelmoriaScreen> last = weakLast.lock())
                last->addAction(Actions::sequence(Actions::moveTo(-fromX, -fromY, SLIDE, curve),
                                                  Actions::run(ruv::backend::Runnable::of(handlers.lastScreen))));
            if (Ref<shell::IVelmoriaScreen> next = weakNew.lock()) {
                next->setPosition(fromX, fromY);
                next->addAction(Actions::sequence(Actions::moveTo(0, 0, SLIDE, curve),
                                                  Actions::run(ruv::backend::Runnable::of(handlers.finish))));
            }
        });
        handlers.newScreen();
    }
    // Nothing to continue: the action on the new screen calls finish by itself.
    void continueWithTransaction() override {}

private:
    static constexpr float SLIDE = VelmoriaApplication::SLIDE_DURATION;
    VelmoriaApplication& app_;
    float dx_, dy_;
};

const VelmoriaApplication::ScreenTransaction VelmoriaApplication::ScreenTransaction::MOVE_RIGHT{u"MOVE_RIGHT"};
const VelmoriaApplication::ScreenTransaction VelmoriaApplication::ScreenTransaction::MOVE_LEFT{u"MOVE_LEFT"};
const VelmoriaApplication::ScreenTransaction VelmoriaApplication::ScreenTransaction::MOVE_UP{u"MOVE_UP"};
const VelmoriaApplication::ScreenTransaction VelmoriaApplication::ScreenTransaction::FADE{u"FADE"};

// Makes a new run for each change, since a run keeps the state of one change. The kind is told by
// address, so callers must pass the constants themselves; a copy would match none of the tests and
// slide up.
Ref<VelmoriaApplication::Transition> VelmoriaApplication::ScreenTransaction::newRun(VelmoriaApplication& app) const {
    if (this == &FADE) return make<FadeRun>(app);
    // With a scene 1000 wide the new screen starts at -1000 and moves right to 0, while the old
    // one moves right to 1000.
    if (this == &MOVE_RIGHT) return make<SlideRun>(app, -1.0f, 0.0f);
    if (this == &MOVE_LEFT) return make<SlideRun>(app, 1.0f, 0.0f);
    return make<SlideRun>(app, 0.0f, -1.0f);  // MOVE_UP: in from below
}

// Called from the constructor, so the event types and bus handlers are defined before create
// subscribes or publishes anything. The once flag lets further application objects be built
// without defining the classes again.
void registerApplicationClasses() {
    namespace reflect = ruv::utils::reflect;
    static std::once_flag once;
    std::call_once(once, [] {
        bus::registerApplicationBusClasses();
        using A = VelmoriaApplication;
        using AE = bus::ApplicationBus::ApplicationEvent;
        reflect::define<A::BackButtonPressed>(u"cz.pelnor.velmoria.VelmoriaApplication$BackButtonPressed").implements<AE>();
        reflect::define<A::EscButtonPressed>(u"cz.pelnor.velmoria.VelmoriaApplication$EscButtonPressed").implements<AE>();
        reflect::define<A::ScreenChangedEvent>(u"cz.pelnor.velmoria.VelmoriaApplication$ScreenChangedEvent").implements<AE>();
        reflect::define<A::ScreenDimmerShownEvent>(u"cz.pelnor.velmoria.VelmoriaApplication$ScreenDimmerShownEvent")
            .implements<AE>();
        reflect::define<A::ScreenDimmerHiddenEvent>(u"cz.pelnor.velmoria.VelmoriaApplication$ScreenDimmerHiddenEvent")
            .implements<AE>();
        reflect::define<A::ScreenSizeThresholdChanged>(
            u"cz.pelnor.velmoria.VelmoriaApplication$ScreenSizeThresholdChanged")
            .implements<AE>();
        reflect::define<VelmoriaSettings::SelectedUserEvent>(u"cz.pelnor.velmoria.VelmoriaSettings$SelectedUserEvent")
            .implements<AE>();
        reflect::define<VelmoriaSettings::SoundMuteEvent>(u"cz.pelnor.velmoria.VelmoriaSettings$SoundMuteEvent")
            .implements<AE>();
        reflect::define<VelmoriaSettings::LocaleChangedEvent>(u"cz.pelnor.velmoria.VelmoriaSettings$LocaleChangedEvent")
            .implements<AE>();
        reflect::define<FadeRun>(u"cz.pelnor.velmoria.VelmoriaApplication$FadeAnimation")
            .method(u"onShown", &FadeRun::onShown, reflect::Modifier::Public, {bus::handler()})
            .method(u"onHidden", &FadeRun::onHidden, reflect::Modifier::Public, {bus::handler()});
        reflect::define<ScreenDimmer>(u"cz.pelnor.velmoria.VelmoriaApplication$ScreenDimmer")
            .method(u"onDimmerControl", &ScreenDimmer::onDimmerControl, reflect::Modifier::Public, {bus::handler()});
        registerDebugInfoClasses();
    });
}

// ---- the application -----------------------------------------------------------------

VelmoriaApplication::VelmoriaApplication() { registerApplicationClasses(); }
VelmoriaApplication::~VelmoriaApplication() = default;

// The task is queued, not run on the spot: the caller's remaining lines come first, and whatever
// the task captures must live until then.
void VelmoriaApplication::postToMainThread(std::function<void()> task) {
    Ruv::app->postRunnable(ruv::backend::Runnable::of(std::move(task)));
}

void VelmoriaApplication::publishAsync(const Ref<ruv::Object>& event) {
    bus::ApplicationBus::getInstance().publishAsync(event);
}

// Returns a counted reference, so the screen stays alive for the caller even if another one
// replaces it right afterwards.
Ref<shell::IVelmoriaScreen> VelmoriaApplication::getActualScreen() {
    std::lock_guard lock(screenLock_);
    return screen_;
}

const Class* VelmoriaApplication::getActualScreenClass() {
    Ref<Screen> s = getActualScreen();
    return s ? &s->getClass() : nullptr;
}

// Swaps the pointer only. Hiding and disposing the screen that was there is the caller's task.
void VelmoriaApplication::setActualScreen(const Ref<Screen>& screen) {
    std::lock_guard lock(screenLock_);
    screen_ = screen;
}

// Both flags are off while there are no settings yet.
std::pair<bool, bool> VelmoriaApplication::debugInfoFlags() {
    Ref<VelmoriaSettings> settings = VelmoriaSettings::getInstance();
    if (!settings) return {false, false};
    return {settings->getBuildType().isApplicationInfo(), settings->getBuildType().isScreenInfo()};
}

void VelmoriaApplication::create() {
    // A listener whose owner lets it go during a handler on a bus thread ends here, on
    // the main thread, with the scene it may belong to.
    bus::setListenerReleasePoster([](Ref<ruv::Object> listener) {
        // The posted task is empty on purpose: holding the listener is its whole work, and the
        // reference goes when the task is destroyed after running.
        if (Ruv::app) Ruv::app->postRunnable(ruv::backend::Runnable::of([listener] {}));
    });
    Ref<ruv::scene2d::viewport::Viewport> viewport =
        services_.viewport ? services_.viewport() : Ref<ruv::scene2d::viewport::Viewport>(make<ui::XFillViewport>());
    stageRef_ = make<ruv::scene2d::Stage>(viewport);
    stage_.store(stageRef_.get());
    // The menus and dialogs over a screen: recorded each frame, so that what an opaque
    // panel hides of a dimmer is left out, and standing still over a screen's picture
    // drawn as one picture of the frame (never composed, which may round a step).
    stageRef_->getRoot()->setCached(true);
    stageRef_->getRoot()->getCache()->setComposing(false);
    backButtonInputProcessor_ = make<KeyEvents>();
    alternativeControlsInputProcessor_ = make<EscapeEvents>();
    inputMultiplexer_ = make<ruv::backend::InputMultiplexer>();
    // The order counts: the stage is offered input first, then the two key processors. Screens add
    // theirs later, so a menu or dialog can take a touch before the screen beneath it.
    inputMultiplexer_->addProcessor(stageRef_);
    inputMultiplexer_->addProcessor(backButtonInputProcessor_);
    inputMultiplexer_->addProcessor(alternativeControlsInputProcessor_);
    // Keeps the system from acting on the back key itself, so that it arrives as an ordinary key
    // press.
    Ruv::input->setCatchBackKey(true);
    Ruv::input->setInputProcessor(inputMultiplexer_);

    // Actors added later are drawn on top: back button, menus, dimmer, then debug info. The dimmer
    // therefore covers the menus too, and debug info stays visible over it.
    backButtonLayer_ = make<ruv::scene2d::Group>();
    menuLayer_ = make<ruv::scene2d::Group>();
    stageRef_->addActor(backButtonLayer_);
    stageRef_->addActor(menuLayer_);
    auto pixmap = make<ruv::graphics::Pixmap>(1, 1, ruv::graphics::Pixmap::Format::RGBA8888);
    // The colour is in RGBA order: red, green and blue 0, alpha FF, which is opaque black. One
    // pixel is enough, as it can be stretched to any size.
    pixmap->drawPixel(0, 0, 0x000000FF);
    blackTexture_ = make<ruv::graphics::Texture>(pixmap);
    pixmap->dispose();
    screenDimmer_ = make<ScreenDimmer>(blackTexture_);
    stageRef_->addActor(screenDimmer_);
    bus::ApplicationBus::getInstance().subscribe(screenDimmer_);
    auto [applicationInfo, screenInfo] = debugInfoFlags();
    // May give null, so each later use of debugInfo_ checks for it.
    debugInfo_ = DebugInfo::prepareDebugInfo(applicationInfo, screenInfo);
    if (debugInfo_) stageRef_->addActor(debugInfo_);
}

void VelmoriaApplication::render() {
    Ruv::gl->glClearColor(BACKGROUND_COLOR.r, BACKGROUND_COLOR.g, BACKGROUND_COLOR.b, BACKGROUND_COLOR.a);
    Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
    // Nothing is drawn over the clear yet: the first cached screen starts its picture from it.
    ruv::scene2d::GroupCache::frameCleared(BACKGROUND_COLOR.r, BACKGROUND_COLOR.g, BACKGROUND_COLOR.b,
                                           BACKGROUND_COLOR.a);
    if (debugInfo_) debugInfo_->update();
    // After a long stall the step is cut to LONGEST_FRAME_STEP, so actions go on from where they
    // were instead of jumping ahead by the whole stall.
    const float delta = std::min(Ruv::graphics->getDeltaTime(), LONGEST_FRAME_STEP);
    // Rendering may run the action that ends the old screen and clears lastScreen_; the local
    // reference keeps the object alive until its render returns. The current screen is read only
    // after that, for the same frame.
    Ref<Screen> last = lastScreen_;
    if (last) last->render(delta);
    Ref<Screen> current = getActualScreen();
    if (current) current->render(delta);
    stageRef_->act(delta);
    stageRef_->draw();
    // Polls the preloader each frame until it is ready, then clears the flag, so the dialog is
    // shown once per load.
    if (preloaderStart_ && preloader_ && preloader_->update()) {
        preloaderStart_ = false;
        preloaderDialogShown_ = true;
        // The dialog's callback may come much later, so it keeps the run it belongs to and does
        // not read transition_ at that time.
        Ref<Transition> transition = transition_;
        preloader_->showDialog([transition] {
            if (transition) transition->continueWithTransaction();
        });
        // Loading may have ended before the dialog existed.
        if (screenLoadingComplete_) preloader_->enableCloseButton();
    }
}

// During a transition two screens are live, and both get the new size.
void VelmoriaApplication::resize(int32_t width, int32_t height) {
    if (lastScreen_) lastScreen_->resize(width, height);
    if (Ref<Screen> s = getActualScreen()) s->resize(width, height);
    stageRef_->getViewport()->update(width, height, true);
    ruv::scene2d::Stage& stage = *stageRef_;
    // Must follow the viewport update, as the bounds are worked out from the viewport.
    screenDimmer_->setBounds(VelmoriaSettings::getViewportLeftX(stage), VelmoriaSettings::getViewportBottomY(stage),
                             VelmoriaSettings::getViewportWidth(stage), VelmoriaSettings::getViewportHeight(stage));
    bool under = services_.underThreshold ? services_.underThreshold() : ui::ComponentScaleUtil::isUnderThreshold();
    // The event goes out only when the answer changes: sizes that give under, under, over publish
    // once for the last step, not for the second.
    if (under != screenSizeUnderThreshold_) {
        screenSizeUnderThreshold_ = under;
        publishAsync(make<ScreenSizeThresholdChanged>(under));
    }
    if (debugInfo_) debugInfo_->onResize();
}

void VelmoriaApplication::pause() {
    if (lastScreen_) lastScreen_->pause();
    if (Ref<Screen> s = getActualScreen()) s->pause();
}

void VelmoriaApplication::resume() {
    if (lastScreen_) lastScreen_->resume();
    if (Ref<Screen> s = getActualScreen()) s->resume();
}

// Takes down what create built; the null checks allow for parts that were never made. The release
// poster goes first, so no listener is posted to an application that is shutting down, and the
// black texture goes after the stage whose dimmer uses it.
void VelmoriaApplication::dispose() {
    bus::setListenerReleasePoster(nullptr);
    if (preloader_) preloader_->dispose();
    preloader_ = nullptr;
    if (screenDimmer_) bus::ApplicationBus::getInstance().unsubscribe(screenDimmer_);
    if (inputMultiplexer_) {
        inputMultiplexer_->removeProcessor(alternativeControlsInputProcessor_);
        inputMultiplexer_->removeProcessor(backButtonInputProcessor_);
        inputMultiplexer_->removeProcessor(stageRef_);
    }
    if (debugInfo_) debugInfo_->dispose();
    if (stageRef_) stageRef_->dispose();
    stage_.store(nullptr);
    if (lastScreen_) {
        lastScreen_->hide();
        lastScreen_->dispose();
        lastScreen_ = nullptr;
    }
    if (Ref<Screen> s = getActualScreen()) {
        s->hide();
        s->dispose();
    }
    setActualScreen(nullptr);
    if (blackTexture_) blackTexture_->dispose();
    transition_ = nullptr;
    // Changes still waiting are dropped without being started.
    pendingChanges_.clear();
}

// Must be called before the screen is shown, or the end of loading could be missed. Without a
// screen the callback is dropped and never runs.
void VelmoriaApplication::giveLoadingListener(const Ref<Screen>& screen, std::function<void()> onLoaded) {
    if (!screen) return;
    screen->setLoadingListener(make<ScreenLoadingListener>(ruv::WeakRef<Screen>(screen.get()), std::move(onLoaded)));
}

// Changes the screen with no animation. The new screen becomes the actual one before the old is
// disposed, so getActualScreen does not hand out a screen that has already been ended here.
void VelmoriaApplication::setScreen(const Ref<Screen>& screen) {
    screenPrepared_ = false;
    if (transition_) {
        // A screen set at once (the loader after a language change) ends a running
        // transition: its screens go, the changes queued behind it are dropped, and a
        // dark dimmer clears. Left running it would never finish (its screens are no
        // longer drawn) and hold every later change.
        transition_ = nullptr;
        pendingChanges_.clear();
        Ref<Screen> left;
        // The swap empties lastScreen_ before hide and dispose run, so code they call finds no
        // leaving screen there.
        left.swap(lastScreen_);
        processLastScreen(left);
        if (screenDimmer_ && screenDimmer_->getColor().a > 0)
            publishAsync(make<bus::event::DimmerControlEvent>(false));
    }
    Ref<Screen> last = getActualScreen();
    setActualScreen(screen);
    processLastScreen(last);
    ruv::WeakRef<Screen> weak(screen.get());
    // The screen is held weakly, as this callback lives in the screen's own listener.
    giveLoadingListener(screen, [this, weak] {
        if (Ref<Screen> s = weak.lock()) processScreenVisible(s);
    });
    processNewScreen(screen);
}

// Starts an animated change, or queues it while another runs. A null transaction means an
// immediate change.
void VelmoriaApplication::setScreen(const Ref<Screen>& screen, const ScreenTransaction* transaction) {
    if (transition_) {
        // One change at a time: this one follows when the running one has finished.
        pendingChanges_.emplace_back(screen, transaction);
        return;
    }
    screenPrepared_ = false;
    if (!transaction) {
        setScreen(screen);
        return;
    }
    // A screen left over from an earlier change is ended here, before its place is taken by the
    // one leaving now.
    processLastScreen(lastScreen_);
    lastScreen_ = getActualScreen();
    setActualScreen(screen);
    Ref<Transition> run = transaction->newRun(*this);
    // Set before the run starts, so that a change requested while the new screen is being shown is
    // queued and does not start inside this one.
    transition_ = run;
    TransactionHandlers h;
    h.newScreen = [this, screen] { processNewScreen(screen); };
    // The field is cleared before the screen is ended, so a second call finds null and does
    // nothing.
    h.lastScreen = [this] {
        Ref<Screen> last = lastScreen_;
        lastScreen_ = nullptr;
        processLastScreen(last);
    };
    // The screen is told it is visible while transition_ is still set; a change it asks for there
    // is queued, and transitionFinished then starts it.
    h.finish = [this, screen] {
        processScreenVisible(screen);
        transitionFinished();
    };
    // The run holds these handlers: they hold it weakly.
    ruv::WeakRef<Transition> weakRun(run.get());
    h.loadingStart = [this, screen, weakRun] { processStartLoading(screen, weakRun.lock()); };
    h.loadingComplete = [this, weakRun] { processLoadingComplete(weakRun.lock()); };
    run->processTransaction(lastScreen_, screen, std::move(h));
}

// Works through the queue until a change starts a transition. If A is showing and the queue holds
// A, then B with a fade, A is skipped as equal, B starts and the loop ends.
void VelmoriaApplication::transitionFinished() {
    transition_ = nullptr;
    while (!pendingChanges_.empty() && !transition_) {
        // Copied out and removed before it is carried out, because carrying it out may change the
        // queue.
        auto [screen, transaction] = pendingChanges_.front();
        pendingChanges_.pop_front();
        setScreenIfIsDifferent(screen, transaction);
    }
}

// The comparison is left out while a transition runs, as queued changes may replace the current
// screen first. Going to B with C queued, a request for B must not be dropped, or C would stay.
// The test is made again when the request leaves the queue.
void VelmoriaApplication::setScreenIfIsDifferent(const Ref<Screen>& screen, const ScreenTransaction* transaction) {
    if (!screen) return;
    Ref<Screen> current = getActualScreen();
    // Equal by the screen's own rule: a class, and for a game page its game as well.
    if (!transition_ && current && current->equals(screen.get())) return;
    setScreen(screen, transaction);
}

// Replaces the button that was there; null just removes it.
void VelmoriaApplication::setBackButton(const Ref<ruv::scene2d::Actor>& button) {
    backButtonLayer_->clearChildren();
    if (button) backButtonLayer_->addActor(button);
}

void VelmoriaApplication::addMenuController(const Ref<ruv::scene2d::Actor>& controller) {
    if (controller) menuLayer_->addActor(controller);
}

// Connects input, shows the screen and gives it the present size, since resize otherwise comes
// only when the window changes. The changed event is published only if all of this succeeds; an
// exception goes to the common error handling.
void VelmoriaApplication::processNewScreen(const Ref<Screen>& screen) {
    if (!screen) return;
    try {
        if (ruv::backend::InputProcessor* p = screen->getInputProcessor())
            inputMultiplexer_->addProcessor(Ref<ruv::backend::InputProcessor>(p));
        setMenuDimmerColor(screen->getPauseColor());
        screen->show();
        screen->resize(Ruv::graphics->getWidth(), Ruv::graphics->getHeight());
        publishAsync(make<ScreenChangedEvent>(&screen->getClass()));
    } catch (...) {
        performScreenLoadingErrorAction(screen, std::current_exception());
    }
}

// Undoes processNewScreen: input is disconnected first, so no event reaches a disposed screen.
// Null is accepted, which the first change relies on, having no screen to leave.
void VelmoriaApplication::processLastScreen(const Ref<Screen>& screen) {
    if (!screen) return;
    if (ruv::backend::InputProcessor* p = screen->getInputProcessor())
        inputMultiplexer_->removeProcessor(Ref<ruv::backend::InputProcessor>(p));
    screen->hide();
    screen->dispose();
}

// Resets the state of the previous load, then picks how to show this one: a preloader if the
// screen wants one and the service provides it, otherwise the delayed animation.
void VelmoriaApplication::processStartLoading(const Ref<Screen>& screen, const Ref<Transition>&) {
    screenLoadingComplete_ = false;
    preloaderDialogShown_ = false;
    if (preloader_) preloader_->dispose();
    preloader_ = nullptr;
    preloaderStart_ = false;
    if (screen && screen->hasPreloader() && services_.preloader) {
        preloader_ = services_.preloader(screen);
        preloaderStart_ = preloader_ != nullptr;
    }
    if (preloader_) return;
    // Without a preloader: the loading animation when loading takes over a second.
    using actions::Actions;
    stageRef_->addAction(Actions::sequence(Actions::delay(SCREEN_LOADER_MOUSE_DELAY),
                                           Actions::run(ruv::backend::Runnable::of([this] {
                                               // Loading that ended within the delay shows no
                                               // animation at all.
                                               if (screenLoadingComplete_) return;
                                               mouseVisible_ = true;
                                               showScreenLoaderMouse();
                                           }))));
}

// Without frames the field stays null, so the next call to showScreenLoaderMouse tries again.
void VelmoriaApplication::prepareScreenLoaderMouse() {
    Ref<ScreenLoaderMouse::Frames> frames = services_.loaderMouseFrames ? services_.loaderMouseFrames() : nullptr;
    if (frames) screenLoaderMouse_ = make<ScreenLoaderMouse>(frames);
}

void VelmoriaApplication::showScreenLoaderMouse() {
    if (!screenLoaderMouse_) prepareScreenLoaderMouse();
    if (!screenLoaderMouse_) return;
    ruv::scene2d::Stage& stage = *stageRef_;
    ScreenLoaderMouse& mouse = *screenLoaderMouse_;
    float width = SCREEN_LOADER_MOUSE_WIDTH * stage.getWidth();
    mouse.setSize(width, width * mouse.aspectRatio());
    // Centres the mouse, then shifts it by a fraction of its own width. With a viewport of 1000
    // and a mouse of 200 the centred x is 500 - 100 = 400, and the offset is added to that.
    mouse.setX(0.5f * VelmoriaSettings::getViewportWidth(stage) - 0.5f * width + SCREEN_LOADER_MOUSE_OFFSET_X * width);
    mouse.setY(VelmoriaSettings::getActorSceneVerticalCenter(stage, mouse));
    // The mouse is reused, and a fade-out still running from the last load would remove it again.
    mouse.clearActions();
    mouse.setVisible(true);
    mouse.getColor().a = 0;
    mouse.addAction(actions::Actions::fadeIn(SCREEN_LOADER_MOUSE_FADEIN));
    mouse.startLoop();
    // Added last, so it is drawn over the dimmer, which is dark while a fade waits for loading.
    stage.addActor(screenLoaderMouse_);
}

// Fades out only a mouse that is on the stage. The actor is taken off the stage at the end but
// kept for the next load.
void VelmoriaApplication::hideScreenLoaderMouse() {
    if (screenLoaderMouse_ && screenLoaderMouse_->isVisible() && screenLoaderMouse_->hasParent()) {
        using actions::Actions;
        screenLoaderMouse_->clearActions();
        screenLoaderMouse_->addAction(
            Actions::sequence(Actions::fadeOut(SCREEN_LOADER_MOUSE_FADEOUT), Actions::removeActor()));
    }
    mouseVisible_ = false;
}

// Sets the flag first: the delayed animation and a dialog that appears later both read it. With a
// preloader the transition is not continued here but from the dialog's callback; without one it
// goes on at once.
void VelmoriaApplication::processLoadingComplete(const Ref<Transition>& transition) {
    screenLoadingComplete_ = true;
    if (preloader_) {
        // The close button of this load's dialog: now, or when the dialog appears.
        if (preloaderDialogShown_) preloader_->enableCloseButton();
        if (Ref<Screen> s = getActualScreen()) s->triggerScenarioStepEvent(String(u"preloader button is enable"));
        return;
    }
    hideScreenLoaderMouse();
    if (transition) transition->continueWithTransaction();
}

// Last step of a change, animated or not. The preloader is no longer needed, and an exception from
// the screen gets the same handling as one thrown while showing it.
void VelmoriaApplication::processScreenVisible(const Ref<Screen>& screen) {
    screenPrepared_ = true;
    if (preloader_) preloader_->dispose();
    preloader_ = nullptr;
    preloaderStart_ = false;
    try {
        if (screen) screen->performScreenVisible();
    } catch (...) {
        performScreenLoadingErrorAction(screen, std::current_exception());
    }
}

// Logs the failure and, if an initial screen is provided, asks for a fade to it. The request is
// posted because this runs in the middle of a change, which should return before another is asked
// for.
void VelmoriaApplication::performScreenLoadingErrorAction(const Ref<Screen>& screen, std::exception_ptr failure) {
    String name = screen ? String(u"class ") + screen->getClass().getName() : String(u"null");
    Log::err(String(APPLICATION_TAG), String(u"Cannot load screen: ") + name, failure);
    if (services_.initialScreen) {
        Ref<Screen> initial = services_.initialScreen();
        postToMainThread([this, initial] { setScreenIfIsDifferent(initial, &ScreenTransaction::FADE); });
    }
}

}  // namespace velmoria::app
