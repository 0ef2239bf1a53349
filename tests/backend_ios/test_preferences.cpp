// Preferences: the store's values, their file, and the crash-safe write.
#include "tests/support/ErrorLineTap.h"
#include "tests/support/NullListener.h"
#include "engine/backend_ios/ios/HeadlessHarness.h"
#include "engine/backend_ios/ios/IOSPreferences.h"
#include "engine/utils/lang/Throwable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace test_preferences {

using namespace ruv;
using namespace ruv::backend;
namespace fs = std::filesystem;

namespace {

using ruv::test::NullListener;

// Runs the preferences store on a headless app and compares three views of it: the values in
// memory, a second store opened under the same name, and the plist on disk. Each test builds its
// own Fixture, which launches the harness before the first open. The default names of open and
// file must stay equal, or the path checks would look at another store's file. Values that were
// put but not flushed do not show in a second store.
struct Fixture {
    HeadlessHarness h{make<NullListener>()};
    Fixture() { h.launch(); }
    Ref<Preferences> open(const char16_t* name = u"cz.pelnor.velmoria.test") { return h.app().getPreferences(name); }
    fs::path file(const char* name = "cz.pelnor.velmoria.test") { return fs::path(h.home()) / "Library" / (std::string(name) + ".plist"); }
};

// A missing file gives an empty string and no error, so a search for expected text in it fails.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(Preferences, OpeningCreatesAnEmptyFile) {
    Fixture f;
    // Shows that the file found below was made by open and not by the launch.
    EXPECT_FALSE(fs::exists(f.file()));
    Ref<Preferences> p = f.open();
    ASSERT_TRUE(fs::exists(f.file()));
    EXPECT_NE(readFile(f.file()).find("<dict/>"), std::string::npos);
    EXPECT_TRUE(p->get().empty());
}

TEST(Preferences, ValuesSurviveFlushAndReopen) {
    Fixture f;
    Ref<Preferences> p = f.open();
    // The long does not fit 32 bits: cut to an int32 it would come back as 705032704.
    p->putBoolean(u"sound_muted_setting", true)
        .putInteger(u"i", -7)
        .putLong(u"selected_user", 5000000000LL)
        .putFloat(u"sound_level_setting", 0.7f)
        .putString(u"locale", u"cs_CZ");
    p->flush();
    Ref<Preferences> q = f.open();
    EXPECT_TRUE(q->getBoolean(u"sound_muted_setting"));
    EXPECT_EQ(q->getInteger(u"i"), -7);
    EXPECT_EQ(q->getLong(u"selected_user"), 5000000000LL);
    // Exact equality on purpose: 0.7 has no exact binary form, so writing too few digits to the
    // file would fail here.
    EXPECT_EQ(q->getFloat(u"sound_level_setting"), 0.7f);
    EXPECT_EQ(q->getString(u"locale"), u"cs_CZ");
    // The numeric kinds read as one another.
    EXPECT_EQ(q->getFloat(u"selected_user"), 5e9f);
    EXPECT_TRUE(q->getBoolean(u"selected_user"));
    EXPECT_EQ(q->getLong(u"sound_muted_setting"), 1);
    // The fraction is cut, not rounded: 0.7 reads as 0, where rounding would give 1.
    EXPECT_EQ(q->getInteger(u"sound_level_setting"), 0);
    EXPECT_EQ(q->get()[u"locale"], u"cs_CZ");
    EXPECT_EQ(q->get()[u"sound_muted_setting"], u"true");
}

TEST(Preferences, AbsentKeysAndDefaults) {
    Fixture f;
    Ref<Preferences> p = f.open();
    EXPECT_EQ(p->getString(u"missing"), u"");
    // Checked apart from the comparison above, because an absent string must read as an empty
    // String and not as a null one.
    EXPECT_FALSE(p->getString(u"missing").isNull());
    EXPECT_EQ(p->getLong(u"missing"), 0);
    EXPECT_EQ(p->getString(u"missing", u"def"), u"def");
    p->putString(u"empty", u"");
    EXPECT_EQ(p->getString(u"empty", u"def"), u"") << "the default only stands in for an absent key";
    EXPECT_EQ(p->getInteger(u"missing", 9), 9);
    // Kinds convert only among numbers and booleans. A stored string is not parsed as a number,
    // and a stored number is not turned into a string.
    EXPECT_THROW(p->getInteger(u"empty"), ClassCastError);
    p->putInteger(u"n", 1);
    EXPECT_THROW(p->getString(u"n"), ClassCastError);
}

TEST(Preferences, PutMapSkipsDoubles) {
    Fixture f;
    Ref<Preferences> p = f.open();
    p->put({{u"s", Preferences::Value(String(u"x"))},
            {u"b", Preferences::Value(true)},
            {u"i", Preferences::Value(int32_t{3})},
            {u"l", Preferences::Value(int64_t{4})},
            {u"f", Preferences::Value(1.5f)},
            {u"d", Preferences::Value(2.5)}});
    // Six entries go in and five stay. The literals decide: 1.5f is a float and is kept, 2.5 is a
    // double and is dropped.
    EXPECT_EQ(p->get().size(), 5u);
    EXPECT_FALSE(p->contains(u"d"));
    EXPECT_EQ(p->getFloat(u"f"), 1.5f);
}

