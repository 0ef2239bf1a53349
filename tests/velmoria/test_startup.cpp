// Start-up on the headless harness with the fake clock: the loading steps polled in
// order with the language question among them, the first screen after loading (the
// loader stays without a user; the saved screen through a fade; the initial screen
// sliding in from the right), the preloader keeping the fade dark until closed, change
// requests (too early, no class, same class, failing constructor, held exit, two in a
// row), the database that cannot open, the database's check and mend off the main
// thread (held inside SQLite's check, frames go on; a quit ends it), and the sync
// handlers' log lines. Pixels are read back.

#include "app/model/db/DamagedDatabase.h"
#include "app/velmoria/ProductServices.h"
#include "app/shell/platform/LinuxPlatformManagers.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/ui/widgets/ComponentScaleUtil.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/velmoria/ScreenLoaderMouse.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Interpolation.h"
#include "engine/scene2d/actions/Actions.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/backend_ios/ios/IOSPreferences.h"
#include "tests/support/AllocCounter.h"
#include "tests/support/ErrorLines.h"
#include "tests/shell/shell_test_support.h"
#include "tests/velmoria/velmoria_test_support.h"
#include "tests/model_db/DamageSupport.h"
#include "tests/model_db/DbTestSupport.h"

#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace velmoria::app::test_startup {
namespace {

using namespace velmoria::test;
using ruv::backend::HeadlessHarness;
using ruv::data::Locale;
using LD = shell::VelmoriaSettings::LocaleDefinition;

struct BrokenScreen : ColorScreen {
    BrokenScreen() : ColorScreen({1, 1, 1}) { throw ruv::StateError(String(u"cannot build")); }
};
// Holds its exit once, keeping the continuation.
struct HoldingScreen : ColorScreen {
    HoldingScreen() : ColorScreen({0, 1, 1}) {}
    bool handleScreenExit(IVelmoriaScreen*, const Ref<ruv::backend::Runnable>& continuation) override {
        if (held) return false;
        held = continuation;
        return true;
    }
    Ref<ruv::backend::Runnable> held;
};

class FakePreloader : public VelmoriaApplication::Preloader {
public:
    bool update() override { return ready; }
    void showDialog(std::function<void()> closed) override { onClosed = std::move(closed); }
    void enableCloseButton() override { enabled = true; }
    void dispose() override { disposed = true; }
    bool ready = true, enabled = false, disposed = false;
    std::function<void()> onClosed;
};

class StartupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerTestScreens();
        ruv::utils::reflect::define<BrokenScreen>(u"test.velmoria.BrokenScreen");
        ruv::utils::reflect::define<HoldingScreen>(u"test.velmoria.HoldingScreen");
        shell::Utility::registerScreen<BrokenScreen>();
        shell::Utility::registerScreen<HoldingScreen>();
    }

    // A Velmoria with fake steps; the device locale and build type as given.
    void make(Locale locale = Locale(u"cs", u"CZ"), const char16_t* buildType = u"release") {
        shell::VelmoriaSettings::services() = {};
        std::string prefs = prefsFolder.path();
        shell::VelmoriaSettings::services().preferences = [prefs](const String& name) {
            return Ref<ruv::backend::Preferences>(
                ruv::backend::IOSPreferences::open(prefs + "/" + name.toUtf8() + ".plist"));
        };
        shell::VelmoriaSettings::services().selectUser = [this](int64_t id) -> Ref<model::User> {
            return id == 7 ? user : nullptr;
        };
        app = ruv::make<Velmoria>(String(buildType), locale, Velmoria::SQLConnectionType{String(u"sqlite"), String(u"")},
                                  ruv::make<shell::LinuxConnectionManager>(), nullptr, nullptr,
                                  ruv::make<shell::LinuxFileSystemManager>(), nullptr, String(), true, false, false,
                                  String(), false, nullptr, runner);
        Velmoria::Services& s = app->services();
        for (auto [slot, name] : std::initializer_list<std::pair<Ref<Velmoria::LoadingStep>*, const char*>>{
                 {&s.steps.fonts, "fonts"}, {&s.steps.internalSounds, "internalSounds"},
                 {&s.steps.internalTextures, "internalTextures"}, {&s.steps.texts, "texts"},
                 {&s.steps.avatars, "avatars"}, {&s.steps.assetsPack, "assetsPack"},
                 {&s.steps.externalSounds, "externalSounds"}, {&s.steps.atlases, "atlases"}}) {
            auto step = ruv::make<FakeStep>(name, &polls);
            steps[name] = step;
            *slot = step;
        }
        s.loaderScreen = &ruv::Class::of<LoaderScreen>();
        s.initialScreen = &ruv::Class::of<OfficeScreen>();
        s.savedScreen = [this](const Ref<model::User>&) -> Ref<VelmoriaApplication::Screen> { return saved; };
        s.openDatabase = [this](const Velmoria::SQLConnectionType&, bool) {
            if (databaseFails) throw ruv::StateError(String(u"migration to 13 failed"));
            databaseOpened = true;
        };
        s.exitProcess = [this](int status) { exitStatus = status; };
        s.showLanguageDialog = [this](const std::vector<const LD*>& rows, std::function<void(const LD&)> chosen) {
            languageRows = rows;
            choose = std::move(chosen);
        };
        app->applicationServices().preloader = [this](const Ref<VelmoriaApplication::Screen>&) {
            return Ref<VelmoriaApplication::Preloader>(preloader);
        };
    }
    void selectStoredUser() {
        ruv::backend::IOSPreferences::open(prefsFolder.path() + "/cz.pelnor.velmoria.release.plist")
            ->putLong(String(u"selected_user"), 7)
            .flush();
    }
    void launch() {
        harness = std::make_unique<HeadlessHarness>(app);
        harness->launch();
        harness->step();
    }
    void TearDown() override {
        harness.reset();
        model::db::DamagedDatabase::setCheckHook(nullptr);
        // A start that ended before its texts loaded leaves its damage notice untaken.
        model::db::DamagedDatabase::takeNotice();
        shell::VelmoriaSettings::services() = {};
        ui::ComponentScaleUtil::setProbe(nullptr);
    }
    const ruv::Class* current() { return VelmoriaApplication::getActualScreenClass(); }
    std::array<int, 3> center() {
        return pixel(*harness, frameWidth() / 2, frameHeight() / 2);
    }
    bool loaded() { return app->isLoadingComplete(); }

    test::TempFolder prefsFolder;
    Ref<Velmoria::ITestRunner> runner;
    Ref<Velmoria> app;
    std::unique_ptr<HeadlessHarness> harness;
    std::vector<std::string> polls;
    std::map<std::string, Ref<FakeStep>> steps;
    Ref<model::User> user = ruv::make<model::User>(7, String(u"Ema"), 9, nullptr, String(u"1"), String(), false, false, false);
    Ref<VelmoriaApplication::Screen> saved;
    Ref<FakePreloader> preloader;
    std::vector<const LD*> languageRows;
    std::function<void(const LD&)> choose;
    bool databaseFails = false, databaseOpened = false;
    int exitStatus = -1;
};

