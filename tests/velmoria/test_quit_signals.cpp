// The game itself (the built program, a child process on an empty home of its own) told
// to quit by SIGINT or SIGTERM at moments of its first start: early, while its pack is
// unpacked, once loaded. Each run ends in order (exit code 0) whenever the signal came
// after the program set its handlers, and by the signal only before that; the sanitizers
// report nothing (a loader thread still hashing while the process exits used to crash),
// and a stopped unpacking leaves no half-unpacked folder behind.
//
// A timed signal rarely meets the pack load's thread at work: the held runs have the game
// hold that thread where it reports a chosen event (VELMORIA_HOLD_PACK), send the signal
// once it says so, and the thread goes on only when the quit stops it or has closed the
// storage. A quit that does not stop and join the load lets the process end under it.
//
// CI runs a few moments; VELMORIA_QUIT_SWEEP=<n> adds n moments spread over the first
// start (tests/velmoria/quit_sweep.sh runs the whole sweep).

#include "tools/assetgen/GeneratedAssets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace test_quit_signals {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

fs::path gameProgram() {
    const char* program = std::getenv("VELMORIA_GAME_PROGRAM");
    return program ? fs::path(program) : fs::path();
}

// The game on `home`, headless, without a frame limit, its output in `output`. The quit
// signals start at their default action, as from a terminal (a background job of a
// script would inherit them ignored).
pid_t startGame(const std::string& home, const fs::path& output, const std::string& hold) {
    std::vector<std::string> env;
    auto ours = [](const std::string& v) {
        for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "VELMORIA_", "SDL_VIDEODRIVER=", "LANG=", "LC_", "HOME="})
            if (v.rfind(name, 0) == 0) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!ours(*e)) env.emplace_back(*e);
    const fs::path bundle = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
    for (const std::string& v :
         {"HOME=" + home, "VELMORIA_HOME=" + home, "VELMORIA_BUNDLE=" + bundle.string(),
          std::string("VELMORIA_BUILD_TYPE=release"), std::string("VELMORIA_MAX_FRAMES=0"),
          std::string("SDL_VIDEODRIVER=offscreen"), std::string("LANG=cs_CZ.UTF-8"), std::string("ALSOFT_DRIVERS=null")})
        env.push_back(v);
    if (!hold.empty()) env.push_back("VELMORIA_HOLD_PACK=" + hold);
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const std::string program = gameProgram().string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, envp.data()) != 0) pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// A field of /proc/<pid>/status ("State", "SigCgt"); empty once the process is gone.
std::string statusField(pid_t pid, const std::string& name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + ":", 0) == 0) return line.substr(name.size() + 1);
    return {};
}

bool catches(pid_t pid, int sig) {
    const std::string mask = statusField(pid, "SigCgt");
    return !mask.empty() && (std::stoull(mask, nullptr, 16) >> (sig - 1) & 1) != 0;
}

bool unpacking(const std::string& home) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(home, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->path().filename().string().find(".unpacking-") != std::string::npos) return true;
    return false;
}

std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

enum class Moment { AFTER, HANDLERS_SET, UNPACKING, HELD };

struct QuitRun {
    int signal;
    Moment moment;
    milliseconds delay;  // after the moment
    std::string hold = {};  // HELD: the pack load's event it is held at
};

std::string describe(const QuitRun& run) {
    const std::string moment = run.moment == Moment::AFTER          ? "after the start"
                               : run.moment == Moment::HANDLERS_SET ? "once its handlers are set"
                               : run.moment == Moment::UNPACKING    ? "while unpacking"
                                                                    : "with the pack load held at " + run.hold;
    return std::string(run.signal == SIGINT ? "SIGINT " : "SIGTERM ") + std::to_string(run.delay.count()) + " ms " +
           moment;
}

