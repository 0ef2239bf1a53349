/*
 * Copies what can still be read of a damaged SQLite file into a new one, in steps that can be
 * stopped and resumed. prepareTarget must come first, as run reads the progress table it makes.
 * From the file's pages run builds a Plan: table trees, the scores' index and leaves outside the
 * trees become a fixed list of units and the rowid ranges lost. It copies the units in short
 * transactions that store the position with the rows. Then finish settles unfinished games, id
 * counters and counts, and drops the progress table.
 */
#include "app/model/db/Salvage.h"

#include "app/model/db/DatabaseManager.h"
#include "app/model/db/VelmoriaStorage.h"
#include "engine/utils/lang/String.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace velmoria::model::db {

namespace {

using SalvageClock = std::chrono::steady_clock;

// A statement finalized at the end of its scope; empty when it could not be made.
struct SalvageStmt {
    sqlite3_stmt* st = nullptr;
    // Prepares the first statement of the text. After a failure st is null, which the bool
    // operator reports and which sqlite3_finalize accepts as nothing to do.
    SalvageStmt(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            st = nullptr;
        }
    }
    ~SalvageStmt() { sqlite3_finalize(st); }
    SalvageStmt(const SalvageStmt&) = delete;
    SalvageStmt& operator=(const SalvageStmt&) = delete;
    explicit operator bool() const noexcept { return st != nullptr; }
};

bool salvageExec(sqlite3* db, const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

// Doubles the quotes inside a name, so a"b becomes "a""b" and stays one identifier.
std::string salvageQuoted(const std::string& name) {
    std::string q = "\"";
    for (char c : name) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

std::string salvageTextOf(sqlite3_stmt* st, int c) {
    // The text is asked for before its length: this call converts the value to UTF-8, and
    // sqlite3_column_bytes then gives the length of that form.
    const unsigned char* t = sqlite3_column_text(st, c);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(st, c)))
             : std::string();
}

// SQLite compares table and column names without regard to case, so names are brought to lower
// case here before they are compared or used as keys.
std::string salvageLower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// One integer the query gives; none when it gives no row or a null.
std::optional<int64_t> salvageSingle(sqlite3* db, const std::string& sql, std::initializer_list<int64_t> values = {}) {
    SalvageStmt s(db, sql);
    // A statement that cannot be prepared gives none as well; hasProgress relies on this for a
    // file without the progress table.
    if (!s) return std::nullopt;
    int i = 1;
    for (int64_t v : values) sqlite3_bind_int64(s.st, i++, v);
    // An aggregate such as max over an empty table gives one row with a null in it, which ends
    // here as none and in finish as 0.
    if (sqlite3_step(s.st) != SQLITE_ROW || sqlite3_column_type(s.st, 0) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_int64(s.st, 0);
}

// A text of the file's encoding as UTF-8 (names and the schema's statements).
std::string salvageUtf8(const std::string& bytes, int encoding) {
    if (encoding != 2 && encoding != 3) return bytes;
    std::u16string units;
    // Two bytes make a unit: 0x41 0x00 is 0x0041 in encoding 2, as is 0x00 0x41 in encoding 3. An
    // odd last byte is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<uint8_t>(bytes[i]), b = static_cast<uint8_t>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(encoding == 2 ? (b << 8 | a) : (a << 8 | b)));
    }
    return ruv::String(units).toUtf8();
}

void salvageBind(sqlite3_stmt* st, int i, const StoredValue& v, int encoding) {
    switch (v.kind) {
        case StoredValue::Kind::NUL: sqlite3_bind_null(st, i); break;
        case StoredValue::Kind::INTEGER: sqlite3_bind_int64(st, i, v.integer); break;
        case StoredValue::Kind::REAL: sqlite3_bind_double(st, i, v.real); break;
        case StoredValue::Kind::TEXT: {
            const unsigned char enc = encoding == 2 ? SQLITE_UTF16LE : encoding == 3 ? SQLITE_UTF16BE : SQLITE_UTF8;
            // The bytes go in as the damaged file holds them, and SQLite converts them to the
            // target's encoding. SQLITE_TRANSIENT makes it take its own copy, so the value need
            // not outlive the call.
            sqlite3_bind_text64(st, i, v.bytes.data(), v.bytes.size(), SQLITE_TRANSIENT, enc);
            break;
        }
        case StoredValue::Kind::BLOB: sqlite3_bind_blob64(st, i, v.bytes.data(), v.bytes.size(), SQLITE_TRANSIENT); break;
    }
}

// ---- what a table's rows look like

struct SalvageColumn {
    std::string name;
    char affinity = 'B';  // I(nteger), T(ext), B(lob, or none), R(eal), N(umeric)
    bool notNull = false;
};

struct SalvageLayout {
    std::vector<SalvageColumn> columns;
    // Index of the column that is another name for the rowid, -1 when the table has none. Its
    // value is the row's key and is not in the record.
    int rowidAlias = -1;
    size_t minFields = 1;  // records written before columns were added hold at least these
};

// SQLite's rules for a declared type's affinity.
char salvageAffinity(std::string type) {
    for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto has = [&](const char* word) { return type.find(word) != std::string::npos; };
    // The order of the tests decides when a type holds several of the words: CHARINT is an
    // integer, not a text. VARCHAR(20) gives T, and DATETIME holds none of them and ends as N.
    if (has("INT")) return 'I';
    if (has("CHAR") || has("CLOB") || has("TEXT")) return 'T';
    if (type.empty() || has("BLOB")) return 'B';
    if (has("REAL") || has("FLOA") || has("DOUB")) return 'R';
    return 'N';
}

std::optional<SalvageLayout> salvageLayoutIn(sqlite3* db, const std::string& table) {
    SalvageStmt info(db, "PRAGMA table_info(" + salvageQuoted(table) + ")");
    if (!info) return std::nullopt;
    SalvageLayout l;
    int keys = 0, key = -1;
    std::string keyType;
    while (sqlite3_step(info.st) == SQLITE_ROW) {
        SalvageColumn c;
        c.name = salvageLower(salvageTextOf(info.st, 1));
        const std::string type = salvageTextOf(info.st, 2);
        c.affinity = salvageAffinity(type);
        c.notNull = sqlite3_column_int(info.st, 3) != 0;
        if (sqlite3_column_int(info.st, 5) > 0) {
            ++keys;
            key = static_cast<int>(l.columns.size());
            keyType = type;
        }
        l.columns.push_back(std::move(c));
    }
    if (l.columns.empty()) return std::nullopt;
    for (char& c : keyType) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Just a lone key column declared exactly INTEGER stands for the rowid. A key declared INT, or
    // one of two columns, is stored in the record like other columns.
    if (keys == 1 && keyType == "INTEGER") l.rowidAlias = key;
    l.minFields = l.columns.size();
    return l;
}