// A child's database of 1,000 games in the folder, sound or with noise over a leaf page
// of its scores. Made once, in memory (every commit waits for the disk otherwise).
void childDatabase(const std::string& folder, bool damaged) {
    static const std::array<std::string, 2> bytes = [] {
        const std::string made = makeTempDir();
        makeChildDatabase(made, 1000, 8);
        const std::string file = made + "/velmoria.db";
        int64_t leaf = 0;
        for (const PageOf& p : pagesOf(file))
            if (p.name == "game_score" && p.type == "leaf") leaf = p.page;
        std::array<std::string, 2> b{bytesOf(file), bytesOf(file)};
        garblePage(b[1], leaf, 11);
        std::error_code ec;
        std::filesystem::remove_all(made, ec);
        return b;
    }();
    writeBytes(folder + "/velmoria.db", bytes[damaged ? 1 : 0]);
}

void damagedChildDatabase(const std::string& folder) { childDatabase(folder, true); }

// The start's check held inside SQLite until released or asked to stop (20 s at most).
struct HeldCheck {
    std::atomic<bool> entered{false}, release{false}, stopSeen{false};
};

std::shared_ptr<HeldCheck> holdTheCheck() {
    auto held = std::make_shared<HeldCheck>();
    model::db::DamagedDatabase::setCheckHook([held](const std::atomic<bool>& stopAsked) {
        held->entered.store(true);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!held->release.load() && !stopAsked.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        held->stopSeen.store(stopAsked.load());
    });
    return held;
}

constexpr std::array<int, 3> BLUE{0, 0, 255}, GREEN{0, 255, 0}, RED{255, 0, 0}, BLACK{0, 0, 0};

TEST_F(StartupTest, PollsInOrderAndStopsAtTheFirstUnfinishedStep) {
    make();
    steps["internalTextures"]->ready = false;
    launch();
    EXPECT_TRUE(databaseOpened);
    polls.clear();
    harness->step(3);
    // Each frame stops at the unfinished step.
    EXPECT_EQ(polls, (std::vector<std::string>{"fonts", "internalSounds", "internalTextures", "fonts", "internalSounds",
                                               "internalTextures", "fonts", "internalSounds", "internalTextures"}));
    EXPECT_FALSE(loaded());
    EXPECT_EQ(current(), &ruv::Class::of<LoaderScreen>());
    EXPECT_EQ(center(), BLUE);
    steps["internalTextures"]->ready = true;
    polls.clear();
    harness->step();
    EXPECT_EQ(polls, (std::vector<std::string>{"fonts", "internalSounds", "internalTextures", "texts", "avatars",
                                               "assetsPack", "externalSounds", "atlases"}));
    EXPECT_TRUE(loaded());
    // Once loaded nothing is polled; with no user the loader stays.
    polls.clear();
    harness->step(30);
    EXPECT_TRUE(polls.empty());
    EXPECT_EQ(current(), &ruv::Class::of<LoaderScreen>());
    EXPECT_EQ(center(), BLUE);
    EXPECT_EQ(steps["texts"]->loads, 1);
    EXPECT_EQ(steps["texts"]->lastLocale, Locale(u"cs", u"CZ"));
}

TEST_F(StartupTest, LanguageQuestionHoldsUntilAButtonAndTheDelay) {
    make(Locale(u"en", u"US"));
    launch();
    harness->step(5);
    ASSERT_TRUE(choose);
    EXPECT_EQ(languageRows, (std::vector<const LD*>{&LD::cs_CZ, &LD::sk_SK, &LD::de_DE}));
    EXPECT_EQ(std::count(polls.begin(), polls.end(), "texts"), 0);
    choose(LD::sk_SK);
    // Half the delay: still waiting.
    for (int i = 0; i < 30; i++) {
        harness->step();
        ruv::data::Timer::wake();
    }
    EXPECT_EQ(std::count(polls.begin(), polls.end(), "texts"), 0);
    ASSERT_TRUE(stepUntil(*harness, [&] { return loaded(); }, 240));
    EXPECT_EQ(shell::VelmoriaSettings::getInstance()->getLocaleDefinition(), &LD::sk_SK);
    EXPECT_TRUE(shell::VelmoriaSettings::isLanguageChosen());
    // The language change reloads in the new language with the loader shown again.
    ASSERT_TRUE(stepUntil(*harness, [&] { return steps["texts"]->loads == 2; }));
    EXPECT_EQ(steps["texts"]->lastLocale, Locale(u"sk", u"SK"));
    EXPECT_GE(steps["fonts"]->disposes, 1);
}

