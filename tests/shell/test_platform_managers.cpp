// The launcher's platform services on Linux: the connection kind from a routing table,
// free space against df and Python's os.statvfs (probe-file rule), the legacy checks,
// and the crash paths (exit hooks, uncaught failure, fatal signal) in child processes.

#include "app/shell/VelmoriaBeacon.h"
#include "app/shell/platform/LinuxPlatformManagers.h"
#include "app/shell/platform/PlatformServices.h"
#include "app/shell/platform/ProcessExit.h"
#include "tests/shell/shell_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

namespace velmoria::shell::test_platform_managers {
namespace {

using ruv::make;
using ruv::Ref;
using ruv::String;
using CT = IConnectionManager::ConnectionType;

// Checks the Linux platform services against evidence from outside them: hand-written routing
// tables, the output of df and Python, and files left behind by child processes. The route cases
// put this heading line before their rows, as in the kernel's own table. The free-space fixture
// installs a recording application so that logged errors can be read back. The crash tests let a
// child process end, then judge it by its exit status, its stderr and what it wrote to disk.
const char* HEADER = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// Each case writes its table to the same file and asks a new manager. A modem counts only when it
// carries a default route that is up: wwan0 with destination 0000A8C0 serves a subnet, so wlan0
// decides, and flags 0002 lack the up bit that 0003 has. Everything else falls back to Wifi.
TEST(ConnectionManager, DefaultRouteInterfaceDecides) {
    struct Case {
        const char* name;
        std::string table;
        CT expected;
    } cases[] = {
        {"mobile modem", std::string(HEADER) + "wwan0\t00000000\t0100000A\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", CT::Mobile},
        {"wireless", std::string(HEADER) + "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n", CT::Wifi},
        {"wired counts as Wifi", std::string(HEADER) + "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n",
         CT::Wifi},
        {"modem only for a subnet, default over wlan",
         std::string(HEADER) + "wwan0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n" +
             "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n",
         CT::Wifi},
        {"default route down", std::string(HEADER) + "wwan0\t00000000\t0100000A\t0002\t0\t0\t0\t00000000\t0\t0\t0\n",
         CT::Wifi},
        {"no default route", std::string(HEADER) + "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n",
         CT::Wifi},
        {"empty table", "", CT::Wifi},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = folder.path() + "/route";
        // The temporary stream closes at the end of this statement, so the table is on disk before
        // the manager reads it. Opening it also empties the file of the previous case.
        std::ofstream(file) << c.table;
        auto manager = make<LinuxConnectionManager>(file);
        EXPECT_EQ(manager->getConnectionType(), c.expected);
        EXPECT_EQ(manager->isUsingMobileData(), c.expected == CT::Mobile);
    }
    EXPECT_EQ(make<LinuxConnectionManager>(folder.path() + "/absent")->getConnectionType(), CT::Wifi);
    // The real table answers one of the two kinds.
    CT real = make<LinuxConnectionManager>()->getConnectionType();
    EXPECT_TRUE(real == CT::Wifi || real == CT::Mobile);
}

std::string run(const std::string& command) { return test::runCommand(command); }

// Keeps the last whitespace-separated word, which skips the heading df prints: "Avail 5000" gives
// 5000. Empty output gives -1, which the callers' checks for more than zero turn into a failure. A
// last word that doesn't start with a number makes stoll throw.
int64_t lastNumber(const std::string& text) {
    std::istringstream in(text);
    std::string word, last;
    while (in >> word) last = word;
    return last.empty() ? -1 : std::stoll(last);
}

class FreeSpace : public ::testing::Test {
protected:
    void SetUp() override { ruv::backend::Ruv::app = app.get(); }
    // The global is a raw pointer and the fixture owns the application, so it is cleared before
    // the members are destroyed.
    void TearDown() override { ruv::backend::Ruv::app = nullptr; }
    Ref<test::RecordingApplication> app = make<test::RecordingApplication>();
    test::TempFolder folder;
    Ref<LinuxFileSystemManager> manager = make<LinuxFileSystemManager>();
};

TEST_F(FreeSpace, AgreesWithDfAndPython) {
    // Other processes write meanwhile: allow a margin.
    constexpr int64_t margin = 256LL * 1024 * 1024;
    std::optional<int64_t> ours = manager->getSpaceAvailable(String::fromUtf8(folder.path()));
    ASSERT_TRUE(ours);
    int64_t df = lastNumber(run("df --output=avail -B1 '" + folder.path() + "'"));
    // f_bavail counts the blocks open to unprivileged users, the same figure as df's avail column.
    // Multiplying by f_frsize turns it into bytes, matching -B1.
    int64_t py = lastNumber(run("python3 -c \"import os; s=os.statvfs('" + folder.path() +
                                "'); print(s.f_bavail*s.f_frsize)\""));
    ASSERT_GT(df, 0);
    ASSERT_GT(py, 0);
    EXPECT_NEAR(static_cast<double>(*ours), static_cast<double>(df), margin);
    EXPECT_NEAR(static_cast<double>(*ours), static_cast<double>(py), margin);
}

TEST_F(FreeSpace, ProbeFileRule) {
    namespace fs = std::filesystem;
    std::string absent = folder.path() + "/absent.bin";
    // A path that doesn't exist yet still gets an answer as long as its folder exists.
    std::optional<int64_t> probe = manager->getSpaceAvailable(String::fromUtf8(absent));
    EXPECT_TRUE(probe);
    EXPECT_FALSE(fs::exists(absent)) << "the probe file is removed again";
    // What existed stays, with its content.
    std::string file = folder.path() + "/kept.txt";
    std::ofstream(file) << "keep";
    EXPECT_TRUE(manager->getSpaceAvailable(String::fromUtf8(file)));
    std::ifstream in(file);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "keep");
    EXPECT_TRUE(manager->getSpaceAvailable(String::fromUtf8(folder.path())));
    EXPECT_TRUE(fs::is_directory(folder.path()));
    // Nothing can be made or asked under a missing folder: none and the error line.
    std::string missing = folder.path() + "/no/such/file";
    EXPECT_FALSE(manager->getSpaceAvailable(String::fromUtf8(missing)));
    EXPECT_TRUE(app->hasLine("[error] FileSystemManager: Can't get free space for path: " + missing + "!"));
    // The failed query must not have created the parent folders on its way.
    EXPECT_FALSE(fs::exists(folder.path() + "/no"));
}

TEST(LegacyManager, NothingToCheck) {
    auto legacy = make<LinuxLegacyManager>();
    EXPECT_FALSE(legacy->needLegacyCheck());
    EXPECT_TRUE(legacy->isSupportedDevice());
    legacy->checkLegacy();
    PlatformServices::setLegacyManager(legacy);
    EXPECT_EQ(PlatformServices::getLegacyManager(), legacy);
    // The manager is held in static state, so it is reset here to keep it from reaching later
    // tests.
    PlatformServices::setLegacyManager(nullptr);
}

// Crash paths run in forked child processes (no other thread runs in this program).
class CrashPaths : public ::testing::Test {
protected:
    // The fast style forks the running test, so the child shares this fixture's folder and the
    // parent can read the files it leaves there.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
    test::TempFolder folder;
};

// The second hook throws, yet the third must still print and the status must stay 3. The first
// hook leaves its proof in a file, because the child's memory is gone once it ends.
TEST_F(CrashPaths, ExitRunsHooksAndEndsWithStatus) {
    std::string marker = folder.path() + "/hook";
    EXPECT_EXIT(
        {
            ProcessExit::addHook([marker] { std::ofstream(marker) << "drained"; });
            ProcessExit::addHook([] { throw ruv::StateError(String(u"hook failure")); });
            ProcessExit::addHook([] { std::fputs("after the failing hook\n", stderr); });
            ProcessExit::exit(3);
        },
        ::testing::ExitedWithCode(3), "after the failing hook");
    std::ifstream in(marker);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "drained");
}

