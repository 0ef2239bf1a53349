// A failure that escapes an input or a frame handler of the engine's loop, in a child
// process with the product's crash path installed: the child ends with status 1, its
// crash file and its error report carry the failure with its cause, and its log names
// where it happened and the cause, instead of a bare wrapper or a silent end.
#include "app/shell/VelmoriaBeacon.h"
#include "app/shell/platform/ProcessExit.h"
#include "engine/backend_ios/core/Input.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/utils/lang/Throwable.h"

#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace test_crash_path {

namespace {

using ruv::make;
using ruv::Ref;
using ruv::String;

// What a listener's wrapper makes of an index past a table's end.
[[noreturn]] void failAsAnActor() {
    try {
        std::vector<int> windows(16);
        (void)windows.at(20);
    } catch (...) {
        throw ruv::RuntimeError(String(u"Actor: stack windows"), std::current_exception());
    }
    std::abort();
}

class FailingListener : public ruv::backend::ApplicationListener {
public:
    explicit FailingListener(bool inFrame) : inFrame(inFrame) {}
    void create() override {}
    void resize(int32_t, int32_t) override {}
    void render() override {
        if (inFrame && ++frames == 3) failAsAnActor();
    }
    void pause() override {}
    void resume() override {}
    void dispose() override {}

private:
    bool inFrame;
    int frames = 0;
};

class FailingTouch : public ruv::backend::InputAdapter {
public:
    bool touchDown(int32_t, int32_t, int32_t, int32_t) override { failAsAnActor(); }
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// This program again, running CrashPathChild.Run with the case in its environment and
// its standard error in a file; argument and environment are made before the fork.
pid_t spawnChild(const std::string& which, const std::string& folder) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("VELMORIA_FRAME_", 0) != 0) env.emplace_back(*e);
    env.push_back("VELMORIA_FRAME_FAILURE=" + which);
    env.push_back("VELMORIA_FRAME_FOLDER=" + folder);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = "shell_tests", arg1 = "--test_file=test_crash_path.cpp", arg2 = "--gtest_filter=CrashPathChild.Run";
    char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
    const std::string log = folder + "/stderr.txt";
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const pid_t pid = fork();
    if (pid == 0) {
        ::dup2(fd, 2);
        ::execve("/proc/self/exe", argv, envp.data());
        std::_Exit(127);
    }
    ::close(fd);
    return pid;
}

// The child's wait status within a minute; one still running then is killed.
std::optional<int> waitChild(pid_t pid) {
    int status = 0;
    for (int i = 0; i < 3000; ++i) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return status;
        if (done < 0) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return std::nullopt;
}

}  // namespace

TEST(CrashPath, AFailedInputOrFrameHandlerEndsThroughTheCrashFileWithItsCause) {
    struct Case {
        const char* which;
        const char* where;
    };
    for (const Case c : {Case{"input", "Uncaught failure in an input handler"},
                         Case{"frame", "Uncaught failure in a frame handler"}}) {
        SCOPED_TRACE(c.which);
        char tmpl[] = "/tmp/velmoria-crash-path-XXXXXX";
        const std::string folder = ::mkdtemp(tmpl);
        const std::optional<int> status = waitChild(spawnChild(c.which, folder));
        ASSERT_TRUE(status) << "the child ended within a minute";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << "status " << *status;
        const std::string crash = readFile(folder + "/crash.txt");
        EXPECT_NE(crash.find("Uncaught failure: "), std::string::npos) << crash;
        EXPECT_NE(crash.find("Actor: stack windows"), std::string::npos) << crash;
        EXPECT_NE(crash.find("caused by std::out_of_range"), std::string::npos) << crash;
        const std::string report = readFile(folder + "/report.txt");
        EXPECT_NE(report.find("Actor: stack windows; caused by std::out_of_range"), std::string::npos) << report;
        const std::string log = readFile(folder + "/stderr.txt");
        EXPECT_NE(log.find(c.where), std::string::npos) << log;
        EXPECT_NE(log.find("Caused by: std::out_of_range"), std::string::npos) << log;
        EXPECT_EQ(log.find("still running"), std::string::npos) << "the loop did not go on after the failure";
        std::filesystem::remove_all(folder);
    }
}

// The child side; does nothing when run on its own.
TEST(CrashPathChild, Run) {
    const char* which = std::getenv("VELMORIA_FRAME_FAILURE");
    if (!which) GTEST_SKIP() << "runs only as a child of the crash path test";
    const std::string folder = std::getenv("VELMORIA_FRAME_FOLDER");
    const bool inFrame = std::string(which) == "frame";
    velmoria::shell::ProcessExit::installTerminateHandler();
    ASSERT_TRUE(velmoria::shell::ProcessExit::installSignalHandlers(folder + "/crash.txt"));
    const std::string reportFile = folder + "/report.txt";
    // No service behind it: the reports go to the sender below.
    velmoria::shell::VelmoriaBeacon::start(String(u"https://key@127.0.0.1:9/1"));
    velmoria::shell::VelmoriaBeacon::setCustomExceptionSender(
        [reportFile](velmoria::shell::VelmoriaBeacon::ExceptionType, const String& message,
                     const std::vector<velmoria::shell::VelmoriaBeacon::Frame>&) {
            std::ofstream(reportFile, std::ios::app) << message.toUtf8() << "\n";
        });
    ruv::backend::HeadlessHarness h(make<FailingListener>(inFrame));
    h.launch();
    h.step();
    h.input().setInputProcessor(make<FailingTouch>());
    if (!inFrame) h.touch(platform::input::TouchPhase::Began, 3, 3);
    h.step(5);
    std::fprintf(stderr, "still running\n");
    std::_Exit(0);
}

}  // namespace test_crash_path
