// The page reader against files the SQLite library writes: the product's schema filled
// with rows at every page size, in the three text encodings, with reserved bytes at the
// end of each page, with auto-vacuum's pointer-map pages, with a freelist left by
// deletions, with overflow chains (photo avatars, a long signature), with rows written
// before columns were added, and trees three levels deep. Carried by the pages alone
// (SQLite's own reading left out), every row comes out as SQLite reads it. With an
// interior page of a deep tree overwritten, the rows of the leaves below it are still
// all kept. A file an earlier version made comes out as the product's own migration
// makes it.
#include "tests/model_db/DamageSupport.h"
#include "tests/model_db/DbTestSupport.h"

#include "app/model/db/PageReader.h"
#include "app/model/db/Salvage.h"

namespace test_page_reader {

using namespace velmoria::model::db;
using namespace velmoria::test;
namespace fs = std::filesystem;

namespace {

constexpr const char* TABLES[] = {"user",   "game",   "game_score", "game_pause", "game_pauses", "screen_state",
                                  "screen", "user_difficulty_setting", "custom_avatars"};

struct Layout {
    std::string what;
    int pageSize;
    const char* encoding;
    int reserved;
    bool autoVacuum;
};

bool exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!ok) ADD_FAILURE() << sql.substr(0, 80) << ": " << (error ? error : "");
    sqlite3_free(error);
    return ok;
}

// A file of the product's schema, made and filled by the SQLite library.
void makeFile(const std::string& file, const Layout& l, int games) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    int reserved = l.reserved;
    if (reserved) sqlite3_file_control(db, "main", SQLITE_FCNTL_RESERVE_BYTES, &reserved);
    exec(db, "PRAGMA page_size = " + std::to_string(l.pageSize));
    exec(db, std::string("PRAGMA encoding = '") + l.encoding + "'");
    if (l.autoVacuum) exec(db, "PRAGMA auto_vacuum = FULL");
    exec(db, "BEGIN");
    // The first release's tables, a game written then, and the columns added since.
    for (const char* sql : VelmoriaStorage::baseTables()) exec(db, sql);
    exec(db, "INSERT INTO user (name, age, gender, avatar, signature) VALUES ('Eliška Říhová 🦊', 9, 1, '999', "
             "printf('%.*c', 9000, 's'))");
    exec(db, "INSERT INTO game (user_id, difficulty_number, game_number, random_seed, start_time, end_time) VALUES "
             "(1, 2, 3, 4, 1600000000000, 1600000060000)");
    exec(db, "CREATE TABLE IF NOT EXISTS dbversion (version INTEGER NOT NULL DEFAULT 0)");
    for (const std::string& sql : DatabaseManager::currentSchema())
        if (sql.rfind("ALTER", 0) == 0 || sql.rfind("CREATE TABLE custom", 0) == 0 ||
            sql.find("_summary") != std::string::npos)
            exec(db, sql);
    exec(db, "INSERT INTO user (name, age, gender, avatar, signature, uuid) VALUES ('Ota', 8, 0, '4', 'sig', "
             "'0123abcd-0000-4000-8000-000000000001')");
    exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(games) +
                 ") INSERT INTO game (user_id, difficulty_number, game_number, random_seed, start_time, end_time, "
                 "locale, hw_serial_number, user_rank) SELECT 1 + i % 2, i % 5, 1 + i % 13, i * 7919, 1700000000000 + "
                 "i * 60000, CASE WHEN i % 17 = 0 THEN NULL ELSE 1700000030000 + i * 60000 END, i % 3, "
                 "CASE WHEN i % 3 = 0 THEN NULL ELSE 'C02XK0ABJG5H' END, i % 12 FROM n");
    exec(db, "INSERT INTO game_score (game_id, key, value) SELECT g.id, 'score_' || k.k, (g.id * k.k) || '' FROM game "
             "g, (SELECT 1 AS k UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5) k");
    exec(db, "INSERT INTO game_pause (start_time, end_time) SELECT start_time + 1000, CASE WHEN id % 2 THEN "
             "start_time + 2000 END FROM game WHERE id % 10 = 0");
    exec(db, "INSERT INTO game_pauses (game_id, game_pause_id) SELECT (SELECT min(id) FROM game WHERE start_time + "
             "1000 = p.start_time), p.id FROM game_pause p");
    exec(db, "INSERT INTO screen (user_id, screen_name, time) SELECT user_id, 'cz.pelnor.velmoria.Office', start_time "
             "FROM game WHERE id % 7 = 0");
    exec(db, "INSERT INTO screen_state VALUES ('round', '3', 'cz.pelnor.velmoria.Safe', 1), ('note', NULL, "
             "'cz.pelnor.velmoria.Safe', 1)");
    exec(db, "INSERT INTO user_difficulty_setting VALUES (1, 3, 2), (2, 5, 4)");
    exec(db, "INSERT INTO custom_avatars (user_id, data, sync_at) VALUES (1, randomblob(70000), 5), (2, "
             "zeroblob(3000), NULL), (2, x'', NULL)");
    // Deletions leave freelist pages (or, with auto-vacuum, move pages about).
    exec(db, "DELETE FROM game_score WHERE game_id % 11 = 0");
    exec(db, "DELETE FROM custom_avatars WHERE id = 2");
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// Carries the file's rows by its pages alone into a new file.
Salvage::Counts carry(const std::string& file, const std::string& into) {
    sqlite3* target = nullptr;
    EXPECT_EQ(sqlite3_open(into.c_str(), &target), SQLITE_OK);
    EXPECT_TRUE(Salvage::prepareTarget(target));
    FilePageSource pages(file);
    Salvage::Counts counts;
    {
        Salvage salvage(pages, nullptr, target);
        const std::atomic<bool> stop{false};
        EXPECT_EQ(salvage.run(stop), Salvage::Result::DONE);
        counts = salvage.counts();
    }
    sqlite3_close(target);
    return counts;
}

