#include "tests/support/ErrorLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

// Each test directory is one executable (cmake/Velmoria.cmake); CTest runs it once per
// test file with --test_file=<name>, so every file's tests still run in a process of
// their own. The build generates the list of the executable's files.
extern const char* const velmoriaTestFiles[];

namespace platform::foundation {
// Weak: a program without the platform layer has no system log to watch.
[[gnu::weak]] void setLogWatcher(void (*watcher)(const std::string& line));
}  // namespace platform::foundation

namespace {

std::string baseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// gtest's filter patterns: '*' and '?', alternatives separated by ':'.
bool globMatches(const char* pattern, const char* name) {
    if (*pattern == '\0' || *pattern == ':') return *name == '\0';
    if (*pattern == '*') return globMatches(pattern + 1, name) || (*name != '\0' && globMatches(pattern, name + 1));
    if (*name == '\0' || (*pattern != '?' && *pattern != *name)) return false;
    return globMatches(pattern + 1, name + 1);
}

bool anyMatches(const std::string& patterns, const std::string& name) {
    for (size_t start = 0;;) {
        if (globMatches(patterns.c_str() + start, name.c_str())) return true;
        size_t colon = patterns.find(':', start);
        if (colon == std::string::npos) return false;
        start = colon + 1;
    }
}

// The --gtest_filter given on the command line, "positive[-negative]".
bool userFilterSelects(const std::string& filter, const std::string& name) {
    size_t dash = filter.find('-');
    // An empty positive part selects every test.
    const std::string positive = filter.substr(0, dash);
    if (!positive.empty() && !anyMatches(positive, name)) return false;
    return dash == std::string::npos || !anyMatches(filter.substr(dash + 1), name);
}

// A test belongs to the file that defines it; one defined elsewhere (a shared header)
// belongs to the executable's first file, so that it still runs exactly once.
std::string ownerOf(const testing::TestInfo& test) {
    std::string file = baseName(test.file());
    for (const char* const* f = velmoriaTestFiles; *f; f++) {
        if (file == *f) return file;
    }
    return velmoriaTestFiles[0];
}

// Narrows the filter to the tests of one file; false when the file is not one of ours.
bool selectFile(const std::string& file) {
    bool known = false;
    for (const char* const* f = velmoriaTestFiles; *f; f++) known = known || file == *f;
    if (!known) {
        std::fprintf(stderr, "--test_file=%s: not a test file of this program\n", file.c_str());
        return false;
    }
    const std::string userFilter = GTEST_FLAG_GET(filter);
    std::string filter;
    testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int s = 0; s < unit.total_test_suite_count(); s++) {
        const testing::TestSuite& suite = *unit.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); t++) {
            const testing::TestInfo& test = *suite.GetTestInfo(t);
            std::string name = std::string(suite.name()) + "." + test.name();
            if (ownerOf(test) != file || !userFilterSelects(userFilter, name)) continue;
            if (!filter.empty()) filter += ':';
            filter += name;
        }
    }
    // An empty positive pattern would select every test.
    GTEST_FLAG_SET(filter, filter.empty() ? std::string("-*") : filter);
    return true;
}

// Every temporary file of a test program (harness homes, unpacked packs, certificates)
// goes into one folder of its own, removed when the program ends, by exit() too: a child
// killed on purpose, or a test that leaves its home to a later one, leaves nothing in
// /tmp. Child processes inherit TMPDIR and end up inside it; a forked child that exits
// leaves the folder to the process that made it.
std::string privateTemporaryFolder;
pid_t privateTemporaryFolderOwner = 0;

void removePrivateTemporaryFolder() {
    if (privateTemporaryFolder.empty() || getpid() != privateTemporaryFolderOwner) return;
    std::error_code ec;
    std::filesystem::remove_all(privateTemporaryFolder, ec);
}

void usePrivateTemporaryFolder() {
    const char* outer = std::getenv("TMPDIR");
    std::string tmpl = std::string(outer && *outer ? outer : "/tmp") + "/velmoria-test-XXXXXX";
    if (!mkdtemp(tmpl.data())) return;
    privateTemporaryFolder = tmpl;
    privateTemporaryFolderOwner = getpid();
    setenv("TMPDIR", privateTemporaryFolder.c_str(), 1);
    std::atexit(removePrivateTemporaryFolder);
}

// The error lines logged and not read yet.
std::mutex errorLinesLock;
std::vector<std::string> unreadErrorLines;

void watchLogLine(const std::string& line) {
    if (line.rfind("[error] ", 0) != 0) return;
    std::lock_guard lock(errorLinesLock);
    unreadErrorLines.push_back(line);
}

std::vector<std::string> takeUnread() {
    std::lock_guard lock(errorLinesLock);
    return std::exchange(unreadErrorLines, {});
}

// Every test fails with the error lines it logged and did not read; a suite with those
// its tear-down logged, the program with those logged after its last suite.
class UnreadErrorLines : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { fail(); }
    void OnTestSuiteEnd(const testing::TestSuite&) override { fail(); }
    static void fail() {
        for (const std::string& line : takeUnread()) ADD_FAILURE() << "an error line no check read: " << line;
    }
};

}  // namespace

std::vector<std::string> velmoria::test::takeErrorLines() { return takeUnread(); }

void velmoria::test::readErrorLines(const std::vector<std::string>& messages) {
    std::lock_guard lock(errorLinesLock);
    for (const std::string& message : messages) {
        const auto it = std::find_if(unreadErrorLines.begin(), unreadErrorLines.end(), [&](const std::string& line) {
            return line.size() >= message.size() && line.compare(line.size() - message.size(), message.size(), message) == 0;
        });
        if (it != unreadErrorLines.end()) unreadErrorLines.erase(it);
    }
}

int main(int argc, char** argv) {
    usePrivateTemporaryFolder();
    // Tests run in the C locale unless they switch on purpose.
    std::setlocale(LC_ALL, "C");
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; i++) {
        if (std::strncmp(argv[i], "--test_file=", 12) == 0 && !selectFile(argv[i] + 12)) return 1;
    }
    const bool watched = &platform::foundation::setLogWatcher;
    if (watched) {
        platform::foundation::setLogWatcher(&watchLogLine);
        testing::UnitTest::GetInstance()->listeners().Append(new UnreadErrorLines);
    }
    int status = RUN_ALL_TESTS();
    if (watched)
        for (const std::string& line : takeUnread()) {
            std::fprintf(stderr, "an error line no check read, after the last test: %s\n", line.c_str());
            status = 1;
        }
    return status;
}
