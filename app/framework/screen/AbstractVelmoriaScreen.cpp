/*
 * Carries a screen from loading through its visible life to disposal. show() starts the atlas,
 * sound, text and data managers, render() polls them, and once they are done it calls
 * performScreenLoaded a single time and from then on drives the stage. The perform... methods wrap
 * the subclass's callbacks with the common work: saved state, music, synchronisation and the back
 * button. Work that arrives on other threads, such as bus events, is posted to the main thread
 * before it touches the screen. Two time stamps shared by all screens decide when synchronisation
 * events go out.
 */
#include "app/framework/screen/AbstractVelmoriaScreen.h"

#include "app/framework/screen/ScreenServices.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAssetManagers.h"
#include "app/loader/VelmoriaDataManager.h"
#include "app/menu/MenuMessages.h"
#include "app/model/db/AvatarAndScreenDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/shell/Log.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/bus/Handler.h"
#include "app/ui/MusicUtil.h"
#include "app/ui/ScaleUtil.h"
#include "app/ui/VelmoriaSound.h"
#include "app/ui/XFillViewport.h"
#include "app/velmoria/Velmoria.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/I18NBundle.h"
#include "engine/scene2d/Stage.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/utils/TimeUtils.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/reflect/Define.h"

#include <mutex>

namespace velmoria::framework {

using ruv::make;
using ruv::Ref;
using ruv::String;
using shell::Log;
using shell::VelmoriaSettings;
namespace bus = shell::bus;

// Reasons are told apart by address and not by name, so code has to pass references to these
// objects and never copies.
const AbstractVelmoriaScreen::StopScreenExitReason AbstractVelmoriaScreen::StopScreenExitReason::None{u"None", true};
const AbstractVelmoriaScreen::StopScreenExitReason AbstractVelmoriaScreen::StopScreenExitReason::SoundMuted{
    u"SoundMuted", false};
const AbstractVelmoriaScreen::StopScreenExitReason AbstractVelmoriaScreen::StopScreenExitReason::RunningGameQuit{
    u"RunningGameQuit", false};
const AbstractVelmoriaScreen::StopScreenExitReason AbstractVelmoriaScreen::StopScreenExitReason::SettingsNotSaved{
    u"SettingsNotSaved", false};

namespace {

// The two class-wide stamps, in milliseconds of the monotonic clock, so that moving
// the wall clock neither stops downloads nor starts a full synchronisation.
struct SyncTimers {
    // Guards both stamps. It is held just long enough to read or change them and is released
    // before anything is published or read from the database.
    std::mutex lock;
    // Set at each pause. It is empty before the first one and again after a resume has used it up
    // for a full synchronisation.
    std::optional<int64_t> lastPauseTimeForFullSync;
    // Empty means that the download timer stands still; the constructor of the next screen starts
    // it.
    std::optional<int64_t> lastTimeForUserSync;
};
SyncTimers& timers() {
    // Never deleted, so that the lock and the stamps still exist for code that runs while static
    // objects are being destroyed at process end.
    static auto* t = new SyncTimers();
    return *t;
}

void publishAsync(const Ref<ruv::Object>& event) { bus::ApplicationBus::getInstance().publishAsync(event); }

void postToMain(std::function<void()> task) {
    // Without an application the task is dropped and does not run at all, so callers must not
    // depend on its effect.
    if (ruv::backend::Ruv::app) ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of(std::move(task)));
}

// Hands a worker's reference to the main thread, which drops it there. Without an
// application (the process is ending) it goes here.
template <class T>
void releaseOnMainThread(Ref<T> ref) {
    if (!ref || !ruv::backend::Ruv::app) return;
    // This is called from a destructor, where an exception that escaped would end the process; a
    // failed post is therefore logged.
    try {
        ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([ref]() mutable { ref = nullptr; }));
    } catch (...) {
        Log::err(String(u"AbstractVelmoriaScreen"), u"Cannot hand the screen to the main thread",
                 std::current_exception());
    }
}

bool isWordChar(char16_t c) {
    // Plain ASCII letters, digits and the underscore. The dot and the dollar sign of class names
    // end a word.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

}  // namespace

// ---- the data and text tasks ---------------------------------------------------------

class AbstractVelmoriaScreen::DataLoader : public loader::VelmoriaDataManager::Task {
public:
    explicit DataLoader(AbstractVelmoriaScreen* screen) : screen_(screen) {}
    Ref<ruv::Object> call() override {
        // The task holds the screen weakly, so a queued load does not keep a discarded screen
        // alive. If the screen is already gone, the result is null.
        Ref<AbstractVelmoriaScreen> screen = screen_.lock();
        if (!screen) return nullptr;
        // The main thread may let the screen go while it prepares: the last release
        // must not run here, where the screen's data manager would wait for this very
        // task and its stage and textures would go off the main thread.
        struct ReleaseOnMain {
            // Refers to the local variable above and empties it by moving from it. Being declared
            // later, this object is destroyed first, on a normal return as well as on an
            // exception.
            Ref<AbstractVelmoriaScreen>& screen;
            ~ReleaseOnMain() { releaseOnMainThread(std::move(screen)); }
        } release{screen};
        State state;
        Ref<model::User> user = screen->getSelectedUser();
        if (model::db::VelmoriaStorage::isInitialized())
            state = model::db::VelmoriaStorage::getInstance().loadScreenState(screen->getClass().getName(), user.get());
        // The initial state is laid over the stored one and wins where both have a key: stored {a:
        // 1, b: 2} with initial {a: 5} gives {a: 5, b: 2}.
        if (screen->initialState)
            for (const auto& [key, value] : *screen->initialState) state[key] = value;
        // Kept on the screen because screenLoaded and screenVisible are handed the same merged
        // state later on.
        screen->screenState = state;
        // Exceptions are not caught here, in contrast to the text task: failing to prepare the
        // data ends the loading of the screen, see render().
        return screen->prepareScreenData(screen->screenState);
    }

private:
    ruv::WeakRef<AbstractVelmoriaScreen> screen_;
};

class AbstractVelmoriaScreen::TextLoader : public loader::VelmoriaDataManager::Task {
public:
    // The path and locale are held by the task itself, so it needs no access to the screen while
    // it runs.
    TextLoader(String path, ruv::data::Locale locale) : path_(std::move(path)), locale_(std::move(locale)) {}
    Ref<ruv::Object> call() override {
        try {
            return ruv::data::I18NBundle::createBundle(*ruv::backend::Ruv::files->internal(path_), locale_);
        } catch (const std::exception&) {
            // A screen can live without its texts, so this counts as a null result and not as a
            // failure. The first getText() call is what throws.
            Log::info(ruv::Class::of<TextLoader>(), u"No text bundle found: " + path_);
            return nullptr;
        }
    }

private:
    String path_;
    ruv::data::Locale locale_;
};

