/*
 * Gives the program one process-wide SQLite connection and the statements, transaction blocks and
 * saved-screen rows that go through it. init opens the file, publishes the storage and makes the
 * tables; getInstance hands it out until dispose closes it. prepare takes the storage's recursive
 * lock and passes it to a Statement, whose destructor gives the compiled statement back for reuse.
 * Transaction holds the same lock for its whole life and counts its nesting in the storage: the
 * outermost block is a real transaction, inner ones are savepoints. Most storage methods log a
 * database failure and go on, while Statement and the transaction methods throw.
 */
#include "app/model/db/Clock.h"
#include "app/model/db/Statement.h"
#include "app/model/db/VelmoriaStorage.h"
#include "app/shell/Log.h"
#include "engine/utils/TimeUtils.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace velmoria::model::db {

using ruv::String;
using shell::Log;

namespace {
const String STORAGE_TAG(u"VelmoriaStorage");
// Null before init and after dispose. The release store in init pairs with the acquire load in
// getInstance, so a reader that sees the pointer also sees the finished object behind it.
std::atomic<VelmoriaStorage*> storageInstance{nullptr};
// Serialises init and dispose, and guards the list of closed storages; getInstance takes it only
// when it finds no instance.
std::mutex instanceMutex;
// Null means the system time.
std::atomic<WallClock::Source> clockSource{nullptr};

// The base schema, in creation order.
constexpr const char* BASE_TABLES[] = {
    "CREATE TABLE IF NOT EXISTS user (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, age INTEGER NOT NULL, "
    "gender INTEGER NOT NULL, avatar TEXT NOT NULL, signature TEXT NOT NULL, deleted INTEGER NOT NULL DEFAULT 0, help "
    "INTEGER NOT NULL DEFAULT 1, intro INTEGER NOT NULL DEFAULT 1, uuid TEXT)",
    "CREATE TABLE IF NOT EXISTS game (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INTEGER NOT NULL, start_time "
    "INTEGER, end_time INTEGER, difficulty_number INTEGER NOT NULL, game_number INTEGER NOT NULL, random_seed INTEGER "
    "NOT NULL, sync_at INTEGER, FOREIGN KEY(user_id) REFERENCES user(id))",
    "CREATE TABLE IF NOT EXISTS game_score (game_id INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, FOREIGN "
    "KEY(game_id) REFERENCES game(id), PRIMARY KEY(game_id, key))",
    "CREATE TABLE IF NOT EXISTS game_pause (id INTEGER PRIMARY KEY AUTOINCREMENT, start_time INTEGER NOT NULL, "
    "end_time INTEGER)",
    "CREATE TABLE IF NOT EXISTS game_pauses (id INTEGER PRIMARY KEY AUTOINCREMENT, game_id INTEGER NOT NULL, "
    "game_pause_id INTEGER NOT NULL, FOREIGN KEY(game_id) REFERENCES game(id), FOREIGN KEY(game_pause_id) REFERENCES "
    "game_pause(id))",
    VelmoriaStorage::SCREEN_STATE_CREATE_TABLE,
    "CREATE TABLE IF NOT EXISTS screen (id INTEGER PRIMARY KEY AUTOINCREMENT, user_id INT NOT NULL, screen_name TEXT "
    "NOT NULL, time INT NOT NULL, sync_at INT, FOREIGN KEY(user_id) REFERENCES user(id))",
    "CREATE TABLE IF NOT EXISTS user_difficulty_setting (user_id INTEGER NOT NULL, game_number INTEGER NOT NULL, "
    "difficulty_number INTEGER NOT NULL, FOREIGN KEY(user_id) REFERENCES user(id), PRIMARY KEY(user_id, game_number))",
};

// What reset(true) empties: our tables, never dbversion, never SQLite's own.
constexpr const char* CLEARED_TABLES[] = {"user",   "game",         "game_score",
                                          "game_pause", "game_pauses", "screen_state",
                                          "screen", "user_difficulty_setting", "custom_avatars"};

bool tableExists(VelmoriaStorage& s, const char* name) {
    // The name is bound as a value, so it is compared as text and never parsed as SQL; one row is
    // enough for a yes.
    auto st = s.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    st.bindText(1, String(name));
    return st.step();
}
}  // namespace

