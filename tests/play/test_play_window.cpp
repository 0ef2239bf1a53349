// The game's window: resized as a person drags its corner, every stage keeps the game's
// aspect rules (1000 units wide, the visible height following the window between 486 and
// 1000) and a click still meets what the view shows; closed, the game itself (the built
// program, as a child process on a home of the test's own) ends with exit code 0 and its
// database passes sqlite3's integrity check with no transaction left open, on a first
// start and on a second one.
#include "tests/play/play_support.h"

#include "app/menu/menu/user/UserMenu.h"
#include "app/menu/screen/createuser/PanoramaScreen.h"
#include "engine/scene2d/viewport/Viewport.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace velmoria::play::test_play_window {

namespace {

class Window : public PlayTest {};

TEST_F(Window, AResizedWindowKeepsTheAspectRulesAndItsClicks) {
    ASSERT_NO_FATAL_FAILURE(start(ruv::data::Locale(u"cs", u"CZ")));
    struct Case {
        int32_t width, height;
        float worldHeight;
    } cases[] = {{400, 300, 750}, {500, 250, 500}, {600, 180, 486}, {300, 400, 1000}, {320, 240, 750}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        events::resizeWindow(c.width, c.height);
        step(2);
        auto* g = ruv::backend::Ruv::graphics;
        EXPECT_EQ(g->getWidth(), c.width);
        EXPECT_EQ(g->getHeight(), c.height);
        for (ruv::scene2d::Stage* stage : {applicationStage(), screenStage()}) {
            ASSERT_NE(stage, nullptr);
            auto* viewport = stage->getViewport();
            EXPECT_EQ(viewport->getWorldWidth(), 1000.f);
            EXPECT_FLOAT_EQ(viewport->getWorldHeight(), c.worldHeight);
            EXPECT_EQ(viewport->getScreenWidth(), c.width);
            EXPECT_EQ(viewport->getScreenHeight(), c.height);
        }
    }
    // At the last size the login's new-profile row is clicked where the view shows it.
    ASSERT_TRUE(clickNamed(String(menu::UserMenu::NEW_USER_BUTTON)));
    EXPECT_TRUE(arriveAt(ruv::Class::of<menu::createuser::PanoramaScreen>())) << "the click led to the story";
    EXPECT_EQ(errors->take(), std::vector<std::string>{});
}

// A window closed as the game starts, before its first frame made the application
// object: the close waits for that frame, and the application ends as after any other.
TEST_F(Window, AWindowClosedBeforeTheFirstFrameEndsTheGameAfterIt) {
    ASSERT_NO_FATAL_FAILURE(open(ruv::data::Locale(u"cs", u"CZ"), false, 320, 240));
    events::closeWindow();
    harness->step();
    EXPECT_TRUE(running()) << "the first frame";
    EXPECT_NE(applicationStage(), nullptr) << "made on the first frame";
    harness->step();
    EXPECT_FALSE(running());
    EXPECT_EQ(applicationStage(), nullptr) << "disposed";
    EXPECT_EQ(errors->take(), std::vector<std::string>{});
}

// ---- the game itself, closed ---------------------------------------------------------

// The game this build made, named by the test's environment.
fs::path gameProgram() {
    const char* program = std::getenv("VELMORIA_GAME_PROGRAM");
    return program ? fs::path(program) : fs::path();
}

struct Child {
    pid_t pid = -1;
    fs::path output;
};

// Starts the game on the home, headless, with no frame limit: it runs until it is told
// to end. Its output goes to the file.
Child startGame(const std::string& home, const fs::path& output) {
    std::vector<std::string> env;
    auto ours = [](const std::string& v) {
        for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "VELMORIA_", "SDL_VIDEODRIVER=", "LANG=", "LC_"})
            if (v.rfind(name, 0) == 0) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!ours(*e)) env.emplace_back(*e);
    const fs::path bundle = fs::path(VELMORIA_GENERATED_ASSETS_DIR) / "bundle";
    for (const std::string& v : {"VELMORIA_HOME=" + home, "VELMORIA_BUNDLE=" + bundle.string(),
                                 std::string("VELMORIA_BUILD_TYPE=release"), std::string("VELMORIA_MAX_FRAMES=0"),
                                 std::string("SDL_VIDEODRIVER=offscreen"), std::string("LANG=cs_CZ.UTF-8"),
                                 std::string("ALSOFT_DRIVERS=null")})
        env.push_back(v);
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string program = gameProgram().string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    Child child;
    child.output = output;
    if (posix_spawn(&child.pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// The child's exit status once it ended within the limit; it is killed otherwise.
std::optional<int> waitFor(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return std::nullopt;
}

bool within(std::chrono::seconds limit, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> linesWith(const std::string& text, const std::vector<std::string>& needles) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        for (const std::string& n : needles)
            if (line.find(n) != std::string::npos) out.push_back(line);
    return out;
}

// SDL makes a quit event of the signals a desktop sends a program whose window closes
// (and of Ctrl+C): the game ends as its window's close button ends it.
TEST_F(Window, ClosingTheGameEndsItWithExitCodeZeroAndASoundDatabaseOnAFirstAndASecondStart) {
    ASSERT_TRUE(!gameProgram().empty() && fs::exists(gameProgram()))
        << "VELMORIA_GAME_PROGRAM names no built game: " << gameProgram();
    const fs::path pack = fs::path(home) / "Library/Caches/.velmoria/assets/badges";
    const fs::path database = fs::path(home) / "Library/Caches/.velmoria/data/velmoria.db";
    struct Run {
        const char* what;
        int signal;
    } runs[] = {{"first start", SIGTERM}, {"second start", SIGINT}};
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        const fs::path output = fs::path(home) / (std::string(run.what) + ".log");
        Child game = startGame(home, output);
        ASSERT_GT(game.pid, 0) << "the game started";
        // Running with its pack and database: the loader's screen has been shown a while.
        // A game that ends by itself meanwhile is not waited for.
        std::optional<int> early;
        const bool up = within(std::chrono::seconds(90), [&] {
            int status = 0;
            if (!early && ::waitpid(game.pid, &status, WNOHANG) == game.pid) early = status;
            return early || (fs::exists(pack) && fs::exists(database));
        }) && !early;
        if (up) std::this_thread::sleep_for(std::chrono::seconds(2));
        std::optional<int> status = early;
        if (!early) {
            ::kill(game.pid, run.signal);
            status = waitFor(game.pid, std::chrono::seconds(60));
        }
        const std::string log = read(output);
        ASSERT_FALSE(early) << "the game ended by itself before its pack and database were there\n" << log;
        ASSERT_TRUE(up) << "no pack and database within 90 s\n" << log;
        ASSERT_TRUE(status) << "the game did not end\n" << log;
        ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status) << "\n" << log;
        EXPECT_EQ(WEXITSTATUS(*status), 0) << log;
        EXPECT_EQ(linesWith(log, {"[error]", "Exit hook", "crash"}), std::vector<std::string>{});
        EXPECT_NE(log.find("w=1024 h=768"), std::string::npos) << "the window opens at 1024 x 768\n" << log;
        EXPECT_EQ(velmoria::test::sqliteCli(database.string(), "PRAGMA integrity_check;"), "ok\n");
        EXPECT_FALSE(fs::exists(database.string() + "-journal")) << "a transaction left open";
        EXPECT_FALSE(fs::exists(database.string() + "-wal")) << "a write-ahead log left behind";
        EXPECT_EQ(velmoria::test::sqliteCli(database.string(),
                                            "SELECT count(*) > 0 FROM sqlite_master WHERE type = 'table';"),
                  "1\n");
    }
}

}  // namespace
}  // namespace velmoria::play::test_play_window