// ---- names -------------------------------------------------------------------------------

std::optional<String> AbstractVelmoriaScreen::matchName(const String& dottedName, const char16_t* suffix) {
    // Works on the lower-case name. "velmoria.screen.MenuScreen" with the suffix "screen" gives
    // "menu": the package part "screen" has no word character in front of the suffix inside its
    // own run, so it is passed over.
    const String lower = dottedName.toLowerCase();
    const std::u16string_view text = lower.view();
    const std::u16string_view end(suffix);
    // The first match of (\w+)<suffix>: the leftmost start of a word run whose
    // greedy extension, backing off, meets the suffix.
    for (size_t start = 0; start < text.size(); ++start) {
        if (!isWordChar(text[start])) continue;
        size_t runEnd = start;
        while (runEnd < text.size() && isWordChar(text[runEnd])) ++runEnd;
        // Backing off from the longest group makes the last suffix in a run count:
        // "ascreenbscreen" gives "ascreenb" and not "a". The group is never empty, since groupEnd
        // stays above start.
        for (size_t groupEnd = runEnd; groupEnd > start; --groupEnd) {
            if (text.substr(groupEnd, end.size()) == end) return String(text.substr(start, groupEnd - start));
        }
    }
    return std::nullopt;
}

String AbstractVelmoriaScreen::prepareScreenName(const ruv::Class& cls) {
    std::optional<String> name = matchName(cls.getName(), u"screen");
    // The name is the root of the asset paths, so a class whose name does not fit the pattern is
    // refused at once instead of looking for files in a wrong place.
    if (!name) throw ruv::RuntimeError(u"Invalid screen class name! " + cls.getName().toLowerCase());
    return *name;
}

const String& AbstractVelmoriaScreen::getScreenName() {
    // The name, the assets path and the atlas path are each worked out on first use and then kept.
    // Each builds on the one before, so asking for the atlas path fills in all three, and later
    // changes to what the prepare methods return have no effect.
    if (!screenName) screenName = prepareScreenName();
    return *screenName;
}
const String& AbstractVelmoriaScreen::getScreenAssetsPath() {
    if (!screenAssetsPath) screenAssetsPath = prepareScreenAssetsPath(getScreenName());
    return *screenAssetsPath;
}
const String& AbstractVelmoriaScreen::getScreenAtlasPath() {
    if (!screenAtlasPath) screenAtlasPath = prepareScreenAtlasPath(getScreenAssetsPath(), getScreenName());
    return *screenAtlasPath;
}
String AbstractVelmoriaScreen::getTextBundlePath() {
    String name = prepareScreenTextResourcesAssetName();
    // A null name says that the screen has no texts. startLoading() tests the returned path for
    // null and then requests no bundle.
    if (name.isNull()) return String();
    return TEXT_LOADER_BASE_PATH + getScreenAssetsPath() + name;
}

// ---- construction ------------------------------------------------------------------------

AbstractVelmoriaScreen::AbstractVelmoriaScreen() : AbstractVelmoriaScreen(true, loader::AssetsStorageType::EXTERNAL) {}

AbstractVelmoriaScreen::AbstractVelmoriaScreen(bool loadAsync, const loader::AssetsStorageType& storageType)
    : pauseColor(loader::VelmoriaAtlasManager::COLOR_OVERLAY), loadAsync(loadAsync), storageType(&storageType) {
    // Has to happen before show() subscribes the screen, because the bus handlers are declared in
    // this registration.
    registerScreenClasses();
    atlasManager = make<loader::VelmoriaAtlasManager>(storageType);
    soundManager = make<loader::VelmoriaSoundManager>(storageType);
    textManager = make<loader::VelmoriaDataManager>();
    dataManager = make<loader::VelmoriaDataManager>();
    // The first use of the screen base starts the download timer.
    std::lock_guard lk(timers().lock);
    // A stamp that is already running is left alone, so opening one screen after another does not
    // put off the next download.
    if (!timers().lastTimeForUserSync) timers().lastTimeForUserSync = monotonicMillis();
}

AbstractVelmoriaScreen::~AbstractVelmoriaScreen() = default;

// The stage is built on first use, so that a subclass's createViewport() counts.
void AbstractVelmoriaScreen::ensureStage() {
    if (!stage) stage = make<ruv::scene2d::Stage>(createViewport());
}

Ref<ruv::scene2d::viewport::Viewport> AbstractVelmoriaScreen::createViewport() { return make<ui::XFillViewport>(); }

ruv::scene2d::Stage* AbstractVelmoriaScreen::getStage() {
    ensureStage();
    return stage.get();
}

ruv::backend::InputProcessor* AbstractVelmoriaScreen::getInputProcessor() { return getStage(); }

const ruv::EnumBase* AbstractVelmoriaScreen::getStorageType() { return storageType; }

bool AbstractVelmoriaScreen::equals(const ruv::Object* other) const {
    // Two screens are equal when they have the same class, whatever their state or user.
    return other && &other->getClass() == &getClass();
}

void AbstractVelmoriaScreen::setInitialState(const Ref<shell::ScreenState>& state) {
    // Null leaves an earlier initial state in place. Otherwise the entries go into a map of the
    // screen's own, so entries the caller adds or removes later are not seen. The data task reads
    // it, so it has to be set before show() starts the loading.
    if (!state) return;
    State copy;
    for (auto& entry : *state) copy[entry.key] = entry.value;
    setInitialState(copy);
}

void AbstractVelmoriaScreen::setInitialState(const State& state) { initialState = state; }

// ---- lifecycle ---------------------------------------------------------------------------

void AbstractVelmoriaScreen::show() {
    ensureStage();
    // The flag pairs each subscription with one removal, so repeated calls of show() or hide() do
    // no harm to the balance.
    if (!subscribed) {
        bus::ApplicationBus::getInstance().subscribe(Ref<ruv::Object>(this));
        subscribed = true;
    }
    // A screen that is shown again after hide() keeps what it has loaded; loading starts only if
    // it was never completed.
    if (!loadingComplete) startLoading();
}

void AbstractVelmoriaScreen::hide() {
    if (subscribed) {
        bus::ApplicationBus::getInstance().unsubscribe(Ref<ruv::Object>(this));
        subscribed = false;
    }
}