TEST_F(StartupTest, SavedScreenThroughAFade) {
    make();
    selectStoredUser();
    saved = ruv::make<SavedScreen>();
    launch();
    std::vector<std::array<int, 3>> seen;
    ASSERT_TRUE(stepUntil(*harness, [&] {
        auto c = center();
        if (seen.empty() || seen.back() != c) seen.push_back(c);
        return c == RED && !app->isTransitionRunning();
    }));
    // Loader, darker and darker, black, then the saved screen.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), BLUE);
    EXPECT_NE(std::find(seen.begin(), seen.end(), BLACK), seen.end());
    EXPECT_EQ(seen.back(), RED);
    EXPECT_EQ(current(), &ruv::Class::of<SavedScreen>());
    EXPECT_TRUE(app->isScreenPrepared());
}

TEST_F(StartupTest, PreloaderKeepsTheFadeDarkUntilClosedInEitherOrder) {
    for (bool dialogFirst : {true, false}) {
        SCOPED_TRACE(dialogFirst ? "dialog before loading ends" : "loading ends before the dialog");
        make();
        selectStoredUser();
        auto screen = ruv::make<SavedScreen>();
        screen->preloader = true;
        screen->loadFrames = dialogFirst ? 20 : 1;
        saved = screen;
        preloader = ruv::make<FakePreloader>();
        preloader->ready = dialogFirst;
        launch();
        ASSERT_TRUE(stepUntil(*harness, [&] { return screen->renders > 0 && center() == BLACK; }));
        if (!dialogFirst) {
            harness->step(10);
            EXPECT_FALSE(preloader->onClosed);
            preloader->ready = true;
        }
        ASSERT_TRUE(stepUntil(*harness, [&] { return preloader->onClosed && preloader->enabled; }));
        // However long ago loading ended, it stays dark until the dialog is closed.
        harness->step(200);
        EXPECT_EQ(center(), BLACK);
        preloader->onClosed();
        ASSERT_TRUE(stepUntil(*harness, [&] { return center() == RED && app->isScreenPrepared(); }));
        EXPECT_TRUE(preloader->disposed);
        harness.reset();
    }
}

TEST_F(StartupTest, InitialScreenSlidesInFromTheRight) {
    make();
    launch();
    ASSERT_TRUE(stepUntil(*harness, [&] { return loaded(); }));
    auto office = Ref<OfficeScreen>();
    // Selecting a user with nothing saved: the office slides in over 2 s.
    shell::VelmoriaSettings::getInstance()->changeUser(user);
    ASSERT_TRUE(stepUntil(*harness, [&] { return current() == &ruv::Class::of<OfficeScreen>(); }));
    auto* screen = static_cast<OfficeScreen*>(VelmoriaApplication::getActualScreen().get());
    int32_t w = frameWidth(), y = frameHeight() / 2;
    // Half the slide: pow4Out gives 1 - 0.5^4 of the way, the boundary at 0.0625 of the width.
    ASSERT_TRUE(stepUntil(*harness, [&] { return screen->renders > 60; }, 200));
    int32_t boundary = static_cast<int32_t>(0.0625f * static_cast<float>(w));
    EXPECT_EQ(pixel(*harness, boundary - 4, y), BLUE);
    EXPECT_EQ(pixel(*harness, boundary + 4, y), GREEN);
    ASSERT_TRUE(stepUntil(*harness, [&] { return app->isScreenPrepared(); }));
    EXPECT_EQ(pixel(*harness, 2, y), GREEN);
    EXPECT_FLOAT_EQ(screen->x(), 0.0f);
}

// A late frame moves the screens and the application's stage on by one step at most
// (1/30 s): a slide goes on from where it was instead of jumping to its end, and frames
// on time move it by their own time.
TEST_F(StartupTest, ALateFrameMovesTheSceneOnByOneStepAtMost) {
    make();
    launch();
    ASSERT_TRUE(stepUntil(*harness, [&] { return loaded(); }));
    auto* screen = dynamic_cast<ColorScreen*>(VelmoriaApplication::getActualScreen().get());
    ASSERT_NE(screen, nullptr);
    auto onStage = ruv::make<ruv::scene2d::Actor>();
    VelmoriaApplication::getStage()->addActor(onStage);
    // As the main menu slides in.
    const float width = 400, slide = 0.8f;
    using ruv::math::Interpolation;
    using ruv::scene2d::actions::Actions;
    screen->addAction(Actions::moveTo(width, 0, slide, &Interpolation::pow4Out));
    onStage->addAction(Actions::moveTo(width, 0, slide, &Interpolation::pow4Out));
    struct Frame {
        const char* name;
        int64_t nanos;
        // The time the scene moves on by.
        float step;
    };
    const Frame frames[] = {
        {"on time", 16666667, 16666667 / 1e9f},
        {"at 30 a second", 33333334, 33333334 / 1e9f},
        {"late by half a second", 500000000, 1 / 30.0f},
        {"after a stall of three seconds", 3000000000, 1 / 30.0f},
        {"on time again", 16666667, 16666667 / 1e9f},
    };
    float time = 0;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.name);
        harness->setFrameNanos(f.nanos);
        harness->step();
        time += f.step;
        const float expected = width * Interpolation::pow4Out.apply(time / slide);
        EXPECT_NEAR(screen->x(), expected, 0.01f);
        EXPECT_NEAR(onStage->getX(), expected, 0.01f);
    }
    EXPECT_LT(onStage->getX(), width * 0.75f) << "five frames are well short of the slide's end";
    harness->setFrameNanos(16666667);
}