// ---- clock

int64_t WallClock::millis() noexcept {
    // Loaded once into a local, so the pointer tested is the pointer called even if another thread
    // sets a new source in between.
    Source s = clockSource.load(std::memory_order_acquire);
    return s ? s() : ruv::utils::TimeUtils::millis();
}

// Setting null brings the system time back.
void WallClock::set(Source source) noexcept { clockSource.store(source, std::memory_order_release); }

// ---- statement

Statement::Statement(std::unique_lock<std::recursive_mutex> lock, VelmoriaStorage* owner, sqlite3* db,
                     sqlite3_stmt* stmt, std::string sql)
    : lock_(std::move(lock)), owner_(owner), db_(db), stmt_(stmt), sql_(std::move(sql)) {}

Statement::Statement(Statement&& o) noexcept
    : lock_(std::move(o.lock_)), owner_(o.owner_), db_(o.db_), stmt_(o.stmt_), sql_(std::move(o.sql_)) {
    // Without this both objects would release the same statement, and it could be handed out
    // twice.
    o.stmt_ = nullptr;
}

// Still under the storage's lock: lock_ is released after this body.
Statement::~Statement() {
    if (stmt_) owner_->release(std::move(sql_), db_, stmt_);
}

// For calls whose only success code is SQLITE_OK, such as the binds; step has two good codes and
// tests them itself. The message belongs to the connection, and the lock held here keeps another
// thread's statement from replacing it first.
void Statement::check(int rc) const {
    if (rc != SQLITE_OK) throw SQLException(String::fromUtf8(sqlite3_errmsg(db_)));
}

Statement& Statement::bindLong(int i, int64_t v) {
    check(sqlite3_bind_int64(stmt_, i, v));
    return *this;
}
Statement& Statement::bindInt(int i, int32_t v) {
    check(sqlite3_bind_int(stmt_, i, v));
    return *this;
}
Statement& Statement::bindText(int i, const String& v) {
    // Tested before the conversion, so that null is stored as NULL and stays distinct from an
    // empty text.
    if (v.isNull()) return bindNull(i);
    std::string u = v.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes now; u is gone when this method returns, well
    // before the statement is stepped.
    check(sqlite3_bind_text(stmt_, i, u.data(), static_cast<int>(u.size()), SQLITE_TRANSIENT));
    return *this;
}
Statement& Statement::bindNull(int i) {
    check(sqlite3_bind_null(stmt_, i));
    return *this;
}
Statement& Statement::bindOptLong(int i, std::optional<int64_t> v) { return v ? bindLong(i, *v) : bindNull(i); }
Statement& Statement::bindBlob(int i, const void* data, size_t size) {
    // SQLite binds NULL when the data pointer is null, so an empty blob passes a non-null pointer
    // and is stored as a blob of length 0.
    check(sqlite3_bind_blob64(stmt_, i, size ? data : "", size, SQLITE_TRANSIENT));
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Every other code ends here, a broken constraint or a database still busy after the timeout
    // among them.
    throw SQLException(String::fromUtf8(sqlite3_errmsg(db_)));
}

int32_t Statement::execute() {
    // Rows that come back are stepped over and dropped.
    while (step()) {
    }
    // SQLite updates this number only for INSERT, UPDATE and DELETE; after a BEGIN or CREATE it
    // still tells the count of an earlier statement.
    return sqlite3_changes(db_);
}

void Statement::reset() {
    // The returned code is ignored: it repeats the failure of the last step, which has already
    // been thrown.
    sqlite3_reset(stmt_);
    // A parameter left out of the next set is then NULL rather than the previous row's value.
    sqlite3_clear_bindings(stmt_);
}

