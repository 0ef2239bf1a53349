// What grows with the games one child played: the whole product started on a home
// whose only child has 10 or 100,000 finished games and nothing kept of them (no
// summary, no rank state: the first start after an upgrade), every frame timed
// finished by the real clock, beside the main thread's CPU time for it, from the
// launch to the login standing; then the child logs in and opens, one after another,
// the statistics (and there each game in turn), the hall of fame, the profile and each
// game's page. A row per opening gives its longest frame; the history's row gives the
// resident memory (and its parts) at the login and at the end, and its peak. Each
// history runs once, in a child process of its own, on a copy of a home filled once
// (the product launches once a process, and memory compares from the same start).
// Goal: no frame over 100 ms; memory within 10 % of the 10-game figure.
// Measured as: LP_NUM_THREADS=2 taskset -c <two cores> build/release/bench/bench_games_played
#include "app/framework/screen/ScreenServices.h"
#include "app/framework/table/GameDefinition.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/UserDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/model/definitions/GenderDefinition.h"
#include "app/screens/ScreenNames.h"
#include "app/screens/screen/statistics/StatisticsScreen.h"
#include "app/shell/bus/ApplicationBus.h"
#include "app/ui/widgets/VelmoriaButton.h"
#include "app/velmoria/ScreenPreloader.h"
#include "engine/backend_ios/core/Graphics.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/data/Timer.h"
#include "engine/scene2d/Group.h"
#include "engine/scene2d/Stage.h"
#include "bench/support/PlayedGames.h"
#include "tests/support/ProductHost.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace velmoria;
using ruv::make;
using ruv::Ref;
using ruv::String;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using ruv::backend::Ruv;

constexpr const char16_t* CHILD = u"Ema";
// Longest a child process may run (filling 100,000 games takes most of it).
constexpr int CHILD_LIMIT_S = 900;
// Bumped when what a filled home holds changes: older templates are filled again.
constexpr int TEMPLATE_VERSION = 1;