void AbstractVelmoriaScreen::startLoading() {
    loadingFailed = false;
    // The screen starts out as paused. That lets the first performScreenResumed() pass its guard,
    // so screenResumed() also runs when the screen first becomes visible.
    screenPausedFlag = true;
    loadingComplete = false;
    loadingStarted = true;
    startAtlasLoader();
    std::vector<String> sounds;
    prepareScreenSoundAssetNames(sounds);
    // Sound names are relative to the screen's assets and are loaded under the path that
    // getSound() builds for local names; the two must go on using the same conversion.
    for (const String& name : sounds) loadSound(createLocalAssetPath(name));
    String textPath = getTextBundlePath();
    // Remembered for later, so that a screen without texts is not taken for one whose texts are
    // still pending.
    textRequested = !textPath.isNull();
    if (textRequested) {
        Ref<VelmoriaSettings> settings = VelmoriaSettings::getInstance();
        std::optional<ruv::data::Locale> locale = settings ? settings->getLocale() : std::nullopt;
        // Czech is the fallback when there are no settings or they hold no locale.
        textManager->setAsyncTask(make<TextLoader>(textPath, locale.value_or(ruv::data::Locale(u"cs", u"CZ"))));
    } else {
        textManager->setAsyncTask(nullptr);
    }
    startDataLoader();
}

void AbstractVelmoriaScreen::prepareScreenAtlases(std::vector<String>& atlases) {
    const String& path = getScreenAtlasPath();
    // An empty path means that the screen has no atlas of its own.
    if (!path.isEmpty()) atlases.push_back(path);
}

void AbstractVelmoriaScreen::startAtlasLoader() {
    std::vector<String> atlases;
    prepareScreenAtlases(atlases);
    for (const String& name : atlases) atlasManager->loadAtlas(name);
}

bool AbstractVelmoriaScreen::isTextLoadingDone() const {
    // A failed text load counts as done too, since nothing more will come of it.
    return !textRequested || textManager->getResultState() != loader::VelmoriaDataManager::ResultState::PENDING;
}

void AbstractVelmoriaScreen::startDataLoader() { dataManager->setAsyncTask(make<DataLoader>(this)); }

void AbstractVelmoriaScreen::loadSound(const String& path) { soundManager->loadSound(path); }

// The managers in their fixed order, stopping at the first that is not done.
bool AbstractVelmoriaScreen::pollManagers() {
    if (loadAsync) {
        if (!atlasManager->update()) return false;
        if (!soundManager->update()) return false;
        if (!textManager->update()) return false;
        if (!dataManager->update()) return false;
        return true;
    }
    // Without asynchronous loading the four managers are finished inside this one call, which
    // blocks the frame, and the answer is true at the first poll.
    atlasManager->finishLoading();
    soundManager->finishLoading();
    textManager->finishLoading();
    dataManager->finishLoading();
    return true;
}

void AbstractVelmoriaScreen::render(float delta) {
    // Callbacks below may drop the last outside reference to the screen; this one keeps it alive
    // until the method returns.
    Ref<AbstractVelmoriaScreen> self(this);
    if (disposed || loadingFailed) return;
    if (loadingComplete) {
        if (stage) screenRender(delta);
        // A paused screen is still rendered and drawn, but neither screenAct() nor the stage's
        // actions advance, so the picture stays and freezes.
        if (!isScreenPaused()) {
            screenAct(delta);
            if (stage) stage->act(delta);
        }
        if (stage) stage->draw();
    } else if (loadingStarted) {
        // An unfinished load ends the frame here; polling goes on with the next render call.
        if (!pollManagers()) return;
        loadingStarted = false;
        // Only the data decides whether the screen can be used. The data task's exception is
        // passed on for the report.
        if (dataManager->getResultState() == loader::VelmoriaDataManager::ResultState::FAILED) {
            loadingFailed = true;
            performScreenLoadingFailed(dataManager->getFailure());
            // The shell's transition still ends, so the change to the initial screen can run.
            if (screenLoadingListener) screenLoadingListener->loadingComplete();
            return;
        }
        // A result of another type leaves the bundle null through the cast, just as an absent
        // bundle does.
        if (textRequested && textManager->getResultState() == loader::VelmoriaDataManager::ResultState::DONE)
            bundle = ruv::Ref<ruv::data::I18NBundle>(dynamic_cast<ruv::data::I18NBundle*>(textManager->getResult().get()));
        // Set before performScreenLoaded(), so that code called from there already finds the
        // screen loaded. The listener is told last, when the stage is filled. Drawing begins with
        // the next frame.
        loadingComplete = true;
        performScreenLoaded();
        if (screenLoadingListener) screenLoadingListener->loadingComplete();
    }
    // Reached on every frame of a loaded screen, paused or not, while loading and failed screens
    // return earlier. The method itself limits how often it publishes.
    runUserSyncTimer();
}

void AbstractVelmoriaScreen::performScreenLoadingFailed(std::exception_ptr failure) {
    const String message = u"Cannot prepare screen data: " + getClass().getName();
    // The report is the error line (and what the report history keeps): one line, not two.
    Ref<ScreenServices> services = ScreenServices::current();
    services->report(getClass().getSimpleName(), message, failure);
    services->showNotice(services->applicationText(u"screen_loading_failed"));
    // This merely publishes the change of screen. Until it is carried out, loadingFailed keeps
    // render() and performScreenVisible() from doing anything.
    backToInitialScreen();
}

void AbstractVelmoriaScreen::performScreenLoaded() {
    Log::info(getClass(), u"[ ------- Screen Loaded ------- ]");
    // Back presses stay without effect from here until performScreenVisible() has finished.
    backButtonAllowed = false;
    if (model::db::VelmoriaStorage::isInitialized())
        model::db::VelmoriaStorage::getInstance().resetScreenState(canResetState());
    ScreenServices::current()->refreshBadges();
    ensureStage();
    // Emptied before the subclass builds its content in screenLoaded(), so actors added earlier do
    // not stay underneath.
    stage->clear();
    screenLoaded(screenState);
    Ref<model::User> user = getSelectedUser();
    if (user) {
        // The music is only opened here; it starts in performScreenVisible(), once the screen is
        // shown.
        prepareIntroMusic();
        // The visit is stored, so it uses the wall clock; the monotonic clock of the timers has no
        // meaning after a restart. A user without an id gets no entry.
        if (user->getId()) setScreenViewCount(*user->getId(), getClass().getName(), ruv::utils::TimeUtils::millis());
    }
}

