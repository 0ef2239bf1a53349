// The start of the built product itself, as a child would have it: the release binary
// spawned headless (the offscreen driver, the software rasteriser) at its window's
// size, in Czech, and timed from the spawn to the lines it prints once the login is
// shown (the first finished frame in which the user menu's new-profile row has its
// middle on the screen and a touch reaches it) and once it is drawn (the first in which
// the menu stands still: the slide-in's 0.8 s after it began). A first start on an empty
// home (the bundled pack verified and unpacked), a second start on the home the first
// one left, and starts on the homes of 10 and 100,000 games bench_games_played fills. Goal: the second start's login shown within one second on two cores. The
// counters split the time between the loader's frames (spawn to the loaded line) and
// the menu's slide-in after it. Each mark also comes with the CPU time the product has
// spent to it (every thread: the machine's load bends it less than the clock), and the
// first finished frame is marked too. Goals: the first frame within 0.3 s, the login
// shown within 1 s and standing within 1.8 s on two cores.
#include "tools/assetgen/GeneratedAssets.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Longest a start may take before the run counts as failed.
constexpr int START_LIMIT_MS = 120000;
// Longest the product may take to end after it is asked to.
constexpr int QUIT_LIMIT_MS = 20000;

// The build's product, beside its generated tree; VELMORIA_START_BINARY names another
// (an older build's copy, to time both side by side on the same tree).
std::string productBinary() {
    if (const char* other = std::getenv("VELMORIA_START_BINARY"); other && *other) return other;
    return (fs::path(VELMORIA_GENERATED_ASSETS_DIR).parent_path() / "product" / "velmoria").string();
}

std::string freshHome() {
    char pattern[] = "/tmp/velmoria_bench_start_binary_XXXXXX";
    return ::mkdtemp(pattern) ? std::string(pattern) : std::string();
}

struct Start {
    bool drawn = false;
    double firstMs = -1;   // the "first frame" line
    double loadedMs = -1;  // the "loaded" line
    double shownMs = -1;   // the "login shown" line
    double loginMs = -1;   // the "login drawn" line
    long shownFrame = -1;
    long loginFrame = -1;
    long loadedFrame = -1;
    // The process's CPU time at each mark (every thread), as it says.
    long firstCpu = -1, loadedCpu = -1, shownCpu = -1, loginCpu = -1;
    std::string error;
};

double since(Clock::time_point begin) { return std::chrono::duration<double, std::milli>(Clock::now() - begin).count(); }

// Ends the child: asked first (the product quits in order on SIGTERM), then killed.
void endChild(pid_t pid) {
    ::kill(pid, SIGTERM);
    const auto begin = Clock::now();
    int status = 0;
    while (since(begin) < QUIT_LIMIT_MS) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return;
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
}

// Spawns the product on `home` and reads its output until the login is drawn, the
// child ends or the limit passes.
Start startOnce(const std::string& home) {
    Start out;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        out.error = "no pipe";
        return out;
    }
    std::vector<std::string> env;
    // Headless whatever the shell has; the rest of the environment as it is.
    auto ours = [](const std::string& kv) {
        for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "VELMORIA_", "LANG=", "LC_ALL=", "LC_MESSAGES="})
            if (kv.rfind(name, 0) == 0) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!ours(*e)) env.emplace_back(*e);
    env.push_back("VELMORIA_HOME=" + home);
    env.push_back(std::string("VELMORIA_BUNDLE=") + VELMORIA_GENERATED_ASSETS_DIR + "/bundle");
    env.push_back("VELMORIA_BUILD_TYPE=release");
    // A safety stop only: the run is ended as soon as the login is drawn.
    env.push_back("VELMORIA_MAX_FRAMES=20000");
    env.push_back("VELMORIA_START_MARKS=1");
    env.push_back("LANG=cs_CZ.UTF-8");
    std::vector<char*> envp;
    for (std::string& kv : env) envp.push_back(kv.data());
    envp.push_back(nullptr);
    std::string program = productBinary();
    char* argv[] = {program.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    const auto begin = Clock::now();
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (rc != 0) {
        ::close(pipeFds[0]);
        out.error = std::string("cannot spawn ") + program + ": " + std::strerror(rc);
        return out;
    }
    std::string pending;
    char buf[4096];
    while (!out.drawn) {
        const double left = START_LIMIT_MS - since(begin);
        if (left <= 0) {
            out.error = "no login within the limit";
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left) + 1) <= 0) continue;
        const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
        if (n <= 0) {
            out.error = "the product ended before its login was drawn";
            break;
        }
        const double at = since(begin);
        pending.append(buf, static_cast<size_t>(n));
        for (size_t nl; (nl = pending.find('\n')) != std::string::npos; pending.erase(0, nl + 1)) {
            const std::string line = pending.substr(0, nl);
            long frame = -1;
            if (line.rfind("[start] first frame at frame ", 0) == 0) {
                out.firstMs = at;
                std::sscanf(line.c_str(), "[start] first frame at frame %ld cpu %ld", &frame, &out.firstCpu);
            } else if (line.rfind("[start] loaded at frame ", 0) == 0) {
                out.loadedMs = at;
                std::sscanf(line.c_str(), "[start] loaded at frame %ld cpu %ld", &out.loadedFrame, &out.loadedCpu);
            } else if (line.rfind("[start] login shown at frame ", 0) == 0) {
                out.shownMs = at;
                std::sscanf(line.c_str(), "[start] login shown at frame %ld cpu %ld", &out.shownFrame, &out.shownCpu);
            } else if (line.rfind("[start] login drawn at frame ", 0) == 0) {
                out.loginMs = at;
                std::sscanf(line.c_str(), "[start] login drawn at frame %ld cpu %ld", &out.loginFrame, &out.loginCpu);
                out.drawn = true;
            }
        }
    }
    endChild(pid);
    ::close(pipeFds[0]);
    return out;
}

