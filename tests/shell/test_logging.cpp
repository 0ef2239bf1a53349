// Logging, the session log and the build types: what reaches the engine logger at
// each build type's level, tags, the error-report history, the file that copies
// standard output, and the build type read from the bundle settings.

#include "app/shell/BuildConstants.h"
#include "app/shell/BuildType.h"
#include "app/shell/Log.h"
#include "app/shell/SessionLog.h"
#include "app/shell/TeeStream.h"
#include "app/shell/VelmoriaBeacon.h"
#include "engine/backend_ios/core/Application.h"
#include "engine/backend_ios/core/FileHandle.h"
#include "engine/backend_ios/core/Files.h"
#include "engine/backend_ios/core/Preferences.h"
#include "engine/backend_ios/core/Ruv.h"
#include "engine/utils/lang/Numbers.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace velmoria::shell::test_logging {
namespace {

using ruv::make;
using ruv::Ref;
using ruv::String;
using namespace ruv::backend;
using Level = Log::VelmoriaLogLevel;

// Filters by level as the engine application does and records what its logger writes.
class RecordingApplication : public Application {
public:
    // The services are null or do nothing, since these tests use the application for its log calls
    // and its level.
    ApplicationListener* getApplicationListener() override { return nullptr; }
    Graphics* getGraphics() override { return nullptr; }
    Audio* getAudio() override { return nullptr; }
    Input* getInput() override { return nullptr; }
    Files* getFiles() override { return nullptr; }
    Net* getNet() override { return nullptr; }
    // The six log calls differ in the level they need, their prefix and whether they came with a
    // failure. The form with an exception pointer counts as a failure without looking at the
    // pointer.
    void debug(const String& t, const String& m) override { write(LOG_DEBUG, "[debug] ", t, m, false); }
    void debug(const String& t, const String& m, std::exception_ptr) override { write(LOG_DEBUG, "[debug] ", t, m, true); }
    void log(const String& t, const String& m) override { write(LOG_INFO, "[info] ", t, m, false); }
    void log(const String& t, const String& m, std::exception_ptr) override { write(LOG_INFO, "[info] ", t, m, true); }
    void error(const String& t, const String& m) override { write(LOG_ERROR, "[error] ", t, m, false); }
    void error(const String& t, const String& m, std::exception_ptr) override { write(LOG_ERROR, "[error] ", t, m, true); }
    void setLogLevel(int32_t level) override { level_ = level; }
    int32_t getLogLevel() override { return level_; }
    void setApplicationLogger(const Ref<ApplicationLogger>&) override {}
    ApplicationLogger* getApplicationLogger() override { return nullptr; }
    ApplicationType getType() override { return ApplicationType::iOS; }
    int32_t getVersion() override { return 16; }
    int64_t getManagedHeap() override { return 0; }
    int64_t getNativeHeap() override { return 0; }
    Ref<Preferences> getPreferences(const String&) override { return {}; }
    Ref<Clipboard> getClipboard() override { return {}; }
    void postRunnable(const Ref<Runnable>&) override {}
    void exit() override {}
    void addLifecycleListener(const Ref<LifecycleListener>&) override {}
    void removeLifecycleListener(const Ref<LifecycleListener>&) override {}