// Whether a record reads as a row of the table (types as the columns declare them).
bool salvageFits(const std::vector<StoredValue>& values, const SalvageLayout& l) {
    // SQLite does not rewrite old records when ALTER TABLE adds a column, so a record may be
    // short, down to minFields. One with more values than columns belongs to another table.
    if (values.size() < l.minFields || values.size() > l.columns.size()) return false;
    using K = StoredValue::Kind;
    for (size_t i = 0; i < values.size(); ++i) {
        const SalvageColumn& c = l.columns[i];
        const K k = values[i].kind;
        if (static_cast<int>(i) == l.rowidAlias) {
            // The file stores a null in place of the rowid's alias, so any other value speaks
            // against this table.
            if (k != K::NUL) return false;
            continue;
        }
        if (k == K::NUL) {
            if (c.notNull) return false;
            continue;
        }
        switch (c.affinity) {
            case 'I':
            case 'R':
                // A REAL column may hold a whole number as an integer in the file, and an INTEGER
                // column keeps a fraction as a real, so both kinds pass for both.
                if (k != K::INTEGER && k != K::REAL) return false;
                break;
            case 'T':
                // Text affinity turns a number into text before it is stored, so a number found
                // here points to another table or to damage. A blob is refused too.
                if (k != K::TEXT) return false;
                break;
            case 'N':
                if (k == K::BLOB) return false;
                break;
            default: break;
        }
    }
    return true;
}

// Tables never carried: built again from the games, or written by the next start.
bool salvageCarried(const std::string& table) {
    return table != "dbversion" && table != "game_summary" && table != "user_summary" && table != Salvage::PROGRESS_TABLE &&
           table.rfind("sqlite_", 0) != 0;
}

// How long one transaction goes on taking units. The clock is read between units, so the last one
// may run past it.
constexpr auto SALVAGE_STEP_TIME = std::chrono::milliseconds(40);
// Rows one query of SQLite's own reading may give before time and stop are looked at again.
constexpr int SALVAGE_SCAN_CHUNK = 256;

// Which of the keys (in page order; none where a cell could not be read) make the
// longest strictly rising run.
std::vector<bool> salvageRising(const std::vector<std::optional<int64_t>>& keys) {
    std::vector<size_t> ends;           // ends[k]: index of the smallest last key of a run of k + 1
    std::vector<size_t> before(keys.size(), SIZE_MAX);
    // For the keys 1, 2, 900, 3, 4: 900 at first ends the run of three, then 3 takes its place as
    // the smaller end, and 4 extends that run, so 900 alone is left out. Comparing with the
    // previous key only would drop 3 and 4 instead.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i]) continue;
        // Finds the first end that is not below the key. An equal key therefore replaces an end
        // and does not lengthen the run, so of two equal keys at most one is kept. The ends stay
        // sorted by key, which the binary search needs.
        const auto at = std::lower_bound(ends.begin(), ends.end(), *keys[i],
                                         [&](size_t j, int64_t key) { return *keys[j] < key; });
        if (at != ends.begin()) before[i] = *(at - 1);
        if (at == ends.end())
            ends.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> kept(keys.size(), false);
    // Follows the links back from the end of the longest run. SIZE_MAX marks the first key of a
    // run and also covers a list in which no key could be read.
    for (size_t i = ends.empty() ? SIZE_MAX : ends.back(); i != SIZE_MAX; i = before[i]) kept[i] = true;
    return kept;
}

}  // namespace

// ---- the plan: which pages hold which table's rows, and what was lost

struct Salvage::Plan {
    // range is what the interior keys above the page allow. Both build and copyPage read the page
    // again through leafRows and must pass this range to get the same rows.
    struct Leaf {
        uint32_t page;
        RowidRange range;
        // The rowids its readable rows span (first > last when none).
        int64_t first = 0, last = -1;
    };
    struct Table {
        std::string name;
        SalvageLayout target, source;
        bool inFile = false;
        uint32_t root = 0;
        std::vector<Leaf> leaves;
        // Ranges in which the table's own tree may have held rows that cannot be read. Stray pages
        // may fill these and nothing else, and finish counts the ids still absent from them.
        std::vector<RowidRange> lost;
        bool takesStrays = true;
        // The highest rowid or interior key met so far, on stray pages too. finish keeps the id
        // counter at or above it and ends an open lost range there.
        int64_t highest = 0;
        // The rowid spans of the leaves it holds so far.
        std::vector<std::pair<int64_t, int64_t>> spans;
        std::vector<int> targetOf;  // source column -> target column, -1 when none
        bool autoincrement = false;
        std::vector<std::pair<std::string, std::string>> referencedBy;  // (table, column)
        bool inLost(int64_t rowid) const {
            for (const RowidRange& r : lost)
                if (r.contains(rowid)) return true;
            return false;
        }
    };
    // table is an index into tables. SCAN has no page and carries 0. STRAY has the full range, as
    // no interior key bounds the page; inLost limits its rows instead.
    struct Unit {
        enum Kind : uint8_t { LEAF, SCAN, STRAY } kind;
        size_t table;
        uint32_t page;
        RowidRange range;
    };

    explicit Plan(const PageSource& source) : reader(source) {}

    PageReader reader;
    std::vector<Table> tables;
    std::vector<Unit> units;
    // One entry for a page number, with entry 0 unused; nonzero once a tree has taken the page. It
    // ends loops between pages and keeps the pages of trees out of the stray search.
    std::vector<uint8_t> claimed;
    Counts counts;
    bool scoreIndexComplete = false;
    // Pairs of game id and score key from the index, the key still in the file's encoding until
    // salvageBind hands it on.
    std::vector<std::pair<int64_t, StoredValue>> scoreKeys;
    // Counter values by lower-case table name; where a name occurs twice, the higher value counts.
    std::map<std::string, int64_t> sequences;
    std::map<std::pair<size_t, size_t>, std::unique_ptr<SalvageStmt>> inserts;
    bool ready = false;

    bool build(const std::atomic<bool>& stop);
    static std::vector<Table> salvageTablesOfOurs();
    // The pointer leads into tables and holds until that list is changed.
    Table* find(const std::string& name) {
        for (Table& t : tables)
            if (t.name == name) return &t;
        return nullptr;
    }

    struct LeafRows {
        std::vector<StoredRow> rows;
        std::vector<RowidRange> lost;
        int64_t unreadable = 0;
    };
    // The rows of a table leaf in key order within its range, and the ranges of those
    // that could not be read. Cells are in key order on a sound page: of those that read,
    // the longest run of rising keys is kept, so one damaged cell that reads as a high
    // key does not cost the rows after it.
    LeafRows leafRows(const PageReader::Page& page, RowidRange range) const {
        LeafRows out;
        std::vector<std::optional<StoredRow>> read(page.cells.size());
        std::vector<std::optional<int64_t>> keys(page.cells.size());
        for (size_t i = 0; i < page.cells.size(); ++i) {
            read[i] = reader.tableLeafRow(page, i);
            // A key outside the range is treated like a cell that could not be read, so it cannot
            // take part in the run that is kept.
            if (read[i] && range.contains(read[i]->rowid)) keys[i] = read[i]->rowid;
        }
        const std::vector<bool> kept = salvageRising(keys);
        int64_t prev = range.lo;
        bool gap = false;
        for (size_t i = 0; i < page.cells.size(); ++i) {
            if (!kept[i]) {
                ++out.unreadable;
                gap = true;
                continue;
            }
            // lo lies outside a range and hi inside it: with row 5, a bad cell and row 9, the
            // range is {5, 8}, which stands for the ids 6 to 8. Several bad cells in a row give
            // one range.
            if (gap) out.lost.push_back({prev, read[i]->rowid - 1});
            gap = false;
            prev = read[i]->rowid;
            out.rows.push_back(std::move(*read[i]));
        }
        // Bad cells at the end may have held keys up to the end of the range, which is HIGHEST on
        // the rightmost leaf.
        if (gap) out.lost.push_back({prev, range.hi});
        return out;
    }