bool Statement::isNull(int c) const { return sqlite3_column_type(stmt_, c) == SQLITE_NULL; }
// NULL reads as 0 here and in getInt; use isNull or getOptLong where the two must be told apart.
int64_t Statement::getLong(int c) const { return sqlite3_column_int64(stmt_, c); }
int32_t Statement::getInt(int c) const { return sqlite3_column_int(stmt_, c); }
std::optional<int64_t> Statement::getOptLong(int c) const {
    // The type is asked before the value is read, since SQLite leaves it undefined once a read has
    // converted the column.
    if (isNull(c)) return std::nullopt;
    return getLong(c);
}
String Statement::getString(int c) const {
    // The text is fetched before its length: this call may convert the value to UTF-8, and the
    // byte count must be that of the converted text.
    const unsigned char* t = sqlite3_column_text(stmt_, c);
    if (!t) return String();
    return String::fromUtf8(std::string_view(reinterpret_cast<const char*>(t),
                                             static_cast<size_t>(sqlite3_column_bytes(stmt_, c))));
}
std::vector<uint8_t> Statement::getBlob(int c) const {
    const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_, c));
    int n = sqlite3_column_bytes(stmt_, c);
    // SQLite gives a null pointer for a blob of length 0 as well as for NULL, so both come back as
    // an empty vector.
    return p ? std::vector<uint8_t>(p, p + n) : std::vector<uint8_t>();
}
int Statement::columnIndex(std::string_view name) const {
    // The first column of that name wins, as in a join with two columns called id; the comparison
    // is case-sensitive.
    for (int i = 0, n = sqlite3_column_count(stmt_); i < n; ++i)
        if (name == sqlite3_column_name(stmt_, i)) return i;
    return -1;
}

// ---- storage

VelmoriaStorage::VelmoriaStorage(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
// Does not close the connection; dispose does that, and keeps the object itself.
VelmoriaStorage::~VelmoriaStorage() = default;

// Reports failure only through the log: when the file cannot be opened no instance is published
// and getInstance goes on throwing. A second call changes nothing. Here `reset` clears just the
// saved screen, unlike the method reset(true), which empties the users' tables too.
void VelmoriaStorage::init(const std::string& dataFolder, bool reset) {
    std::lock_guard guard(instanceMutex);
    if (storageInstance.load()) {
        Log::err(STORAGE_TAG, u"Data storage has already been initialized! Skipping initialization...");
        return;
    }
    // Folder errors are not tested here; a folder that could not be made shows up as a failed open
    // below.
    std::error_code ec;
    if (!std::filesystem::exists(dataFolder, ec)) std::filesystem::create_directories(dataFolder, ec);
    std::string path = std::filesystem::absolute(dataFolder, ec).string() + "/" + DATABASE_NAME;
    // The file is the user's alone; SQLite gives its journals the same mode.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::err(STORAGE_TAG, String(u"Cannot create database connection!"));
        return;
    }
    ::close(fd);
    sqlite3* db = nullptr;
    // No SQLITE_OPEN_CREATE is needed, because the file was made just above with its mode already
    // set.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // The text is taken from the code and not from the handle, which may be null when SQLite
        // could not allocate it.
        std::exception_ptr e = std::make_exception_ptr(SQLException(String::fromUtf8(sqlite3_errstr(rc))));
        // SQLite usually returns a handle even when the open fails, and it must be closed; closing
        // null does nothing.
        sqlite3_close(db);
        Log::err(STORAGE_TAG, u"Cannot create database connection!", e);
        return;
    }
    // A statement that meets another connection's lock retries for up to 5000 ms before it fails
    // as busy.
    sqlite3_busy_timeout(db, 5000);
    auto* storage = new VelmoriaStorage(db, path);
    storageInstance.store(storage, std::memory_order_release);
    storage->initTables();
    if (reset) storage->resetScreenState();
}

VelmoriaStorage& VelmoriaStorage::getInstance() {
    VelmoriaStorage* s = storageInstance.load(std::memory_order_acquire);
    if (!s) {
        // A caller that comes while init is running waits here and then finds the new storage,
        // instead of failing at once.
        std::lock_guard guard(instanceMutex);
        s = storageInstance.load();
        if (!s) throw ruv::StateError(String(u"Data storage is not initialized!"));
    }
    return *s;
}

