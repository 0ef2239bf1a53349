/*
 * Brings an open database up to the schema the program expects. The start runs initializeDatabase,
 * which makes sure the version table and a row in it exist, then has convertDatabase read the
 * stored version, pick the newer scripts and run them in one transaction that also writes the new
 * version. The summary triggers and lookup indexes come after the migration, since they refer to
 * tables and columns it may have just added. The list of scripts is the shared source for
 * migrating an existing file and for currentSchema, which gives the same steps as plain statements
 * for a new one.
 */
#include "app/model/db/DatabaseManager.h"

#include "app/model/db/FinishedGamesDAO.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/model/definitions/GameDefinition.h"
#include "app/shell/Log.h"

#include <algorithm>
#include <iostream>

namespace velmoria::model::db {

using ruv::String;
using shell::Log;

namespace {
const String TAG(u"DatabaseManager");

// The script's SQL holds the default as a literal 1, so a changed constant stops the build here
// instead of silently disagreeing with the column's default.
static_assert(definitions::GameDefinition::DEFAULT_GAME_RESOLVER_VERSION == 1,
              "VERSION_10 declares the default resolver version");

// Only these outcomes mean a script ran before; anything else is a real failure.
bool alreadyApplied(const SQLException& e) {
    // Matches SQLite's own message texts: the first comes from ALTER TABLE adding a column the
    // table has, the second from CREATE TABLE on an existing table.
    return e.getMessage().contains(String(u"duplicate column name")) ||
           e.getMessage().contains(String(u"already exists"));
}

// Lookups the queries of games, pauses and visits need; not part of the version.
constexpr const char* INDEXES[] = {
    "CREATE INDEX IF NOT EXISTS game_pauses_game_id ON game_pauses(game_id)",
    "CREATE INDEX IF NOT EXISTS game_user_start ON game(user_id, start_time)",
    "CREATE INDEX IF NOT EXISTS screen_user_time ON screen(user_id, time)",
};
}  // namespace

const std::vector<DatabaseManager::VersionScript>& DatabaseManager::VersionScript::values() {
    // Built once and never freed, so pointers to its entries stay valid for the life of the
    // process.
    static const auto* scripts = new std::vector<VersionScript>{
        {u"VERSION_01", 1, "ALTER TABLE game ADD locale INTEGER NOT NULL DEFAULT -1"},
        {u"VERSION_02", 2, "ALTER TABLE game ADD application_version_name TEXT NOT NULL DEFAULT 'UNKNOWN'"},
        {u"VERSION_03", 3, "ALTER TABLE game ADD application_version_code INTEGER NOT NULL DEFAULT -1"},
        {u"VERSION_04", 4, "ALTER TABLE game ADD model_version_name TEXT NOT NULL DEFAULT 'UNKNOWN'"},
        {u"VERSION_05", 5, "ALTER TABLE game ADD model_version_code INTEGER NOT NULL DEFAULT -1"},
        {u"VERSION_06", 6, "ALTER TABLE game ADD build_type INTEGER NOT NULL DEFAULT -1"},
        {u"VERSION_07", 7, "ALTER TABLE game ADD platform INTEGER NOT NULL DEFAULT -1"},
        {u"VERSION_08", 8, "ALTER TABLE game ADD hw_serial_number TEXT"},
        {u"VERSION_09", 9, "ALTER TABLE game ADD rank_system_version_code INTEGER NOT NULL DEFAULT '1'"},
        {u"VERSION_10", 10, "ALTER TABLE game ADD game_score_resolver_version INTEGER NOT NULL DEFAULT '1'"},
        {u"VERSION_11", 11,
         "CREATE TABLE custom_avatars (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, data BLOB "
         "DEFAULT NULL, sync_at INTEGER, FOREIGN KEY(user_id) REFERENCES user(id))"},
        {u"VERSION_12", 12, "ALTER TABLE game ADD user_rank INTEGER NOT NULL DEFAULT -1"},
        {u"VERSION_13", 13, "ALTER TABLE game ADD user_age INTEGER NOT NULL DEFAULT -1"},
        // What the hall of fame and the rank read, kept as games end; built from the
        // games on the first read (FinishedGamesDAO::summary).
        {u"VERSION_14", 14, FinishedGamesDAO::GAME_SUMMARY_TABLE},
        {u"VERSION_15", 15, FinishedGamesDAO::USER_SUMMARY_TABLE},
    };
    return *scripts;
}

void DatabaseManager::VersionScript::execute(VelmoriaStorage& storage) const { storage.execute(sqlStatement); }

// The comparison is strict: from version 12 this gives 13, 14 and 15, and from 15 nothing. The
// pointers lead into values() and are not the caller's to free.
std::vector<const DatabaseManager::VersionScript*> DatabaseManager::VersionScript::getVersionScriptsFromVersion(
    int32_t version) {
    std::vector<const VersionScript*> out;
    for (const auto& s : values())
        if (s.version > version) out.push_back(&s);
    // Running order comes from the version numbers, so it does not depend on where an entry stands
    // in the list.
    std::stable_sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->version < b->version; });
    return out;
}

int32_t DatabaseManager::VersionScript::getLastVersion() {
    int32_t last = 0;
    for (const auto& s : values()) last = std::max(last, s.version);
    return last;
}