    struct Walk {
        std::vector<Leaf> leaves;
        std::vector<RowidRange> lost;
        int64_t highest = 0;
        int64_t pagesUnreadable = 0, cellsUnreadable = 0;
    };
    // A table's tree from its root; pages taken by an earlier tree are not taken again.
    Walk walkTable(uint32_t root, const std::atomic<bool>& stop) {
        Walk w;
        struct Item {
            uint32_t page;
            RowidRange range;
            int depth;
        };
        std::vector<Item> stack{{root, RowidRange{}, 0}};
        while (!stack.empty() && !stop.load(std::memory_order_relaxed)) {
            Item it = stack.back();
            stack.pop_back();
            std::optional<PageReader::Page> page;
            // The page number is checked before it is used as an index into claimed. A page
            // already claimed means a loop or a page two trees point to, and the first tree to
            // reach it keeps it.
            if (it.page != 0 && it.page <= reader.pageCount() && !claimed[it.page] && it.depth <= PageReader::MAX_DEPTH)
                page = reader.btreePage(it.page);
            if (!page || !page->isTable()) {
                ++w.pagesUnreadable;
                // Nothing below this page can be reached, so the whole range its parent allows is
                // lost. That may be wider than what the page really held.
                w.lost.push_back(it.range);
                continue;
            }
            // Set only once the page has been read as part of a table tree; a page refused above
            // stays open to later walks and to the stray search.
            claimed[it.page] = 1;
            if (page->isLeaf()) {
                LeafRows rows = leafRows(*page, it.range);
                w.cellsUnreadable += rows.unreadable;
                w.lost.insert(w.lost.end(), rows.lost.begin(), rows.lost.end());
                Leaf leaf{it.page, it.range};
                if (!rows.rows.empty()) {
                    // leafRows gives its rows in rising order, so the last one has the highest id,
                    // and first and last row give the span.
                    w.highest = std::max(w.highest, rows.rows.back().rowid);
                    leaf.first = rows.rows.front().rowid;
                    leaf.last = rows.rows.back().rowid;
                }
                w.leaves.push_back(leaf);
                continue;
            }
            // Children in key order; the stack takes them last first.
            std::vector<Item> children;
            std::vector<std::optional<std::pair<uint32_t, int64_t>>> cells(page->cells.size());
            std::vector<std::optional<int64_t>> keys(page->cells.size());
            for (size_t i = 0; i < page->cells.size(); ++i) {
                cells[i] = reader.tableInteriorCell(*page, i);
                if (cells[i] && it.range.contains(cells[i]->second)) keys[i] = cells[i]->second;
            }
            const std::vector<bool> kept = salvageRising(keys);
            int64_t prev = it.range.lo;
            bool gap = false;
            for (size_t i = 0; i < page->cells.size(); ++i) {
                const auto& cell = cells[i];
                if (!kept[i]) {
                    ++w.cellsUnreadable;
                    gap = true;
                    continue;
                }
                // The child of a bad cell cannot be reached, but where its keys ended is unknown
                // too. With keys 10 and 30 kept and the cell between them bad, {10, 30} is noted
                // as lost and the child of cell 30 is read with that same range.
                if (gap) w.lost.push_back({prev, cell->second});
                gap = false;
                children.push_back({cell->first, {prev, cell->second}, it.depth + 1});
                prev = cell->second;
                // Counts even when the leaf below turns out to be lost, so the id counter does not
                // fall under a key the tree still shows.
                w.highest = std::max(w.highest, cell->second);
            }
            if (gap) w.lost.push_back({prev, it.range.hi});
            // The right child holds the keys above the last cell. Where the last cells were bad
            // its range starts at the last kept key, so it overlaps the range just noted as lost.
            children.push_back({page->rightChild, {prev, it.range.hi}, it.depth + 1});
            stack.insert(stack.end(), children.rbegin(), children.rend());
        }
        // Leaves in key order (the walk went depth first, left to right).
        return w;
    }

    // An index's records from its root; complete false when any page could not be read.
    std::vector<std::vector<StoredValue>> walkIndex(uint32_t root, bool& complete, const std::atomic<bool>& stop) {
        std::vector<std::vector<StoredValue>> out;
        complete = true;
        std::vector<std::pair<uint32_t, int>> stack{{root, 0}};
        // A stop can end the walk with complete still true, so build looks at stop before it uses
        // the result.
        while (!stack.empty() && !stop.load(std::memory_order_relaxed)) {
            auto [number, depth] = stack.back();
            stack.pop_back();
            std::optional<PageReader::Page> page;
            if (number != 0 && number <= reader.pageCount() && !claimed[number] && depth <= PageReader::MAX_DEPTH)
                page = reader.btreePage(number);
            // A table page, or a page an earlier walk has claimed, counts as missing, so the key
            // list is not taken for a whole one.
            if (!page || page->isTable()) {
                complete = false;
                continue;
            }
            claimed[number] = 1;
            for (size_t i = 0; i < page->cells.size(); ++i) {
                uint32_t child = 0;
                auto record = reader.indexRecord(*page, i, &child);
                if (!record) complete = false;
                // Interior cells of an index hold records that no leaf repeats, so records are
                // collected from both kinds of page. They come in no particular order.
                if (record) out.push_back(std::move(*record));
                // indexRecord sets child before it decodes the record, so the subtree is walked
                // even when this cell's own record is lost.
                if (child) stack.push_back({child, depth + 1});
            }
            if (!page->isLeaf()) stack.push_back({page->rightChild, depth + 1});
        }
        return out;
    }
};

// ---- building the plan

namespace {

// type, name and table are in lower case, the SQL is as the file has it, and all four are UTF-8.
// root is 0 when it is no page number of this file.
struct SalvageSchemaRow {
    std::string type, name, table, sql;
    int64_t root = 0;
};

// A scratch database holding the given statements (those that fail are left out).
// Statements read from a damaged file are outside input: of them only one CREATE
// TABLE a text may run, in memory (no attaching, no pragma, no query).
int salvageOnlyCreateTable(void*, int action, const char* name, const char*, const char*, const char*) {
    switch (action) {
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_TEMP_TABLE:
        // Constraints such as UNIQUE make their indexes as part of creating the table.
        case SQLITE_CREATE_INDEX:
        case SQLITE_CREATE_TEMP_INDEX:
        case SQLITE_READ:
            return SQLITE_OK;
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
            // SQLite records a new table by writing to its schema table, so writes are let through
            // there and refused for other tables.
            return name && (std::string(name) == "sqlite_master" || std::string(name) == "sqlite_temp_master") ? SQLITE_OK
                                                                                                               : SQLITE_DENY;
        default: return SQLITE_DENY;
    }
}

sqlite3* salvageScratchDb(const std::vector<std::string>& statements, bool fromFile) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite may hand out a connection even when opening fails, and that one has to be closed
        // too.
        sqlite3_close(db);
        return nullptr;
    }
    if (!fromFile) {
        // The program's own statements run without the limits below. One that fails is passed
        // over, and what it would have made is then absent from the database.
        for (const std::string& s : statements) salvageExec(db, s);
        return db;
    }
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_set_authorizer(db, salvageOnlyCreateTable, nullptr);
    for (const std::string& s : statements) {
        sqlite3_stmt* st = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, s.c_str(), static_cast<int>(s.size()), &st, &tail) == SQLITE_OK && st) {
            // One statement a text: anything after it is not run.
            bool alone = true;
            for (const char* t = tail; t && *t; ++t) alone = alone && (std::isspace(static_cast<unsigned char>(*t)) || *t == ';');
            if (alone) sqlite3_step(st);
        }
        sqlite3_finalize(st);
    }
    return db;
}