    std::vector<std::string> lines;
    // Clearing lines does not reset this, so it counts over the whole test.
    int failures = 0;

private:
    void write(int32_t needed, const char* prefix, const String& tag, const String& message, bool failure) {
        // A filtered line is neither recorded nor counted as a failure. At level 1 just the error
        // lines pass, at level 3 all three kinds do.
        if (level_ < needed) return;
        lines.push_back(prefix + tag.toUtf8() + ": " + message.toUtf8());
        if (failure) ++failures;
    }
    // Starts at the most talkative of the three levels, so lines are recorded even before a test
    // sets a level.
    int32_t level_ = LOG_DEBUG;
};

// Local and external storage as two folders under a temporary root.
class FolderHandle : public FileHandle {
public:
    FolderHandle(std::string root, const String& path, Files::FileType type) : root_(std::move(root)) {
        // These two fields belong to the base class, so they are assigned in the body and not in
        // the initializer list.
        storedPath = path;
        fileType = type;
    }
    String file() const override { return String::fromUtf8(root_ + "/" + storedPath.toUtf8()); }

protected:
    // Handles derived from this one keep its root, so they stay under the test's temporary folder.
    Ref<FileHandle> newHandle(const String& path, Files::FileType type) const override {
        return make<FolderHandle>(root_, path, type);
    }

private:
    std::string root_;
};

class FolderFiles : public Files {
public:
    explicit FolderFiles(std::string root) : root_(std::move(root)) {}
    Ref<FileHandle> getFileHandle(const String& path, FileType type) override {
        // External goes to one folder and every other type to the other, even Absolute: a path /a
        // becomes root/local//a, so nothing here reaches outside the temporary root.
        return make<FolderHandle>(root_ + (type == FileType::External ? "/external" : "/local"), path, type);
    }
    Ref<FileHandle> classpath(const String& p) override { return getFileHandle(p, FileType::Classpath); }
    Ref<FileHandle> internal(const String& p) override { return getFileHandle(p, FileType::Internal); }
    Ref<FileHandle> external(const String& p) override { return getFileHandle(p, FileType::External); }
    Ref<FileHandle> absolute(const String& p) override { return getFileHandle(p, FileType::Absolute); }
    Ref<FileHandle> local(const String& p) override { return getFileHandle(p, FileType::Local); }
    // Must name the same two folders as getFileHandle, or code that builds paths itself would look
    // elsewhere than code that uses handles.
    String getExternalStoragePath() override { return String::fromUtf8(root_ + "/external"); }
    bool isExternalStorageAvailable() override { return true; }
    String getLocalStoragePath() override { return String::fromUtf8(root_ + "/local"); }
    bool isLocalStorageAvailable() override { return true; }

private:
    std::string root_;
};

// A nested type, to show that the log tag is the innermost name without the enclosing one.
struct Outer {
    struct InnerWorker {};
};

class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A plain pointer to a fixture member; TearDown clears it before the fixture is destroyed.
        Ruv::app = &app;
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folders. Remains of an earlier run under the same name are removed before the
        // folder is made.
        root = std::filesystem::temp_directory_path() /
               ("velmoria_logging_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        files = make<FolderFiles>(root.string());
        // The global holds a plain pointer; the fixture's Ref keeps the object alive.
        Ruv::files = files.get();
        // The beacon's state is shared by the whole process, so a start in an earlier test must
        // not carry over into this one.
        VelmoriaBeacon::stop();
    }
    void TearDown() override {
        // Stopped first, so that standard output has its own buffer back before the folder with
        // the log file is removed.
        SessionLog::stop();
        VelmoriaBeacon::stop();
        Ruv::app = nullptr;
        Ruv::files = nullptr;
        std::filesystem::remove_all(root);
    }
    // Reads the bytes as they are, without newline conversion. A missing file gives an empty
    // string.
    static std::string slurp(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The order debug, info, error is the order the tests expect in lines.
    void logAllKinds() {
        Log::debug(u"Tag", u"d");
        Log::info(u"Tag", u"i");
        Log::err(u"Tag", u"e");
    }

    RecordingApplication app;
    std::filesystem::path root;
    Ref<FolderFiles> files;
};

TEST_F(LoggingTest, EachBuildTypeSetsItsLevelAndTheLevelFiltersLines) {
    struct Case {
        const BuildType* type;
        int32_t level;
        std::vector<std::string> written;
    };
    const std::vector<std::string> all{"[debug] Tag: d", "[info] Tag: i", "[error] Tag: e"};
    const Case cases[] = {
        {&BuildType::RELEASE, 1, {"[error] Tag: e"}},
        {&BuildType::DEBUG, 3, all},
        {&BuildType::DEVEL, 3, all},
        {&BuildType::ITEST, 3, all},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type->getKey().toUtf8());
        app.lines.clear();
        // The level goes through Log and not straight to the application, so the check after it
        // shows that Log passes the engine's number on.
        Log::setLoglevel(c.type->getLogLevel());
        EXPECT_EQ(app.getLogLevel(), c.level);
        logAllKinds();
        EXPECT_EQ(app.lines, c.written);
    }
    // The level rows carry the engine's numbers.
    EXPECT_EQ(Level::NONE.getLogLevelValue(), Application::LOG_NONE);
    EXPECT_EQ(Level::INFO.getLogLevelValue(), Application::LOG_INFO);
    app.lines.clear();
    // No build type uses the info level, so it is tried on its own: the debug line drops out and
    // the other two stay.
    Log::setLoglevel(Level::INFO);
    logAllKinds();
    EXPECT_EQ(app.lines, (std::vector<std::string>{"[info] Tag: i", "[error] Tag: e"}));
}