void AbstractVelmoriaScreen::performScreenVisible() {
    // A screen whose data failed shows nothing and waits to be replaced.
    if (loadingFailed) return;
    Log::info(getClass(), u"[ ------- Screen Visible ------- ]");
    publishAsync(make<ScreenVisibleEvent>(app::VelmoriaApplication::getActualScreenClass()));
    // The subclass sees screenVisible() before screenResumed(). Music and the back button follow
    // last, so a back press cannot act on a half-prepared screen.
    screenVisible(screenState);
    performScreenResumed();
    playIntroMusic();
    backButtonAllowed = true;
}

void AbstractVelmoriaScreen::resize(int32_t width, int32_t height) {
    ensureStage();
    // The viewport follows the size even while loading, so the stage is right when the content
    // arrives. The subclass hears of a resize only after loading, when it has something to lay
    // out.
    stage->getViewport()->update(width, height, true);
    if (loadingComplete) {
        Log::info(getClass(), u"[ ------- Screen Resized ------- ]");
        screenResized(width, height);
    }
}

void AbstractVelmoriaScreen::prepareIntroMusic() {
    String path = prepareIntroMusicPath();
    // getMusic() also enters the music in notDisposedMusics, which is how dispose() finds it and
    // ends it with the screen.
    if (!path.isEmpty()) introMusic = getMusic(path);
}

void AbstractVelmoriaScreen::playIntroMusic() {
    if (!introMusic) return;
    Ref<VelmoriaSettings> settings = VelmoriaSettings::getInstance();
    // When muted, the intro is not started at all, instead of running silently.
    if (settings && settings->isSoundMuted()) return;
    introMusic->play();
}

void AbstractVelmoriaScreen::dispose() {
    if (disposed) return;
    Ref<AbstractVelmoriaScreen> self(this);
    // Runs first, while the managers, the music and the stage are still usable by the subclass's
    // screenDisposed().
    performScreenDisposed();
    disposed = true;
    // Takes the screen off the bus before the things its handlers might use are released.
    hide();
    atlasManager->dispose();
    soundManager->dispose();
    textManager->dispose();
    dataManager->dispose();
    bundle = nullptr;
    // The base's own music ends with the screen: the preloader's speech (left before
    // it finished) and the intro music. What else is open was left by the subclass.
    std::map<String, Ref<VelmoriaMusic>> open;
    // The loop works on a map taken out of the screen, so a call that removes a music by name
    // cannot disturb the iteration.
    open.swap(notDisposedMusics);
    auto own = [&](const String& name, const VelmoriaMusic* music) {
        return name == String(INTRO_SPEECH_MUSIC_NAME) || (introMusic && music == introMusic.get());
    };
    for (auto& [name, music] : open) {
        // One the subclass disposed while the screen was on its way out is done already.
        if (music->disposed_) continue;
        if (!own(name, music.get())) Log::err(getClass(), music->toString() + u" IS NOT DISPOSED!");
        // Musics the subclass left open are logged as errors but are faded out and released just
        // like the base's own.
        fadeOutAndRelease(*music);
    }
    introMusic = nullptr;
    // The list holds a plain pointer next to a reference to its owner, so the owners may only be
    // let go after the dispose calls, when the list is cleared.
    for (auto& [d, owner] : disposables) d->dispose();
    disposables.clear();
    // The pointer is kept after disposal, because ensureStage() would otherwise build a new stage
    // for a late call of getStage().
    if (stage) stage->dispose();
}

void AbstractVelmoriaScreen::performScreenDisposed() {
    Log::info(getClass(), u"[ ------- Screen Disposed ------- ]");
    screenDisposed();
    ScreenServices::current()->clearVisibleDialogCount();
}

void AbstractVelmoriaScreen::addDisposable(ruv::backend::Disposable* disposable, Ref<ruv::Object> owner) {
    if (disposable) disposables.emplace_back(disposable, std::move(owner));
}

// ---- exit -------------------------------------------------------------------------------

bool AbstractVelmoriaScreen::handleScreenExit(IVelmoriaScreen* next, const Ref<ruv::backend::Runnable>& continuation) {
    // Returning false lets the change of screen go ahead. True means that this screen has stopped
    // it and asks the user first; the continuation then waits until runAfterScreenExitAction()
    // runs it.
    const StopScreenExitReason& reason = getStopScreenExitReason(next);
    stopScreenExitReason = &reason;
    if (reason.isExitAllowed()) return false;
    Log::info(getClass(), u"Can't exit screen now. Reason: " + reason.name());
    screenExitAction = continuation;
    // The text is made now, while next is at hand. The posted task gets the finished text and not
    // the pointer, which need not be valid later.
    String text = prepareExitDialogText(next, reason);
    Ref<AbstractVelmoriaScreen> self(this);
    postToMain([self, text] {
        ScreenServices::current()->showQuestion(
            text,
            [self] {
                // The answer comes later and takes the reason from the screen, so it is the one
                // stored by the latest exit attempt. The captured reference keeps the screen alive
                // until the dialog drops its callbacks.
                if (self->stopScreenExitReason) self->onExitDialogConfirmed(*self->stopScreenExitReason);
            },
            [self] {
                if (self->stopScreenExitReason) self->onExitDialogCanceled(*self->stopScreenExitReason);
            });
    });
    return true;
}

const AbstractVelmoriaScreen::StopScreenExitReason& AbstractVelmoriaScreen::getStopScreenExitReason(
    IVelmoriaScreen* nextScreen) {
    auto* next = dynamic_cast<AbstractVelmoriaScreen*>(nextScreen);
    Ref<VelmoriaSettings> settings = VelmoriaSettings::getInstance();
    // The question is about the next screen's need for sound, not this one's. A next screen of
    // another type, or no settings, gives None and the exit goes ahead.
    if (next && next->isSoundMandatory() && settings && settings->isSoundMuted()) return StopScreenExitReason::SoundMuted;
    return StopScreenExitReason::None;
}

String AbstractVelmoriaScreen::prepareExitDialogText(IVelmoriaScreen* nextScreen, const StopScreenExitReason& reason) {
    auto* next = dynamic_cast<AbstractVelmoriaScreen*>(nextScreen);
    if (&reason == &StopScreenExitReason::SoundMuted && next) return next->prepareSoundMutedQuestion();
    // Other reasons get an empty text here; a subclass that returns reasons of its own has to
    // supply the wording.
    return String(u"");
}

String AbstractVelmoriaScreen::prepareSoundMutedQuestion() {
    return ScreenServices::current()->applicationText(u"sound_muted_question");
}

