/*
 * Runs the application from start-up to shutdown. create checks the database and then opens it, at
 * once or from a later frame, and startLoading issues the loads that render polls frame by frame
 * until everything is ready. Only then are the back button and the menu built and the
 * loading-complete event published. Bus handlers run on dispatcher threads and pass screen work to
 * the main thread, where applyArrivedChanges puts screen requests back in order before each draw.
 * A locale change clears the loaded data and goes through the same loading again, so
 * loadingComplete_ and ranksWanted_ are set anew by startLoading.
 */
#include "app/velmoria/Velmoria.h"

#include <algorithm>

#include "app/model/db/DamagedDatabase.h"
#include "app/shell/Log.h"
#include "app/shell/SessionLog.h"
#include "app/shell/Utility.h"
#include "app/shell/VelmoriaBeacon.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/velmoria/DebugInfo.h"
#include "app/shell/platform/ProcessExit.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/AsyncExecutor.h"
#include "engine/data/Timer.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/scene2d/utils/ClickListener.h"
#include "engine/utils/lang/Thread.h"
#include "engine/graphics/Pixmap.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/reflect/Define.h"

namespace velmoria::app {

using ruv::Class;
using ruv::make;
using ruv::Ref;
using ruv::String;
using ruv::backend::Ruv;
using shell::Log;
using shell::VelmoriaSettings;
namespace bus = shell::bus;
namespace ev = shell::bus::event;

// Numbering starts at 1 while lastAppliedChange_ starts at 0, so the first request can never look
// older than what was applied.
std::atomic<uint64_t> Velmoria::ChangeScreenEvent::nextSequence_{1};

namespace {
const char16_t* const TAG = u"Velmoria";
// Shared by the whole process and not owned; the launcher's object must outlive its use. Atomic
// because getNet may be called from any thread.
std::atomic<ruv::backend::Net*> givenNet{nullptr};

// The on-screen back button sends the same event as the back key.
class BackButtonClick : public ruv::scene2d::utils::ClickListener {
public:
    void clicked(ruv::scene2d::InputEvent&, float, float) override {
        VelmoriaApplication::publishAsync(make<VelmoriaApplication::BackButtonPressed>());
    }
};

}  // namespace

Velmoria::Velmoria(const String& buildTypeKey, const ruv::data::Locale& locale, SQLConnectionType sqlConnectionType,
                   Ref<shell::IConnectionManager> connectionManager, Ref<shell::ILegacyManager> legacyManager,
                   Ref<shell::CameraOpener> cameraOpener, Ref<shell::IFileSystemManager> fileSystemManager,
                   Ref<shell::QRCodeScanner> qrCodeScanner, String beaconDsn, bool hasSoftBackButton,
                   bool hasAlternativeControls, bool reset, String hwSerialNumber, bool hdAssets,
                   ruv::backend::Net* net, Ref<ITestRunner> testRunner)
    : sqlConnectionType_(std::move(sqlConnectionType)), beaconDsn_(std::move(beaconDsn)), reset_(reset),
      testRunner_(std::move(testRunner)) {
    // The reflected classes must exist before the bus can find this object's handlers. Repeated
    // construction is harmless, since the registration runs once per process.
    registerVelmoriaClasses();
    String name(u"cz.pelnor.velmoria.Velmoria");
    // These two services are required, the other three may be null (hasCameraOpener and
    // hasQRCodeScanner test for that). Both checks come before the first setter, so a refused
    // construction leaves the shared platform services as they were.
    if (!connectionManager) throw ruv::RuntimeError(name + u": Connection Manager equals to null");
    if (!fileSystemManager) throw ruv::RuntimeError(name + u": File System Manager equals to null");
    shell::PlatformServices::setConnectionManager(connectionManager);
    shell::PlatformServices::setFileSystemManager(fileSystemManager);
    shell::PlatformServices::setLegacyManager(legacyManager);
    shell::PlatformServices::setQRCodeScanner(qrCodeScanner);
    shell::PlatformServices::setCameraOpener(cameraOpener);
    givenNet.store(net);
    VelmoriaSettings::init(buildTypeKey, locale, hasSoftBackButton, hasAlternativeControls, hwSerialNumber, hdAssets);
    // services_ is read when the screen is asked for, not here, so the services may be filled in
    // after construction. The lambda holds a bare this and must not be called once the application
    // is gone.
    applicationServices().initialScreen = [this]() -> Ref<Screen> {
        return shell::Utility::getScreenForScreenClass(services_.initialScreen, nullptr, {});
    };
}

// The launcher's network object wins; without one the answer is the engine's, looked up on each
// call, so it follows a later change of Ruv::net.
ruv::backend::Net* Velmoria::getNet() {
    ruv::backend::Net* n = givenNet.load();
    return n ? n : Ruv::net;
}

// Ends in one of two ways: the database is ready and the loading begins here, or databaseMend_
// stays set and render takes over the start once the mend is done.
void Velmoria::create() {
    VelmoriaApplication::create();
    Ref<VelmoriaSettings> settings = VelmoriaSettings::getInstance();
    const shell::BuildType& type = settings->getBuildType();
    if (type.isBugReport()) {
        shell::VelmoriaBeacon::start(beaconDsn_);
        // Registered before this object subscribes, so a failure in one of its own handlers is
        // already logged and reported.
        bus::ApplicationBus::getInstance().addErrorHandler(bus::errorHandlerOf([](const bus::PublicationError& e) {
            Log::err(String(u"ApplicationBus"), e.getMessage(), e.getCause());
            shell::VelmoriaBeacon::sendCustomException(shell::VelmoriaBeacon::ExceptionType::ApplicationBusException,
                                                        e.getMessage(), e.getCause());
        }));
    }
    if (type.isLogFile()) shell::SessionLog::initialize(type);
    // Reports that an earlier run could not deliver (a crash among them) go out now.
    if (type.isBugReport()) shell::VelmoriaBeacon::sendSavedReports();
    // The database is checked, and mended when damaged, before anything reads it: off
    // the main thread while the loader shows. The start goes on once that is done,
    // in this frame when it is done at once.
    if (services_.mendDatabase) databaseMend_ = services_.mendDatabase();
    if (databaseMend_) {
        databaseMend_->load(std::nullopt);
        // One poll decides the path. False leaves databaseMend_ set, which tells render to keep
        // polling and to hold back the resource steps; true falls through to the opening below.
        if (!databaseMend_->update()) {
            mendLoader_ = shell::Utility::getScreenForScreenClass(services_.loaderScreen, nullptr, {});
            if (mendLoader_) setScreen(mendLoader_);
            return;
        }
        // Must be cleared before going on: render would otherwise poll it again and open the
        // database a second time.
        databaseMend_ = nullptr;
    }
    openDatabaseAndLoad();
}

// The order matters: the database first, then the dialogs and the preferences, then the bus
// subscription, and the loading last. No handler of this object can run before the settings are
// read.
void Velmoria::openDatabaseAndLoad() {
    Ref<VelmoriaSettings> settings = VelmoriaSettings::getInstance();
    try {
        if (services_.openDatabase) services_.openDatabase(sqlConnectionType_, reset_);
    } catch (...) {
        // Nothing may run without the database: log, report and end with a failure.
        std::exception_ptr e = std::current_exception();
        Log::err(String(TAG), String(u"Cannot open the database: ") + shell::ProcessExit::describe(e), e);
        shell::VelmoriaBeacon::sendCustomException(shell::VelmoriaBeacon::ExceptionType::IOSException,
                                                    shell::ProcessExit::describe(e), {});
        if (services_.exitProcess)
            services_.exitProcess(1);
        else
            shell::ProcessExit::exit(1);
        // A given exitProcess may return, as a test's fake would; the return keeps the rest of the
        // start from running without a database.
        return;
    }
    if (services_.initDialogs) services_.initDialogs(getStage());
    settings->loadPreferences(reset_);
    Log::setLoglevel(settings->getLogLevel());
    bus::ApplicationBus::getInstance().subscribe(Ref<ruv::Object>(this));
    startLoading(settings->getLocale());
    if (testRunner_) {
        // The runner's thread holds a Ref, so the application object stays alive for as long as
        // StartTests runs.
        Ref<Velmoria> self(this);
        postToMainThread([self] {
            // The runner's failures are printed and go no further.
            auto runner = ruv::make<ruv::Thread>(
                [self] {
                    try {
                        self->testRunner_->StartTests(*self);
                    } catch (...) {
                        Log::err(String(TAG), String(u"The automation runner failed"), std::current_exception());
                    }
                },
                String(u"Automation runner"));
            runner->setDaemon(true);
            runner->start();
        });
    }
}

// Only issues the loads; render does the waiting. It serves both the first start and every locale
// change, so it has to leave all flags ready for a fresh round.
void Velmoria::startLoading(const std::optional<ruv::data::Locale>& locale) {
    LoadingSteps& s = services_.steps;
    if (s.fonts) s.fonts->load(locale);
    // The loader shown while the database was mended stays.
    Ref<Screen> loader = std::exchange(mendLoader_, nullptr);
    // The kept loader is reused only while it is still the screen shown. After a locale change
    // mendLoader_ is empty, so a new loader is made.
    if (!loader || loader != getActualScreen())
        loader = shell::Utility::getScreenForScreenClass(services_.loaderScreen, nullptr, {});
    if (loader && loader != getActualScreen()) setScreen(loader);
    if (s.texts) s.texts->load(locale);
    if (s.internalSounds) s.internalSounds->load(locale);
    if (s.internalTextures) s.internalTextures->load(locale);
    if (services_.initializeRanks) services_.initializeRanks();
    if (s.assetsPack) s.assetsPack->load(locale);
    if (s.externalSounds) s.externalSounds->load(locale);
    if (s.atlases) s.atlases->load(locale);
    // Re-arms the end of the loading: the ranks are refreshed once more, and render polls the
    // steps again. While loadingComplete_ is false, handleChangeScreenEvent refuses requests.
    ranksWanted_ = true;
    loadingComplete_.store(false);
}

// Shared by the application and the submitted task. The task keeps its own shared_ptr, so the stop
// flag it reads stays valid even when the application gives up waiting for it.
struct Velmoria::RanksRefresh {
    ruv::Ref<ruv::data::AsyncExecutor> worker = ruv::make<ruv::data::AsyncExecutor>(1, String(u"Rank refresh"));
    std::atomic<bool> stop{false};
    // Empty when no refresh is outstanding, which is what ranksReady and stopRanksRefresh test.
    std::optional<ruv::data::AsyncResult<void>> running;
};

// Polled by render as the last condition. A call first collects a finished refresh, then starts
// one if it is still wanted, and answers true only when neither is left.
bool Velmoria::ranksReady() {
    if (!services_.refreshRanks) return true;
    if (ranks_ && ranks_->running) {
        // Asked before get(), so the main thread does not block on a refresh that is still
        // running.
        if (!ranks_->running->isDone()) return false;
        try {
            // Brings out what the worker threw. A failure is logged and counts as finished, so
            // broken rank data cannot keep the user on the loader.
            ranks_->running->get();
        } catch (...) {
            Log::err(String(TAG), String(u"Cannot refresh the ranks"), std::current_exception());
        }
        ranks_->running.reset();
    }
    if (!ranksWanted_) return true;
    // Cleared before the submit, so the polls of the following frames wait for this refresh and do
    // not start another.
    ranksWanted_ = false;
    if (!ranks_) ranks_ = std::make_shared<RanksRefresh>();
    // The worker gets copies of the function and the state and touches neither services_ nor this
    // object.
    std::function<void(const std::atomic<bool>&)> refresh = services_.refreshRanks;
    std::shared_ptr<RanksRefresh> state = ranks_;
    ranks_->running = ranks_->worker->submit<void>([refresh, state] { refresh(state->stop); });
    // The kept ranks of an ordinary start come back within a few milliseconds: that
    // frame goes on without waiting for the next.
    if (!ranks_->running->waitFor(RANKS_SAME_FRAME_MS)) return false;
    // Goes one level deep at most: the refresh is done, so the second call collects it, finds
    // ranksWanted_ false and answers true.
    return ranksReady();
}

// Called at the start of dispose. It blocks the main thread for up to RANKS_STOP_LIMIT_MS, and
// returns at once when no refresh is running.
void Velmoria::stopRanksRefresh() {
    if (!ranks_ || !ranks_->running) return;
    ranks_->stop.store(true);
    // The replay stops at its next page of games.
    if (!ranks_->running->waitFor(RANKS_STOP_LIMIT_MS))
        Log::err(String(TAG), String(u"The ranks' refresh did not stop in time"));
    ranks_->running.reset();
    ranks_->stop.store(false);
}

void Velmoria::render() {
    // Before the draw: the storage opens and the loading begins at the start of a frame,
    // so a check that ends while a frame is drawn adds nothing to that frame.
    const bool opening = databaseMend_ && databaseMend_->update();
    if (opening) {
        // Cleared before the opening so that it happens once. The local flag opening still
        // remembers it and keeps this frame from polling the steps just started.
        databaseMend_ = nullptr;
        openDatabaseAndLoad();
    }
    // Before the draw, so a screen put in place here is already the one this frame draws.
    applyArrivedChanges();
    VelmoriaApplication::render();
    if (screenshotListener_) {
        // Waits for the drawing to finish before the pixels are read. The read gives 4 bytes a
        // pixel (100 x 50 gives 20000) and, as OpenGL counts from the lower left, the first row of
        // the pixmap is the bottom row of the picture.
        Ruv::gl->glFinish();
        int32_t w = Ruv::graphics->getBackBufferWidth(), h = Ruv::graphics->getBackBufferHeight();
        auto pixmap = make<ruv::graphics::Pixmap>(w, h, ruv::graphics::Pixmap::Format::RGBA8888);
        Ruv::gl->glReadPixels(0, 0, w, h, ruv::backend::GL20::GL_RGBA, ruv::backend::GL20::GL_UNSIGNED_BYTE,
                              pixmap->getPixels().get());
        Ref<ScreenshotListener> listener;
        // Emptied before the call: one request gives one picture, and a listener may ask for the
        // next from inside its callback.
        listener.swap(screenshotListener_);
        listener->screenshotTaken(pixmap);
    }
    // Stands above the returns below, so it also runs in frames that are still loading.
    if (frameHook) frameHook();
    if (databaseMend_ || opening || loadingComplete_.load()) return;
    LoadingSteps& s = services_.steps;
    // A step that was not given counts as loaded, so a program or test may leave out any of them.
    auto ready = [](const Ref<LoadingStep>& step) { return !step || step->update(); };
    // The chain stops at the first step that is not ready, and later ones are not updated in that
    // frame. With the fonts loaded and internalSounds still busy, neither the language question
    // nor the texts are reached. Finished steps are asked again each frame, so update must go on
    // answering true.
    if (!ready(s.fonts) || !ready(s.internalSounds) || !ready(s.internalTextures) || !processLanguageChoose() ||
        !ready(s.texts) || !ready(s.avatars) || !ready(s.assetsPack) || !ready(s.externalSounds) || !ready(s.atlases) ||
        !ranksReady())
        return;
    // Reached once per loading, on the main thread. The completion comes last, so its event finds
    // the back button, the ranks and the menu prepared.
    prepareBackButton();
    if (services_.ranksRefreshed) services_.ranksRefreshed();
    prepareMenu();
    if (services_.prepareAfterLoading) services_.prepareAfterLoading(*this);
    loadingComplete();
}

// Defined here because the header only forward-declares VelmoriaButton, which backButton_ refers
// to.
Velmoria::~Velmoria() = default;

ui::VelmoriaButton* Velmoria::getBackButton() const { return backButton_.get(); }

// Makes a new button after every loading, as the images may have been loaded anew. Without the
// upper image there is no button; without the pressed one the upper image serves for both states.
void Velmoria::prepareBackButton() {
    if (!services_.backButtonImages) return;
    auto [up, down] = services_.backButtonImages();
    if (!up) return;
    auto button = make<ui::VelmoriaButton>(String(), false, up, down ? down : up, nullptr, nullptr);
    button->setName(String(BACK_BUTTON_NAME));
    button->setInputListener(make<BackButtonClick>());
    backButton_ = button;
    setBackButtonPosition();
    // Starts hidden because setBackButtonVisibility fades in only a button that is not visible. A
    // wish recorded before the button existed takes effect here.
    backButton_->setVisible(false);
    bool wished = backButtonVisibility_;
    setBackButtonVisibility(wished);
    setBackButton(backButton_);
}

// The bounds are the design's (50 x 50 at the viewport's lower left); on a small screen
// the button takes them 1.7 times larger about the same centre. A button already
// enlarged is given its bounds enlarged, so a resize or the menu's preparation keeps it
// so.
void Velmoria::setBackButtonPosition() {
    ruv::scene2d::Stage* stage = getStage();
    if (!backButton_ || !stage) return;
    // For a viewport of 1000 x 800 with its lower left at (0, 0), x is 0.045 * 1000 = 45 and y is
    // 0.04 * 800 = 32.
    const float x = VelmoriaSettings::getViewportLeftX(*stage) +
                    BACK_BUTTON_LEFT_OFFSET_RATIO * VelmoriaSettings::getViewportWidth(*stage);
    const float y = VelmoriaSettings::getViewportBottomY(*stage) +
                    BACK_BUTTON_BOTTOM_OFFSET * VelmoriaSettings::getViewportHeight(*stage);
    const float scale = backButton_->isScaledForSmallScreen() ? BACK_BUTTON_ADAPTIVE_SIZE_RATIO : 1.0f;
    const float size = BACK_BUTTON_SIZE * scale;
    // Half of the growth goes to each side. Enlarged, 50 becomes 85 and the shift is 17.5: a
    // button at x = 45 moves to 27.5, and its centre stays at 70.
    const float shift = BACK_BUTTON_ADAPTIVE_SIZE_POSITION_FIX ? (size - BACK_BUTTON_SIZE) / 2 : 0;
    backButton_->setButtonBounds(x - shift, y - shift, size, size);
    backButton_->adaptiveSizeRatio(BACK_BUTTON_ADAPTIVE_SIZE_RATIO);
    backButton_->adaptiveSizePositionFix(BACK_BUTTON_ADAPTIVE_SIZE_POSITION_FIX);
}

void Velmoria::setBackButtonVisibility(bool visible) {
    // Recorded even without a button; prepareBackButton reads it when the button is made.
    backButtonVisibility_ = visible;
    if (!backButton_) return;
    using ruv::scene2d::actions::Actions;
    if (visible && !backButton_->isVisible()) {
        backButton_->clearActions();
        // The fade-in runs from the present alpha, so it has to start at 0 for the button to
        // appear gradually.
        backButton_->getColor().a = 0;
        backButton_->setVisible(true);
        backButton_->addAction(Actions::fadeIn(SHOW_BACK_BUTTON_DURATION));
    } else if (!visible && backButton_->isVisible()) {
        backButton_->clearActions();
        // The button is switched off only after the fade. Switched off at once, it would vanish
        // without one; never switched off, it would stay in the stage as a transparent button that
        // takes clicks.
        backButton_->addAction(Actions::sequence(Actions::fadeOut(HIDE_BACK_BUTTON_DURATION), Actions::visible(false)));
    }
}

void Velmoria::processNewScreen(const Ref<Screen>& screen) {
    VelmoriaApplication::processNewScreen(screen);
    // Each screen decides whether the button shows. With no screen the last wish stays.
    if (screen) setBackButtonVisibility(screen->hasSoftBackButton());
}

// Needs both the stage and a menu service; when either is missing the application runs without a
// menu, and the other methods test menuController_ for that.
void Velmoria::prepareMenu() {
    ruv::scene2d::Stage* stage = getStage();
    if (!services_.menuController || !stage) return;
    menuController_ = services_.menuController(VelmoriaSettings::getViewportWidth(*stage),
                                               VelmoriaSettings::getViewportHeight(*stage));
    if (!menuController_) return;
    setBackButtonPosition();
    setMenuControllerBounds();
    addMenuController(menuController_->getActor());
}

// The menu's actor covers the whole visible viewport, so its bounds follow every resize.
void Velmoria::setMenuControllerBounds() {
    ruv::scene2d::Stage* stage = getStage();
    if (!menuController_ || !stage) return;
    if (Ref<ruv::scene2d::Actor> actor = menuController_->getActor())
        actor->setBounds(VelmoriaSettings::getViewportLeftX(*stage), VelmoriaSettings::getViewportBottomY(*stage),
                         VelmoriaSettings::getViewportWidth(*stage), VelmoriaSettings::getViewportHeight(*stage));
}

void Velmoria::setMenuDimmerColor(const ruv::graphics::Color& color) {
    if (menuController_) menuController_->setDimmerColor(color);
}

void Velmoria::resize(int32_t width, int32_t height) {
    // The base class handles the new size first; the two placements after it read the viewport
    // from the stage.
    VelmoriaApplication::resize(width, height);
    setMenuControllerBounds();
    setBackButtonPosition();
}

void Velmoria::loadingComplete() {
    // The exchange lets just one call per loading publish the event. startLoading sets the flag
    // back for the next round.
    if (loadingComplete_.exchange(true)) return;
    publishAsync(make<ApplicationLoadingCompleteEvent>());
}

// Opens the question at most once, then answers false every frame until a language is chosen,
// which holds back the texts and all steps after them.
bool Velmoria::processLanguageChoose() {
    if (!languageDialogShown_ && !VelmoriaSettings::isLanguageChosen())
        showLanguageChooseDialog(LocaleDefinition::getSelectableLocaleDefinitions());
    return VelmoriaSettings::isLanguageChosen();
}

void Velmoria::showLanguageChooseDialog(const std::vector<const LocaleDefinition*>& enabled) {
    // Also set when the question comes from a locale reset, so processLanguageChoose does not open
    // a second one over it.
    languageDialogShown_ = true;
    if (!services_.showLanguageDialog) return;
    services_.showLanguageDialog(enabled, [](const LocaleDefinition& row) {
        // Only the address is carried into the delayed task, so the row must outlive
        // LOCALE_CHANGE_DELAY.
        const LocaleDefinition* chosen = &row;
        ruv::data::Timer::schedule(ruv::data::Timer::Task::of([chosen] {
                                       // The locale goes in before the flag, as the flag is what
                                       // lets render go on to the texts.
                                       if (Ref<VelmoriaSettings> s = VelmoriaSettings::getInstance()) s->setLocale(*chosen);
                                       VelmoriaSettings::setLanguageChosen(true);
                                   }),
                                   LOCALE_CHANGE_DELAY);
    });
}

// The negative answer to the loader error: back to the previous language if it was changed,
// otherwise the application ends.
void Velmoria::returnToLastLocale() {
    Ref<VelmoriaSettings> s = VelmoriaSettings::getInstance();
    if (s && s->getLastLocale() && s->hasLocaleChanged()) {
        s->returnToLastLocale();
        // Lets the loading in the restored language show an error of its own.
        errorDialogShown_ = false;
        return;
    }
    exitApplication();
}

void Velmoria::exitApplication() {
    if (services_.exitApplication)
        services_.exitApplication();
    else if (Ruv::app)
        Ruv::app->exit();
}

// May be called again and again with the same error: errorDialogShown_ keeps it to one dialog. A
// null text means there is no error, while an empty text still counts as one.
bool Velmoria::processLoaderError(const String& error) {
    if (!error.isNull()) {
        if (!errorDialogShown_) {
            errorDialogShown_ = true;
            Ref<VelmoriaSettings> s = VelmoriaSettings::getInstance();
            bool changed = s && s->hasLocaleChanged();
            if (services_.showLoaderErrorDialog) {
                Ref<Velmoria> self(this);
                // The positive answer only clears the flag, so an error that persists opens a new
                // dialog at the next call. The negative one goes through returnToLastLocale.
                errorDialog_ = services_.showLoaderErrorDialog(
                    error, changed, [self] { self->errorDialogShown_ = false; }, [self] { self->returnToLastLocale(); });
            }
        }
    } else if (errorDialog_) {
        // Taken out of the field before hide(), so a further call without an error does not hide
        // it twice.
        Ref<ShownDialog> dialog;
        dialog.swap(errorDialog_);
        dialog->hide();
    }
    return errorDialogShown_;
}

// Undoes what a loading built, both before a reload in another language and at the end. It can run
// when little or nothing was loaded.
void Velmoria::clearLoadedData() {
    if (menuController_) {
        Ref<MenuControl> menu;
        // The field is empty from here on, so the dimmer and resize calls pass the old menu by.
        // The local Ref keeps the controller alive, and getActor must still answer after dispose.
        menu.swap(menuController_);
        menu->dispose();
        if (Ref<ruv::scene2d::Actor> actor = menu->getActor()) actor->remove();
    }
    // Goes before the steps are disposed, so what it releases still has its resources.
    if (services_.clearAfterLoading) services_.clearAfterLoading(*this);
    LoadingSteps& s = services_.steps;
    // assetsPack is not in this list and is not disposed here.
    for (Ref<LoadingStep>* step : {&s.fonts, &s.texts, &s.externalSounds, &s.avatars, &s.atlases, &s.internalSounds,
                                   &s.internalTextures})
        if (*step) (*step)->dispose();
}

// Prefers the user's saved screen, which fades in. The initial screen slides in when the loader is
// showing and fades in otherwise. The result is the class of the screen asked for, or null when
// none could be made.
const Class* Velmoria::showLastOrInitialScreen() {
    Ref<VelmoriaSettings> settings = VelmoriaSettings::getInstance();
    Ref<model::User> user = settings ? settings->getSelectedUser() : nullptr;
    Ref<Screen> screen = services_.savedScreen ? services_.savedScreen(user) : nullptr;
    const ScreenTransaction* transaction = &ScreenTransaction::FADE;
    if (!screen) {
        if (services_.loaderScreen && getActualScreenClass() == services_.loaderScreen)
            transaction = &ScreenTransaction::MOVE_LEFT;
        screen = shell::Utility::getScreenForScreenClass(services_.initialScreen, nullptr, {});
    }
    setScreenIfIsDifferent(screen, transaction);
    return screen ? &screen->getClass() : nullptr;
}

// The order matters: the refresh stops first, then the screens go, the bus subscription ends, and
// only then do the database, the settings and the shared objects close. The loaded resources go
// last.
void Velmoria::dispose() {
    // Its reads end before the database closes.
    stopRanksRefresh();
    VelmoriaApplication::dispose();
    bus::ApplicationBus::getInstance().unsubscribe(Ref<ruv::Object>(this));
    // Still set only when the application ends before the mend was finished.
    if (databaseMend_) {
        databaseMend_->dispose();
        databaseMend_ = nullptr;
    }
    if (services_.closeDatabase) services_.closeDatabase();
    VelmoriaSettings::dispose();
    if (services_.disposeShared) services_.disposeShared();
    clearLoadedData();
}

// ---- bus handlers ---------------------------------------------------------------------

void Velmoria::handleApplicationLoadingCompleteEvent(Ref<ApplicationLoadingCompleteEvent>) {
    // The texts are loaded now: the notice of a damaged database the start mended.
    if (model::db::DamagedDatabase::takeNotice() && services_.showDamagedDataDialog) {
        Ref<Velmoria> self(this);
        postToMainThread([self] { self->services_.showDamagedDataDialog(); });
    }
    Ref<VelmoriaSettings> settings = VelmoriaSettings::getInstance();
    // With no user selected the screen stays as it is; the change comes later, through
    // handleSelectedUserEvent.
    if (!settings || !settings->getSelectedUser()) return;
    Ref<Velmoria> self(this);
    postToMainThread([self] { self->showLastOrInitialScreen(); });
}

void Velmoria::handleSelectedUserEvent(Ref<VelmoriaSettings::SelectedUserEvent> event) {
    Ref<Velmoria> self(this);
    // Read here so that the posted task needs only the flag and not the event.
    bool selected = event->isUserSelected();
    // Runs on the dispatcher thread before the screen change is posted, so storage and badges have
    // switched by the time the new screen is built.
    if (services_.userSelected) services_.userSelected(selected);
    postToMainThread([self, selected] {
        if (selected) self->showLastOrInitialScreen();
    });
}

void Velmoria::handleLocaleChangedEvent(Ref<VelmoriaSettings::LocaleChangedEvent>) {
    Ref<Velmoria> self(this);
    // Clearing and reloading share one posted task, so no frame is drawn between them with its
    // resources gone.
    postToMainThread([self] {
        self->clearLoadedData();
        Ref<VelmoriaSettings> s = VelmoriaSettings::getInstance();
        self->startLoading(s ? s->getLocale() : std::nullopt);
    });
}

void Velmoria::handleApplicationReturnToLastLocaleEvent(Ref<ApplicationReturnToLastLocaleEvent>) {
    Ref<Velmoria> self(this);
    postToMainThread([self] {
        if (Ref<VelmoriaSettings> s = VelmoriaSettings::getInstance()) s->returnToLastLocale();
    });
}

void Velmoria::handleApplicationLocaleResetEvent(Ref<ApplicationLocaleResetEvent>) {
    // The dialogs belong to the main thread: the whole reaction runs there.
    Ref<Velmoria> self(this);
    postToMainThread([self] {
        Services& s = self->services_;
        std::vector<const LocaleDefinition*> packages;
        if (s.availablePackages) packages = s.availablePackages();
        // Without a valid pack only the notice is shown: the pack loader is not told to finish,
        // and the language question stays closed.
        if (packages.empty()) {
            Log::debug(String(TAG), String(u": nothing found"));
            if (s.showNoValidPackageDialog) s.showNoValidPackageDialog();
            return;
        }
        Log::debug(String(TAG), String(u": some lang. packs were found"));
        if (s.packagesFound) s.packagesFound();
        self->showLanguageChooseDialog(packages);
    });
}

void Velmoria::handleChangeScreenEvent(Ref<ChangeScreenEvent> event) {
    // A request made during loading is dropped and not kept for later; whoever sent it has to ask
    // again.
    if (!loadingComplete_.load()) {
        Log::err(String(TAG), String(u"Cannot change screen -> Application loading not complete!"));
        return;
    }
    if (!event->getScreen()) {
        Log::err(String(TAG), String(u"Cannot change screen -> Received empty screen class!"));
        return;
    }
    // The main thread builds the screen, asks the current one and changes: the
    // dispatcher never waits for it. The two dispatchers may hand over in either
    // order, also across frames: the changes that arrived before a frame apply in
    // publication order, and one older than a change already applied is dropped (it
    // would undo a newer request).
    Ref<Velmoria> self(this);
    // The list is touched on the main thread only and needs no lock. render empties it at the
    // start of the next frame.
    postToMainThread([self, event] { self->arrivedChanges_.push_back(event); });
}

void Velmoria::applyArrivedChanges() {
    if (arrivedChanges_.empty()) return;
    std::vector<Ref<ChangeScreenEvent>> changes;
    // Works on a list of its own, so a request that arrives while screens change waits for the
    // next frame and does not disturb the loop.
    changes.swap(arrivedChanges_);
    // If 7 and then 5 arrived before this frame, 5 is applied first and 7 last. If 7 was applied
    // in an earlier frame, a 5 arriving now is dropped below.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Ref<ChangeScreenEvent>& a, const Ref<ChangeScreenEvent>& b) {
                         return a->getSequence() < b->getSequence();
                     });
    for (const Ref<ChangeScreenEvent>& event : changes) {
        // Equal is the same request again, re-published once the exit check allowed it.
        if (event->getSequence() < lastAppliedChange_) {
            Log::info(String(TAG), String(u"Dropping screen change to ") + event->getScreen()->getName() +
                                       String(u" -> a newer change was already applied"));
            continue;
        }
        // Recorded before the screen is built or the exit is asked, so a request held up by the
        // exit check still outranks older ones.
        lastAppliedChange_ = event->getSequence();
        Ref<Screen> screen = shell::Utility::getScreenForScreenClass(event->getScreen(), event->getScreenInitialState(),
                                                                     event->getParameters());
        if (!screen) continue;
        Ref<Screen> current = getActualScreen();
        Ref<ChangeScreenEvent> again = event;
        // Publishes the same event with its old sequence number. If the user confirms after a
        // newer change was applied, the repeated one is dropped as stale.
        auto continuation = ruv::backend::Runnable::of([again] { publishAsync(again); });
        // True means the current screen keeps the change for now, for instance to ask the user; it
        // then goes on only through the continuation.
        if (current && current->handleScreenExit(screen.get(), continuation)) continue;
        setScreenIfIsDifferent(screen, event->getScreenTransaction());
    }
}