void DatabaseManager::initializeDatabase() {
    auto& storage = VelmoriaStorage::getInstance();
    try {
        storage.execute(CREATE_TABLE_DATABASE_VERSION);
    } catch (const SQLException& e) {
        // Not fatal here: if the table really is missing, reading the version in convertDatabase
        // fails the start.
        std::cerr << "Cannot create dbversion: " << e.what() << '\n';
    }
    // The migration records its version with an UPDATE, which changes nothing in an empty table;
    // without a row the same scripts would come up again at every start.
    if (!hasDatabaseVersion()) insertInitialDatabaseVersion();
    try {
        convertDatabase();
    } catch (const SQLException& e) {
        throw ruv::StateError(u"Couldn't migrate database to actual version. Reason: " + e.getMessage(),
                              std::current_exception());
    }
    // Without its triggers a kept summary could fall behind its games: a failure here
    // fails the start as a failed migration does.
    try {
        FinishedGamesDAO::prepareKeeping();
    } catch (const SQLException& e) {
        throw ruv::StateError(u"Couldn't prepare the kept summaries. Reason: " + e.getMessage(), std::current_exception());
    }
    // Lookups only: without them queries are slower, never wrong.
    try {
        // Runs at every start, as the statements skip an index that exists. The first failure
        // leaves out the indexes after it too.
        for (const char* sql : INDEXES) storage.execute(sql);
    } catch (const SQLException&) {
        Log::err(TAG, u"Cannot create the lookup indexes", std::current_exception());
    }
}

void DatabaseManager::convertDatabase() {
    auto& storage = VelmoriaStorage::getInstance();
    int32_t current = getDatabaseVersion();
    auto scripts = VersionScript::getVersionScriptsFromVersion(current);
    // Also true for a stored version above the last script, say 16 against 15: nothing is run and
    // the number stays.
    if (scripts.empty()) {
        Log::info(TAG, u"Version database is actual!");
        return;
    }
    int32_t last = VersionScript::getLastVersion();
    Log::info(TAG, String(u"Current database version is: ") + String(std::to_string(current)) +
                       u". Converting database to version: " + String(std::to_string(last)));
    // Leaving the function without reaching commit undoes every script run so far.
    Transaction tx(storage);
    for (const VersionScript* s : scripts) {
        Log::info(TAG, String(u"Executing version script: ") + s->name);
        try {
            s->execute(storage);
        } catch (const SQLException& e) {
            if (!alreadyApplied(e)) throw;  // the block rolls back; the version stays
            Log::info(TAG, String(u"Version script ") + s->name + u" was already loaded.");
        }
    }
    // Written once for the whole batch, so no version between the old and the last is ever stored.
    updateDatabaseVersion(last);
    Log::info(TAG, u"All version scripts were executed successfully, committing changes!");
    tx.commit();
}

bool DatabaseManager::hasDatabaseVersion() {
    try {
        return VelmoriaStorage::getInstance().prepare(SELECT_DATABASE_VERSION_ALL).step();
    } catch (const SQLException&) {
        Log::err(TAG, u"Cannot get database version from DB!", std::current_exception());
        // A failed read counts as no row. Should that add a second row with 0, the version read
        // stays right, because getDatabaseVersion takes the maximum: rows 12 and 0 give 12.
        return false;
    }
}

void DatabaseManager::insertInitialDatabaseVersion() {
    Log::info(TAG, u"Inserting initial database version into DB!");
    try {
        VelmoriaStorage::getInstance().prepare(INSERT_DATABASE_VERSION).bindInt(1, INITIAL_DATABASE_VERSION).execute();
    } catch (const SQLException&) {
        Log::err(TAG, u"Cannot insert database version into DB!", std::current_exception());
    }
}

int32_t DatabaseManager::getDatabaseVersion() {
    try {
        auto st = VelmoriaStorage::getInstance().prepare(SELECT_DATABASE_VERSION);
        // In SQLite max over an empty table still yields one row, holding NULL.
        return st.step() ? st.getInt(0) : 0;
    } catch (const SQLException&) {
        Log::err(TAG, u"Cannot get database version from DB!", std::current_exception());
        // Raised, not answered with 0, which would send every script over a database of unknown
        // version.
        throw ruv::StateError(String(u"Cannot get database version!"), std::current_exception());
    }
}

std::vector<std::string> DatabaseManager::currentSchema() {
    std::vector<std::string> out(VelmoriaStorage::baseTables().begin(), VelmoriaStorage::baseTables().end());
    out.emplace_back(CREATE_TABLE_DATABASE_VERSION);
    // Starting from 0 takes in every script, as their numbers begin at 1.
    for (const VersionScript* s : VersionScript::getVersionScriptsFromVersion(INITIAL_DATABASE_VERSION))
        out.emplace_back(s->sqlStatement);
    // Carries the last version, so a database made from these statements has no script left to run
    // at its next start.
    out.push_back("INSERT INTO dbversion(version) VALUES(" + std::to_string(VersionScript::getLastVersion()) + ")");
    return out;
}

// The UPDATE has no WHERE: each row gets the number, so the maximum read later is this version
// even if the table holds several rows.
void DatabaseManager::updateDatabaseVersion(int32_t version) {
    // Inside the migration's block: a failure here undoes the scripts too.
    VelmoriaStorage::getInstance().prepare(UPDATE_DATABASE_VERSION).bindInt(1, version).execute();
}

}  // namespace velmoria::model::db
