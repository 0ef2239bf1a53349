// The product's error reporting end to end against a loopback store end point: the
// facade sends through the client, reports wait on disk until delivered (offline,
// then online; killed mid-store), crashes in a child process reach the end point
// before the exit or at the next start, and no secret or child's data leaves.

#include "app/reporting/ProductReportOptions.h"
#include "app/reporting/VelmoriaBeaconIntegration.h"
#include "app/reporting/event/PersistedEvent.h"
#include "app/reporting/util/ExitHooks.h"
#include "app/reporting/util/ReportLog.h"
#include "app/shell/VelmoriaBeacon.h"
#include "app/shell/VelmoriaSettings.h"
#include "app/shell/platform/ProcessExit.h"
#include "engine/utils/lang/Thread.h"
#include "platform/net/Http.h"
#include "tests/support/StoreEndpoint.h"

#include "tests/reporting/ReportTestTools.h"

#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <fstream>
#include <mutex>
#include <optional>
#include <string_view>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace test_integration {

using namespace velmoria::reporting;
using namespace report_test_tools;
using velmoria::shell::VelmoriaBeacon;
using ruv::test::StoreEndpoint;

namespace {

// The tests put these two values in at one end, the DSN and the user info, and then search
// requests, log lines and stored reports for them. They must be unusual enough not to occur there
// by chance.
const char* SECRET = "s3cr3t-key-0042";
const char* CHILD_NAME = "Ani\xC4\x8Dka";

// A connect time-out above the default: twenty TLS handshakes at once on a loaded
// test machine may take longer than a second.
std::string dsnFor(int port) {
    // The scheme is https, so a client reaches the end point only after its CA file was set, by
    // SetUp in the test process and by CrashChild.Run in a child.
    return "https://pub:" + std::string(SECRET) + "@127.0.0.1:" + std::to_string(port) + "/42?timeout=5000";
}

// Counts everything but the crash record, so temporary and foreign files are included. A folder
// that does not exist gives an empty list too: an empty result means delivered only if reports
// were stored before.
std::vector<std::string> reportFiles(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != ".." && n != ReportsManager::CRASH_RECORD) out.push_back(n);
        }
        ::closedir(d);
    }
    return out;
}