class PageReaderFiles : public ::testing::Test {
protected:
    void SetUp() override { dir = makeTempDir(); }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string dir;
};

}  // namespace

TEST_F(PageReaderFiles, EveryRowComesOutAsSqliteReadsIt) {
    const Layout layouts[] = {
        {"512-byte pages", 512, "UTF-8", 0, false},
        {"1 KiB pages, reserved bytes", 1024, "UTF-8", 33, false},
        {"4 KiB pages", 4096, "UTF-8", 0, false},
        {"64 KiB pages", 65536, "UTF-8", 0, false},
        {"UTF-16le", 4096, "UTF-16le", 0, false},
        {"UTF-16be, 2 KiB pages", 2048, "UTF-16be", 0, false},
        {"auto-vacuum, 1 KiB pages", 1024, "UTF-8", 0, true},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.what);
        const std::string file = dir + "/" + std::to_string(&l - layouts) + ".db";
        makeFile(file, l, 1000);
        {
            FilePageSource source(file);
            PageReader reader(source);
            ASSERT_TRUE(reader.headerReadable());
            EXPECT_EQ(reader.pageSize(), static_cast<uint32_t>(l.pageSize));
            EXPECT_EQ(reader.usableSize(), static_cast<uint32_t>(l.pageSize - l.reserved));
            EXPECT_EQ(reader.pageCount(), reader.headerPageCount());
        }
        const Salvage::Counts counts = carry(file, file + ".carried");
        for (const char* table : TABLES) {
            SCOPED_TRACE(table);
            const auto rows = tableRows(file, table);
            EXPECT_FALSE(rows.empty());
            EXPECT_TRUE(rows == tableRows(file + ".carried", table));
        }
        EXPECT_EQ(counts.pagesUnreadable + counts.cellsUnreadable + counts.rowsRefused + counts.gamesUnfinished, 0);
        EXPECT_EQ(sqliteCount(file + ".carried", "SELECT seq FROM sqlite_sequence WHERE name = 'game'"),
                  sqliteCount(file, "SELECT seq FROM sqlite_sequence WHERE name = 'game'"));
    }
}