// A null identifier gives the text "null" and one of up to 8 characters is returned whole:
// "a1b2c3d4-e5f6" becomes "a1b2c3d4", while "a1b2" stays.
String Velmoria::shortUuid(const String& uuid) {
    if (uuid.isNull()) return String(u"null");
    return uuid.length() <= 8 ? uuid : uuid.substring(0, 8);
}

void Velmoria::handleStartFullSynchronizationEvent(Ref<ev::StartFullSynchronizationEvent> event) {
    Log::debug(String(TAG), String(u"Full sync request"));
    if (!services_.sync || !event->getUsers()) return;
    const ev::UserList& users = *event->getUsers();
    for (int32_t i = 0; i < users.size; i++) {
        const Ref<model::User>& user = users.items[i];
        services_.sync->pushData(user, event->getType());
        // The avatar is sent only for a user who already has a uuid; the data push above does not
        // depend on one.
        if (user && !user->getUuid().isEmpty()) services_.sync->updateAvatar(user);
    }
    // Once per request, after all users, and also when the list was empty.
    services_.sync->resendPendingDeletions();
}

void Velmoria::handleStartIncrementalSynchronizationEvent(Ref<ev::StartIncrementalSynchronizationEvent> event) {
    Log::debug(String(TAG), String(u"Sync request for userId: ") + ruv::num::toString(event->getUserId()));
    if (!services_.sync) return;
    // The event carries only an id, so the user is looked up first; an id without a user starts
    // nothing.
    if (Ref<model::User> user = services_.sync->selectUser(event->getUserId()))
        services_.sync->pushData(user, event->getType());
}