// Asks every 20 ms, so the default of 8000 makes 400 tries, and once more after the last sleep.
// The time done() itself takes is not counted, so the real wait can be longer.
bool eventually(const std::function<bool()>& done, int millis = 8000) {
    for (int i = 0; i < millis / 20; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

IntegrationOptions options(const std::string& folder) {
    IntegrationOptions o;
    o.reportsFolder = folder;
    o.platform = [] { return Opt("iOS"); };
    o.buildType = [] { return Opt("DEVEL"); };
    o.connectionType = [] { return Opt("Wifi"); };
    o.language = [] { return Opt("cs_CZ"); };
    // Holds more than may leave: of these four fields only the avatar may reach the end point,
    // which the report tests check.
    o.userInfo = [] {
        return std::optional<IntegrationOptions::UserFields>(
            IntegrationOptions::UserFields{{"name", CHILD_NAME}, {"age", "7"}, {"gender", "FEMALE"}, {"avatar", "3"}});
    };
    o.userUuid = [] { return Opt("d3adbeef-1234-4abc-8def-0123456789ab"); };
    // Handlers and exits belong to the whole process, which here is the test runner, so both are
    // disabled. Tests that care about the exit put in their own function, and the crash child
    // turns the handlers on.
    o.installProcessHandlers = false;
    o.exitProcess = [](int) {};
    return o;
}

// Child processes are this program again, running CrashChild.Run with the scenario in
// their environment. The child of a threaded process may only exec: another thread may
// have held the allocator's lock at the fork, so its argument and environment are made
// before it.
pid_t spawnChild(const std::string& scenario, const std::string& folder, int port) {
    // Inherited VELMORIA_CRASH_ entries are left out. getenv finds one entry per name, so an old
    // one standing earlier could hide the value added below.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("VELMORIA_CRASH_", 0) != 0) env.emplace_back(*e);
    env.push_back("VELMORIA_CRASH_SCENARIO=" + scenario);
    env.push_back("VELMORIA_CRASH_FOLDER=" + folder);
    env.push_back("VELMORIA_CRASH_PORT=" + std::to_string(port));
    env.push_back("VELMORIA_CRASH_CA=" + StoreEndpoint::caFile());
    // Holds pointers into the strings of env, so env must not change from here on. execve needs
    // the closing null pointer to find the end of the list.
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = "reporting_tests", arg1 = "--test_file=test_integration.cpp", arg2 = "--gtest_filter=CrashChild.Run";
    char* argv[] = {arg0.data(), arg1.data(), arg2.data(), nullptr};
    pid_t pid = fork();
    if (pid == 0) {
        ::execve("/proc/self/exe", argv, envp.data());
        // Reached only if execve failed. _Exit skips the exit handlers and buffers copied from the
        // parent, and 127 is a failure status that waitChild's callers can tell from success.
        std::_Exit(127);
    }
    return pid;
}

// The child's wait status, within a minute; a child still running then is killed and
// the test fails.
std::optional<int> waitChild(pid_t pid) {
    int status = 0;
    // 3000 rounds of 20 ms make the minute. WNOHANG returns 0 while the child runs, its pid once
    // it has ended, and a negative value if there is no such child to wait for.
    for (int i = 0; i < 3000; ++i) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return status;
        if (done < 0) {
            ADD_FAILURE() << "no child " << pid;
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    // By now the child was killed and then collected by a blocking waitpid, so neither a running
    // process nor a zombie is left for the tests that follow.
    ADD_FAILURE() << "the child still ran after a minute";
    return std::nullopt;
}

class IntegrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The CA file, the log sink, the facade and the exit hooks are shared by the whole
        // process, so each test sets or resets them here and does not rely on how the last one
        // ended.
        platform::net::HttpConnection::setCaFile(StoreEndpoint::caFile());
        char tmpl[] = "/tmp/velmoria-reports-XXXXXX";
        home = mkdtemp(tmpl);
        // Only home is created here; the reports folder is just a name inside it. Removing home in
        // TearDown therefore takes the reports along.
        folder = home + "/reports";
        // The sink captures this fixture and may be called from the client's threads, hence the
        // lock. TearDown must remove it before the fixture's members are gone.
        ReportLog::setSink([this](ReportLog::Level, const std::string& tag, const std::string& line) {
            std::lock_guard g(logLock);
            logLines.push_back(tag + ": " + line);
        });
        VelmoriaBeacon::stop();
        ExitHooks::resetForTest();
    }
    void TearDown() override {
        // The clients are closed first, since a client still at work could write into the folder
        // while it is removed or log through the sink. An integration may have no client, so that
        // is checked.
        for (auto& i : started)
            if (i->client()) i->client()->closeConnection();
        VelmoriaBeacon::stop();
        VelmoriaBeacon::setBackend(nullptr);
        ReportLog::setSink(nullptr);
        platform::net::HttpConnection::setCaFile("");
        std::system(("rm -rf " + home).c_str());
    }
    std::shared_ptr<VelmoriaBeaconIntegration> launch(const std::string& dsn, IntegrationOptions o) {
        // Stops the previous run first, so one test can call this several times to play several
        // starts of the product over the same folder.
        VelmoriaBeacon::stop();
        auto integration = install(std::move(o));
        VelmoriaBeacon::start(ruv::String::fromUtf8(dsn));
        started.push_back(integration);
        return integration;
    }
    std::string home, folder;
    std::mutex logLock;
    std::vector<std::string> logLines;
    // Keeps every launched integration alive until TearDown, even when the test drops its own
    // pointer, so that its client can still be closed there.
    std::vector<std::shared_ptr<VelmoriaBeaconIntegration>> started;
};

}  // namespace

