// The database file, its migration from every older version, counted blocks and the
// saved screen state, checked against the sqlite3 tool.
#include "tests/model_db/DbTestSupport.h"

#include "engine/utils/lang/Throwable.h"

#include <sys/stat.h>
#include <unistd.h>

namespace test_storage {

using namespace ruv;
using namespace velmoria;
using namespace velmoria::model;
using namespace velmoria::model::db;
using velmoria::test::DbTest;

namespace {

// The user is made in memory with an id alone and no row is written to the user table, which is
// enough for the screen state calls below.
Ref<User> userWithId(int64_t id) {
    auto u = make<User>();
    u->setId(id);
    return u;
}

// The reference: the base schema and all thirteen scripts, made by the sqlite3 tool.
std::string referenceTableInfo(const std::string& dir) {
    // The reference is a second file beside the tested one, so making it does not touch the
    // database under test.
    std::string ref = dir + "/reference.db";
    velmoria::test::sqliteCli(ref, velmoria::test::schemaAt(13));
    return velmoria::test::sqliteCli(ref, "PRAGMA table_info(game);");
}

// Descriptors of this process open on the file.
int openDescriptors(const std::string& file) {
    // The folder listing opens a descriptor of its own, but that one links to the folder and so is
    // not counted. Links are compared as whole paths, so the file must be given exactly as the
    // system reports it.
    int n = 0;
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        // A descriptor can be gone by the time its link is read; the error code form then gives an
        // empty path, which does not match, instead of throwing.
        std::error_code e2;
        if (std::filesystem::read_symlink(fd.path(), e2) == std::filesystem::path(file)) ++n;
    }
    return n;
}

// Takes the first column of the rows still to come, so the caller binds first, and a statement
// already on a row would lose that row from the list.
std::vector<int64_t> ids(Statement& st) {
    std::vector<int64_t> out;
    while (st.step()) out.push_back(st.getLong(0));
    return out;
}

}  // namespace

using Migration = DbTest;

