// Steady frames of the office's screens at 1024 x 768 on the software rasteriser, with
// the generated sample pack: the office, the office with its wall of games, a game
// page, the statistics with a wide graph scrolling sideways, an encyclopedia page and
// the about screen. One frame is the screen's act and draw with the GL work finished;
// heap allocations are counted per frame, and the overdraw (the pixels the batches
// write over the screen's pixels) beside the fill limit (one opaque quad over the
// screen). Target: one 60 Hz frame (16.7 ms), no
// allocations once the screen stands. Also the encyclopedia's longest page read,
// parsed and laid out.
#include "app/framework/screen/AbstractVelmoriaScreen.h"
#include "app/framework/table/GameDefinition.h"
#include "app/loader/ApplicationFontManager.h"
#include "app/loader/ApplicationLoaders.h"
#include "app/loader/StorageTypes.h"
#include "app/loader/VelmoriaAssetsUtil.h"
#include "app/model/Game.h"
#include "app/model/GameScore.h"
#include "app/model/User.h"
#include "app/model/db/DatabaseManager.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/definitions/GenderDefinition.h"
#include "app/screens/OfficeModule.h"
#include "app/screens/screen/about/AboutScreen.h"
#include "app/screens/screen/encyclopedia/EncyclopediaModule.h"
#include "app/screens/screen/encyclopedia/EncyclopediaScreen.h"
#include "app/screens/screen/encyclopedia/menu/MenuWidget.h"
#include "app/screens/screen/gamemenu/OfficeMenuScreen.h"
#include "app/screens/screen/gamemenu/actors/WallOfGames.h"
#include "app/screens/screen/gamemenu/gamepages/GamePageScreen.h"
#include "app/screens/screen/statistics/StatisticsModule.h"
#include "app/screens/screen/statistics/StatisticsScreen.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/ui/dialog/VelmoriaComponentDialogFactory.h"
#include "bench/support/BenchSupport.h"
#include "engine/backend_ios/core/GL20.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/InputEvent.h"
#include "engine/scene2d/Stage.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/Table.h"
#include "tests/support/ShellLessScreen.h"
#include "tools/assetgen/GeneratedAssets.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>

namespace {

using namespace velmoria;
using ruv::make;
using ruv::Ref;
using ruv::String;
using Screen = framework::AbstractVelmoriaScreen;
namespace fs = std::filesystem;

// Measures whole screens inside one long-lived Host, which launches the harness, fills a temporary
// bundle and database, and shows one screen at a time. A benchmark calls Host::get first, opens
// its screen, measures, and then has the Host dispose of it. While a screen loads and settles it
// is rendered by harness steps through the listener; the timed frames call the screen's render
// directly, so the harness's own work and pacing stay out of the figures.
constexpr int32_t WIDTH = 1024, HEIGHT = 768;

// Renders the hosted screen on every harness frame (warming up and settling).
class HostListener : public ruv::backend::ApplicationListener {
public:
    void create() override {}
    void resize(int32_t w, int32_t h) override {
        if (screen) screen->resize(w, h);
    }
    void render() override {
        // Does nothing while no screen is hosted, as during the launch and after a disposal.
        if (screen) screen->render(ruv::backend::Ruv::graphics->getDeltaTime());
    }
    void pause() override {}
    void resume() override {}
    void dispose() override {}
    Ref<Screen> screen;
};

// mkdtemp replaces the six X characters in place, so the pattern must be a writable buffer. The
// returned pointer refers to that buffer and is copied into the path before the string goes away.
fs::path tempDir(const char* name) {
    std::string pattern = (fs::temp_directory_path() / name).string() + "-XXXXXX";
    return ::mkdtemp(pattern.data());
}

// One harness for the program (the platform launches once), a bundle of the sample
// pack's folders, a fresh database with one child and a wide run of trail games.
class Host {
public:
    // The Host is created on first use, after the drawing switches are applied, and is never
    // deleted. Its temporary folders are removed by the exit handler instead.
    static Host& get() {
        ruv::bench::applyDrawingSwitches();
        static Host* host = new Host();
        return *host;
    }

