#pragma once
// A fresh database folder per test, the storage opened and migrated on it, and the
// sqlite3 command-line tool as an outside reference.

#include "app/model/db/DatabaseManager.h"
#include "app/model/db/VelmoriaStorage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace velmoria::test {

// In memory where the system has it: every commit waits for the disk otherwise.
inline std::string makeTempDir() {
    std::string tmpl = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/velmoria-db-XXXXXX" : "/tmp/velmoria-db-XXXXXX";
    const char* d = mkdtemp(tmpl.data());
    return d ? std::string(d) : std::string();
}

// Runs SQL through the sqlite3 tool on the file and returns its output.
inline std::string sqliteCli(const std::string& file, const std::string& sql) {
    std::string script = file + ".sql";
    if (FILE* f = std::fopen(script.c_str(), "w")) {
        std::fputs(sql.c_str(), f);
        std::fclose(f);
    }
    // A reader waits for the product's writer as any reader of the file does, rather than
    // failing at once with "database is locked" while a write is still committing.
    std::string cmd = "sqlite3 -batch -cmd '.timeout 10000' '" + file + "' < '" + script + "' 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
        pclose(p);
    }
    std::remove(script.c_str());
    return out;
}

// SQLite's own size limit on the open database: it may grow by `extra` pages more, so
// a write that needs more fails as on a full disk.
inline void limitPages(model::db::VelmoriaStorage& storage, int64_t extra) {
    auto pages = storage.prepare("PRAGMA page_count");
    pages.step();
    auto cap = storage.prepare("PRAGMA max_page_count = " + std::to_string(pages.getLong(0) + extra));
    cap.step();
}

// The base schema as a database of the first release had it.
inline const char* baseDdl() {
    return "CREATE TABLE user (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, age INTEGER NOT NULL, gender "
           "INTEGER NOT NULL, avatar TEXT NOT NULL, signature TEXT NOT NULL, deleted INTEGER NOT NULL DEFAULT 0, help "
           "INTEGER NOT NULL DEFAULT 1, intro INTEGER NOT NULL DEFAULT 1, uuid TEXT);\n"
           "CREATE TABLE game (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, start_time INTEGER, "
           "end_time INTEGER, difficulty_number INTEGER NOT NULL, game_number INTEGER NOT NULL, random_seed INTEGER NOT "
           "NULL, sync_at INTEGER, FOREIGN KEY(user_id) REFERENCES user(id));\n"
           "CREATE TABLE game_score (game_id INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, FOREIGN "
           "KEY(game_id) REFERENCES game(id), PRIMARY KEY(game_id, key));\n"
           "CREATE TABLE game_pause (id INTEGER PRIMARY KEY AUTOINCREMENT, start_time INTEGER NOT NULL, end_time "
           "INTEGER);\n"
           "CREATE TABLE game_pauses (id INTEGER PRIMARY KEY AUTOINCREMENT, game_id INTEGER NOT NULL, game_pause_id "
           "INTEGER NOT NULL);\n"
           "CREATE TABLE screen_state (key TEXT NOT NULL, value TEXT, screen TEXT NOT NULL, user_id INTEGER NOT NULL, "
           "PRIMARY KEY (key, screen, user_id));\n"
           "CREATE TABLE screen (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INT NOT NULL, screen_name TEXT NOT NULL, "
           "time INT NOT NULL, sync_at INT);\n"
           "CREATE TABLE user_difficulty_setting (user_id INTEGER NOT NULL, game_number INTEGER NOT NULL, "
           "difficulty_number INTEGER NOT NULL, PRIMARY KEY(user_id, game_number));\n";
}

// The version scripts as released, one line each, version n at index n - 1.
inline const std::array<const char*, 13>& versionDdl() {
    static const std::array<const char*, 13> scripts = {
        "ALTER TABLE game ADD locale INTEGER NOT NULL DEFAULT -1;",
        "ALTER TABLE game ADD application_version_name TEXT NOT NULL DEFAULT 'UNKNOWN';",
        "ALTER TABLE game ADD application_version_code INTEGER NOT NULL DEFAULT -1;",
        "ALTER TABLE game ADD model_version_name TEXT NOT NULL DEFAULT 'UNKNOWN';",
        "ALTER TABLE game ADD model_version_code INTEGER NOT NULL DEFAULT -1;",
        "ALTER TABLE game ADD build_type INTEGER NOT NULL DEFAULT -1;",
        "ALTER TABLE game ADD platform INTEGER NOT NULL DEFAULT -1;",
        "ALTER TABLE game ADD hw_serial_number TEXT;",
        "ALTER TABLE game ADD rank_system_version_code INTEGER NOT NULL DEFAULT '1';",
        "ALTER TABLE game ADD game_score_resolver_version INTEGER NOT NULL DEFAULT '1';",
        "CREATE TABLE custom_avatars (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, data BLOB "
        "DEFAULT NULL, sync_at INTEGER, FOREIGN KEY(user_id) REFERENCES user(id));",
        "ALTER TABLE game ADD user_rank INTEGER NOT NULL DEFAULT -1;",
        "ALTER TABLE game ADD user_age INTEGER NOT NULL DEFAULT -1;",
    };
    return scripts;
}