void Velmoria::handleDeleteUserSynchronizationEvent(Ref<ev::DeleteUserSynchronizationEvent> event) {
    const Ref<model::User>& user = event->getUser();
    Log::debug(String(TAG), String(u"Delete user request for uuid: ") + shortUuid(user ? user->getUuid() : String()));
    // The server knows a profile by its uuid, so without one there is nothing to delete there.
    if (services_.sync && user && !user->getUuid().isEmpty()) services_.sync->deleteUser(user);
}

void Velmoria::handleScreenInfoEvent(Ref<ScreenInfoEvent> event) {
    if (event) shell::VelmoriaBeacon::onScreenInfo(event->getInfoKey(), event->getInfoValue());
}

void Velmoria::handleScreenChangedEvent(Ref<ScreenChangedEvent>) { shell::VelmoriaBeacon::onScreenChanged(); }

void Velmoria::handleDownloadUserSynchronizationEvent(Ref<ev::DownloadUserSynchronizationEvent> event) {
    const Ref<model::User>& user = event->getUser();
    // The download is asked for by uuid alone, so a user without one is refused with a log line.
    if (!user || user->getUuid().isEmpty()) {
        Log::err(String(TAG), String(u"Calling download user without uuid"));
        return;
    }
    Log::debug(String(TAG), String(u"Download user request for uuid: ") + shortUuid(user->getUuid()));
    if (services_.sync) services_.sync->syncUser(user->getUuid());
}