    // Shows the screen, lets it load and stand (its intro fades and moves finished).
    bool show(const Ref<Screen>& screen) {
        // Only one screen is hosted at a time, so the previous one is taken down first; without
        // one this does nothing.
        dispose();
        current = screen;
        test::showAsCurrent(screen, WIDTH, HEIGHT);
        // The listener learns of the screen only after it has been shown at its size, so no step
        // renders it earlier.
        listener->screen = screen;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Loading moves on with the frames, so the loop has to step while it waits. After 60
        // seconds it gives up; current stays set, and the next show or dispose still takes the
        // screen down.
        while (!screen->isLoadingComplete()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            step();
        }
        screen->performScreenVisible();
        // 180 frames are three seconds at 60 frames a second.
        settle(180);
        return true;
    }
    void dispose() {
        if (!current) return;
        // Detached first, so that no later step renders a disposed screen. The local reference
        // keeps the screen alive after current is cleared, and the closing frames run with nothing
        // hosted.
        listener->screen = nullptr;
        Ref<Screen> old = current;
        current = nullptr;
        test::hideAndDispose(old);
        settle(5);
    }
    void settle(int32_t frames) {
        for (int32_t i = 0; i < frames; ++i) step();
    }
    void step() { test::stepAndRest(*harness); }
    // For code that draws outside a harness step and so needs the GL context bound, such as the
    // fill limit.
    void makeCurrent() { harness->graphics().makeCurrent(); }

private:
    // The order matters: environment and bundle before the launch, the launch before fonts and
    // textures, storage before the database and its user. LP_NUM_THREADS, read by Mesa's llvmpipe,
    // is set without overwriting, so a value from the caller's environment wins; the bundle path
    // is always replaced.
    Host() {
        ::setenv("LP_NUM_THREADS", "0", 0);
        const fs::path generated = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
        bundle = tempDir("velmoria-bench-bundle");
        ::setenv("VELMORIA_BUNDLE", bundle.c_str(), 1);
        for (const char* folder : {"text", "font", "gfx"}) copy(generated, folder);
        // rfind with position 0 tests for a prefix: "cs_a.zip" matches, "my_cs_a.zip" does not.
        fs::path pack;
        for (const auto& e : fs::directory_iterator(generated / "download"))
            if (e.path().filename().string().rfind("cs_", 0) == 0 && e.path().extension() == ".zip") pack = e.path();
        const fs::path unpacked = tempDir("velmoria-bench-pack");
        loader::VelmoriaAssetsUtil::unzip(pack, unpacked);
        // Folders the pack does not contain are skipped, because copying from a missing source
        // would throw.
        for (const char* folder : {"screen/officemenu", "screen/gamepage", "screen/onthetrialpage", "screen/statistics",
                                   "screen/encyclopedia", "screen/about", "_global"})
            if (fs::exists(unpacked / folder)) copy(unpacked, folder);
        fs::remove_all(unpacked);

        framework::registerScreenClasses();
        screens::registerOfficeScreenClasses();
        screens::registerContentScreenClasses();
        ruv::backend::HeadlessOptions options;
        options.device.widthPoints = WIDTH;
        options.device.heightPoints = HEIGHT;
        options.device.scale = 1;
        auto l = make<HostListener>();
        // A plain pointer, valid as long as the harness holds on to the listener.
        listener = l.get();
        harness = new ruv::backend::HeadlessHarness(l, {}, options);
        harness->launch();
        harness->step();

        test::initShellLessSettings();
        auto settings = shell::VelmoriaSettings::getInstance();
        // There is only a toggle, so it is called just when sound is muted; otherwise it would
        // mute it.
        if (settings->isSoundMuted()) settings->toggleSoundMute();
        loader::ApplicationFontManager::getInstance().load();
        auto& textures = loader::ApplicationInternalTextureManager::getInstance();
        textures.load();
        textures.finishLoading();

        data = tempDir("velmoria-bench-data");
        model::db::VelmoriaStorage::init((data / "data").string(), false);
        model::db::DatabaseManager::initializeDatabase();
        user = model::db::UserDAO::createUser(String(u"Eva"), 9, &model::definitions::GenderDefinition::FEMALE,
                                              String(u"3"), String(u"sig"), String());
        // Changes the object only; updateUser below writes it to the database before the user
        // becomes the current one.
        user->setHelp(false);
        model::db::UserDAO::updateUser(*user);
        settings->changeUser(user);
        // Forty easy trail games, a minute apart: a graph about five notebooks wide.
        for (int32_t i = 0; i < 40; ++i) {
            auto game = make<model::Game>();
            game->gameNumber = framework::GameDefinition::ON_THE_TRAIL.getGameNumber();
            game->gameDifficulty = 1;
            // Seconds turned into milliseconds. The 64-bit type is needed because the product
            // exceeds 32 bits. Game 1 starts 60000 ms after game 0, exactly when game 0 ends.
            const int64_t start = (int64_t{1711837800} + i * 60) * 1000;
            game->startTime = start;
            game->endTime = start + 60000;
            game->gameScoreResolverVersion = 1;
            game->gameScoreMap = make<model::GameScoreList>();
            // Scores run from 0 to 8 and start again: game 8 gets 8, game 9 gets 0.
            const String score = String::fromUtf8(std::to_string(i % 9).c_str());
            game->gameScoreMap->add(make<model::GameScore>(String(u"correct_pos"), score));
            // The score row needs the id of the stored game, so it is written only if the import
            // returned one.
            if (auto id = model::db::GameDAO::importGame(*user->getId(), *game))
                model::db::GameScoreDAO::insertGameScore(*id, String(u"correct_pos"), score);
        }
        // atexit takes a plain function, so the lambda captures nothing and reaches the folders
        // through get. The error_code overloads keep a failed removal from throwing during exit.
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(get().bundle, ec);
            fs::remove_all(get().data, ec);
        });
    }
    // Parent folders are created first, since fs::copy does not make nested ones such as
    // "screen/officemenu". Existing files are kept, so the first source copied wins.
    void copy(const fs::path& from, const char* folder) {
        fs::create_directories(bundle / folder);
        fs::copy(from / folder, bundle / folder, fs::copy_options::recursive | fs::copy_options::skip_existing);
    }

    ruv::backend::HeadlessHarness* harness = nullptr;
    HostListener* listener = nullptr;
    // The screen that dispose must take down, or null when none is hosted.
    Ref<Screen> current;
    Ref<model::User> user;
    fs::path bundle, data;
};

