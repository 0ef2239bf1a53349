// System services of the platform layer: property lists (against Python's
// plistlib), crash-safe writes, the sandbox folders, opening URLs and the
// machine identifier.
#include "platform/device/Device.h"
#include "platform/foundation/Foundation.h"
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace test_foundation {

using namespace platform::foundation;
namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the chosen name over the X's, so it needs this writable copy.
        std::string t = (fs::temp_directory_path() / "velmoria-plist-XXXXXX").string();
        path = mkdtemp(t.data());
    }
    ~TempDir() {
        std::error_code ec;
        // A folder that a test left without write permission could not be emptied, so the rights
        // come back first. Both calls take an error code because a destructor must not throw.
        fs::permissions(path, fs::perms::owner_all, ec);
        fs::remove_all(path, ec);
    }
};

// A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Runs the import itself, so a Python without plistlib counts as missing too.
bool havePython() { return std::system("python3 -c 'import plistlib' >/dev/null 2>&1") == 0; }

PlistDictionary sample() {
    PlistDictionary d;
    d["selected_user"] = PlistValue::ofInt(42);
    // This is -(2^53 + 1), the first whole number a double cannot hold; passing through one would
    // turn it into -9007199254740992.
    d["big"] = PlistValue::ofInt(-9007199254740993LL);
    // 0.7f widened to double is about 0.699999988, so the text needs enough digits to come back
    // equal. The Python check allows 1e-7 for the difference from 0.7.
    d["sound_level_setting"] = PlistValue::ofReal(static_cast<double>(0.7f));
    d["sound_muted_setting"] = PlistValue::ofBool(true);
    d["off"] = PlistValue::ofBool(false);
    d["locale"] = PlistValue::ofString("cs_CZ");
    // Markup characters stand in the key as well as in the value, since both need escaping; the
    // last character takes four bytes in UTF-8.
    d["text <&> \"quoted\""] = PlistValue::ofString("Žluťoučký kůň <a&b> \xF0\x9F\x98\x80");
    d["empty"] = PlistValue::ofString("");
    return d;
}

}  // namespace

