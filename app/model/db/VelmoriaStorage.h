#pragma once
// Owner of the one SQLite connection of the process: opens "velmoria.db" in the data
// folder, creates the base tables, hands out statements, brackets multi-statement
// writes in counted auto-commit blocks and keeps the saved state of the last paused
// screen.
//
// One connection (serialised mode) and one recursive lock: a statement or a
// Transaction holds the lock while it lives, so other threads' statements wait
// instead of joining an open block, and the block count is only touched under it.
//
// Statements are compiled once per SQL text and kept (compiling is most of a small
// read's time). A kept statement is handed to one Statement at a time: a text already
// in use (a nested read of the same query) gets a freshly compiled one, and both are
// kept afterwards, up to a few per text and a bounded number in all. SQLite
// recompiles a kept statement by itself when the schema changed since.

#include "app/model/User.h"
#include "app/model/db/Statement.h"
#include "engine/utils/lang/Object.h"
#include "engine/utils/lang/String.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmoria::model::db {

class VelmoriaStorage {
public:
    static constexpr const char* DATABASE_NAME = "velmoria.db";
    static constexpr const char* SCREEN_STATE_CREATE_TABLE =
        "CREATE TABLE IF NOT EXISTS screen_state (key TEXT NOT NULL, value TEXT, screen TEXT NOT NULL, user_id "
        "INTEGER NOT NULL, PRIMARY KEY (key, screen, user_id), FOREIGN KEY(user_id) REFERENCES user(id))";
    static constexpr const char* SCREEN_STATE_DROP_TABLE = "DROP TABLE IF EXISTS screen_state";
    static constexpr const char* SCREEN_STATE_INSERT =
        "INSERT INTO screen_state(key, value, screen, user_id) VALUES (?, ?, ?, ?)";
    static constexpr const char* SCREEN_STATE_SELECT = "SELECT key, value FROM screen_state WHERE screen = ? AND user_id = ?";
    static constexpr const char* SCREEN_CLASS_SELECT = "SELECT screen FROM screen_state WHERE user_id = ? LIMIT 1";

    // Opens <dataFolder>/velmoria.db (folder made when missing, a new file made with
    // mode 0600 before SQLite opens it), creates the base tables and, with reset,
    // clears the saved screen state. A second call logs and keeps the first connection;
    // a failure logs and leaves the storage closed.
    static void init(const std::string& dataFolder, bool reset);
    // StateError "Data storage is not initialized!" when closed.
    static VelmoriaStorage& getInstance();
    static bool isInitialized() noexcept;
    // StateError "Data storage is not initialized or already closed!" when closed. Waits
    // for the statement in progress; later uses of the instance raise SQLException.
    static void dispose();

    // Raises SQLException.
    Statement prepare(std::string_view sql);
    // A statement without parameters or rows; raises SQLException.
    void execute(std::string_view sql);
    std::recursive_mutex& lock() noexcept { return lock_; }
    // The row id of this connection's last insert; read it under the lock that covered the insert.
    int64_t lastInsertId();
    const std::string& getPath() const noexcept { return path_; }

    // Counted blocks. Prefer Transaction, which holds the lock for the whole block.
    void prohibitAutoCommit();
    void allowAutoCommit();
    void setAutoCommit(bool on);
    bool getAutoCommit();
    int32_t getAutoCommitBlocks();
    void commit();
    void rollback();

    void initTables();
    // The base schema, in creation order (what initTables runs).
    static const std::vector<const char*>& baseTables();
    // Clear: deletes every row of our tables (the schema version stays).
    void reset(bool clear);
    void clearDatabase() { reset(true); }

    // The saved screen's class name for the user; null when none.
    ruv::String getSavedScreenName(const User* user);
    // Makes the saved screen through the caller's factory (class name to screen);
    // null when there is none or the factory cannot make it.
    ruv::Ref<ruv::Object> getSavedScreen(const User* user,
                                         const std::function<ruv::Ref<ruv::Object>(const ruv::String&)>& factory);
    std::map<ruv::String, ruv::String> loadScreenState(const ruv::String& screenClass, const User* user);
    // Replaces the whole saved state by this screen's map, in one transaction.
    void saveScreenState(const ruv::String& screenClass, const std::map<ruv::String, ruv::String>& state,
                         const User* user);
    void insertScreenState(const ruv::String& key, const ruv::String& value, const ruv::String& screenClass,
                           const User& user);
    void resetScreenState();
    void resetScreenState(bool canResetState);
    // Log-out (no user selected) clears the saved state.
    void handleSelectUserEvent(bool userSelected);

    // Statements kept for reuse now (not those in use); for tests.
    size_t keptStatements();

    static constexpr size_t MAX_KEPT_STATEMENTS = 64;
    static constexpr size_t MAX_KEPT_PER_TEXT = 4;

private:
    friend class Statement;
    struct Kept {
        std::vector<sqlite3_stmt*> idle;
        uint64_t lastUse = 0;
    };

    VelmoriaStorage(sqlite3* db, std::string path);
    ~VelmoriaStorage();
    // The open connection under lock_; SQLException once closed.
    sqlite3* connection() const;
    // A Statement's end, under lock_: kept while the connection it was made on is open.
    void release(std::string&& sql, sqlite3* db, sqlite3_stmt* stmt) noexcept;
    void dropLeastRecentlyUsed() noexcept;
    void finalizeKept() noexcept;

    sqlite3* db_;
    std::unordered_map<std::string, Kept> kept_;
    size_t keptCount_ = 0;
    uint64_t useClock_ = 0;
    std::string path_;
    std::recursive_mutex lock_;
    int32_t autoCommitBlocks_ = 0;
    bool autoCommit_ = true;
};

// Stamps `sync_at` of each row id with the current time, in one transaction; a
// failure rolls back (the rows are sent again) and is logged under `tag`.
// `sql` is "UPDATE ... SET sync_at = ? WHERE id = ?..."
void markSynchronised(std::string_view sql, const std::vector<int64_t>& ids, const ruv::String& tag,
                      const ruv::String& failure);

// One auto-commit block on this thread, holding the storage's lock until it ends.
// Ends with commit() or rollback(); left otherwise (an exception), it rolls back.
// A block inside another is a savepoint: its rollback undoes only its own work.
class Transaction {
public:
    explicit Transaction(VelmoriaStorage& storage);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    VelmoriaStorage& storage_;
    std::unique_lock<std::recursive_mutex> lock_;
    std::string savepoint_;
    bool done_ = false;
};

}  // namespace velmoria::model::db