// Frames of a standing screen: before each (untimed) the change a frame brings, if any.
void measureFrames(benchmark::State& state, Screen& screen, const std::function<void()>& beforeFrame = {}) {
    auto* gl = ruv::backend::Ruv::gl;
    auto frame = [&] {
        gl->glClearColor(0, 0, 0, 1);
        gl->glClear(ruv::backend::GL20::GL_COLOR_BUFFER_BIT);
        // A fixed time step makes animations advance equally per frame, whatever the real
        // duration.
        screen.render(1.0f / 60);
        // Waits until the GL work is done, so drawing is charged to the frame that caused it.
        gl->glFinish();
    };
    // An empty function tests false, which selects the call without a per-frame change.
    if (beforeFrame)
        ruv::bench::countAllocations(state, "allocs_per_frame", frame, 30, beforeFrame);
    else
        ruv::bench::countAllocations(state, "allocs_per_frame", frame, 30);
}

// Builds the screen from the given arguments with the storage type appended last, then shows it.
// Returns null after marking the benchmark as skipped if loading timed out, so callers must check
// before measuring.
template <class S, class... A>
Ref<S> open(benchmark::State& state, A&&... args) {
    auto screen = make<S>(std::forward<A>(args)..., loader::AssetsStorageType::INTERNAL);
    // Only the about screen needs this here: the dialog factory gets its stage before the screen
    // is shown.
    if constexpr (std::is_same_v<S, screens::about::AboutScreen>)
        ui::VelmoriaComponentDialogFactory::init(screen->getStage());
    if (!Host::get().show(screen)) {
        state.SkipWithError("the screen did not load");
        return nullptr;
    }
    return screen;
}

// The frames of a screen that only stands.
template <class S, class... A>
void standingFrames(benchmark::State& state, A&&... args) {
    // open constructs the screen before it touches the Host, so the Host must already exist: it
    // provides the graphics, fonts, settings and database.
    Host::get();
    auto screen = open<S>(state, std::forward<A>(args)...);
    if (!screen) return;
    measureFrames(state, *screen);
    Host::get().dispose();
}

void BM_OfficeFrame(benchmark::State& state) { standingFrames<screens::gamemenu::OfficeMenuScreen>(state); }