struct SalvageScratch {
    sqlite3* db;
    explicit SalvageScratch(const std::vector<std::string>& statements, bool fromFile = false)
        : db(salvageScratchDb(statements, fromFile)) {}
    ~SalvageScratch() { sqlite3_close(db); }
    SalvageScratch(const SalvageScratch&) = delete;
    SalvageScratch& operator=(const SalvageScratch&) = delete;
};

}  // namespace

Salvage::Salvage(const PageSource& damaged, sqlite3* scan, sqlite3* target)
    : damaged_(damaged), scan_(scan), target_(target) {}

Salvage::~Salvage() = default;

// Before the first run there is no plan, and a shared default object is returned. After that the
// reference leads into the plan, whose numbers change while run goes on.
const Salvage::Counts& Salvage::counts() const noexcept {
    static const Counts none;
    return plan_ ? plan_->counts : none;
}

// Schema and progress row are made in one transaction, so a target has either both or neither, and
// hasProgress can tell which.
bool Salvage::prepareTarget(sqlite3* target) {
    if (!salvageExec(target, "BEGIN IMMEDIATE")) return false;
    bool ok = true;
    for (const std::string& s : DatabaseManager::currentSchema()) ok = ok && salvageExec(target, s);
    ok = ok && salvageExec(target, std::string("CREATE TABLE ") + PROGRESS_TABLE + " (key TEXT PRIMARY KEY, value)") &&
         salvageExec(target, std::string("INSERT INTO ") + PROGRESS_TABLE + " VALUES ('unit', 0)");
    if (!ok || !salvageExec(target, "COMMIT")) {
        salvageExec(target, "ROLLBACK");
        return false;
    }
    return true;
}

// False for a target not yet prepared and also for a completed one, since finish drops the table.
bool Salvage::hasProgress(sqlite3* target) {
    return salvageSingle(target, std::string("SELECT value FROM ") + PROGRESS_TABLE + " WHERE key = 'unit'").has_value();
}


namespace {

// Sorted, with overlapping and touching ranges joined.
std::vector<RowidRange> salvageMerged(std::vector<RowidRange> ranges) {
    std::sort(ranges.begin(), ranges.end(), [](const RowidRange& a, const RowidRange& b) { return a.lo < b.lo; });
    std::vector<RowidRange> out;
    for (const RowidRange& r : ranges) {
        // leafRows can give an empty range, such as {5, 5} for a bad cell between the rows 5 and
        // 6; no id is lost there.
        if (r.hi <= r.lo) continue;
        // As lo is outside its range, {0, 5} and {5, 9} leave no id between them and join to {0,
        // 9}.
        if (!out.empty() && r.lo <= out.back().hi)
            out.back().hi = std::max(out.back().hi, r.hi);
        else
            out.push_back(r);
    }
    return out;
}

}  // namespace

// The carried tables of the current schema as a new file holds them (their layouts,
// the columns the first release had, counters, references), made once.
std::vector<Salvage::Plan::Table> Salvage::Plan::salvageTablesOfOurs() {
    // Made on the first call and kept for the life of the process. build takes a copy and fills in
    // that one, so two plans do not share leaves or lost ranges.
    static const std::vector<Table>* made = [] {
        auto* out = new std::vector<Table>();
        SalvageScratch ours(DatabaseManager::currentSchema());
        SalvageScratch base(std::vector<std::string>(VelmoriaStorage::baseTables().begin(), VelmoriaStorage::baseTables().end()));
        if (!ours.db || !base.db) return out;
        SalvageStmt list(ours.db, "SELECT name, sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid");
        while (list && sqlite3_step(list.st) == SQLITE_ROW) {
            Table t;
            t.name = salvageLower(salvageTextOf(list.st, 0));
            if (!salvageCarried(t.name)) continue;
            auto layout = salvageLayoutIn(ours.db, t.name);
            if (!layout) continue;
            t.target = *layout;
            // A table with 5 columns in the base schema and 8 now accepts records of 5 to 8
            // values. One the base schema does not have needs all its columns.
            if (auto b = salvageLayoutIn(base.db, t.name)) t.target.minFields = b->columns.size();
            std::string sql = salvageTextOf(list.st, 1);
            for (char& c : sql) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // table_info does not show this, so the text of the statement is searched, in upper
            // case because it may be written either way.
            t.autoincrement = sql.find("AUTOINCREMENT") != std::string::npos;
            // The saved screen is the last save only: rows from outside its tree are old ones.
            t.takesStrays = t.name != "screen_state";
            out->push_back(std::move(t));
        }
        for (const Table& from : *out) {
            SalvageStmt keys(ours.db, "PRAGMA foreign_key_list(" + salvageQuoted(from.name) + ")");
            while (keys && sqlite3_step(keys.st) == SQLITE_ROW)
                for (Table& to : *out)
                    if (to.name == salvageLower(salvageTextOf(keys.st, 2)))
                        to.referencedBy.emplace_back(from.name, salvageLower(salvageTextOf(keys.st, 3)));
        }
        return out;
    }();
    return *made;
}

