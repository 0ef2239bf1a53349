#pragma once
// Brings the open database to the current schema: a version number in `dbversion`
// and, in one transaction, every version script newer than it, the new version
// written in the same transaction.

#include "engine/utils/lang/String.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmoria::model::db {

class VelmoriaStorage;

class DatabaseManager {
public:
    static constexpr int32_t INITIAL_DATABASE_VERSION = 0;
    static constexpr const char* CREATE_TABLE_DATABASE_VERSION =
        "CREATE TABLE IF NOT EXISTS dbversion (version INTEGER NOT NULL DEFAULT 0)";
    static constexpr const char* INSERT_DATABASE_VERSION = "INSERT INTO dbversion(version) VALUES(?)";
    static constexpr const char* SELECT_DATABASE_VERSION = "SELECT max(version) FROM dbversion";
    static constexpr const char* SELECT_DATABASE_VERSION_ALL = "SELECT version FROM dbversion";
    static constexpr const char* UPDATE_DATABASE_VERSION = "UPDATE dbversion SET version = ?";

    struct VersionScript {
        const char16_t* name;
        int32_t version;
        const char* sqlStatement;

        void execute(VelmoriaStorage& storage) const;
        // Newer than `version`, in ascending version order.
        static std::vector<const VersionScript*> getVersionScriptsFromVersion(int32_t version);
        static int32_t getLastVersion();
        static const std::vector<VersionScript>& values();
    };

    // Ensures the version table and row, migrates, then adds the lookup indexes.
    // A failed migration raises StateError "Couldn't migrate database to actual
    // version. Reason: ..." and changes nothing.
    static void initializeDatabase();
    static void convertDatabase();
    static bool hasDatabaseVersion();
    static void insertInitialDatabaseVersion();
    // StateError "Cannot get database version!" when it cannot be read.
    static int32_t getDatabaseVersion();
    static void updateDatabaseVersion(int32_t version);
    // What a new database holds once migrated, as statements in order: the base tables,
    // every version script and the version row (no summary triggers or lookup indexes,
    // which every start makes).
    static std::vector<std::string> currentSchema();
};

}  // namespace velmoria::model::db
