// The screen base on the headless harness: loading, saved state, exit questions, the
// back key, pausing, the synchronisation timers and screen music.
#include "tests/support/ErrorLineTap.h"
#include "tests/support/ErrorLines.h"
#include "app/menu/MenuMessages.h"
#include "app/model/db/AvatarAndScreenDAO.h"
#include "app/shell/bus/event/Events.h"
#include "app/ui/widgets/PlayMusicAction.h"
#include "app/velmoria/Velmoria.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/Ruv.h"
#include "tests/framework/framework_test_support.h"

#include <memory>
#include <thread>

namespace velmoria::test {
namespace {

using Change = app::Velmoria::ChangeScreenEvent;
using Back = app::VelmoriaApplication::BackButtonPressed;
namespace events = shell::bus::event;

// Puts a state into the storage under the screen's registered name and the user, as if an earlier
// visit had left it there.
void saveState(const ruv::Class& screen, AbstractVelmoriaScreen::State state, const Ref<model::User>& user) {
    model::db::VelmoriaStorage::getInstance().saveScreenState(screen.getName(), state, user.get());
}

class ScreenTest : public FrameworkTest {};

// The two sources merge key by key: k1 is in both and the initial value wins, k2 is only stored
// and still comes through.
TEST_F(ScreenTest, InitialStateOverStoredKeysThenStoredStateDeletedAndVisitRecorded) {
    saveState(ruv::Class::of<ProbeScreen>(), {{u"k1", u"stored"}, {u"k2", u"stored"}}, user);
    auto screen = make<ProbeScreen>();
    screen->setInitialState(AbstractVelmoriaScreen::State{{u"k1", u"initial"}});
    host->show(screen);
    ASSERT_TRUE(host->loadScreen());
    const AbstractVelmoriaScreen::State expected{{u"k1", u"initial"}, {u"k2", u"stored"}};
    EXPECT_EQ(screen->loadedState, expected);
    // Loading uses the stored state up, so the next start does not find the same state again.
    EXPECT_EQ(storedState(), "");
    EXPECT_EQ(model::db::ScreenDAO::getScreenViewCount(*user->getId(), ruv::Class::of<ProbeScreen>().getName()), 1);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"loaded"});
    // The counter is atomic because the data is prepared on a task's thread while the test reads
    // it here.
    EXPECT_EQ(screen->dataCalls.load(), 1);
    // Shown again after a hide: nothing reloads.
    screen->hide();
    screen->show();
    host->settle(5);
    EXPECT_EQ(screen->dataCalls.load(), 1);
    EXPECT_EQ(screen->calls, std::vector<std::string>{"loaded"});
}

// The state is stored for the user who is then deselected, so k2 must stay out although it is in
// the storage. The visit count is asked for that same user.
TEST_F(ScreenTest, WithoutUserOnlyInitialStateAndNoVisit) {
    saveState(ruv::Class::of<ProbeScreen>(), {{u"k2", u"stored"}}, user);
    host->selectUser(nullptr);
    auto screen = make<ProbeScreen>();
    screen->setInitialState(AbstractVelmoriaScreen::State{{u"k1", u"initial"}});
    host->show(screen);
    ASSERT_TRUE(host->loadScreen());
    EXPECT_EQ(screen->loadedState, (AbstractVelmoriaScreen::State{{u"k1", u"initial"}}));
    EXPECT_EQ(model::db::ScreenDAO::getScreenViewCount(*user->getId(), ruv::Class::of<ProbeScreen>().getName()), 0);
}

// Pausing works as a latch. The first pause stores a=1; the second finds the screen already
// paused, so b=2 is not stored and "paused" is not called again. Resuming opens the latch for the
// next pause.
TEST_F(ScreenTest, PausingStoresOnceAndNeverBeforeLoading) {
    auto screen = make<ProbeScreen>();
    screen->keysToStore = {{u"a", u"1"}};
    host->show(screen);
    screen->pause();  // still loading
    EXPECT_EQ(storedState(), "");
    ASSERT_TRUE(host->loadScreen());
    screen->performScreenVisible();
    screen->pause();
    screen->keysToStore = {{u"b", u"2"}};
    screen->pause();
    EXPECT_EQ(storedState(), "cz.pelnor.velmoria.screen.probe.ProbeScreen|a=1\n");
    EXPECT_EQ(std::count(screen->calls.begin(), screen->calls.end(), "paused"), 1);
    // A screen that keeps nothing leaves nothing stored for the next start.
    screen->performScreenResumed();
    // With no keys to keep, the pause must also remove the a=1 stored before; otherwise the next
    // start would load a state the screen no longer wants.
    screen->keysToStore.clear();
    screen->pause();
    EXPECT_EQ(storedState(), "");
}