TEST_F(StartupTest, ChangeScreenRequests) {
    make();
    steps["atlases"]->ready = false;
    launch();
    using CSE = Velmoria::ChangeScreenEvent;
    auto& bus = shell::bus::ApplicationBus::getInstance();
    // Before loading completes: dropped. Published on this thread, so the handler has
    // seen it before loading goes on (a late dispatcher would deliver it after).
    bus.publish(ruv::make<CSE>(&ruv::Class::of<GameScreen>(), &VelmoriaApplication::ScreenTransaction::FADE));
    harness->step(20);
    EXPECT_EQ(current(), &ruv::Class::of<LoaderScreen>());
    EXPECT_EQ(velmoria::test::takeErrorLines(),
              std::vector<std::string>{"[error] Velmoria: Cannot change screen -> Application loading not complete!"});
    steps["atlases"]->ready = true;
    ASSERT_TRUE(stepUntil(*harness, [&] { return loaded(); }));

    // No class, a failing constructor, the current class: nothing changes.
    bus.publish(ruv::make<CSE>(nullptr, &VelmoriaApplication::ScreenTransaction::FADE));
    bus.publish(ruv::make<CSE>(&ruv::Class::of<BrokenScreen>(), &VelmoriaApplication::ScreenTransaction::FADE));
    bus.publish(ruv::make<CSE>(&ruv::Class::of<LoaderScreen>(), &VelmoriaApplication::ScreenTransaction::FADE));
    harness->step(30);
    EXPECT_EQ(current(), &ruv::Class::of<LoaderScreen>());
    EXPECT_FALSE(app->isTransitionRunning());
    EXPECT_EQ(velmoria::test::takeErrorLines(),
              (std::vector<std::string>{"[error] Velmoria: Cannot change screen -> Received empty screen class!",
                                        "[error] Utility: Cannot instantiate screen class: class test.velmoria.BrokenScreen for "
                                        "parameters: []"}));

    // Two changes in a row: both apply, one after the other.
    bus.publishAsync(ruv::make<CSE>(&ruv::Class::of<HoldingScreen>(), &VelmoriaApplication::ScreenTransaction::FADE));
    ASSERT_TRUE(stepUntil(*harness, [&] { return app->isTransitionRunning(); }));
    bus.publishAsync(ruv::make<CSE>(&ruv::Class::of<GameScreen>(), &VelmoriaApplication::ScreenTransaction::MOVE_UP));
    ASSERT_TRUE(stepUntil(*harness, [&] { return current() == &ruv::Class::of<HoldingScreen>() && !app->isTransitionRunning(); }));
    // The holding screen keeps the second change until its continuation runs.
    harness->step(30);
    auto* holding = static_cast<HoldingScreen*>(VelmoriaApplication::getActualScreen().get());
    ASSERT_TRUE(holding->held);
    EXPECT_EQ(current(), &ruv::Class::of<HoldingScreen>());
    holding->held->run();
    ASSERT_TRUE(stepUntil(*harness, [&] { return current() == &ruv::Class::of<GameScreen>() && app->isScreenPrepared(); }));
}

TEST_F(StartupTest, SteadyReleaseFrameAllocatesNothing) {
    make();
    launch();
    ASSERT_TRUE(stepUntil(*harness, [&] { return loaded(); }));
    harness->step(30);
    ruv::test::AllocScope scope;
    app->render();
    app->render();
    EXPECT_EQ(scope.count(), 0);
}

TEST_F(StartupTest, DatabaseThatCannotOpenEndsTheProcess) {
    make();
    databaseFails = true;
    launch();
    EXPECT_EQ(exitStatus, 1);
    EXPECT_FALSE(databaseOpened);
    EXPECT_EQ(velmoria::test::takeErrorLines(),
              std::vector<std::string>{"[error] Velmoria: Cannot open the database: ruv.StateError: migration to 13 failed"});
}

// The one line a mend of damagedChildDatabase() logs: where the damaged file went and what was kept.
void expectMendSaid() {
    const std::vector<std::string> lines = velmoria::test::takeErrorLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("[error] DamagedDatabase: The database was damaged, kept as velmoria.db.damaged-", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" and mended. Kept: 1 profiles, 1000 games"), std::string::npos) << lines[0];
}

