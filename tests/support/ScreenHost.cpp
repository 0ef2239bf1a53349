/*
 * Hosts one application screen at a time on a single headless harness shared by the test process,
 * with recording services in place of dialogs and screen lookup. The harness drives a listener
 * that renders whichever screen is shown; showing another disposes the one before. Options have to
 * be requested before the host is first fetched, since the harness is built from them then. Waits
 * go through waitStep and endWait, which leave some frames undrawn yet finish on a drawn one, a
 * state shared with the listener through its flags. Database, bundle folder and settings belong to
 * the host and are torn down after the last test.
 */
#include "tests/support/ScreenHost.h"
#include "tests/support/ShellLessScreen.h"
#include "tests/support/WaitBudget.h"

#include "tests/model_db/DbTestSupport.h"

#include "app/model/db/DatabaseManager.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/definitions/GenderDefinition.h"
#include "app/shell/BuildType.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/platform/ProcessExit.h"
#include "app/shell/bus/Handler.h"
#include "app/shell/bus/ListenerRelease.h"
#include "app/shell/bus/event/Events.h"
#include "app/velmoria/VelmoriaApplication.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/core/Runnable.h"
#include "engine/data/Locale.h"
#include "engine/data/Timer.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "engine/utils/reflect/Define.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <thread>