bool VelmoriaStorage::isInitialized() noexcept { return storageInstance.load(std::memory_order_acquire) != nullptr; }

void VelmoriaStorage::dispose() {
    std::lock_guard guard(instanceMutex);
    // The pointer is taken away before the connection is closed, so later getInstance calls fail
    // with StateError.
    VelmoriaStorage* s = storageInstance.exchange(nullptr);
    if (!s) throw ruv::StateError(String(u"Data storage is not initialized or already closed!"));
    {
        // Waits for the statement or transaction in progress; a thread that asked for
        // the instance before the close finds it closed (SQLException), never freed.
        std::lock_guard inner(s->lock_);
        // Must come before the close: sqlite3_close refuses while any statement is not finalized.
        s->finalizeKept();
        if (sqlite3_close(s->db_) != SQLITE_OK) {
            std::cerr << "Cannot close connection! " << sqlite3_errmsg(s->db_) << '\n';
            Log::err(STORAGE_TAG, u"Cannot close connection!");
            // Reached when this thread still has a Statement alive, since the recursive lock does
            // not stop its own thread. The connection then lingers until that last statement is
            // finalized, which release does.
            sqlite3_close_v2(s->db_);
        }
        // From here on connection() throws, and release sees that a returning statement belongs to
        // another connection.
        s->db_ = nullptr;
    }
    // The closed shell stays (a few hundred bytes a close): any thread may still hold it.
    static std::vector<VelmoriaStorage*>* closed = new std::vector<VelmoriaStorage*>();
    closed->push_back(s);
}

sqlite3* VelmoriaStorage::connection() const {
    // Callers hold lock_, so the connection cannot be closed between this test and their use of
    // it.
    if (!db_) throw SQLException(String(u"Data storage is closed"));
    return db_;
}

Statement VelmoriaStorage::prepare(std::string_view sql) {
    // Moved into the Statement below, or released by itself if the compile throws. The mutex is
    // recursive, so one thread may have several statements open at once.
    std::unique_lock lk(lock_);
    sqlite3* db = connection();
    std::string key(sql);
    auto it = kept_.find(key);
    if (it != kept_.end() && !it->second.idle.empty()) {
        // Taken out of the idle list, so two live Statements of the same text never share one
        // cursor; the second gets another idle one or compiles its own.
        sqlite3_stmt* st = it->second.idle.back();
        it->second.idle.pop_back();
        --keptCount_;
        return Statement(std::move(lk), this, db, st, std::move(key));
    }
    sqlite3_stmt* st = nullptr;
    // Compiles just the first statement of the text; whatever follows it is ignored.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        throw SQLException(String::fromUtf8(sqlite3_errmsg(db)));
    }
    return Statement(std::move(lk), this, db, st, std::move(key));
}

void VelmoriaStorage::release(std::string&& sql, sqlite3* db, sqlite3_stmt* stmt) noexcept {
    // Made on a connection closed since (a statement outliving dispose): only freed.
    if (db != db_) {
        sqlite3_finalize(stmt);
        return;
    }
    // Its read or write ends here, as at a finalize; the next user binds anew.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // Both the map and the vector may allocate and throw, which would end the program in a
    // noexcept method. Nothing after push_back throws, so the catch never frees a statement that
    // is already in the list.
    try {
        Kept& k = kept_[std::move(sql)];
        if (k.idle.size() >= MAX_KEPT_PER_TEXT) {
            sqlite3_finalize(stmt);
            return;
        }
        k.idle.push_back(stmt);
        // A counter rather than a time: the higher number is the more recent use.
        k.lastUse = ++useClock_;
        ++keptCount_;
    } catch (...) {
        sqlite3_finalize(stmt);
        return;
    }
    // Each release adds one statement, so dropping one text with at least one idle statement is
    // enough to get back within the limit.
    if (keptCount_ > MAX_KEPT_STATEMENTS) dropLeastRecentlyUsed();
}