// Each case builds a file as an older program would have left it, opens it through the storage and
// compares the result with the reference. Version 20 is newer than the last script, so its number
// must stay 20. With the rows 5 and 9, both rows must end at 15, which is why two lines are
// expected.
TEST_F(Migration, EveryOlderVersionEndsAtTheCurrentSchema) {
    struct Case {
        const char* name;
        std::string setup;
        std::string versions;  // dbversion rows afterwards
    } cases[] = {
        {"new file", "", "15\n"},
        {"no dbversion", velmoria::test::schemaAt(0), "15\n"},
        {"version 0", velmoria::test::schemaAt(0) + "CREATE TABLE dbversion (version INTEGER NOT NULL DEFAULT 0); INSERT INTO dbversion VALUES (0);", "15\n"},
        {"version 1", velmoria::test::schemaAt(1) + "CREATE TABLE dbversion (version INTEGER NOT NULL DEFAULT 0); INSERT INTO dbversion VALUES (1);", "15\n"},
        {"version 8", velmoria::test::schemaAt(8) + "CREATE TABLE dbversion (version INTEGER NOT NULL DEFAULT 0); INSERT INTO dbversion VALUES (8);", "15\n"},
        {"version 10", velmoria::test::schemaAt(10) + "CREATE TABLE dbversion (version INTEGER NOT NULL DEFAULT 0); INSERT INTO dbversion VALUES (10);", "15\n"},
        {"version 12", velmoria::test::schemaAt(12) + "CREATE TABLE dbversion (version INTEGER NOT NULL DEFAULT 0); INSERT INTO dbversion VALUES (12);", "15\n"},
        {"version 13", velmoria::test::schemaAt(13) + "CREATE TABLE dbversion (version INTEGER NOT NULL DEFAULT 0); INSERT INTO dbversion VALUES (13);", "15\n"},
        {"version 20", velmoria::test::schemaAt(13) + "CREATE TABLE dbversion (version INTEGER NOT NULL DEFAULT 0); INSERT INTO dbversion VALUES (20);", "20\n"},
        {"rows 5 and 9", velmoria::test::schemaAt(9) + "CREATE TABLE dbversion (version INTEGER NOT NULL DEFAULT 0); INSERT INTO dbversion VALUES (5); INSERT INTO dbversion VALUES (9);", "15\n15\n"},
        {"version rows deleted", velmoria::test::schemaAt(13) + "CREATE TABLE dbversion (version INTEGER NOT NULL DEFAULT 0);", "15\n"},
    };
    // Read once as text before the loop, so it does not depend on what TearDown and SetUp do to
    // the folder. It stops at script 13 although the last version is 15, so the comparison also
    // demands that the later scripts leave the columns of game as they were.
    std::string reference = referenceTableInfo(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so the fixture is rebuilt by hand for each; otherwise the
        // second case would open the file the first one had already migrated.
        TearDown();
        SetUp();
        // An empty setup means that no file is prepared and opening must create it. There is then
        // no old row either, so the check of the defaults further down is skipped for the same
        // case.
        if (!c.setup.empty()) {
            // An old row: the added columns must give it their defaults.
            prepareFile(c.setup + "INSERT INTO user (name, age, gender, avatar, signature) VALUES ('a', 7, 0, '1', 's');"
                                  "INSERT INTO game (user_id, difficulty_number, game_number, random_seed) VALUES (1, 1, 2, 3);");
        }
        ASSERT_NO_THROW(open());
        // The table is compared as text, column by column with position, type, NOT NULL mark and
        // default, so a migration that adds the right columns in another order fails here.
        EXPECT_EQ(cli("PRAGMA table_info(game);"), reference);
        EXPECT_EQ(cli("SELECT version FROM dbversion;"), c.versions);
        EXPECT_EQ(cli("PRAGMA integrity_check;"), "ok\n");
        EXPECT_EQ(cli("SELECT count(*) FROM sqlite_master WHERE name = 'custom_avatars';"), "1\n");
        // This must hold for the version 20 case too, whose number is not changed by opening it.
        EXPECT_EQ(cli("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('game_summary', "
                      "'user_summary');"),
                  "2\n");
        if (!c.setup.empty()) {
            // The types are asked for beside the values because SQLite can store a text where a
            // number is meant, and -1 and '-1' print alike. The 1 before the last -1 is the answer
            // of IS NULL, so the serial number is NULL and the age is -1.
            EXPECT_EQ(cli("SELECT locale, typeof(locale), application_version_name, rank_system_version_code, "
                          "typeof(rank_system_version_code), game_score_resolver_version, "
                          "typeof(game_score_resolver_version), hw_serial_number IS NULL, user_age FROM game;"),
                      "-1|integer|UNKNOWN|1|integer|1|integer|1|-1\n");
        }
        // The lookup indexes are there; they do not change the version.
        EXPECT_EQ(cli("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN ('game_pauses_game_id', "
                      "'game_user_start', 'screen_user_time');"),
                  "3\n");
    }
}

// The scripts must succeed or fail together: one that had already run must not survive the failure
// of the next, or the file would match neither version.
TEST_F(Migration, ARealFailureChangesNothingAndEndsStartUp) {
    // Version 10 whose game is a view: VERSION_11 runs, VERSION_12 cannot alter a view.
    prepareFile(velmoria::test::schemaAt(0) +
                "ALTER TABLE game RENAME TO game_data; CREATE VIEW game AS SELECT * FROM game_data;"
                "CREATE TABLE dbversion (version INTEGER NOT NULL DEFAULT 0); INSERT INTO dbversion VALUES (10);");
    // The file is opened apart from the migration, so that the migration's failure is raised
    // inside the try below.
    open(false);
    try {
        DatabaseManager::initializeDatabase();
        FAIL() << "the migration should fail";
    } catch (const StateError& e) {
        // The error must keep SQLite's own reason behind the fixed opening; the word "view" can
        // come only from that reason.
        EXPECT_TRUE(e.getMessage().startsWith(String(u"Couldn't migrate database to actual version. Reason: ")));
        EXPECT_TRUE(e.getMessage().contains(String(u"view")));
    }
    // Neither a raised version nor a new table may be left by the steps that ran before the
    // failure.
    EXPECT_EQ(cli("SELECT version FROM dbversion;"), "10\n");
    EXPECT_EQ(cli("SELECT count(*) FROM sqlite_master WHERE name = 'custom_avatars';"), "0\n");
    EXPECT_TRUE(storage().getAutoCommit());
    // The exception must also close the block the migration worked in; a count left above 0 would
    // keep auto-commit off for whatever is written next.
    EXPECT_EQ(storage().getAutoCommitBlocks(), 0);
}