namespace velmoria::test {

using ruv::make;
using ruv::Ref;
using ruv::String;

namespace {

// Renders the one hosted screen every frame.
class HostListener : public ruv::backend::ApplicationListener {
public:
    void create() override {}
    void resize(int32_t w, int32_t h) override {
        if (screen) screen->resize(w, h);
    }
    void render() override {
        // Set before the screen renders, so endWait can tell afterwards whether the frame buffer
        // holds this frame or an older one.
        lastDrawn = !skipDraw;
        if (skipDraw) {
            // The stage acts but does not draw: its root is hidden for this frame only.
            ruv::scene2d::Group* root = screen && screen->getStage() ? screen->getStage()->getRoot() : nullptr;
            // A root that is already hidden is left out of this, or the restore below would show
            // what the screen had hidden itself.
            const bool hide = root && root->isVisible();
            if (hide) root->setVisible(false);
            try {
                if (screen) screen->render(ruv::backend::Ruv::graphics->getDeltaTime());
            } catch (...) {
                // A throwing screen must not leave its stage invisible for the frames after it.
                if (hide) root->setVisible(true);
                throw;
            }
            if (hide) root->setVisible(true);
            return;
        }
        ruv::backend::Ruv::gl->glClearColor(0, 0, 0, 1);
        ruv::backend::Ruv::gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
        if (screen) screen->render(ruv::backend::Ruv::graphics->getDeltaTime());
    }
    void pause() override {
        if (screen) screen->pause();
    }
    void resume() override {}
    void dispose() override {}
    Ref<framework::AbstractVelmoriaScreen> screen;
    // True only while waitStep runs an undrawn frame.
    bool skipDraw = false;
    // Starts true, so an endWait before any undrawn frame steps nothing.
    bool lastDrawn = true;
};

// Answers dimmer requests at once, echoing their numbers, as the application's dimmer does.
class DimmerAnswerer : public ruv::Object {
public:
    // The answers are published asynchronously and carry the request's own id, by which a
    // requester can match an answer to its request.
    void onDimmerControl(Ref<shell::bus::event::DimmerControlEvent> event) {
        auto& bus = shell::bus::ApplicationBus::getInstance();
        if (event->isDim())
            bus.publishAsync(make<app::VelmoriaApplication::ScreenDimmerShownEvent>(event->getRequestId()));
        else
            bus.publishAsync(make<app::VelmoriaApplication::ScreenDimmerHiddenEvent>(event->getRequestId()));
    }
};

// Not an owner: the listener is made in ScreenHost's constructor and handed to the harness. Null
// until then, which waitStep and endWait check for.
HostListener* hostListener = nullptr;
ScreenHostOptions requested;
// Set just before the host is constructed; from then on the requested options are fixed and
// request only compares against them.
bool hostMade = false;

}  // namespace

// ---- recording services ---------------------------------------------------------------

void RecordingScreenServices::showQuestion(const String& text, std::function<void()> yes, std::function<void()> no) {
    std::lock_guard lk(lock_);
    // The callbacks are stored, not called: a test fetches the question and runs the answer it
    // wants.
    questions_.push_back({text, std::move(yes), std::move(no)});
}
void RecordingScreenServices::showNotice(const String& text) {
    std::lock_guard lk(lock_);
    notices_.push_back(text);
}
void RecordingScreenServices::report(const String& tag, const String& message, std::exception_ptr failure) {
    ScreenServices::report(tag, message, failure);
    // Described before the lock is taken, so the lock covers only the two appends.
    const String described = failure ? shell::ProcessExit::describe(failure) : String(u"");
    std::lock_guard lk(lock_);
    reports_.push_back(message);
    // An entry is added even without a failure, so failures_ and reports_ keep the same length and
    // index i of one belongs to index i of the other.
    failures_.push_back(described);
}
const ruv::Class* RecordingScreenServices::classForName(const String& name) {
    {
        std::lock_guard lk(lock_);
        // Recorded before the name is resolved, so names that resolve to nothing are listed too.
        // The lock ends with this block and is not held during the lookup.
        askedScreens_.push_back(name);
    }
    if (name == String(INITIAL_SCREEN)) return initialScreenClass;
    if (name == String(MAIN_MENU)) return mainMenuClass;
    return ScreenServices::classForName(name);
}
std::vector<String> RecordingScreenServices::askedScreens() {
    // This getter and those below return a copy made under the lock, so a caller can walk it while
    // other threads go on recording.
    std::lock_guard lk(lock_);
    return askedScreens_;
}
std::vector<RecordingScreenServices::Question> RecordingScreenServices::questions() {
    std::lock_guard lk(lock_);
    return questions_;
}
std::vector<String> RecordingScreenServices::notices() {
    std::lock_guard lk(lock_);
    return notices_;
}
std::vector<String> RecordingScreenServices::reports() {
    std::lock_guard lk(lock_);
    return reports_;
}
std::vector<String> RecordingScreenServices::reportedFailures() {
    std::lock_guard lk(lock_);
    return failures_;
}
void RecordingScreenServices::clear() {
    // Empties the records only; the classes set for the initial screen and the main menu stay.
    std::lock_guard lk(lock_);
    questions_.clear();
    askedScreens_.clear();
    notices_.clear();
    reports_.clear();
    failures_.clear();
}

// ---- the host -------------------------------------------------------------------------

platform::device::DeviceConfig realScreen() {
    platform::device::DeviceConfig d = ruv::backend::smallHeadlessDevice();
    d.widthPoints = 1024;
    d.heightPoints = 768;
    d.scale = 1;
    return d;
}

platform::device::DeviceConfig realWideScreen() {
    platform::device::DeviceConfig d = realScreen();
    d.widthPoints = 1280;
    d.heightPoints = 720;
    return d;
}

bool ScreenHost::request(const ScreenHostOptions& options) {
    // Once the host exists its harness cannot change, so the answer is whether the running one
    // already fits: with a 1024 x 768 host, a request for 1280 x 720 gives false and a caller
    // cannot have that size in this process.
    if (hostMade)
        return options.soundsOnFakeClock == requested.soundsOnFakeClock &&
               options.drawEveryInWaits == requested.drawEveryInWaits &&
               options.device.widthPoints == requested.device.widthPoints &&
               options.device.heightPoints == requested.device.heightPoints &&
               options.device.scale == requested.device.scale;
    requested = options;
    return true;
}

ScreenHost& ScreenHost::get() {
    static ScreenHost* host = nullptr;
    if (!host) {
        // Set ahead of the constructor, which reads the requested options.
        hostMade = true;
        host = new ScreenHost();
        class End : public ::testing::Environment {
        public:
            void TearDown() override {
                // The order matters: the screen goes while its services still live, closeDatabase
                // deselects the user through the settings and so precedes their disposal, and the
                // harness is deleted after all that may use its application.
                host->dispose();
                host->closeDatabase();
                shell::VelmoriaSettings::dispose();
                ruv::data::Timer::disposeThread();
                shell::bus::setListenerReleasePoster(nullptr);
                delete host->harness_;
                host->harness_ = nullptr;
                std::error_code ec;
                std::filesystem::remove_all(host->bundle_, ec);
            }
        };
        ::testing::AddGlobalTestEnvironment(new End());
    }
    return *host;
}

ScreenHost::ScreenHost() {
    framework::registerScreenClasses();
    // The application bundle is a folder of the host's own, so tests can put files there.
    bundle_ = makeTempDir();
    // Set before the harness is built and launched, so that the bundle folder is already in place
    // for it.
    setenv("VELMORIA_BUNDLE", bundle_.c_str(), 1);
    auto listener = make<HostListener>();
    hostListener = listener.get();
    ruv::backend::HeadlessOptions options;
    options.soundsOnFakeClock = requested.soundsOnFakeClock;
    options.device = requested.device;
    harness_ = new ruv::backend::HeadlessHarness(listener, {}, options);
    harness_->launch();
    harness_->step();
    // As the application does: a listener whose owner lets it go during a handler on a
    // bus thread (a game, its music) ends on the main thread, with the scene it belongs to.
    shell::bus::setListenerReleasePoster([](Ref<ruv::Object> released) {
        // The runnable captures the reference and so keeps the object alive until the main thread
        // has run it. Without an application nothing is posted.
        if (ruv::backend::Ruv::app) ruv::backend::Ruv::app->postRunnable(ruv::backend::Runnable::of([released] {}));
    });
    services_ = make<RecordingScreenServices>();
    framework::ScreenServices::set(services_);

    namespace reflect = ruv::utils::reflect;
    reflect::define<DimmerAnswerer>(u"test.ScreenHost$DimmerAnswerer")
        .method(u"onDimmerControl", &DimmerAnswerer::onDimmerControl, reflect::Modifier::Public,
                {shell::bus::handler()});
    dimmer_ = make<DimmerAnswerer>();
    shell::bus::ApplicationBus::getInstance().subscribe(dimmer_);

    initShellLessSettings([](shell::VelmoriaSettings::Services& services) {
        // Logging out is confirmed at once, with no dialog to tap.
        services.showLogoutDialog = [](const Ref<model::User>&, std::function<void(bool)> answer) { answer(true); };
    });
}

std::string ScreenHost::openDatabase() {
    // Has to come first: closing removes the folder named by dir_, which the next line overwrites.
    closeDatabase();
    dir_ = makeTempDir();
    dbFile_ = dir_ + "/data/velmoria.db";
    model::db::VelmoriaStorage::init(dir_ + "/data", false);
    model::db::DatabaseManager::initializeDatabase();
    return dbFile_;
}

void ScreenHost::copyBundleDir(const std::string& fromBundle, const std::string& path) {
    const std::filesystem::path from = std::filesystem::path(fromBundle) / path;
    const std::filesystem::path to = std::filesystem::path(bundle_) / path;
    std::filesystem::create_directories(to);
    // Files already in the host's bundle win over the copied ones, so a test can put its own
    // version of a file there before copying the folder around it.
    std::filesystem::copy(from, to, std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
}

void ScreenHost::putBundleFile(const std::string& path, const std::string& content) {
    const std::filesystem::path file = std::filesystem::path(bundle_) / path;
    std::filesystem::create_directories(file.parent_path());
    // Unlike copyBundleDir, this replaces an existing file.
    if (FILE* f = std::fopen(file.c_str(), "w")) {
        std::fputs(content.c_str(), f);
        std::fclose(f);
    }
}

void ScreenHost::closeDatabase() {
    // The user is deselected and the score writer stopped while the storage is still open; the
    // folder is removed only after the storage is disposed. With nothing open the two checks below
    // skip the rest.
    selectUser(nullptr);
    model::db::GameDAO::stopScoreWriter();
    if (model::db::VelmoriaStorage::isInitialized()) model::db::VelmoriaStorage::dispose();
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        dir_.clear();
    }
}

Ref<model::User> ScreenHost::createUser(const String& uuid) {
    // Everything but the uuid is fixed, so users made here differ by uuid alone.
    return model::db::UserDAO::createUser(String(u"Eva"), 9, &model::definitions::GenderDefinition::FEMALE,
                                          String(u"3"), String(kSignature), uuid);
}

void ScreenHost::selectUser(const Ref<model::User>& user) {
    if (auto settings = shell::VelmoriaSettings::getInstance()) settings->changeUser(user);
}

void ScreenHost::show(const Ref<framework::AbstractVelmoriaScreen>& screen) {
    // The previous screen is hidden and disposed before the new one is made current, so two
    // screens are never hosted together.
    dispose();
    screen_ = screen;
    auto* g = ruv::backend::Ruv::graphics;
    showAsCurrent(screen, g->getWidth(), g->getHeight());
    // Set last: frames render the screen only once it has been shown.
    hostListener->screen = screen;
}

bool ScreenHost::loadScreen(int32_t frameBudget) {
    // Loading runs on worker threads in real time: on a loaded machine the frames of
    // the budget may pass before it is done, so it also gets a minute of real time.
    // A failed load ends the wait: it will not complete.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto loaded = [this] { return screen_ && screen_->isLoadingComplete(); };
    auto failed = [this] { return screen_ && screen_->isLoadingFailed(); };
    // Either limit keeps the wait going, so it ends only when both are used up. With a budget of
    // 100 frames that pass in 2 seconds it goes on for up to a minute; a budget still unspent
    // after the minute is stepped to its end.
    for (int32_t i = 0; i < frameBudget || std::chrono::steady_clock::now() < deadline; ++i) {
        if (loaded()) return true;
        if (failed()) return false;
        step();
    }
    // The last frame stepped may have completed the load.
    return loaded();
}

bool ScreenHost::showVisible(const Ref<framework::AbstractVelmoriaScreen>& screen, int32_t frameBudget) {
    show(screen);
    // On a failed or unfinished load the screen stays hosted without being made visible; the next
    // show or dispose removes it.
    if (!loadScreen(frameBudget)) return false;
    screen->performScreenVisible();
    return true;
}

void ScreenHost::dispose() {
    if (!screen_) return;
    // The listener lets go first, so no frame renders a screen being disposed. Clearing screen_
    // before hideAndDispose makes a nested dispose return at once, while the local reference keeps
    // the screen alive.
    hostListener->screen = nullptr;
    Ref<framework::AbstractVelmoriaScreen> old = screen_;
    screen_ = nullptr;
    hideAndDispose(old);
}

bool ScreenHost::stepUntil(const std::function<bool()>& done, int32_t frameBudget) {
    const WaitBudget budget(frameBudget);
    for (int32_t i = 0; budget.allows(i); ++i) {
        // Asked before each frame, so a condition that already holds costs no waiting frame.
        if (done()) {
            endWait(*harness_);
            return true;
        }
        waitStep(*harness_, i);
    }
    endWait(*harness_);
    // Asked again because the last wait frame, or the drawn one endWait may add, can have met the
    // condition.
    return done();
}

void ScreenHost::settle(int32_t frames) {
    // Every frame here is drawn, unlike in runFrames.
    for (int32_t i = 0; i < frames; ++i) step();
}

void ScreenHost::runFrames(int32_t frames) {
    for (int32_t i = 0; i < frames; ++i) {
        // The last frame is always drawn. For 10 frames with drawEveryInWaits at 4, frames 3, 7
        // and 9 are drawn, counting from 0.
        if (i == frames - 1)
            step();
        else
            waitStep(*harness_, i);
    }
}

void ScreenHost::runTo(int64_t clock) {
    for (int64_t i = 0; harness_->now() < clock; ++i) {
        // Looks one frame ahead to find the last one and draw it. With the clock at 95, frames of
        // 10 and a target of 100, 105 reaches the target, so this frame is drawn and the loop ends
        // at 105. A target already reached steps nothing.
        if (harness_->now() + harness_->frameNanos() >= clock)
            step();
        else
            waitStep(*harness_, i);
    }
}

void ScreenHost::waitStep(ruv::backend::HeadlessHarness& harness, int64_t frame) {
    const int32_t every = requested.drawEveryInWaits;
    // hostMade is tested before get(), so waiting on some other harness does not create the host.
    // The test of every also comes before the remainder below, which is therefore never taken by
    // zero.
    const bool ours = hostMade && hostListener && every > 1 && &harness == ScreenHost::get().harness_;
    if (!ours || frame % every == every - 1) {
        step(harness);
        return;
    }
    // An undrawn frame of a wait does not rest either: the wait checks again next frame,
    // and the drawn frames give the other threads their time. What a screen draws beside
    // its stage is not rasterized either.
    hostListener->skipDraw = true;
    try {
        harness.stepUndrawn();
    } catch (...) {
        // Left set, the flag would hide the stage in later frames that are meant to be drawn.
        hostListener->skipDraw = false;
        throw;
    }
    hostListener->skipDraw = false;
}

void ScreenHost::endWait(ruv::backend::HeadlessHarness& harness) {
    // Only the host's own harness gets the extra frame, and only when its last one was undrawn, so
    // pixels read after a wait show the state it ended in.
    if (!hostMade || !hostListener || hostListener->lastDrawn || &harness != ScreenHost::get().harness_) return;
    step(harness);
}

void ScreenHost::step(ruv::backend::HeadlessHarness& harness) { stepAndRest(harness); }

}  // namespace velmoria::test