// Texts made up at run time (a page limit) would otherwise keep statements without end.
void VelmoriaStorage::dropLeastRecentlyUsed() noexcept {
    // Texts with no idle statement are passed over, as there is nothing to free. With text A last
    // used at 5 holding two idle statements and B at 9 holding one, A goes whole and the count
    // falls from 3 to 1.
    auto oldest = kept_.end();
    for (auto it = kept_.begin(); it != kept_.end(); ++it)
        if (!it->second.idle.empty() && (oldest == kept_.end() || it->second.lastUse < oldest->second.lastUse))
            oldest = it;
    if (oldest == kept_.end()) return;
    for (sqlite3_stmt* st : oldest->second.idle) sqlite3_finalize(st);
    keptCount_ -= oldest->second.idle.size();
    kept_.erase(oldest);
}

void VelmoriaStorage::finalizeKept() noexcept {
    // Reaches idle statements only; one still held by a Statement is finalized when it comes back
    // through release.
    for (auto& [sql, k] : kept_)
        for (sqlite3_stmt* st : k.idle) sqlite3_finalize(st);
    kept_.clear();
    keptCount_ = 0;
}

size_t VelmoriaStorage::keptStatements() {
    std::lock_guard lk(lock_);
    return keptCount_;
}

// The temporary Statement dies at the end of this line, which gives back both the statement and
// the lock.
void VelmoriaStorage::execute(std::string_view sql) { prepare(sql).execute(); }

int64_t VelmoriaStorage::lastInsertId() {
    std::lock_guard lk(lock_);
    // The value belongs to the connection, so it is the caller's own id only if the caller has
    // held the lock since its insert, as inside a Transaction.
    return sqlite3_last_insert_rowid(connection());
}

void VelmoriaStorage::setAutoCommit(bool on) {
    std::lock_guard lk(lock_);
    if (on == autoCommit_) return;
    if (on) {
        // SQLite rolls back by itself after some errors, a full disk for one; a COMMIT with no
        // transaction open would then fail.
        if (!sqlite3_get_autocommit(connection())) execute("COMMIT");
    } else {
        execute("BEGIN");
    }
    // Set only after the SQL succeeded, so a refused BEGIN or COMMIT leaves the flag as it was.
    autoCommit_ = on;
}

bool VelmoriaStorage::getAutoCommit() {
    std::lock_guard lk(lock_);
    return autoCommit_;
}

int32_t VelmoriaStorage::getAutoCommitBlocks() {
    std::lock_guard lk(lock_);
    return autoCommitBlocks_;
}

void VelmoriaStorage::prohibitAutoCommit() {
    std::lock_guard lk(lock_);
    bool on = autoCommit_;
    // Auto-commit on while a block is open means it was switched on inside that block, whose
    // changes would no longer be held together.
    if (on && autoCommitBlocks_ >= 1) throw ruv::StateError(String(u"Enabled auto-commit while prohibited"));
    ++autoCommitBlocks_;
    // Only the outermost block begins a transaction: the count goes 0 to 1 with a BEGIN, then 1 to
    // 2 with no SQL.
    if (on) setAutoCommit(false);
}

void VelmoriaStorage::allowAutoCommit() {
    std::lock_guard lk(lock_);
    bool on = autoCommit_;
    if (on && autoCommitBlocks_ >= 1) throw ruv::StateError(String(u"Enabled auto-commit while prohibited"));
    --autoCommitBlocks_;
    // The mirror of prohibitAutoCommit: 2 to 1 runs nothing, 1 to 0 turns auto-commit on and so
    // commits whatever is still open.
    if (!on && autoCommitBlocks_ <= 0) {
        setAutoCommit(true);
        autoCommitBlocks_ = 0;
    }
}

// With auto-commit off a transaction is always open, as the blocks expect.
void VelmoriaStorage::commit() {
    std::lock_guard lk(lock_);
    // Skipped when no transaction is open, as with auto-commit on or after SQLite's own rollback.
    if (!sqlite3_get_autocommit(connection())) execute("COMMIT");
    if (!autoCommit_) execute("BEGIN");
}

