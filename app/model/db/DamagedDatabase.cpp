#include "app/model/db/DamagedDatabase.h"

#include "app/model/db/VelmoriaStorage.h"
#include "app/shell/Log.h"
#include "engine/utils/TimeUtils.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace velmoria::model::db {

namespace fs = std::filesystem;
using ruv::String;
using shell::Log;

namespace {

const String DAMAGED_DATABASE_TAG(u"DamagedDatabase");
std::atomic<bool> damagedNotice{false};
constexpr int DAMAGED_BUSY_LIMIT_MS = 2000;
constexpr const char* DAMAGED_JOURNALS[] = {"-journal", "-wal", "-shm"};
// SQLite's instructions between two looks at the stop during a check (a fraction of a
// microsecond; few enough that the check of the smallest file looks at least once).
constexpr int CHECK_STOP_STEPS = 100;

std::mutex checkHookLock;
std::function<void(const std::atomic<bool>&)> checkHook;

// A check's verdict, or none: it was asked to stop.
enum class Checked { SOUND, DAMAGED, UNKNOWN, STOPPED };

struct CheckProgress {
    const std::atomic<bool>& stop;
    bool hooked = false;
};

// SQLite's progress handler during a check: non-zero ends the statement (SQLITE_INTERRUPT).
int checkProgress(void* p) {
    auto* c = static_cast<CheckProgress*>(p);
    if (!c->hooked) {
        c->hooked = true;
        std::function<void(const std::atomic<bool>&)> hook;
        {
            std::lock_guard l(checkHookLock);
            hook = checkHook;
        }
        if (hook) hook(c->stop);
    }
    return c->stop.load() ? 1 : 0;
}

// A connection closed at the end of its scope.
struct DamagedConnection {
    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
    DamagedConnection(const std::string& path, int flags) {
        rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        } else {
            sqlite3_busy_timeout(db, DAMAGED_BUSY_LIMIT_MS);
        }
    }
    ~DamagedConnection() { sqlite3_close(db); }
    DamagedConnection(const DamagedConnection&) = delete;
    DamagedConnection& operator=(const DamagedConnection&) = delete;
    void close() {
        sqlite3_close(db);
        db = nullptr;
    }
};

bool damagedExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

void removeDamagedWithJournals(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    for (const char* j : DAMAGED_JOURNALS) fs::remove(path + j, ec);
}

// A rename made durable: the folder's entry is written out before anything goes on.
bool damagedDurableRename(const std::string& from, const std::string& to) {
    if (std::rename(from.c_str(), to.c_str()) != 0) return false;
    const std::string folder = fs::path(to).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

void renameDamagedJournals(const std::string& from, const std::string& to) {
    for (const char* j : DAMAGED_JOURNALS)
        if (damagedExists(from + j)) std::rename((from + j).c_str(), (to + j).c_str());
}

// Journals of `path` while it is not there go to `kept` (or away, when it has its own).
void moveStrayJournals(const std::string& path, const std::string& kept) {
    std::error_code ec;
    for (const char* j : DAMAGED_JOURNALS) {
        if (!damagedExists(path + j)) continue;
        if (damagedExists(kept + j) || std::rename((path + j).c_str(), (kept + j).c_str()) != 0) fs::remove(path + j, ec);
    }
}

// A URI of a path (for SQLite's immutable read of a kept copy).
std::string immutableFileUri(const std::string& path) {
    static const char* hex = "0123456789abcdef";
    std::string out = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + "?immutable=1";
}

std::optional<std::string> mendProgressText(sqlite3* db, const char* key) {
    sqlite3_stmt* st = nullptr;
    std::optional<std::string> out;
    const std::string sql = std::string("SELECT value FROM ") + Salvage::PROGRESS_TABLE + " WHERE key = ?";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_TEXT)
            out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    return out;
}

bool mendHasTable(sqlite3* db, const char* name) {
    sqlite3_stmt* st = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &st, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(st, 1, name, -1, SQLITE_STATIC);
        found = sqlite3_step(st) == SQLITE_ROW;
    }
    sqlite3_finalize(st);
    return found;
}

Checked checkFile(const std::string& path, const std::atomic<bool>& stop);

enum class MendingFile { ABSENT, UNUSABLE, IN_PROGRESS, FINISHED, STOPPED };