TEST_F(IntegrationTest, ExceptionReportCarriesTheProductFactsAndEndsTheProcess) {
    StoreEndpoint endpoint;
    IntegrationOptions o = options(folder);
    std::atomic<int> exitStatus{-1};
    // Records the status instead of ending the process. The value starts at -1, so a call that
    // never came differs from any status expected here.
    o.exitProcess = [&](int status) { exitStatus = status; };
    launch(dsnFor(endpoint.port()), o);
    for (int i = 1; i <= 11; ++i)
        VelmoriaBeacon::log(VelmoriaBeacon::Level::ERROR, ruv::String(u"Tag"), ruv::String::fromUtf8("line " + std::to_string(i)));
    VelmoriaBeacon::onScreenInfo(ruv::String(u"Random Seed"), ruv::String(u"1234"));
    VelmoriaBeacon::onScreenInfo(ruv::String(u"Other"), ruv::String(u"x"));
    std::exception_ptr failure;
    // The error is really thrown and caught, because the facade takes a std::exception_ptr.
    try {
        throw ruv::StateError(ruv::String(u"bus handler broke"));
    } catch (...) {
        failure = std::current_exception();
    }
    VelmoriaBeacon::sendCustomException(VelmoriaBeacon::ExceptionType::ApplicationBusException, ruv::String(u"bus handler broke"),
                                        failure);
    EXPECT_EQ(exitStatus.load(), 1) << "an exception report ends the application with a failure";
    ASSERT_TRUE(endpoint.waitFor(1, std::chrono::seconds(8)));
    std::string json = gunzip(endpoint.requests()[0].body);
    Value body = JsonReader::parse(json);
    // The parsed map is a list of pairs with optional keys, hence the linear search. A missing
    // name gives a null Value, so the comparison that follows fails instead of reading something
    // absent.
    auto field = [&](const char* name) -> Value {
        for (const auto& [k, v] : *body.asMap())
            if (k == std::string(name)) return v;
        return Value();
    };
    std::string message = field("message").asText();
    // rfind with start position 0 can match only at the very beginning, so this tests a prefix
    // without scanning the rest.
    EXPECT_EQ(message.rfind("bus handler broke\n\nLOG HISTORY BELLOW\n", 0), 0u) << message;
    EXPECT_NE(message.find("ERROR Tag: line 11\n"), std::string::npos);
    EXPECT_EQ(message.find("line 1\n"), std::string::npos) << "the oldest of 11 lines is gone";
    EXPECT_LT(message.find("line 11"), message.find("line 10")) << "newest first";
    EXPECT_EQ(field("release").asText(), "3.9.24-1");
    EXPECT_EQ(field("server_name").asText(), "velmoria-client");
    EXPECT_EQ(field("level").asText(), "error");
    std::map<std::string, std::string> tags;
    for (const auto& [k, v] : *field("tags").asMap()) tags[*k] = v.asText();
    EXPECT_EQ(tags["exception_type"], "ApplicationBusException");
    EXPECT_EQ(tags["platform"], "iOS");
    EXPECT_EQ(tags["language"], "cs_CZ");
    std::map<std::string, Value> extra;
    for (const auto& [k, v] : *field("extra").asMap()) extra[*k] = v;
    // Only the part of the user's id before the first dash is sent, d3adbeef out of the full value
    // in options().
    EXPECT_EQ(extra["user_uuid"].asText(), "d3adbeef");
    // Name, age and gender are gone and the avatar remains.
    EXPECT_EQ(extra["user_info"].asText(), "User{avatar=3}");
    // Both screen facts were given in the same way, but only "Random Seed" is passed on; "Other"
    // must be missing.
    EXPECT_EQ(extra["Random Seed"].asText(), "1234");
    EXPECT_FALSE(extra.count("Other"));
    ASSERT_EQ(extra["log_history"].kind(), Value::Kind::List);
    EXPECT_EQ(extra["log_history"].asList()->size(), 10u);
    EXPECT_TRUE(eventually([&] { return reportFiles(folder).empty(); })) << "delivered, so no longer kept";
}

// The crash handler and the bus's error handler report during a shutdown, after the
// settings are gone: the product's providers then answer "UNDEFINED", never crash.
TEST_F(IntegrationTest, AReportBuiltAfterTheSettingsAreGoneSaysUndefined) {
    using velmoria::shell::VelmoriaSettings;
    // Clears settings that an earlier test may have left, so that init starts from nothing.
    VelmoriaSettings::dispose();
    VelmoriaSettings::init(velmoria::shell::BuildType::DEVEL, ruv::data::Locale(u"cs", u"CZ"), false, false,
                           ruv::String(), false);
    // The order is the point of the test: the options are made while the settings exist, the
    // settings are disposed of next, and the providers inside the options are asked only when the
    // report is built.
    IntegrationOptions o = productReportOptions(home + "/");
    o.reportsFolder = folder;
    o.installProcessHandlers = false;
    o.exitProcess = [](int) {};
    VelmoriaSettings::dispose();
    StoreEndpoint endpoint;
    launch(dsnFor(endpoint.port()), o);
    VelmoriaBeacon::sendCustomMessage(ruv::String(u"Shutdown"), ruv::String(u"after the settings"));
    ASSERT_TRUE(endpoint.waitFor(1, std::chrono::seconds(8)));
    Value body = JsonReader::parse(gunzip(endpoint.requests()[0].body));
    std::map<std::string, std::string> tags, extra;
    for (const auto& [k, v] : *body.asMap()) {
        // Picks out the two objects of interest and skips null keys. Below, only text values are
        // collected, so an extra of another kind, such as a list, is passed over.
        if (!k || (*k != "tags" && *k != "extra")) continue;
        for (const auto& [name, value] : *v.asMap())
            if (name && value.kind() == Value::Kind::Text) (*k == "tags" ? tags : extra)[*name] = value.asText();
    }
    EXPECT_EQ(tags["language"], "UNDEFINED");
    EXPECT_EQ(tags["platform"], "iOS") << "a fact that needs no settings stays";
    // The build type was given to init, yet it is still known after the dispose, unlike the
    // language.
    EXPECT_EQ(tags["build_type"], "DEVEL");
    EXPECT_EQ(extra["user_info"], "UNDEFINED");
    EXPECT_EQ(extra["user_uuid"], "UNDEFINED");
}