// Tells the reflection which classes are bus events and which methods handle them. call_once makes
// it harmless to call from several places or threads.
void registerVelmoriaClasses() {
    namespace reflect = ruv::utils::reflect;
    static std::once_flag once;
    std::call_once(once, [] {
        registerApplicationClasses();
        using AE = bus::ApplicationBus::ApplicationEvent;
        reflect::define<Velmoria::ApplicationLoadingCompleteEvent>(
            u"cz.pelnor.velmoria.Velmoria$ApplicationLoadingCompleteEvent")
            .implements<AE>();
        reflect::define<Velmoria::ApplicationLocaleResetEvent>(u"cz.pelnor.velmoria.Velmoria$ApplicationLocaleResetEvent")
            .implements<AE>();
        reflect::define<Velmoria::ApplicationReturnToLastLocaleEvent>(
            u"cz.pelnor.velmoria.Velmoria$ApplicationReturnToLastLocaleEvent")
            .implements<AE>();
        reflect::define<Velmoria::ChangeScreenEvent>(u"cz.pelnor.velmoria.Velmoria$ChangeScreenEvent").implements<AE>();
        const auto pub = reflect::Modifier::Public;
        // The bus finds handlers through this table. A new handler must be listed here with
        // bus::handler(); declaring it in the class is not enough for it to receive events.
        reflect::define<Velmoria>(u"cz.pelnor.velmoria.Velmoria")
            .method(u"handleApplicationLoadingCompleteEvent", &Velmoria::handleApplicationLoadingCompleteEvent, pub,
                    {bus::handler()})
            .method(u"handleSelectedUserEvent", &Velmoria::handleSelectedUserEvent, pub, {bus::handler()})
            .method(u"handleLocaleChangedEvent", &Velmoria::handleLocaleChangedEvent, pub, {bus::handler()})
            .method(u"handleApplicationReturnToLastLocaleEvent", &Velmoria::handleApplicationReturnToLastLocaleEvent,
                    pub, {bus::handler()})
            .method(u"handleChangeScreenEvent", &Velmoria::handleChangeScreenEvent, pub, {bus::handler()})
            .method(u"handleApplicationLocaleResetEvent", &Velmoria::handleApplicationLocaleResetEvent, pub,
                    {bus::handler()})
            .method(u"handleStartFullSynchronizationEvent", &Velmoria::handleStartFullSynchronizationEvent, pub,
                    {bus::handler()})
            .method(u"handleStartIncrementalSynchronizationEvent",
                    &Velmoria::handleStartIncrementalSynchronizationEvent, pub, {bus::handler()})
            .method(u"handleDeleteUserSynchronizationEvent", &Velmoria::handleDeleteUserSynchronizationEvent, pub,
                    {bus::handler()})
            .method(u"handleDownloadUserSynchronizationEvent", &Velmoria::handleDownloadUserSynchronizationEvent, pub,
                    {bus::handler()})
            .method(u"handleScreenInfoEvent", &Velmoria::handleScreenInfoEvent, pub, {bus::handler()})
            .method(u"handleScreenChangedEvent", &Velmoria::handleScreenChangedEvent, pub, {bus::handler()});
    });
}

}  // namespace velmoria::app