void VelmoriaStorage::rollback() {
    std::lock_guard lk(lock_);
    // An error may already have made SQLite roll back, and a second ROLLBACK would fail.
    if (!sqlite3_get_autocommit(connection())) execute("ROLLBACK");
    if (!autoCommit_) execute("BEGIN");
}

const std::vector<const char*>& VelmoriaStorage::baseTables() {
    static const auto* tables = new std::vector<const char*>(std::begin(BASE_TABLES), std::end(BASE_TABLES));
    return *tables;
}

void VelmoriaStorage::initTables() {
    try {
        // IF NOT EXISTS lets this run at every start, but it also means a table already there
        // keeps its old columns. The first failure ends the loop and is only logged.
        for (const char* sql : BASE_TABLES) execute(sql);
    } catch (...) {
        Log::err(STORAGE_TAG, u"Cannot init Velmoria tables!", std::current_exception());
    }
}

void VelmoriaStorage::reset(bool clear) {
    if (!clear) return;
    try {
        // Rows go but the tables stay, and so do SQLite's AUTOINCREMENT counters: new ids go on
        // above the deleted ones.
        for (const char* table : CLEARED_TABLES) {
            // custom_avatars is not among the base tables; a DELETE on a missing table would throw
            // and leave the rest of the list uncleared.
            if (!tableExists(*this, table)) continue;
            // The name comes from the fixed list above, never from the database.
            execute(std::string("DELETE FROM ") + table);
        }
    } catch (...) {
        Log::err(STORAGE_TAG, u"Cannot reset Velmoria tables!", std::current_exception());
    }
}

String VelmoriaStorage::getSavedScreenName(const User* user) {
    // A user not yet stored has no id and so no saved screen; the null string also stands for a
    // failed read.
    if (!user || !user->getId()) return String();
    try {
        auto st = prepare(SCREEN_CLASS_SELECT);
        st.bindLong(1, *user->getId());
        if (st.step()) return st.getString(0);
    } catch (...) {
        Log::err(STORAGE_TAG, u"Cannot load last screen from DB!", std::current_exception());
    }
    return String();
}

ruv::Ref<ruv::Object> VelmoriaStorage::getSavedScreen(
    const User* user, const std::function<ruv::Ref<ruv::Object>(const String&)>& factory) {
    String name = getSavedScreenName(user);
    // Nothing saved is an ordinary case and is not logged, unlike a name the factory cannot turn
    // into a screen.
    if (name.isNull()) return nullptr;
    ruv::Ref<ruv::Object> screen;
    try {
        // Whatever the factory throws is swallowed; it ends as a null screen and the one log line
        // below.
        if (factory) screen = factory(name);
    } catch (...) {
    }
    if (!screen) Log::err(STORAGE_TAG, u"Cannot load screen class: " + name);
    return screen;
}

std::map<String, String> VelmoriaStorage::loadScreenState(const String& screenClass, const User* user) {
    std::map<String, String> map;
    if (!user || !user->getId()) return map;
    // A failure partway returns the rows read so far. If a key occurs twice, the later row wins.
    try {
        auto st = prepare(SCREEN_STATE_SELECT);
        st.bindText(1, screenClass).bindLong(2, *user->getId());
        while (st.step()) map[st.getString(0)] = st.getString(1);
    } catch (...) {
        Log::err(STORAGE_TAG, u"Cannot select screen state from DB!", std::current_exception());
    }
    return map;
}

void VelmoriaStorage::saveScreenState(const String& screenClass, const std::map<String, String>& state,
                                      const User* user) {
    // Returns before the old save is touched, so a call without a stored user leaves it in place.
    if (!user || !user->getId()) return;
    // All or nothing: a failed row leaves the previous save in place.
    Transaction tx(*this);
    try {
        // SQLite's table changes are part of the transaction, so a rollback brings back the
        // dropped table with its rows. An empty state leaves an empty table.
        execute(SCREEN_STATE_DROP_TABLE);
        execute(SCREEN_STATE_CREATE_TABLE);
        for (const auto& [key, value] : state) insertScreenState(key, value, screenClass, *user);
        tx.commit();
    } catch (...) {
        Log::err(STORAGE_TAG, u"Cannot insert screen state into DB!", std::current_exception());
        tx.rollback();
    }
}