TEST_F(ScreenTest, FailingDataPreparationReportsNotifiesAndGoesBack) {
    auto changes = EventRecorder<Change>::start();
    auto screen = make<ProbeScreen>();
    screen->failData = true;
    // Counts how often the end of loading is told. Failure uses the same call as success, so a
    // shell waiting for it is not left hanging in its transition.
    class Listener : public shell::IVelmoriaScreen::LoadingListener {
    public:
        void loadingComplete() override { ++told; }
        std::atomic<int> told{0};
    };
    auto listener = make<Listener>();
    screen->setLoadingListener(listener);
    host->show(screen);
    ASSERT_TRUE(changes->waitForCount(harness(), 1, 600));
    // Failed and complete are separate flags: a failed screen is told to the listener, yet does
    // not count as loaded.
    EXPECT_FALSE(screen->isLoadingComplete());
    EXPECT_TRUE(screen->isLoadingFailed());
    EXPECT_EQ(listener->told.load(), 1) << "the shell's transition ends";
    // The shell may still make the screen visible after the failure. That must neither run the
    // screen's own callbacks nor tell the listener a second time.
    screen->performScreenVisible();
    host->settle(5);
    EXPECT_TRUE(screen->calls.empty()) << "nothing of the screen runs";
    EXPECT_EQ(listener->told.load(), 1);
    ASSERT_EQ(host->services().reports().size(), 1u);
    EXPECT_EQ(host->services().notices().size(), 1u);
    EXPECT_EQ(velmoria::test::takeErrorLines(),
              velmoria::test::screenNotPreparedLines("ProbeScreen", screen->getClass().getName().toUtf8()));
    EXPECT_EQ(changes->events()[0]->getScreen(), &ruv::Class::of<InitialStandIn>());
    EXPECT_EQ(changes->events()[0]->getScreenTransaction(), &app::VelmoriaApplication::ScreenTransaction::FADE);
    changes->stop();
}

// The key carries the level that claimed it. A claim by a dialog or the menu keeps the screen from
// leaving; a claim at the screen's own level lets it go back.
TEST_F(ScreenTest, BackKeyByLevelAndState) {
    auto changes = EventRecorder<Change>::start();
    auto screen = make<ProbeScreen>();
    host->show(screen);
    // While loading the key is ignored.
    shell::bus::ApplicationBus::getInstance().publishAsync(make<Back>());
    host->settle(5);
    ASSERT_TRUE(host->loadScreen());
    host->settle(5);
    EXPECT_EQ(changes->count(), 0u);
    screen->performScreenVisible();

    struct Case {
        int32_t claimedBy;
        size_t changes;
    };
    const Case cases[] = {{Back::DIALOG_PRIORITY, 0}, {Back::MENU_PRIORITY, 0}, {Back::SCREEN_PRIORITY, 1}};
    for (const Case& c : cases) {
        // Cleared for each row so that a count belongs to one key press. The last row's change is
        // left in place for the checks after the loop.
        changes->clear();
        // A new event for each row, as the claimed level is set on the event itself.
        auto key = make<Back>();
        key->setProcessWithPriority(c.claimedBy);
        shell::bus::ApplicationBus::getInstance().publishAsync(key);
        host->settle(10);
        EXPECT_EQ(changes->count(), c.changes) << c.claimedBy;
    }
    ASSERT_EQ(changes->count(), 1u);
    EXPECT_EQ(changes->events()[0]->getScreen(), &ruv::Class::of<InitialStandIn>());
    changes->stop();
}

