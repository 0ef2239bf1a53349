#include "app/model/db/DamagedDatabase.h"

#include "app/model/db/VelmoriaStorage.h"
#include "app/shell/Log.h"
#include "engine/utils/TimeUtils.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace velmoria::model::db {

namespace fs = std::filesystem;
using ruv::String;
using shell::Log;

namespace {

const String DAMAGED_DATABASE_TAG(u"DamagedDatabase");
std::atomic<bool> notice{false};

// A connection closed at the end of its scope.
struct DamagedConnection {
    sqlite3* db = nullptr;
    explicit DamagedConnection(const std::string& path, int flags) {
        if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        }
    }
    ~DamagedConnection() { sqlite3_close(db); }
    DamagedConnection(const DamagedConnection&) = delete;
    DamagedConnection& operator=(const DamagedConnection&) = delete;
};

// The rows of a query as text (first column); false when it failed anywhere.
bool rowsOf(sqlite3* db, const std::string& sql, std::vector<std::pair<std::string, std::string>>& out) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        auto text = [&](int c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        out.emplace_back(text(0), sqlite3_column_count(st) > 1 ? text(1) : std::string());
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

bool runSql(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string quotedName(const std::string& name) {
    std::string q = "\"";
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// Sound when the quick check answers exactly "ok".
bool sound(const std::string& path) {
    DamagedConnection c(path, SQLITE_OPEN_READONLY);
    if (!c.db) return false;
    std::vector<std::pair<std::string, std::string>> rows;
    return rowsOf(c.db, "PRAGMA quick_check", rows) && rows.size() == 1 && rows[0].first == "ok";
}

// Every row of every table that a lookup by its row id still reaches, into a new file.
DamagedDatabase::Outcome salvage(const std::string& damaged, const std::string& fresh) {
    DamagedDatabase::Outcome outcome;
    std::error_code ec;
    fs::remove(fresh, ec);
    DamagedConnection out(fresh, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!out.db) return outcome;
    if (!runSql(out.db, "ATTACH DATABASE " + quotedName(damaged) + " AS old")) return outcome;
    std::vector<std::pair<std::string, std::string>> schema;
    // What of the schema can be read (nothing for a file that is no database).
    rowsOf(out.db, "SELECT name, sql FROM old.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", schema);
    // Row by row, each on its own: a read that hits a damaged page can roll back the
    // transaction it runs in. Made durable once, at the end.
    runSql(out.db, "PRAGMA synchronous = OFF");
    runSql(out.db, "PRAGMA journal_mode = MEMORY");
    for (const auto& [table, sql] : schema) {
        if (sql.empty() || !runSql(out.db, sql)) {
            Log::err(DAMAGED_DATABASE_TAG, String(u"Cannot make a table again: ") + String::fromUtf8(sqlite3_errmsg(out.db)));
            continue;
        }
        // The highest row id the table's end or its counter still tells.
        std::vector<std::pair<std::string, std::string>> top;
        rowsOf(out.db, "SELECT max(rowid) FROM old." + quotedName(table), top);
        int64_t last = top.empty() ? 0 : std::atoll(top[0].first.c_str());
        std::vector<std::pair<std::string, std::string>> seq;
        if (rowsOf(out.db, "SELECT seq FROM old.sqlite_sequence WHERE name = '" + table + "'", seq) && !seq.empty())
            last = std::max<int64_t>(last, std::atoll(seq[0].first.c_str()));
        last = std::min<int64_t>(last, 10'000'000);
        sqlite3_stmt* copy = nullptr;
        const std::string sqlCopy = "INSERT INTO main." + quotedName(table) + " SELECT * FROM old." + quotedName(table) +
                                    " WHERE rowid = ?";
        if (sqlite3_prepare_v2(out.db, sqlCopy.c_str(), -1, &copy, nullptr) != SQLITE_OK) {
            sqlite3_finalize(copy);
            continue;
        }
        for (int64_t id = 1; id <= last; ++id) {
            sqlite3_reset(copy);
            sqlite3_bind_int64(copy, 1, id);
            if (sqlite3_step(copy) != SQLITE_DONE)
                ++outcome.rowsUnreadable;
            else
                outcome.rowsKept += sqlite3_changes(out.db);
        }
        sqlite3_finalize(copy);
    }
    // The counters go on from where they were, so no id is given twice.
    std::vector<std::pair<std::string, std::string>> counters;
    if (rowsOf(out.db, "SELECT name, seq FROM old.sqlite_sequence", counters))
        for (const auto& [name, seq] : counters)
            runSql(out.db, "UPDATE main.sqlite_sequence SET seq = max(seq, " + std::to_string(std::atoll(seq.c_str())) +
                            ") WHERE name = '" + name + "'");
    std::vector<std::pair<std::string, std::string>> indexes;
    rowsOf(out.db, "SELECT name, sql FROM old.sqlite_master WHERE type = 'index' AND sql IS NOT NULL", indexes);
    for (const auto& [name, sql] : indexes) runSql(out.db, sql);
    runSql(out.db, "DETACH DATABASE old");
    runSql(out.db, "PRAGMA synchronous = FULL");
    // An empty transaction with full sync writes the file out before it takes the place.
    runSql(out.db, "BEGIN IMMEDIATE");
    runSql(out.db, "CREATE TABLE IF NOT EXISTS dbversion (version INTEGER NOT NULL DEFAULT 0)");
    runSql(out.db, "COMMIT");
    return outcome;
}

}  // namespace

DamagedDatabase::Outcome DamagedDatabase::checkAndMend(const std::string& dataFolder) {
    const std::string path = dataFolder + "/" + VelmoriaStorage::DATABASE_NAME;
    std::error_code ec;
    if (!fs::exists(path, ec) || fs::file_size(path, ec) == 0) return {};
    if (sound(path)) return {};
    const std::string aside = path + ".damaged-" + std::to_string(ruv::utils::TimeUtils::millis());
    Outcome outcome;
    fs::copy_file(path, aside, fs::copy_options::none, ec);
    if (ec) {
        // Without a copy nothing is changed: the start goes on with the file as it is.
        Log::err(DAMAGED_DATABASE_TAG, String(u"The database is damaged and cannot be copied aside: ") + String::fromUtf8(ec.message()));
        outcome.damaged = true;
        notice.store(true);
        return outcome;
    }
    fs::permissions(aside, fs::perms::owner_read | fs::perms::owner_write, ec);
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    outcome = salvage(aside, path + ".mending");
    outcome.damaged = true;
    outcome.keptAs = aside;
    fs::rename(path + ".mending", path, ec);
    if (ec) Log::err(DAMAGED_DATABASE_TAG, String(u"Cannot put the mended database in place: ") + String::fromUtf8(ec.message()));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ec);
    Log::err(DAMAGED_DATABASE_TAG, u"The database was damaged; kept as " + String::fromUtf8(fs::path(aside).filename().string()) +
                      u", rows kept: " + String(std::to_string(outcome.rowsKept)) +
                      u", unreadable lookups: " + String(std::to_string(outcome.rowsUnreadable)));
    notice.store(true);
    return outcome;
}

bool DamagedDatabase::takeNotice() { return notice.exchange(false); }

}  // namespace velmoria::model::db