// A damaged database (noise over a page of a child's 1,000 games) is mended before the
// database opens, off the main thread: frames go on with the loader shown, the start
// goes on once the mend is done, and the parent is told once it has loaded.
TEST_F(StartupTest, ADamagedDatabaseIsMendedWhileTheLoaderShowsAndTheParentToldOnceLoaded) {
    make();
    test::TempFolder data;
    damagedChildDatabase(data.path());
    int told = 0;
    bool loadedWhenTold = false, soundWhenOpened = false;
    app->services().mendDatabase = [&] { return ProductServices::databaseMend(data.path()); };
    app->services().openDatabase = [&](const Velmoria::SQLConnectionType&, bool) {
        databaseOpened = true;
        soundWhenOpened = model::db::DamagedDatabase::check(data.path() + "/velmoria.db") ==
                          model::db::DamagedDatabase::Verdict::SOUND;
    };
    app->services().showDamagedDataDialog = [&] {
        ++told;
        loadedWhenTold = loaded();
    };
    launch();
    EXPECT_EQ(current(), &ruv::Class::of<LoaderScreen>()) << "the loader shows while the mend runs";
    EXPECT_FALSE(databaseOpened);
    const int64_t framesBefore = ruv::backend::Ruv::graphics->getFrameId();
    ASSERT_TRUE(stepUntil(*harness, [&] { return databaseOpened; }));
    EXPECT_GT(ruv::backend::Ruv::graphics->getFrameId(), framesBefore + 1) << "frames went on during the mend";
    EXPECT_TRUE(soundWhenOpened);
    ASSERT_TRUE(stepUntil(*harness, [&] { return told > 0; }));
    EXPECT_EQ(exitStatus, -1);
    EXPECT_TRUE(loadedWhenTold);
    harness->step(30);
    EXPECT_EQ(told, 1);
    expectMendSaid();
}

// A quit while the mend runs stops it after its current step; the next start goes on
// from there and opens the mended file.
TEST_F(StartupTest, AQuitDuringTheMendStopsItAndTheNextStartGoesOn) {
    test::TempFolder data;
    damagedChildDatabase(data.path());
    const std::string file = data.path() + "/velmoria.db";
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the start that quits" : "the next start");
        make();
        app->services().mendDatabase = [&] { return ProductServices::databaseMend(data.path()); };
        launch();
        if (start == 0) {
            harness->step(2);
            ASSERT_FALSE(databaseOpened) << "the mend ended before the quit";
            harness->terminate();
            EXPECT_FALSE(databaseOpened);
            EXPECT_FALSE(std::filesystem::exists(file)) << "the mend stopped half way";
            EXPECT_TRUE(std::filesystem::exists(file + ".mending"));
        } else {
            ASSERT_TRUE(stepUntil(*harness, [&] { return databaseOpened; }));
            EXPECT_EQ(model::db::DamagedDatabase::check(file), model::db::DamagedDatabase::Verdict::SOUND);
            EXPECT_FALSE(std::filesystem::exists(file + ".mending"));
            expectMendSaid();
        }
        harness.reset();
        databaseOpened = false;
    }
}

// The database's check runs on a thread of its own: held inside SQLite's check, the
// loader's frames go on and nothing opens the file; once it says sound the start goes
// on, and no parent is told of damage.
TEST_F(StartupTest, TheDatabaseIsCheckedWhileTheLoaderShowsAndOpenedOnceSound) {
    make();
    test::TempFolder data;
    childDatabase(data.path(), false);
    auto held = holdTheCheck();
    int told = 0;
    app->services().mendDatabase = [&] { return ProductServices::databaseMend(data.path()); };
    app->services().showDamagedDataDialog = [&] { ++told; };
    launch();
    EXPECT_EQ(current(), &ruv::Class::of<LoaderScreen>()) << "the loader shows while the check runs";
    const int64_t framesBefore = ruv::backend::Ruv::graphics->getFrameId();
    harness->step(10);
    EXPECT_TRUE(held->entered.load());
    EXPECT_FALSE(databaseOpened) << "opened before the check said sound";
    EXPECT_GE(ruv::backend::Ruv::graphics->getFrameId(), framesBefore + 10) << "the frames waited for the check";
    held->release.store(true);
    ASSERT_TRUE(stepUntil(*harness, [&] { return loaded(); }));
    EXPECT_TRUE(databaseOpened);
    harness->step(10);
    EXPECT_EQ(told, 0);
}

// A quit while the check runs ends it at once: nothing opened, no file changed; the next
// start checks again and opens the file.
TEST_F(StartupTest, AQuitDuringTheDatabasesCheckEndsItAndTheNextStartChecksAgain) {
    test::TempFolder data;
    childDatabase(data.path(), false);
    const std::string file = data.path() + "/velmoria.db";
    const std::string bytes = bytesOf(file);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the start that quits" : "the next start");
        make();
        app->services().mendDatabase = [&] { return ProductServices::databaseMend(data.path()); };
        if (start == 0) {
            auto held = holdTheCheck();
            launch();
            harness->step(2);
            ASSERT_TRUE(held->entered.load());
            harness->terminate();
            EXPECT_TRUE(held->stopSeen.load()) << "the quit did not ask the check to end";
            model::db::DamagedDatabase::setCheckHook(nullptr);
            EXPECT_FALSE(databaseOpened);
            EXPECT_TRUE(bytesOf(file) == bytes);
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path()), {}), 1) << "a file beside the database";
        } else {
            launch();
            ASSERT_TRUE(stepUntil(*harness, [&] { return databaseOpened; }));
        }
        harness.reset();
        databaseOpened = false;
    }
}