TEST_F(Migration, ScriptsComeInVersionOrder) {
    // The argument is the version the file already has, and the scripts above it are returned. A
    // number below the first version, such as -5, therefore gives all 15, 10 starts at 11, and 15
    // gives none.
    auto all = DatabaseManager::VersionScript::getVersionScriptsFromVersion(-5);
    ASSERT_EQ(all.size(), 15u);
    // The scripts build on one another, so the order matters as much as the number: index 0 holds
    // version 1 and index 14 holds version 15.
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->version, static_cast<int32_t>(i + 1));
    EXPECT_EQ(DatabaseManager::VersionScript::getVersionScriptsFromVersion(10).front()->version, 11);
    EXPECT_TRUE(DatabaseManager::VersionScript::getVersionScriptsFromVersion(15).empty());
    EXPECT_EQ(DatabaseManager::VersionScript::getLastVersion(), 15);
}

using Storage = DbTest;

TEST_F(Storage, TheFileIsTheUsersAloneAndASecondInitKeepsTheFirst) {
    open();
    struct stat st{};
    ASSERT_EQ(::stat(dbFile.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions: 0600 is read and
    // write for the owner and nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    VelmoriaStorage* first = &storage();
    // The second call names another folder, so a storage opened again would show both as a
    // different object and as a file in that folder.
    VelmoriaStorage::init(dir + "/other", false);
    EXPECT_EQ(&storage(), first);
    EXPECT_FALSE(std::filesystem::exists(dir + "/other/velmoria.db"));
    VelmoriaStorage::dispose();
    // After the dispose there is no instance to get and none to dispose of, and both calls must
    // say so with an error instead of making a new one.
    EXPECT_THROW(VelmoriaStorage::getInstance(), StateError);
    EXPECT_THROW(VelmoriaStorage::dispose(), StateError);
}

// Blocks are counted, and auto-commit returns only when the last one closes: two opens give 2, the
// first close leaves 1 with auto-commit still off, and the second gives 0 and turns it on.
TEST_F(Storage, BlocksCountAndAStrayCloseLeavesMinusOne) {
    open();
    auto& s = storage();
    s.prohibitAutoCommit();
    s.prohibitAutoCommit();
    EXPECT_EQ(s.getAutoCommitBlocks(), 2);
    s.allowAutoCommit();
    EXPECT_FALSE(s.getAutoCommit());
    s.allowAutoCommit();
    EXPECT_TRUE(s.getAutoCommit());
    EXPECT_EQ(s.getAutoCommitBlocks(), 0);

    s.allowAutoCommit();
    EXPECT_EQ(s.getAutoCommitBlocks(), -1);
    // A block opened at -1 must still be a real one, with auto-commit off, and closing it must end
    // at 0. If the stray close were carried along, the count would be wrong for the rest of the
    // run.
    s.prohibitAutoCommit();
    EXPECT_FALSE(s.getAutoCommit());
    s.execute("INSERT INTO screen (user_id, screen_name, time) VALUES (1, 'x', 5)");
    // The row is committed before the block is closed, and the sqlite3 tool, having its own
    // connection, sees it only because of that.
    s.commit();
    s.allowAutoCommit();
    EXPECT_TRUE(s.getAutoCommit());
    EXPECT_EQ(s.getAutoCommitBlocks(), 0);
    EXPECT_EQ(cli("SELECT count(*) FROM screen;"), "1\n");
}

TEST_F(Storage, AnInnerBlockRollsBackOnlyItsOwnWork) {
    open();
    auto& s = storage();
    {
        Transaction outer(s);
        s.execute("INSERT INTO screen (user_id, screen_name, time) VALUES (1, 'outer', 1)");
        {
            // The inner block lives in its own scope, so it has ended before the outer one
            // commits.
            Transaction inner(s);
            s.execute("INSERT INTO screen (user_id, screen_name, time) VALUES (1, 'inner', 2)");
            inner.rollback();
        }
        outer.commit();
    }
    {
        Transaction left(s);  // left without commit: rolled back
        s.execute("INSERT INTO screen (user_id, screen_name, time) VALUES (1, 'left', 3)");
    }
    // Of three inserts one is left: 'inner' went with its own rollback and 'left' with the end of
    // its scope, while the outer commit kept 'outer'.
    EXPECT_EQ(cli("SELECT screen_name FROM screen;"), "outer\n");
    EXPECT_TRUE(s.getAutoCommit());
}

// A commit the database refuses (a full disk, here a deferred key check) rolls the
// block back: the connection must not stay inside a transaction no write leaves.
TEST_F(Storage, ARefusedCommitRollsBackAndWritesGoOn) {
    open();
    auto& s = storage();
    // SQLite ignores this setting inside a transaction, so it must come before the block; without
    // it the key would not be checked and the commit would succeed.
    s.execute("PRAGMA foreign_keys = ON");
    s.execute("CREATE TABLE parent (id INTEGER PRIMARY KEY)");
    s.execute("CREATE TABLE child (parent_id INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)");
    {
        Transaction tx(s);
        // No parent 7 exists, but the key is deferred, so the insert itself passes and the failure
        // comes at the commit.
        s.execute("INSERT INTO child (parent_id) VALUES (7)");
        EXPECT_THROW(tx.commit(), SQLException);
    }
    EXPECT_TRUE(s.getAutoCommit());
    EXPECT_EQ(s.getAutoCommitBlocks(), 0);
    // This write stands outside any block. The tool sees parent 3 only if it was committed on its
    // own, which could not happen if the refused transaction were still open.
    s.execute("INSERT INTO parent (id) VALUES (3)");
    EXPECT_EQ(cli("SELECT count(*) FROM child; SELECT id FROM parent;"), "0\n3\n");
}

TEST_F(Storage, ResetEmptiesOurTablesAndKeepsTheVersion) {
    open();
    auto& s = storage();
    s.execute("INSERT INTO user (name, age, gender, avatar, signature) VALUES ('a', 7, 0, '1', 's')");
    // The user inserted above is the first row of a new file and so has id 1. Two tables are
    // filled so that the sum of their counts is 0 only if both were emptied.
    s.execute("INSERT INTO custom_avatars (user_id, data) VALUES (1, x'01')");
    s.clearDatabase();
    EXPECT_EQ(cli("SELECT (SELECT count(*) FROM user) + (SELECT count(*) FROM custom_avatars);"), "0\n");
    // The version row must outlive the reset, because the next opening reads from it which scripts
    // are still to run; at 15 there are none.
    EXPECT_EQ(cli("SELECT version FROM dbversion;"), "15\n");
    VelmoriaStorage::dispose();
    open();  // a restart after a reset migrates nothing again
    EXPECT_EQ(cli("SELECT version FROM dbversion;"), "15\n");
}

TEST_F(Storage, ScreenStateHoldsOnlyTheLastSave) {
    open();
    auto& s = storage();
    auto a = userWithId(1), b = userWithId(2);
    // One value is null on purpose: it must be stored as SQL NULL and come back as null, not as an
    // empty text or a missing key.
    s.saveScreenState(u"cz.pelnor.velmoria.X", {{u"k", u"v"}, {u"none", String()}}, a.get());
    auto state = s.loadScreenState(u"cz.pelnor.velmoria.X", a.get());
    ASSERT_EQ(state.size(), 2u);
    EXPECT_EQ(state[u"k"], String(u"v"));
    EXPECT_TRUE(state[u"none"].isNull());
    EXPECT_EQ(cli("SELECT count(*) FROM screen_state WHERE value IS NULL;"), "1\n");

    // The table holds one save for all users together, so saving for the second user also removes
    // what the first one had.
    s.saveScreenState(u"cz.pelnor.velmoria.Y", {{u"q", u"1"}}, b.get());
    // The factory turns a stored name into a screen and knows only Y. For other names it gives
    // null, as it does for a screen that no longer exists.
    auto factory = [](const String& name) -> Ref<Object> {
        return name == u"cz.pelnor.velmoria.Y" ? make<Object>() : Ref<Object>();
    };
    EXPECT_TRUE(s.getSavedScreen(a.get(), factory).isNull());
    EXPECT_FALSE(s.getSavedScreen(b.get(), factory).isNull());
    EXPECT_TRUE(s.loadScreenState(u"cz.pelnor.velmoria.X", a.get()).empty());

    s.saveScreenState(u"cz.pelnor.velmoria.Z", {{u"q", u"1"}}, nullptr);  // no user: nothing changes
    EXPECT_EQ(s.getSavedScreenName(b.get()), String(u"cz.pelnor.velmoria.Y"));
    // The save itself succeeds and replaces Y; it is the factory that finds nothing for this name.
    s.saveScreenState(u"cz.pelnor.velmoria.Gone", {{u"q", u"1"}}, b.get());
    EXPECT_TRUE(s.getSavedScreen(b.get(), factory).isNull()) << "a name that names no screen gives none";

    // This call must leave no saved state behind, whoever it belonged to.
    s.handleSelectUserEvent(false);
    EXPECT_EQ(cli("SELECT count(*) FROM screen_state;"), "0\n");
}

TEST_F(Storage, AFailedSaveKeepsThePreviousSave) {
    open();
    auto& s = storage();
    auto a = userWithId(1);
    // This save must outlive the next one. Replacing it and writing the new rows have to be one
    // block, so that the failure at the null key brings the old row back. The failed save throws
    // nothing to its caller.
    s.saveScreenState(u"Old", {{u"k", u"v"}}, a.get());
    // A null key breaks the NOT NULL rule half-way through the rows.
    s.saveScreenState(u"New", {{String(), u"x"}, {u"b", u"y"}}, a.get());
    EXPECT_EQ(cli("SELECT key, value, screen FROM screen_state;"), "k|v|Old\n");
    EXPECT_TRUE(s.getAutoCommit());
}

using KeptStatements = DbTest;

// A kept statement comes back unbound and from its first row, whatever its last user left.
TEST_F(KeptStatements, AReusedStatementStartsUnboundAndFromItsFirstRow) {
    open();
    auto& s = storage();
    s.execute("CREATE TABLE t (id INTEGER PRIMARY KEY)");
    s.execute("INSERT INTO t VALUES (1), (2), (3)");
    // Opening the storage and the statements above may already have left kept ones, so the tests
    // compare with this number, not with 0.
    const size_t before = s.keptStatements();
    {
        // The inner scopes matter here and below: a statement goes back among the kept ones when
        // its object ends, and only then can the next prepare of the same text get it.
        auto st = s.prepare("SELECT ?1, ?2");
        st.bindLong(1, 10).bindText(2, u"old");
        ASSERT_TRUE(st.step());
    }
    {
        auto st = s.prepare("SELECT id FROM t ORDER BY id");
        ASSERT_TRUE(st.step());  // left after its first row
    }
    EXPECT_EQ(s.keptStatements(), before + 2);
    {
        auto st = s.prepare("SELECT ?1, ?2");
        // Only the first parameter is bound. Resetting a statement in SQLite does not clear its
        // bindings, so "old" would still be in the second one unless they are cleared too.
        st.bindLong(1, 11);
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.getLong(0), 11);
        EXPECT_TRUE(st.isNull(1)) << "the last user's binding stayed";
    }
    {
        auto st = s.prepare("SELECT id FROM t ORDER BY id");
        // Without a reset this would go on after the row read above and give 2 and 3 only.
        EXPECT_EQ(ids(st), (std::vector<int64_t>{1, 2, 3}));
    }
    EXPECT_EQ(s.keptStatements(), before + 2) << "the same two statements, not new ones";

    // The saved screen's name is read from its first row only; a statement still on
    // that row would hold the table the next save drops ("database table is locked").
    auto a = userWithId(1);
    // Two rows are saved so that reading the name from the first leaves the statement with a row
    // still to come.
    s.saveScreenState(u"First", {{u"k", u"1"}, {u"l", u"2"}}, a.get());
    EXPECT_EQ(s.getSavedScreenName(a.get()), String(u"First"));
    s.saveScreenState(u"Second", {{u"k", u"3"}}, a.get());
    EXPECT_EQ(cli("SELECT key, value, screen FROM screen_state;"), "k|3|Second\n");
    EXPECT_EQ(s.getSavedScreenName(a.get()), String(u"Second"));
}

TEST_F(KeptStatements, AStatementInUseIsNeverHandedToASecondUser) {
    open();
    auto& s = storage();
    s.execute("CREATE TABLE t (id INTEGER PRIMARY KEY)");
    s.execute("INSERT INTO t VALUES (1), (2), (3)");
    const char* sql = "SELECT id FROM t WHERE id >= ? ORDER BY id";
    { auto warm = s.prepare(sql); }
    // The text has been prepared once already, so one statement for it is counted here.
    const size_t before = s.keptStatements();
    std::vector<int64_t> outer, inner;
    {
        // While in use, the statement is not among the kept ones, so the nested prepare below must
        // compile another. Sharing it would bind 3 over the outer 1 and lose the outer loop's
        // place.
        auto o = s.prepare(sql);
        o.bindLong(1, 1);
        while (o.step()) {
            outer.push_back(o.getLong(0));
            auto i = s.prepare(sql);  // the same text while the outer one is on a row
            i.bindLong(1, 3);
            for (int64_t id : ids(i)) inner.push_back(id);
        }
    }
    EXPECT_EQ(outer, (std::vector<int64_t>{1, 2, 3}));
    // The nested query runs once for each of the three outer rows and finds only id 3 each time.
    EXPECT_EQ(inner, (std::vector<int64_t>{3, 3, 3}));
    // The three nested runs add one statement, not three, as each gives it back before the next
    // begins.
    EXPECT_EQ(s.keptStatements(), before + 1) << "the nested one is kept beside the first";
}

// A kept statement follows the schema: SQLite compiles it again after a change.
TEST_F(KeptStatements, ASchemaChangeIsSeenByAKeptStatement) {
    open();
    auto& s = storage();
    s.execute("CREATE TABLE t (a INTEGER)");
    s.execute("INSERT INTO t VALUES (1)");
    std::vector<String> names;
    auto tableInfo = [&] {
        names.clear();
        auto st = s.prepare("PRAGMA table_info(t)");
        while (st.step()) names.push_back(st.getString(1));
        return names.size();
    };
    // The step comes before the column is looked up, because SQLite compiles a stale statement
    // again when it is stepped; asked earlier, it could still answer for the old columns.
    auto allColumns = [&] {
        auto st = s.prepare("SELECT * FROM t");
        EXPECT_TRUE(st.step());
        return st.columnIndex("b");
    };
    EXPECT_EQ(tableInfo(), 1u);
    EXPECT_EQ(allColumns(), -1);
    s.execute("ALTER TABLE t ADD b TEXT");
    EXPECT_EQ(tableInfo(), 2u);
    EXPECT_EQ(allColumns(), 1);
    s.execute("DROP TABLE t");
    // With the table gone, compiling the kept text again must fail with an error, not return rows
    // of the old table.
    EXPECT_THROW(allColumns(), SQLException);
    s.execute("CREATE TABLE t (b TEXT, a INTEGER)");
    s.execute("INSERT INTO t VALUES ('x', 2)");
    // The new table has b first, so the index moves from 1 to 0; an index remembered with the text
    // would now read column a.
    EXPECT_EQ(allColumns(), 0);
}

TEST_F(KeptStatements, DisposeFreesThemAndClosesTheFile) {
    open();
    auto& s = storage();
    auto a = userWithId(1);
    s.saveScreenState(u"X", {{u"k", u"v"}}, a.get());
    EXPECT_EQ(s.loadScreenState(u"X", a.get()).size(), 1u);
    // These two checks give the zeros after the dispose their meaning: there were statements to
    // free and a file to close.
    ASSERT_GT(s.keptStatements(), 0u);
    ASSERT_GT(openDescriptors(dbFile), 0);
    // The test goes on using s after this, so the object must outlive its connection and refuse
    // work with an error.
    VelmoriaStorage::dispose();
    EXPECT_EQ(openDescriptors(dbFile), 0) << "a kept statement held the connection open";
    EXPECT_EQ(s.keptStatements(), 0u);
    try {
        s.prepare(VelmoriaStorage::SCREEN_STATE_SELECT);
        ADD_FAILURE() << "a closed storage handed out a statement";
    } catch (const SQLException& e) {
        EXPECT_EQ(e.getMessage(), String(u"Data storage is closed"));
    }

    // A statement alive at the close (this thread's own) is freed at its end, not kept.
    open();
    auto& again = storage();
    {
        auto st = again.prepare(VelmoriaStorage::SCREEN_CLASS_SELECT);
        VelmoriaStorage::dispose();
        EXPECT_GT(openDescriptors(dbFile), 0) << "SQLite closes once its last statement ends";
    }
    EXPECT_EQ(openDescriptors(dbFile), 0);
    EXPECT_EQ(again.keptStatements(), 0u);
}

// Texts made at run time do not pile up.
TEST_F(KeptStatements, TheirNumberIsBounded) {
    open();
    auto& s = storage();
    // Each statement ends with its line and is given back at once, so 300 different texts compete
    // for the places.
    for (int i = 0; i < 300; ++i) s.prepare("SELECT " + std::to_string(i)).step();
    EXPECT_EQ(s.keptStatements(), VelmoriaStorage::MAX_KEPT_STATEMENTS);
    // The most recent stay: this one is reused, not compiled again.
    auto st = s.prepare("SELECT 299");
    // A statement in use is not counted, so taking a kept one lowers the number by one. Had this
    // text been compiled anew, the number would have stayed at the limit.
    EXPECT_EQ(s.keptStatements(), VelmoriaStorage::MAX_KEPT_STATEMENTS - 1);
}

}  // namespace test_storage