// What an earlier start left in the mending file, and the kept copy it mends.
MendingFile mendingStateOf(const std::string& path, const std::atomic<bool>& stop, std::string& source) {
    if (!damagedExists(path)) return MendingFile::ABSENT;
    const Checked checked = checkFile(path, stop);
    if (checked == Checked::STOPPED) return MendingFile::STOPPED;
    if (checked != Checked::SOUND) return MendingFile::UNUSABLE;
    DamagedConnection c(path, SQLITE_OPEN_READWRITE);
    if (!c.db) return MendingFile::UNUSABLE;
    if (Salvage::hasProgress(c.db)) {
        source = mendProgressText(c.db, "source").value_or(std::string());
        return source.empty() ? MendingFile::UNUSABLE : MendingFile::IN_PROGRESS;
    }
    return mendHasTable(c.db, "user") && !mendHasTable(c.db, Salvage::PROGRESS_TABLE) ? MendingFile::FINISHED
                                                                              : MendingFile::UNUSABLE;
}

// The newest kept copy in the folder (the one a mend in progress reads).
std::string newestKeptCopy(const std::string& folder) {
    std::string best;
    long long bestMillis = -1;
    std::error_code ec;
    const std::string prefix = std::string(VelmoriaStorage::DATABASE_NAME) + DamagedDatabase::KEPT_INFIX;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos) continue;
        const long long millis = std::atoll(rest.c_str());
        if (millis > bestMillis) {
            bestMillis = millis;
            best = name;
        }
    }
    return best;
}

String damagedText(const std::string& s) { return String::fromUtf8(s); }

// A new mending file: the current schema, the progress at its start, the kept copy it mends.
bool makeMendTarget(const std::string& mending, const std::string& kept) {
    removeDamagedWithJournals(mending);
    // The child's data, the user's alone as the database itself (SQLite gives its
    // journals the same mode).
    const int fd = ::open(mending.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    DamagedConnection target(mending, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!target.db || !Salvage::prepareTarget(target.db)) return false;
    sqlite3_stmt* st = nullptr;
    const std::string sql = std::string("INSERT INTO ") + Salvage::PROGRESS_TABLE + " VALUES ('source', ?)";
    const bool made = sqlite3_prepare_v2(target.db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
                      sqlite3_bind_text(st, 1, kept.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                      sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    return made;
}

// ---- the check

Checked checkFile(const std::string& path, const std::atomic<bool>& stop) {
    if (!damagedExists(path)) return Checked::SOUND;
    // Read-write, so that SQLite rolls a hot journal back before it reads anything.
    DamagedConnection c(path, SQLITE_OPEN_READWRITE);
    auto damage = [](int rc) {
        rc &= 0xff;
        return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
    };
    if (!c.db) return damage(c.rc) ? Checked::DAMAGED : Checked::UNKNOWN;
    // A quit ends the check at once: SQLite ends the statement where it is (a rollback
    // of a hot journal is one step and runs to its end).
    CheckProgress progress{stop};
    sqlite3_progress_handler(c.db, CHECK_STOP_STEPS, checkProgress, &progress);
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(c.db, "PRAGMA quick_check", -1, &st, nullptr);
    std::vector<std::string> rows;
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        rows.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        rc = SQLITE_OK;
    }
    const int extended = sqlite3_extended_errcode(c.db);
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE) return rows.size() == 1 && rows[0] == "ok" ? Checked::SOUND : Checked::DAMAGED;
    if (damage(rc) || damage(extended)) return Checked::DAMAGED;
    if (stop.load() && ((rc & 0xff) == SQLITE_INTERRUPT || (extended & 0xff) == SQLITE_INTERRUPT)) return Checked::STOPPED;
    Log::err(DAMAGED_DATABASE_TAG, u"Cannot check the database: " + damagedText(sqlite3_errstr(extended)));
    return Checked::UNKNOWN;
}

}  // namespace

DamagedDatabase::Verdict DamagedDatabase::check(const std::string& path) {
    const std::atomic<bool> never{false};
    switch (checkFile(path, never)) {
        case Checked::SOUND: return Verdict::SOUND;
        case Checked::DAMAGED: return Verdict::DAMAGED;
        default: return Verdict::UNKNOWN;
    }
}

void DamagedDatabase::setCheckHook(std::function<void(const std::atomic<bool>&)> hook) {
    std::lock_guard l(checkHookLock);
    checkHook = std::move(hook);
}

// ---- the mend

struct DamagedDatabase::Mend::State {
    std::string folder, path;
    // The kept copy's name in the folder; chosen when the mend begins.
    std::string kept;
    bool begin = false;
    // The check (and what an earlier start left) is looked at on the mend's thread first.
    bool checkFirst = false;
    std::atomic<bool> stop{false};
    std::atomic<bool> finished{false};
    mutable std::mutex lock;
    std::condition_variable ended;
    Outcome outcome;
    std::thread thread;

    enum class Prepared { NONE, MEND, STOPPED };
    // Looks at the file and what an earlier start left: whether a mend must run.
    Prepared prepare();
    Outcome run();
    // The damaged file back in its place, to be read as SQLite can.
    Outcome putBack(Outcome o, const char* why);
};

DamagedDatabase::Mend::Mend(std::shared_ptr<State> state) : state_(std::move(state)) {}