// Times one kind of start; `prepare` readies the home before each spawn (untimed).
template <class Prepare>
void timeStarts(benchmark::State& state, Prepare prepare) {
    if (!fs::exists(productBinary())) {
        state.SkipWithError("the product is not built (target velmoria)");
        return;
    }
    double loaded = 0, shown = 0, login = 0, frames = 0, loaderFrames = 0, slideMs = 0, slideFrames = 0;
    double first = 0, firstCpu = 0, loadedCpu = 0, shownCpu = 0, loginCpu = 0;
    for (auto _ : state) {
        const std::string home = prepare();
        const Start s = startOnce(home);
        fs::remove_all(home);
        if (!s.drawn || s.shownMs < 0) {
            state.SkipWithError(s.drawn ? "the login was drawn but never shown" : s.error.c_str());
            return;
        }
        state.SetIterationTime(s.loginMs / 1000.0);
        login += s.loginMs;
        shown += s.shownMs;
        loaded += s.loadedMs;
        first += s.firstMs;
        firstCpu += static_cast<double>(s.firstCpu);
        loadedCpu += static_cast<double>(s.loadedCpu);
        shownCpu += static_cast<double>(s.shownCpu);
        loginCpu += static_cast<double>(s.loginCpu);
        frames += static_cast<double>(s.loginFrame + 1);
        loaderFrames += static_cast<double>(s.loadedFrame + 1);
        slideMs += s.loginMs - s.loadedMs;
        slideFrames += static_cast<double>(s.loginFrame - s.loadedFrame);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = first / n;
    state.counters["first_frame_cpu_ms"] = firstCpu / n;
    state.counters["loaded_cpu_ms"] = loadedCpu / n;
    state.counters["login_shown_cpu_ms"] = shownCpu / n;
    state.counters["login_cpu_ms"] = loginCpu / n;
    state.counters["login_shown_ms"] = shown / n;
    state.counters["login_ms"] = login / n;
    state.counters["loaded_ms"] = loaded / n;
    state.counters["frames_to_login"] = frames / n;
    state.counters["loader_frames"] = loaderFrames / n;
    state.counters["slide_in_ms"] = slideMs / n;
    state.counters["slide_in_frames"] = slideFrames / n;
    state.counters["slide_in_ms_per_frame"] = slideFrames > 0 ? slideMs / slideFrames : 0;
    state.counters["loader_ms_per_frame"] = loaderFrames > 0 ? loaded / loaderFrames : 0;
    // Of the goals: the first frame within 0.3 s, the login shown within 1 s and
    // standing within 1.8 s.
    state.counters["of_first_frame_goal"] = first / n / 300.0;
    state.counters["of_1s_goal"] = shown / n / 1000.0;
    state.counters["of_standing_goal"] = login / n / 1800.0;
}

void BM_BinaryFirstStartToLogin(benchmark::State& state) { timeStarts(state, freshHome); }
BENCHMARK(BM_BinaryFirstStartToLogin)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The home a first start left: the pack unpacked and verified, the storage made.
void BM_BinarySecondStartToLogin(benchmark::State& state) {
    std::string stored;
    timeStarts(state, [&] {
        if (stored.empty()) {
            stored = freshHome();
            const Start first = startOnce(stored);
            if (!first.drawn) std::fprintf(stderr, "the first start failed: %s\n", first.error.c_str());
        }
        // Each start gets the same home: a copy, so one start's writes do not reach the next.
        const std::string home = freshHome();
        fs::copy(stored, home, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return home;
    });
    if (!stored.empty()) fs::remove_all(stored);
}
BENCHMARK(BM_BinarySecondStartToLogin)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A home bench_games_played filled (one child with 10 or 100,000 finished games, nothing
// kept of them: the first start after an upgrade), in $TMPDIR; that benchmark makes it.
void BM_BinaryStartOnGamesPlayed(benchmark::State& state) {
    const fs::path filled = fs::temp_directory_path() / ("velmoria-bench-games-played-" + std::to_string(state.range(0)));
    if (!fs::exists(filled / "filled")) {
        state.SkipWithError("no filled home: bench_games_played makes it");
        return;
    }
    timeStarts(state, [&] {
        const std::string home = freshHome();
        fs::copy(filled, home, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The harness that filled it keeps local files in Library/local, the product in
        // Library/Caches.
        fs::rename(fs::path(home) / "Library" / "local", fs::path(home) / "Library" / "Caches");
        return home;
    });
}
BENCHMARK(BM_BinaryStartOnGamesPlayed)->Arg(10)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
