#pragma once
// Carries every row of a damaged database file that can still be read into a new file of
// the current schema, reading the file's pages (PageReader) rather than following
// lookups through it:
// - each table's b-tree is walked from its root; a child that is not a sound page of
//   the table leaves the rowids it covered lost (the ranges its parent's keys give);
// - SQLite's own reading of the same file (a scan of each table, as far as it gets)
//   fills in anything the walk did not find, so the new file never holds less than
//   SQLite could read;
// - table leaf pages outside every tree (their parent or the schema page was damaged),
//   then those on the freelist, are told to a table by their rows' shape, and give
//   only rows of that table's lost ranges;
// - a finished game stays finished only when none of its scores was lost (the score
//   table's own index tells which keys each game had; without it, the games around the
//   lost score ids are no longer finished);
// - the id counters go on above every id the file shows, references included.
// Summaries, the saved screen's rows from outside its tree and the schema version are
// not carried: the next start builds them again. Cost grows with the file's pages and
// rows; the work runs in steps, each committed with its position, so a stopped or
// killed mend goes on where it was.

#include "app/model/db/PageReader.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;

namespace velmoria::model::db {

class Salvage {
public:
    // What the mend kept and lost, as its log line tells it.
    struct Counts {
        int64_t users = 0, games = 0, scores = 0, rowsKept = 0;
        // Kept, but no longer finished: some of their scores could not be read.
        int64_t gamesUnfinished = 0;
        // Pages a tree pointed to that were not sound pages of it (beyond the end of a cut
        // file among them), cells that could not be read, rows that were no row of their
        // table, leaf pages outside every tree whose table could not be told.
        int64_t pagesUnreadable = 0, cellsUnreadable = 0, rowsRefused = 0, pagesUntold = 0;
        // Pages the header counts beyond the end of the file (a cut file).
        int64_t pagesMissing = 0;
        // Ids the file shows were there (between kept keys, below its counters, in the
        // scores' own index) and are lost.
        int64_t usersLost = 0, gamesLost = 0, scoresLost = 0;
        // The file was no database at all (nothing could be read).
        bool nothingReadable = false;
        // Rows of the profiles and games SQLite itself read from the damaged file.
        int64_t usersReadBySqlite = 0, gamesReadBySqlite = 0;
    };
    enum class Result { DONE, STOPPED, FAILED };

    // The name of the table that keeps the position of a mend in progress.
    static constexpr const char* PROGRESS_TABLE = "velmoria_mend";

    // `target` is a connection on the new file; `scan` SQLite's own connection on the
    // damaged file (read only), or none. Both stay the caller's.
    Salvage(const PageSource& damaged, sqlite3* scan, sqlite3* target);
    ~Salvage();
    Salvage(const Salvage&) = delete;
    Salvage& operator=(const Salvage&) = delete;

    // Makes the current schema and the progress table in an empty target; false on failure.
    static bool prepareTarget(sqlite3* target);
    // Whether the target holds a mend's progress (one that can go on).
    static bool hasProgress(sqlite3* target);

    // Runs from the stored position until done, a stop (at the next step, after its
    // commit) or a failure (a full disk). DONE leaves the target without its progress,
    // durable and ready to take the damaged file's place.
    Result run(const std::atomic<bool>& stop);
    const Counts& counts() const noexcept;

private:
    // The games' ends, the counters and the counts, durable, the progress dropped.
    bool finish();

    struct Plan;
    std::unique_ptr<Plan> plan_;
    const PageSource& damaged_;
    sqlite3* scan_;
    sqlite3* target_;
};

}  // namespace velmoria::model::db