DamagedDatabase::Mend::~Mend() { stop(3000); }

DamagedDatabase::Mend::State::Prepared DamagedDatabase::Mend::State::prepare() {
    const std::string mending = path + MENDING_SUFFIX;
    const bool live = damagedExists(path);
    std::string source;
    const MendingFile earlier = mendingStateOf(mending, stop, source);
    if (earlier == MendingFile::STOPPED) return Prepared::STOPPED;
    if (earlier != MendingFile::ABSENT && !live) {
        if (earlier == MendingFile::FINISHED) {
            // Killed between the mend's end and taking the place.
            if (damagedDurableRename(mending, path)) {
                Log::err(DAMAGED_DATABASE_TAG, u"An earlier mend of the damaged database was put in place");
                damagedNotice.store(true);
            }
            return Prepared::NONE;
        }
        if (earlier == MendingFile::UNUSABLE) source = newestKeptCopy(folder);
        if (!source.empty() && damagedExists(folder + "/" + source)) {
            if (earlier == MendingFile::UNUSABLE) removeDamagedWithJournals(mending);
            kept = source;
            return Prepared::MEND;
        }
        Log::err(DAMAGED_DATABASE_TAG, u"A mend without its damaged file was dropped");
        removeDamagedWithJournals(mending);
        return Prepared::NONE;
    }
    // A mend that had not begun: the file it was to mend is still in place.
    if (earlier != MendingFile::ABSENT) removeDamagedWithJournals(mending);
    if (!live) return Prepared::NONE;
    std::error_code ec;
    // What a kill between making the file and its first write leaves, or a file emptied
    // from outside: SQLite reads it as an empty database, and so does the start.
    if (fs::file_size(path, ec) == 0 && !ec)
        Log::info(DAMAGED_DATABASE_TAG, u"The database file is empty: the start goes on with no profiles");
    const Checked checked = checkFile(path, stop);
    if (checked == Checked::STOPPED) return Prepared::STOPPED;
    if (checked != Checked::DAMAGED) return Prepared::NONE;
    begin = true;
    return Prepared::MEND;
}

namespace {

std::shared_ptr<DamagedDatabase::Mend::State> mendStateFor(const std::string& dataFolder) {
    auto state = std::make_shared<DamagedDatabase::Mend::State>();
    state->folder = dataFolder;
    state->path = dataFolder + "/" + VelmoriaStorage::DATABASE_NAME;
    return state;
}

}  // namespace

std::unique_ptr<DamagedDatabase::Mend> DamagedDatabase::Mend::prepare(const std::string& dataFolder) {
    auto state = mendStateFor(dataFolder);
    if (state->prepare() != State::Prepared::MEND) return nullptr;
    return std::unique_ptr<Mend>(new Mend(std::move(state)));
}

std::unique_ptr<DamagedDatabase::Mend> DamagedDatabase::Mend::checking(const std::string& dataFolder) {
    auto state = mendStateFor(dataFolder);
    // A first start: nothing to check, nothing an earlier start left.
    if (!damagedExists(state->path) && !damagedExists(state->path + MENDING_SUFFIX)) return nullptr;
    state->checkFirst = true;
    return std::unique_ptr<Mend>(new Mend(std::move(state)));
}

DamagedDatabase::Outcome DamagedDatabase::Mend::State::putBack(Outcome o, const char* why) {
    const std::string from = folder + "/" + kept;
    Log::err(DAMAGED_DATABASE_TAG, u"The damaged database could not be mended (" + damagedText(why) +
                                       u"); it is read as it is until the next start");
    removeDamagedWithJournals(path + MENDING_SUFFIX);
    if (!damagedExists(path) && damagedDurableRename(from, path)) renameDamagedJournals(from, path);
    o.mended = false;
    o.keptAs.clear();
    return o;
}