// handleScreenExit answers whether the change is held: false lets the caller go on at once, true
// means a question will be asked and the continuation runs only on "yes". It is held here only
// when the sound is muted and the next screen is the loud one.
TEST_F(ScreenTest, SoundMutedQuestion) {
    auto screen = make<ProbeScreen>();
    ASSERT_TRUE(host->showVisible(screen));
    auto loud = make<LoudScreen>();
    auto quiet = make<ProbeScreen>();
    auto settings = shell::VelmoriaSettings::getInstance();
    std::atomic<int> continued{0};
    auto continuation = ruv::backend::Runnable::of([&] { ++continued; });

    // Sound on: nothing held.
    EXPECT_FALSE(screen->handleScreenExit(loud.get(), continuation));
    EXPECT_EQ(screen->prepareExitDialogText(loud.get(), AbstractVelmoriaScreen::StopScreenExitReason::None).toUtf8(), "");
    settings->toggleSoundMute();
    ASSERT_TRUE(settings->isSoundMuted());
    EXPECT_FALSE(screen->handleScreenExit(quiet.get(), continuation));

    // No: the screen stays.
    ASSERT_TRUE(screen->handleScreenExit(loud.get(), continuation));
    // The question does not appear within the call; the host has to step before it is there to
    // answer.
    ASSERT_TRUE(host->stepUntil([&] { return host->services().questions().size() == 1; }, 60));
    EXPECT_EQ(host->services().questions()[0].text.toUtf8(), "sound_muted_question");
    host->services().questions()[0].no();
    EXPECT_EQ(continued.load(), 0);
    EXPECT_TRUE(settings->isSoundMuted());

    // Yes: the sound comes on, the volume bar is told, the change goes on.
    auto unmutes = EventRecorder<menu::VolumeBar::UnmuteEvent>::start();
    ASSERT_TRUE(screen->handleScreenExit(loud.get(), continuation));
    ASSERT_TRUE(host->stepUntil([&] { return host->services().questions().size() == 2; }, 60));
    // Questions add up in the host, so the second one is at index 1; index 0 is the one already
    // answered with "no".
    host->services().questions()[1].yes();
    EXPECT_EQ(continued.load(), 1);
    EXPECT_FALSE(settings->isSoundMuted());
    EXPECT_TRUE(unmutes->waitForCount(harness(), 1, 60));
    unmutes->stop();
}

// Both sides of the limit: a pause of exactly FULL_SYNC_DELAY asks for nothing, one millisecond
// more asks once.
TEST_F(ScreenTest, FullSynchronisationAfterMoreThanAnHourOfPause) {
    auto full = EventRecorder<events::StartFullSynchronizationEvent>::start();
    auto screen = make<ProbeScreen>();
    ASSERT_TRUE(host->showVisible(screen));
    struct Case {
        int64_t pauseMillis;
        size_t requests;
    };
    const Case cases[] = {{AbstractVelmoriaScreen::FULL_SYNC_DELAY, 0}, {AbstractVelmoriaScreen::FULL_SYNC_DELAY + 1, 1}};
    for (const Case& c : cases) {
        full->clear();
        screen->pause();
        ASSERT_TRUE(AbstractVelmoriaScreen::getLastPauseTimeForFullSync().has_value());
        // The harness clock takes nanoseconds, hence the factor of 1000000 on milliseconds.
        harness().advanceClock(c.pauseMillis * 1000000);
        screen->performScreenResumed();
        host->settle(10);
        EXPECT_EQ(full->count(), c.requests) << c.pauseMillis;
    }
    // Resuming clears the noted pause time, so the same pause cannot be counted again at a later
    // resume.
    EXPECT_FALSE(AbstractVelmoriaScreen::getLastPauseTimeForFullSync().has_value());
    ASSERT_EQ(full->count(), 1u);
    EXPECT_EQ(full->events()[0]->getUsers()->size, 1);
    full->stop();
}

TEST_F(ScreenTest, DownloadsOnlyWithServerIdAtMostEveryHalfMinute) {
    auto downloads = EventRecorder<events::DownloadUserSynchronizationEvent>::start();
    auto screen = make<ProbeScreen>();
    ASSERT_TRUE(host->showVisible(screen));
    host->settle(5);
    EXPECT_EQ(downloads->count(), 0u);
    // Longer than the half minute, so it is the missing server id and not the interval that holds
    // the download back.
    harness().advanceClock(int64_t{40000} * 1000000);
    host->settle(5);
    EXPECT_EQ(downloads->count(), 0u) << "a user without a server id never downloads";

    auto synced = host->createUser(u"0c5a1d6e-8b0f-4c2e-9a53-2f6d7e8a9b10");
    host->selectUser(synced);
    host->settle(10);
    EXPECT_TRUE(downloads->waitForCount(harness(), 1, 10));
    // These frames are part of the timing. The clock jumps below come to 28 s and then 29 s in
    // all, so the stepped frames supply the rest of the half minute. A change to the settle counts
    // or the jumps moves the point where the second download falls due.
    host->settle(60);
    EXPECT_EQ(downloads->count(), 1u);
    harness().advanceClock(int64_t{28000} * 1000000);
    host->settle(5);
    EXPECT_EQ(downloads->count(), 1u);
    harness().advanceClock(int64_t{1000} * 1000000);
    EXPECT_TRUE(downloads->waitForCount(harness(), 2, 10));
    downloads->stop();
}