void VelmoriaStorage::insertScreenState(const String& key, const String& value, const String& screenClass,
                                        const User& user) {
    // Prepared anew for each row, yet compiled once: the statement goes back at the end of a call
    // and the next call picks it up.
    auto st = prepare(SCREEN_STATE_INSERT);
    st.bindText(1, key).bindText(2, value).bindText(3, screenClass).bindLong(4, user.getId().value_or(0));
    st.execute();
}

void VelmoriaStorage::resetScreenState() {
    try {
        // Held over both statements, so no other thread can run a query while the table is gone.
        std::lock_guard lk(lock_);
        execute(SCREEN_STATE_DROP_TABLE);
        execute(SCREEN_STATE_CREATE_TABLE);
    } catch (...) {
        Log::err(STORAGE_TAG, u"Cannot reset screen state in DB!", std::current_exception());
    }
}

void VelmoriaStorage::resetScreenState(bool canResetState) {
    if (canResetState) resetScreenState();
}

void VelmoriaStorage::handleSelectUserEvent(bool userSelected) {
    // Choosing a user keeps the saved state; only leaving without one clears it.
    if (!userSelected) resetScreenState();
}

// `sql` must take the time as parameter 1 and the id as parameter 2. The ids are marked all
// together or not at all, and a failure is logged under the caller's tag and text.
void markSynchronised(std::string_view sql, const std::vector<int64_t>& ids, const String& tag, const String& failure) {
    auto& s = VelmoriaStorage::getInstance();
    Transaction tx(s);
    try {
        auto st = s.prepare(sql);
        for (int64_t id : ids) {
            // SQLite refuses to bind to a statement that has been stepped and not reset; on the
            // first turn this does nothing.
            st.reset();
            // The clock is read anew for every row.
            st.bindLong(1, WallClock::millis()).bindLong(2, id).execute();
        }
        tx.commit();
    } catch (...) {
        tx.rollback();
        Log::err(tag, failure, std::current_exception());
    }
}

// ---- transaction

Transaction::Transaction(VelmoriaStorage& storage) : storage_(storage), lock_(storage.lock()) {
    // The lock is already held from the initialiser list, so no other thread can change the block
    // count between this line and the next.
    storage_.prohibitAutoCommit();
    if (storage_.getAutoCommitBlocks() > 1) {
        // Named by depth: the second block is block2, a third inside it block3. The outermost
        // keeps an empty name, which is how commit and rollback tell the two kinds apart.
        savepoint_ = "block" + std::to_string(storage_.getAutoCommitBlocks());
        storage_.execute("SAVEPOINT " + savepoint_);
    }
}

void Transaction::commit() {
    if (done_) return;
    // Done only once it held: a commit refused (a full disk) still rolls back at the end.
    if (savepoint_.empty())
        storage_.commit();
    else
        storage_.execute("RELEASE " + savepoint_);
    // An inner block's RELEASE only hands its changes to the block around it; they are lost if
    // that one rolls back.
    done_ = true;
}

void Transaction::rollback() {
    if (done_) return;
    // Set before the SQL, so a rollback that throws is not tried again by the destructor.
    done_ = true;
    if (savepoint_.empty()) {
        storage_.rollback();
    } else {
        storage_.execute("ROLLBACK TO " + savepoint_);
        // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE removes it.
        storage_.execute("RELEASE " + savepoint_);
    }
}

Transaction::~Transaction() {
    try {
        // Does nothing after a commit that held. It must come before allowAutoCommit, which for
        // the outermost block commits what is open and would otherwise keep the unfinished
        // changes.
        rollback();
    } catch (...) {
        Log::err(STORAGE_TAG, u"Cannot roll back a block!", std::current_exception());
    }
    // A try of its own, so the block count still goes down when the rollback failed; an exception
    // leaving a destructor would end the program.
    try {
        storage_.allowAutoCommit();
    } catch (...) {
        Log::err(STORAGE_TAG, u"Cannot close a block!", std::current_exception());
    }
}

}  // namespace velmoria::model::db
