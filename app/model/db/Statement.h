#pragma once
// A prepared statement on the shared connection. While it lives it holds the
// storage's lock, so no other thread's statement runs between its steps or joins a
// transaction block this thread has open. Values are always bound, never joined
// into the SQL text. At its end it goes back to the storage, reset and unbound, for
// the next use of the same text.

#include "engine/utils/lang/String.h"
#include "engine/utils/lang/Throwable.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace velmoria::model::db {

// A failure reported by SQLite; the message is SQLite's own text.
using ruv::Throwable;
RUV_DECLARE_ERROR(SQLException, Throwable);

class VelmoriaStorage;

class Statement {
public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    // Parameters are numbered from 1.
    Statement& bindLong(int index, int64_t value);
    Statement& bindInt(int index, int32_t value);
    // The null string binds NULL.
    Statement& bindText(int index, const ruv::String& value);
    Statement& bindNull(int index);
    Statement& bindOptLong(int index, std::optional<int64_t> value);
    Statement& bindBlob(int index, const void* data, size_t size);

    // Runs to the next row: true while there is one. Raises SQLException.
    bool step();
    // Runs a statement without rows to its end; the rows it changed.
    int32_t execute();
    // Ready for the next set of values (a batch); bindings are cleared.
    void reset();

    bool isNull(int column) const;
    int64_t getLong(int column) const;
    int32_t getInt(int column) const;
    std::optional<int64_t> getOptLong(int column) const;
    // The null string for NULL.
    ruv::String getString(int column) const;
    std::vector<uint8_t> getBlob(int column) const;
    // Columns are numbered from 0 here, as SQLite does; -1 for an unknown name.
    int columnIndex(std::string_view name) const;

private:
    friend class VelmoriaStorage;
    Statement(std::unique_lock<std::recursive_mutex> lock, VelmoriaStorage* owner, sqlite3* db, sqlite3_stmt* stmt,
              std::string sql);
    void check(int rc) const;

    std::unique_lock<std::recursive_mutex> lock_;
    VelmoriaStorage* owner_;
    sqlite3* db_;
    sqlite3_stmt* stmt_;
    // The text it was asked for: the key it is kept under.
    std::string sql_;
};

}  // namespace velmoria::model::db