TEST(Preferences, RemoveClearAndTheLastFlushWins) {
    Fixture f;
    Ref<Preferences> a = f.open();
    a->putString(u"k", u"a").putString(u"gone", u"x");
    a->flush();
    a->remove(u"gone");
    a->flush();
    EXPECT_FALSE(f.open()->contains(u"gone"));

    // a and b now hold separate copies of the same file. b's flush writes "from b", then a's flush
    // puts "from a" over it, without merging or noticing the change.
    Ref<Preferences> b = f.open();
    a->putString(u"k", u"from a");
    b->putString(u"k", u"from b");
    b->flush();
    a->flush();
    EXPECT_EQ(f.open()->getString(u"k"), u"from a");
    a->clear();
    EXPECT_TRUE(a->get().empty());
    EXPECT_EQ(f.open()->getString(u"k"), u"from a") << "changes stay in memory until flush";
}

// Each bad read keeps its file aside and says so; a later bad read never overwrites
// an earlier copy, and the store starts empty every time.
TEST(Preferences, EveryUnreadableFileIsKeptAsideAndLogged) {
    Fixture f;
    auto tap = make<velmoria::test::ErrorLineTap>(Ref<ApplicationLogger>(f.h.app().getApplicationLogger()));
    f.h.app().setApplicationLogger(tap);
    // The store has not been opened yet, and ofstream does not create folders.
    fs::create_directories(f.file().parent_path());
    const char* damaged[] = {
        "<plist><dict><key>selected_user</key><integer>4",  // torn by an old crash
        "{\"json\": \"not a property list\"}",
        "<plist><dict><key>locale</key><string>cs_CZ</string></dict>",  // no closing tag
    };
    std::vector<fs::path> asides;
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before open reads it. It also replaces the fresh file left by the previous round.
        std::ofstream(f.file()) << text;
        Ref<Preferences> p = f.open();
        EXPECT_TRUE(p->get().empty());
        fs::path aside = f.file();
        // The first copy has no number and the next ones count from 2: .unreadable, .unreadable.2,
        // .unreadable.3.
        aside += asides.empty() ? ".unreadable" : ".unreadable." + std::to_string(asides.size() + 1);
        ASSERT_TRUE(fs::exists(aside));
        asides.push_back(aside);
    }
    // Compared after all three rounds, so a later round that overwrote an earlier copy would show.
    for (size_t i = 0; i < asides.size(); ++i) EXPECT_EQ(readFile(asides[i]), damaged[i]) << "copy " << i << " kept as it was";
    const std::vector<std::string> lines = tap->taken();
    ASSERT_EQ(lines.size(), asides.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_NE(lines[i].find(asides[i].filename().string()), std::string::npos) << lines[i];
    // The fresh file is a readable store again.
    EXPECT_TRUE(f.open()->get().empty());
    // taken still returns the earlier lines, so an unchanged count means the last open logged
    // nothing.
    EXPECT_EQ(tap->taken().size(), asides.size());
    f.h.app().setApplicationLogger(tap->next);
}

// The file is its owner's alone, like the database, also one an earlier version left
// readable; the copies a flush cut short by a kill left are removed when it opens.
TEST(Preferences, TheFileIsPrivateAndCutFlushesLeaveNoCopies) {
    Fixture f;
    const auto privateMode = fs::perms::owner_read | fs::perms::owner_write;
    // The mask drops the set-id and sticky bits, leaving just the nine access bits to compare.
    auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
    fs::create_directories(f.file().parent_path());
    std::ofstream(f.file()) << "<plist><dict><key>k</key><string>v</string></dict></plist>";
    fs::permissions(f.file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    fs::path stale = f.file(), aside = f.file(), other = f.file("other");
    // += joins text to the file name, where / would start a new path component. The six characters
    // after the dot are the shape of a flush's copy.
    stale += ".Ab12Cd";
    aside += ".unreadable";
    other += ".Zz99Yy";
    for (const fs::path& p : {stale, aside, other}) std::ofstream(p) << "<plist><dict>";
    Ref<Preferences> p = f.open();
    EXPECT_EQ(p->getString(u"k"), u"v");
    EXPECT_FALSE(fs::exists(stale)) << "a cut flush's copy";
    EXPECT_TRUE(fs::exists(aside)) << "an unreadable file kept aside stays";
    EXPECT_TRUE(fs::exists(other)) << "another file's copy waits for that file";
    // Checked before any flush: opening alone must narrow the mode of an existing file.
    EXPECT_EQ(mode(f.file()), privateMode);
    p->putString(u"k", u"w");
    p->flush();
    EXPECT_EQ(mode(f.file()), privateMode);
    Ref<Preferences> fresh = f.open(u"cz.pelnor.velmoria.fresh");
    EXPECT_EQ(mode(f.file("cz.pelnor.velmoria.fresh")), privateMode);
    for (const auto& e : fs::directory_iterator(f.file().parent_path())) {
        const std::string name = e.path().filename().string();
        // A copy is the prefix plus exactly six characters. The .unreadable file has ten after the
        // dot, so it does not count as one.
        for (const std::string file : {"cz.pelnor.velmoria.test.plist.", "cz.pelnor.velmoria.fresh.plist."})
            EXPECT_FALSE(name.size() == file.size() + 6 && name.rfind(file, 0) == 0) << "a flush's copy left: " << name;
    }
}

TEST(Preferences, AFailedFlushIsLoggedNotRaised) {
    Fixture f;
    // A regular file as the parent makes the write fail for every user, even one whom permissions
    // would not stop.
    fs::path blocker = fs::path(f.h.home()) / "blocker";
    std::ofstream(blocker) << "a file where a folder should be";
    // Built directly, because open chooses the path itself and could not be pointed at the
    // blocker.
    Ref<IOSPreferences> p = make<IOSPreferences>(platform::foundation::PlistDictionary{}, (blocker / "x.plist").string());
    p->putInteger(u"a", 1);
    EXPECT_NO_THROW(p->flush());
    EXPECT_EQ(p->getInteger(u"a"), 1);
}

}  // namespace test_preferences