TEST_F(CrashPaths, HangingHookIsCutOff) {
    EXPECT_EXIT(
        {
            ProcessExit::addHook([] {
                std::mutex m;
                std::condition_variable cv;
                std::unique_lock lock(m);
                // The predicate is always false, so a spurious wakeup can't end the wait early.
                // The hook would block for an hour, and only the 200 ms limit given to runHooks
                // lets the child go on.
                cv.wait_for(lock, std::chrono::hours(1), [] { return false; });
            });
            ProcessExit::runHooks(std::chrono::milliseconds(200));
            std::fputs("went on\n", stderr);
            ProcessExit::exit(4);
        },
        ::testing::ExitedWithCode(4), "went on");
}

TEST_F(CrashPaths, UncaughtFailureIsLoggedReportedAndEndsNonZero) {
    std::string reported = folder.path() + "/report";
    EXPECT_EXIT(
        {
            auto app = make<test::RecordingApplication>();
            ruv::backend::Ruv::app = app.get();
            VelmoriaBeacon::start(String(u"https://key@reports.invalid/1"));
            VelmoriaBeacon::setCustomExceptionSender(
                [reported](VelmoriaBeacon::ExceptionType, const String& message, const std::vector<VelmoriaBeacon::Frame>& f) {
                    // Two lines go into the file, the message and then whether any frames came
                    // with it. The parent reads them back in that order.
                    std::ofstream(reported) << message.toUtf8() << "\n" << (f.empty() ? "no frames" : "frames");
                });
            ProcessExit::addHook([app] {
                // EXPECT_EXIT matches its pattern against stderr, so the recorded log lines are
                // copied there. Capturing the Ref by value keeps the application alive until the
                // hook runs.
                for (auto& l : app->lines()) std::fprintf(stderr, "%s\n", l.c_str());
            });
            ProcessExit::installTerminateHandler();
            std::thread([] { throw ruv::StateError(String(u"database cannot migrate")); }).join();
        },
        ::testing::ExitedWithCode(1), "Uncaught failure: .*StateError: database cannot migrate");
    std::ifstream in(reported);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_NE(first.find("database cannot migrate"), std::string::npos);
    EXPECT_EQ(second, "frames");
}

// The handler is expected to end the child with 128 plus the signal number, so SIGABRT, 6 on
// Linux, gives 134. A failed installation leaves with 99 instead and can't be mistaken for the
// crash.
TEST_F(CrashPaths, FatalSignalWritesFramesToThePreparedFile) {
    std::string crash = folder.path() + "/crash.txt";
    EXPECT_EXIT(
        {
            if (!ProcessExit::installSignalHandlers(crash)) std::_Exit(99);
            std::abort();
        },
        ::testing::ExitedWithCode(128 + SIGABRT), "");
    std::ifstream in(crash);
    std::string first, frame;
    std::getline(in, first);
    EXPECT_EQ(first, "Fatal signal " + std::to_string(SIGABRT));
    int frames = 0;
    while (std::getline(in, frame)) frames += frame.empty() ? 0 : 1;
    // Only non-empty lines after the heading are counted, so at least three frames are needed.
    EXPECT_GT(frames, 2);
    // This call runs in the test process itself: a path in a missing folder is refused at
    // installation, before any signal arrives.
    EXPECT_FALSE(ProcessExit::installSignalHandlers(folder.path() + "/no/such/dir/crash.txt"));
}

}  // namespace
}  // namespace velmoria::shell::test_platform_managers