// The screen keeps its music by name and drives the volume from the sound settings, so the checks
// go through the fake engine music: its volume, whether it was disposed, and the screen's count of
// open music.
TEST_F(ScreenTest, MusicFollowsMuteAndIsReleasedWithTheScreen) {
    auto screen = make<ProbeScreen>();
    ASSERT_TRUE(host->showVisible(screen));
    auto fake = make<FakeMusic>();
    screen->playPreloaderSpeech(fake);
    EXPECT_TRUE(fake->playing);
    EXPECT_FLOAT_EQ(fake->volume, shell::VelmoriaSettings::getInstance()->getSoundLevel());
    EXPECT_EQ(screen->getOpenMusicCount(), 1u);

    shell::bus::ApplicationBus::getInstance().publishAsync(make<shell::VelmoriaSettings::SoundMuteEvent>(true));
    shell::VelmoriaSettings::getInstance()->toggleSoundMute();
    // The event is handled off the main thread, so the volume changes only after some steps of the
    // host.
    ASSERT_TRUE(host->stepUntil([&] { return fake->volume.load() == 0.0f; }, 60));
    // The settings are one shared instance; the sound is switched back on so that the music that
    // follows starts audible.
    shell::VelmoriaSettings::getInstance()->toggleSoundMute();

    // Registered again under the same name: the first one goes.
    auto second = make<FakeMusic>();
    screen->playPreloaderSpeech(second);
    EXPECT_EQ(fake->disposed.load(), 1);
    EXPECT_EQ(screen->getOpenMusicCount(), 1u);

    // Left open: released with the screen (a silent one at once).
    second->playing = false;
    host->dispose();
    EXPECT_EQ(second->disposed.load(), 1);
    EXPECT_EQ(screen->getOpenMusicCount(), 0u);
}

// Two objects stand for one sound: the engine's music and the screen's wrapper around it. The
// action holds the wrapper while the end is reported for the engine's object, so the wrapper's
// listener has to pass on itself and not what it received; otherwise the action would not
// recognise its music and would wait on.
TEST_F(ScreenTest, AMusicActionOverScreenMusicEndsWhenTheMusicDoes) {
    auto screen = make<ProbeScreen>();
    ASSERT_TRUE(host->showVisible(screen));
    auto engineMusic = make<FakeMusic>();
    screen->playPreloaderSpeech(engineMusic);
    Ref<AbstractVelmoriaScreen::VelmoriaMusic> music =
        screen->getMusic(String(AbstractVelmoriaScreen::INTRO_SPEECH_MUSIC_NAME));
    ASSERT_TRUE(music);

    // The action waits on the screen's music; the engine reports the end of its own.
    Ref<ui::PlayMusicAction> action = ui::PlayMusicAction::getInstance(music);
    // act returns false as long as the music plays and true once its end was reported.
    EXPECT_FALSE(action->act(0.1f));
    // The fake does not end by itself: the test stops it first and then calls the listener, so the
    // action sees music that is already silent when the end is told.
    engineMusic->playing = false;
    ASSERT_TRUE(engineMusic->listener);
    engineMusic->listener->onCompletion(engineMusic.get());
    EXPECT_TRUE(action->act(0.1f)) << "the listener is told of the music it was given";
    EXPECT_FALSE(engineMusic->playing.load()) << "a finished action does not start the music again";

    // A listener outliving its music is told nothing.
    auto late = engineMusic->listener;
    music->dispose();
    music = nullptr;
    late->onCompletion(engineMusic.get());
}

using ScreenErrorTap = velmoria::test::ErrorLineTap;