TEST(PropertyList, RoundTripsItsOwnOutput) {
    PlistDictionary d = sample();
    auto back = parsePlist(serializePlist(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, d);
    // An empty dictionary is a valid result and must stay distinct from a failed parse.
    auto empty = parsePlist(serializePlist({}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(PropertyList, RefusesWhatIsNotAFlatDictionary) {
    const char* bad[] = {
        "",
        "<plist version=\"1.0\"><array/></plist>",
        "<plist version=\"1.0\"><dict><key>a</key><dict/></dict></plist>",
        "<plist version=\"1.0\"><dict><key>a</key><integer>12x</integer></dict></plist>",
        "<plist version=\"1.0\"><dict><key>a</key><string>unterminated</dict></plist>",
        "<plist version=\"1.0\"><dict><key>a</key><string>x</string></dict>",  // torn write
    };
    // One bad entry refuses the whole text, with no partial dictionary. The last case has a
    // complete dict and lacks just the closing plist tag, as a file cut short would.
    for (const char* b : bad) EXPECT_FALSE(parsePlist(b)) << b;
}

TEST(PropertyList, NumbersConvertBetweenKinds) {
    PlistValue l = PlistValue::ofInt(5000000000LL);
    EXPECT_EQ(l.longValue(), 5000000000LL);
    // A long narrows to its low 32 bits: 5000000000 - 4294967296 = 705032704.
    EXPECT_EQ(l.intValue(), static_cast<int32_t>(705032704));
    EXPECT_TRUE(l.boolValue());
    EXPECT_EQ(l.floatValue(), 5e9f);
    PlistValue r = PlistValue::ofReal(-2.75);
    // Reals are cut towards zero, so -2.75 gives -2 and not -3.
    EXPECT_EQ(r.intValue(), -2);
    // Unlike a long, a real out of range stops at the nearest limit, and NaN becomes 0. A plain
    // C++ cast would be undefined for both.
    EXPECT_EQ(PlistValue::ofReal(1e300).intValue(), 2147483647);
    EXPECT_EQ(PlistValue::ofReal(std::nan("")).longValue(), 0);
    EXPECT_EQ(PlistValue::ofBool(true).floatValue(), 1.0f);
}

// Checks both directions against a second implementation, since a mistake shared by our writer and
// our parser would pass the round trip.
TEST(PropertyList, AgreesWithPythonPlistlib) {
    if (!havePython()) GTEST_SKIP() << "python3 with plistlib is not installed";
    TempDir dir;
    fs::path ours = dir.path / "ours.plist";
    ASSERT_TRUE(writePlistFile(ours.string(), sample()));
    // Python reads ours and checks every value.
    std::string check =
        "import plistlib,sys\n"
        "d=plistlib.load(open(sys.argv[1],\"rb\"))\n"
        "assert d[\"selected_user\"]==42 and type(d[\"selected_user\"]) is int\n"
        "assert d[\"big\"]==-9007199254740993\n"
        "assert abs(d[\"sound_level_setting\"]-0.7)<1e-7 and type(d[\"sound_level_setting\"]) is float\n"
        "assert d[\"sound_muted_setting\"] is True and d[\"off\"] is False\n"
        "assert d[\"locale\"]==\"cs_CZ\" and d[\"empty\"]==\"\"\n"
        "assert d[\"text <&> \\\"quoted\\\"\"]==\"\\u017dlu\\u0165ou\\u010dk\\u00fd k\\u016f\\u0148 <a&b> \\U0001F600\"\n"
        "assert len(d)==8\n";
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before Python starts.
    std::ofstream(dir.path / "check.py") << check;
    // A failed assert ends Python with a non-zero status, which is all that comes back from the
    // script.
    ASSERT_EQ(std::system(("python3 " + (dir.path / "check.py").string() + " " + ours.string()).c_str()), 0);

    // Python writes, we read.
    fs::path theirs = dir.path / "theirs.plist";
    std::string write =
        "import plistlib,sys\n"
        "plistlib.dump({\"n\":7,\"neg\":-3,\"f\":1.5,\"t\":True,\"s\":\"a<b&c\\u00e9\",\"e\":\"\"},open(sys.argv[1],\"wb\"))\n"
        "plistlib.dump({},open(sys.argv[2],\"wb\"))\n";
    std::ofstream(dir.path / "write.py") << write;
    fs::path empty = dir.path / "empty.plist";
    ASSERT_EQ(std::system(("python3 " + (dir.path / "write.py").string() + " " + theirs.string() + " " + empty.string()).c_str()), 0);
    auto d = readPlistFile(theirs.string());
    ASSERT_TRUE(d);
    EXPECT_EQ(d->at("n"), PlistValue::ofInt(7));
    EXPECT_EQ(d->at("neg"), PlistValue::ofInt(-3));
    EXPECT_EQ(d->at("f"), PlistValue::ofReal(1.5));
    EXPECT_EQ(d->at("t"), PlistValue::ofBool(true));
    EXPECT_EQ(d->at("s"), PlistValue::ofString("a<b&c\xC3\xA9"));
    EXPECT_EQ(d->at("e"), PlistValue::ofString(""));
    auto e = readPlistFile(empty.string());
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->empty());
}

TEST(PropertyList, AFailedWriteLeavesTheOldFileWhole) {
    TempDir dir;
    fs::path file = dir.path / "Library" / "prefs.plist";
    ASSERT_TRUE(writePlistFile(file.string(), sample()));  // makes the folder
    std::string before = readFile(file);
    // The disk fills up half-way: writes beyond 64 bytes fail (also for root).
    PlistDictionary other;
    // Fifty entries are far more than 64 bytes, so this write has to run into the limit.
    for (int i = 0; i < 50; i++) other["key" + std::to_string(i)] = PlistValue::ofInt(i);
    // Going over the file size limit raises SIGXFSZ, which by default ends the process. Ignored,
    // it lets the write fail with an error the writer can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Just the soft limit goes down; with the hard limit untouched, the old value can be set again
    // without special rights.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    bool written = writePlistFile(file.string(), other);
    // The limit holds for the whole process, test output included, so it is lifted before anything
    // is checked.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(file), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST(Foundation, HomeFolderPrecedence) {
    // The values are copied into strings because the pointers from getenv may not survive the
    // setenv and unsetenv calls below.
    const char* saved = std::getenv("VELMORIA_HOME");
    std::string keep = saved ? saved : "";
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    std::string keepXdg = savedXdg ? savedXdg : "";
    setenv("VELMORIA_HOME", "/sandbox/h", 1);
    EXPECT_EQ(homeDirectory(), "/sandbox/h");
    unsetenv("VELMORIA_HOME");
    setenv("XDG_DATA_HOME", "/xdg", 1);
    // The application's own variable is used as it is, while the shared data folders get a
    // subfolder added.
    EXPECT_EQ(homeDirectory(), "/xdg/velmoria");
    unsetenv("XDG_DATA_HOME");
    if (const char* h = std::getenv("HOME")) {
        EXPECT_EQ(homeDirectory(), std::string(h) + "/.local/share/velmoria");
    }
    // A variable that was not set before needs nothing here, as the test has already left it
    // unset.
    if (saved) setenv("VELMORIA_HOME", keep.c_str(), 1);
    if (savedXdg) setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
}

TEST(Foundation, OnlyAllowedSchemesAreOpenedWithoutAShell) {
    std::vector<std::string> opened;
    // Collects the addresses instead of opening them, so the count below shows that refused ones
    // never reach the opener.
    setURLOpener([&](const std::string& u) {
        opened.push_back(u);
        return true;
    });
    struct Case {
        const char* uri;
        bool allowed;
    } cases[] = {
        {"https://example.org/a?b=c", true}, {"HTTP://example.org", true}, {"mailto:info@example.org", true},
        {"file:///etc/passwd", false},       {"javascript:alert(1)", false}, {"-version", false},
        {"https://x\n--help", false},        {"no-scheme", false},           {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(canOpenURL(c.uri), c.allowed) << c.uri;
        EXPECT_EQ(openURL(c.uri), c.allowed) << c.uri;
    }
    EXPECT_EQ(opened.size(), 3u);
    // The opener refers to the local vector, so it has to go before the test returns.
    setURLOpener(nullptr);
}

TEST(Foundation, PasteboardWithoutADisplay) {
    setPasteboardString("hello");
    EXPECT_TRUE(pasteboardHasStrings());
    EXPECT_EQ(pasteboardString().value_or(""), "hello");
}

TEST(Device, MachineIdentifierTheWayTheCLibraryGivesIt) {
    platform::device::DeviceConfig d;
    d.machine = "iPhone10,3";
    platform::device::configure(d);
    size_t size = 0;
    // A null buffer asks for the size alone: ten characters and the closing zero make 11.
    ASSERT_EQ(platform::device::sysctlbyname("hw.machine", nullptr, &size, nullptr, 0), 0);
    EXPECT_EQ(size, 11u);
    char small[4];
    size_t smallSize = sizeof small;
    // A buffer that is too short is an error, not a shortened name.
    EXPECT_EQ(platform::device::sysctlbyname("hw.machine", small, &smallSize, nullptr, 0), -1);
    std::vector<char> buf(size);
    ASSERT_EQ(platform::device::sysctlbyname("hw.machine", buf.data(), &size, nullptr, 0), 0);
    EXPECT_STREQ(buf.data(), "iPhone10,3");
    EXPECT_EQ(platform::device::sysctlbyname("hw.model", nullptr, &size, nullptr, 0), -1);
    EXPECT_EQ(platform::device::systemMajorVersion(), 16);
    // The configuration is global and would otherwise stay in force for later tests.
    platform::device::reset();
}

TEST(Foundation, TestClockReplacesTheSteadyClock) {
    // Static, so that the lambda can read it without a capture.
    static int64_t fake = 123456789;
    setClock([] { return fake; });
    EXPECT_EQ(nanoTime(), 123456789);
    setClock(nullptr);
    int64_t a = nanoTime();
    // Two readings may fall on the same tick, so equal values are allowed.
    EXPECT_GE(nanoTime(), a);
}

}  // namespace test_foundation