void BM_WallOfGamesFrame(benchmark::State& state) {
    Host::get();
    auto office = open<screens::gamemenu::OfficeMenuScreen>(state);
    if (!office) return;
    // A tap on the wall in the office picture opens it.
    using Row = screens::gamemenu::OfficeMenuScreen::OfficeImageDefinition;
    const auto& row = Row::WALL_OF_GAMES;
    // The middle of the picture in the wrapper group's coordinates: a picture at 100 with width 60
    // gives 130. The point is then converted to stage coordinates in place.
    ruv::math::Vector2 at(static_cast<float>(row.getPosX()) + static_cast<float>(row.getWidth()) / 2,
                          static_cast<float>(row.getPosY()) + static_cast<float>(row.getHeight()) / 2);
    office->getWrapperGroup()->localToStageCoordinates(at);
    // A tap is a press and a release at the same point with the same pointer. Both are fired
    // directly at the wrapper group, without going through the harness's input.
    for (auto type : {ruv::scene2d::InputEvent::Type::touchDown, ruv::scene2d::InputEvent::Type::touchUp}) {
        auto event = make<ruv::scene2d::InputEvent>();
        event->setStage(office->getStage());
        event->setType(type);
        event->setStageX(at.x);
        event->setStageY(at.y);
        event->setPointer(0);
        office->getWrapperGroup()->fire(*event);
    }
    Host::get().settle(60);
    // Checked after the opening has had 60 frames; otherwise the plain office would be measured
    // under the wall's name.
    if (!office->getWallOfGames() || !office->getWallOfGames()->isShown()) {
        state.SkipWithError("the wall did not open");
        return;
    }
    measureFrames(state, *office);
    Host::get().dispose();
}

// The definition is a const static while the Ref holds a non-const type, hence the cast.
void BM_GamePageFrame(benchmark::State& state) {
    standingFrames<screens::gamemenu::GamePageScreen>(
        state, Ref<framework::GameDefinition>(const_cast<framework::GameDefinition*>(&framework::GameDefinition::ON_THE_TRAIL)));
}

void BM_StatisticsScrollingGraphFrame(benchmark::State& state) {
    Host::get();
    auto statistics = open<screens::statistics::StatisticsScreen>(state);
    if (!statistics) return;
    auto* pane = statistics->getScrollPane();
    // A pane without a parent is not part of the screen, so scrolling it would change nothing
    // drawn.
    if (!pane || !pane->hasParent()) {
        state.SkipWithError("the graph does not scroll");
        return;
    }
    float x = 0, dx = 40;
    measureFrames(state, *statistics, [&] {
        const float max = pane->getMaxX();
        x += dx;
        // Turns round at either end by undoing the overshoot and taking one step back. With a
        // maximum of 100, x goes 0, 40, 80, then 120 becomes 40 and dx is -40; later -40 becomes
        // 40 again.
        if (x > max || x < 0) {
            dx = -dx;
            x += 2 * dx;
        }
        pane->setScrollX(x);
    });
    Host::get().dispose();
}

void BM_EncyclopediaPageFrame(benchmark::State& state) {
    standingFrames<screens::encyclopedia::EncyclopediaScreen>(state);
}

// Reading, parsing and laying out the longest sample page in the hosted screen (from
// another page each time, as a tap on its menu row does).
void BM_EncyclopediaLongestPageShown(benchmark::State& state) {
    Host::get();
    auto encyclopedia = open<screens::encyclopedia::EncyclopediaScreen>(state);
    if (!encyclopedia) return;
    int32_t longest = 0;
    size_t size = 0;
    for (int32_t i = 0; i < 12; ++i) {
        // The strict comparison keeps the first of several equally long pages.
        const size_t n = screens::encyclopedia::samplePage(i).size();
        if (n > size) size = n, longest = i;
    }
    // Has to differ from the longest page, so that selecting the longest is a real change each
    // time.
    const int32_t other = longest == 0 ? 1 : 0;
    auto* menu = encyclopedia->getMenu();
    for (auto _ : state) {
        state.PauseTiming();
        menu->selectItem(other);
        // Finishes the other page's layout while the clock is stopped, so none of it falls into
        // the timed part.
        encyclopedia->getContentTable()->validate();
        state.ResumeTiming();
        menu->selectItem(longest);
        // Forces the layout now; otherwise it would wait for a later frame and go unmeasured.
        encyclopedia->getContentTable()->validate();
    }
    Host::get().dispose();
}

void BM_AboutFrame(benchmark::State& state) { standingFrames<screens::about::AboutScreen>(state); }

void BM_FillLimit(benchmark::State& state) {
    // No screen is needed, only the launched harness with its context bound, as the quad is drawn
    // outside any step.
    Host::get().makeCurrent();
    ruv::bench::fillLimit(state);
}

// At least two seconds of measuring give slow frames enough samples: at 10 ms each, about 200.
BENCHMARK(BM_FillLimit)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OfficeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WallOfGamesFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GamePageFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StatisticsScrollingGraphFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EncyclopediaPageFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EncyclopediaLongestPageShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AboutFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