// One run on a fresh home: the signal goes while the program is stopped, so what its
// handlers were at that moment is known, then it runs on to its end.
void quitAt(const QuitRun& run, const std::string& root) {
    SCOPED_TRACE(describe(run));
    const std::string home = root + "/home";
    fs::create_directories(home);
    const fs::path output = root + "/game.log";
    const pid_t pid = startGame(home, output, run.moment == Moment::HELD ? run.hold : std::string());
    ASSERT_GT(pid, 0) << "the game started";
    int status = 0;
    bool ended = false;
    const auto endedNow = [&] { return ended || (ended = ::waitpid(pid, &status, WNOHANG) == pid); };
    // The moment, within a limit: a start under the sanitizers takes seconds.
    const auto limit = Clock::now() + std::chrono::seconds(90);
    bool reached = run.moment == Moment::AFTER;
    while (!reached && !endedNow() && Clock::now() < limit) {
        reached = run.moment == Moment::HANDLERS_SET ? catches(pid, run.signal)
                  : run.moment == Moment::UNPACKING  ? unpacking(home)
                                                     : read(output).find("[hold] the pack load is held at") !=
                                                           std::string::npos;
        if (!reached) std::this_thread::sleep_for(milliseconds(2));
    }
    if (reached && !endedNow()) std::this_thread::sleep_for(run.delay);
    bool caught = false;
    if (!endedNow()) {
        ::kill(pid, SIGSTOP);
        for (int i = 0; i < 1000 && statusField(pid, "State").find('T') == std::string::npos; ++i)
            std::this_thread::sleep_for(milliseconds(1));
        caught = catches(pid, run.signal);
        ::kill(pid, run.signal);
        ::kill(pid, SIGCONT);
    }
    const bool early = ended;
    const auto end = Clock::now() + std::chrono::seconds(90);
    while (!endedNow() && Clock::now() < end) std::this_thread::sleep_for(milliseconds(20));
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    const std::string log = read(output);
    ASSERT_FALSE(early) << "the game ended by itself\n" << log;
    ASSERT_TRUE(reached) << "the moment never came\n" << log;
    ASSERT_TRUE(ended) << "the game did not end within 90 s of the signal\n" << log;
    if (caught) {
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << log;
        EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    } else {
        // Before its first instruction of its own a program cannot handle a signal.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == run.signal) << log;
        EXPECT_TRUE(run.moment != Moment::UNPACKING && run.moment != Moment::HELD) << "no handlers while loading the pack";
    }
    for (const char* report : {"Sanitizer", "runtime error:", "Fatal signal", "did not stop in time"})
        EXPECT_EQ(log.find(report), std::string::npos) << report << "\n" << log;
    EXPECT_FALSE(unpacking(home)) << "a half-unpacked folder was left behind";
}

class QuitSignals : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(!gameProgram().empty() && fs::exists(gameProgram()))
            << "VELMORIA_GAME_PROGRAM names no built game: " << gameProgram();
        char tmpl[] = "/tmp/velmoria-quit-signals-XXXXXX";
        root = mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(root); }
    // Each run on a home of its own, kept for a failing run.
    void runAll(const std::vector<QuitRun>& runs) {
        for (size_t i = 0; i < runs.size(); ++i) {
            const std::string dir = root + "/" + std::to_string(i);
            quitAt(runs[i], dir);
            if (!HasFailure()) fs::remove_all(dir);
        }
        if (HasFailure()) {
            std::printf("kept for a look: %s\n", root.c_str());
            root.clear();
        }
    }
    std::string root;
};

TEST_F(QuitSignals, AQuitAtAnyMomentOfTheFirstStartEndsInOrder) {
    runAll({{SIGTERM, Moment::HANDLERS_SET, milliseconds(0)},
            {SIGINT, Moment::AFTER, milliseconds(150)},
            {SIGTERM, Moment::UNPACKING, milliseconds(200)},
            {SIGINT, Moment::UNPACKING, milliseconds(900)}});
}

// The load's thread held where it hashes the pack (the check) and where it unpacks it,
// then the signal: the quit must stop it and wait for it before the process ends.
TEST_F(QuitSignals, AQuitWhileThePackLoadWorksStopsItFirst) {
    runAll({{SIGTERM, Moment::HELD, milliseconds(0), "AssetCheckStarted"},
            {SIGINT, Moment::HELD, milliseconds(0), "ExtractingAssetsStarted"}});
}

// The whole sweep, on demand: moments every few tens of milliseconds over the first
// start, each signal in turn.
TEST_F(QuitSignals, Sweep) {
    const char* count = std::getenv("VELMORIA_QUIT_SWEEP");
    if (!count) GTEST_SKIP() << "VELMORIA_QUIT_SWEEP=<n> runs n moments";
    std::vector<QuitRun> runs;
    const int n = std::atoi(count);
    for (int i = 0; i < n; ++i) {
        const int sig = i % 2 == 0 ? SIGTERM : SIGINT;
        // Half from the start (the first second and a half), half from the unpacking on.
        if (i % 4 < 2)
            runs.push_back({sig, Moment::AFTER, milliseconds(20 + (i / 4) * 1500 / std::max(1, n / 4))});
        else
            runs.push_back({sig, Moment::UNPACKING, milliseconds((i / 4) * 6000 / std::max(1, n / 4))});
    }
    runAll(runs);
}

}  // namespace
}  // namespace test_quit_signals