TEST_F(StartupTest, PlatformHoldersAndShortIdentifiers) {
    make();
    EXPECT_TRUE(Velmoria::getConnectionManager());
    EXPECT_FALSE(Velmoria::hasCameraOpener());
    shell::PlatformServices::setQRCodeScanner(ruv::make<shell::LinuxQRCodeScanner>(std::string("x.png")));
    EXPECT_FALSE(Velmoria::hasQRCodeScanner());  // a scanner without a camera
    shell::PlatformServices::setCameraOpener(ruv::make<shell::LinuxCameraOpener>(std::string("x.png")));
    EXPECT_TRUE(Velmoria::hasQRCodeScanner());
    shell::PlatformServices::setQRCodeScanner(nullptr);
    shell::PlatformServices::setCameraOpener(nullptr);
    EXPECT_THROW(Velmoria(String(u"release"), Locale(), {}, nullptr, nullptr, nullptr,
                          ruv::make<shell::LinuxFileSystemManager>(), nullptr, String(), true, false, false, String()),
                 ruv::RuntimeError);
    EXPECT_EQ(Velmoria::shortUuid(String(u"3f6c2a1e-9b7d-4e2a-8c11-5a0b7e9d2f44")), String(u"3f6c2a1e"));
    shell::VelmoriaSettings::dispose();
}

}  // namespace
}  // namespace velmoria::app::test_startup