// A screen left while the preloader's speech still plays: the speech is the screen's
// own music, so it fades out and goes with the screen without an error line.
TEST_F(ScreenTest, ASpeechStillPlayingEndsWithItsScreenWithoutAnErrorLine) {
    ruv::backend::Application& app = *ruv::backend::Ruv::app;
    // The tap is put in front of the logger in use and keeps that one as `next`, which is put back
    // before the lines are checked.
    auto tap = make<ScreenErrorTap>(Ref<ruv::backend::ApplicationLogger>(app.getApplicationLogger()));
    app.setApplicationLogger(tap);
    auto screen = make<ProbeScreen>();
    ASSERT_TRUE(host->showVisible(screen));
    auto speech = make<FakeMusic>();
    screen->playPreloaderSpeech(speech);
    ASSERT_TRUE(speech->playing);
    host->dispose();
    // The speech leaves the screen's count at once, although the engine music is still fading and
    // is disposed only later.
    EXPECT_EQ(screen->getOpenMusicCount(), 0u);
    // The fade of a second ends in its disposal.
    EXPECT_TRUE(host->stepUntil([&] { return speech->disposed.load() == 1; }, 240));
    app.setApplicationLogger(tap->next);
    for (const std::string& line : tap->taken()) EXPECT_EQ(line.find("IS NOT DISPOSED"), std::string::npos) << line;
}

// What a slow screen tells the test: its preparation started, and where it went.
struct SlowTrace {
    std::atomic<bool> preparing{false}, finish{false}, destroyed{false};
    std::mutex lock;
    std::thread::id destroyedOn;
};

// Prepares its data until the test lets it finish (within a limit).
class SlowDataScreen : public ProbeScreen {
public:
    explicit SlowDataScreen(std::shared_ptr<SlowTrace> trace) : trace_(std::move(trace)) {}
    // The thread is noted before the flag is raised, both under the lock. A test that has seen
    // destroyed and then takes the lock therefore reads the finished thread id.
    ~SlowDataScreen() override {
        std::lock_guard l(trace_->lock);
        trace_->destroyedOn = std::this_thread::get_id();
        trace_->destroyed = true;
    }

protected:
    ruv::Ref<ruv::Object> prepareScreenData(State&) override {
        trace_->preparing = true;
        // Waits at most 2000 times 5 ms, about 10 s, so a test that fails before setting finish
        // does not block the task for good.
        for (int i = 0; i < 2000 && !trace_->finish; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return ruv::make<ruv::Object>();
    }

private:
    std::shared_ptr<SlowTrace> trace_;
};

// A screen disposed and let go while its data task runs: the task's reference is the
// last one, and it goes on the main thread once the task ends, never on the task's
// own thread (where the data manager would wait for itself and end the process).
TEST_F(ScreenTest, AScreenLetGoWhileItsDataIsPreparedGoesOnTheMainThread) {
    // The registered name has to satisfy the screen rule, or loading would throw at show: this one
    // gives "slowdata".
    ruv::utils::reflect::define<SlowDataScreen>(u"cz.pelnor.velmoria.screen.slow.SlowDataScreen").base<ProbeScreen>();
    auto trace = std::make_shared<SlowTrace>();
    {
        auto screen = make<SlowDataScreen>(trace);
        host->show(screen);
        // The task must be running before the screen is let go; disposed earlier, the screen might
        // go without a task ever having held it.
        ASSERT_TRUE(host->stepUntil([&] { return trace->preparing.load(); }));
        // Ends the host's use of the screen; the block's end then drops the test's own reference,
        // which leaves the one held by the task.
        host->dispose();
    }
    host->settle(3);
    EXPECT_FALSE(trace->destroyed.load());  // the task still holds it
    trace->finish = true;
    // The host has to keep stepping, as the last reference is released on the main thread, which
    // is this one.
    ASSERT_TRUE(host->stepUntil([&] { return trace->destroyed.load(); }));
    std::lock_guard l(trace->lock);
    EXPECT_EQ(trace->destroyedOn, std::this_thread::get_id());
}

// The early resize is dropped, not kept for later: after loading the list holds a single
// "resized", from the explicit call.
TEST_F(ScreenTest, ResizeReachesTheScreenOnlyOnceLoaded) {
    auto screen = make<ProbeScreen>();
    host->show(screen);  // the host resizes right after show, while loading
    EXPECT_TRUE(screen->calls.empty());
    ASSERT_TRUE(host->loadScreen());
    screen->resize(64, 48);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"loaded", "resized"}));
}