TEST_F(IntegrationTest, BadDsnRunsWithoutReporting) {
    // A DSN with empty keys, a text that is no address at all, and one with a broken percent
    // escape. The last carries the secret, so a log line that quoted the refused DSN would fail
    // the check at the end.
    const char* bad[] = {"https://:@127.0.0.1/", "not a dsn", "https://pub:s3cr3t-key-0042@h/1?%zz"};
    for (const char* dsn : bad) {
        VelmoriaBeacon::stop();
        install(options(folder));
        EXPECT_NO_THROW(VelmoriaBeacon::start(ruv::String::fromUtf8(dsn))) << dsn;
        // A refused DSN turns off reporting, not the facade: it counts as started, has no DSN, and
        // sending through it must do nothing worse than return.
        EXPECT_TRUE(VelmoriaBeacon::isStarted());
        EXPECT_FALSE(VelmoriaBeacon::hasDsn());
        EXPECT_NO_THROW(VelmoriaBeacon::sendCustomMessage(ruv::String(u"UserDAO"), ruv::String(u"x")));
    }
    std::lock_guard g(logLock);
    for (const auto& l : logLines) EXPECT_EQ(l.find(SECRET), std::string::npos) << l;
}

TEST_F(IntegrationTest, OfflineThenOnlineEachReportDeliveredOnce) {
    {
        // Nothing listens on this port, so no report can be delivered and each has to wait on
        // disk. The same folder is used for the second start below.
        auto offline = launch(dsnFor(closedPort()), options(folder));
        // Twenty is also the most reports the folder keeps, so none may be pushed out and the
        // count after closing must be exact.
        for (int i = 0; i < 20; ++i)
            VelmoriaBeacon::sendCustomMessage(ruv::String(u"Test"), ruv::String::fromUtf8("report " + std::to_string(i)),
                                              VelmoriaBeacon::Level::WARNING);
        offline->client()->closeConnection();
    }
    // A store the closing client gave up waiting for may still be renaming its file on a busy machine.
    ASSERT_TRUE(eventually([&] { return reportFiles(folder).size() == 20u; }, 30000))
        << reportFiles(folder).size() << ": refused, locked down or still queued, every report waits on disk once";
    // A torn file and a foreign one are read once and deleted.
    std::ofstream(folder + "/.torn.VelmoriaReport") << "{\"beaconEvent\":1,\"id\":";
    std::ofstream(folder + "/foreign.txt") << "hello";

    StoreEndpoint endpoint;
    launch(dsnFor(endpoint.port()), options(folder));
    VelmoriaBeacon::sendSavedReports();
    ASSERT_TRUE(endpoint.waitFor(20, std::chrono::seconds(60)));
    ASSERT_TRUE(eventually([&] { return reportFiles(folder).empty(); }, 30000)) << reportFiles(folder).size();
    // Leaves time for a wrong second delivery to arrive. Without the pause the loop could finish
    // before a duplicate came in.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::set<std::string> ids;
    for (const auto& r : endpoint.requests()) {
        std::string json = gunzip(r.body);
        size_t at = json.find("\"event_id\":\"");
        ASSERT_NE(at, std::string::npos);
        // 12 is the length of the searched text, from the opening quote of event_id to the opening
        // quote of its value, and the id has 32 hexadecimal digits. insert reports false for an id
        // already in the set, which is how a repeat shows.
        EXPECT_TRUE(ids.insert(json.substr(at + 12, 32)).second) << "delivered twice";
    }
    EXPECT_EQ(ids.size(), 20u);
}