namespace velmoria::app::test_startup {
namespace {

class FakeDialog : public Velmoria::ShownDialog {
public:
    void hide() override { hidden++; }
    int hidden = 0;
};

// The loader error: shown once per error, hidden on none; its answers, with and
// without a language to return to.
TEST_F(StartupTest, LoaderErrorDialog) {
    struct Case {
        const char* name;
        bool localeChanged;
        bool backAnswer;  // else "again"
        bool exits;
    };
    // The language stays, or comes back, to the one of the start.
    const Case cases[] = {
        {"again keeps the application", false, false, false},
        {"back without an earlier language ends it", false, true, true},
        {"back returns to the earlier language", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        int exits = 0, shown = 0;
        bool changedFlag = false;
        std::function<void()> again, back;
        Ref<FakeDialog> dialog;
        app->services().exitApplication = [&] { exits++; };
        app->services().showLoaderErrorDialog = [&](const String& text, bool changed, std::function<void()> a,
                                                    std::function<void()> b) {
            EXPECT_EQ(text, String(u"No pack"));
            shown++;
            changedFlag = changed;
            again = std::move(a);
            back = std::move(b);
            dialog = ruv::make<FakeDialog>();
            return Ref<Velmoria::ShownDialog>(dialog);
        };
        launch();
        ASSERT_TRUE(stepUntil(*harness, [&] { return loaded(); }));
        auto settings = shell::VelmoriaSettings::getInstance();
        const LD* start = settings->getLocaleDefinition();
        if (c.localeChanged) {
            settings->setLocale(LD::sk_SK);
            ASSERT_TRUE(stepUntil(*harness, [&] { return steps["texts"]->loads == 2 && loaded(); }));
        }
        EXPECT_TRUE(app->processLoaderError(String(u"No pack")));
        EXPECT_TRUE(app->processLoaderError(String(u"No pack")));
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(changedFlag, c.localeChanged);
        if (c.backAnswer)
            back();
        else
            again();
        EXPECT_EQ(exits, c.exits ? 1 : 0);
        harness->step(5);
        EXPECT_EQ(settings->getLocaleDefinition(), start);
        if (!c.exits) {
            // Answered: a new error shows a new dialog; none hides it.
            EXPECT_TRUE(app->processLoaderError(String(u"No pack")));
            EXPECT_EQ(shown, 2);
            Ref<FakeDialog> last = dialog;
            app->processLoaderError(String());
            EXPECT_EQ(last->hidden, 1);
        }
        harness.reset();
    }
}

}  // namespace
}  // namespace velmoria::app::test_startup

namespace velmoria::app::test_startup {
namespace {

// One frame: a 4 x 4 region of one colour.
Ref<ScreenLoaderMouse::Frames> solidFrames(uint32_t rgba) {
    auto pixmap = ruv::make<ruv::graphics::Pixmap>(4, 4, ruv::graphics::Pixmap::Format::RGBA8888);
    pixmap->setColor(rgba);
    pixmap->fill();
    auto texture = ruv::make<ruv::graphics::Texture>(pixmap);
    pixmap->dispose();
    return ruv::make<ScreenLoaderMouse::Frames>(0.15f, std::initializer_list<Ref<ruv::g2d::TextureRegion>>{
                                                           ruv::make<ruv::g2d::TextureRegion>(texture)});
}

// The centre of a stage actor, as a frame-buffer pixel from the bottom left (screen
// coordinates are points, y down).
std::pair<int32_t, int32_t> pixelOf(ruv::scene2d::Actor& actor) {
    ruv::math::Vector2 v(actor.getX() + actor.getWidth() / 2, actor.getY() + actor.getHeight() / 2);
    VelmoriaApplication::getStage()->stageToScreenCoordinates(v);
    float scale = static_cast<float>(frameWidth()) / static_cast<float>(ruv::backend::Ruv::graphics->getWidth());
    return {ruv::num::round(v.x * scale), frameHeight() - ruv::num::round(v.y * scale)};
}

// The loading animation of a fade: only when loading takes over a second, above the
// dark dimmer, gone once the screen has loaded.
TEST_F(StartupTest, LoaderMouseOnlyForSlowLoads) {
    constexpr std::array<int, 3> MAGENTA{255, 0, 255};
    struct Case {
        const char* name;
        int loadFrames;
        bool mouseSeen;
    };
    for (const Case& c : {Case{"half a second", 30, false}, Case{"four seconds", 240, true}}) {
        SCOPED_TRACE(c.name);
        make();
        app->applicationServices().loaderMouseFrames = [] { return solidFrames(0xFF00FFFF); };
        launch();
        ASSERT_TRUE(stepUntil(*harness, [&] { return loaded(); }));
        GameScreen::nextLoadFrames = c.loadFrames;
        shell::bus::ApplicationBus::getInstance().publishAsync(ruv::make<Velmoria::ChangeScreenEvent>(
            &ruv::Class::of<GameScreen>(), &VelmoriaApplication::ScreenTransaction::FADE));
        bool seen = false, sawBlackFirst = false;
        ASSERT_TRUE(stepUntil(*harness, [&] {
            if (ScreenLoaderMouse* mouse = app->getScreenLoaderMouse(); mouse && mouse->hasParent()) {
                auto [x, y] = pixelOf(*mouse);
                if (pixel(*harness, x, y) == MAGENTA) seen = true;
            } else if (!seen && center() == BLACK) {
                sawBlackFirst = true;
            }
            return current() == &ruv::Class::of<GameScreen>() && app->isScreenPrepared();
        }));
        EXPECT_EQ(seen, c.mouseSeen);
        EXPECT_TRUE(sawBlackFirst);
        EXPECT_FALSE(app->isMouseVisible());
        if (ScreenLoaderMouse* mouse = app->getScreenLoaderMouse()) {
            EXPECT_FALSE(mouse->hasParent());
        }
        harness.reset();
    }
    GameScreen::nextLoadFrames = 1;
}

class FakeMenu : public Velmoria::MenuControl {
public:
    // Closed, the menus let touches through.
    FakeMenu() : actor(ruv::make<ruv::scene2d::Actor>()) { actor->setTouchable(ruv::scene2d::Touchable::childrenOnly); }
    Ref<ruv::scene2d::Actor> getActor() override { return actor; }
    void setDimmerColor(const ruv::graphics::Color& c) override { dimmer = c; }
    void dispose() override { disposed++; }
    Ref<ruv::scene2d::Actor> actor;
    ruv::graphics::Color dimmer;
    int disposed = 0;
};

// Counts back presses that reach the screens' priority.
class BackSpy : public ruv::Object {
public:
    void onBack(Ref<VelmoriaApplication::BackButtonPressed>) { presses++; }
    std::atomic<int> presses{0};
};

// The fonts of the generated bundle, loaded as the product's first step does: the back
// button's label needs them.
class BundleFonts : public Velmoria::LoadingStep {
public:
    BundleFonts() {
        const std::string bundle = std::string(VELMORIA_GENERATED_ASSETS_DIR) + "/bundle";
        ::setenv("VELMORIA_BUNDLE", bundle.c_str(), 1);
    }
    ~BundleFonts() override { ::unsetenv("VELMORIA_BUNDLE"); }
    bool update() override {
        if (!loading) loader::ApplicationFontManager::getInstance().load();
        loading = true;
        return loader::ApplicationFontManager::getInstance().update();
    }
    void dispose() override {
        loader::ApplicationFontManager::getInstance().dispose();
        loading = false;
    }
    bool loading = false;
};

// Whether the display counts as small, as the test says.
class SmallDisplay : public ui::ComponentScaleUtil::ThresholdProbe {
public:
    explicit SmallDisplay(bool under) : under(under) {}
    bool isUnderThreshold() override { return under; }
    bool under;
};

// After loading: the back button (placed, following the screen's wish, sending the
// back event) and the menu (on the menu layer over the viewport, the screen's pause
// colour, rebuilt on a language change). On a display under the small-size threshold
// the button is 1.7 times larger about the same centre, also after the menu's
// preparation placed it again.
TEST_F(StartupTest, BackButtonAndMenuAfterLoading) {
  for (const bool small : {false, true}) {
    SCOPED_TRACE(small ? "a small display" : "a large display");
    ui::ComponentScaleUtil::setProbe(ruv::make<SmallDisplay>(small));
    // Each round starts with no stored language.
    for (const auto& entry : std::filesystem::directory_iterator(prefsFolder.path()))
        std::filesystem::remove_all(entry.path());
    make();
    auto fonts = ruv::make<BundleFonts>();
    app->services().steps.fonts = fonts;
    app->services().backButtonImages = [] {
        Ref<ruv::g2d::TextureRegion> up = solidFrames(0x00FF00FF)->getKeyFrames()[0];
        return std::make_pair(up, up);
    };
    std::vector<Ref<FakeMenu>> menus;
    app->services().menuController = [&](float w, float h) {
        EXPECT_GT(w, 0.0f);
        EXPECT_GT(h, 0.0f);
        menus.push_back(ruv::make<FakeMenu>());
        return Ref<Velmoria::MenuControl>(menus.back());
    };
    launch();
    ASSERT_TRUE(stepUntil(*harness, [&] { return loaded(); }));
    auto* button = app->getBackButton();
    ASSERT_TRUE(button);
    ruv::scene2d::Stage& stage = *VelmoriaApplication::getStage();
    EXPECT_EQ(button->getName(), String(u"back button name"));
    const float size = small ? 85.0f : 50.0f, shift = (size - 50.0f) / 2;
    EXPECT_FLOAT_EQ(button->getX(), 0.045f * shell::VelmoriaSettings::getViewportWidth(stage) - shift);
    EXPECT_FLOAT_EQ(button->getY(), shell::VelmoriaSettings::getViewportBottomY(stage) +
                                        0.04f * shell::VelmoriaSettings::getViewportHeight(stage) - shift);
    EXPECT_FLOAT_EQ(button->getWidth(), size);
    EXPECT_FLOAT_EQ(button->getHeight(), size);
    // The loader has no soft back button.
    EXPECT_FALSE(button->isVisible());
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(menus[0]->actor->hasParent());
    EXPECT_FLOAT_EQ(menus[0]->actor->getWidth(), shell::VelmoriaSettings::getViewportWidth(stage));

    // A game wants the button: it fades in; the menu dims in the game's pause colour.
    shell::bus::ApplicationBus::getInstance().publishAsync(ruv::make<Velmoria::ChangeScreenEvent>(
        &ruv::Class::of<GameScreen>(), &VelmoriaApplication::ScreenTransaction::MOVE_UP));
    ASSERT_TRUE(stepUntil(*harness, [&] { return button->isVisible() && button->getColor().a == 1.0f; }));
    EXPECT_EQ(menus[0]->dimmer, ruv::graphics::Color(0.5f, 0, 0, 1));
    EXPECT_TRUE(app->getBackButtonVisibility());

    // A tap on it sends one back event.
    auto spy = ruv::make<BackSpy>();
    ruv::utils::reflect::define<BackSpy>(u"test.velmoria.BackSpy")
        .method(u"onBack", &BackSpy::onBack, ruv::utils::reflect::Modifier::Public, {shell::bus::handler()});
    shell::bus::ApplicationBus::getInstance().subscribe(spy);
    ruv::math::Vector2 v(button->getX() + size / 2, button->getY() + size / 2);
    stage.stageToScreenCoordinates(v);
    stage.touchDown(ruv::num::round(v.x), ruv::num::round(v.y), 0, 0);
    stage.touchUp(ruv::num::round(v.x), ruv::num::round(v.y), 0, 0);
    ASSERT_TRUE(stepUntil(*harness, [&] { return spy->presses.load() == 1; }, 60));
    harness->step(10);
    EXPECT_EQ(spy->presses.load(), 1);
    shell::bus::ApplicationBus::getInstance().unsubscribe(spy);

    // A language change disposes the menu and builds a new one; the button keeps its wish.
    shell::VelmoriaSettings::getInstance()->setLocale(LD::sk_SK);
    ASSERT_TRUE(stepUntil(*harness, [&] { return menus.size() == 2 && loaded(); }));
    EXPECT_EQ(menus[0]->disposed, 1);
    EXPECT_FALSE(menus[0]->actor->hasParent());
    EXPECT_TRUE(menus[1]->actor->hasParent());
    EXPECT_FALSE(app->getBackButtonVisibility());  // the loader came back and has none
    EXPECT_FLOAT_EQ(app->getBackButton()->getWidth(), size) << "the new button";
    harness.reset();
    app = nullptr;
    ui::ComponentScaleUtil::setProbe(nullptr);
  }
}

// The automation runner starts on a thread of its own after start-up; its failure
// goes no further.
TEST_F(StartupTest, AutomationRunnerOnItsOwnThread) {
    class Runner : public Velmoria::ITestRunner {
    public:
        void StartTests(Velmoria& application) override {
            seen = &application;
            thread = std::this_thread::get_id();
            done = true;
            throw ruv::StateError(String(u"scenario failed"));
        }
        std::atomic<Velmoria*> seen{nullptr};
        std::thread::id thread;
        std::atomic<bool> done{false};
    };
    auto r = ruv::make<Runner>();
    runner = r;
    make();
    launch();
    ASSERT_TRUE(stepUntil(*harness, [&] { return r->done.load(); }, 120));
    EXPECT_EQ(r->seen.load(), app.get());
    EXPECT_NE(r->thread, std::this_thread::get_id());
    harness->step(5);
    EXPECT_EQ(velmoria::test::takeErrorLines(), std::vector<std::string>{"[error] Velmoria: The automation runner failed"});
}

}  // namespace
}  // namespace velmoria::app::test_startup

namespace velmoria::app::test_startup {
namespace {

// A language change in the middle of a transition ends it: the loader comes back,
// the dimmer clears, and later changes still apply.
TEST_F(StartupTest, LanguageChangeDuringATransition) {
    for (const auto* transaction : {&VelmoriaApplication::ScreenTransaction::MOVE_UP,
                                    &VelmoriaApplication::ScreenTransaction::FADE}) {
        SCOPED_TRACE(transaction->name().toUtf8());
        make();
        launch();
        ASSERT_TRUE(stepUntil(*harness, [&] { return loaded(); }));
        auto& bus = shell::bus::ApplicationBus::getInstance();
        bus.publishAsync(ruv::make<Velmoria::ChangeScreenEvent>(&ruv::Class::of<GameScreen>(), transaction));
        ASSERT_TRUE(stepUntil(*harness, [&] { return current() == &ruv::Class::of<GameScreen>(); }));
        harness->step(20);
        ASSERT_TRUE(app->isTransitionRunning());
        auto settings = shell::VelmoriaSettings::getInstance();
        settings->setLocale(settings->getLocaleDefinition() == &LD::sk_SK ? LD::de_DE : LD::sk_SK);
        ASSERT_TRUE(stepUntil(*harness, [&] { return current() == &ruv::Class::of<LoaderScreen>() && loaded(); }));
        EXPECT_FALSE(app->isTransitionRunning());
        ASSERT_TRUE(stepUntil(*harness, [&] { return center() == BLUE; }, 120));
        bus.publishAsync(ruv::make<Velmoria::ChangeScreenEvent>(&ruv::Class::of<OfficeScreen>(),
                                                                 &VelmoriaApplication::ScreenTransaction::FADE));
        ASSERT_TRUE(stepUntil(*harness, [&] { return center() == GREEN && app->isScreenPrepared(); }));
        harness.reset();
    }
}

}  // namespace
}  // namespace velmoria::app::test_startup