bool Salvage::Plan::build(const std::atomic<bool>& stop) {
    // A build cut short by a stop may have left entries here. Units are addressed by their place
    // in the list, so old ones must not stay in front.
    counts = {};
    tables.clear();
    units.clear();
    if (reader.pageCount() == 0) {
        // A file shorter than one page gives a plan without units. It is ready all the same, so
        // run goes straight on to finish and completes an empty target.
        counts.nothingReadable = true;
        ready = true;
        return true;
    }
    claimed.assign(size_t(reader.pageCount()) + 1, 0);
    // headerPageCount is 0 when the header cannot tell, and then nothing counts as missing. A
    // header that says 100 over a file of 90 pages gives 10.
    if (reader.headerPageCount() > reader.pageCount()) counts.pagesMissing = reader.headerPageCount() - reader.pageCount();
    const int encoding = reader.textEncoding();
    using K = StoredValue::Kind;

    // The schema: its tree's rows as far as they can be read.
    // A walk cut short by a stop is no plan.
    Walk master = walkTable(1, stop);
    if (stop.load()) return false;
    std::vector<SalvageSchemaRow> schema;
    for (const Leaf& leaf : master.leaves) {
        auto page = reader.btreePage(leaf.page);
        if (!page) continue;
        for (StoredRow& row : leafRows(*page, leaf.range).rows) {
            // The schema is a table tree rooted at page 1, and its rows have five columns: type,
            // name, table, root page and SQL.
            if (row.values.size() != 5) continue;
            auto text = [&](size_t i) {
                return row.values[i].kind == K::TEXT ? salvageUtf8(row.values[i].bytes, encoding) : std::string();
            };
            SalvageSchemaRow s{salvageLower(text(0)), salvageLower(text(1)), salvageLower(text(2)), text(4),
                        row.values[3].kind == K::INTEGER ? row.values[3].integer : 0};
            // A root outside the file becomes 0, which the walks below pass over. This also keeps
            // the later casts to a 32-bit page number exact.
            if (s.root < 0 || s.root > reader.pageCount()) s.root = 0;
            schema.push_back(std::move(s));
        }
    }
    // Decides what an absent table means. If the whole schema could be read, the file did not have
    // it; otherwise its rows may still lie on pages no known root leads to.
    const bool schemaComplete = reader.headerReadable() && master.lost.empty() && master.pagesUnreadable == 0;
    counts.pagesUnreadable += master.pagesUnreadable;
    counts.cellsUnreadable += master.cellsUnreadable;

    std::vector<std::string> fileTables;
    for (const SalvageSchemaRow& s : schema)
        if (s.type == "table" && !s.sql.empty()) fileTables.push_back(s.sql);
    SalvageScratch theirs(fileTables, true);
    if (!theirs.db) return false;
    tables = salvageTablesOfOurs();
    if (tables.empty()) return false;
    for (Table& t : tables) {
        const SalvageSchemaRow* row = nullptr;
        for (const SalvageSchemaRow& s : schema)
            if (s.type == "table" && s.name == t.name) row = &s;
        if (row) {
            if (auto l = salvageLayoutIn(theirs.db, t.name)) {
                t.source = *l;
                t.source.minFields = std::min(t.target.minFields, l->columns.size());
                t.inFile = true;
            }
            t.root = static_cast<uint32_t>(row->root);
        }
        if (!t.inFile) t.source = t.target;
        for (const SalvageColumn& c : t.source.columns) {
            // Columns are matched by name, not by place. One the target does not have stays at -1,
            // and its values are left behind.
            int to = -1;
            for (size_t j = 0; j < t.target.columns.size(); ++j)
                if (t.target.columns[j].name == c.name) to = static_cast<int>(j);
            t.targetOf.push_back(to);
        }
    }

    // Every table tree of the file, the ones not carried too: their pages are no strays.
    std::set<std::string> walked;
    for (const SalvageSchemaRow& s : schema) {
        // Root 1 is the schema itself and 0 an unusable one. A second row of the same name is
        // passed over, so it cannot replace the leaves already found.
        if (s.type != "table" || s.root <= 1 || walked.count(s.name)) continue;
        walked.insert(s.name);
        Walk w = walkTable(static_cast<uint32_t>(s.root), stop);
        if (stop.load()) return false;
        counts.pagesUnreadable += w.pagesUnreadable;
        counts.cellsUnreadable += w.cellsUnreadable;
        if (s.name == "sqlite_sequence") {
            for (const Leaf& leaf : w.leaves)
                if (auto page = reader.btreePage(leaf.page))
                    for (const StoredRow& row : leafRows(*page, leaf.range).rows)
                        if (row.values.size() == 2 && row.values[0].kind == K::TEXT && row.values[1].kind == K::INTEGER) {
                            int64_t& seq = sequences[salvageLower(salvageUtf8(row.values[0].bytes, encoding))];
                            seq = std::max(seq, row.values[1].integer);
                        }
        }
        // A table that is not carried is not found here; its walk served to claim its pages and,
        // for sqlite_sequence, to read the counters.
        if (Table* t = find(s.name)) {
            t->leaves = std::move(w.leaves);
            t->lost = std::move(w.lost);
            t->highest = w.highest;
        }
    }
    for (Table& t : tables)
        if (!walked.count(t.name) && (t.inFile || !schemaComplete)) t.lost = {RowidRange{}};

    // The scores' own index: which keys each game had (wanted only when scores were lost).
    const Table* scoreTable = find("game_score");
    for (const SalvageSchemaRow& s : schema) {
        if (!scoreTable || scoreTable->lost.empty()) break;
        // An index without SQL is one SQLite made for a constraint. The records used below start
        // with a game id and a key and end with the rowid, which is why three values are asked
        // for.
        if (s.type != "index" || s.table != "game_score" || !s.sql.empty() || s.root <= 1) continue;
        bool complete = false;
        auto records = walkIndex(static_cast<uint32_t>(s.root), complete, stop);
        if (stop.load()) return false;
        for (auto& record : records)
            if (record.size() >= 3 && record[0].kind == K::INTEGER && record[1].kind == K::TEXT)
                scoreKeys.emplace_back(record[0].integer, std::move(record[1]));
        scoreIndexComplete = complete;
        break;
    }

    // Table leaves outside every tree: first those of no list, then those of the freelist.
    // A page goes to the table whose shape most of its rows have and whose lost ids
    // they fill; between tables of one shape, to the one whose references its rows
    // keep and whose ids it does not hold twice.
    for (Table& t : tables)
        for (const Leaf& leaf : t.leaves)
            if (leaf.first <= leaf.last) t.spans.emplace_back(leaf.first, leaf.last);
    std::vector<size_t> candidates;
    // A table that lost nothing has no room for stray rows. When no table is left, the search
    // through the pages is skipped altogether.
    for (size_t i = 0; i < tables.size(); ++i)
        if (tables[i].takesStrays && !tables[i].lost.empty()) candidates.push_back(i);
    struct Stray {
        uint32_t page;
        bool freed;
        std::vector<size_t> tied;
    };
    std::vector<Stray> found, pending;
    // Updates highest and spans at once, so the checks on the pages that follow already see what
    // this page brought.
    auto assign = [&](const Stray& s, size_t table, const LeafRows& rows) {
        Table& t = tables[table];
        t.highest = std::max(t.highest, rows.rows.back().rowid);
        t.spans.emplace_back(rows.rows.front().rowid, rows.rows.back().rowid);
        found.push_back({s.page, s.freed, {table}});
    };
    auto strayRows = [&](uint32_t n) {
        auto page = reader.btreePage(n);
        return page ? leafRows(*page, RowidRange{}) : LeafRows{};
    };
    if (!candidates.empty()) {
        bool freelistComplete = false;
        std::vector<uint8_t> onFreelist(claimed.size(), 0);
        // A freelist that breaks off part way still marks the pages read from it; the others then
        // rank as pages of no list.
        for (uint32_t n : reader.freelistPages(freelistComplete)) onFreelist[n] = 1;
        for (uint32_t n = 2; n <= reader.pageCount(); ++n) {
            if (n % 64 == 0 && stop.load(std::memory_order_relaxed)) return false;
            if (claimed[n] || reader.isSpecialPage(n)) continue;
            auto page = reader.btreePage(n);
            // Interior pages hold no rows of their own, and this loop comes to their leaves by
            // page number anyway.
            if (!page || page->kind != PageReader::TABLE_LEAF || page->cells.empty()) continue;
            const LeafRows rows = leafRows(*page, RowidRange{});
            if (rows.rows.empty()) continue;
            size_t best = 0;
            std::vector<size_t> tied;
            for (size_t c : candidates) {
                size_t shape = 0;
                // A row speaks for a table when its id is in one of the lost ranges and its values
                // fit the columns. Tables that reach the same count stay tied.
                for (const StoredRow& row : rows.rows)
                    if (tables[c].inLost(row.rowid) && salvageFits(row.values, tables[c].source)) ++shape;
                if (shape > best) {
                    best = shape;
                    tied.clear();
                }
                if (shape == best && shape > 0) tied.push_back(c);
            }
            // At least half of the rows must speak for the best table: of 10 rows 5 are enough and
            // 4 are not.
            if (tied.empty() || best * 2 < rows.rows.size()) continue;
            Stray s{n, onFreelist[n] != 0, tied};
            if (tied.size() == 1)
                assign(s, tied[0], rows);
            else
                pending.push_back(std::move(s));
        }
    }
    // Between tables of one shape, until nothing more can be told.
    auto keepsReferences = [&](size_t c, const LeafRows& rows) {
        const Table& t = tables[c];
        for (const Table& to : tables)
            for (const auto& [table, column] : to.referencedBy) {
                // With no id known in the table referred to, the reference cannot be checked and
                // does not speak against the page.
                if (table != t.name || to.highest <= 0) continue;
                size_t at = 0;
                while (at < t.source.columns.size() && t.source.columns[at].name != column) ++at;
                size_t broken = 0;
                for (const StoredRow& row : rows.rows)
                    if (at < row.values.size() && row.values[at].kind == K::INTEGER &&
                        (row.values[at].integer < 1 || row.values[at].integer > to.highest))
                        ++broken;
                // A few bad references are put up with: of 10 rows 5 may point outside 1 to
                // highest, and with 6 the table is ruled out.
                if (broken * 2 > rows.rows.size()) return false;
            }
        return true;
    };
    auto holdsTwice = [&](size_t c, const LeafRows& rows) {
        // Compares whole spans, not single ids: a page with the ids 20 to 30 clashes with a leaf
        // that spans 25 to 90 even when no id is in both.
        const int64_t first = rows.rows.front().rowid, last = rows.rows.back().rowid;
        for (const auto& [a, b] : tables[c].spans)
            if (first <= b && a <= last) return true;
        return false;
    };
    // A page assigned in one round may raise a highest id or add a span that settles another page
    // in the next. A round that assigns nothing ends the loop, and the others make pending
    // shorter, so it cannot run on.
    for (bool told = true; told && !pending.empty();) {
        told = false;
        std::vector<Stray> still;
        for (Stray& s : pending) {
            const LeafRows rows = strayRows(s.page);
            if (rows.rows.empty()) continue;
            std::vector<size_t> left;
            for (size_t c : s.tied)
                if (keepsReferences(c, rows)) left.push_back(c);
            if (left.size() > 1) {
                std::vector<size_t> once;
                for (size_t c : left)
                    if (!holdsTwice(c, rows)) once.push_back(c);
                // Overlap counts only while it leaves a table to choose. When the page clashes
                // with every table left, the tie stays as it was.
                if (!once.empty()) left = once;
            }
            if (left.size() == 1) {
                assign(s, left[0], rows);
                told = true;
            } else {
                // Tables ruled out are not looked at again in later rounds. When none was left
                // over, the former choice is kept instead of an empty one.
                s.tied = left.empty() ? s.tied : left;
                still.push_back(std::move(s));
            }
        }
        pending = std::move(still);
    }
    // A page from the freelist is not counted, as it may hold nothing but deleted rows.
    for (const Stray& s : pending)
        if (!s.freed) ++counts.pagesUntold;
    // First the pages of no list, then the freelist's.
    std::stable_partition(found.begin(), found.end(), [](const Stray& s) { return !s.freed; });
    // The order decides between two copies of a row, because the insert ignores an id that is
    // already there: a page of no list comes before a freed one.
    for (const Stray& s : found) units.push_back({Unit::STRAY, s.tied[0], s.page, RowidRange{}});
    // Strays were settled first but go to the end of the list, so rows from a table's own tree are
    // stored before them and win where ids are equal.
    std::vector<Unit> strays = std::move(units);
    units.clear();
    for (size_t i = 0; i < tables.size(); ++i) {
        // lostIds in finish adds up the ids range by range, and ranges that overlap would have it
        // count ids twice.
        tables[i].lost = salvageMerged(std::move(tables[i].lost));
        for (const Leaf& leaf : tables[i].leaves) units.push_back({Unit::LEAF, i, leaf.page, leaf.range});
    }
    for (size_t i = 0; i < tables.size(); ++i)
        if (tables[i].inFile) units.push_back({Unit::SCAN, i, 0, RowidRange{}});
    units.insert(units.end(), strays.begin(), strays.end());
    ready = true;
    return true;
}