TEST_F(LoggingTest, ClassFormsWriteTheSimpleNameAndFailuresReachTheEngine) {
    Log::err(ruv::Class::of<Outer::InnerWorker>(), u"broken");
    // The failure goes to the engine beside the message: the recorded line holds just the text,
    // and failures rises to 1.
    Log::info(ruv::Class::of<Log>(), u"started", std::make_exception_ptr(ruv::StateError(u"x")));
    Log::debug(String(u"Explicit"), u"m");
    EXPECT_EQ(app.lines,
              (std::vector<std::string>{"[error] InnerWorker: broken", "[info] Log: started", "[debug] Explicit: m"}));
    EXPECT_EQ(app.failures, 1);
}

TEST_F(LoggingTest, LoggingWithoutAnApplicationStillFeedsTheHistory) {
    // With no engine application, the log calls and setLoglevel have to do without it and not
    // fail.
    Ruv::app = nullptr;
    VelmoriaBeacon::start(String());
    Log::debug(u"T", u"d");
    Log::err(u"T", u"e");
    Log::setLoglevel(Level::DEBUG);
    // Of the two lines just the error one is kept; debug lines do not enter the history.
    EXPECT_EQ(VelmoriaBeacon::getHistory().size(), 1u);
}

TEST_F(LoggingTest, ErrorLinesFeedTheHistoryWhateverTheLevel) {
    // The engine logger takes this line, but the history starts with the beacon, so it stays
    // empty.
    Log::err(u"Before", u"not started yet");
    EXPECT_TRUE(VelmoriaBeacon::getHistory().empty());

    // The text None stands for no DSN. The beacon still counts as started and keeps a history.
    VelmoriaBeacon::start(String(u"None"));
    EXPECT_TRUE(VelmoriaBeacon::isStarted());
    EXPECT_FALSE(VelmoriaBeacon::hasDsn());
    // At this level the engine writes nothing, which separates the two paths: lines stays empty
    // while both errors below reach the history.
    Log::setLoglevel(Level::NONE);
    app.lines.clear();
    Log::debug(u"Tag", u"d");
    Log::info(u"Tag", u"i");
    Log::err(ruv::Class::of<Outer::InnerWorker>(), u"first");
    Log::err(u"Net", u"failed", std::make_exception_ptr(ruv::IOException(u"timed out")));
    EXPECT_TRUE(app.lines.empty());

    std::vector<String> history = VelmoriaBeacon::getHistory();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_TRUE(std::regex_match(history[0].toUtf8(), std::regex(R"(\d\d:\d\d:\d\d ERROR InnerWorker: first)")))
        << history[0].toUtf8();
    // The failure's own message follows on a second line of the same entry. The match covers the
    // entire entry, so extra text before the time or after the message would fail.
    EXPECT_TRUE(std::regex_match(history[1].toUtf8(), std::regex(R"(\d\d:\d\d:\d\d ERROR Net: failed\ntimed out)")))
        << history[1].toUtf8();

    // The eleventh line drops the oldest.
    for (int i = 0; i < 9; ++i) Log::err(u"Loop", u"line " + ruv::num::toString(i));
    history = VelmoriaBeacon::getHistory();
    // Two entries plus nine make eleven, and ten are kept: the InnerWorker entry is gone, Net
    // moves to index 0 and the last one, with i at 8, is at index 9.
    ASSERT_EQ(history.size(), 10u);
    EXPECT_TRUE(history[0].toUtf8().ends_with("Net: failed\ntimed out"));
    EXPECT_TRUE(history[9].toUtf8().ends_with("Loop: line 8"));
}

TEST_F(LoggingTest, BeaconKeepsARealDsnAndTreatsNoneAsNone) {
    VelmoriaBeacon::start(String(u"https://key@reports.example/1"));
    EXPECT_TRUE(VelmoriaBeacon::hasDsn());
    // A second start replaces the settings of the first, so the earlier DSN does not linger.
    VelmoriaBeacon::start(String());
    EXPECT_FALSE(VelmoriaBeacon::hasDsn());
}