void AbstractVelmoriaScreen::onExitDialogConfirmed(const StopScreenExitReason& reason) {
    // The base handles just the muted sound. Confirming any other reason does nothing here and
    // does not run the continuation either, so that is up to the subclass.
    if (&reason != &StopScreenExitReason::SoundMuted) return;
    if (Ref<VelmoriaSettings> settings = VelmoriaSettings::getInstance()) settings->toggleSoundMute();
    menu::registerMenuMessageClasses();
    publishAsync(make<menu::VolumeBar::UnmuteEvent>());
    // Comes after the sound has been switched back on, so the next screen starts with the setting
    // it asked for.
    runAfterScreenExitAction();
}

void AbstractVelmoriaScreen::runAfterScreenExitAction() {
    if (screenExitAction) screenExitAction->run();
}

// ---- keys -------------------------------------------------------------------------------

void AbstractVelmoriaScreen::backButtonPressed(Ref<app::VelmoriaApplication::BackButtonPressed> event) {
    auto* key = event.get();
    if (!key) return;
    if (!key->shouldProcess(app::VelmoriaApplication::BackButtonPressed::SCREEN_PRIORITY)) return;
    // Claimed here, on the dispatcher, so that nothing of lower priority acts on it.
    key->setProcessWithPriority(app::VelmoriaApplication::BackButtonPressed::SCREEN_PRIORITY);
    // The press has been claimed by now, so during loading or a transition it is swallowed and not
    // passed on to handlers of lower priority.
    if (!loadingComplete || !backButtonAllowed) return;
    // Several screens may be subscribed during a transition; only the one whose class the
    // application names as current reacts.
    if (app::VelmoriaApplication::getActualScreenClass() != &getClass()) return;
    Ref<AbstractVelmoriaScreen> self(this);
    postToMain([self] {
        // Tested again on the main thread, because the screen may have been disposed between the
        // posting and this run.
        if (!self->disposed) self->backButtonPressed();
    });
}

void AbstractVelmoriaScreen::escButtonPressed(Ref<app::VelmoriaApplication::EscButtonPressed>) {
    // Escape is turned into a back press, so it goes through the same priorities as the real key.
    // It is ignored unless alternative controls are switched on.
    if (hasAlternativeControls()) publishAsync(make<app::VelmoriaApplication::BackButtonPressed>());
}

void AbstractVelmoriaScreen::backButtonPressed() { backToInitialScreen(); }

void AbstractVelmoriaScreen::backToInitialScreen() {
    // Publishing instead of switching directly sends this through the usual change of screen,
    // including the exit question of handleScreenExit().
    publishAsync(make<app::Velmoria::ChangeScreenEvent>(ScreenServices::current()->initialScreen(),
                                                        &app::VelmoriaApplication::ScreenTransaction::FADE));
}

bool AbstractVelmoriaScreen::hasSoftBackButton() {
    Ref<VelmoriaSettings> settings = VelmoriaSettings::getInstance();
    return settings && settings->hasSoftBackButton();
}

bool AbstractVelmoriaScreen::hasAlternativeControls() {
    Ref<VelmoriaSettings> settings = VelmoriaSettings::getInstance();
    return settings && settings->hasAlternativeControls();
}

// ---- pause, resume, timers ----------------------------------------------------------

int64_t AbstractVelmoriaScreen::monotonicMillis() {
    return ruv::utils::TimeUtils::nanosToMillis(ruv::utils::TimeUtils::nanoTime());
}

void AbstractVelmoriaScreen::resetSyncTimers() {
    std::lock_guard lk(timers().lock);
    // Afterwards a resume starts no full synchronisation until there has been a new pause, and
    // runUserSyncTimer() does nothing until another screen is constructed.
    timers().lastPauseTimeForFullSync.reset();
    timers().lastTimeForUserSync.reset();
}

std::optional<int64_t> AbstractVelmoriaScreen::getLastPauseTimeForFullSync() {
    std::lock_guard lk(timers().lock);
    return timers().lastPauseTimeForFullSync;
}

// The flag alone does not freeze a screen: one that cannot be paused, or whose actions may not be
// stopped, goes on acting with the flag set.
bool AbstractVelmoriaScreen::isScreenPaused() { return canBePaused() && screenPausedFlag && canStopActions(); }

void AbstractVelmoriaScreen::pause() {
    if (loadingComplete && canBePaused() && !isScreenPaused()) performScreenPaused();
}

void AbstractVelmoriaScreen::performScreenPaused() {
    // The raw flag is tested here because isScreenPaused() answers false for a screen whose
    // actions cannot be stopped; without this test such a screen would be paused twice.
    if (screenPausedFlag) return;
    screenPausedFlag = true;
    {
        std::lock_guard lk(timers().lock);
        timers().lastPauseTimeForFullSync = monotonicMillis();
    }
    Log::info(getClass(), u"[ ------- Screen Paused ------- ]");
    // Starts empty, so what is saved is exactly what the subclass puts in. It is stored under the
    // class name and user that the data task uses to load it again.
    State state;
    screenPaused(state);
    Ref<model::User> user = getSelectedUser();
    if (model::db::VelmoriaStorage::isInitialized() && user)
        model::db::VelmoriaStorage::getInstance().saveScreenState(getClass().getName(), state, user.get());
}

void AbstractVelmoriaScreen::performScreenResumed() {
    if (!screenPausedFlag) return;
    bool fullSync = false;
    {
        std::lock_guard lk(timers().lock);
        auto& last = timers().lastPauseTimeForFullSync;
        // The pause must have lasted longer than the delay; one of exactly that length does not
        // count. Clearing the stamp uses it up, so another resume cannot start a second full
        // synchronisation without a new pause.
        if (last && canSyncOnResume() && monotonicMillis() - *last > FULL_SYNC_DELAY) {
            last.reset();
            fullSync = true;
        }
    }
    // Done after the lock is released, because reading the users and publishing may take time. The
    // event covers all active users, not just the selected one.
    if (fullSync) {
        auto users = make<bus::event::UserList>();
        for (const Ref<model::User>& u : model::db::UserDAO::selectActiveUsers()) users->add(u);
        publishAsync(make<bus::event::StartFullSynchronizationEvent>(users));
    }
    // Cleared before screenResumed(), so the subclass already finds itself running there.
    screenPausedFlag = false;
    Log::info(getClass(), u"[ ------- Screen Resumed ------- ]");
    screenResumed();
}