double cpuMs(clockid_t clock) {
    timespec t{};
    ::clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A "Field:  <kB> kB" line of a /proc file of this process, in MB; -1 when missing.
double procMb(const char* file, const char* field) {
    std::ifstream in(file);
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
    return -1;
}
double memoryMb(const char* field) { return procMb("/proc/self/status", field); }

// The resident memory and where it lies, as "<at>_<part>_mb=" words: all of it,
// anonymous (the heap, stacks, the drivers' buffers) and backed by files (the binary,
// the libraries, a mapped database); of the heap what malloc holds from the system and
// what is in use; and what SQLite has allocated.
std::string memoryWords(const char* at, int games) {
    std::ostringstream out;
    const double rss = procMb("/proc/self/smaps_rollup", "Rss");
    const double anon = procMb("/proc/self/smaps_rollup", "Anonymous");
    const struct mallinfo2 heap = ::mallinfo2();
    constexpr double MB = 1024.0 * 1024.0;
    out << at << "_rss_mb=" << rss << " " << at << "_anon_mb=" << anon << " " << at << "_file_mb=" << rss - anon
        << " " << at << "_heap_held_mb=" << static_cast<double>(heap.arena + heap.hblkhd) / MB << " " << at
        << "_heap_used_mb=" << static_cast<double>(heap.uordblks + heap.hblkhd) / MB << " " << at
        << "_sqlite_mb=" << static_cast<double>(::sqlite3_memory_used()) / MB << " ";
    // For a closer look: every mapping's figures and malloc's arenas, to files of the
    // caller's folder.
    if (const char* dir = std::getenv("BENCH_GAMES_SMAPS_DIR")) {
        const std::string name = (fs::path(dir) / (std::to_string(games) + "-" + at)).string();
        std::ifstream maps("/proc/self/smaps");
        std::ofstream(name + ".smaps") << maps.rdbuf();
        if (FILE* arenas = std::fopen((name + ".malloc.xml").c_str(), "w")) {
            ::malloc_info(0, arenas);
            std::fclose(arenas);
        }
    }
    return out.str();
}

fs::path templateHome(int games) {
    return fs::temp_directory_path() / ("velmoria-bench-games-played-" + std::to_string(games));
}

// Runs `body` in a child process within the limit; its output line, or empty. With
// BENCH_GAMES_IN_PROCESS=1 it runs here (for a profiler that does not follow a fork;
// give one history a run then).
std::string inChild(const std::function<std::string()>& body) {
    if (const char* here = std::getenv("BENCH_GAMES_IN_PROCESS"); here && std::string(here) == "1")
        return body() + "\n";
    int fds[2];
    if (::pipe(fds) != 0) return {};
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        const std::string line = body() + "\n";
        if (::write(fds[1], line.data(), line.size()) < 0) ::_exit(2);
        // No teardown: the figures are out, and the product's end is not measured.
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string out;
    char buf[512];
    const auto end = Clock::now() + std::chrono::seconds(CHILD_LIMIT_S);
    for (;;) {
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return {};
        }
        ::usleep(10000);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}

// The longest frame of a stretch (an opening: from its request to the screen standing
// two seconds), by the real clock and by the main thread's CPU, and its index.
struct Stretch {
    double longest = 0, longestCpu = 0;
    int64_t at = 0;
};

// One product on a home, stepped frame by frame with each frame timed.
struct Run {
    test::ProductHost host;
    Stretch current;
    int64_t frames = 0, over100 = 0, stretchStart = 0;
    std::ostringstream figures;

    void resetStretch() {
        current = {};
        stretchStart = frames;
    }
    // The stretch as "open_<name>_ms=" words, and the next begins.
    void endStretch(const std::string& name) {
        figures << "open_" << name << "_ms=" << current.longest << " open_" << name << "_cpu_ms=" << current.longestCpu
                << " open_" << name << "_frame=" << current.at << " ";
        resetStretch();
    }
    void step() {
        const auto begin = Clock::now();
        const double cpu = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        host.harness->step();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        if (ms > current.longest) current.at = frames - stretchStart;
        current.longest = std::max(current.longest, ms);
        current.longestCpu = std::max(current.longestCpu, cpuMs(CLOCK_THREAD_CPUTIME_ID) - cpu);
        over100 += ms > 100 ? 1 : 0;
        ++frames;
        ruv::data::Timer::wake();
    }
    bool stepUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    static ruv::scene2d::Stage& stage() { return *app::VelmoriaApplication::getStage(); }
    static ruv::scene2d::Actor* find(const String& name) { return stage().getRoot()->findActor(name); }
    // Stands where it stood the frame before.
    bool standsStill(const String& name) {
        ruv::scene2d::Actor* actor = find(name);
        if (!actor) return false;
        ruv::math::Vector2 at(actor->getWidth() / 2, actor->getHeight() / 2);
        actor->localToStageCoordinates(at);
        const bool still = last && at.x == last->x && at.y == last->y;
        last = at;
        // On the view: before its slide begins the menu stands off the screen.
        ruv::math::Vector2 onView = at;
        stage().stageToScreenCoordinates(onView);
        return still && onView.x >= 0 && onView.y >= 0 && onView.x < static_cast<float>(Ruv::graphics->getWidth()) &&
               onView.y < static_cast<float>(Ruv::graphics->getHeight());
    }
    static void press(ruv::scene2d::Actor& actor) {
        ruv::math::Vector2 p(actor.getWidth() / 2, actor.getHeight() / 2);
        actor.localToStageCoordinates(p);
        stage().stageToScreenCoordinates(p);
        stage().touchDown(int32_t(p.x), int32_t(p.y), 0, 0);
        stage().touchUp(int32_t(p.x), int32_t(p.y), 0, 0);
    }
    bool settledOn(const ruv::Class* screen) {
        return app::VelmoriaApplication::getActualScreenClass() == screen && !host.app->isTransitionRunning();
    }
    // Opens the screen, past its preloader, and lets it stand two more seconds.
    bool open(const char16_t* name, std::vector<Ref<ruv::Object>> parameters = {}) {
        const ruv::Class* screen = ruv::Class::forName(String(name));
        shell::bus::ApplicationBus::getInstance().publishAsync(make<app::Velmoria::ChangeScreenEvent>(
            screen, &app::VelmoriaApplication::ScreenTransaction::FADE, nullptr, std::move(parameters)));
        const bool opened = stepUntil([&] {
            auto* button = dynamic_cast<ui::StandardVelmoriaButton*>(find(String(app::ScreenPreloader::CLOSE_BUTTON_NAME)));
            if (button && button->isEnabled() && button->isVisible()) press(*button);
            return settledOn(screen) && !find(String(app::ScreenPreloader::CLOSE_BUTTON_NAME));
        }, 20000);
        for (int i = 0; i < 120; ++i) step();
        return opened;
    }
    std::optional<ruv::math::Vector2> last;
};

// The games in their numbers' order, as the rows name them (checked against the table).
constexpr const char* GAME_NAMES[] = {"robbery",  "pursuit",     "kidnapping", "night_watch", "shooting_range",
                                      "in_the_darkness", "runes", "crime_scene", "protocol", "safe",
                                      "on_the_trail", "memory_game", "attention_game"};
constexpr int GAME_COUNT = static_cast<int>(std::size(GAME_NAMES));

// Every opening a run times, in its order.
const std::vector<std::string>& openings() {
    static const auto* names = [] {
        auto* n = new std::vector<std::string>{"start", "office", "statistics"};
        for (const char* game : GAME_NAMES) n->push_back(std::string("statistics_") + game);
        n->insert(n->end(), {"hall_of_fame", "profile"});
        for (const char* game : GAME_NAMES) n->push_back(std::string("game_page_") + game);
        return n;
    }();
    return *names;
}

// Starts the product once on the template home (the pack unpacked, the storage made),
// then stores the child's games and drops all that is kept of them.
std::string fill(int games) {
    const fs::path home = templateHome(games);
    fs::remove_all(home);
    fs::create_directories(home);
    Run run;
    if (!run.host.start(ruv::data::Locale(u"cs", u"CZ"), home.string(), 1024, 768)) return "no bundle";
    if (!run.stepUntil([&] { return run.host.app->isLoadingComplete(); }, 100000)) return "no start";
    {
        model::db::Transaction tx(model::db::VelmoriaStorage::getInstance());
        auto user = model::db::UserDAO::createUser(String(CHILD), 9, &model::definitions::GenderDefinition::FEMALE,
                                                   String(u"1"), String(u"[]"));
        bench::playGames(user, games, 1600000000000);
        tx.commit();
    }
    // As after an upgrade: nothing kept, every game read again.
    auto& storage = model::db::VelmoriaStorage::getInstance();
    storage.execute("DELETE FROM user_summary");
    storage.execute("DELETE FROM game_summary");
    storage.execute("PRAGMA wal_checkpoint(TRUNCATE)");
    std::ofstream(home / "filled") << TEMPLATE_VERSION << " " << games << "\n";
    return "filled";
}

bool filledAlready(int games) {
    std::ifstream mark(templateHome(games) / "filled");
    int version = 0, count = 0;
    return mark >> version >> count && version == TEMPLATE_VERSION && count == games;
}

fs::path runHome(int games) {
    return fs::temp_directory_path() / ("velmoria-bench-games-run-" + std::to_string(games));
}

// Figures of one run, as "name=value" words.
std::string measure(int games) {
    const fs::path home = runHome(games);
    fs::remove_all(home);
    fs::copy(templateHome(games), home, fs::copy_options::recursive);
    for (int n = 1; n <= GAME_COUNT; ++n) {
        const framework::GameDefinition* game = framework::GameDefinition::getGameDefinitionForGameNumber(n);
        if (!game || game->name().toLowerCase().toUtf8() != GAME_NAMES[n - 1])
            return "error=game_" + std::to_string(n) + "_is_not_" + GAME_NAMES[n - 1];
    }
    Run run;
    std::ostringstream& out = run.figures;
    const auto launched = Clock::now();
    const double cpuAtLaunch = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    if (!run.host.start(ruv::data::Locale(u"cs", u"CZ"), home.string(), 1024, 768)) return "error=no_bundle";
    auto since = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - launched).count(); };
    const String child(CHILD);
    if (!run.stepUntil([&] { return run.host.app->isLoadingComplete(); }, 100000)) return "error=no_start";
    out << "loaded_ms=" << since() << " ";
    if (!run.stepUntil([&] { return run.standsStill(child); }, 100000)) return "error=no_login";
    out << "login_ms=" << since() << " start_cpu_ms=" << cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuAtLaunch << " ";
    run.endStretch("start");
    for (int i = 0; i < 60; ++i) run.step();
    out << memoryWords("login", games);
    ruv::scene2d::Actor* row = Run::find(child);
    if (!row) return "error=no_row";
    {
        // The row must take the finger (nothing over it).
        ruv::math::Vector2 c(row->getWidth() / 2, row->getHeight() / 2);
        row->localToStageCoordinates(c);
        ruv::scene2d::Actor* hit = Run::stage().hit(c.x, c.y, true);
        if (!hit || (hit != row && !hit->isDescendantOf(row)))
            return "error=row_covered_by_" + (hit ? hit->getName().toUtf8() + "_" + hit->getClass().getName().toUtf8()
                                                  : std::string("nothing"));
    }
    run.resetStretch();
    Run::press(*row);
    const ruv::Class* office = ruv::Class::forName(framework::ScreenServices::INITIAL_SCREEN);
    if (!run.stepUntil([&] { return run.settledOn(office); }, 20000)) {
        const ruv::Class* at = app::VelmoriaApplication::getActualScreenClass();
        return "error=no_office_but_" + (at ? at->getName().toUtf8() : std::string("none"));
    }
    for (int i = 0; i < 60; ++i) run.step();
    run.endStretch("office");

    if (!run.open(screens::STATISTICS_SCREEN)) return "error=no_statistics";
    auto* statistics = dynamic_cast<screens::statistics::StatisticsScreen*>(app::VelmoriaApplication::getActualScreen().get());
    if (!statistics) return "error=no_statistics_screen";
    run.endStretch("statistics");
    size_t points = 0;
    // Each game in turn, from the one after the first shown round to it again.
    for (int k = 0; k < GAME_COUNT; ++k) {
        // Held, so that the next pane cannot take its place in memory and pass for it.
        const Ref<screens::statistics::GraphPane> before(statistics->getGraphPane());
        statistics->pressDown();
        const framework::GameDefinition* chosen = statistics->getSelectedGameDefinition();
        if (!chosen) return "error=no_game_chosen";
        if (!run.stepUntil([&] {
                return statistics->getGraphPane() && statistics->getGraphPane() != before.get() &&
                       !statistics->isReadingGames();
            }, 20000))
            return "error=no_graph_of_" + std::string(GAME_NAMES[chosen->getGameNumber() - 1]);
        for (int i = 0; i < 120; ++i) run.step();
        points = std::max(points, statistics->getGraphPane() ? statistics->getGraphPane()->getAllGames().size() : 0);
        run.endStretch(std::string("statistics_") + GAME_NAMES[chosen->getGameNumber() - 1]);
    }
    out << "graph_points=" << points << " ";

    if (!run.open(screens::HALL_OF_FAME_SCREEN)) return "error=no_hall_of_fame";
    for (int i = 0; i < 240; ++i) run.step();
    run.endStretch("hall_of_fame");
    if (!run.open(screens::PROFILE_SCREEN)) return "error=no_profile";
    run.endStretch("profile");
    for (int n = 1; n <= GAME_COUNT; ++n) {
        auto* game = const_cast<framework::GameDefinition*>(framework::GameDefinition::getGameDefinitionForGameNumber(n));
        if (!run.open(screens::GAME_PAGE_SCREEN, {Ref<ruv::Object>(game)}))
            return std::string("error=no_game_page_") + GAME_NAMES[n - 1];
        run.endStretch(std::string("game_page_") + GAME_NAMES[n - 1]);
    }
    out << memoryWords("end", games) << "peak_rss_mb=" << memoryMb("VmHWM") << " ";
    out << "frames=" << run.frames << " frames_over_100ms=" << run.over100;
    // The home goes once the process has ended (its threads still write to it).
    return out.str();
}