// The name is not looked up on construction, so make succeeds and show throws. Hiding and
// disposing must still work on a screen whose loading never began.
TEST_F(ScreenTest, AClassWithoutTheNameFailsWhenLoadingStarts) {
    auto screen = make<Nameless>();
    EXPECT_THROW(screen->show(), ruv::RuntimeError);
    screen->hide();
    screen->dispose();
}

// Two instances of one class are equal whatever their state. Different classes are compared in
// both directions, so neither side may accept the other.
TEST_F(ScreenTest, EqualityIsTheClass) {
    auto a = make<ProbeScreen>();
    auto b = make<ProbeScreen>();
    auto c = make<LoudScreen>();
    EXPECT_TRUE(a->equals(b.get()));
    EXPECT_FALSE(a->equals(c.get()));
    EXPECT_FALSE(c->equals(a.get()));
}

// The paths follow from the class name alone and are read before the screen is shown; the geometry
// is read once it is visible.
TEST_F(ScreenTest, PathsAndGeometry) {
    auto screen = make<ProbeScreen>();
    EXPECT_EQ(screen->getScreenAssetsPath().toUtf8(), "screen/probe/");
    EXPECT_EQ(screen->getScreenAtlasPath().toUtf8(), "screen/probe/probe.atlas");
    // The slash inside the given name becomes a dot: "mfx/step.mp3" is the file "mfx.step.mp3"
    // directly in the screen's folder, not in a subfolder.
    EXPECT_EQ(screen->createLocalAssetPath(u"mfx/step.mp3").toUtf8(), "screen/probe/mfx.step.mp3");
    EXPECT_EQ(screen->preparePreloaderSpeechPath().toUtf8(), "_preloader/probe/help.mp3");
    EXPECT_EQ(screen->preparePreloaderAtlasPath().toUtf8(), "_preloader/probe/probe.atlas");
    ASSERT_TRUE(host->showVisible(screen));
    // The outer scene reaches equally far below and above the inner one: (1000 - 486) / 2 = 257,
    // so its bottom lies at -257 when the inner scene starts at 0.
    EXPECT_FLOAT_EQ(screen->getSceneOuterBottomY(), -257.0f);
    EXPECT_FLOAT_EQ(screen->getSceneInnerHeight(), 486.0f);
    EXPECT_FLOAT_EQ(screen->getSceneOuterHeight(), 1000.0f);
    EXPECT_FLOAT_EQ(screen->getViewportTopY() - screen->getViewportBottomY(), screen->getViewportHeight());
}

}  // namespace
}  // namespace velmoria::test

namespace velmoria::test {
namespace {

class ScreenTextTest : public FrameworkTest {};

TEST_F(ScreenTextTest, TextsLoadBeforeTheDataTaskFromTheBundle) {
    // The file lies at the screen's text bundle path with ".properties" added, and must be there
    // before the screen is shown.
    host->putBundleFile("text/screen/probe/probe.properties", "hello=Ahoj\ngreet=Ahoj {0}, mas {1} body\n");
    auto screen = make<ProbeScreen>();
    screen->withTexts = true;
    // Texts exist only after loading; asking earlier is a state error and not an empty text.
    EXPECT_THROW(screen->getText(u"hello"), ruv::StateError);
    host->show(screen);
    ASSERT_TRUE(host->loadScreen());
    // The data task may use texts, so they have to be finished before it starts; the screen notes
    // that order for the test.
    EXPECT_TRUE(screen->textsDoneBeforeData.load());
    EXPECT_EQ(screen->getText(u"hello").toUtf8(), "Ahoj");
    // Arguments fill the numbered places in order, and the integer is written as plain digits: {0}
    // becomes Evo and {1} becomes 3.
    EXPECT_EQ(screen->getFormattedText(u"greet", String(u"Evo"), int32_t{3}).toUtf8(), "Ahoj Evo, mas 3 body");
    EXPECT_EQ(screen->getTextBundlePath().toUtf8(), "text/screen/probe/probe");
    ASSERT_TRUE(screen->getData());

    // Without a bundle the screen still loads; text lookups then fail.
    auto bare = make<LoudScreen>();
    bare->withTexts = true;
    host->show(bare);
    // A missing bundle must not count as a failed loading, which would send the child back; the
    // error waits until a text is asked for.
    ASSERT_TRUE(host->loadScreen());
    EXPECT_TRUE(bare->textsDoneBeforeData.load());
    EXPECT_THROW(bare->getText(u"hello"), ruv::StateError);
}

}  // namespace
}  // namespace velmoria::test