void AbstractVelmoriaScreen::runUserSyncTimer() {
    Ref<model::User> user = getSelectedUser();
    // Needs a selected user with a uuid. The stamp is not touched otherwise, so a download that
    // has become due goes out as soon as these conditions hold.
    if (!user || user->getUuid().isEmpty() || !canSyncOnResume()) return;
    {
        std::lock_guard lk(timers().lock);
        auto& last = timers().lastTimeForUserSync;
        if (!last) return;
        const int64_t now = monotonicMillis();
        if (now - *last <= USER_SYNC_DELAY) return;
        // Renewed under the same lock as the test, so one elapsed interval leads to one event,
        // even though this is called on every frame and the stamp is shared between screens.
        last = now;
    }
    publishAsync(make<bus::event::DownloadUserSynchronizationEvent>(user));
}

void AbstractVelmoriaScreen::setScreenViewCount(int64_t userId, const String& screenName, int64_t time) {
    // Without an initialised storage the visit is silently not recorded.
    if (model::db::VelmoriaStorage::isInitialized()) model::db::ScreenDAO::setScreenVisitTime(userId, screenName, time);
}

void AbstractVelmoriaScreen::printScreenInfo(const String& key, const String& value) {
    publishAsync(make<ScreenInfoEvent>(key, value));
}

void AbstractVelmoriaScreen::publishScenarioStep(const String& step) {
    Log::info(String(u"trigger event"), step);
    publishAsync(make<ScenarioStepEvent>(step));
}

// ---- services -----------------------------------------------------------------------

Ref<ruv::g2d::TextureRegion> AbstractVelmoriaScreen::getTextureRegionForAtlas(const String& atlasName,
                                                                           const String& regionName,
                                                                           std::optional<int32_t> index,
                                                                           bool logError) {
    return atlasManager->getTextureRegionFromAtlas(atlasName, regionName, index, logError);
}

Ref<ruv::g2d::TextureRegion> AbstractVelmoriaScreen::getScreenTextureRegion(const String& regionName,
                                                                         std::optional<int32_t> index, bool logError) {
    // The atlas name is the one prepareScreenAtlases() queues by default. A subclass that loads
    // other atlases instead has to use getTextureRegionForAtlas() with their names.
    return getTextureRegionForAtlas(getScreenAtlasPath(), regionName, index, logError);
}

Ref<ruv::g2d::Animation<Ref<ruv::g2d::TextureRegion>>> AbstractVelmoriaScreen::getAnimationForAtlas(
    const String& atlasName, const String& regionName, int32_t frameCount, float frameDuration) {
    return atlasManager->getAnimationFromAtlas(atlasName, regionName, frameCount, frameDuration);
}

Ref<ruv::g2d::Animation<Ref<ruv::g2d::TextureRegion>>> AbstractVelmoriaScreen::getScreenAnimation(
    const String& regionName, int32_t frameCount, float frameDuration) {
    return getAnimationForAtlas(getScreenAtlasPath(), regionName, frameCount, frameDuration);
}

Ref<ruv::g2d::NinePatch> AbstractVelmoriaScreen::getScreenPatch(const String& patchName) {
    return atlasManager->getPatchFromAtlas(getScreenAtlasPath(), patchName);
}

Ref<ruv::g2d::TextureRegion> AbstractVelmoriaScreen::getApplicationTextureRegion(const String& name) {
    return loader::ApplicationAtlasManager::getInstance().getTextureRegion(name);
}

Ref<ruv::g2d::TextureRegion> AbstractVelmoriaScreen::getColorTextureRegion(const ruv::graphics::Color& color) {
    return loader::ApplicationAtlasManager::getInstance().getColorTextureRegion(color);
}

String AbstractVelmoriaScreen::createLocalAssetPath(const String& name) {
    // Slashes in the name become dots, so assets lie flat in one folder: with the path "menu/",
    // the name "intro/hello.mp3" gives "menu/intro.hello.mp3". No separator is added between the
    // two parts.
    return getScreenAssetsPath() + name.replace(u'/', u'.');
}

Ref<ruv::backend::FileHandle> AbstractVelmoriaScreen::getFile(const String& name) {
    return loader::VelmoriaAbstractFileManager::getFileStoragePathFileHandle(*storageType, createLocalAssetPath(name));
}

Ref<ruv::backend::Sound> AbstractVelmoriaScreen::getSound(const String& name, bool localPath) {
    // With localPath false the name is taken as the complete path and must match the one the sound
    // was loaded under.
    return make<ui::VelmoriaSound>(soundManager->getSound(localPath ? createLocalAssetPath(name) : name));
}

Ref<AbstractVelmoriaScreen::VelmoriaMusic> AbstractVelmoriaScreen::getMusic(const String& name) {
    // While a music of this name is open, the same wrapper comes back, so its position and volume
    // are shared by all who ask. After dispose() or endMusic() the file is opened anew.
    auto it = notDisposedMusics.find(name);
    if (it != notDisposedMusics.end()) return it->second;
    return registerMusic(name, ruv::backend::Ruv::audio->newMusic(*getFile(name)));
}

Ref<AbstractVelmoriaScreen::VelmoriaMusic> AbstractVelmoriaScreen::registerMusic(const String& name,
                                                                              Ref<ruv::backend::Music> music) {
    auto it = notDisposedMusics.find(name);
    if (it != notDisposedMusics.end()) {
        // Disposing takes the entry out of the map, so this reference keeps the old wrapper alive
        // through the call. The iterator is invalid afterwards, which is why the new music is
        // stored by name below.
        Ref<VelmoriaMusic> old = it->second;
        old->dispose();
    }
    auto wrapped = make<VelmoriaMusic>(this, name, std::move(music));
    notDisposedMusics[name] = wrapped;
    return wrapped;
}

void AbstractVelmoriaScreen::endMusic(const Ref<VelmoriaMusic>& music, float fadeDuration) {
    if (!music || music->disposed_) return;
    // Removed before the fade begins, so a request for the same name meanwhile opens a fresh music
    // and does not get the one that is fading.
    forgetMusic(music.get());
    fadeOutAndRelease(*music, fadeDuration);
}

// The wrapper is done at once; the fade releases the engine music.
void AbstractVelmoriaScreen::fadeOutAndRelease(VelmoriaMusic& music, float fadeDuration) {
    // Keeps a mute event that is already posted from changing the volume during the fade, and
    // makes a later endMusic() on the same wrapper do nothing.
    music.disposed_ = true;
    bus::ApplicationBus::getInstance().unsubscribe(Ref<ruv::Object>(&music));
    ui::MusicUtil::fadeOut(music.music_, fadeDuration);
}