TEST_F(IntegrationTest, KilledMidStoreLeavesNothingReadForever) {
    // The port is 0 because this scenario only writes files and never connects.
    pid_t child = spawnChild("store-loop", folder, 0);
    ASSERT_GT(child, 0);
    // Killed while it writes: once its first files are there.
    eventually([&] { return reportFiles(folder).size() >= 3; }, 20000);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The kill must have left something behind, or the starts below would have nothing to prove.
    ASSERT_FALSE(reportFiles(folder).empty());
    // The limit may be passed by one, since the child can die between writing its temporary file
    // and putting it in place.
    EXPECT_LE(reportFiles(folder).size(), ReportsManager::MAX_FILES + 1) << "at most 20 kept, plus a torn temporary file";
    // Make any temporary file look old, as it would at the next start.
    for (const auto& n : reportFiles(folder))
        if (n.find(".tmp") != std::string::npos) {
            std::string p = folder + "/" + n;
            std::string cmd = "touch -d '2 hours ago' '" + p + "'";
            std::system(cmd.c_str());
        }
    StoreEndpoint endpoint;
    // A transient failure locks the connection and leaves the rest on disk for the
    // next start: a few starts at most.
    bool emptied = false;
    // Each round is a new start over the same folder and ends early once the folder is empty.
    // Three rounds of up to eight seconds bound the wait.
    for (int start = 0; start < 3 && !emptied; ++start) {
        launch(dsnFor(endpoint.port()), options(folder));
        VelmoriaBeacon::sendSavedReports();
        emptied = eventually([&] { return reportFiles(folder).empty(); });
    }
    EXPECT_TRUE(emptied) << reportFiles(folder).size() << " left, " << endpoint.requests().size() << " requests";
    // On failure each log line is added as a failure of its own, so the output tells why the
    // reports stayed.
    if (!emptied) {
        std::lock_guard g(logLock);
        for (const auto& l : logLines) ADD_FAILURE() << l;
    }
}

TEST_F(IntegrationTest, CrashesInAChildReachTheEndPoint) {
    // The text must appear in the delivered report. atNextStart marks the fatal signal, whose
    // report is expected only from a second process; the other two get a chance to arrive before
    // their process ends.
    struct Case {
        const char* scenario;
        const char* text;
        bool atNextStart;
    } cases[] = {
        {"thread", "thread broke", false},
        {"terminate", "terminated", false},
        {"segv", "Fatal signal 11", true},
    };
    for (const Case& c : cases) {
        const char* what = c.scenario;
        StoreEndpoint endpoint;
        const std::optional<int> status = waitChild(spawnChild(c.scenario, folder, endpoint.port()));
        ASSERT_TRUE(status) << what;
        // A child that crashed must not look successful, so either a signal or a status other than
        // 0 is accepted. Status 0 would mean the scenario ran through without crashing.
        EXPECT_TRUE((WIFEXITED(*status) && WEXITSTATUS(*status) != 0) || WIFSIGNALED(*status)) << what;
        // Sent before the exit, or (a fatal signal; a send slower than the exit's window)
        // kept on disk and sent by the next start.
        if (c.atNextStart || !endpoint.waitFor(1, std::chrono::seconds(2))) {
            // The second child gets the same folder and the same end point, so it finds what the
            // first left on disk. It must end with 0, as it only sends and exits.
            const std::optional<int> next = waitChild(spawnChild("next-start", folder, endpoint.port()));
            ASSERT_TRUE(next) << what;
            EXPECT_TRUE(WIFEXITED(*next) && WEXITSTATUS(*next) == 0) << what;
        }
        ASSERT_TRUE(endpoint.waitFor(1, std::chrono::seconds(5))) << what;
        // One matching request is enough. The search covers all of them because other requests may
        // have arrived as well.
        bool found = false;
        for (const auto& r : endpoint.requests()) found = found || gunzip(r.body).find(c.text) != std::string::npos;
        EXPECT_TRUE(found) << what;
    }
}