TEST_F(LoggingTest, SessionLogCopiesStandardOutputIntoANewFile) {
    auto file = root / "local" / ".velmoria_devel" / "session.log";
    std::filesystem::create_directories(file.parent_path());
    // Old content that must be gone afterwards, which shows that the log starts anew and does not
    // append.
    std::ofstream(file) << "from the last run\n";

    // Kept to check that stop() puts back the very same buffer.
    std::streambuf* console = std::cout.rdbuf();
    ASSERT_TRUE(SessionLog::initialize(BuildType::DEVEL));
    EXPECT_TRUE(SessionLog::isActive());
    std::cout << "hello " << 42 << std::endl;
    // Log lines go to the engine's logger and not through std::cout, so this text must not turn up
    // in the file.
    Log::err(u"Tag", u"system log only");
    std::cout << "ünïcode\n" << std::flush;
    SessionLog::stop();
    EXPECT_EQ(std::cout.rdbuf(), console);
    std::cout << "after stop" << std::flush;
    // The exact comparison also proves what is absent: the last run's text, the error line and the
    // output after stop(). The accented letters pass through byte for byte.
    EXPECT_EQ(slurp(file), "hello 42\nünïcode\n");
    // It can hold a child's shortened identifier: readable by its owner alone.
    namespace fs = std::filesystem;
    // Masked to the permission bits and compared as a whole, so any right for the group or for
    // others fails the test.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(LoggingTest, SessionLogLivesInTheBuildTypesRootAndOnlyWhereTheFlagIsSet) {
    struct Case {
        const BuildType* type;
        bool written;
        const char* path;
    };
    // The path is given even for the types that write no log, so that the test can check that no
    // file appears there.
    const Case cases[] = {
        {&BuildType::RELEASE, false, "local/.velmoria/session.log"},
        {&BuildType::DEBUG, true, "external/.velmoria_debug/session.log"},
        {&BuildType::DEVEL, true, "local/.velmoria_devel/session.log"},
        {&BuildType::ITEST, false, "external/.velmoria_iTest/session.log"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The return value says whether a log was opened; it is false for a type without the flag,
        // and the output below then goes to the console alone.
        EXPECT_EQ(SessionLog::initialize(*c.type), c.written);
        std::cout << "x" << std::flush;
        SessionLog::stop();
        EXPECT_EQ(std::filesystem::exists(root / c.path), c.written);
    }
}

TEST_F(LoggingTest, AFolderThatCannotBeMadeLeavesStandardOutputAlone) {
    // A plain file where the root folder should be.
    std::filesystem::create_directories(root / "local");
    // A file with the folder's name makes creating the folder fail, whatever rights the user
    // running the test has.
    std::ofstream(root / "local" / ".velmoria_devel") << "in the way";
    std::streambuf* console = std::cout.rdbuf();
    // The notice is an info line, so the level has to let it through to be seen in lines.
    Log::setLoglevel(Level::DEBUG);
    EXPECT_FALSE(SessionLog::initialize(BuildType::DEVEL));
    EXPECT_FALSE(SessionLog::isActive());
    EXPECT_EQ(std::cout.rdbuf(), console);
    EXPECT_EQ(app.lines, (std::vector<std::string>{"[info] Velmoria: Cannot create a log file!"}));
    // The notice carries the failure that stopped the folder from being made.
    EXPECT_EQ(app.failures, 1);

    // Without a file service there is no file either.
    app.lines.clear();
    // The same notice is expected, this time for want of a file service and not because of a
    // failed folder.
    Ruv::files = nullptr;
    EXPECT_FALSE(SessionLog::initialize(BuildType::DEBUG));
    EXPECT_EQ(app.lines, (std::vector<std::string>{"[info] Velmoria: Cannot create a log file!"}));
}

// Records bytes; fails every write after `failAfter` bytes.
class Target : public ruv::data::OutputStream {
public:
    // Both targets write to one journal, so the order between the two streams can be checked. The
    // default limit is far above what the test writes, so that target never fails.
    explicit Target(std::vector<std::string>* journal, std::string name, int failAfter = 1 << 30)
        : journal_(journal), name_(std::move(name)), failAfter_(failAfter) {}
    using OutputStream::write;
    void write(const uint8_t* b, int32_t off, int32_t len) override {
        for (int32_t i = 0; i < len; ++i) {
            // Checked before each byte is stored: with a limit of 3, the fourth byte throws and
            // leaves the first three in place, with no journal entry for the fourth.
            if (bytes.size() >= static_cast<size_t>(failAfter_)) throw ruv::IOException(u"full");
            bytes.push_back(static_cast<char>(b[off + i]));
            journal_->push_back(name_ + ":" + static_cast<char>(b[off + i]));
        }
    }
    void flush() override { journal_->push_back(name_ + ":flush"); }
    void close() override { journal_->push_back(name_ + ":close"); }
    std::string bytes;

private:
    std::vector<std::string>* journal_;
    std::string name_;
    int failAfter_;
};

TEST(TeeStreamTest, ActsOnOutThenTeeAndStopsAtAFailureOfOut) {
    std::vector<std::string> journal;
    auto out = make<Target>(&journal, "out", 3);
    auto tee = make<Target>(&journal, "tee");
    auto stream = make<TeeStream>(out, tee);
    const uint8_t bytes[] = {'x', 'a', 'b', 'c', 'd'};
    // Offset 1 and length 2 pick a and b; the x in front and the c and d behind must not be
    // written.
    stream->write(bytes, 1, 2);
    stream->flush();
    // The streams alternate byte by byte: a reaches both before b reaches either.
    EXPECT_EQ(journal, (std::vector<std::string>{"out:a", "tee:a", "out:b", "tee:b", "out:flush", "tee:flush"}));
    stream->write('c');
    // The fourth byte fails in out, so tee never receives it and both hold the same three bytes.
    EXPECT_THROW(stream->write('d'), ruv::IOException);
    EXPECT_EQ(out->bytes, "abc");
    EXPECT_EQ(tee->bytes, "abc");
    journal.clear();
    stream->close();
    EXPECT_EQ(journal, (std::vector<std::string>{"out:close", "tee:close"}));

    // Either stream being null is refused at construction, not at the first write.
    EXPECT_THROW(TeeStream(nullptr, tee), ruv::NullPointerError);
    EXPECT_THROW(TeeStream(out, nullptr), ruv::NullPointerError);
}

TEST(BuildTypeTest, KeysSelectRowsExactlyAndEverythingElseIsDevel) {
    struct Case {
        String key;
        const BuildType* type;
    };
    const Case cases[] = {
        {u"release", &BuildType::RELEASE}, {u"debug", &BuildType::DEBUG}, {u"devel", &BuildType::DEVEL},
        {u"iTest", &BuildType::ITEST},     {u"Release", &BuildType::DEVEL}, {u"itest", &BuildType::DEVEL},
        {u"foo", &BuildType::DEVEL},       {u"", &BuildType::DEVEL},        {String(), &BuildType::DEVEL},
    };
    // Compares addresses, since each build type is one shared row. The key must match in case too:
    // Release and itest both fall back to DEVEL.
    for (const Case& c : cases) EXPECT_EQ(&BuildType::getBuildTypeForKey(c.key), c.type) << c.key.toUtf8();
    EXPECT_EQ(&BuildType::FALLBACK_VARIANT, &BuildType::DEVEL);
    EXPECT_EQ(BuildType::values().size(), 4u);
}

TEST(BuildTypeTest, RowsCarryTheirFlagsAndNames) {
    struct Row {
        const BuildType* type;
        int32_t id;
        // One digit per flag, in the order of the getters in the loop below. For RELEASE,
        // 000001010 has a 1 in the sixth and eighth places: isBugReport and isSyncWithDTB. A new
        // flag has to be added at the same place in both.
        const char* flags;  // boundingBoxes ... logFile, as in the table
        const Level* level;
        // Empty just where the fifth flag, isShowBuildTypeInName, is 0. The suffix is in capitals
        // even for the key iTest.
        std::u16string nameSuffix;
    };
    const Row rows[] = {
        {&BuildType::RELEASE, 1, "000001010", &Level::ERROR, u""},
        {&BuildType::DEBUG, 2, "011111111", &Level::DEBUG, u" DEBUG"},
        {&BuildType::DEVEL, 3, "111110111", &Level::DEBUG, u" DEVEL"},
        {&BuildType::ITEST, 4, "011010000", &Level::DEBUG, u" ITEST"},
    };
    for (const Row& r : rows) {
        const BuildType& t = *r.type;
        SCOPED_TRACE(t.getKey().toUtf8());
        EXPECT_EQ(t.getId(), r.id);
        std::string flags;
        for (bool b : {t.isBoundingBoxes(), t.isApplicationInfo(), t.isScreenInfo(), t.isDebugMenu(),
                       t.isShowBuildTypeInName(), t.isBugReport(), t.isShowDebugButtons(), t.isSyncWithDTB(),
                       t.isLogFile()})
            flags += b ? '1' : '0';
        EXPECT_EQ(flags, r.flags);
        EXPECT_EQ(&t.getLogLevel(), r.level);
        EXPECT_EQ(t.getAppName(), String(VelmoriaBuildConfig::APP_NAME) + String(r.nameSuffix));
    }
}

TEST(BuildTypeTest, BundleSettingsChooseTheBuildTypeAndTheDsn) {
    struct Case {
        std::map<std::u16string, std::u16string> bundle;
        const BuildType* type;
        bool dsn;
    };
    const Case cases[] = {
        {{}, &BuildType::DEVEL, false},
        {{{u"cz.pelnor.velmoria.BuildType", u"release"}, {u"cz.pelnor.velmoria.BeaconDSN", u"https://k@h/2"}},
         &BuildType::RELEASE, true},
        {{{u"cz.pelnor.velmoria.BuildType", u"release"}, {u"cz.pelnor.velmoria.BeaconDSN", u"None"}},
         &BuildType::RELEASE, false},
        {{{u"cz.pelnor.velmoria.BuildType", u"iTest"}}, &BuildType::ITEST, false},
        {{{u"cz.pelnor.velmoria.BuildType", u"RELEASE"}}, &BuildType::DEVEL, false},
    };
    for (const Case& c : cases) {
        // Stands in for the bundle: read() asks for each key, and a null String is the answer for
        // a key that is not there.
        BundleSettings s = BundleSettings::read([&](const String& key) {
            auto it = c.bundle.find(std::u16string(key.data(), static_cast<size_t>(key.length())));
            return it == c.bundle.end() ? String() : String(it->second);
        });
        EXPECT_EQ(&s.getBuildType(), c.type);
        // A DSN of None comes out as null, the same as a missing one, so callers have one case to
        // check.
        EXPECT_EQ(!s.getBeaconDsn().isNull(), c.dsn);
    }
    // Without any lookup function the settings fall back to the same build type as an empty
    // bundle.
    EXPECT_EQ(&BundleSettings::read(nullptr).getBuildType(), &BuildType::DEVEL);

    // The server secret is a bundle setting, not a constant of the program.
    EXPECT_TRUE(VelmoriaBuildConfig::getServerSecret().isNull());
    // apply() changes a value shared by the whole process.
    BundleSettings(u"release", String(), u"abcdefgh").apply();
    EXPECT_EQ(VelmoriaBuildConfig::getServerSecret(), u"abcdefgh");
    // Applying empty settings takes the value away again, so later tests do not see it.
    BundleSettings().apply();
    EXPECT_TRUE(VelmoriaBuildConfig::getServerSecret().isNull());
}

TEST(BuildTypeTest, BuildConstants) {
    EXPECT_EQ(String(VelmoriaBuildConfig::APPLICATION_VERSION_NAME), u"3.9.24-1");
    // Name and code are fixed here as well as in the program, so a new version means changing both
    // lines.
    EXPECT_EQ(VelmoriaBuildConfig::APPLICATION_VERSION_CODE, 1771555069);
    EXPECT_EQ(VelmoriaBuildConfig::VELMORIA_SERVER_PORT, 443);
    EXPECT_EQ(String(VelmoriaBuildConfig::BEACON_DSN_FALLBACK), u"None");
    // Checks just the start of the name, leaving what follows the bracket free to change.
    EXPECT_TRUE(String(VelmoriaBuildConfig::APP_NAME).startsWith(u"Velmoria ("));
}

}  // namespace
}  // namespace velmoria::shell::test_logging