void AbstractVelmoriaScreen::forgetMusic(VelmoriaMusic* music) {
    auto it = notDisposedMusics.find(music->getMusicName());
    // The identity is compared as well as the name: a newer music may have taken the name, and it
    // must stay registered when the old one ends.
    if (it != notDisposedMusics.end() && it->second.get() == music) notDisposedMusics.erase(it);
}

void AbstractVelmoriaScreen::playPreloaderSpeech(const Ref<ruv::backend::Music>& music) {
    if (!music) return;
    // The fixed name lets dispose() recognise the speech as the base's own and end it without an
    // error line.
    Ref<VelmoriaMusic> speech = registerMusic(INTRO_SPEECH_MUSIC_NAME, music);
    class DisposeOnEnd : public ruv::backend::Music::OnCompletionListener {
    public:
        // Weak, because the speech's engine music holds this listener; a strong reference back
        // would keep both alive in a circle.
        explicit DisposeOnEnd(ruv::WeakRef<VelmoriaMusic> m) : m_(std::move(m)) {}
        void onCompletion(ruv::backend::Music*) override {
            if (Ref<VelmoriaMusic> m = m_.lock()) m->dispose();
        }

    private:
        ruv::WeakRef<VelmoriaMusic> m_;
    };
    speech->setOnCompletionListener(make<DisposeOnEnd>(speech));
    speech->play();
}

String AbstractVelmoriaScreen::preparePreloaderAtlasPath() {
    // The screen name serves as folder and as file name: for "menu" the base path is followed by
    // "menu/menu" and the atlas file type.
    return PRELOADER_DEFAULT_ASSETS_PATH + getScreenName() + u"/" + getScreenName() + ATLAS_FILE_TYPE;
}

String AbstractVelmoriaScreen::preparePreloaderSpeechPath() {
    return PRELOADER_DEFAULT_ASSETS_PATH + getScreenName() + u"/" +
           preparePreloaderSpeechFileBaseName().replace(u'/', u'.') + SOUND_FILE_TYPE;
}

const ruv::data::I18NBundle& AbstractVelmoriaScreen::requireBundle() const {
    // Also thrown after a completed load if the screen asked for no texts or its bundle was not
    // found.
    if (!bundle) throw ruv::StateError(u"Loading not complete or didnt start!");
    return *bundle;
}

String AbstractVelmoriaScreen::getText(const String& key) { return requireBundle().get(key); }

Ref<ruv::Object> AbstractVelmoriaScreen::getData() {
    Ref<ruv::Object> data = dataManager->getResult();
    // A null result of prepareScreenData() ends here too, so a screen that uses getData() has to
    // return an object even if it has nothing to prepare.
    if (!data) throw ruv::StateError(u"Loading not complete or didnt start!");
    return data;
}

Ref<model::User> AbstractVelmoriaScreen::getSelectedUser() {
    Ref<VelmoriaSettings> settings = VelmoriaSettings::getInstance();
    return settings ? settings->getSelectedUser() : nullptr;
}

bool AbstractVelmoriaScreen::isUnderScaleThreshold() {
    auto* g = ruv::backend::Ruv::graphics;
    // Compares the height in density-independent units: 1000 pixels at density 2 give 500 and
    // count as under, 1200 give 600 and do not. Without graphics or with a density of zero the
    // answer is false, which also avoids the division.
    return g && g->getDensity() > 0 && g->getHeight() / g->getDensity() <= 500.0f;
}

void AbstractVelmoriaScreen::setPosition(float x, float y) {
    // The move is an action, so it takes effect when the stage next acts and not at once; on a
    // paused screen it waits until the resume.
    getStage()->addAction(ruv::scene2d::actions::Actions::moveTo(x, y));
}

void AbstractVelmoriaScreen::addAction(const Ref<ruv::scene2d::Action>& action) { getStage()->addAction(action); }

// This getter and those below ask for the value afresh on each call, so callers see the new
// geometry after a resize. The first call builds the stage if there is none yet.
float AbstractVelmoriaScreen::getSceneLeftX() { return VelmoriaSettings::getSceneLeftX(*getStage()); }
float AbstractVelmoriaScreen::getSceneRightX() { return VelmoriaSettings::getSceneRightX(*getStage()); }
float AbstractVelmoriaScreen::getSceneWidth() { return VelmoriaSettings::getSceneWidth(*getStage()); }
float AbstractVelmoriaScreen::getSceneInnerBottomY() { return VelmoriaSettings::getSceneInnerBottomY(*getStage()); }
float AbstractVelmoriaScreen::getSceneInnerTopY() { return VelmoriaSettings::getSceneInnerTopY(*getStage()); }
float AbstractVelmoriaScreen::getSceneInnerHeight() { return VelmoriaSettings::getSceneInnerHeight(*getStage()); }
float AbstractVelmoriaScreen::getSceneOuterBottomY() { return VelmoriaSettings::getSceneOuterBottomY(*getStage()); }
float AbstractVelmoriaScreen::getSceneOuterTopY() { return VelmoriaSettings::getSceneOuterTopY(*getStage()); }
float AbstractVelmoriaScreen::getSceneOuterHeight() { return VelmoriaSettings::getSceneOuterHeight(*getStage()); }
float AbstractVelmoriaScreen::getViewportLeftX() { return VelmoriaSettings::getViewportLeftX(*getStage()); }
float AbstractVelmoriaScreen::getViewportRightX() { return VelmoriaSettings::getViewportRightX(*getStage()); }
float AbstractVelmoriaScreen::getViewportBottomY() { return VelmoriaSettings::getViewportBottomY(*getStage()); }
float AbstractVelmoriaScreen::getViewportTopY() { return VelmoriaSettings::getViewportTopY(*getStage()); }
float AbstractVelmoriaScreen::getViewportWidth() { return VelmoriaSettings::getViewportWidth(*getStage()); }
float AbstractVelmoriaScreen::getViewportHeight() { return VelmoriaSettings::getViewportHeight(*getStage()); }
void AbstractVelmoriaScreen::setActorToFullScene(ruv::scene2d::Actor& actor) {
    ui::ScaleUtil::setFullScene(actor, *getStage());
}

// ---- music --------------------------------------------------------------------------

AbstractVelmoriaScreen::VelmoriaMusic::VelmoriaMusic(AbstractVelmoriaScreen* screen, String musicName,
                                                     Ref<ruv::backend::Music> music)
    : screen_(screen), screenClass_(&screen->getClass()), musicName_(std::move(musicName)), music_(std::move(music)) {}

