// What grows with the games one child played: the whole product started on a home
// whose only child has 10 or 100,000 finished games and nothing kept of them (no
// summary, no rank state: the first start after an upgrade), every frame timed
// finished by the real clock, beside the main thread's CPU time for it, from the
// launch to the login standing; then the child logs in, opens the statistics, chooses
// the next game there, and opens the hall of fame. The longest frame of each stretch,
// and the resident memory (and its peak) at the login and at the end. Each history
// runs in a child process of its own, on a copy of a home filled once (the product
// launches once a process, and memory compares from the same start). Goal: no frame
// over 100 ms; memory within 10 % of the 10-game figure.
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

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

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

// VmRSS or VmHWM of this process, in MB.
double memoryMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size() + 1)) / 1024.0;
    return -1;
}

fs::path templateHome(int games) {
    return fs::temp_directory_path() / ("velmoria-bench-games-played-" + std::to_string(games));
}

// Runs `body` in a child process within the limit; its output line, or empty.
std::string inChild(const std::function<std::string()>& body) {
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

// One product on a home, stepped frame by frame with each frame timed.
struct Run {
    test::ProductHost host;
    double longest = 0, longestCpu = 0;
    int64_t frames = 0, over100 = 0, longestAt = 0, stretchStart = 0;

    void resetStretch() {
        longest = longestCpu = 0;
        stretchStart = frames;
    }
    void step() {
        const auto begin = Clock::now();
        const double cpu = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        host.harness->step();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        if (ms > longest) longestAt = frames - stretchStart;
        longest = std::max(longest, ms);
        longestCpu = std::max(longestCpu, cpuMs(CLOCK_THREAD_CPUTIME_ID) - cpu);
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
    bool open(const char16_t* name) {
        const ruv::Class* screen = ruv::Class::forName(String(name));
        shell::bus::ApplicationBus::getInstance().publishAsync(make<app::Velmoria::ChangeScreenEvent>(
            screen, &app::VelmoriaApplication::ScreenTransaction::FADE, nullptr, std::vector<Ref<ruv::Object>>{}));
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
    std::ostringstream out;
    Run run;
    const auto launched = Clock::now();
    const double cpuAtLaunch = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    if (!run.host.start(ruv::data::Locale(u"cs", u"CZ"), home.string(), 1024, 768)) return "error=no_bundle";
    auto since = [&] { return std::chrono::duration<double, std::milli>(Clock::now() - launched).count(); };
    const String child(CHILD);
    if (!run.stepUntil([&] { return run.host.app->isLoadingComplete(); }, 100000)) return "error=no_start";
    out << "loaded_ms=" << since() << " ";
    if (!run.stepUntil([&] { return run.standsStill(child); }, 100000)) return "error=no_login";
    out << "login_ms=" << since() << " start_cpu_ms=" << cpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuAtLaunch << " ";
    out << "start_longest_ms=" << run.longest << " start_longest_cpu_ms=" << run.longestCpu
        << " start_longest_frame=" << run.longestAt << " ";
    for (int i = 0; i < 60; ++i) run.step();
    out << "login_rss_mb=" << memoryMb("VmRSS:") << " ";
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
    Run::press(*row);
    const ruv::Class* office = ruv::Class::forName(framework::ScreenServices::INITIAL_SCREEN);
    if (!run.stepUntil([&] { return run.settledOn(office); }, 20000)) {
        const ruv::Class* at = app::VelmoriaApplication::getActualScreenClass();
        return "error=no_office_but_" + (at ? at->getName().toUtf8() : std::string("none"));
    }
    for (int i = 0; i < 60; ++i) run.step();

    run.resetStretch();
    if (!run.open(screens::STATISTICS_SCREEN)) return "error=no_statistics";
    out << "statistics_longest_ms=" << run.longest << " statistics_longest_cpu_ms=" << run.longestCpu
        << " statistics_longest_frame=" << run.longestAt << " ";
    auto* statistics = dynamic_cast<screens::statistics::StatisticsScreen*>(app::VelmoriaApplication::getActualScreen().get());
    if (!statistics) return "error=no_statistics_screen";
    run.resetStretch();
    const screens::statistics::GraphPane* before = statistics->getGraphPane();
    statistics->pressDown();
    run.stepUntil([&] { return statistics->getGraphPane() && statistics->getGraphPane() != before; }, 20000);
    for (int i = 0; i < 120; ++i) run.step();
    out << "next_game_longest_ms=" << run.longest << " next_game_longest_cpu_ms=" << run.longestCpu << " ";
    out << "graph_points=" << (statistics->getGraphPane() ? statistics->getGraphPane()->getAllGames().size() : 0) << " ";

    run.resetStretch();
    if (!run.open(screens::HALL_OF_FAME_SCREEN)) return "error=no_hall_of_fame";
    for (int i = 0; i < 240; ++i) run.step();
    out << "hall_of_fame_longest_ms=" << run.longest << " hall_of_fame_longest_cpu_ms=" << run.longestCpu
        << " hall_of_fame_longest_frame=" << run.longestAt << " ";
    out << "end_rss_mb=" << memoryMb("VmRSS:") << " peak_rss_mb=" << memoryMb("VmHWM:") << " ";
    out << "frames=" << run.frames << " frames_over_100ms=" << run.over100;
    // The home goes once the process has ended (its threads still write to it).
    return out.str();
}

void BM_GamesPlayed(benchmark::State& state) {
    const int games = static_cast<int>(state.range(0));
    if (!filledAlready(games) && inChild([&] { return fill(games); }) != "filled\n") {
        state.SkipWithError("the home could not be filled");
        return;
    }
    std::map<std::string, double> figures;
    for (auto _ : state) {
        const std::string line = inChild([&] { return measure(games); });
        fs::remove_all(runHome(games));
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            const size_t eq = word.find('=');
            if (eq == std::string::npos) continue;
            if (word.rfind("error=", 0) == 0) {
                state.SkipWithError(word.c_str());
                return;
            }
            figures[word.substr(0, eq)] = std::stod(word.substr(eq + 1));
        }
        if (figures.empty()) {
            state.SkipWithError("the run did not finish");
            return;
        }
        state.SetIterationTime(figures["login_ms"] / 1000.0);
    }
    for (const auto& [name, value] : figures) state.counters[name] = value;
}
BENCHMARK(BM_GamesPlayed)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