DamagedDatabase::Outcome DamagedDatabase::Mend::State::run() {
    Outcome o;
    if (checkFirst) {
        checkFirst = false;
        const Prepared prepared = prepare();
        if (prepared != Prepared::MEND) {
            o.stopped = prepared == Prepared::STOPPED;
            return o;
        }
    }
    o.damaged = true;
    const std::string mending = path + MENDING_SUFFIX;
    if (begin) {
        kept = std::string(VelmoriaStorage::DATABASE_NAME) + KEPT_INFIX + std::to_string(ruv::utils::TimeUtils::millis());
        // Without a place to mend into, nothing is changed: the file is read as it is.
        if (!makeMendTarget(mending, kept) || !damagedDurableRename(path, folder + "/" + kept)) {
            removeDamagedWithJournals(mending);
            Log::err(DAMAGED_DATABASE_TAG, u"The database is damaged and cannot be mended now; it is read as it is");
            return o;
        }
        renameDamagedJournals(path, folder + "/" + kept);
        ::chmod((folder + "/" + kept).c_str(), 0600);
        begin = false;
    } else if (!damagedExists(mending) && !makeMendTarget(mending, kept)) {
        return putBack(o, "the mending file cannot be made");
    }
    o.keptAs = kept;
    const std::string source = folder + "/" + kept;
    // A journal a kill left between the two renames belongs to the kept copy: beside
    // the mended file, SQLite would take it for that file's own and roll it back there.
    moveStrayJournals(path, source);
    DamagedConnection target(mending, SQLITE_OPEN_READWRITE);
    if (!target.db || !Salvage::hasProgress(target.db)) return putBack(o, "the mending file cannot be opened");
    Salvage::Result result;
    {
        FilePageSource pages(source);
        DamagedConnection scan(immutableFileUri(source), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        Salvage salvage(pages, scan.db, target.db);
        result = salvage.run(stop);
        o.counts = salvage.counts();
    }
    if (result == Salvage::Result::STOPPED) {
        o.stopped = true;
        return o;
    }
    if (result == Salvage::Result::FAILED) {
        target.close();
        return putBack(o, "a write failed");
    }
    // Never fewer profiles or games than SQLite itself read from the damaged file.
    if (o.counts.users < o.counts.usersReadBySqlite || o.counts.games < o.counts.gamesReadBySqlite) {
        target.close();
        return putBack(o, "it would hold less than the file");
    }
    target.close();
    moveStrayJournals(path, source);
    if (!damagedDurableRename(mending, path)) return putBack(o, "the mended file cannot take its place");
    ::chmod(path.c_str(), 0600);
    o.mended = true;
    Log::err(DAMAGED_DATABASE_TAG, damagedText(describe(o)));
    return o;
}

void DamagedDatabase::Mend::start() {
    std::shared_ptr<State> s = state_;
    s->thread = std::thread([s] {
        Outcome o = s->run();
        if (o.damaged && !o.stopped) damagedNotice.store(true);
        {
            std::lock_guard l(s->lock);
            s->outcome = o;
            s->finished.store(true);
        }
        s->ended.notify_all();
    });
}

bool DamagedDatabase::Mend::finished() const { return state_->finished.load(); }

bool DamagedDatabase::Mend::waitFor(int64_t limitMillis) const {
    std::unique_lock l(state_->lock);
    return state_->ended.wait_for(l, std::chrono::milliseconds(limitMillis), [&] { return state_->finished.load(); });
}

bool DamagedDatabase::Mend::stop(int64_t limitMillis) {
    state_->stop.store(true);
    if (!state_->thread.joinable()) return true;
    std::unique_lock l(state_->lock);
    const bool ended = state_->ended.wait_for(l, std::chrono::milliseconds(limitMillis), [&] { return state_->finished.load(); });
    l.unlock();
    if (ended)
        state_->thread.join();
    else
        state_->thread.detach();
    return ended;
}

DamagedDatabase::Outcome DamagedDatabase::Mend::run() {
    Outcome o = state_->run();
    if (o.damaged && !o.stopped) damagedNotice.store(true);
    std::lock_guard l(state_->lock);
    state_->outcome = o;
    state_->finished.store(true);
    return o;
}

DamagedDatabase::Outcome DamagedDatabase::Mend::outcome() const {
    std::lock_guard l(state_->lock);
    return state_->outcome;
}

DamagedDatabase::Outcome DamagedDatabase::checkAndMend(const std::string& dataFolder) {
    auto mend = Mend::prepare(dataFolder);
    return mend ? mend->run() : Outcome{};
}

bool DamagedDatabase::takeNotice() { return damagedNotice.exchange(false); }

std::string DamagedDatabase::describe(const Outcome& o) {
    const Salvage::Counts& c = o.counts;
    auto n = [](int64_t v) { return std::to_string(v); };
    if (c.nothingReadable)
        return "The database was damaged and kept as " + o.keptAs +
               "; it was no database file, nothing could be read: the start goes on with none";
    return "The database was damaged, kept as " + o.keptAs + " and mended. Kept: " + n(c.users) + " profiles, " +
           n(c.games) + " games (" + n(c.gamesUnfinished) + " no longer finished: scores lost), " + n(c.scores) +
           " scores, " + n(c.rowsKept) + " rows in all. Lost: " + n(c.usersLost) + " profiles, " + n(c.gamesLost) +
           " games, " + n(c.scoresLost) + " scores known lost; " + n(c.pagesMissing) + " pages cut off, " + n(c.pagesUnreadable) + " pages and " +
           n(c.cellsUnreadable) + " cells unreadable, " + n(c.rowsRefused) + " rows no row of their table, " +
           n(c.pagesUntold) + " pages of no table that could be told";
}

}  // namespace velmoria::model::db