float AbstractVelmoriaScreen::VelmoriaMusic::settingsVolume() {
    Ref<VelmoriaSettings> settings = VelmoriaSettings::getInstance();
    if (!settings) return 1.0f;
    // Muted music runs on at volume zero, so switching the sound on again makes it audible at the
    // place it has reached.
    return settings->isSoundMuted() ? 0.0f : settings->getSoundLevel();
}

void AbstractVelmoriaScreen::VelmoriaMusic::play() {
    // From here on the music follows mute events. stop() ends the subscription, pause() keeps it.
    bus::ApplicationBus::getInstance().subscribe(Ref<ruv::Object>(this));
    // Replaces a volume set before play(), so a special volume has to be set afterwards.
    music_->setVolume(settingsVolume());
    music_->play();
}
void AbstractVelmoriaScreen::VelmoriaMusic::pause() { music_->pause(); }
void AbstractVelmoriaScreen::VelmoriaMusic::stop() {
    bus::ApplicationBus::getInstance().unsubscribe(Ref<ruv::Object>(this));
    music_->stop();
}
bool AbstractVelmoriaScreen::VelmoriaMusic::isPlaying() { return music_->isPlaying(); }
void AbstractVelmoriaScreen::VelmoriaMusic::setLooping(bool isLooping) { music_->setLooping(isLooping); }
bool AbstractVelmoriaScreen::VelmoriaMusic::isLooping() { return music_->isLooping(); }
// Passed on as given, without looking at the mute setting; the next mute event sets the volume
// from the settings again.
void AbstractVelmoriaScreen::VelmoriaMusic::setVolume(float volume) { music_->setVolume(volume); }
float AbstractVelmoriaScreen::VelmoriaMusic::getVolume() { return music_->getVolume(); }
void AbstractVelmoriaScreen::VelmoriaMusic::setPan(float pan, float volume) { music_->setPan(pan, volume); }
void AbstractVelmoriaScreen::VelmoriaMusic::setPosition(float position) { music_->setPosition(position); }
float AbstractVelmoriaScreen::VelmoriaMusic::getPosition() { return music_->getPosition(); }
float AbstractVelmoriaScreen::VelmoriaMusic::getDuration() { return music_->getDuration(); }
namespace {

// Listeners of screen music are told of the music they were given, not of the engine
// music under it; weak, since the engine music keeps its listener.
class WrapperCompletion : public ruv::backend::Music::OnCompletionListener {
public:
    WrapperCompletion(ruv::WeakRef<ruv::backend::Music> wrapper, Ref<OnCompletionListener> listener)
        : wrapper_(std::move(wrapper)), listener_(std::move(listener)) {}
    void onCompletion(ruv::backend::Music*) override {
        // If the wrapper no longer exists, the listener is not called, as there is no music left
        // to report to it.
        if (Ref<ruv::backend::Music> wrapper = wrapper_.lock()) listener_->onCompletion(wrapper.get());
    }

private:
    ruv::WeakRef<ruv::backend::Music> wrapper_;
    Ref<OnCompletionListener> listener_;
};

}  // namespace

void AbstractVelmoriaScreen::VelmoriaMusic::setOnCompletionListener(const Ref<OnCompletionListener>& listener) {
    if (!listener) {
        // Clears the engine's listener directly; an adapter around a null listener would call
        // through null at the end of the music.
        music_->setOnCompletionListener(nullptr);
        return;
    }
    music_->setOnCompletionListener(
        make<WrapperCompletion>(ruv::WeakRef<ruv::backend::Music>(this), listener));
}

void AbstractVelmoriaScreen::VelmoriaMusic::dispose() {
    // Leaving the bus and the screen's map may drop the last other references, while music_ is
    // still needed after that.
    Ref<VelmoriaMusic> self(this);
    // The class is kept apart from the weak screen reference, so the log line works even when the
    // screen is gone.
    Log::debug(*screenClass_, u"DISPOSING MUSIC: " + musicName_);
    bus::ApplicationBus::getInstance().unsubscribe(Ref<ruv::Object>(this));
    disposed_ = true;
    // A screen that no longer exists has no map to clean; the engine music is released in either
    // case.
    if (Ref<AbstractVelmoriaScreen> screen = screen_.lock()) screen->forgetMusic(this);
    music_->dispose();
}

void AbstractVelmoriaScreen::VelmoriaMusic::handleSoundMuteEvent(Ref<VelmoriaSettings::SoundMuteEvent>) {
    // The engine music belongs to the main thread: the volume is set there.
    Ref<VelmoriaMusic> self(this);
    postToMain([self] {
        // The music may have ended since the event was posted. Setting the volume then would touch
        // a disposed music or make a fading one loud again.
        if (!self->disposed_) self->music_->setVolume(settingsVolume());
    });
}

// ---- registration -------------------------------------------------------------------

void registerScreenClasses() {
    static std::once_flag once;
    // Every screen constructor calls this, so the definitions must be made once, whichever thread
    // comes first.
    std::call_once(once, [] {
        namespace reflect = ruv::utils::reflect;
        using S = AbstractVelmoriaScreen;
        using AE = bus::ApplicationBus::ApplicationEvent;
        bus::registerApplicationBusClasses();
        app::registerApplicationClasses();
        app::registerVelmoriaClasses();
        menu::registerMenuMessageClasses();
        reflect::define<S::ScreenVisibleEvent>(u"cz.pelnor.velmoria.screen.AbstractVelmoriaScreen$ScreenVisibleEvent")
            .implements<AE>();
        reflect::define<S::ScenarioStepEvent>(u"cz.pelnor.velmoria.screen.AbstractVelmoriaScreen$ScenarioStepEvent")
            .implements<AE>();
        // The cast picks the overload that takes the event from the two methods called
        // backButtonPressed. The priority declared for the bus is the same one the handler checks
        // and claims.
        reflect::define<S>(u"cz.pelnor.velmoria.screen.AbstractVelmoriaScreen")
            .method(u"backButtonPressed", static_cast<void (S::*)(Ref<app::VelmoriaApplication::BackButtonPressed>)>(&S::backButtonPressed),
                    reflect::Modifier::Public,
                    {bus::handler()->withPriority(app::VelmoriaApplication::BackButtonPressed::SCREEN_PRIORITY)})
            .method(u"escButtonPressed", &S::escButtonPressed, reflect::Modifier::Public, {bus::handler()});
        reflect::define<S::VelmoriaMusic>(u"cz.pelnor.velmoria.screen.AbstractVelmoriaScreen$VelmoriaMusic")
            .method(u"handleSoundMuteEvent", &S::VelmoriaMusic::handleSoundMuteEvent, reflect::Modifier::Public,
                    {bus::handler()});
    });
}

}  // namespace velmoria::framework