TEST_F(IntegrationTest, NothingSecretOrPersonalLeaves) {
    StoreEndpoint endpoint;
    // The exception sent below asks for the process to end. Counting the call lets the test go on
    // to look at what was sent.
    std::atomic<int> exits{0};
    IntegrationOptions o = options(folder);
    o.exitProcess = [&](int) { ++exits; };
    launch(dsnFor(endpoint.port()), o);
    VelmoriaBeacon::log(VelmoriaBeacon::Level::ERROR, ruv::String(u"Tag"), ruv::String(u"something failed"));
    VelmoriaBeacon::sendCustomMessage(ruv::String(u"UserDAO"), ruv::String(u"Couldn't create new user!"),
                                      VelmoriaBeacon::Level::WARNING);
    VelmoriaBeacon::sendCustomException(VelmoriaBeacon::ExceptionType::IOSException, ruv::String(u"NSException: x"),
                                        std::vector<VelmoriaBeacon::Frame>{{ruv::String(u"0 libfoo 0x1"), {}, {}, 0}});
    ASSERT_TRUE(endpoint.waitFor(2, std::chrono::seconds(8)));
    for (const auto& r : endpoint.requests()) {
        std::string json = gunzip(r.body);
        // The key is searched with its quotes, because a bare age also occurs inside "message".
        // The id is searched with its second group, since its first group alone may leave.
        for (const char* secret : {SECRET, CHILD_NAME, "\"age\"", "FEMALE", "d3adbeef-1234"})
            EXPECT_EQ(json.find(secret), std::string::npos) << secret << " in " << json;
        // The authentication header is the one exception: the secret may stand there and in no
        // other header or in the body.
        for (const auto& [name, value] : r.headers)
            if (name != "x-beacon-auth") {
                EXPECT_EQ(value.find(SECRET), std::string::npos) << name;
            }
    }
    // Reports still waiting on disk are held to the same rule for the name; once all are delivered
    // there may be none to read.
    for (const auto& f : reportFiles(folder)) {
        std::ifstream in(folder + "/" + f);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find(CHILD_NAME), std::string::npos);
    }
    // The client's threads may still be logging, so the lines are read under the sink's lock.
    std::lock_guard g(logLock);
    for (const auto& l : logLines) {
        EXPECT_EQ(l.find(SECRET), std::string::npos) << l;
        EXPECT_EQ(l.find(CHILD_NAME), std::string::npos) << l;
    }
}

// The child side of the crash tests; does nothing when run on its own.
TEST(CrashChild, Run) {
    // The variable is set by spawnChild alone, so an ordinary run of all tests skips this one.
    const char* scenario = std::getenv("VELMORIA_CRASH_SCENARIO");
    if (!scenario) GTEST_SKIP() << "runs only as a child of the crash tests";
    std::string folder = std::getenv("VELMORIA_CRASH_FOLDER");
    int port = std::atoi(std::getenv("VELMORIA_CRASH_PORT"));
    std::string which = scenario;
    if (which == "store-loop") {
        ReportsManager store(folder);
        // Never ends by itself; the parent kills it. Large messages make the writes longer, so the
        // kill is more likely to fall into one.
        for (;;) {
            EventBuilder b;
            b.withMessage(std::string(20000, 'x')).withServerName(std::string("h"));
            store.storeBeaconEvent(*b.build());
        }
    }
    // The fixture's SetUp does not run in this process, so the CA file comes through the
    // environment.
    platform::net::HttpConnection::setCaFile(std::getenv("VELMORIA_CRASH_CA"));
    IntegrationOptions o = options(folder);
    // Undoes the two settings of options() that protect the test runner: this process is meant to
    // crash, so it gets the real handlers and no replacement for the exit.
    o.installProcessHandlers = true;
    o.exitProcess = nullptr;
    install(o);
    VelmoriaBeacon::start(ruv::String::fromUtf8(dsnFor(port)));
    if (which == "thread") {
        // The error leaves the thread's function uncaught. The process should end during the join;
        // if it does not, control falls through to the end of the test.
        auto t = ruv::make<ruv::Thread>([] { throw ruv::StateError(ruv::String(u"thread broke")); }, ruv::String(u"worker"));
        t->start();
        t->join();
    } else if (which == "terminate") {
        // An exception that leaves a std::thread's function calls std::terminate, so the join does
        // not return normally.
        std::thread([] { throw std::runtime_error("terminated"); }).join();
    } else if (which == "segv") {
        ::raise(SIGSEGV);
    } else if (which == "next-start") {
        // A separate process with nothing in memory from the crash, so what it sends can come only
        // from the folder.
        VelmoriaBeacon::sendSavedReports();
        // A loaded test machine may need longer than the exit's window.
        eventually([&] { return reportFiles(folder).empty(); }, 10000);
        velmoria::shell::ProcessExit::exit(0);
    }
    // Reached only when a scenario did not end the process. The status 0 is then a failure for the
    // parent, which expects a crash to give a signal or another status.
    std::this_thread::sleep_for(std::chrono::seconds(10));
    std::_Exit(0);
}

}  // namespace test_integration