// A tree three levels deep: with a page between its root and its leaves overwritten,
// the leaves below it are found outside the tree and every row is kept.
TEST_F(PageReaderFiles, AnInteriorPageBelowTheRootLosesNoRow) {
    const std::string file = dir + "/deep.db";
    makeFile(file, {"512-byte pages", 512, "UTF-8", 0, false}, 4000);
    std::vector<int64_t> inner;
    for (const std::string& row : sqliteRows(file, "SELECT pageno FROM dbstat WHERE name = 'game' AND pagetype = "
                                                   "'internal' AND path LIKE '/___/'"))
        inner.push_back(std::atoll(row.c_str()));
    ASSERT_FALSE(inner.empty()) << "no second level";
    const auto saved = tableRows(file, "game");
    std::string bytes = bytesOf(file);
    garble(bytes, static_cast<size_t>(inner[inner.size() / 2] - 1) * 512, static_cast<size_t>(inner[inner.size() / 2]) * 512, 9);
    writeBytes(file, bytes);
    const Salvage::Counts counts = carry(file, file + ".carried");
    EXPECT_EQ(counts.pagesUnreadable, 1);
    EXPECT_TRUE(tableRows(file + ".carried", "game") == saved);
    EXPECT_EQ(counts.gamesLost, 0);
}

}  // namespace test_page_reader

namespace test_page_reader {

// A file of schema version 8 (before the later game columns and the photo avatars): its
// rows come out in the current schema as the product's migration would have them.
TEST_F(PageReaderFiles, AFileOfAnEarlierVersionComesOutAsItsMigrationMakesIt) {
    const std::string made = dir + "/v8";
    fs::create_directories(made);
    const std::string file = made + "/velmoria.db";
    EXPECT_EQ(sqliteCli(file, schemaAt(8) +
                                  "CREATE TABLE dbversion (version INTEGER NOT NULL DEFAULT 0); INSERT INTO dbversion "
                                  "VALUES (8);"
                                  "INSERT INTO user (name, age, gender, avatar, signature) VALUES ('Eva', 9, 1, '3', 's');"
                                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) INSERT "
                                  "INTO game (user_id, difficulty_number, game_number, random_seed, start_time, end_time, "
                                  "locale, hw_serial_number) SELECT 1, 1, 2, i, 1600000000000 + i, 1600000001000 + i, 1, "
                                  "'C02X' FROM n;"
                                  "INSERT INTO game_score SELECT id, 'score_count', '3' FROM game;"),
              "");
    carry(file, dir + "/carried.db");
    const std::string migrated = dir + "/migrated";
    fs::create_directories(migrated);
    fs::copy_file(file, migrated + "/velmoria.db");
    VelmoriaStorage::init(migrated, false);
    DatabaseManager::initializeDatabase();
    VelmoriaStorage::dispose();
    for (const char* table : {"user", "game", "game_score"}) {
        SCOPED_TRACE(table);
        EXPECT_TRUE(tableRows(migrated + "/velmoria.db", table) == tableRows(dir + "/carried.db", table));
    }
    EXPECT_EQ(sqliteCount(dir + "/carried.db", "SELECT version FROM dbversion"), DatabaseManager::VersionScript::getLastVersion());
}

}  // namespace test_page_reader

namespace test_page_reader {

// The schema's texts of a damaged file are outside input: one that carries more than its
// CREATE TABLE (here an ATTACH that would make a file and a table in it) runs nowhere,
// and the table's rows still come out by the shape the game gives it.
TEST_F(PageReaderFiles, AStatementPlantedInTheSchemaRunsNowhere) {
    const std::string file = dir + "/planted.db", planted = dir + "/made-by-the-file.db";
    makeFile(file, {"4 KiB pages", 4096, "UTF-8", 0, false}, 100);
    const auto saved = tableRows(file, "screen");
    const std::string sql = "CREATE TABLE screen (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INT NOT NULL, screen_name "
                            "TEXT NOT NULL, time INT NOT NULL, sync_at INT); ATTACH ''" +
                            planted + "'' AS p; CREATE TABLE p.x (a)";
    EXPECT_EQ(sqliteCli(file, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = '" + sql +
                                  "' WHERE name = 'screen';"),
              "");
    carry(file, dir + "/carried.db");
    EXPECT_FALSE(fs::exists(planted));
    EXPECT_TRUE(tableRows(dir + "/carried.db", "screen") == saved);
}

}  // namespace test_page_reader