// A database as version `version` left it (base schema plus its scripts).
inline std::string schemaAt(int version) {
    std::string sql = baseDdl();
    for (int v = 1; v <= version && v <= 13; ++v) sql += std::string(versionDdl()[static_cast<size_t>(v - 1)]) + "\n";
    return sql;
}

// Opens and migrates a database in a folder of its own; closes it at the end.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = makeTempDir();
        dbFile = dir + "/data/velmoria.db";
    }
    void TearDown() override {
        if (model::db::VelmoriaStorage::isInitialized()) model::db::VelmoriaStorage::dispose();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    void open(bool migrate = true) {
        model::db::VelmoriaStorage::init(dir + "/data", false);
        if (migrate) model::db::DatabaseManager::initializeDatabase();
    }
    // Prepares a file before the storage opens it.
    void prepareFile(const std::string& sql) {
        std::filesystem::create_directories(dir + "/data");
        std::string out = sqliteCli(dbFile, sql);
        ASSERT_EQ(out, "") << sql;
    }
    model::db::VelmoriaStorage& storage() { return model::db::VelmoriaStorage::getInstance(); }
    std::string cli(const std::string& sql) { return sqliteCli(dbFile, sql); }

    std::string dir, dbFile;
};

}  // namespace velmoria::test

#include "app/model/db/Clock.h"
#include "app/model/db/GameDAO.h"
#include "app/model/db/Hooks.h"
#include "app/model/db/UserDAO.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace velmoria::test {

// The wall clock the storage stamps with; tests move it by hand.
inline std::atomic<int64_t>& fakeNow() {
    static std::atomic<int64_t> now{1700000000000};
    return now;
}
inline int64_t readFakeNow() { return fakeNow().load(); }

// A database with a fake clock and a recording bus.
class DaoTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        fakeNow() = 1700000000000;
        model::db::WallClock::set(&readFakeNow);
        model::db::Hooks::setPublisher([this](const ruv::Ref<ruv::Object>& e) {
            std::lock_guard lk(eventsLock);
            events.push_back(e);
        });
        open();
    }
    void TearDown() override {
        model::db::GameDAO::stopScoreWriter();
        model::db::Hooks::setPublisher(nullptr);
        model::db::WallClock::set(nullptr);
        DbTest::TearDown();
    }
    ruv::Ref<model::User> newUser(const char16_t* name = u"Eva", const ruv::String& uuid = ruv::String()) {
        return model::db::UserDAO::createUser(ruv::String(name), 9, &model::definitions::GenderDefinition::FEMALE,
                                              ruv::String(u"3"), ruv::String(u"sig"), uuid);
    }
    // A finished game judged `stars` by its resolver, stored without the writer.
    ruv::Ref<model::Game> storeGame(const ruv::Ref<model::User>& user, const model::definitions::GameDefinition& game,
                                    const model::definitions::GameDifficulty& difficulty, int64_t start, int64_t end,
                                    const model::definitions::GameResultDefinition& stars) {
        using namespace model::db;
        auto g = GameDAO::createGame(user, difficulty, game, 1, 0);
        GameDAO::startGame(*g, start);
        GameDAO::endGame(*g, end);
        auto* dd = model::definitions::DifficultyDefinition::getDifficultyDefinitionForDifficultyNumber(
            difficulty.getDifficultyNumber() == 0 ? 1 : difficulty.getDifficultyNumber());
        auto example = game.getCurrentGameScoreResolver()->getExampleScoreForGameResult(dd, &stars);
        model::db::eachOf(example.get(), [&](const ruv::Ref<model::GameScore>& s) {
            GameScoreDAO::insertGameScore(g->getId(), s->getKey(), s->getValue());
        });
        return GameDAO::getGameForId(g->getId());
    }
    size_t eventCount() {
        std::lock_guard lk(eventsLock);
        return events.size();
    }

    std::mutex eventsLock;
    std::vector<ruv::Ref<ruv::Object>> events;
};

}  // namespace velmoria::test