// ---- the copy

namespace {

std::string salvageProgressKey(const char* key) { return std::string(" FROM ") + Salvage::PROGRESS_TABLE + " WHERE key = '" + key + "'"; }

}  // namespace

Salvage::Result Salvage::run(const std::atomic<bool>& stop) {
    // The plan is kept for later calls on the same object. A new object builds it again, and the
    // stored unit number fits as long as the damaged file has not changed, since the same pages
    // give the same list.
    if (!plan_) plan_ = std::make_unique<Plan>(damaged_);
    Plan& p = *plan_;
    if (!p.ready && !p.build(stop)) return stop.load() ? Result::STOPPED : Result::FAILED;
    // The damaged file's schema is outside input: SQLite's reading runs none of its code.
    if (scan_) {
        sqlite3_db_config(scan_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(scan_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    }
    auto stored = [&](const char* key) { return salvageSingle(target_, std::string("SELECT value") + salvageProgressKey(key)); };
    const auto position = stored("unit");
    // No position means that prepareTarget has not run on this target, or that finish has already
    // dropped the table.
    if (!position) return Result::FAILED;
    size_t unit = static_cast<size_t>(std::max<int64_t>(0, *position));
    int64_t scanFrom = stored("scan_rowid").value_or(RowidRange::LOWEST);
    // Read back from the last commit, which also takes out what a step that was rolled back had
    // added.
    p.counts.rowsRefused = stored("refused").value_or(0);
    p.counts.usersReadBySqlite = stored("users_read").value_or(0);
    p.counts.gamesReadBySqlite = stored("games_read").value_or(0);
    // Safe against a kill (the system keeps what was written); the end makes it durable.
    salvageExec(target_, "PRAGMA synchronous = OFF");

    // One row; false on a failure that is no refusal (a full disk).
    auto insert = [&](size_t table, const std::vector<const StoredValue*>& values, int64_t rowid,
                      sqlite3_stmt* fromScan) {
        Plan::Table& t = p.tables[table];
        const size_t fields = fromScan ? t.source.columns.size() : values.size();
        // One statement is kept for a table and a field count. A short record names fewer columns,
        // and the columns left out take the target's defaults.
        auto& cached = p.inserts[{table, fields}];
        if (!cached) {
            // The rowid is bound explicitly so that a row keeps its id, and with it the references
            // to it. The alias column is left out, being the same value.
            std::string names = "rowid", marks = "?";
            for (size_t i = 0; i < fields; ++i) {
                if (static_cast<int>(i) == t.source.rowidAlias || t.targetOf[i] < 0) continue;
                names += ", " + salvageQuoted(t.target.columns[static_cast<size_t>(t.targetOf[i])].name);
                marks += ", ?";
            }
            cached = std::make_unique<SalvageStmt>(target_, "INSERT OR IGNORE INTO main." + salvageQuoted(t.name) + " (" + names +
                                                         ") VALUES (" + marks + ")");
        }
        if (!*cached) return false;
        sqlite3_stmt* st = cached->st;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        sqlite3_bind_int64(st, 1, rowid);
        // Column 0 of a scan is the rowid, so its values start at 1. The scan's query leaves out
        // the same columns as this loop, which keeps both counters in step.
        int at = 2, column = 1;
        for (size_t i = 0; i < fields; ++i) {
            if (static_cast<int>(i) == t.source.rowidAlias || t.targetOf[i] < 0) continue;
            if (fromScan)
                sqlite3_bind_value(st, at++, sqlite3_column_value(fromScan, column++));
            else
                salvageBind(st, at++, *values[i], p.reader.textEncoding());
        }
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        // The low byte is the primary code beneath extended ones such as
        // SQLITE_CONSTRAINT_NOTNULL. OR IGNORE already passes over most conflicts; one that still
        // comes back costs the row, not the run.
        return rc == SQLITE_DONE || (rc & 0xff) == SQLITE_CONSTRAINT;
    };

    auto copyPage = [&](const Plan::Unit& u) {
        Plan::Table& t = p.tables[u.table];
        auto page = p.reader.btreePage(u.page);
        // A page that cannot be read costs its rows only. False is kept for a target that cannot
        // be written.
        if (!page) return true;
        for (const StoredRow& row : p.leafRows(*page, u.range).rows) {
            // Outside the lost ranges the table's tree has already told which ids exist, so an old
            // copy of a row deleted since is not brought back.
            if (u.kind == Plan::Unit::STRAY && !t.inLost(row.rowid)) continue;
            if (!salvageFits(row.values, t.source)) {
                // On a stray page some rows are expected not to fit, so refusals are counted for
                // leaves of the tree alone.
                if (u.kind == Plan::Unit::LEAF) ++p.counts.rowsRefused;
                continue;
            }
            std::vector<const StoredValue*> values;
            for (const StoredValue& v : row.values) values.push_back(&v);
            if (!insert(u.table, values, row.rowid, nullptr)) return false;
        }
        return true;
    };

    // A chunk of SQLite's own reading of the table; false once it has nothing more.
    auto scanChunk = [&](const Plan::Unit& u, bool& ok) {
        Plan::Table& t = p.tables[u.table];
        if (!scan_) return false;
        std::string names;
        for (size_t i = 0; i < t.source.columns.size(); ++i) {
            if (static_cast<int>(i) == t.source.rowidAlias || t.targetOf[i] < 0) continue;
            names += ", " + salvageQuoted(t.source.columns[i].name);
        }
        SalvageStmt read(scan_, "SELECT rowid" + names + " FROM " + salvageQuoted(t.name) + " WHERE rowid > ? ORDER BY rowid LIMIT " +
                             std::to_string(SALVAGE_SCAN_CHUNK));
        if (!read) return false;
        // Goes on after the last rowid copied, so no open query has to outlive a transaction.
        sqlite3_bind_int64(read.st, 1, scanFrom);
        int rows = 0, rc;
        while ((rc = sqlite3_step(read.st)) == SQLITE_ROW) {
            const int64_t rowid = sqlite3_column_int64(read.st, 0);
            if (!insert(u.table, {}, rowid, read.st)) {
                ok = false;
                // True keeps the caller from moving to the next unit, while ok ends the step. The
                // rollback then leaves the stored position where it was before the step.
                return true;
            }
            if (t.name == "user") ++p.counts.usersReadBySqlite;
            if (t.name == "game") ++p.counts.gamesReadBySqlite;
            scanFrom = rowid;
            ++rows;
        }
        // A chunk that is not full was the last one. An error, such as SQLITE_CORRUPT at a damaged
        // page, ends the table's reading too, and the rows it gave before that stay.
        return rc == SQLITE_DONE && rows == SALVAGE_SCAN_CHUNK;
    };

    while (unit < p.units.size()) {
        if (stop.load()) return Result::STOPPED;
        // Rows and position are stored in the same transaction, so after a stop or a crash the
        // position matches the rows that are there.
        if (!salvageExec(target_, "BEGIN IMMEDIATE")) return Result::FAILED;
        const auto until = SalvageClock::now() + SALVAGE_STEP_TIME;
        bool ok = true;
        // Time and stop are looked at between units or chunks. On a stop, what has been copied is
        // still committed below, and the check at the top of the outer loop then returns.
        while (ok && unit < p.units.size() && SalvageClock::now() < until && !stop.load(std::memory_order_relaxed)) {
            const Plan::Unit& u = p.units[unit];
            if (u.kind == Plan::Unit::SCAN) {
                if (!scanChunk(u, ok)) {
                    ++unit;
                    scanFrom = RowidRange::LOWEST;
                }
            } else {
                ok = copyPage(u);
                ++unit;
            }
        }
        SalvageStmt save(target_, std::string("INSERT OR REPLACE INTO ") + PROGRESS_TABLE +
                               " VALUES ('unit', ?), ('scan_rowid', ?), ('refused', ?), ('users_read', ?), ('games_read', ?)");
        if (ok && save) {
            sqlite3_bind_int64(save.st, 1, static_cast<int64_t>(unit));
            sqlite3_bind_int64(save.st, 2, scanFrom);
            sqlite3_bind_int64(save.st, 3, p.counts.rowsRefused);
            sqlite3_bind_int64(save.st, 4, p.counts.usersReadBySqlite);
            sqlite3_bind_int64(save.st, 5, p.counts.gamesReadBySqlite);
            ok = sqlite3_step(save.st) == SQLITE_DONE;
        }
        if (!ok || !save || !salvageExec(target_, "COMMIT")) {
            salvageExec(target_, "ROLLBACK");
            return Result::FAILED;
        }
    }
    // A stop during the last units is answered here, before finish, which runs through without
    // looking at it.
    if (stop.load()) return Result::STOPPED;
    return finish() ? Result::DONE : Result::FAILED;
}

bool Salvage::finish() {
    Plan& p = *plan_;
    Counts& c = p.counts;
    // SQLite does not change this setting inside a transaction, so it comes before BEGIN.
    salvageExec(target_, "PRAGMA synchronous = FULL");
    if (!salvageExec(target_, "BEGIN IMMEDIATE")) return false;
    bool ok = true;
    auto count = [&](const std::string& sql, std::initializer_list<int64_t> values = {}) {
        return salvageSingle(target_, sql, values).value_or(0);
    };
    // A failure is remembered in ok and the later steps still run; the end of finish rolls the
    // whole transaction back. The result is the number of rows changed, which means something
    // after an INSERT, UPDATE or DELETE only.
    auto run = [&](const std::string& sql, std::initializer_list<int64_t> values = {}) {
        SalvageStmt s(target_, sql);
        if (!s) {
            ok = false;
            return int64_t(0);
        }
        int i = 1;
        for (int64_t v : values) sqlite3_bind_int64(s.st, i++, v);
        if (sqlite3_step(s.st) != SQLITE_DONE) ok = false;
        return int64_t(sqlite3_changes(target_));
    };

    // A finished game stays finished only with every score it had.
    const Plan::Table* scores = p.find("game_score");
    // -1 stands for not known, and the number of lost scores then comes from the ids.
    int64_t scoresMissing = -1;
    if (scores && p.find("game") && !scores->lost.empty()) {
        if (p.scoreIndexComplete) {
            // The index's keys go into a temp table so that one query can compare them with the
            // scores kept, after SQLite has brought the texts to one encoding. The target's own
            // schema is not touched.
            run("CREATE TEMP TABLE mend_keys (game_id INTEGER, key TEXT)");
            SalvageStmt add(target_, "INSERT INTO temp.mend_keys VALUES (?, ?)");
            for (const auto& [game, key] : p.scoreKeys) {
                if (!add) break;
                sqlite3_reset(add.st);
                sqlite3_bind_int64(add.st, 1, game);
                salvageBind(add.st, 2, key, p.reader.textEncoding());
                if (sqlite3_step(add.st) != SQLITE_DONE) ok = false;
            }
            const std::string missing =
                "SELECT k.game_id FROM temp.mend_keys k WHERE NOT EXISTS (SELECT 1 FROM game_score s WHERE s.game_id = "
                "k.game_id AND s.key = k.key)";
            scoresMissing = count("SELECT count(*) FROM (" + missing + ")");
            // Clearing end_time makes the game unfinished. A game that lacks two scores is changed
            // once here, while scoresMissing counts both.
            c.gamesUnfinished +=
                run("UPDATE game SET end_time = NULL WHERE end_time IS NOT NULL AND id IN (" + missing + ")");
            run("DROP TABLE temp.mend_keys");
        } else {
            // Without the index: every game whose scores lie next to lost score ids.
            std::vector<std::pair<int64_t, int64_t>> suspects;
            for (const RowidRange& r : scores->lost) {
                const int64_t lo = std::max<int64_t>(r.lo, 0);
                std::optional<int64_t> before =
                    salvageSingle(target_, "SELECT game_id FROM game_score WHERE rowid <= ? ORDER BY rowid DESC LIMIT 1", {lo});
                int64_t last = lo;
                // Stray pages may have filled part of the range, so the rows now in it are read in
                // order to find the gaps that remain.
                SalvageStmt kept(target_, "SELECT rowid, game_id FROM game_score WHERE rowid > ? AND rowid <= ? ORDER BY rowid");
                if (!kept) {
                    ok = false;
                    break;
                }
                sqlite3_bind_int64(kept.st, 1, lo);
                sqlite3_bind_int64(kept.st, 2, r.hi);
                while (sqlite3_step(kept.st) == SQLITE_ROW) {
                    const int64_t rowid = sqlite3_column_int64(kept.st, 0), game = sqlite3_column_int64(kept.st, 1);
                    // With score 7 of game 3 followed by score 10 of game 5, the scores 8 and 9
                    // may have belonged to game 3, 4 or 5, so all three are suspect.
                    if (rowid > last + 1) suspects.emplace_back(before.value_or(RowidRange::LOWEST), game);
                    last = rowid;
                    before = game;
                }
                // The gap at the end reaches to the first score after the range. Without one
                // HIGHEST stands in, and every later game is suspect; without a score before the
                // gap, LOWEST does the same for the earlier games.
                if (last < r.hi) {
                    std::optional<int64_t> after =
                        r.hi == RowidRange::HIGHEST
                            ? std::nullopt
                            : salvageSingle(target_, "SELECT game_id FROM game_score WHERE rowid > ? ORDER BY rowid LIMIT 1", {r.hi});
                    suspects.emplace_back(before.value_or(RowidRange::LOWEST), after.value_or(RowidRange::HIGHEST));
                }
            }
            // The two ids may come in either order, and BETWEEN matches nothing when the first is
            // the larger, hence min and max. A game cleared for one range is not counted again for
            // the next, as its end_time is null by then.
            for (auto [a, b] : suspects)
                c.gamesUnfinished += run("UPDATE game SET end_time = NULL WHERE end_time IS NOT NULL AND id BETWEEN ? AND ?",
                                         {std::min(a, b), std::max(a, b)});
        }
    }

    // The counters go on above every id the file shows, the references to lost rows too.
    for (const Plan::Table& t : p.tables) {
        if (!t.autoincrement) continue;
        // With 40 the highest id met, a stored counter of 52 and a reference to id 55, the counter
        // becomes 55 and the next row gets 56. A new row thus cannot take an id that a kept row
        // still refers to.
        int64_t top = std::max(t.highest, count("SELECT max(rowid) FROM main." + salvageQuoted(t.name)));
        if (auto seq = p.sequences.find(t.name); seq != p.sequences.end()) top = std::max(top, seq->second);
        for (const auto& [table, column] : t.referencedBy)
            top = std::max(top, count("SELECT max(" + salvageQuoted(column) + ") FROM main." + salvageQuoted(table)));
        const std::string name = "'" + t.name + "'";
        // sqlite_sequence puts no unique constraint on its names, so the update goes first, and a
        // row is added only when it changed none.
        if (run("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = " + name, {top}) == 0 && top > 0)
            run("INSERT INTO sqlite_sequence (name, seq) VALUES (" + name + ", ?)", {top});
    }

    // Ids the file shows were there (between known keys) and are not kept.
    auto lostIds = [&](const char* table) {
        const Plan::Table* t = p.find(table);
        int64_t lost = 0;
        if (!t) return lost;
        for (const RowidRange& r : t->lost) {
            const int64_t lo = std::max<int64_t>(r.lo, 0);
            int64_t top = t->highest;
            if (auto seq = p.sequences.find(t->name); t->autoincrement && seq != p.sequences.end())
                top = std::max(top, seq->second);
            // An open range has no end of its own, so it is counted up to the highest id known
            // from the tree or, with AUTOINCREMENT, the counter.
            const int64_t hi = r.hi == RowidRange::HIGHEST ? top : r.hi;
            if (hi <= lo) continue;
            // The range {10, 20} covers 10 ids; with 4 rows kept in it, 6 are counted as lost.
            lost += (hi - lo) - count("SELECT count(*) FROM main." + salvageQuoted(t->name) + " WHERE rowid > ? AND rowid <= ?",
                                      {lo, hi});
        }
        return lost;
    };
    c.usersLost = lostIds("user");
    c.gamesLost = lostIds("game");
    // Keys missing against the index are preferred, since a count by ids also takes in ids that
    // were already free before the damage.
    c.scoresLost = scoresMissing >= 0 ? scoresMissing : lostIds("game_score");
    c.users = count("SELECT count(*) FROM user");
    c.games = count("SELECT count(*) FROM game");
    c.scores = count("SELECT count(*) FROM game_score");
    c.rowsKept = 0;
    for (const Plan::Table& t : p.tables) c.rowsKept += count("SELECT count(*) FROM main." + salvageQuoted(t.name));
    // Dropped in the same transaction as the corrections: the target is either complete and
    // without this table, or keeps it, so a later run can try finish again.
    run(std::string("DROP TABLE ") + PROGRESS_TABLE);
    if (!ok || !salvageExec(target_, "COMMIT")) {
        salvageExec(target_, "ROLLBACK");
        return false;
    }
    return true;
}

}  // namespace velmoria::model::db