// Each history's figures, measured once (every row of the history reads them).
using Figures = std::map<std::string, double>;
const Figures& figuresOf(int games, std::string& error) {
    static std::map<int, std::pair<Figures, std::string>> runs;
    auto it = runs.find(games);
    if (it == runs.end()) {
        Figures figures;
        std::string failed;
        if (!filledAlready(games) && inChild([&] { return fill(games); }) != "filled\n") failed = "the home could not be filled";
        if (failed.empty()) {
            const std::string line = inChild([&] { return measure(games); });
            fs::remove_all(runHome(games));
            std::istringstream words(line);
            std::string word;
            while (words >> word && failed.empty()) {
                const size_t eq = word.find('=');
                if (eq == std::string::npos) continue;
                if (word.rfind("error=", 0) == 0) failed = word;
                else figures[word.substr(0, eq)] = std::stod(word.substr(eq + 1));
            }
            if (failed.empty() && figures.empty()) failed = "the run did not finish";
        }
        it = runs.emplace(games, std::make_pair(std::move(figures), std::move(failed))).first;
    }
    error = it->second.second;
    return it->second.first;
}

// The history's start and memory: every figure but the openings'.
void BM_GamesPlayed(benchmark::State& state) {
    std::string error;
    const Figures& figures = figuresOf(static_cast<int>(state.range(0)), error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) state.SetIterationTime(figures.at("login_ms") / 1000.0);
    for (const auto& [name, value] : figures)
        if (name.rfind("open_", 0) != 0) state.counters[name] = value;
}
BENCHMARK(BM_GamesPlayed)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// One opening: its longest frame by the clock (the row's time) and by CPU, and where
// in the stretch it fell.
void BM_Opening(benchmark::State& state, const std::string& name) {
    std::string error;
    const Figures& figures = figuresOf(static_cast<int>(state.range(0)), error);
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string key = "open_" + name;
    if (!figures.count(key + "_ms")) {
        state.SkipWithError("not measured");
        return;
    }
    for (auto _ : state) state.SetIterationTime(figures.at(key + "_ms") / 1000.0);
    state.counters["longest_ms"] = figures.at(key + "_ms");
    state.counters["longest_cpu_ms"] = figures.at(key + "_cpu_ms");
    state.counters["longest_frame"] = figures.at(key + "_frame");
}
const bool openingRows = [] {
    for (const std::string& name : openings())
        benchmark::RegisterBenchmark(("BM_Opening/" + name).c_str(), BM_Opening, name)
            ->Arg(10)
            ->Arg(100000)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    return true;
}();

}  // namespace
